/*
 * Converts between calendar seconds, the C library's local broken-down time and the system's
 * SYSTEMTIME, and writes local times as the schedule window's list, report, date and clock texts.
 * The conversions go through _localtime64_s and _mktime64 and give an empty optional when these
 * refuse. The texts built on a calendar time turn that refusal into an empty string, so no text is
 * ever formatted from an unfilled tm.
 */
#include "schedule/ScheduleTimes.h"

#include "common/StringHelpers.h"

namespace {

int Year(const tm& t)
{
    // tm counts years from 1900 and months from 0, and these two give the calendar numbers:
    // tm_year 124 gives 2024, and tm_mon 0 gives 1.
    return t.tm_year + 1900;
}

int Month(const tm& t)
{
    return t.tm_mon + 1;
}

}  // namespace

std::optional<tm> LocalTimeOf(INT64 calendarTime)
{
    const __time64_t value = calendarTime;
    tm local{};
    // A non-zero answer means local was not filled, so nothing is returned rather than the zeroed
    // tm.
    if (_localtime64_s(&local, &value) != 0)
        return std::nullopt;
    return local;
}

std::optional<INT64> CalendarTimeOf(const SYSTEMTIME& date, int hour, int minute)
{
    tm local{};
    local.tm_year = date.wYear - 1900;
    local.tm_mon = date.wMonth - 1;
    local.tm_mday = date.wDay;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // Whether that day is in daylight-saving time is the C library's to
    // find: a flag of 0 would move every summer meeting by an hour.
    local.tm_isdst = -1;
    // _mktime64 normalises the fields and answers -1 for a time it cannot represent, which becomes
    // nothing here.
    const __time64_t value = _mktime64(&local);
    if (value == -1)
        return std::nullopt;
    return static_cast<INT64>(value);
}

std::wstring ListTimeText(const tm& local, UILanguage language)
{
    return Formatted(IsEnglish(language) ? L"%04d-%02d-%02d %02d:%02d" : L"%04d年%02d月%02d %02d:%02d", Year(local),
                     Month(local), local.tm_mday, local.tm_hour, local.tm_min);
}

std::wstring ListTimeText(INT64 calendarTime, UILanguage language)
{
    const std::optional<tm> local = LocalTimeOf(calendarTime);
    return local ? ListTimeText(*local, language) : std::wstring();
}

std::wstring ReportTimeText(INT64 calendarTime)
{
    const std::optional<tm> local = LocalTimeOf(calendarTime);
    if (!local)
        return {};
    return Formatted(L"%04d/%02d/%02d %02d:%02d", Year(*local), Month(*local), local->tm_mday, local->tm_hour,
                     local->tm_min);
}

std::wstring DateText(const tm& local)
{
    return Formatted(L"%04d-%02d-%02d", Year(local), Month(local), local.tm_mday);
}

std::wstring ClockText(const tm& local)
{
    return Formatted(L"%02d:%02d", local.tm_hour, local.tm_min, 0);
}

std::wstring SecondsClockText(const tm& local)
{
    return Formatted(L"%04d-%02d-%02d %02d:%02d:%02d", Year(local), Month(local), local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec);
}

tm BrokenDownTime(const SYSTEMTIME& local)
{
    tm broken{};
    broken.tm_year = local.wYear - 1900;
    broken.tm_mon = local.wMonth - 1;
    broken.tm_mday = local.wDay;
    broken.tm_hour = local.wHour;
    broken.tm_min = local.wMinute;
    broken.tm_sec = local.wSecond;
    broken.tm_isdst = -1;
    return broken;
}

tm NextFullHour(const tm& now)
{
    tm next = now;
    // Only a time past the full hour moves on: 14:00 stays 14:00 and 14:20 becomes 15:00. 23:20
    // becomes 23:00, because the day is never left.
    if (next.tm_min > 0) {
        if (next.tm_hour != 23)
            ++next.tm_hour;
        next.tm_min = 0;
    }
    return next;
}
