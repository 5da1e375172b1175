/*
 * Keeps one last-error record in the core state and sets it on each refusal. Refuse records a code
 * and hands it back unchanged. RefusedByTest asks TakeFailure for a failure queued under the
 * call's name and, if there is one, refuses with it. Withheld reduces that to a yes or no.
 */
#include <optional>
#include <string>

#include "CoreState.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

void SetLastError(LastErrorType type, int code, const std::wstring& description)
{
    LastErrorRecord& error = TheCore().lastError;
    error.type = type;
    error.code = code;
    error.hasDescription = !description.empty();
    error.description = description;
}

const ISDKLastError* LastErrorObject()
{
    return &TheCore().lastError;
}

SDKResult Refuse(LastErrorType type, SDKResult code, const std::wstring& description)
{
    SetLastError(type, static_cast<int>(code), description);
    return code;
}

std::optional<SDKResult> RefusedByTest(const wchar_t* call, LastErrorType type)
{
    std::optional<SDKResult> code = TakeFailure(call);
    if (code)
        Refuse(type, *code, std::wstring(call) + L" was refused");
    return code;
}

bool Withheld(const wchar_t* call)
{
    return RefusedByTest(call, LAST_ERROR_SYSTEM).has_value();
}

}  // namespace ZOVIDER::sim
