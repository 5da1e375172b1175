// The schedule window's pure helpers: what the user types into the form
// (topic, hours, minutes, password, alternative hosts) and its checks, and
// the times, invitation texts and usage report made of a scheduled meeting.

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <optional>
#include <tuple>

#include <nlohmann/json.hpp>

#include "common/StringHelpers.h"
#include "common/UsageReport.h"
#include "common/WebAddress.h"
#include "fuzz/FuzzTargets.h"
#include "schedule/MeetingTopics.h"
#include "schedule/ScheduleErrorText.h"
#include "schedule/ScheduleFormInput.h"
#include "schedule/ScheduleTimes.h"
#include "schedule/ScheduledInvitation.h"
#include "schedule/StartTimeEntries.h"
#include "sdk/MeetingInvitationText.h"

namespace talvero::fuzz {

namespace {

std::string Quoted(const std::wstring& text)
{
    // Passes 120 to Printable, which keeps long texts short in finding messages.
    return "\"" + Printable(text, 120) + "\"";
}

std::wstring SliceOf(const std::wstring& text, Random& choices)
{
    // The start is drawn with Below(size + 1) and the length with Below(size - from + 1). Both
    // stay within substr's bounds as long as Below returns less than its argument, and the slice
    // may be empty.
    const size_t from = choices.Below(text.size() + 1);
    return text.substr(from, choices.Below(text.size() - from + 1));
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The leading digits' value, worked out on the digits as text.
int ExpectedLeadingNumber(const std::wstring& text)
{
    size_t end = 0;
    // Only ASCII digits count, so digits from other scripts end the run.
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    std::wstring digits = text.substr(0, end);
    // Leading zeros are stripped. For an all-zero run, find_first_not_of gives npos, the min
    // erases everything, and the result is 0.
    digits.erase(0, std::min(digits.find_first_not_of(L'0'), digits.size()));
    // Once zeros are gone, a ten-digit string compares by value when compared as text. For
    // example, "0002147483648x" becomes "2147483648", which is above "2147483647", so it clamps to
    // INT_MAX. "007" gives 7.
    if (digits.size() > 10 || (digits.size() == 10 && digits > L"2147483647"))
        return INT_MAX;
    return digits.empty() ? 0 : std::stoi(digits);
}

// Characters as the system's UTF-8 encoder counts them: one lead byte each.
size_t SystemCharacterCount(const std::wstring& text)
{
    if (text.empty())
        return 0;
    // The first call only measures the UTF-8 size and the second fills the buffer. A failed
    // measure leaves the buffer empty and the count 0.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                            nullptr);
    size_t count = 0;
    for (unsigned char c : bytes)
        count += (c & 0xC0) != 0x80;
    return count;
}

bool IsSubsequence(const std::wstring& part, const std::wstring& whole)
{
    // The match is greedy, left to right, and each character must be found after the previous
    // match. "13" is inside "1a3" but "31" is not.
    size_t at = 0;
    for (wchar_t c : part) {
        at = whole.find(c, at);
        if (at == std::wstring::npos)
            return false;
        ++at;
    }
    return true;
}

// ---- the form's fields ----------------------------------------------------------------

Corpus FormCorpus()
{
    // Seeds hold field texts at and beyond the form's limits (durations, digit-only and spaced
    // passwords, host lists with empty pieces) plus non-ASCII texts given as UTF-8 bytes. Tokens
    // add separators, scheme prefixes in both cases, and boundary characters.
    return Corpus{{"Weekly review", "1", "23", "24", "45", "60", "61", "007", "123456", "1234567", "12 34",
                   "a@x.example;b@x.example", "a@x.example;;b@x.example;", ";", "\xE4\xBC\x9A\xE8\xAE\xAE",
                   "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xD9\xA3", "\xEF\xBC\x91\xEF\xBC\x92"},
                  {";", "0", "9", "23", "60", " ", "@", "\xD9\xA3", "\xEF\xBC\x91", "\xF0\x9F\x98\x80", "https://",
                   "HTTPS://", "http://", "\"", "/", "\x7F"}};
}

SYSTEMTIME SomeDate(Random& choices, const SYSTEMTIME& now)
{
    // Every case starts from now, so fields not set keep today's values.
    SYSTEMTIME date = now;
    switch (choices.Below(4)) {
    case 0:  // today
        break;
    case 1:  // a day near today
        // The day is clamped to at least 1 but can pass the month's end, for example day 31 plus 2
        // gives 33.
        date.wDay = static_cast<WORD>(std::max<int>(1, now.wDay + static_cast<int>(choices.Below(5)) - 2));
        break;
    case 2:  // any year, month and day the picker could hold
        date.wYear = static_cast<WORD>(1601 + choices.Below(30827 - 1601));
        date.wMonth = static_cast<WORD>(1 + choices.Below(12));
        date.wDay = static_cast<WORD>(1 + choices.Below(31));
        break;
    default:  // anything
        // Raw values may give month 0 or day 500. RunForm then checks CheckScheduleForm's answer
        // only when the date is plausible or no start is set.
        date.wYear = static_cast<WORD>(choices.Next());
        date.wMonth = static_cast<WORD>(choices.Next());
        date.wDay = static_cast<WORD>(choices.Next());
        break;
    }
    return date;
}

void RunForm(const std::string& input, Random& choices, Findings& findings)
{
    const std::wstring text = WideOf(input, choices.OneIn(2));

    const int leading = LeadingNumber(text);
    if (leading != ExpectedLeadingNumber(text))
        findings.Wrong("LeadingNumber gave " + std::to_string(leading) + ", expected " +
                       std::to_string(ExpectedLeadingNumber(text)));

    // For each limit, the filtered text must be at most two ASCII digits, not above the limit,
    // obtained only by dropping characters from the input, and unchanged when filtered again.
    for (int limit : {kHoursLimit, kMinutesLimit}) {
        const std::wstring kept = FilterDurationText(text, limit);
        const bool digitsOnly = std::all_of(kept.begin(), kept.end(), IsDigit);
        if (!digitsOnly || kept.size() > 2 || LeadingNumber(kept) > limit || !IsSubsequence(kept, text) ||
            FilterDurationText(kept, limit) != kept)
            findings.Wrong("FilterDurationText(" + std::to_string(limit) + ") kept " + Quoted(kept));
    }

    std::wstring firstDigits;
    // The expected password is the first kPasswordLongest ASCII digits in input order, with
    // everything else dropped.
    for (wchar_t c : text)
        if (IsDigit(c) && firstDigits.size() < kPasswordLongest)
            firstDigits += c;
    if (FilterPasswordText(text) != firstDigits)
        findings.Wrong("FilterPasswordText kept " + Quoted(FilterPasswordText(text)));

    if (CharacterCount(text) != SystemCharacterCount(text))
        findings.Wrong("CharacterCount gave " + std::to_string(CharacterCount(text)) + ", the system counts " +
                       std::to_string(SystemCharacterCount(text)));

    // Joined again with their separator, the pieces are the text (a final ";" adds none).
    const std::vector<std::wstring> hosts = SplitAlternativeHosts(text);
    // Each piece must be free of ';', and the pieces joined with ';' must rebuild the text.
    std::wstring joined;
    for (size_t i = 0; i < hosts.size(); ++i) {
        joined += (i ? L";" : L"") + hosts[i];
        if (hosts[i].find(L';') != std::wstring::npos)
            findings.Wrong("a host holds the separator");
    }
    // A single trailing ';' is dropped before comparing, so "a;;b;" must split into "a", "", "b".
    // An empty text must give no pieces at all.
    const std::wstring whole = !text.empty() && text.back() == L';' ? text.substr(0, text.size() - 1) : text;
    if (joined != whole || (text.empty() && !hosts.empty()))
        findings.Wrong("SplitAlternativeHosts gave " + std::to_string(hosts.size()) + " pieces joined as " +
                       Quoted(joined));

    // The scheme in any case, as the C library and as ASCII see it; then a
    // host, and nothing that would end the address or start another argument.
    const std::wstring address = UpToNul(text);
    // The address was cut at its first NUL, so the C string passed below holds exactly the
    // characters the expectation was built from. At least one character must follow the scheme.
    const bool scheme = address.size() > 8 && _wcsnicmp(address.c_str(), L"https://", 8) == 0;
    bool asciiScheme = address.size() > 8;
    for (size_t i = 0; asciiScheme && i < 8; ++i) {
        const wchar_t c = address[i];
        // Only A to Z are lowered, by adding 32. The locale-aware _wcsnicmp result must agree with
        // this ASCII folding.
        asciiScheme = (c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c) == L"https://"[i];
    }
    const std::wstring rest = address.size() > 8 ? address.substr(8) : std::wstring();
    const bool oneWord = !rest.empty() && rest[0] != L'/' && std::none_of(rest.begin(), rest.end(), [](wchar_t c) {
        return c <= L' ' || c == L'"' || c == 0x7F;
    });
    if (IsSecureWebAddress(address.c_str()) != (asciiScheme && oneWord) || scheme != asciiScheme)
        findings.Wrong("IsSecureWebAddress of " + Quoted(address));

    // The checks before a submission, in their order.
    ScheduleFormInput form;
    // All fields are slices of one input. Hours and minutes are empty a third of the time, and a
    // quarter of forms have no start.
    form.topic = SliceOf(text, choices);
    form.hours = choices.OneIn(3) ? std::wstring() : SliceOf(text, choices);
    form.minutes = choices.OneIn(3) ? std::wstring() : SliceOf(text, choices);
    SYSTEMTIME now{};
    // The same now goes to CheckScheduleForm and to the expectation, so both judge against one
    // moment.
    GetLocalTime(&now);
    form.hasStart = !choices.OneIn(4);
    form.date = SomeDate(choices, now);
    form.startIndex = static_cast<int>(choices.Below(kStartTimeEntries));
    form.checkPassword = choices.OneIn(2);
    form.password = SliceOf(text, choices);
    const ScheduleFormCheck check = CheckScheduleForm(form, now);

    std::optional<ScheduleError> error;
    const size_t topic = SystemCharacterCount(form.topic);
    const int hours = ExpectedLeadingNumber(form.hours);
    const int minutes = ExpectedLeadingNumber(form.minutes);
    const auto day = [](const SYSTEMTIME& t) { return std::tuple(t.wYear, t.wMonth, t.wDay); };
    // Entries are half an hour apart. Index 5 gives 2*60 + 30 = 150, which is 02:30.
    const int startMinute = form.startIndex / 2 * 60 + (form.startIndex % 2) * 30;
    // The expected error is the first failing check in this fixed order. A start in the current
    // minute is not treated as past.
    if (topic == 0)
        error = ScheduleError_TopicEmpty;
    else if (topic > 200)
        error = ScheduleError_TopicTooLong;
    else if (hours > 23 || minutes > 60)
        error = ScheduleError_WrongDuration;
    else if (form.hasStart &&
             (day(form.date) < day(now) || (day(form.date) == day(now) && startMinute < now.wHour * 60 + now.wMinute)))
        error = ScheduleError_StartInThePast;
    else if (form.checkPassword && SystemCharacterCount(form.password) < 4)
        error = ScheduleError_PasswordTooShort;
    // The default-minutes flag is expected true only when both durations read as 0. It is compared
    // only when CheckScheduleForm reports no error.
    const bool defaultMinutes = !error || *error > ScheduleError_WrongDuration ? hours == 0 && minutes == 0 : false;
    // The date box gives real dates only; other fields are for the crash check alone.
    const bool realDate =
        form.date.wMonth >= 1 && form.date.wMonth <= 12 && form.date.wDay >= 1 && form.date.wDay <= 31;
    if ((realDate || !form.hasStart) &&
        (check.error != error || (!check.error && check.defaultMinutes != defaultMinutes)))
        findings.Wrong("CheckScheduleForm gave " + (check.error ? std::to_string(*check.error) : std::string("none")) +
                       ", expected " + (error ? std::to_string(*error) : std::string("none")));

    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        const std::wstring name = SliceOf(text, choices);
        // Under either language, both generated topics must begin with the isolated form of the
        // name.
        const std::wstring setIn = IsolatedText(name);
        if (DefaultMeetingTopic(name, language).find(setIn) != 0 ||
            PersonalMeetingRowTopic(name, language).find(setIn) != 0)
            findings.Wrong("a topic does not start with the name, isolated, " + Quoted(name));
    }
}

// ---- times, invitations and the report --------------------------------------------------

Corpus TimesCorpus()
{
    // Bytes read as numbers: times, durations, meeting numbers; the rest as texts.
    return Corpus{{std::string("\x00\x2F\x3F\x71\x00\x00\x00\x00"
                               "\x2D\x00\x00\x00"
                               "https://meeting.lutingcloud.example/j/8612340001?pwd=x",
                               64),
                   std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F"
                               "Weekly",
                               18),
                   std::string("\x00\x00\x00\x00\x00\x00\x00\x80\x00\x00\x00\x80"
                               "\xE4\xBC\x9A",
                               15)},
                  {"meeting.lutingcloud.example", "join.talvero.example/meeting", "?pwd=", "\xFF\xFF\xFF\xFF",
                   "\0\0\0\0", "\x80", "\x7F"}};
}

template <typename Number>
Number NumberOf(const std::string& input, size_t& at)
{
    // Reads sizeof(Number) bytes little-endian from at, with 0 for bytes past the input's end. at
    // always advances by the full width: bytes 01 02 read as a WORD give 0x0201, which is 513.
    Number value{};
    for (size_t i = 0; i < sizeof(Number); ++i, ++at)
        value = static_cast<Number>(
            value |
            static_cast<Number>(static_cast<uint64_t>(static_cast<unsigned char>(at < input.size() ? input[at] : 0))
                                << (8 * i)));
    return value;
}

INT64 SomeTime(const std::string& input, size_t& at, Random& choices)
{
    // Fixed edge times, including zero, ±1 and the 64-bit extremes.
    static const INT64 kTimes[] = {0,           -1,          1,         1900000000, 32503679999,    32503680000,
                                   32535215999, 32535216000, LLONG_MAX, LLONG_MIN,  LLONG_MAX - 59, -43200,
                                   86399};
    // The number is read before the case is chosen, so at moves eight bytes every time and later
    // reads keep fixed offsets.
    const INT64 fromInput = NumberOf<INT64>(input, at);
    switch (choices.Below(3)) {
    case 0:
        return kTimes[choices.Below(std::size(kTimes))];
    case 1:
        return static_cast<INT64>(choices.Next() % 32503680000ull);  // 1970 to 3000
    default:
        return fromInput;
    }
}

// The local time by the system's time-zone conversion, apart from the C library's.
std::optional<SYSTEMTIME> SystemLocalTime(INT64 calendarTime)
{
    // The range matches the one the random times are drawn from.
    if (calendarTime < 0 || calendarTime > 32503680000)
        return std::nullopt;
    // Seconds become 100-nanosecond ticks, offset from the 1601 FILETIME epoch to 1970. A null
    // zone converts with the current time zone.
    const ULONGLONG ticks = static_cast<ULONGLONG>(calendarTime) * 10000000ull + 116444736000000000ull;
    FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME universal{}, local{};
    if (!FileTimeToSystemTime(&utc, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return std::nullopt;
    return local;
}

std::wstring ReplacedEverywhere(const std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    if (from.empty())
        return text;
    std::wstring out;
    // Matches are replaced left to right without overlap, and replaced text is never rescanned.
    // "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

void RunTimes(const std::string& input, Random& choices, Findings& findings)
{
    size_t at = 0;
    const INT64 time = SomeTime(input, at, choices);
    const std::optional<tm> local = LocalTimeOf(time);
    const std::optional<SYSTEMTIME> system = SystemLocalTime(time);
    // The C library and the system's zone conversion differ where a zone's
    // rules changed over the years; they are compared in a zone without them.
    TIME_ZONE_INFORMATION zone{};
    // TIME_ZONE_ID_UNKNOWN is returned for zones without daylight saving.
    const bool steadyZone = GetTimeZoneInformation(&zone) == TIME_ZONE_ID_UNKNOWN;
    if (local && system && steadyZone &&
        (local->tm_year + 1900 != system->wYear || local->tm_mon + 1 != system->wMonth ||
         local->tm_mday != system->wDay || local->tm_hour != system->wHour || local->tm_min != system->wMinute))
        findings.Wrong("LocalTimeOf(" + std::to_string(time) + ") is not the system's local time");
    // Conversion must succeed for any time from 0 up to one day short of the range's upper bound.
    if (!local && time >= 0 && time < 32503680000 - 86400)
        findings.Wrong("LocalTimeOf(" + std::to_string(time) + ") gave nothing");
    if (local) {
        for (UILanguage language : {UILanguage_English, UILanguage_Chinese})
            if (ListTimeText(*local, language).empty() ||
                ListTimeText(time, language) != ListTimeText(*local, language))
                findings.Wrong("ListTimeText of " + std::to_string(time));
        // The time texts have fixed lengths of 16, 10, 5 and 19 characters, and the list text must
        // not depend on whether it was built from calendar time or from tm.
        if (ReportTimeText(time).size() != 16 || DateText(*local).size() != 10 || ClockText(*local).size() != 5 ||
            SecondsClockText(*local).size() != 19)
            findings.Wrong("a time text of " + std::to_string(time) + " has the wrong length");
        const tm next = NextFullHour(*local);
        // This fails only when both the input and the result have nonzero minutes.
        if (next.tm_min != 0 && local->tm_min != 0)
            findings.Wrong("NextFullHour kept minutes");
        // A local date and time become calendar time and back.
        SYSTEMTIME date{};
        date.wYear = static_cast<WORD>(local->tm_year + 1900);
        date.wMonth = static_cast<WORD>(local->tm_mon + 1);
        date.wDay = static_cast<WORD>(local->tm_mday);
        // (A repeated hour of a daylight-saving change may come back as its twin.)
        const std::optional<INT64> again = CalendarTimeOf(date, local->tm_hour, local->tm_min);
        const std::optional<tm> shown = again ? LocalTimeOf(*again) : std::nullopt;
        if (date.wYear <= 3000 && (!shown || shown->tm_year != local->tm_year || shown->tm_mon != local->tm_mon ||
                                   shown->tm_mday != local->tm_mday || shown->tm_hour != local->tm_hour ||
                                   shown->tm_min != local->tm_min || shown->tm_sec != 0))
            findings.Wrong("CalendarTimeOf did not give back the local time of " + std::to_string(time));
    } else if (!ListTimeText(time, UILanguage_English).empty() || !ReportTimeText(time).empty()) {
        findings.Wrong("a time that cannot be converted has a text: " + std::to_string(time));
    }

    SYSTEMTIME date{};
    // Any WORD values are used here. Both calls exist only to catch crashes, with hours and
    // minutes in range and then arbitrary, and their results are ignored.
    date.wYear = NumberOf<WORD>(input, at);
    date.wMonth = NumberOf<WORD>(input, at);
    date.wDay = NumberOf<WORD>(input, at);
    CalendarTimeOf(date, static_cast<int>(choices.Below(24)), static_cast<int>(choices.Below(60)));
    CalendarTimeOf(date, static_cast<int>(choices.Next()), static_cast<int>(choices.Next()));

    // Steps of 1 to 8 entries walk the list. Index 3 must read "01:30", and the hour and minute
    // must map back to the same index.
    for (int index = 0; index < kStartTimeEntries; index += 1 + static_cast<int>(choices.Below(8))) {
        int hour = 0, minute = 0;
        StartTimeOfIndex(index, hour, minute);
        wchar_t expected[8];
        // A size of 8 fits "HH:MM" and its NUL.
        swprintf(expected, 8, L"%02d:%02d", index / 2, index % 2 ? 30 : 0);
        if (StartTimeEntryText(index) != expected || StartTimeIndex(hour, minute) != index)
            findings.Wrong("start-time entry " + std::to_string(index));
    }
    const int hourNow = static_cast<int>(choices.Below(24));
    const int entry = NextFullHourIndex(hourNow);
    // Any hour from 0 to 23 must map to a valid entry.
    if (entry < 0 || entry >= kStartTimeEntries)
        findings.Wrong("NextFullHourIndex(" + std::to_string(hourNow) + ") is no entry");

    // The invitation of a scheduled meeting, as the SDK's item gives its facts.
    const std::wstring text = WideOf(input.substr(std::min(at, input.size())), choices.OneIn(2));
    ScheduledMeetingFacts facts;
    facts.startTime = SomeTime(input, at, choices);
    // The duration is a raw int a third of the time, otherwise 0 to 1440 minutes.
    facts.durationMinutes = choices.OneIn(3) ? NumberOf<int>(input, at) : static_cast<int>(choices.Below(1441));
    facts.personal = choices.OneIn(3);
    facts.number = NumberOf<UINT64>(input, at);
    facts.joinLink = SliceOf(text, choices);
    facts.topic = SliceOf(text, choices);
    facts.password = SliceOf(text, choices);
    const std::wstring displayName = SliceOf(text, choices);
    const std::wstring mainHost = choices.OneIn(2) ? L"join.talvero.example/meeting" : SliceOf(text, choices);
    const std::wstring secondHost = choices.OneIn(2) ? L"meeting.lutingcloud.example" : SliceOf(text, choices);
    const UILanguage language = choices.OneIn(2) ? UILanguage_English : UILanguage_Chinese;
    const std::wstring link = RewriteInviteLink(facts.joinLink, mainHost, secondHost);
    // The rewrite must equal replacing each occurrence of secondHost with mainHost, left to right.
    // An empty secondHost leaves the link unchanged.
    if (link != ReplacedEverywhere(facts.joinLink, secondHost, mainHost))
        findings.Wrong("RewriteInviteLink gave " + Quoted(link));
    const ScheduledInvitation invitation = BuildScheduledInvitation(facts, displayName, language, mainHost, secondHost);
    // The invitation must hold the rewritten link, end in a newline, and carry the report time of
    // its start.
    if (invitation.text.find(link) == std::wstring::npos || invitation.text.back() != L'\n' ||
        invitation.reportTime != ReportTimeText(facts.startTime))
        findings.Wrong("the invitation text lacks its link or its end");

    RunningMeetingFacts running;
    running.number = facts.number;
    running.topic = facts.topic;
    running.hostName = displayName;
    running.password = facts.password;
    running.joinLink = facts.joinLink;
    running.inviteTextA = SliceOf(text, choices);
    running.inviteTextB = SliceOf(text, choices);
    running.ownName = SliceOf(text, choices);
    running.ownUserId = static_cast<unsigned>(choices.Next());
    running.ownParticipantId = static_cast<unsigned>(choices.Next());
    const JoinedInvitation joined = BuildJoinedInvitation(running, language, mainHost, secondHost);
    // The copy text must hold the same rewritten link.
    if (joined.copyText.find(link) == std::wstring::npos)
        findings.Wrong("the joined invitation's copy lacks the link");

    const ReportPayload payload = ScheduledMeetingReportPayload(facts.number, facts.topic, invitation.reportTime);
    const nlohmann::json report = nlohmann::json::parse(payload.Json(), nullptr, false);
    // The number appears as decimal text and the topic is cut at its first NUL before UTF-8
    // encoding. "un" must be true.
    if (!report.is_object() || report.value("aid", "") != std::to_string(facts.number) ||
        report.value("rn", "") != EncodeUtf8(UpToNul(facts.topic)) ||
        report.value("t", "") != EncodeUtf8(invitation.reportTime) || report.value("un", false) != true)
        findings.Wrong("the report payload is " + Printable(payload.Json()));

    // One code is drawn from 0 to 16 and one is arbitrary. Exactly the codes 0 to 16 must have a
    // text.
    for (int code : {static_cast<int>(choices.Below(17)), static_cast<int>(choices.Next())})
        if (GetScheduleErrorText(code, language).empty() != (code < 0 || code > 16))
            findings.Wrong("the error text of code " + std::to_string(code));
}

}  // namespace

void AddScheduleTargets(std::vector<Target>& targets)
{
    // Registers both schedule targets, each with its corpus and run function and the other slots
    // null.
    targets.push_back({"schedule_form",
                       "LeadingNumber, FilterDurationText, FilterPasswordText, CharacterCount, "
                       "SplitAlternativeHosts, IsSecureWebAddress, CheckScheduleForm, topics",
                       5000, FormCorpus, nullptr, RunForm, nullptr});
    targets.push_back({"schedule_times",
                       "LocalTimeOf, CalendarTimeOf, the time texts, start-time entries, invitations, "
                       "RewriteInviteLink, the schedule report",
                       5000, TimesCorpus, nullptr, RunTimes, nullptr});
}

}  // namespace talvero::fuzz
