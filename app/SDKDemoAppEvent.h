#pragma once

#include <windows.h>

#include <string>

#include "app/AppUIEnums.h"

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
    // The launch link's texts, in UTF-8.
    virtual std::string GetLaunchMeetingNumber() = 0;
    virtual std::string GetLaunchPassword() = 0;
    virtual std::string GetLaunchUserName() = 0;
    virtual bool IsSDKReady() = 0;
    virtual void SetSDKReady(bool ready) = 0;
    virtual void JoinMeetingDirectly(std::wstring meetingNumber, std::wstring password) = 0;
    // False when the language could not be written for the next start.
    virtual bool SetLanguageID(std::wstring languageId) = 0;
    virtual UILanguage GetLanguageID() = 0;
    // The per-user file SetLanguageID writes, for the message that names it.
    virtual std::wstring GetLanguageFilePath() = 0;
    // Windows ends the session (WM_ENDSESSION): the meeting is left as the
    // controller's close leaves it and the program quits, all of it done when
    // this returns, since the process may be ended once its windows have
    // answered. Every top-level window hears it; only the first call acts.
    virtual void QuitAtSessionEnd() = 0;

protected:
    // Window managers never delete the application object.
    ~CSDKDemoAppEvent() = default;
};

// The product title in the language of the run: window titles and message-box captions.
inline const wchar_t* ProductTitle(UILanguage language)
{
    return language == UILanguage_English ? L"Talvero" : L"鹭汀·云会议";
}

// Answers a press whose window could not be made (as when the system has no
// room for another), which would else do nothing the user could see: a box
// under the product title, owned by the window that asked while that one
// shows. Called where the press is handled, never inside an SDK callback.
inline void ShowWindowNotOpened(HWND asker, UILanguage language, const wchar_t* english, const wchar_t* chinese)
{
    MessageBoxW(asker && IsWindowVisible(asker) ? asker : nullptr, IsEnglish(language) ? english : chinese,
                ProductTitle(language), MB_OK);
}
