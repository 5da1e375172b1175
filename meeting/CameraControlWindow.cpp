/*
 * Gives the in-meeting camera-control panel its actions on the meeting's camera. Each click looks
 * the camera controller up afresh through the SDK's meeting and video services; when there is
 * none, a message says so. The check button asks whether the camera can be controlled. Each
 * movement button runs the matching row of kMovements: begin, continue, a pause of kStepMs, then
 * end.
 */
#include "meeting/CameraControlWindow.h"

#include "meeting/InMeetingMessage.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

using CameraStep = SDKResult (ICameraController::*)();

// Each row belongs to one movement button and holds the button's name and the three controller
// calls a click makes, in order.
struct Movement {
    const wchar_t* button;
    CameraStep begin;
    CameraStep next;
    CameraStep end;
};

const Movement kMovements[] = {
    {L"btn_left", &ICameraController::BeginTurnLeft, &ICameraController::ContinueTurnLeft,
     &ICameraController::EndTurnLeft},
    {L"btn_right", &ICameraController::BeginTurnRight, &ICameraController::ContinueTurnRight,
     &ICameraController::EndTurnRight},
    {L"btn_up", &ICameraController::BeginTurnUp, &ICameraController::ContinueTurnUp, &ICameraController::EndTurnUp},
    {L"btn_down", &ICameraController::BeginTurnDown, &ICameraController::ContinueTurnDown,
     &ICameraController::EndTurnDown},
    {L"btn_zoom_in", &ICameraController::BeginZoomIn, &ICameraController::ContinueZoomIn,
     &ICameraController::EndZoomIn},
    {L"btn_zoom_out", &ICameraController::BeginZoomOut, &ICameraController::ContinueZoomOut,
     &ICameraController::EndZoomOut},
};

// Returns null when the meeting service, its video controller or the camera controller is missing.
ICameraController* CurrentCamera()
{
    IMeetingService* service = SDKInterfaceWrap::GetInst().GetMeetingService();
    IMeetingVideoController* video = service ? service->GetVideoController() : nullptr;
    return video ? video->GetCameraController() : nullptr;
}

}  // namespace

CameraControlWindow::CameraControlWindow(IInMeetingPanelHost* owner)
    : CProgramWindow({IDR_LAYOUT_CAMERA_CONTROL, IDR_LAYOUT_CAMERA_CONTROL_ZH}, {.ownFrame = false}), owner_(owner)
{
    if (owner_)
        SetApp(owner_->GetApp());
}

void CameraControlWindow::OnLayoutBuilt()
{
    btn_zoom_in_ = manager_.FindControl(L"btn_zoom_in");
    btn_zoom_out_ = manager_.FindControl(L"btn_zoom_out");
    btn_left_ = manager_.FindControl(L"btn_left");
    btn_right_ = manager_.FindControl(L"btn_right");
    btn_up_ = manager_.FindControl(L"btn_up");
    btn_down_ = manager_.FindControl(L"btn_down");
    btn_check_ = manager_.FindControl(L"btn_check");
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    // The layout's size is kept, and the window stays hidden until something shows it.
    SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

void CameraControlWindow::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click" || !msg.sender)
        return;
    ICameraController* camera = CurrentCamera();
    if (!camera) {
        // A button that does nothing would leave the user guessing.
        if (msg.sender->GetName().rfind(L"btn_", 0) == 0)
            ShowInMeetingMessage(IsEnglish(Language()) ? L"There is no camera to control now."
                                                       : L"现在没有可控制的摄像头。");
        return;
    }
    if (msg.sender == btn_check_) {
        CheckCameraControl(*camera);
        return;
    }
    for (const Movement& movement : kMovements) {
        // Rows are matched by control name, not by the stored button pointers; the first match
        // runs and ends the search.
        if (msg.sender->GetName() != movement.button)
            continue;
        (camera->*movement.begin)();
        (camera->*movement.next)();
        // Sleep holds this window's thread for kStepMs between the continue and end calls, so one
        // click makes one step of that length.
        Sleep(kStepMs);
        (camera->*movement.end)();
        return;
    }
}

void CameraControlWindow::CheckCameraControl(ICameraController& camera)
{
    bool canControl = false;
    const bool english = IsEnglish(Language());
    // A failed query, a yes and a no each give their own message.
    if (camera.CanControlCamera(canControl) != SDKERR_SUCCESS)
        ShowInMeetingMessage(english ? L"Error" : L"无法查询能否控制摄像头。");
    else if (canControl)
        ShowInMeetingMessage(english ? L"Can control camera" : L"可以控制摄像头。");
    else
        ShowInMeetingMessage(english ? L"Can't control camera" : L"不能控制摄像头。");
}
