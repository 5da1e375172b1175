#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "login/InvitationWorkflow.h"
#include "resources/ResourceIds.h"

// The dark "Invite" window of the tray's "Webinar Information": the running
// meeting's number, the user's role and name, the password, the invitation
// link in two forms and the participant id, with a button that copies the
// link. Its opener refreshes it before every showing.
class CInvitationUIMgr : public CProgramWindow<CSDKDemoAppEvent> {
public:
    explicit CInvitationUIMgr(const CInstallSettings& settings = CInstallSettings::Get())
        : CProgramWindow({IDR_LAYOUT_MEETING_INFO_EN, IDR_LAYOUT_MEETING_INFO_ZH},
                         {.ownFrame = true, .dragByBackground = true}),
          workflow_(settings)
    {
    }

    const wchar_t* WindowClassName() const override { return kDemoWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // Fills the labels from the running meeting; without one they keep their texts.
    void RefreshInvitationInfo();

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void CopyInviteLink();
    void CopyInvitationInfo();
    void OnCloseClicked();

    CInvitationWorkflow workflow_;

    DuiLib::CButtonUI* btn_close_ = nullptr;
    DuiLib::CRichEditUI* meeting_topic_ = nullptr;
    DuiLib::CLabelUI* meeting_number_label_ = nullptr;
    DuiLib::CLabelUI* meeting_join_role_ = nullptr;
    DuiLib::CLabelUI* meeting_host_label_ = nullptr;
    DuiLib::CLabelUI* meeting_pwd_label_ = nullptr;
    DuiLib::CLabelUI* meeting_inviteUrl_label1_ = nullptr;
    DuiLib::CLabelUI* meeting_inviteUrl_label2_ = nullptr;
    DuiLib::CButtonUI* copy_invitate_link_btn_ = nullptr;
    DuiLib::CButtonUI* copy_invitate_info_btn_ = nullptr;
    DuiLib::CLabelUI* copy_notify_ = nullptr;
    DuiLib::CLabelUI* meeting_joind_id_label_ = nullptr;
};
