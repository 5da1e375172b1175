#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/InstallSettings.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"

// The small topmost window near the lower right corner while a meeting runs:
// its number, invite link, password (when the link carries one) and the
// user's own id, with a button that copies the same facts as text. The
// application object makes one each time a meeting comes on and destroys it
// when the meeting is over; closing it only hides it.
class CMeetingJoinedInvitedMgr : public CProgramWindow<CSDKDemoAppEvent> {
public:
    explicit CMeetingJoinedInvitedMgr(const CInstallSettings& settings = CInstallSettings::Get())
        : CProgramWindow({IDR_LAYOUT_MEETING_INVITE_EN, IDR_LAYOUT_MEETING_INVITE_ZH}, {.ownFrame = true}),
          settings_(settings)
    {
    }

    const wchar_t* WindowClassName() const override { return kPopupWindowClass; }
    UINT WindowClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // Fills the labels and the copy text from the running meeting; false,
    // with nothing filled, when there is no meeting to show.
    bool FillInvitationInfo();
    const std::wstring& GetCopyText() const { return copyText_; }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    const CInstallSettings& settings_;
    DuiLib::CControlUI* btn_copy_invite_ = nullptr;
    DuiLib::CControlUI* btn_close_ = nullptr;
    std::wstring copyText_;
    DuiLib::CControlUI* meeting_id_ = nullptr;
    DuiLib::CControlUI* meeting_host_ = nullptr;
    DuiLib::CControlUI* meeting_password_ = nullptr;
    DuiLib::CControlUI* meeting_invite_url_ = nullptr;
    DuiLib::CControlUI* meeting_join_id_ = nullptr;
};
