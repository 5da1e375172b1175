// The far side's events. As a test injects them: a line with a member of the
// wrong type or without one it needs is refused whole and the lines after it
// still count, whichever way it comes in. As the scenario schedules them:
// each waits for its own time, holding up neither the others nor what the
// user's own calls cause, and comes to nothing once its meeting is over.

#include "SdkFixture.h"

#include <algorithm>

#include "support/PumpUntil.h"
#include "support/TestPaths.h"

namespace sdktest {
namespace {

// One meeting in which the host and Bob are both present. The tests of this fixture also look up
// the test control window, and testControlWindow is set here for them.
const char kScenario[] = R"({
  "appKey": "key", "appSecret": "secret", "testControlWindow": true,
  "meetings": [
    {"number": 111222333, "topic": "Panels", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true, "present": true}, {"name": "Bob", "present": true}]}
  ]
})";

// Each test starts inside meeting 111222333 with the join's events already delivered and the
// recorder emptied, so it sees only what its own injections cause.
class InjectedEvents : public SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        // A fresh path in a temp directory; deleting any leftover file keeps lines from an earlier
        // run from being injected.
        injectFile = talvero::test::MakeTempDir(L"refused") + L"\\events.txt";
        DeleteFileW(injectFile.c_str());
        ASSERT_EQ(SimLoadScenario(Wide(kScenario).c_str()), SDKERR_SUCCESS) << Narrow(SimScenarioError());
        // The variable is set only around authentication and removed right after, so it cannot
        // reach fixtures that never asked for an inject file.
        ASSERT_TRUE(SetEnvironmentVariableW(L"TALVERO_SDK_INJECT_FILE", injectFile.c_str()));
        ASSERT_NO_FATAL_FAILURE(AuthenticateCustomized());
        SetEnvironmentVariableW(L"TALVERO_SDK_INJECT_FILE", nullptr);
        ASSERT_EQ(Meeting()->Join(JoinRequest(111222333)), SDKERR_SUCCESS);
        WaitForStatus(MEETING_STATUS_IN_MEETING);
        // The recorder is cleared only once nothing is pending, so no late event of the join lands
        // in a test's expected list.
        talvero::test::PumpUntil([] { return SimPendingEvents() == 0; }, 5000, "the join's events");
        recorder.events.clear();
    }
    // Walks the participant list and returns the first user named Bob. It returns null when the
    // list is null or Bob is absent.
    IUserInfo* Bob()
    {
        IList<unsigned int>* ids = Meeting()->GetParticipantsController()->GetParticipantsList();
        for (int i = 0; ids && i < ids->GetCount(); ++i)
            if (IUserInfo* user = Meeting()->GetParticipantsController()->GetUserInfo(ids->GetItem(i));
                user && std::wstring(user->GetUserName()) == L"Bob")
                return user;
        return nullptr;
    }

    std::wstring injectFile;
};

// Each line either mistypes a member that its event reads or leaves out one that the event needs.
// A refused event must also queue nothing. The good chat line at the end proves that refusals
// leave injection working. Bob's host and hand flags and the unchanged meeting status show that
// the refused hostChanged, handRaised and meetingStatus lines had no partial effect.
TEST_F(InjectedEvents, AMemberOfTheWrongTypeOrAMissingOneRefusesTheWholeEventAndTheNextStillCounts)
{
    // Every kind of event that has members, each member it reads once
    // mistyped, and what an event cannot do without left out.
    const char* const refused[] = {
        R"({"event":5})",
        R"({"event":"participantJoin"})",
        R"({"event":"participantJoin","name":5})",
        R"({"event":"participantJoin","name":"Zoe","host":"yes"})",
        R"({"event":"participantJoin","name":"Zoe","videoOn":1})",
        R"({"event":"participantJoin","name":"Zoe","audioMuted":null})",
        R"({"event":"participantLeave"})",
        R"({"event":"participantLeave","name":5})",
        R"({"event":"participantLeave","userId":"16778243"})",
        R"({"event":"participantLeave","userId":-1})",
        R"({"event":"participantLeave","userId":1.5})",
        R"({"event":"meetingStatus"})",
        R"({"event":"meetingStatus","status":"5"})",
        R"({"event":"meetingStatus","status":-5})",
        R"({"event":"meetingStatus","status":5,"result":"x"})",
        R"({"event":"meetingStatus","status":5,"result":4294967296})",
        R"({"event":"authResult"})",
        R"({"event":"authResult","result":"0"})",
        R"({"event":"chatMessage","from":"Mia","text":"x","kind":5})",
        R"({"event":"chatMessage","from":"Mia","text":"x","toEveryone":"no"})",
        R"({"event":"chatMessage","from":5,"text":"x"})",
        R"({"event":"chatMessage","fromUnknown":["Zed"],"text":"x"})",
        R"({"event":"chatMessage","from":"Mia","text":5})",
        R"({"event":"chatMessage","from":"Mia"})",
        R"({"event":"chatMessage","text":"x"})",
        R"({"event":"hostChanged"})",
        R"({"event":"hostChanged","self":"yes"})",
        R"({"event":"hostChanged","name":5})",
        R"({"event":"handRaised","name":"Bob","raised":"no"})",
        R"({"event":"coHostChanged","name":"Bob","coHost":1})",
        R"({"event":"renamed","name":"Bob"})",
        R"({"event":"renamed","name":"Bob","newName":5})",
        R"({"event":"participantAudio","muted":false})",
        R"({"event":"participantAudio","name":"Bob","muted":"no"})",
        R"({"event":"participantVideo","name":"Bob","videoOn":0})",
        R"({"event":"captionRight","maySend":"yes"})",
        R"({"event":"caption"})",
        R"({"event":"caption","text":5})",
        R"({"event":"caption","text":"x","from":5})",
        R"({"event":"caption","text":"x","time":"now"})",
        R"({"event":"recordPermission","granted":1})",
        R"({"event":"recordingStatus","which":5,"status":1})",
        R"({"event":"recordingStatus","which":"local"})",
        R"({"event":"recordingStatus","which":"local","status":"1"})",
        R"({"event":"conversionDone","success":"no"})",
        R"({"event":"conversionDone","result":"3"})",
        R"({"event":"conversionDone","path":5})",
        R"({"event":"recordingLayout","layouts":"6"})",
        R"({"event":"recordingLayout","videoSources":5})",
        R"({"event":"recordingLayout","videoSources":[16778242,"16778243"]})",
        R"({"event":"recordingLayout","mainVideoCandidates":[-1]})",
        R"({"event":"recordingLayout","share":"no"})",
        R"({"event":"recordingLayout","active":1})",
        R"({"event":"meetingText","result":"1"})",
        R"({"event":"meetingText","meetingNumber":"5"})",
        R"({"event":"meetingText","text":5})",
        R"({"event":"shareStart"})",
        R"({"event":"shareStart","name":"Bob","kind":5})",
        R"({"event":"shareStart","name":"Bob","title":5})",
        R"({"event":"shareStop","userId":"16778243"})",
        R"({"event":"requestControl","name":5})",
        R"({"event":"controlAnswer","name":"Bob"})",
        R"({"event":"controlAnswer","name":"Bob","grant":"yes"})",
        R"({"event":"revokeControl"})",
        R"({"event":"sharePermissions","mayAnnotate":1})",
        R"({"event":"micList"})",
        R"({"event":"speakerList","devices":7})",
        R"({"event":"cameraList","devices":[{"id":5,"name":"C"}]})",
        R"({"event":"audioVolume","mic":"30"})",
        R"({"event":"audioVolume","speaker":true})",
        R"({"event":"audioTestStatus"})",
        R"({"event":"audioTestStatus","status":"1"})",
    };
    for (const char* line : refused) {
        // Labels any failure inside this iteration with the line that caused it.
        SCOPED_TRACE(line);
        EXPECT_EQ(SimInject(Wide(line).c_str()), SDKERR_INVALID_PARAMETER);
        EXPECT_EQ(SimPendingEvents(), 0) << "nothing of a refused event goes out";
    }
    ASSERT_EQ(SimInject(L"{\"event\":\"chatMessage\",\"from\":\"Bob\",\"text\":\"still heard\"}"), SDKERR_SUCCESS);
    WaitFor("chat Bob: still heard");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"chat Bob: still heard"}));
    ASSERT_NE(Bob(), nullptr);
    EXPECT_FALSE(Bob()->IsHost());
    EXPECT_FALSE(Bob()->IsHandRaised());
    EXPECT_EQ(Meeting()->GetMeetingStatus(), MEETING_STATUS_IN_MEETING);
}

// The same refusals arrive two other ways: as lines appended to the inject file, and as
// WM_COPYDATA messages to the control window. Refused file lines are reported through the Refused
// call, and the next line still counts. Refused control messages answer FALSE and install nothing.
TEST_F(InjectedEvents, ARefusedLineOfTheFileOrOfTheTestControlIsSkippedAndTheProgramGoesOn)
{
    const std::string lines[] = {R"({"event":"chatMessage","from":"Mia","text":"x","kind":5})",
                                 R"({"event":"meetingStatus","status":5,"result":"x"})",
                                 R"({"event":"recordingStatus","which":5,"status":1})"};
    for (const std::string& line : lines)
        AppendToFile(injectFile, line + "\n");
    // The good line comes after the bad ones. Waiting for its chat only bounds the Refused checks
    // below if the file is read in order.
    AppendToFile(injectFile, "{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"from the file\"}\n");
    WaitFor("chat Mia: from the file");
    for (const std::string& line : lines)
        EXPECT_TRUE(Called(L"InjectFile.Refused(line=" + Wide(line.c_str()) + L")")) << line;
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"chat Mia: from the file"}));

    // HWND_MESSAGE limits the search to message-only windows.
    const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, kSimEventWindowClass, nullptr);
    ASSERT_NE(window, nullptr);
    // dwData carries the control kind, and cbData is the text's byte count without a terminator.
    // SendMessageW returns the window procedure's answer synchronously.
    auto send = [&](ULONG_PTR kind, const std::string& text) {
        COPYDATASTRUCT data{kind, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
        return SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    };
    for (const std::string& line : lines)
        EXPECT_EQ(send(SIM_CONTROL_INJECT, line), FALSE) << line;
    // Each of these four rules is refused, so none may take effect.
    EXPECT_EQ(send(SIM_CONTROL_FAIL_CALL, R"({"call":"PostChat","count":"1"})"), FALSE);
    EXPECT_EQ(send(SIM_CONTROL_FAIL_CALL, R"({"call":"PostChat","code":"6"})"), FALSE);
    EXPECT_EQ(send(SIM_CONTROL_SET_OUTCOME, R"({"call":"CanReclaimHost","result":true})"), FALSE);
    EXPECT_EQ(send(SIM_CONTROL_FAIL_CALL, R"({"call":7})"), FALSE);
    // Succeeds only because none of the refused rules installed a failure.
    EXPECT_EQ(Meeting()->GetChatController()->PostChat(0, L"mine"), SDKERR_SUCCESS) << "no refusal was set";
    // The same rule with well-typed members is accepted, and the next PostChat returns the refusal
    // it asks for.
    EXPECT_EQ(send(SIM_CONTROL_FAIL_CALL, R"({"call":"PostChat","code":6,"count":1})"), TRUE);
    EXPECT_EQ(Meeting()->GetChatController()->PostChat(0, L"refused"), SDKERR_NO_PERMISSION);
}

// Due long after anything a test does: only an event made to wait for it
// would be held up.
const std::string kMuchLaterMs = "600000";

// Builds a scenario from caller-supplied meeting objects with no inject file and no control
// window, so every far-side event here comes from the scenario's own timings.
class ScheduledEvents : public SdkTest {
protected:
    void StartWith(const std::string& meetings)
    {
        // The caller passes comma-separated meeting objects, and they are spliced into the
        // meetings array as given.
        const std::string scenario = R"({"appKey": "key", "appSecret": "secret", "meetings": [)" + meetings + "]}";
        ASSERT_EQ(SimLoadScenario(Wide(scenario.c_str()).c_str()), SDKERR_SUCCESS) << Narrow(SimScenarioError());
        ASSERT_NO_FATAL_FAILURE(AuthenticateCustomized());
    }
    void JoinAndWaitFor(UINT64 number, MeetingStatusCode status)
    {
        ASSERT_EQ(Meeting()->Join(JoinRequest(number)), SDKERR_SUCCESS);
        WaitForStatus(status);
    }
    void LeaveAndWaitForTheEnd()
    {
        // Counting before leaving makes the wait need a new "status 7 " line, so an earlier
        // meeting's line cannot satisfy it.
        const size_t ended = recorder.Count("status 7 ");
        ASSERT_EQ(Meeting()->Leave(LEAVE_MEETING), SDKERR_SUCCESS);
        talvero::test::PumpUntil([&] { return recorder.Count("status 7 ") > ended; }, 5000, "the end of the meeting");
    }
};

// Late's arrival and the second meeting's admission are both due kMuchLaterMs after their start.
// The chat answer, the leave and the second join must still complete promptly.
TEST_F(ScheduledEvents, TheUsersOwnCallsAreAnsweredWhileAFarSideEventWaitsForItsTime)
{
    StartWith(R"({"number": 111222333, "participants": [{"name": "Mia", "host": true, "present": true},
                                                        {"name": "Late", "joinAfterMs": )" +
              kMuchLaterMs + R"(}]},
                 {"number": 222333444, "waitingRoom": true, "admitAfterMs": )" +
              kMuchLaterMs + "}");
    JoinAndWaitFor(111222333, MEETING_STATUS_IN_MEETING);
    ASSERT_EQ(Meeting()->GetChatController()->PostChat(0, L"now"), SDKERR_SUCCESS);
    WaitFor("chat Ann: now");
    LeaveAndWaitForTheEnd();
    JoinAndWaitFor(222333444, MEETING_STATUS_IN_WAITING_ROOM);
    LeaveAndWaitForTheEnd();

    // The second meeting stops at the waiting-room status: the pending admission has not let the
    // user in.
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"status 1 result 0 now 1", "status 3 result 0 now 3",
                                                    "status 4 result 0 now 4", "status 7 result 0 now 7",
                                                    "status 1 result 0 now 1", "status 11 result 0 now 11",
                                                    "status 4 result 0 now 4", "status 7 result 0 now 7"}));
    EXPECT_EQ(recorder.Count("joined "), 0u);
    // Both timed events are still queued after both leaves, so neither was dropped early nor
    // delivered.
    EXPECT_EQ(SimPendingEvents(), 2) << "the participant and the admission still wait for their time";
}

// Checks that due time alone sets the order, with listing order breaking ties, and that one
// far-off event at the head does not block the rest.
TEST_F(ScheduledEvents, ManyDueWithinASecondComeInTheOrderOfTheirTimeAndNoneWaitsForALaterOne)
{
    // Listed against the order of their time: five times a quarter of a second
    // apart, a hundred participants at each, after one due much later.
    struct Arrival {
        int dueMs;
        std::string name;
    };
    std::vector<Arrival> arrivals;
    // Late is listed first but is due much later. If delivery waited on the first-listed event,
    // all five hundred would be held.
    std::string participants = R"({"name": "Late", "joinAfterMs": )" + kMuchLaterMs + "}";
    for (int i = 0; i < 500; ++i) {
        // Due times run down within each group of five. For example, i=0 gives (4-0)*250=1000 ms,
        // i=1 gives 750, i=4 gives 0, and i=5 gives 1000 again.
        arrivals.push_back({(4 - i % 5) * 250, "P" + std::to_string(i)});
        participants += R"(, {"name": ")" + arrivals.back().name + R"(", "joinAfterMs": )" +
                        std::to_string(arrivals.back().dueMs) + "}";
    }
    StartWith(R"({"number": 111222333, "participants": [)" + participants + "]}");
    JoinAndWaitFor(111222333, MEETING_STATUS_IN_MEETING);
    // Waits for all five hundred joins, with a generous 30-second bound.
    talvero::test::PumpUntil([&] { return recorder.Count("joined ") == arrivals.size(); }, 30000,
                             "the five hundred participants");

    // stable_sort keeps listing order among equal times: P4, P9 … P499 are due at 0, then P3, P8 …
    // at 250, and so on. The test expects delivery in exactly that order.
    std::stable_sort(arrivals.begin(), arrivals.end(),
                     [](const Arrival& a, const Arrival& b) { return a.dueMs < b.dueMs; });
    std::vector<std::string> expected, joined;
    for (const Arrival& arrival : arrivals)
        expected.push_back("joined 1 " + arrival.name);
    for (const std::string& event : recorder.events)
        if (event.rfind("joined ", 0) == 0)
            joined.push_back(event);
    EXPECT_EQ(joined, expected);
    LeaveAndWaitForTheEnd();
    // Even after all the others and the leave, Late never joined.
    EXPECT_FALSE(recorder.Has("joined 1 Late"));
}

// Gone's join in the first meeting and the admission in the second are due 300 ms after their
// meetings start. The user leaves each meeting before checking, and then waits in a third
// meeting's waiting room.
TEST_F(ScheduledEvents, WhatTheFarSideWasToDoInAMeetingThatIsOverComesToNothingInTheNext)
{
    StartWith(R"({"number": 111222333, "participants": [{"name": "Gone", "joinAfterMs": 300}]},
                 {"number": 222333444, "waitingRoom": true, "admitAfterMs": 300},
                 {"number": 333444555, "waitingRoom": true})");
    JoinAndWaitFor(111222333, MEETING_STATUS_IN_MEETING);
    LeaveAndWaitForTheEnd();
    // Clearing here makes the status list below begin with the second meeting.
    recorder.events.clear();
    JoinAndWaitFor(222333444, MEETING_STATUS_IN_WAITING_ROOM);
    LeaveAndWaitForTheEnd();
    JoinAndWaitFor(333444555, MEETING_STATUS_IN_WAITING_ROOM);
    // Pending reaching zero means the earlier meetings' events have left the queue. The assertions
    // that follow show they left without a join or an admission.
    talvero::test::PumpUntil([] { return SimPendingEvents() == 0; }, 5000, "the earlier meetings' far-side events");

    EXPECT_EQ(Statuses(), (std::vector<std::string>{"status 1 result 0 now 1", "status 11 result 0 now 11",
                                                    "status 4 result 0 now 4", "status 7 result 0 now 7",
                                                    "status 1 result 0 now 1", "status 11 result 0 now 11"}));
    // Gone never joined anywhere, including the current meeting.
    EXPECT_EQ(recorder.Count("joined "), 0u);
    EXPECT_EQ(Meeting()->GetMeetingStatus(), MEETING_STATUS_IN_WAITING_ROOM) << "nobody admitted the user";
}

}  // namespace
}  // namespace sdktest
