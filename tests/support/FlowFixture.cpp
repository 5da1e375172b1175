/*
 * Prepares each flow test against the simulated SDK. SetUp resets the simulation, loads the JSON
 * scenario of accounts and meetings, writes two installation settings folders, starts the HTTPS
 * recorder, subscribes the file-scope meeting status log, then initialises and authenticates the
 * SDK. It clears the call log last, so a test sees only its own calls. The helpers sign in, wait
 * for meeting statuses, restart the SDK over a larger scenario, and filter the call log and
 * recorded reports. TearDown unsubscribes before Cleanup and waits for reports in flight before
 * stopping the recorder.
 */
#include "support/FlowFixture.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/TestPaths.h"

using namespace ZOVIDER;
using talvero::test::PumpUntil;

namespace flowtest {

namespace {

// These match the scenario's appKey and appSecret; Authenticate passes them to
// AuthenticateWithKeySecret.
constexpr wchar_t kAppKey[] = L"FlowAppKey0123456789abcdefghijklmnop";
constexpr wchar_t kAppSecret[] = L"FlowAppSecret0123456789abcdefghijklm";
// The time limit of every PumpUntil wait in this file.
constexpr DWORD kEventWaitMs = 5000;

// RestartSdk inserts extra members before this text's last '}', so that brace must stay the one
// that closes the top-level object.
const wchar_t kScenario[] = LR"({
  "appKey": "FlowAppKey0123456789abcdefghijklmnop",
  "appSecret": "FlowAppSecret0123456789abcdefghijklm",
  "accounts": [{"email": "ann@talvero.test", "password": "pa ss word", "displayName": "Ann",
                "ssoToken": "sso-token-1", "personalMeetingNumber": 5550001111,
                "instantMeetingTopic": "Ann's instant meeting", "instantMeetingPassword": "7788"}],
  "meetings": [
    {"number": 111222333, "topic": "Budget review", "password": "4321", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true}]},
    {"number": 444555666, "topic": "Open door", "hostName": "Mia"}
  ]
})";

// The installation of the tests: reports, web API and invite links go to the test hosts.
constexpr char kInviteSettings[] = "MainInviteHost=web.talvero.test/meeting\r\n"
                                   "SecondInviteHost=meeting.talvero.test\r\n"
                                   "SupportPhone=400-800-1234\r\n";
// Points reports at report.talvero.test, the only host whose requests Reports keeps.
constexpr char kSettingsFile[] = "[Talvero]\r\n"
                                 "ReportEndpoint=https://report.talvero.test/msdk.gif\r\n"
                                 "ApiDomain=talvero.test\r\n";
// Requests to this host never appear in Reports, because Reports filters them out by host.
constexpr char kSilentSettingsFile[] = "[Talvero]\r\n"
                                       "ReportEndpoint=https://silent.talvero.test/msdk.gif\r\n"
                                       "ApiDomain=silent.talvero.test\r\n";

// The ini holds the endpoint section followed by the invite lines. It is written in binary so the
// \r\n stays as written. The temporary stream is closed at the end of its statement, before
// CInstallSettings reads the folder.
std::unique_ptr<CInstallSettings> MakeSettings(const wchar_t* tag, const char* endpoints)
{
    const std::wstring folder = talvero::test::MakeTempDir(tag);
    std::ofstream((folder + L"\\Talvero.ini").c_str(), std::ios::binary) << endpoints << kInviteSettings;
    return std::make_unique<CInstallSettings>(folder);
}

// Records auth and login results so a caller can pump until a vector is non-empty; every other
// event is ignored.
class AuthResultWaiter : public IAuthServiceEvent {
public:
    void OnAuthResult(AuthResult result) override { results.push_back(result); }
    void OnAccountNotice(unsigned int, const wchar_t*) override {}
    void OnLoginResult(LoginStatus status, IAccountInfo*, LoginFailReason) override { logins.push_back(status); }
    void OnLogout() override {}
    void OnIdentityExpired() override {}
    void OnSessionWillExpire() override {}
    std::vector<AuthResult> results;
    std::vector<LoginStatus> logins;
};

// Every meeting status of the test, as the pool hands it out.
class MeetingStatusLog : public IMeetingServiceEvent {
public:
    void OnMeetingStatusChanged(MeetingStatusCode status, int) override { heard.push_back(status); }
    void OnStatisticsWarning(int) override {}
    void OnMeetingNotice(unsigned int, int, const wchar_t*) override {}
    void OnMeetingTopicChanged(const wchar_t*) override {}
    std::vector<MeetingStatusCode> heard;
    // Index of the first status not yet used by WaitForMeetingStatus; statuses before it are
    // skipped.
    size_t cursor = 0;
};

// Cleared at each SetUp and subscribed to the pool from SetUp to TearDown.
MeetingStatusLog g_statusLog;

}  // namespace

void FlowTest::SetUp()
{
    SimReset();
    ASSERT_EQ(SimLoadScenario(ScenarioText().c_str()), 0u) << talvero::test::Utf8(SimScenarioError());
    settings_ = MakeSettings(L"settings", kSettingsFile);
    silentSettings_ = MakeSettings(L"silent-settings", kSilentSettingsFile);

    std::string error;
    ASSERT_TRUE(recorder.Start(&error)) << error;
    // The recorder answers only report requests here; AnswerRestApiUser replaces the whole route
    // list and so repeats this route.
    recorder.SetRoutes({{"/msdk.gif", 200, "GIF89a"}});

    g_statusLog.heard.clear();
    g_statusLog.cursor = 0;
    statusLogEvents_ = sdk.Subscribe<IMeetingServiceEvent>(&g_statusLog);
    InitSdk();
    Authenticate();
    SimClearCallLog();
}

std::wstring FlowTest::ScenarioText() const
{
    return kScenario;
}

void FlowTest::TearDown()
{
    statusLogEvents_.Reset();
    sdk.Cleanup();
    SimReset();
    // Waits for reports still being sent before the recorder stops.
    reportsInFlight.WaitForAll();
    recorder.Stop();
}

void FlowTest::InitSdk(const wchar_t* webDomain)
{
    InitParam param{};
    param.webDomain = webDomain;
    param.resourceModule = reinterpret_cast<HMODULE>(-1);
    param.sdkLanguage = SDK_LANGUAGE_ENGLISH;
    ASSERT_EQ(sdk.Init(param), 0u);
}

void FlowTest::Authenticate()
{
    AuthResultWaiter waiter;
    auto events = sdk.Subscribe<IAuthServiceEvent>(&waiter);
    IAuthService* auth = sdk.GetAuthService();
    ASSERT_NE(auth, nullptr);
    AuthContext context{kAppKey, kAppSecret};
    ASSERT_EQ(auth->AuthenticateWithKeySecret(context), 0u);
    PumpUntil([&] { return !waiter.results.empty(); }, kEventWaitMs, "the auth result");
    events.Reset();
    // Exactly one result, AUTH_SUCCESS, passes; a second result heard before the check would fail
    // it.
    ASSERT_EQ(waiter.results, std::vector<AuthResult>{AUTH_SUCCESS});
}

void FlowTest::AnswerRestApiUser(int userInfoStatus)
{
    // This route shares the token prefix with the next but also needs the target to end with
    // &type=uak. It is listed first, so a UAK request gets uak-1 and another token request gets
    // user-token-12.
    talvero::test::HttpsRecorder::Route uak{kRestApiUserPath + "/token?access_token=", 200, "{\"token\":\"uak-1\"}"};
    uak.endsWith = "&type=uak";
    recorder.SetRoutes({
        {"/msdk.gif", 200, "GIF89a"},
        uak,
        {kRestApiUserPath + "/token?access_token=", 200, "{\"token\":\"user-token-12\"}"},
        {kRestApiUserPath + "?access_token=", userInfoStatus,
         "{\"id\":\"KdYKjnimT4KSd2W\",\"first_name\":\"Ann\",\"last_name\":\"Lee\",\"pmi\":5550001111,"
         "\"use_pmi\":false}"},
    });
}

void FlowTest::SignIn()
{
    AuthResultWaiter waiter;
    auto events = sdk.Subscribe<IAuthServiceEvent>(&waiter);
    AccountLoginRequest request{};
    request.loginType = LOGIN_TYPE_EMAIL;
    request.param.email.email = kEmail;
    request.param.email.password = kPassword;
    ASSERT_EQ(sdk.GetAuthService()->Login(request), 0u);
    PumpUntil([&] { return !waiter.logins.empty(); }, kEventWaitMs, "the login result");
    events.Reset();
    ASSERT_EQ(waiter.logins, std::vector<LoginStatus>{LOGIN_STATUS_SUCCESS});
}

void FlowTest::RestartSdk(const std::string& members)
{
    sdk.Cleanup();
    SimReset();
    std::wstring scenario = kScenario;
    // For members "\"settings\":{}", this inserts ",\"settings\":{}" just before the closing brace
    // of the scenario.
    scenario.insert(scenario.rfind(L'}'), L"," + talvero::test::Wide(members));
    ASSERT_EQ(SimLoadScenario(scenario.c_str()), 0u) << talvero::test::Utf8(SimScenarioError());
    InitSdk();
    Authenticate();
    SimClearCallLog();
}

void FlowTest::WaitForMeetingStatus(MeetingStatusCode status)
{
    auto found = [&] {
        return std::find(g_statusLog.heard.begin() + g_statusLog.cursor, g_statusLog.heard.end(), status);
    };
    PumpUntil([&] { return found() != g_statusLog.heard.end(); }, kEventWaitMs,
              "meeting status " + std::to_string(status));
    // Each wait uses up one occurrence. With heard [A,B,A] and cursor 0, waiting for A finds index
    // 0 and sets the cursor to 1. A second wait for A finds index 2 and sets it to 3. If nothing
    // is found, min keeps the cursor at size().
    g_statusLog.cursor =
        std::min(g_statusLog.heard.size(), static_cast<size_t>(found() - g_statusLog.heard.begin()) + 1);
}

void FlowTest::LeaveRunningMeeting()
{
    ASSERT_EQ(sdk.GetMeetingService()->Leave(LEAVE_MEETING), 0u);
    WaitForMeetingStatus(MEETING_STATUS_ENDED);
}

std::vector<std::wstring> FlowTest::CallLog()
{
    return talvero::test::SimCallLogEntries();
}

std::vector<std::wstring> FlowTest::Calls(std::initializer_list<const wchar_t*> prefixes)
{
    std::vector<std::wstring> calls;
    for (const std::wstring& entry : CallLog()) {
        // Order is kept, and an entry that matches several prefixes is added once.
        if (std::any_of(prefixes.begin(), prefixes.end(), [&](const wchar_t* p) { return entry.starts_with(p); }))
            calls.push_back(entry);
    }
    return calls;
}

void FlowTest::ClearRequests()
{
    reportsInFlight.WaitForAll();
    recorder.ClearRequests();
}

std::vector<Report> FlowTest::Reports()
{
    reportsInFlight.WaitForAll();
    // The whole target must match: 32 hex digits for id and s, and bu=1. Only k and the token are
    // captured.
    static const std::regex kReport(R"(/msdk\.gif\?k=(\d+)&id=[0-9A-Fa-f]{32}&s=[0-9A-Fa-f]{32}&bu=1&token=(.*))");
    std::vector<Report> reports;
    for (const auto& request : recorder.Requests()) {
        std::smatch m;
        if (request.host == "report.talvero.test" && std::regex_match(request.target, m, kReport))
            reports.push_back({m[1], m[2]});
    }
    return reports;
}

}  // namespace flowtest
