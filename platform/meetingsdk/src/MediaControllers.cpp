// The own user's audio and video in a meeting, and the host's mute of
// others: the audio and video controllers of the meeting service.

#include "MeetingModel.h"
#include "Services.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

// The present own user of the meeting under way, or the refusal.
SDKResult OwnUserInMeeting(const wchar_t* call, SimUser*& own)
{
    // Cleared first, so a caller that is refused never holds a pointer left over from an earlier
    // call.
    own = nullptr;
    // The service check comes before the test's refusal, so a queued failure is not used up while
    // the service is closed.
    if (SDKResult refused = CheckOpen(MeetingServiceOpen(), LAST_ERROR_SYSTEM, L"meeting service"))
        return refused;
    if (auto refused = RefusedByTest(call, LAST_ERROR_SYSTEM))
        return *refused;
    Meeting* meeting = ActiveMeeting();
    // Find(0) only finds the own user once it is present. That happens when IN_MEETING is
    // delivered, so a meeting that is connecting or in the waiting room is refused here as not in
    // a meeting.
    own = meeting ? meeting->Find(0) : nullptr;
    if (!own)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_IN_MEETING, L"not in a meeting");
    return SDKERR_SUCCESS;
}

class AudioController final : public IMeetingAudioController {
public:
    SDKResult SetEventSink(IMeetingAudioCtrlEvent* sink) override
    {
        LogCall(L"Audio.SetEventSink", {Ptr(L"sink", sink)});
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    SDKResult MuteAudio(unsigned int userId, bool allowUnmuteBySelf) override
    {
        // allowUnmuteBySelf is only logged and does not change the outcome.
        LogCall(L"MuteAudio", {Unsigned(L"userId", userId), Flag(L"allowUnmuteBySelf", allowUnmuteBySelf)});
        return SetMuted(L"MuteAudio", userId, true);
    }

    SDKResult UnMuteAudio(unsigned int userId) override
    {
        LogCall(L"UnMuteAudio", {Unsigned(L"userId", userId)});
        return SetMuted(L"UnMuteAudio", userId, false);
    }

    SDKResult SetMuteOnEntry(bool on) override
    {
        LogCall(L"SetMuteOnEntry", {Flag(L"on", on)});
        SimUser* own = nullptr;
        if (SDKResult refused = OwnUserInMeeting(L"SetMuteOnEntry", own))
            return refused;
        // The flag is read by MuteOnEntry when later participants are made present, so each of
        // them arrives muted.
        if (!own->host)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"only the host mutes on entry");
        muteOnEntry_ = on;
        return SDKERR_SUCCESS;
    }

    // Called when the meeting service closes. Mute on entry is reset too, so the next service
    // starts without it.
    void Close()
    {
        sink_ = nullptr;
        muteOnEntry_ = false;
    }
    IMeetingAudioCtrlEvent* Sink() const { return sink_; }
    bool MutesOnEntry() const { return muteOnEntry_; }

private:
    // User id 0 from the host is everybody but the host; from anyone else it
    // is the own user. Others' audio is the host's to change.
    SDKResult SetMuted(const wchar_t* call, unsigned int userId, bool muted)
    {
        SimUser* own = nullptr;
        if (SDKResult refused = OwnUserInMeeting(call, own))
            return refused;
        // Cannot be null here, because OwnUserInMeeting succeeded only with an active meeting.
        Meeting& meeting = *ActiveMeeting();
        std::vector<SimUser*> targets;
        // Example: the host calls MuteAudio(0) and every present user except the own user is
        // targeted. A non-host passing 0 falls to Find(0), which is the own user.
        if (userId == 0 && own->host) {
            for (auto& user : meeting.users)
                if (user->present && !user->self)
                    targets.push_back(user.get());
        } else if (SimUser* user = meeting.Find(userId)) {
            // Find also skips users who are not present, so a participant who left gets
            // INVALID_PARAMETER, not NO_PERMISSION.
            if (!user->self && !own->host)
                return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"only the host changes another's audio");
            targets.push_back(user);
        } else {
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such participant");
        }
        for (SimUser* user : targets) {
            // A user already in the wanted state gets no event, so muting twice posts one event
            // only.
            if (user->audioMuted == muted)
                continue;
            user->audioMuted = muted;
            const unsigned int id = user->id;
            const unsigned int status = muted ? AUDIO_STATUS_MUTED : AUDIO_STATUS_UNMUTED;
            // The sink is read when the event runs, not when it is posted, so a Close in between
            // leaves nobody to notify. Capturing this relies on the controller never being freed.
            PostEvent([this, id, status] {
                if (sink_)
                    sink_->OnUserAudioStatusChanged(id, status);
            });
        }
        return SDKERR_SUCCESS;
    }

    IMeetingAudioCtrlEvent* sink_ = nullptr;
    bool muteOnEntry_ = false;
};

class VideoController final : public IMeetingVideoController {
public:
    SDKResult SetEventSink(IMeetingVideoCtrlEvent* sink) override
    {
        LogCall(L"Video.SetEventSink", {Ptr(L"sink", sink)});
        sink_ = sink;
        return SDKERR_SUCCESS;
    }
    SDKResult StartVideo() override
    {
        LogCall(L"StartVideo");
        return SetVideo(L"StartVideo", true);
    }
    SDKResult StopVideo() override
    {
        LogCall(L"StopVideo");
        return SetVideo(L"StopVideo", false);
    }
    SDKResult CanStopAttendeeVideo(unsigned int userId) override { return CanStopAttendeeVideoOf(userId); }
    SDKResult StopAttendeeVideo(unsigned int userId) override { return StopAttendeeVideoOf(userId); }
    SDKResult CanAskAttendeeStartVideo(unsigned int userId) override { return CanAskAttendeeStartVideoOf(userId); }
    SDKResult AskAttendeeStartVideo(unsigned int userId) override { return AskAttendeeStartVideoOf(userId); }
    ICameraController* GetCameraController() override { return OfferCameraController(); }

    void Close() { sink_ = nullptr; }
    IMeetingVideoCtrlEvent* Sink() const { return sink_; }

private:
    SDKResult SetVideo(const wchar_t* call, bool on)
    {
        SimUser* own = nullptr;
        if (SDKResult refused = OwnUserInMeeting(call, own))
            return refused;
        // Asking for the state the video is already in succeeds with no repaint and no event.
        if (own->videoOn == on)
            return SDKERR_SUCCESS;
        own->videoOn = on;
        // The video containers repaint before the status event is even posted, so a handler sees
        // the change already painted.
        RepaintVideoContainers();
        const unsigned int id = own->id;
        PostEvent([this, id, on] {
            if (sink_)
                sink_->OnUserVideoStatusChanged(id, on ? VIDEO_STATUS_ON : VIDEO_STATUS_OFF);
        });
        return SDKERR_SUCCESS;
    }

    IMeetingVideoCtrlEvent* sink_ = nullptr;
};

AudioController& TheAudio()
{
    // Allocated once and never deleted, so the this pointers captured by posted events stay valid.
    static AudioController* audio = new AudioController;
    return *audio;
}

VideoController& TheVideo()
{
    static VideoController* video = new VideoController;
    return *video;
}

}  // namespace

SDKResult NotSimulated(const wchar_t* operation)
{
    // The operation's name doubles as the logged call name and as the start of the last error's
    // description.
    LogCall(operation);
    return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_IMPLEMENTED, std::wstring(operation) + L" is not simulated");
}

IMeetingAudioController& AudioControllerObject()
{
    return TheAudio();
}

IMeetingVideoController& VideoControllerObject()
{
    return TheVideo();
}

IMeetingAudioCtrlEvent* AudioEventSink()
{
    return TheAudio().Sink();
}

IMeetingVideoCtrlEvent* VideoEventSink()
{
    return TheVideo().Sink();
}

bool MuteOnEntry()
{
    return TheAudio().MutesOnEntry();
}

void CloseMediaControllers()
{
    TheAudio().Close();
    TheVideo().Close();
}

}  // namespace ZOVIDER::sim
