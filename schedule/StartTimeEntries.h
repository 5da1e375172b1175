#pragma once

#include <windows.h>

#include <string>

// The start-time combo: 48 entries "00:00" to "23:30".

constexpr int kStartTimeEntries = 48;
std::wstring StartTimeEntryText(int index);
int StartTimeIndex(int hour, int minute);
void StartTimeOfIndex(int index, int& hour, int& minute);
// The new-meeting form's start: the next full hour, which after 23:00 is
// "00:00" of the next day (NextFullHourIsTomorrow).
int NextFullHourIndex(int hourNow);
bool NextFullHourIsTomorrow(int hourNow);
// The calendar day after the date's, at the same time of day.
SYSTEMTIME DayAfter(const SYSTEMTIME& date);
