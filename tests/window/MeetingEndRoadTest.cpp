// How a meeting that was on ends for the application, whichever road it was
// joined or started by: the SDK's failure (6) and a leave (4) that no 7
// follows bring the user back as the meeting's end does, the SDK holds that
// meeting no more, so the same road takes the user into the next, and each
// flow acts only on the meeting it joined or started.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingHarness.h"
#include "common/PUserItemEx.h"
#include "login/SDKLoggedInUIMgr.h"
#include "login/SDKLoginUIMgr.h"
#include "resources/ResourceIds.h"
#include "schedule/SDKSheduleMeetingUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/ModalScript.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace meetingtest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

enum class Road { JoinPage, ScheduleRow, SignedInStart };

const char* NameOf(Road road)
{
    switch (road) {
    case Road::JoinPage:
        return "the join page";
    case Road::ScheduleRow:
        return "a row of the schedule list";
    case Road::SignedInStart:
        return "the start page's Start";
    }
    return "?";
}

class MeetingEndRoadTest : public MeetingAppTest {
protected:
    CSDKLoginUIMgr* Login() const { return app->GetLoginWindow(); }
    DuiLib::CControlUI* Control(const wchar_t* name) const { return Login()->GetManager().FindControl(name); }
    bool Shown(const wchar_t* name) const { return Control(name) && Control(name)->IsVisible(); }
    void Click(const wchar_t* name)
    {
        ASSERT_NE(Control(name), nullptr) << Utf8(name);
        Notify(Control(name));
    }
    std::vector<CPUserItemEx*> ScheduleRows() const
    {
        std::vector<CPUserItemEx*> rows;
        CSDKSheduleMeetingUIMgr* schedule = app->GetScheduleWindow();
        auto* list = schedule ? schedule->GetManager().FindControlOf<DuiLib::CListUI>(L"meeting_id_list") : nullptr;
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (auto* row = DuiLib::ControlAs<CPUserItemEx>(list->GetItemAt(i)))
                rows.push_back(row);
        return rows;
    }
    static std::vector<HWND> CustomizedMeetingWindows()
    {
        WindowQuery query;
        query.className = kMeetingWindowClass;
        query.processId = GetCurrentProcessId();
        return FindTopLevelWindows(query);
    }

    // The application started (signed in for the roads that need it) and the
    // meeting joined or started by the road, until it is on.
    void TakeRoad(Road road, bool customizedUI)
    {
        // Fatal failures only: a case before this one may have failed.
        StartWithScenario(UILanguage_English, customizedUI);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(SDKInterfaceWrap::GetInst().IsCustomizedUIMode(), customizedUI);
        if (road != Road::JoinPage) {
            SignIn();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(Login()->GetCurrentPage(), LoginPage_Start);
        }
        TakeRoadAgain(road, customizedUI);
    }
    // From the login window as it is, the road's meeting joined or started
    // until it is on.
    void TakeRoadAgain(Road road, bool customizedUI)
    {
        if (road != Road::JoinPage && Login()->GetCurrentPage() != LoginPage_Start)
            Login()->SwitchToPage(LoginPage_Start);
        switch (road) {
        case Road::JoinPage:
            Click(L"page_init_join_meeting");
            Control(L"meeting_join_page_room_id")->SetText(std::to_wstring(kMeeting));
            Control(L"meeting_join_page_user_nick")->SetText(L"Ann");
            Control(L"meeting_join_page_room_pwd")->SetText(kMeetingPassword);
            Click(L"meeting_join_page_to_meeting");
            break;
        case Road::ScheduleRow: {
            ModalScript script;
            script.Then(
                "a row of the list", [&] { return !ScheduleRows().empty(); },
                [&] { Notify(ScheduleRows().front()->GetEnterButton()); });
            Click(L"meeting_start_page_book_meeting");
            ASSERT_TRUE(script.Done());
            break;
        }
        case Road::SignedInStart:
            Click(L"meeting_start_page_start_meeting");
            break;
        }
        ASSERT_TRUE(PumpUntil(
            [&] {
                IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
                return meeting && meeting->GetMeetingStatus() == MEETING_STATUS_IN_MEETING &&
                       !IsWindowVisible(LoginHwnd()) && app->GetTimerId() != 0;
            },
            10000, "the meeting on, the login window hidden, the caption timer running"));
        PumpUntilSettled();
        ASSERT_NE(app->GetInvitationWindow(), nullptr);
        if (customizedUI) {
            ASSERT_FALSE(CustomizedMeetingWindows().empty());
        } else {
            ASSERT_TRUE(IsWindow(SdkMeetingWindow()));
        }
    }
    // The SDK's own meeting window (standard interface), null when there is none.
    static HWND SdkMeetingWindow()
    {
        HWND first = nullptr, second = nullptr;
        IMeetingUIController* ui = SDKInterfaceWrap::GetInst().GetMeetingService()->GetMeetingUIController();
        if (ui)
            ui->GetMeetingUIWindowHandles(first, second);
        return first;
    }
    void Inject(unsigned status)
    {
        const std::wstring event = L"{\"event\":\"meetingStatus\",\"status\":" + std::to_wstring(status) + L"}";
        ASSERT_EQ(SimInject(event.c_str()), 0u);
        PumpUntilSettled();
    }
    // The meeting over for the application: the login window back on the
    // page it had, with no waiting panel, and nothing of the meeting left.
    void ExpectBackOn(unsigned page, const wchar_t* pageContainer)
    {
        EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
        EXPECT_TRUE(IsWindowEnabled(LoginHwnd()));
        EXPECT_EQ(Login()->GetCurrentPage(), page);
        EXPECT_TRUE(Shown(pageContainer));
        EXPECT_FALSE(Shown(L"waiting"));
        EXPECT_FALSE(Login()->IsInMeeting());
        EXPECT_EQ(app->GetTimerId(), 0u);
        EXPECT_EQ(app->GetInvitationWindow(), nullptr);
        EXPECT_TRUE(CustomizedMeetingWindows().empty());
    }
};

}  // namespace

TEST_F(MeetingEndRoadTest, AFailureOnceTheMeetingWasOnBringsTheUserBackSaysSoOnceAndTheNextMeetingGoesOn)
{
    const struct {
        Road road;
        bool customizedUI;
        unsigned page;
        const wchar_t* pageContainer;
        const wchar_t* text;
        const wchar_t* caption;
        bool ownedByTheLoginWindow;
    } cases[] = {
        {Road::JoinPage, false, LoginPage_Join, L"meeting_join_page", L"Join Meeting Failed", L"Talvero", true},
        {Road::JoinPage, true, LoginPage_Join, L"meeting_join_page", L"Join Meeting Failed", L"Talvero", true},
        {Road::ScheduleRow, false, LoginPage_Join, L"meeting_join_page", L"Join Meeting Failed", L"Talvero", true},
        {Road::ScheduleRow, true, LoginPage_Join, L"meeting_join_page", L"Join Meeting Failed", L"Talvero", true},
        // The signed-in controller's own text and caption; it has no window to own its boxes.
        {Road::SignedInStart, false, LoginPage_Start, L"meeting_start_page", L"Join Meeting Error!", L"鹭汀·云会议",
         false},
        {Road::SignedInStart, true, LoginPage_Start, L"meeting_start_page", L"Join Meeting Error!", L"鹭汀·云会议",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.road)) + (c.customizedUI ? ", customised interface" : ""));
        TakeRoad(c.road, c.customizedUI);
        ASSERT_FALSE(HasFatalFailure());
        CSDKLoggedInUIMgr* controller = app->GetLoggedInWindow();
        const HWND sdkWindow = SdkMeetingWindow();
        boxes.Clear();
        Inject(MEETING_STATUS_FAILED);

        ExpectBackOn(c.page, c.pageContainer);
        EXPECT_FALSE(sdkWindow && IsWindow(sdkWindow)) << "no meeting window of the SDK's is left behind";
        EXPECT_EQ(boxes.Count(), 1u);
        if (!boxes.Boxes().empty()) {
            EXPECT_EQ(boxes.Boxes()[0].text, c.text);
            EXPECT_EQ(boxes.Boxes()[0].caption, c.caption);
            EXPECT_EQ(boxes.Boxes()[0].owner, c.ownedByTheLoginWindow ? LoginHwnd() : nullptr);
        }
        if (c.road != Road::JoinPage) {
            // The signed-in user keeps the controller that follows the start page's meetings.
            EXPECT_EQ(app->GetLoggedInWindow(), controller);
            ASSERT_NE(app->GetLoggedInWindow(), nullptr);
            EXPECT_TRUE(app->GetLoggedInWindow()->State().IsReady());
        }
        // The SDK holds the failed meeting no more: the same road goes on to the next one.
        TakeRoadAgain(c.road, c.customizedUI);
        TearDown();
        SetUp();
    }
}

// The SDK sends 4 only as a meeting is left or ended and nothing brings the
// meeting back from it: the meeting is over at 4 already, and a 7 that comes
// after it changes nothing more.
TEST_F(MeetingEndRoadTest, ALeaveThatNoEndFollowsBringsTheUserBackALateEndChangesNothingAndTheNextMeetingGoesOn)
{
    const struct {
        Road road;
        unsigned page;
        const wchar_t* pageContainer;
    } cases[] = {
        {Road::JoinPage, LoginPage_Join, L"meeting_join_page"},
        {Road::SignedInStart, LoginPage_Start, L"meeting_start_page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.road));
        TakeRoad(c.road, false);
        ASSERT_FALSE(HasFatalFailure());
        boxes.Clear();
        Inject(MEETING_STATUS_DISCONNECTING);
        ExpectBackOn(c.page, c.pageContainer);
        Inject(MEETING_STATUS_ENDED);
        ExpectBackOn(c.page, c.pageContainer);
        EXPECT_EQ(boxes.Count(), 0u);
        TakeRoadAgain(c.road, false);
        TearDown();
        SetUp();
    }
}

// A customised meeting that comes back from a reconnect without its video
// cannot go on without its window and is left; the box that says so belongs
// to the login window, as the leave ends the meeting window while the box is
// up, and the user answers it there.
TEST_F(MeetingEndRoadTest, WhyTheMeetingIsLeftIsToldOverTheLoginWindowTheUserIsBackAt)
{
    TakeRoad(Road::JoinPage, true);
    ASSERT_FALSE(HasFatalFailure());
    boxes.Clear();
    SimClearCallLog();
    bool backWhileUp = false;
    boxes.HoldAnswersUntil(
        [&] { return IsWindowVisible(LoginHwnd()) && CustomizedMeetingWindows().empty() && SimPendingEvents() == 0; });
    boxes.WhileUp([&](const talvero::test::RecordedMessageBox&) {
        backWhileUp = !Login()->IsInMeeting() && !IsWindowEnabled(LoginHwnd());
    });
    ASSERT_EQ(SimInject(L"{\"event\":\"meetingStatus\",\"status\":5}"), 0u);
    ASSERT_EQ(SimInject(L"{\"event\":\"meetingStatus\",\"status\":3}"), 0u);
    EXPECT_TRUE(PumpUntil([&] { return boxes.Count() == 1; }, 10000, "the box answered with the user back"));
    boxes.HoldAnswersUntil(nullptr);
    boxes.WhileUp(nullptr);
    PumpUntilSettled();

    ExpectBackOn(LoginPage_Join, L"meeting_join_page");
    const std::vector<std::wstring> log = talvero::test::SimCallLogEntries();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::wstring& call) { return call.rfind(L"Leave(command=0)", 0) == 0; }),
              1);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"The meeting window could not be opened, so you will leave the meeting.");
    EXPECT_EQ(boxes.Boxes()[0].owner, LoginHwnd());
    EXPECT_TRUE(backWhileUp) << "the box up over the login window it keeps, the meeting over";
}

// The signed-in user's controller hears only the meetings it started, and the
// join page does not put it aside for the meetings it joins: after an instant
// meeting a wrong password gives one box, and a joined meeting leaves the
// controller that starts the next one.
TEST_F(MeetingEndRoadTest, TheControllerAndTheJoinPageEachFollowOnlyTheirOwnMeeting)
{
    StartWithScenario(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    SignIn();
    ASSERT_FALSE(HasFailure());
    CSDKLoggedInUIMgr* controller = app->GetLoggedInWindow();
    ASSERT_NE(controller, nullptr);
    Click(L"meeting_start_page_start_meeting");
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    LeaveMeeting();
    PumpUntilSettled();

    boxes.Clear();
    app->JoinMeetingDirectly(std::to_wstring(kMeeting), L"1111");
    WaitForMeetingStatus(MEETING_STATUS_FAILED);
    PumpUntilSettled();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Join Meeting Failed");
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));

    app->JoinMeetingDirectly(std::to_wstring(kMeeting), kMeetingPassword);
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    PumpUntilSettled();
    EXPECT_FALSE(IsWindowVisible(LoginHwnd()));
    EXPECT_EQ(app->GetLoggedInWindow(), controller);
    EXPECT_FALSE(controller->State().IsInMeeting()) << "the joined meeting is not the controller's";
    LeaveMeeting();
    PumpUntilSettled();
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));

    Login()->SwitchToPage(LoginPage_Start);
    Click(L"meeting_start_page_start_meeting");
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    PumpUntilSettled();
    EXPECT_FALSE(IsWindowVisible(LoginHwnd()));
    EXPECT_NE(app->GetTimerId(), 0u);
    EXPECT_TRUE(controller->State().IsInMeeting());
    LeaveMeeting();
    PumpUntilSettled();
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
    EXPECT_EQ(app->GetTimerId(), 0u);
    EXPECT_EQ(boxes.Count(), 1u);
}
