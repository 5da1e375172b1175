/*
 * Runs injected failures through the two ways to join, once in each UI language: the guest join
 * page of the login window, and the signed-in user's join window. Walk fills the chosen road's
 * fields with the same number, name and password and fires its join control. Each case then waits
 * for the meeting where one is expected, lets the simulator settle and compares the message boxes
 * with the case's texts. Finally it checks which window is left visible and enabled. The host-ends
 * failure is injected only once the meeting runs, and TearDown and SetUp give each case a fresh
 * application.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "FailureSweep.h"
#include "MeetingHarness.h"
#include "login/SDKJoinMeetingForLoginUserUIMgr.h"
#include "login/SDKLoginUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"

using namespace meetingtest;
using namespace talvero::test;
using namespace ZOVIDER;
using sweep::Outcome;
using sweep::Refuse;

namespace {

// The way a join is made: from the login window's guest join page, or from the join window opened
// after sign-in.
enum class Road { GuestPage, SignedInWindow };

enum class End { InMeeting, Failed, EndedByHost };

struct JoinCase {
    Road road;
    sweep::Switch failure;
    End end;
};

// Meeting status, or MEETING_STATUS_IDLE while the wrapper has no meeting service, so polling
// never depends on the service existing.
MeetingStatusCode Status()
{
    IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
    return meeting ? meeting->GetMeetingStatus() : MEETING_STATUS_IDLE;
}

class JoinSweepTest : public MeetingAppTest {
protected:
    // Fetches the login window anew on each call instead of holding a pointer across the run.
    DuiLib::WindowUiManager& LoginManager() { return app->GetLoginWindow()->GetManager(); }

    // The guest road needs no sign-in and stops after notifying its join control. The signed-in
    // road signs in and opens the join window first. An ASSERT here returns only from Walk, so the
    // caller checks HasFatalFailure after it.
    void Walk(Road road)
    {
        if (road == Road::GuestPage) {
            CSDKLoginUIMgr* login = app->GetLoginWindow();
            login->SwitchToPage(LoginPage_Join);
            LoginManager().FindControl(L"meeting_join_page_room_id")->SetText(L"111222333");
            LoginManager().FindControl(L"meeting_join_page_user_nick")->SetText(L"Ann");
            LoginManager().FindControl(L"meeting_join_page_room_pwd")->SetText(kMeetingPassword);
            Notify(LoginManager().FindControl(L"meeting_join_page_to_meeting"));
            return;
        }
        SignIn();
        ASSERT_FALSE(HasFatalFailure());
        app->ShowJoinMeetingUI();
        ASSERT_NE(app->GetJoinWindow(), nullptr);
        DuiLib::WindowUiManager& manager = app->GetJoinWindow()->GetManager();
        manager.FindControl(L"edit_meeting_number")->SetText(L"111222333");
        manager.FindControl(L"edit_meeting_password")->SetText(kMeetingPassword);
        manager.FindControl(L"edit_screen_name")->SetText(L"Ann");
        Notify(manager.FindControl(L"btn_join_meeeting"));
    }
};

}  // namespace

// A join by either road ends in the meeting, or back where it started with
// the failure's message and nothing left waiting.
TEST_F(JoinSweepTest, EveryFailureEndsInTheMeetingOrBackWithItsMessage)
{
    // Both texts are the same in each language: these refusals show the same message whatever the
    // UI language is.
    const sweep::Text refused5{L"加入房间失败！code:5", L"加入房间失败！code:5"};
    const sweep::Text refused7{L"加入房间失败！code:7", L"加入房间失败！code:7"};
    const sweep::Text failed{L"Join Meeting Failed", L"加入会议失败!"};
    // A signed-in join shows one text for every failure and in both languages.
    const sweep::Text signedInFailed{L"加入会议失败!", L"加入会议失败!"};
    const auto hostEnds = [] { ASSERT_EQ(SimInject(L"{\"event\":\"hostEndsMeeting\"}"), 0u); };
    // The installation's report endpoint is out of reach in every case: the
    // tests' network knows only the test hosts.
    const JoinCase cases[] = {
        {Road::GuestPage, {"report endpoint unreachable", [] {}, L"Join(", {}}, End::InMeeting},
        {Road::GuestPage, {"join refused", Refuse(L"Join", 1), L"Join(", {refused5}}, End::Failed},
        {Road::GuestPage, {"join fails later", Outcome(L"Join", 1), L"Join(", {failed}}, End::Failed},
        {Road::GuestPage,
         {"no meeting service", Refuse(L"CreateMeetingService"), L"CreateMeetingService", {refused7}},
         End::Failed},
        {Road::GuestPage,
         {"no meeting configuration", Refuse(L"GetMeetingConfiguration"), L"GetMeetingConfiguration", {}},
         End::InMeeting},
        {Road::GuestPage,
         {"no setting service", Refuse(L"CreateSettingService"), L"CreateSettingService", {}},
         End::InMeeting},
        {Road::GuestPage, {"no audio settings", Refuse(L"GetAudioSettings"), L"GetAudioSettings", {}}, End::InMeeting},
        {Road::GuestPage,
         {"stale last error", [] { SimSetLastError(3, 5, L"left over"); }, nullptr, {}},
         End::InMeeting},
        {Road::GuestPage, {"host ends the meeting", hostEnds, nullptr, {}}, End::EndedByHost},
        {Road::SignedInWindow, {"report endpoint unreachable", [] {}, L"Join(", {}}, End::InMeeting},
        {Road::SignedInWindow, {"join refused", Refuse(L"Join", 1), L"Join(", {signedInFailed}}, End::Failed},
        {Road::SignedInWindow, {"join fails later", Outcome(L"Join", 1), L"Join(", {signedInFailed}}, End::Failed},
        {Road::SignedInWindow,
         {"no meeting configuration", Refuse(L"GetMeetingConfiguration"), L"GetMeetingConfiguration", {}},
         End::InMeeting},
    };
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        for (const JoinCase& c : cases) {
            SCOPED_TRACE(std::string(c.road == Road::GuestPage ? "guest page: " : "signed-in window: ") +
                         c.failure.name + (IsEnglish(language) ? " (English)" : " (Chinese)"));
            // Every failure except ending the meeting is armed before the application starts.
            if (c.end != End::EndedByHost)
                c.failure.arrange();
            StartWithScenario(language);
            ASSERT_FALSE(HasFatalFailure());
            // Cleared before Walk, so boxes from sign-in on the signed-in road count too.
            boxes.Clear();
            Walk(c.road);
            ASSERT_FALSE(HasFatalFailure());
            // Failed cases never reach the meeting; the others wait up to 10 s for it.
            if (c.end != End::Failed) {
                ASSERT_TRUE(PumpUntil([] { return Status() == MEETING_STATUS_IN_MEETING; }, 10000, "the meeting"));
                if (c.end == End::EndedByHost)
                    c.failure.arrange();
            }
            ASSERT_TRUE(PumpUntilSettled(10000));
            EXPECT_TRUE(sweep::Reached(c.failure.reached));
            EXPECT_EQ(sweep::BoxTexts(boxes), sweep::ExpectedBoxes(c.failure, language));
            for (const RecordedMessageBox& box : boxes.Boxes())
                EXPECT_EQ(box.caption, ProductTitle(language));
            const bool joinWindow = c.road == Road::SignedInWindow;
            switch (c.end) {
            // A signed-in join hides the join window. A guest join hides the login window, which
            // then reports being in the meeting.
            case End::InMeeting:
                // The signed-in user's start page stays; the join window goes.
                if (joinWindow) {
                    EXPECT_FALSE(IsWindowVisible(app->GetJoinWindow()->GetHWND()));
                } else {
                    EXPECT_FALSE(IsWindowVisible(LoginHwnd()));
                    EXPECT_TRUE(app->GetLoginWindow()->IsInMeeting());
                }
                LeaveMeeting();
                // After leaving, the login window comes back; waiting for it up to 5 s lets the
                // next case start from a settled state.
                ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(LoginHwnd()); }, 5000, "the login window back"));
                break;
            // A failure leaves the user where they started: the guest stays on the join page, and
            // the join window stays visible and enabled for another try.
            case End::Failed:
                EXPECT_NE(Status(), MEETING_STATUS_IN_MEETING);
                if (joinWindow) {
                    EXPECT_TRUE(IsWindowVisible(app->GetJoinWindow()->GetHWND()));
                    EXPECT_TRUE(IsWindowEnabled(app->GetJoinWindow()->GetHWND()));
                } else {
                    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
                    EXPECT_EQ(app->GetLoginWindow()->GetCurrentPage(), LoginPage_Join);
                }
                break;
            case End::EndedByHost:
                // The host's end leaves the status at MEETING_STATUS_ENDED with the login window
                // shown and no longer in the meeting.
                EXPECT_EQ(Status(), MEETING_STATUS_ENDED);
                EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
                EXPECT_FALSE(app->GetLoginWindow()->IsInMeeting());
                break;
            }
            // Every run except a signed-in join that reached the meeting must leave the login
            // window enabled with its waiting control hidden.
            if (!joinWindow || c.end != End::InMeeting) {
                EXPECT_TRUE(IsWindowEnabled(LoginHwnd()));
                EXPECT_FALSE(ControlShown(LoginManager(), L"waiting"));
            }
            // The fixture is reset here so the next case's arrange step meets a fresh application.
            TearDown();
            SetUp();
        }
    }
}
