/*
 * Carries out the toolbar's audio, video and leave actions against the SDK and reports each audio
 * or video outcome to the registered UI event. Each action first needs an active meeting; the
 * meeting service is cached once fetched, but its status is read on every call.
 */
#include "meeting/ToolbarBottomWorkFlow.h"

#include "sdk/MeetingRecords.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

IMeetingService* CToolbarBottomWorkFlow::ActiveMeetingService()
{
    if (!meetingService_)
        meetingService_ = SDKInterfaceWrap::GetInst().GetMeetingService();
    // The cached service is returned only while its status is active; otherwise null.
    return meetingService_ && IsMeetingStatusActive(meetingService_->GetMeetingStatus()) ? meetingService_ : nullptr;
}

IUserInfo* CToolbarBottomWorkFlow::LocalUser()
{
    IMeetingParticipantsController* participants = SDKInterfaceWrap::GetInst().GetMeetingParticipantsController();
    return participants ? participants->GetUserInfo(0) : nullptr;
}

void CToolbarBottomWorkFlow::Report(int buttonType, SDKResult result, bool on)
{
    if (uiEvent_)
        uiEvent_->HandleButtonResult(buttonType, result, on);
}

SDKResult CToolbarBottomWorkFlow::ToggleLocalAudio()
{
    IMeetingService* meeting = ActiveMeetingService();
    IUserInfo* own = meeting ? LocalUser() : nullptr;
    IMeetingAudioController* audio = own ? meeting->GetAudioController() : nullptr;
    // Any missing link (no active meeting, no local user, no controller) is reported as
    // SDKERR_HOST_OBJECT_MISSING with on false, so the toolbar re-enables the button and shows the
    // refusal.
    if (!audio) {
        Report(ToolbarButton_Audio, SDKERR_HOST_OBJECT_MISSING, false);
        return SDKERR_HOST_OBJECT_MISSING;
    }
    // The mute state read now decides the direction; on is reported true when unmuting was asked
    // for.
    if (own->IsAudioMuted()) {
        const SDKResult result = audio->UnMuteAudio(own->GetUserId());
        Report(ToolbarButton_Audio, result, true);
        return result;
    }
    const SDKResult result = audio->MuteAudio(own->GetUserId(), true);
    Report(ToolbarButton_Audio, result, false);
    return result;
}

SDKResult CToolbarBottomWorkFlow::ToggleLocalVideo()
{
    IMeetingService* meeting = ActiveMeetingService();
    IUserInfo* own = meeting ? LocalUser() : nullptr;
    // Through the access point, which stays the video controller's handler.
    IMeetingVideoController* video = own ? SDKInterfaceWrap::GetInst().GetMeetingVideoController() : nullptr;
    if (!video) {
        Report(ToolbarButton_Video, SDKERR_HOST_OBJECT_MISSING, false);
        return SDKERR_HOST_OBJECT_MISSING;
    }
    // Video that is off is started, video that is on is stopped; the reported on is the state
    // asked for.
    if (!own->IsVideoOn()) {
        const SDKResult result = video->StartVideo();
        Report(ToolbarButton_Video, result, true);
        return result;
    }
    const SDKResult result = video->StopVideo();
    Report(ToolbarButton_Video, result, false);
    return result;
}

SDKResult CToolbarBottomWorkFlow::LeaveOrEndMeeting()
{
    IUserInfo* own = ActiveMeetingService() ? LocalUser() : nullptr;
    // The host ends the meeting for everyone; anyone else, or a missing local user, leaves.
    return LeaveOrEndMeeting(own && own->IsHost());
}

SDKResult CToolbarBottomWorkFlow::LeaveOrEndMeeting(bool endForAll)
{
    IMeetingService* meeting = ActiveMeetingService();
    // No active meeting counts as success, and Leave is not called.
    if (!meeting)
        return SDKERR_SUCCESS;
    return meeting->Leave(endForAll ? END_MEETING : LEAVE_MEETING);
}
