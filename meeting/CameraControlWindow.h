#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "meeting/InMeetingPanelHost.h"
#include "resources/ResourceIds.h"

// The far-end camera control inside the meeting window: turn left, right, up
// and down, zoom in and out (each click one short step: begin, continue and,
// 50 ms later, end) and whether the camera may be controlled.
class CameraControlWindow : public CProgramWindow<CSDKDemoAppEvent> {
public:
    // The pause between a movement's continue and its end.
    static constexpr DWORD kStepMs = 50;

    explicit CameraControlWindow(IInMeetingPanelHost* owner);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

private:
    void OnLayoutBuilt() override;
    void CheckCameraControl(ZOVIDER::ICameraController& camera);

    IInMeetingPanelHost* owner_;
    DuiLib::CControlUI* btn_zoom_in_ = nullptr;
    DuiLib::CControlUI* btn_zoom_out_ = nullptr;
    DuiLib::CControlUI* btn_left_ = nullptr;
    DuiLib::CControlUI* btn_right_ = nullptr;
    DuiLib::CControlUI* btn_up_ = nullptr;
    DuiLib::CControlUI* btn_down_ = nullptr;
    DuiLib::CControlUI* btn_check_ = nullptr;
};
