/*
 * Cleans and checks what the user typed into the schedule form. The filters rebuild a box's text
 * digit by digit, LeadingNumber reads a box as a number, and CharacterCount measures text in
 * visible characters. CheckScheduleForm runs these checks in a fixed order and returns at the
 * first failure.
 */
#include "schedule/ScheduleFormInput.h"

#include <climits>

#include "schedule/StartTimeEntries.h"

namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

}  // namespace

int LeadingNumber(const std::wstring& text)
{
    // Summed in a long long, so one more digit after a value of at most INT_MAX cannot overflow
    // before the clamp. "12ab" gives 12 and "ab12" gives 0.
    long long value = 0;
    for (wchar_t c : text) {
        if (!IsDigit(c))
            break;
        value = value * 10 + (c - L'0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

std::wstring FilterDurationText(const std::wstring& text, int limit)
{
    // As if the digits were typed one after the other into a box that holds two.
    std::wstring kept;
    for (wchar_t c : text) {
        // After a cut, a later digit may try the second place again. With limit 23, "597" keeps
        // "5", because "59" and then "57" are each cut back to their first digit. "123" keeps "12"
        // and drops the third digit.
        if (!IsDigit(c) || kept.size() >= 2)
            continue;
        kept += c;
        if (LeadingNumber(kept) > limit)
            kept.resize(1);
    }
    return kept;
}

std::wstring FilterPasswordText(const std::wstring& text)
{
    std::wstring kept;
    for (wchar_t c : text) {
        if (IsDigit(c) && kept.size() < kPasswordLongest)
            kept += c;
    }
    return kept;
}

size_t CharacterCount(const std::wstring& text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // A high surrogate followed by a low one is stepped over as a single character. A lone
        // surrogate still counts as one.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        ++count;
    }
    return count;
}

std::vector<std::wstring> SplitAlternativeHosts(const std::wstring& text)
{
    std::vector<std::wstring> pieces;
    size_t from = 0;
    while (from < text.size()) {
        const size_t separator = text.find(L';', from);
        if (separator == std::wstring::npos) {
            pieces.push_back(text.substr(from));
            break;
        }
        pieces.push_back(text.substr(from, separator - from));
        from = separator + 1;
    }
    return pieces;
}

ScheduleFormCheck CheckScheduleForm(const ScheduleFormInput& form, const SYSTEMTIME& now)
{
    ScheduleFormCheck check;
    const size_t topicLength = CharacterCount(form.topic);
    if (topicLength == 0) {
        check.error = ScheduleError_TopicEmpty;
        return check;
    }
    if (topicLength > 200) {
        check.error = ScheduleError_TopicTooLong;
        return check;
    }
    const int hours = LeadingNumber(form.hours);
    const int minutes = LeadingNumber(form.minutes);
    if (hours > kHoursLimit || minutes > kMinutesLimit) {
        check.error = ScheduleError_WrongDuration;
        return check;
    }
    check.defaultMinutes = hours == 0 && minutes == 0;
    if (form.hasStart) {
        int hour = 0, minute = 0;
        StartTimeOfIndex(form.startIndex, hour, minute);
        // Orders dates by a single number. Months stay under 13 and days under 32, so month 3, day
        // 5 of year y gives (y*13+3)*32+5, and any later day gives a larger key.
        const auto day = [](const SYSTEMTIME& t) { return (t.wYear * 13 + t.wMonth) * 32 + t.wDay; };
        const bool earlierDay = day(form.date) < day(now);
        // Compared to the minute: a start in the current minute passes, and one a minute earlier
        // fails.
        const bool earlierToday = day(form.date) == day(now) && hour * 60 + minute < now.wHour * 60 + now.wMinute;
        if (earlierDay || earlierToday) {
            check.error = ScheduleError_StartInThePast;
            return check;
        }
    }
    if (form.checkPassword && CharacterCount(form.password) < 4) {
        check.error = ScheduleError_PasswordTooShort;
        return check;
    }
    return check;
}
