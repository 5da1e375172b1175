#pragma once

#include <string>

#include "common/UILanguage.h"
#include "common/InstallSettings.h"
#include "sdk/MeetingInvitationText.h"

// The SDK side of the meeting-information window ("Invite"): what its labels
// show, the link and invitation copies, and the topic handed back on closing.
// Every operation reads the running meeting afresh.

// The window's label texts after a refresh.
struct MeetingInformationView {
    std::wstring meetingNumber;            // meeting_number_label; empty for 0
    std::wstring role;                     // meeting_join_role
    std::wstring displayName;              // meeting_host_label
    std::wstring topic;                    // meeting_topic
    std::wstring linkPrefix;               // meeting_inviteUrl_label1: "https://", MainInviteHost and "/"
    std::wstring rewrittenLink;            // meeting_inviteUrl_label1's tool tip
    std::wstring linkWithoutSecondPrefix;  // meeting_inviteUrl_label2
    std::wstring password;                 // meeting_pwd_label; empty unless the link carries "pwd"
    std::wstring participantId;            // meeting_joind_id_label; empty for 0
};

class CInvitationWorkflow {
public:
    explicit CInvitationWorkflow(const CInstallSettings& settings = CInstallSettings::Get());

    // RefreshInvitationInfo's texts; false (the labels keep theirs) without a running meeting.
    bool GetInvitationView(UILanguage language, MeetingInformationView& view) const;
    // The rewritten join link to the clipboard as Unicode text; false when nothing was copied.
    bool CopyInviteLink() const;
    // InviteTextB then InviteTextA to the clipboard as Unicode text.
    bool CopyInvitationInfo() const;
    // The meeting information's invitation texts; empty without a running meeting.
    std::wstring InviteTextA() const;
    std::wstring InviteTextB() const;
    // The close button: a non-empty topic goes to the SDK's meeting-UI controller.
    void HandOverTopic(const std::wstring& topic) const;

private:
    const CInstallSettings& settings_;
};

// Texts of the window.
const wchar_t* MeetingRoleText(bool host, UILanguage language);
const wchar_t* CopySuccessText(UILanguage language);
// The copy button two seconds after a copy (timer 2).
const wchar_t* CopyInvitationText(UILanguage language);
// The window's timer for the copy button.
constexpr UINT_PTR kCopyNoticeTimerId = 2;
constexpr UINT kCopyNoticeMs = 2000;
