/*
 * Tests the signed-in user's workflow, which starts instant meetings, returns to them, leaves or
 * ends them, and starts direct shares. It also tests the controller state that the window keeps. A
 * test controller records every meeting status, feeds each one into the state object, and keeps
 * the step the state returns; it also records direct-share statuses. Before each test the fixture
 * signs in, binds the controller, sets the state to ready mode and clears the call log, so checks
 * see only the test's own calls.
 */
#include <memory>

#include "support/FlowFixture.h"
#include "login/LoggedInControllerState.h"
#include "login/SDKLoggedInUIWorkFlow.h"
#include "support/PumpUntil.h"
#include "support/SimSettle.h"

using namespace ZOVIDER;
using namespace flowtest;
using talvero::test::PumpUntil;

namespace {

using Statuses = std::vector<unsigned>;

// Expected payload of the start report, compared as one whole string.
constexpr char kStartReport[] = "eyJhaWQiOiIwIiwiYXBwaWQiOiJyaWRfaXJ1diIsImN2IjoiMy4wIiwicGYiOiI2In0K";

// The logged-in controller window as the workflow and its state see it.
class Controller : public StatusRecorder<CSDKLoggedInFlowUIEvent> {
public:
    void HandleMeetingStatus(MeetingStatusCode status, int result) override
    {
        // The base recorder stores the status first, then the state handles it and its step is
        // kept, so steps line up one to one with statuses.
        StatusRecorder::HandleMeetingStatus(status, result);
        steps.push_back(state.HandleMeetingStatus(status, false));
    }
    void HandleDirectShareStatus(DirectShareStatus status, IDirectShareHandler*) override
    {
        // The share handler argument is ignored; only the status is kept.
        shareStatuses.push_back(status);
    }
    CLoggedInControllerState state;
    std::vector<CLoggedInControllerState::StatusStep> steps;
    std::vector<DirectShareStatus> shareStatuses;
};

using Step = CLoggedInControllerState::StatusStep;

class LoggedInFlowTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        SignIn();
        workflow = std::make_unique<CSDKLoggedInUIWorkFlow>(Settings());
        workflow->SetUIEvent(&controller);
        controller.state.SwitchLoggedInMode(LoggedInMode_Ready);
        // The log is cleared after setup so that sign-in and binding calls do not mix with the
        // test's own calls.
        SimClearCallLog();
    }
    void TearDown() override
    {
        workflow.reset();
        FlowTest::TearDown();
    }

    // Prepares and starts an instant meeting, then feeds the start result to the controller state
    // as the window would. A failed result clears the pressed kind and re-enables the start
    // buttons, as the refused-start test shows.
    SDKResult StartInstantMeeting(bool video)
    {
        MeetingStartRequest request;
        workflow->PrepareInstantMeeting(request, video);
        const SDKResult result = workflow->StartMeetingForLoggedInUser(request);
        controller.state.OnStartResult(result);
        return result;
    }

    Controller controller;
    std::unique_ptr<CSDKLoggedInUIWorkFlow> workflow;
};

}  // namespace

TEST_F(LoggedInFlowTest, StartsAnInstantMeetingAndLeavesIt)
{
    controller.state.SetPressedKind(LoggedInPressed_AudioOnlyMeeting);
    // Starting without video logs videoOff=true, and the instant meeting is started with meeting
    // number 0.
    ASSERT_EQ(StartInstantMeeting(false), 0u);
    EXPECT_TRUE(controller.state.IsStarting());
    // The auto-end option is set before Start, and no auto-join-audio call appears.
    EXPECT_EQ(Calls({L"Configuration.SetAutoEndOtherMeetingOnStart", L"EnableAutoJoinAudio", L"Start"}),
              (std::vector<std::wstring>{L"Configuration.SetAutoEndOtherMeetingOnStart(value=true)",
                                         L"Start(userType=100, meetingNumber=0, videoOff=true, audioOff=false)"}));
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, "289005");
    EXPECT_EQ(reports[0].payload, kStartReport);

    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    // The state answers None for connecting and MeetingOn for in-meeting.
    EXPECT_EQ(controller.steps, (std::vector<Step>{Step::None, Step::MeetingOn}));
    EXPECT_TRUE(controller.state.IsInMeeting());
    EXPECT_EQ(sdk.GetMeetingService()->GetMeetingInfo()->GetMeetingTopic(), std::wstring(L"Ann's instant meeting"));
    EXPECT_EQ(workflow->BackToMeeting(), 0u);
    EXPECT_EQ(Calls({L"BackToMeeting"}).size(), 1u);
    // Closing the controller now ends the meeting this user started.
    EXPECT_EQ(controller.state.OnWindowClose(), CLoggedInControllerState::CloseStep::EndMeeting);

    ASSERT_EQ(workflow->EndMeeting(), 0u);
    // EndMeeting leaves with command 1.
    EXPECT_EQ(Calls({L"Leave"}), std::vector<std::wstring>{L"Leave(command=1)"});
    WaitForMeetingStatus(MEETING_STATUS_ENDED);
    // The meeting is over at 4 already: the 7 after it is the controller's no more.
    EXPECT_EQ(controller.statuses, (Statuses{1, 3, 4}));
    EXPECT_EQ(controller.steps.back(), Step::MeetingOver);
    // Once the meeting is over, the pressed kind is cleared and the start buttons come back.
    EXPECT_EQ(controller.state.PressedKind(), LoggedInPressed_None);
    EXPECT_TRUE(controller.state.StartButtonsEnabled());

    // Nothing is under way any more: leave and end are refused by the workflow itself.
    SimClearCallLog();
    EXPECT_EQ(workflow->LeaveMeeting(), SDKERR_HOST_OBJECT_MISSING);
    EXPECT_EQ(workflow->EndMeeting(), SDKERR_HOST_OBJECT_MISSING);
    EXPECT_TRUE(Calls({L"Leave"}).empty());
}

TEST_F(LoggedInFlowTest, ARefusedStartPutsTheControllerBack)
{
    controller.state.SetPressedKind(LoggedInPressed_VideoMeeting);
    SimFailCall(L"Start", SDKERR_SERVICE_FAILED, 1);
    EXPECT_EQ(StartInstantMeeting(true), SDKERR_SERVICE_FAILED);
    EXPECT_EQ(controller.state.PressedKind(), LoggedInPressed_None);
    EXPECT_FALSE(controller.state.IsStarting());
    EXPECT_TRUE(controller.state.StartButtonsEnabled());
    EXPECT_STREQ(StartMeetingErrorText(UILanguage_English), L"Join Meeting Error!");
    EXPECT_STREQ(StartMeetingErrorText(UILanguage_Chinese), L"加入会议失败!");
}

TEST_F(LoggedInFlowTest, OneDirectShareAtATime)
{
    // A second share while one is running is refused with a wrong-usage error and never reaches
    // the SDK, which logs a single StartDirectShare.
    ASSERT_EQ(workflow->StartDirectShare(), 0u);
    EXPECT_EQ(workflow->StartDirectShare(), SDKERR_WRONG_USAGE);
    EXPECT_EQ(Calls({L"StartDirectShare"}).size(), 1u);

    // The simulated machine finds no room system: the share is over and a new one may start.
    PumpUntil([&] { return !controller.shareStatuses.empty(); }, 5000, "the direct-share status");
    EXPECT_EQ(controller.shareStatuses, std::vector<DirectShareStatus>{DIRECT_SHARE_NO_ROOM_FOUND});
    EXPECT_EQ(workflow->StartDirectShare(), 0u);
}

TEST_F(LoggedInFlowTest, AGoneWorkflowIsNoLongerTheDirectShareHandler)
{
    auto gone = std::make_unique<CSDKLoggedInUIWorkFlow>(Settings());
    ASSERT_EQ(gone->StartDirectShare(), 0u);
    SimClearCallLog();
    gone.reset();
    // Destroying a workflow that started a share sets the SDK's direct-share sink to null.
    EXPECT_EQ(Calls({L"DirectShare.SetEventSink"}), std::vector<std::wstring>{L"DirectShare.SetEventSink(sink=null)"});
    // Pumps until the simulator settles, so any pending share event is delivered after the
    // workflow is gone.
    talvero::test::PumpUntilSettled();
}

TEST_F(LoggedInFlowTest, WithoutAnAuthServiceThereIsNoDirectShare)
{
    sdk.Cleanup();
    InitSdk();
    SimFailCall(L"CreateAuthService", SDKERR_SERVICE_FAILED, -1);
    CSDKLoggedInUIWorkFlow orphan(Settings());
    // Without an auth service the workflow answers SDKERR_HOST_OBJECT_MISSING for a share.
    EXPECT_EQ(orphan.StartDirectShare(), SDKERR_HOST_OBJECT_MISSING);
}
