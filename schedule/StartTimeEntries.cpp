/*
 * Maps the start-time combo's half-hour entries to clock times and back, and finds the entry of
 * the next full hour and whether it falls on the next day. It also steps a date on by one day.
 */
#include "schedule/StartTimeEntries.h"

#include "common/StringHelpers.h"

std::wstring StartTimeEntryText(int index)
{
    int hour = 0, minute = 0;
    StartTimeOfIndex(index, hour, minute);
    return Formatted(L"%02d:%02d", hour, minute, 0);
}

int StartTimeIndex(int hour, int minute)
{
    // Minutes below 30 fall to the hour's entry, and 30 or more to its half: 9:45 gives 19.
    return hour * 2 + minute / 30;
}

void StartTimeOfIndex(int index, int& hour, int& minute)
{
    hour = index / 2;
    minute = index % 2 ? 30 : 0;
}

int NextFullHourIndex(int hourNow)
{
    // After 23:xx the next hour would be entry 48, past the list, so 0 is used and
    // NextFullHourIsTomorrow reports the day change. Hour 13 gives 28, which is 14:00.
    return NextFullHourIsTomorrow(hourNow) ? 0 : hourNow * 2 + 2;
}

bool NextFullHourIsTomorrow(int hourNow)
{
    return hourNow * 2 + 2 >= kStartTimeEntries;
}

SYSTEMTIME DayAfter(const SYSTEMTIME& date)
{
    FILETIME file{};
    if (!SystemTimeToFileTime(&date, &file))
        return date;
    ULARGE_INTEGER ticks{};
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    constexpr ULONGLONG kTicksPerDay = 24ull * 60 * 60 * 10000000;
    // One day is 864,000,000,000 FILETIME ticks of 100 ns. If either conversion fails, the date
    // comes back unchanged.
    ticks.QuadPart += kTicksPerDay;
    file.dwLowDateTime = ticks.LowPart;
    file.dwHighDateTime = ticks.HighPart;
    SYSTEMTIME next{};
    return FileTimeToSystemTime(&file, &next) ? next : date;
}
