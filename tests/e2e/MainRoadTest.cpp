#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "E2EHarness.h"
#include "support/ChildProcess.h"
#include "support/HttpsRecorder.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace talvero::test;
using namespace e2e;

namespace {

constexpr UINT kEnglishLoginLayout = 155;
constexpr char kScenarioMembers[] =
    "\"meetings\":[{\"number\":111222333,\"topic\":\"Budget review\",\"password\":\"4321\",\"hostName\":\"Mia\"}],"
    "\"accounts\":[{\"email\":\"ann@talvero.test\",\"password\":\"secret 1\",\"displayName\":\"Ann\"}]";
// {"aid":"111222333","appid":"rid_iruv","cv":"3.0","pf":"6"} and a line feed.
constexpr char kJoinReportToken[] = "eyJhaWQiOiIxMTEyMjIzMzMiLCJhcHBpZCI6InJpZF9pcnV2IiwiY3YiOiIzLjAiLCJwZiI6IjYifQo=";

// Talvero.exe in English from an installation of its own whose reports go to
// the test's recorder, over a scenario with a meeting and an account.
class MainRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(recorder.Start(&error)) << error;
        recorder.SetRoutes({{"/msdk.gif", 200, "GIF89a"}});
        WriteLanguage(L"2");
        const std::wstring dir = MakeInstallation(L"road");
        ASSERT_TRUE(app.Start(dir + L"\\Talvero.exe", L"",
                              {{L"TALVERO_SDK_SCENARIO", WriteScenario(dir, InstallationScenario(kScenarioMembers))}}));
        login = WaitForLoginWindow(app);
        ASSERT_NE(login, nullptr);
    }
    void TearDown() override
    {
        if (login && IsWindow(login)) {
            PostMessageW(login, WM_CLOSE, 0, 0);
            DWORD code = 1;
            EXPECT_TRUE(app.WaitForExit(15000, &code));
            EXPECT_EQ(code, 0u);
        }
    }

    HWND WaitForMeetingWindow()
    {
        WindowQuery q;
        q.className = L"TalveroSimMeetingWindow";
        q.processId = app.Id();
        q.visibleOnly = true;
        return WaitForTopLevelWindow(q, 15000);
    }
    bool WaitFor(const std::function<bool()>& done, const std::string& what) { return PumpUntil(done, 15000, what); }
    // The usage reports of one event, as their request targets.
    std::vector<std::string> Reports(const std::string& event) const
    {
        std::vector<std::string> targets;
        for (const HttpsRecorder::Request& request : recorder.Requests()) {
            if (request.target.starts_with("/msdk.gif?k=" + event + "&"))
                targets.push_back(request.target);
        }
        return targets;
    }
    // The simulation's Leave button.
    static void Leave(HWND meetingWindow)
    {
        const HWND leave = FindWindowExW(meetingWindow, nullptr, L"Button", nullptr);
        ASSERT_NE(leave, nullptr);
        PostMessageW(meetingWindow, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(leave), BN_CLICKED),
                     reinterpret_cast<LPARAM>(leave));
    }

    HttpsRecorder recorder;
    ChildProcess app;
    HWND login = nullptr;
    LoginLayoutMap map{kEnglishLoginLayout};
};

}  // namespace

TEST_F(MainRoadTest, AJoinByHandRunsTheMeetingWithItsCaptionAndReportAndBringsTheLoginWindowBack)
{
    ClickOn(login, map, L"page_init", L"page_init_join_meeting");
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_room_id", L"111222333");
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_user_nick", L"Ann Lee");
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_room_pwd", L"4321");
    ClickOn(login, map, L"meeting_join_page", L"meeting_join_page_to_meeting");

    const HWND meeting = WaitForMeetingWindow();
    ASSERT_NE(meeting, nullptr);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(login); }, "the login window hidden"));
    // Re-captioned on every tick of the program's timer.
    const std::wstring caption = L"Budget review ID:111222333 Password:4321";
    EXPECT_TRUE(WaitFor([&] { return WindowText(meeting) == caption; }, "the caption"));
    SetWindowTextW(meeting, L"");
    EXPECT_TRUE(WaitFor([&] { return WindowText(meeting) == caption; }, "the caption once more"));
    SaveWindowScreenshot(meeting, L"e2e-meeting-en.png");

    ASSERT_TRUE(recorder.WaitForRequests(2, 10000));
    const std::vector<std::string> joins = Reports("289006");
    ASSERT_EQ(joins.size(), 1u);
    const std::string id = joins[0].substr(std::string("/msdk.gif?k=289006&id=").size(), 32);
    const std::string run = Reports("289004").at(0).substr(std::string("/msdk.gif?k=289004&id=").size(), 32);
    EXPECT_EQ(joins[0], "/msdk.gif?k=289006&id=" + id + "&s=" + run + "&bu=1&token=" + kJoinReportToken);

    Leave(meeting);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(meeting) && IsWindowVisible(login); }, "the login window back"));
    SaveWindowScreenshot(login, L"e2e-after-meeting-en.png");
}
