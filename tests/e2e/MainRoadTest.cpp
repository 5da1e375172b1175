#include <windows.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "E2EHarness.h"
#include "common/HttpsClient.h"
#include "resources/ResourceIds.h"
#include "support/ChildProcess.h"
#include "support/HttpsRecorder.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/TestText.h"
#include "support/WindowFind.h"

using namespace talvero::test;
using namespace e2e;

namespace {

constexpr UINT kEnglishLoginLayout = IDR_LAYOUT_LOGIN_EN;
constexpr UINT kEnglishInvitationLayout = IDR_LAYOUT_MEETING_INVITE_EN;
constexpr UINT kEnglishInformationLayout = IDR_LAYOUT_MEETING_INFO_EN;
constexpr char kScenarioMembers[] =
    "\"meetings\":[{\"number\":111222333,\"topic\":\"Budget review\",\"password\":\"4321\",\"hostName\":\"Mia\"}],"
    "\"accounts\":[{\"email\":\"ann@talvero.test\",\"password\":\"secret 1\",\"displayName\":\"Ann\","
    "\"instantMeetingPassword\":\"2468\"}]";
// {"aid":"111222333","appid":"rid_iruv","cv":"3.0","pf":"6"} and a line feed.
constexpr char kJoinReportToken[] = "eyJhaWQiOiIxMTEyMjIzMzMiLCJhcHBpZCI6InJpZF9pcnV2IiwiY3YiOiIzLjAiLCJwZiI6IjYifQo=";
// {"aid":"0","appid":"rid_iruv","cv":"3.0","pf":"6"} and a line feed: an instant meeting has no number yet.
constexpr char kStartReportToken[] = "eyJhaWQiOiIwIiwiYXBwaWQiOiJyaWRfaXJ1diIsImN2IjoiMy4wIiwicGYiOiI2In0K";
// The simulation numbers a meeting's users from 16778241, its own user first.
constexpr wchar_t kOwnUserId[] = L"16778241";

// Talvero.exe in English from an installation of its own whose reports go to
// the test's recorder, over a scenario with a meeting and an account.
class MainRoadTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(MakeProgramInstallation(L"road"));
        ASSERT_NO_FATAL_FAILURE(Arrange());
        StartProgram(kScenarioMembers, Arguments());
    }
    void TearDown() override
    {
        if (login && IsWindow(login)) {
            PostMessageW(login, WM_CLOSE, 0, 0);
            DWORD code = 1;
            EXPECT_TRUE(app.WaitForExit(kProgramStepMs, &code));
            EXPECT_EQ(code, 0u);
        }
    }

    // Talvero.exe's command line.
    virtual std::wstring Arguments() const { return L""; }
    // What a test changes in the installation before the program starts.
    virtual void Arrange() {}
    std::vector<std::wstring> CallsOf(const std::wstring& prefix) const
    {
        std::vector<std::wstring> calls;
        for (const std::wstring& call : CallLogLines(callLog)) {
            if (call.starts_with(prefix))
                calls.push_back(call);
        }
        return calls;
    }

    HWND WaitForMeetingWindow() { return WaitForVisibleWindowOf(app, L"TalveroSimMeetingWindow"); }
    bool WaitFor(const std::function<bool()>& done, const std::string& what)
    {
        return PumpUntil(done, kProgramStepMs, what);
    }
    // The usage reports of one event, as their request targets.
    std::vector<std::string> Reports(const std::string& event) const
    {
        std::vector<std::string> targets;
        for (const HttpsRecorder::Request& request : recorder.Requests()) {
            if (request.target.starts_with("/msdk.gif?k=" + event + "&"))
                targets.push_back(request.target);
        }
        return targets;
    }
    // One report of the event, with an id of its own, this run's id (that of
    // the run's start report, 289004) and the payload's base64.
    void ExpectOneReport(const std::string& event, const std::string& token)
    {
        ASSERT_TRUE(WaitFor([&] { return !Reports(event).empty() && !Reports("289004").empty(); }, event));
        const std::vector<std::string> reports = Reports(event);
        ASSERT_EQ(reports.size(), 1u);
        const std::string head = "/msdk.gif?k=" + event + "&id=";
        const std::string id = reports[0].substr(head.size(), 32);
        const std::string run = Reports("289004").at(0).substr(std::string("/msdk.gif?k=289004&id=").size(), 32);
        EXPECT_EQ(reports[0], head + id + "&s=" + run + "&bu=1&token=" + token);
    }
    // The program's timer puts the caption back on every tick.
    void ExpectCaptioned(HWND meeting, const std::wregex& caption)
    {
        EXPECT_TRUE(WaitFor([&] { return std::regex_match(WindowText(meeting), caption); }, "the caption"));
        SetWindowTextW(meeting, L"");
        EXPECT_TRUE(WaitFor([&] { return std::regex_match(WindowText(meeting), caption); }, "the caption once more"))
            << Utf8(WindowText(meeting));
    }
    // The pages cannot be read from here. A signed-in user gets a controller
    // window of its own, kept hidden, made while the login window turns to
    // the start page: once it exists, the start page shows.
    void LogInAndWaitForTheStartPage()
    {
        const std::vector<HWND> before = WindowsOf(app);
        UserClick(login, map.CentreOf(L"email_join_page", L"email_join_page_to_room"));
        const HWND controller = WaitForNewWindowOf(app, before);
        ASSERT_NE(controller, nullptr);
        // It shows itself once placed, and the program hides it at once.
        EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(controller); }, "the controller to be hidden"));
        EXPECT_TRUE(IsWindowVisible(login));
    }
    // Ann signed in from the login page, on the start page.
    void SignIn()
    {
        UserClick(login, map.CentreOf(L"page_init", L"page_init_user_login"));
        TypeInto(login, map, L"email_join_page", L"email_join_page_web_domain", L"ann@talvero.test");
        TypeInto(login, map, L"email_join_page", L"email_join_page_web_pwd", L"secret 1");
        LogInAndWaitForTheStartPage();
    }
    // The simulation's Leave button (a host's window also has End).
    static void Leave(HWND meetingWindow)
    {
        const HWND leave = FindWindowExW(meetingWindow, nullptr, L"Button", L"Leave");
        ASSERT_NE(leave, nullptr);
        PostMessageW(meetingWindow, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(leave), BN_CLICKED),
                     reinterpret_cast<LPARAM>(leave));
    }

    LoginLayoutMap map{kEnglishLoginLayout};
};

// The same program started from a join link, as a browser hands it over.
class LaunchLinkRoadTest : public MainRoadTest {
protected:
    std::wstring Arguments() const override
    {
        return L"talvero://join/111222333?pwd=4321&name=Ren%C3%A9%20M%C3%BCller";
    }
};

// The same program whose report server takes the connection and never answers.
class SilentReportServerRoadTest : public MainRoadTest {
protected:
    void Arrange() override
    {
        const std::wstring endpoint = Wide(HttpsRecorder::BaseUrl(HttpsRecorder::kSilentHost)) + L"/msdk.gif";
        ASSERT_TRUE(WritePrivateProfileStringW(L"Talvero", L"ReportEndpoint", endpoint.c_str(),
                                               (dir + L"\\Talvero.ini").c_str()));
    }
    // Talvero.exe quits promptly: at once, but for the reports still out,
    // which it gives up at their limit.
    void CloseAndExpectThePromptEnd()
    {
        PostMessageW(login, WM_CLOSE, 0, 0);
        const ULONGLONG closed = GetTickCount64();
        DWORD code = 1;
        EXPECT_TRUE(app.WaitForExit(kHttpsRequestLimitMs + 30000, &code));
        EXPECT_EQ(code, 0u);
        EXPECT_LT(GetTickCount64() - closed, kHttpsRequestLimitMs + 5000u) << "the reports held the program's end";
        login = nullptr;
    }
};

// A link with a name outside ASCII, raw and percent-escaped (UTF-8), as a browser may hand it over.
class NonAsciiLaunchLinkRoadTest : public MainRoadTest {
protected:
    std::wstring Arguments() const override { return L"talvero://join/111222333?pwd=4321&name=你好%F0%9F%98%80😀"; }
};

}  // namespace

TEST_F(MainRoadTest, AJoinByHandRunsTheMeetingWithItsCaptionReportInvitationAndInformationAndBringsTheLoginWindowBack)
{
    UserClick(login, map.CentreOf(L"page_init", L"page_init_join_meeting"));
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_room_id", L"111222333");
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_user_nick", L"Ann Lee");
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_room_pwd", L"4321");
    UserClick(login, map.CentreOf(L"meeting_join_page", L"meeting_join_page_to_meeting"));

    const HWND meeting = WaitForMeetingWindow();
    ASSERT_NE(meeting, nullptr);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(login); }, "the login window hidden"));
    ExpectCaptioned(meeting, std::wregex(L"Budget review ID:111222333 Password:4321"));
    SaveWindowScreenshot(meeting, L"e2e-meeting-en.png");
    ExpectOneReport("289006", kJoinReportToken);

    // The invitation's labels live in the program; what its Copy button puts
    // on the clipboard is what can be read here. The simulation's join link is
    // <web domain>/j/<number>?pwd=<password>, and this installation's web
    // domain is the second brand's invite host, which the window replaces.
    const HWND invitation = WaitForVisibleWindowOf(app, kPopupWindowClass, L"会议邀请");
    ASSERT_NE(invitation, nullptr);
    const std::wstring secondHost = InstallationSetting(L"SecondInviteHost");
    ASSERT_EQ(InstallationSetting(L"WebDomain"), L"https://" + secondHost);
    const std::wstring link = L"https://" + InstallationSetting(L"MainInviteHost") + L"/j/111222333";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    const RECT client = ClientRect(invitation);
    LoginLayoutMap invitationMap(kEnglishInvitationLayout, {client.right, client.bottom});
    UserClick(invitation, invitationMap.CentreOf(L"", L"btn_copy_invite"));
    const std::wstring copied = L"Meeting ID : 111222333\r\nInvite link : " + link +
                                L"?pwd=4321\r\n\r\nPassword : 4321\r\nAttende ID : " + kOwnUserId + L"\r\n\r\n";
    EXPECT_EQ(ClipboardAnsiText(), Utf8(copied));
    EXPECT_EQ(ClipboardUnicodeText(), copied);
    SaveWindowScreenshot(invitation, L"e2e-meeting-invite-en.png");

    // The tray during a meeting: "System Settings", "Webinar Information". Its
    // Copy Link puts the rewritten link on the clipboard as Unicode text; the
    // button's "Copy Success" is the program's own, pictured here.
    ChooseTrayMenuItem(app, login, 2);
    ASSERT_FALSE(HasFatalFailure());
    const HWND information = WaitForVisibleWindowOf(app, kDemoWindowClass, L"Invite");
    ASSERT_NE(information, nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    const RECT infoClient = ClientRect(information);
    LoginLayoutMap informationMap(kEnglishInformationLayout, {infoClient.right, infoClient.bottom});
    UserClick(information, informationMap.CentreOf(L"", L"copy_invitate_link_btn"));
    EXPECT_EQ(ClipboardUnicodeText(), link + L"?pwd=4321");
    SaveWindowScreenshot(information, L"e2e-meeting-info-copied-en.png");

    Leave(meeting);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(meeting) && IsWindowVisible(login); }, "the login window back"));
    EXPECT_TRUE(
        WaitFor([&] { return !IsWindow(invitation) || !IsWindowVisible(invitation); }, "the invitation window gone"));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(information); }, "the meeting information hidden"));
    SaveWindowScreenshot(login, L"e2e-after-meeting-en.png");
}

TEST_F(MainRoadTest, ASignedInUserStartsAnInstantMeetingReturnsToTheStartPageAndLogsOutFromTheTray)
{
    SignIn();
    ASSERT_FALSE(HasFatalFailure());
    SaveWindowScreenshot(login, L"e2e-start-page-en.png");

    UserClick(login, map.CentreOf(L"meeting_start_page", L"meeting_start_page_start_meeting"));
    ExpectOneReport("289005", kStartReportToken);
    const HWND meeting = WaitForMeetingWindow();
    ASSERT_NE(meeting, nullptr);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(login); }, "the login window hidden"));
    // The simulation's instant meetings are "<name>'s Fernwick Meeting", which
    // the program's captions call by its own name, with a fresh number.
    ExpectCaptioned(meeting, std::wregex(L"Ann's Talvero ID:[1-9][0-9]* Password:2468"));
    SaveWindowScreenshot(meeting, L"e2e-instant-meeting-en.png");

    Leave(meeting);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(meeting) && IsWindowVisible(login); }, "the login window back"));
    SaveWindowScreenshot(login, L"e2e-after-instant-meeting-en.png");

    // The tray menu of a signed-in user out of a meeting: "System Settings", "Log Out".
    ChooseTrayMenuItem(app, login, 2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(IsWindowVisible(login));
    SaveWindowScreenshot(login, L"e2e-logged-out-en.png");
    // The login page keeps the address typed, not the password: typed once
    // more (into an empty box), its Log In button signs the user in again.
    TypeInto(login, map, L"email_join_page", L"email_join_page_web_pwd", L"secret 1");
    LogInAndWaitForTheStartPage();
}

// Windows ends the session during the meeting a signed-in user started from
// the start page, its host, in the SDK's own meeting window: the program
// leaves it as the close of its controller does (which ends for all only the
// meetings started from its own buttons or elsewhere), and cleans the SDK up
// before it has answered, for Windows may end the process then, as it does here.
TEST_F(MainRoadTest, TheSessionsEndDuringAHostsMeetingLeavesItAndCleansTheSDKUpBeforeTheProgramAnswers)
{
    SignIn();
    ASSERT_FALSE(HasFatalFailure());
    UserClick(login, map.CentreOf(L"meeting_start_page", L"meeting_start_page_start_meeting"));
    const HWND meeting = WaitForMeetingWindow();
    ASSERT_NE(meeting, nullptr);
    WaitUntilSettled(app);
    EXPECT_TRUE(IsWindowVisible(FindWindowExW(meeting, nullptr, L"Button", L"End"))) << "the host's window";

    EXPECT_EQ(EndTheSession(app, true), 0);
    const std::vector<std::string> answered = CallLogUtf8Lines(callLog);
    app.Kill();
    ExpectLeftOnceBeforeCleanUp(answered, "Leave(command=0)");
    ExpectNothingCalledAfterCleanUp(callLog, {"Leave("});
}

TEST_F(LaunchLinkRoadTest, ALinkOnTheCommandLineFillsTheJoinPageAndJoinJoinsWithItsNameAndPassword)
{
    // Start-up ends on the filled join page and joins nothing by itself.
    WaitUntilSettled(app);
    EXPECT_TRUE(CallsOf(L"Join(").empty());
    EXPECT_EQ(VisibleWindowOf(app, L"TalveroSimMeetingWindow"), nullptr);
    SaveWindowScreenshot(login, L"e2e-launch-link-en.png");

    UserClick(login, map.CentreOf(L"meeting_join_page", L"meeting_join_page_to_meeting"));
    const HWND meeting = WaitForMeetingWindow();
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(CallsOf(L"Join("), std::vector<std::wstring>{L"Join(userType=101, meetingNumber=111222333, "
                                                           L"vanityId=null, userName=Ren\u00E9 M\u00FCller, "
                                                           L"password=4321, videoOff=false, audioOff=false)"});
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(login); }, "the login window hidden"));
    ExpectCaptioned(meeting, std::wregex(L"Budget review ID:111222333 Password:4321"));
    ExpectOneReport("289006", kJoinReportToken);

    Leave(meeting);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(meeting) && IsWindowVisible(login); }, "the login window back"));
}

TEST_F(NonAsciiLaunchLinkRoadTest, ANameOutsideAsciiReachesTheJoinWhole)
{
    UserClick(login, map.CentreOf(L"meeting_join_page", L"meeting_join_page_to_meeting"));
    ASSERT_NE(WaitForMeetingWindow(), nullptr);
    EXPECT_EQ(CallsOf(L"Join("), std::vector<std::wstring>{L"Join(userType=101, meetingNumber=111222333, "
                                                           L"vanityId=null, userName=你好\U0001F600\U0001F600, "
                                                           L"password=4321, videoOff=false, audioOff=false)"});
}

TEST_F(SilentReportServerRoadTest, TheProgramQuitsPromptlyWithItsStartUpReportInFlight)
{
    ASSERT_TRUE(WaitFor([&] { return recorder.SilentConnections() >= 1; }, "the start-up report at the silent server"));
    CloseAndExpectThePromptEnd();
}

TEST_F(SilentReportServerRoadTest, AJoinReachesTheSdkAtOnceAndTheProgramQuitsPromptlyWithItsReportInFlight)
{
    UserClick(login, map.CentreOf(L"page_init", L"page_init_join_meeting"));
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_room_id", L"111222333");
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_user_nick", L"Ann Lee");
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_room_pwd", L"4321");
    ASSERT_TRUE(WaitUntilSettled(app));
    const ULONGLONG clicked = GetTickCount64();
    UserClick(login, map.CentreOf(L"meeting_join_page", L"meeting_join_page_to_meeting"));
    ASSERT_TRUE(WaitFor([&] { return !CallsOf(L"Join(").empty(); }, "the join in the SDK's call log"));
    // A click and the program's answer take a while under Wine; the silent server holds a report for 20 s.
    EXPECT_LT(GetTickCount64() - clicked, 5000u) << "the join waited for its report";
    ASSERT_NE(WaitForMeetingWindow(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return recorder.SilentConnections() >= 2; }, "the join's report at the silent server"));
    CloseAndExpectThePromptEnd();
}
