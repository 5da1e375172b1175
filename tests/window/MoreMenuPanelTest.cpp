// The More menu of the meeting window: where it shows, and the windows its
// rows open.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MeetingPanelsHarness.h"
#include "login/InvitationUIMgr.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using talvero::test::WindowText;

namespace {

TEST_F(MeetingPanels, MoreButtonShowsHidesAndShowsTheMenuAboveThePoint)
{
    ClickToolbar(L"btn_more");
    CMoreMenuUIMgr* menu = Panels().GetMoreMenu();
    ASSERT_NE(menu, nullptr);
    HWND window = menu->GetHWND();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(RowNames(menu->GetList()),
              (std::vector<std::wstring>{L"Local Record", L"Cloud Record", L"Stop Record", L"Stop Cloud Record",
                                         L"Invite", L"CC", L"Camera Control", L"More Features"}));
    // The menu is 122 by 218 and its bottom meets the toolbar's top; both stop rows start
    // disabled.
    EXPECT_EQ(talvero::test::WindowSize(window).cx, 122);
    EXPECT_EQ(talvero::test::WindowSize(window).cy, 218);
    const RECT toolbar = talvero::test::WindowRect(Toolbar()->GetHWND());
    EXPECT_EQ(talvero::test::WindowRect(window).bottom, toolbar.top);
    EXPECT_FALSE(menu->GetRow(L"Stop Record")->IsEnabled());
    EXPECT_FALSE(menu->GetRow(L"Stop Cloud Record")->IsEnabled());
    talvero::test::SaveScreenScreenshot(L"panels-more-menu.png");
    ClickToolbar(L"btn_more");
    EXPECT_FALSE(IsWindowVisible(window));
    // ShowMoreMenu puts the menu's left edge at x and its bottom at y.
    manager->ShowMoreMenu(500, 600);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(talvero::test::WindowRect(window).left, 500);
    EXPECT_EQ(talvero::test::WindowRect(window).bottom, 600);
    EXPECT_EQ(Panels().GetMoreMenu(), menu) << "never made again";

    // The invitation opens once and is refreshed and shown again after that.
    ClickMenuRow(menu, L"Invite");
    CInvitationUIMgr* invitation = menu->GetInvitationWindow();
    ASSERT_NE(invitation, nullptr);
    EXPECT_TRUE(IsWindowVisible(invitation->GetHWND()));
    EXPECT_EQ(WindowText(invitation->GetHWND()), L"Invite");
    // The invitation is owned by the menu window, and clicking a row closes the menu.
    EXPECT_EQ(GetWindow(invitation->GetHWND(), GW_OWNER), window);
    EXPECT_FALSE(IsWindowVisible(window)) << "the menu closes after the row";
    ShowWindow(invitation->GetHWND(), SW_HIDE);
    manager->ShowMoreMenu(500, 600);
    ClickMenuRow(menu, L"Invite");
    // Hidden, not destroyed: the second click shows the same window again.
    EXPECT_EQ(menu->GetInvitationWindow(), invitation);
    EXPECT_TRUE(IsWindowVisible(invitation->GetHWND()));
}

TEST_F(MeetingPanels, AWindowOfTheMoreMenuThatCannotBeMadeIsTold)
{
    BecomeHost();
    const struct {
        const wchar_t* row;
        const wchar_t* title;
        std::function<bool(CMoreMenuUIMgr&)> made;
    } windows[] = {
        {L"Invite", L"Invite", [](CMoreMenuUIMgr& m) { return m.GetInvitationWindow() != nullptr; }},
        {L"CC", L"Close Caption - in play", [](CMoreMenuUIMgr& m) { return m.GetCaptionWindow() != nullptr; }},
        {L"More Features", L"More Features", [](CMoreMenuUIMgr& m) { return m.GetMoreFeatures() != nullptr; }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(talvero::test::Utf8(window.row));
        // The menu closes after each row click, so it is opened again on each pass; the object
        // stays the same, which lets menu be checked after the later click.
        CMoreMenuUIMgr* menu = OpenMoreMenu();
        boxes.Clear();
        {
            // The refusal lasts only for this block, so only this click fails to make the window.
            WindowRefusal refusal(window.title);
            ClickMenuRow(menu, window.row);
        }
        // A refused window is not kept, and exactly one box reports it.
        EXPECT_FALSE(window.made(*menu));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"The window could not be opened.");
        // The next click makes it.
        ClickMenuRow(OpenMoreMenu(), window.row);
        EXPECT_TRUE(window.made(*menu));
    }
}

}  // namespace
