/*
 * One process-wide access point to the SDK: it creates services and controllers lazily, caches
 * them, and redistributes their callbacks. Nothing is created before Init succeeds. Each service
 * that takes a sink, and each controller reached through HandledController, gets the access point
 * as its event sink. Each callback then goes to listener pools: auth, meeting, pre-meeting, chat,
 * video, participants and closed caption, plus an in-meeting pool whose listener type follows all
 * the in-meeting interfaces. Cleanup destroys the created services, forgets the pointers that
 * belong to the SDK and ends the SDK session, so the getters build fresh objects after the next
 * Init.
 */
#include "sdk/SDKInterfaceWrap.h"

#include "sdk/SDKInitAuthWorkFlow.h"

using namespace ZOVIDER;

namespace {

// The in-meeting listener hears each event through its matching base.
template <typename Base, typename Call>
void FanOutInMeeting(EventSinkPool<ISDKInMeetingServiceMgrEvent>& pool, Call&& call)
{
    // The static_cast upcasts the listener to its Base sub-object, so each caller's lambda
    // receives exactly the interface pointer it names.
    pool.FanOut([&](ISDKInMeetingServiceMgrEvent* listener) { call(static_cast<Base*>(listener)); });
}

}  // namespace

SDKInterfaceWrap& SDKInterfaceWrap::GetInst()
{
    // A function-local static is built on the first call, thread-safe since C++11, and destroyed
    // at program exit, when its destructor runs Cleanup.
    static SDKInterfaceWrap instance;
    return instance;
}

SDKInterfaceWrap::~SDKInterfaceWrap()
{
    // If the SDK was already cleaned up or never initialised, Cleanup returns SDKERR_WRONG_USAGE
    // and does nothing, so this exit-time call then changes nothing.
    Cleanup();
}

SDKResult SDKInterfaceWrap::Init(InitParam& param)
{
    // A second Init while initialised neither reads param nor calls the SDK again, so the
    // customised-UI mode of the first call stays.
    if (initialised_)
        return SDKERR_SUCCESS;
    customizedUIMode_ = (param.optionalFeatures & OPTIONAL_FEATURE_CUSTOMIZED_UI) != 0;
    const SDKResult result = InitSDK(param);
    // A failed InitSDK leaves initialised_ false. Every getter then returns its cached pointer,
    // null here, and a later Init can try again.
    initialised_ = result == SDKERR_SUCCESS;
    return result;
}

SDKResult SDKInterfaceWrap::Cleanup()
{
    if (!initialised_)
        return SDKERR_WRONG_USAGE;  // nothing to clean up
    customizedUIMode_ = false;
    // Each service is destroyed and its pointer nulled before CleanUPSDK ends the session, so
    // nothing cached points into the old session.
    if (authService_)
        DestroyAuthService(authService_);
    authService_ = nullptr;
    if (settingService_)
        DestroySettingService(settingService_);
    settingService_ = nullptr;
    if (meetingService_)
        DestroyMeetingService(meetingService_);
    meetingService_ = nullptr;
    if (networkConnectionHelper_)
        DestroyNetworkConnectionHelper(networkConnectionHelper_);
    networkConnectionHelper_ = nullptr;
    if (preMeetingService_)
        DestroyPreMeetingService(preMeetingService_);
    preMeetingService_ = nullptr;

    // These belong to the SDK: forgotten, never released.
    lastError_ = nullptr;
    chatController_ = nullptr;
    participantsController_ = nullptr;
    closedCaptionController_ = nullptr;
    annotationController_ = nullptr;
    videoController_ = nullptr;

    // initialised_ is cleared only after the SDK's own cleanup. Past the first check, Cleanup
    // reports success whatever that cleanup did.
    CleanUPSDK();
    initialised_ = false;
    return SDKERR_SUCCESS;
}

IAuthService* SDKInterfaceWrap::GetAuthService()
{
    if (initialised_ && !authService_) {
        // The sink is set only when the service is created, so auth callbacks arrive at the wrap's
        // handlers below and from there reach the auth pool.
        CreateAuthService(&authService_);
        if (authService_)
            authService_->SetEventSink(this);
    }
    return authService_;
}

IMeetingService* SDKInterfaceWrap::GetMeetingService()
{
    if (initialised_ && !meetingService_) {
        CreateMeetingService(&meetingService_);
        if (meetingService_) {
            meetingService_->SetEventSink(this);
            // Creating the meeting service also fetches the participants and chat controllers,
            // which makes the wrap their event sink from the start of the meeting service.
            GetMeetingParticipantsController();
            GetMeetingChatController();
        }
    }
    return meetingService_;
}

IPreMeetingService* SDKInterfaceWrap::GetPreMeetingService()
{
    if (initialised_ && !preMeetingService_) {
        CreatePreMeetingService(&preMeetingService_);
        if (preMeetingService_)
            preMeetingService_->SetEventSink(this);
    }
    return preMeetingService_;
}

ISettingService* SDKInterfaceWrap::GetSettingService()
{
    if (initialised_ && !settingService_) {
        CreateSettingService(&settingService_);
        // A local recording needs its folder from the service's first moment
        // on, also when the service starts only after a sign-in.
        if (settingService_) {
            if (IRecordingSettingContext* recording = settingService_->GetRecordingSettings())
                recording->SetRecordingFolder(PrepareLocalRecordingFolder().c_str());
        }
    }
    return settingService_;
}

INetworkConnectionHelper* SDKInterfaceWrap::GetNetworkConnectionHelper()
{
    // The helper gets no sink here; CInitSDKWorkFlow registers itself as its network handler.
    if (initialised_ && !networkConnectionHelper_)
        CreateNetworkConnectionHelper(&networkConnectionHelper_);
    return networkConnectionHelper_;
}

const ISDKLastError* SDKInterfaceWrap::GetSDKLastError()
{
    // This is fetched once per session. Cleanup only forgets it.
    if (initialised_ && !lastError_)
        lastError_ = GetDoroLastError();
    return lastError_;
}

template <typename Controller>
Controller* SDKInterfaceWrap::HandledController(Controller*& cached, Controller* (IMeetingService::*get)())
{
    // A controller is fetched only while the meeting service exists; otherwise the cached pointer
    // is returned, and it is null after Cleanup.
    if (initialised_ && meetingService_ && !cached)
        cached = (meetingService_->*get)();
    // Somebody may have installed another handler meanwhile; the pools need the access point.
    if (cached)
        cached->SetEventSink(this);
    return cached;
}

IMeetingChatController* SDKInterfaceWrap::GetMeetingChatController()
{
    return HandledController(chatController_, &IMeetingService::GetChatController);
}

IMeetingParticipantsController* SDKInterfaceWrap::GetMeetingParticipantsController()
{
    return HandledController(participantsController_, &IMeetingService::GetParticipantsController);
}

IClosedCaptionController* SDKInterfaceWrap::GetClosedCaptionController()
{
    return HandledController(closedCaptionController_, &IMeetingService::GetClosedCaptionController);
}

IMeetingVideoController* SDKInterfaceWrap::GetMeetingVideoController()
{
    return HandledController(videoController_, &IMeetingService::GetVideoController);
}

ICustomizedAnnotationController* SDKInterfaceWrap::GetCustomizedAnnotationController(ShareRender* render)
{
    // Without a meeting service, the last cached annotation controller is returned; it is null
    // before Init and after Cleanup.
    if (!initialised_ || !meetingService_)
        return annotationController_;
    IAnnotationController* annotation = meetingService_->GetAnnotationController();
    if (!annotation)
        return nullptr;
    // Unlike the other controllers, this one is fetched anew on every call for the given render,
    // replaces the cached one, and gets no event sink here.
    annotationController_ = annotation->GetCustomizedAnnotationController(render);
    return annotationController_;
}

IMeetingRemoteController* SDKInterfaceWrap::GetMeetingRemoteController()
{
    // The remote controller is never cached, so Cleanup has nothing of it to forget.
    return initialised_ && meetingService_ ? meetingService_->GetRemoteController() : nullptr;
}

// ---- auth service: the auth pool ----------------------------------------

void SDKInterfaceWrap::OnAuthResult(AuthResult result)
{
    // Each auth callback goes only to the auth pool; CAuthSDKWorkFlow subscribes there for
    // start-up's authentication result.
    authPool_.FanOut([&](IAuthServiceEvent* l) { l->OnAuthResult(result); });
}

void SDKInterfaceWrap::OnAccountNotice(unsigned int kind, const wchar_t* text)
{
    authPool_.FanOut([&](IAuthServiceEvent* l) { l->OnAccountNotice(kind, text); });
}

void SDKInterfaceWrap::OnLoginResult(LoginStatus status, IAccountInfo* account, LoginFailReason reason)
{
    authPool_.FanOut([&](IAuthServiceEvent* l) { l->OnLoginResult(status, account, reason); });
}

void SDKInterfaceWrap::OnLogout()
{
    authPool_.FanOut([&](IAuthServiceEvent* l) { l->OnLogout(); });
}

void SDKInterfaceWrap::OnIdentityExpired()
{
    authPool_.FanOut([&](IAuthServiceEvent* l) { l->OnIdentityExpired(); });
}

void SDKInterfaceWrap::OnSessionWillExpire()
{
    authPool_.FanOut([&](IAuthServiceEvent* l) { l->OnSessionWillExpire(); });
}

// ---- meeting service: the meeting status reaches the in-meeting UI first,
// the other events reach it after the meeting pool --------------------------

void SDKInterfaceWrap::OnMeetingStatusChanged(MeetingStatusCode status, int result)
{
    FanOutInMeeting<IMeetingServiceEvent>(inMeetingPool_,
                                          [&](IMeetingServiceEvent* l) { l->OnMeetingStatusChanged(status, result); });
    // Both pools receive the same status and result; the wrap reads neither.
    meetingPool_.FanOut([&](IMeetingServiceEvent* l) { l->OnMeetingStatusChanged(status, result); });
}

void SDKInterfaceWrap::OnStatisticsWarning(int warningType)
{
    meetingPool_.FanOut([&](IMeetingServiceEvent* l) { l->OnStatisticsWarning(warningType); });
    FanOutInMeeting<IMeetingServiceEvent>(inMeetingPool_,
                                          [&](IMeetingServiceEvent* l) { l->OnStatisticsWarning(warningType); });
}

void SDKInterfaceWrap::OnMeetingNotice(unsigned int kind, int value, const wchar_t* text)
{
    meetingPool_.FanOut([&](IMeetingServiceEvent* l) { l->OnMeetingNotice(kind, value, text); });
    FanOutInMeeting<IMeetingServiceEvent>(inMeetingPool_,
                                          [&](IMeetingServiceEvent* l) { l->OnMeetingNotice(kind, value, text); });
}

void SDKInterfaceWrap::OnMeetingTopicChanged(const wchar_t* topic)
{
    meetingPool_.FanOut([&](IMeetingServiceEvent* l) { l->OnMeetingTopicChanged(topic); });
    FanOutInMeeting<IMeetingServiceEvent>(inMeetingPool_,
                                          [&](IMeetingServiceEvent* l) { l->OnMeetingTopicChanged(topic); });
}

// ---- pre-meeting service: the pre-meeting pool -----------------------------

void SDKInterfaceWrap::OnMeetingListResult(int result, IList<UINT64>* meetingNumbers)
{
    // The SDK's list pointer is handed to each listener unchanged.
    preMeetingPool_.FanOut([&](IPreMeetingServiceEvent* l) { l->OnMeetingListResult(result, meetingNumbers); });
}

void SDKInterfaceWrap::OnScheduleOrEditResult(int result, UINT64 meetingNumber)
{
    preMeetingPool_.FanOut([&](IPreMeetingServiceEvent* l) { l->OnScheduleOrEditResult(result, meetingNumber); });
}

void SDKInterfaceWrap::OnDeleteMeetingResult(int result)
{
    preMeetingPool_.FanOut([&](IPreMeetingServiceEvent* l) { l->OnDeleteMeetingResult(result); });
}

void SDKInterfaceWrap::OnMeetingTextResult(int result, UINT64 meetingNumber, const wchar_t* text)
{
    preMeetingPool_.FanOut([&](IPreMeetingServiceEvent* l) { l->OnMeetingTextResult(result, meetingNumber, text); });
}

// ---- chat: the chat pool ----------------------------------------------------

void SDKInterfaceWrap::OnChatMessageReceived(IChatMessageInfo* message, const wchar_t* formattedText)
{
    // Chat events reach only the chat pool. The in-meeting listener's chat base is not called from
    // here, although that listener type follows IMeetingChatCtrlEvent.
    chatPool_.FanOut([&](IMeetingChatCtrlEvent* l) { l->OnChatMessageReceived(message, formattedText); });
}

void SDKInterfaceWrap::OnChatPrivilegeChanged(unsigned int privilege)
{
    chatPool_.FanOut([&](IMeetingChatCtrlEvent* l) { l->OnChatPrivilegeChanged(privilege); });
}

// ---- audio: the in-meeting pool (the access point is never the audio
// controller's handler, so these come only if somebody installs it) ----------

void SDKInterfaceWrap::OnUserAudioStatusChanged(unsigned int userId, unsigned int status)
{
    // Audio events have no pool of their own; they reach only the in-meeting listeners.
    FanOutInMeeting<IMeetingAudioCtrlEvent>(
        inMeetingPool_, [&](IMeetingAudioCtrlEvent* l) { l->OnUserAudioStatusChanged(userId, status); });
}

void SDKInterfaceWrap::OnActiveSpeakerChanged(unsigned int userId)
{
    FanOutInMeeting<IMeetingAudioCtrlEvent>(inMeetingPool_,
                                            [&](IMeetingAudioCtrlEvent* l) { l->OnActiveSpeakerChanged(userId); });
}

void SDKInterfaceWrap::OnHostRequestedUnmute(unsigned int hostId)
{
    FanOutInMeeting<IMeetingAudioCtrlEvent>(inMeetingPool_,
                                            [&](IMeetingAudioCtrlEvent* l) { l->OnHostRequestedUnmute(hostId); });
}

// ---- video: the in-meeting pool, then the video pool ----------------------------

void SDKInterfaceWrap::OnUserVideoStatusChanged(unsigned int userId, VideoStatus status)
{
    FanOutInMeeting<IMeetingVideoCtrlEvent>(
        inMeetingPool_, [&](IMeetingVideoCtrlEvent* l) { l->OnUserVideoStatusChanged(userId, status); });
    // Every video event that is passed on reaches both pools with the same arguments.
    videoPool_.FanOut([&](IMeetingVideoCtrlEvent* l) { l->OnUserVideoStatusChanged(userId, status); });
}

void SDKInterfaceWrap::OnSpotlightChanged(unsigned int userId, bool on)
{
    FanOutInMeeting<IMeetingVideoCtrlEvent>(inMeetingPool_,
                                            [&](IMeetingVideoCtrlEvent* l) { l->OnSpotlightChanged(userId, on); });
    videoPool_.FanOut([&](IMeetingVideoCtrlEvent* l) { l->OnSpotlightChanged(userId, on); });
}

// No listener of the program follows the active video user.
void SDKInterfaceWrap::OnActiveVideoUserChanged(unsigned int) {}

void SDKInterfaceWrap::OnHostRequestStartVideo(IVideoStartRequest* request)
{
    FanOutInMeeting<IMeetingVideoCtrlEvent>(inMeetingPool_,
                                            [&](IMeetingVideoCtrlEvent* l) { l->OnHostRequestStartVideo(request); });
    // The same request pointer reaches every listener of both pools, in-meeting first.
    videoPool_.FanOut([&](IMeetingVideoCtrlEvent* l) { l->OnHostRequestStartVideo(request); });
}

void SDKInterfaceWrap::OnActiveSpeakerVideoChanged(unsigned int userId)
{
    FanOutInMeeting<IMeetingVideoCtrlEvent>(inMeetingPool_,
                                            [&](IMeetingVideoCtrlEvent* l) { l->OnActiveSpeakerVideoChanged(userId); });
    videoPool_.FanOut([&](IMeetingVideoCtrlEvent* l) { l->OnActiveSpeakerVideoChanged(userId); });
}

void SDKInterfaceWrap::OnCameraControlRequest(unsigned int userId)
{
    FanOutInMeeting<IMeetingVideoCtrlEvent>(inMeetingPool_,
                                            [&](IMeetingVideoCtrlEvent* l) { l->OnCameraControlRequest(userId); });
    videoPool_.FanOut([&](IMeetingVideoCtrlEvent* l) { l->OnCameraControlRequest(userId); });
}

// ---- participants: the in-meeting pool, then the participants pool -------------

void SDKInterfaceWrap::OnParticipantsJoined(IList<unsigned int>* userIds, const wchar_t* userListText)
{
    FanOutInMeeting<IMeetingParticipantsCtrlEvent>(
        inMeetingPool_, [&](IMeetingParticipantsCtrlEvent* l) { l->OnParticipantsJoined(userIds, userListText); });
    // The same list pointer and text reach the in-meeting listeners and then the participants
    // pool.
    participantsPool_.FanOut([&](IMeetingParticipantsCtrlEvent* l) { l->OnParticipantsJoined(userIds, userListText); });
}

void SDKInterfaceWrap::OnParticipantsLeft(IList<unsigned int>* userIds, const wchar_t* userListText)
{
    FanOutInMeeting<IMeetingParticipantsCtrlEvent>(
        inMeetingPool_, [&](IMeetingParticipantsCtrlEvent* l) { l->OnParticipantsLeft(userIds, userListText); });
    participantsPool_.FanOut([&](IMeetingParticipantsCtrlEvent* l) { l->OnParticipantsLeft(userIds, userListText); });
}

void SDKInterfaceWrap::OnHostChanged(unsigned int userId)
{
    FanOutInMeeting<IMeetingParticipantsCtrlEvent>(inMeetingPool_,
                                                   [&](IMeetingParticipantsCtrlEvent* l) { l->OnHostChanged(userId); });
    participantsPool_.FanOut([&](IMeetingParticipantsCtrlEvent* l) { l->OnHostChanged(userId); });
}

void SDKInterfaceWrap::OnHandStateChanged(unsigned int userId, bool raised)
{
    FanOutInMeeting<IMeetingParticipantsCtrlEvent>(
        inMeetingPool_, [&](IMeetingParticipantsCtrlEvent* l) { l->OnHandStateChanged(userId, raised); });
    participantsPool_.FanOut([&](IMeetingParticipantsCtrlEvent* l) { l->OnHandStateChanged(userId, raised); });
}

void SDKInterfaceWrap::OnUserNameChanged(unsigned int userId, const wchar_t* userName)
{
    FanOutInMeeting<IMeetingParticipantsCtrlEvent>(
        inMeetingPool_, [&](IMeetingParticipantsCtrlEvent* l) { l->OnUserNameChanged(userId, userName); });
    participantsPool_.FanOut([&](IMeetingParticipantsCtrlEvent* l) { l->OnUserNameChanged(userId, userName); });
}

void SDKInterfaceWrap::OnCoHostChanged(unsigned int userId, bool isCoHost)
{
    FanOutInMeeting<IMeetingParticipantsCtrlEvent>(
        inMeetingPool_, [&](IMeetingParticipantsCtrlEvent* l) { l->OnCoHostChanged(userId, isCoHost); });
    participantsPool_.FanOut([&](IMeetingParticipantsCtrlEvent* l) { l->OnCoHostChanged(userId, isCoHost); });
}

// ---- closed captions: the closed-caption pool ---------------------------------

void SDKInterfaceWrap::OnCaptionSendRightChanged(bool maySend)
{
    // Closed-caption events reach only their own pool. The in-meeting listener's
    // IClosedCaptionControllerEvent base is not called from here.
    closedCaptionPool_.FanOut([&](IClosedCaptionControllerEvent* l) { l->OnCaptionSendRightChanged(maySend); });
}

void SDKInterfaceWrap::OnCaptionReceived(const wchar_t* text, unsigned int senderId, INT64 time)
{
    // Each listener receives the SDK's text pointer, sender id and time unchanged.
    closedCaptionPool_.FanOut([&](IClosedCaptionControllerEvent* l) { l->OnCaptionReceived(text, senderId, time); });
}
