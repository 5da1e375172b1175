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
#include "resources/ResourceIds.h"
#include "schedule/MeetingJoinedInvitedMgr.h"
#include "schedule/SDKSheduleMeetingUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"
#include "settings/SDKSettingsUIMgr.h"

using namespace ZOVIDER;

namespace {

constexpr DWORD kTopLevelStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
// The in-meeting invitation window's style has one more bit.
constexpr DWORD kInvitationStyle = kTopLevelStyle | 0x8;
constexpr UINT kCaptionTimerPeriodMs = 1000;

// The window keeps its frame in the style but draws without a system caption.
void RemoveCaption(HWND window)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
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

void ReplaceEvery(std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

CSDKDemoApp::CSDKDemoApp()
    : language_(ChooseLanguageAtStart(GetConfigFilePath(), GetSystemDefaultLangID()))
{
}

CSDKDemoApp::~CSDKDemoApp()
{
    StopCaptionTimer();
    // Also when the loop ended without ExitApp.
    ReleaseSDKObjects();
    // The windows that may still hear the SDK go before the start-up window's
    // object cleans it up once more; the login window's takes its tray icon away.
    loggedInWindow_.Drop();
    joinWindow_.Drop();
    invitationWindow_.Drop();
    startupWindow_.Drop();
    loginWindow_.Drop();
}

bool CSDKDemoApp::Run(HINSTANCE instance, const char* commandLine, SingleInstanceWaits waits)
{
    DuiLib::WindowUiManager::SetInstance(instance);
    // The first wait is spent on what the first window needs anyway.
    if (IsAnotherInstanceRunning(instanceMutex_, waits, WarmUpWindowing)) {
        DoExitApp();
        return true;
    }
    startupWindow_.Replace(TryMakeUnique<CSDKInitAuthUIMgr>());
    loginWindow_.Replace(TryMakeUnique<CSDKLoginUIMgr>());
    if (!startupWindow_ || !loginWindow_)
        return false;

    const wchar_t* title = ProductTitle(language_);
    startupWindow_->SetApp(this);
    if (!startupWindow_->CreateNativeWindow(nullptr, title, kTopLevelStyle, WS_EX_WINDOWEDGE))
        return false;
    startupWindow_->SetWindowIconFromResource(IDI_TALVERO);

    if (commandLine && *commandLine) {
        webrtc_sdk::GlobalLogger().LogDebug(webrtc_sdk::MakeLogTag(1, "CSDKDemoApp::Run", 241),
                                            "OstrelWebRTC_VERSION : %s", MaskLaunchPassword(commandLine).c_str());
        launch_ = ParseLaunchLink(commandLine);
    }
    RemoveCaption(startupWindow_->GetHWND());

    loginWindow_->SetApp(this);
    // Made hidden: it shows when start-up is over, not over the splash.
    if (!loginWindow_->CreateNativeWindow(nullptr, title, kTopLevelStyle & ~WS_VISIBLE, WS_EX_WINDOWEDGE))
        return false;
    loginWindow_->SetWindowIconFromResource(IDI_TALVERO);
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

void CSDKDemoApp::DoExitApp()
{
    // The start-up window's end cleans the SDK up, at once when it is closed:
    // whatever holds SDK objects lets them go first.
    ReleaseSDKObjects();
    for (HWND hwnd : {HandleOf(startupWindow_), HandleOf(loginWindow_), HandleOf(loggedInWindow_),
                      HandleOf(settingsWindow_), HandleOf(scheduleWindow_), HandleOf(joinWindow_)}) {
        if (hwnd)
            PostMessageW(hwnd, WM_DESTROY, 0, 0);
    }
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

void CSDKDemoApp::StartCaptionTimer()
{
    timerId_ = SetTimer(nullptr, 0, kCaptionTimerPeriodMs, nullptr);
}

void CSDKDemoApp::StopCaptionTimer()
{
    if (timerId_ == 0)
        return;
    KillTimer(nullptr, timerId_);
    timerId_ = 0;
}

void CSDKDemoApp::ShowInvitationWindow()
{
    invitationWindow_.Drop();
    auto invitation = std::make_unique<CMeetingJoinedInvitedMgr>();
    invitation->SetApp(this);
    if (!invitation->CreateNativeWindow(nullptr, L"会议邀请", kInvitationStyle, WS_EX_WINDOWEDGE, 0, 0, 1, 1))
        return;
    invitation->SetWindowIconFromResource(IDI_TALVERO);
    if (!invitation->FillInvitationInfo()) {
        // Nothing to show: the window goes at once, and its object with it.
        DuiLib::CWindowWnd::Dispose(std::move(invitation));
        return;
    }
    invitation->ShowOrHideWindow(true);
    invitationWindow_.Replace(std::move(invitation));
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
    CSDKLoggedInUIMgr* controller = loggedInWindow_.Hold(std::make_unique<CSDKLoggedInUIMgr>());
    controller->SetApp(this);
    // Made hidden and placed before it is ever shown: no empty frame over the login window.
    if (controller->CreateNativeWindow(nullptr, ProductTitle(language_), kTopLevelStyle & ~WS_VISIBLE,
                                       WS_EX_WINDOWEDGE)) {
        controller->SetWindowIconFromResource(IDI_TALVERO);
        RECT login{};
        if (HWND loginHwnd = HandleOf(loginWindow_); loginHwnd && GetWindowRect(loginHwnd, &login) &&
                                                     login.right > login.left && login.bottom > login.top)
            MoveWindow(controller->GetHWND(), login.left, login.top, login.right - login.left,
                       login.bottom - login.top, FALSE);
        controller->SwitchLoggedInMode(mode);
        controller->ShowOrHideWindow(false);
    } else {
        loggedInWindow_.Drop();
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
    CSDKSettingsUIMgr* window = settingsWindow_.Hold(std::make_unique<CSDKSettingsUIMgr>());
    window->SetApp(this);
    if (!window->CreateNativeWindow(nullptr, CSDKSettingsUIMgr::Title(language_), kTopLevelStyle, WS_EX_WINDOWEDGE)) {
        settingsWindow_.Drop();
        // Else nothing would tell the user why "Settings" did nothing.
        MessageBoxW(nullptr,
                    IsEnglish(language_) ? L"The settings window could not be opened." : L"无法打开设置窗口。",
                    ProductTitle(language_), MB_OK);
        return;
    }
    window->SetWindowIconFromResource(IDI_TALVERO);
    window->SwitchToPage(page);
}

void CSDKDemoApp::ShowScheduleMeetingUI()
{
    CSDKSheduleMeetingUIMgr* schedule = scheduleWindow_.Hold(std::make_unique<CSDKSheduleMeetingUIMgr>());
    schedule->SetOwner(this);
    if (!schedule->CreateNativeWindow(HandleOf(loginWindow_), ProductTitle(language_), kTopLevelStyle,
                                      WS_EX_WINDOWEDGE)) {
        scheduleWindow_.Drop();
        return;
    }
    schedule->SetWindowIconFromResource(IDI_TALVERO);
    schedule->SwitchToPage(SchedulePage_MeetingList);
    // Returns when the window has gone; its object may be gone by then.
    schedule->ShowWindowModal();
}

void CSDKDemoApp::ShowJoinMeetingUI()
{
    CSDKJoinMeetingForLoginUserUIMgr* join = joinWindow_.Hold(std::make_unique<CSDKJoinMeetingForLoginUserUIMgr>());
    join->SetApp(this);
    if (!join->CreateNativeWindow(nullptr, L"Join meeting", kTopLevelStyle, WS_EX_WINDOWEDGE)) {
        joinWindow_.Drop();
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

void CSDKDemoApp::InitCustomizedInMeetingUI()
{
    if (!SDKInterfaceWrap::GetInst().IsCustomizedUIMode())
        return;
    if (inMeetingManager_)
        inMeetingManager_->ResetInMeetingUI();
    else
        inMeetingManager_ = TryMakeUnique<CCustomizeInMeetingUIMgr>();
    if (inMeetingManager_)
        inMeetingManager_->AttachApp(this);
}

// ---- the in-meeting manager's requests (customised-UI mode only) ---------------

void CSDKDemoApp::ToggleChatWindow()
{
    if (inMeetingManager_)
        inMeetingManager_->ToggleChatWindow();
}

void CSDKDemoApp::ToggleShare()
{
    if (inMeetingManager_)
        inMeetingManager_->ToggleShare();
}

void CSDKDemoApp::ToggleGalleryStrip()
{
    if (inMeetingManager_)
        inMeetingManager_->ToggleGalleryStrip();
}

void CSDKDemoApp::ToggleParticipantsWindow()
{
    if (inMeetingManager_)
        inMeetingManager_->ToggleParticipantsWindow();
}

void CSDKDemoApp::RaiseMeetingWindow()
{
    if (inMeetingManager_)
        inMeetingManager_->RaiseMeetingWindow();
}

void CSDKDemoApp::ShowMoreMenu(int x, int y)
{
    if (inMeetingManager_)
        inMeetingManager_->ShowMoreMenu(x, y);
}

void CSDKDemoApp::ToggleCameraControlWindow()
{
    if (inMeetingManager_)
        inMeetingManager_->ToggleCameraControlWindow();
}

void CSDKDemoApp::TurnGalleryPage(int direction)
{
    if (inMeetingManager_)
        inMeetingManager_->TurnGalleryPage(direction);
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

// ---- meeting-window caption ------------------------------------------------

std::wstring ReplaceEditionNames(std::wstring topic)
{
    ReplaceEvery(topic, L"Fernwick Meeting", L"Talvero");
    ReplaceEvery(topic, L"蕨岭", L"鹭汀云");
    return topic;
}

std::wstring MeetingWindowCaption(const std::wstring& topic, UINT64 meetingNumber, const std::wstring& password,
                                  const std::wstring& inviteUrl, UILanguage language)
{
    std::wstring caption = topic;
    if (meetingNumber != 0)
        caption += L" ID:" + std::to_wstring(meetingNumber);
    const size_t pwd = inviteUrl.find(L"pwd");
    if (!password.empty() && pwd != std::wstring::npos && pwd > 0)
        caption += (language == UILanguage_English ? L" Password:" : L" 密码:") + password;
    return caption;
}

void CSDKDemoApp::UpdateMeetingWindowTitle()
{
    IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
    if (!meeting)
        return;
    IMeetingUIController* ui = meeting->GetMeetingUIController();
    if (!ui)
        return;
    HWND first = nullptr;
    HWND second = nullptr;
    ui->GetMeetingUIWindowHandles(first, second);
    if (!first)
        return;
    IMeetingInfo* info = meeting->GetMeetingInfo();
    if (!info)
        return;
    const UINT64 number = info->GetMeetingNumber();
    const std::wstring topic = ReplaceEditionNames(TextOf(info->GetMeetingTopic()));
    const std::wstring password = TextOf(info->GetMeetingPassword());
    ui->SetMeetingTopic(topic.c_str());
    const std::wstring caption = MeetingWindowCaption(topic, number, password, TextOf(info->GetInviteUrl()), language_);
    SetWindowTextW(first, caption.c_str());
}

// ---- process-wide steps ----------------------------------------------------

bool IsAnotherInstanceRunning(ScopedKernelHandle& held, SingleInstanceWaits waits,
                              const std::function<void()>& duringFirstWait)
{
    constexpr wchar_t kMutexName[] = L"Talvero";
    const ULONGLONG waitBegan = GetTickCount64();
    if (duringFirstWait)
        duringFirstWait();
    const ULONGLONG spent = GetTickCount64() - waitBegan;
    if (spent < waits.beforeCheckMs)
        Sleep(static_cast<DWORD>(waits.beforeCheckMs - spent));
    SetLastError(ERROR_SUCCESS);
    ScopedKernelHandle first(CreateMutexW(nullptr, FALSE, kMutexName));
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        held = std::move(first);
        return false;
    }
    first.Reset();
    Sleep(waits.stillRunningMs);
    SetLastError(ERROR_SUCCESS);
    ScopedKernelHandle second(CreateMutexW(nullptr, FALSE, kMutexName));
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        held = std::move(second);
        return false;
    }
    return true;
}

bool IsCaptionTimerMessage(const MSG& msg, UINT_PTR timerId)
{
    return timerId != 0 && msg.message == WM_TIMER && msg.wParam == timerId;
}

void RunMessageLoop(CSDKDemoApp& app)
{
    MSG msg{};
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1 || msg.message == WM_QUIT)
            break;
        if (IsCaptionTimerMessage(msg, app.GetTimerId())) {
            app.UpdateMeetingWindowTitle();
            continue;
        }
        TranslateMessage(&msg);
        // A window replaced while the message is handled (by an SDK event
        // too) is freed once it is over.
        const DuiLib::HandlerScope handling;
        DispatchMessageW(&msg);
    }
}
