#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <zovider/sim_control.h>

#include "app/SDKDemoAppEvent.h"
#include "support/MessageBoxWatcher.h"

// What one failure of the simulated SDK must end in on a road a user takes:
// the message boxes it brings, in order, each in both languages.
namespace sweep {

struct Text {
    const wchar_t* english;
    const wchar_t* chinese;
};

struct Switch {
    const char* name;
    // Sets the failure before the road is walked.
    std::function<void()> arrange;
    // The call-log entry that shows the failure reached the road; null when
    // the failure is not a call (a silent network, a stale last error).
    const wchar_t* reached;
    std::vector<Text> boxes;
};

// The next calls of that name refused (creators and getters: null).
inline std::function<void()> Refuse(const wchar_t* call, int count = -1, ZOVIDER::SDKResult code = 5)
{
    return [=] { ZOVIDER::SimFailCall(call, code, count); };
}

// The next asynchronous results of that call.
inline std::function<void()> Outcome(const wchar_t* call, int result, int count = 1)
{
    return [=] { ZOVIDER::SimSetOutcome(call, result, count); };
}

// Every switch in turn, then every other one.
inline std::function<void()> Both(std::function<void()> first, std::function<void()> second)
{
    return [=] {
        first();
        second();
    };
}

std::vector<std::wstring> ExpectedBoxes(const Switch& s, UILanguage language);
std::vector<std::wstring> BoxTexts(const talvero::test::MessageBoxWatcher& boxes);
// Whether the call log holds an entry starting with prefix.
bool Reached(const wchar_t* prefix);

}  // namespace sweep
