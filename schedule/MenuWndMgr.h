#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"

class CSDKSheduleMeetingUIGroup;

// The item menu of a listed meeting: "Copy Invitation", "Edit Meeting",
// "Delete Meeting". The schedule window's controller makes it once, keeps it
// hidden, and places it beside a row with that row's meeting; a menu for the
// personal meeting is only tall enough for its first entry.
class CMenuWndMgr : public CProgramWindow<CSDKDemoAppEvent> {
public:
    // The schedule window's manager is not kept.
    explicit CMenuWndMgr(DuiLib::WindowUiManager& scheduleManager);

    const wchar_t* WindowClassName() const override { return kPopupWindowClass; }
    UINT WindowClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    // Also gets every notification of the schedule window: a lost focus there
    // closes the menu, unless the focus went to the menu itself.
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void SetOwner(CSDKSheduleMeetingUIGroup* owner) { owner_ = owner; }
    void SetMeetingData(UINT64 meetingNumber, bool personal, const std::wstring& password);
    UINT64 GetMeetingNumber() const { return meetingNumber_; }
    bool IsPersonalMeeting() const { return personal_; }
    void InitControls();

private:
    void OnLayoutBuilt() override { InitControls(); }
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    CSDKSheduleMeetingUIGroup* owner_ = nullptr;
    DuiLib::CControlUI* copy_meeting_url_ = nullptr;
    DuiLib::CControlUI* edit_meeting_ = nullptr;
    DuiLib::CControlUI* dele_meeting_ = nullptr;
    UINT64 meetingNumber_ = 0;
    bool personal_ = false;
    std::wstring password_;
};
