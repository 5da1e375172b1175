/*
 * Tests for the popup that the application makes each time a meeting switches on. The tests join
 * through the harness and then switch the UI to MeetingOn, which creates the window. They check
 * its placement in the bottom-right corner, the labels and the composed copy text, and that
 * copying fills both clipboard formats. A later MeetingOn replaces the window, MeetingOver removes
 * it, and without a joined meeting no popup is made.
 */
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "MeetingHarness.h"
#include "resources/ResourceIds.h"
#include "schedule/MeetingJoinedInvitedMgr.h"
#include "sdk/MeetingInvitationText.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/TestText.h"
#include "support/WindowFind.h"

using namespace meetingtest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

using MeetingInvitedWindowTest = MeetingAppTest;

std::wstring OwnUserId()
{
    IUserInfo* own = SDKInterfaceWrap::GetInst().GetMeetingParticipantsController()->GetOwnUserInfo();
    return own ? std::to_wstring(own->GetUserId()) : L"<none>";
}

}  // namespace

// One pass per language; each pass starts a fresh application and ends with TearDown/SetUp.
TEST_F(MeetingInvitedWindowTest, EachMeetingOnMakesOneThatShowsAndCopiesTheMeetingsFacts)
{
    struct Case {
        UILanguage language;
        // Label prefixes that the window puts before each value in that language.
        std::wstring id, link, password, participant;
        const wchar_t* copied;
        const wchar_t* shot;
    };
    // The link without its password query: the label shows this followed by an ellipsis line, and
    // only the copy text carries the full link.
    const std::wstring head = L"https://join.talvero.example/meeting/j/111222333";
    const Case cases[] = {
        {UILanguage_English, L"Meeting ID : ", L"Invite link : ", L"Password : ", L"Attende ID : ", L"Copied",
         L"window-meeting-invite-en.png"},
        {UILanguage_Chinese, L"会议号：", L"邀请链接：", L"密码：", L"参会者id：", L"已复制",
         L"window-meeting-invite-zh.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.shot));
        StartWithScenario(c.language);
        ASSERT_FALSE(HasFailure());
        JoinMeeting(kMeeting, kMeetingPassword);
        ASSERT_FALSE(HasFailure());
        app->SwitchUI(AppUIState_MeetingOn);
        // The window exists only because of the SwitchUI call just made; the application owns it.
        CMeetingJoinedInvitedMgr* window = app->GetInvitationWindow();
        ASSERT_NE(window, nullptr);
        const HWND hwnd = window->GetHWND();
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_EQ(WindowText(hwnd), L"会议邀请");
        EXPECT_EQ(WindowClassName(hwnd), kPopupWindowClass);
        EXPECT_NE(WindowExStyle(hwnd) & WS_EX_TOPMOST, 0);
        EXPECT_NE(WindowExStyle(hwnd) & WS_EX_TOOLWINDOW, 0);
        const RECT r = WindowRect(hwnd);
        // Placed relative to the primary screen: 450 pixels in from the right edge and 300 up from
        // the bottom, on a 1920×1080 screen at (1470, 780). It is 405×253, so it ends 45 pixels
        // from the right and 47 from the bottom.
        EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) - 450);
        EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) - 300);
        EXPECT_EQ(r.right - r.left, 405);
        EXPECT_EQ(r.bottom - r.top, 253);

        DuiLib::WindowUiManager& manager = window->GetManager();
        EXPECT_EQ(ControlText(manager, L"meeting_id"), c.id + L"111222333");
        // The label cuts the link to its head plus a line with "...", so the password query is
        // never shown here.
        EXPECT_EQ(ControlText(manager, L"meeting_invite_url"), c.link + head + L"\r\n...");
        EXPECT_EQ(ControlText(manager, L"meeting_password"), c.password + L"4321");
        EXPECT_EQ(ControlText(manager, L"meeting_join_id"), c.participant + OwnUserId());
        // The host row stays hidden for a guest join.
        EXPECT_FALSE(ControlShown(manager, L"meeting_host"));
        // Copy text layout: the id line, the link with its password query, a blank line, the
        // password line, the join-id line, then another blank line. Each line ends in CR LF.
        const std::wstring copyText = c.id + L"111222333\r\n" + c.link + head + L"?pwd=4321\r\n\r\n" + c.password +
                                      L"4321\r\n" + c.participant + OwnUserId() + L"\r\n\r\n";
        EXPECT_EQ(window->GetCopyText(), copyText);
        EXPECT_FALSE(SaveWindowScreenshot(hwnd, c.shot).empty());

        UserClick(manager.FindControl(L"btn_copy_invite"));
        // Both clipboard formats are filled. The ANSI one is the same text converted with
        // WideToAnsiString.
        EXPECT_EQ(ClipboardAnsiText(), WideToAnsiString(copyText));
        EXPECT_EQ(ClipboardUnicodeText(), copyText);
        EXPECT_EQ(ControlText(manager, L"btn_copy_invite"), c.copied);
        UserClick(manager.FindControl(L"btn_close"));
        EXPECT_FALSE(IsWindowVisible(hwnd));

        // The next meeting-on makes a new one; the meeting's end takes it away.
        app->SwitchUI(AppUIState_MeetingOn);
        ASSERT_NE(app->GetInvitationWindow(), nullptr);
        EXPECT_NE(app->GetInvitationWindow()->GetHWND(), hwnd);
        EXPECT_FALSE(IsWindow(hwnd));
        app->SwitchUI(AppUIState_MeetingOver);
        // After MeetingOver the application holds no window at all.
        EXPECT_EQ(app->GetInvitationWindow(), nullptr);
        LeaveMeeting();
        TearDown();
        SetUp();
    }
}

// MeetingOn without a joined meeting makes no window. The class search also rules out a stray
// popup made outside the application's accessor.
TEST_F(MeetingInvitedWindowTest, WithoutAMeetingNoneIsShown)
{
    StartWithScenario(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    app->SwitchUI(AppUIState_MeetingOn);
    EXPECT_EQ(app->GetInvitationWindow(), nullptr);
    EXPECT_EQ(FindTopLevelWindow(kPopupWindowClass), nullptr);
    app->SwitchUI(AppUIState_MeetingOver);
}
