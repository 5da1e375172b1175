/*
 * Drives the application's main paths end to end against the simulated SDK. Each test loads a
 * scenario of meetings and accounts, starts the application in a language and works its login
 * window through controls found by name and real mouse and keyboard input. It then pumps messages
 * until an SDK status or a window state holds, and checks the page, control visibility, the
 * caption timer id and the recorded message boxes. The tests that loop over cases call TearDown
 * and SetUp between them so each case starts with a fresh application. RunProgramLoopUntil runs
 * the application's own message loop, with a thread timer that ends it once a condition holds or
 * ten seconds pass.
 */
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "AppHarness.h"
#include "app/MessageLoop.h"
#include "login/SDKLoginUIMgr.h"
#include "login/SDKLoginWithEmailFlow.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"
#include "support/WindowInput.h"

using namespace talvero::test;
using namespace ZOVIDER;

namespace {

// Scenario members that InstallationScenario wraps: one meeting and Ann's account. The tests type
// these exact values and expect them back in captions and call-log entries, so a change here must
// be made there too.
constexpr char kMeetings[] =
    "\"meetings\":[{\"number\":111222333,\"topic\":\"Budget review\",\"password\":\"4321\",\"hostName\":\"Mia\"}],"
    "\"accounts\":[{\"email\":\"ann@talvero.test\",\"password\":\"secret 1\",\"displayName\":\"Ann\"}]";

// Shared with EndLoopWhenDone, which as a timer callback has no way to receive them as arguments;
// RunProgramLoopUntil sets both before it starts the timer.
std::function<bool()> g_loopDone;
ULONGLONG g_loopDeadline = 0;

// Posts WM_QUIT to end RunMessageLoop once the condition holds or the deadline has passed, so a
// condition that never comes true still ends the loop.
void CALLBACK EndLoopWhenDone(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_loopDone() || GetTickCount64() > g_loopDeadline)
        PostQuitMessage(0);
}

// The program's own message loop, as WinMain runs it, until done() holds.
bool RunProgramLoopUntil(CSDKDemoApp& app, std::function<bool()> done, const std::string& what)
{
    g_loopDone = std::move(done);
    // Ten seconds from now; EndLoopWhenDone compares against it on every 20 ms tick.
    g_loopDeadline = GetTickCount64() + 10000;
    // With a null window, SetTimer returns a new id and its WM_TIMER goes to this thread's queue,
    // where the program's loop dispatches it to the callback; the id is kept so that exactly this
    // timer is killed.
    const UINT_PTR checker = SetTimer(nullptr, 0, 20, EndLoopWhenDone);
    RunMessageLoop(app);
    KillTimer(nullptr, checker);
    // The loop may have quit on the deadline instead, so the condition is checked once more to
    // tell success from a timeout.
    if (!g_loopDone()) {
        ADD_FAILURE() << "the program's loop ended without: " << what;
        return false;
    }
    return true;
}

// The main road through the application object and its real login window,
// driven with mouse and keyboard messages.
class MainRoadTest : public AppTest {
protected:
    // Controls are looked up by name on every call, so each check sees the window as it is now.
    // Text gives "<missing>" for an absent control, so a comparison fails with a readable value.
    CSDKLoginUIMgr* Login() const { return app->GetLoginWindow(); }
    DuiLib::CControlUI* Control(const wchar_t* name) const { return Login()->GetManager().FindControl(name); }
    std::wstring Text(const wchar_t* name) const { return Control(name) ? Control(name)->GetText() : L"<missing>"; }
    bool Shown(const wchar_t* name) const { return Control(name) && Control(name)->IsVisible(); }

    void ClickOn(const wchar_t* name)
    {
        DuiLib::CControlUI* control = Control(name);
        // A hidden control is a fatal failure here, because a user could not click it; the ASSERT
        // returns only from this helper.
        ASSERT_TRUE(control && control->IsVisible()) << Utf8(name);
        UserClick(control);
    }
    void TypeInto(const wchar_t* name, const std::wstring& text)
    {
        // The click gives the edit box the focus so that the sent characters go into it; the check
        // afterwards confirms they landed in that control.
        ClickOn(name);
        SendText(LoginHwnd(), text);
        EXPECT_EQ(Text(name), text);
    }
    // Pumps messages for at most ten seconds until done holds; what names the awaited state.
    bool WaitFor(const std::function<bool()>& done, const std::string& what) { return PumpUntil(done, 10000, what); }
    // The program over the accounts of kMeetings, Ann's sign-in typed and sent.
    void StartAndSignIn(UILanguage language)
    {
        // A non-zero result means the scenario was rejected, and SimScenarioError tells why.
        ASSERT_EQ(SimLoadScenario(Wide(InstallationScenario(kMeetings)).c_str()), 0u) << Utf8(SimScenarioError());
        Start(language);
        ASSERT_FALSE(HasFailure());
        // Goes from the first page to the e-mail page and sends the sign-in without waiting;
        // callers wait for the page they expect.
        ClickOn(L"page_init_user_login");
        TypeInto(L"email_join_page_web_domain", L"ann@talvero.test");
        TypeInto(L"email_join_page_web_pwd", L"secret 1");
        ClickOn(L"email_join_page_to_room");
    }
    // Null when there is no meeting service or UI controller; only the first of the two handles is
    // used.
    static HWND SdkMeetingWindow()
    {
        IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
        IMeetingUIController* ui = meeting ? meeting->GetMeetingUIController() : nullptr;
        HWND first = nullptr;
        HWND second = nullptr;
        if (ui)
            ui->GetMeetingUIWindowHandles(first, second);
        return first;
    }
    static MeetingStatusCode Status()
    {
        IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
        // Without a meeting service the status reads as idle.
        return meeting ? meeting->GetMeetingStatus() : MEETING_STATUS_IDLE;
    }
    // Counts the Join calls recorded in the simulation's call log.
    static int Joins() { return static_cast<int>(CallsOf(L"Join(").size()); }
    static std::vector<std::wstring> CallsOf(const std::wstring& prefix)
    {
        std::vector<std::wstring> calls;
        for (const std::wstring& entry : SimCallLogEntries()) {
            // A prefix match, so "Join(" picks out the join calls and nothing whose name only
            // starts with "Join".
            if (entry.starts_with(prefix))
                calls.push_back(entry);
        }
        return calls;
    }
};

}  // namespace

TEST_F(MainRoadTest, AJoinByHandHidesTheLoginWindowWhileTheMeetingRuns)
{
    struct Case {
        UILanguage language;
        const wchar_t* joining;
        const wchar_t* caption;
        const wchar_t* tag;
    };
    const Case cases[] = {
        {UILanguage_English, L"Joining Meeting...", L"Budget review ID:111222333 Password:4321", L"en"},
        {UILanguage_Chinese, L"会议加入中...", L"Budget review ID:111222333 密码:4321", L"zh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.tag));
        ASSERT_EQ(SimLoadScenario(Wide(InstallationScenario(kMeetings)).c_str()), 0u) << Utf8(SimScenarioError());
        Start(c.language);
        ASSERT_FALSE(HasFailure());
        ClickOn(L"page_init_join_meeting");
        ASSERT_EQ(Login()->GetCurrentPage(), LoginPage_Join);
        TypeInto(L"meeting_join_page_room_id", L"111222333");
        TypeInto(L"meeting_join_page_user_nick", L"Ann Lee");
        TypeInto(L"meeting_join_page_room_pwd", L"4321");
        SaveWindowScreenshot(LoginHwnd(), L"road-join-page-" + std::wstring(c.tag) + L".png");
        ClickOn(L"meeting_join_page_to_meeting");
        // Checked right after the click with no pumping, so the click itself puts the waiting text
        // in place.
        EXPECT_EQ(Text(L"waiting_label"), c.joining);

        ASSERT_TRUE(WaitFor([&] { return Status() == MEETING_STATUS_IN_MEETING && !IsWindowVisible(LoginHwnd()); },
                            "the meeting on, the login window hidden"));
        EXPECT_TRUE(Login()->IsInMeeting());
        // A non-zero id means the caption timer runs during the meeting; it is back to zero once
        // the meeting has ended.
        EXPECT_NE(app->GetTimerId(), 0u);
        // The program's loop re-captions the meeting window on every tick.
        const HWND meetingWindow = SdkMeetingWindow();
        ASSERT_NE(meetingWindow, nullptr);
        EXPECT_TRUE(RunProgramLoopUntil(
            *app, [&] { return WindowText(meetingWindow) == c.caption; }, "the caption"));
        // Blanking the caption shows that the loop's timer keeps applying it, not that it was set
        // once at the join.
        SetWindowTextW(meetingWindow, L"");
        EXPECT_TRUE(RunProgramLoopUntil(
            *app, [&] { return WindowText(meetingWindow) == c.caption; }, "the caption again"));
        SaveWindowScreenshot(meetingWindow, L"road-meeting-" + std::wstring(c.tag) + L".png");

        // The simulation's own Leave button.
        const HWND leave = FindWindowExW(meetingWindow, nullptr, L"Button", nullptr);
        ASSERT_NE(leave, nullptr);
        SendMessageW(leave, BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitFor([&] { return Status() == MEETING_STATUS_ENDED && IsWindowVisible(LoginHwnd()); },
                            "the meeting over, the login window back"));
        EXPECT_EQ(Login()->GetCurrentPage(), LoginPage_Join);
        EXPECT_TRUE(Shown(L"meeting_join_page"));
        EXPECT_FALSE(Shown(L"waiting"));
        EXPECT_FALSE(Login()->IsInMeeting());
        EXPECT_EQ(app->GetTimerId(), 0u);
        // A join and leave that go well show no message box.
        EXPECT_EQ(boxes.Count(), 0u);
        // Restarts the fixture so the next language begins with a new application and scenario.
        TearDown();
        SetUp();
    }
}

TEST_F(MainRoadTest, EveryLoginFailureAndARefusedJoinShowTheirTextsInBothLanguages)
{
    // The texts themselves are the login flow's (tested there); here every reason travels the whole road.
    const int reasons[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 100};
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        SCOPED_TRACE(language);
        Start(language);
        ASSERT_FALSE(HasFailure());
        ClickOn(L"page_init_user_login");
        TypeInto(L"email_join_page_web_domain", L"ann@talvero.test");
        TypeInto(L"email_join_page_web_pwd", L"wrong");
        for (int reason : reasons) {
            boxes.Clear();
            // Sets the outcome of the Login call to this reason before each click, so every
            // reason, including 0 and 100, goes through the whole road once.
            SimSetOutcome(L"Login", reason, 1);
            ClickOn(L"email_join_page_to_room");
            ASSERT_TRUE(WaitFor([&] { return boxes.Count() == 1; }, "the failure box"));
            // The box must carry exactly the login flow's text for this reason and language.
            EXPECT_EQ(boxes.Boxes()[0].text, GetLoginFailText(reason, language)) << reason;
            EXPECT_EQ(boxes.Boxes()[0].caption, ProductTitle(language));
            EXPECT_EQ(Login()->GetCurrentPage(), LoginPage_Email);
            EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
        }

        ClickOn(L"btn_back");
        ClickOn(L"page_init_join_meeting");
        TypeInto(L"meeting_join_page_room_id", L"111222333");
        boxes.Clear();
        // Makes the Join call fail with SDKERR_WRONG_USAGE; the expected box text below is the
        // same for both languages.
        SimFailCall(L"Join", SDKERR_WRONG_USAGE, 1);
        ClickOn(L"meeting_join_page_to_meeting");
        // No condition to wait on here, so messages are pumped until things settle and then the
        // box is counted.
        PumpUntilSettled();
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"加入房间失败！code:" + std::to_wstring(SDKERR_WRONG_USAGE));
        EXPECT_EQ(boxes.Boxes()[0].caption, ProductTitle(language));
        EXPECT_TRUE(Shown(L"meeting_join_page"));
        EXPECT_FALSE(Shown(L"waiting"));
        TearDown();
        SetUp();
    }
}

TEST_F(MainRoadTest, ALaunchLinkFillsTheJoinPageAndNothingIsJoinedBeforeJoin)
{
    ASSERT_EQ(SimLoadScenario(Wide(InstallationScenario(kMeetings)).c_str()), 0u) << Utf8(SimScenarioError());
    // The name in the link is percent-encoded UTF-8; the nickname expected below is its decoded
    // form.
    Start(UILanguage_English, "talvero://join/111222333?pwd=4321&name=Ren%C3%A9%20M%C3%BCller");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Login()->GetCurrentPage(), LoginPage_Join);
    EXPECT_EQ(Text(L"meeting_join_page_room_id"), L"111222333");
    EXPECT_EQ(Text(L"meeting_join_page_room_pwd"), L"4321");
    EXPECT_EQ(Text(L"meeting_join_page_user_nick"), L"Ren\u00E9 M\u00FCller");
    SaveWindowScreenshot(LoginHwnd(), L"road-launch-link-en.png");
    PumpUntilSettled();
    // Filling the page from the link must not start a join by itself.
    EXPECT_EQ(Joins(), 0);
    EXPECT_EQ(Status(), MEETING_STATUS_IDLE);

    ClickOn(L"meeting_join_page_to_meeting");
    // The exact call-log entry fixes every field the join page sends, including the decoded name
    // and that video and audio are left on.
    EXPECT_EQ(CallsOf(L"Join("), std::vector<std::wstring>{L"Join(userType=101, meetingNumber=111222333, "
                                                           L"vanityId=null, userName=Ren\u00E9 M\u00FCller, "
                                                           L"password=4321, videoOff=false, audioOff=false)"});
    EXPECT_TRUE(WaitFor([&] { return Status() == MEETING_STATUS_IN_MEETING; }, "the meeting on"));
}

// "back" while the sign-in is on its way: the sign-in goes on, and the start
// page it ends on is the start page as always, not the first page's bottom bar.
TEST_F(MainRoadTest, BackDuringASignInStillEndsOnTheStartPageAsItAlwaysShows)
{
    // StartAndSignIn's asserts return only from it, so a fatal failure there must stop the test
    // here.
    ASSERT_NO_FATAL_FAILURE(StartAndSignIn(UILanguage_English));
    ClickOn(L"btn_back");
    // Back takes effect at once, while the sign-in is still under way.
    EXPECT_EQ(Login()->GetCurrentPage(), LoginPage_First);
    ASSERT_TRUE(WaitFor([&] { return Login()->GetCurrentPage() == LoginPage_Start; }, "the start page"));
    EXPECT_TRUE(Login()->IsLoggedIn());
    for (const wchar_t* shown : {L"meeting_start_page", L"btn_setting"})
        EXPECT_TRUE(Shown(shown)) << Utf8(shown);
    // None of the first page's parts, including its bottom bar and back buttons, may show on the
    // start page.
    for (const wchar_t* hidden : {L"page_init", L"page_lan_setting", L"bottom_ver", L"bottom_phone", L"btn_back",
                                  L"btn_back_arrow", L"waiting"})
        EXPECT_FALSE(Shown(hidden)) << Utf8(hidden);
    SaveWindowScreenshot(LoginHwnd(), L"road-start-page-after-back-en.png");
}

TEST_F(MainRoadTest, ALoginLandsOnTheStartPageAndTheTrayLogsOut)
{
    ASSERT_NO_FATAL_FAILURE(StartAndSignIn(UILanguage_Chinese));
    ASSERT_TRUE(WaitFor([&] { return Login()->GetCurrentPage() == LoginPage_Start; }, "the start page"));
    EXPECT_TRUE(Login()->IsLoggedIn());
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
    EXPECT_FALSE(Shown(L"waiting"));
    SaveWindowScreenshot(LoginHwnd(), L"road-start-page-zh.png");

    // The tray menu's second item, "退出账号".
    PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_DOWN, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_DOWN, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_RETURN, 0);
    // The mouse message goes in lParam, as in a tray icon's notification.
    SendMessageW(LoginHwnd(), TrayIconMessage, 0, WM_RBUTTONDOWN);
    // Checked as soon as SendMessageW returns, so the logout has to complete while the menu choice
    // is handled.
    EXPECT_EQ(Login()->GetCurrentPage(), LoginPage_Email);
    EXPECT_EQ(CallsOf(L"LogOut").size(), 1u);
    EXPECT_EQ(SDKInterfaceWrap::GetInst().GetAuthService()->GetLoginStatus(), LOGIN_STATUS_IDLE);
    // The page shows the e-mail of the sign-in, not its password.
    EXPECT_EQ(Text(L"email_join_page_web_domain"), L"ann@talvero.test");
    // The password box is emptied; only the e-mail is kept.
    EXPECT_EQ(Text(L"email_join_page_web_pwd"), L"");
}
