/*
 * Keeps per-call overrides in two lists of the shared core state, failures and outcomes. Put first
 * erases every override of the call, so a call holds at most one; a count of zero only clears it,
 * and a negative count is stored as -1. Take hands out the first override whose call matches and
 * counts it down.
 */
#include <optional>
#include <string>
#include <vector>

#include "CoreState.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

std::optional<long long> Take(std::vector<Override>& overrides, const wchar_t* call)
{
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (it->call != call)
            continue;
        long long value = it->value;
        // With remaining -1 the test never reaches the decrement, so the override answers every
        // call until cleared. With remaining 2 it answers twice and is erased on the second call.
        // The value is copied before erase, which would invalidate the iterator.
        if (it->remaining > 0 && --it->remaining == 0)
            overrides.erase(it);
        return value;
    }
    return std::nullopt;
}

void Put(std::vector<Override>& overrides, const wchar_t* call, long long value, int count)
{
    std::wstring name = Text(call);
    std::erase_if(overrides, [&](const Override& o) { return o.call == name; });
    if (count != 0)
        overrides.push_back({name, value, count < 0 ? -1 : count});
}

}  // namespace

void SetFailure(const wchar_t* call, SDKResult code, int count)
{
    Put(TheCore().failures, call, code, count);
}

void SetOutcome(const wchar_t* call, int result, int count)
{
    Put(TheCore().outcomes, call, result, count);
}

std::optional<SDKResult> TakeFailure(const wchar_t* call)
{
    if (auto value = Take(TheCore().failures, call))
        return static_cast<SDKResult>(*value);
    return std::nullopt;
}

std::optional<int> TakeOutcome(const wchar_t* call)
{
    if (auto value = Take(TheCore().outcomes, call))
        return static_cast<int>(*value);
    return std::nullopt;
}

void ClearOverrides()
{
    TheCore().failures.clear();
    TheCore().outcomes.clear();
}

}  // namespace ZOVIDER::sim
