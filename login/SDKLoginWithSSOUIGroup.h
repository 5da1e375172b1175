#pragma once

#include <duilib/Toolkit.h>

#include "login/SDKLoginWithEmailFlow.h"

class CSDKLoginUIMgr;

// Signing in with an SSO token, on a panel of its own that only some login
// layouts hold. The outcome comes through the window's CSDKLoginCBHandler.
class CSDKLoginWithSSOUIGroup {
public:
    void Init(DuiLib::WindowUiManager& manager, CSDKLoginUIMgr* loginWindow);
    void Uninit() {}
    void HidePanel();
    void ShowTab();
    // btn_login counts only while this group's panel shows: the REST-API panel has one too.
    void HandleClick(const DuiLib::UiNotification& msg);
    void DoLogin();

private:
    DuiLib::CControlUI* panel_ = nullptr;
    DuiLib::CControlUI* token_ = nullptr;
    DuiLib::CControlUI* loginButton_ = nullptr;
    DuiLib::CCheckBoxUI* rememberMe_ = nullptr;
    CSDKLoginUIMgr* loginWindow_ = nullptr;
    CSDKLoginWithSSOFlow flow_;
};
