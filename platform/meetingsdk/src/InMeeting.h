#pragma once

// What the in-meeting controllers of participants, chat, closed captions,
// recording and the far-end camera share: the checks of a call made in a
// meeting and the members of the far-side events that tests inject.

#include <nlohmann/json.hpp>

#include <string>

#include "EventMembers.h"
#include "MeetingModel.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

// The refusal of a call that needs the meeting under way (the call is logged
// by the caller): the meeting service closed, the test refuses the call, or
// no meeting. 0 with own set to the present own user otherwise.
SDKResult CheckInMeeting(const wchar_t* call, SimUser*& own);
// As CheckInMeeting, and the own user hosts the meeting.
SDKResult CheckHost(const wchar_t* call, SimUser*& own);
// Another participant present in the meeting, or the refusal (no such participant, or the own user).
SDKResult CheckOtherParticipant(Meeting& meeting, unsigned int userId, SimUser*& user);

// The participant an event names: "self": true for the own user, else
// "userId", else "name". Found when the event is delivered, not when it is
// injected: the participant may come or go in between.
struct NamedUser {
    bool self = false;
    unsigned int id = 0;
    std::wstring name;

    // Null when the meeting has no such participant present.
    SimUser* In(Meeting& meeting) const;
};
// Refuses an event that names nobody.
NamedUser NamedUserOf(const nlohmann::json& event);

// The far-side events of each controller; false when the event is not theirs.
bool InjectParticipantsEvent(const std::string& name, const nlohmann::json& event);
bool InjectChatEvent(const std::string& name, const nlohmann::json& event);
bool InjectCaptionEvent(const std::string& name, const nlohmann::json& event);
bool InjectRecordingEvent(const std::string& name, const nlohmann::json& event);
bool InjectVideoEvent(const std::string& name, const nlohmann::json& event);

// The meeting service closed: each controller forgets its handler and what
// it kept of the meeting.
void CloseParticipantsController();
void CloseChatController();
void CloseCaptionController();
void CloseRecordingController();

}  // namespace ZOVIDER::sim
