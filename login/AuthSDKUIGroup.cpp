/*
 * Runs the SDK authentication step of start-up for the splash window. Init finds the manual page's
 * controls and registers the group for the workflow's events. AuthWithConfiguredKey or
 * DoManualAuth then starts an authentication, and OnSDKAuthed turns the reported result into an
 * error box or the window's next step. Both immediate and reported failures end the step through
 * PostStepResult(false), and Uninit detaches the group before the window goes.
 */
#include "login/AuthSDKUIGroup.h"

#include <iterator>

#include "common/InstallSettings.h"
#include "login/SDKInitAuthUIMgr.h"

using namespace ZOVIDER;

namespace {

const wchar_t* AuthFailedText(UILanguage language)
{
    return IsEnglish(language) ? L"SDK Auth Failed" : L"SDK认证失败";
}

// Start-up goes on without the SDK; the message says where the settings should have been.
std::wstring UnreadableSettingsText(UILanguage language, const std::wstring& file)
{
    return (IsEnglish(language) ? L"Could not read the installation settings file:\n" : L"无法读取安装设置文件：\n") +
           file;
}

}  // namespace

void CAuthSDKUIGroup::Init(DuiLib::WindowUiManager& manager, CSDKInitAuthUIMgr* window)
{
    // Any control may be missing from the layout; it then stays null, and every use checks it.
    page_sdkauth_ = manager.FindControl(L"page_sdkauth");
    btn_auth_ = manager.FindControl(L"btn_auth");
    edit_sdk_key_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_sdk_key");
    edit_sdk_secret_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_sdk_secret");
    chk_jwttoken_auth_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_jwttoken_auth");
    window_ = window;
    // From here the workflow reports results to OnSDKAuthed; Uninit takes this back.
    workflow_.SetUIEvent(this);
}

void CAuthSDKUIGroup::AuthWithConfiguredKey()
{
    const CInstallSettings& settings = CInstallSettings::Get();
    // Unreadable settings end the step at once, with no SDK call. Without a window there is
    // nowhere to report, and nothing happens.
    if (!settings.IsReadable()) {
        if (window_) {
            window_->ShowErrorMessage(UnreadableSettingsText(window_->Language(), settings.FilePath()).c_str());
            window_->PostStepResult(false);
        }
        return;
    }
    AuthWithKey(settings.AppKey(), settings.AppSecret());
}

void CAuthSDKUIGroup::AuthWithKey(const std::wstring& key, const std::wstring& secret)
{
    // An empty key or secret is treated as the SDK's invalid-parameter answer, so it gets the same
    // box and step end as a refused request.
    const SDKResult result = key.empty() || secret.empty()
                                 ? SDKERR_INVALID_PARAMETER
                                 : workflow_.SDKAuthWithKeySecret(AuthContext{key.c_str(), secret.c_str()});
    // Only the immediate answer is handled here; an accepted request reports later through
    // OnSDKAuthed.
    if (result != SDKERR_SUCCESS && window_) {
        window_->ShowErrorMessage(AuthFailedText(window_->Language()));
        window_->PostStepResult(false);
    }
}

void CAuthSDKUIGroup::OnSDKAuthed(AuthResult result)
{
    // Once start-up is over, by whatever road, an SDK result must not switch
    // the interface or show a start-up box, say in the middle of a meeting.
    if (!window_ || window_->IsStartupOver())
        return;
    if (result != AUTH_SUCCESS) {
        const std::wstring text = GetAuthErrorText(result);
        window_->ShowErrorMessage(text.c_str());
        window_->PostStepResult(false);
        return;
    }
    // Without an app object a success is dropped: no box is shown and no step result is posted.
    if (!window_->GetApp())
        return;
    window_->ShowWaiting(nullptr, false);
    window_->OnInitAuthDone();
    window_->PostStepResult(false);
}

std::wstring CAuthSDKUIGroup::GetAuthErrorText(int code) const
{
    struct Text {
        const wchar_t* english;
        const wchar_t* chinese;
    };
    static const Text kTexts[] = {
        {L"", L""},
        {L"AppKey or Appsecret is Empty", L"应用AppKey或Appsecret为空"},
        {L"AppKey or Appsecret is Error", L"应用AppKey或Appsecret错误"},
        {L"Current Account Error", L"当前账号错误"},
        {L"The current account does not support SDK login", L"当前账号不支持SDK登录"},
        {L"Unknown error, please exit and restart", L"未知错误，请退出重新启动"},
        {L"Server busy, please exit and restart", L"服务器忙，请退出重新启动"},
        {L"Authentication failed, please exit and restart", L"认证失败，请退出重新启动"},
        {L"Authentication timeout, please exit and restart", L"认证超时，请退出重新启动"},
        {L"Network timeout, please exit and restart", L"网络超时，请退出重新启动"},
        {L"The current account does not support this SDK version", L"当前账号不支持此SDK版本"},
        {L"JWT token authentication failed", L"jwt token认证失败"},
    };
    static const Text kOther = {L"SDK Auth Failed", L"认证失败"};
    // Chinese is used whenever there is no window to ask for a language.
    const bool english = window_ && IsEnglish(window_->Language());
    // Codes outside the table, negative ones included, get the general text. For example, code 2
    // picks the table's third entry and code 40 picks kOther.
    const Text& text = code >= 0 && code < static_cast<int>(std::size(kTexts)) ? kTexts[code] : kOther;
    return english ? text.english : text.chinese;
}

void CAuthSDKUIGroup::HandleClick(DuiLib::CControlUI* sender)
{
    if (!sender)
        return;
    if (sender == btn_auth_)
        DoManualAuth();
    else if (sender == chk_jwttoken_auth_)
        OnJWTCheckClicked();
}

void CAuthSDKUIGroup::DoManualAuth()
{
    if (!window_)
        return;
    // With the box checked, the key field holds a JWT token and the secret field is not used.
    if (chk_jwttoken_auth_ && chk_jwttoken_auth_->IsCheckBoxChecked()) {
        if (!edit_sdk_key_)
            return;
        const std::wstring token = edit_sdk_key_->GetText();
        // An empty field does nothing at all, not even a message.
        if (token.empty())
            return;
        if (workflow_.SDKAuthWithContext(JWTAuthContext{token.c_str()}) == SDKERR_SUCCESS)
            window_->ShowWaiting(L"waiting auth result...", true);
        else
            window_->ShowErrorMessage(AuthFailedText(window_->Language()));
        return;
    }
    if (!edit_sdk_key_ || !edit_sdk_secret_)
        return;
    const std::wstring key = edit_sdk_key_->GetText();
    const std::wstring secret = edit_sdk_secret_->GetText();
    if (key.empty() || secret.empty())
        return;
    if (workflow_.SDKAuthWithKeySecret(AuthContext{key.c_str(), secret.c_str()}) == SDKERR_SUCCESS)
        window_->ShowWaiting(L"waiting auth result...", true);
    else
        window_->ShowErrorMessage(L"auth sdk failed");
}

void CAuthSDKUIGroup::OnJWTCheckClicked()
{
    if (!edit_sdk_secret_ || !chk_jwttoken_auth_)
        return;
    // The box still shows the state it is leaving.
    if (chk_jwttoken_auth_->IsCheckBoxChecked()) {
        edit_sdk_secret_->SetPasswordMode(true);
        edit_sdk_secret_->SetText(savedSecret_);
        edit_sdk_secret_->SetReadOnly(false);
        edit_sdk_secret_->SetPromptText(L"sdk secret");
        if (edit_sdk_key_)
            edit_sdk_key_->SetPromptText(L"sdk key");
    } else {
        // On switching to token mode the typed secret is kept in savedSecret_ and the field is
        // cleared, so switching back restores it.
        savedSecret_ = edit_sdk_secret_->GetText();
        edit_sdk_secret_->SetPasswordMode(false);
        edit_sdk_secret_->SetReadOnly(true);
        edit_sdk_secret_->SetText(L"");
        edit_sdk_secret_->SetPromptText(L"No Use");
        if (edit_sdk_key_)
            edit_sdk_key_->SetPromptText(L"JWT token");
    }
    // Both fields are redrawn so the changed mode and prompts show at once.
    edit_sdk_secret_->Invalidate();
    if (edit_sdk_key_)
        edit_sdk_key_->Invalidate();
}

void CAuthSDKUIGroup::Uninit()
{
    // The handler goes first, so nothing that arrives while the auth pool is being left reaches a
    // group that is being torn down.
    workflow_.SetUIEvent(nullptr);
    workflow_.LeaveAuthPool();
}
