#pragma once

#include <cwchar>
#include <string>
#include <vector>

#include <zovider/sim_control.h>

namespace talvero::test {

// The simulated SDK's call log, one "Name(arg=value, ...)" an entry. Header
// only: the support library itself does not link the simulated sdk.dll.
inline std::vector<std::wstring> SimCallLogEntries()
{
    std::vector<std::wstring> log;
    for (int i = 0; i < ZOVIDER::SimCallCount(); ++i) {
        std::wstring entry(ZOVIDER::SimCallEntry(i, nullptr, 0), L'\0');
        ZOVIDER::SimCallEntry(i, entry.data(), static_cast<unsigned int>(entry.size()));
        entry.resize(wcslen(entry.c_str()));
        log.push_back(entry);
    }
    return log;
}

}  // namespace talvero::test
