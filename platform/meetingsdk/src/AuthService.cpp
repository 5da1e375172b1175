// Authentication of the SDK, sign-in and sign-out, direct share.

#include <algorithm>
#include <cwctype>

#include "Services.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

bool SameAddress(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return towlower(x) == towlower(y); });
}

// A JWT: three non-empty base64url parts joined by dots.
bool WellFormedJwt(const std::wstring& token)
{
    // first is the first dot; second is the next dot after it, or npos when there is no dot at
    // all, which the check below then rejects.
    size_t first = token.find(L'.');
    size_t second = first == std::wstring::npos ? first : token.find(L'.', first + 1);
    // The checks reject, in order: an empty first part, fewer than two dots, an empty middle part,
    // an empty last part and a third dot. For "a.b.c" first is 1, second is 3 and 4 < 5 passes;
    // "a.b." fails because 4 >= 4.
    if (first == 0 || second == std::wstring::npos || second == first + 1 || second + 1 >= token.size() ||
        token.find(L'.', second + 1) != std::wstring::npos)
        return false;
    // Only the shape and the base64url alphabet are checked ('=' padding is refused); the parts
    // are never decoded, so any signature or claims pass.
    return std::all_of(token.begin(), token.end(), [](wchar_t c) {
        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-' ||
               c == L'_' || c == L'.';
    });
}

// Text for SetLastError on a failed authentication; forced or injected codes outside the known
// ones get the generic text.
const wchar_t* AuthResultText(int result)
{
    switch (result) {
    case AUTH_SUCCESS:
        return L"";
    case AUTH_KEY_OR_SECRET_EMPTY:
        return L"the application key or secret is empty";
    case AUTH_KEY_OR_SECRET_WRONG:
        return L"the application key or secret is wrong";
    case AUTH_JWT_FAILED:
        return L"the JWT token was not accepted";
    default:
        return L"authentication failed";
    }
}

// Forced reasons from TakeOutcome can be any number, so the default covers them.
const wchar_t* LoginFailText(int reason)
{
    switch (reason) {
    case LOGIN_FAIL_USER_NOT_EXIST:
        return L"the account does not exist";
    case LOGIN_FAIL_WRONG_PASSWORD:
        return L"the password is wrong";
    case LOGIN_FAIL_INVALID_TOKEN:
        return L"the login token is not valid";
    default:
        return L"sign-in failed";
    }
}

// Filled in by the posted login event. The pointer from GetDisplayName points into name and stays
// valid until the next successful login replaces it.
class AccountInfo final : public IAccountInfo {
public:
    const wchar_t* GetDisplayName() override { return name.c_str(); }
    LoginType GetLoginType() override { return type; }

    std::wstring name;
    LoginType type = LOGIN_TYPE_EMAIL;
};

// Owned by AuthService, whose Open and Close set open, so the helper follows the service's life.
class DirectShareHelper final : public IDirectShareServiceHelper {
public:
    SDKResult SetEventSink(IDirectShareServiceHelperEvent* sink) override
    {
        LogCall(L"DirectShare.SetEventSink", {Ptr(L"sink", sink)});
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_SYSTEM, L"direct-share helper"))
            return refused;
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    DirectShareStatus GetDirectShareStatus() override
    {
        LogCall(L"GetDirectShareStatus");
        // Answers without CheckOpen and without logging a refusal, even after the service is
        // closed.
        return DIRECT_SHARE_NONE;
    }

    // No room system is near a simulated machine: the one status says so.
    SDKResult StartDirectShare() override
    {
        LogCall(L"StartDirectShare");
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_SYSTEM, L"direct-share helper"))
            return refused;
        if (auto refused = RefusedByTest(L"StartDirectShare", LAST_ERROR_SYSTEM))
            return *refused;
        // The status arrives later through the event queue. open and sink_ are tested again when
        // it runs because Close may have cleared them in between.
        PostEvent([this] {
            if (open && sink_)
                sink_->OnDirectShareStatus(DIRECT_SHARE_NO_ROOM_FOUND, nullptr);
        });
        return SDKERR_SUCCESS;
    }

    SDKResult StopDirectShare() override
    {
        LogCall(L"StopDirectShare");
        // Always refused: StartDirectShare never enters a sharing state, so there is never
        // anything to stop.
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"no direct share is under way");
    }

    // Clearing sink_ makes events already queued deliver nothing.
    void Close()
    {
        open = false;
        sink_ = nullptr;
    }

    bool open = false;

private:
    IDirectShareServiceHelperEvent* sink_ = nullptr;
};

class AuthService final : public IAuthService {
public:
    SDKResult SetEventSink(IAuthServiceEvent* sink) override
    {
        LogCall(L"Auth.SetEventSink", {Ptr(L"sink", sink)});
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_AUTH, L"auth service"))
            return refused;
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    SDKResult AuthenticateWithKeySecret(const AuthContext& context) override
    {
        LogCall(L"AuthenticateWithKeySecret",
                {Str(L"appKey", context.appKey), Secret(L"appSecret", context.appSecret)});
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_AUTH, L"auth service"))
            return refused;
        if (auto refused = RefusedByTest(L"AuthenticateWithKeySecret", LAST_ERROR_AUTH))
            return *refused;
        // An empty key or secret is reported before any comparison. Key "k" with secret "" gives
        // AUTH_KEY_OR_SECRET_EMPTY even when the scenario's key is "k".
        std::wstring key = Text(context.appKey), secret = Text(context.appSecret);
        const Scenario& scenario = CurrentScenario();
        int result = key.empty() || secret.empty()                            ? AUTH_KEY_OR_SECRET_EMPTY
                     : key == scenario.appKey && secret == scenario.appSecret ? AUTH_SUCCESS
                                                                              : AUTH_KEY_OR_SECRET_WRONG;
        // The call itself succeeds; the verdict, overridden by a test outcome when one is set,
        // reaches the host only through OnAuthResult.
        PostAuthResult(TakeOutcome(L"AuthenticateWithKeySecret").value_or(result));
        return SDKERR_SUCCESS;
    }

    SDKResult AuthenticateWithJWT(const JWTAuthContext& context) override
    {
        LogCall(L"AuthenticateWithJWT", {Secret(L"jwtToken", context.jwtToken)});
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_AUTH, L"auth service"))
            return refused;
        if (auto refused = RefusedByTest(L"AuthenticateWithJWT", LAST_ERROR_AUTH))
            return *refused;
        int result = WellFormedJwt(Text(context.jwtToken)) ? AUTH_SUCCESS : AUTH_JWT_FAILED;
        PostAuthResult(TakeOutcome(L"AuthenticateWithJWT").value_or(result));
        return SDKERR_SUCCESS;
    }

    SDKResult Login(const AccountLoginRequest& request) override
    {
        // The login type decides which half of param is read, both for the log and for the
        // credentials; passwords and tokens are logged only by length.
        bool sso = request.loginType == LOGIN_TYPE_SSO_TOKEN;
        if (sso)
            LogCall(L"Login",
                    {Unsigned(L"loginType", request.loginType), Secret(L"ssoToken", request.param.sso.ssoToken),
                     Flag(L"rememberMe", request.param.sso.rememberMe)});
        else
            LogCall(L"Login", {Unsigned(L"loginType", request.loginType), Str(L"email", request.param.email.email),
                               Secret(L"password", request.param.email.password),
                               Flag(L"rememberMe", request.param.email.rememberMe)});
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_LOGIN, L"auth service"))
            return refused;
        if (auto refused = RefusedByTest(L"Login", LAST_ERROR_LOGIN))
            return *refused;
        // authenticated_ is set only when the posted auth result runs, so a Login made before that
        // event is delivered is refused here.
        if (!authenticated_)
            return Refuse(LAST_ERROR_LOGIN, SDKERR_UNAUTHENTICATED, L"the SDK is not authenticated");
        if (signedIn_ >= 0)
            return Refuse(LAST_ERROR_LOGIN, SDKERR_WRONG_USAGE, L"a user is signed in already");
        if (request.loginType != LOGIN_TYPE_EMAIL && !sso)
            return Refuse(LAST_ERROR_LOGIN, SDKERR_INVALID_PARAMETER, L"unknown login type");
        std::wstring first = Text(sso ? request.param.sso.ssoToken : request.param.email.email);
        std::wstring password = sso ? L"" : Text(request.param.email.password);
        if (first.empty() || (!sso && password.empty()))
            return Refuse(LAST_ERROR_LOGIN, SDKERR_INVALID_PARAMETER,
                          sso ? L"the SSO token is empty" : L"the e-mail address or password is empty");

        const std::vector<ScenarioAccount>& accounts = CurrentScenario().accounts;
        int found = -1;
        // Starting reason, kept when no account matches. A matching address with a different
        // password changes it to LOGIN_FAIL_WRONG_PASSWORD, and the loop goes on, so a later
        // account with the same address and the right password still signs in.
        int reason = sso ? LOGIN_FAIL_INVALID_TOKEN : LOGIN_FAIL_USER_NOT_EXIST;
        for (size_t i = 0; i < accounts.size() && found < 0; ++i) {
            if (sso) {
                // Accounts without an SSO token are skipped.
                if (!accounts[i].ssoToken.empty() && accounts[i].ssoToken == first)
                    found = static_cast<int>(i);
            } else if (SameAddress(accounts[i].email, first)) {
                if (accounts[i].password == password)
                    found = static_cast<int>(i);
                else
                    reason = LOGIN_FAIL_WRONG_PASSWORD;
            }
        }
        // A forced outcome makes the login fail with that reason, even when the credentials
        // matched an account.
        if (auto forced = TakeOutcome(L"Login")) {
            found = -1;
            reason = *forced;
        }
        LoginType type = sso ? LOGIN_TYPE_SSO_TOKEN : LOGIN_TYPE_EMAIL;
        PostEvent([this, found, reason, type] {
            if (!open)
                return;
            // The account list is read again when the event runs, so found is bounded against the
            // list current at that moment.
            if (found >= 0 && static_cast<size_t>(found) < CurrentScenario().accounts.size()) {
                signedIn_ = found;
                account_.name = CurrentScenario().accounts[found].displayName;
                account_.type = type;
                if (sink_)
                    sink_->OnLoginResult(LOGIN_STATUS_SUCCESS, &account_, LOGIN_FAIL_NONE);
            } else {
                SetLastError(LAST_ERROR_LOGIN, reason, LoginFailText(reason));
                if (sink_)
                    sink_->OnLoginResult(LOGIN_STATUS_FAILED, nullptr, static_cast<LoginFailReason>(reason));
            }
        });
        return SDKERR_SUCCESS;
    }

    SDKResult LogOut() override
    {
        LogCall(L"LogOut");
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_LOGIN, L"auth service"))
            return refused;
        if (auto refused = RefusedByTest(L"LogOut", LAST_ERROR_LOGIN))
            return *refused;
        if (signedIn_ < 0)
            return Refuse(LAST_ERROR_LOGIN, SDKERR_NOT_LOGGED_IN, L"nobody is signed in");
        // Sign-out takes effect at once, while only the OnLogout notice is posted.
        signedIn_ = -1;
        PostEvent([this] {
            if (open && sink_)
                sink_->OnLogout();
        });
        return SDKERR_SUCCESS;
    }

    LoginStatus GetLoginStatus() override
    {
        LogCall(L"GetLoginStatus");
        // After Close the sign-in is kept, but IDLE is reported until the service is opened again.
        return open && signedIn_ >= 0 ? LOGIN_STATUS_SUCCESS : LOGIN_STATUS_IDLE;
    }

    IAccountInfo* GetAccountInfo() override { return OfferObject(L"GetAccountInfo", open && signedIn_ >= 0, account_); }

    IDirectShareServiceHelper* GetDirectShareHelper() override
    {
        return OfferObject(L"GetDirectShareHelper", open, directShare_);
    }

    // authenticated_ and signedIn_ are left as they were, so a service created again after
    // DestroyAuth is still authenticated and signed in.
    void Open()
    {
        open = true;
        directShare_.open = true;
    }

    // The SDK stays authenticated and the user signed in until CleanUPSDK.
    void Close()
    {
        open = false;
        sink_ = nullptr;
        directShare_.Close();
    }

    // Unlike Close, this also forgets authentication and sign-in.
    void ShutDown()
    {
        Close();
        authenticated_ = false;
        signedIn_ = -1;
    }

    // Returns nullptr when nobody is signed in or the index is past the current scenario's
    // accounts.
    const ScenarioAccount* Account() const
    {
        const auto& accounts = CurrentScenario().accounts;
        return signedIn_ >= 0 && static_cast<size_t>(signedIn_) < accounts.size() ? &accounts[signedIn_] : nullptr;
    }

    // Used by both the authenticate calls and InjectAuthResult. Any failure also clears an earlier
    // success, and the whole event is dropped when the service is closed before it runs.
    void PostAuthResult(int result)
    {
        PostEvent([this, result] {
            if (!open)
                return;
            authenticated_ = result == AUTH_SUCCESS;
            if (result != AUTH_SUCCESS)
                SetLastError(LAST_ERROR_AUTH, result, AuthResultText(result));
            if (sink_)
                sink_->OnAuthResult(static_cast<AuthResult>(result));
        });
    }

    // Public so that the free functions below can read them.
    bool open = false;
    bool authenticated_ = false;

private:
    IAuthServiceEvent* sink_ = nullptr;
    // Index into CurrentScenario().accounts; -1 means nobody is signed in.
    int signedIn_ = -1;
    AccountInfo account_;
    DirectShareHelper directShare_;
};

AuthService& TheAuth()
{
    // One instance for the whole process: every CreateAuth hands out this same object.
    static AuthService* service = new AuthService;
    return *service;
}

}  // namespace

SDKResult CreateAuth(IAuthService** service)
{
    // Each create reopens the same object and returns the same pointer.
    TheAuth().Open();
    *service = &TheAuth();
    return SDKERR_SUCCESS;
}

SDKResult DestroyAuth(IAuthService* service)
{
    // Only the pointer CreateAuth hands out is accepted.
    if (service != &TheAuth())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not the auth service");
    TheAuth().Close();
    return SDKERR_SUCCESS;
}

bool Authenticated()
{
    return TheAuth().authenticated_;
}

const ScenarioAccount* SignedInAccount()
{
    return TheAuth().Account();
}

// Goes through the same queued path as a real authentication, so the host sees an ordinary
// OnAuthResult.
void InjectAuthResult(int result)
{
    TheAuth().PostAuthResult(result);
}

void ShutDownAuth()
{
    TheAuth().ShutDown();
}

}  // namespace ZOVIDER::sim
