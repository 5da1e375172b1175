// The application object's road to the schedule window: modal over the login
// window, and the ways back (closed, closed by the application, a listed
// meeting entered).

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingHarness.h"
#include "common/PUserItemEx.h"
#include "login/SDKLoginUIMgr.h"
#include "schedule/SDKSheduleMeetingUIMgr.h"
#include "support/ModalScript.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/WindowFind.h"

using namespace meetingtest;
using namespace talvero::test;

namespace {

// Fixture over MeetingAppTest. Its helpers read the application's schedule window, when one
// exists, and the rows of that window's meeting list.
class ScheduleRoadTest : public MeetingAppTest {
protected:
    HWND ScheduleHwnd() const
    {
        CSDKSheduleMeetingUIMgr* schedule = app->GetScheduleWindow();
        // Null both when no schedule window object exists and when the object has no handle, so
        // callers can poll this before the window is made.
        return schedule ? schedule->GetHWND() : nullptr;
    }
    // Used as a script-step condition. It is true only once the window both exists and is visible,
    // so actions never run against a window still being built.
    bool ScheduleShown() const { return ScheduleHwnd() && IsWindowVisible(ScheduleHwnd()); }
    std::vector<CPUserItemEx*> Rows() const
    {
        std::vector<CPUserItemEx*> rows;
        auto* list = app->GetScheduleWindow()->GetManager().FindControlOf<DuiLib::CListUI>(L"meeting_id_list");
        // A missing list yields an empty vector. List items that are not CPUserItemEx are skipped,
        // so the result holds only meeting rows, in list order.
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (auto* row = DuiLib::ControlAs<CPUserItemEx>(list->GetItemAt(i)))
                rows.push_back(row);
        return rows;
    }
};

}  // namespace

TEST_F(ScheduleRoadTest, TheWindowRunsModallyOverTheLoginWindowUntilItIsClosed)
{
    // Each language needs a fresh application, so each pass ends with TearDown and SetUp instead
    // of reusing the signed-in state.
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        SCOPED_TRACE(IsEnglish(language) ? "English" : "Chinese");
        StartWithScenario(language);
        ASSERT_FALSE(HasFailure());
        SignIn();
        ASSERT_FALSE(HasFailure());
        // The script's action fills these in while the window is up, because by the time Notify
        // returns the window and its object are gone.
        HWND owner = nullptr, title = nullptr;
        bool loginEnabled = true, listShown = false;
        std::wstring caption;
        std::weak_ptr<void> object;
        ModalScript script;
        script.Then(
            "the schedule window", [&] { return ScheduleShown(); },
            [&] {
                // A weak handle on the window object. It expires only when the object is freed,
                // which the last check relies on.
                object = app->GetScheduleWindow()->WatchLife();
                owner = GetWindow(ScheduleHwnd(), GW_OWNER);
                loginEnabled = IsWindowEnabled(LoginHwnd()) != FALSE;
                caption = WindowText(ScheduleHwnd());
                listShown = app->GetScheduleWindow()->GetManager().FindControl(L"edit_meeting_panel")->IsVisible();
                title = ScheduleHwnd();
                // Posting instead of sending lets the action return to the modal loop, which then
                // handles the close and ends.
                PostMessageW(ScheduleHwnd(), WM_CLOSE, 0, 0);
            });
        // The start page's "Schedule Meeting".
        Notify(app->GetLoginWindow()->GetManager().FindControl(L"meeting_start_page_book_meeting"));
        // Checked right after Notify: the show runs the modal loop, so Notify comes back only once
        // the window has closed.
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(owner, LoginHwnd());
        EXPECT_FALSE(loginEnabled);
        EXPECT_TRUE(listShown);
        EXPECT_EQ(caption, IsEnglish(language) ? L"Schedule Meeting List" : L"预定会议列表");
        // The handle kept from inside the loop must now be destroyed, and the login window must be
        // enabled again.
        EXPECT_FALSE(IsWindow(title));
        EXPECT_TRUE(IsWindowEnabled(LoginHwnd()));
        EXPECT_EQ(app->GetScheduleWindow(), nullptr);
        EXPECT_TRUE(object.expired()) << "freed as its modal loop returned";
        TearDown();
        SetUp();
    }
}

TEST_F(ScheduleRoadTest, TheApplicationClosesItForTheLoginPageAndWhenAskedToClose)
{
    StartWithScenario(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    SignIn();
    ASSERT_FALSE(HasFailure());
    // Way 0 closes through the application. Way 1 goes back to the login page. Way 2 shows a
    // second window over the first, and a second step then closes it.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        ModalScript script;
        script.Then(
            "the schedule window", [&] { return ScheduleShown(); },
            [&] {
                if (way == 0)
                    app->CloseScheduleMeetingUI(false);
                else if (way == 1)
                    app->BackToLoginUI(BackToLogin_Plain);
                else
                    app->ShowScheduleMeetingUI();  // replaced: the new one runs, and is closed
            });
        // Steps run in order, so this step waits for the window that replaced the first one.
        if (way == 2)
            script.Then(
                "the second schedule window", [&] { return ScheduleShown(); },
                [&] { app->CloseScheduleMeetingUI(false); });
        // Each way begins with a close while no schedule window is shown. The show that follows is
        // modal and returns only after the steps have closed the window.
        app->CloseScheduleMeetingUI(true);
        app->ShowScheduleMeetingUI();
        EXPECT_TRUE(script.Done());
        EXPECT_FALSE(ScheduleShown());
        EXPECT_TRUE(IsWindowEnabled(LoginHwnd()));
    }
}

TEST_F(ScheduleRoadTest, EnteringAListedMeetingJoinsItThroughTheLoginWindowAndTheWindowGoes)
{
    StartWithScenario(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    SignIn();
    ASSERT_FALSE(HasFailure());
    UINT64 number = 0;
    ModalScript script;
    // ScheduleShown is checked first, so Rows, which reaches through the schedule window, runs
    // only while that window exists.
    script.Then(
        "a row of the list", [&] { return ScheduleShown() && !Rows().empty(); },
        [&] {
            CPUserItemEx* row = Rows().front();
            number = row->GetMeetingNumber();
            // Cleared just before the click, so the Join found later comes from entering this row.
            ZOVIDER::SimClearCallLog();
            Notify(row->GetEnterButton());
        });
    app->ShowScheduleMeetingUI();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(app->GetScheduleWindow(), nullptr);
    ASSERT_NE(number, 0u);
    // FindCall returns an index, negative when no entry matches. The number read from the row ties
    // the Join to the meeting that was entered.
    EXPECT_GE(FindCall(SimCallLogEntries(), L"Join(userType=101, meetingNumber=" + std::to_wstring(number)), 0);
    // The join goes on after the schedule window has gone. The test waits for the in-meeting
    // status and then leaves, so the application ends outside a meeting.
    WaitForMeetingStatus(ZOVIDER::MEETING_STATUS_IN_MEETING);
    EXPECT_FALSE(IsWindowVisible(LoginHwnd()));
    LeaveMeeting();
}
