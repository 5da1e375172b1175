#pragma once

#include <duilib/Toolkit.h>

#include "login/SDKLoginWithEmailFlow.h"

class CSDKLoginUIMgr;

// The login window's e-mail page: address, password and Log In. The outcome
// of a sign-in comes later through the window's CSDKLoginCBHandler.
class CSDKLoginWithEmailUIGroup {
public:
    void Init(DuiLib::WindowUiManager& manager, CSDKLoginUIMgr* loginWindow);
    void HideControls();
    void ShowControls();
    void HandleClick(const DuiLib::UiNotification& msg);
    void DoLogin();
    // Clears the password (the e-mail stays); true when the SDK accepted the log-out.
    bool LogOut();

private:
    void SetControlsVisible(bool visible);

    DuiLib::CControlUI* email_ = nullptr;
    DuiLib::CControlUI* password_ = nullptr;
    DuiLib::CControlUI* loginButton_ = nullptr;
    CSDKLoginUIMgr* loginWindow_ = nullptr;
    CSDKLoginWithEmailFlow flow_;
};
