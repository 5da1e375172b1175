/*
 * Runs every injected failure through the signed-in user's start-page "Start A Meeting" button,
 * once in each UI language, and checks where each run ends. Each case pairs a sweep::Switch with
 * an End. The Switch holds a name, an arrange step, the call the failure aims at and the message
 * texts expected. The arrange step runs before the application starts, except in the host-ends
 * case, whose injection needs a meeting in progress. After the click the test waits for the
 * meeting where one is expected, then lets the simulator settle. It then compares the recorded
 * boxes, leaves any meeting and checks that the start page is ready again.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "FailureSweep.h"
#include "MeetingHarness.h"
#include "login/SDKLoggedInUIMgr.h"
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

// Where a case is expected to finish: still in the meeting, back on the start page after a
// failure, or out of a meeting the host ended after it began.
enum class End { InMeeting, Failed, EndedByHost };

struct InstantCase {
    sweep::Switch failure;
    End end;
};

// Polls the SDK's meeting status, falling back to MEETING_STATUS_IDLE while the wrapper has no
// meeting service, so it can be called at any point of a run.
MeetingStatusCode Status()
{
    IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
    return meeting ? meeting->GetMeetingStatus() : MEETING_STATUS_IDLE;
}

using InstantMeetingSweepTest = MeetingAppTest;

}  // namespace

// "Start A Meeting" of the signed-in user's start page ends in the meeting,
// or on the start page again with the failure's message and the start
// buttons ready for another try.
TEST_F(InstantMeetingSweepTest, EveryFailureEndsInTheMeetingOrOnTheStartPageWithItsMessage)
{
    // One text per language; sweep::ExpectedBoxes picks the one that fits the run's language.
    const sweep::Text startFailed{L"Join Meeting Error!", L"加入会议失败!"};
    // The injection must be accepted by the simulator, which reports that as a zero result.
    const auto hostEnds = [] { ASSERT_EQ(SimInject(L"{\"event\":\"hostEndsMeeting\"}"), 0u); };
    // The installation's report endpoint is out of reach in every case.
    const InstantCase cases[] = {
        {{"report endpoint unreachable", [] {}, L"Start(", {}}, End::InMeeting},
        {{"start refused", Refuse(L"Start", 1), L"Start(", {startFailed}}, End::Failed},
        {{"start fails later", Outcome(L"Start", 1), L"Start(", {startFailed}}, End::Failed},
        {{"no meeting service", Refuse(L"CreateMeetingService"), L"CreateMeetingService", {startFailed}}, End::Failed},
        {{"no meeting configuration", Refuse(L"GetMeetingConfiguration"), L"GetMeetingConfiguration", {}},
         End::InMeeting},
        {{"no setting service", Refuse(L"CreateSettingService"), L"CreateSettingService", {}}, End::InMeeting},
        {{"no meeting information", Refuse(L"GetMeetingInfo"), L"GetMeetingInfo", {}}, End::InMeeting},
        {{"stale last error", [] { SimSetLastError(3, 5, L"left over"); }, nullptr, {}}, End::InMeeting},
        {{"host ends the meeting", hostEnds, nullptr, {}}, End::EndedByHost},
    };
    // Every case runs in both languages, so the nine cases make eighteen runs.
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        for (const InstantCase& c : cases) {
            SCOPED_TRACE(std::string(c.failure.name) + (IsEnglish(language) ? " (English)" : " (Chinese)"));
            // Ending the meeting needs a meeting to end, so that injection is held back until the
            // status reaches in-meeting. Every other failure must be in place before the
            // application starts.
            if (c.end != End::EndedByHost)
                c.failure.arrange();
            StartWithScenario(language);
            ASSERT_FALSE(HasFatalFailure());
            SignIn();
            ASSERT_FALSE(HasFatalFailure());
            CSDKLoginUIMgr* login = app->GetLoginWindow();
            ASSERT_EQ(login->GetCurrentPage(), LoginPage_Start);
            ASSERT_NE(app->GetLoggedInWindow(), nullptr);
            // Cleared after sign-in, so only boxes raised from the click on are compared.
            boxes.Clear();
            Notify(login->GetManager().FindControl(L"meeting_start_page_start_meeting"));
            // Failed cases never reach in-meeting and skip this wait of up to 10 s. The other two
            // ends need it before anything can be checked.
            if (c.end != End::Failed) {
                ASSERT_TRUE(PumpUntil([] { return Status() == MEETING_STATUS_IN_MEETING; }, 10000, "the meeting"));
                if (c.end == End::EndedByHost)
                    c.failure.arrange();
            }
            // Waits for the simulator to settle so that late callbacks and the boxes they raise
            // are in before the checks.
            ASSERT_TRUE(PumpUntilSettled(10000));
            // Asks sweep::Reached about the call the case aims at, so a case cannot pass when its
            // failure point was never reached.
            EXPECT_TRUE(sweep::Reached(c.failure.reached));
            EXPECT_EQ(sweep::BoxTexts(boxes), sweep::ExpectedBoxes(c.failure, language));
            for (const RecordedMessageBox& box : boxes.Boxes())
                EXPECT_EQ(box.caption, L"鹭汀·云会议");
            // Only runs that stay in the meeting need to leave it; failed and host-ended runs are
            // already out.
            if (c.end == End::InMeeting) {
                EXPECT_FALSE(IsWindowVisible(LoginHwnd()));
                EXPECT_TRUE(app->GetLoggedInWindow()->State().IsInMeeting());
                LeaveMeeting();
                PumpUntilSettled();
            }
            // Every road ends on the start page, ready for the next meeting.
            EXPECT_NE(Status(), MEETING_STATUS_IN_MEETING);
            EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
            EXPECT_TRUE(IsWindowEnabled(LoginHwnd()));
            EXPECT_EQ(login->GetCurrentPage(), LoginPage_Start);
            EXPECT_FALSE(ControlShown(login->GetManager(), L"waiting"));
            ASSERT_NE(app->GetLoggedInWindow(), nullptr);
            EXPECT_TRUE(app->GetLoggedInWindow()->State().StartButtonsEnabled());
            EXPECT_EQ(app->GetInvitationWindow(), nullptr);
            // Resetting the fixture by hand between iterations gives the next case's arrange step
            // and StartWithScenario a fresh application.
            TearDown();
            SetUp();
        }
    }
}
