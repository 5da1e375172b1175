#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoApp.h"
#include "support/Installation.h"
#include "support/MessageBoxWatcher.h"
#include "support/WindowInput.h"

// The two ways a window test clicks a control (support/WindowInput.h).
using talvero::test::ClickInput;
using talvero::test::Notify;
using talvero::test::UserClick;

// Index of the first entry starting with prefix, or -1.
int FindCall(const std::vector<std::wstring>& log, const std::wstring& prefix, int from = 0);

// Writes the per-user language for the next application object ("1" or "2").
void UseLanguage(UILanguage language);

// While it lives, no window of this thread with the title can be made (but
// message boxes), as when the system has no room for another window.
class WindowRefusal {
public:
    explicit WindowRefusal(std::wstring title);
    ~WindowRefusal();
    WindowRefusal(const WindowRefusal&) = delete;
    WindowRefusal& operator=(const WindowRefusal&) = delete;

    bool IsHooked() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam);
    static std::wstring& Title();

    HHOOK hook_ = nullptr;
};

using talvero::test::InstallationScenario;

// The SDK in English and customised-UI mode, authenticated with the key of
// the tests' scenarios (support/CustomizedSdk.h); false, with the step that
// failed as a test failure.
bool InitCustomizedSdk();

// The application object of one test, started as WinMain starts it, with
// every message box answered with OK. The SDK is fresh before and after.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Constructs and runs the application; with waitForLogin, pumps until
    // start-up is over and the login window shows.
    void Start(UILanguage language, const char* commandLine = "", bool waitForLogin = true);
    HWND LoginHwnd() const;
    HWND StartupHwnd() const;

    talvero::test::MessageBoxWatcher boxes{IDOK};
    std::unique_ptr<CSDKDemoApp> app;
};

// An application object that only records what the windows ask of it.
class FakeApp : public CSDKDemoAppEvent {
public:
    explicit FakeApp(UILanguage language) : language_(language) {}

    void BackToLoginUI(int reason) override { Heard(L"BackToLoginUI(" + std::to_wstring(reason) + L")"); }
    void ExitApp() override { Heard(L"ExitApp"); }
    void ShowLoggedInUI(LoggedInMode mode) override { Heard(L"ShowLoggedInUI(" + std::to_wstring(mode) + L")"); }
    void OnLoginFailed(int reason) override { Heard(L"OnLoginFailed(" + std::to_wstring(reason) + L")"); }
    void BackToLoginPage() override { Heard(L"BackToLoginPage"); }
    void ShowSettingsUI(int page) override { Heard(L"ShowSettingsUI(" + std::to_wstring(page) + L")"); }
    void ShowScheduleMeetingUI() override { Heard(L"ShowScheduleMeetingUI"); }
    void ShowJoinMeetingUI() override { Heard(L"ShowJoinMeetingUI"); }
    void ToggleChatWindow() override {}
    void ToggleShare() override {}
    void ToggleGalleryStrip() override {}
    void ToggleParticipantsWindow() override {}
    void CloseScheduleMeetingUI(bool keep) override
    {
        Heard(std::wstring(L"CloseScheduleMeetingUI(") + (keep ? L"true" : L"false") + L")");
    }
    void InitCustomizedInMeetingUI() override { Heard(L"InitCustomizedInMeetingUI"); }
    void RaiseMeetingWindow() override {}
    void ShowMoreMenu(int, int) override {}
    void ToggleCameraControlWindow() override {}
    void SwitchUI(AppUIState state) override { Heard(L"SwitchUI(" + std::to_wstring(state) + L")"); }
    bool IsLaunchedByUrl() override { return false; }
    LaunchMode GetLaunchMode() override { return LaunchMode_Login; }
    std::string GetLaunchMeetingNumber() override { return {}; }
    std::string GetLaunchPassword() override { return {}; }
    std::string GetLaunchUserName() override { return {}; }
    bool IsSDKReady() override { return false; }
    void SetSDKReady(bool) override {}
    void JoinMeetingDirectly(std::wstring number, std::wstring password) override
    {
        Heard(L"JoinMeetingDirectly(" + number + L", " + password + L")");
    }
    bool SetLanguageID(std::wstring) override { return true; }
    UILanguage GetLanguageID() override { return language_; }
    std::wstring GetLanguageFilePath() override { return L"C:\\users\\ann\\AppData\\Roaming\\ZoviDER\\config.ini"; }
    void QuitAtSessionEnd() override { Heard(L"QuitAtSessionEnd"); }

    std::vector<std::wstring> calls;

private:
    void Heard(const std::wstring& call) { calls.push_back(call); }
    UILanguage language_;
};
