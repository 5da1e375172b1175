#pragma once

#include <windows.h>

#include <functional>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/InstallSettings.h"
#include "login/SDKJoinMeetingForLoginUserFlow.h"

class CSDKJoinMeetingForLoginUserUIMgr;

// The join window's controls and its answers to the meeting status.
class CSDKJoinMeetingForLoginUserUIGroup : public CSDKJoinMeetingForLoginUserFlowUIEvent {
public:
    explicit CSDKJoinMeetingForLoginUserUIGroup(const CInstallSettings& settings) : flow_(settings) {}

    void Init(DuiLib::WindowUiManager& manager, CSDKJoinMeetingForLoginUserUIMgr* window);
    // Cuts the flow's link and leaves the meeting-service pool (WM_DESTROY).
    void Uninit();
    void HandleClick(DuiLib::UiNotification& msg);
    void OnJoinClicked();
    void HandleMeetingStatus(MeetingStatusCode status, int result) override;

private:
    void ShowJoinFailed() const;

    DuiLib::CControlUI* panel_join_meeting_ = nullptr;
    DuiLib::CRichEditUI* edit_meeting_number_ = nullptr;
    DuiLib::CRichEditUI* edit_screen_name_ = nullptr;
    DuiLib::CRichEditUI* edit_meeting_password_ = nullptr;
    DuiLib::CControlUI* btn_join_meeeting_ = nullptr;
    CSDKJoinMeetingForLoginUserUIMgr* window_ = nullptr;
    CSDKJoinMeetingForLoginUserFlow flow_;
};

// "Join meeting": a signed-in user joins by number, password and name. The
// application object makes a new one each time the logged-in controller asks.
class CSDKJoinMeetingForLoginUserUIMgr : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    explicit CSDKJoinMeetingForLoginUserUIMgr(const CInstallSettings& settings = CInstallSettings::Get());

    const wchar_t* WindowClassName() const override { return L"dEDODazoVI"; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void AfterWindowDestroyed(HWND hwnd) override;
    void HandleNotification(DuiLib::UiNotification& msg) override;
    UINT GetLayoutResourceId() const { return 132; }

    void SetWindowOwnerField(CSDKDemoAppEvent* app) { app_ = app; }
    CSDKDemoAppEvent* GetApp() const { return app_; }
    UILanguage Language() const { return app_ ? app_->GetLanguageID() : UILanguage_Chinese; }
    // Told once the native window is gone, whoever destroyed it.
    void SetDestroyedHandler(std::function<void()> handler) { destroyed_ = std::move(handler); }
    DuiLib::WindowUiManager& GetManager() { return manager_; }

private:
    DuiLib::WindowUiManager manager_;
    CSDKJoinMeetingForLoginUserUIGroup group_;
    CSDKDemoAppEvent* app_ = nullptr;
    std::function<void()> destroyed_;
};
