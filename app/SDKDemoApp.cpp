#include "app/SDKDemoApp.h"

#include "app/Configuration.h"
#include "common/ControlHelpers.h"
#include "common/SDKLog.h"
#include "common/StartupWarmUp.h"
#include "common/TryMakeUnique.h"
#include "common/WindowUtils.h"
#include "sdk/SDKWindowOptions.h"
#include "login/SDKInitAuthUIMgr.h"
#include "login/SDKJoinMeetingForLoginUserUIMgr.h"
#include "login/SDKLoggedInUIMgr.h"
#include "login/SDKLoginUIMgr.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/InMeetingMessage.h"
#include "resources/ResourceIds.h"
#include "schedule/MeetingJoinedInvitedMgr.h"
#include "schedule/SDKSheduleMeetingUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"
#include "settings/SDKSettingsUIMgr.h"

using namespace ZOVIDER;

namespace {

// The in-meeting invitation window's style has one more bit.
constexpr DWORD kInvitationStyle = kPopupWindowStyle | 0x8;

// The window keeps its frame in the style but draws without a system caption.
void RemoveCaption(HWND window)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

template <typename Window>
HWND HandleOf(const WindowSlot<Window>& window)
{
    return window ? window->GetHWND() : nullptr;
}

template <typename Window>
void ShowOrHide(const WindowSlot<Window>& window, bool show)
{
    if (window)
        window->ShowOrHideWindow(show);
}

}  // namespace

CSDKDemoApp::CSDKDemoApp() : language_(ChooseLanguageAtStart(GetConfigFilePath(), GetSystemDefaultLangID())) {}

CSDKDemoApp::~CSDKDemoApp()
{
    StopCaptionTimer();
    // Also when the loop ended without ExitApp.
    ReleaseSDKObjects();
    // Each window lets go of the SDK as its native window ends; the start-up
    // window's end, last, cleans the SDK up (once more, after ExitApp). The
    // login window's object takes its tray icon away.
    loggedInWindow_.Drop();
    joinWindow_.Drop();
    invitationWindow_.Drop();
    ForgetMeetingEndMessageOwner(HandleOf(loginWindow_));
    loginWindow_.Drop();
    startupWindow_.Drop();
}

bool CSDKDemoApp::Run(HINSTANCE instance, const char* commandLine, SingleInstanceWaits waits)
{
    DuiLib::WindowUiManager::SetInstance(instance);
    // The first wait is spent on what the first window needs anyway.
    if (IsAnotherInstanceRunning(instanceMutex_, waits, WarmUpWindowing)) {
        DoExitApp();
        return true;
    }
    // Both objects first: without memory for the login window there is no start-up either.
    auto startup = TryMakeUnique<CSDKInitAuthUIMgr>();
    auto login = TryMakeUnique<CSDKLoginUIMgr>();
    if (!startup || !login)
        return false;
    startup->SetApp(this);
    login->SetApp(this);

    const wchar_t* title = ProductTitle(language_);
    if (!startupWindow_.Open([&] { return std::move(startup); }, nullptr, title, kPopupWindowStyle, WS_EX_WINDOWEDGE))
        return false;
    startupWindow_->SetWindowIconFromResource(IDI_TALVERO);

    if (commandLine && *commandLine) {
        webrtc_sdk::GlobalLogger().LogDebug(webrtc_sdk::MakeLogTag(1, "CSDKDemoApp::Run", 241),
                                            "OstrelWebRTC_VERSION : %s", MaskLaunchPassword(commandLine).c_str());
        launch_ = ParseLaunchLink(commandLine);
    }
    RemoveCaption(startupWindow_->GetHWND());

    // Made hidden: it shows when start-up is over, not over the splash.
    if (!loginWindow_.Open([&] { return std::move(login); }, nullptr, title, kPopupWindowStyle & ~WS_VISIBLE,
                           WS_EX_WINDOWEDGE))
        return false;
    loginWindow_->SetWindowIconFromResource(IDI_TALVERO);
    // Every meeting's end brings the user back to it.
    SetMeetingEndMessageOwner(loginWindow_->GetHWND());
    loginWindow_->ShowOrHideWindow(false);
    RemoveCaption(loginWindow_->GetHWND());
    return true;
}

void CSDKDemoApp::ReleaseSDKObjects()
{
    // It lets its meeting window and the SDK's customised-UI objects go.
    inMeetingManager_.reset();
    // Their pages stop the device tests and the previews and give their
    // handlers back, the schedule window its items, as their windows end.
    settingsWindow_.Drop();
    scheduleWindow_.Drop();
}

std::vector<HWND> CSDKDemoApp::WindowsEndingAtQuit() const
{
    std::vector<HWND> windows;
    for (HWND hwnd : {HandleOf(loginWindow_), HandleOf(loggedInWindow_), HandleOf(settingsWindow_),
                      HandleOf(scheduleWindow_), HandleOf(joinWindow_), HandleOf(startupWindow_)}) {
        if (hwnd)
            windows.push_back(hwnd);
    }
    return windows;
}

void CSDKDemoApp::DoExitApp()
{
    // The start-up window's end cleans the SDK up: whatever holds SDK objects
    // lets them go first, the in-meeting manager and the windows dropped here
    // at once, the others at their own WM_DESTROY, and the start-up window's
    // comes last. Closing the start-up window does not end it at once for the
    // same reason (its WM_CLOSE only quits).
    ReleaseSDKObjects();
    for (HWND hwnd : WindowsEndingAtQuit())
        PostMessageW(hwnd, WM_DESTROY, 0, 0);
    PostQuitMessage(0);
}

// The quit of DoExitApp, but none of it left to posted messages: once the
// windows have answered, Windows may end the process, and the loop may never
// run again. A meeting under way is left first, as a close of the controller
// leaves it, so that the service hears that the user left (and a local
// recording stops) before the SDK goes. Should the loop run on, the quit
// ends it as after ExitApp.
void CSDKDemoApp::QuitAtSessionEnd()
{
    if (sessionEnded_)
        return;
    sessionEnded_ = true;
    if (loggedInWindow_)
        loggedInWindow_->LeaveMeetingAsClosing();
    ReleaseSDKObjects();
    for (HWND hwnd : WindowsEndingAtQuit())
        SendMessageW(hwnd, WM_DESTROY, 0, 0);
    PostQuitMessage(0);
}

// ---- interface states ------------------------------------------------------

void CSDKDemoApp::SwitchUI(AppUIState state)
{
    switch (state) {
    case AppUIState_LoginPage:
        ShowLoginPageOfTab(LoginTab_Email);
        break;
    case AppUIState_OpenSettings:
        ShowSettingsUI(SettingsPage_General);
        break;
    case AppUIState_JoinPage:
        ShowLoginPageOfTab(LoginTab_JoinOnly);
        break;
    case AppUIState_StartInstantMeeting:
        if (loggedInWindow_)
            loggedInWindow_->StartInstantMeeting(true);
        break;
    case AppUIState_MeetingOver:
        launch_.launched = false;
        if (loginWindow_) {
            loginWindow_->SetInMeeting(false);
            loginWindow_->ShowOrHideWindow(true);
        }
        StopCaptionTimer();
        invitationWindow_.Drop();
        break;
    case AppUIState_MeetingOn:
        if (loginWindow_) {
            loginWindow_->SetInMeeting(true);
            loginWindow_->ShowOrHideWindow(false);
            if (timerId_ == 0)
                StartCaptionTimer();
        }
        ShowInvitationWindow();
        break;
    case AppUIState_StartupDoneWithLink:
        ShowOrHide(startupWindow_, false);
        if (launch_.mode == LaunchMode_Login) {
            SwitchUI(AppUIState_LoginPage);
        } else if (launch_.mode == LaunchMode_Join) {
            SwitchUI(AppUIState_JoinPage);
            if (loginWindow_)
                loginWindow_->FillJoinInfo(launch_.meetingNumber, launch_.password, launch_.userName);
        }
        break;
    case AppUIState_StartupDone:
        ShowOrHide(startupWindow_, false);
        if (loginWindow_) {
            loginWindow_->ShowOrHideWindow(true);
            loginWindow_->SwitchToPage(LoginPage_First);
            CentreWindowOnPrimaryScreen(loginWindow_->GetHWND());
        }
        break;
    default:
        break;
    }
}

void CSDKDemoApp::ShowLoginPageOfTab(unsigned int tab)
{
    if (!loginWindow_)
        return;
    loginWindow_->ShowOrHideWindow(true);
    loginWindow_->SwitchLoginTab(tab);
    if (!CentreWindowOnPrimaryScreen(loginWindow_->GetHWND()))
        return;
    BringWindowToForeground(loginWindow_->GetHWND(), true);
}

void CSDKDemoApp::ShowInvitationWindow()
{
    CMeetingJoinedInvitedMgr* invitation =
        invitationWindow_.Open(WindowFor<CMeetingJoinedInvitedMgr>(this), nullptr, L"会议邀请", kInvitationStyle,
                               WS_EX_WINDOWEDGE, 0, 0, 1, 1);
    if (!invitation)
        return;
    invitation->SetWindowIconFromResource(IDI_TALVERO);
    if (!invitation->FillInvitationInfo()) {
        // Nothing to show: the window goes at once, and its object with it.
        invitationWindow_.Drop();
        return;
    }
    invitation->ShowOrHideWindow(true);
}

void CSDKDemoApp::BackToLoginUI(int reason)
{
    ShowOrHide(startupWindow_, false);
    ShowOrHide(loggedInWindow_, false);
    if (loginWindow_) {
        loginWindow_->ShowWaiting(L"", false);
        loginWindow_->ShowOrHideWindow(true);
        if (reason != BackToLogin_NoForeground)
            BringWindowToForeground(loginWindow_->GetHWND(), false);
    }
    scheduleWindow_.Drop();
    settingsWindow_.Drop();
    ShowOrHide(joinWindow_, false);
    if (!loginWindow_)
        return;
    if (reason == BackToLogin_AutoLoginWaiting)
        loginWindow_->ShowAutoLoginWaiting();
    else if (reason == BackToLogin_LogOut)
        loginWindow_->LogOut();
}

void CSDKDemoApp::BackToLoginPage()
{
    BackToLoginUI(BackToLogin_NoForeground);
    ShowOrHide(loggedInWindow_, false);
    if (loginWindow_)
        loginWindow_->RestoreLoginPage();
}

void CSDKDemoApp::OnLoginFailed(int reason)
{
    BackToLoginUI(BackToLogin_LoginFailed);
    if (loginWindow_)
        loginWindow_->ShowLoginFailed(reason);
}

void CSDKDemoApp::ShowLoggedInUI(LoggedInMode mode)
{
    // Made hidden and placed before it is ever shown: no empty frame over the login window.
    if (CSDKLoggedInUIMgr* controller =
            loggedInWindow_.OpenHeld(WindowFor<CSDKLoggedInUIMgr>(this), nullptr, ProductTitle(language_),
                                     kPopupWindowStyle & ~WS_VISIBLE, WS_EX_WINDOWEDGE)) {
        controller->SetWindowIconFromResource(IDI_TALVERO);
        RECT login{};
        if (HWND loginHwnd = HandleOf(loginWindow_);
            loginHwnd && GetWindowRect(loginHwnd, &login) && login.right > login.left && login.bottom > login.top)
            MoveWindow(controller->GetHWND(), login.left, login.top, login.right - login.left, login.bottom - login.top,
                       FALSE);
        controller->SwitchLoggedInMode(mode);
        controller->ShowOrHideWindow(false);
    }
    if (mode == LoggedInMode_Joined) {
        ShowOrHide(loginWindow_, false);
        return;
    }
    if (mode == LoggedInMode_MeetingOver) {
        ShowOrHide(loginWindow_, true);
        return;
    }
    if (loginWindow_) {
        loginWindow_->SwitchToPage(LoginPage_Start);
        loginWindow_->ShowWaiting(L"", false);
        loginWindow_->ShowOrHideWindow(true);
        if (!CentreWindowOnPrimaryScreen(loginWindow_->GetHWND()))
            return;
        BringWindowToForeground(loginWindow_->GetHWND(), true);
    }
    ShowOrHide(startupWindow_, false);
}

void CSDKDemoApp::ShowSettingsUI(int page)
{
    ISettingService* settings = SDKInterfaceWrap::GetInst().GetSettingService();
    if (!settings) {
        ShowOwnSettingsWindow(page);
        return;
    }
    ApplySDKWindowOptions();
    SettingDialogParam param{};
    param.ownerWindow = nullptr;
    param.top = 300;
    param.left = 600;
    param.dialogWindow = nullptr;
    param.show = true;
    param.center = false;
    param.tabPage = 0;
    // A dialog the SDK will not show leaves the press unanswered: the own window answers it.
    if (settings->ShowSettingsDialog(param) != SDKERR_SUCCESS)
        ShowOwnSettingsWindow(page);
}

// Without the SDK's setting service: the program's own window, made anew on its page.
void CSDKDemoApp::ShowOwnSettingsWindow(int page)
{
    CSDKSettingsUIMgr* window =
        settingsWindow_.OpenHeld(WindowFor<CSDKSettingsUIMgr>(this), nullptr, CSDKSettingsUIMgr::Title(language_),
                                 kPopupWindowStyle, WS_EX_WINDOWEDGE);
    if (!window) {
        ShowWindowNotOpened(HandleOf(loginWindow_), language_, L"The settings window could not be opened.",
                            L"无法打开设置窗口。");
        return;
    }
    window->SetWindowIconFromResource(IDI_TALVERO);
    window->SwitchToPage(page);
}

void CSDKDemoApp::ShowScheduleMeetingUI()
{
    CSDKSheduleMeetingUIMgr* schedule =
        scheduleWindow_.OpenHeld(WindowFor<CSDKSheduleMeetingUIMgr>(this), HandleOf(loginWindow_),
                                 ProductTitle(language_), kPopupWindowStyle, WS_EX_WINDOWEDGE);
    if (!schedule) {
        ShowWindowNotOpened(HandleOf(loginWindow_), language_, L"The schedule window could not be opened.",
                            L"无法打开预定会议窗口。");
        return;
    }
    schedule->SetWindowIconFromResource(IDI_TALVERO);
    schedule->SwitchToPage(SchedulePage_MeetingList);
    // Returns when the window has gone; its object may be gone by then.
    schedule->ShowWindowModal();
}

void CSDKDemoApp::ShowJoinMeetingUI()
{
    CSDKJoinMeetingForLoginUserUIMgr* join =
        joinWindow_.OpenHeld(WindowFor<CSDKJoinMeetingForLoginUserUIMgr>(this), nullptr, L"Join meeting",
                             kPopupWindowStyle, WS_EX_WINDOWEDGE);
    if (!join) {
        ShowWindowNotOpened(HandleOf(loginWindow_), language_, L"The Join Meeting window could not be opened.",
                            L"无法打开加入会议窗口。");
        return;
    }
    join->SetWindowIconFromResource(IDI_TALVERO);
    join->ShowOrHideWindow(true);
}

void CSDKDemoApp::CloseScheduleMeetingUI(bool keep)
{
    if (!keep)
        scheduleWindow_.Drop();
}

void CSDKDemoApp::JoinMeetingDirectly(std::wstring meetingNumber, std::wstring password)
{
    if (loginWindow_)
        loginWindow_->JoinMeetingDirectly(meetingNumber, password);
}

bool CSDKDemoApp::SetLanguageID(std::wstring languageId)
{
    return WriteLanguageID(GetConfigFilePath(), languageId);
}

std::wstring CSDKDemoApp::GetLanguageFilePath()
{
    return GetConfigFilePath();
}
