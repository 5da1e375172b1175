#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/WindowDrag.h"
#include "login/InvitationWorkflow.h"

// The dark "Invite" window of the tray's "Webinar Information": the running
// meeting's number, the user's role and name, the password, the invitation
// link in two forms and the participant id, with a button that copies the
// link. Its opener refreshes it before every showing.
class CInvitationUIMgr : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    explicit CInvitationUIMgr(const CInstallSettings& settings = CInstallSettings::Get()) : workflow_(settings) {}

    const wchar_t* WindowClassName() const override { return L"CSDKDemoUI"; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void HandleNotification(DuiLib::UiNotification& msg) override;
    UINT GetLayoutResourceId() const;

    void SetApp(CSDKDemoAppEvent* app) { app_ = app; }
    // Fills the labels from the running meeting; without one they keep their texts.
    void RefreshInvitationInfo();
    DuiLib::WindowUiManager& GetManager() { return manager_; }

private:
    void InitControls();
    void CopyInviteLink();
    void CopyInvitationInfo();
    void OnCloseClicked();
    UILanguage Language() const { return app_ ? app_->GetLanguageID() : UILanguage_Chinese; }

    DuiLib::WindowUiManager manager_;
    CInvitationWorkflow workflow_;
    WindowDragger dragger_;
    CSDKDemoAppEvent* app_ = nullptr;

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
