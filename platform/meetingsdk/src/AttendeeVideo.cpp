// The host's hand on the participants' video (stop it, ask for it), the
// host's request that the own user start the video, and the far side's own
// audio and video changes.

#include <memory>
#include <vector>

#include "InMeeting.h"
#include "Services.h"

namespace ZOVIDER::sim {

namespace {

void TellVideo(unsigned int userId, bool on)
{
    if (IMeetingVideoCtrlEvent* sink = VideoEventSink(); sink && ActiveMeeting())
        sink->OnUserVideoStatusChanged(userId, on ? VIDEO_STATUS_ON : VIDEO_STATUS_OFF);
}

// The event comes later (post) or now, as a far-side event is delivered.
void SetVideo(SimUser& user, bool on, bool post = true)
{
    user.videoOn = on;
    RepaintVideoContainers();
    const unsigned int id = user.id;
    if (post)
        PostEvent([id, on] { TellVideo(id, on); });
    else
        TellVideo(id, on);
}

// The host and another participant whose video is on (or off, to ask for it).
SDKResult CheckAttendeeVideo(const wchar_t* call, unsigned int userId, bool videoOn, SimUser*& user)
{
    user = nullptr;
    SimUser* own = nullptr;
    if (SDKResult refused = CheckHost(call, own))
        return refused;
    if (SDKResult refused = CheckOtherParticipant(*ActiveMeeting(), userId, user))
        return refused;
    if (user->videoOn != videoOn)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE,
                      videoOn ? L"the participant's video is off" : L"the participant's video is on");
    return SDKERR_SUCCESS;
}

// The host asks the own user to start the video. Valid until it is answered
// or its meeting ends; kept after that, as the host may still hold it, its
// calls then refused as a destroyed object's.
class StartRequest final : public IVideoStartRequest {
public:
    StartRequest(unsigned int sender, Meeting& meeting) : sender_(sender), meeting_(&meeting) {}

    unsigned int GetSenderId() override
    {
        LogCall(L"VideoRequest.GetSenderId");
        return CheckLive() == SDKERR_SUCCESS ? sender_ : 0;
    }
    SDKResult Accept() override
    {
        LogCall(L"VideoRequest.Accept");
        if (SDKResult refused = CheckLive())
            return refused;
        SimUser* own = meeting_->Find(0);
        if (!own)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_IN_MEETING, L"not in the meeting");
        answered_ = true;
        if (!own->videoOn)
            SetVideo(*own, true);
        return SDKERR_SUCCESS;
    }
    SDKResult Decline() override
    {
        LogCall(L"VideoRequest.Decline");
        if (SDKResult refused = CheckLive())
            return refused;
        answered_ = true;
        return SDKERR_SUCCESS;
    }

private:
    // Meetings are kept until the process ends, so no later one has this one's address.
    SDKResult CheckLive() const
    {
        return CheckOpen(!answered_ && ActiveMeeting() == meeting_, LAST_ERROR_SYSTEM, L"video start request");
    }

    unsigned int sender_;
    Meeting* meeting_;
    bool answered_ = false;
};

// Every request made, so that a pointer the host keeps stays valid.
std::vector<std::unique_ptr<StartRequest>>& RequestsKept()
{
    static auto* requests = new std::vector<std::unique_ptr<StartRequest>>;
    return *requests;
}

}  // namespace

SDKResult CanStopAttendeeVideoOf(unsigned int userId)
{
    LogCall(L"CanStopAttendeeVideo", {Unsigned(L"userId", userId)});
    SimUser* user = nullptr;
    return CheckAttendeeVideo(L"CanStopAttendeeVideo", userId, true, user);
}

SDKResult StopAttendeeVideoOf(unsigned int userId)
{
    LogCall(L"StopAttendeeVideo", {Unsigned(L"userId", userId)});
    SimUser* user = nullptr;
    if (SDKResult refused = CheckAttendeeVideo(L"StopAttendeeVideo", userId, true, user))
        return refused;
    SetVideo(*user, false);
    return SDKERR_SUCCESS;
}

SDKResult CanAskAttendeeStartVideoOf(unsigned int userId)
{
    LogCall(L"CanAskAttendeeStartVideo", {Unsigned(L"userId", userId)});
    SimUser* user = nullptr;
    return CheckAttendeeVideo(L"CanAskAttendeeStartVideo", userId, false, user);
}

// The participant agrees a moment later.
SDKResult AskAttendeeStartVideoOf(unsigned int userId)
{
    LogCall(L"AskAttendeeStartVideo", {Unsigned(L"userId", userId)});
    SimUser* user = nullptr;
    if (SDKResult refused = CheckAttendeeVideo(L"AskAttendeeStartVideo", userId, false, user))
        return refused;
    PostEvent([user] {
        if (ActiveMeeting() && user->present && !user->videoOn)
            SetVideo(*user, true, false);
    });
    return SDKERR_SUCCESS;
}

// {"event":"hostRequestsVideo"}: the host asks the own user to start the
// video. {"event":"participantVideo","name":"Bob","videoOn":false} and
// {"event":"participantAudio","name":"Bob","muted":true}: a participant's own
// change of its video or audio.
bool InjectVideoEvent(const std::string& name, const nlohmann::json& event)
{
    if (name == "hostRequestsVideo") {
        PostEvent([] {
            Meeting* meeting = ActiveMeeting();
            IMeetingVideoCtrlEvent* sink = VideoEventSink();
            if (!meeting || !sink)
                return;
            unsigned int sender = 0;
            for (auto& user : meeting->users)
                if (user->present && user->host)
                    sender = user->id;
            RequestsKept().push_back(std::make_unique<StartRequest>(sender, *meeting));
            sink->OnHostRequestStartVideo(RequestsKept().back().get());
        });
        return true;
    }
    if (name == "participantVideo" || name == "participantAudio") {
        const bool video = name == "participantVideo";
        const bool on = video ? FlagOf(event, "videoOn", true) : !FlagOf(event, "muted", true);
        const NamedUser named = NamedUserOf(event);
        PostEvent([named, video, on] {
            Meeting* meeting = ActiveMeeting();
            SimUser* user = meeting ? named.In(*meeting) : nullptr;
            if (!user)
                return;
            if (video) {
                if (user->videoOn != on)
                    SetVideo(*user, on, false);
                return;
            }
            if (user->audioMuted == !on)
                return;
            user->audioMuted = !on;
            if (IMeetingAudioCtrlEvent* sink = AudioEventSink())
                sink->OnUserAudioStatusChanged(user->id, on ? AUDIO_STATUS_UNMUTED : AUDIO_STATUS_MUTED);
        });
        return true;
    }
    return false;
}

}  // namespace ZOVIDER::sim
