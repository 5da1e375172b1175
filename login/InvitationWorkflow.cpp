/*
 * Builds the Invite window's texts and clipboard copies from the running meeting, which
 * ReadRunningMeetingFacts reads afresh on every call, and the install settings' two invite hosts.
 * GetInvitationView rewrites the join link for display, CopyInviteLink copies the same rewritten
 * link, and CopyInvitationInfo copies the two invitation texts. Every method that needs the
 * meeting gives up, returning false or an empty string, when it cannot be read. HandOverTopic
 * sends the topic the other way, back to the SDK's meeting-UI controller.
 */
#include "login/InvitationWorkflow.h"

#include "common/WindowUtils.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

constexpr wchar_t kSchemePrefix[] = L"https://";

// Zero means no number and gives an empty text, so the label shows nothing rather than "0"; 123
// gives "123".
std::wstring NumberText(UINT64 number)
{
    return number ? std::to_wstring(number) : std::wstring();
}

// Every occurrence of what removed from text.
std::wstring RemoveAll(std::wstring text, const std::wstring& what)
{
    // The search resumes at the erase point, so text that closes up after an erase is checked
    // again.
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

}  // namespace

CInvitationWorkflow::CInvitationWorkflow(const CInstallSettings& settings) : settings_(settings) {}

bool CInvitationWorkflow::GetInvitationView(UILanguage language, MeetingInformationView& view) const
{
    RunningMeetingFacts facts;
    if (!ReadRunningMeetingFacts(facts))
        return false;
    // Reset first so that no field of an earlier view survives.
    view = MeetingInformationView{};
    view.meetingNumber = NumberText(facts.number);
    // The user counts as host only when their own name equals the host's name.
    view.role = MeetingRoleText(facts.ownName == facts.hostName, language);
    view.displayName = facts.ownName;
    view.topic = facts.topic;
    view.rewrittenLink = RewriteInviteLink(facts.joinLink, settings_.MainInviteHost(), settings_.SecondInviteHost());
    view.linkPrefix = kSchemePrefix + settings_.MainInviteHost() + L"/";
    view.linkWithoutSecondPrefix = settings_.SecondInviteHost().empty()
                                       ? facts.joinLink
                                       : RemoveAll(facts.joinLink, kSchemePrefix + settings_.SecondInviteHost() + L"/");
    // The password is filled only when "pwd" occurs in the rewritten link at index 1 or later;
    // otherwise it stays empty.
    if (view.rewrittenLink.find(L"pwd", 1) != std::wstring::npos)
        view.password = facts.password;
    view.participantId = NumberText(facts.ownParticipantId);
    return true;
}

bool CInvitationWorkflow::CopyInviteLink() const
{
    RunningMeetingFacts facts;
    if (!ReadRunningMeetingFacts(facts))
        return false;
    const std::wstring link =
        RewriteInviteLink(facts.joinLink, settings_.MainInviteHost(), settings_.SecondInviteHost());
    return CopyTextToClipboard(link.c_str(), nullptr);
}

bool CInvitationWorkflow::CopyInvitationInfo() const
{
    RunningMeetingFacts facts;
    if (!ReadRunningMeetingFacts(facts))
        return false;
    // B comes before A, matching InviteTextB and InviteTextA read separately.
    return CopyTextToClipboard((facts.inviteTextB + facts.inviteTextA).c_str(), nullptr);
}

std::wstring CInvitationWorkflow::InviteTextA() const
{
    RunningMeetingFacts facts;
    return ReadRunningMeetingFacts(facts) ? facts.inviteTextA : std::wstring();
}

std::wstring CInvitationWorkflow::InviteTextB() const
{
    RunningMeetingFacts facts;
    return ReadRunningMeetingFacts(facts) ? facts.inviteTextB : std::wstring();
}

void CInvitationWorkflow::HandOverTopic(const std::wstring& topic) const
{
    // An empty topic never reaches the SDK.
    if (topic.empty())
        return;
    // A missing meeting service or UI controller drops the topic without any error.
    if (IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService()) {
        if (IMeetingUIController* ui = meeting->GetMeetingUIController())
            ui->SetMeetingTopic(topic.c_str());
    }
}

const wchar_t* MeetingRoleText(bool host, UILanguage language)
{
    if (language == UILanguage_English)
        return host ? L"Host" : L"Attendee";
    return host ? L"主持人" : L"参会者";
}

const wchar_t* CopySuccessText(UILanguage language)
{
    return language == UILanguage_English ? L"Copy Success" : L"复制成功";
}

const wchar_t* CopyInvitationText(UILanguage language)
{
    return language == UILanguage_English ? L"Copy Invitation" : L"复制链接";
}
