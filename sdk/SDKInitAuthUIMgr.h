#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "app/SDKDemoAppEvent.h"
#include "common/WindowDrag.h"
#include "sdk/SDKInitAuthWorkFlow.h"

class CInstallSettings;
class CSDKInitAuthUIMgr;

// Private messages of the start-up window.
constexpr UINT StartAuthMessage = 1224;         // authenticate the SDK now
constexpr UINT InitAuthFinishedMessage = 1225;  // start-up is over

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
class CSDKInitAuthUIMgr : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    CSDKInitAuthUIMgr() = default;
    ~CSDKInitAuthUIMgr() override;

    const wchar_t* WindowClassName() const override { return L"dEDODazoVI"; }
    const wchar_t* SuperclassedClassName() const override { return nullptr; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AfterWindowDestroyed(HWND) override {}
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void SetApp(CSDKDemoAppEvent* app) { app_ = app; }
    CSDKDemoAppEvent* GetApp() const { return app_; }
    virtual UINT GetLayoutResourceId() const;
    UILanguage Language() const;

    // After a successful authentication: the interface switch, the recording
    // folder, the SDK-ready flag and the SDK's window options.
    void OnInitAuthDone();
    void ShowErrorMessage(const wchar_t* text);
    // true: StartAuthMessage; false: InitAuthFinishedMessage, after which
    // start-up is over and no later SDK answer acts on it.
    void PostStepResult(bool startAuth);
    bool IsStartupOver() const { return startupOver_; }
    void ShowWaiting(const wchar_t* text, bool show);

    DuiLib::WindowUiManager& GetManager() { return manager_; }
    CInitSDKUIGroup& GetInitGroup() { return initGroup_; }
    CAuthSDKUIGroup& GetAuthGroup() { return authGroup_; }

private:
    void InitControls();

    DuiLib::WindowUiManager manager_;
    CInitSDKUIGroup initGroup_;
    CAuthSDKUIGroup authGroup_;
    CSDKDemoAppEvent* app_ = nullptr;
    DuiLib::CControlUI* waiting_ = nullptr;
    DuiLib::CControlUI* waiting_label_ = nullptr;
    DuiLib::CGifAnimUI* gif_waiting_ = nullptr;
    WindowDragger dragger_;
    bool startupOver_ = false;
};

// The per-user folder handed to the SDK for local recordings, made when it is
// missing: USERPROFILE and "\Talvero", or "C:\" when the variable is missing
// or longer than 1023 characters.
std::wstring PrepareLocalRecordingFolder();
