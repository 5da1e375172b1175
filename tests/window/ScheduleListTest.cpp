// The schedule window's list: a row's item menu, its copy, edit and delete
// entries with the confirmation, and entering a listed meeting.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "ScheduleHarness.h"
#include "support/ModalScript.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"
#include "support/WindowInput.h"

using namespace scheduletest;
using namespace talvero::test;
using ZOVIDER::SimClearCallLog;

namespace {

// Adds helpers for the row menu and for the two pop-ups the list opens. Each helper returns null
// or asserts when its window is not shown, so a test fails at the step that went wrong.
class ScheduleListTest : public ScheduleWindowTest {
protected:
    CMenuWndMgr* Menu() { return Group().GetMenu(); }
    // The menu object exists while hidden, so only the visibility of its HWND counts as shown.
    bool MenuShown() { return Menu() && IsWindowVisible(Menu()->GetHWND()); }
    void OpenMenuOf(UINT64 number)
    {
        // A number with no row fails here, before anything is clicked.
        CPUserItemEx* row = RowOf(number);
        ASSERT_NE(row, nullptr) << number;
        // Sends the click notification of the row's arrow button, then requires the menu to have
        // become visible.
        Notify(row->GetMenuButton());
        ASSERT_TRUE(MenuShown());
    }
    void ChooseInMenu(const wchar_t* entry)
    {
        // Looks the entry up in the menu's own manager, because the menu is a separate window from
        // the schedule window.
        DuiLib::CControlUI* button = Menu()->GetManager().FindControl(entry);
        ASSERT_NE(button, nullptr) << Utf8(entry);
        Notify(button);
    }
    CMeetingDeleteFrameMgr* ShownConfirm()
    {
        CMeetingDeleteFrameMgr* confirm = Group().GetDeleteConfirm();
        // Counts the confirmation only while its window exists and is visible, so a made but
        // hidden frame reads as absent to the script conditions that poll it.
        return confirm && confirm->GetHWND() && IsWindowVisible(confirm->GetHWND()) ? confirm : nullptr;
    }
    CMeetingInvitedMgr* ShownInvitation()
    {
        CMeetingInvitedMgr* invitation = Group().GetInvitationWindow();
        return invitation && invitation->GetHWND() && IsWindowVisible(invitation->GetHWND()) ? invitation : nullptr;
    }
    void ClickIn(CWindowBase& popup, const wchar_t* name)
    {
        // Works like Click, but against a pop-up's own control tree.
        DuiLib::CControlUI* control = popup.GetManager().FindControl(name);
        ASSERT_NE(control, nullptr) << Utf8(name);
        Notify(control);
    }
    // One click of the mouse itself on a control of a window.
    static void MouseClickOn(CWindowBase& window, const wchar_t* name)
    {
        DuiLib::CControlUI* control = window.GetManager().FindControl(name);
        ASSERT_NE(control, nullptr) << Utf8(name);
        // Goes through UserClick with system input rather than Notify, so the window's own
        // handling of the click is what gets tested.
        UserClick(control, ClickInput::System);
    }
};

}  // namespace

TEST_F(ScheduleListTest, ARowsArrowOpensTheMenuBesideItOnlyTheFirstEntryForThePersonalMeeting)
{
    // Both languages run in one test; Open closes the previous window, and SCOPED_TRACE tags each
    // failure with the language.
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        const bool english = IsEnglish(language);
        SCOPED_TRACE(english ? "English" : "Chinese");
        Open(language);
        ASSERT_FALSE(HasFatalFailure());
        // The menu window already exists, hidden, once the list shows. It has a fixed title in
        // both languages and the tool-window style that keeps it off the taskbar.
        const HWND menu = Menu()->GetHWND();
        EXPECT_EQ(WindowText(menu), L"菜单");
        EXPECT_EQ(WindowClassName(menu), kPopupWindowClass);
        EXPECT_NE(WindowExStyle(menu) & WS_EX_TOOLWINDOW, 0);
        EXPECT_FALSE(IsWindowVisible(menu));

        OpenMenuOf(kWeekly);
        const RECT schedule = WindowRect(window->GetHWND());
        const RECT placed = WindowRect(menu);
        // The menu sits 270 pixels right of the window's left edge and 78 below the row's top, so
        // it follows whichever row opened it. It is 100 wide in English and 72 in Chinese, and 91
        // high with all its entries.
        EXPECT_EQ(placed.left, schedule.left + 270);
        EXPECT_EQ(placed.top, schedule.top + RowOf(kWeekly)->GetPos().top + 78);
        EXPECT_EQ(placed.right - placed.left, english ? 100 : 72);
        EXPECT_EQ(placed.bottom - placed.top, 91);
        EXPECT_EQ(Menu()->GetMeetingNumber(), kWeekly);
        EXPECT_EQ(Menu()->GetManager().FindControl(L"copy_meeting_url")->GetText(),
                  english ? L"Copy Invitation" : L"复制邀请");
        EXPECT_EQ(Menu()->GetManager().FindControl(L"dele_meeting")->GetText(),
                  english ? L"Delete Meeting" : L"删除会议");
        SaveWindowScreenshot(menu, english ? L"window-schedule-item-menu-en.png" : L"window-schedule-item-menu-zh.png");

        // The schedule window's focus lost to the menu as it opens leaves it open;
        // a focus lost elsewhere, or the menu left for another window, closes it.
        ASSERT_EQ(GetActiveWindow(), menu);
        // A killfocus that arrives while the menu itself is active must leave the menu open.
        Notify(Control(L"topic_text"), L"killfocus");
        EXPECT_TRUE(MenuShown());
        // Activating the schedule window takes activation away from the menu, which hides it.
        SetActiveWindow(window->GetHWND());
        EXPECT_FALSE(MenuShown());
        OpenMenuOf(kWeekly);
        SetActiveWindow(window->GetHWND());
        // SW_SHOWNOACTIVATE shows the menu again without activating it, so the next killfocus
        // comes while the schedule window is active and must close the menu.
        ShowWindow(menu, SW_SHOWNOACTIVATE);
        Notify(Control(L"topic_text"), L"killfocus");
        EXPECT_FALSE(MenuShown());

        OpenMenuOf(kPersonal);
        // For the personal meeting the menu shrinks to 30 pixels high, leaving only its first
        // entry.
        EXPECT_EQ(WindowRect(menu).bottom - WindowRect(menu).top, 30);
        EXPECT_TRUE(Menu()->IsPersonalMeeting());
    }
}

TEST_F(ScheduleListTest, DeleteAsksFirstCancelSendsNothingAndOkDeletesTheRow)
{
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        const bool english = IsEnglish(language);
        SCOPED_TRACE(english ? "English" : "Chinese");
        Open(language);
        ASSERT_FALSE(HasFatalFailure());
        // Clears the SDK log, so only this language's calls are counted.
        SimClearCallLog();

        std::wstring title;
        // The script's step runs inside the confirmation's modal loop once the confirmation shows.
        // It records the title, checks the owner and cancels.
        ModalScript cancel;
        cancel.Then(
            "the confirmation", [&] { return ShownConfirm() != nullptr; },
            [&] {
                title = WindowText(ShownConfirm()->GetHWND());
                // The schedule window stays disabled while the confirmation is up, as the owner of
                // a modal window is.
                EXPECT_FALSE(IsWindowEnabled(window->GetHWND()));
                EXPECT_EQ(ShownConfirm()->GetMeetingNumber(), kOpen);
                const RECT client = ClientRect(ShownConfirm()->GetHWND());
                EXPECT_GT(client.bottom, 150) << "the buttons fit under the system caption";
                SaveWindowScreenshot(ShownConfirm()->GetHWND(),
                                     english ? L"window-schedule-delete-en.png" : L"window-schedule-delete-zh.png");
                ClickIn(*ShownConfirm(), L"btn_cancel");
            });
        OpenMenuOf(kOpen);
        ChooseInMenu(L"dele_meeting");
        // ChooseInMenu returns only after the confirmation has been answered, so the script is
        // already done here.
        EXPECT_TRUE(cancel.Done());
        EXPECT_FALSE(MenuShown());
        EXPECT_EQ(title, english ? L"Schedule Meeting" : L"删除会议");
        EXPECT_TRUE(IsWindowEnabled(window->GetHWND()));
        // Cancel sends no DeleteMeeting, and the row stays.
        EXPECT_EQ(Calls({L"DeleteMeeting"}), std::vector<std::wstring>{});
        ASSERT_NE(RowOf(kOpen), nullptr);

        ModalScript ok;
        ok.Then(
            "the confirmation", [&] { return ShownConfirm() != nullptr; },
            [&] { ClickIn(*ShownConfirm(), L"btn_ok"); });
        OpenMenuOf(kOpen);
        ChooseInMenu(L"dele_meeting");
        EXPECT_TRUE(ok.Done());
        // OK sends one DeleteMeeting with the row's number, and the window shows its waiting page
        // until the SDK answers.
        EXPECT_EQ(Calls({L"DeleteMeeting"}), std::vector<std::wstring>{L"DeleteMeeting(meetingNumber=8612340002)"});
        EXPECT_TRUE(window->IsWaiting());
        EXPECT_EQ(ShownPage(), L"waiting_panel");
        // Once the answer arrives, the list is requested again and the deleted row is gone.
        WaitForEvents();
        EXPECT_FALSE(window->IsWaiting());
        EXPECT_EQ(RowOf(kOpen), nullptr) << "the list is asked for again";
        EXPECT_NE(RowOf(kWeekly), nullptr);
        // A successful delete raises no message box.
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{});

        // The personal meeting and one no longer there cannot be deleted.
        Group().RemoveMeeting(kPersonal);
        Group().RemoveMeeting(kOpen);
        const std::wstring caption = english ? L"Talvero" : L"鹭汀·云会议";
        EXPECT_EQ(TakeBoxes(),
                  (std::vector<std::wstring>{
                      caption + L"|" + (english ? L"Personal meetings cannot be deleted" : L"个人会议不能删除"),
                      caption + L"|" + (english ? L"The meeting doesn't exist" : L"会议不存在")}));
        // The English pass deleted kOpen from the store, so the fixture is rebuilt before the
        // Chinese pass needs that row again. The test's own TearDown still runs at the end.
        if (english) {
            TearDown();
            SetUp();
        }
    }
}

// The mouse itself, as a person clicks: each window a menu entry opens acts
// on its first click.
TEST_F(ScheduleListTest, TheWindowsTheMenuOpensActOnTheirFirstClick)
{
    Open(UILanguage_English);
    ASSERT_FALSE(HasFatalFailure());
    // Cancel runs first, then OK, so the row still exists for the second pass; each time the
    // confirmation must close after a single real click.
    for (const wchar_t* answer : {L"btn_cancel", L"btn_ok"}) {
        SCOPED_TRACE(Utf8(answer));
        SimClearCallLog();
        HWND confirm = nullptr;
        ModalScript script;
        // The second step waits up to 3000 ms for the confirmation's window to be destroyed, so a
        // click that only activated the window fails here.
        script
            .Then(
                "the confirmation", [&] { return ShownConfirm() != nullptr; },
                [&] {
                    confirm = ShownConfirm()->GetHWND();
                    MouseClickOn(*ShownConfirm(), answer);
                })
            .Then(
                "the confirmation closed by one click", [&] { return !IsWindow(confirm); }, [] {}, 3000);
        OpenMenuOf(kOpen);
        ASSERT_FALSE(HasFatalFailure());
        // The menu entry also gets a real click; PumpUntil then pumps messages until the script
        // finishes or 10 seconds pass.
        MouseClickOn(*Menu(), L"dele_meeting");
        ASSERT_TRUE(PumpUntil([&] { return script.Done(); }, 10000, "the confirmation answered"));
        WaitForEvents();
    }
    // Only the OK pass deletes, so the log holds one call for both passes.
    EXPECT_EQ(Calls({L"DeleteMeeting"}), std::vector<std::wstring>{L"DeleteMeeting(meetingNumber=8612340002)"});

    HWND invitation = nullptr;
    ModalScript copy;
    // The script has three steps: the invitation appears, one click on copy turns its button to
    // "Copied", and one click on close destroys the window.
    copy.Then(
            "the invitation", [&] { return ShownInvitation() != nullptr; },
            [&] {
                invitation = ShownInvitation()->GetHWND();
                MouseClickOn(*ShownInvitation(), L"btn_copy_invite");
            })
        .Then(
            "the invitation copied by one click",
            [&] {
                return ShownInvitation() &&
                       ShownInvitation()->GetManager().FindControl(L"btn_copy_invite")->GetText() == L"Copied";
            },
            [&] { MouseClickOn(*ShownInvitation(), L"btn_close_invite"); }, 3000)
        .Then(
            "the invitation closed by one click", [&] { return !IsWindow(invitation); }, [] {}, 3000);
    OpenMenuOf(kWeekly);
    ASSERT_FALSE(HasFatalFailure());
    MouseClickOn(*Menu(), L"copy_meeting_url");
    PumpUntil([&] { return copy.Done(); }, 10000, "the invitation copied and closed");
}

TEST_F(ScheduleListTest, CopyInvitationShowsTheListedMeetingsInvitationWithoutAReport)
{
    Open(UILanguage_English);
    ASSERT_FALSE(HasFatalFailure());
    // Drops earlier requests, so Reports() below holds only what the copy did.
    ClearRequests();
    std::wstring text;
    ModalScript script;
    script.Then(
        "the invitation", [&] { return ShownInvitation() != nullptr; },
        [&] {
            // The text is read inside the modal step, before closing destroys the invitation.
            text = ShownInvitation()->GetManager().FindControl(L"schedule_meeting_info")->GetText();
            ClickIn(*ShownInvitation(), L"btn_close_invite");
        });
    OpenMenuOf(kWeekly);
    ChooseInMenu(L"copy_meeting_url");
    EXPECT_TRUE(script.Done());
    // The weekly meeting's invitation has these parts in order. It names the inviter and the
    // topic, then gives the start and the end 45 minutes later. A join link follows, carrying the
    // number and the password, and then the number and the password on their own lines.
    EXPECT_EQ(text, L"Ann invites you to a meeting on Talvero\n\n"
                    L"Meeting Topic：Weekly sync\n"
                    L"Meeting Time：2030-06-14 09:00 - 2030-06-14 09:45\n\n"
                    L"Click the link to join the meetingWeekly sync\n"
                    L"https://web.talvero.test/meeting/j/8612340001?pwd=1234\n\n"
                    L"Meeting ID: 8612340001\n"
                    L"Paasword: 1234\n");
    // Pumps until idle, so any report the copy would post has arrived before checking that none
    // did.
    PumpUntilSettled();
    EXPECT_TRUE(Reports().empty()) << "nothing was scheduled";

    // The personal meeting's invitation names the room and has no time.
    ModalScript personal;
    personal.Then(
        "the personal meeting's invitation", [&] { return ShownInvitation() != nullptr; },
        [&] {
            text = ShownInvitation()->GetManager().FindControl(L"schedule_meeting_info")->GetText();
            ClickIn(*ShownInvitation(), L"btn_close_invite");
        });
    // Called on the group directly; the personal meeting's text has no time line and no password.
    Group().ShowMeetingInvitation(kPersonal);
    EXPECT_TRUE(personal.Done());
    EXPECT_EQ(text, L"Ann invites you to a meeting on Talvero\n\n"
                    L"Meeting Topic：AnnPrivate meeting room\n\n"
                    L"Click the link to join the meetingAnn's Personal Meeting Room\n"
                    L"https://web.talvero.test/meeting/j/5550001111\n\n"
                    L"Meeting ID: 5550001111\n");
    // A meeting the service does not find: the window opens empty.
    ModalScript unknown;
    unknown.Then(
        "the invitation of an unknown meeting", [&] { return ShownInvitation() != nullptr; },
        [&] {
            text = ShownInvitation()->GetManager().FindControl(L"schedule_meeting_info")->GetText();
            ClickIn(*ShownInvitation(), L"btn_close_invite");
        });
    // 777 is listed by the service but found by no lookup, so the invitation opens with empty
    // text.
    Group().ShowMeetingInvitation(777);
    EXPECT_TRUE(unknown.Done());
    EXPECT_EQ(text, L"");
}

TEST_F(ScheduleListTest, EnterJoinsTheListedMeetingAndTheWindowGoes)
{
    Open(UILanguage_English);
    ASSERT_FALSE(HasFatalFailure());
    CPUserItemEx* row = RowOf(kWeekly);
    ASSERT_NE(row, nullptr);
    const HWND hwnd = window->GetHWND();
    // Enter hands the meeting's number and password to the fake application's direct join, then
    // destroys the schedule window.
    Notify(row->GetEnterButton());
    EXPECT_EQ(fake->calls, std::vector<std::wstring>{L"JoinMeetingDirectly(8612340001, 1234)"});
    EXPECT_FALSE(IsWindow(hwnd));
    // Released with the window.
    EXPECT_EQ(ZOVIDER::SimScheduleItemCount(ZOVIDER::SIM_ITEMS_MADE),
              ZOVIDER::SimScheduleItemCount(ZOVIDER::SIM_ITEMS_DESTROYED));
}

TEST_F(ScheduleListTest, EnteringAMeetingTheServiceNoLongerFindsDoesNothing)
{
    Open(UILanguage_English);
    ASSERT_FALSE(HasFatalFailure());
    CPUserItemEx* row = RowOf(kOpen);
    ASSERT_NE(row, nullptr);
    // The next FindMeetingItem fails with an invalid-parameter error, so the row's meeting can no
    // longer be looked up when Enter is clicked.
    ZOVIDER::SimFailCall(L"FindMeetingItem", ZOVIDER::SDKERR_INVALID_PARAMETER, 1);
    Notify(row->GetEnterButton());
    // No join is attempted, and the window stays open.
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(IsWindow(window->GetHWND()));
}
