#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "common/UILanguage.h"

// The running meeting's facts as the invitation windows show and copy them,
// and invitation texts on the clipboard.

// Read afresh from the SDK on every use: a meeting's facts are never carried into the next one.
struct RunningMeetingFacts {
    UINT64 number = 0;
    std::wstring topic;
    std::wstring hostName;
    std::wstring password;
    std::wstring joinLink;  // as the SDK gives it
    std::wstring inviteTextA;
    std::wstring inviteTextB;
    std::wstring ownName;        // empty without a record of the own user
    unsigned int ownUserId = 0;  // 0 without a record of the own user
    unsigned int ownParticipantId = 0;
};
// False when there is no meeting service or no meeting (no meeting information).
bool ReadRunningMeetingFacts(RunningMeetingFacts& facts);

// Every occurrence of secondHost in the link replaced by mainHost: the one
// form in which the program shows and copies join links.
std::wstring RewriteInviteLink(const std::wstring& link, const std::wstring& mainHost, const std::wstring& secondHost);

// What the in-meeting invitation window shows: each label's text, an empty
// text keeping its label hidden, and the text its Copy button copies.
struct JoinedInvitation {
    std::wstring meetingId;  // always shown
    std::wstring inviteUrl;  // always shown
    std::wstring password;
    std::wstring joinId;
    std::wstring copyText;
};
JoinedInvitation BuildJoinedInvitation(const RunningMeetingFacts& facts, UILanguage language,
                                       const std::wstring& mainHost, const std::wstring& secondHost);
// The Copy button after a copy.
const wchar_t* CopiedText(UILanguage language);

// The text in the ANSI code page; what it cannot hold becomes its default character.
std::string WideToAnsiString(const std::wstring& text);
// Puts the length bytes of text on the clipboard as CF_TEXT (with a
// terminator of its own). False, with the clipboard as it was, when the
// memory cannot be had or the clipboard cannot be opened; false, with the
// clipboard emptied, when it refuses the data.
bool CopyAnsiTextToClipboard(const char* text, size_t length);
// An invitation's text on the clipboard as CF_TEXT in the ANSI code page for
// the programs that read only that, and as CF_UNICODETEXT beside it, so that a
// topic or name the code page cannot hold survives for all others. False, with
// the clipboard as it was, when the clipboard cannot take it.
bool CopyInvitationTextToClipboard(const std::wstring& text);
