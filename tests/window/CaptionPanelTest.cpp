// Closed captions in the meeting window: the caption window, the right to
// send, the overlay, the history saved, and the lines of that history.

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingPanelsHarness.h"
#include "meeting/ClosedCaptionDisplayUI.h"
#include "sdk/SDKInitAuthWorkFlow.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/ShellOpenRecorder.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using talvero::test::PumpFor;
using talvero::test::PumpUntil;
using talvero::test::PumpUntilSettled;
using talvero::test::WindowText;

namespace {

TEST_F(MeetingPanels, CaptionsAssignSendShowOnTheOverlayAndSaveTheHistory)
{
    BecomeHost();
    CCloseCaptionUIMgr* cc = OpenCaptionWindow();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(IsWindowVisible(cc->GetHWND()));
    EXPECT_EQ(WindowText(cc->GetHWND()), L"Close Caption - in play");
    // The caption window's client area must be 415 pixels wide.
    EXPECT_EQ(talvero::test::ClientRect(cc->GetHWND()).right, 415);
    WaitForEvents();
    EXPECT_TRUE(cc->HasCCPrivilege()) << "the host's own right";
    auto* senders = DuiLib::ControlAs<DuiLib::CComboUI>(cc->GetControl(L"cc_sender_list"));
    // Both rows that share a name are listed, so the sender is picked by user id below rather than
    // by row text.
    EXPECT_EQ(RowTexts(senders), (std::vector<std::wstring>{L"Host & me", L"Mia", L"Bob", L"Bob", L"Everyone"}));

    // The right to one of the namesakes, and back.
    const unsigned int secondBob = UserId(L"Bob", 1);
    ASSERT_TRUE(cc->SelectSender(secondBob));
    boxes.Clear();
    // The first click grants the right, turns the button into Reclaim and locks the combo; the
    // second click revokes the right and undoes both.
    Notify(cc->GetControl(L"assign_btn"));
    EXPECT_EQ(CallsStartingWith(L"SetSenderRight(userId=" + std::to_wstring(secondBob) + L", grant=true)").size(), 1u);
    EXPECT_EQ(cc->GetControl(L"assign_btn")->GetText(), L"Reclaim");
    EXPECT_FALSE(senders->IsEnabled());
    Notify(cc->GetControl(L"assign_btn"));
    EXPECT_EQ(CallsStartingWith(L"SetSenderRight(userId=" + std::to_wstring(secondBob) + L", grant=false)").size(), 1u);
    EXPECT_EQ(cc->GetControl(L"assign_btn")->GetText(), L"Assign");
    EXPECT_TRUE(senders->IsEnabled());
    // On failure, the message prints the last box's text as UTF-8.
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());

    // A caption of 126 characters is refused, one of 125 goes.
    auto* input = DuiLib::ControlAs<DuiLib::CRichEditUI>(cc->GetControl(L"input_cc_content"));
    // 125 characters is the largest caption accepted: 126 brings a warning box, while 125 is sent
    // and the input is emptied.
    input->SetText(std::wstring(126, L'x'));
    Notify(input, L"return");
    EXPECT_EQ(LastBoxText(), L"You input too many characters!");
    input->SetText(std::wstring(125, L'x'));
    Notify(input, L"return");
    EXPECT_EQ(CallsStartingWith(L"SendCaption(").size(), 1u);
    EXPECT_EQ(input->GetText(), L"");
    WaitForEvents();
    ClosedCaptionDisplayUI* overlay = Panels().GetCaptionDisplay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(cc->GetDisplay(), overlay);
    EXPECT_TRUE(IsWindowVisible(overlay->GetHWND()));
    // The overlay shows the caption just sent, in a layered window of 400 by 70.
    EXPECT_EQ(overlay->GetCaption(), std::wstring(125, L'x'));
    EXPECT_EQ(talvero::test::WindowExStyle(overlay->GetHWND()) & WS_EX_LAYERED, WS_EX_LAYERED);
    EXPECT_EQ(talvero::test::WindowSize(overlay->GetHWND()).cx, 400);
    EXPECT_EQ(talvero::test::WindowSize(overlay->GetHWND()).cy, 70);
    const RECT meeting = talvero::test::WindowRect(manager->GetOwnerWindow());
    const RECT strip = talvero::test::WindowRect(overlay->GetHWND());
    // Centred under the meeting window: for a meeting window from 100 to 900, the strip's left is
    // (100 + 900 - 400) / 2 = 300; its top sits 140 above the meeting window's bottom.
    EXPECT_EQ(strip.left, (meeting.left + meeting.right - 400) / 2);
    EXPECT_EQ(strip.top, meeting.bottom - 140);
    talvero::test::SaveScreenScreenshot(L"panels-captions.png");
    EXPECT_TRUE(cc->GetControl(L"save_cc_layout")->IsVisible());
    const std::wstring history = cc->GetControl(L"show_cc_content")->GetText();
    // A history entry ends with a tab, the caption's text and two newlines.
    EXPECT_NE(history.find(L"\t" + std::wstring(125, L'x') + L"\n\n"), std::wstring::npos);

    // A second caption a second later keeps the overlay until two seconds after
    // it: the times are what is checked here.
    PumpFor(1000);
    ASSERT_EQ(SimInject(L"{\"event\":\"caption\",\"text\":\"second\",\"from\":\"Mia\"}"), 0u);
    WaitForEvents();
    // The second caption arrived 1000 ms after the first, so this is 2400 ms after the first but
    // only 1400 ms after the second; a visible overlay here shows that the second caption
    // restarted the two seconds.
    PumpFor(1400);
    EXPECT_TRUE(IsWindowVisible(overlay->GetHWND()));
    // The overlay must then hide within a further 2000 ms.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(overlay->GetHWND()); }, 2000, "the overlay hidden"));

    // The history goes into the recording folder, which the shell opens.
    talvero::test::ShellOpenRecorder shell;
    Notify(cc->GetControl(L"save_cc_btn"));
    // Saving opens the recording folder through the shell exactly once.
    ASSERT_EQ(shell.Calls().size(), 1u);
    EXPECT_EQ(shell.Calls()[0].verb, L"open");
    EXPECT_EQ(shell.Calls()[0].directory, recordingFolder);
    WIN32_FIND_DATAW found{};
    // The name is matched with a wildcard, because more follows "Closed captions" in the file's
    // name.
    HANDLE search = FindFirstFileW((recordingFolder + L"\\Closed captions*.txt").c_str(), &found);
    EXPECT_NE(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);

    // Moving the meeting window takes the overlay along.
    SetWindowPos(manager->GetOwnerWindow(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const RECT moved = talvero::test::WindowRect(manager->GetOwnerWindow());
    EXPECT_EQ(talvero::test::WindowRect(overlay->GetHWND()).top, moved.bottom - 140);

    // Closing hides; the meeting's end takes every panel.
    SendMessageW(cc->GetHWND(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(cc->GetHWND()));
    // The handles are kept before leaving, because the panels' objects are gone after the meeting
    // ends.
    HWND ccWindow = cc->GetHWND(), overlayWindow = overlay->GetHWND();
    sdk.GetMeetingService()->Leave(LEAVE_MEETING);
    // Waits up to 5 seconds for the meeting to end, then lets the posted work settle.
    PumpUntil([&] { return !manager->IsInMeeting(); }, 5000, "the meeting's end");
    PumpUntilSettled();
    EXPECT_FALSE(IsWindow(ccWindow));
    EXPECT_FALSE(IsWindow(overlayWindow));
    EXPECT_EQ(Panels().GetMoreMenu(), nullptr);
    EXPECT_EQ(Panels().GetCaptionDisplay(), nullptr);
}

// A guest whose setting service starts only after a sign-in has no SDK
// recording folder: the history the window shows goes into the per-user
// folder, as a local recording would, and that folder opens.
class GuestWithALateSettingService : public MeetingPanels {
protected:
    GuestWithALateSettingService() : MeetingPanels(UILanguage_English, true) {}
};

TEST_F(GuestWithALateSettingService, TheCaptionHistoryIsSavedInThePerUserFolder)
{
    const std::wstring folder = PrepareLocalRecordingFolder();
    const std::wstring file = folder + L"\\Closed captions 111222333.txt";
    // An old file is deleted first, so only this test's save can pass the checks on its contents.
    DeleteFileW(file.c_str());
    BecomeHost();
    CCloseCaptionUIMgr* cc = OpenCaptionWindow();
    ASSERT_NE(cc, nullptr);
    WaitForEvents();
    auto* input = DuiLib::ControlAs<DuiLib::CRichEditUI>(cc->GetControl(L"input_cc_content"));
    input->SetText(L"saved by a guest");
    Notify(input, L"return");
    ASSERT_EQ(SimInject(L"{\"event\":\"caption\",\"text\":\"会议 second\",\"from\":\"Mia\"}"), 0u);
    WaitForEvents();
    ASSERT_TRUE(cc->GetControl(L"save_cc_layout")->IsVisible());

    boxes.Clear();
    talvero::test::ShellOpenRecorder shell;
    Notify(cc->GetControl(L"save_cc_btn"));
    PumpUntilSettled();
    // The save must not show any box.
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());
    ASSERT_EQ(shell.Calls().size(), 1u);
    EXPECT_EQ(shell.Calls()[0].verb, L"open");
    EXPECT_EQ(shell.Calls()[0].directory, folder);
    // The file holds the window's history, line for line, in UTF-8.
    std::ifstream saved(file.c_str(), std::ios::binary);
    ASSERT_TRUE(saved.good()) << talvero::test::Utf8(file);
    // The whole file is read as raw bytes, without any text-mode translation.
    const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    std::string shown = talvero::test::Utf8(cc->GetControl(L"show_cc_content")->GetText());
    // Turns each "\n" into "\r\n" to match the file. After an insert, the newline sits one place
    // further right, so the search goes on from at + 2: "a\nb" has its newline at 1, becomes
    // "a\r\nb", and the next search starts at 3.
    for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at + 2))
        shown.insert(at, "\r");
    EXPECT_EQ(bytes, shown);
    EXPECT_NE(bytes.find("\tsaved by a guest\r\n\r\n"), std::string::npos) << bytes;
    // The non-ASCII caption must appear as its UTF-8 bytes.
    EXPECT_NE(bytes.find("\xE4\xBC\x9A\xE8\xAE\xAE second"), std::string::npos) << bytes;
    EXPECT_TRUE(CallsStartingWith(L"SaveHistory").empty()) << "the SDK has no folder to save into";
}

TEST(CaptionHistory, ALineHasTheLocalTimeAndAnImpossibleTimeItsNumber)
{
    const std::wstring line = CCloseCaptionUIMgr::HistoryLine(L"hi", 0);
    // Only the length is compared at time 0, because the local time zone changes the digits but
    // not the date-and-time layout.
    EXPECT_EQ(line.size(), std::wstring(L"1970-01-01 00:00:00\thi\n\n").size());
    EXPECT_EQ(line.substr(line.size() - 5), L"\thi\n\n");
    // A negative time and a time too large to convert are written as their numbers; a null text
    // leaves the field between the tab and the newlines empty.
    EXPECT_EQ(CCloseCaptionUIMgr::HistoryLine(L"x", -5), L"-5\tx\n\n");
    EXPECT_EQ(CCloseCaptionUIMgr::HistoryLine(nullptr, 99999999999999LL), L"99999999999999\t\n\n");
}

TEST_F(MeetingPanels, AParticipantWithoutTheCaptionRightGetsNoWindowUntilTheHostGivesIt)
{
    CCloseCaptionUIMgr* cc = OpenCaptionWindow();
    ASSERT_NE(cc, nullptr);
    // Without the right, the window exists but stays hidden and offers no assignment.
    EXPECT_FALSE(IsWindowVisible(cc->GetHWND()));
    EXPECT_FALSE(cc->GetControl(L"assign_layout")->IsVisible());
    EXPECT_TRUE(CallsStartingWith(L"SetSenderRight").empty()) << "no right given by a participant";
    ASSERT_EQ(SimInject(L"{\"event\":\"captionRight\",\"maySend\":true}"), 0u);
    WaitForEvents();
    EXPECT_TRUE(cc->HasCCPrivilege());
    EXPECT_TRUE(IsWindowVisible(cc->GetHWND()));
    ASSERT_EQ(SimInject(L"{\"event\":\"captionRight\",\"maySend\":false}"), 0u);
    WaitForEvents();
    // Withdrawing the right hides the window again.
    EXPECT_FALSE(IsWindowVisible(cc->GetHWND()));
    auto* input = DuiLib::ControlAs<DuiLib::CRichEditUI>(cc->GetControl(L"input_cc_content"));
    input->SetText(L"no");
    Notify(input, L"return");
    // A send without the right brings up a box; the text is checked exactly as the program shows
    // it.
    EXPECT_EQ(LastBoxText(), L"You do not have priviledge to send CC.");
}

TEST_F(MeetingPanels, ARightGivenBeforeTheCaptionWindowExistsOpensItAndKeepsItOpenable)
{
    // The right is granted before any caption window exists.
    ASSERT_EQ(SimInject(L"{\"event\":\"captionRight\",\"maySend\":true}"), 0u);
    WaitForEvents();
    boxes.Clear();
    CCloseCaptionUIMgr* cc = OpenCaptionWindow();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(cc->HasCCPrivilege());
    EXPECT_TRUE(IsWindowVisible(cc->GetHWND()));
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());
    // Closed by the typist, it opens again from the menu.
    SendMessageW(cc->GetHWND(), WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindowVisible(cc->GetHWND()));
    // Reopening returns the same object and shows it again, with no box.
    EXPECT_EQ(OpenCaptionWindow(), cc);
    EXPECT_TRUE(IsWindowVisible(cc->GetHWND()));
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());
}

// Joins and leaves refill the combo; the right goes back from the one it was given to.
TEST_F(MeetingPanels, TheCaptionRightIsTakenBackFromItsHolderWhateverTheComboShows)
{
    BecomeHost();
    CCloseCaptionUIMgr* cc = OpenCaptionWindow();
    ASSERT_NE(cc, nullptr);
    WaitForEvents();
    auto* senders = DuiLib::ControlAs<DuiLib::CComboUI>(cc->GetControl(L"cc_sender_list"));
    DuiLib::CControlUI* assign = cc->GetControl(L"assign_btn");
    const unsigned int secondBob = UserId(L"Bob", 1);
    ASSERT_TRUE(cc->SelectSender(secondBob));
    Notify(assign);
    ASSERT_EQ(assign->GetText(), L"Reclaim");
    ASSERT_EQ(SimInject(L"{\"event\":\"participantJoin\",\"name\":\"Zoe\"}"), 0u);
    // A join refills the combo from 5 rows to 6, and the selection stays on the holder.
    PumpUntil([&] { return senders->GetCount() == 6; }, 5000, "Zoe among the senders");
    EXPECT_EQ(senders->GetItemAt(senders->GetCurSel())->GetTag(), secondBob) << "the combo shows the holder";
    SimClearCallLog();
    Notify(assign);
    // Exactly one SetSenderRight call is expected, and it is the revoke for the holder, not for
    // whichever row the combo shows.
    EXPECT_EQ(CallsStartingWith(L"SetSenderRight("),
              (std::vector<std::wstring>{L"SetSenderRight(userId=" + std::to_wstring(secondBob) + L", grant=false)"}));
    EXPECT_EQ(assign->GetText(), L"Assign");
    EXPECT_TRUE(senders->IsEnabled());

    // A holder who leaves takes the right along: the window is free to give it again.
    ASSERT_TRUE(cc->SelectSender(secondBob));
    Notify(assign);
    ASSERT_EQ(assign->GetText(), L"Reclaim");
    const std::wstring leave = L"{\"event\":\"participantLeave\",\"userId\":" + std::to_wstring(secondBob) + L"}";
    // The holder leaves, given by user id.
    ASSERT_EQ(SimInject(leave.c_str()), 0u);
    PumpUntil([&] { return senders->GetCount() == 5; }, 5000, "the holder gone from the senders");
    // The button is back to Assign and the combo is unlocked without any click.
    EXPECT_EQ(assign->GetText(), L"Assign");
    EXPECT_TRUE(senders->IsEnabled());
}

TEST_F(MeetingPanels, ACaptionAssignmentWithoutAHostIsRefusedInTheProgramsOwnWords)
{
    ASSERT_EQ(SimInject(L"{\"event\":\"participantLeave\",\"name\":\"Mia\"}"), 0u);
    // After this leave, the test expects that there is no host to take the assignment.
    WaitForEvents();
    CCloseCaptionUIMgr* cc = OpenCaptionWindow();
    ASSERT_NE(cc, nullptr);
    ASSERT_TRUE(cc->SelectSender(0));
    // An earlier last error is planted, so the box must use the program's own words rather than
    // that error's text.
    SimSetLastError(LAST_ERROR_SYSTEM, 5, L"an earlier failure");
    boxes.Clear();
    SimClearCallLog();
    Notify(cc->GetControl(L"assign_btn"));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"There is no host to give the closed captions to.");
    // The refusal happens before any call reaches the SDK.
    EXPECT_TRUE(CallsStartingWith(L"SetSenderRight").empty());
}

}  // namespace
