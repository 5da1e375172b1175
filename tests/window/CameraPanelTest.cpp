// The far-end camera control of the meeting window.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingPanelsHarness.h"
#include "meeting/CameraControlWindow.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using talvero::test::WindowText;

namespace {

TEST_F(MeetingPanels, CameraButtonsSendBeginContinueAndEndAndTheCheckTellsTheRight)
{
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    // The camera window is opened through the more menu's row, as a user would open it.
    ClickMenuRow(menu, L"Camera Control");
    CameraControlWindow* camera = Panels().GetCameraWindow();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(IsWindowVisible(camera->GetHWND()));
    // The camera window is expected to be a child of the meeting window that the manager owns.
    EXPECT_EQ(GetParent(camera->GetHWND()), manager->GetOwnerWindow());
    EXPECT_EQ(WindowText(camera->GetHWND()), L"Camera Controller");
    talvero::test::SaveWindowScreenshot(manager->GetOwnerWindow(), L"panels-camera.png");
    const struct {
        const wchar_t* button;
        const wchar_t* kind;
    } moves[] = {{L"btn_left", L"TurnLeft"}, {L"btn_right", L"TurnRight"}, {L"btn_up", L"TurnUp"},
                 {L"btn_down", L"TurnDown"}, {L"btn_zoom_in", L"ZoomIn"},  {L"btn_zoom_out", L"ZoomOut"}};
    boxes.Clear();
    // Each button must produce exactly three camera calls, begin, continue and end for its own
    // kind, in that order, each matched by prefix.
    for (const auto& move : moves) {
        // The log is cleared for each button, so the three calls belong to that button alone.
        SimClearCallLog();
        Notify(camera->GetManager().FindControl(move.button));
        const std::vector<std::wstring> calls = CallsStartingWith(L"Camera.");
        ASSERT_EQ(calls.size(), 3u) << talvero::test::Utf8(move.button);
        EXPECT_EQ(calls[0].rfind(std::wstring(L"Camera.Begin") + move.kind, 0), 0u);
        EXPECT_EQ(calls[1].rfind(std::wstring(L"Camera.Continue") + move.kind, 0), 0u);
        EXPECT_EQ(calls[2].rfind(std::wstring(L"Camera.End") + move.kind, 0), 0u);
    }
    // None of the moves may show a message box.
    EXPECT_EQ(boxes.Count(), 0u);
    // The check button's box text follows the simulated outcome: a succeeding call reports that
    // the camera can be controlled, another outcome that it cannot, and a failing call gives
    // "Error".
    SimSetOutcome(L"CanControlCamera", 1, 1);
    Notify(camera->GetManager().FindControl(L"btn_check"));
    EXPECT_EQ(LastBoxText(), L"Can control camera");
    SimSetOutcome(L"CanControlCamera", 0, 1);
    Notify(camera->GetManager().FindControl(L"btn_check"));
    EXPECT_EQ(LastBoxText(), L"Can't control camera");
    SimFailCall(L"CanControlCamera", SDKERR_SERVICE_FAILED, 1);
    Notify(camera->GetManager().FindControl(L"btn_check"));
    EXPECT_EQ(LastBoxText(), L"Error");
    // Toggling while the window is open hides it.
    manager->ToggleCameraControlWindow();
    EXPECT_FALSE(IsWindowVisible(camera->GetHWND()));
}

}  // namespace
