#pragma once

#include <windows.h>

#include <memory>

#include <zovider/zovider_sdk.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "common/WindowSlot.h"
#include "meeting/annotate/AnnotateBarWindow.h"
#include "resources/ResourceIds.h"

// The viewer's small always-on-top window while another participant's share
// is shown: it asks for remote control of that share, gives it up, and opens
// the annotation bar on it.
class ViewOptionsWindow : public CProgramWindow<CSDKDemoAppEvent> {
public:
    ViewOptionsWindow(ZOVIDER::ShareRender* render, CSDKDemoAppEvent* app);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void ToggleAnnotateBar();
    AnnotateBarWindow* GetAnnotateBar() const { return annotateBar_.Get(); }
    // The SDK destroyed the render by itself (AnnotateBarWindow::ForgetAnnotationObject).
    void ForgetAnnotationObjects();

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    unsigned int ViewedUser() const;

    DuiLib::CControlUI* btn_request_remote_control_ = nullptr;
    DuiLib::CControlUI* btn_giveup_remote_control_ = nullptr;
    DuiLib::CControlUI* btn_annotate_ = nullptr;
    ZOVIDER::ShareRender* render_;
    WindowSlot<AnnotateBarWindow> annotateBar_;
};
