// The customised meeting interface against the simulated SDK in customised-UI
// mode: the meeting window by status, the wall and its pages, the toolbar and
// the SDK's events, the waiting room, a reconnect, failed set-ups, and the end
// of the application during a meeting.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "InMeetingHarness.h"
#include "app/SDKDemoApp.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/InMeetingMessage.h"
#include "meeting/MoreMenuUIMgr.h"
#include "meeting/ParticipantUIMgr.h"
#include "meeting/SDKMeetingChatUIMgr.h"
#include "meeting/UtilWnd.h"
#include "meeting/share/CustomizeUIShareMgr.h"
#include "resources/ResourceIds.h"
#include "sdk/MeetingRecords.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/CustomizedSdk.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/TestText.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using talvero::test::AuthWaiter;
using talvero::test::PumpUntil;
using talvero::test::PumpUntilSettled;
using talvero::test::WindowText;

namespace {

constexpr UINT64 kWall = 111222333;
constexpr UINT64 kLobby = 444555666;
constexpr UINT64 kFlaky = 777888999;

// Simulator scenario: one email account for the sign-in test, a meeting whose host is present with
// video on, a meeting held behind a waiting room, and a meeting with one present participant that
// the reconnect tests use; the three numbers above pick among these meetings.
const wchar_t kScenario[] = LR"({
  "appKey": "key", "appSecret": "secret",
  "accounts": [{"email": "ann@talvero.test", "password": "pw", "displayName": "Ann"}],
  "meetings": [
    {"number": 111222333, "topic": "Wall", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true, "present": true, "videoOn": true}]},
    {"number": 444555666, "topic": "Lobby", "hostName": "Mia", "waitingRoom": true},
    {"number": 777888999, "topic": "Flaky", "hostName": "Mia", "participants": [{"name": "Cy", "present": true}]}
  ]
})";

// Keeps each video status the SDK reports, in arrival order, so a test can check that a second
// subscriber to video events still hears them while the customised interface listens too; the
// other callbacks do nothing.
class VideoListener : public IMeetingVideoCtrlEvent {
public:
    // Only the status is kept and the user id is dropped, so tests compare a plain sequence such
    // as off, then on.
    void OnUserVideoStatusChanged(unsigned int, VideoStatus status) override { heard.push_back(status); }
    void OnSpotlightChanged(unsigned int, bool) override {}
    void OnActiveVideoUserChanged(unsigned int) override {}
    void OnHostRequestStartVideo(IVideoStartRequest*) override {}
    void OnActiveSpeakerVideoChanged(unsigned int) override {}
    void OnCameraControlRequest(unsigned int) override {}
    std::vector<VideoStatus> heard;
};

// A manager whose first video manager cannot be had.
class ManagerWithoutFirstVideo : public CCustomizeInMeetingUIMgr {
protected:
    // Hands out nullptr while refusals is positive, then defers to the base. With refusals 1, the
    // first call sees 1, returns nullptr and leaves 0, and every later call delegates. With 0, the
    // check fails at once and the counter just goes negative, so no call is refused.
    std::unique_ptr<CCustomizeUIVideoMgr> MakeVideoManager() override
    {
        if (refusals-- > 0)
            return nullptr;
        return CCustomizeInMeetingUIMgr::MakeVideoManager();
    }

public:
    // Public so a case can set it to 0 before the manager is used and get a manager that refuses
    // nothing.
    int refusals = 1;
};

// A plain window in the place of the login window, which the application
// makes hidden, names the owner of the boxes that outlive a meeting, and
// shows again as the meeting ends.
class StandInLoginWindow {
public:
    // Creates a captioned popup without WS_VISIBLE, so it starts hidden, and once it exists names
    // it the owner of the boxes that outlive a meeting; a test shows it at the end of the meeting.
    StandInLoginWindow()
        : window_(CreateWindowExW(0, L"STATIC", L"login", WS_POPUP | WS_CAPTION, 0, 0, 320, 200, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr))
    {
        SetMeetingEndMessageOwner(window_);
    }
    ~StandInLoginWindow()
    {
        // The window stops being the named owner before its handle is destroyed, so no box shown
        // later is handed a destroyed owner.
        ForgetMeetingEndMessageOwner(window_);
        DestroyWindow(window_);
    }
    // Copying is deleted because two copies would unregister and destroy the same handle twice.
    StandInLoginWindow(const StandInLoginWindow&) = delete;
    StandInLoginWindow& operator=(const StandInLoginWindow&) = delete;

    HWND Get() const { return window_; }

private:
    HWND window_;
};

// Counts simulator call-log entries that begin with prefix. rfind at position 0 only matches at
// the start, so "Leave(command=0)" counts leaves with that command and nothing that merely
// contains the text further in.
size_t CallsStartingWith(const std::wstring& prefix)
{
    const auto log = talvero::test::SimCallLogEntries();
    return static_cast<size_t>(
        std::count_if(log.begin(), log.end(), [&](const std::wstring& e) { return e.rfind(prefix, 0) == 0; }));
}

class CustomizedMeeting : public InMeetingTest {
protected:
    // No manager is made up front (.manager = false); each test calls UseManager, with or without
    // its own subclass, before it joins.
    CustomizedMeeting() : InMeetingTest({.scenario = kScenario, .manager = false}) {}
    void TearDown() override
    {
        // One test gives the Chinese app a raw pointer to the fixture's manager; it is cleared
        // before the base teardown so the app does not go on pointing at it.
        chinese.manager = nullptr;
        InMeetingTest::TearDown();
    }

    void WaitForEvents()
    {
        // Pumps messages until the simulator has no queued events, for up to 5000 ms. The result
        // is not checked, so a timeout shows only through the expectations that follow.
        PumpUntil([] { return SimPendingEvents() == 0; }, 5000, "the SDK's events");
    }
    std::wstring Label(const wchar_t* button)
    {
        // Returns "<missing>" instead of dereferencing null when the button does not exist, so a
        // label comparison fails with a readable value.
        DuiLib::CControlUI* control = ToolbarButton(button);
        return control ? control->GetText() : L"<missing>";
    }
    // The participants the strip renders, top slot first, and the store's
    // users of a page as the strip should show them.
    std::vector<unsigned int> Strip() const
    {
        std::vector<unsigned int> ids;
        CCustomizeUIVideoMgr* wall = manager->GetVideoMgr();
        // Walks slots 0 to GetPerPage() - 1 and skips slots with no element or no rendered user
        // (id 0). With no video manager the loop does not run and the list comes back empty.
        for (int slot = 0; wall && slot < wall->GetPerPage(); ++slot)
            if (INormalVideoRenderElement* element = wall->GetStripElement(slot); element && element->GetRenderedUser())
                ids.push_back(element->GetRenderedUser());
        return ids;
    }
    std::vector<unsigned int> PageOfStore(int page) const
    {
        std::vector<unsigned int> ids;
        CSDKUserList* store = manager->GetUserList();
        // Dereferences the video manager, so it is only for tests where the wall exists. Pages
        // count from 1: with 3 a page, page 2 takes store indices 3, 4 and 5, and the store's
        // count cuts a short last page.
        const int perPage = manager->GetVideoMgr()->GetPerPage();
        for (int i = (page - 1) * perPage; i < store->GetCount() && i < page * perPage; ++i)
            ids.push_back(store->GetItem(static_cast<unsigned int>(i))->GetUserId());
        return ids;
    }
    void InjectJoins(int count)
    {
        // Injects count joins named Guest 1, Guest 2 and so on; i % 3 is zero for every third
        // guest, so guests 3, 6, 9 and so on join with video off and the others with it on.
        for (int i = 1; i <= count; ++i) {
            const std::wstring event = L"{\"event\":\"participantJoin\",\"name\":\"Guest " + std::to_wstring(i) +
                                       L"\",\"videoOn\":" + (i % 3 ? L"true" : L"false") + L"}";
            // An ASSERT inside this void helper returns only from the helper; the calling test
            // goes on after a refused injection.
            ASSERT_EQ(SimInject(event.c_str()), 0u);
        }
    }

    // App that forwards in Chinese (UILanguage_Chinese), used by the language test and by the
    // failed set-up cases that expect Chinese text.
    ForwardingApp chinese{UILanguage_Chinese};
};

TEST_F(CustomizedMeeting, OwnWindowAtConnectingTheWallInTheMeetingAndNothingLeftAfterLeave)
{
    UseManager();
    HWND window = nullptr;
    HWND container = nullptr;
    // The callback runs at each status but only inspects CONNECTING, which shows the owner window,
    // its container and its size exist before the meeting is in session.
    statuses.then = [&](unsigned int status) {
        if (status != MEETING_STATUS_CONNECTING)
            return;
        window = MeetingWindow();
        ASSERT_TRUE(IsWindow(window));
        EXPECT_EQ(talvero::test::WindowClassName(window), kMeetingWindowClass);
        EXPECT_EQ(WindowText(window), L"deva_dud_ared_ud");
        // The window's "resize_cb" property holds the manager through its owner interface, which
        // is how the window reaches the object that handles its sizes.
        EXPECT_EQ(GetPropW(window, L"resize_cb"), static_cast<ICutomizedUIOwnWndInterface*>(manager.get()));
        const RECT client = talvero::test::ClientRect(window);
        // The client area is exactly 1660 x 740; the toolbar, strip and arrow arithmetic further
        // on starts from these numbers.
        EXPECT_EQ(client.right, 1660);
        EXPECT_EQ(client.bottom, 740);
        const RECT outer = talvero::test::WindowRect(window);
        // Centred on the screen: left equals (screen width - outer width) / 2, and top likewise
        // with the heights.
        EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
        EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
        // The simulator's video container is already a visible child of the meeting window at
        // connecting.
        container = FindWindowExW(window, nullptr, L"TalveroSimVideoContainer", nullptr);
        ASSERT_NE(container, nullptr);
        EXPECT_TRUE(IsWindowVisible(container));
        EXPECT_EQ(Toolbar(), nullptr) << "the toolbar comes with the meeting";
    };
    JoinAndWaitForTheMeeting();
    statuses.then = nullptr;
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(MeetingWindow(), window);
    // Once in the meeting the caption gains the meeting number after the fixed prefix.
    EXPECT_EQ(WindowText(window), L"deva_dud_ared_ud -- meeting ID 111222333");
    ASSERT_NE(Toolbar(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Toolbar()->GetHWND()));
    RECT toolbar = talvero::test::WindowRect(Toolbar()->GetHWND());
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&toolbar), 2);
    // The toolbar is 53 high at the bottom of the client: its top is 740 - 53 = 687, and the
    // container's client ends at the same 687.
    EXPECT_EQ(toolbar.top, 740 - 53);
    EXPECT_EQ(toolbar.right - toolbar.left, 1660);
    EXPECT_EQ(talvero::test::ClientRect(container).bottom, 740 - 53);
    ASSERT_NE(manager->GetUpArrow(), nullptr);
    EXPECT_FALSE(IsWindowVisible(manager->GetUpArrow()->GetHWND()));
    // The store holds the own user and the scenario's host, so two entries.
    EXPECT_EQ(manager->GetUserList()->GetCount(), 2) << "the own user and Mia";
    EXPECT_EQ(Label(L"btn_audio"), L"Mute Audio");
    EXPECT_EQ(Label(L"btn_video"), L"Hide Video");
    EXPECT_EQ(Label(L"btn_leavemeeting"), L"Leave Meeting");
    EXPECT_EQ(Label(L"btn_thumbnailvideo"), L"Show Gallery");
    // first is seeded with a non-null value so the expectation proves the call wrote nullptr
    // rather than leaving the variable as it was.
    HWND first = reinterpret_cast<HWND>(1), second = nullptr;
    sdk.GetMeetingService()->GetMeetingUIController()->GetMeetingUIWindowHandles(first, second);
    EXPECT_EQ(first, nullptr) << "no meeting window of the SDK";
    talvero::test::SaveWindowScreenshot(window, L"customized-meeting-window.png");

    // The user cannot close it nor shrink it below the least size.
    SendMessageW(window, WM_CLOSE, 0, 0);
    // WM_CLOSE is swallowed while the toolbar offers Leave, so the window survives it.
    EXPECT_TRUE(IsWindow(window));
    MINMAXINFO limits{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The minimum track size comes back as 1000 x 647; later tests resize below it and expect
    // these numbers.
    EXPECT_EQ(limits.ptMinTrackSize.x, 1000);
    EXPECT_EQ(limits.ptMinTrackSize.y, 647);

    ClickToolbar(L"btn_leavemeeting");
    // The click issues the leave at once, before any pumping; a plain leave is command 0, while
    // the host's end for all in the sign-in test is command 1.
    EXPECT_EQ(CallsStartingWith(L"Leave(command=0)"), 1u);
    WaitForStatus(MEETING_STATUS_ENDED);
    // Statuses from join to end are 1, 3, 4 and 7, in that order.
    EXPECT_EQ(statuses.heard, (std::vector<unsigned int>{1, 3, 4, 7}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(container));
    EXPECT_EQ(MeetingWindow(), nullptr);
    // After the end the wall's manager is gone, the SDK's customised-UI manager was destroyed
    // once, and no meeting window of any kind is left.
    EXPECT_EQ(manager->GetVideoMgr(), nullptr);
    EXPECT_EQ(CallsStartingWith(L"DestroyCustomizedUIMgr"), 1u);
    EXPECT_TRUE(MeetingWindows().empty());
}

TEST_F(CustomizedMeeting, TwentyJoinsArePagedThroughTheStripByTheArrows)
{
    UseManager();
    JoinAndWaitForTheMeeting();
    ClickToolbar(L"btn_thumbnailvideo");
    // Showing the gallery narrows the video area by the strip's 320 pixels: 1660 - 320 = 1340.
    EXPECT_TRUE(manager->IsGalleryStripShown());
    EXPECT_EQ(Label(L"btn_thumbnailvideo"), L"Hide Gallery");
    CCustomizeUIVideoMgr* wall = manager->GetVideoMgr();
    EXPECT_EQ(wall->GetVideoArea().right, 1660 - 320);
    // Per page = (740 - 53) / 180 = 687 / 180, which integer division makes 3.
    EXPECT_EQ(wall->GetPerPage(), (740 - 53) / 180);
    EXPECT_EQ(Strip(), PageOfStore(1));
    CArrowWindow* up = manager->GetUpArrow();
    CArrowWindow* down = manager->GetDownArrow();
    // With two users on one page there is nothing to page to, so the down arrow stays hidden.
    EXPECT_FALSE(IsWindowVisible(down->GetHWND())) << "one page";

    InjectJoins(20);
    PumpUntil([&] { return manager->GetUserList()->GetCount() == 22; }, 5000, "twenty joins");
    // 22 users at 3 a page need 8 pages: seven full pages hold 21 and the eighth holds one.
    EXPECT_EQ(wall->GetPageCount(), 8);  // 22 at 3 a page
    EXPECT_TRUE(IsWindowVisible(down->GetHWND())) << "the arrows follow the joins";
    EXPECT_TRUE(down->DownButton()->IsEnabled());
    EXPECT_FALSE(IsWindowVisible(up->GetHWND()));
    // The arrow is a plain, not layered, window, which the hit test below relies on.
    EXPECT_FALSE(talvero::test::WindowExStyle(down->GetHWND()) & WS_EX_LAYERED);
    RECT arrow = talvero::test::WindowRect(down->GetHWND());
    MapWindowPoints(nullptr, MeetingWindow(), reinterpret_cast<POINT*>(&arrow), 2);
    // The arrow sits at the strip's left edge, 1660 - 320 = 1340, and ends at 687, the top of the
    // toolbar.
    EXPECT_EQ(arrow.left, 1660 - 320);
    EXPECT_EQ(arrow.bottom, 740 - 53);
    const POINT middle{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2};
    // ChildWindowFromPointEx skipping invisible children returns the visible child at the arrow's
    // centre, so the arrow is above the video container rather than under it.
    EXPECT_EQ(ChildWindowFromPointEx(MeetingWindow(), middle, CWP_SKIPINVISIBLE), down->GetHWND())
        << "the arrow lies over the video";

    // Each down press moves one page, and the strip shows exactly that page's slice of the store,
    // checked for pages 2 through 8.
    for (int page = 2; page <= 8; ++page) {
        Notify(down->DownButton());
        EXPECT_EQ(wall->GetCurrentPage(), page);
        EXPECT_EQ(Strip(), PageOfStore(page)) << "page " << page;
    }
    // On page 8 of 8 the down arrow hides and the up arrow shows, enabled.
    EXPECT_FALSE(IsWindowVisible(down->GetHWND())) << "the last page";
    EXPECT_TRUE(IsWindowVisible(up->GetHWND()));
    EXPECT_TRUE(up->UpButton()->IsEnabled());
    Notify(up->UpButton());
    EXPECT_EQ(wall->GetCurrentPage(), 7);
    EXPECT_EQ(Strip(), PageOfStore(7));

    // A leave re-lays the page.
    const unsigned int leaving = Strip().front();
    const std::wstring leave = L"{\"event\":\"participantLeave\",\"userId\":" + std::to_wstring(leaving) + L"}";
    ASSERT_EQ(SimInject(leave.c_str()), 0u);
    PumpUntil([&] { return manager->GetUserList()->GetCount() == 21; }, 5000, "the leave");
    // 21 users at 3 a page: exactly 7 pages, and the strip is re-laid from the store for the page
    // it is on.
    EXPECT_EQ(wall->GetPageCount(), 7);
    EXPECT_EQ(Strip(), PageOfStore(7));
    talvero::test::SaveWindowScreenshot(MeetingWindow(), L"customized-meeting-strip.png");

    // A taller window takes more participants a page; the arrows follow.
    RECT outer{0, 0, 1660, 1000};
    // AdjustWindowRectEx turns the wanted 1660 x 1000 client into the outer size the window needs
    // with its current style.
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(MeetingWindow(), GWL_STYLE)), FALSE, 0);
    SetWindowPos(MeetingWindow(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    // Per page becomes (1000 - 53) / 180 = 947 / 180 = 5, so 21 users need 5 pages, four of 5 and
    // one of 1.
    PumpUntil([&] { return wall->GetPerPage() == (1000 - 53) / 180; }, 5000, "the wall laid out again");
    EXPECT_EQ(wall->GetPageCount(), 5);  // 21 at 5 a page
    EXPECT_EQ(Strip(), PageOfStore(wall->GetCurrentPage()));
    EXPECT_EQ(
        talvero::test::ClientRect(FindWindowExW(MeetingWindow(), nullptr, L"TalveroSimVideoContainer", nullptr)).bottom,
        1000 - 53);
    arrow = talvero::test::WindowRect(up->GetHWND());
    MapWindowPoints(nullptr, MeetingWindow(), reinterpret_cast<POINT*>(&arrow), 2);
    // With the taller window the up arrow starts at the top of the client.
    EXPECT_EQ(arrow.top, 0);

    // Not below the least size.
    SetWindowPos(MeetingWindow(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    const SIZE size = talvero::test::WindowSize(MeetingWindow());
    // A 400 x 300 request is raised to at least the 1000 x 647 minimum.
    EXPECT_GE(size.cx, 1000);
    EXPECT_GE(size.cy, 647);

    // With the strip shown the container keeps at least 700 x 280.
    SimClearCallLog();
    // Calling the resize handler directly bypasses the window's minimum; with the strip shown the
    // container is still given 700 x 280, larger than the 600 x 300 offered.
    manager->HandleOwnerResize({0, 0, 600, 300});
    EXPECT_EQ(CallsStartingWith(L"Container.SetRect(left=0, top=0, right=700, bottom=280)"), 1u);

    // Hiding the gallery hides both arrows whatever page the wall was on.
    ClickToolbar(L"btn_thumbnailvideo");
    EXPECT_FALSE(manager->IsGalleryStripShown());
    EXPECT_EQ(Label(L"btn_thumbnailvideo"), L"Show Gallery");
    EXPECT_FALSE(IsWindowVisible(up->GetHWND()));
    EXPECT_FALSE(IsWindowVisible(down->GetHWND()));
}

TEST_F(CustomizedMeeting, AudioAndVideoButtonsFollowTheSdksEventsAndTheVideoPoolStillHearsThem)
{
    UseManager();
    VideoListener pool;
    // Subscribed before the join, so the listener hears every video status of the meeting
    // alongside the interface.
    auto poolEvents = sdk.Subscribe<IMeetingVideoCtrlEvent>(&pool);
    JoinAndWaitForTheMeeting();
    auto foreOf = [&](const wchar_t* name) { return ToolbarButton(name)->GetForeImage(); };

    ClickToolbar(L"btn_audio");
    EXPECT_EQ(CallsStartingWith(L"MuteAudio(userId=16778241, allowUnmuteBySelf=true)"), 1u);
    // The label changes only when the SDK's event arrives, so the test pumps for it instead of
    // checking just after the click.
    PumpUntil([&] { return Label(L"btn_audio") == L"Unmute Audio"; }, 5000, "the mute");
    EXPECT_NE(foreOf(L"btn_audio").find(L"toolbar_btn_unmute.png"), std::wstring::npos);
    ClickToolbar(L"btn_audio");
    PumpUntil([&] { return Label(L"btn_audio") == L"Mute Audio"; }, 5000, "the unmute");
    EXPECT_NE(foreOf(L"btn_audio").find(L"toolbar_btn_mute.png"), std::wstring::npos);

    ClickToolbar(L"btn_video");
    // Waiting also for pool.heard to hold one status shows the other subscriber received the same
    // stop.
    PumpUntil([&] { return Label(L"btn_video") == L"Start Video" && pool.heard.size() == 1; }, 5000, "the stop");
    EXPECT_NE(foreOf(L"btn_video").find(L"toolbar_btn_startVideo.png"), std::wstring::npos);
    // Someone who asks the access point for the video controller takes nothing from the interface.
    ASSERT_NE(sdk.GetMeetingVideoController(), nullptr);
    ClickToolbar(L"btn_video");
    PumpUntil([&] { return Label(L"btn_video") == L"Hide Video" && pool.heard.size() == 2; }, 5000, "the start");
    EXPECT_NE(foreOf(L"btn_video").find(L"toolbar_btn_stopVideo.png"), std::wstring::npos);
    // The other subscriber heard exactly the two changes the buttons caused: off, then on.
    EXPECT_EQ(pool.heard, (std::vector<VideoStatus>{VIDEO_STATUS_OFF, VIDEO_STATUS_ON}));

    // A refused request leaves the button enabled, with its label.
    SimFailCall(L"MuteAudio", SDKERR_SERVICE_FAILED, 1);
    ClickToolbar(L"btn_audio");
    PumpUntilSettled();
    EXPECT_EQ(Label(L"btn_audio"), L"Mute Audio");
    EXPECT_TRUE(ToolbarButton(L"btn_audio")->IsEnabled());
    talvero::test::SaveWindowScreenshot(Toolbar()->GetHWND(), L"customized-meeting-toolbar.png");
    // Ends the subscription explicitly before the test returns and the local listener goes.
    poolEvents.Reset();
}

TEST_F(CustomizedMeeting, AChineseRunCaptionsAndLabelsInChinese)
{
    UseManager();
    // The Chinese app is given the manager and attached in place of the default app, so the
    // caption and labels come from it.
    chinese.manager = manager.get();
    manager->AttachApp(&chinese);
    JoinAndWaitForTheMeeting();
    EXPECT_EQ(WindowText(MeetingWindow()), L"deva_dud_ared_ud -- 会议号 111222333");
    EXPECT_EQ(Label(L"btn_participant"), L"显示参会者");
    EXPECT_EQ(Label(L"btn_audio"), L"静音");
    EXPECT_EQ(Label(L"btn_video"), L"停止视频");
    EXPECT_EQ(Label(L"btn_leavemeeting"), L"离开会议");
    ClickToolbar(L"btn_thumbnailvideo");
    // Labels that change with state, such as the gallery and mute buttons, switch to the other
    // Chinese text as well.
    EXPECT_EQ(Label(L"btn_thumbnailvideo"), L"隐藏画廊");
    ClickToolbar(L"btn_audio");
    PumpUntil([&] { return Label(L"btn_audio") == L"解除静音"; }, 5000, "the mute");
    talvero::test::SaveWindowScreenshot(Toolbar()->GetHWND(), L"customized-meeting-toolbar-zh.png");
}

TEST_F(CustomizedMeeting, TheHostEndsTheMeetingForAll)
{
    UseManager();
    AuthWaiter waiter;
    // Collects the login result; the subscription is dropped once one login is heard, before the
    // meeting starts.
    auto events = sdk.Subscribe<IAuthServiceEvent>(&waiter);
    AccountLoginRequest login{};
    login.loginType = LOGIN_TYPE_EMAIL;
    login.param.email.email = L"ann@talvero.test";
    login.param.email.password = L"pw";
    ASSERT_EQ(sdk.GetAuthService()->Login(login), 0u);
    PumpUntil([&] { return !waiter.logins.empty(); }, 5000, "the login");
    events.Reset();
    MeetingStartRequest start{};
    start.userType = USER_TYPE_SIGNED_IN;
    // Starting as the signed-in user makes the own user host, which turns the leave button into
    // End Meeting.
    ASSERT_EQ(sdk.GetMeetingService()->Start(start), 0u);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_EQ(Label(L"btn_leavemeeting"), L"End Meeting");
    const HWND window = MeetingWindow();
    ClickToolbar(L"btn_leavemeeting");
    // As host the click sends Leave with command 1, ending the meeting for everyone.
    EXPECT_EQ(CallsStartingWith(L"Leave(command=1)"), 1u);
    WaitForStatus(MEETING_STATUS_ENDED);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(CustomizedMeeting, WaitingRoomHasItsTitleAndTheWallComesWhenAdmitted)
{
    UseManager();
    // Join without waiting for the meeting, since this meeting stops at the waiting room first.
    Join(kLobby);
    WaitForStatus(MEETING_STATUS_IN_WAITING_ROOM);
    const HWND window = MeetingWindow();
    ASSERT_TRUE(IsWindow(window));
    // In the waiting room the window is up with its own caption and its video container, but there
    // is no toolbar yet.
    EXPECT_EQ(WindowText(window), L"deva_dud_ared_ud -- You are in waiting room now");
    EXPECT_EQ(Toolbar(), nullptr);
    EXPECT_NE(FindWindowExW(window, nullptr, L"TalveroSimVideoContainer", nullptr), nullptr);
    talvero::test::SaveWindowScreenshot(window, L"customized-meeting-waiting.png");

    // Admission reuses the same window, adds the toolbar and switches the caption to the meeting
    // number.
    ASSERT_EQ(SimInject(L"{\"event\":\"admit\"}"), 0u);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_EQ(MeetingWindow(), window);
    EXPECT_EQ(WindowText(window), L"deva_dud_ared_ud -- meeting ID 444555666");
    ASSERT_NE(Toolbar(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Toolbar()->GetHWND()));
}

TEST_F(CustomizedMeeting, AReconnectKeepsTheMeetingWindowAndRebuildsItsInterface)
{
    UseManager();
    JoinAndWaitForTheMeeting(kFlaky);
    const HWND before = MeetingWindow();
    statuses.then = [&](unsigned int status) {
        // Only status 5 (MEETING_STATUS_REPREPARE_UI) is inspected: the window stays while the
        // toolbar and the wall are taken down.
        if (status != MEETING_STATUS_REPREPARE_UI)
            return;
        EXPECT_EQ(MeetingWindow(), before) << "the user keeps the window while the meeting comes back";
        EXPECT_EQ(WindowText(before), L"deva_dud_ared_ud -- Reconnecting, close this window to leave");
        EXPECT_EQ(Toolbar(), nullptr);
        EXPECT_EQ(manager->GetVideoMgr(), nullptr);
    };
    ASSERT_EQ(SimInject(L"{\"event\":\"reconnect\"}"), 0u);
    // Waits for the second IN_MEETING, the one after the reconnect.
    WaitForStatus(MEETING_STATUS_IN_MEETING, 2);
    statuses.then = nullptr;
    // The reconnect passes through connecting again: 1, 3, 5, 1, 3.
    EXPECT_EQ(statuses.heard, (std::vector<unsigned int>{1, 3, 5, 1, 3}));
    EXPECT_EQ(MeetingWindow(), before);
    EXPECT_EQ(MeetingWindows().size(), 2u) << "the meeting window and the hidden share window";
    // Two creations and one destruction of the SDK's customised-UI manager: the old one went at
    // the reconnect and a new one was made, inside the same window.
    EXPECT_EQ(CallsStartingWith(L"CreateCustomizedUIMgr"), 2u);
    EXPECT_EQ(CallsStartingWith(L"DestroyCustomizedUIMgr"), 1u);
    EXPECT_EQ(WindowText(MeetingWindow()), L"deva_dud_ared_ud -- meeting ID 777888999");
    EXPECT_EQ(manager->GetUserList()->GetCount(), 2);
    ASSERT_NE(Toolbar(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Toolbar()->GetHWND()));
}

// The signed-in join window does not answer status 5 as the other roads do by
// preparing the interface again: what the interface needs stays through the
// reconnect itself, so the toolbar still opens every panel afterwards, in
// the run's language.
TEST_F(CustomizedMeeting, AfterAReconnectThatNoRoadAnswersTheToolbarStillOpensEveryPanel)
{
    UseManager();
    // As the signed-in join window: nothing prepares the interface again at 5.
    statuses.manager = nullptr;
    JoinAndWaitForTheMeeting(kFlaky);
    ASSERT_EQ(SimInject(L"{\"event\":\"reconnect\"}"), 0u);
    ASSERT_TRUE(WaitForStatus(MEETING_STATUS_IN_MEETING, 2));
    WaitForEvents();
    // The default app is still attached to the manager after the reconnect, so messages keep its
    // language.
    EXPECT_EQ(manager->GetApp(), &app);
    EXPECT_EQ(WindowText(MeetingWindow()), L"deva_dud_ared_ud -- meeting ID 777888999");

    // Null-safe: a panel never made counts as not shown.
    auto shown = [](const DuiLib::CWindowWnd* window) { return window && IsWindowVisible(window->GetHWND()); };
    CInMeetingPanels& panels = manager->GetPanels();
    // Each button is paired with the check that its panel opened; they are pressed in order and
    // each check looks only at its own panel.
    const struct {
        const wchar_t* button;
        std::function<bool()> opened;
    } buttons[] = {
        {L"btn_chat", [&] { return shown(panels.GetChatWindow()); }},
        {L"btn_participant", [&] { return shown(panels.GetParticipantWindow()); }},
        {L"btn_thumbnailvideo", [&] { return manager->IsGalleryStripShown(); }},
        {L"btn_share", [&] { return manager->GetShareMgr() && shown(manager->GetShareMgr()->GetPicker()); }},
        {L"btn_more", [&] { return shown(panels.GetMoreMenu()); }},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(talvero::test::Utf8(b.button));
        ClickToolbar(b.button);
        EXPECT_TRUE(b.opened());
    }
}

// A meeting that runs without its window would leave the user in it with no
// Leave, the microphone and camera on: it is left at once, and the user is
// told after the status's fan-out, also when the SDK refuses to leave.
TEST_F(CustomizedMeeting, AFailedSetUpLeavesTheMeetingAtOnceAndSaysSoAfterTheStatus)
{
    // Each case picks the manager to use, the SDK call to refuse, whether the leave is refused
    // too, the app whose language the box uses, the box's text and a check at the first
    // connecting.
    const struct {
        const char* what;
        std::function<std::unique_ptr<CCustomizeInMeetingUIMgr>()> make;
        const wchar_t* refused;
        bool refuseLeave;
        ForwardingApp* app;
        const wchar_t* text;
        std::function<void()> atFirstConnecting;
    } cases[] = {
        {"no customised-UI manager", [] { return std::make_unique<CCustomizeInMeetingUIMgr>(); },
         L"CreateCustomizedUIMgr", false, &app,
         L"The meeting window could not be opened, so you will leave the meeting.", [] {}},
        {"no video manager after the window", [] { return std::make_unique<ManagerWithoutFirstVideo>(); }, nullptr,
         false, &chinese, L"无法打开会议窗口，您将离开会议。",
         [&] {
             EXPECT_EQ(MeetingWindow(), nullptr);
             EXPECT_TRUE(MeetingWindows().empty()) << "the window went with the failed set-up";
             EXPECT_EQ(CallsStartingWith(L"DestroyCustomizedUIMgr"), 1u);
         }},
        {"no window, and the leave refused", [] { return std::make_unique<CCustomizeInMeetingUIMgr>(); },
         L"CreateCustomizedUIMgr", true, &app,
         L"The meeting window could not be opened, and the meeting could not be left (error 5). You are still in the "
         L"meeting.",
         [] {}},
        {"no window, and the leave refused, in Chinese", [] { return std::make_unique<CCustomizeInMeetingUIMgr>(); },
         L"CreateCustomizedUIMgr", true, &chinese, L"无法打开会议窗口，也无法离开会议（错误 5）。您仍在会议中。",
         [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh manager each case, so a refusal counter or a failed set-up does not carry over.
        UseManager(c.make());
        manager->AttachApp(c.app);
        statuses.heard.clear();
        SimClearCallLog();
        boxes.Clear();
        // Refusing CreateCustomizedUIMgr leaves the meeting without its window; the video-manager
        // case leaves refused null and fails later instead.
        if (c.refused)
            SimFailCall(c.refused, SDKERR_SERVICE_FAILED, 1);
        if (c.refuseLeave)
            SimFailCall(L"Leave", SDKERR_SERVICE_FAILED, 1);
        // At IN_MEETING no box is up yet and exactly one leave was already sent: the leave comes
        // inside the status's handling and the box only after it.
        statuses.then = [&](unsigned int status) {
            if (status == MEETING_STATUS_CONNECTING)
                c.atFirstConnecting();
            if (status == MEETING_STATUS_IN_MEETING) {
                EXPECT_EQ(boxes.Count(), 0u) << "no box inside the status's fan-out";
                EXPECT_EQ(CallsStartingWith(L"Leave(command=0)"), 1u) << "left at once";
            }
        };
        // Records how many leaves had been sent when the box came up; the check below expects 1.
        size_t leavesWhileUp = 0;
        boxes.WhileUp(
            [&](const talvero::test::RecordedMessageBox&) { leavesWhileUp = CallsStartingWith(L"Leave(command=0)"); });
        Join(kWall);
        // With the leave refused the box says so while the meeting is still on, so the test leaves
        // itself to let the case reach ENDED.
        if (c.refuseLeave) {
            ASSERT_TRUE(PumpUntil([&] { return boxes.Count() == 1; }, 5000, "the box"));
            WaitForEvents();
            EXPECT_EQ(sdk.GetMeetingService()->GetMeetingStatus(), MEETING_STATUS_IN_MEETING);
            ASSERT_EQ(sdk.GetMeetingService()->Leave(LEAVE_MEETING), 0u);
        }
        WaitForStatus(MEETING_STATUS_ENDED);
        statuses.then = nullptr;
        boxes.WhileUp(nullptr);
        // The statuses are 1, 3, 4 and 7 in every case, including those where the test's own leave
        // ended the meeting.
        EXPECT_EQ(statuses.heard, (std::vector<unsigned int>{1, 3, 4, 7}));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
        // The caption is the application's fixed title, the same whichever app's language is
        // attached.
        EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");
        EXPECT_EQ(leavesWhileUp, 1u) << "the leave came before the box was answered";
        EXPECT_TRUE(MeetingWindows().empty());
        // Drains queued events before the next case clears the log and the boxes.
        WaitForEvents();
    }
}

// The leave that the box tells of ends the meeting window while the box is
// up: the box belongs to the window the user is back at once the meeting is
// over, and is still there to be answered when that window shows, whether
// the window went with a failed set-up or with the leave.
TEST_F(CustomizedMeeting, TheBoxThatSaysWhyTheMeetingIsLeftOutlivesTheMeetingWindow)
{
    const struct {
        const char* what;
        std::function<std::unique_ptr<CCustomizeInMeetingUIMgr>()> make;
        // Once the meeting is on, the SDK asks for the interface again and
        // comes back at once, without the connecting that makes the video.
        bool backWithoutConnecting;
        // Statuses expected from join to end for the case.
        std::vector<unsigned int> heard;
    } cases[] = {
        {"no video manager after the window",
         [] { return std::make_unique<ManagerWithoutFirstVideo>(); },
         false,
         {1, 3, 4, 7}},
        {"a reconnect that comes back without its video (5, then 3)",
         [] { return std::make_unique<CCustomizeInMeetingUIMgr>(); },
         true,
         {1, 3, 5, 3, 4, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new owner window each case; its destructor unregisters and destroys it at the end of
        // the iteration.
        StandInLoginWindow login;
        UseManager(c.make());
        statuses.heard.clear();
        SimClearCallLog();
        boxes.Clear();
        statuses.then = [&](unsigned int status) {
            // Shows the owner window when the meeting ends, as the application does with its login
            // window.
            if (status == MEETING_STATUS_ENDED)
                ShowWindow(login.Get(), SW_SHOW);
        };
        // The user reads the box only once the login window is back.
        boxes.HoldAnswersUntil([&] {
            // Answers wait until the end was heard once, the owner window is visible, no meeting
            // window remains and no event is queued.
            return Heard(MEETING_STATUS_ENDED) == 1 && IsWindowVisible(login.Get()) && MeetingWindows().empty() &&
                   SimPendingEvents() == 0;
        });
        Join(kWall);
        if (c.backWithoutConnecting) {
            ASSERT_TRUE(WaitForStatus(MEETING_STATUS_IN_MEETING));
            ASSERT_TRUE(IsWindow(MeetingWindow()));
            // Injecting 5 and then 3 brings the meeting back without a connecting, so no video is
            // made and the set-up fails there.
            ASSERT_EQ(SimInject(L"{\"event\":\"meetingStatus\",\"status\":5}"), 0u);
            ASSERT_EQ(SimInject(L"{\"event\":\"meetingStatus\",\"status\":3}"), 0u);
        }
        // Waits up to 10000 ms for the box to be answered, which needs every condition held above.
        EXPECT_TRUE(PumpUntil([&] { return boxes.Count() == 1; }, 10000, "the box answered with the user back"));
        boxes.HoldAnswersUntil(nullptr);
        statuses.then = nullptr;
        WaitForEvents();

        EXPECT_EQ(statuses.heard, c.heard);
        EXPECT_EQ(CallsStartingWith(L"Leave(command=0)"), 1u);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"The meeting window could not be opened, so you will leave the meeting.");
        // The box belongs to the owner window, not to the meeting window that was destroyed
        // meanwhile.
        EXPECT_EQ(boxes.Boxes()[0].owner, login.Get());
        // The box disabled its owner while up; answered, the owner is enabled again.
        EXPECT_TRUE(IsWindowEnabled(login.Get())) << "answered, the box gives the window back";
    }
}

TEST_F(CustomizedMeeting, ConnectingAgainWhileTheInterfaceIsUpMakesNothingNew)
{
    UseManager();
    JoinAndWaitForTheMeeting();
    const HWND window = MeetingWindow();
    // A status 1 while the interface is up makes no new window and no new SDK manager.
    ASSERT_EQ(SimInject(L"{\"event\":\"meetingStatus\",\"status\":1}"), 0u);
    WaitForStatus(MEETING_STATUS_CONNECTING, 2);
    EXPECT_EQ(MeetingWindow(), window);
    // Still two windows, the meeting window and the hidden share window, and still one creation.
    EXPECT_EQ(MeetingWindows().size(), 2u) << "the meeting window and the hidden share window";
    EXPECT_EQ(CallsStartingWith(L"CreateCustomizedUIMgr"), 1u);
    ASSERT_EQ(SimInject(L"{\"event\":\"hostEndsMeeting\"}"), 0u);
    WaitForStatus(MEETING_STATUS_ENDED);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(MeetingWindows().empty()) << "the meeting window never outlives the meeting";
}

// Each status leaves the interface in one state, on every road: a status 1
// while it is up moves nothing, a reconnect holds its window through the
// preparation the join flows do at 5, a set-up that fails takes its window
// with it, and a meeting left goes over.
TEST_F(CustomizedMeeting, EachStatusLeavesTheInterfaceInOneState)
{
    using Road = std::vector<std::pair<unsigned int, MeetingWindowState>>;
    // Short names for the states, so each road below reads as status and state pairs.
    constexpr MeetingWindowState none = MeetingWindow_None, connecting = MeetingWindow_Connecting,
                                 in = MeetingWindow_InMeeting, waiting = MeetingWindow_Waiting,
                                 reconnecting = MeetingWindow_Reconnecting, over = MeetingWindow_Over;
    const struct {
        const char* what;
        bool withoutFirstVideo;
        UINT64 meeting;
        // The status the test waits for before injecting the case's events.
        unsigned int then;  // the status after which the events come
        // Up to two injected events; entries left out are null and skipped.
        const wchar_t* events[2];
        Road road;
    } cases[] = {
        {"joined and left", false, kWall, 3, {}, {{1, connecting}, {3, in}, {4, over}, {7, over}}},
        {"connecting again while up",
         false,
         kWall,
         3,
         {L"{\"event\":\"meetingStatus\",\"status\":1}"},
         {{1, connecting}, {3, in}, {1, in}, {4, over}, {7, over}}},
        {"the waiting room, admitted",
         false,
         kLobby,
         11,
         {L"{\"event\":\"admit\"}"},
         {{1, connecting}, {11, waiting}, {3, in}, {4, over}, {7, over}}},
        {"the meeting, the waiting room, admitted",
         false,
         kWall,
         3,
         {L"{\"event\":\"meetingStatus\",\"status\":11}", L"{\"event\":\"admit\"}"},
         {{1, connecting}, {3, in}, {11, waiting}, {3, in}, {4, over}, {7, over}}},
        {"a reconnect",
         false,
         kFlaky,
         3,
         {L"{\"event\":\"reconnect\"}"},
         {{1, connecting}, {3, in}, {5, reconnecting}, {1, connecting}, {3, in}, {4, over}, {7, over}}},
        {"a reconnect back without connecting, so without its wall",
         false,
         kWall,
         3,
         {L"{\"event\":\"meetingStatus\",\"status\":5}", L"{\"event\":\"meetingStatus\",\"status\":3}"},
         {{1, connecting}, {3, in}, {5, reconnecting}, {3, in}, {4, over}, {7, over}}},
        {"no video manager after the window", true, kWall, 1, {}, {{1, none}, {3, in}, {4, over}, {7, over}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // refusals is 1 only for the failing case; 0 makes the subclass behave as the base.
        auto made = std::make_unique<ManagerWithoutFirstVideo>();
        made->refusals = c.withoutFirstVideo ? 1 : 0;
        UseManager(std::move(made));
        // A freshly used manager starts in the none state.
        EXPECT_EQ(manager->GetState(), none);
        statuses.heard.clear();
        boxes.Clear();
        Road road;
        // At each status the state the manager is in when the callback runs is recorded next to
        // that status.
        statuses.then = [&](unsigned int status) { road.emplace_back(status, manager->GetState()); };
        Join(c.meeting);
        // The failing case waits only for status 1, as the program leaves that meeting by itself.
        ASSERT_TRUE(WaitForStatus(c.then));
        for (const wchar_t* event : c.events) {
            if (event) {
                ASSERT_EQ(SimInject(event), 0u);
            }
        }
        WaitForEvents();
        // Leaves only if the meeting is still active; the failing case has already left.
        if (IsMeetingStatusActive(sdk.GetMeetingService()->GetMeetingStatus())) {
            ASSERT_EQ(sdk.GetMeetingService()->Leave(LEAVE_MEETING), 0u);
        }
        ASSERT_TRUE(WaitForStatus(MEETING_STATUS_ENDED));
        WaitForEvents();
        statuses.then = nullptr;
        EXPECT_EQ(road, c.road);
        // Reset must bring the state back to none so the next case starts fresh.
        manager->ResetInMeetingUI();
        EXPECT_EQ(manager->GetState(), none) << "prepared afresh";
    }
}

// Without its toolbar the meeting window is the user's way out: its caption
// says what goes on, and closing it leaves the meeting.
TEST_F(CustomizedMeeting, WithoutTheToolbarClosingTheMeetingWindowLeaves)
{
    const struct {
        const char* what;
        UINT64 meeting;
        const wchar_t* event;  // after the join, null for none
        unsigned int status;
        const wchar_t* title;
    } cases[] = {
        {"waiting room", kLobby, nullptr, MEETING_STATUS_IN_WAITING_ROOM,
         L"deva_dud_ared_ud -- You are in waiting room now"},
        {"a reconnect that never comes back", kWall, L"{\"event\":\"meetingStatus\",\"status\":5}",
         MEETING_STATUS_REPREPARE_UI, L"deva_dud_ared_ud -- Reconnecting, close this window to leave"},
    };
    UseManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        statuses.heard.clear();
        SimClearCallLog();
        Join(c.meeting);
        // The reconnect case first waits for the meeting, then injects a 5 that no 3 follows.
        if (c.event) {
            WaitForStatus(MEETING_STATUS_IN_MEETING);
            ASSERT_EQ(SimInject(c.event), 0u);
        }
        WaitForStatus(c.status);
        WaitForEvents();
        const HWND window = MeetingWindow();
        ASSERT_TRUE(IsWindow(window));
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(WindowText(window), c.title);
        EXPECT_EQ(Toolbar(), nullptr);
        // Without a toolbar, WM_CLOSE is not swallowed: it sends one plain leave and the window
        // goes with the meeting.
        SendMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(CallsStartingWith(L"Leave(command=0)"), 1u);
        WaitForStatus(MEETING_STATUS_ENDED);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(MeetingWindows().empty());
        WaitForEvents();
        // Reset and attach the app again so the next case starts from a prepared manager.
        manager->ResetInMeetingUI();
        manager->AttachApp(&app);
    }
}

// A toolbar whose native window could not be made shows no Leave button:
// closing the meeting window is then the way out, as without a toolbar.
TEST_F(CustomizedMeeting, AToolbarWithoutItsWindowLetsClosingTheMeetingWindowLeave)
{
    UseManager();
    {
        // Refuses creating a window with the toolbar's title while it is in scope, which covers
        // the join only; later windows are made as usual.
        WindowRefusal refusal(L"Doro SDK bottom toolbar");
        JoinAndWaitForTheMeeting();
        WaitForEvents();
    }
    const HWND window = MeetingWindow();
    ASSERT_TRUE(IsWindow(window));
    ASSERT_NE(Toolbar(), nullptr);
    // The toolbar object exists but its native window does not, so the Leave button cannot be
    // shown.
    ASSERT_FALSE(IsWindow(Toolbar()->GetHWND()));
    SimClearCallLog();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(CallsStartingWith(L"Leave(command=0)"), 1u);
    WaitForStatus(MEETING_STATUS_ENDED);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(CustomizedMeeting, AfterAWaitingRoomInTheMeetingTheWallAndTheToolbarAgreeOnTheStrip)
{
    UseManager();
    JoinAndWaitForTheMeeting();
    ClickToolbar(L"btn_thumbnailvideo");
    ASSERT_TRUE(manager->IsGalleryStripShown());
    // A status 11 inside the meeting sends the user to the waiting room with the strip shown;
    // admission brings the meeting back.
    ASSERT_EQ(SimInject(L"{\"event\":\"meetingStatus\",\"status\":11}"), 0u);
    WaitForStatus(MEETING_STATUS_IN_WAITING_ROOM);
    ASSERT_EQ(SimInject(L"{\"event\":\"admit\"}"), 0u);
    WaitForStatus(MEETING_STATUS_IN_MEETING, 2);
    WaitForEvents();
    ASSERT_NE(Toolbar(), nullptr);
    CCustomizeUIVideoMgr* wall = manager->GetVideoMgr();
    ASSERT_NE(wall, nullptr);
    // Two presses try both directions; before each, the label, the wall's strip state and the
    // video area must agree with the manager's flag.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        const bool shown = manager->IsGalleryStripShown();
        EXPECT_EQ(Label(L"btn_thumbnailvideo"), shown ? L"Hide Gallery" : L"Show Gallery");
        EXPECT_EQ(wall->IsStripShown(), shown);
        // Shown, the video area ends at 1340; hidden, at the full 1660.
        EXPECT_EQ(wall->GetVideoArea().right, shown ? 1660 - 320 : 1660);
        ClickToolbar(L"btn_thumbnailvideo");
        EXPECT_NE(manager->IsGalleryStripShown(), shown);
    }
}

// Every in-meeting box belongs to the meeting window, and the SDK's events
// never stack boxes: 300 permission changes give one box at a time, the last
// with the newest state.
TEST_F(CustomizedMeeting, InMeetingBoxesBelongToTheMeetingWindowAndABurstShowsOneAtATime)
{
    UseManager();
    JoinAndWaitForTheMeeting();
    boxes.Clear();
    // The refused mute raises a box owned by the meeting window.
    SimFailCall(L"MuteAudio", SDKERR_SERVICE_FAILED, 1);
    ClickToolbar(L"btn_audio");
    ASSERT_TRUE(PumpUntil([&] { return boxes.Count() == 1; }, 5000, "the refused mute's box"));
    EXPECT_EQ(boxes.Boxes()[0].owner, MeetingWindow());

    boxes.Clear();
    // 300 alternating permission events: odd i grants, even i refuses; i = 300 is even, so the
    // newest state is refused and the last box says so.
    for (int i = 1; i <= 300; ++i)
        ASSERT_EQ(SimInject(i % 2 ? L"{\"event\":\"recordPermission\",\"granted\":true}"
                                  : L"{\"event\":\"recordPermission\",\"granted\":false}"),
                  0u);
    ASSERT_TRUE(PumpUntil(
        [&] {
            return SimPendingEvents() == 0 && boxes.Count() > 0 &&
                   boxes.Boxes().back().text == L"you can not record now.";
        },
        10000, "the newest permission's box"));
    // Fewer than 300 boxes proves the events were merged rather than shown one each.
    EXPECT_LT(boxes.Count(), 300u) << "a box for each event";
    for (const talvero::test::RecordedMessageBox& box : boxes.Boxes()) {
        // open is 1 for every box, so no box was opened while another was up.
        EXPECT_EQ(box.open, 1) << "a box inside another: " << talvero::test::Utf8(box.text);
        EXPECT_EQ(box.owner, MeetingWindow());
    }
    EXPECT_TRUE(manager->IsInMeeting());
}

// A storm of far-side events while the user has yet to answer a box gives
// each participant one box, with the newest of what that participant did:
// one participant's video turned off and on again and again with the action
// dialog open, two participants' at once (a box each, as the name is what
// each tells), and one participant refusing the own requests for control.
TEST_F(CustomizedMeeting, AStormOfAParticipantsEventsGivesOneBoxWithItsNewestState)
{
    // 21 rounds, numbered 0 through 20.
    constexpr int kRounds = 21;
    UseManager();
    JoinAndWaitForTheMeeting();
    InjectJoins(1);
    WaitForEvents();
    ASSERT_EQ(manager->GetUserList()->GetCount(), 3) << "the own user, Mia and a guest";
    // The own user comes first in the store, then the host, then the guest.
    const unsigned int mia = manager->GetUserList()->GetItem(1)->GetUserId();
    const unsigned int guest = manager->GetUserList()->GetItem(2)->GetUserId();
    // An action dialog opened over the meeting window; while it is open, participants' video
    // changes come as boxes.
    CUtilWnd dialog(&manager->GetPanels());
    ASSERT_TRUE(dialog.CreateNativeWindow(
        MeetingWindow(), L"", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
        WS_EX_WINDOWEDGE));
    const auto video = [](unsigned int user, bool on) {
        return L"{\"event\":\"participantVideo\",\"userId\":" + std::to_wstring(user) + L",\"videoOn\":" +
               (on ? L"true" : L"false") + L"}";
    };
    const auto videoOff = [](unsigned int user) {
        return L"user id: " + std::to_wstring(user) + L"    video status: VIDEO_OFF";
    };
    const struct {
        const char* what;
        // One far-side event a round, the next once the SDK delivered it.
        std::function<void(int round)> round;
        // The texts expected after the first box, one per participant.
        std::vector<std::wstring> told;
    } cases[] = {
        {"one participant's video, off and on",
         [&](int round) { SimInject(video(mia, round % 2).c_str()); },
         {videoOff(mia)}},
        {"two participants' video, off and on",
         [&](int round) {
             SimInject(video(mia, round % 2).c_str());
             SimInject(video(guest, round % 2).c_str());
         },
         {videoOff(mia), videoOff(guest)}},
        {"one participant refusing control",
         [&](int) {
             // Requests control of the host's share, which the host started below, and the host
             // refuses it each round.
             ASSERT_EQ(sdk.GetMeetingRemoteController()->RequestControl(mia), 0u);
             SimInject(
                 (L"{\"event\":\"controlAnswer\",\"userId\":" + std::to_wstring(mia) + L",\"grant\":false}").c_str());
         },
         {L"I have received a refused information of remote control from. Mia"}},
    };
    // The host starts sharing so control of that share can be requested in the third case.
    ASSERT_EQ(SimInject((L"{\"event\":\"shareStart\",\"userId\":" + std::to_wstring(mia) + L"}").c_str()), 0u);
    WaitForEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        int rounds = 0;
        // Each poll for an answer waits while events are queued, otherwise injects the next round;
        // after 21 rounds the box may be answered.
        boxes.HoldAnswersUntil([&] {
            if (SimPendingEvents() > 0)
                return false;
            if (rounds == kRounds)
                return true;
            c.round(rounds++);
            return false;
        });
        // The box the storm meets up.
        ASSERT_EQ(SimInject(L"{\"event\":\"recordPermission\",\"granted\":true}"), 0u);
        // Waits until all rounds ran, the queue is empty and at least one box was shown.
        EXPECT_TRUE(PumpUntil([&] { return rounds == kRounds && SimPendingEvents() == 0 && boxes.Count() > 0; }, 10000,
                              "the storm"));
        boxes.HoldAnswersUntil(nullptr);
        PumpUntilSettled();

        std::vector<std::wstring> told;
        for (const talvero::test::RecordedMessageBox& box : boxes.Boxes()) {
            EXPECT_EQ(box.open, 1) << "a box inside another: " << talvero::test::Utf8(box.text);
            told.push_back(box.text);
        }
        ASSERT_FALSE(told.empty());
        // The first box is the recording permission's, the one the storm met up.
        EXPECT_EQ(told.front(), L"you can record now.");
        // Each participant's box waits in the place of its first event.
        told.erase(told.begin());
        std::vector<std::wstring> expected = c.told;
        // Sorting both lists makes the check independent of the order of different participants'
        // boxes.
        std::sort(told.begin(), told.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(told, expected);
    }
    DestroyWindow(dialog.GetHWND());
}

// Far participants' questions never pile up. 3,000 requests of each kind come
// in while the user has yet to answer the first box: each requester gets one
// question, no box opens inside another, and the one answer answers every
// request (the SDK keeps one request for control a participant, and hands
// over one object for each request to start the video). A question for
// control of the own screen names whom Yes lets control it.
TEST_F(CustomizedMeeting, AFloodOfRequestsAsksEachRequesterOnceAndAnswersEveryRequest)
{
    // 3000 requests of each kind per case.
    constexpr int kRequests = 3000;
    UseManager();
    JoinAndWaitForTheMeeting();
    InjectJoins(2);
    WaitForEvents();
    std::vector<unsigned int> others;
    std::map<unsigned int, std::wstring> names;
    // Skips index 0, the own user, so others holds the host and both guests.
    for (int i = 1; i < manager->GetUserList()->GetCount(); ++i) {
        IUserInfo* user = manager->GetUserList()->GetItem(static_cast<unsigned int>(i));
        others.push_back(user->GetUserId());
        names[user->GetUserId()] = user->GetUserName();
    }
    ASSERT_EQ(others.size(), 3u) << "Mia and two guests";
    // The host is the first other user and the only one who asks for video.
    const std::vector<unsigned int> host{others.front()};

    // The video request event names no user; it always comes from the host.
    const auto videoRequest = [](unsigned int) { return std::wstring(L"{\"event\":\"hostRequestsVideo\"}"); };
    const auto controlRequest = [](unsigned int user) {
        return L"{\"event\":\"requestControl\",\"userId\":" + std::to_wstring(user) + L"}";
    };
    const auto videoQuestion = [](unsigned int) {
        return std::wstring(L"The host asks you to start your video. Start it now?");
    };
    // The control question ends with the requester's name, so each requester's question is told
    // apart.
    const auto controlQuestion = [&](unsigned int user) {
        return L"you received an request for remote control. Accept?\n\nAsked by: " + names[user];
    };
    const struct {
        const char* what;
        bool ownShare;
        int answer;
        std::vector<unsigned int> requesters;
        std::function<std::wstring(unsigned int)> event;
        std::function<std::wstring(unsigned int)> question;
        // The call that answers a request of that requester; made for each
        // request, or once for all of a requester's.
        std::function<std::wstring(unsigned int)> answerCall;
        // True where each request has its own object to answer, false where the SDK keeps one
        // request for control per participant.
        bool answerEachRequest;
    } cases[] = {
        {"the host's video request, declined", false, IDNO, host, videoRequest, videoQuestion,
         [](unsigned int) { return std::wstring(L"VideoRequest.Decline()"); }, true},
        {"the host's video request, accepted", false, IDYES, host, videoRequest, videoQuestion,
         [](unsigned int) { return std::wstring(L"VideoRequest.Accept()"); }, true},
        {"requests for control of the own share, refused", true, IDNO, others, controlRequest, controlQuestion,
         [](unsigned int user) { return L"DeclineControlRequest(userId=" + std::to_wstring(user) + L")"; }, false},
        {"requests for control of the own share, granted", true, IDYES, others, controlRequest, controlQuestion,
         [](unsigned int user) { return L"GiveControlTo(userId=" + std::to_wstring(user) + L")"; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The control cases need the own share; a whiteboard share is started once and stays on
        // for the next case.
        if (c.ownShare && !manager->GetShareMgr()->IsSharing()) {
            ASSERT_EQ(manager->GetShareMgr()->StartShareOf(ShareKind_Whiteboard, nullptr), 0u);
            WaitForEvents();
            ASSERT_TRUE(manager->GetShareMgr()->IsSharing());
        }
        boxes.Clear();
        // The answer given to every box in this case, Yes or No.
        boxes.SetAnswer(c.answer);
        // Answers are held until no event is queued, so all 3000 requests arrive while the first
        // box is up.
        boxes.HoldAnswersUntil([] { return SimPendingEvents() == 0; });
        SimClearCallLog();
        for (int i = 0; i < kRequests; ++i)
            ASSERT_EQ(SimInject(c.event(c.requesters[static_cast<size_t>(i) % c.requesters.size()]).c_str()), 0u);
        // Up to 60000 ms for the flood to settle.
        ASSERT_TRUE(PumpUntilSettled(60000));
        boxes.HoldAnswersUntil(nullptr);

        EXPECT_TRUE(manager->IsInMeeting());
        for (const talvero::test::RecordedMessageBox& box : boxes.Boxes())
            EXPECT_EQ(box.open, 1) << "a box inside another: " << talvero::test::Utf8(box.text);
        for (unsigned int requester : c.requesters) {
            EXPECT_EQ(std::count_if(boxes.Boxes().begin(), boxes.Boxes().end(),
                                    [&](const talvero::test::RecordedMessageBox& box) {
                                        return box.text == c.question(requester);
                                    }),
                      1)
                << "one question a requester, naming it: " << talvero::test::Utf8(c.question(requester));
            // The video cases expect 3000 answer calls, one per request; the control cases one per
            // requester.
            EXPECT_EQ(CallsStartingWith(c.answerCall(requester)),
                      c.answerEachRequest ? static_cast<size_t>(kRequests) : 1u)
                << "requester " << requester;
        }
        // No answer call reached a request the SDK had already cleaned up.
        EXPECT_EQ(CallsStartingWith(L"CallAfterCleanUp("), 0u) << "an answer reached a request that was gone";
        if (!c.answerEachRequest) {
            // Nothing of any requester is left waiting for an answer.
            for (unsigned int requester : c.requesters)
                EXPECT_NE(sdk.GetMeetingRemoteController()->DeclineControlRequest(requester), 0u);
        }
    }
}

// What a meeting had still to say or ask goes with it: after the host ended
// the meeting no box of it comes up over the login window, a question that
// was up goes with the meeting window, answered to nobody, and an event that
// comes after the end posts nothing. Only where a recording went is told then.
TEST_F(CustomizedMeeting, TheBoxesOfAMeetingThatEndedNeverShowAndItsQuestionsAreNotAnswered)
{
    enum When { Waiting, UpAtTheEnd, AfterTheEnd };
    const struct {
        const char* what;
        const wchar_t* event;
        // Waiting: the event comes, the host ends the meeting before its box
        // shows; UpAtTheEnd: the host ends it while the box is up, before the
        // user answers it (Yes); AfterTheEnd: the event comes once the meeting ended.
        When when;
        // The box that is still told, or null.
        const wchar_t* told;
    } cases[] = {
        {"a recording's box waiting", L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":0}", Waiting,
         nullptr},
        {"the host's video request waiting", L"{\"event\":\"hostRequestsVideo\"}", Waiting, nullptr},
        {"the host's video request up", L"{\"event\":\"hostRequestsVideo\"}", UpAtTheEnd, nullptr},
        {"a recording's status after the end", L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":2}",
         AfterTheEnd, nullptr},
        {"a recording's file after the end",
         L"{\"event\":\"conversionDone\",\"success\":true,\"path\":\"C:\\\\rec\\\\wall.mp4\"}", AfterTheEnd,
         L"convert to mp4 success->C:\\rec\\wall.mp4"},
    };
    // "#32770" is the standard dialog class used by message boxes; looks for one among this
    // process's top-level windows.
    const auto boxOnScreen = [] {
        talvero::test::WindowQuery query;
        query.className = L"#32770";
        query.processId = GetCurrentProcessId();
        return talvero::test::FindTopLevelWindow(query);
    };
    UseManager();
    // statuses.heard is not cleared between cases, so the nth case waits for the nth IN_MEETING
    // and the nth ENDED.
    size_t meetings = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a reset manager with the default app attached again.
        manager->ResetInMeetingUI();
        manager->AttachApp(&app);
        Join(kWall);
        WaitForStatus(MEETING_STATUS_IN_MEETING, ++meetings);
        WaitForEvents();
        boxes.Clear();
        // Yes is preset, so an Accept call would show the request was answered; the checks below
        // expect none.
        boxes.SetAnswer(IDYES);
        SimClearCallLog();
        const HWND window = MeetingWindow();
        bool endedWhileUp = false;
        if (c.when != AfterTheEnd) {
            ASSERT_EQ(SimInject(c.event), 0u);
        }
        if (c.when == UpAtTheEnd) {
            // The first poll injects the host's end while the box is up; the box is held until the
            // meeting window has gone.
            boxes.HoldAnswersUntil([&] {
                if (!endedWhileUp)
                    endedWhileUp = SimInject(L"{\"event\":\"hostEndsMeeting\"}") == 0;
                return !IsWindow(window);
            });
        } else {
            ASSERT_EQ(SimInject(L"{\"event\":\"hostEndsMeeting\"}"), 0u);
        }
        WaitForStatus(MEETING_STATUS_ENDED, meetings);
        WaitForEvents();
        // The event comes only after the end, and any box it posts has time to show.
        if (c.when == AfterTheEnd) {
            ASSERT_EQ(SimInject(c.event), 0u);
            WaitForEvents();
            PumpUntilSettled();
        }
        boxes.HoldAnswersUntil(nullptr);

        EXPECT_EQ(endedWhileUp, c.when == UpAtTheEnd);
        EXPECT_FALSE(IsWindow(window));
        // Only the conversion's result is still told after the end; every other case shows no box
        // at all.
        if (c.told) {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, c.told);
        } else {
            // The failure message names the unexpected box's text.
            EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(boxes.Count() ? boxes.Boxes()[0].text : L"");
        }
        EXPECT_EQ(boxOnScreen(), nullptr) << "a box outlived its meeting";
        EXPECT_EQ(CallsStartingWith(L"VideoRequest.Accept"), 0u);
        EXPECT_EQ(CallsStartingWith(L"VideoRequest.Decline"), 0u);
    }
}

TEST_F(CustomizedMeeting, TheClosedActionDialogHearsNoVideoChange)
{
    UseManager();
    JoinAndWaitForTheMeeting();
    // The host's user id, used to build the expected text.
    const unsigned int mia = manager->GetUserList()->GetItem(1)->GetUserId();
    CUtilWnd dialog(&manager->GetPanels());
    ASSERT_TRUE(dialog.CreateNativeWindow(
        MeetingWindow(), L"", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
        WS_EX_WINDOWEDGE));
    // WM_CLOSE hides the dialog without destroying it: the handle is shown again and destroyed
    // later.
    SendMessageW(dialog.GetHWND(), WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindowVisible(dialog.GetHWND()));
    boxes.Clear();
    // This change comes while the dialog is hidden and must raise no box.
    ASSERT_EQ(SimInject(L"{\"event\":\"participantVideo\",\"name\":\"Mia\",\"videoOn\":false}"), 0u);
    WaitForEvents();
    // Open again it hears the next change, and only that one.
    ShowWindow(dialog.GetHWND(), SW_SHOW);
    // Shown again, the dialog reports this change alone.
    ASSERT_EQ(SimInject(L"{\"event\":\"participantVideo\",\"name\":\"Mia\",\"videoOn\":true}"), 0u);
    ASSERT_TRUE(PumpUntil([&] { return boxes.Count() > 0; }, 5000, "the open dialog's box"));
    WaitForEvents();
    // One box, with the change made while it was open.
    ASSERT_EQ(boxes.Count(), 1u) << talvero::test::Utf8(boxes.Boxes()[0].text);
    EXPECT_EQ(boxes.Boxes()[0].text,
              L"user name: Mia    user id: " + std::to_wstring(mia) + L"    video status: VIDEO_ON");
    DestroyWindow(dialog.GetHWND());
}

// At the least size the window allows, whichever panel is open, every toolbar
// button shows its whole label and nothing lies over it.
TEST_F(CustomizedMeeting, AtTheLeastSizeEveryToolbarButtonIsWholeAndUncoveredWithEachPanelOpen)
{
    UseManager();
    JoinAndWaitForTheMeeting();
    // Every toolbar button whose label and hit test are checked.
    const wchar_t* const buttons[] = {L"btn_participant", L"btn_thumbnailvideo", L"btn_video", L"btn_audio",
                                      L"btn_share",       L"btn_chat",           L"btn_more",  L"btn_leavemeeting"};
    const struct {
        const char* what;
        // Called once to open a panel and once more to close it.
        std::function<void()> toggle;
    } panels[] = {
        {"participants", [&] { ClickToolbar(L"btn_participant"); }},
        {"gallery strip", [&] { ClickToolbar(L"btn_thumbnailvideo"); }},
        {"camera control", [&] { manager->ToggleCameraControlWindow(); }},
        {"More menu", [&] { ClickToolbar(L"btn_more"); }},
    };
    // The full size, restored after each panel.
    const SIZE full = talvero::test::WindowSize(MeetingWindow());
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.what);
        // Opened at the full size, then the window made as small as it goes.
        panel.toggle();
        // A 1 x 1 request is raised to the minimum of 1000 x 647.
        SetWindowPos(MeetingWindow(), nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER);
        UpdateWindow(Toolbar()->GetHWND());  // the toolkit lays out as it paints
        const SIZE least = talvero::test::WindowSize(MeetingWindow());
        EXPECT_EQ(least.cx, 1000);
        EXPECT_EQ(least.cy, 647);
        const RECT toolbar = talvero::test::ClientRect(Toolbar()->GetHWND());
        for (const wchar_t* name : buttons) {
            SCOPED_TRACE(talvero::test::Utf8(name));
            auto* button = static_cast<DuiLib::CButtonUI*>(ToolbarButton(name));
            ASSERT_NE(button, nullptr);
            const RECT pos = button->GetPos();
            // Each button lies within the toolbar's client from left to right.
            EXPECT_GE(pos.left, toolbar.left);
            EXPECT_LE(pos.right, toolbar.right);
            const RECT padding = button->GetTextPadding();
            // The measured text fits in the button's width less its left and right text padding.
            EXPECT_LE(button->MeasureTextWidth(), pos.right - pos.left - padding.left - padding.right)
                << talvero::test::Utf8(button->GetText()) << " is cut";
            POINT centre{(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
            ClientToScreen(Toolbar()->GetHWND(), &centre);
            // WindowFromPoint at the button's centre must return the toolbar itself, so no panel
            // or child window covers it.
            EXPECT_EQ(WindowFromPoint(centre), Toolbar()->GetHWND()) << "something lies over the button";
        }
        talvero::test::SaveWindowScreenshot(MeetingWindow(), L"customized-meeting-least-size.png");
        // Closes the panel and restores the full size for the next one.
        panel.toggle();
        SetWindowPos(MeetingWindow(), nullptr, 0, 0, full.cx, full.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
}

TEST_F(CustomizedMeeting, AReceivedShareShowsInTheShareWindow)
{
    UseManager();
    JoinAndWaitForTheMeeting();
    CCustomizeUIShareMgr* share = manager->GetShareMgr();
    ASSERT_NE(share, nullptr);
    // The share manager's render window exists from the start of the meeting.
    const HWND window = share->GetRenderWindow();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window)) << "hidden until a share is viewed";
    ASSERT_NE(share->GetShareRender(), nullptr);
    const unsigned int mia = manager->GetUserList()->GetItem(1)->GetUserId();
    // Drives the sharing status handler directly with the host as sharer.
    manager->HandleSharingStatus(SHARING_STATUS_OTHER_STARTED, mia);
    EXPECT_TRUE(IsWindowVisible(window));
    // The render views the host who shares.
    EXPECT_EQ(share->GetShareRender()->GetViewedUser(), mia);
    manager->HandleSharingStatus(SHARING_STATUS_OTHER_ENDED, mia);
    EXPECT_FALSE(IsWindowVisible(window)) << "nobody else shares";
    EXPECT_FALSE(share->IsViewing());
}

TEST_F(CustomizedMeeting, TheApplicationEndingDuringAMeetingTakesTheMeetingWindowWithIt)
{
    // The whole application, owning its in-meeting manager, is used instead of the fixture's
    // manager.
    auto application = std::make_unique<CSDKDemoApp>();
    application->InitCustomizedInMeetingUI();
    CCustomizeInMeetingUIMgr* inMeeting = application->GetInMeetingManager();
    ASSERT_NE(inMeeting, nullptr);
    JoinAndWaitForTheMeeting();
    const HWND window = inMeeting->GetOwnerWindow();
    ASSERT_TRUE(IsWindow(window));
    // Destroying the application mid-meeting destroys the meeting window with it.
    application.reset();
    EXPECT_FALSE(IsWindow(window));
    // The hub left the pool with its manager: the meeting's events reach nothing freed.
    InjectJoins(2);
    ASSERT_EQ(SimInject(L"{\"event\":\"hostEndsMeeting\"}"), 0u);
    WaitForStatus(MEETING_STATUS_ENDED);
}

// The application quits from a handler (the login window's close) during a
// meeting with the caption window, a far share's view options and the
// annotation bar: each window gives back what it holds as its native window
// ends, while the in-meeting manager, its panels and the render still live,
// so nothing is called through them when the objects go after the handler
// (the checked heap would fault on it).
TEST_F(CustomizedMeeting, QuittingFromAHandlerLetsEachWindowGoWhileWhatItHoldsLives)
{
    auto application = std::make_unique<CSDKDemoApp>();
    application->InitCustomizedInMeetingUI();
    CCustomizeInMeetingUIMgr* inMeeting = application->GetInMeetingManager();
    ASSERT_NE(inMeeting, nullptr);
    JoinAndWaitForTheMeeting();
    // Opens the More menu at 300, 700 in order to run its caption row.
    inMeeting->ShowMoreMenu(300, 700);
    CMoreMenuUIMgr* menu = inMeeting->GetPanels().GetMoreMenu();
    ASSERT_NE(menu, nullptr);
    // The CC row opens the caption window.
    menu->RunRow(L"CC");
    ASSERT_NE(menu->GetCaptionWindow(), nullptr);
    const unsigned int mia = inMeeting->GetUserList()->GetItem(1)->GetUserId();
    const std::wstring share =
        L"{\"event\":\"shareStart\",\"userId\":" + std::to_wstring(mia) + L",\"kind\":\"whiteboard\"}";
    ASSERT_EQ(SimInject(share.c_str()), 0u);
    WaitForEvents();
    ViewOptionsWindow* options = inMeeting->GetShareMgr()->GetViewOptions();
    ASSERT_NE(options, nullptr);
    options->ToggleAnnotateBar();
    AnnotateBarWindow* bar = options->GetAnnotateBar();
    ASSERT_NE(bar, nullptr);
    // The mouse button makes one annotation object, which the quit must free.
    Notify(bar->GetManager().FindControl(L"btn_mouse"));
    ASSERT_EQ(CallsStartingWith(L"MakeAnnotationObject"), 1u);

    SimClearCallLog();
    {
        // Marks the code as running inside a handler while ExitApp runs, as a close from the login
        // window would.
        const DuiLib::HandlerScope closing;
        application->ExitApp();
    }
    // The application lets go of its manager at once.
    EXPECT_EQ(application->GetInMeetingManager(), nullptr);
    PumpUntil(talvero::test::QuitReceived, 5000, "the quit");
    // Clears the quit seen so far once it was received.
    talvero::test::ForgetQuit();
    application.reset();
    const std::vector<std::wstring> log = talvero::test::SimCallLogEntries();
    // The annotation object was freed, and before the SDK's customised-UI manager was destroyed.
    const int freed = FindCall(log, L"FreeAnnotationObject(");
    EXPECT_GE(freed, 0);
    EXPECT_LT(freed, FindCall(log, L"DestroyCustomizedUIMgr("));
    // No call reached an object already cleaned up.
    EXPECT_EQ(CallsStartingWith(L"CallAfterCleanUp("), 0u);
}

// ---- the owner window by itself ------------------------------------------------------

class RecordingOwner : public ICutomizedUIOwnWndInterface {
public:
    // Records every client size, move and destruction the owner window reports.
    void HandleOwnerResize(const RECT& client) override { sizes.push_back(client); }
    void HandleOwnerDestroy() override { ++destroyed; }
    void HandleOwnerMove() override { ++moves; }
    std::vector<RECT> sizes;
    int destroyed = 0;
    int moves = 0;
};

TEST(OwnerWindow, ClientSizeExactClosingSwallowedAndStrangersOfItsClassReachNoOwner)
{
    // The instance is set before any window of the toolkit is created.
    DuiLib::WindowUiManager::SetInstance(GetModuleHandleW(nullptr));
    RecordingOwner owner;
    const HWND window = owner.CreateOwnWindow(1200, 700);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(owner.GetOwnerWindow(), window);
    // A second create returns the same window and keeps the first size: one window per object.
    EXPECT_EQ(owner.CreateOwnWindow(10, 10), window) << "one window an object";
    EXPECT_TRUE(IsWindowVisible(window));
    // The client is exactly 1200 x 700.
    EXPECT_EQ(talvero::test::ClientRect(window).right, 1200);
    EXPECT_EQ(talvero::test::ClientRect(window).bottom, 700);
    // Placing the window already calls the resize handler, with the full width.
    ASSERT_FALSE(owner.sizes.empty()) << "placing the window already reaches its owner";
    EXPECT_EQ(owner.sizes.back().right, 1200);
    SendMessageW(window, WM_CLOSE, 0, 0);
    // WM_CLOSE is swallowed here as well.
    EXPECT_TRUE(IsWindow(window));

    // A window of the class that no object owns: its moves, sizes and end reach nobody.
    const HWND stranger = CreateWindowExW(0, kMeetingWindowClass, L"stranger", WS_OVERLAPPEDWINDOW, 10, 10, 1200, 700,
                                          nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(stranger, nullptr);
    const size_t sizes = owner.sizes.size();
    const int moves = owner.moves;
    // Moving, resizing and destroying a window of the class made directly must reach no owner.
    SetWindowPos(stranger, nullptr, 30, 30, 1300, 800, SWP_NOZORDER);
    DestroyWindow(stranger);
    // The counts are unchanged and no destruction was reported.
    EXPECT_EQ(owner.sizes.size(), sizes);
    EXPECT_EQ(owner.moves, moves);
    EXPECT_EQ(owner.destroyed, 0);

    // A second owner registers the class once more, harmlessly.
    RecordingOwner second;
    // A second owner's create succeeds even though the class is already registered.
    ASSERT_NE(second.CreateOwnWindow(1100, 650), nullptr);
    second.DestroyOwnWindow();
    // DestroyOwnWindow reports the end once and clears the owner's handle.
    EXPECT_EQ(second.destroyed, 1);
    EXPECT_EQ(second.GetOwnerWindow(), nullptr);

    // Let go first, its end reaches the owner no more.
    owner.DropOwnWindow();
    // DropOwnWindow destroys the window without reporting its end to the owner.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(owner.destroyed, 0);

    // An owner that goes takes its window along; the window's end calls none
    // of the handlers already gone with it.
    HWND left = nullptr;
    {
        // When the owner leaves scope its window is destroyed with it.
        RecordingOwner going;
        left = going.CreateOwnWindow(900, 600);
        ASSERT_NE(left, nullptr);
    }
    EXPECT_FALSE(IsWindow(left));
}

}  // namespace
