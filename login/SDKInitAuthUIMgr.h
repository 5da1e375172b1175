#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "common/WaitingPanel.h"
#include "login/AuthSDKUIGroup.h"
#include "login/InitSDKUIGroup.h"
#include "resources/ResourceIds.h"

// The splash shown while the SDK is initialised and authenticated; start-up
// ends, whatever happened, with the application's switch to state 6 or 7. Its
// WM_DESTROY cleans the SDK up; at quit the application posts it last, after
// every other window's, so closing the splash only hides it and quits.
class CSDKInitAuthUIMgr : public CProgramWindow<CSDKDemoAppEvent> {
public:
    CSDKInitAuthUIMgr()
        : CProgramWindow({IDR_LAYOUT_STARTUP_EN, IDR_LAYOUT_STARTUP_ZH}, {.ownFrame = true, .dragByBackground = true})
    {
    }

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // After a successful authentication: the interface switch, the recording
    // folder, the SDK-ready flag and the SDK's window options.
    void OnInitAuthDone();
    void ShowErrorMessage(const wchar_t* text);
    // true: StartAuthMessage; false: InitAuthFinishedMessage, after which
    // start-up is over and no later SDK answer acts on it.
    void PostStepResult(bool startAuth);
    bool IsStartupOver() const { return startupOver_; }
    void ShowWaiting(const wchar_t* text, bool show);

    CInitSDKUIGroup& GetInitGroup() { return initGroup_; }
    CAuthSDKUIGroup& GetAuthGroup() { return authGroup_; }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // The SDK is cleaned up here: the application ends this window last.
    void OnWindowEnd() override;

    CInitSDKUIGroup initGroup_;
    CAuthSDKUIGroup authGroup_;
    CWaitingPanel waiting_;
    bool startupOver_ = false;
};
