#pragma once

#include <windows.h>

#include <functional>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/InstallSettings.h"
#include "login/LoggedInControllerState.h"
#include "login/SDKLoggedInUIWorkFlow.h"

// The signed-in user's controller: start a video or audio-only meeting, join,
// schedule, configure, share directly, log out. The application object makes
// a new one for every login and every meeting joined or started elsewhere and
// keeps it hidden; a controller made after a login (ready mode) follows the
// meetings started from the start page and switches the application's
// meeting-on and meeting-over states.
class CSDKLoggedInUIMgr : public DuiLib::CWindowWnd, public DuiLib::INotifyUI, public CSDKLoggedInFlowUIEvent {
public:
    explicit CSDKLoggedInUIMgr(const CInstallSettings& settings = CInstallSettings::Get());

    const wchar_t* WindowClassName() const override { return L"dEDODazoVI"; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AfterWindowDestroyed(HWND hwnd) override;
    void HandleNotification(DuiLib::UiNotification& msg) override;
    UINT GetLayoutResourceId() const { return 126; }

    void SetApp(CSDKDemoAppEvent* app) { app_ = app; }
    // Told once the native window is gone, whoever destroyed it.
    void SetDestroyedHandler(std::function<void()> handler) { destroyed_ = std::move(handler); }

    // The window shows itself at the end; the application hides it again.
    void SwitchLoggedInMode(int mode);
    void StartInstantMeeting(bool video);

    // CSDKLoggedInFlowUIEvent
    void HandleMeetingStatus(MeetingStatusCode status, int result) override;

    const CLoggedInControllerState& State() const { return state_; }
    DuiLib::WindowUiManager& GetManager() { return manager_; }

private:
    void InitControls();
    void RefreshButtons();
    void EnableStartButtons();
    void SwapContainers();
    void OnWindowClose();

    DuiLib::WindowUiManager manager_;
    CSDKDemoAppEvent* app_ = nullptr;
    std::function<void()> destroyed_;

    DuiLib::CControlUI* btn_startVideoMeeting_ = nullptr;
    DuiLib::CControlUI* btn_startAudioOnlyMeeting_ = nullptr;
    DuiLib::CControlUI* btn_joinMeeting_ = nullptr;
    DuiLib::CControlUI* btn_scheduleMeeting_ = nullptr;
    DuiLib::CControlUI* btn_direct_share_start_ = nullptr;
    DuiLib::CControlUI* btn_logout_ = nullptr;

    CSDKLoggedInUIWorkFlow workflow_;
    CLoggedInControllerState state_;
};
