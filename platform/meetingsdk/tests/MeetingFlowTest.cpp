// Join, start, leave, failure and waiting room: order and asynchrony of the
// statuses, state before events, the meeting window and its information.

#include "SdkFixture.h"

#include "support/PumpUntil.h"
#include "support/Screenshot.h"

namespace sdktest {
namespace {

using Flow = SdkTest;

// Scenario with two meetings: the first has a topic, password, host name and two participants, and
// the second has only a waiting room. Several tests load it through Wide, and some reset the
// simulator first.
const char kScenarioWithMeetings[] = R"({
  "appKey": "key", "appSecret": "secret",
  "meetings": [
    {"number": 111222333, "topic": "Budget review", "password": "4321", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true}, {"name": "Bob"}]},
    {"number": 444555666, "topic": "Waiting", "waitingRoom": true}
  ]
})";

// Works only when the recorder is the sink of this auth service. The call returns as soon as the
// request is accepted, and the result comes later.
void AuthenticateWith(IAuthService* auth, EventRecorder& recorder, const wchar_t* key, const wchar_t* secret)
{
    ASSERT_EQ(auth->AuthenticateWithKeySecret({key, secret}), SDKERR_SUCCESS);
    // Any event starting with "auth " ends the wait, whether it reports success or failure. The
    // loop gives up after 5000 ms.
    talvero::test::PumpUntil([&] { return recorder.Count("auth ") > 0; }, 5000, "auth result");
}

// Rita's start of meeting 7001002003 with the user id and token the web API gave.
MeetingStartRequest WebApiStartRequest()
{
    // Value-initialised, so every field not set below is zero.
    MeetingStartRequest request = {};
    request.userType = USER_TYPE_WITHOUT_LOGIN;
    request.param.withoutLogin.userId = L"u-17";
    request.param.withoutLogin.userAccessToken = L"uak-secret";
    request.param.withoutLogin.userName = L"Rita";
    // Both start tests later compare the meeting info's number with this value.
    request.param.withoutLogin.meetingNumber = 7001002003ull;
    return request;
}

TEST_F(Flow, JoinReportsConnectingThenInMeetingOnlyAfterTheCallReturned)
{
    Authenticate();
    // Join only queues the meeting. Its statuses are delivered afterwards, while the test waits.
    ASSERT_EQ(Meeting()->Join(JoinRequest(987654321)), SDKERR_SUCCESS);
    // An empty list right after Join shows that no status handler ran inside the call.
    EXPECT_TRUE(Statuses().empty()) << "no event from inside the call";
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    // The status is in place before its event arrives.
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"status 1 result 0 now 1", "status 3 result 0 now 3"}));

    // Meeting info exists once the meeting is reached.
    IMeetingInfo* info = Meeting()->GetMeetingInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetMeetingNumber(), 987654321u);
    // The meeting is not in the scenario and has no password, so the link carries only the number.
    // Compare the known meeting's link below, which has a pwd query.
    EXPECT_STREQ(info->GetInviteUrl(), L"https://meet.example/j/987654321");
    IUserInfo* self = Meeting()->GetParticipantsController()->GetOwnUserInfo();
    ASSERT_NE(self, nullptr);
    // The name comes from JoinRequest's default display name.
    EXPECT_STREQ(self->GetUserName(), L"Ann");
    EXPECT_NE(self->GetParticipantId(), 0u);
    // A plain join of an unknown meeting never makes the user host.
    EXPECT_FALSE(self->IsHost());
}

TEST_F(Flow, MeetingWindowIsATopLevelWindowCaptionedWithTheTopicAndLeavesWhenClosed)
{
    // This scenario has only key and secret and no meetings. Loading it comes before InitSdk and
    // authentication.
    ASSERT_EQ(SimLoadScenario(L"{\"appKey\":\"key\",\"appSecret\":\"secret\"}"), SDKERR_SUCCESS);
    InitSdk();
    AuthenticateWith(Auth(), recorder, L"key", L"secret");
    ASSERT_EQ(Meeting()->Join(JoinRequest(5550001)), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);

    // Second starts non-null, so the null check below proves the call wrote it.
    HWND first = nullptr, second = reinterpret_cast<HWND>(1);
    ASSERT_EQ(Meeting()->GetMeetingUIController()->GetMeetingUIWindowHandles(first, second), SDKERR_SUCCESS);
    ASSERT_TRUE(IsWindow(first));
    EXPECT_EQ(second, nullptr);
    // Its parent is the desktop, so the window is top-level.
    EXPECT_EQ(GetAncestor(first, GA_PARENT), GetDesktopWindow());
    wchar_t caption[100] = {};
    GetWindowTextW(first, caption, 100);
    // With no topic known, the caption is built from the meeting number.
    EXPECT_STREQ(caption, L"Meeting 5550001");
    // The host captions the window itself; the topic it sets is reported back.
    EXPECT_EQ(Meeting()->GetMeetingUIController()->SetMeetingTopic(L"Renamed"), SDKERR_SUCCESS);
    EXPECT_STREQ(Meeting()->GetMeetingInfo()->GetMeetingTopic(), L"Renamed");

    // Closing the window works like a leave. PostMessage is asynchronous, so the test waits for
    // the ended status.
    PostMessageW(first, WM_CLOSE, 0, 0);
    WaitForStatus(MEETING_STATUS_ENDED);
    EXPECT_EQ(Statuses().back(), "status 7 result 0 now 7");
    // The entry just before the final ended status is disconnecting.
    EXPECT_EQ(Statuses()[Statuses().size() - 2], "status 4 result 0 now 4");
    EXPECT_FALSE(IsWindow(first));
    // Info is dropped together with the meeting.
    EXPECT_EQ(Meeting()->GetMeetingInfo(), nullptr);
}

TEST_F(Flow, KnownMeetingGivesTopicPasswordLinkAndParticipantsAfterTheJoin)
{
    // If loading fails, the simulator's parse error is printed.
    ASSERT_EQ(SimLoadScenario(Wide(kScenarioWithMeetings).c_str()), SDKERR_SUCCESS) << Narrow(SimScenarioError());
    InitSdk();
    AuthenticateWith(Auth(), recorder, L"key", L"secret");
    // The password matches the scenario's, so the join succeeds.
    ASSERT_EQ(Meeting()->Join(JoinRequest(111222333, L"Ann", L"4321")), SDKERR_SUCCESS);
    WaitFor("joined 1 Bob");
    // Participants are reported in scenario order: the event just before the second participant's
    // join is the host's.
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], "joined 1 Mia");

    IMeetingInfo* info = Meeting()->GetMeetingInfo();
    EXPECT_STREQ(info->GetMeetingTopic(), L"Budget review");
    EXPECT_STREQ(info->GetMeetingPassword(), L"4321");
    EXPECT_STREQ(info->GetHostName(), L"Mia");
    // A meeting with a password gets it as a pwd query in the link.
    EXPECT_STREQ(info->GetInviteUrl(), L"https://meet.example/j/111222333?pwd=4321");
    EXPECT_NE(std::wstring(info->InviteTextA()).find(L"Password: 4321"), std::wstring::npos);
    EXPECT_NE(std::wstring(info->InviteTextB()).find(L"Budget review"), std::wstring::npos);
    IList<unsigned int>* ids = Meeting()->GetParticipantsController()->GetParticipantsList();
    ASSERT_NE(ids, nullptr);
    // Three: the scenario's two participants plus the user.
    EXPECT_EQ(ids->GetCount(), 3);
    HWND window = nullptr, second = nullptr;
    Meeting()->GetMeetingUIController()->GetMeetingUIWindowHandles(window, second);
    // Writes an image of the window for inspection. The handle is not checked here.
    talvero::test::SaveWindowScreenshot(window, L"sdk-meeting-window.png");

    ASSERT_EQ(SimInject(L"{\"event\":\"chatMessage\",\"from\":\"Bob\",\"text\":\"hello\"}"), SDKERR_SUCCESS);
    // Injected events are queued in order: the chat first, then the host's end.
    ASSERT_EQ(SimInject(L"{\"event\":\"hostEndsMeeting\"}"), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_ENDED);
    EXPECT_TRUE(recorder.Has("chat Bob: hello"));
    // The ended status carries the ended-by-host result, not 0.
    EXPECT_EQ(Statuses().back(), "status 7 result " + std::to_string(MEETING_FAIL_ENDED_BY_HOST) + " now 7");
}

TEST_F(Flow, FailuresArriveLaterAsStatusSixWithTheirResult)
{
    // One row per way a join fails: a wrong password, or an outcome forced by the test with the
    // scenario's password.
    struct Case {
        const char* what;
        const wchar_t* password;
        bool forced;
        int result;
    };
    for (const Case& c : {Case{"wrong password", L"0000", false, MEETING_FAIL_WRONG_PASSWORD},
                          Case{"failure set by the test", L"4321", true, MEETING_FAIL_MEETING_FULL}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from a reset simulator and an empty event log, so statuses from the
        // previous case cannot leak in.
        SimReset();
        recorder.events.clear();
        ASSERT_EQ(SimLoadScenario(Wide(kScenarioWithMeetings).c_str()), SDKERR_SUCCESS);
        InitSdk();
        IAuthService* auth = nullptr;
        IMeetingService* meeting = nullptr;
        // This case makes its own services, so the sinks and recorder.meeting must be set by hand
        // before any call.
        ASSERT_EQ(CreateAuthService(&auth), SDKERR_SUCCESS);
        ASSERT_EQ(CreateMeetingService(&meeting), SDKERR_SUCCESS);
        auth->SetEventSink(&recorder);
        meeting->SetEventSink(&recorder);
        recorder.meeting = meeting;
        AuthenticateWith(auth, recorder, L"key", L"secret");
        // In the forced case the password is right, so only the outcome set here makes the join
        // fail.
        if (c.forced)
            SimSetOutcome(L"Join", c.result, 1);
        ASSERT_EQ(meeting->Join(JoinRequest(111222333, L"Ann", c.password)), SDKERR_SUCCESS);
        WaitForStatus(MEETING_STATUS_FAILED);
        // A failed join reports connecting and then failed, with the failure code as its result.
        EXPECT_EQ(Statuses(), (std::vector<std::string>{"status 1 result 0 now 1",
                                                        "status 6 result " + std::to_string(c.result) + " now 6"}));
        EXPECT_EQ(GetDoroLastError()->GetErrorType(), LAST_ERROR_JOIN_MEETING);
        // The last error keeps the same code that the failed status carried.
        EXPECT_EQ(GetDoroLastError()->GetErrorCode(), c.result);
        // A failed meeting is over: another join is accepted.
        EXPECT_EQ(meeting->Join(JoinRequest(5550002)), SDKERR_SUCCESS);
        // Both services are destroyed before the next case resets the simulator.
        DestroyMeetingService(meeting);
        DestroyAuthService(auth);
    }
}

// A real SDK holds no meeting after 4, 6 or 7, however it came to send one;
// an injected one ends the simulated meeting as the host's end does, and
// nothing of the far side's brings it back.
TEST_F(Flow, AnInjectedStatusThatEndsTheMeetingLeavesNoMeetingAndTheNextJoinOrStartGoesOn)
{
    // Each row names the status to inject and its result, the meeting to reach first, the status
    // that proves it was reached, and whether the follow-up is a start or a join.
    const struct {
        const char* what;
        MeetingStatusCode status;
        int result;
        UINT64 meeting;  // 444555666 has a waiting room
        MeetingStatusCode reached;
        bool thenStart;  // else a join
    } cases[] = {
        {"6 in the meeting", MEETING_STATUS_FAILED, MEETING_FAIL_NETWORK, 5550003, MEETING_STATUS_IN_MEETING, false},
        {"7 in the meeting", MEETING_STATUS_ENDED, MEETING_FAIL_REMOVED_BY_HOST, 5550004, MEETING_STATUS_IN_MEETING,
         true},
        {"4 in the meeting", MEETING_STATUS_DISCONNECTING, 0, 5550005, MEETING_STATUS_IN_MEETING, false},
        {"6 in the waiting room", MEETING_STATUS_FAILED, MEETING_FAIL_MEETING_OVER, 444555666,
         MEETING_STATUS_IN_WAITING_ROOM, true},
    };
    ASSERT_EQ(SimLoadScenario(Wide(kScenarioWithMeetings).c_str()), SDKERR_SUCCESS);
    InitSdk();
    AuthenticateWith(Auth(), recorder, L"key", L"secret");
    // One SDK serves every row. Each row ends with a leave and the ended status, so the next row
    // starts without a meeting.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.events.clear();
        // The waiting-room meeting stops at the waiting-room status instead of in-meeting.
        ASSERT_EQ(Meeting()->Join(JoinRequest(c.meeting)), SDKERR_SUCCESS);
        WaitForStatus(c.reached);
        HWND window = nullptr, second = nullptr;
        Meeting()->GetMeetingUIController()->GetMeetingUIWindowHandles(window, second);
        // The meeting window exists in the waiting room too.
        ASSERT_TRUE(IsWindow(window));

        const std::string status = std::to_string(c.status);
        // Builds the meetingStatus event from the row's numbers. For example, the third row gives
        // the disconnecting code with result 0.
        const std::wstring event =
            Wide(("{\"event\":\"meetingStatus\",\"status\":" + status + ",\"result\":" + std::to_string(c.result) + "}")
                     .c_str());
        ASSERT_EQ(SimInject(event.c_str()), SDKERR_SUCCESS);
        WaitForStatus(c.status);
        // Only a failed status sets the last error.
        if (c.status == MEETING_STATUS_FAILED) {
            EXPECT_EQ(GetDoroLastError()->GetErrorType(), LAST_ERROR_JOIN_MEETING);
            EXPECT_EQ(GetDoroLastError()->GetErrorCode(), c.result);
        }
        // Admission, reconnection and a late participant all arrive after the meeting is over, and
        // none of them may bring it back.
        ASSERT_EQ(SimInject(L"{\"event\":\"admit\"}"), SDKERR_SUCCESS);
        ASSERT_EQ(SimInject(L"{\"event\":\"reconnect\"}"), SDKERR_SUCCESS);
        ASSERT_EQ(SimInject(L"{\"event\":\"participantJoin\",\"name\":\"Late\"}"), SDKERR_SUCCESS);
        // Waits until the simulator's queue is empty, so the checks below see every effect of
        // these events.
        ASSERT_TRUE(talvero::test::PumpUntil([] { return SimPendingEvents() == 0; }, 5000, "the injected events"));

        EXPECT_EQ(Statuses().back(), "status " + status + " result " + std::to_string(c.result) + " now " + status)
            << "the status goes out as given, and nothing follows it";
        // No join event is recorded for the late participant.
        EXPECT_FALSE(recorder.Has("joined 1 Late"));
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(Meeting()->GetMeetingInfo(), nullptr);
        EXPECT_EQ(Meeting()->GetParticipantsController()->GetOwnUserInfo(), nullptr);
        // Both chat and leave are refused because no meeting remains.
        EXPECT_EQ(Meeting()->GetChatController()->PostChat(0, L"anyone?"), SDKERR_NOT_IN_MEETING);
        EXPECT_EQ(Meeting()->Leave(LEAVE_MEETING), SDKERR_NOT_IN_MEETING);

        recorder.events.clear();
        // Rows alternate start and join, so both paths are shown to work after an injected end.
        if (c.thenStart) {
            ASSERT_EQ(Meeting()->Start(WebApiStartRequest()), SDKERR_SUCCESS);
        } else {
            ASSERT_EQ(Meeting()->Join(JoinRequest(5550006)), SDKERR_SUCCESS);
        }
        WaitForStatus(MEETING_STATUS_IN_MEETING);
        ASSERT_NE(Meeting()->GetMeetingInfo(), nullptr);
        EXPECT_EQ(Meeting()->GetMeetingInfo()->GetMeetingNumber(), c.thenStart ? 7001002003ull : 5550006u);
        Meeting()->GetMeetingUIController()->GetMeetingUIWindowHandles(window, second);
        EXPECT_TRUE(IsWindow(window));
        // Leaving and waiting for ended leaves no meeting for the next row.
        ASSERT_EQ(Meeting()->Leave(LEAVE_MEETING), SDKERR_SUCCESS);
        WaitForStatus(MEETING_STATUS_ENDED);
    }
}

TEST_F(Flow, WaitingRoomReportsElevenThenInMeetingOnAdmission)
{
    ASSERT_EQ(SimLoadScenario(Wide(kScenarioWithMeetings).c_str()), SDKERR_SUCCESS);
    InitSdk();
    AuthenticateWith(Auth(), recorder, L"key", L"secret");
    ASSERT_EQ(Meeting()->Join(JoinRequest(444555666)), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_WAITING_ROOM);
    // Pumps for 50 ms so that an admission nobody asked for would have time to show up.
    talvero::test::PumpFor(50);
    // Only two statuses so far: connecting and waiting room.
    EXPECT_EQ(Statuses().size(), 2u) << "nobody admits the user by himself";
    ASSERT_EQ(SimInject(L"{\"event\":\"admit\"}"), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"status 1 result 0 now 1", "status 11 result 0 now 11",
                                                    "status 3 result 0 now 3"}));
}

TEST_F(Flow, SignedInStartOfAnInstantMeetingMakesTheUserHostOfANewMeeting)
{
    SignIn();
    // A signed-in start with no number asks for a new instant meeting.
    MeetingStartRequest request = {};
    request.userType = USER_TYPE_SIGNED_IN;
    request.param.signedIn.videoOff = true;
    ASSERT_EQ(Meeting()->Start(request), SDKERR_SUCCESS);
    EXPECT_TRUE(Statuses().empty());
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"status 1 result 0 now 1", "status 3 result 0 now 3"}));
    IMeetingInfo* info = Meeting()->GetMeetingInfo();
    // The new meeting gets a number of its own.
    EXPECT_NE(info->GetMeetingNumber(), 0u);
    // The topic and host name come from the signed-in account's display name.
    EXPECT_STREQ(info->GetMeetingTopic(), L"Talvero User's Fernwick Meeting");
    EXPECT_STREQ(info->GetHostName(), L"Talvero User");
    EXPECT_TRUE(Meeting()->GetParticipantsController()->GetOwnUserInfo()->IsHost());
    HWND window = nullptr, second = nullptr;
    Meeting()->GetMeetingUIController()->GetMeetingUIWindowHandles(window, second);
    talvero::test::SaveWindowScreenshot(window, L"sdk-meeting-window-host.png");

    // END_MEETING ends the meeting for everyone. Only the host may do this.
    ASSERT_EQ(Meeting()->Leave(END_MEETING), SDKERR_SUCCESS);
    // The call returns before any status changes.
    EXPECT_EQ(Meeting()->GetMeetingStatus(), MEETING_STATUS_IN_MEETING) << "the end is reported later";
    WaitForStatus(MEETING_STATUS_ENDED);
    // Four statuses: connecting, in meeting, disconnecting and ended.
    EXPECT_EQ(Statuses().size(), 4u);
    EXPECT_EQ(Statuses()[2], "status 4 result 0 now 4");
}

TEST_F(Flow, StartForAWebApiUserUsesTheRequestsUserAndNumber)
{
    Authenticate();
    ASSERT_EQ(Meeting()->Start(WebApiStartRequest()), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_EQ(Meeting()->GetMeetingInfo()->GetMeetingNumber(), 7001002003ull);
    EXPECT_STREQ(Meeting()->GetParticipantsController()->GetOwnUserInfo()->GetUserName(), L"Rita");
    // The call log shows the user type as a number and the token only as its length, 10 characters
    // here.
    EXPECT_TRUE(Called(L"Start(userType=101, userId=u-17, userAccessToken=<10 chars>, userName=Rita"));
}

TEST_F(Flow, EventsKeepTheirOrderWhenAHandlerRunsAModalLoop)
{
    Authenticate();
    std::vector<std::string> nested;
    // Runs inside the connecting event. It pumps messages itself, as a modal dialog would.
    recorder.onStatus = [&](MeetingStatusCode status) {
        if (status != MEETING_STATUS_CONNECTING)
            return;
        // A handler that shows a dialog: its own loop dispatches what follows.
        MSG msg;
        // Capped at 3000 ms so a missing event cannot hang the test.
        DWORD until = GetTickCount() + 3000;
        while (recorder.Count("status 3 ") == 0 && GetTickCount() < until) {
            if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            } else {
                Sleep(1);
            }
        }
        // Snapshot taken when the nested loop ends, normally after the in-meeting event arrived
        // inside it.
        nested = Statuses();
    };
    ASSERT_EQ(Meeting()->Join(JoinRequest(123123123)), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    // The next status was delivered inside the handler, and still after connecting, so nested
    // dispatch keeps the order.
    EXPECT_EQ(nested, (std::vector<std::string>{"status 1 result 0 now 1", "status 3 result 0 now 3"}));
}

}  // namespace
}  // namespace sdktest
