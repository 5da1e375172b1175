/*
 * Bind stores the sink, finds the meeting service, fetches its controllers, subscribes to the
 * in-meeting pool and takes the handler place of four controllers. The events the interface uses
 * are then forwarded to the sink. Unbind drops meetingService_, but controllersOf_ keeps the
 * service the controllers and holds belong to. A later Bind or the destructor compares it with the
 * access point's current service to decide whether the holds are given back or forgotten.
 */
#include "meeting/SDKCustomUIWorkFlow.h"

#include "sdk/MeetingRecords.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

CSDKCustomUIWorkFlow::~CSDKCustomUIWorkFlow()
{
    // Unbind leaves the hub in the pool after a meeting, and the controllers
    // with it as handler; an object that goes must be reachable by neither.
    // Its subscription ends with it; the controllers' service may have gone.
    Unbind();
    // With no earlier Bind, controllersOf_ is null and every hold is just forgotten.
    EndControllerHandlers(controllersOf_ && SDKInterfaceWrap::GetInst().GetMeetingService() == controllersOf_);
}

void CSDKCustomUIWorkFlow::EndControllerHandlers(bool serviceAlive)
{
    auto end = [serviceAlive](auto& hold) { serviceAlive ? hold.Release() : hold.Forget(); };
    end(remoteEvents_);
    end(annotationEvents_);
    end(audioEvents_);
    end(shareEvents_);
}

void CSDKCustomUIWorkFlow::Bind(ISDKInMeetingServiceCustomUIEvent* sink)
{
    // The sink is replaced before the service check, so it changes even when binding stops there.
    sink_ = sink;
    if (BindMeetingService())
        BindControllers();
}

bool CSDKCustomUIWorkFlow::BindMeetingService()
{
    // An already held service is reused, and its controllers are fetched and taken again.
    if (meetingService_)
        return true;
    meetingService_ = SDKInterfaceWrap::GetInst().GetMeetingService();
    return meetingService_ != nullptr;
}

void CSDKCustomUIWorkFlow::BindControllers()
{
    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    // The controllers of a service the access point has let go of went with it.
    if (controllersOf_ != meetingService_)
        EndControllerHandlers(false);
    // Set before the holds are retaken below, so the destructor and the next Bind compare against
    // the service these controllers came from.
    controllersOf_ = meetingService_;
    audioController_ = meetingService_->GetAudioController();
    chatController_ = meetingService_->GetChatController();
    participantsController_ = meetingService_->GetParticipantsController();
    recordingController_ = meetingService_->GetRecordingController();
    remoteController_ = meetingService_->GetRemoteController();
    shareController_ = meetingService_->GetShareController();
    // Through the access point, which stays its handler and passes its events
    // on to the in-meeting pool.
    videoController_ = sdk.GetMeetingVideoController();
    meetingUIController_ = meetingService_->GetMeetingUIController();
    settingService_ = sdk.GetSettingService();
    IAnnotationController* annotation = meetingService_->GetAnnotationController();
    // The customised annotation controller is reached only through the plain one; without that
    // one, the annotation hold is given null.
    annotationController_ = annotation ? annotation->GetCustomizedAnnotationController(nullptr) : nullptr;

    inMeetingEvents_ = sdk.Subscribe<ISDKInMeetingServiceMgrEvent>(this);

    // Only these four controllers have the hub as handler; events of the others reach it, if at
    // all, through the pool subscription above.
    audioEvents_.Take(audioController_, this);
    shareEvents_.Take(shareController_, this);
    remoteEvents_.Take(remoteController_, this);
    annotationEvents_.Take(annotationController_, this);

    // The sink learns the service only after the controllers and subscriptions are in place.
    if (sink_)
        sink_->SetMeetingService(meetingService_);
}

bool CSDKCustomUIWorkFlow::MeetingServiceAlive() const
{
    // A pointer comparison: a service the access point has replaced fails it even though the
    // stored pointer is non-null.
    return meetingService_ && SDKInterfaceWrap::GetInst().GetMeetingService() == meetingService_;
}

void CSDKCustomUIWorkFlow::Unbind()
{
    // Outside an active meeting the subscription and all holds are kept. The remote and annotation
    // holds are kept in every case.
    if (MeetingServiceAlive() && IsMeetingStatusActive(meetingService_->GetMeetingStatus())) {
        inMeetingEvents_.Reset();
        audioEvents_.Release();
        shareEvents_.Release();
    }
    // The controller pointers and controllersOf_ are kept, so IsLocalAudioOn and IsLocalVideoOn
    // still ask the same participants controller after Unbind.
    meetingService_ = nullptr;
}

UINT64 CSDKCustomUIWorkFlow::GetMeetingNumber()
{
    IMeetingInfo* info = MeetingServiceAlive() ? meetingService_->GetMeetingInfo() : nullptr;
    return info ? info->GetMeetingNumber() : 0;
}

bool CSDKCustomUIWorkFlow::IsLocalAudioOn()
{
    // GetUserInfo(0) is taken as the own user's entry, as in the chat window's IsOwnUser. No
    // controller or no entry counts as off.
    IUserInfo* own = participantsController_ ? participantsController_->GetUserInfo(0) : nullptr;
    return own && !own->IsAudioMuted();
}

bool CSDKCustomUIWorkFlow::IsLocalVideoOn()
{
    IUserInfo* own = participantsController_ ? participantsController_->GetUserInfo(0) : nullptr;
    return own && own->IsVideoOn();
}

// ---- forwarders: each reaches the sink only once one is set -----------------

void CSDKCustomUIWorkFlow::OnMeetingStatusChanged(MeetingStatusCode status, int result)
{
    if (sink_)
        sink_->HandleMeetingStatus(status, result);
}

void CSDKCustomUIWorkFlow::OnUserAudioStatusChanged(unsigned int userId, unsigned int status)
{
    if (sink_)
        sink_->HandleUserAudioStatus(userId, status);
}

void CSDKCustomUIWorkFlow::OnParticipantsJoined(IList<unsigned int>* userIds, const wchar_t* userListText)
{
    if (sink_)
        sink_->HandleUserJoin(userIds, userListText);
}

void CSDKCustomUIWorkFlow::OnParticipantsLeft(IList<unsigned int>* userIds, const wchar_t* userListText)
{
    if (sink_)
        sink_->HandleUserLeft(userIds, userListText);
}

void CSDKCustomUIWorkFlow::OnHostChanged(unsigned int userId)
{
    if (sink_)
        sink_->HandleHostChange(userId);
}

void CSDKCustomUIWorkFlow::OnUserNameChanged(unsigned int userId, const wchar_t* userName)
{
    if (sink_)
        sink_->HandleUserNameChange(userId, userName);
}

// Only the own recording state is forwarded; HandleOtherRecordingState is ignored.
void CSDKCustomUIWorkFlow::HandleRecordingState(RecordingStatus status)
{
    if (sink_)
        sink_->HandleRecordingStatus(status);
}

void CSDKCustomUIWorkFlow::OnRemoteControlStatus(RemoteControlStatus status, unsigned int userId)
{
    if (sink_)
        sink_->HandleRemoteControlStatus(status, userId);
}

void CSDKCustomUIWorkFlow::OnSharingStatus(SharingStatus status, unsigned int userId)
{
    if (sink_)
        sink_->HandleSharingStatus(status, userId);
}

void CSDKCustomUIWorkFlow::OnUserVideoStatusChanged(unsigned int userId, VideoStatus status)
{
    if (sink_)
        sink_->HandleUserVideoStatus(userId, status);
}

void CSDKCustomUIWorkFlow::OnHostRequestStartVideo(IVideoStartRequest* request)
{
    if (sink_)
        sink_->HandleHostRequestStartVideo(request);
}

void CSDKCustomUIWorkFlow::OnAnnotationObjectDestroyed(ICustomizedAnnotationObject* annotation)
{
    if (sink_)
        sink_->HandleAnnotationObjectEvent(annotation);
}

void CSDKCustomUIWorkFlow::OnAnnotationStatusChanged(ShareRender* render, int status)
{
    if (sink_)
        sink_->HandleShareAnnotationEvent(render, status);
}
