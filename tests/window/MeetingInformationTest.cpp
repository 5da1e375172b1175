// The tray's "Webinar Information" during a meeting, end to end in the
// application object: the meeting-information window with the running
// meeting's facts, its link copy and its close.

#include <windows.h>

#include <string>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingHarness.h"
#include "login/InvitationUIMgr.h"
#include "login/SDKLoginUIMgr.h"
#include "resources/ResourceIds.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimCallLog.h"
#include "support/TestPaths.h"
#include "support/TestText.h"
#include "support/WindowFind.h"

using namespace meetingtest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

// The whole invitation link expected for kMeeting with its password. The window splits it over two
// labels: a site part and a path part. The first label's tooltip and the copied clipboard text
// carry it whole.
constexpr wchar_t kRewrittenLink[] = L"https://join.talvero.example/meeting/j/111222333?pwd=4321";

// Timer callback with no window: SetTimer with a null handle calls it from whatever message loop
// is pumping, including the tray menu's modal loop. It ends menu mode, so a menu that the posted
// keys failed to close cannot keep SendMessageW from returning.
void CALLBACK EndStrayMenu(HWND, UINT, UINT_PTR, DWORD)
{
    EndMenu();
}

// Adds to the meeting harness the two things the tray path needs: a meeting switched on as the
// application sees it, and the tray menu driven by keystrokes.
class MeetingInformationTest : public MeetingAppTest {
protected:
    // Meeting on, as the join page makes it at status 3.
    void InMeeting(UINT64 number, const wchar_t* password, const wchar_t* name)
    {
        // JoinMeeting pumps until the SDK reports the meeting on; the application itself only
        // learns of it through the SwitchUI call that follows.
        JoinMeeting(number, password, name);
        // Without this switch the login window would not treat the run as in a meeting, and the
        // tray menu would lack its in-meeting item.
        app->SwitchUI(AppUIState_MeetingOn);
    }
    // A right click on the tray icon, then the menu's last item (in a meeting: "Webinar Information").
    CInvitationUIMgr* ChooseWebinarInformation()
    {
        // The keystrokes are posted before the menu exists and wait in the thread's queue. The
        // tray handler's modal menu loop reads them as soon as the menu opens, so the menu is
        // chosen without a real user.
        for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN})
            PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, key, 0);
        // Ten-second guard: if the keys leave the menu open, EndStrayMenu closes it, and the
        // synchronous send below returns instead of hanging the test.
        const UINT_PTR guard = SetTimer(nullptr, 0, 10000, EndStrayMenu);
        // The lParam carries the mouse message, as in a tray callback. SendMessageW returns only
        // after the handler, and the menu it tracks, have finished.
        SendMessageW(LoginHwnd(), TrayIconMessage, 0, WM_RBUTTONDOWN);
        // Killed at once so the guard cannot fire later, inside some other menu or modal loop of
        // the test.
        KillTimer(nullptr, guard);
        // Whatever invitation window the login window holds afterwards; null when the chosen item
        // made none.
        return app->GetLoginWindow()->GetInvitationWindow();
    }
    std::wstring Text(CInvitationUIMgr* window, const wchar_t* name) { return ControlText(window->GetManager(), name); }
    static std::wstring OwnParticipantId()
    {
        IUserInfo* own = SDKInterfaceWrap::GetInst().GetMeetingParticipantsController()->GetOwnUserInfo();
        return own ? std::to_wstring(own->GetParticipantId()) : L"<none>";
    }
};

}  // namespace

// Runs the whole tray flow once per UI language: open, check the facts, copy, close, reopen, end
// the meeting, then show a second meeting in the same window.
TEST_F(MeetingInformationTest, TheTraysWebinarInformationShowsTheMeetingAndCopiesItsLink)
{
    // Per-language expectations: the role texts for a guest and for the host, the copy notice and
    // the restored button text, and the screenshot's file name.
    struct Case {
        UILanguage language;
        const wchar_t* attendee;
        const wchar_t* host;
        const wchar_t* copied;
        const wchar_t* afterTwoSeconds;
        const wchar_t* shot;
    };
    const Case cases[] = {
        {UILanguage_English, L"Attendee", L"Host", L"Copy Success", L"Copy Invitation", L"window-meeting-info-en.png"},
        {UILanguage_Chinese, L"参会者", L"主持人", L"复制成功", L"复制链接", L"window-meeting-info-zh.png"},
    };
    // Each case gets a fresh application: the TearDown and SetUp at the end of the loop body close
    // one run before the next language starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        StartWithScenario(c.language);
        // The harness helpers record failures without returning them; checking HasFailure stops
        // the case before it uses a half-started application.
        ASSERT_FALSE(HasFailure());
        InMeeting(kMeeting, kMeetingPassword, L"Ann");
        ASSERT_FALSE(HasFailure());

        CInvitationUIMgr* info = ChooseWebinarInformation();
        ASSERT_NE(info, nullptr);
        const HWND hwnd = info->GetHWND();
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_EQ(WindowText(hwnd), L"Invite");
        EXPECT_EQ(WindowClassName(hwnd), kDemoWindowClass);
        EXPECT_EQ(GetWindow(hwnd, GW_OWNER), LoginHwnd());
        // The window is a tool window, so it gets no taskbar button of its own.
        EXPECT_NE(WindowExStyle(hwnd) & WS_EX_TOOLWINDOW, 0);
        EXPECT_EQ(ClientRect(hwnd).right, 460);
        EXPECT_EQ(ClientRect(hwnd).bottom, 300);
        EXPECT_EQ(Text(info, L"meeting_topic"), L"Budget review");
        // The number is shown without grouping, exactly as the SDK gives it.
        EXPECT_EQ(Text(info, L"meeting_number_label"), L"111222333");
        EXPECT_EQ(Text(info, L"meeting_join_role"), c.attendee);
        EXPECT_EQ(Text(info, L"meeting_host_label"), L"Ann");
        EXPECT_EQ(Text(info, L"meeting_pwd_label"), L"4321");
        EXPECT_EQ(Text(info, L"meeting_inviteUrl_label1"), L"https://join.talvero.example/meeting/");
        EXPECT_EQ(info->GetManager().FindControl(L"meeting_inviteUrl_label1")->GetToolTip(), kRewrittenLink);
        EXPECT_EQ(Text(info, L"meeting_inviteUrl_label2"), L"j/111222333?pwd=4321");
        // This label shows the participant id. The invited window shows the user id, so the two
        // tests call different accessors.
        EXPECT_EQ(Text(info, L"meeting_joind_id_label"), OwnParticipantId());
        // An empty path from the screenshot helper means nothing was saved.
        EXPECT_FALSE(SaveWindowScreenshot(hwnd, c.shot).empty());

        UserClick(info->GetManager().FindControl(L"copy_invitate_link_btn"));
        // The clipboard gets the whole link, not either of the split label texts.
        EXPECT_EQ(ClipboardUnicodeText(), kRewrittenLink);
        EXPECT_EQ(Text(info, L"copy_invitate_link_btn"), c.copied);
        // Another timer of the window leaves the notice alone; the copy's own ends it.
        SendMessageW(hwnd, WM_TIMER, 1, 0);
        // WM_TIMER with id 1 is another timer of the window; the copy notice must survive it, so
        // only the copy's own timer restores the button.
        EXPECT_EQ(Text(info, L"copy_invitate_link_btn"), c.copied);
        // The notice ends on its own timer. PumpUntil keeps messages flowing for up to ten seconds
        // until the button text reverts.
        EXPECT_TRUE(PumpUntil([&] { return Text(info, L"copy_invitate_link_btn") == c.afterTwoSeconds; }, 10000,
                              "the copy notice to end"));

        // Closing hands the topic shown to the SDK.
        SimClearCallLog();
        // The call log was just cleared, so FindCall sees only what closing caused. A non-negative
        // index means the topic call was made.
        UserClick(info->GetManager().FindControl(L"btn_close"));
        EXPECT_FALSE(IsWindowVisible(hwnd));
        EXPECT_GE(FindCall(SimCallLogEntries(), L"SetMeetingTopic(topic=Budget review)"), 0);

        // The next meeting's facts are read afresh; the meeting's end hides the window.
        ChooseWebinarInformation();
        // The same window handle is shown again, so closing hid the window and did not destroy it.
        EXPECT_TRUE(IsWindowVisible(hwnd));
        LeaveMeeting();
        app->SwitchUI(AppUIState_MeetingOver);
        // Ending the meeting hides the window even though it was open.
        EXPECT_FALSE(IsWindowVisible(hwnd));
        // The second meeting has no password and is joined under the host's name, so the role
        // label shows the host text.
        InMeeting(kOtherMeeting, L"", L"Mia");
        // ASSERT: the same object is reused for the next meeting; the checks below prove that its
        // facts are re-read rather than kept.
        ASSERT_EQ(ChooseWebinarInformation(), info);
        EXPECT_EQ(Text(info, L"meeting_number_label"), L"444555666");
        EXPECT_EQ(Text(info, L"meeting_join_role"), c.host);
        EXPECT_EQ(Text(info, L"meeting_host_label"), L"Mia");
        EXPECT_EQ(Text(info, L"meeting_pwd_label"), L"");
        // Without a password the path part has no password query at all.
        EXPECT_EQ(Text(info, L"meeting_inviteUrl_label2"), L"j/444555666");
        LeaveMeeting();
        app->SwitchUI(AppUIState_MeetingOver);
        // The explicit TearDown/SetUp pair resets the fixture for the next language. The
        // framework's own TearDown still runs once after the last case.
        TearDown();
        SetUp();
    }
}
