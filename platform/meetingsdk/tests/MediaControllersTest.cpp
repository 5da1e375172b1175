// The own user's audio and video, the host's mute, the controllers' one
// handler each, the reconnect script and the host's end of the meeting.

#include "SdkFixture.h"

#include "support/PumpUntil.h"

namespace sdktest {
namespace {

// Meeting 111222333 has a host, Mia, plus Bob. Meeting 444555666 has only Cy and runs the scripted
// reconnect at once on joining. There is no account here, so SignIn uses its own.
const char kScenario[] = R"({
  "appKey": "key", "appSecret": "secret",
  "meetings": [
    {"number": 111222333, "topic": "Media", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true, "present": true}, {"name": "Bob", "present": true}]},
    {"number": 444555666, "topic": "Flaky line", "reconnectAfterMs": 0,
     "participants": [{"name": "Cy", "present": true}]}
  ]
})";

// Each line starts with the handler's name, so a test can see which of two registered handlers
// received an event.
class MediaEvents : public IMeetingAudioCtrlEvent, public IMeetingVideoCtrlEvent {
public:
    explicit MediaEvents(const char* name) : name_(name) {}
    void OnUserAudioStatusChanged(unsigned int userId, unsigned int status) override
    {
        events.push_back(name_ + " audio " + std::to_string(userId) + " " + std::to_string(status));
    }
    void OnActiveSpeakerChanged(unsigned int) override {}
    void OnHostRequestedUnmute(unsigned int) override {}
    void OnUserVideoStatusChanged(unsigned int userId, VideoStatus status) override
    {
        events.push_back(name_ + " video " + std::to_string(userId) + " " + std::to_string(status));
    }
    void OnSpotlightChanged(unsigned int, bool) override {}
    void OnActiveVideoUserChanged(unsigned int) override {}
    void OnHostRequestStartVideo(IVideoStartRequest*) override {}
    void OnActiveSpeakerVideoChanged(unsigned int) override {}
    void OnCameraControlRequest(unsigned int) override {}
    std::vector<std::string> events;

private:
    std::string name_;
};

class Media : public SdkTest {
protected:
    // No sinks are registered here; each test sets the ones it watches.
    void SetUp() override
    {
        SdkTest::SetUp();
        ASSERT_EQ(SimLoadScenario(Wide(kScenario).c_str()), SDKERR_SUCCESS) << Narrow(SimScenarioError());
        ASSERT_NO_FATAL_FAILURE(AuthenticateCustomized());
    }
    IUserInfo* Own() { return Meeting()->GetParticipantsController()->GetUserInfo(0); }
};

TEST_F(Media, OwnAudioAndVideoChangeAtOnceAndTheirEventsComeLater)
{
    IMeetingAudioController* audio = Meeting()->GetAudioController();
    IMeetingVideoController* video = Meeting()->GetVideoController();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(video, nullptr);
    // Before joining, the controllers exist but refuse calls with SDKERR_NOT_IN_MEETING.
    EXPECT_EQ(audio->MuteAudio(0, true), SDKERR_NOT_IN_MEETING);
    EXPECT_EQ(video->StartVideo(), SDKERR_NOT_IN_MEETING);

    MediaEvents first("first"), second("second");
    audio->SetEventSink(&first);
    video->SetEventSink(&first);
    // One handler each: a later one takes its place.
    audio->SetEventSink(&second);
    video->SetEventSink(&second);
    MeetingJoinRequest request = JoinRequest(111222333);
    // Joining with the video off makes StartVideo below an actual change.
    request.videoOff = true;
    ASSERT_EQ(Meeting()->Join(request), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    const std::string own = std::to_string(Own()->GetUserId());
    EXPECT_FALSE(Own()->IsAudioMuted()) << "joined with audio";
    EXPECT_FALSE(Own()->IsVideoOn()) << "joined with the video off";

    // The state changes inside each call, but no event arrives until the loop is pumped.
    ASSERT_EQ(audio->MuteAudio(Own()->GetUserId(), true), SDKERR_SUCCESS);
    EXPECT_TRUE(Own()->IsAudioMuted());
    ASSERT_EQ(video->StartVideo(), SDKERR_SUCCESS);
    EXPECT_TRUE(Own()->IsVideoOn());
    EXPECT_TRUE(second.events.empty()) << "nothing from inside the calls";
    ASSERT_EQ(audio->UnMuteAudio(Own()->GetUserId()), SDKERR_SUCCESS);
    ASSERT_EQ(video->StopVideo(), SDKERR_SUCCESS);
    // Four changes give four events, one per call, in call order: mute 1, start 0, unmute 2, stop
    // 1.
    talvero::test::PumpUntil([&] { return second.events.size() == 4; }, 3000, "four media events");
    EXPECT_EQ(second.events, (std::vector<std::string>{"second audio " + own + " 1", "second video " + own + " 0",
                                                       "second audio " + own + " 2", "second video " + own + " 1"}));
    EXPECT_TRUE(first.events.empty());

    SimFailCall(L"StartVideo", SDKERR_SERVICE_FAILED, 1);
    EXPECT_EQ(video->StartVideo(), SDKERR_SERVICE_FAILED);
    // The refused start leaves the video off.
    EXPECT_FALSE(Own()->IsVideoOn());
    SimFailCall(L"GetAudioController", SDKERR_SERVICE_FAILED, 1);
    // When the getter is forced to fail, it returns null rather than a controller.
    EXPECT_EQ(Meeting()->GetAudioController(), nullptr);
}

TEST_F(Media, OthersAudioIsTheHostsAndTheHostEndsTheMeetingForAll)
{
    ASSERT_EQ(Meeting()->Join(JoinRequest(111222333)), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    IMeetingParticipantsController* participants = Meeting()->GetParticipantsController();
    IList<unsigned int>* ids = participants->GetParticipantsList();
    // Three users: the own user, Mia and Bob. The test takes Mia to be at index 1.
    ASSERT_EQ(ids->GetCount(), 3);
    const unsigned int mia = ids->GetItem(1);
    EXPECT_EQ(Meeting()->GetAudioController()->MuteAudio(mia, true), SDKERR_NO_PERMISSION);
    // A guest can neither mute others nor end the meeting.
    EXPECT_EQ(Meeting()->Leave(END_MEETING), SDKERR_NO_PERMISSION) << "only the host ends it";

    SimReset();
    ResetHandles();
    recorder.events.clear();
    SignIn();  // the built-in scenario's account
    MeetingStartRequest start = {};
    start.userType = USER_TYPE_SIGNED_IN;
    ASSERT_EQ(Meeting()->Start(start), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_TRUE(Own()->IsHost());
    ASSERT_EQ(SimInject(L"{\"event\":\"participantJoin\",\"name\":\"Bob\",\"audioMuted\":false}"), SDKERR_SUCCESS);
    WaitFor("joined 1 Bob");
    participants = Meeting()->GetParticipantsController();
    // Index 0 is the own user, so the newcomer Bob is at index 1.
    const unsigned int bob = participants->GetParticipantsList()->GetItem(1);
    EXPECT_FALSE(participants->GetUserInfo(bob)->IsAudioMuted());
    // With id 0 everyone except the host is muted.
    ASSERT_EQ(Meeting()->GetAudioController()->MuteAudio(0, true), SDKERR_SUCCESS) << "the host mutes everybody";
    EXPECT_TRUE(participants->GetUserInfo(bob)->IsAudioMuted());
    EXPECT_FALSE(Own()->IsAudioMuted()) << "but himself";
    ASSERT_EQ(Meeting()->Leave(END_MEETING), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_ENDED);
    const std::vector<std::string> statuses = Statuses();
    ASSERT_GE(statuses.size(), 2u);
    // Checks the status reported just before the last one, which follows the host's END_MEETING.
    EXPECT_EQ(statuses[statuses.size() - 2], "status 4 result 0 now 4");
}

TEST_F(Media, ReconnectReportsFiveOneThreeAndKeepsTheParticipants)
{
    ASSERT_EQ(Meeting()->Join(JoinRequest(444555666)), SDKERR_SUCCESS);
    // The script reports statuses 1 and 3, then 5, then 1 and 3 again, with result 0 each time.
    talvero::test::PumpUntil([&] { return Statuses().size() == 5; }, 5000, "the reconnect");
    EXPECT_EQ(Statuses(),
              (std::vector<std::string>{"status 1 result 0 now 1", "status 3 result 0 now 3", "status 5 result 0 now 5",
                                        "status 1 result 0 now 1", "status 3 result 0 now 3"}));
    // Two users, the own user and Cy, remain after the reconnect.
    EXPECT_EQ(Meeting()->GetParticipantsController()->GetParticipantsList()->GetCount(), 2);
    // Pumping a little longer shows that the script does not start a second reconnect.
    talvero::test::PumpFor(50);
    EXPECT_EQ(Statuses().size(), 5u) << "a scripted reconnect happens once";
    ASSERT_EQ(SimInject(L"{\"event\":\"reconnect\"}"), SDKERR_SUCCESS);
    // An injected reconnect adds the same three statuses, 5, 1 and 3, bringing the count from five
    // to eight.
    talvero::test::PumpUntil([&] { return Statuses().size() == 8; }, 5000, "the injected reconnect");
}

}  // namespace
}  // namespace sdktest
