// Init, network helper, authentication and sign-in.

#include "SdkFixture.h"

#include "support/PumpUntil.h"

namespace sdktest {
namespace {

using Startup = SdkTest;

// Resource helper calls made before InitSDK must already succeed, and the call log must show the
// init fields as they were passed, even after the caller's own string has changed.
TEST_F(Startup, InitCopiesTheRecordAndResourcesWorkBeforeIt)
{
    ICustomizedResourceHelper* resources = nullptr;
    ASSERT_EQ(RetrieveCustomizedResourceHelper(&resources), SDKERR_SUCCESS);
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->AddCustomizedPictureResource(L"doroappicon.png", L"C:\\app\\system_notification_icon.png"),
              SDKERR_SUCCESS);
    EXPECT_EQ(resources->AddCustomizedURLResource(CUSTOMIZED_URL_SUPPORT, L"https://www.talvero.example/download"),
              SDKERR_SUCCESS);

    std::wstring domain = L"https://meet.example";
    // Zero-initialising the record leaves fields such as the branding name unset, which the
    // expected InitSDK log entry shows as brandingName=null.
    InitParam param = {};
    param.webDomain = domain.c_str();
    param.sdkLanguage = SDK_LANGUAGE_CHINESE;
    param.logFileSizeMB = 5;
    ASSERT_EQ(InitSDK(param), SDKERR_SUCCESS);
    // The string behind webDomain is overwritten right after init, yet the InitSDK entry checked
    // below must still carry the first domain.
    domain = L"https://changed.example";  // the record was a local of the caller
    EXPECT_TRUE(
        Called(L"AddCustomizedPictureResource(key=doroappicon.png, path=C:\\app\\system_notification_icon.png)"));
    EXPECT_TRUE(Called(L"InitSDK(webDomain=https://meet.example, brandingName=null"));
    // The URL resource is logged with its type as the number 0, the value this test expects for
    // CUSTOMIZED_URL_SUPPORT.
    EXPECT_TRUE(Called(L"AddCustomizedURLResource(type=0, url=https://www.talvero.example/download)"));

    // Second init refused; clean-up twice is harmless.
    EXPECT_EQ(InitSDK(param), SDKERR_WRONG_USAGE);
    // Only the first clean-up reports success; the second is expected to return some other code.
    EXPECT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    EXPECT_NE(CleanUPSDK(), SDKERR_SUCCESS);
}

TEST_F(Startup, NetworkReadyComesOnceAfterRegisteringAndAgainOnlyWhenRepeated)
{
    InitSdk();
    INetworkConnectionHelper* network = nullptr;
    ASSERT_EQ(CreateNetworkConnectionHelper(&network), SDKERR_SUCCESS);
    ASSERT_EQ(network->RegisterNetworkConnectionHandler(&recorder), SDKERR_SUCCESS);
    // Registering delivers nothing synchronously; the network-ready event only reaches the
    // recorder through the message pump.
    EXPECT_EQ(recorder.Count("network ready"), 0u);
    WaitFor("network ready");
    // Pumping 30 ms more gives a repeated event time to arrive, so a count of one shows it came
    // only once.
    talvero::test::PumpFor(30);
    EXPECT_EQ(recorder.Count("network ready"), 1u);
    ASSERT_EQ(SimInject(L"{\"event\":\"networkReady\"}"), SDKERR_SUCCESS);
    // A second event appears only because the simulator was told to send one; PumpUntil gives up
    // after 5000 ms with the label as its message.
    talvero::test::PumpUntil([&] { return recorder.Count("network ready") == 2; }, 5000, "second network ready");
    // The handler is unregistered before the helper that holds it is destroyed.
    EXPECT_EQ(network->UnRegisterNetworkConnectionHandler(), SDKERR_SUCCESS);
    EXPECT_EQ(DestroyNetworkConnectionHelper(network), SDKERR_SUCCESS);
}

TEST_F(Startup, ASilentNetworkReportsOnlyWhenInjected)
{
    // The scenario has to be loaded before InitSdk so the simulator starts without its own
    // network-ready event.
    ASSERT_EQ(SimLoadScenario(L"{\"networkReady\": false}"), SDKERR_SUCCESS);
    InitSdk();
    INetworkConnectionHelper* network = nullptr;
    ASSERT_EQ(CreateNetworkConnectionHelper(&network), SDKERR_SUCCESS);
    ASSERT_EQ(network->RegisterNetworkConnectionHandler(&recorder), SDKERR_SUCCESS);
    // Waiting until the simulator queue is empty, plus 50 ms, means a zero count shows no event
    // was queued at all.
    talvero::test::PumpUntil([] { return SimPendingEvents() == 0; }, 5000, "the queue to empty");
    talvero::test::PumpFor(50);
    EXPECT_EQ(recorder.Count("network ready"), 0u);
    ASSERT_EQ(SimInject(L"{\"event\":\"networkReady\"}"), SDKERR_SUCCESS);
    WaitFor("network ready");
    EXPECT_EQ(network->UnRegisterNetworkConnectionHandler(), SDKERR_SUCCESS);
    EXPECT_EQ(DestroyNetworkConnectionHelper(network), SDKERR_SUCCESS);
}

TEST_F(Startup, AnInjectedAuthResultReachesTheSinkAndSetsTheState)
{
    Authenticate();
    // Events left over from Authenticate are dropped so only the injected results are counted.
    recorder.events.clear();
    ASSERT_EQ(SimInject(L"{\"event\":\"authResult\",\"result\":6}"), SDKERR_SUCCESS);
    // SimInject only queues the event; nothing reaches the recorder until the pump runs.
    EXPECT_TRUE(recorder.events.empty()) << "delivered later";
    WaitFor("auth 6");
    // Result 6 sets the last error to the auth type and leaves the SDK unauthenticated, so Join is
    // refused until result 0 arrives.
    EXPECT_EQ(GetDoroLastError()->GetErrorType(), LAST_ERROR_AUTH);
    EXPECT_EQ(Meeting()->Join(JoinRequest(123456789)), SDKERR_UNAUTHENTICATED);
    ASSERT_EQ(SimInject(L"{\"event\":\"authResult\",\"result\":0}"), SDKERR_SUCCESS);
    WaitFor("auth 0");
    EXPECT_EQ(Meeting()->Join(JoinRequest(123456789)), SDKERR_SUCCESS);
    // SimInject itself rejects an authResult with no result field or with the result given as a
    // string.
    for (const wchar_t* bad : {L"{\"event\":\"authResult\"}", L"{\"event\":\"authResult\",\"result\":\"0\"}"})
        EXPECT_EQ(SimInject(bad), SDKERR_INVALID_PARAMETER) << Narrow(bad);
}

TEST_F(Startup, AuthenticationResultFollowsTheKeyAndSecret)
{
    struct Case {
        const wchar_t* key;
        const wchar_t* secret;
        const char* result;
    };
    InitSdk();
    for (const Case& c : {Case{TEST_APP_KEY, TEST_APP_SECRET, "auth 0"}, Case{L"", TEST_APP_SECRET, "auth 1"},
                          Case{TEST_APP_KEY, L"wrong", "auth 2"}}) {
        recorder.events.clear();
        // The call returns success at once; the outcome arrives later as exactly one event, so the
        // recorder is empty before WaitFor and holds one event after it.
        ASSERT_EQ(Auth()->AuthenticateWithKeySecret({c.key, c.secret}), SDKERR_SUCCESS);
        EXPECT_TRUE(recorder.events.empty());
        WaitFor(c.result);
        EXPECT_EQ(recorder.events.size(), 1u);
    }
    // The secret never shows in the call log.
    EXPECT_TRUE(Called(L"AuthenticateWithKeySecret(appKey=" + std::wstring(TEST_APP_KEY) + L", appSecret=<"));
    for (const std::wstring& entry : CallLog())
        EXPECT_EQ(entry.find(TEST_APP_SECRET), std::wstring::npos) << Narrow(entry.c_str());

    recorder.events.clear();
    // Forces AUTH_SERVER_BUSY on AuthenticateWithKeySecret, which reaches the sink as auth 6.
    SimSetOutcome(L"AuthenticateWithKeySecret", AUTH_SERVER_BUSY, 1);
    ASSERT_EQ(Auth()->AuthenticateWithKeySecret({TEST_APP_KEY, TEST_APP_SECRET}), SDKERR_SUCCESS);
    WaitFor("auth 6");
    // A dotted three-part token gives auth 0, and free text gives auth 11.
    ASSERT_EQ(Auth()->AuthenticateWithJWT({L"aaa.bbb.ccc"}), SDKERR_SUCCESS);
    WaitFor("auth 0");
    ASSERT_EQ(Auth()->AuthenticateWithJWT({L"not a token"}), SDKERR_SUCCESS);
    WaitFor("auth 11");
}

TEST_F(Startup, SignInReportsTheAccountOrTheReason)
{
    Authenticate();
    struct Case {
        UINT32 type;
        const wchar_t* first;
        const wchar_t* password;
        const char* result;
    };
    // The three failing cases come first and the successful one last, so the status and account
    // checked after the loop belong to the successful login.
    for (const Case& c :
         {Case{LOGIN_TYPE_EMAIL, L"nobody@talvero.example", L"x", "login 3 null 2"},
          Case{LOGIN_TYPE_EMAIL, TEST_ACCOUNT_EMAIL, L"wrong", "login 3 null 3"},
          Case{LOGIN_TYPE_SSO_TOKEN, L"no-such-token", nullptr, "login 3 null 10"},
          Case{LOGIN_TYPE_EMAIL, TEST_ACCOUNT_EMAIL, TEST_ACCOUNT_PASSWORD, "login 2 Talvero User 0"}}) {
        AccountLoginRequest request = {};
        request.loginType = c.type;
        // The request holds email or SSO fields depending on loginType; the SSO case fills in only
        // the token, and its null password goes unused.
        if (c.type == LOGIN_TYPE_EMAIL) {
            request.param.email.email = c.first;
            request.param.email.password = c.password;
        } else {
            request.param.sso.ssoToken = c.first;
        }
        ASSERT_EQ(Auth()->Login(request), SDKERR_SUCCESS);
        // Status stays idle right after Login returns, because the outcome only lands once the
        // pump delivers it.
        EXPECT_EQ(Auth()->GetLoginStatus(), LOGIN_STATUS_IDLE) << "the outcome comes later";
        WaitFor(c.result);
    }
    EXPECT_EQ(Auth()->GetLoginStatus(), LOGIN_STATUS_SUCCESS);
    ASSERT_NE(Auth()->GetAccountInfo(), nullptr);
    EXPECT_EQ(Auth()->GetAccountInfo()->GetLoginType(), LOGIN_TYPE_EMAIL);
    // The last error still holds the login type from the earlier failures, even though the final
    // login succeeded.
    EXPECT_EQ(GetDoroLastError()->GetErrorType(), LAST_ERROR_LOGIN) << "the failures set the last error";

    // LogOut clears the status and the account at once, while the logout event is delivered later.
    ASSERT_EQ(Auth()->LogOut(), SDKERR_SUCCESS);
    EXPECT_EQ(Auth()->GetLoginStatus(), LOGIN_STATUS_IDLE);
    EXPECT_EQ(Auth()->GetAccountInfo(), nullptr);
    WaitFor("logout");
}

TEST_F(Startup, DirectShareSendsOneStatusAndStaysIdle)
{
    // Local sink that keeps each status in order, so the test can count how many came.
    struct ShareSink : IDirectShareServiceHelperEvent {
        std::vector<DirectShareStatus> statuses;
        void OnDirectShareStatus(DirectShareStatus status, IDirectShareHandler*) override
        {
            statuses.push_back(status);
        }
    } sink;
    Authenticate();
    IDirectShareServiceHelper* share = Auth()->GetDirectShareHelper();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->GetDirectShareStatus(), DIRECT_SHARE_NONE);
    share->SetEventSink(&sink);
    ASSERT_EQ(share->StartDirectShare(), SDKERR_SUCCESS);
    // Waits for the first status, then pumps 30 ms more so a second status would be counted, and
    // the helper is expected to report none again afterwards.
    talvero::test::PumpUntil([&] { return !sink.statuses.empty(); }, 5000, "direct share status");
    talvero::test::PumpFor(30);
    EXPECT_EQ(sink.statuses.size(), 1u);
    EXPECT_EQ(share->GetDirectShareStatus(), DIRECT_SHARE_NONE);
}

}  // namespace
}  // namespace sdktest
