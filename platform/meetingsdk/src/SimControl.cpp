// The test control of the simulation (see include/zovider/sim_control.h).

#include <zovider/sim_control.h>

#include <nlohmann/json.hpp>

#include <climits>
#include <cwchar>
#include <optional>

#include "EventMembers.h"
#include "InjectFile.h"
#include "MeetingModel.h"
#include "Services.h"
#include "SettingContexts.h"
#include "ShareModel.h"
#include "Simulation.h"

namespace ZOVIDER {

namespace sim {

bool InjectFarSideEvent(const nlohmann::json& event)
{
    // Anything other than a JSON object is rejected before any handler is tried.
    if (!event.is_object())
        return false;
    return TakeEvent([&] {
        const std::string name = WordOf(event, "event", "");
        if (name == "networkReady") {
            RepeatNetworkReady();
            return true;
        }
        if (name == "authResult") {
            // The bounds given are those of int, the type the result is cast to below.
            const std::optional<long long> result = NumberOf(event, "result", INT_MIN, INT_MAX);
            if (!result)
                return false;
            InjectAuthResult(static_cast<int>(*result));
            return true;
        }
        // The domains are tried in this order and the || stops at the first that accepts the name;
        // false when none does.
        return InjectPreMeetingEvent(name, event) || InjectMeetingEvent(name, event) ||
               InjectInMeetingEvent(name, event) || InjectShareEvent(name, event) ||
               InjectAudioSettingsEvent(name, event) || InjectVideoSettingsEvent(name, event);
    });
}

}  // namespace sim

using namespace sim;

extern "C" {

SDKResult ZOVIDER_CALL SimLoadScenario(const wchar_t* json)
{
    return LoadScenarioText(json);
}

const wchar_t* ZOVIDER_CALL SimScenarioError()
{
    // The pointer points into the string ScenarioError returns by reference and follows any later
    // change to it.
    return ScenarioError().c_str();
}

void ZOVIDER_CALL SimFailCall(const wchar_t* call, SDKResult code, int count)
{
    // A null call name is ignored without any answer.
    if (call)
        SetFailure(call, code, count);
}

void ZOVIDER_CALL SimSetOutcome(const wchar_t* call, int result, int count)
{
    if (call)
        SetOutcome(call, result, count);
}

void ZOVIDER_CALL SimSetSettingServiceOffer(int offer)
{
    // Values other than the three known offers change nothing.
    switch (offer) {
    case SIM_SETTING_SERVICE_OFFERED:
        OverrideSettingServiceOffer(SettingServiceOffer::Offered);
        break;
    case SIM_SETTING_SERVICE_LATE_START:
        OverrideSettingServiceOffer(SettingServiceOffer::LateStart);
        break;
    case SIM_SETTING_SERVICE_NONE:
        OverrideSettingServiceOffer(SettingServiceOffer::None);
        break;
    default:
        break;
    }
}

SDKResult ZOVIDER_CALL SimInject(const wchar_t* eventJson)
{
    // A call before init is refused with the same code as a null or malformed event.
    if (!eventJson || !Initialised())
        return SDKERR_INVALID_PARAMETER;
    // Parsing with exceptions turned off gives a discarded value instead of throwing on malformed
    // JSON.
    nlohmann::json event = nlohmann::json::parse(WideToUtf8(eventJson), nullptr, false);
    if (event.is_discarded())
        return SDKERR_INVALID_PARAMETER;
    return InjectFarSideEvent(event) ? SDKERR_SUCCESS : SDKERR_INVALID_PARAMETER;
}

void ZOVIDER_CALL SimSetLastError(int type, int code, const wchar_t* description)
{
    SetLastError(static_cast<LastErrorType>(type), code, Text(description));
}

int ZOVIDER_CALL SimCallCount()
{
    return static_cast<int>(CallLogEntries().size());
}

// Returns the length the entry needs with its terminator, so a caller can first pass a null buffer
// to learn the size; an entry of 10 characters into a 5 character buffer copies 4 plus the
// terminator and returns 11; a bad index returns 0.
unsigned int ZOVIDER_CALL SimCallEntry(int index, wchar_t* buffer, unsigned int bufferChars)
{
    const auto& entries = CallLogEntries();
    if (index < 0 || static_cast<size_t>(index) >= entries.size())
        return 0;
    const std::wstring& entry = entries[static_cast<size_t>(index)];
    if (buffer && bufferChars > 0) {
        size_t copied = entry.size() < bufferChars - 1 ? entry.size() : bufferChars - 1;
        wmemcpy(buffer, entry.data(), copied);
        buffer[copied] = L'\0';
    }
    return static_cast<unsigned int>(entry.size() + 1);
}

void ZOVIDER_CALL SimClearCallLog()
{
    ClearCallLog();
}

int ZOVIDER_CALL SimPendingEvents()
{
    return PendingEventCount();
}

int ZOVIDER_CALL SimScheduleItemCount(int which)
{
    // Any other selector answers -1.
    return which == SIM_ITEMS_DESTROYED ? ScheduleItemsDestroyed() : which == SIM_ITEMS_MADE ? ScheduleItemsMade() : -1;
}

void ZOVIDER_CALL SimReset()
{
    // CleanUp runs only when initialised; every step after it runs either way.
    if (Initialised())
        CleanUp();
    EndCallLog();
    ForgetExplicitScenario();
    ClearOverrides();
    ClearSettingOverrides();
    ResetServices();
    SetLastError(LAST_ERROR_NONE, 0, L"");
    ClearCallLog();
}

}  // extern "C"

}  // namespace ZOVIDER
