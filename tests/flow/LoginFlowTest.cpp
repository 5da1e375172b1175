/*
 * Tests email and SSO sign-in through the login flows, and the callback handler that passes
 * results on to a login window. The handler is bound to a recording window before each test and
 * unbound after it. Results arrive asynchronously, so tests pump until the expected number of
 * outcomes is recorded. Checks cover how the address and password reach the SDK, and the text for
 * every failure reason in two languages. They also cover the errors returned at once for empty
 * input or a refused call, and that a destroyed handler receives nothing.
 */
#include <cstring>
#include <new>

#include "support/FlowFixture.h"
#include "login/SDKLoginWithEmailFlow.h"
#include "support/PumpUntil.h"

using namespace ZOVIDER;
using namespace flowtest;
using talvero::test::PumpUntil;

namespace {

// The login window as the handler sees it.
class LoginWindow : public CSDKLoginResultUIEvent {
public:
    void HandleLoginSucceeded() override { outcomes.push_back(-1); }
    void HandleLoginFailed(LoginFailReason reason) override { outcomes.push_back(reason); }
    std::vector<int> outcomes;  // -1 for a success, else the failure reason
};

class LoginFlowTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        // Binding the window routes login results from the handler to it. TearDown unbinds it, so
        // no result reaches the window after the test.
        handler.SetUIMgr(&window);
    }
    void TearDown() override
    {
        handler.SetUIMgr(nullptr);
        FlowTest::TearDown();
    }
    void WaitForOutcomes(size_t count)
    {
        // Pumps until at least count outcomes are in, or fails with this label once the wait times
        // out.
        PumpUntil([&] { return window.outcomes.size() >= count; }, 5000, "the login outcome");
    }

    LoginWindow window;
    CSDKLoginCBHandler handler;
    CSDKLoginWithEmailFlow flow;
};

}  // namespace

TEST_F(LoginFlowTest, SignsInWithTheAddressWithoutSpacesAndThePasswordAsTyped)
{
    // A null return means the request went out. Spaces anywhere in the address are removed, as the
    // logged email shows, while the password is logged only by its length.
    EXPECT_EQ(flow.LoginWithEmail(L" ann@ talvero.test ", kPassword, UILanguage_English), nullptr);
    EXPECT_EQ(Calls({L"Login"}),
              std::vector<std::wstring>{L"Login(loginType=1, email=ann@talvero.test, password=<10 chars>, "
                                        L"rememberMe=false)"});
    WaitForOutcomes(1);
    EXPECT_EQ(window.outcomes, std::vector<int>{-1});
    EXPECT_EQ(sdk.GetAuthService()->GetLoginStatus(), LOGIN_STATUS_SUCCESS);

    // Log-out goes to the SDK; a second one, with nobody signed in, is refused by it.
    EXPECT_EQ(flow.LogOutFromSDK(), 0u);
    EXPECT_EQ(sdk.GetAuthService()->GetLoginStatus(), LOGIN_STATUS_IDLE);
    // With nobody signed in, the SDK refuses the second log-out with SDKERR_NOT_LOGGED_IN.
    EXPECT_EQ(flow.LogOutFromSDK(), SDKERR_NOT_LOGGED_IN);
}

TEST_F(LoginFlowTest, EveryFailureReasonComesBackWithItsTextInBothLanguages)
{
    // Reasons 1 to 10 each have their own text, and 0, 11, 100 and -1 all give the general failure
    // text. Reasons 7 and 8 read the same in both languages.
    const struct {
        int reason;
        const wchar_t* english;
        const wchar_t* chinese;
    } cases[] = {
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
        {100, L"Login failed, please check whether the email or password is normal",
         L"登录失败,请检查邮箱或密码是否正常"},
        {11, L"Login failed, please check whether the email or password is normal",
         L"登录失败,请检查邮箱或密码是否正常"},
        {-1, L"Login failed, please check whether the email or password is normal",
         L"登录失败,请检查邮箱或密码是否正常"},
    };
    for (const auto& c : cases) {
        window.outcomes.clear();
        // Each round sets the simulated outcome for one Login call, so each case gets back its own
        // reason.
        SimSetOutcome(L"Login", c.reason, 1);
        ASSERT_EQ(flow.LoginWithEmail(kEmail, kPassword, UILanguage_English), nullptr);
        WaitForOutcomes(1);
        ASSERT_EQ(window.outcomes, std::vector<int>{c.reason});
        EXPECT_STREQ(GetLoginFailText(window.outcomes[0], UILanguage_English), c.english) << c.reason;
        EXPECT_STREQ(GetLoginFailText(window.outcomes[0], UILanguage_Chinese), c.chinese) << c.reason;
    }
}

TEST_F(LoginFlowTest, EmptyOrRefusedSignInsAreToldOnTheSpot)
{
    const struct {
        const wchar_t* email;
        const wchar_t* password;
        const wchar_t* english;
        const wchar_t* chinese;
    } cases[] = {
        {L"   ", kPassword, L"E-mail or Password Is Empty!", L"邮箱或密码为空!"},
        {kEmail, L"", L"E-mail or Password Is Empty!", L"邮箱或密码为空!"},
    };
    for (const auto& c : cases) {
        // Empty input is rejected by the flow itself: the message comes back at once in the
        // requested language, and no Login call is made. An address of only blanks counts as
        // empty.
        EXPECT_STREQ(flow.LoginWithEmail(c.email, c.password, UILanguage_English), c.english);
        EXPECT_STREQ(flow.LoginWithEmail(c.email, c.password, UILanguage_Chinese), c.chinese);
    }
    EXPECT_TRUE(Calls({L"Login"}).empty());

    // Login fails in the SDK for both calls, one per language. The flow returns the sign-error
    // text, and no outcome reaches the window, as the final check confirms.
    SimFailCall(L"Login", SDKERR_SERVICE_FAILED, 2);
    EXPECT_STREQ(flow.LoginWithEmail(kEmail, kPassword, UILanguage_English), L"Sign Error!");
    EXPECT_STREQ(flow.LoginWithEmail(kEmail, kPassword, UILanguage_Chinese), L"登录失败!");

    // Without an auth service the flow answers 7 itself.
    sdk.Cleanup();
    InitSdk();
    SimFailCall(L"CreateAuthService", SDKERR_SERVICE_FAILED, -1);
    CSDKLoginWithEmailFlow orphan;
    EXPECT_STREQ(orphan.LoginWithEmail(kEmail, kPassword, UILanguage_English), L"Sign Error!");
    // Log-out without an auth service is answered by the flow with SDKERR_HOST_OBJECT_MISSING.
    EXPECT_EQ(orphan.LogOutFromSDK(), SDKERR_HOST_OBJECT_MISSING);
    EXPECT_TRUE(window.outcomes.empty());
}

TEST_F(LoginFlowTest, SignsInWithAnSSOToken)
{
    CSDKLoginWithSSOFlow sso;
    // An empty token is refused at once with an invalid-parameter error.
    EXPECT_EQ(sso.LoginWithSSOToken(L"", true), SDKERR_INVALID_PARAMETER);
    ASSERT_EQ(sso.LoginWithSSOToken(kSSOToken, true), 0u);
    // The token is logged only by its length, together with the remember-me flag.
    EXPECT_EQ(Calls({L"Login"}),
              std::vector<std::wstring>{L"Login(loginType=2, ssoToken=<11 chars>, rememberMe=true)"});
    WaitForOutcomes(1);
    EXPECT_EQ(window.outcomes, std::vector<int>{-1});
    EXPECT_EQ(sso.LogOutFromSDK(), 0u);

    // A malformed token is accepted by the call. The failure comes back later, as an invalid-token
    // outcome.
    ASSERT_EQ(sso.LoginWithSSOToken(L"not-a-token", false), 0u);
    WaitForOutcomes(2);
    EXPECT_EQ(window.outcomes.back(), LOGIN_FAIL_INVALID_TOKEN);
}

// A handler that is gone is out of the auth pool: its memory, wiped here, is never reached.
TEST_F(LoginFlowTest, AHandlerLeavesThePoolWhenItGoes)
{
    // The fixture's handler is unbound first, so the only handler ever bound to the window is the
    // one destroyed below.
    handler.SetUIMgr(nullptr);
    alignas(CSDKLoginCBHandler) unsigned char storage[sizeof(CSDKLoginCBHandler)];
    auto* gone = new (storage) CSDKLoginCBHandler;
    gone->SetUIMgr(&window);
    gone->~CSDKLoginCBHandler();
    std::memset(storage, 0, sizeof(storage));

    ASSERT_EQ(flow.LoginWithEmail(kEmail, kPassword, UILanguage_English), nullptr);
    // The test waits on the SDK's login status rather than an outcome, since no bound handler is
    // left to report one.
    PumpUntil([&] { return sdk.GetAuthService()->GetLoginStatus() == LOGIN_STATUS_SUCCESS; }, 5000, "the login");
    EXPECT_TRUE(window.outcomes.empty());
}
