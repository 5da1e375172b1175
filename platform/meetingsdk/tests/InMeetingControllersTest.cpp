// The controllers of a meeting's participants, chat, closed captions,
// recording and far-end camera: what each call changes, the refusals, the
// events that follow, the far side's injected events and the test control
// from another process.

#include "SdkFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/PumpUntil.h"
#include "support/TestPaths.h"

namespace sdktest {
namespace {

// Meeting 111222333 has Mia as host with her video on, Bob with video on and audio unmuted, and Cy
// with a raised hand on telephone audio and no video. The refusals below rely on these flags: Cy
// cannot be co-host and has no video to stop. The account exists only for SignInAsAnn. The text
// must begin with "{", because the event-window test inserts a key right after it.
const char kScenario[] = R"({
  "appKey": "key", "appSecret": "secret",
  "accounts": [{"email": "ann@example.test", "password": "pw", "displayName": "Ann"}],
  "meetings": [
    {"number": 111222333, "topic": "Panels", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true, "present": true, "videoOn": true},
                      {"name": "Bob", "present": true, "videoOn": true, "audioMuted": false},
                      {"name": "Cy", "present": true, "handRaised": true, "telephoneAudio": true}]}
  ]
})";

// Every event of the controllers the participants' tests watch, as text.
class PanelEvents : public IMeetingAudioCtrlEvent,
                    public IMeetingVideoCtrlEvent,
                    public IClosedCaptionControllerEvent,
                    public IMeetingRecordingCtrlEvent {
public:
    // Ids and statuses are written as plain numbers, so a test builds its expected strings with
    // std::to_string of the ids it looked up. The other tests show that audio status 1 follows a
    // mute and 2 follows an unmute.
    void OnUserAudioStatusChanged(unsigned int userId, unsigned int status) override
    {
        Add("audio " + std::to_string(userId) + " " + std::to_string(status));
    }
    // These events are not checked here, so they are dropped and never show up in events.
    void OnActiveSpeakerChanged(unsigned int) override {}
    void OnHostRequestedUnmute(unsigned int) override {}
    // Judging by the tests, status 0 follows a video that starts and 1 follows a video that stops.
    void OnUserVideoStatusChanged(unsigned int userId, VideoStatus status) override
    {
        Add("video " + std::to_string(userId) + " " + std::to_string(status));
    }
    void OnSpotlightChanged(unsigned int, bool) override {}
    void OnActiveVideoUserChanged(unsigned int) override {}
    // The request is kept so that a test can answer it later; this object does not own it. Once a
    // request is answered, or its meeting has ended, calls on it return SDKERR_OBJECT_DESTROYED.
    void OnHostRequestStartVideo(IVideoStartRequest* request) override
    {
        Add("video request from " + std::to_string(request->GetSenderId()));
        videoRequests.push_back(request);
        // Cleared only by the test of pending requests; each other test gets the request accepted
        // at once.
        if (acceptVideo)
            request->Accept();
    }
    void OnActiveSpeakerVideoChanged(unsigned int) override {}
    void OnCameraControlRequest(unsigned int) override {}
    void OnCaptionSendRightChanged(bool maySend) override
    {
        Add(std::string("caption right ") + (maySend ? "on" : "off"));
    }
    // A time of 0 gives "untimed". The far side's injected caption with time 0 shows up that way,
    // while a caption the own user sends shows up as "timed".
    void OnCaptionReceived(const wchar_t* text, unsigned int senderId, INT64 time) override
    {
        Add("caption " + std::to_string(senderId) + " " + Narrow(text) + (time > 0 ? " timed" : " untimed"));
    }
    // The path can be null: the forced failure in the local-recording test records "converted no 3
    // null".
    void HandleConversionDone(bool success, int result, const wchar_t* path) override
    {
        Add(std::string("converted ") + (success ? "yes " : "no ") + std::to_string(result) + " " +
            (path ? Narrow(path) : "null"));
    }
    void HandleConversionProgress(int percent) override { Add("converting " + std::to_string(percent)); }
    // Cloud and local statuses get separate prefixes, so one list can show the order of both.
    void HandleOtherRecordingState(RecordingStatus status) override { Add("cloud " + std::to_string(status)); }
    void HandleRecordingState(RecordingStatus status) override { Add("local " + std::to_string(status)); }
    void HandleRecordPermission(bool mayRecord) override
    {
        Add(std::string("may record ") + (mayRecord ? "yes" : "no"));
    }
    // The supported layouts are recorded as their raw number, for example "layout 6". The handler
    // then adds the first video source, if a list is given, and picks the gallery layout; the call
    // log shows these as AddVideoSource(userId=5) and SelectLayout(layout=2).
    void HandleRecordingLayout(RecordingLayoutHelper* layout) override
    {
        Add("layout " + std::to_string(layout->SupportedLayouts()));
        if (layout->VideoSources())
            layout->AddVideoSource(layout->VideoSources()->GetItem(0));
        layout->SelectLayout(RECORDING_LAYOUT_GALLERY);
    }

    // A linear search for an exact match of the whole string, which suits checks whose order does
    // not matter.
    bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    std::vector<std::string> events;
    // True by default, so the host's request turns the own video on within the same event.
    bool acceptVideo = true;
    // Filled in arrival order, one entry per request, including those already accepted.
    std::vector<IVideoStartRequest*> videoRequests;

private:
    void Add(const std::string& event) { events.push_back(event); }
};

class InMeeting : public SdkTest {
protected:
    // One PanelEvents object takes the events of four controllers, so tests can compare a single
    // ordered list. The sinks are set before joining, and JoinPanels clears only recorder.events,
    // not these.
    void SetUp() override
    {
        SdkTest::SetUp();
        // The scenario has to be loaded before authentication, so the SDK sees this file's meeting
        // and account.
        ASSERT_EQ(SimLoadScenario(Wide(kScenario).c_str()), SDKERR_SUCCESS) << Narrow(SimScenarioError());
        ASSERT_NO_FATAL_FAILURE(AuthenticateCustomized());
        Meeting()->GetAudioController()->SetEventSink(&events);
        Meeting()->GetVideoController()->SetEventSink(&events);
        Meeting()->GetClosedCaptionController()->SetEventSink(&events);
        Meeting()->GetRecordingController()->SetEventSink(&events);
    }
    // Logs in with the scenario's only account and blocks until the recorded login line names Ann.
    void SignInAsAnn()
    {
        AccountLoginRequest request = {};
        request.loginType = LOGIN_TYPE_EMAIL;
        request.param.email.email = L"ann@example.test";
        request.param.email.password = L"pw";
        ASSERT_EQ(Auth()->Login(request), SDKERR_SUCCESS);
        WaitFor("login 2 Ann 0");
    }
    // Joined as a guest; as the host when host is set (Mia hands the role on).
    void JoinPanels(bool host)
    {
        ASSERT_EQ(Meeting()->Join(JoinRequest(111222333)), SDKERR_SUCCESS);
        WaitForStatus(MEETING_STATUS_IN_MEETING);
        if (host) {
            ASSERT_EQ(SimInject(L"{\"event\":\"hostChanged\",\"self\":true}"), SDKERR_SUCCESS);
            WaitFor("host changed");
            ASSERT_TRUE(Own()->IsHost());
        }
        // Drops the join and host-change lines, so later counts such as Count("host changed")
        // cover only the test's own actions.
        recorder.events.clear();
    }
    IMeetingParticipantsController* People() { return Meeting()->GetParticipantsController(); }
    // Id 0 reads as the own user here. For PostChat and MuteAudio, 0 instead means everyone.
    IUserInfo* Own() { return People()->GetUserInfo(0); }
    // Finds a user by exact current name. It returns null if nobody has the name or the list is
    // null, so once Bob is renamed only User(L"Robert") finds him.
    IUserInfo* User(const wchar_t* name)
    {
        IList<unsigned int>* ids = People()->GetParticipantsList();
        for (int i = 0; ids && i < ids->GetCount(); ++i)
            if (IUserInfo* user = People()->GetUserInfo(ids->GetItem(i));
                user && std::wstring(user->GetUserName()) == name)
                return user;
        return nullptr;
    }
    // Returns 0 when nobody has the name. Because 0 means everyone for MuteAudio and PostChat, a
    // wrong name would target the whole meeting.
    unsigned int Id(const wchar_t* name)
    {
        IUserInfo* user = User(name);
        return user ? user->GetUserId() : 0;
    }
    // The SDK's events arrive only while the message loop is pumped. Tests call this before
    // reading any event list, and it gives up after 5000 ms.
    void Settle()
    {
        talvero::test::PumpUntil([] { return SimPendingEvents() == 0; }, 5000, "the SDK's events");
    }

    PanelEvents events;
};

TEST_F(InMeeting, TheHostsActionsChangeTheMeetingAtOnceAndTellItLater)
{
    JoinPanels(true);
    // The ids are read once at the start, because Bob is renamed below and Id(L"Bob") would then
    // return 0.
    const unsigned int bob = Id(L"Bob"), cy = Id(L"Cy"), mia = Id(L"Mia");

    // The state changes inside the call: IsCoHost is already true on the next line, before any
    // event has arrived.
    ASSERT_EQ(People()->AssignCoHost(bob), SDKERR_SUCCESS);
    EXPECT_TRUE(User(L"Bob")->IsCoHost()) << "changed before the call returns";
    EXPECT_EQ(People()->CanBeCoHost(bob), SDKERR_WRONG_USAGE) << "a co-host already";
    EXPECT_EQ(People()->CanBeCoHost(cy), SDKERR_WRONG_USAGE) << "by telephone";
    EXPECT_EQ(People()->RevokeCoHost(bob), SDKERR_SUCCESS);
    EXPECT_TRUE(User(L"Cy")->IsHandRaised());
    EXPECT_EQ(People()->LowerHand(cy), SDKERR_SUCCESS);
    // Lowering a hand that is already down counts as misuse, not as a harmless repeat.
    EXPECT_EQ(People()->LowerHand(cy), SDKERR_WRONG_USAGE) << "lowered already";
    EXPECT_EQ(People()->RaiseHand(), SDKERR_WRONG_USAGE) << "the host raises no hand";
    EXPECT_EQ(People()->ChangeUserName(bob, L"Robert", false), SDKERR_SUCCESS);
    // An empty name and a 65-character name are both refused as bad parameters.
    EXPECT_EQ(People()->ChangeUserName(bob, L"", false), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(People()->ChangeUserName(bob, std::wstring(65, L'x').c_str(), false), SDKERR_INVALID_PARAMETER);
    // Expelling oneself is a bad parameter, not a missing permission.
    EXPECT_EQ(People()->ExpelUser(Own()->GetUserId()), SDKERR_INVALID_PARAMETER) << "not the own user";
    EXPECT_EQ(People()->ExpelUser(mia), SDKERR_SUCCESS);
    EXPECT_EQ(User(L"Mia"), nullptr);
    // None of the calls above has raised an event yet; they all wait for the loop to be pumped.
    EXPECT_TRUE(recorder.events.empty()) << "every event comes later";
    Settle();
    // Co-host, hand and rename changes add nothing to the recorder; only the expulsion appears.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"left 1 Mia"}))
        << "the recorder hears joins, leaves, hosts and chat only";

    // The host hands the role on and may take it back; the SDK tells both.
    ASSERT_EQ(People()->MakeHost(bob), SDKERR_SUCCESS);
    EXPECT_FALSE(Own()->IsHost());
    // Now that Bob is host, the same kind of call is refused for lack of permission.
    EXPECT_EQ(People()->ExpelUser(cy), SDKERR_NO_PERMISSION);
    bool canReclaim = false;
    EXPECT_EQ(People()->CanReclaimHost(canReclaim), SDKERR_SUCCESS);
    EXPECT_TRUE(canReclaim);
    EXPECT_EQ(People()->RaiseHand(), SDKERR_SUCCESS);
    EXPECT_TRUE(Own()->IsHandRaised());
    // Taking the role back also lowers the hand raised as a guest two calls earlier.
    EXPECT_EQ(People()->ReclaimHost(), SDKERR_SUCCESS);
    EXPECT_TRUE(Own()->IsHost());
    EXPECT_FALSE(Own()->IsHandRaised());
    // The own user is already host, so there is nothing to reclaim.
    EXPECT_EQ(People()->ReclaimHost(), SDKERR_WRONG_USAGE);
    Settle();
    // MakeHost and ReclaimHost give two reports; the join's host change was cleared by JoinPanels.
    EXPECT_EQ(recorder.Count("host changed"), 2u);

    // Every call can be refused, and every permission set by the test.
    SimFailCall(L"AssignCoHost", SDKERR_SERVICE_FAILED, 1);
    EXPECT_EQ(People()->AssignCoHost(bob), SDKERR_SERVICE_FAILED);
    EXPECT_FALSE(User(L"Robert")->IsCoHost());
    // Forces the next CanReclaimHost to report true, whatever the meeting's state.
    SimSetOutcome(L"CanReclaimHost", 1, 1);
    EXPECT_EQ(People()->CanReclaimHost(canReclaim), SDKERR_SUCCESS);
    EXPECT_TRUE(canReclaim) << "set by the test";
    // The call log shows each call with its named arguments, the booleans written as words.
    EXPECT_TRUE(Called(L"ChangeUserName(userId=" + std::to_wstring(bob) + L", userName=Robert, saveName=false)"));
}

TEST_F(InMeeting, AGuestMayActOnlyOnItself)
{
    JoinPanels(false);
    const unsigned int bob = Id(L"Bob");
    // Each entry acts on another participant or sets a right, and every controller gives the same
    // NO_PERMISSION refusal.
    for (auto refused : std::vector<std::function<SDKResult()>>{
             [&] { return People()->ExpelUser(bob); }, [&] { return People()->MakeHost(bob); },
             [&] { return People()->AssignCoHost(bob); }, [&] { return People()->LowerAllHands(); },
             [&] { return People()->ChangeUserName(bob, L"B", false); },
             [&] { return Meeting()->GetAudioController()->MuteAudio(bob, true); },
             [&] { return Meeting()->GetVideoController()->CanStopAttendeeVideo(bob); },
             [&] { return Meeting()->GetRecordingController()->GrantLocalRecording(bob); },
             [&] { return Meeting()->GetClosedCaptionController()->SetSenderRight(bob, true); }})
        EXPECT_EQ(refused(), SDKERR_NO_PERMISSION);
    // It starts as true so that the false result proves the call wrote to it.
    bool canReclaim = true;
    EXPECT_EQ(People()->CanReclaimHost(canReclaim), SDKERR_SUCCESS);
    EXPECT_FALSE(canReclaim) << "never the host";
    // A guest may rename itself, and the new name is visible at once.
    EXPECT_EQ(People()->ChangeUserName(Own()->GetUserId(), L"Annie", true), SDKERR_SUCCESS);
    EXPECT_STREQ(Own()->GetUserName(), L"Annie");
}

TEST_F(InMeeting, TheFarSidesChangesComeAsEvents)
{
    JoinPanels(false);
    // The injected events are applied in order. The hostChanged event comes last, so it lowers
    // Bob's hand and clears the co-host flag he got two events earlier.
    for (const wchar_t* event : {L"{\"event\":\"handRaised\",\"name\":\"Bob\"}",
                                 L"{\"event\":\"coHostChanged\",\"name\":\"Bob\",\"coHost\":true}",
                                 L"{\"event\":\"renamed\",\"name\":\"Cy\",\"newName\":\"Cyril\"}",
                                 L"{\"event\":\"participantAudio\",\"name\":\"Bob\",\"muted\":true}",
                                 L"{\"event\":\"participantVideo\",\"name\":\"Bob\",\"videoOn\":false}",
                                 L"{\"event\":\"hostChanged\",\"name\":\"Bob\"}"})
        ASSERT_EQ(SimInject(event), SDKERR_SUCCESS) << Narrow(event);
    // An event with a field missing is refused as it is injected and never reaches the queue.
    EXPECT_EQ(SimInject(L"{\"event\":\"renamed\",\"name\":\"Cy\"}"), SDKERR_INVALID_PARAMETER) << "no new name";
    Settle();
    // Read after Settle, because Bob's user only reflects the injected changes once they have been
    // applied.
    const unsigned int bob = Id(L"Bob");
    IUserInfo* user = User(L"Bob");
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(user->IsHandRaised()) << "the new host's hand goes down";
    EXPECT_TRUE(user->IsHost());
    EXPECT_FALSE(user->IsCoHost());
    EXPECT_TRUE(user->IsAudioMuted());
    EXPECT_FALSE(user->IsVideoOn());
    EXPECT_NE(User(L"Cyril"), nullptr);
    EXPECT_FALSE(User(L"Mia")->IsHost());
    EXPECT_STREQ(Meeting()->GetMeetingInfo()->GetHostName(), L"Bob");
    // Only the audio and video changes reach PanelEvents: Bob muted gives audio 1, and his video
    // going off gives video 1.
    EXPECT_EQ(events.events,
              (std::vector<std::string>{"audio " + std::to_string(bob) + " 1", "video " + std::to_string(bob) + " 1"}));
    EXPECT_EQ(recorder.Count("host changed"), 1u);
}

TEST_F(InMeeting, TheHostMutesEveryoneAndNewcomersWhileMuteOnEntryIsOn)
{
    JoinPanels(true);
    IMeetingAudioController* audio = Meeting()->GetAudioController();
    // With id 0 the host mutes everyone else; its own audio stays on.
    ASSERT_EQ(audio->MuteAudio(0, true), SDKERR_SUCCESS);
    EXPECT_TRUE(User(L"Bob")->IsAudioMuted());
    EXPECT_FALSE(Own()->IsAudioMuted()) << "the host keeps the own audio";
    ASSERT_EQ(audio->UnMuteAudio(0), SDKERR_SUCCESS);
    EXPECT_FALSE(User(L"Bob")->IsAudioMuted());
    // Mute on entry applies to later joiners, so Dee comes in muted even though the event says
    // audioMuted false.
    ASSERT_EQ(audio->SetMuteOnEntry(true), SDKERR_SUCCESS);
    ASSERT_EQ(SimInject(L"{\"event\":\"participantJoin\",\"name\":\"Dee\",\"audioMuted\":false}"), SDKERR_SUCCESS);
    Settle();
    ASSERT_NE(User(L"Dee"), nullptr);
    EXPECT_TRUE(User(L"Dee")->IsAudioMuted());
}

TEST_F(InMeeting, AttendeeVideoIsTheHostsToStopAndAskForAndTheHostsRequestStartsTheOwnVideo)
{
    JoinPanels(true);
    IMeetingVideoController* video = Meeting()->GetVideoController();
    const unsigned int bob = Id(L"Bob"), cy = Id(L"Cy");
    EXPECT_EQ(video->CanStopAttendeeVideo(bob), SDKERR_SUCCESS);
    // Both checks depend on the current video state: stopping needs the video on and asking needs
    // it off.
    EXPECT_EQ(video->CanStopAttendeeVideo(cy), SDKERR_WRONG_USAGE) << "Cy's video is off";
    EXPECT_EQ(video->CanAskAttendeeStartVideo(bob), SDKERR_WRONG_USAGE) << "Bob's video is on";
    ASSERT_EQ(video->StopAttendeeVideo(bob), SDKERR_SUCCESS);
    EXPECT_FALSE(User(L"Bob")->IsVideoOn());
    ASSERT_EQ(video->CanAskAttendeeStartVideo(cy), SDKERR_SUCCESS);
    ASSERT_EQ(video->AskAttendeeStartVideo(cy), SDKERR_SUCCESS);
    Settle();
    // The simulated far side agrees to the request only once the loop runs, so Cy's video changes
    // after Settle.
    EXPECT_TRUE(User(L"Cy")->IsVideoOn()) << "Cy agrees";
    EXPECT_EQ(events.events,
              (std::vector<std::string>{"video " + std::to_string(bob) + " 1", "video " + std::to_string(cy) + " 0"}));

    ASSERT_EQ(video->StopVideo(), SDKERR_SUCCESS);
    Settle();
    // The events from the stop are flushed first and then cleared, so the request is first in the
    // list.
    events.events.clear();
    ASSERT_EQ(SimInject(L"{\"event\":\"hostRequestsVideo\"}"), SDKERR_SUCCESS);
    Settle();
    EXPECT_TRUE(Own()->IsVideoOn());
    // With no sender in the event, the request comes from the current host, which here is the own
    // user.
    EXPECT_EQ(events.events.front(), "video request from " + std::to_string(Own()->GetUserId()));
    EXPECT_TRUE(Called(L"VideoRequest.Accept()"));
}

// The host may answer after the event: a request lasts until it is answered
// or its meeting ends, and a call after that is refused and marked as one on
// a destroyed object.
TEST_F(InMeeting, TheHostsVideoRequestLastsUntilItIsAnsweredOrItsMeetingEnds)
{
    JoinPanels(false);
    // The requests stay open so the test can answer each one after its event.
    events.acceptVideo = false;
    // The own video is off, so an accepted request visibly turns it on.
    ASSERT_EQ(Meeting()->GetVideoController()->StopVideo(), SDKERR_SUCCESS);
    // Three injections produce three separate request objects, each answered on its own.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(SimInject(L"{\"event\":\"hostRequestsVideo\"}"), SDKERR_SUCCESS);
    Settle();
    ASSERT_EQ(events.videoRequests.size(), 3u);
    IVideoStartRequest* accepted = events.videoRequests[0];
    IVideoStartRequest* declined = events.videoRequests[1];
    IVideoStartRequest* unanswered = events.videoRequests[2];
    EXPECT_NE(accepted, declined);
    EXPECT_EQ(accepted->GetSenderId(), Id(L"Mia"));
    EXPECT_EQ(accepted->Accept(), SDKERR_SUCCESS);
    EXPECT_TRUE(Own()->IsVideoOn());
    EXPECT_EQ(declined->Decline(), SDKERR_SUCCESS);
    // No call so far has been made on a finished request.
    EXPECT_FALSE(Called(L"CallAfterCleanUp("));

    // Any second answer, accept or decline, is refused as a call on a destroyed object.
    EXPECT_EQ(accepted->Decline(), SDKERR_OBJECT_DESTROYED) << "answered once";
    EXPECT_EQ(declined->Accept(), SDKERR_OBJECT_DESTROYED);
    // Ending the meeting also finishes the third request, which was never answered.
    ASSERT_EQ(Meeting()->Leave(LEAVE_MEETING), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_ENDED);
    EXPECT_EQ(unanswered->Accept(), SDKERR_OBJECT_DESTROYED) << "its meeting is over";
    // Each refused call leaves a log entry that names the call and the kind of object that is
    // gone.
    EXPECT_TRUE(Called(L"CallAfterCleanUp(call=VideoRequest.Decline, gone=video start request)"));
    EXPECT_TRUE(Called(L"CallAfterCleanUp(call=VideoRequest.Accept, gone=video start request)"));
}

TEST_F(InMeeting, ChatToEveryoneAndOneComesBackToTheSenderAndTheFarSideWritesInFourForms)
{
    class Chat : public IMeetingChatCtrlEvent {
    public:
        // Formats each message as sender id|sender name|receiver id|flags|text. E marks a message
        // to everyone and S the secondary form; a dash stands for a flag that is off.
        void OnChatMessageReceived(IChatMessageInfo* m, const wchar_t*) override
        {
            heard.push_back(std::to_string(m->SenderId()) + "|" + Narrow(m->SenderName()) + "|" +
                            std::to_string(m->ReceiverId()) + "|" + (m->ToEveryone() ? "E" : "-") +
                            (m->ToEveryoneSecondary() ? "S" : "-") + "|" + Narrow(m->MessageText()));
        }
        void OnChatPrivilegeChanged(unsigned int) override {}
        std::vector<std::string> heard;
    } chat;
    JoinPanels(false);
    Meeting()->GetChatController()->SetEventSink(&chat);
    const std::string own = std::to_string(Own()->GetUserId()), bob = std::to_string(Id(L"Bob"));
    IMeetingChatController* controller = Meeting()->GetChatController();
    // Receiver 0 means everyone; the message also comes back to the sender as an event.
    EXPECT_EQ(controller->PostChat(0, L"hi all"), SDKERR_SUCCESS);
    EXPECT_EQ(controller->PostChat(Id(L"Bob"), L"hi Bob"), SDKERR_SUCCESS);
    // Sending to oneself, to an unlisted id or a text of 1025 characters is refused, and none of
    // them raises an event.
    EXPECT_EQ(controller->PostChat(Own()->GetUserId(), L"me"), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(controller->PostChat(999, L"nobody"), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(controller->PostChat(0, std::wstring(1025, L'x').c_str()), SDKERR_INVALID_PARAMETER);
    SimFailCall(L"PostChat", SDKERR_SERVICE_FAILED, 1);
    EXPECT_EQ(controller->PostChat(0, L"refused"), SDKERR_SERVICE_FAILED);
    // The four kinds give everyone (E), secondary (S), private to the own user, and "self", which
    // Bob sends to himself.
    for (const wchar_t* event : {L"{\"event\":\"chatMessage\",\"from\":\"Bob\",\"text\":\"a\"}",
                                 L"{\"event\":\"chatMessage\",\"from\":\"Bob\",\"text\":\"b\",\"kind\":\"secondary\"}",
                                 L"{\"event\":\"chatMessage\",\"from\":\"Bob\",\"text\":\"c\",\"kind\":\"private\"}",
                                 L"{\"event\":\"chatMessage\",\"from\":\"Bob\",\"text\":\"d\",\"kind\":\"self\"}"})
        ASSERT_EQ(SimInject(event), SDKERR_SUCCESS);
    // A sender the meeting does not list still gets a message, under an id that is not in the
    // participant list.
    ASSERT_EQ(SimInject(L"{\"event\":\"chatMessage\",\"fromUnknown\":\"Zed\",\"text\":\"e\",\"kind\":\"private\"}"),
              SDKERR_SUCCESS);
    // An unknown kind is refused at injection and adds nothing to the seven messages heard.
    EXPECT_EQ(SimInject(L"{\"event\":\"chatMessage\",\"from\":\"Bob\",\"kind\":\"shout\"}"), SDKERR_INVALID_PARAMETER);
    Settle();
    // Two own posts plus five injected messages; the refused posts and injections add none.
    ASSERT_EQ(chat.heard.size(), 7u);
    EXPECT_EQ(chat.heard[0], own + "|Ann|0|E-|hi all");
    EXPECT_EQ(chat.heard[1], own + "|Ann|" + bob + "|--|hi Bob");
    EXPECT_EQ(chat.heard[2], bob + "|Bob|0|E-|a");
    EXPECT_EQ(chat.heard[3], bob + "|Bob|0|-S|b");
    EXPECT_EQ(chat.heard[4], bob + "|Bob|" + own + "|--|c");
    EXPECT_EQ(chat.heard[5], bob + "|Bob|" + bob + "|--|d");
    EXPECT_NE(chat.heard[6].find("|Zed|" + own + "|--|e"), std::string::npos);
    // std::stoul reads the leading digits up to the first "|", which is the sender id.
    EXPECT_EQ(People()->GetUserInfo(std::stoul(chat.heard[6])), nullptr) << "nobody the meeting lists";
}

TEST_F(InMeeting, CaptionsTakeTheHostsRightAreSentToEveryoneAndTheirHistoryIsSavedInTheRecordingFolder)
{
    // The folder is set through the setting service before joining, and GetHistoryFolder reports
    // it back.
    const std::wstring folder = talvero::test::MakeTempDir(L"captions");
    ISettingService* settings = nullptr;
    ASSERT_EQ(CreateSettingService(&settings), SDKERR_SUCCESS);
    ASSERT_EQ(settings->GetRecordingSettings()->SetRecordingFolder(folder.c_str()), SDKERR_SUCCESS);
    JoinPanels(false);
    IClosedCaptionController* cc = Meeting()->GetClosedCaptionController();
    EXPECT_TRUE(cc->CaptionSupported());
    EXPECT_FALSE(cc->MayGrantOthers());
    EXPECT_FALSE(cc->MaySendCaption());
    EXPECT_EQ(cc->SendCaption(L"no"), SDKERR_NO_PERMISSION);
    // There is no history to save until some caption has been said.
    EXPECT_FALSE(cc->MaySaveHistory()) << "nothing said yet";
    EXPECT_STREQ(cc->GetHistoryFolder(), folder.c_str());
    EXPECT_EQ(std::wstring(cc->GetThirdPartyUrl()), L"https://meet.example/closedcaption?id=111222333&lang=en-US");

    ASSERT_EQ(SimInject(L"{\"event\":\"captionRight\",\"maySend\":true}"), SDKERR_SUCCESS);
    // A caption injected without a sender comes from the host, Mia, and time 0 makes it untimed.
    ASSERT_EQ(SimInject(L"{\"event\":\"caption\",\"text\":\"Welcome\",\"time\":0}"), SDKERR_SUCCESS);
    Settle();
    EXPECT_TRUE(cc->MaySendCaption());
    // 126 characters are refused and 125 are accepted, so 125 is the longest caption that goes
    // through.
    EXPECT_EQ(cc->SendCaption(std::wstring(126, L'x').c_str()), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(cc->SendCaption(std::wstring(125, L'y').c_str()), SDKERR_SUCCESS);
    Settle();
    const std::string own = std::to_string(Own()->GetUserId());
    EXPECT_EQ(events.events, (std::vector<std::string>{"caption right on",
                                                       "caption " + std::to_string(Id(L"Mia")) + " Welcome untimed",
                                                       "caption " + own + " " + std::string(125, 'y') + " timed"}));
    EXPECT_TRUE(cc->MaySaveHistory());
    ASSERT_EQ(cc->SaveHistory(), SDKERR_SUCCESS);
    // The history file is named after the meeting number. It is read in binary so that the CRLF
    // line endings survive. Each line holds a first field, then a tab, the sender's name, a tab
    // and the text.
    std::ifstream saved(std::filesystem::path(folder + L"\\Closed captions 111222333.txt"), std::ios::binary);
    std::stringstream content;
    content << saved.rdbuf();
    EXPECT_NE(content.str().find("\tMia\tWelcome\r\n"), std::string::npos) << content.str();
    EXPECT_NE(content.str().find("\tAnn\t" + std::string(125, 'y') + "\r\n"), std::string::npos);

    // Permissions are the test's to set; the URL can be withheld.
    SimSetOutcome(L"MaySendCaption", 0, 1);
    EXPECT_FALSE(cc->MaySendCaption());
    SimFailCall(L"GetThirdPartyUrl", SDKERR_SERVICE_FAILED, 1);
    // A failed GetThirdPartyUrl returns null rather than an error code.
    EXPECT_EQ(cc->GetThirdPartyUrl(), nullptr);
    SimFailCall(L"SaveHistory", SDKERR_SERVICE_FAILED, 1);
    EXPECT_EQ(cc->SaveHistory(), SDKERR_SERVICE_FAILED);
    // The setting service is created by the test, so the test also destroys it.
    DestroySettingService(settings);
}

TEST_F(InMeeting, TheHostGivesTheCaptionRightToHimselfOrAnother)
{
    JoinPanels(true);
    IClosedCaptionController* cc = Meeting()->GetClosedCaptionController();
    EXPECT_TRUE(cc->MayGrantOthers());
    EXPECT_TRUE(cc->MayGrantTo(Id(L"Bob")));
    // An id that is not in the meeting cannot receive the right; SetSenderRight gives
    // INVALID_PARAMETER for it below.
    EXPECT_FALSE(cc->MayGrantTo(999));
    ASSERT_EQ(cc->SetSenderRight(Own()->GetUserId(), true), SDKERR_SUCCESS);
    ASSERT_EQ(cc->SetSenderRight(Id(L"Bob"), true), SDKERR_SUCCESS);
    ASSERT_EQ(cc->SetSenderRight(Own()->GetUserId(), false), SDKERR_SUCCESS);
    EXPECT_EQ(cc->SetSenderRight(999, true), SDKERR_INVALID_PARAMETER);
    Settle();
    // Granting Bob the right raises no event here; only the own user's grant and revoke do.
    EXPECT_EQ(events.events, (std::vector<std::string>{"caption right on", "caption right off"}))
        << "only the own user's right is told here";
}

TEST_F(InMeeting, LocalRecordingOfTheHostAndOfThoseItAllowsThenTheConversion)
{
    const std::wstring folder = talvero::test::MakeTempDir(L"recordings");
    JoinPanels(true);
    IMeetingRecordingController* recording = Meeting()->GetRecordingController();
    const unsigned int bob = Id(L"Bob");
    // Id 0 asks about the own user, as host; Bob needs the host's grant first.
    EXPECT_EQ(recording->MayStartRecording(false, 0), SDKERR_SUCCESS);
    EXPECT_EQ(recording->MayStartRecording(false, bob), SDKERR_NO_PERMISSION);
    EXPECT_EQ(recording->MayChangeLocalPermission(), SDKERR_SUCCESS);
    ASSERT_EQ(recording->GrantLocalRecording(bob), SDKERR_SUCCESS);
    EXPECT_EQ(recording->MayStartRecording(false, bob), SDKERR_SUCCESS);
    ASSERT_EQ(recording->RevokeLocalRecording(bob), SDKERR_SUCCESS);
    EXPECT_EQ(recording->MayStartRecording(false, bob), SDKERR_NO_PERMISSION);
    // A cloud recording needs a signed-in host; the joined user is not signed in.
    EXPECT_EQ(recording->MayStartRecording(true, 0), SDKERR_NO_PERMISSION) << "a guest's account records nothing";

    // The start time is only passed along; the call log shows it unchanged.
    INT64 time = 1700000000;
    // A folder that does not exist is refused before any recording starts.
    EXPECT_EQ(recording->StartLocal(time, L"Z:\\no such folder"), SDKERR_INVALID_PARAMETER);
    ASSERT_EQ(recording->StartLocal(time, folder.c_str()), SDKERR_SUCCESS);
    EXPECT_EQ(recording->StartLocal(time, folder.c_str()), SDKERR_WRONG_USAGE);
    ASSERT_EQ(recording->StopLocal(time), SDKERR_SUCCESS);
    EXPECT_EQ(recording->StopLocal(time), SDKERR_WRONG_USAGE);
    // The next stop's conversion is forced to fail with result 3, which ends with "converted no 3
    // null" instead of a file.
    SimSetOutcome(L"StopLocal", 3, 1);
    ASSERT_EQ(recording->StartLocal(time, folder.c_str()), SDKERR_SUCCESS);
    ASSERT_EQ(recording->StopLocal(time), SDKERR_SUCCESS);
    Settle();
    // The converted file is named after the meeting number and placed in the given folder.
    const std::string file = Narrow(folder.c_str()) + "\\Recording 111222333.mp4";
    // Each start and stop reports local 0 and then local 1. A successful conversion reports 50 and
    // 100 before its file; the failed one stops after 50.
    EXPECT_EQ(events.events, (std::vector<std::string>{"local 0", "local 1", "converting 50", "converting 100",
                                                       "converted yes 0 " + file, "local 0", "local 1", "converting 50",
                                                       "converted no 3 null"}));
    EXPECT_TRUE(Called(L"StartLocal(startTime=1700000000, folder=" + folder + L")"));
}

TEST_F(InMeeting, AGuestRecordsLocallyOnlyWhenTheHostLetsItAndCloudRecordingIsASignedInHostsOwn)
{
    const std::wstring folder = talvero::test::MakeTempDir(L"recordings");
    JoinPanels(false);
    IMeetingRecordingController* recording = Meeting()->GetRecordingController();
    INT64 time = 0;
    // A guest may not record locally until the host grants permission, and may not change that
    // permission.
    EXPECT_EQ(recording->MayStartRecording(false, 0), SDKERR_NO_PERMISSION);
    EXPECT_EQ(recording->StartLocal(time, folder.c_str()), SDKERR_NO_PERMISSION);
    EXPECT_EQ(recording->MayChangeLocalPermission(), SDKERR_NO_PERMISSION);
    ASSERT_EQ(SimInject(L"{\"event\":\"recordPermission\",\"granted\":true}"), SDKERR_SUCCESS);
    Settle();
    EXPECT_EQ(recording->MayStartRecording(false, 0), SDKERR_SUCCESS);
    EXPECT_EQ(events.events, std::vector<std::string>{"may record yes"});
    // The status 77 is passed to the handler unchanged, so it is recorded as "cloud 77".
    ASSERT_EQ(SimInject(L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":77}"), SDKERR_SUCCESS);
    // The handler answers within the event: it adds the first source, 5, and picks the gallery
    // layout.
    ASSERT_EQ(SimInject(L"{\"event\":\"recordingLayout\",\"layouts\":6,\"videoSources\":[5,6]}"), SDKERR_SUCCESS);
    Settle();
    EXPECT_EQ(events.events.back(), "layout 6");
    EXPECT_TRUE(events.Has("cloud 77"));
    EXPECT_TRUE(Called(L"RecordingLayout.AddVideoSource(userId=5)"));
    EXPECT_TRUE(Called(L"RecordingLayout.SelectLayout(layout=2)"));
}

TEST_F(InMeeting, ASignedInHostRecordsInTheCloud)
{
    SignInAsAnn();
    // Starting as a signed-in user makes the own user the host with an account, which cloud
    // recording needs.
    MeetingStartRequest start = {};
    start.userType = USER_TYPE_SIGNED_IN;
    ASSERT_EQ(Meeting()->Start(start), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    IMeetingRecordingController* recording = Meeting()->GetRecordingController();
    EXPECT_EQ(recording->MayStartRecording(true, 0), SDKERR_SUCCESS);
    // Stopping before a start and starting twice are misuse; the refused start forced below leaves
    // no status.
    EXPECT_EQ(recording->StopCloud(), SDKERR_WRONG_USAGE);
    ASSERT_EQ(recording->StartCloud(), SDKERR_SUCCESS);
    EXPECT_EQ(recording->StartCloud(), SDKERR_WRONG_USAGE);
    ASSERT_EQ(recording->StopCloud(), SDKERR_SUCCESS);
    SimFailCall(L"StartCloud", SDKERR_SERVICE_FAILED, 1);
    EXPECT_EQ(recording->StartCloud(), SDKERR_SERVICE_FAILED);
    Settle();
    // Only the successful start and stop report, as cloud 0 and then cloud 1.
    EXPECT_EQ(events.events, (std::vector<std::string>{"cloud 0", "cloud 1"}));
}

TEST_F(InMeeting, EachCameraMovementIsBegunContinuedAndEndedInOrder)
{
    JoinPanels(false);
    ICameraController* camera = Meeting()->GetVideoController()->GetCameraController();
    ASSERT_NE(camera, nullptr);
    // The camera being controlled is the host's, Mia's, whose video is on.
    EXPECT_EQ(camera->GetControlledUserId(), Id(L"Mia"));
    EXPECT_EQ(camera->BeginTurnLeft(), SDKERR_SUCCESS);
    // Only one movement may be begun at a time, and continue and end must name the movement that
    // is under way.
    EXPECT_EQ(camera->BeginZoomIn(), SDKERR_WRONG_USAGE) << "one movement at a time";
    EXPECT_EQ(camera->ContinueTurnRight(), SDKERR_WRONG_USAGE);
    EXPECT_EQ(camera->ContinueTurnLeft(), SDKERR_SUCCESS);
    EXPECT_EQ(camera->EndTurnLeft(), SDKERR_SUCCESS);
    // A movement ends once; ending it again is misuse.
    EXPECT_EQ(camera->EndTurnLeft(), SDKERR_WRONG_USAGE);
    EXPECT_EQ(camera->BeginZoomOut(), SDKERR_SUCCESS);
    EXPECT_EQ(camera->EndZoomOut(), SDKERR_SUCCESS);
    bool canControl = false;
    EXPECT_EQ(camera->CanControlCamera(canControl), SDKERR_SUCCESS);
    EXPECT_TRUE(canControl) << "Mia's video is on";
    // Forces the next check to report false, then the one after it to fail outright.
    SimSetOutcome(L"CanControlCamera", 0, 1);
    EXPECT_EQ(camera->CanControlCamera(canControl), SDKERR_SUCCESS);
    EXPECT_FALSE(canControl);
    SimFailCall(L"CanControlCamera", SDKERR_SERVICE_FAILED, 1);
    EXPECT_EQ(camera->CanControlCamera(canControl), SDKERR_SERVICE_FAILED);
    // The log also keeps refused calls, so BeginZoomIn appears even though it returned
    // WRONG_USAGE.
    const std::vector<std::wstring> log = CallLog();
    std::vector<std::wstring> moves;
    for (const std::wstring& call : log)
        if (call.rfind(L"Camera.", 0) == 0 && call.find(L"Zoom") != std::wstring::npos)
            moves.push_back(call);
    EXPECT_EQ(moves,
              (std::vector<std::wstring>{L"Camera.BeginZoomIn()", L"Camera.BeginZoomOut()", L"Camera.EndZoomOut()"}));

    ASSERT_EQ(Meeting()->Leave(LEAVE_MEETING), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_ENDED);
    // The camera controller exists only inside a meeting.
    EXPECT_EQ(Meeting()->GetVideoController()->GetCameraController(), nullptr) << "outside a meeting";
}

TEST_F(InMeeting, TheEventWindowTakesTheTestControlOnlyWhenTheScenarioSaysSo)
{
    // The window is message-only, so it is found by class under HWND_MESSAGE rather than among the
    // top-level windows.
    const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, kSimEventWindowClass, nullptr);
    ASSERT_NE(window, nullptr);
    // Sends text through WM_COPYDATA, with the control kind in dwData and the text's size in
    // bytes, without a terminating NUL.
    auto send = [&](ULONG_PTR kind, const std::string& text) {
        COPYDATASTRUCT data{kind, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
        return SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    };
    // Without testControlWindow in the scenario, requests that change something are refused, but
    // the settled query is still answered.
    EXPECT_EQ(send(SIM_CONTROL_INJECT, R"({"event":"hostEndsMeeting"})"), FALSE) << "the scenario does not say so";
    EXPECT_NE(send(SIM_CONTROL_SETTLED, "{}"), FALSE) << "a question that changes nothing is answered always";

    // Everything is reset so the scenario can be reloaded with the flag set; the new window is
    // looked up again afterwards.
    SimReset();
    ResetHandles();
    recorder.events.clear();
    std::string scenario = kScenario;
    // The key goes right after the opening brace at index 0, keeping the JSON valid.
    scenario.insert(1, "\"testControlWindow\": true,");
    ASSERT_EQ(SimLoadScenario(Wide(scenario.c_str()).c_str()), SDKERR_SUCCESS) << Narrow(SimScenarioError());
    ASSERT_NO_FATAL_FAILURE(AuthenticateCustomized());
    JoinPanels(false);
    const HWND again = FindWindowExW(HWND_MESSAGE, nullptr, kSimEventWindowClass, nullptr);
    ASSERT_NE(again, nullptr);
    COPYDATASTRUCT fail{SIM_CONTROL_FAIL_CALL, 0, nullptr};
    const std::string failText = R"({"call":"PostChat","code":6,"count":1})";
    fail.cbData = static_cast<DWORD>(failText.size());
    fail.lpData = const_cast<char*>(failText.data());
    // The failure set through the window applies to the next PostChat call, which returns the
    // error the message carries.
    EXPECT_EQ(SendMessageW(again, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&fail)), TRUE);
    EXPECT_EQ(Meeting()->GetChatController()->PostChat(0, L"hi"), SDKERR_NO_PERMISSION);
    const std::string raise = R"({"event":"handRaised","name":"Bob"})";
    COPYDATASTRUCT inject{SIM_CONTROL_INJECT, static_cast<DWORD>(raise.size()), const_cast<char*>(raise.data())};
    EXPECT_EQ(SendMessageW(again, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&inject)), TRUE);
    const std::string broken = "{not json";
    COPYDATASTRUCT bad{SIM_CONTROL_INJECT, static_cast<DWORD>(broken.size()), const_cast<char*>(broken.data())};
    // Text that is not valid JSON is refused with FALSE, the same answer as a refused request.
    EXPECT_EQ(SendMessageW(again, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&bad)), FALSE);
    // The raised hand is queued until the loop runs: not settled before, settled after.
    const std::string any = "{}";
    COPYDATASTRUCT settled{SIM_CONTROL_SETTLED, static_cast<DWORD>(any.size()), const_cast<char*>(any.data())};
    // The hand raised by the window's injection is still queued, so the query answers SIM_BUSY.
    EXPECT_EQ(SendMessageW(again, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&settled)), SIM_BUSY);
    Settle();
    EXPECT_TRUE(User(L"Bob")->IsHandRaised());
    // The settled query is repeated while pumping, because SIM_SETTLED only comes once the queue
    // is empty.
    EXPECT_TRUE(talvero::test::PumpUntil(
        [&] { return SendMessageW(again, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&settled)) == SIM_SETTLED; }, 5000,
        "the host settled"));
}

}  // namespace
}  // namespace sdktest
