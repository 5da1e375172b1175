/*
 * Tests the invitation workflow against a simulated meeting SDK. Each test joins or starts a
 * meeting through the join or logged-in flows, then reads the meeting-information view, copies the
 * link or the invitation text to the clipboard, and checks what comes back. The fixture builds a
 * fresh join flow and invitation workflow for every test from the shared settings. A join must
 * reach the in-meeting status before the invitation workflow has anything to read. Clipboard
 * contents are read back through test helpers, in Unicode or ANSI form.
 */
#include "support/FlowFixture.h"
#include "login/InvitationWorkflow.h"
#include "login/SDKLoggedInUIWorkFlow.h"
#include "login/SDKWithoutLoginStartJoinMeetingFlow.h"
#include "sdk/MeetingInvitationText.h"
#include "support/TestText.h"

using namespace ZOVIDER;
using namespace flowtest;
using talvero::test::ClipboardAnsiText;
using talvero::test::ClipboardUnicodeText;

namespace {

// Expected rewritten link for kMeeting: the main prefix, then the j/ path with the number and the
// pwd query. Both the view and the clipboard after a link copy are compared against it.
constexpr wchar_t kRewrittenLink[] = L"https://web.talvero.test/meeting/j/111222333?pwd=4321";

class InvitationFlowTest : public FlowTest {
protected:
    // Ann joins a meeting without login, as the join page does.
    void Join(UINT64 number, const wchar_t* password)
    {
        MeetingJoinRequest request;
        FillJoinRequest(request, USER_TYPE_WITHOUT_LOGIN, number, L"Ann", password);
        // An ASSERT inside this void helper ends only the helper and not the calling test, so a
        // failed join shows up as later mismatches too.
        ASSERT_EQ(joinFlow->JoinMeetingWithoutLogin(request), 0u);
        // The invitation workflow reads nothing until the meeting runs, as the first test's early
        // false result shows, so joining waits for the in-meeting status.
        WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    }
    std::wstring OwnParticipantId()
    {
        // Takes the local user's participant id from the SDK, as decimal text, so the view and the
        // invitation can be compared with it.
        return std::to_wstring(sdk.GetMeetingParticipantsController()->GetOwnUserInfo()->GetParticipantId());
    }

    void SetUp() override
    {
        FlowTest::SetUp();
        // Both flows are built only after the base SetUp has run, from the settings they are
        // constructed with.
        joinFlow = std::make_unique<CSDKWithoutLoginStartJoinMeetingFlow>(Settings());
        invitation = std::make_unique<CInvitationWorkflow>(Settings());
    }
    void TearDown() override
    {
        // The join flow is released before the base TearDown runs, while the invitation workflow
        // lives until the fixture object itself is destroyed.
        joinFlow.reset();
        FlowTest::TearDown();
    }

    std::unique_ptr<CSDKWithoutLoginStartJoinMeetingFlow> joinFlow;
    std::unique_ptr<CInvitationWorkflow> invitation;
};

}  // namespace

TEST_F(InvitationFlowTest, MeetingInformationShowsTheRunningMeetingWithTheMainBrandsLink)
{
    MeetingInformationView view;
    EXPECT_FALSE(invitation->GetInvitationView(UILanguage_English, view));  // no meeting yet

    Join(kMeeting, kMeetingPassword);
    ASSERT_TRUE(invitation->GetInvitationView(UILanguage_English, view));
    EXPECT_EQ(view.meetingNumber, L"111222333");
    EXPECT_EQ(view.role, L"Attendee");
    EXPECT_EQ(view.displayName, L"Ann");
    EXPECT_EQ(view.topic, L"Budget review");
    // The view splits the rewritten link: linkPrefix followed by linkWithoutSecondPrefix rebuilds
    // rewrittenLink exactly, and password is the value of its pwd query.
    EXPECT_EQ(view.linkPrefix, L"https://web.talvero.test/meeting/");
    EXPECT_EQ(view.rewrittenLink, kRewrittenLink);
    EXPECT_EQ(view.linkWithoutSecondPrefix, L"j/111222333?pwd=4321");
    EXPECT_EQ(view.password, L"4321");
    // The id must match the SDK's own user and must differ from a zero value.
    EXPECT_EQ(view.participantId, OwnParticipantId());
    EXPECT_NE(view.participantId, L"0");
    // Asking again in Chinese refills the same view, and the role is the field checked for the
    // language change.
    ASSERT_TRUE(invitation->GetInvitationView(UILanguage_Chinese, view));
    EXPECT_EQ(view.role, L"参会者");

    ASSERT_TRUE(invitation->CopyInviteLink());
    EXPECT_EQ(ClipboardUnicodeText(), kRewrittenLink);
    ASSERT_TRUE(invitation->CopyInvitationInfo());
    // The copied invitation is text B followed by text A, in that order.
    EXPECT_EQ(ClipboardUnicodeText(), invitation->InviteTextB() + invitation->InviteTextA());
    EXPECT_EQ(invitation->InviteTextB(), L"Mia invites you to the meeting \"Budget review\".\n");

    // An empty topic is handed to no one: only the non-empty topic shows up as a SetMeetingTopic
    // call.
    invitation->HandOverTopic(L"");
    invitation->HandOverTopic(L"Budget review, part 2");
    EXPECT_EQ(Calls({L"SetMeetingTopic"}), std::vector<std::wstring>{L"SetMeetingTopic(topic=Budget review, part 2)"});
}

// Nothing of one meeting is kept for the next one.
TEST_F(InvitationFlowTest, EachMeetingIsReadAfresh)
{
    Join(kMeeting, kMeetingPassword);
    LeaveRunningMeeting();
    MeetingInformationView view;
    EXPECT_FALSE(invitation->GetInvitationView(UILanguage_English, view));
    EXPECT_FALSE(invitation->CopyInviteLink());
    EXPECT_EQ(invitation->InviteTextA(), L"");

    // The second meeting has no password, so its rewritten link ends at the number with no pwd
    // query, and the password field is empty.
    Join(kOpenMeeting, L"");
    ASSERT_TRUE(invitation->GetInvitationView(UILanguage_English, view));
    EXPECT_EQ(view.meetingNumber, L"444555666");
    EXPECT_EQ(view.topic, L"Open door");
    EXPECT_EQ(view.rewrittenLink, L"https://web.talvero.test/meeting/j/444555666");
    EXPECT_EQ(view.password, L"");
}

TEST_F(InvitationFlowTest, TheHostOfAnInstantMeetingIsShownAsHost)
{
    // A signed-in user starts this meeting through the logged-in workflow, so the view shows the
    // host role instead of the attendee role.
    SignIn();
    CSDKLoggedInUIWorkFlow controller(Settings());
    MeetingStartRequest request;
    controller.PrepareInstantMeeting(request, true);
    ASSERT_EQ(controller.StartMeetingForLoggedInUser(request), 0u);
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);

    MeetingInformationView view;
    ASSERT_TRUE(invitation->GetInvitationView(UILanguage_English, view));
    EXPECT_EQ(view.role, L"Host");
    EXPECT_EQ(view.displayName, L"Ann");
    EXPECT_EQ(view.password, L"7788");
    ASSERT_TRUE(invitation->GetInvitationView(UILanguage_Chinese, view));
    EXPECT_EQ(view.role, L"主持人");
}

TEST_F(InvitationFlowTest, TheInMeetingInvitationCopiesItsTextAsAnsi)
{
    RunningMeetingFacts facts;
    // No facts can be read before a meeting runs.
    EXPECT_FALSE(ReadRunningMeetingFacts(facts));
    Join(kMeeting, kMeetingPassword);
    ASSERT_TRUE(ReadRunningMeetingFacts(facts));

    // Builds the in-meeting invitation from the facts and the main and second invite hosts taken
    // from the settings.
    const JoinedInvitation shown =
        BuildJoinedInvitation(facts, UILanguage_English, Settings().MainInviteHost(), Settings().SecondInviteHost());
    const std::wstring id = OwnParticipantId();
    EXPECT_EQ(shown.meetingId, L"Meeting ID : 111222333");
    // The shown link carries no password and ends in a line break and an ellipsis, while the copy
    // text holds the full link with its pwd query.
    EXPECT_EQ(shown.inviteUrl, L"Invite link : https://web.talvero.test/meeting/j/111222333\r\n...");
    EXPECT_EQ(shown.password, L"Password : 4321");
    EXPECT_EQ(shown.joinId, L"Attende ID : " + id);
    // The copy text joins the lines with CRLF and adds a blank line after the link and after the
    // id.
    EXPECT_EQ(shown.copyText, L"Meeting ID : 111222333\r\n"
                              L"Invite link : https://web.talvero.test/meeting/j/111222333?pwd=4321\r\n\r\n"
                              L"Password : 4321\r\n"
                              L"Attende ID : " +
                                  id + L"\r\n\r\n");

    // The wide copy text is converted to ANSI, and its byte length is what the clipboard call is
    // given.
    const std::string ansi = WideToAnsiString(shown.copyText);
    ASSERT_TRUE(CopyAnsiTextToClipboard(ansi.c_str(), ansi.size()));
    EXPECT_EQ(ClipboardAnsiText(), ansi);
}
