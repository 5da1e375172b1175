#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/PostedMessageBoxes.h"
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
    // A box of the splash, shown once the SDK's callback or the click at hand
    // is over, one at a time.
    void ShowErrorMessage(const wchar_t* text);
    // true: StartAuthMessage; false: start-up is over, and no later SDK
    // answer acts on it; InitAuthFinishedMessage follows once the splash's
    // boxes are answered, so that the login window does not come over them.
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
    void PostFinished();

    CInitSDKUIGroup initGroup_;
    CAuthSDKUIGroup authGroup_;
    CWaitingPanel waiting_;
    bool startupOver_ = false;
    // The boxes posted and not yet answered, and whether start-up's end waits for them.
    int boxesOpen_ = 0;
    bool finishWaits_ = false;
    CPostedMessageBoxes boxes_{kPostedBoxWindowClass, PostedBoxMessage, [this](int) { return m_hWnd; }};
};
