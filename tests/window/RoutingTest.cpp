/*
 * Drives the application object through its UI states and logged-in modes against the simulated
 * SDK, checking which windows show, the caption timer, the order of the exit and session-end
 * clean-up, the settings dialog and the boxes shown when a window cannot be made. Each test calls
 * Start first, acts through app, and reads the result from window state, the boxes recorder and
 * the SDK call log. Clearing the call log before an action limits a check to the calls that action
 * made. Meetings come from a scenario loaded before Start. Tests that loop over cases call
 * TearDown, and SetUp where needed, themselves so that each case runs on a fresh app.
 */
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>
#include <zovider/zovider_sdk.h>

#include "AppHarness.h"
#include "app/MessageLoop.h"
#include "login/SDKLoggedInUIMgr.h"
#include "login/SDKLoginUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/VisibilityRecorder.h"
#include "support/WindowFind.h"

using namespace talvero::test;
using namespace ZOVIDER;

namespace {

using RoutingTest = AppTest;

// Wraps the caller's already-joined JSON meeting objects in a "meetings" array and passes the
// result on to InstallationScenario.
std::string Scenario(const std::string& meetings)
{
    return InstallationScenario("\"meetings\":[" + meetings + "]");
}

// Joins a meeting of the scenario through the SDK, as the join page would.
void JoinMeeting(UINT64 number, const wchar_t* password)
{
    IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
    ASSERT_NE(meeting, nullptr);
    // The request is value-initialised so every field left unset is zero; the user joins without
    // logging in, under the name Ann.
    MeetingJoinRequest request{};
    request.userType = USER_TYPE_WITHOUT_LOGIN;
    request.meetingNumber = number;
    request.userName = L"Ann";
    request.password = password;
    // A return of 0 only means the join was accepted; the meeting status is then pumped until it
    // is in-meeting, for up to 10 seconds.
    ASSERT_EQ(meeting->Join(request), 0u);
    ASSERT_TRUE(PumpUntil([&] { return meeting->GetMeetingStatus() == MEETING_STATUS_IN_MEETING; }, 10000,
                          "the meeting to be on"));
}

// GetMeetingUIWindowHandles fills two handles, and only the first is returned as the meeting
// window.
HWND SdkMeetingWindow()
{
    HWND first = nullptr;
    HWND second = nullptr;
    SDKInterfaceWrap::GetInst().GetMeetingService()->GetMeetingUIController()->GetMeetingUIWindowHandles(first, second);
    return first;
}

}  // namespace

TEST_F(RoutingTest, MeetingOnAndOverHideAndShowTheLoginWindowAndRunTheCaptionTimer)
{
    Start(UILanguage_English, "talvero://login");
    ASSERT_FALSE(HasFailure());
    CSDKLoginUIMgr* login = app->GetLoginWindow();

    // MeetingOn starts the caption timer, marks the login window as in a meeting and hides it.
    app->SwitchUI(AppUIState_MeetingOn);
    const UINT_PTR timer = app->GetTimerId();
    EXPECT_NE(timer, 0u);
    EXPECT_TRUE(login->IsInMeeting());
    EXPECT_FALSE(IsWindowVisible(LoginHwnd()));
    // A second MeetingOn keeps the same timer id instead of starting another timer.
    app->SwitchUI(AppUIState_MeetingOn);
    EXPECT_EQ(app->GetTimerId(), timer);  // started once

    // MeetingOver kills the timer, setting its id back to 0, clears the in-meeting flag and shows
    // the login window again.
    app->SwitchUI(AppUIState_MeetingOver);
    EXPECT_EQ(app->GetTimerId(), 0u);
    EXPECT_FALSE(login->IsInMeeting());
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
    EXPECT_FALSE(app->IsLaunchedByUrl());
    app->SwitchUI(AppUIState_MeetingOver);  // no timer: only the flag and the window
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));

    const unsigned int page = login->GetCurrentPage();
    // States 8 and 100 have no route: neither one moves the login page or hides the window.
    for (unsigned int state : {8u, 100u})
        app->SwitchUI(static_cast<AppUIState>(state));
    EXPECT_EQ(login->GetCurrentPage(), page);
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));

    // JoinPage and LoginPage route to the login window's Join and Email pages.
    app->SwitchUI(AppUIState_JoinPage);
    EXPECT_EQ(login->GetCurrentPage(), LoginPage_Join);
    app->SwitchUI(AppUIState_LoginPage);
    EXPECT_EQ(login->GetCurrentPage(), LoginPage_Email);
}

TEST_F(RoutingTest, TheLoggedInModesPlaceTheLoginWindow)
{
    Start(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    CSDKLoginUIMgr* login = app->GetLoginWindow();

    // Joined hides the login window, and MeetingOver shows it again on the first page.
    app->ShowLoggedInUI(LoggedInMode_Joined);
    EXPECT_FALSE(IsWindowVisible(LoginHwnd()));
    app->ShowLoggedInUI(LoggedInMode_MeetingOver);
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
    EXPECT_EQ(login->GetCurrentPage(), LoginPage_First);

    // The startup window is shown and a waiting notice put up so the test can see Ready hide both
    // of them while it shows the start page as logged in.
    ShowWindow(StartupHwnd(), SW_SHOWNOACTIVATE);
    login->ShowWaiting(L"Joining Meeting...", true);
    app->ShowLoggedInUI(LoggedInMode_Ready);
    EXPECT_EQ(login->GetCurrentPage(), LoginPage_Start);
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_FALSE(login->GetManager().FindControl(L"waiting")->IsOwnVisible());
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
    EXPECT_FALSE(IsWindowVisible(StartupHwnd()));

    // Login failure 3 leads to a single "Wrong password" box; pumping until settled lets a posted
    // box appear before the boxes are counted.
    app->OnLoginFailed(3);
    PumpUntilSettled();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Wrong password");
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
}

TEST_F(RoutingTest, TheLoginWindowAndTheControllerShowOnlyOncePlaced)
{
    // The recorder is created before Start so that it sees every show, including any during the
    // splash.
    VisibilityRecorder shown;
    Start(UILanguage_English, "", false);
    ASSERT_FALSE(HasFailure());
    // Made during the splash, the login window does not show over it.
    EXPECT_FALSE(shown.WasShown(LoginHwnd()));
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(LoginHwnd()); }, 20000, "the login window"));
    const RECT first = shown.FirstShownAt(LoginHwnd());
    EXPECT_EQ(first.right - first.left, 600);
    EXPECT_EQ(first.bottom - first.top, 400);
    // The window is centred horizontally: on a 1920-pixel-wide screen its left edge is (1920 -
    // 600) / 2 = 660.
    EXPECT_EQ(first.left, (GetSystemMetrics(SM_CXSCREEN) - 600) / 2);

    app->ShowLoggedInUI(LoggedInMode_Ready);
    const HWND controller = app->GetLoggedInWindow()->GetHWND();
    ASSERT_NE(controller, nullptr);
    // Whenever it shows, it is already where the login window is.
    if (shown.WasShown(controller)) {
        const RECT at = shown.FirstShownAt(controller);
        const RECT login = WindowRect(LoginHwnd());
        EXPECT_TRUE(EqualRect(&at, &login)) << at.left << "," << at.top << " " << at.right << "," << at.bottom;
    }
    EXPECT_FALSE(IsWindowVisible(controller));
}

TEST_F(RoutingTest, TheCaptionTimerReCaptionsTheSDKMeetingWindow)
{
    // The topic holds the same phrase twice and the expected caption has both replaced, so the
    // rewrite must reach every occurrence and not only the first.
    ASSERT_EQ(SimLoadScenario(Wide(Scenario("{\"number\":111222333,\"topic\":\"Fernwick Meeting and Fernwick "
                                            "Meeting\",\"password\":\"4321\"}"))
                                  .c_str()),
              0u)
        << Utf8(SimScenarioError());
    Start(UILanguage_Chinese);
    ASSERT_FALSE(HasFailure());
    JoinMeeting(111222333, L"4321");
    ASSERT_FALSE(HasFailure());
    app->SwitchUI(AppUIState_MeetingOn);
    ASSERT_NE(app->GetTimerId(), 0u);

    // One tick of the caption timer as the loop receives it, then the end of the loop.
    PostMessageW(nullptr, WM_TIMER, app->GetTimerId(), 0);
    PostQuitMessage(0);
    RunMessageLoop(*app);
    // The tick re-captions the SDK's meeting window with the rewritten topic, the meeting number
    // and the password, and also sets the rewritten topic in the SDK.
    EXPECT_EQ(WindowText(SdkMeetingWindow()), L"Talvero and Talvero ID:111222333 密码:4321");
    EXPECT_GE(FindCall(SimCallLogEntries(), L"SetMeetingTopic(topic=Talvero and Talvero)"), 0);

    app->SwitchUI(AppUIState_MeetingOver);
    EXPECT_EQ(app->GetTimerId(), 0u);
}

TEST_F(RoutingTest, ExitCleansTheSDKUpInItsOrderAndEndsTheLoop)
{
    Start(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    // Getting the pre-meeting service creates it, so the exit has it to destroy too.
    SDKInterfaceWrap::GetInst().GetPreMeetingService();
    SimClearCallLog();
    app->ExitApp();
    RunMessageLoop(*app);
    const std::vector<std::wstring> log = SimCallLogEntries();
    int at = -1;
    // Each call must be found after the previous one, so the log must follow this list's order;
    // FindCall returns -1 when a call is absent, which fails EXPECT_GT.
    for (const wchar_t* call :
         {L"UnRegisterNetworkConnectionHandler", L"DestroyAuthService", L"DestroySettingService",
          L"DestroyMeetingService", L"DestroyNetworkConnectionHelper", L"DestroyPreMeetingService", L"CleanUPSDK"}) {
        const int next = FindCall(log, call, at + 1);
        EXPECT_GT(next, at) << Utf8(call);
        at = next;
    }
    // CleanUPSDK appears only once.
    EXPECT_EQ(FindCall(log, L"CleanUPSDK", at + 1), -1);
    // The windows stay until the application object goes; its clean-up finds nothing more.
    EXPECT_TRUE(IsWindow(LoginHwnd()));
    SimClearCallLog();
    DestroyWindow(LoginHwnd());
    DestroyWindow(StartupHwnd());
    // Destroying both windows and resetting app runs the application object's own clean-up, which
    // must not call CleanUPSDK again.
    app.reset();
    EXPECT_EQ(FindCall(SimCallLogEntries(), L"CleanUPSDK"), -1);
}

// Windows' end of the session reaches every top-level window of the process,
// the program's, the SDK's meeting window and the rest. Asked, each says yes
// and nothing changes, nor when the end is called off; at the end the first
// window that hears it leaves the meeting as the controller's close does and
// cleans the SDK up before it answers, with no message loop run in between,
// and the other windows find it done.
TEST_F(RoutingTest, TheSessionsEndLeavesAndCleansUpBeforeTheFirstWindowAnswersAndOnce)
{
    // A joined meeting is left with command 0; a meeting started elsewhere by this user is ended
    // for all with command 1.
    const struct {
        LoggedInMode controller;
        const wchar_t* leave;
    } cases[] = {
        {LoggedInMode_Joined, L"Leave(command=0)"},
        // Started elsewhere by this user: ended for all.
        {LoggedInMode_StartedElsewhere, L"Leave(command=1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.leave));
        ASSERT_EQ(SimLoadScenario(Wide(Scenario("{\"number\":111222333,\"password\":\"4321\"}")).c_str()), 0u);
        Start(UILanguage_English);
        ASSERT_FALSE(HasFailure());
        JoinMeeting(111222333, L"4321");
        ASSERT_FALSE(HasFailure());
        // What the join page or the sign-in does as the meeting comes on.
        app->ShowLoggedInUI(c.controller);
        app->SwitchUI(AppUIState_MeetingOn);
        PumpUntilSettled();
        WindowQuery ours;
        ours.processId = GetCurrentProcessId();
        // These are all top-level windows of this process, and they must include the SDK's meeting
        // window.
        const std::vector<HWND> windows = FindTopLevelWindows(ours);
        ASSERT_TRUE(std::find(windows.begin(), windows.end(), SdkMeetingWindow()) != windows.end());
        SimClearCallLog();

        // WM_QUERYENDSESSION must return TRUE from every window, and WM_ENDSESSION with FALSE, the
        // end called off, must neither leave, clean up nor quit.
        for (HWND window : windows)
            EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), TRUE) << Utf8(WindowText(window));
        for (HWND window : windows)
            SendMessageW(window, WM_ENDSESSION, FALSE, 0);
        EXPECT_EQ(FindCall(SimCallLogEntries(), L"Leave("), -1);
        EXPECT_EQ(FindCall(SimCallLogEntries(), L"CleanUPSDK"), -1);
        EXPECT_FALSE(QuitReceived());

        // The first real end goes to the login window; by the time SendMessageW returns, the log
        // must hold exactly one Leave with the expected command, followed by CleanUPSDK.
        SendMessageW(LoginHwnd(), WM_ENDSESSION, TRUE, 0);
        const std::vector<std::wstring> answered = SimCallLogEntries();
        const int left = FindCall(answered, L"Leave(");
        ASSERT_GE(left, 0);
        EXPECT_EQ(answered[left], c.leave);
        EXPECT_EQ(FindCall(answered, L"Leave(", left + 1), -1);
        EXPECT_GT(FindCall(answered, L"CleanUPSDK", left), left);
        // The remaining windows get the same end, skipping any already destroyed, and the log must
        // stay as it was.
        for (HWND window : windows) {
            if (IsWindow(window))
                SendMessageW(window, WM_ENDSESSION, TRUE, 0);
        }
        EXPECT_EQ(SimCallLogEntries(), answered) << "the quit ran once";
        // Should the loop run on, it ends.
        EXPECT_TRUE(PumpUntil(QuitReceived, 5000, "the quit"));
        EXPECT_EQ(FindCall(SimCallLogEntries(), L"CallAfterCleanUp("), -1);
        // Each case ends its own app so the next case starts fresh.
        TearDown();
    }
}

TEST_F(RoutingTest, TheSettingsRoadOpensTheSDKDialogAtItsPlace)
{
    Start(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    SimClearCallLog();
    // The log must show the settings UI flag being set before the dialog opens, and the dialog
    // placed at top 300, left 600.
    app->ShowSettingsUI(3);
    const std::vector<std::wstring> log = SimCallLogEntries();
    const int options = FindCall(log, L"SetSettingsUIFlag(value=true)");
    const int dialog = FindCall(log, L"ShowSettingsDialog(");
    EXPECT_GE(options, 0);
    ASSERT_GT(dialog, options);
    EXPECT_NE(log[dialog].find(L"top=300, left=600"), std::wstring::npos) << Utf8(log[dialog]);
}

TEST_F(RoutingTest, AWindowThatCannotBeMadeIsSaidOverTheLoginWindowAndNoneIsKept)
{
    // Each language runs all four windows on a fresh app; TearDown and SetUp at the end of the
    // loop restart the fixture for the next language.
    for (const UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        SCOPED_TRACE(IsEnglish(language) ? "English" : "Chinese");
        Start(language);
        ASSERT_FALSE(HasFailure());
        CSDKLoginUIMgr* login = app->GetLoginWindow();
        const struct {
            const char* window;
            std::wstring title;
            std::function<void()> ask;
            std::function<bool()> kept;
            const wchar_t* said;
        } windows[] = {
            {"Webinar Information", L"Invite", [&] { login->GetTray().RunCommand(TrayMenu_MeetingInfo); },
             [&] { return login->GetInvitationWindow() != nullptr; },
             IsEnglish(language) ? L"The Webinar Information window could not be opened." : L"无法打开会议信息窗口。"},
            {"Schedule Meeting", ProductTitle(language), [&] { app->ShowScheduleMeetingUI(); },
             [&] { return app->GetScheduleWindow() != nullptr; },
             IsEnglish(language) ? L"The schedule window could not be opened." : L"无法打开预定会议窗口。"},
            {"join window", L"Join meeting", [&] { app->ShowJoinMeetingUI(); },
             [&] { return app->GetJoinWindow() != nullptr; },
             IsEnglish(language) ? L"The Join Meeting window could not be opened." : L"无法打开加入会议窗口。"},
            {"language notice", IsEnglish(language) ? L"Talvero" : L"鹭汀云会议",
             [&] { login->ShowLanguageNotice(IsEnglish(language) ? UILanguage_Chinese : UILanguage_English); },
             [&] { return login->GetLanguageNotice() != nullptr; },
             IsEnglish(language) ? L"The language notice could not be opened; the language stays as it is."
                                 : L"无法打开语言切换提示，语言保持不变。"},
        };
        for (const auto& window : windows) {
            SCOPED_TRACE(window.window);
            boxes.Clear();
            {
                // While refusal is alive, making a window with this title fails; its scope ends
                // right after the ask, so later windows open normally.
                WindowRefusal refusal(window.title);
                ASSERT_TRUE(refusal.IsHooked());
                window.ask();
            }
            // Each refused window gives exactly one box, in the run's language, captioned with the
            // product title and owned by the login window, and no window object is kept.
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, window.said);
            EXPECT_EQ(boxes.Boxes()[0].caption, ProductTitle(language));
            EXPECT_EQ(boxes.Boxes()[0].owner, LoginHwnd());
            EXPECT_FALSE(window.kept());
        }
        TearDown();
        SetUp();
    }
}
