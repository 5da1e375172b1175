/*
 * Produces the schedule window's texts and numbers without touching a control. It covers the error
 * messages, conversions between calendar seconds, tm and SYSTEMTIME, the half-hour indices of the
 * start-time combo, the form filters and checks, the invitation text and the usage-report payload.
 * Each conversion through the C runtime is checked, and a failure becomes an empty optional or an
 * empty string. The invitation builder relies on the time helpers for its start and end lines.
 */
#include "schedule/ScheduleMeetingText.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <cwchar>

#include "common/StringHelpers.h"
#include "sdk/MeetingInvitationText.h"

namespace {

constexpr wchar_t kLineFeed[] = L"\n";

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Always hands six ints to swprintf, so a format here may use up to six %d and leave the rest
// unread. Output of 80 or more characters, or a formatting failure, makes swprintf return a
// negative count, which gives an empty string.
std::wstring Formatted(const wchar_t* format, int a, int b, int c, int d = 0, int e = 0, int f = 0)
{
    wchar_t text[80];
    const int written = swprintf(text, std::size(text), format, a, b, c, d, e, f);
    return written > 0 ? std::wstring(text, static_cast<size_t>(written)) : std::wstring();
}

int Year(const tm& t)
{
    return t.tm_year + 1900;
}

int Month(const tm& t)
{
    return t.tm_mon + 1;
}

}  // namespace

std::wstring GetScheduleErrorText(int code, UILanguage language)
{
    struct Texts {
        const wchar_t* english;
        const wchar_t* chinese;
    };
    static const Texts kTexts[] = {
        {L"The meeting doesn't exist", L"会议不存在"},
        {L"Personal meetings cannot be deleted", L"个人会议不能删除"},
        {L"Failed to schedule a meeting", L"预约会议失败"},
        {L"Failed to delete a meeting", L"删除会议失败"},
        {L"Failed to edit a meeting", L"修改会议失败"},
        {L"An unknown error", L"未知错误"},
        {L"Individual meetings do not support changes", L"个人会议不支持修改"},
        {L"The Meeting password cannot be blank", L"会议密码不能为空"},
        {L"Cannot set meeting password", L"不能设置会议密码"},
        {L"API Interface error", L"API接口错误"},
        {L"Leave the Edit Meeting page without saving", L"离开编辑会议页面，不保存"},
        {L"Email is empty", L"邮件为空"},
        {L"Meeting names are not allowed to be empty", L"会议名称不允许为空"},
        {L"Please enter a topic of less than 200 words", L"请输入200字以下的会议主题"},
        {L"Please enter the correct duration", L"请输入正确的时长"},
        {L"The start time cannot be less than the current time", L"开始时间不能小于当前时间"},
        {L"Please enter your 4-6 digit password", L"请输入4-6位数字密码"},
    };
    // Codes outside the table's 17 rows give an empty string instead of an out-of-range read.
    if (code < 0 || code >= static_cast<int>(std::size(kTexts)))
        return {};
    return IsEnglish(language) ? kTexts[code].english : kTexts[code].chinese;
}

// ---- times -------------------------------------------------------------------

std::optional<tm> LocalTimeOf(INT64 calendarTime)
{
    const __time64_t value = calendarTime;
    tm local{};
    // _localtime64_s reports failure through a nonzero error code, not a null pointer. The tm is
    // returned only on success.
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
    // _mktime64 also normalises out-of-range fields, so minute 60 becomes the next hour. -1 is its
    // failure value.
    const __time64_t value = _mktime64(&local);
    if (value == -1)
        return std::nullopt;
    return static_cast<INT64>(value);
}

std::wstring ListTimeText(const tm& local, UILanguage language)
{
    // Year and Month undo tm's 1900 offset and zero-based month before printing.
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
    // The third argument is a filler 0 that this format never reads.
    return Formatted(L"%02d:%02d", local.tm_hour, local.tm_min, 0);
}

std::wstring SecondsClockText(const tm& local)
{
    return Formatted(L"%04d-%02d-%02d %02d:%02d:%02d", Year(local), Month(local), local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec);
}

tm LocalTimeNow()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    tm local{};
    // The fields come from GetLocalTime's SYSTEMTIME, shifted to tm's 1900 year offset and
    // zero-based month. tm_isdst -1 leaves daylight-saving time to any later mktime.
    local.tm_year = now.wYear - 1900;
    local.tm_mon = now.wMonth - 1;
    local.tm_mday = now.wDay;
    local.tm_hour = now.wHour;
    local.tm_min = now.wMinute;
    local.tm_sec = now.wSecond;
    local.tm_isdst = -1;
    return local;
}

tm NextFullHour(const tm& now)
{
    tm next = now;
    // 14:05 becomes 15:00 and 14:00 stays as it is. At 23:10 the hour stays 23, so the day never
    // changes and the result is 23:00. Seconds are left unchanged.
    if (next.tm_min > 0) {
        if (next.tm_hour != 23)
            ++next.tm_hour;
        next.tm_min = 0;
    }
    return next;
}

// ---- the start-time combo --------------------------------------------------------

std::wstring StartTimeEntryText(int index)
{
    int hour = 0, minute = 0;
    StartTimeOfIndex(index, hour, minute);
    return Formatted(L"%02d:%02d", hour, minute, 0);
}

int StartTimeIndex(int hour, int minute)
{
    // Rounds down to the half hour: 9:45 gives 18 + 1 = 19, shown as "09:30".
    return hour * 2 + minute / 30;
}

void StartTimeOfIndex(int index, int& hour, int& minute)
{
    hour = index / 2;
    // The inverse of StartTimeIndex: index 19 gives hour 9 and minute 30, and every odd index is a
    // half hour.
    minute = index % 2 ? 30 : 0;
}

int NextFullHourIndex(int hourNow)
{
    // Only the hour is used, so hour 14 gives 30 ("15:00") whatever the minute. At hour 23 the
    // index would be 48, past the last entry 47, so it becomes 0 and NextFullHourIsTomorrow tells
    // the caller to move the date.
    return NextFullHourIsTomorrow(hourNow) ? 0 : hourNow * 2 + 2;
}

bool NextFullHourIsTomorrow(int hourNow)
{
    return hourNow * 2 + 2 >= kStartTimeEntries;
}

SYSTEMTIME DayAfter(const SYSTEMTIME& date)
{
    FILETIME file{};
    // Goes through FILETIME so that month and year ends roll over. The 100-nanosecond count grows
    // by 864,000,000,000 per day, and no time zone is applied. A failed conversion in either
    // direction returns the date unchanged.
    if (!SystemTimeToFileTime(&date, &file))
        return date;
    ULARGE_INTEGER ticks{};
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    constexpr ULONGLONG kTicksPerDay = 24ull * 60 * 60 * 10000000;
    ticks.QuadPart += kTicksPerDay;
    file.dwLowDateTime = ticks.LowPart;
    file.dwHighDateTime = ticks.HighPart;
    SYSTEMTIME next{};
    return FileTimeToSystemTime(&file, &next) ? next : date;
}

// ---- what the user typed ------------------------------------------------------------

int LeadingNumber(const std::wstring& text)
{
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
        // Non-digits and any digit past the sixth are dropped, so "12-34 5678" keeps "123456".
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
        // "a;;b;" gives "a", "", "b". After the trailing ";", the start equals the length and the
        // loop ends.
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
    // Only the first failure in this order is reported. Empty boxes read as 0, so a form without
    // duration boxes passes and sets defaultMinutes.
    if (hours > kHoursLimit || minutes > kMinutesLimit) {
        check.error = ScheduleError_WrongDuration;
        return check;
    }
    check.defaultMinutes = hours == 0 && minutes == 0;
    if (form.hasStart) {
        int hour = 0, minute = 0;
        StartTimeOfIndex(form.startIndex, hour, minute);
        const auto day = [](const SYSTEMTIME& t) { return (t.wYear * 13 + t.wMonth) * 32 + t.wDay; };
        const bool earlierDay = day(form.date) < day(now);
        const bool earlierToday = day(form.date) == day(now) && hour * 60 + minute < now.wHour * 60 + now.wMinute;
        if (earlierDay || earlierToday) {
            check.error = ScheduleError_StartInThePast;
            return check;
        }
    }
    // Counts characters only and does not look at whether they are digits.
    if (form.checkPassword && CharacterCount(form.password) < 4) {
        check.error = ScheduleError_PasswordTooShort;
        return check;
    }
    return check;
}

bool IsSecureWebAddress(const wchar_t* url)
{
    return url && _wcsnicmp(url, L"https://", 8) == 0 && url[8] != L'\0';
}

// ---- topics ----------------------------------------------------------------------

std::wstring DefaultMeetingTopic(const std::wstring& displayName, UILanguage language)
{
    const bool english = IsEnglish(language);
    if (displayName.empty())
        return english ? L"Your Talvero" : L"您的鹭汀云会议";
    return displayName + (english ? L"'s Talvero" : L"的鹭汀云会议");
}

std::wstring PersonalMeetingRowTopic(const std::wstring& displayName, UILanguage language)
{
    // Without a name, the Chinese room text is returned in either language. With a name, the
    // suffix is joined on with no separator.
    if (displayName.empty())
        return L"个人会议室";
    return displayName + (IsEnglish(language) ? L"'s Private meeting room" : L"个人会议室");
}

// ---- the invitation of a scheduled meeting ---------------------------------------------

ScheduledInvitation BuildScheduledInvitation(const ScheduledMeetingFacts& meeting, const std::wstring& displayName,
                                             UILanguage language, const std::wstring& mainHost,
                                             const std::wstring& secondHost)
{
    const bool english = IsEnglish(language);
    ScheduledInvitation invitation;
    invitation.reportTime = ReportTimeText(meeting.startTime);
    const std::wstring start = ListTimeText(meeting.startTime, language);
    // The SDK's times are not trusted to leave room for the duration.
    const long long seconds = static_cast<long long>(meeting.durationMinutes) * 60;
    // Checks that start plus seconds fits a signed 64-bit value before adding. A positive duration
    // needs that much room under LLONG_MAX, and a negative one that much above LLONG_MIN. When it
    // does not fit, or the end cannot be converted, the end is empty and the line reads "start -
    // ".
    const bool endFits = seconds >= 0 ? meeting.startTime <= LLONG_MAX - seconds : meeting.startTime >= LLONG_MIN - seconds;
    const std::wstring end = endFits ? ListTimeText(meeting.startTime + seconds, language) : std::wstring();
    const std::wstring& topic = meeting.topic;

    std::wstring& text = invitation.text;
    // Only the Chinese first line names the topic.
    if (english)
        text = displayName + L" invites you to a meeting on Talvero" + kLineFeed + kLineFeed;
    else
        text = displayName + L" 邀请您参加" + topic + kLineFeed + kLineFeed;

    // A personal meeting's topic line shows the room name, with the display name joined in front,
    // and it has no time line.
    if (meeting.personal) {
        std::wstring room = english ? L"Private meeting room" : L"个人会议室";
        if (!displayName.empty())
            room = displayName + room;
        text += (english ? L"Meeting Topic：" : L"会议主题：") + room + kLineFeed + kLineFeed;
    } else {
        text += (english ? L"Meeting Topic：" : L"会议主题：") + topic + kLineFeed;
        text += (english ? L"Meeting Time：" : L"会议时间：") + start + L" - " + end + kLineFeed + kLineFeed;
    }

    // The link stays whole on its line: the text is what Copy puts on the
    // clipboard, and a link cut at its query would not open as pasted.
    const std::wstring link = RewriteInviteLink(meeting.joinLink, mainHost, secondHost);
    text += (english ? L"Click the link to join the meeting" : L"点击链接加入") + topic + kLineFeed;
    text += link + kLineFeed + kLineFeed;

    // The number is printed in decimal. The password line is left out when the item has no
    // password.
    text += (english ? L"Meeting ID: " : L"会议ID: ") + std::to_wstring(meeting.number) + kLineFeed;
    if (!meeting.password.empty())
        text += (english ? L"Paasword: " : L"密码: ") + meeting.password + kLineFeed;
    return invitation;
}

ReportPayload ScheduledMeetingReportPayload(UINT64 meetingNumber, const std::wstring& topic,
                                            const std::wstring& startTime)
{
    ReportPayload payload;
    // The meeting number goes as decimal text, and the topic and start time pass through
    // WStringToUtf8 before they are added.
    payload.Add("pf", "6")
        .Add("appid", "rid_iruv")
        .Add("cv", "3.1.0")
        .Add("aid", std::to_string(meetingNumber))
        .Add("rn", WStringToUtf8(topic))
        .Add("t", WStringToUtf8(startTime))
        .Add("un", true);
    return payload;
}
