/*
 * End-to-end tests that start the program on a simulated SDK scenario of four meetings and one
 * account. Each test joins by hand or starts a meeting as host, then checks the program's own
 * meeting window: its size and centring, the gallery strip's paging arrows, the layout after
 * resizing, the toolbar actions and the waiting room. Checks use both window state and the
 * simulated SDK's call log (CallCount, WaitForCall). Every test ends by leaving through the
 * toolbar, which must bring the login window back.
 */
#include <windows.h>

#include <fstream>
#include <sstream>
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
#include "support/WindowFind.h"
#include "support/WindowInput.h"

using namespace talvero::test;
using namespace e2e;

namespace {

// The simulation numbers a meeting's users from 16778241, the own user first,
// then the others as they come.
constexpr unsigned int kOwnUserId = 16778241;
// Both strip arrows share this window text, so ArrowsOf tells them apart by position.
constexpr wchar_t kArrowTitle[] = L"custom ui arrow window";

// Guests are named Guest 1 to Guest count, and every third has video off. Present guests are in
// from the start; the others join after joinAfterMs, and among them Guest 2 leaves again 1500 ms
// later. For example, Guests(6, 0, true) gives six present guests, with Guest 3 and Guest 6 having
// video off.
std::string Guests(int count, int joinAfterMs, bool present)
{
    std::string list;
    for (int i = 1; i <= count; ++i) {
        list += std::string(i > 1 ? "," : "") + "{\"name\":\"Guest " + std::to_string(i) + "\"" +
                (present ? ",\"present\":true" : ",\"joinAfterMs\":" + std::to_string(joinAfterMs)) +
                ",\"videoOn\":" + (i % 3 ? "true" : "false") + (i == 2 && !present ? ",\"leaveAfterMs\":1500" : "") +
                "}";
    }
    return list;
}

std::string ScenarioMembers()
{
    // Meeting 111222333 needs password 4321. Meeting 222333444 fills with 20 late guests. Meeting
    // 333444555 has 6 present guests, 7 users with the own one. Meeting 444555666 starts in a
    // waiting room and admits after 1500 ms. TheHostEndsTheMeetingForAll logs in with the account.
    return "\"meetings\":["
           "{\"number\":111222333,\"topic\":\"Budget review\",\"password\":\"4321\",\"hostName\":\"Mia\"},"
           "{\"number\":222333444,\"topic\":\"Crowd\",\"hostName\":\"Mia\",\"participants\":[" +
           Guests(20, 40, false) +
           "]},"
           "{\"number\":333444555,\"topic\":\"Seven\",\"hostName\":\"Mia\",\"participants\":[" +
           Guests(6, 0, true) +
           "]},"
           "{\"number\":444555666,\"topic\":\"Lobby\",\"hostName\":\"Mia\",\"waitingRoom\":true,\"admitAfterMs\":1500}"
           "],"
           "\"accounts\":[{\"email\":\"ann@talvero.test\",\"password\":\"secret 1\",\"displayName\":\"Ann\"}]";
}

// Talvero.exe in its own meeting window; the simulated SDK writes its call
// log to a file.
class CustomizedMeetingTest : public InMeetingProgramTest {
protected:
    void SetUp() override
    {
        // The fatal-failure check stops SetUp before the program starts when the base setup
        // failed.
        ASSERT_NO_FATAL_FAILURE(InMeetingProgramTest::SetUp());
        StartInMeetingProgram(L"customized", ScenarioMembers());
    }
    static BOOL CALLBACK CollectArrow(HWND child, LPARAM found)
    {
        // Collects every match and returns TRUE, so the walk continues past the first arrow.
        if (WindowClassName(child) == kMainWindowClass && WindowText(child) == kArrowTitle)
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
        return TRUE;
    }
    // The up arrow window (at the top of the strip) first, then the down arrow window.
    // Enumerated at once: the program lifts the arrows to the top again and
    // again as participants come, which would hide the second one from a walk
    // that starts after the first.
    static std::pair<HWND, HWND> ArrowsOf(HWND meeting)
    {
        std::vector<HWND> arrows;
        EnumChildWindows(meeting, CollectArrow, reinterpret_cast<LPARAM>(&arrows));
        const HWND first = arrows.size() > 0 ? arrows[0] : nullptr;
        const HWND second = arrows.size() > 1 ? arrows[1] : nullptr;
        // With fewer than two arrows found, the pair comes back unsorted, and the callers' null
        // assertions catch it.
        if (!second)
            return {first, second};
        POINT top{0, 0};
        ClientToScreen(meeting, &top);
        // The arrow whose screen top equals the top of the meeting's client area is the up arrow.
        return WindowRect(first).top == top.y ? std::pair{first, second} : std::pair{second, first};
    }
    static void ClickArrow(HWND arrow)
    {
        const RECT client = ClientRect(arrow);
        UserClick(arrow, {client.right / 2, client.bottom / 2});
    }
    bool NoSdkMeetingWindow() const
    {
        WindowQuery query;
        // The simulated SDK's own meeting window class; when the program's process has none, the
        // program's window has replaced it.
        query.className = L"TalveroSimMeetingWindow";
        query.processId = app.Id();
        return FindTopLevelWindows(query).empty();
    }
    void LeaveByTheToolbar()
    {
        ClickToolbar(L"btn_leavemeeting");
        // Passes only once the meeting window is destroyed and the login window is visible again.
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(meeting) && IsWindowVisible(login); }, "the login window back"));
    }
};

TEST_F(CustomizedMeetingTest, AJoinOpensTheProgramsOwnMeetingWindowInPlaceOfTheSdks)
{
    meeting = JoinByHand(L"111222333", L"4321");
    ASSERT_NE(meeting, nullptr);
    const RECT client = ClientRect(meeting);
    EXPECT_EQ(client.right, 1660);
    EXPECT_EQ(client.bottom, 740);
    const RECT outer = WindowRect(meeting);
    // Centred on the primary screen: the left edge equals half of the screen width minus the
    // window width, and the same holds vertically.
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
    EXPECT_TRUE(NoSdkMeetingWindow());
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(login); }, "the login window hidden"));
    EXPECT_NE(WaitForVisibleWindowOf(app, kPopupWindowClass, L"会议邀请"), nullptr)
        << "the in-meeting invitation window";
    ASSERT_TRUE(WaitFor([&] { return Toolbar() && IsWindowVisible(Toolbar()); }, "the toolbar"));
    WaitUntilSettled(app);
    SaveWindowScreenshot(meeting, L"e2e-customized-meeting-1.png");

    LeaveByTheToolbar();
    // A participant's leave calls Leave with command 0 exactly once; the host's leave in
    // TheHostEndsTheMeetingForAll uses command 1.
    EXPECT_EQ(CallCount("Leave(command=0)"), 1u);
}

TEST_F(CustomizedMeetingTest, TwentyParticipantsArePagedThroughTheGalleryStripAndTheWallFollowsTheWindow)
{
    meeting = JoinByHand(L"222333444");
    ASSERT_NE(meeting, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Toolbar() != nullptr; }, "the toolbar"));
    ClickToolbar(L"btn_thumbnailvideo");
    const auto [up, down] = ArrowsOf(meeting);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    // All twenty in; Guest 2 left again and Guest 3 took its place on the first page.
    ASSERT_TRUE(WaitForCall("GetUserInfo(userId=" + std::to_string(kOwnUserId + 20) + ")"));
    ASSERT_TRUE(WaitForCall("Element.Subscribe(userId=" + std::to_string(kOwnUserId + 3) + ")"));
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(down); }, "the down arrow"));
    EXPECT_FALSE(IsWindowVisible(up)) << "the first page";
    // The arrow must not be layered, and a hit test at its centre must return the arrow itself,
    // not the video beneath it.
    EXPECT_FALSE(WindowExStyle(down) & WS_EX_LAYERED);
    RECT arrow = WindowRect(down);
    POINT middle{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2};
    ScreenToClient(meeting, &middle);
    EXPECT_EQ(ChildWindowFromPointEx(meeting, middle, CWP_SKIPINVISIBLE), down) << "the arrow lies over the video";
    WaitUntilSettled(app);
    SaveWindowScreenshot(meeting, L"e2e-customized-meeting-20.png");

    // 20 participants at 3 a page (687 / 180) are 7 pages.
    int turns = 0;
    // Clicks until the down arrow hides, capped at 10 so an arrow that never hides cannot loop
    // forever; 7 pages take 6 turns.
    while (IsWindowVisible(down) && turns < 10) {
        ClickArrow(down);
        ++turns;
    }
    EXPECT_EQ(turns, 6);
    EXPECT_TRUE(IsWindowVisible(up));
    WaitUntilSettled(app);
    SaveWindowScreenshot(meeting, L"e2e-customized-meeting-20-last-page.png");
    ClickArrow(up);
    EXPECT_TRUE(IsWindowVisible(down));

    // A taller window lays the wall out again, the toolbar stays at its foot.
    RECT outer{0, 0, 1660, 1000};
    // Turns a client area of 1660 by 1000 into the outer size for the window's styles, so the
    // client area becomes exactly 1000 high.
    AdjustWindowRectEx(&outer, static_cast<DWORD>(WindowStyle(meeting)), FALSE,
                       static_cast<DWORD>(WindowExStyle(meeting)));
    SetWindowPos(meeting, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    const HWND container = FindWindowExW(meeting, nullptr, L"TalveroSimVideoContainer", nullptr);
    ASSERT_NE(container, nullptr);
    // The toolbar's top lies at 947 (1000 - 53), and the container must end there.
    EXPECT_TRUE(WaitFor([&] { return ClientRect(container).bottom == 1000 - 53; }, "the container above the toolbar"));
    RECT toolbar = WindowRect(Toolbar());
    MapWindowPoints(nullptr, meeting, reinterpret_cast<POINT*>(&toolbar), 2);
    EXPECT_EQ(toolbar.top, 1000 - 53);
    // Strip elements are 947 / 5 = 189 pixels high by integer division; the first one spans x 1340
    // to 1660 from the top.
    EXPECT_TRUE(
        WaitFor([&] { return CallCount("Element.SetRect(kind=3, left=1340, top=0, right=1660, bottom=189)") > 0; },
                "strip elements of 947 / 5 pixels"));
    // Not smaller than its least size.
    SetWindowPos(meeting, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    // The window keeps at least 1000 by 647 even when asked for 400 by 300.
    EXPECT_GE(WindowSize(meeting).cx, 1000);
    EXPECT_GE(WindowSize(meeting).cy, 647);

    ClickToolbar(L"btn_thumbnailvideo");
    // A second click on the same button hides the strip, and both arrows hide with it.
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(up) && !IsWindowVisible(down); }, "the arrows hidden"));
    WaitUntilSettled(app);
    SaveWindowScreenshot(meeting, L"e2e-customized-meeting-strip-hidden.png");
    LeaveByTheToolbar();
}

TEST_F(CustomizedMeetingTest, TheToolbarMutesStopsTheVideoAndLeaves)
{
    meeting = JoinByHand(L"333444555");
    ASSERT_NE(meeting, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Toolbar() && IsWindowVisible(Toolbar()); }, "the toolbar"));
    ClickToolbar(L"btn_thumbnailvideo");
    WaitUntilSettled(app);
    SaveWindowScreenshot(meeting, L"e2e-customized-meeting-7.png");

    const std::string own = std::to_string(kOwnUserId);
    ClickToolbar(L"btn_audio");
    EXPECT_TRUE(WaitForCall("MuteAudio(userId=" + own + ", allowUnmuteBySelf=true)"));
    WaitUntilSettled(app);
    SaveWindowScreenshot(Toolbar(), L"e2e-customized-toolbar-muted.png");
    ClickToolbar(L"btn_audio");
    EXPECT_TRUE(WaitForCall("UnMuteAudio(userId=" + own + ")"));
    ClickToolbar(L"btn_video");
    EXPECT_TRUE(WaitForCall("StopVideo()"));
    WaitUntilSettled(app);
    SaveWindowScreenshot(Toolbar(), L"e2e-customized-toolbar-video-stopped.png");
    ClickToolbar(L"btn_video");
    EXPECT_TRUE(WaitForCall("StartVideo()"));

    LeaveByTheToolbar();
    EXPECT_EQ(CallCount("Leave(command=0)"), 1u);
}

TEST_F(CustomizedMeetingTest, TheHostEndsTheMeetingForAll)
{
    // Logs in with the scenario's account, then starts a meeting as host.
    UserClick(login, map.CentreOf(L"page_init", L"page_init_user_login"));
    TypeInto(login, map, L"email_join_page", L"email_join_page_web_domain", L"ann@talvero.test");
    TypeInto(login, map, L"email_join_page", L"email_join_page_web_pwd", L"secret 1");
    // Taken before the login click, so WaitForNewWindowOf can tell the new controller window
    // apart.
    const std::vector<HWND> before = WindowsOf(app);
    UserClick(login, map.CentreOf(L"email_join_page", L"email_join_page_to_room"));
    ASSERT_NE(WaitForNewWindowOf(app, before), nullptr) << "the logged-in controller";
    UserClick(login, map.CentreOf(L"meeting_start_page", L"meeting_start_page_start_meeting"));
    meeting = WaitForVisibleWindowOf(app, kMeetingWindowClass);
    ASSERT_NE(meeting, nullptr);
    EXPECT_TRUE(WaitFor([&] { return WindowText(meeting).rfind(L"deva_dud_ared_ud -- meeting ID ", 0) == 0; },
                        "the meeting's number in the caption"));
    ASSERT_TRUE(WaitFor([&] { return Toolbar() && IsWindowVisible(Toolbar()); }, "the toolbar"));
    WaitUntilSettled(app);
    SaveWindowScreenshot(Toolbar(), L"e2e-customized-toolbar-host.png");
    LeaveByTheToolbar();
    EXPECT_EQ(CallCount("Leave(command=1)"), 1u);
}

TEST_F(CustomizedMeetingTest, TheWaitingRoomHasItsCaptionAndTheWallComesWithTheAdmission)
{
    TypeTheJoin(L"444555666");
    meeting = WaitForVisibleWindowOf(app, kMeetingWindowClass, L"deva_dud_ared_ud -- You are in waiting room now");
    ASSERT_NE(meeting, nullptr);
    // No toolbar exists while waiting. The caption changes on admission after 1500 ms, and the
    // toolbar follows.
    EXPECT_EQ(Toolbar(), nullptr);
    SaveWindowScreenshot(meeting, L"e2e-customized-waiting-room.png");
    EXPECT_TRUE(
        WaitFor([&] { return WindowText(meeting) == L"deva_dud_ared_ud -- meeting ID 444555666"; }, "the admission"));
    EXPECT_TRUE(WaitFor([&] { return Toolbar() && IsWindowVisible(Toolbar()); }, "the toolbar"));
    LeaveByTheToolbar();
}

}  // namespace
