#pragma once

#include <zovider/zovider_sdk.h>

#include <string>

#include "common/UILanguage.h"
#include "sdk/EventSinkPool.h"

// Signing in with e-mail and password or with an SSO token, signing out, and
// the outcome of a sign-in.

// Login type 1, no texts, remember-me false.
void InitLoginParam(ZOVIDER::AccountLoginRequest& request);

// A sign-in flow: it takes the SDK auth service on its first use and keeps it.
class CSDKAccountLoginFlow {
public:
    // The auth service's answer; 7 when there is no auth service.
    ZOVIDER::SDKResult LoginWithParam(const ZOVIDER::AccountLoginRequest& request);
    ZOVIDER::SDKResult LogOutFromSDK();

private:
    ZOVIDER::IAuthService* AuthService();

    ZOVIDER::IAuthService* authService_ = nullptr;
};

class CSDKLoginWithEmailFlow : public CSDKAccountLoginFlow {
public:
    // The e-mail page's Log In: the message to show, or null when the sign-in
    // went to the SDK (its outcome comes through CSDKLoginCBHandler). Spaces are
    // taken out of the e-mail address only; the password is sent as typed.
    const wchar_t* LoginWithEmail(const std::wstring& email, const std::wstring& password, UILanguage language);
};

class CSDKLoginWithSSOFlow : public CSDKAccountLoginFlow {
public:
    // The token as typed; 0 when the SDK took the request. An empty token is
    // refused (3) without asking the SDK.
    ZOVIDER::SDKResult LoginWithSSOToken(const std::wstring& token, bool rememberMe);
};

constexpr wchar_t kWaitingSSOLoginText[] = L"waiting sso login...";

// What the login window does with the outcome of a sign-in.
class CSDKLoginResultUIEvent {
public:
    virtual ~CSDKLoginResultUIEvent() {}
    // The logged-in controller in ready mode and the start page.
    virtual void HandleLoginSucceeded() = 0;
    // Back to the login window with GetLoginFailText(reason).
    virtual void HandleLoginFailed(ZOVIDER::LoginFailReason reason) = 0;
};

// Hears the auth-event pool for the outcome of sign-ins while it has a window.
class CSDKLoginCBHandler : public ZOVIDER::IAuthServiceEvent {
public:
    CSDKLoginCBHandler() = default;
    CSDKLoginCBHandler(const CSDKLoginCBHandler&) = delete;
    CSDKLoginCBHandler& operator=(const CSDKLoginCBHandler&) = delete;

    // A window joins the auth-event pool; null leaves it.
    void SetUIMgr(CSDKLoginResultUIEvent* window);

    void OnLoginResult(ZOVIDER::LoginStatus status, ZOVIDER::IAccountInfo* account,
                       ZOVIDER::LoginFailReason reason) override;
    void OnAuthResult(ZOVIDER::AuthResult) override {}
    void OnAccountNotice(unsigned int, const wchar_t*) override {}
    void OnLogout() override {}
    void OnIdentityExpired() override {}
    void OnSessionWillExpire() override {}

private:
    CSDKLoginResultUIEvent* window_ = nullptr;
    PoolSubscription<ZOVIDER::IAuthServiceEvent> authEvents_;
};

// The text of a login failure reason; unknown reasons get the text of reason 0.
const wchar_t* GetLoginFailText(int reason, UILanguage language);
