/*
 * Passes each participant action on to the SDK controller it needs, fetched again from the
 * SDKInterfaceWrap singleton on every call, and answers SDKERR_HOST_OBJECT_MISSING when that
 * controller is absent. Stopping attendee video, asking for it and assigning a co-host first run
 * the SDK's matching Can query and return its refusal code without acting. ReclaimHost tells a
 * failed query apart from a denied right through its out flag. The class holds no state, so calls
 * may come in any order.
 */
#include "meeting/MoreFeaturesWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

// Looked up on each call rather than cached, so a controller that comes or goes with the meeting
// is followed; a null answer passes straight to the caller.
IMeetingParticipantsController* Participants()
{
    return SDKInterfaceWrap::GetInst().GetMeetingParticipantsController();
}

// Two steps can fail here: no meeting service or no audio controller on it, and both give nullptr.
IMeetingAudioController* Audio()
{
    IMeetingService* service = SDKInterfaceWrap::GetInst().GetMeetingService();
    return service ? service->GetAudioController() : nullptr;
}

IMeetingVideoController* Video()
{
    return SDKInterfaceWrap::GetInst().GetMeetingVideoController();
}

}  // namespace

// Goes through MuteAudio, so the same missing-controller check and result code apply.
SDKResult CMoreFeaturesWorkFlow::MuteAll()
{
    return MuteAudio(0, true);
}

// Same user id 0 as MuteAll, here without the self-unmute flag.
SDKResult CMoreFeaturesWorkFlow::UnmuteAll()
{
    return UnMuteAudio(0);
}

SDKResult CMoreFeaturesWorkFlow::SetMuteOnEntry(bool on)
{
    IMeetingAudioController* audio = Audio();
    return audio ? audio->SetMuteOnEntry(on) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CMoreFeaturesWorkFlow::MuteAudio(unsigned int userId, bool allowUnmuteBySelf)
{
    IMeetingAudioController* audio = Audio();
    return audio ? audio->MuteAudio(userId, allowUnmuteBySelf) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CMoreFeaturesWorkFlow::UnMuteAudio(unsigned int userId)
{
    IMeetingAudioController* audio = Audio();
    return audio ? audio->UnMuteAudio(userId) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CMoreFeaturesWorkFlow::StopAttendeeVideo(unsigned int userId)
{
    IMeetingVideoController* video = Video();
    if (!video)
        return SDKERR_HOST_OBJECT_MISSING;
    // The query's own code is returned when it refuses, so the caller sees the SDK's reason;
    // StopAttendeeVideo is called only after a success.
    const SDKResult allowed = video->CanStopAttendeeVideo(userId);
    return allowed != SDKERR_SUCCESS ? allowed : video->StopAttendeeVideo(userId);
}

SDKResult CMoreFeaturesWorkFlow::AskAttendeeStartVideo(unsigned int userId)
{
    IMeetingVideoController* video = Video();
    if (!video)
        return SDKERR_HOST_OBJECT_MISSING;
    const SDKResult allowed = video->CanAskAttendeeStartVideo(userId);
    return allowed != SDKERR_SUCCESS ? allowed : video->AskAttendeeStartVideo(userId);
}

SDKResult CMoreFeaturesWorkFlow::ExpelUser(unsigned int userId)
{
    IMeetingParticipantsController* participants = Participants();
    return participants ? participants->ExpelUser(userId) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CMoreFeaturesWorkFlow::MakeHost(unsigned int userId)
{
    IMeetingParticipantsController* participants = Participants();
    return participants ? participants->MakeHost(userId) : SDKERR_HOST_OBJECT_MISSING;
}

// A query that allows nothing is no success: the user is told.
SDKResult CMoreFeaturesWorkFlow::ReclaimHost(bool& notAllowed)
{
    // Cleared first so that every early return leaves the caller's flag false, never a stale true.
    notAllowed = false;
    IMeetingParticipantsController* participants = Participants();
    if (!participants)
        return SDKERR_HOST_OBJECT_MISSING;
    bool canReclaim = false;
    // canReclaim is read only when the query itself succeeded; otherwise its code is returned and
    // notAllowed stays false.
    const SDKResult query = participants->CanReclaimHost(canReclaim);
    if (query != SDKERR_SUCCESS)
        return query;
    notAllowed = !canReclaim;
    // Example: query succeeds with canReclaim false, so notAllowed becomes true,
    // SDKERR_WRONG_USAGE is returned and ReclaimHost is never called.
    return canReclaim ? participants->ReclaimHost() : SDKERR_WRONG_USAGE;
}

SDKResult CMoreFeaturesWorkFlow::AssignCoHost(unsigned int userId)
{
    IMeetingParticipantsController* participants = Participants();
    if (!participants)
        return SDKERR_HOST_OBJECT_MISSING;
    // Assigning is gated by CanBeCoHost, while RevokeCoHost below calls the SDK without any query.
    const SDKResult allowed = participants->CanBeCoHost(userId);
    return allowed != SDKERR_SUCCESS ? allowed : participants->AssignCoHost(userId);
}

SDKResult CMoreFeaturesWorkFlow::RevokeCoHost(unsigned int userId)
{
    IMeetingParticipantsController* participants = Participants();
    return participants ? participants->RevokeCoHost(userId) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CMoreFeaturesWorkFlow::LowerHand(unsigned int userId)
{
    IMeetingParticipantsController* participants = Participants();
    return participants ? participants->LowerHand(userId) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CMoreFeaturesWorkFlow::LowerAllHands()
{
    IMeetingParticipantsController* participants = Participants();
    return participants ? participants->LowerAllHands() : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CMoreFeaturesWorkFlow::RaiseHand()
{
    IMeetingParticipantsController* participants = Participants();
    return participants ? participants->RaiseHand() : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CMoreFeaturesWorkFlow::ChangeUserName(unsigned int userId, const wchar_t* name, bool saveName)
{
    IMeetingParticipantsController* participants = Participants();
    return participants ? participants->ChangeUserName(userId, name, saveName) : SDKERR_HOST_OBJECT_MISSING;
}
