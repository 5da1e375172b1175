/*
 * Makes the signed-in controller's SDK calls on top of the shared meeting-service flow: instant
 * starts, return to meeting, end or leave, and direct share. The direct-share helper comes from
 * the auth service on first use and is kept. Its events arrive in OnDirectShareStatus, which
 * clears the under-way flag on final statuses and passes them to the UI event.
 */
#include "login/SDKLoggedInUIWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"
#include "sdk/SDKWindowOptions.h"

using namespace ZOVIDER;

CSDKLoggedInUIWorkFlow::CSDKLoggedInUIWorkFlow(const CInstallSettings& settings) : CMeetingServiceFlow(settings) {}

CSDKLoggedInUIWorkFlow::~CSDKLoggedInUIWorkFlow()
{
    StopHandlingDirectShare();
}

// Releases the event link only while the SDK still holds the auth service the helper came from;
// otherwise the link is just forgotten.
void CSDKLoggedInUIWorkFlow::StopHandlingDirectShare()
{
    // The helper is the auth service's: gone with it, at the SDK's clean-up.
    if (SDKInterfaceWrap::GetInst().GetHeldAuthService() == authService_)
        directShareEvents_.Release();
    else
        directShareEvents_.Forget();
}

void CSDKLoggedInUIWorkFlow::SetUIEvent(CSDKLoggedInFlowUIEvent* uiEvent)
{
    uiEvent_ = uiEvent;
    SetMeetingUIEvent(uiEvent);
}

void CSDKLoggedInUIWorkFlow::PrepareInstantMeeting(MeetingStartRequest& request, bool video)
{
    // Lets a new start end any other meeting automatically, when both the service and its
    // configuration exist.
    if (IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService()) {
        if (IMeetingJoinConfiguration* configuration = meeting->GetMeetingConfiguration())
            configuration->SetAutoEndOtherMeetingOnStart(true);
    }
    InitMeetingParam(request);
    request.userType = USER_TYPE_SIGNED_IN;
    // Number 0 marks an instant start, and it is also the number that the usage report in
    // StartMeetingForLoggedInUser carries.
    request.param.signedIn.meetingNumber = 0;
    // For example, an audio-only start (video false) sets videoOff to true.
    request.param.signedIn.videoOff = !video;
}

SDKResult CSDKLoggedInUIWorkFlow::StartMeetingForLoggedInUser(const MeetingStartRequest& request)
{
    if (!BindMeetingService())
        return SDKERR_HOST_OBJECT_MISSING;
    PreJoinOptions(false);
    SendMeetingUsageReport(settings_, PingbackEvent_MeetingStart, request.param.signedIn.meetingNumber);
    return TakeMeetingIfAccepted(meetingService_->Start(request));
}

SDKResult CSDKLoggedInUIWorkFlow::BackToMeeting()
{
    if (!BindMeetingService())
        return SDKERR_HOST_OBJECT_MISSING;
    IMeetingUIController* ui = meetingService_->GetMeetingUIController();
    return ui ? ui->BackToMeeting() : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CSDKLoggedInUIWorkFlow::StartDirectShare()
{
    // The helper is looked up only until one is found; a failed lookup is tried again on the next
    // call.
    if (!directShare_) {
        authService_ = SDKInterfaceWrap::GetInst().GetAuthService();
        if (authService_)
            directShare_ = authService_->GetDirectShareHelper();
    }
    if (!directShare_)
        return SDKERR_HOST_OBJECT_MISSING;
    // A start still pending here, or any helper status other than DIRECT_SHARE_NONE, refuses a
    // second start.
    if (directShareUnderWay_ || directShare_->GetDirectShareStatus() != DIRECT_SHARE_NONE)
        return SDKERR_WRONG_USAGE;
    // The event link is taken before the start call, so statuses from this start reach
    // OnDirectShareStatus.
    directShareEvents_.Take(directShare_, this);
    const SDKResult result = directShare_->StartDirectShare();
    directShareUnderWay_ = result == SDKERR_SUCCESS;
    return result;
}

SDKResult CSDKLoggedInUIWorkFlow::Leave(LeaveMeetingCommand command)
{
    // Both end and leave are refused when no meeting is active.
    if (!BindMeetingService() || !MeetingActive())
        return SDKERR_HOST_OBJECT_MISSING;
    return meetingService_->Leave(command);
}

SDKResult CSDKLoggedInUIWorkFlow::EndMeeting()
{
    return Leave(END_MEETING);
}

SDKResult CSDKLoggedInUIWorkFlow::LeaveMeeting()
{
    return Leave(LEAVE_MEETING);
}

void CSDKLoggedInUIWorkFlow::OnDirectShareStatus(DirectShareStatus status, IDirectShareHandler* handler)
{
    // These three statuses end the share, so a new StartDirectShare is allowed again.
    if (status == DIRECT_SHARE_NONE || status == DIRECT_SHARE_ENDED || status == DIRECT_SHARE_NO_ROOM_FOUND)
        directShareUnderWay_ = false;
    if (uiEvent_)
        uiEvent_->HandleDirectShareStatus(status, handler);
}
