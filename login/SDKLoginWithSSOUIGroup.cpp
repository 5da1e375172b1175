/*
 * Signs a user in with an SSO token typed on its own panel. Init finds the panel, the token edit,
 * the shared login button and the remember-me box by name. ShowTab shows the panel and the box and
 * sets the SSO button text. A click on the login button reaches DoLogin only while the panel
 * shows. DoLogin hands the token and the box's state to flow_, then shows either a waiting panel
 * or a failure message.
 */
#include "login/SDKLoginWithSSOUIGroup.h"

#include "login/SDKLoginUIMgr.h"
#include "login/SDKRestAPIUserWorkFlow.h"

void CSDKLoginWithSSOUIGroup::Init(DuiLib::WindowUiManager& manager, CSDKLoginUIMgr* loginWindow)
{
    panel_ = manager.FindControl(L"panel_Login_With_SSO");
    token_ = manager.FindControl(L"edit_sso_token");
    loginButton_ = manager.FindControl(L"btn_login");
    rememberMe_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_remember_me");
    loginWindow_ = loginWindow;
}

void CSDKLoginWithSSOUIGroup::HidePanel()
{
    if (panel_)
        panel_->SetVisible(false);
}

void CSDKLoginWithSSOUIGroup::ShowTab()
{
    if (panel_)
        panel_->SetVisible(true);
    if (rememberMe_ && loginButton_) {
        rememberMe_->SetVisible(true);
        loginButton_->SetText(kSSOLoginButtonText);
    }
}

void CSDKLoginWithSSOUIGroup::HandleClick(const DuiLib::UiNotification& msg)
{
    if (panel_ && panel_->IsVisible() && msg.sender && msg.sender == loginButton_)
        DoLogin();
}

void CSDKLoginWithSSOUIGroup::DoLogin()
{
    if (!token_ || !rememberMe_ || !loginWindow_)
        return;
    const std::wstring token = token_->GetText();
    // An empty token is ignored silently, with no message and no waiting panel.
    if (token.empty())
        return;
    if (flow_.LoginWithSSOToken(token, rememberMe_->IsCheckBoxChecked()) == ZOVIDER::SDKERR_SUCCESS)
        loginWindow_->ShowWaiting(kWaitingSSOLoginText, true);
    else  // a refusal is said, as the e-mail page says it, not left for the user to guess
        loginWindow_->ShowMessage(IsEnglish(loginWindow_->Language()) ? L"Sign Error!" : L"登录失败!");
}
