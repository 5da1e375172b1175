#pragma once

// The meeting as the meeting service keeps it, for the service and for the
// objects that act in a meeting: the in-meeting controllers and the
// customised-UI renders.

#include <zovider/zovider_sdk.h>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Scenario.h"

namespace ZOVIDER::sim {

// The simulation numbers a meeting's users from here, the own user first.
constexpr unsigned int kFirstUserId = 16778241;

class SimUser final : public IUserInfo {
public:
    const wchar_t* GetUserName() override { return name.c_str(); }
    unsigned int GetUserId() override { return id; }
    unsigned int GetParticipantId() override { return id; }
    bool IsHost() override { return host; }
    bool IsCoHost() override { return coHost; }
    bool IsMySelf() override { return self; }
    bool IsVideoOn() override { return videoOn; }
    bool IsAudioMuted() override { return audioMuted; }
    bool IsHandRaised() override { return handRaised; }
    bool IsTelephoneAudio() override { return telephoneAudio; }
    bool IsExcludedFromGallery() override { return false; }

    std::wstring name;
    unsigned int id = 0;
    bool host = false;
    bool self = false;
    bool present = false;
    bool videoOn = false;
    bool audioMuted = true;
    bool coHost = false;
    bool handRaised = false;
    bool telephoneAudio = false;
    // The host let this participant record locally.
    bool mayRecordLocally = false;
    // The host gave this participant the right to type closed captions.
    bool captionRight = false;
};

class IdList final : public IList<unsigned int> {
public:
    int GetCount() override { return static_cast<int>(ids.size()); }
    unsigned int GetItem(int index) override
    {
        return index >= 0 && index < GetCount() ? ids[static_cast<size_t>(index)] : 0;
    }

    std::vector<unsigned int> ids;
};

// One meeting, from the accepted join or start to its end. Kept until the
// next meeting begins, so pointers handed out during it stay valid.
struct Meeting {
    UINT64 number = 0;
    std::wstring topic;
    std::wstring hostName;
    std::wstring password;
    std::wstring inviteUrl;
    std::wstring inviteTextA;
    std::wstring inviteTextB;
    bool waitingRoom = false;
    int admitAfterMs = -1;
    int reconnectAfterMs = -1;
    std::vector<ScenarioParticipant> arriving;
    std::vector<std::unique_ptr<SimUser>> users;  // the own user first
    // The own user while it hosted the meeting and handed the role on: it
    // may reclaim it.
    unsigned int handedOnBy = 0;

    SimUser& Own() { return *users.front(); }

    // A present user; 0 is the own user.
    SimUser* Find(unsigned int id)
    {
        for (auto& user : users)
            if (user->present && (user->id == id || (id == 0 && user->self)))
                return user.get();
        return nullptr;
    }

    SimUser* FindByName(const std::wstring& name)
    {
        for (auto& user : users)
            if (user->present && user->name == name)
                return user.get();
        return nullptr;
    }

    SimUser& Add(const std::wstring& name, bool host, bool self)
    {
        auto user = std::make_unique<SimUser>();
        user->name = name;
        user->host = host;
        user->self = self;
        user->id = kFirstUserId + static_cast<unsigned int>(users.size());
        users.push_back(std::move(user));
        return *users.back();
    }

    // Who the active-speaker video shows: the first other participant
    // present, else the own user.
    SimUser* ActiveSpeaker()
    {
        for (auto& user : users)
            if (user->present && !user->self)
                return user.get();
        return Find(0);
    }

    void UpdateInviteTexts()
    {
        inviteTextA = L"Join the meeting: " + inviteUrl + L"\nMeeting ID: " + std::to_wstring(number) + L"\n";
        if (!password.empty())
            inviteTextA += L"Password: " + password + L"\n";
        inviteTextB = hostName + L" invites you to the meeting \"" + topic + L"\".\n";
    }
};

// The meeting under way (connecting, in the waiting room or in the meeting)
// while the meeting service is open; null otherwise.
Meeting* ActiveMeeting();
// The meeting service is open (created and not destroyed).
bool MeetingServiceOpen();

// An operation the simulation does not carry out (yet): logged, refused with
// SDKERR_NOT_IMPLEMENTED and the last error set.
SDKResult NotSimulated(const wchar_t* operation);

// ---- the own user's audio and video (MediaControllers.cpp) -----------------
IMeetingAudioController& AudioControllerObject();
IMeetingVideoController& VideoControllerObject();
// The meeting service closed: the controllers forget their handlers.
void CloseMediaControllers();

// ---- share and remote control (ScreenShare.cpp), recording (Recording.cpp) --
IMeetingShareController& ShareControllerObject();
IMeetingRemoteController& RemoteControllerObject();
IMeetingRecordingController& RecordingControllerObject();
// The meeting service closed: the share controllers forget their handlers.
void CloseShareControllers();

// ---- participants, chat, closed captions, recording and the far-end camera ----
// (Participants.cpp, Chat.cpp, ClosedCaptions.cpp, Recording.cpp,
// CameraControl.cpp, AttendeeVideo.cpp). Each controller has one handler,
// forgotten when the meeting service closes.
IMeetingParticipantsController& ParticipantsControllerObject();
IMeetingParticipantsCtrlEvent* ParticipantsEventSink();
IMeetingChatController& ChatControllerObject();
IClosedCaptionController& ClosedCaptionControllerObject();
ICameraController* OfferCameraController();
void CloseParticipantControllers();
// Joins and leaves as the participants controller's handler hears them.
void NotifyParticipantsChanged(SimUser& user, bool joined);
// The meeting's participants changed (host, name, presence): the standard
// meeting window and the video containers show them again.
void ParticipantsChanged();
// The video controller's handlers of the attendee-video operations.
SDKResult CanStopAttendeeVideoOf(unsigned int userId);
SDKResult StopAttendeeVideoOf(unsigned int userId);
SDKResult CanAskAttendeeStartVideoOf(unsigned int userId);
SDKResult AskAttendeeStartVideoOf(unsigned int userId);
// The handlers of the audio and video controllers, or null.
IMeetingAudioCtrlEvent* AudioEventSink();
IMeetingVideoCtrlEvent* VideoEventSink();
// The host's mute on entry: participants who join from now on come muted.
bool MuteOnEntry();
// A far-side event of a meeting's participants, chat, captions, recording or
// video (SimInject); false when the event is none of theirs.
bool InjectInMeetingEvent(const std::string& name, const nlohmann::json& event);

// ---- customised UI (CustomizedUI.cpp) --------------------------------------
SDKResult CreateCustomizedUI(ICustomizedUIMgr** manager);
SDKResult DestroyCustomizedUI(ICustomizedUIMgr* manager);
// Something the renders show changed (a participant came or went, a video
// started or stopped): every video container paints again.
void RepaintVideoContainers();
void ShutDownCustomizedUI();

}  // namespace ZOVIDER::sim
