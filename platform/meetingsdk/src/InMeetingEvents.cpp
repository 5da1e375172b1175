// The checks of the in-meeting controllers' calls, the members of injected
// far-side events, and which controller an injected event is for.

#include "InMeeting.h"

#include "Services.h"

namespace ZOVIDER::sim {

SDKResult CheckInMeeting(const wchar_t* call, SimUser*& own)
{
    own = nullptr;
    if (SDKResult refused = CheckOpen(MeetingServiceOpen(), LAST_ERROR_SYSTEM, L"meeting service"))
        return refused;
    if (auto refused = RefusedByTest(call, LAST_ERROR_SYSTEM))
        return *refused;
    Meeting* meeting = ActiveMeeting();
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
    user = userId != 0 ? meeting.Find(userId) : nullptr;
    if (!user)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such participant");
    if (user->self)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not for the own user");
    return SDKERR_SUCCESS;
}

bool FlagOf(const nlohmann::json& event, const char* name, bool fallback)
{
    auto it = event.find(name);
    return it != event.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::wstring TextOf(const nlohmann::json& event, const char* name)
{
    auto it = event.find(name);
    return it != event.end() && it->is_string() ? Utf8ToWide(it->get<std::string>()) : std::wstring();
}

std::optional<long long> NumberOf(const nlohmann::json& event, const char* name)
{
    auto it = event.find(name);
    if (it == event.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<long long>();
}

SimUser* EventUser(Meeting& meeting, const nlohmann::json& event)
{
    if (FlagOf(event, "self", false))
        return meeting.Find(0);
    if (auto id = NumberOf(event, "userId"); id && *id > 0)
        return meeting.Find(static_cast<unsigned int>(*id));
    if (std::wstring name = TextOf(event, "name"); !name.empty())
        return meeting.FindByName(name);
    return nullptr;
}

bool InjectInMeetingEvent(const std::string& name, const nlohmann::json& event)
{
    return InjectParticipantsEvent(name, event) || InjectChatEvent(name, event) || InjectCaptionEvent(name, event) ||
           InjectRecordingEvent(name, event) || InjectVideoEvent(name, event);
}

void CloseParticipantControllers()
{
    CloseParticipantsController();
    CloseChatController();
    CloseCaptionController();
    CloseRecordingController();
}

}  // namespace ZOVIDER::sim
