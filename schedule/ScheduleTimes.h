#pragma once

#include <windows.h>

#include <ctime>
#include <optional>
#include <string>

#include "common/UILanguage.h"

// The schedule window's times and dates, reckoned and written without looking
// at a control. Everything here is checked: a time the C library cannot
// convert gives nothing, never a crash.

// A calendar time (seconds) as local time; nothing when the C library cannot
// convert it (before 1970, after 3000, or a value no time zone can hold).
std::optional<tm> LocalTimeOf(INT64 calendarTime);
// The local date with that hour and minute (seconds 0) as calendar time; the
// C library decides whether daylight-saving time is in force on that day.
// Nothing for a date it cannot convert.
std::optional<INT64> CalendarTimeOf(const SYSTEMTIME& date, int hour, int minute);
// "%Y-%m-%d %H:%M" (English) or "%Y年%m月%d %H:%M" (Chinese) of a local time.
std::wstring ListTimeText(const tm& local, UILanguage language);
// Of a calendar time; empty when it cannot be converted.
std::wstring ListTimeText(INT64 calendarTime, UILanguage language);
// "%Y/%m/%d %H:%M" of a calendar time, as the usage report carries it; empty
// when it cannot be converted.
std::wstring ReportTimeText(INT64 calendarTime);
// "%Y-%m-%d" and "%H:%M" and "%Y-%m-%d %H:%M:%S" of a local time.
std::wstring DateText(const tm& local);
std::wstring ClockText(const tm& local);
std::wstring SecondsClockText(const tm& local);
// A local time of the system's form as the C library's broken-down time,
// whose daylight-saving flag the library is left to find.
tm BrokenDownTime(const SYSTEMTIME& local);
// A local time rounded up to the next full hour of its day (the hour stays at
// 23 after 23:00), as the personal meeting's row shows it.
tm NextFullHour(const tm& now);
