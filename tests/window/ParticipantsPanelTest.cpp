// The participants panel of the meeting window: its rows and marks as the
// meeting changes, its scroll position, and the recording-permission menu of
// a row.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingPanelsHarness.h"
#include "meeting/ParticipantUIMgr.h"
#include "resources/ResourceIds.h"
#include "support/ModalScript.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimSettle.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using talvero::test::PumpUntil;
using talvero::test::PumpUntilSettled;
using talvero::test::WindowText;

namespace {

// One shown panel is walked through the fixture's starting meeting of five rows, then a join, a
// leave, a rename and two audio changes, and finally hidden again; each step relies on the rows
// the steps before it left.
TEST_F(MeetingPanels, ParticipantPanelListsEveryoneWithMarksAndFollowsTheMeeting)
{
    ClickToolbar(L"btn_participant");
    CParticipantUIMgr* panel = Panels().GetParticipantWindow();
    ASSERT_NE(panel, nullptr);
    HWND window = panel->GetHWND();
    EXPECT_TRUE(IsWindowVisible(window));
    // The panel is a child of the owner window rather than a top-level window, so its placement
    // below is checked in the owner's client coordinates.
    EXPECT_EQ(talvero::test::WindowStyle(window) & WS_CHILD, WS_CHILD);
    EXPECT_EQ(GetParent(window), manager->GetOwnerWindow());
    EXPECT_EQ(WindowText(window), L"  Pariticipants (5)");
    RECT placed = talvero::test::WindowRect(window);
    // MapWindowPoints with a count of two converts both corners of the screen rectangle into the
    // owner's client coordinates, so left and top of 0 put the panel at the owner's top-left
    // corner.
    MapWindowPoints(nullptr, manager->GetOwnerWindow(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right - placed.left, 240);
    // The width is fixed at 240, but the height only has an upper bound of 720.
    EXPECT_LE(placed.bottom - placed.top, 720);
    EXPECT_EQ(Toolbar()->GetManager().FindControl(L"btn_participant")->GetText(), L"Hide Participant");

    DuiLib::CListUI* list = panel->GetList();
    ASSERT_EQ(list->GetCount(), 5);
    // row(i) casts list item i to the row type; shown and text look up a named control inside that
    // row, and a missing control counts as hidden or reads "<missing>", so a failed lookup shows
    // up in the failure message instead of crashing.
    auto row = [&](int i) { return DuiLib::ControlAs<CPUserItemEx>(list->GetItemAt(i)); };
    auto shown = [&](int i, const wchar_t* name) {
        DuiLib::CControlUI* c = DuiLib::WindowUiManager::FindSubControlByName(row(i), name);
        return c && c->IsVisible();
    };
    auto text = [&](int i, const wchar_t* name) {
        DuiLib::CControlUI* c = DuiLib::WindowUiManager::FindSubControlByName(row(i), name);
        return c ? c->GetText() : L"<missing>";
    };
    // Every row shows its user-info half, while video_options stays hidden in this panel.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(shown(i, L"panel_userInfo")) << i;
        EXPECT_FALSE(shown(i, L"video_options")) << "the meeting half stays hidden, row " << i;
    }
    std::vector<std::wstring> names;
    for (int i = 0; i < 5; ++i)
        names.push_back(text(i, L"lb_userName"));
    // Order matters and names repeat: two rows are named Bob, at indexes 2 and 3, and the fifth
    // row is "Everyone", which counts toward the 5 in the title.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Ann", L"Mia", L"Bob", L"Bob", L"Everyone"}));
    EXPECT_TRUE(shown(1, L"lb_userNameHostInfo")) << "Mia is the host";
    EXPECT_EQ(text(1, L"lb_userNameHostInfo"), L"(Host)");
    EXPECT_FALSE(shown(2, L"lb_userNameHostInfo"));
    // Only the Bob at index 3 has a raised hand, so the two same-named rows are told apart by
    // position.
    EXPECT_TRUE(shown(3, L"lb_raiseHand")) << "the second Bob's hand";
    EXPECT_FALSE(shown(2, L"lb_raiseHand"));
    talvero::test::SaveWindowScreenshot(manager->GetOwnerWindow(), L"panels-participants.png");

    // A join adds one row at the end, a leave takes exactly the leaver's row.
    ASSERT_EQ(SimInject(L"{\"event\":\"participantJoin\",\"name\":\"Zoe\"}"), 0u);
    // Injected events arrive asynchronously, so messages are pumped until the count changes, for
    // at most 5000 ms.
    PumpUntil([&] { return list->GetCount() == 6; }, 5000, "Zoe's row");
    EXPECT_EQ(text(5, L"lb_userName"), L"Zoe");
    EXPECT_EQ(WindowText(window), L"  Pariticipants (6)");
    // The id is read before the leave, while two rows are named Bob, and it decides which row the
    // leave removes.
    const unsigned int firstBob = UserId(L"Bob");
    ASSERT_EQ(SimInject((L"{\"event\":\"participantLeave\",\"userId\":" + std::to_wstring(firstBob) + L"}").c_str()),
              0u);
    PumpUntil([&] { return list->GetCount() == 5; }, 5000, "the first Bob's row gone");
    // After the leave, row 2 must still hold the Bob who remains.
    EXPECT_EQ(row(2)->GetUserId(), UserId(L"Bob")) << "the second Bob stays";
    // With one of the six rows gone, Zoe's row shifts from index 5 to index 4.
    EXPECT_EQ(text(4, L"lb_userName"), L"Zoe");

    // A rename and a mute follow.
    ASSERT_EQ(SimInject(L"{\"event\":\"renamed\",\"name\":\"Zoe\",\"newName\":\"Zoey\"}"), 0u);
    PumpUntil([&] { return text(4, L"lb_userName") == L"Zoey"; }, 5000, "the new name");
    ASSERT_EQ(SimInject(L"{\"event\":\"participantAudio\",\"name\":\"Mia\",\"muted\":true}"), 0u);
    WaitForEvents();
    // No image name is assumed: the muted background image is captured first, and the unmuted row
    // only has to show a different one.
    DuiLib::CControlUI* audio = DuiLib::WindowUiManager::FindSubControlByName(row(1), L"lb_audioStatus");
    ASSERT_NE(audio, nullptr);
    const std::wstring mutedImage = audio->GetBkImage();
    ASSERT_EQ(SimInject(L"{\"event\":\"participantAudio\",\"name\":\"Mia\",\"muted\":false}"), 0u);
    WaitForEvents();
    // The control is looked up again so the check reads the row as it stands after the update.
    EXPECT_NE(DuiLib::WindowUiManager::FindSubControlByName(row(1), L"lb_audioStatus")->GetBkImage(), mutedImage);

    // A second click on the same toolbar button hides the panel and sets the button text back to
    // "Show Participant".
    ClickToolbar(L"btn_participant");
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(Toolbar()->GetManager().FindControl(L"btn_participant")->GetText(), L"Show Participant");
}

TEST(ParticipantTitle, OneParticipantIsSingularAndMoreAreCounted)
{
    // Both 0 and 1 give the singular title with no count; from more than one the count is added in
    // parentheses, so 3 gives "(3)".
    EXPECT_EQ(CParticipantUIMgr::TitleFor(0), L"  Pariticipant");
    EXPECT_EQ(CParticipantUIMgr::TitleFor(1), L"  Pariticipant");
    EXPECT_EQ(CParticipantUIMgr::TitleFor(3), L"  Pariticipants (3)");
}

// Whatever the change, and whoever it is about, the panel stays scrolled
// where the user put it.
TEST_F(MeetingPanels, TheParticipantPanelKeepsItsScrollPositionWhenRowsChange)
{
    // Twenty joins on top of the five starting rows make 25 rows, enough for a scroll range above
    // 300.
    for (int i = 0; i < 20; ++i) {
        const std::wstring join = L"{\"event\":\"participantJoin\",\"name\":\"Guest " + std::to_wstring(i) + L"\"}";
        ASSERT_EQ(SimInject(join.c_str()), 0u);
    }
    WaitForEvents();
    ClickToolbar(L"btn_participant");
    CParticipantUIMgr* panel = Panels().GetParticipantWindow();
    ASSERT_NE(panel, nullptr);
    DuiLib::CListUI* list = panel->GetList();
    ASSERT_EQ(list->GetCount(), 25);
    // Layout is forced so that the scroll range covers all 25 rows before it is checked.
    panel->GetManager().UpdateLayout();
    ASSERT_GT(list->GetScrollRange().cy, 300);

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a rename", [] { SimInject(LR"({"event":"renamed","name":"Guest 3","newName":"Guest Three"})"); }},
        {"a join", [] { SimInject(LR"({"event":"participantJoin","name":"Zoe"})"); }},
        {"a leave", [] { SimInject(LR"({"event":"participantLeave","name":"Zoe"})"); }},
        {"a microphone muted", [] { SimInject(LR"({"event":"participantAudio","name":"Guest 5","muted":true})"); }},
        {"a hand raised", [] { SimInject(LR"({"event":"handRaised","name":"Guest 7","raised":true})"); }},
        {"the panel hidden and shown again",
         [&] {
             // Two clicks hide the panel and then show it again.
             ClickToolbar(L"btn_participant");
             ClickToolbar(L"btn_participant");
         }},
    };
    // Each change starts from scroll position 300, so any change that resets or shifts the list
    // shows up as a different cy after layout.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        list->SetScrollPos(SIZE{0, 300});
        ASSERT_EQ(list->GetScrollPos().cy, 300);
        c.change();
        WaitForEvents();
        panel->GetManager().UpdateLayout();
        EXPECT_EQ(list->GetScrollPos().cy, 300);
    }
    // The rename, mute and hand change no row count, and the join and leave of Zoe cancel out, so
    // the list ends at the 25 rows it started with.
    EXPECT_EQ(list->GetCount(), 25);
}

TEST_F(MeetingPanels, RightClickOnAParticipantGrantsAndRevokesLocalRecordingForTheRowUnderTheCursor)
{
    // The test becomes host first, since the permission menu's actions are checked here for the
    // host.
    BecomeHost();
    ClickToolbar(L"btn_participant");
    CParticipantUIMgr* panel = Panels().GetParticipantWindow();
    ASSERT_NE(panel, nullptr);
    DuiLib::CListUI* list = panel->GetList();
    PumpUntil([&] { return list->GetCount() == 5; }, 3000, "the rows");
    // This is the id the menu must target, because the row at index 3 is the one right-clicked
    // below.
    const unsigned int bob = UserId(L"Bob", 1);
    // The list's selection is on another row than the one right-clicked.
    list->SelectItem(1, false, false);
    // middleOf returns the centre of an item's rectangle; a row from top 40 to bottom 80, for
    // example, gives y = 60, which lands on that row and not on a neighbour.
    auto middleOf = [&](int index) {
        const RECT r = list->GetItemAt(index)->GetPos();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    // choose scripts the modal menu: once a window of the standard menu class "#32768" exists, it
    // records the item text, closes the menu with EndMenu and sends the permission command to the
    // panel as a pick would; the menu itself is opened at the centre of row 3.
    auto choose = [&](std::wstring& itemText) {
        talvero::test::ModalScript script;
        script.Then(
            "the pop-up menu", [] { return FindWindowW(L"#32768", nullptr) != nullptr; },
            [&] {
                itemText = panel->GetPermissionMenu()->ItemText();
                EndMenu();
                // The command is posted rather than sent, so it is handled after the menu's modal
                // loop has returned, the way a real pick arrives.
                PostMessageW(panel->GetHWND(), WM_COMMAND, MAKEWPARAM(IDM_RECORD_PERMISSION, 0), 0);
            });
        panel->OpenPermissionMenuAt(middleOf(3));
        PumpUntil([&] { return script.Done(); }, 5000, "the menu's script");
        // This drains whatever the command queued, so the grant or revoke is in the call log
        // before it is checked.
        PumpUntilSettled();
    };
    std::wstring item;
    choose(item);
    // The first pick offers "Enable Record" and grants; the same row then offers "Disable Record"
    // and revokes, so the item text follows the current permission.
    EXPECT_EQ(item, L"Enable Record");
    EXPECT_EQ(panel->GetPermissionMenu()->GetUserId(), bob) << "the row under the cursor, not the selected one";
    EXPECT_EQ(CallsStartingWith(L"GrantLocalRecording(userId=" + std::to_wstring(bob) + L")").size(), 1u);
    choose(item);
    EXPECT_EQ(item, L"Disable Record");
    EXPECT_EQ(CallsStartingWith(L"RevokeLocalRecording(userId=" + std::to_wstring(bob) + L")").size(), 1u);

    // The host's row offers nothing.
    SimClearCallLog();
    // A right-click on the host's own row at index 0 must not even ask whether recording may
    // start; the log is cleared first, so only calls from this click count.
    panel->OpenPermissionMenuAt(middleOf(0));
    EXPECT_TRUE(CallsStartingWith(L"MayStartRecording").empty());
}

TEST_F(MeetingPanels, WithoutTheRightToChangePermissionsTheUserIsToldAndNothingChanges)
{
    ClickToolbar(L"btn_participant");
    CParticipantUIMgr* panel = Panels().GetParticipantWindow();
    ASSERT_NE(panel, nullptr);
    // Before any right-click the panel answers the command with 0 and holds no menu.
    ASSERT_EQ(SendMessageW(panel->GetHWND(), WM_COMMAND, MAKEWPARAM(IDM_RECORD_PERMISSION, 0), 0), 0);
    EXPECT_TRUE(panel->GetPermissionMenu() == nullptr) << "no menu before a right-click";
    // A menu built directly for Bob runs the command without any right-click; the result is a
    // refusal box and no grant call.
    CRecordPermissionMenu menu;
    menu.PrepareForUser(UserId(L"Bob"));
    boxes.Clear();
    EXPECT_TRUE(menu.HandleCommand(IDM_RECORD_PERMISSION));
    EXPECT_EQ(LastBoxText(), L"you have no right to change others recording permission");
    EXPECT_TRUE(CallsStartingWith(L"GrantLocalRecording").empty());
    // An id next to IDM_RECORD_PERMISSION is not claimed by the menu.
    EXPECT_FALSE(menu.HandleCommand(IDM_RECORD_PERMISSION + 1));
}

}  // namespace
