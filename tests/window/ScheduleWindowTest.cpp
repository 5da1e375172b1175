/*
 * Tests the schedule window through the ScheduleWindowTest fixture: its list rows, the new-meeting
 * form's defaults, times taken from an injected clock, scheduling with its modal invitation and
 * usage report, a report server that never answers, an invitation that cannot be shown, editing,
 * and refused edits. Tests click controls by name, pump until events arrive, and read what reached
 * the simulated SDK from its call log, matching setter writes with HasWrite. The invitation runs
 * modally over the window, so each test that expects one registers a ModalScript step before the
 * click that leads to it. That step reads and closes the invitation while the modal loop pumps.
 * RefusedWindows blocks creation of a window by its title, which makes the invitation fail.
 */
#include <windows.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "ScheduleHarness.h"
#include "schedule/ScheduleErrorText.h"
#include "sdk/MeetingInvitationText.h"
#include "support/ModalScript.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestLayouts.h"
#include "support/TestPaths.h"
#include "support/TestText.h"
#include "support/WindowFind.h"

using namespace scheduletest;
using namespace talvero::test;
using ZOVIDER::SimClearCallLog;

namespace {

// Returns the day after today's local date, with its time fields left zero. mktime normalizes a
// day one past the month's end, so June 30 becomes July 1 and December 31 becomes January 1 of the
// next year. Noon with tm_isdst -1 lets mktime settle daylight saving itself, and a one-hour shift
// at noon cannot change the date.
SYSTEMTIME Tomorrow()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    tm local{};
    local.tm_year = now.wYear - 1900;
    local.tm_mon = now.wMonth - 1;
    local.tm_mday = now.wDay + 1;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    _mktime64(&local);
    SYSTEMTIME day{};
    day.wYear = static_cast<WORD>(local.tm_year + 1900);
    day.wMonth = static_cast<WORD>(local.tm_mon + 1);
    day.wDay = static_cast<WORD>(local.tm_mday);
    return day;
}

// Builds a local time with seconds, milliseconds and weekday zero. Hour and minute default to
// noon, which the cases use for dates whose time does not matter.
SYSTEMTIME LocalTime(WORD year, WORD month, WORD day, WORD hour = 12, WORD minute = 0)
{
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    return time;
}

// Year, month and day only, so date checks ignore whatever time a date control or clock carries.
std::vector<int> DateOf(const SYSTEMTIME& time)
{
    return {time.wYear, time.wMonth, time.wDay};
}

// The format takes year, month and day in that order. The default gives 2030-06-14; the invitation
// test passes the window's Chinese date format instead.
std::wstring DayText(const SYSTEMTIME& day, const wchar_t* format = L"%04u-%02u-%02u")
{
    wchar_t text[32];
    swprintf(text, 32, format, day.wYear, day.wMonth, day.wDay);
    return text;
}

// The usage report's payload: standard base64 of its JSON.
std::string Decoded(std::string payload)
{
    // The payload arrives in the standard alphabet with padding, while Base64UrlDecode takes the
    // URL alphabet without it. So '+' becomes '-', '/' becomes '_', and every '=' is dropped:
    // "ab+/==" turns into "ab-_".
    std::replace(payload.begin(), payload.end(), '+', '-');
    std::replace(payload.begin(), payload.end(), '/', '_');
    payload.erase(std::remove(payload.begin(), payload.end(), '='), payload.end());
    return Base64UrlDecode(payload);
}

// The invitation window of the schedule window while it runs modally.
CMeetingInvitedMgr* ShownInvitation(CSDKSheduleMeetingUIGroup& group)
{
    // Null unless the invitation object exists, has a window, and that window is visible. This
    // makes it a script condition that fires only once the invitation is on screen.
    CMeetingInvitedMgr* invitation = group.GetInvitationWindow();
    return invitation && invitation->GetHWND() && IsWindowVisible(invitation->GetHWND()) ? invitation : nullptr;
}

DuiLib::CControlUI* ControlIn(DuiLib::CWindowWnd* window, const wchar_t* name)
{
    // Null for a window that is not a CWindowBase, and also when the control is not found.
    auto* base = dynamic_cast<CWindowBase*>(window);
    return base ? base->GetManager().FindControl(name) : nullptr;
}

void ClickIn(CWindowBase& window, const wchar_t* name)
{
    DuiLib::CControlUI* control = window.GetManager().FindControl(name);
    // On failure, the assertion records the control's name and returns from this helper only, not
    // from the calling test.
    ASSERT_NE(control, nullptr) << Utf8(name);
    Notify(control);
}

// A write to an item in the call log: "ScheduleItem.<operation>(item=<n>, <value>)".
bool HasWrite(const std::vector<std::wstring>& log, const std::wstring& operation, const std::wstring& value)
{
    // Matches entries such as ScheduleItem.SetDurationMinutes(item=3, value=90) for operation
    // SetDurationMinutes and value "value=90". The item number between the two parts is not
    // checked.
    return std::any_of(log.begin(), log.end(), [&](const std::wstring& entry) {
        return entry.starts_with(L"ScheduleItem." + operation + L"(item=") && entry.ends_with(L", " + value + L")");
    });
}

// While it lives, no window with the title can be made on this thread.
class RefusedWindows {
public:
    // Stores the title in the static field the hook reads, then hooks window creation on the
    // calling thread only. All instances share that title, so only one can be in use at a time.
    explicit RefusedWindows(std::wstring title)
    {
        title_ = std::move(title);
        hook_ = SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
    }
    // Unhooking on destruction ends the refusal with the scope. Copies are deleted, so the hook is
    // removed exactly once.
    ~RefusedWindows() { UnhookWindowsHookEx(hook_); }
    RefusedWindows(const RefusedWindows&) = delete;
    RefusedWindows& operator=(const RefusedWindows&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        // A CBT hook that returns nonzero for HCBT_CREATEWND stops the window from being created.
        // Every other code and title passes on to the next hook.
        if (code == HCBT_CREATEWND) {
            const wchar_t* name = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->lpszName;
            // lpszName can be a resource ordinal instead of a string; IS_INTRESOURCE detects that
            // before the comparison reads it.
            if (name && !IS_INTRESOURCE(name) && title_ == name)
                return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Static because the hook procedure is a static callback with no instance to reach.
    static inline std::wstring title_;
    HHOOK hook_ = nullptr;
};

}  // namespace

TEST_F(ScheduleWindowTest, OpensOnItsListWithARowForEachMeetingTheServiceFinds)
{
    // The window's own clock, which does not turn the hour while the test runs.
    clock = [] { return LocalTime(2030, 6, 14, 9, 10); };
    // Both languages share the fixed clock, so the personal meeting's start is 10:00 in each, the
    // next full hour after 09:10.
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        const bool english = IsEnglish(language);
        SCOPED_TRACE(english ? "English" : "Chinese");
        Open(language);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(ShownPage(), L"edit_meeting_panel");
        EXPECT_EQ(WindowText(window->GetHWND()), english ? L"Schedule Meeting List" : L"预定会议列表");
        EXPECT_EQ(WindowClassName(window->GetHWND()), kMainWindowClass);
        const RECT client = ClientRect(window->GetHWND());
        // The list window's client area is 380 by 590 pixels in both languages.
        EXPECT_EQ(client.right, 380);
        EXPECT_EQ(client.bottom, 590);

        // Numbers 0 and 777 are listed but found by nobody: no row.
        std::vector<UINT64> numbers;
        for (CPUserItemEx* row : Rows())
            numbers.push_back(row->GetMeetingNumber());
        // Rows keep the service's order, and the largest number, the maximum UINT64, still gets a
        // row.
        EXPECT_EQ(numbers, (std::vector<UINT64>{kPersonal, kWeekly, kOpen, kShortPassword, kBadTime, kLargest}));

        const auto rowText = [&](UINT64 number, const wchar_t* name) {
            CPUserItemEx* row = RowOf(number);
            DuiLib::CControlUI* control = row ? DuiLib::WindowUiManager::FindSubControlByName(row, name) : nullptr;
            // A missing row or field yields a marker text, so the failed comparison names the gap
            // instead of crashing.
            return control ? control->GetText() : L"<missing>";
        };
        EXPECT_EQ(rowText(kWeekly, L"meeting_topic"), L"Weekly sync");
        EXPECT_EQ(rowText(kWeekly, L"meeting_number"), L"8612340001");
        EXPECT_EQ(rowText(kWeekly, L"meeting_start_time"), english ? L"2030-06-14 09:00" : L"2030年06月14 09:00");
        EXPECT_EQ(rowText(kLargest, L"meeting_number"), L"18446744073709551615");
        // A start the local time cannot show leaves the row without one.
        EXPECT_EQ(rowText(kBadTime, L"meeting_start_time"), L"");
        // The personal meeting is named after its owner and starts at the next full hour.
        EXPECT_EQ(rowText(kPersonal, L"meeting_topic"), english ? L"Ann's Private meeting room" : L"Ann个人会议室");
        EXPECT_EQ(rowText(kPersonal, L"meeting_start_time"), english ? L"2030-06-14 10:00" : L"2030年06月14 10:00");
        EXPECT_TRUE(RowOf(kPersonal)->IsPersonalMeeting());
        EXPECT_EQ(RowOf(kWeekly)->GetMeetingPassword(), L"1234");
        SaveWindowScreenshot(window->GetHWND(),
                             english ? L"window-schedule-list-en.png" : L"window-schedule-list-zh.png");
    }
}

TEST_F(ScheduleWindowTest, TheNewMeetingFormStartsWithTheNamesTopicTheNextFullHourAndFortyFiveMinutes)
{
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        const bool english = IsEnglish(language);
        SCOPED_TRACE(english ? "English" : "Chinese");
        Open(language);
        ASSERT_FALSE(HasFatalFailure());
        // The form's fields from before go.
        Group().SetHostVideoOn(true);
        ControlOf<DuiLib::CCheckBoxUI>(L"option_mute_meeting")->SetCheckBoxChecked(true);
        // The form's own clock, which does not turn the hour while the test runs.
        Group().SetClock([] { return LocalTime(2030, 6, 14, 9, 10); });
        Click(L"switch_to_edit_page_btn");
        EXPECT_EQ(ShownPage(), L"schedule_meeting_panel");
        EXPECT_EQ(WindowText(window->GetHWND()), english ? L"Schedule Meeting" : L"预定会议");
        EXPECT_EQ(Text(L"topic_text"), english ? L"Ann's Talvero" : L"Ann的鹭汀云会议");
        EXPECT_EQ(Text(L"meeting_hours"), L"0");
        EXPECT_EQ(Text(L"meeting_min"), L"45");
        EXPECT_EQ(Text(L"btn_schedule"), english ? L"Save" : L"保存");
        // At 09:10 the next full hour; after 23:00 see the test below.
        EXPECT_EQ(ControlOf<DuiLib::CComboUI>(L"duration_hours")->GetCurSel(), 20);
        EXPECT_EQ(Text(L"duration_hours"), L"10:00");
        EXPECT_FALSE(Group().IsHostVideoOn());
        EXPECT_FALSE(Group().IsAttendeeVideoOn());
        // In each pair, the chosen option shows the check image and the other option the unchecked
        // image. With host video off, the close button is the checked one.
        EXPECT_EQ(ControlOf<DuiLib::CButtonUI>(L"btn_host_close")->GetNormalImage(), Group().GetCheckImage());
        EXPECT_EQ(ControlOf<DuiLib::CButtonUI>(L"btn_host_open")->GetNormalImage(), Group().GetNoCheckImage());
        EXPECT_FALSE(ControlOf<DuiLib::CCheckBoxUI>(L"option_mute_meeting")->IsCheckBoxChecked());
        EXPECT_FALSE(Shown(L"btn_enable_waiting_room"));
        // The video choices are files beside the executable.
        EXPECT_EQ(GetFileAttributesW(Group().GetCheckImage().c_str()) != INVALID_FILE_ATTRIBUTES, true);
        EXPECT_EQ(GetFileAttributesW(Group().GetNoCheckImage().c_str()) != INVALID_FILE_ATTRIBUTES, true);
        SaveWindowScreenshot(window->GetHWND(),
                             english ? L"window-schedule-form-en.png" : L"window-schedule-form-zh.png");

        // The host's and attendee's choices behave as radio buttons.
        Click(L"btn_host_open");
        Click(L"btn_host_close");
        EXPECT_FALSE(Group().IsHostVideoOn());
        EXPECT_EQ(ControlOf<DuiLib::CButtonUI>(L"btn_host_close")->GetNormalImage(), Group().GetCheckImage());
        Click(L"btn_attendee_open");
        EXPECT_TRUE(Group().IsAttendeeVideoOn());
        EXPECT_EQ(ControlOf<DuiLib::CButtonUI>(L"btn_attendee_open")->GetNormalImage(), Group().GetCheckImage());

        // Cancel goes back to the list.
        Click(L"btn_cancel");
        EXPECT_EQ(ShownPage(), L"edit_meeting_panel");
    }
}

// Every time the window shows or checks is its clock's, so that no test
// depends on the hour it runs at: the personal meeting's next full hour (also
// at 23:00, where the day ends), the new meeting's date and the time the
// full layout shows with it, and the check of a start in the past.
TEST_F(ScheduleWindowTest, EveryTimeTheWindowReckonsIsItsClocks)
{
    const struct {
        SYSTEMTIME now;
        const wchar_t* personal;
        const wchar_t* formTime;
    } cases[] = {
        {LocalTime(2030, 6, 14, 9, 10), L"2030-06-14 10:00", L"2030-06-14 09:10:00"},
        {LocalTime(2031, 1, 31, 23, 30), L"2031-01-31 23:00", L"2031-01-31 23:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.formTime));
        // The clock captures the case by reference. The case outlives each pass's window, which
        // closes at the end of the pass.
        clock = [&c] { return c.now; };
        // The full layout shows the start_time field that is checked below.
        Open(UILanguage_English, kScheduleLayoutFull);
        ASSERT_FALSE(HasFatalFailure());
        CPUserItemEx* personal = RowOf(kPersonal);
        ASSERT_NE(personal, nullptr);
        // At 09:10 the personal row starts at 10:00. At 23:30 the table expects 23:00 of the same
        // day.
        EXPECT_EQ(DuiLib::WindowUiManager::FindSubControlByName(personal, L"meeting_start_time")->GetText(),
                  c.personal);
        // The date control starts on the clock's date, whatever day the test actually runs.
        EXPECT_EQ(DateOf(ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->GetTime()), DateOf(c.now));
        Click(L"switch_to_edit_page_btn");
        EXPECT_EQ(Text(L"start_time"), c.formTime);
        // The next full hour of the clock's day (or the day after) is no start
        // in the past: the checks pass, and the service's refusal is told.
        TakeBoxes();
        // Refuses ScheduleMeeting once. Reaching the refusal proves the start passed the past-time
        // check, whose own box would differ. The refusal is lifted right after the click, so the
        // next case starts clean.
        ZOVIDER::SimFailCall(L"ScheduleMeeting", ZOVIDER::SDKERR_WRONG_USAGE, 1);
        Click(L"btn_schedule");
        ZOVIDER::SimFailCall(L"ScheduleMeeting", ZOVIDER::SDKERR_SUCCESS, 0);
        EXPECT_EQ(TakeBoxes(),
                  std::vector<std::wstring>{L"Talvero|" +
                                            GetScheduleErrorText(ScheduleError_ScheduleFailed, UILanguage_English)});
        Close();
    }
}

TEST_F(ScheduleWindowTest, TheNewMeetingStartsAtTheNextFullHourWhichAfter2300IsMidnightOfTheNextDay)
{
    struct Case {
        const char* what;
        SYSTEMTIME now;    // the form's clock
        SYSTEMTIME shown;  // the form's date before
        const wchar_t* start;
        SYSTEMTIME day;  // the form's date after
    };
    // Each case sets a form date and a clock, opens the form, and expects a start slot and a date.
    // At 22:59 the next hour is still 23:00 of the same day. From 23:00 on it is 00:00 of the
    // following day, across month, year and leap-day boundaries.
    const Case cases[] = {
        {"at midnight", LocalTime(2030, 6, 14, 0, 0), LocalTime(2030, 6, 14), L"01:00", LocalTime(2030, 6, 14)},
        {"a minute before 23:00", LocalTime(2030, 6, 14, 22, 59), LocalTime(2030, 6, 14), L"23:00",
         LocalTime(2030, 6, 14)},
        // A start of today would lie in the past, and the form would refuse it.
        {"at 23:00", LocalTime(2030, 6, 14, 23, 0), LocalTime(2030, 6, 14), L"00:00", LocalTime(2030, 6, 15)},
        {"at the month's end", LocalTime(2030, 6, 30, 23, 30), LocalTime(2030, 6, 30), L"00:00", LocalTime(2030, 7, 1)},
        {"at the year's end", LocalTime(2030, 12, 31, 23, 59), LocalTime(2030, 12, 31), L"00:00",
         LocalTime(2031, 1, 1)},
        {"on February 28 of a leap year", LocalTime(2028, 2, 28, 23, 0), LocalTime(2028, 2, 28), L"00:00",
         LocalTime(2028, 2, 29)},
        {"with a later day chosen", LocalTime(2030, 6, 14, 23, 30), LocalTime(2030, 6, 20), L"00:00",
         LocalTime(2030, 6, 20)},
    };
    // One window serves every case. Cancel returns to the list, so each case opens the form
    // afresh.
    Open(UILanguage_English);
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A shown date later than the clock's day is kept, as the last case checks: June 20, with
        // the clock at 23:30 on June 14, stays June 20 at 00:00.
        ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->SetTime(c.shown);
        Group().SetClock([&c] { return c.now; });
        Click(L"switch_to_edit_page_btn");
        EXPECT_EQ(Text(L"duration_hours"), c.start);
        EXPECT_EQ(DateOf(ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->GetTime()), DateOf(c.day));
        Click(L"btn_cancel");
    }
}

TEST_F(ScheduleWindowTest, ScheduleShowsTheWaitingPageThenTheInvitationCopiesItSendsTheReportAndListsTheMeeting)
{
    struct Case {
        UILanguage language;
        const wchar_t* firstLine;
        const wchar_t* topicWord;
        const wchar_t* timeWord;
        const wchar_t* clickWord;
        const wchar_t* idWord;
        const wchar_t* dayFormat;
        const wchar_t* copied;
        const wchar_t* topic;
    };
    // The two languages differ in every label, in the date format, and in the copy button's text
    // after copying.
    const Case cases[] = {
        {UILanguage_English, L"Ann invites you to a meeting on Talvero\n\n", L"Meeting Topic：", L"Meeting Time：",
         L"Click the link to join the meeting", L"Meeting ID: ", L"%04u-%02u-%02u", L"Copied", L"Quarterly planning"},
        {UILanguage_Chinese, L"Ann 邀请您参加季度计划\n\n", L"会议主题：", L"会议时间：", L"点击链接加入", L"会议ID: ",
         L"%04u年%02u月%02u", L"已复制", L"季度计划"},
    };
    for (const Case& c : cases) {
        const bool english = IsEnglish(c.language);
        SCOPED_TRACE(english ? "English" : "Chinese");
        Open(c.language);
        ASSERT_FALSE(HasFatalFailure());
        std::vector<UINT64> before;
        for (CPUserItemEx* row : Rows())
            before.push_back(row->GetMeetingNumber());
        Click(L"switch_to_edit_page_btn");
        ControlOf<DuiLib::CRichEditUI>(L"topic_text")->SetText(c.topic);
        // Tomorrow keeps the start in the future whatever time the test runs; index 20 is the
        // 10:00 slot.
        const SYSTEMTIME day = Tomorrow();
        ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->SetTime(day);
        ControlOf<DuiLib::CComboUI>(L"duration_hours")->SelectItem(20);  // 10:00
        ControlOf<DuiLib::CRichEditUI>(L"meeting_hours")->SetText(L"1");
        // One hour and thirty minutes, so the SDK should get 90 minutes and the invitation should
        // end at 11:30.
        ControlOf<DuiLib::CRichEditUI>(L"meeting_min")->SetText(L"30");
        // Both logs are cleared last, so only the save's requests and calls are checked.
        ClearRequests();
        SimClearCallLog();
        std::wstring shownText, unicodeCopy, buttonAfter, invitationTitle;
        std::string ansiCopy;
        ModalScript script;
        script.Then(
            "the invitation window", [&] { return ShownInvitation(Group()) != nullptr; },
            [&] {
                CMeetingInvitedMgr* invitation = ShownInvitation(Group());
                invitationTitle = WindowText(invitation->GetHWND());
                // The invitation runs modally, so the schedule window is disabled while it shows.
                EXPECT_FALSE(IsWindowEnabled(window->GetHWND())) << "modal over the schedule window";
                shownText = ControlIn(invitation, L"schedule_meeting_info")->GetText();
                SaveWindowScreenshot(invitation->GetHWND(), english ? L"window-scheduled-invitation-en.png"
                                                                    : L"window-scheduled-invitation-zh.png");
                // Copying puts the invitation on the clipboard in both Unicode and ANSI and
                // changes the button's text. All three are read before closing.
                ClickIn(*invitation, L"btn_copy_invite");
                unicodeCopy = ClipboardUnicodeText();
                ansiCopy = ClipboardAnsiText();
                buttonAfter = ControlIn(invitation, L"btn_copy_invite")->GetText();
                ClickIn(*invitation, L"btn_close_invite");
            });
        // The event is delivered once the window pumps again: the waiting page shows until then.
        Click(L"btn_schedule");
        // Checked before any pumping. The save's result has not arrived yet, so the window is
        // still waiting.
        EXPECT_EQ(ShownPage(), L"waiting_panel");
        EXPECT_TRUE(window->IsWaiting());
        EXPECT_TRUE(ControlOf<DuiLib::CGifAnimUI>(L"gif_waiting")->IsPlaying());

        // Events first, then the invitation's modal step, then events again for what follows the
        // close: the refreshed list and the report.
        WaitForEvents();
        PumpUntil([&] { return script.Done(); }, 10000, "the invitation window to close");
        WaitForEvents();

        EXPECT_EQ(invitationTitle, english ? L"Meeting invitation" : L"会议邀请");
        std::vector<UINT64> after;
        for (CPUserItemEx* row : Rows())
            after.push_back(row->GetMeetingNumber());
        // The list is fetched again after the save, and the new meeting is its last row.
        ASSERT_EQ(after.size(), before.size() + 1) << "the list is asked for again";
        const UINT64 number = after.back();
        const std::wstring dayText = DayText(day, c.dayFormat);
        // Start and end share the date, and 10:00 plus 90 minutes ends at 11:30. The meeting's
        // number appears in both the link and the ID line.
        const std::wstring expected = std::wstring(c.firstLine) + c.topicWord + c.topic + L"\n" + c.timeWord + dayText +
                                      L" 10:00 - " + dayText + L" 11:30\n\n" + c.clickWord + c.topic +
                                      L"\nhttps://web.talvero.test/meeting/j/" + std::to_wstring(number) + L"\n\n" +
                                      c.idWord + std::to_wstring(number) + L"\n";
        EXPECT_EQ(shownText, expected);
        EXPECT_EQ(unicodeCopy, expected);
        // The ANSI clipboard text is compared with the expected text converted by the helper, not
        // with the wide text itself.
        EXPECT_EQ(ansiCopy, WideToAnsiString(expected));
        EXPECT_EQ(buttonAfter, c.copied);
        EXPECT_EQ(ShownPage(), L"edit_meeting_panel");
        EXPECT_EQ(Text(L"schedule_meeting_info"), expected);

        // What went to the SDK: the whole form, no alternative hosts written
        // out, the start at 10:00 local time; nothing of the password, whose
        // row the layout hides, so that the item keeps the one it carries.
        const std::vector<std::wstring> writes = Calls({L"ScheduleItem.Set"});
        // 90 is the 1 hour and 30 minutes typed above.
        EXPECT_TRUE(HasWrite(writes, L"SetDurationMinutes", L"value=90"));
        EXPECT_TRUE(HasWrite(writes, L"SetRecurring", L"value=false"));
        EXPECT_TRUE(HasWrite(writes, L"SetAlternativeHosts", L"value="));
        // There is no password write at all, so the item keeps the password it already carries.
        EXPECT_EQ(Calls({L"ScheduleItem.SetPassword"}), std::vector<std::wstring>{});
        EXPECT_TRUE(HasWrite(writes, L"SetAudioType", L"value=8"));
        // The stored start is read back in local time to show that 10:00 was meant locally, on the
        // chosen day.
        ZOVIDER::MeetingItem* stored = Group().Workflow().FindMeetingItem(number);
        ASSERT_NE(stored, nullptr);
        const __time64_t start = stored->GetStartTime();
        tm local{};
        ASSERT_EQ(_localtime64_s(&local, &start), 0);
        EXPECT_EQ(local.tm_hour, 10);
        EXPECT_EQ(local.tm_min, 0);
        EXPECT_EQ(local.tm_mday, day.wDay);

        // Report 289007 once the invitation has closed, its texts as UTF-8.
        const auto reports = Reports();
        // Exactly one report, sent after the invitation closed.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].event, "289007");
        wchar_t reportTime[40];
        swprintf(reportTime, 40, L"%04u/%02u/%02u 10:00", day.wYear, day.wMonth, day.wDay);
        const std::string topicJson = english ? "Quarterly planning" : "\\u5b63\\u5ea6\\u8ba1\\u5212";
        // The whole payload is compared, including its trailing newline. Its time uses slashes,
        // unlike the invitation text.
        EXPECT_EQ(Decoded(reports[0].payload), "{\"aid\":\"" + std::to_string(number) +
                                                   "\",\"appid\":\"rid_iruv\",\"cv\":\"3.1.0\",\"pf\":\"6\",\"rn\":\"" +
                                                   topicJson + "\",\"t\":\"" + Utf8(reportTime) + "\",\"un\":true}\n");
    }
}

// A report server that takes the connection and never answers holds nobody:
// the window goes on as soon as the invitation has closed.
TEST_F(ScheduleWindowTest, ASilentReportServerDoesNotHoldTheWindowOnceTheInvitationHasClosed)
{
    // SilentSettings sends the report to a server that accepts the connection and does not answer.
    Open(UILanguage_English, 0, &SilentSettings());
    ASSERT_FALSE(HasFatalFailure());
    Click(L"switch_to_edit_page_btn");
    ControlOf<DuiLib::CRichEditUI>(L"topic_text")->SetText(L"Quarterly planning");
    ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->SetTime(Tomorrow());
    ControlOf<DuiLib::CComboUI>(L"duration_hours")->SelectItem(20);  // 10:00
    ClearRequests();
    ULONGLONG closed = 0;
    ModalScript script;
    script.Then(
        "the invitation window", [&] { return ShownInvitation(Group()) != nullptr; },
        [&] {
            ClickIn(*ShownInvitation(Group()), L"btn_close_invite");
            // Taken at the close, so the check below measures how long the window held on after
            // it.
            closed = GetTickCount64();
        });
    Click(L"btn_schedule");
    ASSERT_TRUE(PumpUntil([&] { return script.Done(); }, 10000, "the invitation window to close"));
    // Less than a second from the close to the end of the modal step means the window did not wait
    // for a reply.
    EXPECT_LT(GetTickCount64() - closed, 1000u) << "the window waited for the report";
    // The report went out, and the server holds it.
    EXPECT_TRUE(PumpUntil([&] { return recorder.SilentConnections() == 1; }, 5000, "the report at the silent server"));
}

TEST_F(ScheduleWindowTest, AnInvitationThatCannotBeShownIsToldAndNotReported)
{
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        const bool english = IsEnglish(language);
        SCOPED_TRACE(english ? "English" : "Chinese");
        Open(language);
        ASSERT_FALSE(HasFatalFailure());
        const std::wstring told = std::wstring(english ? L"Ostrel·Cloud Meeting|The meeting invitation cannot be shown"
                                                       : L"鹭汀·云会议|无法显示会议邀请");
        // Lives for the rest of the pass, covering both the save's invitation and the one opened
        // from the menu below.
        RefusedWindows refused(english ? L"Meeting invitation" : L"会议邀请");
        Click(L"switch_to_edit_page_btn");
        ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->SetTime(Tomorrow());
        ClearRequests();
        Click(L"btn_schedule");
        WaitForEvents();
        // The box comes after the events, so the test pumps for it.
        EXPECT_TRUE(PumpUntil([&] { return boxes.Count() > 0; }, 5000, "the message"));
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{told});
        // Reports go out only for an invitation that was shown.
        EXPECT_TRUE(Reports().empty()) << "nobody saw the invitation";
        EXPECT_FALSE(window->IsWaiting());
        EXPECT_EQ(ShownPage(), L"edit_meeting_panel");

        // The invitation of a listed meeting, from its menu.
        Group().ShowMeetingInvitation(kWeekly);
        // The listed meeting's invitation meets the same refusal and raises the same box.
        EXPECT_TRUE(PumpUntil([&] { return boxes.Count() > 0; }, 5000, "the message"));
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{told});
    }
}

TEST_F(ScheduleWindowTest, EditLoadsTheMeetingAndSavingWritesOnlyWhatTheFormShows)
{
    Open(UILanguage_English);
    ASSERT_FALSE(HasFatalFailure());
    Group().LoadMeetingForEdit(kWeekly);
    EXPECT_TRUE(Group().IsEditMode());
    EXPECT_EQ(ShownPage(), L"schedule_meeting_panel");
    EXPECT_EQ(Text(L"topic_text"), L"Weekly sync");
    EXPECT_EQ(Text(L"DateTime"), L"2030-06-14");
    // Index 18 is the 09:00 slot, the weekly meeting's stored start.
    EXPECT_EQ(ControlOf<DuiLib::CComboUI>(L"duration_hours")->GetCurSel(), 18);
    EXPECT_EQ(Text(L"meeting_hours"), L"0");
    EXPECT_EQ(Text(L"meeting_min"), L"45");
    EXPECT_TRUE(ControlOf<DuiLib::CCheckBoxUI>(L"option_enable_join_before_host")->IsCheckBoxChecked());
    // The stored meeting's video, also without a layout that shows a choice for it.
    EXPECT_TRUE(Group().IsHostVideoOn());
    EXPECT_FALSE(Group().IsAttendeeVideoOn());
    ASSERT_NE(Group().GetEditItem(), nullptr);
    SaveWindowScreenshot(window->GetHWND(), L"window-schedule-edit-en.png");

    ControlOf<DuiLib::CRichEditUI>(L"topic_text")->SetText(L"Weekly sync, moved");
    SimClearCallLog();
    ModalScript script;
    script.Then(
        "the invitation of the edited meeting", [&] { return ShownInvitation(Group()) != nullptr; },
        [&] { ClickIn(*ShownInvitation(Group()), L"btn_close_invite"); });
    Click(L"btn_schedule");
    // Edit mode lasts until the success event arrives during WaitForEvents.
    EXPECT_TRUE(Group().IsEditMode()) << "until the edit's success comes";
    WaitForEvents();
    PumpUntil([&] { return script.Done(); }, 10000, "the invitation window to close");
    WaitForEvents();
    EXPECT_FALSE(Group().IsEditMode());

    // Setter calls and the EditMeeting call are gathered together, so wrote can find either one by
    // prefix.
    const std::vector<std::wstring> writes = Calls({L"ScheduleItem.Set", L"EditMeeting"});
    const auto wrote = [&](const std::wstring& prefix) {
        return std::any_of(writes.begin(), writes.end(), [&](const std::wstring& w) { return w.starts_with(prefix); });
    };
    EXPECT_TRUE(HasWrite(writes, L"SetTopic", L"value=Weekly sync, moved"));
    EXPECT_TRUE(wrote(L"EditMeeting(item=3)"));
    // The shipped form shows no recurrence, audio, password or alternative hosts.
    EXPECT_FALSE(wrote(L"ScheduleItem.SetRecurring"));
    EXPECT_FALSE(wrote(L"ScheduleItem.SetAudioType"));
    EXPECT_FALSE(wrote(L"ScheduleItem.SetPassword"));
    EXPECT_FALSE(wrote(L"ScheduleItem.SetAlternativeHosts"));

    ZOVIDER::MeetingItem* stored = Group().Workflow().FindMeetingItem(kWeekly);
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->GetOptions()->GetTopic(), L"Weekly sync, moved");
    EXPECT_TRUE(stored->IsRecurring());
    int audio = 0;
    stored->GetAudio()->GetAudioType(audio);
    EXPECT_EQ(audio, 2);
    EXPECT_STREQ(stored->GetOptions()->GetPassword(), L"1234");
    EXPECT_EQ(stored->GetOptions()->GetAlternativeHosts()->GetCount(), 3);
    // The list shows the new topic.
    CPUserItemEx* row = RowOf(kWeekly);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(DuiLib::WindowUiManager::FindSubControlByName(row, L"meeting_topic")->GetText(), L"Weekly sync, moved");
    // The edit sends one report, just as a newly scheduled meeting does.
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(ScheduleWindowTest, MeetingsTheFormCannotEditAreRefused)
{
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        const bool english = IsEnglish(language);
        const std::wstring caption = english ? L"Talvero" : L"鹭汀·云会议";
        Open(language);
        ASSERT_FALSE(HasFatalFailure());
        // The personal meeting is refused and edit mode stays off.
        Group().LoadMeetingForEdit(kPersonal);
        EXPECT_FALSE(Group().IsEditMode());
        Group().LoadMeetingForEdit(777);
        Group().LoadMeetingForEdit(0);
        // The three refused loads give exactly these two boxes, in this order.
        EXPECT_EQ(
            TakeBoxes(),
            (std::vector<std::wstring>{
                caption + L"|" + (english ? L"Individual meetings do not support changes" : L"个人会议不支持修改"),
                caption + L"|" + (english ? L"The meeting doesn't exist" : L"会议不存在")}));
        // A stored password the form could not type is kept as it is.
        Group().LoadMeetingForEdit(kShortPassword);
        ASSERT_TRUE(Group().IsEditMode());
        ModalScript script;
        script.Then(
            "the invitation", [&] { return ShownInvitation(Group()) != nullptr; },
            [&] { ClickIn(*ShownInvitation(Group()), L"btn_close_invite"); });
        Click(L"btn_schedule");
        WaitForEvents();
        PumpUntil([&] { return script.Done(); }, 10000, "the invitation window to close");
        // Saving this meeting raises no box.
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{});
        EXPECT_STREQ(Group().Workflow().FindMeetingItem(kShortPassword)->GetOptions()->GetPassword(), L"12");
        // Leaving an edit by the tab says so and ends edit mode.
        Group().LoadMeetingForEdit(kWeekly);
        // Clicking the tab while editing ends edit mode and shows a box.
        Notify(Control(L"tabbtn_schedule_meeting"));
        EXPECT_FALSE(Group().IsEditMode());
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{caption + L"|" +
                                                         (english ? L"Leave the Edit Meeting page without saving"
                                                                  : L"离开编辑会议页面，不保存")});
        // Cancelling an edit: the next Save schedules a new meeting.
        Group().LoadMeetingForEdit(kOpen);
        Click(L"btn_cancel");
        EXPECT_FALSE(Group().IsEditMode());
        Click(L"switch_to_edit_page_btn");
        SimClearCallLog();
        // Refused once, so the save ends in an error box instead of a modal invitation, which this
        // part does not script.
        ZOVIDER::SimFailCall(L"ScheduleMeeting", ZOVIDER::SDKERR_WRONG_USAGE, 1);
        Click(L"btn_schedule");
        // Exactly one call across both names, and it is ScheduleMeeting: after Cancel, Save makes
        // a new meeting instead of editing.
        EXPECT_EQ(Calls({L"ScheduleMeeting", L"EditMeeting"}).size(), 1u);
        EXPECT_EQ(Calls({L"ScheduleMeeting"}).size(), 1u);
        // Discards the error box, so the next language starts with no boxes.
        TakeBoxes();
    }
}
