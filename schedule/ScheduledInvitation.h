#pragma once

#include <windows.h>

#include <string>

#include "common/UILanguage.h"
#include "common/UsageReport.h"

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
    std::wstring text;        // lines ended by a line feed, as Copy puts them on the clipboard
    std::wstring shownText;   // the same with the meeting's and the account's texts isolated, as the windows show it
    std::wstring reportTime;  // "%Y/%m/%d %H:%M" of the start, for the usage report
};
// The invitation text of the meeting, for the signed-in user's display name.
ScheduledInvitation BuildScheduledInvitation(const ScheduledMeetingFacts& meeting, const std::wstring& displayName,
                                             UILanguage language, const std::wstring& mainHost,
                                             const std::wstring& secondHost);
// The payload of usage report 289007 for a scheduled or edited meeting.
ReportPayload ScheduledMeetingReportPayload(UINT64 meetingNumber, const std::wstring& topic,
                                            const std::wstring& startTime);
