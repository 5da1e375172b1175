/*
 * Tests the signed-in user's join-meeting window through the application harness. The window is
 * opened after sign-in, its three edits are filled, join is pressed, and the simulator's call log
 * shows what reached the SDK. The tests cover a successful join with a trimmed number, full-width
 * digits, numbers refused before any SDK call, and a failed join followed by closing the window.
 * They also cover two failures told one after the other. The fixture's boxes record each message
 * box with its text, caption, owner and how many boxes were open, so the checks need no real
 * dialog answered by hand.
 */
#include <windows.h>

#include <string>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingHarness.h"
#include "app/MessageLoop.h"
#include "login/SDKJoinMeetingForLoginUserUIMgr.h"
#include "resources/ResourceIds.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace meetingtest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

class JoinMeetingWindowTest : public MeetingAppTest {
protected:
    // An ASSERT inside this helper returns only from the helper, which is why every caller checks
    // HasFailure right after it.
    void OpenJoinWindow(UILanguage language)
    {
        StartWithScenario(language);
        ASSERT_FALSE(HasFailure());
        SignIn();
        ASSERT_FALSE(HasFailure());
        app->ShowJoinMeetingUI();
        ASSERT_NE(Window(), nullptr);
    }
    CSDKJoinMeetingForLoginUserUIMgr* Window() const { return app->GetJoinWindow(); }
    void Fill(const wchar_t* number, const wchar_t* password, const wchar_t* name)
    {
        DuiLib::WindowUiManager& manager = Window()->GetManager();
        manager.FindControl(L"edit_meeting_number")->SetText(number);
        manager.FindControl(L"edit_meeting_password")->SetText(password);
        manager.FindControl(L"edit_screen_name")->SetText(name);
    }
    void PressJoin() { UserClick(Window()->GetManager().FindControl(L"btn_join_meeeting")); }
    int JoinCalls() const
    {
        // Counts log entries that begin with "Join("; rfind from position 0 is a prefix test. A
        // zero shows that a join was refused before the SDK was asked.
        int count = 0;
        for (const std::wstring& call : SimCallLogEntries())
            count += call.rfind(L"Join(", 0) == 0;
        return count;
    }
};

}  // namespace

TEST_F(JoinMeetingWindowTest, ASignedInUserJoinsByNumberPasswordAndName)
{
    OpenJoinWindow(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    const HWND hwnd = Window()->GetHWND();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(WindowText(hwnd), L"Join meeting");
    EXPECT_EQ(WindowClassName(hwnd), kMainWindowClass);
    const RECT r = WindowRect(hwnd);
    // Centred: left is (screen width minus window width) / 2. For example, a 1920-wide screen and
    // a 524-wide window give 698.
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
    EXPECT_GE(r.right - r.left, 524);
    EXPECT_GE(r.bottom - r.top, 376);

    // The spaces around the number are typed on purpose: the logged call carries 111222333, so
    // they are dropped before the SDK, while the edit keeps them.
    Fill(L" 111222333 ", kMeetingPassword, L"Ann");
    SimClearCallLog();
    PressJoin();
    // FindCall gives a non-negative index on a match. When it misses, the last logged call is
    // printed to show what was sent instead.
    EXPECT_GE(FindCall(SimCallLogEntries(), L"Join(userType=100, meetingNumber=111222333, vanityId=null, userName=Ann"),
              0)
        << Utf8(SimCallLogEntries().empty() ? L"" : SimCallLogEntries().back());
    // The edits keep what was typed.
    EXPECT_EQ(ControlText(Window()->GetManager(), L"edit_meeting_number"), L" 111222333 ");
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_FALSE(IsWindowVisible(hwnd));

    // A second join while the meeting runs is refused before the SDK is asked.
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    // The join hid the window, so it is shown again without taking activation before the second
    // press.
    SimClearCallLog();
    PressJoin();
    EXPECT_EQ(JoinCalls(), 0);
    PumpUntilSettled();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"加入会议失败!");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Talvero");
    LeaveMeeting();
}

// What a Chinese input method types in its full-width mode is the number it shows.
TEST_F(JoinMeetingWindowTest, ANumberInFullWidthDigitsJoinsTheMeetingItShows)
{
    OpenJoinWindow(UILanguage_Chinese);
    ASSERT_FALSE(HasFailure());
    // \x3000 is the full-width space, followed by full-width digits. The logged call expects plain
    // 111222333, so both are folded before the SDK is called.
    Fill(L"\x3000１１１２２２３３３", kMeetingPassword, L"Ann");
    SimClearCallLog();
    PressJoin();
    EXPECT_GE(FindCall(SimCallLogEntries(), L"Join(userType=100, meetingNumber=111222333, vanityId=null, userName=Ann"),
              0)
        << Utf8(SimCallLogEntries().empty() ? L"" : SimCallLogEntries().back());
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    // A join that succeeds raises no box.
    EXPECT_EQ(boxes.Count(), 0u);
    LeaveMeeting();
}

TEST_F(JoinMeetingWindowTest, AnEmptyNumberDoesNothingAndABadOneIsRefusedWithItsText)
{
    struct Case {
        UILanguage language;
        const wchar_t* number;
        const wchar_t* box;  // null: no message
    };
    // Empty and blank numbers raise neither a call nor a box. "12a", "0" and a 20-digit number,
    // larger than an unsigned 64-bit value holds, are refused with a box.
    const Case cases[] = {
        {UILanguage_English, L"", nullptr},
        {UILanguage_English, L"   ", nullptr},
        {UILanguage_English, L"12a", L"Invalid Meeting ID"},
        {UILanguage_English, L"0", L"Invalid Meeting ID"},
        {UILanguage_Chinese, L"99999999999999999999", L"会议号无效!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.number));
        // The window is rebuilt only when there is no application yet or the language changes. The
        // four English cases share one window, and the Chinese case gets a fresh one.
        if (!app || app->GetLanguageID() != c.language) {
            TearDown();
            SetUp();
            OpenJoinWindow(c.language);
            ASSERT_FALSE(HasFailure());
        }
        boxes.Clear();
        // The password is left empty, so only the number decides whether a box appears.
        Fill(c.number, L"", L"Ann");
        SimClearCallLog();
        PressJoin();
        EXPECT_EQ(JoinCalls(), 0);
        PumpUntilSettled();
        // Zero or one box, depending on whether the case names a message.
        ASSERT_EQ(boxes.Count(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(boxes.Boxes()[0].text, c.box);
            EXPECT_EQ(boxes.Boxes()[0].caption, ProductTitle(c.language));
        }
    }
}

TEST_F(JoinMeetingWindowTest, AFailedJoinSaysSoAndClosingLeavesNoWindowBehind)
{
    OpenJoinWindow(UILanguage_Chinese);
    ASSERT_FALSE(HasFailure());
    Fill(L"111222333", L"wrong", L"Ann");
    PressJoin();
    WaitForMeetingStatus(MEETING_STATUS_FAILED);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"加入会议失败!");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");
    // Saved while the failed join's state is on screen.
    EXPECT_FALSE(SaveWindowScreenshot(Window()->GetHWND(), L"window-join-meeting.png").empty());

    // Closed by the user: the application forgets it and frees it after the message.
    const HWND hwnd = Window()->GetHWND();
    // The weak pointer expires when the window object is freed, so the test can see it go without
    // keeping it alive.
    const std::weak_ptr<void> object = Window()->WatchLife();
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    // The quit is queued behind WM_CLOSE, so RunMessageLoop handles the close first and then
    // returns.
    PostQuitMessage(0);
    RunMessageLoop(*app);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(object.expired());
    // Nothing of it is reached any more: hiding the windows and a new one work.
    app->BackToLoginUI(3);
    // Opening a new window after the old one was freed shows that the application keeps no stale
    // pointer to it.
    app->ShowJoinMeetingUI();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Window()->GetHWND()));
}

// A failure is told after the click or the SDK's callback it comes in, owned
// by the window. A second join pressed at once is refused while the first is
// under way; the first join's failure comes while that box is still up, and
// waits for it rather than opening a box inside it.
TEST_F(JoinMeetingWindowTest, FailuresBackToBackAreToldByTheWindowOneAfterTheOther)
{
    OpenJoinWindow(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    Fill(L"111222333", L"wrong", L"Ann");
    // Boxes are not answered while the simulator still has events pending. This keeps the first
    // box up when the first join's failure arrives.
    boxes.HoldAnswersUntil([] { return SimPendingEvents() == 0; });
    PressJoin();
    // Pressed again at once, while the first join is still under way.
    PressJoin();
    WaitForMeetingStatus(MEETING_STATUS_FAILED);
    PumpUntilSettled();
    // The hold is lifted before counting, so later tests do not inherit it.
    boxes.HoldAnswersUntil(nullptr);
    ASSERT_EQ(boxes.Count(), 2u);
    for (const RecordedMessageBox& box : boxes.Boxes()) {
        EXPECT_EQ(box.text, L"加入会议失败!");
        EXPECT_EQ(box.caption, L"Talvero");
        EXPECT_EQ(box.owner, Window()->GetHWND());
        // open counts the boxes up at the time this one was shown; 1 means no box was opened
        // inside another.
        EXPECT_EQ(box.open, 1) << "a box inside another";
    }
}
