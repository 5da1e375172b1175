/*
 * Tests SDKInterfaceWrap, the access point between the program and the SDK, against a simulated
 * SDK. RoutingTest subscribes one recording listener to each event pool, then calls the access
 * point through its SDK event bases and checks in g_calls which listeners heard each event and in
 * what order. SdkAccessTest resets the simulation around each test and reads its call log to check
 * when services and controllers are created, which event sinks are set and the order of cleanup;
 * it also covers CSDKLastErrorHelper. GetInst hands every test the same access point, so each
 * subscription is reset and Cleanup runs before a test ends, keeping events from reaching a
 * destroyed listener or a later test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "sdk/SDKInterfaceWrap.h"
#include "sdk/SDKLastErrorHelper.h"
#include "common/InstallSettings.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/TestPaths.h"

using namespace ZOVIDER;

namespace {

// Every listener appends "pool.event" here in delivery order. Fixtures and Route clear it, so it
// holds only what one action produced.
std::vector<std::string> g_calls;

void Heard(const char* who, const std::string& what)
{
    g_calls.push_back(std::string(who) + "." + what);
}

// Each listener records its pool name and the event; status events add the code, so
// MEETING_STATUS_IN_MEETING is recorded as "meeting.status3" in the routing test.
class MeetingListener : public IMeetingServiceEvent {
public:
    void OnMeetingStatusChanged(MeetingStatusCode status, int) override
    {
        Heard("meeting", "status" + std::to_string(status));
    }
    void OnStatisticsWarning(int) override { Heard("meeting", "warning"); }
    void OnMeetingNotice(unsigned int, int, const wchar_t*) override { Heard("meeting", "notice"); }
    void OnMeetingTopicChanged(const wchar_t*) override { Heard("meeting", "topic"); }
};

class AuthListener : public IAuthServiceEvent {
public:
    void OnAuthResult(AuthResult result) override { Heard("auth", "result" + std::to_string(result)); }
    void OnAccountNotice(unsigned int, const wchar_t*) override { Heard("auth", "notice"); }
    void OnLoginResult(LoginStatus, IAccountInfo*, LoginFailReason) override { Heard("auth", "login"); }
    void OnLogout() override { Heard("auth", "logout"); }
    void OnIdentityExpired() override { Heard("auth", "expired"); }
    void OnSessionWillExpire() override { Heard("auth", "willExpire"); }
};

class PreMeetingListener : public IPreMeetingServiceEvent {
public:
    void OnMeetingListResult(int, IList<UINT64>*) override { Heard("premeeting", "list"); }
    void OnScheduleOrEditResult(int, UINT64) override { Heard("premeeting", "schedule"); }
    void OnDeleteMeetingResult(int) override { Heard("premeeting", "delete"); }
    void OnMeetingTextResult(int, UINT64, const wchar_t*) override { Heard("premeeting", "text"); }
};

class ChatListener : public IMeetingChatCtrlEvent {
public:
    void OnChatMessageReceived(IChatMessageInfo*, const wchar_t*) override { Heard("chat", "message"); }
    void OnChatPrivilegeChanged(unsigned int) override { Heard("chat", "privilege"); }
};

class CaptionListener : public IClosedCaptionControllerEvent {
public:
    void OnCaptionSendRightChanged(bool) override { Heard("caption", "right"); }
    void OnCaptionReceived(const wchar_t*, unsigned int, INT64) override { Heard("caption", "received"); }
};

class VideoListener : public IMeetingVideoCtrlEvent {
public:
    void OnUserVideoStatusChanged(unsigned int, VideoStatus) override { Heard("video", "status"); }
    void OnSpotlightChanged(unsigned int, bool) override { Heard("video", "spotlight"); }
    void OnActiveVideoUserChanged(unsigned int) override { Heard("video", "activeUser"); }
    void OnHostRequestStartVideo(IVideoStartRequest*) override { Heard("video", "request"); }
    void OnActiveSpeakerVideoChanged(unsigned int) override { Heard("video", "speaker"); }
    void OnCameraControlRequest(unsigned int) override { Heard("video", "camera"); }
};

class ParticipantsListener : public IMeetingParticipantsCtrlEvent {
public:
    void OnParticipantsJoined(IList<unsigned int>*, const wchar_t*) override { Heard("participants", "joined"); }
    void OnParticipantsLeft(IList<unsigned int>*, const wchar_t*) override { Heard("participants", "left"); }
    void OnHostChanged(unsigned int) override { Heard("participants", "host"); }
    void OnHandStateChanged(unsigned int, bool) override { Heard("participants", "hand"); }
    void OnUserNameChanged(unsigned int, const wchar_t*) override { Heard("participants", "name"); }
    void OnCoHostChanged(unsigned int, bool) override { Heard("participants", "cohost"); }
};

// The in-meeting hub as the pools see it: every operation of its thirteen bases.
class InMeetingListener : public ISDKInMeetingServiceMgrEvent {
public:
    // Records under "inmeeting" so a test can tell a delivery through this hub from one through a
    // pool listener for the same event.
    void OnMeetingStatusChanged(MeetingStatusCode status, int) override
    {
        Heard("inmeeting", "status" + std::to_string(status));
    }
    void OnStatisticsWarning(int) override { Heard("inmeeting", "warning"); }
    void OnMeetingNotice(unsigned int, int, const wchar_t*) override { Heard("inmeeting", "notice"); }
    void OnMeetingTopicChanged(const wchar_t*) override { Heard("inmeeting", "topic"); }
    void OnUserAudioStatusChanged(unsigned int, unsigned int) override { Heard("inmeeting", "audio"); }
    void OnActiveSpeakerChanged(unsigned int) override { Heard("inmeeting", "audioSpeaker"); }
    void OnHostRequestedUnmute(unsigned int) override { Heard("inmeeting", "unmute"); }
    void OnChatMessageReceived(IChatMessageInfo*, const wchar_t*) override { Heard("inmeeting", "chat"); }
    void OnChatPrivilegeChanged(unsigned int) override { Heard("inmeeting", "chatPrivilege"); }
    void OnParticipantsJoined(IList<unsigned int>*, const wchar_t*) override { Heard("inmeeting", "joined"); }
    void OnParticipantsLeft(IList<unsigned int>*, const wchar_t*) override { Heard("inmeeting", "left"); }
    void OnHostChanged(unsigned int) override { Heard("inmeeting", "host"); }
    void OnHandStateChanged(unsigned int, bool) override { Heard("inmeeting", "hand"); }
    void OnUserNameChanged(unsigned int, const wchar_t*) override { Heard("inmeeting", "name"); }
    void OnCoHostChanged(unsigned int, bool) override { Heard("inmeeting", "cohost"); }
    void HandleConversionDone(bool, int, const wchar_t*) override { Heard("inmeeting", "conversion"); }
    void HandleConversionProgress(int) override { Heard("inmeeting", "progress"); }
    void HandleOtherRecordingState(RecordingStatus) override { Heard("inmeeting", "otherRecording"); }
    void HandleRecordingState(RecordingStatus) override { Heard("inmeeting", "recording"); }
    void HandleRecordPermission(bool) override { Heard("inmeeting", "recordPermission"); }
    void HandleRecordingLayout(RecordingLayoutHelper*) override { Heard("inmeeting", "recordLayout"); }
    void OnRemoteControlStatus(RemoteControlStatus, unsigned int) override { Heard("inmeeting", "remote"); }
    void OnSharingStatus(SharingStatus, unsigned int) override { Heard("inmeeting", "sharing"); }
    void OnShareLockChanged(bool) override { Heard("inmeeting", "shareLock"); }
    void OnShareContentChanged(unsigned int) override { Heard("inmeeting", "shareContent"); }
    void OnMultiShareChanged(bool) override { Heard("inmeeting", "multiShare"); }
    void OnUserVideoStatusChanged(unsigned int, VideoStatus) override { Heard("inmeeting", "video"); }
    void OnSpotlightChanged(unsigned int, bool) override { Heard("inmeeting", "spotlight"); }
    void OnActiveVideoUserChanged(unsigned int) override { Heard("inmeeting", "activeUser"); }
    void OnHostRequestStartVideo(IVideoStartRequest*) override { Heard("inmeeting", "videoRequest"); }
    void OnActiveSpeakerVideoChanged(unsigned int) override { Heard("inmeeting", "videoSpeaker"); }
    void OnCameraControlRequest(unsigned int) override { Heard("inmeeting", "camera"); }
    void OnInviteButtonClicked(bool&) override { Heard("inmeeting", "invite"); }
    void OnShareButtonClicked() override { Heard("inmeeting", "shareButton"); }
    void OnEndButtonClicked() override { Heard("inmeeting", "end"); }
    void OnParticipantsButtonClicked() override { Heard("inmeeting", "participantsButton"); }
    void OnChatButtonClicked() override { Heard("inmeeting", "chatButton"); }
    void OnRecordButtonClicked() override { Heard("inmeeting", "recordButton"); }
    void OnFullScreenButtonClicked() override { Heard("inmeeting", "fullScreen"); }
    void OnCustomMenuItemClicked(unsigned int, unsigned int) override { Heard("inmeeting", "menu"); }
    void OnMeetingWindowShown() override { Heard("inmeeting", "shown"); }
    void OnMeetingWindowClosed() override { Heard("inmeeting", "closed"); }
    void OnAudioLevels(unsigned int, unsigned int) override { Heard("inmeeting", "levels"); }
    void OnNoAudioDevice(bool) override { Heard("inmeeting", "noAudio"); }
    void OnAudioTestStatus(int, bool&) override { Heard("inmeeting", "audioTest"); }
    void OnAudioVolumeChanged() override { Heard("inmeeting", "volume"); }
    void OnNoVideoDevice() override { Heard("inmeeting", "noVideo"); }
    void OnVideoDeviceChanged() override { Heard("inmeeting", "videoDevice"); }
    void OnNoPreviewWindow() override { Heard("inmeeting", "noPreview"); }
    void OnCaptionSendRightChanged(bool) override { Heard("inmeeting", "captionRight"); }
    void OnCaptionReceived(const wchar_t*, unsigned int, INT64) override { Heard("inmeeting", "caption"); }
    void OnAnnotationObjectDestroyed(ICustomizedAnnotationObject*) override { Heard("inmeeting", "annotation"); }
    void OnAnnotationStatusChanged(ShareRender*, int) override { Heard("inmeeting", "annotationStatus"); }
};

// Every pool of the access point with one listener; all leave again at the end.
class RoutingTest : public ::testing::Test {
protected:
    // Subscribes one listener per pool; each subscription lasts until its Reset.
    void SetUp() override
    {
        g_calls.clear();
        authEvents = wrap.Subscribe<IAuthServiceEvent>(&auth);
        meetingEvents = wrap.Subscribe<IMeetingServiceEvent>(&meeting);
        preMeetingEvents = wrap.Subscribe<IPreMeetingServiceEvent>(&preMeeting);
        inMeetingEvents = wrap.Subscribe<ISDKInMeetingServiceMgrEvent>(&inMeeting);
        chatEvents = wrap.Subscribe<IMeetingChatCtrlEvent>(&chat);
        captionEvents = wrap.Subscribe<IClosedCaptionControllerEvent>(&caption);
        videoEvents = wrap.Subscribe<IMeetingVideoCtrlEvent>(&video);
        participantsEvents = wrap.Subscribe<IMeetingParticipantsCtrlEvent>(&participants);
    }
    // Resets every subscription before the fixture's listeners are destroyed, because the shared
    // access point outlives the fixture.
    void TearDown() override
    {
        authEvents.Reset();
        meetingEvents.Reset();
        preMeetingEvents.Reset();
        inMeetingEvents.Reset();
        chatEvents.Reset();
        captionEvents.Reset();
        videoEvents.Reset();
        participantsEvents.Reset();
    }
    // What one event, delivered as the SDK delivers it (to the access point's base), reached.
    template <typename Deliver>
    std::vector<std::string> Route(Deliver deliver)
    {
        // The log is read straight after deliver returns, so only events delivered during that
        // call are counted.
        g_calls.clear();
        deliver();
        return g_calls;
    }

    // The same object in every test, which is why SetUp and TearDown subscribe and reset around
    // each test.
    SDKInterfaceWrap& wrap = SDKInterfaceWrap::GetInst();
    AuthListener auth;
    MeetingListener meeting;
    PreMeetingListener preMeeting;
    InMeetingListener inMeeting;
    ChatListener chat;
    CaptionListener caption;
    VideoListener video;
    ParticipantsListener participants;
    PoolSubscription<IAuthServiceEvent> authEvents;
    PoolSubscription<IMeetingServiceEvent> meetingEvents;
    PoolSubscription<IPreMeetingServiceEvent> preMeetingEvents;
    PoolSubscription<ISDKInMeetingServiceMgrEvent> inMeetingEvents;
    PoolSubscription<IMeetingChatCtrlEvent> chatEvents;
    PoolSubscription<IClosedCaptionControllerEvent> captionEvents;
    PoolSubscription<IMeetingVideoCtrlEvent> videoEvents;
    PoolSubscription<IMeetingParticipantsCtrlEvent> participantsEvents;
};

using Calls = std::vector<std::string>;

// The access point in front of the simulated SDK, fresh for each test.
class SdkAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts each test from a fresh simulation, which the call counts below depend on.
        SimReset();
        g_calls.clear();
    }
    void TearDown() override
    {
        // Cleanup runs before SimReset so the access point destroys its services while the
        // simulation still holds them.
        wrap.Cleanup();
        SimReset();
    }

    // Builds an InitParam with the given optional feature bits; OPTIONAL_FEATURE_CUSTOMIZED_UI
    // turns on customized UI mode.
    static InitParam Record(unsigned int features = 0)
    {
        InitParam param{};
        param.webDomain = L"https://meeting.talvero.test";
        param.resourceModule = reinterpret_cast<HMODULE>(-1);
        param.sdkLanguage = SDK_LANGUAGE_ENGLISH;
        param.optionalFeatures = features;
        return param;
    }

    void InitSdk(unsigned int features = 0)
    {
        InitParam param = Record(features);
        // Init returns 0 on success; the failed-init test shows a failure code coming back
        // instead.
        ASSERT_EQ(wrap.Init(param), 0u);
    }

    // The SDK's call log, one "Name(arg=value, ...)" an entry.
    static std::vector<std::wstring> CallLog() { return talvero::test::SimCallLogEntries(); }

    // How many entries of the call log start with prefix.
    static int Called(const std::wstring& prefix)
    {
        int count = 0;
        // Counting by prefix with the opening bracket, as in "InitSDK(", matches only that call
        // name and no longer name that merely begins with it.
        for (const std::wstring& entry : CallLog())
            count += entry.starts_with(prefix) ? 1 : 0;
        return count;
    }

    // The names of the calls, in order, that start with one of the prefixes.
    static std::vector<std::wstring> CallsStartingWith(std::initializer_list<const wchar_t*> prefixes)
    {
        std::vector<std::wstring> calls;
        for (const std::wstring& entry : CallLog()) {
            for (const wchar_t* prefix : prefixes) {
                // An entry that matches two prefixes is added once for each. Only the name before
                // '(' is kept, and an entry with no '(' is kept whole.
                if (entry.starts_with(prefix))
                    calls.push_back(entry.substr(0, entry.find(L'(')));
            }
        }
        return calls;
    }

    // Filters g_calls by substring, not prefix, so "status" matches both "inmeeting.status1" and
    // "meeting.status1".
    static std::vector<std::string> Heard(const std::string& prefix)
    {
        std::vector<std::string> heard;
        for (const std::string& call : g_calls) {
            if (call.find(prefix) != std::string::npos)
                heard.push_back(call);
        }
        return heard;
    }

    SDKInterfaceWrap& wrap = SDKInterfaceWrap::GetInst();
};

}  // namespace

// Meeting status reaches the in-meeting listener before the meeting pool, while warning, notice
// and topic reach the pool first.
TEST_F(RoutingTest, MeetingStatusReachesTheInMeetingUiFirstAndTheOtherMeetingEventsLast)
{
    IMeetingServiceEvent& sdk = wrap;
    EXPECT_EQ(Route([&] { sdk.OnMeetingStatusChanged(MEETING_STATUS_IN_MEETING, 0); }),
              (Calls{"inmeeting.status3", "meeting.status3"}));
    EXPECT_EQ(Route([&] { sdk.OnStatisticsWarning(1); }), (Calls{"meeting.warning", "inmeeting.warning"}));
    EXPECT_EQ(Route([&] { sdk.OnMeetingNotice(1, 2, L"x"); }), (Calls{"meeting.notice", "inmeeting.notice"}));
    EXPECT_EQ(Route([&] { sdk.OnMeetingTopicChanged(L"t"); }), (Calls{"meeting.topic", "inmeeting.topic"}));
}

// Video and participant events reach the in-meeting listener first and then their own pool. The
// active video user change reaches neither, and audio events, which have no pool listener here,
// reach only the in-meeting listener.
TEST_F(RoutingTest, VideoAndParticipantEventsReachTheInMeetingUiBeforeTheirPool)
{
    IMeetingVideoCtrlEvent& videoSdk = wrap;
    EXPECT_EQ(Route([&] { videoSdk.OnUserVideoStatusChanged(1, VIDEO_STATUS_ON); }),
              (Calls{"inmeeting.video", "video.status"}));
    EXPECT_EQ(Route([&] { videoSdk.OnSpotlightChanged(1, true); }), (Calls{"inmeeting.spotlight", "video.spotlight"}));
    EXPECT_EQ(Route([&] { videoSdk.OnActiveVideoUserChanged(1); }), Calls{});
    EXPECT_EQ(Route([&] { videoSdk.OnHostRequestStartVideo(nullptr); }),
              (Calls{"inmeeting.videoRequest", "video.request"}));
    EXPECT_EQ(Route([&] { videoSdk.OnActiveSpeakerVideoChanged(1); }),
              (Calls{"inmeeting.videoSpeaker", "video.speaker"}));
    EXPECT_EQ(Route([&] { videoSdk.OnCameraControlRequest(1); }), (Calls{"inmeeting.camera", "video.camera"}));

    IMeetingParticipantsCtrlEvent& people = wrap;
    EXPECT_EQ(Route([&] { people.OnParticipantsJoined(nullptr, L""); }),
              (Calls{"inmeeting.joined", "participants.joined"}));
    EXPECT_EQ(Route([&] { people.OnParticipantsLeft(nullptr, L""); }), (Calls{"inmeeting.left", "participants.left"}));
    EXPECT_EQ(Route([&] { people.OnHostChanged(2); }), (Calls{"inmeeting.host", "participants.host"}));
    EXPECT_EQ(Route([&] { people.OnHandStateChanged(2, true); }), (Calls{"inmeeting.hand", "participants.hand"}));
    EXPECT_EQ(Route([&] { people.OnUserNameChanged(2, L"n"); }), (Calls{"inmeeting.name", "participants.name"}));
    EXPECT_EQ(Route([&] { people.OnCoHostChanged(2, true); }), (Calls{"inmeeting.cohost", "participants.cohost"}));

    IMeetingAudioCtrlEvent& audio = wrap;
    EXPECT_EQ(Route([&] { audio.OnUserAudioStatusChanged(1, 0); }), (Calls{"inmeeting.audio"}));
    EXPECT_EQ(Route([&] { audio.OnActiveSpeakerChanged(1); }), (Calls{"inmeeting.audioSpeaker"}));
    EXPECT_EQ(Route([&] { audio.OnHostRequestedUnmute(1); }), (Calls{"inmeeting.unmute"}));
}

// The in-meeting listener also has chat and caption handlers, yet these events reach only their
// own pool.
TEST_F(RoutingTest, ServiceAndControllerEventsReachOnlyTheirOwnPool)
{
    IAuthServiceEvent& authSdk = wrap;
    EXPECT_EQ(Route([&] { authSdk.OnAuthResult(AUTH_SUCCESS); }), (Calls{"auth.result0"}));
    EXPECT_EQ(Route([&] { authSdk.OnAccountNotice(1, L""); }), (Calls{"auth.notice"}));
    EXPECT_EQ(Route([&] { authSdk.OnLoginResult(LOGIN_STATUS_SUCCESS, nullptr, LOGIN_FAIL_NONE); }),
              (Calls{"auth.login"}));
    EXPECT_EQ(Route([&] { authSdk.OnLogout(); }), (Calls{"auth.logout"}));
    EXPECT_EQ(Route([&] { authSdk.OnIdentityExpired(); }), (Calls{"auth.expired"}));
    EXPECT_EQ(Route([&] { authSdk.OnSessionWillExpire(); }), (Calls{"auth.willExpire"}));

    IPreMeetingServiceEvent& pre = wrap;
    EXPECT_EQ(Route([&] { pre.OnMeetingListResult(1, nullptr); }), (Calls{"premeeting.list"}));
    EXPECT_EQ(Route([&] { pre.OnScheduleOrEditResult(1, 5); }), (Calls{"premeeting.schedule"}));
    EXPECT_EQ(Route([&] { pre.OnDeleteMeetingResult(1); }), (Calls{"premeeting.delete"}));
    EXPECT_EQ(Route([&] { pre.OnMeetingTextResult(1, 5, L"t"); }), (Calls{"premeeting.text"}));

    IMeetingChatCtrlEvent& chatSdk = wrap;
    EXPECT_EQ(Route([&] { chatSdk.OnChatMessageReceived(nullptr, L"hi"); }), (Calls{"chat.message"}));
    EXPECT_EQ(Route([&] { chatSdk.OnChatPrivilegeChanged(1); }), (Calls{"chat.privilege"}));

    IClosedCaptionControllerEvent& captionSdk = wrap;
    EXPECT_EQ(Route([&] { captionSdk.OnCaptionSendRightChanged(true); }), (Calls{"caption.right"}));
    EXPECT_EQ(Route([&] { captionSdk.OnCaptionReceived(L"c", 1, 0); }), (Calls{"caption.received"}));
}

// With both listeners that hear video status reset, the event reaches nobody.
TEST_F(RoutingTest, AListenerThatLeavesHearsNothingMore)
{
    videoEvents.Reset();
    inMeetingEvents.Reset();
    IMeetingVideoCtrlEvent& sdk = wrap;
    EXPECT_EQ(Route([&] { sdk.OnUserVideoStatusChanged(1, VIDEO_STATUS_OFF); }), Calls{});
}

TEST_F(SdkAccessTest, InitialisesOnceAndCleansUpInItsOrder)
{
    // Cleanup returns 2 when there is nothing to clean up.
    EXPECT_EQ(wrap.Cleanup(), 2u);  // never initialised
    InitSdk(OPTIONAL_FEATURE_CUSTOMIZED_UI);
    EXPECT_TRUE(wrap.IsCustomizedUIMode());
    InitParam plain = Record();
    // A second Init returns 0 without calling InitSDK again, and the first record's customized UI
    // flag stays.
    EXPECT_EQ(wrap.Init(plain), 0u);
    EXPECT_TRUE(wrap.IsCustomizedUIMode());  // the second record changes nothing
    EXPECT_EQ(Called(L"InitSDK("), 1);

    // Each getter creates its service on first call and returns the same one afterwards: three
    // GetAuthService calls log CreateAuthService once.
    ASSERT_NE(wrap.GetAuthService(), nullptr);
    ASSERT_NE(wrap.GetSettingService(), nullptr);
    ASSERT_NE(wrap.GetMeetingService(), nullptr);
    ASSERT_NE(wrap.GetNetworkConnectionHelper(), nullptr);
    ASSERT_NE(wrap.GetPreMeetingService(), nullptr);
    EXPECT_EQ(wrap.GetAuthService(), wrap.GetAuthService());
    EXPECT_EQ(Called(L"CreateAuthService("), 1);
    // Clearing the log leaves only the cleanup calls for the order check below.
    SimClearCallLog();

    EXPECT_EQ(wrap.Cleanup(), 0u);
    EXPECT_FALSE(wrap.IsCustomizedUIMode());
    // Services are destroyed in the same order as the getters above, and CleanUPSDK comes last.
    EXPECT_EQ(
        CallsStartingWith({L"Destroy", L"CleanUPSDK"}),
        (std::vector<std::wstring>{L"DestroyAuthService", L"DestroySettingService", L"DestroyMeetingService",
                                   L"DestroyNetworkConnectionHelper", L"DestroyPreMeetingService", L"CleanUPSDK"}));
    // After Cleanup the getters return null instead of creating the services again.
    EXPECT_EQ(wrap.Cleanup(), 2u);
    EXPECT_EQ(wrap.GetMeetingService(), nullptr);
    EXPECT_EQ(wrap.GetMeetingChatController(), nullptr);
    EXPECT_EQ(wrap.GetSDKLastError(), nullptr);
}

TEST_F(SdkAccessTest, AFailedInitCreatesNothing)
{
    // Init hands back the 15 that InitSDK fails with. The customized UI flag is still taken from
    // the record, but no service is created and Cleanup has nothing to do.
    SimFailCall(L"InitSDK", 15, 1);
    InitParam param = Record(OPTIONAL_FEATURE_CUSTOMIZED_UI);
    EXPECT_EQ(wrap.Init(param), 15u);
    EXPECT_TRUE(wrap.IsCustomizedUIMode());
    EXPECT_EQ(wrap.GetMeetingService(), nullptr);
    EXPECT_EQ(wrap.GetAuthService(), nullptr);
    EXPECT_EQ(wrap.Cleanup(), 2u);
    EXPECT_EQ(Called(L"Create"), 0);
}

TEST_F(SdkAccessTest, ControllersComeWithTheMeetingServiceAndTheAccessPointAsTheirHandler)
{
    // Controllers exist only once the meeting service does. Creating the service sets the access
    // point as its sink, then fetches the participants and chat controllers and sets the access
    // point as their sink, in that order.
    InitSdk();
    EXPECT_EQ(wrap.GetMeetingChatController(), nullptr);
    EXPECT_EQ(wrap.GetMeetingVideoController(), nullptr);
    ASSERT_NE(wrap.GetMeetingService(), nullptr);
    EXPECT_EQ(CallsStartingWith({L"CreateMeetingService", L"Meeting.", L"Get", L"Participants.", L"Chat."}),
              (std::vector<std::wstring>{L"CreateMeetingService", L"Meeting.SetEventSink", L"GetParticipantsController",
                                         L"Participants.SetEventSink", L"GetChatController", L"Chat.SetEventSink"}));
    EXPECT_NE(wrap.GetMeetingChatController(), nullptr);
    EXPECT_NE(wrap.GetClosedCaptionController(), nullptr);

    // Whoever installs itself as the video handler loses the place at the next getter call.
    VideoListener own;
    // The video controller is fetched from the SDK once, yet each getter call installs the access
    // point as its sink again. That gives three sink calls: the first getter call, own's call and
    // the second getter call.
    IMeetingVideoController* video = wrap.GetMeetingVideoController();
    ASSERT_NE(video, nullptr);
    video->SetEventSink(&own);
    EXPECT_EQ(wrap.GetMeetingVideoController(), video);
    EXPECT_EQ(Called(L"GetVideoController("), 1);
    EXPECT_EQ(Called(L"Video.SetEventSink(sink=object)"), 3);

    EXPECT_EQ(wrap.GetCustomizedAnnotationController(nullptr), nullptr);  // the simulation has no annotation object
    // The remote controller is not kept: each getter call asks the SDK again.
    wrap.GetMeetingRemoteController();
    wrap.GetMeetingRemoteController();
    EXPECT_EQ(Called(L"GetRemoteController("), 2);
}

TEST_F(SdkAccessTest, ListeningToAuthCreatesTheAuthServiceOnceTheSdkIsUp)
{
    AuthListener early;
    auto earlyEvents = wrap.Subscribe<IAuthServiceEvent>(&early);  // before Init: only listens
    EXPECT_EQ(Called(L"CreateAuthService("), 0);
    InitSdk();
    AuthListener late;
    // Subscribing to auth once the SDK is up creates the auth service and makes the access point
    // its sink; the earlier subscription stays and hears events as well.
    auto lateEvents = wrap.Subscribe<IAuthServiceEvent>(&late);
    EXPECT_EQ(CallsStartingWith({L"CreateAuthService", L"Auth."}),
              (std::vector<std::wstring>{L"CreateAuthService", L"Auth.SetEventSink"}));

    const CInstallSettings& settings = CInstallSettings::Get();
    // Authenticates with the installed key and secret. The result arrives later, so the test pumps
    // messages, with a limit of 5000, until both listeners have recorded it.
    ASSERT_EQ(
        wrap.GetAuthService()->AuthenticateWithKeySecret({settings.AppKey().c_str(), settings.AppSecret().c_str()}),
        0u);
    talvero::test::PumpUntil([] { return g_calls.size() == 2; }, 5000, "the auth result at both listeners");
    EXPECT_EQ(g_calls, (Calls{"auth.result0", "auth.result0"}));
    // Both subscriptions are reset before the listeners go out of scope, so later events cannot
    // reach them.
    earlyEvents.Reset();
    lateEvents.Reset();
}

TEST_F(SdkAccessTest, AJoinReachesTheInMeetingUiBeforeTheMeetingListeners)
{
    MeetingListener meeting;
    InMeetingListener inMeeting;
    auto meetingEvents = wrap.Subscribe<IMeetingServiceEvent>(&meeting);
    auto inMeetingEvents = wrap.Subscribe<ISDKInMeetingServiceMgrEvent>(&inMeeting);
    // The scenario lets a join go ahead without authenticating first; on failure the simulation's
    // error text is printed.
    ASSERT_EQ(SimLoadScenario(L"{\"requireAuth\":false}"), 0u) << talvero::test::Utf8(SimScenarioError());
    InitSdk();
    // A zero-initialised request for a user without login, with a name and an empty password.
    MeetingJoinRequest request{};
    request.userType = USER_TYPE_WITHOUT_LOGIN;
    request.meetingNumber = 123456789;
    request.userName = L"Ann";
    request.password = L"";
    ASSERT_EQ(wrap.GetMeetingService()->Join(request), 0u);
    // Heard("status") skips the other events a join brings; each status reaches the in-meeting
    // listener before the meeting pool.
    talvero::test::PumpUntil([&] { return Heard("status").size() == 4; }, 5000, "statuses 1 and 3");
    EXPECT_EQ(Heard("status"), (Calls{"inmeeting.status1", "meeting.status1", "inmeeting.status3", "meeting.status3"}));
    meetingEvents.Reset();
    inMeetingEvents.Reset();
}

TEST_F(SdkAccessTest, TheLastErrorTextIsReadAfreshOnEveryCall)
{
    CSDKLastErrorHelper& helper = CSDKLastErrorHelper::GetInstance();
    // Before the SDK is up, Init returns false and the helper formats a fixed unknown-error text.
    EXPECT_FALSE(helper.Init());
    EXPECT_STREQ(helper.FormatLastError(), L"There is an unknown error.");

    InitSdk();
    // Each row sets the simulated last error and expects three lines: the type's name, the code
    // and the description. An unknown type 9 gives an empty type name, and a null description
    // gives an empty last line.
    const struct {
        int type;
        int code;
        const wchar_t* description;
        const wchar_t* text;
    } cases[] = {
        {3, 10, L"meeting not found", L"错误类型: 加入会议失败\n错误码: 10\n错误描述: meeting not found"},
        {1, -3, L"key", L"错误类型: 认证失败\n错误码: -3\n错误描述: key"},
        {2, 0, nullptr, L"错误类型: 登录失败\n错误码: 0\n错误描述: "},
        {4, 7, L"disk", L"错误类型: 系统原因\n错误码: 7\n错误描述: disk"},
        {9, 1, L"odd", L"错误类型: \n错误码: 1\n错误描述: odd"},  // no stale type text
    };
    // Every call here returns the same buffer, so each call overwrites the previous text, and a
    // caller must copy the text to keep it.
    const wchar_t* first = helper.FormatLastError();
    for (const auto& c : cases) {
        SimSetLastError(c.type, c.code, c.description);
        EXPECT_EQ(helper.FormatLastError(), first);  // one buffer for every call
        EXPECT_STREQ(first, c.text);
    }
    // A 3000-character description is cut, so the whole text comes to 1023 characters.
    SimSetLastError(3, 1, std::wstring(3000, L'x').c_str());
    EXPECT_EQ(wcslen(helper.FormatLastError()), 1023u);

    wrap.Cleanup();  // the helper keeps nothing of the SDK's
    EXPECT_STREQ(helper.FormatLastError(), L"There is an unknown error.");
    // GetErrorCode also reads 0 once the SDK is cleaned up.
    EXPECT_EQ(helper.GetErrorCode(), 0);
}
