#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "common/WaitingPanel.h"
#include "resources/ResourceIds.h"
#include "sdk/SDKInitAuthWorkFlow.h"

class CInstallSettings;
class CSDKInitAuthUIMgr;

// The SDK's init record as the program fills it. Its texts point into settings
// and literals, which outlive the SDK's copy of them.
void FillInitParam(ZOVIDER::InitParam& param, UILanguage language, const CInstallSettings& settings,
                   HMODULE module);

// The init step: fills the record and initialises the SDK when the window is made.
class CInitSDKUIGroup : public CInitSDKWorkFlowUIEvent {
public:
    virtual ~CInitSDKUIGroup();
    void Init(DuiLib::WindowUiManager& manager, CSDKInitAuthUIMgr* window);
    void InitSDK();
    void OnSDKInited(ZOVIDER::SDKResult result) override;
    void Uninit();
    // How long start-up waits for the network helper; set before the window is made.
    void SetNetworkWait(UINT ms) { networkWaitMs_ = ms; }
    // The splash's WM_TIMER: true when it was the network wait's.
    bool OnTimer(UINT_PTR timerId);

private:
    CSDKInitAuthUIMgr* window_ = nullptr;
    CInitSDKWorkFlow workflow_;
    UINT networkWaitMs_ = kDefaultNetworkWaitMs;
};

// The auth step: authenticates the SDK with the installation's key and secret
// (or by hand, when the layout holds the manual-authentication page).
class CAuthSDKUIGroup : public CAuthSDKWorkFlowUIEvent {
public:
    virtual ~CAuthSDKUIGroup();
    void Init(DuiLib::WindowUiManager& manager, CSDKInitAuthUIMgr* window);
    void AuthWithConfiguredKey();
    // An empty key or secret ends start-up as a refused request does.
    void AuthWithKey(const std::wstring& key, const std::wstring& secret);
    void OnSDKAuthed(ZOVIDER::AuthResult result) override;
    std::wstring GetAuthErrorText(int code) const;
    // The manual-authentication page, when the layout holds it: a click on
    // btn_auth, and on chk_jwttoken_auth (before the box toggles).
    void HandleClick(DuiLib::CControlUI* sender);
    void DoManualAuth();
    void OnJWTCheckClicked();
    void Uninit();

private:
    DuiLib::CControlUI* page_sdkauth_ = nullptr;
    DuiLib::CControlUI* btn_auth_ = nullptr;
    std::wstring savedSecret_;
    DuiLib::CRichEditUI* edit_sdk_key_ = nullptr;
    DuiLib::CRichEditUI* edit_sdk_secret_ = nullptr;
    DuiLib::CCheckBoxUI* chk_jwttoken_auth_ = nullptr;
    CSDKInitAuthUIMgr* window_ = nullptr;
    CAuthSDKWorkFlow workflow_;
};

// The splash shown while the SDK is initialised and authenticated; start-up
// ends, whatever happened, with the application's switch to state 6 or 7. Its
// WM_DESTROY cleans the SDK up.
class CSDKInitAuthUIMgr : public CProgramWindow<CSDKDemoAppEvent> {
public:
    CSDKInitAuthUIMgr()
        : CProgramWindow({IDR_LAYOUT_STARTUP_EN, IDR_LAYOUT_STARTUP_ZH}, {.ownFrame = true, .dragByBackground = true})
    {
    }
    ~CSDKInitAuthUIMgr() override;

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

    CInitSDKUIGroup initGroup_;
    CAuthSDKUIGroup authGroup_;
    CWaitingPanel waiting_;
    bool startupOver_ = false;
};
