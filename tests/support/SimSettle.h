#pragma once

#include <windows.h>

#include <zovider/sim_control.h>

#include "support/PumpUntil.h"

namespace talvero::test {

// Runs the message loop until the simulated SDK has delivered every event it
// queued and no posted message or paint is left for this thread's windows:
// the work a step set going in the SDK and in the windows is done. Fails the
// test saying so after timeoutMs. Header only: the support library itself
// does not link the simulated sdk.dll.
inline bool PumpUntilSettled(DWORD timeoutMs = 5000)
{
    return PumpUntil(
        [] {
            return ZOVIDER::SimPendingEvents() == 0 &&
                   HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT)) == 0;
        },
        timeoutMs, "the SDK's events delivered and the windows' posted work done");
}

}  // namespace talvero::test
