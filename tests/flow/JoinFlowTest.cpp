/*
 * Tests the join flows for users who are not signed in and for signed-in users, against the
 * simulated SDK. Each test drives a flow, then checks the SDK call log in order, the report each
 * join sends, and the statuses forwarded to a recording page or window. Some tests cut the UI
 * link, destroy the flow, or make the SDK refuse a call or fail to create its meeting service.
 * They then check that nothing more is joined, reported or delivered.
 */
#include <cstring>
#include <new>

#include "support/FlowFixture.h"
#include "login/SDKJoinMeetingForLoginUserFlow.h"
#include "login/SDKWithoutLoginStartJoinMeetingFlow.h"
#include "support/PumpUntil.h"

using namespace ZOVIDER;
using namespace flowtest;

namespace {

using JoinPage = StatusRecorder<CSDKJoinMeetingOnlyFlowUIEvent>;
using Statuses = std::vector<unsigned>;

// Expected payload of the join report, compared as one whole string.
constexpr char kJoinReport[] = "eyJhaWQiOiIxMTEyMjIzMzMiLCJhcHBpZCI6InJpZF9pcnV2IiwiY3YiOiIzLjAiLCJwZiI6IjYifQo=";

class JoinFlowTest : public FlowTest {
protected:
    // Fills a join request with a fixed display name. The user type defaults to the not-signed-in
    // kind.
    MeetingJoinRequest Request(UINT64 number, const wchar_t* password, MeetingUserType type = USER_TYPE_WITHOUT_LOGIN)
    {
        MeetingJoinRequest request;
        FillJoinRequest(request, type, number, L"Ann Lee", password);
        return request;
    }
};

}  // namespace

TEST_F(JoinFlowTest, JoinsWithTheOptionsSetFirstAndFollowsTheMeetingToItsEnd)
{
    JoinPage page;
    CSDKWithoutLoginStartJoinMeetingFlow flow(Settings());
    flow.SetUIEvent(&page);
    ASSERT_EQ(flow.JoinMeetingWithoutLogin(Request(kMeeting, kMeetingPassword)), 0u);

    // Calls are filtered by these prefixes and must come in this order: the pre-join flag, audio,
    // the settings dialog and its flag, the window options, then Join. Every option is therefore
    // set before the join. User type 101 is the not-signed-in kind; the signed-in test logs 100.
    EXPECT_EQ(Calls({L"Configuration.", L"EnableAutoJoinAudio", L"SetSettings", L"Join"}),
              (std::vector<std::wstring>{
                  L"Configuration.SetPreJoinConfigFlag(value=true)",
                  L"EnableAutoJoinAudio(value=true)",
                  L"SetSettingsDialogOptions(hideGeneralPage=false, hideAudioPage=false, hideVideoPage=false, "
                  L"hideRecordingPage=false)",
                  L"SetSettingsUIFlag(value=true)",
                  L"Configuration.SetMeetingWindowOptionA(value=true)",
                  L"Configuration.SetMeetingWindowOptionB(value=false)",
                  L"Configuration.SetMeetingWindowOptionC(value=false)",
                  L"Join(userType=101, meetingNumber=111222333, vanityId=null, userName=Ann Lee, password=4321, "
                  L"videoOff=false, audioOff=false)",
              }));
    const std::vector<Report> reports = Reports();
    // One join gives exactly one report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, "289006");
    EXPECT_EQ(reports[0].payload, kJoinReport);

    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    // By now the page has seen connecting, then in-meeting.
    EXPECT_EQ(page.statuses, (Statuses{MEETING_STATUS_CONNECTING, MEETING_STATUS_IN_MEETING}));
    LeaveRunningMeeting();
    // The meeting is over at 4 already: the 7 after it is the page's no more.
    EXPECT_EQ(page.statuses, (Statuses{1, 3, 4}));

    // A meeting that another path joined is not the page's to follow or to report.
    const MeetingJoinRequest elsewhere = Request(kOpenMeeting, L"");
    // This meeting is joined straight through the meeting service and not through the flow. The
    // failed status injected after it must not reach the page, which keeps its three statuses.
    ASSERT_EQ(sdk.GetMeetingService()->Join(elsewhere), 0u);
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    // SimInject pushes a raw status event into the simulated SDK. Status 6 is the failed status
    // awaited next.
    ASSERT_EQ(SimInject(L"{\"event\":\"meetingStatus\",\"status\":6}"), 0u);
    WaitForMeetingStatus(MEETING_STATUS_FAILED);
    EXPECT_EQ(page.statuses.size(), 3u);

    // The link cut at the login window's WM_DESTROY: the flow stays in the pool and tells nobody.
    flow.SetUIEvent(nullptr);
    // With no UI event set, the join still goes ahead and returns 0. The page's count staying at
    // three shows that no status reached it.
    ASSERT_EQ(flow.JoinMeetingWithoutLogin(Request(kOpenMeeting, L"")), 0u);
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_EQ(page.statuses.size(), 3u);
}

TEST_F(JoinFlowTest, AWrongPasswordEndsInStatusSixWithItsReason)
{
    JoinPage page;
    CSDKWithoutLoginStartJoinMeetingFlow flow(Settings());
    flow.SetUIEvent(&page);
    // A password other than the meeting's own makes the simulated join end in failure with the
    // wrong-password reason.
    ASSERT_EQ(flow.JoinMeetingWithoutLogin(Request(kMeeting, L"1111")), 0u);
    WaitForMeetingStatus(MEETING_STATUS_FAILED);
    EXPECT_EQ(page.statuses, (Statuses{MEETING_STATUS_CONNECTING, MEETING_STATUS_FAILED}));
    EXPECT_EQ(page.results.back(), MEETING_FAIL_WRONG_PASSWORD);
    // The flow records that the meeting was never on.
    EXPECT_FALSE(flow.MeetingWasOn());
    EXPECT_STREQ(JoinMeetingFailedText(UILanguage_English), L"Join Meeting Failed");
    EXPECT_STREQ(JoinMeetingFailedText(UILanguage_Chinese), L"加入会议失败!");
}

TEST_F(JoinFlowTest, ARefusedJoinAnswersTheSdkCodeAndAMissingServiceSeven)
{
    CSDKWithoutLoginStartJoinMeetingFlow flow(Settings());
    // Join is made to fail once with the service-failed code. The flow hands that code back
    // unchanged, and the refusal text embeds its numeric value.
    SimFailCall(L"Join", SDKERR_SERVICE_FAILED, 1);
    const SDKResult refused = flow.JoinMeetingWithoutLogin(Request(kMeeting, kMeetingPassword));
    EXPECT_EQ(refused, SDKERR_SERVICE_FAILED);
    EXPECT_EQ(JoinRefusedText(refused), L"加入房间失败！code:5");

    // A fresh SDK whose meeting service cannot be made: nothing is joined or reported.
    sdk.Cleanup();
    // The SDK is cleaned up and started again with meeting-service creation failing. The call log
    // and requests are then cleared, so the checks below see only the orphan flow's activity.
    InitSdk();
    SimFailCall(L"CreateMeetingService", SDKERR_SERVICE_FAILED, -1);
    SimClearCallLog();
    ClearRequests();
    CSDKWithoutLoginStartJoinMeetingFlow orphan(Settings());
    // Without a meeting service the flow answers SDKERR_HOST_OBJECT_MISSING itself and never
    // reaches Join or the report.
    EXPECT_EQ(orphan.JoinMeetingWithoutLogin(Request(kMeeting, kMeetingPassword)), SDKERR_HOST_OBJECT_MISSING);
    EXPECT_TRUE(Calls({L"Join"}).empty());
    EXPECT_TRUE(Reports().empty());
}

// A flow that is gone is out of the meeting pool: its memory, wiped here, is never reached.
TEST_F(JoinFlowTest, ADestroyedFlowHearsNoLaterStatus)
{
    // Raw aligned storage lets the test run the destructor and then zero the bytes. Any later
    // callback into the destroyed flow would therefore find zeroed memory.
    alignas(CSDKWithoutLoginStartJoinMeetingFlow) unsigned char storage[sizeof(CSDKWithoutLoginStartJoinMeetingFlow)];
    auto* flow = new (storage) CSDKWithoutLoginStartJoinMeetingFlow(Settings());
    ASSERT_EQ(flow->JoinMeetingWithoutLogin(Request(kOpenMeeting, L"")), 0u);
    // The flow is destroyed while its join is still in progress. The test passes only if the
    // in-meeting status arrives without touching it.
    flow->~CSDKWithoutLoginStartJoinMeetingFlow();
    std::memset(storage, 0, sizeof(storage));
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
}

TEST_F(JoinFlowTest, ASignedInUserJoinsOnceAtATime)
{
    SignIn();
    StatusRecorder<CSDKJoinMeetingForLoginUserFlowUIEvent> window;
    CSDKJoinMeetingForLoginUserFlow flow(Settings());
    flow.SetUIEvent(&window);
    // The signed-in join logs user type 100, and of the filtered calls only Join appears, with no
    // auto-join-audio call.
    ASSERT_EQ(flow.JoinMeetingForLoggedInUser(Request(kMeeting, kMeetingPassword, USER_TYPE_SIGNED_IN)), 0u);
    EXPECT_EQ(Calls({L"EnableAutoJoinAudio", L"Join"}),
              std::vector<std::wstring>{L"Join(userType=100, meetingNumber=111222333, vanityId=null, "
                                        L"userName=Ann Lee, password=4321, videoOff=false, audioOff=false)"});
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_EQ(window.statuses, (Statuses{1, 3}));

    SimClearCallLog();
    // A second join while the first meeting runs is refused with SDKERR_HOST_OBJECT_MISSING. No
    // Join or configuration call is made, and the report count stays at the single one from the
    // first join.
    EXPECT_EQ(flow.JoinMeetingForLoggedInUser(Request(kOpenMeeting, L"", USER_TYPE_SIGNED_IN)),
              SDKERR_HOST_OBJECT_MISSING);
    EXPECT_TRUE(Calls({L"Join", L"Configuration."}).empty());
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, "289006");
    EXPECT_EQ(reports[0].payload, kJoinReport);
}
