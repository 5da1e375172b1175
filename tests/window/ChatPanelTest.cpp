// The chat panel of the meeting window: recipients by user id, sent and
// received messages, names that could turn the headers, refusals.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingPanelsHarness.h"
#include "meeting/SDKMeetingChatUIMgr.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using talvero::test::PumpUntil;
using talvero::test::WindowText;

namespace {

TEST_F(MeetingPanels, ChatGoesToEveryoneOrToTheChosenOneOfTwoNamesakes)
{
    // Clicking the toolbar's chat button opens the panel; its pointer is checked for null because
    // every later step goes through it.
    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(IsWindowVisible(chat->GetHWND()));
    EXPECT_EQ(WindowText(chat->GetHWND()), L"Windows app using doro win sdk");
    // The client area is 380 pixels wide.
    EXPECT_EQ(talvero::test::ClientRect(chat->GetHWND()).right, 380);
    // The first Everyone row is the broadcast choice and the last is a participant named Everyone;
    // the two Bob rows are different participants, so only user ids tell these rows apart.
    EXPECT_EQ(RowTexts(chat->GetRecipients()),
              (std::vector<std::wstring>{L"Everyone", L"Mia", L"Bob", L"Bob", L"Everyone"}));

    chat->GetInput()->SetText(L"hello all");
    Notify(chat->GetInput(), L"return");
    // With no recipient chosen, the message goes out with receiverId 0, and the input is emptied
    // once it is posted.
    EXPECT_EQ(CallsStartingWith(L"PostChat(receiverId=0, text=hello all)").size(), 1u);
    EXPECT_EQ(chat->GetInput()->GetText(), L"");

    // The second Bob is chosen by user id, so the posted receiverId must be that id and not the
    // first Bob's.
    const unsigned int secondBob = UserId(L"Bob", 1);
    ASSERT_TRUE(chat->SelectRecipient(secondBob));
    chat->GetInput()->SetText(L"just you");
    Notify(chat->GetInput(), L"return");
    EXPECT_EQ(CallsStartingWith(L"PostChat(receiverId=" + std::to_wstring(secondBob) + L", text=just you)").size(), 1u);

    const unsigned int namedEveryone = UserId(L"Everyone");
    // Selecting the participant named Everyone must not fall back to the broadcast row: the posted
    // receiverId is that participant's id, not 0.
    ASSERT_TRUE(chat->SelectRecipient(namedEveryone));
    chat->GetInput()->SetText(L"to the one called Everyone");
    Notify(chat->GetInput(), L"return");
    EXPECT_EQ(CallsStartingWith(L"PostChat(receiverId=" + std::to_wstring(namedEveryone)).size(), 1u);
    WaitForEvents();
    // Own messages are headed "From Me send to <name>:" with no space before the colon, unlike
    // received ones; the third header says Everyone because that is the participant's name.
    EXPECT_EQ(chat->GetHistory()->GetText(), L"From Me send to Everyone:\nhello all\n"
                                             L"From Me send to Bob:\njust you\n"
                                             L"From Me send to Everyone:\nto the one called Everyone\n")
        << "the service's copies of the own messages are not shown again";
    talvero::test::SaveWindowScreenshot(chat->GetHWND(), L"panels-chat.png");

    // Closing hides it and relabels the toolbar.
    SendMessageW(chat->GetHWND(), WM_CLOSE, 0, 0);
    // WM_CLOSE only hides the panel: the handle stays valid, so the same panel can be shown again.
    EXPECT_TRUE(IsWindow(chat->GetHWND()));
    EXPECT_FALSE(IsWindowVisible(chat->GetHWND()));
    EXPECT_EQ(Toolbar()->GetManager().FindControl(L"btn_chat")->GetText(), L"Show Chat");
}

TEST_F(MeetingPanels, ReceivedChatShowsInEachOfItsFourFormsAndFromStrangersByTheirOwnName)
{
    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_NE(chat, nullptr);
    for (const wchar_t* event :
         {L"{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"one\",\"kind\":\"everyone\"}",
          L"{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"two\",\"kind\":\"secondary\"}",
          L"{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"three\",\"kind\":\"private\"}",
          L"{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"four\",\"kind\":\"self\"}",
          L"{\"event\":\"chatMessage\",\"fromUnknown\":\"Zed\",\"text\":\"five\",\"kind\":\"everyone\"}",
          L"{\"event\":\"chatMessage\",\"fromUnknown\":\"Zed\",\"text\":\"six\",\"kind\":\"private\"}"})
        ASSERT_EQ(SimInject(event), 0u) << talvero::test::Utf8(event);
    WaitForEvents();
    // Everyone and secondary messages share one header, private ones add "(Privately)", and a self
    // message is its text alone with no header; Zed's lines carry the name given in the event.
    EXPECT_EQ(chat->GetHistory()->GetText(), L"From Mia send to Everyone :\none\n"
                                             L"From Mia send to Everyone :\ntwo\n"
                                             L"From Mia send to Me :(Privately)\nthree\n"
                                             L"four\n"
                                             L"From Zed send to Everyone :\nfive\n"
                                             L"From Zed send to Me :(Privately)\nsix\n");
}

TEST_F(MeetingPanels, ANameWithARightToLeftOverrideTurnsNothingOfTheChatHeadersAroundIt)
{
    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_NE(chat, nullptr);
    // Set in as it stood, the override showed "From  : enoyrevE ot dnes".
    const std::wstring name = L"\u202Eevil";
    // The expected form puts the name between U+2068 FIRST STRONG ISOLATE and U+2069 POP
    // DIRECTIONAL ISOLATE, with U+202C POP DIRECTIONAL FORMATTING ending the override inside, so
    // the header text after the name keeps its own direction.
    const std::wstring shown = L"\u2068\u202Eevil\u202C\u2069";
    // The name joins first, so it has a user id to reply to.
    ASSERT_EQ(SimInject((L"{\"event\":\"participantJoin\",\"name\":\"" + name + L"\"}").c_str()), 0u);
    for (const std::wstring kind : {L"everyone", L"secondary", L"private"}) {
        // Each message's text is its kind, so the history shows which kind produced which header.
        const std::wstring event = L"{\"event\":\"chatMessage\",\"from\":\"" + name + L"\",\"text\":\"" + kind +
                                   L"\",\"kind\":\"" + kind + L"\"}";
        ASSERT_EQ(SimInject(event.c_str()), 0u);
    }
    WaitForEvents();
    ASSERT_TRUE(chat->SelectRecipient(UserId(name.c_str())));
    chat->GetInput()->SetText(L"back");
    Notify(chat->GetInput(), L"return");
    EXPECT_EQ(
        CallsStartingWith(L"PostChat(receiverId=" + std::to_wstring(UserId(name.c_str())) + L", text=back)").size(),
        1u);
    // The reply's header isolates the name in the same way, after "send to" with no space before
    // the colon.
    EXPECT_EQ(chat->GetHistory()->GetText(), L"From " + shown + L" send to Everyone :\neveryone\n" + L"From " + shown +
                                                 L" send to Everyone :\nsecondary\n" + L"From " + shown +
                                                 L" send to Me :(Privately)\nprivate\n" + L"From Me send to " + shown +
                                                 L":\nback\n");
}

TEST_F(MeetingPanels, EmptyChatIsRefusedInTheRunsLanguageAndARefusedSendKeepsTheText)
{
    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_NE(chat, nullptr);
    boxes.Clear();
    // Return on an empty input raises exactly one message box, and nothing is posted.
    Notify(chat->GetInput(), L"return");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Please input content !");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Talvero");

    // The next PostChat fails with SDKERR_SERVICE_FAILED, which the box reports as error 5.
    SimFailCall(L"PostChat", SDKERR_SERVICE_FAILED, 1);
    chat->GetInput()->SetText(L"lost?");
    Notify(chat->GetInput(), L"return");
    EXPECT_EQ(LastBoxText(), L"The message was not sent (error 5).");
    // A refused send keeps the typed text for another try, and the history stays empty because
    // neither attempt was sent.
    EXPECT_EQ(chat->GetInput()->GetText(), L"lost?");
    EXPECT_EQ(chat->GetHistory()->GetText(), L"");
}

TEST_F(MeetingPanels, ChatRecipientsFollowJoinsAndLeavesAndGoBackToEveryone)
{
    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_TRUE(chat->SelectRecipient(UserId(L"Mia")));
    // Mia is the selected recipient when she leaves.
    ASSERT_EQ(SimInject(L"{\"event\":\"participantLeave\",\"name\":\"Mia\"}"), 0u);
    // The five rows drop to four; PumpUntil waits up to 5000 ms for the change.
    PumpUntil([&] { return chat->GetRecipients()->GetCount() == 4; }, 5000, "Mia gone from the recipients");
    // The selection falls back to row 0, the broadcast Everyone, instead of staying on a row that
    // is gone.
    EXPECT_EQ(chat->GetRecipients()->GetCurSel(), 0);
    ASSERT_EQ(SimInject(L"{\"event\":\"participantJoin\",\"name\":\"Zoe\"}"), 0u);
    // A join adds a row, bringing the count back to five.
    PumpUntil([&] { return chat->GetRecipients()->GetCount() == 5; }, 5000, "Zoe among the recipients");
}

}  // namespace
