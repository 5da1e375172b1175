#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"

class CSDKSheduleMeetingUIGroup;

// Asks before a listed meeting is deleted. Each one lives for one modal run
// over the schedule window and keeps the system caption and frame.
class CMeetingDeleteFrameMgr : public CProgramWindow<CSDKDemoAppEvent> {
public:
    CMeetingDeleteFrameMgr()
        : CProgramWindow({IDR_LAYOUT_DELETE_CONFIRM_EN, IDR_LAYOUT_DELETE_CONFIRM_ZH}, {.ownFrame = false})
    {
    }

    const wchar_t* WindowClassName() const override { return kPopupWindowClass; }
    UINT WindowClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void SetOwner(CSDKSheduleMeetingUIGroup* owner) { owner_ = owner; }
    void SetMeetingNumber(UINT64 meetingNumber) { meetingNumber_ = meetingNumber; }
    UINT64 GetMeetingNumber() const { return meetingNumber_; }
    void InitControls();

private:
    void OnLayoutBuilt() override { InitControls(); }

    CSDKSheduleMeetingUIGroup* owner_ = nullptr;
    DuiLib::CControlUI* btn_cancel_ = nullptr;
    DuiLib::CControlUI* btn_ok_ = nullptr;
    UINT64 meetingNumber_ = 0;
};
