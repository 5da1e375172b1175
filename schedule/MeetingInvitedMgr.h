#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"

class CSDKSheduleMeetingUIGroup;

// The invitation of a meeting just scheduled or edited, or of a listed one:
// its text, "Close" and "Copy". Each one lives for one modal run over the
// schedule window and keeps the system caption and frame.
class CMeetingInvitedMgr : public CProgramWindow<CSDKDemoAppEvent> {
public:
    CMeetingInvitedMgr()
        : CProgramWindow({IDR_LAYOUT_SCHEDULED_INVITATION_EN, IDR_LAYOUT_SCHEDULED_INVITATION_ZH}, {.ownFrame = false})
    {
    }

    const wchar_t* WindowClassName() const override { return kPopupWindowClass; }
    UINT WindowClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void SetOwner(CSDKSheduleMeetingUIGroup* owner) { owner_ = owner; }
    // The text the window shows, and the one Copy puts on the clipboard.
    void SetInvitationText(const std::wstring& shown, const std::wstring& copied);
    void InitControls();

private:
    void OnLayoutBuilt() override { InitControls(); }

    CSDKSheduleMeetingUIGroup* owner_ = nullptr;
    DuiLib::CControlUI* btn_close_invite_ = nullptr;
    DuiLib::CControlUI* btn_copy_invite_ = nullptr;
    DuiLib::CControlUI* schedule_meeting_info_ = nullptr;
    std::wstring copyText_;
};

// The Copy button of the invitations after scheduling before a copy (CopiedText after it).
const wchar_t* CopyButtonText(UILanguage language);
