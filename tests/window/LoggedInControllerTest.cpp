/*
 * Drives the hidden logged-in controller window of the meeting application over the simulated SDK
 * and checks its state, its buttons and the SDK calls it makes. Each test first calls
 * SignedInController, which starts the scenario, signs in and has the application make a
 * controller in Ready mode. Buttons are pressed by sending their notifications, because the
 * controller's window stays hidden and gets no real clicks. Results are read from three places:
 * the controller's State(), which controls its manager shows or enables, and the simulated SDK's
 * call log, which is cleared just before an action so FindCall sees only what that action caused.
 */
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <duilib/Window.h>
#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingHarness.h"
#include "app/MessageLoop.h"
#include "login/SDKJoinMeetingForLoginUserUIMgr.h"
#include "login/SDKLoggedInUIMgr.h"
#include "login/SDKLoginUIMgr.h"
#include "schedule/MeetingJoinedInvitedMgr.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace meetingtest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

class LoggedInControllerTest : public MeetingAppTest {
protected:
    // Asks the application for its current controller on every call, so after a replacement or a
    // close the tests see the new controller or null, never a pointer kept from earlier.
    CSDKLoggedInUIMgr* Controller() const { return app->GetLoggedInWindow(); }
    DuiLib::WindowUiManager& Manager() const { return Controller()->GetManager(); }
    bool Shown(const wchar_t* name) const { return ControlShown(Manager(), name); }
    // A control that cannot be found counts as disabled, so a misnamed button makes
    // StartButtonsEnabled return false instead of dereferencing null.
    bool Enabled(const wchar_t* name) const
    {
        DuiLib::CControlUI* control = Manager().FindControl(name);
        return control && control->IsEnabled();
    }
    // The window is hidden: its buttons are pressed by their notifications.
    void Press(const wchar_t* name)
    {
        DuiLib::CControlUI* button = Manager().FindControl(name);
        ASSERT_NE(button, nullptr) << Utf8(name);
        Notify(button);
    }
    // The three steps must run in this order. Each ASSERT_FALSE(HasFailure()) stops the helper
    // once an earlier step has failed, because ASSERTs in the called helpers only leave those
    // helpers; callers check HasFailure again for the same reason.
    void SignedInController()
    {
        StartWithScenario(UILanguage_English);
        ASSERT_FALSE(HasFailure());
        SignIn();
        ASSERT_FALSE(HasFailure());
        app->ShowLoggedInUI(LoggedInMode_Ready);
        ASSERT_NE(Controller(), nullptr);
    }
    // True only if all four start buttons are enabled; a single disabled one gives false. The
    // tests use it both ways: buttons locked while a start or meeting is under way, unlocked again
    // after it ends.
    bool StartButtonsEnabled() const
    {
        for (const wchar_t* name :
             {L"btn_startVideoMeeting", L"btn_startAudioOnlyMeeting", L"btn_joinMeeting", L"btn_scheduleMeeting"}) {
            if (!Enabled(name))
                return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(LoggedInControllerTest, AfterALoginTheHiddenControllerStartsTheMeetingAndFollowsItToItsEnd)
{
    SignedInController();
    ASSERT_FALSE(HasFailure());
    CSDKLoginUIMgr* login = app->GetLoginWindow();
    const HWND controller = Controller()->GetHWND();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(IsWindowVisible(controller));
    EXPECT_EQ(WindowText(controller), L"Talvero");
    // The controller is expected to lie exactly on the login window's rectangle; comparing all
    // four edges as vectors prints every edge when one differs.
    const RECT onto = WindowRect(LoginHwnd());
    const RECT placed = WindowRect(controller);
    EXPECT_EQ(std::vector<LONG>({placed.left, placed.top, placed.right, placed.bottom}),
              std::vector<LONG>({onto.left, onto.top, onto.right, onto.bottom}));
    EXPECT_EQ(login->GetCurrentPage(), LoginPage_Start);
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
    EXPECT_TRUE(Controller()->State().IsReady());
    EXPECT_FALSE(Shown(L"btn_logout"));
    EXPECT_TRUE(StartButtonsEnabled());
    EXPECT_FALSE(Shown(L"btn_direct_share_start"));

    // The start page's "Start A Meeting".
    SimClearCallLog();
    // The start buttons are locked at once, before the meeting is reached, and the share button is
    // disabled as well.
    app->SwitchUI(AppUIState_StartInstantMeeting);
    // A result of 0 or more means the start call with these arguments is in the log cleared just
    // above.
    EXPECT_GE(FindCall(SimCallLogEntries(), L"Start(userType=100, meetingNumber=0, videoOff=false"), 0);
    EXPECT_TRUE(Controller()->State().IsStarting());
    EXPECT_FALSE(StartButtonsEnabled());
    EXPECT_FALSE(Enabled(L"btn_direct_share_start"));
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_TRUE(Controller()->State().IsInMeeting());
    // A nonzero timer id while the meeting runs; leaving must reset it to 0 again.
    EXPECT_NE(app->GetTimerId(), 0u);
    EXPECT_TRUE(login->IsInMeeting());
    EXPECT_FALSE(IsWindowVisible(LoginHwnd()));
    ASSERT_NE(app->GetInvitationWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(app->GetInvitationWindow()->GetHWND()));
    EXPECT_FALSE(StartButtonsEnabled());

    // Leaving reverses every change made by the start: state, timer, the login window's flag and
    // visibility, the invitation window and the button lock.
    LeaveMeeting();
    EXPECT_FALSE(Controller()->State().IsInMeeting());
    EXPECT_EQ(app->GetTimerId(), 0u);
    EXPECT_FALSE(login->IsInMeeting());
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
    EXPECT_EQ(app->GetInvitationWindow(), nullptr);
    EXPECT_TRUE(StartButtonsEnabled());
}

TEST_F(LoggedInControllerTest, ItsOwnStartsSwapInTheReturnCellAndClosingEndsOrLeaves)
{
    struct Case {
        const char* what;
        const wchar_t* start;  // null: a meeting joined as a guest, with a controller in mode 2
        const wchar_t* startCell;
        const wchar_t* returnCell;
        const wchar_t* returnButton;
        // Expected left edge of the return cell is 32 + 160 * slot, so slot 0 gives 32, slot 1
        // gives 192 and slot 2 gives 352.
        int slot;  // of the first row: the return cell takes its start cell's place
        const wchar_t* leave;
    };
    const Case cases[] = {
        {"video", L"btn_startVideoMeeting", L"container_startVideoMeeting", L"container_returnToMeeting_Video",
         L"btn_returnToMeeting_Video", 0, L"Leave(command=1)"},
        {"audio only", L"btn_startAudioOnlyMeeting", L"container_startAudioOnlyMeeting",
         L"container_returnToMeeting_Audio", L"btn_returnToMeeting_Audio", 1, L"Leave(command=1)"},
        {"joined", nullptr, L"container_joinMeetingOnly", L"container_returnToMeeting_JoinOnly",
         L"btn_returnToMeeting_JoinOnly", 2, L"Leave(command=0)"},
    };
    SignedInController();
    ASSERT_FALSE(HasFailure());
    // The cases run one after another on the same application, so each case first restores a
    // signed-in state if the previous close logged out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closing a controller made after the login logs out.
        if (SDKInterfaceWrap::GetInst().GetAuthService()->GetLoginStatus() != LOGIN_STATUS_SUCCESS)
            SignIn();
        // The start cases press the controller's own button; the guest case joins through the
        // harness and then asks for a controller in Joined mode.
        if (c.start) {
            app->ShowLoggedInUI(LoggedInMode_Ready);
            SimClearCallLog();
            Press(c.start);
            EXPECT_GE(FindCall(SimCallLogEntries(), L"Start(userType=100"), 0);
            WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
        } else {
            JoinMeeting(kMeeting, kMeetingPassword);
            app->ShowLoggedInUI(LoggedInMode_Joined);
        }
        ASSERT_FALSE(HasFailure());
        EXPECT_FALSE(Shown(c.startCell));
        EXPECT_TRUE(Shown(c.returnCell));
        // The layout is updated before reading positions, so the swapped cells report the places
        // they have after the visibility change.
        Manager().UpdateLayout();
        EXPECT_EQ(Manager().FindControl(c.returnCell)->GetPos().left, 32 + 160 * c.slot);

        SimClearCallLog();
        Press(c.returnButton);
        EXPECT_GE(FindCall(SimCallLogEntries(), L"BackToMeeting"), 0);

        // Only a controller made after the login brings the login window back (and logs out).
        const bool ready = Controller()->State().IsReady();
        // The login window is hidden first, so its visibility after the close shows whether the
        // close brought it back.
        ShowWindow(LoginHwnd(), SW_HIDE);
        SendMessageW(Controller()->GetHWND(), WM_CLOSE, 0, 0);
        EXPECT_GE(FindCall(SimCallLogEntries(), c.leave), 0);
        EXPECT_EQ(IsWindowVisible(LoginHwnd()) != FALSE, ready);
        // The closed controller is forgotten, not left behind as a window that is gone.
        EXPECT_EQ(Controller(), nullptr);
        WaitForMeetingStatus(MEETING_STATUS_ENDED);
        ASSERT_FALSE(HasFailure());
        // A controller not in Ready mode leaves the login window hidden, so the application is
        // moved to its meeting-over state before the next case.
        if (!ready)
            app->SwitchUI(AppUIState_MeetingOver);
    }
}

TEST_F(LoggedInControllerTest, ARefusedStartSaysSoUnderTheChineseTitleAndPutsTheButtonsBack)
{
    SignedInController();
    ASSERT_FALSE(HasFailure());
    SimFailCall(L"Start", SDKERR_WRONG_USAGE, 1);
    Press(L"btn_startAudioOnlyMeeting");
    // After the click, whose box's loop could otherwise bring a second start into it.
    EXPECT_EQ(boxes.Count(), 0u) << "the box opened inside the click";
    // The box is recorded only once the pending messages have been pumped, never inside the click
    // itself.
    PumpUntilSettled();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Join Meeting Error!");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");
    // A refused start must undo everything the press set: no pressed kind, not starting, the start
    // cell shown again and the buttons unlocked.
    EXPECT_EQ(Controller()->State().PressedKind(), LoggedInPressed_None);
    EXPECT_FALSE(Controller()->State().IsStarting());
    EXPECT_TRUE(Shown(L"container_startAudioOnlyMeeting"));
    EXPECT_FALSE(Shown(L"container_returnToMeeting_Audio"));
    EXPECT_TRUE(StartButtonsEnabled());
}

TEST_F(LoggedInControllerTest, AReplacedControllerHearsNoLaterMeetingAndIsFreedAsTheHandlerReturns)
{
    SignedInController();
    ASSERT_FALSE(HasFailure());
    CSDKLoggedInUIMgr* replaced = Controller();
    // The weak pointer expires only when the controller object is freed, which lets the test see
    // the object's lifetime apart from its window's.
    const std::weak_ptr<void> object = replaced->WatchLife();
    {
        // As in a handler of a message or an SDK event: the replaced
        // controller's window goes at once, its object when the handler returns.
        const DuiLib::HandlerScope handling;
        app->ShowLoggedInUI(LoggedInMode_Ready);
        ASSERT_NE(Controller(), replaced);
        ASSERT_FALSE(object.expired());
        // The window of the replaced controller is already gone while its object still lives
        // inside the handler scope.
        EXPECT_EQ(replaced->GetHWND(), nullptr);

        app->SwitchUI(AppUIState_StartInstantMeeting);
        WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
        EXPECT_TRUE(Controller()->State().IsInMeeting());
        // The meeting started through the new controller must not change the replaced controller's
        // state at all.
        EXPECT_FALSE(replaced->State().IsInMeeting());
        EXPECT_FALSE(replaced->State().IsStarting());
    }
    // Leaving the handler scope is what frees the replaced object.
    EXPECT_TRUE(object.expired());
    LeaveMeeting();
}

TEST_F(LoggedInControllerTest, TheOtherButtonsAskTheApplication)
{
    SignedInController();
    ASSERT_FALSE(HasFailure());
    Press(L"btn_joinMeeting");
    EXPECT_EQ(Controller()->State().PressedKind(), LoggedInPressed_Join);
    ASSERT_NE(app->GetJoinWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(app->GetJoinWindow()->GetHWND()));

    Press(L"btn_logout");
    const HWND controller = Controller()->GetHWND();
    // Logging out closes the controller later, not during the press, so the test pumps up to 5000
    // ms until its handle stops being a window.
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(controller); }, 5000, "the controller to close"));
    EXPECT_EQ(Controller(), nullptr);
}

TEST_F(LoggedInControllerTest, Screenshot)
{
    SignedInController();
    ASSERT_FALSE(HasFailure());
    // The controller lies on the login window's place: only the controller is pictured.
    ShowWindow(LoginHwnd(), SW_HIDE);
    ShowWindow(Controller()->GetHWND(), SW_SHOWNOACTIVATE);
    EXPECT_FALSE(SaveWindowScreenshot(Controller()->GetHWND(), L"window-logged-in.png").empty());
    ShowWindow(Controller()->GetHWND(), SW_HIDE);
    ShowWindow(LoginHwnd(), SW_SHOWNOACTIVATE);
    app->SwitchUI(AppUIState_StartInstantMeeting);
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    // Once the meeting runs, the controller is shown again in the mode for a meeting that was
    // started elsewhere.
    app->ShowLoggedInUI(LoggedInMode_StartedElsewhere);
    // The SDK's meeting window steps aside as well.
    HWND meetingWindow = nullptr;
    HWND second = nullptr;
    // The SDK fills two window handles; only the first, the meeting window, is hidden so that it
    // does not cover the controller in the picture.
    SDKInterfaceWrap::GetInst().GetMeetingService()->GetMeetingUIController()->GetMeetingUIWindowHandles(meetingWindow,
                                                                                                         second);
    ShowWindow(meetingWindow, SW_HIDE);
    ShowWindow(LoginHwnd(), SW_HIDE);
    ShowWindow(Controller()->GetHWND(), SW_SHOWNOACTIVATE);
    EXPECT_FALSE(SaveWindowScreenshot(Controller()->GetHWND(), L"window-logged-in-meeting.png").empty());
    ShowWindow(Controller()->GetHWND(), SW_HIDE);
    LeaveMeeting();
}
