#pragma once

// Authentication of the SDK, sign-in and sign-out of a user, direct share.

#include "sdk_types.h"

namespace ZOVIDER {

// Result of an authentication request (IAuthServiceEvent::OnAuthResult).
enum AuthResult : int {
    AUTH_SUCCESS = 0,
    AUTH_KEY_OR_SECRET_EMPTY = 1,
    AUTH_KEY_OR_SECRET_WRONG = 2,
    AUTH_ACCOUNT_ERROR = 3,
    AUTH_ACCOUNT_NOT_ALLOWED = 4,  // the account may not use the SDK
    AUTH_UNKNOWN = 5,
    AUTH_SERVER_BUSY = 6,
    AUTH_FAILED = 7,
    AUTH_TIMEOUT = 8,
    AUTH_NETWORK_TIMEOUT = 9,
    AUTH_VERSION_NOT_SUPPORTED = 10,
    AUTH_JWT_FAILED = 11,
};

struct AuthContext {
    const wchar_t* appKey;
    const wchar_t* appSecret;
};

struct JWTAuthContext {
    const wchar_t* jwtToken;
};

enum LoginType : unsigned int {
    LOGIN_TYPE_EMAIL = 1,
    LOGIN_TYPE_SSO_TOKEN = 2,
};

enum LoginStatus : int {
    LOGIN_STATUS_IDLE = 0,  // nobody signed in
    LOGIN_STATUS_PROCESSING = 1,
    LOGIN_STATUS_SUCCESS = 2,
    LOGIN_STATUS_FAILED = 3,
};

// Why a sign-in failed (third argument of OnLoginResult with LOGIN_STATUS_FAILED).
enum LoginFailReason : int {
    LOGIN_FAIL_NONE = 0,
    LOGIN_FAIL_EMAIL_LOGIN_DISABLED = 1,
    LOGIN_FAIL_USER_NOT_EXIST = 2,
    LOGIN_FAIL_WRONG_PASSWORD = 3,
    LOGIN_FAIL_ACCOUNT_LOCKED = 4,
    LOGIN_FAIL_APP_UPGRADE_NEEDED = 5,
    LOGIN_FAIL_TOO_MANY_ATTEMPTS = 6,
    LOGIN_FAIL_SMS_CODE_ERROR = 7,
    LOGIN_FAIL_SMS_CODE_EXPIRED = 8,
    LOGIN_FAIL_PHONE_NUMBER_FORMAT = 9,
    LOGIN_FAIL_INVALID_TOKEN = 10,
    LOGIN_FAIL_OTHER = 100,
};

// The sign-in record. Offsets are those of the 32-bit build.
struct EmailLoginParam {
    const wchar_t* email;     //  4
    const wchar_t* password;  //  8
    bool rememberMe;          // 12
};

struct SSOLoginParam {
    const wchar_t* ssoToken;  //  4
    bool rememberMe;          //  8
};

struct AccountLoginRequest {
    unsigned int loginType;  // 0: LoginType
    union {
        EmailLoginParam email;
        SSOLoginParam sso;
    } param;
};

// The signed-in account.
class IAccountInfo {
public:
    virtual const wchar_t* GetDisplayName() = 0;
    virtual LoginType GetLoginType() = 0;

protected:
    virtual ~IAccountInfo() {}
};

class IAuthServiceEvent {
public:
    virtual ~IAuthServiceEvent() {}
    // One result per accepted AuthenticateWithKeySecret / AuthenticateWithJWT.
    virtual void OnAuthResult(AuthResult result) = 0;
    virtual void OnAccountNotice(unsigned int kind, const wchar_t* text) = 0;
    // The outcome of an accepted Login: (LOGIN_STATUS_SUCCESS, account,
    // LOGIN_FAIL_NONE) or (LOGIN_STATUS_FAILED, null, reason). The account
    // object stays valid while the user is signed in.
    virtual void OnLoginResult(LoginStatus status, IAccountInfo* account, LoginFailReason reason) = 0;
    virtual void OnLogout() = 0;
    virtual void OnIdentityExpired() = 0;
    virtual void OnSessionWillExpire() = 0;
};

// Direct share of the screen to a room system nearby.
enum DirectShareStatus : int {
    DIRECT_SHARE_NONE = 0,  // no direct share under way
    DIRECT_SHARE_CONNECTING = 1,
    DIRECT_SHARE_SHARING = 2,
    DIRECT_SHARE_ENDED = 3,
    DIRECT_SHARE_NO_ROOM_FOUND = 4,
};

// Handed out with a direct-share status; valid during the event.
class IDirectShareHandler {
public:
    virtual SDKResult EnterPairingCode(const wchar_t* code) = 0;
    virtual SDKResult Cancel() = 0;

protected:
    virtual ~IDirectShareHandler() {}
};

class IDirectShareServiceHelperEvent {
public:
    virtual ~IDirectShareServiceHelperEvent() {}
    virtual void OnDirectShareStatus(DirectShareStatus status, IDirectShareHandler* handler) = 0;
};

class IDirectShareServiceHelper {
public:
    virtual SDKResult SetEventSink(IDirectShareServiceHelperEvent* sink) = 0;
    virtual DirectShareStatus GetDirectShareStatus() = 0;
    virtual SDKResult StartDirectShare() = 0;
    virtual SDKResult StopDirectShare() = 0;

protected:
    virtual ~IDirectShareServiceHelper() {}
};

class IAuthService {
public:
    virtual SDKResult SetEventSink(IAuthServiceEvent* sink) = 0;
    // 0: the request is accepted and its result follows as OnAuthResult.
    virtual SDKResult AuthenticateWithKeySecret(const AuthContext& context) = 0;
    virtual SDKResult AuthenticateWithJWT(const JWTAuthContext& context) = 0;
    // 0: accepted; the outcome follows as OnLoginResult.
    virtual SDKResult Login(const AccountLoginRequest& request) = 0;
    virtual SDKResult LogOut() = 0;
    virtual LoginStatus GetLoginStatus() = 0;
    // Null when nobody is signed in.
    virtual IAccountInfo* GetAccountInfo() = 0;
    virtual IDirectShareServiceHelper* GetDirectShareHelper() = 0;

protected:
    virtual ~IAuthService() {}
};

#if ZOVIDER_LAYOUT_32
static_assert(sizeof(AccountLoginRequest) == 16, "AccountLoginRequest is 16 bytes in the 32-bit build");
static_assert(offsetof(AccountLoginRequest, param.email.email) == 4);
static_assert(offsetof(AccountLoginRequest, param.email.password) == 8);
static_assert(offsetof(AccountLoginRequest, param.email.rememberMe) == 12);
static_assert(offsetof(AccountLoginRequest, param.sso.ssoToken) == 4);
static_assert(offsetof(AccountLoginRequest, param.sso.rememberMe) == 8);
static_assert(sizeof(AuthContext) == 8);
#endif

}  // namespace ZOVIDER
