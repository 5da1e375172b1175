#pragma once

#include <string>

#include "app/Configuration.h"
#include "app/LaunchLink.h"
#include "login/MeetingSteps.h"

// The interface states the windows ask the application object for.
enum AppUIState : unsigned int {
    AppUIState_LoginPage = 0,
    AppUIState_OpenSettings = 1,
    AppUIState_JoinPage = 2,
    AppUIState_StartInstantMeeting = 3,
    AppUIState_MeetingOver = 4,
    AppUIState_MeetingOn = 5,
    AppUIState_StartupDoneWithLink = 6,
    AppUIState_StartupDone = 7,
};

// Reasons of CSDKDemoAppEvent::BackToLoginUI with an effect of their own.
enum BackToLoginReason {
    BackToLogin_AutoLoginWaiting = 0,
    BackToLogin_LogOut = 2,
    BackToLogin_NoForeground = 4,
};

// What every window manager holds of the application object: it never shows
// another window itself but asks for it here. The order of the operations is
// the interface's layout, which every caller depends on.
class CSDKDemoAppEvent {
public:
    virtual void BackToLoginUI(int reason) = 0;
    virtual void ExitApp() = 0;
    virtual void ShowLoggedInUI(LoggedInMode mode) = 0;
    virtual void OnLoginFailed(int reason) = 0;
    virtual void BackToLoginPage() = 0;
    virtual void ShowSettingsUI(int page) = 0;
    virtual void ShowScheduleMeetingUI() = 0;
    virtual void ShowJoinMeetingUI() = 0;
    virtual void ToggleChatWindow() = 0;
    virtual void ToggleShare() = 0;
    virtual void ToggleGalleryStrip() = 0;
    virtual void ToggleParticipantsWindow() = 0;
    virtual void CloseScheduleMeetingUI(bool keep) = 0;
    virtual void InitCustomizedInMeetingUI() = 0;
    virtual void RaiseMeetingWindow() = 0;
    virtual void ShowMoreMenu(int x, int y) = 0;
    virtual void ToggleCameraControlWindow() = 0;
    virtual void SwitchUI(AppUIState state) = 0;
    virtual bool IsLaunchedByUrl() = 0;
    virtual LaunchMode GetLaunchMode() = 0;
    virtual std::string GetLaunchMeetingNumber() = 0;
    virtual std::string GetLaunchPassword() = 0;
    virtual std::string GetLaunchUserName() = 0;
    virtual bool IsSDKReady() = 0;
    virtual void SetSDKReady(bool ready) = 0;
    virtual void JoinMeetingDirectly(std::wstring meetingNumber, std::wstring password) = 0;
    virtual void SetLanguageID(std::wstring languageId) = 0;
    virtual UILanguage GetLanguageID() = 0;

protected:
    // Window managers never delete the application object.
    ~CSDKDemoAppEvent() = default;
};

// Posted to the login and start-up windows: quit after a language change.
constexpr unsigned int LanguageRestartMessage = 3027;

// The product title in the language of the run: window titles and message-box captions.
inline const wchar_t* ProductTitle(UILanguage language)
{
    return language == UILanguage_English ? L"Talvero" : L"鹭汀·云会议";
}
