// The schedule window with a layout that holds every control its controller
// looks up beyond the shipped ones, its pop-ups, and its release of the SDK's items.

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
#include "support/TestLayouts.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace scheduletest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

// Fixture for the full test layout. Pages the window would open are recorded in opened, so no
// browser is launched.
class ScheduleOptionsTest : public ScheduleWindowTest {
protected:
    void OpenFullForm(UILanguage language = UILanguage_English)
    {
        Open(language, kScheduleLayoutFull);
        ASSERT_FALSE(HasFatalFailure());
        // The page opener is replaced with a recorder, so tests see the URLs directly.
        Group().SetPageOpener([this](const wchar_t* url) { opened.push_back(url); });
        // Switches to the form page before any date is set.
        Click(L"switch_to_edit_page_btn");
        SYSTEMTIME day{};
        GetLocalTime(&day);
        // The date moves one year past today, so the form's start lies ahead however the clock
        // stands when the test runs.
        day.wYear = static_cast<WORD>(day.wYear + 1);
        ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->SetTime(day);
    }
    DuiLib::CCheckBoxUI* Box(const wchar_t* name) { return ControlOf<DuiLib::CCheckBoxUI>(name); }
    // Saves, closes the invitation that follows and returns the new meeting.
    MeetingItem* ScheduleForReal()
    {
        // Records the numbers listed before saving, so afterwards the new meeting is the one row
        // not among them.
        std::vector<UINT64> before;
        for (CPUserItemEx* row : Rows())
            before.push_back(row->GetMeetingNumber());
        ModalScript script;
        // The invitation that follows a save is closed with WM_CLOSE while pumping; the waits
        // before and after it let the save's and the list's events arrive.
        script.Then(
            "the invitation",
            [&] { return Group().GetInvitationWindow() && IsWindowVisible(Group().GetInvitationWindow()->GetHWND()); },
            [&] { SendMessageW(Group().GetInvitationWindow()->GetHWND(), WM_CLOSE, 0, 0); });
        Click(L"btn_schedule");
        WaitForEvents();
        PumpUntil([&] { return script.Done(); }, 10000, "the invitation to close");
        WaitForEvents();
        for (CPUserItemEx* row : Rows()) {
            if (std::find(before.begin(), before.end(), row->GetMeetingNumber()) == before.end())
                return Group().Workflow().FindMeetingItem(row->GetMeetingNumber());
        }
        // A save that added no row fails the test and returns null; HostsOf accepts null and gives
        // an empty list.
        ADD_FAILURE() << "no new meeting in the list";
        return nullptr;
    }
    static std::vector<std::wstring> HostsOf(MeetingItem* meeting)
    {
        std::vector<std::wstring> hosts;
        IList<IAlternativeHostInfo*>* list = meeting ? meeting->GetOptions()->GetAlternativeHosts() : nullptr;
        for (int i = 0; list && i < list->GetCount(); ++i)
            hosts.push_back(list->GetItem(i) ? list->GetItem(i)->GetEmail() : L"<null>");
        return hosts;
    }

    std::vector<std::wstring> opened;
};

}  // namespace

TEST_F(ScheduleOptionsTest, AlternativeHostsGoToTheServiceAsTyped)
{
    OpenFullForm();
    ASSERT_FALSE(HasFatalFailure());
    std::wstring many;
    std::vector<std::wstring> manyHosts;
    // Five hundred addresses joined by ';' make one long entry, which must arrive whole and in
    // order.
    for (int i = 0; i < 500; ++i) {
        manyHosts.push_back(L"host" + std::to_wstring(i) + L"@talvero.test");
        many += (i ? L";" : L"") + manyHosts.back();
    }
    const struct {
        std::wstring typed;
        std::vector<std::wstring> stored;
    } cases[] = {
        {L"a;;b;", {L"a", L"", L"b"}},
        {L"", {}},
        {many, manyHosts},
        {L"名字@例子.测试;josé@exämple.test", {L"名字@例子.测试", L"josé@exämple.test"}},
    };
    for (const auto& c : cases) {
        // The trace holds at most the first 40 characters, so the long case stays readable.
        SCOPED_TRACE(Utf8(c.typed.substr(0, 40)));
        ControlOf<DuiLib::CRichEditUI>(L"edit_set_alt_hosts")->SetText(c.typed);
        // Each case saves a separate new meeting and compares the alternative hosts the SDK stored
        // for it.
        EXPECT_EQ(HostsOf(ScheduleForReal()), c.stored);
    }
}

TEST_F(ScheduleOptionsTest, OptionsAreWrittenOnlyWhereTheAccountMaySetThem)
{
    OpenFullForm();
    ASSERT_FALSE(HasFatalFailure());
    Box(L"option_use_PMI")->SetCheckBoxChecked(true);
    Box(L"option_enable_waiting_room")->SetCheckBoxChecked(true);
    Box(L"option_enable_meeting_to_public")->SetCheckBoxChecked(true);
    Box(L"recurring_meeting")->SetCheckBoxChecked(true);
    // CanSetWaitingRoom answers 0 for one call, so the waiting room must not be written even
    // though its box is checked.
    SimSetOutcome(L"CanSetWaitingRoom", 0, 1);
    SimClearCallLog();
    MeetingItem* meeting = ScheduleForReal();
    ASSERT_NE(meeting, nullptr);
    bool locked = false;
    // locked is an out parameter the getters fill; only their on or off result is checked here.
    EXPECT_TRUE(meeting->GetOptions()->IsPersonalMeetingNumberUsed(locked));
    EXPECT_TRUE(meeting->GetOptions()->IsPublicListOn(locked));
    EXPECT_FALSE(meeting->GetOptions()->IsWaitingRoomOn(locked)) << "the account may not";
    EXPECT_FALSE(meeting->IsRecurring()) << "a new meeting is never recurring";
    EXPECT_EQ(Calls({L"ScheduleItem.SetWaitingRoom"}), std::vector<std::wstring>{});
    // Telephone or both: the first the account may use, both before the computer's.
    SimFailCall(L"CheckAudioType", SDKERR_NO_PERMISSION, 1);
    int audio = 0;
    // With one CheckAudioType refused, this second new meeting is stored with computer audio.
    ScheduleForReal()->GetAudio()->GetAudioType(audio);
    EXPECT_EQ(audio, MEETING_AUDIO_COMPUTER);
}

TEST_F(ScheduleOptionsTest, AnEditOfAMeetingShowsAndWritesBackWhatTheFormHolds)
{
    OpenFullForm();
    ASSERT_FALSE(HasFatalFailure());
    // Loading kWeekly fills the form from the stored meeting. Because it is recurring, the
    // recurring panel replaces the start-time panel, and the start shows only its date.
    Group().LoadMeetingForEdit(kWeekly);
    EXPECT_TRUE(Box(L"recurring_meeting")->IsCheckBoxChecked());
    EXPECT_FALSE(Shown(L"start_time_panel"));
    EXPECT_TRUE(Shown(L"recurring_meeting_panel"));
    EXPECT_EQ(Text(L"start_time"), L"2030-06-14");
    // The stored telephone audio and join-before-host setting select these options, and the stored
    // password fills and shows its edit.
    EXPECT_TRUE(ControlOf<DuiLib::COptionUI>(L"option_telephone")->IsSelected());
    EXPECT_TRUE(ControlOf<DuiLib::COptionUI>(L"option_host_open")->IsSelected());
    EXPECT_TRUE(ControlOf<DuiLib::COptionUI>(L"option_attendee_close")->IsSelected());
    EXPECT_TRUE(Box(L"option_set_meeting_pwd")->IsCheckBoxChecked());
    EXPECT_EQ(Text(L"edit_set_meeting_pwd"), L"1234");
    EXPECT_TRUE(Shown(L"edit_set_meeting_pwd"));
    // The missing host leaves no separator behind.
    EXPECT_EQ(Text(L"edit_set_alt_hosts"), L"bo@talvero.test;cy@talvero.test");
    SaveWindowScreenshot(window->GetHWND(), L"window-schedule-full-test-layout.png");

    // Join before host off; the password and the audio as the form has them.
    Box(L"option_enable_join_before_host")->SetCheckBoxChecked(false);
    Box(L"option_set_meeting_pwd")->SetCheckBoxChecked(false);
    ControlOf<DuiLib::COptionUI>(L"option_both")->SetOptionSelected(true);
    ModalScript script;
    script.Then(
        "the invitation",
        [&] { return Group().GetInvitationWindow() && IsWindowVisible(Group().GetInvitationWindow()->GetHWND()); },
        [&] { SendMessageW(Group().GetInvitationWindow()->GetHWND(), WM_CLOSE, 0, 0); });
    // Saving an edit writes back under the same number, so the stored item is looked up by kWeekly
    // afterwards.
    Click(L"btn_schedule");
    WaitForEvents();
    PumpUntil([&] { return script.Done(); }, 10000, "the invitation to close");
    MeetingItem* stored = Group().Workflow().FindMeetingItem(kWeekly);
    bool locked = false;
    EXPECT_FALSE(stored->GetOptions()->IsJoinBeforeHostOn(locked));
    EXPECT_FALSE(stored->GetOptions()->IsPasswordOn(locked));
    // The edit keeps the meeting recurring as loaded.
    EXPECT_TRUE(stored->IsRecurring());
    int audio = 0;
    stored->GetAudio()->GetAudioType(audio);
    EXPECT_EQ(audio, MEETING_AUDIO_BOTH);
    // The hosts saved back have no gap where the null host was.
    EXPECT_EQ(HostsOf(stored), (std::vector<std::wstring>{L"bo@talvero.test", L"cy@talvero.test"}));
}

TEST_F(ScheduleOptionsTest, TheListsChoiceAndItsButtonsReachTheirControls)
{
    Open(UILanguage_English, kScheduleLayoutFull);
    ASSERT_FALSE(HasFatalFailure());
    // The last row's start stays in start_time; the chosen row's number shows.
    EXPECT_EQ(Text(L"start_time"), L"2030-06-14 09:00");
    auto* list = ControlOf<DuiLib::CListUI>(L"meeting_id_list");
    // Selecting the list's second item writes that row's number into input_meeting_id.
    list->SelectItem(1, false, true);
    EXPECT_EQ(Text(L"input_meeting_id"), L"8612340001");
    SimClearCallLog();
    // Here the edit and delete buttons do nothing: no edit mode, no SDK call and no message box.
    Click(L"btn_edit_meeting");
    Click(L"btn_delete_meeting");
    EXPECT_FALSE(Group().IsEditMode());
    EXPECT_EQ(Calls({L"DeleteMeeting", L"CreateEditItem"}), std::vector<std::wstring>{});
    EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{});
}

TEST_F(ScheduleOptionsTest, ThePublicListOpensOnlyASecureAddress)
{
    OpenFullForm();
    ASSERT_FALSE(HasFatalFailure());
    // The public-list button shows only while the public option is on.
    EXPECT_FALSE(Shown(L"view_public_list_btn"));
    Click(L"option_enable_meeting_to_public");
    EXPECT_TRUE(Shown(L"view_public_list_btn"));
    Click(L"view_public_list_btn");
    EXPECT_EQ(opened, std::vector<std::wstring>{L"https://meeting.talvero.test/public"});
    // The box is set checked first, so the click after it turns the option off and hides the
    // button again.
    Box(L"option_enable_meeting_to_public")->SetCheckBoxChecked(true);
    Click(L"option_enable_meeting_to_public");
    EXPECT_FALSE(Shown(L"view_public_list_btn"));

    // Without a schedule item: the schedule's failure.
    opened.clear();
    Close();
    // CreateScheduleItem fails for the next two calls, so the reopened form has no schedule item,
    // and the button reports the schedule failure instead of opening a page.
    SimFailCall(L"CreateScheduleItem", SDKERR_WRONG_USAGE, 2);
    OpenFullForm();
    Click(L"view_public_list_btn");
    EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{L"Talvero|Failed to schedule a meeting"});
    EXPECT_EQ(opened, std::vector<std::wstring>{});

    // An address that the settings' cloud recordings would not open is not
    // opened here either: a blank or a quote would hand the browser more.
    for (const wchar_t* domain : {L"https://meeting.talvero.test/a b", L"https://meeting.talvero.test/\" --x"}) {
        SCOPED_TRACE(Utf8(domain));
        Close();
        // Each domain needs a fresh SDK: clean up, start again with that domain, authenticate and
        // sign in, and only then reopen the form.
        sdk.Cleanup();
        InitSdk(domain);
        Authenticate();
        SignIn();
        OpenFullForm();
        ASSERT_FALSE(HasFatalFailure());
        Click(L"option_enable_meeting_to_public");
        Click(L"view_public_list_btn");
        // Neither address is opened, and no box explains why.
        EXPECT_EQ(opened, std::vector<std::wstring>{});
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{});
    }
}

TEST_F(ScheduleOptionsTest, TheDialInPickerEditsTheItemInUseAndIsMadeAnewEachTime)
{
    OpenFullForm();
    ASSERT_FALSE(HasFatalFailure());
    Click(L"edit_dial_in_country_btn");
    CDialInCountryUIMgr* picker = Group().GetDialInPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->GetHWND(), nullptr);
    // With no edit loaded, the picker edits the group's new-meeting item.
    EXPECT_EQ(picker->GetMeetingItem(), Group().GetScheduleItem());
    EXPECT_EQ(WindowText(picker->GetHWND()), L"Select a global dialing country or region");
    EXPECT_EQ(ClientRect(picker->GetHWND()).right, 440);
    EXPECT_EQ(ClientRect(picker->GetHWND()).bottom, 360);
    DuiLib::WindowUiManager& manager = picker->GetManager();
    auto* list = manager.FindControlOf<DuiLib::CContainerUI>(L"select_dial_in_country_list");
    ASSERT_NE(list, nullptr);
    // The picker builds six country checkboxes.
    EXPECT_EQ(list->GetCount(), 6);
    const auto country = [&](const wchar_t* name) {
        return DuiLib::ControlAs<DuiLib::CCheckBoxUI>(DuiLib::WindowUiManager::FindSubControlByName(list, name));
    };
    country(L"China")->SetCheckBoxChecked(true);
    country(L"Germany")->SetCheckBoxChecked(true);
    // The edit lists the checked countries one per line, each followed by a newline.
    EXPECT_EQ(manager.FindControl(L"show_country_edit")->GetText(), L"China\nGermany\n");
    manager.FindControlOf<DuiLib::CCheckBoxUI>(L"free_phone_chk")->SetCheckBoxChecked(true);
    SaveWindowScreenshot(picker->GetHWND(), L"window-dial-in-picker.png");
    SimClearCallLog();
    // Saving writes each checked country and then the toll-free flag to the schedule item, in that
    // order.
    Notify(manager.FindControl(L"modify_btn"));
    EXPECT_EQ(Calls({L"ScheduleItem.AddSelectedCountry", L"ScheduleItem.SetTollFreeIncluded"}),
              (std::vector<std::wstring>{L"ScheduleItem.AddSelectedCountry(item=2, value=China)",
                                         L"ScheduleItem.AddSelectedCountry(item=2, value=Germany)",
                                         L"ScheduleItem.SetTollFreeIncluded(item=2, value=true)"}));
    EXPECT_NE(Group().GetDialInPicker(), picker) << "a fresh picker after a change";
    PumpUntilSettled();

    // Opened again: the item's countries as saved.
    Click(L"edit_dial_in_country_btn");
    picker = Group().GetDialInPicker();
    list = picker->GetManager().FindControlOf<DuiLib::CContainerUI>(L"select_dial_in_country_list");
    // country reads list by reference, and list now points at the reopened picker, so these checks
    // see the new window.
    EXPECT_TRUE(country(L"China")->IsCheckBoxChecked());
    EXPECT_FALSE(country(L"Japan")->IsCheckBoxChecked());
    // Closing with the frame only hides it.
    SendMessageW(picker->GetHWND(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(picker->GetHWND()));
    EXPECT_FALSE(IsWindowVisible(picker->GetHWND()));

    // An edit: the picker is the edit item's, and goes when that item goes.
    Click(L"edit_dial_in_country_btn");
    const HWND newMeetingPicker = Group().GetDialInPicker()->GetHWND();
    // Loading an edit destroys the picker that belonged to the new-meeting item.
    Group().LoadMeetingForEdit(kWeekly);
    EXPECT_FALSE(IsWindow(newMeetingPicker));
    Click(L"edit_dial_in_country_btn");
    picker = Group().GetDialInPicker();
    EXPECT_EQ(picker->GetMeetingItem(), Group().GetEditItem());
    list = picker->GetManager().FindControlOf<DuiLib::CContainerUI>(L"select_dial_in_country_list");
    EXPECT_TRUE(country(L"Japan")->IsCheckBoxChecked());
    const HWND editPicker = picker->GetHWND();
    // Cancelling the edit destroys its picker.
    Click(L"btn_cancel");
    EXPECT_FALSE(IsWindow(editPicker)) << "leaving the edit takes its picker away";
    // With the window gone no picker reaches the items.
    Click(L"edit_dial_in_country_btn");
    const HWND last = Group().GetDialInPicker()->GetHWND();
    // Close destroys the last picker together with the window.
    Close();
    EXPECT_FALSE(IsWindow(last));
}

TEST_F(ScheduleOptionsTest, TheInterpretationNoticeShowsBesideTheCursorOneAtATime)
{
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        const bool english = IsEnglish(language);
        SCOPED_TRACE(english ? "English" : "Chinese");
        Open(language);
        ASSERT_FALSE(HasFatalFailure());
        Click(L"switch_to_edit_page_btn");
        // The cursor is placed at (400, 300), and the popup opens 10 pixels right and 32 up from
        // it, at 410 and 268.
        SetCursorPos(400, 300);
        Click(L"btn_language_interpreter_notice");
        CLanguageInterpretationMgr* first = Group().GetInterpretationPopup();
        ASSERT_NE(first, nullptr);
        const HWND firstWindow = first->GetHWND();
        EXPECT_EQ(GetWindow(firstWindow, GW_OWNER), window->GetHWND());
        EXPECT_EQ(WindowClassName(firstWindow), kPopupWindowClass);
        const RECT placed = WindowRect(firstWindow);
        EXPECT_EQ(placed.left, 410);
        EXPECT_EQ(placed.top, 268);
        // The popup is 250 wide in English and 220 in Chinese; it is 66 high in both.
        EXPECT_EQ(placed.right - placed.left, english ? 250 : 220);
        EXPECT_EQ(placed.bottom - placed.top, 66);
        EXPECT_EQ(first->GetManager().FindControl(L"notice_contact")->GetText(),
                  english ? L"please contact 400-800-1234 to activate it." : L"功能入口，请联系400-800-1234");
        SaveWindowScreenshot(firstWindow,
                             english ? L"window-interpretation-notice-en.png" : L"window-interpretation-notice-zh.png");
        // A second click replaces the popup: the first window is destroyed, and a new one takes
        // its place.
        Click(L"btn_language_interpreter_notice");
        EXPECT_FALSE(IsWindow(firstWindow));
        ASSERT_NE(Group().GetInterpretationPopup(), nullptr);
        // The mouse leaving the schedule window hides it.
        SendMessageW(window->GetHWND(), WM_MOUSELEAVE, 0, 0);
        EXPECT_FALSE(IsWindowVisible(Group().GetInterpretationPopup()->GetHWND()));
    }
}

TEST_F(ScheduleOptionsTest, TheWindowsEndReleasesEveryItemAndTheSdksCleanUpLeavesNothingToReach)
{
    OpenFullForm();
    ASSERT_FALSE(HasFatalFailure());
    Group().LoadMeetingForEdit(kOpen);
    EXPECT_NE(Group().GetEditItem(), nullptr);
    // Destroying the native window releases the schedule item, the edit item and the menu, and the
    // SDK counts as many items destroyed as it made.
    DestroyWindow(window->GetHWND());
    EXPECT_EQ(Group().GetScheduleItem(), nullptr);
    EXPECT_EQ(Group().GetEditItem(), nullptr);
    EXPECT_EQ(Group().GetMenu(), nullptr);
    EXPECT_EQ(SimScheduleItemCount(SIM_ITEMS_MADE), 3);
    EXPECT_EQ(SimScheduleItemCount(SIM_ITEMS_DESTROYED), 3);
    // The controller is deleted only after its HWND is gone.
    window.reset();

    // The SDK cleaned up under an open window: its items are forgotten, not used.
    OpenFullForm();
    // Cleaning up the SDK under an open window drops the group's schedule item, so saving reports
    // the schedule failure.
    sdk.Cleanup();
    EXPECT_EQ(Group().GetScheduleItem(), nullptr);
    Click(L"btn_schedule");
    EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{L"Talvero|Failed to schedule a meeting"});
    // After the cleanup, the workflow's list request returns result 7, and no lookup finds a
    // meeting.
    EXPECT_EQ(Group().Workflow().RequestMeetingList(), static_cast<SDKResult>(7));
    EXPECT_EQ(Group().Workflow().FindMeetingItem(kOpen), nullptr);
    Close();
}
