// The test control from another process: a test that runs the host as a
// program of its own sends the event window WM_COPYDATA with a UTF-8 JSON
// text, which goes to SimInject, SimFailCall or SimSetOutcome as if the host
// had called them. Only when the scenario says "testControlWindow": true; the
// question whether the host has settled is answered always.

#include <zovider/sim_control.h>

#include <nlohmann/json.hpp>

#include "EventMembers.h"
#include "Services.h"
#include "Simulation.h"
#include "TestControlWindow.h"

namespace ZOVIDER::sim {

namespace {

// The text of a message, at most this long.
constexpr DWORD kMaxControlText = 64 * 1024;

bool FailOrOutcome(const nlohmann::json& control, bool failure)
{
    if (!control.is_object())
        return false;
    return TakeEvent([&] {
        const std::wstring call = TextOf(control, "call");
        const int count = IntOf(control, "count", 1);
        const int value =
            failure ? IntOf(control, "code", static_cast<int>(SDKERR_SERVICE_FAILED)) : IntOf(control, "result", 0);
        if (call.empty())
            return false;
        if (failure)
            SimFailCall(call.c_str(), static_cast<SDKResult>(value), count);
        else
            SimSetOutcome(call.c_str(), value, count);
        return true;
    });
}

}  // namespace

LRESULT HandleTestControlData(const COPYDATASTRUCT* data)
{
    // A question that changes nothing, answered whatever the scenario says, on
    // the host's UI thread, whose queue this is.
    if (data && data->dwData == SIM_CONTROL_SETTLED)
        return PendingEventCount() == 0 && HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_PAINT)) == 0 ? SIM_SETTLED
                                                                                                  : SIM_BUSY;
    if (!CurrentScenario().testControlWindow || !data || !data->lpData || data->cbData == 0 ||
        data->cbData > kMaxControlText)
        return FALSE;
    const std::string text(static_cast<const char*>(data->lpData), data->cbData);
    switch (data->dwData) {
    case SIM_CONTROL_INJECT:
        return SimInject(Utf8ToWide(text).c_str()) == SDKERR_SUCCESS;
    case SIM_CONTROL_FAIL_CALL:
    case SIM_CONTROL_SET_OUTCOME: {
        const nlohmann::json control = nlohmann::json::parse(text, nullptr, false);
        return !control.is_discarded() && FailOrOutcome(control, data->dwData == SIM_CONTROL_FAIL_CALL);
    }
    default:
        return FALSE;
    }
}

}  // namespace ZOVIDER::sim
