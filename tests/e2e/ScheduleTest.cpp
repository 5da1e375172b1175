// Scheduling through Talvero.exe: the schedule window over the login window,
// a meeting scheduled with its invitation and report, the list's item menu
// (edit, delete), and a listed meeting entered.

#include <windows.h>
#include <commctrl.h>

#include <ctime>
#include <functional>
#include <regex>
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

constexpr char kScenarioMembers[] =
    "\"accounts\":[{\"email\":\"ann@talvero.test\",\"password\":\"secret 1\",\"displayName\":\"Ann\","
    "\"personalMeetingNumber\":5550001111}]";
// The simulation gives scheduled meetings numbers from this one on.
constexpr unsigned long long kFirstScheduled = 8612345001ull;

// Where a list row shows its controls: the row layout built in the test, at the row's size.
class RowLayoutMap : public DuiLib::IDialogBuilderCallback {
public:
    RowLayoutMap()
    {
        window_ = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 380, 78, nullptr, nullptr, nullptr, nullptr);
        manager_.BindToWindow(window_);
        EXPECT_TRUE(
            manager_.AttachRootControl(manager_.BuildLayoutFromResource(IDR_LAYOUT_MEETING_ROW_EN, L"XML", this)));
        SetWindowPos(window_, nullptr, 0, 0, 380, 78, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        manager_.UpdateLayout();
    }
    ~RowLayoutMap() { DestroyWindow(window_); }
    std::unique_ptr<DuiLib::CControlUI> CreateCustomControl(const wchar_t* tag) override
    {
        if (std::wstring_view(tag) != L"PUserItem")
            return nullptr;
        return std::make_unique<DuiLib::CListContainerElementUI>();
    }
    POINT CentreOf(const wchar_t* control)
    {
        const DuiLib::CControlUI* found = manager_.FindControl(control);
        if (!found)
            return POINT{-1, -1};
        const RECT r = found->GetPos();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

private:
    HWND window_ = nullptr;
    DuiLib::WindowUiManager manager_;
};

// Where the program's date pop-up shows a day: the same calendar made here,
// of the same size and month, asked where it draws the day.
POINT CalendarPointOf(const SYSTEMTIME& shown, const SYSTEMTIME& day)
{
    const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    HWND host =
        CreateWindowExW(WS_EX_TOOLWINDOW, L"Static", L"", WS_POPUP, 0, 0, 240, 180, nullptr, nullptr, nullptr, nullptr);
    HWND calendar = CreateWindowExW(0, MONTHCAL_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 180, host, nullptr,
                                    nullptr, nullptr);
    SYSTEMTIME selected = shown;
    SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&selected));
    RECT fit{};
    if (SendMessageW(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&fit)) && fit.right > 0)
        SetWindowPos(calendar, nullptr, 0, 0, fit.right, fit.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    POINT found{-1, -1};
    RECT client{};
    GetClientRect(calendar, &client);
    for (int y = 0; y < client.bottom && found.x < 0; y += 2) {
        for (int x = 0; x < client.right && found.x < 0; x += 2) {
            MCHITTESTINFO hit{};
            hit.cbSize = sizeof(hit);
            hit.pt = POINT{x, y};
            SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            if ((hit.uHit == MCHT_CALENDARDATE || hit.uHit == MCHT_CALENDARDATENEXT) && hit.st.wYear == day.wYear &&
                hit.st.wMonth == day.wMonth && hit.st.wDay == day.wDay)
                found = POINT{x + 3, y + 3};
        }
    }
    DestroyWindow(host);
    return found;
}

SYSTEMTIME DayAfter(const SYSTEMTIME& day)
{
    FILETIME file{};
    SystemTimeToFileTime(&day, &file);
    ULARGE_INTEGER value{{file.dwLowDateTime, file.dwHighDateTime}};
    value.QuadPart += 24ull * 3600 * 10000000;
    file = FILETIME{value.LowPart, value.HighPart};
    SYSTEMTIME next{};
    FileTimeToSystemTime(&file, &next);
    return next;
}

std::wstring DayText(const SYSTEMTIME& day)
{
    wchar_t text[16];
    swprintf(text, 16, L"%04u-%02u-%02u", day.wYear, day.wMonth, day.wDay);
    return text;
}

// Standard base64 of the report's JSON.
std::string Decoded(std::string payload)
{
    for (char& c : payload) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    while (!payload.empty() && payload.back() == '=')
        payload.pop_back();
    return Base64UrlDecode(payload);
}

// Talvero.exe in English, Ann signed in on the start page.
class ScheduleE2ETest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(MakeProgramInstallation(L"schedule"));
        ASSERT_NO_FATAL_FAILURE(StartProgram(kScenarioMembers));
        UserClick(login, loginMap.CentreOf(L"page_init", L"page_init_user_login"));
        TypeInto(login, loginMap, L"email_join_page", L"email_join_page_web_domain", L"ann@talvero.test");
        TypeInto(login, loginMap, L"email_join_page", L"email_join_page_web_pwd", L"secret 1");
        const std::vector<HWND> before = WindowsOf(app);
        UserClick(login, loginMap.CentreOf(L"email_join_page", L"email_join_page_to_room"));
        ASSERT_NE(WaitForNewWindowOf(app, before), nullptr) << "the start page";
        mainHost = InstallationSetting(L"MainInviteHost");
    }
    void TearDown() override
    {
        if (schedule && IsWindow(schedule))
            PostMessageW(schedule, WM_CLOSE, 0, 0);
        if (login && IsWindow(login)) {
            PumpUntil([&] { return IsWindowEnabled(login) != FALSE; }, 10000, "the login window enabled");
            PostMessageW(login, WM_CLOSE, 0, 0);
            DWORD code = 1;
            EXPECT_TRUE(app.WaitForExit(15000, &code));
            EXPECT_EQ(code, 0u);
        }
    }

    bool WaitFor(const std::function<bool()>& done, const std::string& what) { return PumpUntil(done, 15000, what); }
    HWND WaitForPopup(const wchar_t* title) { return WaitForVisibleWindowOf(app, kPopupWindowClass, title); }

    void OpenScheduleWindow()
    {
        const POINT book = loginMap.CentreOf(L"meeting_start_page", L"meeting_start_page_book_meeting");
        // Its handling runs the schedule window modally: posted, not sent.
        UserClick(login, book, ClickInput::Posted);
        schedule = WaitForVisibleWindowOf(app, kMainWindowClass, L"Schedule Meeting List");
        ASSERT_NE(schedule, nullptr);
        const RECT client = ClientRect(schedule);
        scheduleMap = std::make_unique<LoginLayoutMap>(IDR_LAYOUT_SCHEDULE_EN, SIZE{client.right, client.bottom},
                                                       SchedulePages());
    }
    void Click(const wchar_t* page, const wchar_t* control)
    {
        UserClick(schedule, scheduleMap->CentreOf(page, control));
    }
    // Keys for the focused box of the schedule window.
    void Key(UINT key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(schedule, WM_KEYDOWN, key, 1, SMTO_NORMAL, 5000, &ignored);
            SendMessageTimeoutW(schedule, WM_KEYUP, key, 0xC0000001, SMTO_NORMAL, 5000, &ignored);
        }
    }
    void ReplaceText(const wchar_t* edit, const std::wstring& text)
    {
        Click(L"schedule_meeting_panel", edit);
        Key(VK_END);
        Key(VK_BACK, 60);
        SendText(schedule, text);
    }
    // The start-time combo turned to an entry with the mouse wheel over it.
    void ChooseStartEntry(int index)
    {
        POINT at = scheduleMap->CentreOf(L"schedule_meeting_panel", L"duration_hours");
        ClientToScreen(schedule, &at);
        DWORD_PTR ignored = 0;
        for (int i = 0; i < 48; ++i)
            SendMessageTimeoutW(schedule, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y),
                                SMTO_NORMAL, 5000, &ignored);
        for (int i = 0; i < index; ++i)
            SendMessageTimeoutW(schedule, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y),
                                SMTO_NORMAL, 5000, &ignored);
    }
    // A day of the date box's calendar, which opens on today.
    void ChooseDay(const SYSTEMTIME& today, const SYSTEMTIME& day)
    {
        Click(L"schedule_meeting_panel", L"DateTime");
        const HWND picker = WaitForVisibleWindowOf(app, L"DuiLibDatePick");
        ASSERT_NE(picker, nullptr);
        const HWND calendar = FindWindowExW(picker, nullptr, MONTHCAL_CLASSW, nullptr);
        ASSERT_NE(calendar, nullptr);
        const POINT at = CalendarPointOf(today, day);
        ASSERT_GE(at.x, 0) << "the day in the calendar";
        UserClick(calendar, at);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(picker) || !IsWindowVisible(picker); }, "the calendar to close"));
    }
    // The invitation window's text as its Copy button puts it on the clipboard; the window closes then.
    std::wstring CopyAndCloseInvitation(const wchar_t* shot = nullptr, std::string* ansi = nullptr)
    {
        const HWND invitation = WaitForPopup(L"Meeting invitation");
        EXPECT_NE(invitation, nullptr);
        if (!invitation)
            return L"<no invitation>";
        EXPECT_EQ(GetWindow(invitation, GW_OWNER), schedule);
        EXPECT_TRUE(WaitFor([&] { return !IsWindowEnabled(schedule); }, "the schedule window disabled under it"));
        if (shot)
            SaveWindowScreenshot(invitation, shot);
        const RECT client = ClientRect(invitation);
        LoginLayoutMap map(IDR_LAYOUT_SCHEDULED_INVITATION_EN, {client.right, client.bottom});
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        UserClick(invitation, map.CentreOf(L"", L"btn_copy_invite"));
        const std::wstring text = ClipboardUnicodeText();
        if (ansi)
            *ansi = ClipboardAnsiText();
        UserClick(invitation, map.CentreOf(L"", L"btn_close_invite"), ClickInput::Posted);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(invitation); }, "the invitation to close"));
        return text;
    }
    // The client point of a control of list row index (0 is the personal meeting's).
    POINT RowPoint(int index, const wchar_t* control)
    {
        RowLayoutMap row;
        const POINT inRow = row.CentreOf(control);
        // The list is 470 high, its header 26 above its rows of 78.
        const POINT list = scheduleMap->CentreOf(L"edit_meeting_panel", L"meeting_id_list");
        return POINT{inRow.x, list.y - 470 / 2 + 26 + index * 78 + inRow.y};
    }
    // The row's menu, opened with its arrow; null when the row has none.
    HWND OpenRowMenu(int index, bool expectMenu = true)
    {
        UserClick(schedule, RowPoint(index, L"more_menu_btn"));
        WindowQuery q;
        q.className = kPopupWindowClass;
        q.title = L"菜单";
        q.processId = app.Id();
        q.visibleOnly = true;
        if (!expectMenu) {
            WaitUntilSettled(app);
            return FindTopLevelWindow(q);
        }
        return WaitForTopLevelWindow(q, 10000);
    }
    void ChooseInMenu(HWND menu, const wchar_t* entry)
    {
        const RECT client = ClientRect(menu);
        LoginLayoutMap map(IDR_LAYOUT_ITEM_MENU_EN, {client.right, 91});
        // The entries run modal windows: posted.
        UserClick(menu, map.CentreOf(L"", entry), ClickInput::Posted);
    }
    std::vector<std::string> Reports(const std::string& event) const
    {
        std::vector<std::string> payloads;
        for (const HttpsRecorder::Request& request : recorder.Requests()) {
            const std::string head = "/msdk.gif?k=" + event + "&";
            const size_t token = request.target.find("&token=");
            if (request.target.starts_with(head) && token != std::string::npos)
                payloads.push_back(Decoded(request.target.substr(token + 7)));
        }
        return payloads;
    }
    // Schedules the form as it stands and returns the invitation's text.
    std::wstring SaveAndCopyInvitation(const wchar_t* shot = nullptr, std::string* ansi = nullptr)
    {
        Click(L"schedule_meeting_panel", L"btn_schedule");
        const std::wstring text = CopyAndCloseInvitation(shot, ansi);
        // The list takes the new meeting from the SDK's answer, after the invitation.
        WaitUntilSettled(app);
        return text;
    }
    std::wstring Invitation(const std::wstring& topic, const std::wstring& times, unsigned long long number)
    {
        return L"Ann invites you to a meeting on Talvero\n\nMeeting Topic：" + topic + L"\nMeeting Time：" + times +
               L"\n\nClick the link to join the meeting" + topic + L"\nhttps://" + mainHost + L"/j/" +
               std::to_wstring(number) + L"\n\nMeeting ID: " + std::to_wstring(number) + L"\n";
    }

    HWND schedule = nullptr;
    LoginLayoutMap loginMap{IDR_LAYOUT_LOGIN_EN};
    std::unique_ptr<LoginLayoutMap> scheduleMap;
    std::wstring mainHost;
};

}  // namespace

TEST_F(ScheduleE2ETest, QuittingFromTheScheduleWindowLetsItsItemGoBeforeTheSDKIsCleanedUp)
{
    OpenScheduleWindow();
    ASSERT_FALSE(HasFatalFailure());
    // The new-meeting form holds a schedule item of the SDK.
    Click(L"edit_meeting_panel", L"switch_to_edit_page_btn");
    ASSERT_TRUE(WaitFor(
        [&] { return CallLogCount(callLog, "CreateScheduleItem(") > CallLogCount(callLog, "DestroyScheduleItem("); },
        "the form's item"));

    // The login window under the modal schedule window still hears the end of the program.
    PostMessageW(login, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(app.WaitForExit(15000, &code));
    EXPECT_EQ(code, 0u);
    ExpectNothingCalledAfterCleanUp(callLog, {"DestroyScheduleItem("});
}

TEST_F(ScheduleE2ETest, AMeetingScheduledShowsItsInvitationCopiesItReportsItAndJoinsTheList)
{
    OpenScheduleWindow();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GetWindow(schedule, GW_OWNER), login);
    EXPECT_FALSE(IsWindowEnabled(login)) << "modal over the login window";
    SaveWindowScreenshot(schedule, L"e2e-schedule-list-en.png");

    // The new-meeting form as it opens: Ann's topic, today at the next full hour, 45 minutes.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    Click(L"edit_meeting_panel", L"switch_to_edit_page_btn");
    SaveWindowScreenshot(schedule, L"e2e-schedule-form-en.png");
    // After 23:00 the next full hour is tomorrow's midnight; the hour may also turn meanwhile.
    unsigned long long number = kFirstScheduled;
    {
        tm local{};
        local.tm_year = now.wYear - 1900;
        local.tm_mon = now.wMonth - 1;
        local.tm_mday = now.wDay;
        local.tm_hour = now.wHour + 1;
        local.tm_isdst = -1;
        const __time64_t start = _mktime64(&local);
        const __time64_t finish = start + 45 * 60;
        tm a{}, b{};
        _localtime64_s(&a, &start);
        _localtime64_s(&b, &finish);
        wchar_t times[64];
        swprintf(times, 64, L"%04d-%02d-%02d %02d:%02d - %04d-%02d-%02d %02d:%02d", a.tm_year + 1900, a.tm_mon + 1,
                 a.tm_mday, a.tm_hour, a.tm_min, b.tm_year + 1900, b.tm_mon + 1, b.tm_mday, b.tm_hour, b.tm_min);
        const std::wstring defaults = SaveAndCopyInvitation();
        SYSTEMTIME after{};
        GetLocalTime(&after);
        if (after.wHour == now.wHour) {
            EXPECT_EQ(defaults, Invitation(L"Ann's Talvero", times, kFirstScheduled));
        }
        ++number;
    }
    const int row = 2;

    // Filled in: a topic, tomorrow at 10:00, 1 h 30 min; the waiting page while the service works.
    Click(L"edit_meeting_panel", L"switch_to_edit_page_btn");
    ReplaceText(L"topic_text", L"Quarterly planning");
    const SYSTEMTIME tomorrow = DayAfter(now);
    // The calendar opens on the form's day: tomorrow's after 23:00.
    ChooseDay(now.wHour == 23 ? tomorrow : now, tomorrow);
    ASSERT_FALSE(HasFatalFailure());
    ChooseStartEntry(20);
    ReplaceText(L"meeting_hours", L"1");
    ReplaceText(L"meeting_min", L"30");
    recorder.ClearRequests();
    std::string ansi;
    const std::wstring copied = SaveAndCopyInvitation(L"e2e-scheduled-invitation-en.png", &ansi);
    const std::wstring expected =
        Invitation(L"Quarterly planning", DayText(tomorrow) + L" 10:00 - " + DayText(tomorrow) + L" 11:30", number);
    EXPECT_EQ(copied, expected);
    std::string expectedAnsi(
        static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, expected.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_ACP, 0, expected.c_str(), -1, expectedAnsi.data(), static_cast<int>(expectedAnsi.size()),
                        nullptr, nullptr);
    expectedAnsi.pop_back();
    EXPECT_EQ(ansi, expectedAnsi) << "the text in the ANSI code page beside it";

    // Report 289007 once the invitation has closed, with its exact payload.
    ASSERT_TRUE(WaitFor([&] { return !Reports("289007").empty(); }, "the schedule report"));
    wchar_t reportTime[20];
    swprintf(reportTime, 20, L"%04u/%02u/%02u 10:00", tomorrow.wYear, tomorrow.wMonth, tomorrow.wDay);
    EXPECT_EQ(Reports("289007"),
              std::vector<std::string>{
                  "{\"aid\":\"" + std::to_string(number) +
                  "\",\"appid\":\"rid_iruv\",\"cv\":\"3.1.0\",\"pf\":\"6\",\"rn\":\"Quarterly planning\","
                  "\"t\":\"" +
                  Utf8(reportTime) + "\",\"un\":true}\n"});

    // The list shows the new meetings after the personal one: the last row's
    // menu copies the last one's invitation, without another report.
    SaveWindowScreenshot(schedule, L"e2e-schedule-list-after-en.png");
    const HWND menu = OpenRowMenu(row);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(WindowRect(menu).bottom - WindowRect(menu).top, 91);
    SaveWindowScreenshot(menu, L"e2e-schedule-menu-en.png");
    recorder.ClearRequests();
    ChooseInMenu(menu, L"copy_meeting_url");
    EXPECT_EQ(CopyAndCloseInvitation(), expected);
    // The schedule report is sent on the UI thread, in the same handler, as
    // soon as the invitation's modal loop ends: once the program has settled
    // after the invitation closed, a report of this copy would be recorded.
    WaitUntilSettled(app);
    EXPECT_TRUE(Reports("289007").empty());
    // The personal meeting's row has a menu of its first entry only.
    const HWND personal = OpenRowMenu(0);
    ASSERT_NE(personal, nullptr);
    EXPECT_EQ(WindowRect(personal).bottom - WindowRect(personal).top, 30);
}

TEST_F(ScheduleE2ETest, ARowsMenuEditsTheMeetingAndDeletesItOnlyWhenConfirmed)
{
    OpenScheduleWindow();
    ASSERT_FALSE(HasFatalFailure());
    Click(L"edit_meeting_panel", L"switch_to_edit_page_btn");
    ReplaceText(L"topic_text", L"Design review");
    SaveAndCopyInvitation();

    // Edit: the new topic in the saved meeting's invitation and in the list.
    HWND menu = OpenRowMenu(1);
    ASSERT_NE(menu, nullptr);
    ChooseInMenu(menu, L"edit_meeting");
    PumpUntil([&] { return !IsWindowVisible(menu); }, 5000, "the menu to close");
    ReplaceText(L"topic_text", L"Design review, moved");
    SaveWindowScreenshot(schedule, L"e2e-schedule-edit-en.png");
    const std::wstring edited = SaveAndCopyInvitation();
    EXPECT_NE(edited.find(L"Meeting Topic：Design review, moved\n"), std::wstring::npos) << Utf8(edited);
    menu = OpenRowMenu(1);
    ASSERT_NE(menu, nullptr);
    ChooseInMenu(menu, L"copy_meeting_url");
    EXPECT_NE(CopyAndCloseInvitation().find(L"Meeting Topic：Design review, moved\n"), std::wstring::npos);

    // Delete, then "Not Now": the row stays.
    const auto answerConfirmation = [&](const wchar_t* button) {
        const HWND confirm = WaitForPopup(L"Schedule Meeting");
        ASSERT_NE(confirm, nullptr);
        EXPECT_TRUE(WaitFor([&] { return !IsWindowEnabled(schedule); }, "the schedule window disabled under it"));
        SaveWindowScreenshot(confirm, L"e2e-schedule-delete-en.png");
        const RECT client = ClientRect(confirm);
        LoginLayoutMap map(IDR_LAYOUT_DELETE_CONFIRM_EN, {client.right, client.bottom});
        UserClick(confirm, map.CentreOf(L"", button), ClickInput::Posted);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(confirm); }, "the confirmation to close"));
    };
    menu = OpenRowMenu(1);
    ASSERT_NE(menu, nullptr);
    ChooseInMenu(menu, L"dele_meeting");
    answerConfirmation(L"btn_cancel");
    ASSERT_FALSE(HasFatalFailure());
    menu = OpenRowMenu(1);
    ASSERT_NE(menu, nullptr) << "the row is still there";

    // Delete, then "Delete Meeting": the row is gone.
    ChooseInMenu(menu, L"dele_meeting");
    answerConfirmation(L"btn_ok");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(schedule) != FALSE; }, "the schedule window back"));
    WaitUntilSettled(app);
    EXPECT_EQ(OpenRowMenu(1, false), nullptr) << "no second row any more";
    SaveWindowScreenshot(schedule, L"e2e-schedule-after-delete-en.png");
}

TEST_F(ScheduleE2ETest, EnteringAListedMeetingJoinsItAndTheScheduleWindowGoes)
{
    OpenScheduleWindow();
    ASSERT_FALSE(HasFatalFailure());
    Click(L"edit_meeting_panel", L"switch_to_edit_page_btn");
    ReplaceText(L"topic_text", L"Stand-up");
    SaveAndCopyInvitation();

    UserClick(schedule, RowPoint(1, L"switch_to_edit_page_btn"));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(schedule); }, "the schedule window to go"));
    const HWND meeting = WaitForVisibleWindowOf(app, L"TalveroSimMeetingWindow");
    ASSERT_NE(meeting, nullptr);
    const std::wregex caption(L"Stand-up ID:" + std::to_wstring(kFirstScheduled));
    EXPECT_TRUE(WaitFor([&] { return std::regex_match(WindowText(meeting), caption); }, "the caption"))
        << Utf8(WindowText(meeting));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(login); }, "the login window hidden"));
    SaveWindowScreenshot(meeting, L"e2e-schedule-joined-en.png");
    const HWND leave = FindWindowExW(meeting, nullptr, L"Button", L"Leave");
    ASSERT_NE(leave, nullptr);
    PostMessageW(meeting, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(leave), BN_CLICKED), reinterpret_cast<LPARAM>(leave));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(meeting) && IsWindowVisible(login); }, "the login window back"));
}
