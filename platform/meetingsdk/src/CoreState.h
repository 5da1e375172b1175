#pragma once

// What the pieces of the core (Simulation.h) share among themselves: the
// core's state, the call log's file that InitSDK opens and the event pump
// that InitSDK starts and CleanUPSDK stops. Only those pieces include this.

#include <string>
#include <vector>

#include <platform/ScopedHandle.h>

#include "Simulation.h"

namespace ZOVIDER::sim {

struct Override {
    std::wstring call;
    long long value;
    int remaining;  // -1: every call
};

class LastErrorRecord final : public ISDKLastError {
public:
    LastErrorType GetErrorType() const override { return type; }
    int GetErrorCode() const override { return code; }
    const wchar_t* GetErrorDescription() const override { return hasDescription ? description.c_str() : nullptr; }

    LastErrorType type = LAST_ERROR_NONE;
    int code = 0;
    bool hasDescription = false;
    std::wstring description;
};

// Leaked on purpose: the host may clean the SDK up from its own static
// destructors, after this DLL's statics would be gone.
struct Core {
    InitState init;
    Scenario scenario = DefaultScenario();
    bool explicitScenario = false;
    std::wstring scenarioError;
    std::vector<std::wstring> callLog;
    std::vector<Override> failures;
    std::vector<Override> outcomes;
    LastErrorRecord lastError;
    // The scenario's copy of the call log, for a host in another process.
    ScopedFileHandle callLogFile;
    // From CleanUPSDK to the next InitSDK: every call but these is a fault of the host.
    bool cleanedUp = false;
};

Core& TheCore();

// ---- call log's file ----------------------------------------------------

std::wstring CallLogFilePath(const std::wstring& fromScenario);
void OpenCallLogFile(const std::wstring& path);

// ---- event pump ---------------------------------------------------------

bool StartEventPump();
void StopEventPump();

}  // namespace ZOVIDER::sim
