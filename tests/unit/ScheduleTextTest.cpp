/*
 * Unit tests for the meeting-scheduling helpers: error texts in two languages, the half-hour
 * start-time list, conversions between local calendar times and INT64 times that may fail, filters
 * for typed input, the checks a form passes before submission, default topics, invitation and
 * report text, and clipboard copying. Day builds a SYSTEMTIME whose unset fields, including day of
 * week and seconds, are zero. Local turns a local date and time into an INT64 through
 * CalendarTimeOf. Some results depend on the machine's time zone, and the daylight-saving check
 * runs only when an environment variable asks for it.
 */
#include <windows.h>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/WindowUtils.h"
#include "schedule/MeetingTopics.h"
#include "schedule/SDKSheduleMeetingUIWorkFlow.h"
#include "schedule/ScheduleErrorText.h"
#include "schedule/ScheduleFormInput.h"
#include "schedule/ScheduleTimes.h"
#include "schedule/ScheduledInvitation.h"
#include "schedule/StartTimeEntries.h"
#include "sdk/MeetingInvitationText.h"
#include "support/TestText.h"

using talvero::test::ClipboardAnsiText;
using talvero::test::ClipboardUnicodeText;

namespace {

SYSTEMTIME Day(int year, int month, int day, int hour = 0, int minute = 0)
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    return t;
}

INT64 Local(int year, int month, int day, int hour, int minute)
{
    // A failed conversion gives -1, which LocalTimeOf refuses below, so a failure shows as empty
    // text rather than a plausible time.
    return CalendarTimeOf(Day(year, month, day), hour, minute).value_or(-1);
}

}  // namespace

TEST(ScheduleText, EveryErrorCodeHasItsTextInBothLanguages)
{
    const struct {
        int code;
        const wchar_t* english;
        const wchar_t* chinese;
    } cases[] = {
        {0, L"The meeting doesn't exist", L"会议不存在"},
        {1, L"Personal meetings cannot be deleted", L"个人会议不能删除"},
        {2, L"Failed to schedule a meeting", L"预约会议失败"},
        {3, L"Failed to delete a meeting", L"删除会议失败"},
        {4, L"Failed to edit a meeting", L"修改会议失败"},
        {5, L"An unknown error", L"未知错误"},
        {6, L"Individual meetings do not support changes", L"个人会议不支持修改"},
        {7, L"The Meeting password cannot be blank", L"会议密码不能为空"},
        {8, L"Cannot set meeting password", L"不能设置会议密码"},
        {9, L"API Interface error", L"API接口错误"},
        {10, L"Leave the Edit Meeting page without saving", L"离开编辑会议页面，不保存"},
        {11, L"Email is empty", L"邮件为空"},
        {12, L"Meeting names are not allowed to be empty", L"会议名称不允许为空"},
        {13, L"Please enter a topic of less than 200 words", L"请输入200字以下的会议主题"},
        {14, L"Please enter the correct duration", L"请输入正确的时长"},
        {15, L"The start time cannot be less than the current time", L"开始时间不能小于当前时间"},
        {16, L"Please enter your 4-6 digit password", L"请输入4-6位数字密码"},
        {-1, L"", L""},
        {17, L"", L""},
    };
    // Codes 0 to 16 have text; -1 and 17, just outside that range, give empty strings in both
    // languages.
    for (const auto& c : cases) {
        EXPECT_EQ(GetScheduleErrorText(c.code, UILanguage_English), c.english) << c.code;
        EXPECT_EQ(GetScheduleErrorText(c.code, UILanguage_Chinese), c.chinese) << c.code;
    }
}

TEST(ScheduleText, TheStartTimeEntriesAndTheirTimesAreExactInverses)
{
    // Each index must map to an hour and minute and back to itself, and its text must be that time
    // zero-padded.
    for (int index = 0; index < kStartTimeEntries; ++index) {
        int hour = -1, minute = -1;
        StartTimeOfIndex(index, hour, minute);
        EXPECT_EQ(StartTimeIndex(hour, minute), index);
        wchar_t text[8];
        swprintf(text, 8, L"%02d:%02d", hour, minute);
        EXPECT_EQ(StartTimeEntryText(index), text);
    }
    EXPECT_EQ(StartTimeEntryText(1), L"00:30");
    // Entries are half-hour steps, index = 2 × hour + (minute ≥ 30 ? 1 : 0), so 14:45 gives 29 and
    // 14:10 rounds down to 28.
    EXPECT_EQ(StartTimeIndex(14, 45), 29);  // "14:30"
    EXPECT_EQ(StartTimeIndex(14, 10), 28);  // "14:00"
    // At 09:xx the next full hour is 10:00, index 2 × 10 = 20; at 22:xx it is 23:00, index 46.
    EXPECT_EQ(NextFullHourIndex(9), 20);    // at 09:10, "10:00"
    EXPECT_EQ(NextFullHourIndex(22), 46);
    EXPECT_FALSE(NextFullHourIsTomorrow(22));
    // After 23:00 "23:30" may already be past: the next full hour is tomorrow's "00:00".
    EXPECT_EQ(NextFullHourIndex(23), 0);
    EXPECT_TRUE(NextFullHourIsTomorrow(23));
    // SYSTEMTIME fields run year, month, day of week, day, hour, minute, second, milliseconds, so
    // the first row is Wednesday 16 December 2026 at 23:40.
    const struct {
        SYSTEMTIME date;
        SYSTEMTIME next;
    } days[] = {
        {{2026, 12, 3, 16, 23, 40, 0, 0}, {2026, 12, 4, 17, 23, 40, 0, 0}},
        {{2026, 12, 4, 31, 23, 5, 0, 0}, {2027, 1, 5, 1, 23, 5, 0, 0}},
        {{2028, 2, 2, 28, 23, 0, 0, 0}, {2028, 2, 2, 29, 23, 0, 0, 0}},
    };
    // Only year, month, day, hour and minute are compared. The rows cover a plain next day, a year
    // end and a leap day, and the hour and minute must come through unchanged.
    for (const auto& d : days) {
        const SYSTEMTIME next = DayAfter(d.date);
        EXPECT_EQ(next.wYear, d.next.wYear);
        EXPECT_EQ(next.wMonth, d.next.wMonth);
        EXPECT_EQ(next.wDay, d.next.wDay);
        EXPECT_EQ(next.wHour, d.next.wHour);
        EXPECT_EQ(next.wMinute, d.next.wMinute);
    }
}

TEST(ScheduleText, ThePersonalMeetingStartsAtTheNextFullHourOfToday)
{
    const struct {
        int hour, minute, expectedHour;
    } cases[] = {{14, 20, 15}, {14, 0, 14}, {23, 40, 23}, {0, 1, 1}};
    for (const auto& c : cases) {
        tm now{};
        // tm counts years from 1900 and months from 0, so this is 16 December 2026.
        now.tm_year = 126;
        now.tm_mon = 11;
        now.tm_mday = 16;
        now.tm_hour = c.hour;
        now.tm_min = c.minute;
        const tm next = NextFullHour(now);
        EXPECT_EQ(next.tm_hour, c.expectedHour) << c.hour << ":" << c.minute;
        EXPECT_EQ(next.tm_min, 0);
        EXPECT_EQ(next.tm_mday, 16);
        EXPECT_EQ(ListTimeText(next, UILanguage_English), L"2026-12-16 " +
                                                              std::wstring(c.expectedHour < 10 ? L"0" : L"") +
                                                              std::to_wstring(c.expectedHour) + L":00");
    }
}

TEST(ScheduleText, TimesTheLocalClockCannotShowGiveNothing)
{
    // Negative values, a time one year before 1970, far-future values and the integer extremes
    // must all give no local time and empty texts.
    for (INT64 value : {-1LL, -86400LL * 365, 99999999999999LL, LLONG_MAX, LLONG_MIN}) {
        EXPECT_FALSE(LocalTimeOf(value).has_value()) << value;
        EXPECT_EQ(ListTimeText(value, UILanguage_English), L"") << value;
        EXPECT_EQ(ReportTimeText(value), L"") << value;
    }
    const INT64 start = Local(2030, 6, 14, 9, 5);
    EXPECT_EQ(ListTimeText(start, UILanguage_English), L"2030-06-14 09:05");
    EXPECT_EQ(ListTimeText(start, UILanguage_Chinese), L"2030年06月14 09:05");
    EXPECT_EQ(ReportTimeText(start), L"2030/06/14 09:05");
    // Year 1 is outside the range CalendarTimeOf can convert.
    EXPECT_FALSE(CalendarTimeOf(Day(1, 1, 1), 0, 0).has_value());
}

// Also run under a time zone with daylight-saving time (ctest entry
// unit_tests_tz): a flag of 0 instead of "let the library decide" would put
// every summer meeting an hour late there.
TEST(ScheduleTime, StartsAreLocalTimesOnEitherSideOfADaylightSavingChange)
{
    // 31 March and 27 October 2030 are the last Sundays of those months, and 10 March and 3
    // November 2030 are the second Sunday of March and the first of November. The times picked
    // exist on those days, so each must round-trip to the same hour.
    const struct {
        int year, month, day, hour, minute;
    } cases[] = {
        {2030, 1, 15, 10, 0},  {2030, 7, 15, 10, 0},   {2030, 3, 30, 23, 30}, {2030, 3, 31, 4, 0},
        {2030, 10, 26, 23, 0}, {2030, 10, 27, 12, 30}, {2030, 3, 10, 8, 0},   {2030, 11, 3, 9, 30},
    };
    for (const auto& c : cases) {
        const std::optional<INT64> start = CalendarTimeOf(Day(c.year, c.month, c.day), c.hour, c.minute);
        ASSERT_TRUE(start.has_value());
        const std::optional<tm> back = LocalTimeOf(*start);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->tm_hour, c.hour) << c.month << "/" << c.day;
        EXPECT_EQ(back->tm_min, c.minute);
        EXPECT_EQ(back->tm_mday, c.day);
    }
}

TEST(ScheduleTime, TheTimeZoneOfTheRunHasDaylightSavingTimeWhenOneIsGiven)
{
    char asked[8] = {};
    // Without the variable the run's time zone may have no daylight-saving time, so the test is
    // skipped.
    if (GetEnvironmentVariableA("TALVERO_EXPECT_DST", asked, sizeof asked) == 0)
        GTEST_SKIP() << "no daylight-saving zone asked for";
    TIME_ZONE_INFORMATION info{};
    GetTimeZoneInformation(&info);
    // A DaylightDate month of 0 means the zone has no daylight-saving rule.
    EXPECT_NE(info.DaylightDate.wMonth, 0) << "the run's time zone has no daylight-saving time";
    // Summer noon is an hour nearer midnight UTC than winter noon.
    const INT64 winter = Local(2030, 1, 15, 12, 0);
    const INT64 summer = Local(2030, 7, 15, 12, 0);
    // 15 January to 15 July is 181 days. In a zone one hour ahead in summer, summer noon comes
    // 3600 seconds sooner in UTC, so adding 3600 restores a whole number of days.
    EXPECT_EQ((summer - winter + 3600) % 86400, 0);
}

TEST(ScheduleText, WhatIsTypedIntoTheDurationAndPasswordBoxes)
{
    const struct {
        const wchar_t* typed;
        int limit;
        const wchar_t* kept;
    } durations[] = {
        {L"7a5", 23, L"7"}, {L"25", 23, L"2"},   {L"23", 23, L"23"}, {L"24", 23, L"2"},
        {L"00", 23, L"00"}, {L"123", 23, L"12"}, {L"60", 60, L"60"}, {L"61", 60, L"6"},
        {L"x9y", 60, L"9"}, {L"", 60, L""},      {L"٣", 60, L""},  // only the digits 0 to 9
    };
    // The cases show the rule: non-digits are dropped, then trailing digits are cut while the
    // value exceeds the limit. "7a5" becomes "75", which is over 23, leaving "7"; "123" becomes
    // "12". "00" stays as typed, and non-ASCII digits such as "٣" are dropped.
    for (const auto& c : durations)
        EXPECT_EQ(FilterDurationText(c.typed, c.limit), c.kept) << testing::PrintToString(std::wstring(c.typed));
    // The password keeps only ASCII digits and at most six of them.
    EXPECT_EQ(FilterPasswordText(L"12 34"), L"1234");
    EXPECT_EQ(FilterPasswordText(L"1234567"), L"123456");
    EXPECT_EQ(FilterPasswordText(L"ab"), L"");

    // Only digits at the very start count: none, or a leading sign, gives 0, and a value too large
    // for int stops at INT_MAX.
    EXPECT_EQ(LeadingNumber(L""), 0);
    EXPECT_EQ(LeadingNumber(L"12abc"), 12);
    EXPECT_EQ(LeadingNumber(L"abc12"), 0);
    EXPECT_EQ(LeadingNumber(L"007"), 7);
    EXPECT_EQ(LeadingNumber(L"-5"), 0);
    EXPECT_EQ(LeadingNumber(L"99999999999999999999"), INT_MAX);
    // Characters are counted, not UTF-16 units, so a surrogate pair counts as one.
    EXPECT_EQ(CharacterCount(L"a\U0001F600b"), 3u);
    EXPECT_EQ(CharacterCount(L"会议"), 2u);
}

TEST(ScheduleText, AlternativeHostsAreCutAtEverySeparator)
{
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> pieces;
    } cases[] = {
        {L"a;;b;", {L"a", L"", L"b"}},
        {L"", {}},
        {L";", {L""}},
        {L";a", {L"", L"a"}},
        {L" a ; b", {L" a ", L" b"}},
        {L"名字@例子.测试", {L"名字@例子.测试"}},
    };
    // Empty pieces between separators are kept, but the one after a final ";" is not: "a;;b;"
    // gives three pieces and ";" gives one. Spaces stay in place.
    for (const auto& c : cases)
        EXPECT_EQ(SplitAlternativeHosts(c.text), c.pieces) << testing::PrintToString(std::wstring(c.text));

    TAlternativeHostInfo host(L"a@b.test");
    // The list hands back the very pointer it was given, so host must outlive every use of the
    // list.
    TListImpl<ZOVIDER::IAlternativeHostInfo*> list;
    list.Add(&host);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetItem(0), &host);
    // Indices outside 0 to GetCount() - 1 give nullptr rather than failing.
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(1), nullptr);
    EXPECT_STREQ(list.GetItem(0)->GetEmail(), L"a@b.test");
}

TEST(ScheduleText, TheChecksBeforeASubmission)
{
    const SYSTEMTIME now = Day(2026, 12, 16, 14, 30);
    const std::wstring t200(200, L'x');
    const std::wstring t201(201, L'x');
    // 200 characters that take 400 UTF-16 units; the topic limit counts characters, so this passes
    // where 201 plain characters fail.
    const std::wstring emoji200 = [] {
        std::wstring text;
        for (int i = 0; i < 200; ++i)
            text += L"\U0001F600";
        return text;
    }();
    struct Case {
        const char* what;
        ScheduleFormInput form;
        std::optional<ScheduleError> error;
        // Set when the form gives no usable duration and the check falls back to its default
        // length.
        bool defaultMinutes = false;
    };
    const auto form = [&](std::wstring topic, std::wstring hours, std::wstring minutes, SYSTEMTIME date, int index,
                          bool password = false, std::wstring pwd = L"") {
        ScheduleFormInput f;
        f.topic = std::move(topic);
        f.hours = std::move(hours);
        f.minutes = std::move(minutes);
        f.hasStart = true;
        f.date = date;
        f.startIndex = index;
        f.checkPassword = password;
        f.password = std::move(pwd);
        return f;
    };
    const SYSTEMTIME today = Day(2026, 12, 16);
    const SYSTEMTIME tomorrow = Day(2026, 12, 17);
    // The first row fails every check at once, so its expected error shows the topic is checked
    // first. Index 47 is 23:30 and index 20 is 10:00. With the clock at 14:30 today, index 29
    // (14:30) is accepted and 28 (14:00) is past. A 24-hour or 61-minute duration fails, while 23
    // hours 60 minutes passes.
    const Case cases[] = {
        {"no topic, before anything else", form(L"", L"99", L"99", Day(2000, 1, 1), 0), ScheduleError_TopicEmpty},
        {"one character", form(L"a", L"1", L"0", tomorrow, 20), std::nullopt},
        {"200 characters", form(t200, L"1", L"0", tomorrow, 20), std::nullopt},
        {"200 characters of two units each", form(emoji200, L"1", L"0", tomorrow, 20), std::nullopt},
        {"201 characters", form(t201, L"1", L"0", tomorrow, 20), ScheduleError_TopicTooLong},
        {"24 hours", form(L"t", L"24", L"0", tomorrow, 20), ScheduleError_WrongDuration},
        {"61 minutes", form(L"t", L"0", L"61", tomorrow, 20), ScheduleError_WrongDuration},
        {"23 hours 60 minutes", form(L"t", L"23", L"60", tomorrow, 20), std::nullopt},
        {"no duration: 45 minutes", form(L"t", L"0", L"0", tomorrow, 20), std::nullopt, true},
        {"no duration typed", form(L"t", L"", L"x", tomorrow, 20), std::nullopt, true},
        {"yesterday", form(L"t", L"1", L"0", Day(2026, 12, 15), 47), ScheduleError_StartInThePast},
        {"last year, a later month", form(L"t", L"1", L"0", Day(2025, 12, 31), 47), ScheduleError_StartInThePast},
        {"today, this minute", form(L"t", L"1", L"0", today, 29), std::nullopt},
        {"today, the half hour before", form(L"t", L"1", L"0", today, 28), ScheduleError_StartInThePast},
        {"password of 3", form(L"t", L"1", L"0", tomorrow, 20, true, L"123"), ScheduleError_PasswordTooShort},
        {"no password", form(L"t", L"1", L"0", tomorrow, 20, true, L""), ScheduleError_PasswordTooShort},
        {"password of 4", form(L"t", L"1", L"0", tomorrow, 20, true, L"1234"), std::nullopt},
        {"password of 6", form(L"t", L"1", L"0", tomorrow, 20, true, L"123456"), std::nullopt},
        {"short password not checked", form(L"t", L"1", L"0", tomorrow, 20, false, L"1"), std::nullopt},
    };
    for (const Case& c : cases) {
        const ScheduleFormCheck check = CheckScheduleForm(c.form, now);
        EXPECT_EQ(check.error, c.error) << c.what;
        // defaultMinutes is only compared when the form is expected to pass.
        if (!c.error) {
            EXPECT_EQ(check.defaultMinutes, c.defaultMinutes) << c.what;
        }
    }
    // The current minute counts as now, the one before as past.
    ScheduleFormInput exact = form(L"t", L"1", L"0", today, 29);
    // Only the clock moves between the two calls, by one minute.
    EXPECT_FALSE(CheckScheduleForm(exact, Day(2026, 12, 16, 14, 30)).error);
    EXPECT_EQ(CheckScheduleForm(exact, Day(2026, 12, 16, 14, 31)).error, ScheduleError_StartInThePast);
}

TEST(ScheduleText, TopicsOfTheFormAndOfThePersonalMeeting)
{
    // An empty name gives a generic topic in place of the possessive.
    EXPECT_EQ(DefaultMeetingTopic(L"Ann", UILanguage_English), L"Ann's Talvero");
    EXPECT_EQ(DefaultMeetingTopic(L"Ann", UILanguage_Chinese), L"Ann的鹭汀云会议");
    EXPECT_EQ(DefaultMeetingTopic(L"", UILanguage_English), L"Your Talvero");
    EXPECT_EQ(DefaultMeetingTopic(L"", UILanguage_Chinese), L"您的鹭汀云会议");
    EXPECT_EQ(PersonalMeetingRowTopic(L"Ann", UILanguage_English), L"Ann's Private meeting room");
    EXPECT_EQ(PersonalMeetingRowTopic(L"Ann", UILanguage_Chinese), L"Ann个人会议室");
    // With no name the row topic is the same text in both languages.
    EXPECT_EQ(PersonalMeetingRowTopic(L"", UILanguage_English), L"个人会议室");
    EXPECT_EQ(PersonalMeetingRowTopic(L"", UILanguage_Chinese), L"个人会议室");
}

TEST(ScheduleText, TheInvitationOfAScheduledMeeting)
{
    const std::wstring main = L"web.talvero.test/meeting";
    const std::wstring second = L"meeting.talvero.test";
    ScheduledMeetingFacts meeting;
    // The end time is the start plus durationMinutes: 09:00 + 90 = 10:30 on the same day.
    meeting.startTime = Local(2030, 6, 14, 9, 0);
    meeting.durationMinutes = 90;
    meeting.number = 8612345001;
    meeting.joinLink = L"https://meeting.talvero.test/j/8612345001";
    meeting.topic = L"Planning";

    // English: the first line without the topic, the link after the click text and the topic.
    ScheduledInvitation got = BuildScheduledInvitation(meeting, L"Ann", UILanguage_English, main, second);
    // The link's host second is replaced by main, so the invitation shows the main host and path
    // followed by the link's own path.
    EXPECT_EQ(got.text, L"Ann invites you to a meeting on Talvero\n\n"
                        L"Meeting Topic：Planning\n"
                        L"Meeting Time：2030-06-14 09:00 - 2030-06-14 10:30\n\n"
                        L"Click the link to join the meetingPlanning\n"
                        L"https://web.talvero.test/meeting/j/8612345001\n\n"
                        L"Meeting ID: 8612345001\n");
    EXPECT_EQ(got.reportTime, L"2030/06/14 09:00");

    // A link with a query stays whole on its line; a password has its line.
    meeting.joinLink += L"?pwd=2468";
    meeting.password = L"2468";
    // The query with the password stays on the link's line, and a non-empty password adds its own
    // last line.
    got = BuildScheduledInvitation(meeting, L"安", UILanguage_Chinese, main, second);
    EXPECT_EQ(got.text, L"安 邀请您参加Planning\n\n"
                        L"会议主题：Planning\n"
                        L"会议时间：2030年06月14 09:00 - 2030年06月14 10:30\n\n"
                        L"点击链接加入Planning\n"
                        L"https://web.talvero.test/meeting/j/8612345001?pwd=2468\n\n"
                        L"会议ID: 8612345001\n"
                        L"密码: 2468\n");

    // The personal meeting: the room, no time line.
    meeting.personal = true;
    meeting.password.clear();
    got = BuildScheduledInvitation(meeting, L"Ann", UILanguage_English, main, second);
    // For the personal meeting the topic line holds the name joined to the room text, and there is
    // no time line.
    EXPECT_NE(got.text.find(L"Meeting Topic：AnnPrivate meeting room\n\n"), std::wstring::npos);
    EXPECT_EQ(got.text.find(L"Meeting Time："), std::wstring::npos);
    got = BuildScheduledInvitation(meeting, L"", UILanguage_Chinese, main, second);
    EXPECT_NE(got.text.find(L"会议主题：个人会议室\n\n"), std::wstring::npos);

    // A start the clock cannot show: no times, no crash, even with a long duration.
    meeting.personal = false;
    // LLONG_MAX has no local time, and adding INT_MAX minutes to it would overflow. Both times are
    // expected to be empty around " - ", with an empty reportTime.
    meeting.startTime = LLONG_MAX;
    meeting.durationMinutes = INT_MAX;
    got = BuildScheduledInvitation(meeting, L"Ann", UILanguage_English, main, second);
    EXPECT_NE(got.text.find(L"Meeting Time： - \n"), std::wstring::npos);
    EXPECT_EQ(got.reportTime, L"");
}

TEST(ScheduleText, TheScheduledMeetingsReportCarriesItsTextsAsUtf8)
{
    EXPECT_EQ(ScheduledMeetingReportPayload(8612345001, L"季度 plan", L"2030/06/14 09:00").Json(),
              "{\"aid\":\"8612345001\",\"appid\":\"rid_iruv\",\"cv\":\"3.1.0\",\"pf\":\"6\","
              "\"rn\":\"\\u5b63\\u5ea6 plan\",\"t\":\"2030/06/14 09:00\",\"un\":true}\n");
    // A zero id and empty texts still give every key.
    EXPECT_EQ(
        ScheduledMeetingReportPayload(0, L"", L"").Json(),
        "{\"aid\":\"0\",\"appid\":\"rid_iruv\",\"cv\":\"3.1.0\",\"pf\":\"6\",\"rn\":\"\",\"t\":\"\",\"un\":true}\n");
}

TEST(ScheduleText, AnInvitationGoesOnTheClipboardAsAnsiAndUnicodeText)
{
    const std::wstring text = L"Meeting Topic：季度 plan\nhttps://web.talvero.test/meeting/j/1?pwd=2\n";
    // An empty set of texts with no owner window is refused.
    EXPECT_FALSE(CopyTextsToClipboard({}, nullptr));
    ASSERT_TRUE(CopyInvitationTextToClipboard(text));
    EXPECT_EQ(ClipboardUnicodeText(), text);
    // The expected ANSI text uses the same conversion, so the test holds in any code page. The
    // size from -1 includes the terminator, which pop_back removes.
    std::string ansi(
        static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr);
    ansi.pop_back();
    EXPECT_EQ(ClipboardAnsiText(), ansi);
}
