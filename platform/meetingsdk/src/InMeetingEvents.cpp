// The checks of the in-meeting controllers' calls, and which controller an
// injected far-side event is for.

#include "InMeeting.h"

#include <climits>

#include "Services.h"

namespace ZOVIDER::sim {

SDKResult CheckInMeeting(const wchar_t* call, SimUser*& own)
{
    // own is nulled first so every refusal leaves it null; the checks run in the order service,
    // test refusal, meeting.
    own = nullptr;
    if (SDKResult refused = CheckOpen(MeetingServiceOpen(), LAST_ERROR_SYSTEM, L"meeting service"))
        return refused;
    if (auto refused = RefusedByTest(call, LAST_ERROR_SYSTEM))
        return *refused;
    Meeting* meeting = ActiveMeeting();
    // User id 0 is the own user, so a meeting without its own user present counts as no meeting.
    own = meeting ? meeting->Find(0) : nullptr;
    if (!own)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_IN_MEETING, std::wstring(call) + L": not in a meeting");
    return SDKERR_SUCCESS;
}

SDKResult CheckHost(const wchar_t* call, SimUser*& own)
{
    if (SDKResult refused = CheckInMeeting(call, own))
        return refused;
    if (!own->host)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, std::wstring(call) + L": only the host may do this");
    return SDKERR_SUCCESS;
}

SDKResult CheckOtherParticipant(Meeting& meeting, unsigned int userId, SimUser*& user)
{
    // 0 names the own user, so it is refused as no such participant without a lookup.
    user = userId != 0 ? meeting.Find(userId) : nullptr;
    if (!user)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such participant");
    if (user->self)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not for the own user");
    return SDKERR_SUCCESS;
}

SimUser* NamedUser::In(Meeting& meeting) const
{
    if (self)
        return meeting.Find(0);
    if (id != 0)
        return meeting.Find(id);
    return meeting.FindByName(name);
}

NamedUser NamedUserOf(const nlohmann::json& event)
{
    NamedUser user;
    user.self = FlagOf(event, "self", false);
    // The range starts at 1, so "userId": 0 refuses the event, while an absent id becomes 0 and
    // leaves the name to decide.
    user.id = static_cast<unsigned int>(NumberOf(event, "userId", 1, UINT_MAX).value_or(0));
    user.name = TextOf(event, "name");
    // Example: {"name": ""} with nothing else names nobody and is refused.
    Require(user.self || user.id != 0 || !user.name.empty());
    return user;
}

bool InjectInMeetingEvent(const std::string& name, const nlohmann::json& event)
{
    // The first controller that claims the name takes the event; the result is false when none
    // does.
    return InjectParticipantsEvent(name, event) || InjectChatEvent(name, event) || InjectCaptionEvent(name, event) ||
           InjectRecordingEvent(name, event) || InjectVideoEvent(name, event);
}

void CloseParticipantControllers()
{
    // Only four controllers are closed; the video events have no close call.
    CloseParticipantsController();
    CloseChatController();
    CloseCaptionController();
    CloseRecordingController();
}

}  // namespace ZOVIDER::sim
