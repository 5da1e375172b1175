#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/UILanguage.h"
#include "common/UsageReport.h"

// What the schedule window reckons and writes without looking at a control:
// its error texts, times and dates, the durations and passwords typed, the
// alternative hosts, the invitation text of a scheduled meeting and its
// usage report. Everything here is checked: a time the C library cannot
// convert gives nothing, never a crash.

// The schedule window's error codes (ShowScheduleError).
enum ScheduleError : int {
    ScheduleError_MeetingNotFound = 0,
    ScheduleError_PersonalMeetingNotDeletable = 1,
    ScheduleError_ScheduleFailed = 2,
    ScheduleError_DeleteFailed = 3,
    ScheduleError_EditFailed = 4,
    ScheduleError_Unknown = 5,
    ScheduleError_PersonalMeetingNotEditable = 6,
    ScheduleError_PasswordEmpty = 7,
    ScheduleError_PasswordNotAllowed = 8,
    ScheduleError_ApiError = 9,
    ScheduleError_LeaveEditWithoutSaving = 10,
    ScheduleError_EmailEmpty = 11,
    ScheduleError_TopicEmpty = 12,
    ScheduleError_TopicTooLong = 13,
    ScheduleError_WrongDuration = 14,
    ScheduleError_StartInThePast = 15,
    ScheduleError_PasswordTooShort = 16,
};

// The text of a code in the language; empty for a code outside 0 to 16.
std::wstring GetScheduleErrorText(int code, UILanguage language);

// ---- times ----------------------------------------------------------------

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
// The local time now.
tm LocalTimeNow();
// A local time rounded up to the next full hour of its day (the hour stays at
// 23 after 23:00), as the personal meeting's row shows it.
tm NextFullHour(const tm& now);

// ---- the start-time combo: 48 entries "00:00" to "23:30" --------------------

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

// ---- what the user typed ------------------------------------------------------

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
    std::wstring hours;    // the hours box's text; empty without the box
    std::wstring minutes;  // the minutes box's text; empty without the box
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

// An address the shell may open: "https://" (in any case) and something after it.
bool IsSecureWebAddress(const wchar_t* url);

// ---- topics ---------------------------------------------------------------------

// The new-meeting form's topic: the name with "'s Talvero" / "的鹭汀云会议",
// or "Your Talvero" / "您的鹭汀云会议" without a name.
std::wstring DefaultMeetingTopic(const std::wstring& displayName, UILanguage language);
// The personal meeting's row: the name with "'s Private meeting room" /
// "个人会议室"; "个人会议室" without a name, in both languages.
std::wstring PersonalMeetingRowTopic(const std::wstring& displayName, UILanguage language);

// ---- the invitation of a scheduled meeting ------------------------------------------

// What the invitation of a scheduled meeting reads from the SDK's item.
struct ScheduledMeetingFacts {
    INT64 startTime = 0;
    int durationMinutes = 0;
    bool personal = false;
    UINT64 number = 0;
    std::wstring joinLink;  // as the SDK gives it
    std::wstring topic;
    std::wstring password;
};
struct ScheduledInvitation {
    std::wstring text;        // lines ended by a line feed
    std::wstring reportTime;  // "%Y/%m/%d %H:%M" of the start, for the usage report
};
// The invitation text of the meeting, for the signed-in user's display name.
ScheduledInvitation BuildScheduledInvitation(const ScheduledMeetingFacts& meeting, const std::wstring& displayName,
                                             UILanguage language, const std::wstring& mainHost,
                                             const std::wstring& secondHost);
// The payload of usage report 289007 for a scheduled or edited meeting.
ReportPayload ScheduledMeetingReportPayload(UINT64 meetingNumber, const std::wstring& topic,
                                            const std::wstring& startTime);
