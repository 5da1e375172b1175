#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "schedule/ScheduleErrorText.h"

// What the user typed into the schedule form: the durations and passwords, the
// alternative hosts, and the checks before a submission or before the shell
// opens an address.

// The decimal value of the text's leading digits; 0 when it starts with none.
// A value too large for an int stays at INT_MAX.
int LeadingNumber(const std::wstring& text);
// The hours and minutes boxes keep digits only, at most two of them, and a
// value above the limit (23, 60) is cut back to its first digit.
std::wstring FilterDurationText(const std::wstring& text, int limit);
constexpr int kHoursLimit = 23;
constexpr int kMinutesLimit = 60;
// The password box keeps digits only, at most six of them.
constexpr size_t kPasswordLongest = 6;
std::wstring FilterPasswordText(const std::wstring& text);
// Characters as the user sees them (a surrogate pair is one).
size_t CharacterCount(const std::wstring& text);

// The alternative hosts' text cut at every ";": an empty piece between two
// separators is an empty address, nothing is trimmed, a trailing ";" adds no
// piece. An empty text gives no piece.
std::vector<std::wstring> SplitAlternativeHosts(const std::wstring& text);

// What the form holds when Save is pressed, as validation reads it.
struct ScheduleFormInput {
    std::wstring topic;
    std::wstring hours;     // the hours box's text; empty without the box
    std::wstring minutes;   // the minutes box's text; empty without the box
    bool hasStart = false;  // the date box and the start-time combo exist
    SYSTEMTIME date{};
    int startIndex = 0;
    bool checkPassword = false;  // the password box is shown and checked
    std::wstring password;
};
struct ScheduleFormCheck {
    std::optional<ScheduleError> error;
    // Hours and minutes both 0: the meeting lasts 45 minutes, written to the minutes box.
    bool defaultMinutes = false;
};
// The checks before a submission, against the local time now.
ScheduleFormCheck CheckScheduleForm(const ScheduleFormInput& form, const SYSTEMTIME& now);
