/*
 * Joins a meeting as a signed-in user through the shared meeting-service base flow.
 */
#include "login/SDKJoinMeetingForLoginUserFlow.h"

#include "sdk/SDKWindowOptions.h"

using namespace ZOVIDER;

CSDKJoinMeetingForLoginUserFlow::CSDKJoinMeetingForLoginUserFlow(const CInstallSettings& settings)
    : CMeetingServiceFlow(settings)
{
}

SDKResult CSDKJoinMeetingForLoginUserFlow::JoinMeetingForLoggedInUser(const MeetingJoinRequest& request)
{
    // Refused, with no usage report sent, when no meeting service can be bound or a meeting is
    // already active.
    if (!BindMeetingService() || MeetingActive())
        return SDKERR_HOST_OBJECT_MISSING;
    PreJoinOptions(false);
    SendMeetingUsageReport(settings_, PingbackEvent_MeetingJoin, request.meetingNumber);
    return TakeMeetingIfAccepted(meetingService_->Join(request));
}
