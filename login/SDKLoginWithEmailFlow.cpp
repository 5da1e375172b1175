/*
 * Builds SDK sign-in requests for an e-mail address or an SSO token and sends them through an auth
 * service fetched on first use. The request's text fields point into the caller's strings, so each
 * request is sent while those strings still exist. The outcome arrives later, asynchronously:
 * CSDKLoginCBHandler receives auth events only while a window is set and passes success or failure
 * to it. GetLoginFailText turns a failure reason into English or Chinese text.
 */
#include "login/SDKLoginWithEmailFlow.h"

#include <algorithm>

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

// The debug line of a sign-in is cut to this many characters with its terminator.
constexpr size_t kLoginLineChars = 260;

}  // namespace

void InitLoginParam(AccountLoginRequest& request)
{
    // Assigning a fresh request clears every field left over from earlier use before the type is
    // set.
    request = AccountLoginRequest{};
    request.loginType = LOGIN_TYPE_EMAIL;
}

IAuthService* CSDKAccountLoginFlow::AuthService()
{
    // A null answer is not kept, so the next call asks the SDK again.
    if (!authService_)
        authService_ = SDKInterfaceWrap::GetInst().GetAuthService();
    return authService_;
}

SDKResult CSDKAccountLoginFlow::LoginWithParam(const AccountLoginRequest& request)
{
    IAuthService* auth = AuthService();
    return auth ? auth->Login(request) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CSDKAccountLoginFlow::LogOutFromSDK()
{
    IAuthService* auth = AuthService();
    return auth ? auth->LogOut() : SDKERR_HOST_OBJECT_MISSING;
}

const wchar_t* CSDKLoginWithEmailFlow::LoginWithEmail(const std::wstring& email, const std::wstring& password,
                                                      UILanguage language)
{
    const bool english = language == UILanguage_English;
    std::wstring address = email;
    // Example: " a b@c " becomes "ab@c". An address made only of spaces counts as empty.
    address.erase(std::remove(address.begin(), address.end(), L' '), address.end());
    if (address.empty() || password.empty())
        return english ? L"E-mail or Password Is Empty!" : L"邮箱或密码为空!";

    AccountLoginRequest request;
    InitLoginParam(request);
    // The request points into address and password, which live until LoginWithParam returns.
    request.param.email.email = address.c_str();
    request.param.email.password = password.c_str();
    request.param.email.rememberMe = false;
    // Only an immediate refusal by the SDK produces a message here; null means the request went
    // out.
    if (LoginWithParam(request) != SDKERR_SUCCESS)
        return english ? L"Sign Error!" : L"登录失败!";
    return nullptr;
}

SDKResult CSDKLoginWithSSOFlow::LoginWithSSOToken(const std::wstring& token, bool rememberMe)
{
    if (token.empty())
        return SDKERR_INVALID_PARAMETER;
    AccountLoginRequest request;
    InitLoginParam(request);
    request.loginType = LOGIN_TYPE_SSO_TOKEN;
    request.param.sso.ssoToken = token.c_str();
    request.param.sso.rememberMe = rememberMe;
    return LoginWithParam(request);
}

void CSDKLoginCBHandler::SetUIMgr(CSDKLoginResultUIEvent* window)
{
    window_ = window;
    // Each non-null window assigns a new subscription over the one held in authEvents_.
    if (window)
        authEvents_ = SDKInterfaceWrap::GetInst().Subscribe<IAuthServiceEvent>(this);
    else
        authEvents_.Reset();
}

void CSDKLoginCBHandler::OnLoginResult(LoginStatus status, IAccountInfo* account, LoginFailReason reason)
{
    // Statuses other than success and failure are ignored.
    if (status == LOGIN_STATUS_SUCCESS) {
        if (account) {
            const wchar_t* name = account->GetDisplayName();
            std::wstring text = L"userName:" + std::wstring(name ? name : L"") + L"\r\nLoginType:" +
                                std::to_wstring(static_cast<int>(account->GetLoginType())) + L" loggin success";
            // Cut to at most 259 characters, so the line plus its terminator fits within
            // kLoginLineChars.
            text.resize(std::min(text.size(), kLoginLineChars - 1));
            OutputDebugStringW(text.c_str());
        }
        if (window_)
            window_->HandleLoginSucceeded();
    } else if (status == LOGIN_STATUS_FAILED) {
        if (window_)
            window_->HandleLoginFailed(reason);
    }
}

const wchar_t* GetLoginFailText(int reason, UILanguage language)
{
    struct Text {
        int reason;
        const wchar_t* english;
        const wchar_t* chinese;
    };
    static const Text kTexts[] = {
        {0, L"Login failed, please check whether the email or password is normal",
         L"登录失败,请检查邮箱或密码是否正常"},
        {1, L"Email login disabled", L"邮箱登录被禁用"},
        {2, L"Account does not exist", L"账户不存在"},
        {3, L"Wrong password", L"密码错误"},
        {4, L"Account locked", L"账户被锁定"},
        {5, L"Need to upgrade application", L"需要升级应用"},
        {6, L"Too many login attempts", L"尝试登录次数太多"},
        {7, L"SMS code error", L"SMS code error"},
        {8, L"SMS code Expired", L"SMS code Expired"},
        {9, L"Phone number format error", L"电话号码格式错误"},
        {10, L"Invalid login token", L"登录Token失效"},
    };
    // The search starts from reason 0, so an unknown reason falls back to that row's text; if rows
    // repeat, the last match wins.
    const Text* chosen = &kTexts[0];
    for (const Text& text : kTexts) {
        if (text.reason == reason)
            chosen = &text;
    }
    return language == UILanguage_English ? chosen->english : chosen->chinese;
}
