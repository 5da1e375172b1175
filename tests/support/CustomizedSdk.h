#pragma once

// The SDK as the tests of the customised meeting interface and its benchmark
// start it: in English and customised-UI mode, authenticated with the
// scenario's key. Without GoogleTest, so that the benchmark can use it too.

#include <vector>

#include "sdk/SDKInterfaceWrap.h"

namespace talvero::test {

// Hears the results of an authentication and of logins.
class AuthWaiter : public ZOVIDER::IAuthServiceEvent {
public:
    void OnAuthResult(ZOVIDER::AuthResult result) override { results.push_back(result); }
    void OnAccountNotice(unsigned int, const wchar_t*) override {}
    void OnLoginResult(ZOVIDER::LoginStatus status, ZOVIDER::IAccountInfo*, ZOVIDER::LoginFailReason) override
    {
        logins.push_back(status);
    }
    void OnLogout() override {}
    void OnIdentityExpired() override {}
    void OnSessionWillExpire() override {}
    std::vector<ZOVIDER::AuthResult> results;
    std::vector<ZOVIDER::LoginStatus> logins;
};

// Initialises the SDK and authenticates it with "key" and "secret", the key
// of the tests' scenarios; waitFor(waiter) runs the message loop until the
// waiter heard the result and says whether it did. Returns the step that
// failed, or nullptr.
template <class WaitFor>
const char* StartCustomizedSdk(SDKInterfaceWrap& sdk, const wchar_t* webDomain, WaitFor waitFor)
{
    ZOVIDER::InitParam param{};
    param.webDomain = webDomain;
    param.resourceModule = reinterpret_cast<HMODULE>(-1);
    param.sdkLanguage = ZOVIDER::SDK_LANGUAGE_ENGLISH;
    param.optionalFeatures = ZOVIDER::OPTIONAL_FEATURE_CUSTOMIZED_UI;
    if (sdk.Init(param) != ZOVIDER::SDKERR_SUCCESS)
        return "Init";
    if (!sdk.IsCustomizedUIMode())
        return "the customised-UI mode";
    AuthWaiter waiter;
    auto events = sdk.Subscribe<ZOVIDER::IAuthServiceEvent>(&waiter);
    const bool sent = sdk.GetAuthService()->AuthenticateWithKeySecret({L"key", L"secret"}) == ZOVIDER::SDKERR_SUCCESS;
    const bool heard = sent && waitFor(waiter);
    events.Reset();
    return !sent ? "AuthenticateWithKeySecret" : !heard ? "the auth result" : nullptr;
}

}  // namespace talvero::test
