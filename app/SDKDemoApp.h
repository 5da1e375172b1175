#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <duilib/Window.h>
#include <platform/ScopedHandle.h>

#include "app/LaunchLink.h"
#include "app/SDKDemoAppEvent.h"
#include "app/SingleInstance.h"
#include "common/ReportsInFlight.h"
#include "common/WindowSlot.h"

class CCustomizeInMeetingUIMgr;
class CMeetingJoinedInvitedMgr;
class CSDKInitAuthUIMgr;
class CSDKJoinMeetingForLoginUserUIMgr;
class CSDKLoggedInUIMgr;
class CSDKLoginUIMgr;
class CSDKSettingsUIMgr;
class CSDKSheduleMeetingUIMgr;

// The application object: lives on WinMain's stack for the whole run, owns
// every top-level window, fixes the language of the run, keeps the launch
// link, knows whether the SDK is ready, owns the caption timer of the SDK's
// meeting window, and holds the run's usage reports on their way.
class CSDKDemoApp : public CSDKDemoAppEvent {
public:
    // Fixes the language from the per-user configuration file (else the
    // system's, written back).
    CSDKDemoApp();
    CSDKDemoApp(const CSDKDemoApp&) = delete;
    CSDKDemoApp& operator=(const CSDKDemoApp&) = delete;

    // Single-instance test, start-up window (which initialises the SDK),
    // launch link (the command line in UTF-8), hidden login window. False
    // only when the windows could not be made; a second instance returns true
    // with the quit already posted.
    bool Run(HINSTANCE instance, const char* commandLine, SingleInstanceWaits waits = {});
    void DoExitApp();

    // Re-captions the SDK's meeting window: topic, number and password.
    void UpdateMeetingWindowTitle();
    // The caption timer's id; 0 while it does not run.
    UINT_PTR GetTimerId() const { return timerId_; }

    CSDKInitAuthUIMgr* GetStartupWindow() const { return startupWindow_.Get(); }
    CSDKLoginUIMgr* GetLoginWindow() const { return loginWindow_.Get(); }
    CSDKLoggedInUIMgr* GetLoggedInWindow() const { return loggedInWindow_.Get(); }
    CSDKJoinMeetingForLoginUserUIMgr* GetJoinWindow() const { return joinWindow_.Get(); }
    CSDKSheduleMeetingUIMgr* GetScheduleWindow() const { return scheduleWindow_.Get(); }
    CMeetingJoinedInvitedMgr* GetInvitationWindow() const { return invitationWindow_.Get(); }
    CSDKSettingsUIMgr* GetSettingsWindow() const { return settingsWindow_.Get(); }

    // CSDKDemoAppEvent
    void BackToLoginUI(int reason) override;
    void ExitApp() override { DoExitApp(); }
    void ShowLoggedInUI(LoggedInMode mode) override;
    void OnLoginFailed(int reason) override;
    void BackToLoginPage() override;
    void ShowSettingsUI(int page) override;
    void ShowScheduleMeetingUI() override;
    void ShowJoinMeetingUI() override;
    void ToggleChatWindow() override;
    void ToggleShare() override;
    void ToggleGalleryStrip() override;
    void ToggleParticipantsWindow() override;
    void CloseScheduleMeetingUI(bool keep) override;
    void InitCustomizedInMeetingUI() override;
    void RaiseMeetingWindow() override;
    void ShowMoreMenu(int x, int y) override;
    void ToggleCameraControlWindow() override;
    void SwitchUI(AppUIState state) override;
    bool IsLaunchedByUrl() override { return launch_.launched; }
    LaunchMode GetLaunchMode() override { return launch_.mode; }
    std::string GetLaunchMeetingNumber() override { return launch_.meetingNumber; }
    std::string GetLaunchPassword() override { return launch_.password; }
    std::string GetLaunchUserName() override { return launch_.userName; }
    bool IsSDKReady() override { return sdkReady_; }
    void SetSDKReady(bool ready) override { sdkReady_ = ready; }
    void JoinMeetingDirectly(std::wstring meetingNumber, std::wstring password) override;
    bool SetLanguageID(std::wstring languageId) override;
    UILanguage GetLanguageID() override { return language_; }
    std::wstring GetLanguageFilePath() override;
    void QuitAtSessionEnd() override;

    virtual ~CSDKDemoApp();
    virtual void TurnGalleryPage(int direction);

    // The in-meeting manager of customised-UI mode, null outside it.
    CCustomizeInMeetingUIMgr* GetInMeetingManager() const { return inMeetingManager_.get(); }

private:
    // Before the SDK's clean-up: every window and workflow that holds SDK
    // objects lets them go; the windows that are not needed to the end go.
    void ReleaseSDKObjects();
    // The windows whose ends a quit runs, the start-up window's last: it
    // cleans the SDK up once the others have let go of it.
    std::vector<HWND> WindowsEndingAtQuit() const;
    void ShowLoginPageOfTab(unsigned int tab);
    void ShowOwnSettingsWindow(int page);
    void StartCaptionTimer();
    void StopCaptionTimer();
    // Meeting on: a new in-meeting invitation window, shown when there is a meeting to show.
    void ShowInvitationWindow();

    // First, so that it goes last: the windows that send are gone and the
    // next start is no longer refused while it waits for the reports still out.
    CReportsInFlight reports_;
    UINT_PTR timerId_ = 0;
    WindowSlot<CSDKInitAuthUIMgr> startupWindow_;
    WindowSlot<CSDKLoginUIMgr> loginWindow_;
    WindowSlot<CSDKLoggedInUIMgr> loggedInWindow_;
    WindowSlot<CSDKSheduleMeetingUIMgr> scheduleWindow_;
    WindowSlot<CSDKSettingsUIMgr> settingsWindow_;
    WindowSlot<CSDKJoinMeetingForLoginUserUIMgr> joinWindow_;
    WindowSlot<CMeetingJoinedInvitedMgr> invitationWindow_;
    std::unique_ptr<CCustomizeInMeetingUIMgr> inMeetingManager_;
    LaunchLink launch_;
    bool sdkReady_ = false;
    bool sessionEnded_ = false;
    UILanguage language_ = UILanguage_Chinese;
    // Held while the application runs: the next start finds it.
    ScopedKernelHandle instanceMutex_;
};
