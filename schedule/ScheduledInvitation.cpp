/*
 * Builds a scheduled meeting's invitation twice from the same facts, the usage-report form of its
 * start, and the payload of that report. One text keeps every inserted text as it stands for the
 * clipboard, and the other passes each through IsolatedText for the windows. Start and end come
 * from ScheduleTimes, and the join link is first rewritten by RewriteInviteLink, so both texts
 * carry the same host.
 */
#include "schedule/ScheduledInvitation.h"

#include <climits>

#include "common/StringHelpers.h"
#include "schedule/ScheduleTimes.h"
#include "sdk/MeetingInvitationText.h"

namespace {

constexpr wchar_t kLineFeed[] = L"\n";

// The setIn of the copied text leaves each inserted text exactly as it is.
std::wstring AsItStands(std::wstring_view text)
{
    return std::wstring(text);
}

// The invitation's lines, with every text of the meeting and the account set
// in as setIn gives it.
std::wstring InvitationText(const ScheduledMeetingFacts& meeting, const std::wstring& displayName, bool english,
                            const std::wstring& start, const std::wstring& end, const std::wstring& link,
                            std::wstring (*setIn)(std::wstring_view))
{
    const std::wstring name = setIn(displayName);
    const std::wstring topic = setIn(meeting.topic);
    std::wstring text;
    if (english)
        text = name + L" invites you to a meeting on Talvero" + kLineFeed + kLineFeed;
    else
        text = name + L" 邀请您参加" + topic + kLineFeed + kLineFeed;

    // A personal meeting room has no start or end, so the time line is left out. Its topic line
    // names the room, prefixed with the name when a display name is set.
    if (meeting.personal) {
        std::wstring room = english ? L"Private meeting room" : L"个人会议室";
        if (!displayName.empty())
            room = name + room;
        text += (english ? L"Meeting Topic：" : L"会议主题：") + room + kLineFeed + kLineFeed;
    } else {
        text += (english ? L"Meeting Topic：" : L"会议主题：") + topic + kLineFeed;
        text += (english ? L"Meeting Time：" : L"会议时间：") + start + L" - " + end + kLineFeed + kLineFeed;
    }

    text += (english ? L"Click the link to join the meeting" : L"点击链接加入") + topic + kLineFeed;
    text += setIn(link) + kLineFeed + kLineFeed;

    text += (english ? L"Meeting ID: " : L"会议ID: ") + std::to_wstring(meeting.number) + kLineFeed;
    // The password line appears only when the meeting has one. The ID line is always written, so a
    // number of 0 shows as "0".
    if (!meeting.password.empty())
        text += (english ? L"Paasword: " : L"密码: ") + setIn(meeting.password) + kLineFeed;
    return text;
}

}  // namespace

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
    // Checks that startTime + seconds stays in range without computing it. With startTime
    // LLONG_MAX - 100 and 120 seconds the check fails, end stays empty, and the time line reads
    // "start - ".
    const bool endFits =
        seconds >= 0 ? meeting.startTime <= LLONG_MAX - seconds : meeting.startTime >= LLONG_MIN - seconds;
    const std::wstring end = endFits ? ListTimeText(meeting.startTime + seconds, language) : std::wstring();
    // The link stays whole on its line: the text is what Copy puts on the
    // clipboard, and a link cut at its query would not open as pasted.
    const std::wstring link = RewriteInviteLink(meeting.joinLink, mainHost, secondHost);
    // Both texts share start, end and link, so they differ only in what setIn does to each
    // inserted text.
    invitation.text = InvitationText(meeting, displayName, english, start, end, link, AsItStands);
    invitation.shownText = InvitationText(meeting, displayName, english, start, end, link, IsolatedText);
    return invitation;
}

ReportPayload ScheduledMeetingReportPayload(UINT64 meetingNumber, const std::wstring& topic,
                                            const std::wstring& startTime)
{
    ReportPayload payload;
    // Only the meeting number, topic and start time vary: the number is written in decimal, and
    // both texts go as UTF-8.
    payload.Add("pf", "6")
        .Add("appid", "rid_iruv")
        .Add("cv", "3.1.0")
        .Add("aid", std::to_string(meetingNumber))
        .Add("rn", WStringToUtf8(topic))
        .Add("t", WStringToUtf8(startTime))
        .Add("un", true);
    return payload;
}
