/*
 * Connects the e-mail page's address, password and Log In controls to a CSDKLoginWithEmailFlow.
 * Init must run first. A click on Log In starts a sign-in, and only an immediate refusal is shown
 * through the login window.
 */
#include "login/SDKLoginWithEmailUIGroup.h"

#include "login/SDKLoginUIMgr.h"

void CSDKLoginWithEmailUIGroup::Init(DuiLib::WindowUiManager& manager, CSDKLoginUIMgr* loginWindow)
{
    email_ = manager.FindControl(L"email_join_page_web_domain");
    password_ = manager.FindControl(L"email_join_page_web_pwd");
    loginButton_ = manager.FindControl(L"email_join_page_to_room");
    loginWindow_ = loginWindow;
}

void CSDKLoginWithEmailUIGroup::SetControlsVisible(bool visible)
{
    for (DuiLib::CControlUI* control : {email_, password_, loginButton_}) {
        if (control)
            control->SetVisible(visible);
    }
}

void CSDKLoginWithEmailUIGroup::HideControls()
{
    SetControlsVisible(false);
}

void CSDKLoginWithEmailUIGroup::ShowControls()
{
    SetControlsVisible(true);
}

void CSDKLoginWithEmailUIGroup::HandleClick(const DuiLib::UiNotification& msg)
{
    // Every unmatched click of the window reaches here; only the Log In button acts on it.
    if (msg.sender && msg.sender == loginButton_)
        DoLogin();
}

void CSDKLoginWithEmailUIGroup::DoLogin()
{
    // Before Init, or when a control was not found, Log In does nothing.
    if (!email_ || !password_ || !loginWindow_)
        return;
    if (const wchar_t* message =
            flow_.LoginWithEmail(email_->GetText(), password_->GetText(), loginWindow_->Language()))
        loginWindow_->ShowMessage(message);
}

bool CSDKLoginWithEmailUIGroup::LogOut()
{
    // The password typed for the sign-in does not wait on the page for the next user.
    if (password_)
        password_->SetText(L"");
    return flow_.LogOutFromSDK() == ZOVIDER::SDKERR_SUCCESS;
}
