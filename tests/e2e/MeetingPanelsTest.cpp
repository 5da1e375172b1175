// The meeting window's panels through Talvero.exe in customised-UI mode: the
// participant panel and its recording-permission menu, chat, the More menu as
// host and as participant, closed captions and the far-end camera. The far
// side's events come through the simulated SDK's test control window.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "E2EHarness.h"
#include "resources/ResourceIds.h"
#include "support/ChildProcess.h"
#include "support/HttpsRecorder.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/TestText.h"
#include "support/WindowFind.h"
#include "support/WindowInput.h"

using namespace talvero::test;
using namespace e2e;

namespace {

// The own user, then Mia, Bob, the second Bob and Everyone, as they come.
constexpr unsigned int kOwnUserId = 16778241;
// Ids count on from the own user in the scenario's order: Mia 16778242, Bob 16778243, the second
// Bob 16778244.
constexpr unsigned int kMia = kOwnUserId + 1;
constexpr unsigned int kBob = kOwnUserId + 2;
constexpr unsigned int kSecondBob = kOwnUserId + 3;
// More-menu rows are 27 px apart. ClickRow aims at pitch*row + 14, so row 5 is clicked at y = 149.
constexpr int kMenuRowPitch = 27;
// The participant list's rows are 41 px high. Row 3 (the second Bob) has its middle at y = 2 + 123
// + 20 = 145.
constexpr int kParticipantRowHeight = 41;

// Each test starts joined to meeting 111222333 by hand, with the toolbar shown and the join's
// invitation window closed.
class MeetingPanelsTest : public InMeetingProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InMeetingProgramTest::SetUp());
        // Four present participants plus the own user make the panel's count of 5. The two Bobs
        // share a name, so the tests must pick them by position.
        const std::string members =
            "\"meetings\":[{\"number\":111222333,\"topic\":\"Panels\",\"hostName\":\"Mia\",\"participants\":["
            "{\"name\":\"Mia\",\"host\":true,\"present\":true,\"videoOn\":true},"
            "{\"name\":\"Bob\",\"present\":true,\"videoOn\":true},"
            "{\"name\":\"Bob\",\"present\":true,\"handRaised\":true},"
            "{\"name\":\"Everyone\",\"present\":true}]}]";
        ASSERT_NO_FATAL_FAILURE(StartInMeetingProgram(L"panels", members));
        ASSERT_NE(JoinByHand(L"111222333"), nullptr);
        // Toolbar() is called again inside the check, so the lambda keeps waiting until the
        // toolbar window exists and is visible.
        ASSERT_TRUE(WaitFor([&] { return Toolbar() && IsWindowVisible(Toolbar()); }, "the toolbar"));
        // The in-meeting invitation window of the join goes first.
        if (HWND invitation = WaitForVisibleWindowOf(app, kPopupWindowClass, L"会议邀请"))
            PostMessageW(invitation, WM_CLOSE, 0, 0);
        // Settling lets the program finish its join work before the first click of a test.
        WaitUntilSettled(app);
    }
    void BecomeHost()
    {
        Inject("{\"event\":\"hostChanged\",\"self\":true}");
        // The wait lets the program rebuild its host-only rows before the next click reaches them.
        WaitUntilSettled(app);
    }
    // Returns the first top-level window of the process that matches, in the order
    // FindTopLevelWindows gives, or null.
    HWND ProgramWindow(const std::function<bool(HWND)>& match) const
    {
        WindowQuery query;
        query.processId = app.Id();
        for (HWND window : FindTopLevelWindows(query))
            if (match(window))
                return window;
        return nullptr;
    }
    HWND MoreMenu() const
    {
        // The tool-window style tells the menu apart from other windows of the same class, such as
        // the meeting window.
        return ProgramWindow(
            [](HWND w) { return (WindowExStyle(w) & WS_EX_TOOLWINDOW) && WindowClassName(w) == kMainWindowClass; });
    }
    HWND Titled(const wchar_t* title) const
    {
        return ProgramWindow([title](HWND w) { return WindowText(w) == title; });
    }
    HWND OpenMoreMenu()
    {
        HWND menu = MoreMenu();
        // Clicks only when the menu is missing or hidden, so a call while it is open leaves it as
        // it is.
        if (!menu || !IsWindowVisible(menu))
            ClickToolbar(L"btn_more");
        // WaitFor's result is ignored: the returned menu may be null or hidden, and callers assert
        // on it.
        WaitFor([&] { return (menu = MoreMenu()) && IsWindowVisible(menu); }, "the More menu");
        return menu;
    }
    // Posted: the row may open a message box, which the test answers.
    static void ClickRow(HWND list, int row, int width)
    {
        // Posted, so the test is not held while the program shows a modal box.
        UserClick(list, {width / 2, kMenuRowPitch * row + 14}, ClickInput::Posted);
    }
    void ClickMoreRow(int row)
    {
        HWND menu = OpenMoreMenu();
        ASSERT_NE(menu, nullptr);
        // The menu is taken as 122 px wide, so the click falls at x = 61.
        ClickRow(menu, row, 122);
        WaitUntilSettled(app);
    }
    HWND OpenMoreFeatures()
    {
        HWND features = Titled(L"More Features");
        if (!features || !IsWindowVisible(features))
            ClickMoreRow(7);
        WaitFor([&] { return (features = Titled(L"More Features")) && IsWindowVisible(features); }, "More Features");
        return features;
    }
    void ClickFeature(int row)
    {
        HWND features = OpenMoreFeatures();
        ASSERT_NE(features, nullptr);
        // Feature rows are 22 px high: row 7 is clicked at (80, 165).
        UserClick(features, {80, 22 * row + 11}, ClickInput::Posted);
        WaitUntilSettled(app);
    }
    // Opens the combo's drop list with a click and moves down to the row.
    void ChooseInCombo(HWND window, POINT combo, int row)
    {
        // The windows before the click are kept so that the drop list can be found as a new
        // visible window; the last new one found wins.
        const std::vector<HWND> before = WindowsOfProcess();
        UserClick(window, combo);
        HWND drop = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] {
                for (HWND w : WindowsOfProcess())
                    if (IsWindowVisible(w) && std::find(before.begin(), before.end(), w) == before.end())
                        drop = w;
                return drop != nullptr;
            },
            "the combo's drop list"));
        // Each Down moves one entry. In the dialogs below, row 3 reaches the second Bob, since the
        // list puts the own user first.
        for (int i = 0; i < row; ++i)
            PostMessageW(drop, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageW(drop, WM_KEYDOWN, VK_RETURN, 1);
        // Waiting for the drop list to close keeps the next typing or click out of it.
        WaitFor([&] { return !IsWindow(drop) || !IsWindowVisible(drop); }, "the drop list closed");
    }
    std::vector<HWND> WindowsOfProcess() const
    {
        WindowQuery query;
        query.processId = app.Id();
        return FindTopLevelWindows(query);
    }
    // The folder the program gave the SDK's recording settings at start-up.
    std::wstring RecordingFolder() const
    {
        const std::string prefix = "SetRecordingFolder(folder=";
        for (const std::string& call : Calls())
            if (call.rfind(prefix, 0) == 0 && call.size() > prefix.size() + 1)
                return Wide(call.substr(prefix.size(), call.rfind(')') - prefix.size()));
        // A name no folder search can find, so a missing call fails the saved-history wait instead
        // of searching elsewhere.
        return L"<no folder>";
    }
    static void PressEnter(HWND window) { PostMessageW(window, WM_KEYDOWN, VK_RETURN, 1); }
};

TEST_F(MeetingPanelsTest, ParticipantsAreListedFollowedAndGivenTheRightToRecordByARightClick)
{
    // Granting and revoking the right to record appear in the menu only for a host.
    BecomeHost();
    ClickToolbar(L"btn_participant");
    HWND panel = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            // The title is matched exactly as the program spells it, spaces included.
            return (panel = FindWindowExW(meeting, nullptr, kMainWindowClass, L"  Pariticipants (5)")) &&
                   IsWindowVisible(panel);
        },
        "the participant panel"));
    WaitUntilSettled(app);
    SaveWindowScreenshot(meeting, L"e2e-panels-participants.png");
    // A join raises the count to 6. The rename comes before the leave, so the leave must find Zoe
    // under her new name for the count to fall back to 5.
    Inject("{\"event\":\"participantJoin\",\"name\":\"Zoe\"}");
    EXPECT_TRUE(WaitFor([&] { return WindowText(panel) == L"  Pariticipants (6)"; }, "six counted"));
    Inject("{\"event\":\"renamed\",\"name\":\"Zoe\",\"newName\":\"Zoey\"}");
    Inject("{\"event\":\"participantAudio\",\"name\":\"Bob\",\"muted\":true}");
    Inject("{\"event\":\"participantLeave\",\"name\":\"Zoey\"}");
    EXPECT_TRUE(WaitFor([&] { return WindowText(panel) == L"  Pariticipants (5)"; }, "five again"));

    // A right-click on the second Bob's row, the menu's item chosen by keyboard.
    POINT row{100, 2 + kParticipantRowHeight * 3 + kParticipantRowHeight / 2};
    // WM_CONTEXTMENU carries screen coordinates, so the client point is converted first.
    ClientToScreen(panel, &row);
    auto chooseItem = [&] {
        PostMessageW(panel, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel), MAKELPARAM(row.x, row.y));
        HWND popup = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] {
                // "#32768" is the Windows class of a pop-up menu.
                return (popup = ProgramWindow(
                            [](HWND w) { return WindowClassName(w) == L"#32768" && IsWindowVisible(w); })) != nullptr;
            },
            "the pop-up menu"));
        // Down then Enter chooses the first item. The same strokes twice must first grant and then
        // revoke, so the item at that place follows the user's current right.
        PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 1);
    };
    chooseItem();
    // The grant must name the second Bob, 16778244, not the first.
    EXPECT_TRUE(WaitForCall("GrantLocalRecording(userId=" + std::to_string(kSecondBob) + ")"));
    chooseItem();
    EXPECT_TRUE(WaitForCall("RevokeLocalRecording(userId=" + std::to_string(kSecondBob) + ")"));
}

TEST_F(MeetingPanelsTest, QuittingWithThePanelsOpenLetsTheMeetingsObjectsGoBeforeTheSDKIsCleanedUp)
{
    ClickToolbar(L"btn_participant");
    ASSERT_TRUE(
        WaitFor([&] { return FindWindowExW(meeting, nullptr, kMainWindowClass, L"  Pariticipants (5)") != nullptr; },
                "the participant panel"));
    ClickToolbar(L"btn_chat");
    ASSERT_TRUE(WaitFor([&] { return Titled(L"Windows app using doro win sdk") != nullptr; }, "the chat window"));

    PostMessageW(login, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(app.WaitForExit(15000, &code));
    EXPECT_EQ(code, 0u);
    // Neither the customised-UI manager's destruction nor the audio sink's reset may reach the SDK
    // after its clean-up.
    ExpectNothingCalledAfterCleanUp(callLog, {"DestroyCustomizedUIMgr(", "Audio.SetEventSink(sink=null)"});
}

// The roads by which the program quits: the user's, and the end of the
// Windows session.
enum class QuitRoad { LoginWindowClosed, StartupWindowClosed, LanguageRestart, SessionEnded };

class QuittingDuringTheMeeting : public MeetingPanelsTest, public ::testing::WithParamInterface<QuitRoad> {
protected:
    // The splash stays, hidden, until the program ends.
    HWND StartupWindow() const
    {
        // Shares the login window's caption, so IsLoginWindow tells the two apart.
        for (HWND window : WindowsOf(app))
            if (WindowText(window) == L"Talvero" && !IsLoginWindow(window))
                return window;
        return nullptr;
    }
};

// The caption window opened once, a far participant's share with its view
// options and the annotation bar with its object: whichever way the program
// quits, each of them gives back what it holds before the SDK is cleaned up,
// once, and nothing reaches the SDK or a freed object after that. At the
// session's end the meeting is left, and the SDK cleaned up, before the
// program has answered, since Windows may end the process then; the quit
// still ends the program should it run on.
TEST_P(QuittingDuringTheMeeting, LetsEverySDKObjectGoBeforeTheSDKIsCleanedUpOnce)
{
    BecomeHost();
    // Row 5 of the More menu opens the caption window.
    ClickMoreRow(5);
    ASSERT_TRUE(WaitFor([&] { return Titled(L"Close Caption - in play") != nullptr; }, "the CC window"));
    Inject("{\"event\":\"shareStart\",\"name\":\"Mia\",\"kind\":\"whiteboard\"}");
    const HWND options = WaitForVisibleWindowOf(app, kMainWindowClass, L"View Options");
    UserClick(options, CentreIn(options, IDR_LAYOUT_VIEW_OPTIONS, L"btn_annotate"));
    const HWND bar = WaitForVisibleWindowOf(app, kMainWindowClass, L"Annotate Bar");
    UserClick(bar, CentreIn(bar, IDR_LAYOUT_ANNOTATE_BAR, L"btn_mouse"));
    // The mouse tool of the annotation bar has the program make an annotation object, which each
    // quit road must free.
    ASSERT_TRUE(WaitForCall("MakeAnnotationObject("));
    // Settling makes sure every object is in place before the quit begins.
    WaitUntilSettled(app);

    switch (GetParam()) {
    case QuitRoad::LoginWindowClosed:
        PostMessageW(login, WM_CLOSE, 0, 0);
        break;
    case QuitRoad::StartupWindowClosed: {
        const HWND startup = StartupWindow();
        ASSERT_NE(startup, nullptr);
        PostMessageW(startup, WM_CLOSE, 0, 0);
        break;
    }
    case QuitRoad::LanguageRestart:
        // The language restart's message is one of the roads by which the program quits.
        PostMessageW(login, LanguageRestartMessage, 0, 0);
        break;
    case QuitRoad::SessionEnded:
        // Another program said no first: the session goes on, and so does the meeting.
        EXPECT_EQ(EndTheSession(app, false), 0);
        WaitUntilSettled(app);
        // No Leave and no clean-up show that the refusal left everything as it was.
        EXPECT_EQ(CallCount("Leave("), 0u);
        EXPECT_EQ(CallCount("CleanUPSDK("), 0u);
        EXPECT_TRUE(IsWindowVisible(meeting));
        // This time the end goes ahead: the program leaves and cleans up before it answers.
        EXPECT_EQ(EndTheSession(app, true), 0);
        // Joined, so left: the close of the controller ends only a meeting the user started.
        ExpectLeftOnceBeforeCleanUp(Calls(), "Leave(command=0)");
        break;
    }
    // Starts at 1, so a wait that does not fill in the code fails the check against 0.
    DWORD code = 1;
    ASSERT_TRUE(app.WaitForExit(15000, &code));
    EXPECT_EQ(code, 0u);
    ExpectNothingCalledAfterCleanUp(callLog, {"FreeAnnotationObject(", "DestroyCustomizedUIMgr("});
    // The object goes back while the manager that made its render still lives.
    const std::vector<std::string> log = Calls();
    // The index of the first call with the prefix, or log.size() when there is none. If both calls
    // are missing, the indexes are equal and EXPECT_LT fails.
    const auto first = [&](const char* prefix) {
        return std::find_if(log.begin(), log.end(), [&](const std::string& c) { return c.starts_with(prefix); }) -
               log.begin();
    };
    EXPECT_LT(first("FreeAnnotationObject("), first("DestroyCustomizedUIMgr("));
}

// The name generator gives each instance a readable suffix. The final return is reached by no
// listed road.
INSTANTIATE_TEST_SUITE_P(EveryRoad, QuittingDuringTheMeeting,
                         ::testing::Values(QuitRoad::LoginWindowClosed, QuitRoad::StartupWindowClosed,
                                           QuitRoad::LanguageRestart, QuitRoad::SessionEnded),
                         [](const ::testing::TestParamInfo<QuitRoad>& road) {
                             switch (road.param) {
                             case QuitRoad::LoginWindowClosed:
                                 return "LoginWindowClosed";
                             case QuitRoad::StartupWindowClosed:
                                 return "StartupWindowClosed";
                             case QuitRoad::LanguageRestart:
                                 return "LanguageRestart";
                             case QuitRoad::SessionEnded:
                                 return "SessionEnded";
                             }
                             return "";
                         });

TEST_F(MeetingPanelsTest, ChatToEveryoneAndToTheChosenNamesakeAndTheFarSidesFourForms)
{
    ClickToolbar(L"btn_chat");
    HWND chat = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            return (chat = ProgramWindow([](HWND w) {
                        // Tool windows with the same caption are left out, so only the chat window
                        // itself is found.
                        return WindowText(w) == L"Windows app using doro win sdk" &&
                               !(WindowExStyle(w) & WS_EX_TOOLWINDOW) && IsWindowVisible(w);
                    })) != nullptr;
        },
        "the chat window"));
    const RECT client = ClientRect(chat);
    LoginLayoutMap chatMap(IDR_LAYOUT_CHAT, {client.right, client.bottom});
    TypeInto(chat, chatMap, L"", L"chat_input_content_edit", L"hello all");
    PressEnter(chat);
    // With no one chosen, the message goes to receiver 0, everyone.
    EXPECT_TRUE(WaitForCall("PostChat(receiverId=0, text=hello all)"));

    // Row 3 is the second Bob. The checks below prove the combo picks by position, not by the
    // shared name.
    ChooseInCombo(chat, chatMap.CentreOf(L"", L"chat_to_who"), 3);
    TypeInto(chat, chatMap, L"", L"chat_input_content_edit", L"just you");
    PressEnter(chat);
    EXPECT_TRUE(WaitForCall("PostChat(receiverId=" + std::to_string(kSecondBob) + ", text=just you)"));
    // The prefix has no closing ')', so any PostChat to the first Bob, 16778243, counts.
    EXPECT_EQ(CallCount("PostChat(receiverId=" + std::to_string(kBob)), 0u) << "the other Bob gets nothing";

    // Mia sends one message of each of the four kinds, then an unknown sender sends a private one.
    // Only the chat window staying visible is checked afterwards.
    for (const char* kind : {"everyone", "secondary", "private", "self"})
        Inject(std::string("{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"") + kind + "\",\"kind\":\"" + kind +
               "\"}");
    Inject("{\"event\":\"chatMessage\",\"fromUnknown\":\"Zed\",\"text\":\"stranger\",\"kind\":\"private\"}");
    WaitUntilSettled(app);
    SaveWindowScreenshot(chat, L"e2e-panels-chat.png");
    EXPECT_TRUE(IsWindowVisible(chat));
}

TEST_F(MeetingPanelsTest, MoreMenuAsHostRecordsMutesExpelsAndHandsTheHostRoleOn)
{
    // A guest may not record in the cloud: the refusal is told.
    ClickMoreRow(1);
    std::vector<std::wstring> boxes = AnswerMessageBoxes(app, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"winsdk demo|you can not start could recording");

    BecomeHost();
    ClickMoreRow(0);
    EXPECT_TRUE(WaitForCall("StartLocal("));
    boxes = AnswerMessageBoxes(app, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"鹭汀·云会议|recording start");
    // StopLocal fails once with code 5: the first stop reports that recording did not stop, and
    // the second stop goes through.
    Control(ZOVIDER::SIM_CONTROL_FAIL_CALL, "{\"call\":\"StopLocal\",\"code\":5,\"count\":1}");
    ClickMoreRow(2);
    boxes = AnswerMessageBoxes(app, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"鹭汀·云会议|Local recording did not stop.");
    ClickMoreRow(2);
    EXPECT_TRUE(WaitForCall("StopLocal(", 2));
    // The conversion's box may come over the stop's.
    boxes = AnswerMessageBoxes(app, 2);
    ASSERT_EQ(boxes.size(), 2u);
    // After sorting, "…|convert…" comes before "…|recording…", since both share the caption and
    // 'c' < 'r'.
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes[1], L"鹭汀·云会议|recording stop");
    EXPECT_EQ(boxes[0].rfind(L"鹭汀·云会议|convert to mp4 success->", 0), 0u) << Utf8(boxes[0]);

    ClickFeature(1);  // Mute All
    // userId 0 stands for all users in Mute All.
    EXPECT_TRUE(WaitForCall("MuteAudio(userId=0, allowUnmuteBySelf=true)"));
    HWND features = OpenMoreFeatures();
    ASSERT_NE(features, nullptr);
    WaitUntilSettled(app);
    // The features window is a window of its own, so the whole screen is captured.
    SaveScreenScreenshot(L"e2e-panels-more-features.png");

    // Expel the second Bob: the action dialog's combo lists everyone, own user first.
    ClickFeature(7);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = Titled(L"Expel User")) && IsWindowVisible(dialog); }, "the dialog"));
    // Row 3 of a list with the own user first is the second Bob, 16778244.
    ChooseInCombo(dialog, {80, 22}, 3);
    UserClick(dialog, {215, 22}, ClickInput::Posted);
    EXPECT_TRUE(WaitForCall("ExpelUser(userId=" + std::to_string(kSecondBob) + ")"));

    // Rename Bob, then hand the host role to Mia: the popup rebuilds for a participant.
    ClickFeature(12);
    ASSERT_TRUE(WaitFor([&] { return (dialog = Titled(L"Change User Name")) && IsWindowVisible(dialog); }, "rename"));
    // Row 2 is the first Bob, 16778243. The click at (330, 20) puts the focus into the name box
    // before typing.
    ChooseInCombo(dialog, {80, 22}, 2);
    UserClick(dialog, {330, 20});
    SendText(dialog, L"Robert");
    UserClick(dialog, {465, 22}, ClickInput::Posted);
    EXPECT_TRUE(WaitForCall("ChangeUserName(userId=" + std::to_string(kBob) + ", userName=Robert"));
    ClickFeature(13);
    ASSERT_TRUE(WaitFor([&] { return (dialog = Titled(L"Make Host")) && IsWindowVisible(dialog); }, "make host"));
    // Row 1 is Mia, 16778242.
    ChooseInCombo(dialog, {80, 22}, 1);
    UserClick(dialog, {215, 22}, ClickInput::Posted);
    EXPECT_TRUE(WaitForCall("MakeHost(userId=" + std::to_string(kMia) + ")"));
    // A participant has three 22-px rows plus 2 px, so the window is 68 px high.
    EXPECT_TRUE(WaitFor([&] { return WindowSize(features).cy == 3 * 22 + 2; }, "the participant's three rows"));

    // As a participant: raise the hand, take the host role back.
    ClickFeature(2);
    EXPECT_TRUE(WaitForCall("RaiseHand"));
    ClickFeature(1);
    ASSERT_TRUE(WaitFor([&] { return (dialog = Titled(L"Reclaim Host")) && IsWindowVisible(dialog); }, "reclaim"));
    UserClick(dialog, {215, 22}, ClickInput::Posted);
    EXPECT_TRUE(WaitForCall("ReclaimHost"));
    // Back as host, the 16 rows make 16*22 + 2 = 354 px.
    EXPECT_TRUE(WaitFor([&] { return WindowSize(features).cy == 16 * 22 + 2; }, "the host's rows again"));
}

TEST_F(MeetingPanelsTest, CaptionsAreAssignedSentShownOnTheOverlayAndSaved)
{
    BecomeHost();
    ClickMoreRow(5);
    HWND cc = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (cc = Titled(L"Close Caption - in play")) && IsWindowVisible(cc); }, "the CC window"));
    const RECT client = ClientRect(cc);
    LoginLayoutMap ccMap(IDR_LAYOUT_CLOSED_CAPTION, {client.right, client.bottom});
    // Row 2 of the sender list is the first Bob, who is granted the right to send captions.
    ChooseInCombo(cc, ccMap.CentreOf(L"", L"cc_sender_list"), 2);
    UserClick(cc, ccMap.CentreOf(L"", L"assign_btn"), ClickInput::Posted);
    EXPECT_TRUE(WaitForCall("SetSenderRight(userId=" + std::to_string(kBob) + ", grant=true)"));

    TypeInto(cc, ccMap, L"", L"input_cc_content", L"Welcome, everybody");
    PressEnter(cc);
    EXPECT_TRUE(WaitForCall("SendCaption(text=Welcome, everybody)"));
    HWND overlay = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (overlay = Titled(L"ClosedCaption Display")) && IsWindowVisible(overlay); },
                        "the caption overlay"));
    // Taken when the overlay is first seen, to time how long it stays up.
    const DWORD shown = GetTickCount();
    EXPECT_EQ(WindowSize(overlay).cx, 400);
    SaveScreenScreenshot(L"e2e-panels-captions.png");
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(overlay); }, 6000, "the overlay hidden again"));
    // Only 1000 ms is required, which leaves room for the time the overlay was up before it was
    // seen.
    EXPECT_GE(GetTickCount() - shown, 1000u) << "shown for two seconds";

    // The save button lies inside save_cc_layout, so the map must count that layout as shown to
    // find the button's centre.
    ccMap.SetShown(L"save_cc_layout", true);
    UserClick(cc, ccMap.CentreOf(L"", L"save_cc_btn"), ClickInput::Posted);
    EXPECT_TRUE(WaitForCall("SaveHistory"));
    EXPECT_TRUE(WaitFor(
        [&] {
            WIN32_FIND_DATAW found{};
            // The history is saved into the folder the program gave the SDK at start-up, under
            // names that begin "Closed captions".
            HANDLE search = FindFirstFileW((RecordingFolder() + L"\\Closed captions*.txt").c_str(), &found);
            if (search == INVALID_HANDLE_VALUE)
                return false;
            FindClose(search);
            return true;
        },
        "the saved history"));
}

TEST_F(MeetingPanelsTest, CameraButtonsSendBeginContinueEndAndTheCheckTells)
{
    // Row 6 of the More menu opens the camera control, with no host role needed.
    ClickMoreRow(6);
    HWND camera = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            return (camera = FindWindowExW(meeting, nullptr, kMainWindowClass, L"Camera Controller")) &&
                   IsWindowVisible(camera);
        },
        "the camera control"));
    SaveWindowScreenshot(meeting, L"e2e-panels-camera.png");
    const RECT client = ClientRect(camera);
    LoginLayoutMap cameraMap(IDR_LAYOUT_CAMERA_CONTROL, {client.right, client.bottom});
    const struct {
        const wchar_t* button;
        const char* kind;
    } moves[] = {{L"btn_left", "TurnLeft"}, {L"btn_right", "TurnRight"}, {L"btn_up", "TurnUp"},
                 {L"btn_down", "TurnDown"}, {L"btn_zoom_in", "ZoomIn"},  {L"btn_zoom_out", "ZoomOut"}};
    for (const auto& move : moves) {
        UserClick(camera, cameraMap.CentreOf(L"", move.button));
        // Waiting for each move's End before the next click keeps the moves' calls from mixing.
        ASSERT_TRUE(WaitForCall(std::string("Camera.End") + move.kind)) << move.kind;
    }
    std::vector<std::string> camera_calls;
    for (const std::string& call : Calls())
        if (call.rfind("Camera.Begin", 0) == 0 || call.rfind("Camera.Continue", 0) == 0 ||
            call.rfind("Camera.End", 0) == 0)
            camera_calls.push_back(call.substr(0, call.find('(')));
    // Six moves, each a Begin, a Continue and an End: 18 calls.
    ASSERT_EQ(camera_calls.size(), 18u);
    // Move i has its calls at 3i to 3i+2. For example, ZoomIn (i = 4) takes places 12, 13 and 14.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(camera_calls[3 * i], std::string("Camera.Begin") + moves[i].kind);
        EXPECT_EQ(camera_calls[3 * i + 1], std::string("Camera.Continue") + moves[i].kind);
        EXPECT_EQ(camera_calls[3 * i + 2], std::string("Camera.End") + moves[i].kind);
    }
    // The outcome 1 for CanControlCamera holds for one call, and the check's box then reports that
    // the camera can be controlled.
    Control(ZOVIDER::SIM_CONTROL_SET_OUTCOME, "{\"call\":\"CanControlCamera\",\"result\":1,\"count\":1}");
    UserClick(camera, cameraMap.CentreOf(L"", L"btn_check"), ClickInput::Posted);
    std::vector<std::wstring> boxes = AnswerMessageBoxes(app, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"鹭汀·云会议|Can control camera");
}

}  // namespace
