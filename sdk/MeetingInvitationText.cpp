/*
 * Reads the running meeting's facts from the SDK, builds the in-meeting invitation window's label
 * texts and copy text from them, and puts invitation texts on the clipboard. RewriteInviteLink is
 * shared with the scheduled invitation, so both show the same host. The labels pass the SDK's
 * texts through IsolatedText, while the copy keeps them as given. The clipboard work goes through
 * CopyTextToClipboard and CopyTextsToClipboard with explicit byte lengths.
 */
#include "sdk/MeetingInvitationText.h"

#include <cstdint>

#include "common/StringHelpers.h"
#include "common/WindowUtils.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

constexpr wchar_t kLineBreak[] = L"\r\n";

std::wstring Text(const wchar_t* text)
{
    // A null pointer from the SDK becomes empty text, so no fact ever holds a null.
    return text ? std::wstring(text) : std::wstring();
}

// A number as the invitation shows it: nothing for 0.
std::wstring NumberText(UINT64 number)
{
    return number ? std::to_wstring(number) : std::wstring();
}

}  // namespace

bool ReadRunningMeetingFacts(RunningMeetingFacts& facts)
{
    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    IMeetingService* meeting = sdk.GetMeetingService();
    IMeetingInfo* info = meeting ? meeting->GetMeetingInfo() : nullptr;
    if (!info)
        return false;
    // The record is reset only once info is found, so on false the caller's record is left as it
    // was. Without a participants controller or an own user, the own fields stay empty and 0.
    facts = RunningMeetingFacts{};
    facts.number = info->GetMeetingNumber();
    facts.topic = Text(info->GetMeetingTopic());
    facts.hostName = Text(info->GetHostName());
    facts.password = Text(info->GetMeetingPassword());
    facts.joinLink = Text(info->GetInviteUrl());
    facts.inviteTextA = Text(info->InviteTextA());
    facts.inviteTextB = Text(info->InviteTextB());
    if (IMeetingParticipantsController* participants = sdk.GetMeetingParticipantsController()) {
        if (IUserInfo* own = participants->GetOwnUserInfo()) {
            facts.ownName = Text(own->GetUserName());
            facts.ownUserId = own->GetUserId();
            facts.ownParticipantId = own->GetParticipantId();
        }
    }
    return true;
}

std::wstring RewriteInviteLink(const std::wstring& link, const std::wstring& mainHost, const std::wstring& secondHost)
{
    // An empty secondHost would match at every position without advancing, so the link is returned
    // unchanged.
    if (secondHost.empty())
        return link;
    std::wstring rewritten;
    size_t from = 0;
    // Each match appends the text before it and then mainHost, and the search goes on in the
    // original link after the match. A mainHost that contains secondHost is therefore not
    // rewritten again: "a.x.b" with "x" replaced by "yx" gives "a.yx.b".
    for (size_t at = link.find(secondHost); at != std::wstring::npos; at = link.find(secondHost, from)) {
        rewritten.append(link, from, at - from).append(mainHost);
        from = at + secondHost.size();
    }
    return rewritten.append(link, from, std::wstring::npos);
}

JoinedInvitation BuildJoinedInvitation(const RunningMeetingFacts& facts, UILanguage language,
                                       const std::wstring& mainHost, const std::wstring& secondHost)
{
    const bool english = language == UILanguage_English;
    const std::wstring numberWord = english ? L"Meeting ID : " : L"会议号：";
    const std::wstring linkWord = english ? L"Invite link : " : L"邀请链接：";
    const std::wstring passwordWord = english ? L"Password : " : L"密码：";
    const std::wstring participantWord = english ? L"Attende ID : " : L"参会者id：";

    JoinedInvitation shown;
    shown.meetingId = numberWord + NumberText(facts.number);
    shown.copyText = shown.meetingId + kLineBreak;

    // The label shows a link with a query cut short; the copy keeps every link
    // whole on one line, so that it can be pasted and opened as it stands.
    // The labels isolate what the SDK gives; the copy keeps it as it is.
    const std::wstring link = RewriteInviteLink(facts.joinLink, mainHost, secondHost);
    const size_t query = link.find(L'?');
    // A link that starts with '?' would leave nothing to show before the cut, so it is shown
    // whole.
    if (query != std::wstring::npos && query > 0)
        shown.inviteUrl = linkWord + IsolatedText(link.substr(0, query)) + kLineBreak + L"...";
    else
        shown.inviteUrl = linkWord + IsolatedText(link) + kLineBreak + kLineBreak;
    shown.copyText += linkWord + link + kLineBreak + kLineBreak;

    // The password is shown and copied only when the meeting has one and the link holds "pwd" at
    // or after its second character.
    if (!facts.password.empty() && link.find(L"pwd", 1) != std::wstring::npos) {
        shown.password = passwordWord + IsolatedText(facts.password);
        shown.copyText += passwordWord + facts.password + kLineBreak;
    }

    // NumberText turns an ownUserId of 0, meaning no own user record, into empty text, which keeps
    // the participant label hidden.
    const std::wstring id = NumberText(facts.ownUserId);
    if (!id.empty()) {
        shown.joinId = participantWord + id;
        shown.copyText += shown.joinId + kLineBreak + kLineBreak;
    }
    return shown;
}

const wchar_t* CopiedText(UILanguage language)
{
    return language == UILanguage_English ? L"Copied" : L"已复制";
}

std::string WideToAnsiString(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int wideChars = static_cast<int>(text.size());
    // The first call measures the bytes needed, and the second writes into a string of exactly
    // that size. Passing the length rather than -1 keeps a terminator out of the count.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), wideChars, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string ansi(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), wideChars, ansi.data(), bytes, nullptr, nullptr);
    return ansi;
}

bool CopyAnsiTextToClipboard(const char* text, size_t length)
{
    // Exactly the text and its own terminator, whatever follows it in memory.
    return CopyTextToClipboard(CF_TEXT, text, length, 1, nullptr);
}

bool CopyInvitationTextToClipboard(const std::wstring& text)
{
    const std::string ansi = WideToAnsiString(text);
    // Each entry gives its byte count without a terminator. The last value is one character's size
    // in that format, 1 for CF_TEXT and sizeof(wchar_t) for CF_UNICODETEXT.
    return CopyTextsToClipboard(
        {ClipboardText{CF_TEXT, ansi.c_str(), ansi.size(), 1},
         ClipboardText{CF_UNICODETEXT, text.c_str(), text.size() * sizeof(wchar_t), sizeof(wchar_t)}},
        nullptr);
}
