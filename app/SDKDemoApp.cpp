#include "app/SDKDemoApp.h"

#include <new>

#include "common/SDKLog.h"
#include "common/WindowUtils.h"
#include "login/MeetingSteps.h"
#include "login/SDKJoinMeetingForLoginUserUIMgr.h"
#include "login/SDKLoggedInUIMgr.h"
#include "login/SDKLoginUIMgr.h"
#include "schedule/MeetingJoinedInvitedMgr.h"
#include "sdk/SDKInitAuthUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

constexpr DWORD kTopLevelStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
// The in-meeting invitation window's style has one more bit.
constexpr DWORD kInvitationStyle = kTopLevelStyle | 0x8;
constexpr UINT kIconId = 123;
constexpr UINT kCaptionTimerPeriodMs = 1000;

// The window keeps its frame in the style but draws without a system caption.
void RemoveCaption(HWND window)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

HWND HandleOf(const DuiLib::CWindowWnd* window)
{
    return window ? window->GetHWND() : nullptr;
}

void ShowOrHide(DuiLib::CWindowWnd* window, bool show)
{
    if (window)
        window->ShowOrHideWindow(show);
}

std::wstring TextOf(const wchar_t* text)
{
    return text ? text : L"";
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
    delete startupWindow_;
    startupWindow_ = nullptr;
    delete loginWindow_;
    loginWindow_ = nullptr;
    delete loggedInWindow_;
    loggedInWindow_ = nullptr;
    for (DuiLib::CWindowWnd** window : {&scheduleWindow_, &settingsWindow_}) {
        delete *window;
        *window = nullptr;
    }
    delete joinWindow_;
    joinWindow_ = nullptr;
    delete invitationWindow_;
    invitationWindow_ = nullptr;
    retired_.clear();
}

template <typename Window>
void CSDKDemoApp::Retire(Window*& window)
{
    Window* gone = window;
    // Forgotten first, so that its own word of the window's end finds nothing to forget.
    window = nullptr;
    if (!gone)
        return;
    retired_.emplace_back(gone);
    if (HWND hwnd = gone->GetHWND())
        DestroyWindow(hwnd);
}

template <typename Window>
void CSDKDemoApp::ForgetClosed(Window*& field, Window* window)
{
    if (field != window)
        return;
    field = nullptr;
    retired_.emplace_back(window);
}

void CSDKDemoApp::FreeRetiredWindows()
{
    std::vector<std::unique_ptr<DuiLib::CWindowWnd>> freed;
    freed.swap(retired_);
}

bool CSDKDemoApp::Run(HINSTANCE instance, const char* commandLine, SingleInstanceWaits waits)
{
    DuiLib::WindowUiManager::SetInstance(instance);
    if (IsAnotherInstanceRunning(instanceMutex_, waits)) {
        DoExitApp();
        return true;
    }
    startupWindow_ = new (std::nothrow) CSDKInitAuthUIMgr();
    loginWindow_ = new (std::nothrow) CSDKLoginUIMgr();
    if (!startupWindow_ || !loginWindow_)
        return false;

    const wchar_t* title = ProductTitle(language_);
    startupWindow_->SetApp(this);
    if (!startupWindow_->CreateNativeWindow(nullptr, title, kTopLevelStyle, WS_EX_WINDOWEDGE))
        return false;
    startupWindow_->SetWindowIconFromResource(kIconId);

    if (commandLine && *commandLine) {
        webrtc_sdk::GlobalLogger().LogDebug(webrtc_sdk::MakeLogTag(1, "CSDKDemoApp::Run", 241),
                                            "OstrelWebRTC_VERSION : %s", MaskLaunchPassword(commandLine).c_str());
        launch_ = ParseLaunchLink(commandLine);
    }
    RemoveCaption(startupWindow_->GetHWND());

    loginWindow_->SetApp(this);
    if (!loginWindow_->CreateNativeWindow(nullptr, title, kTopLevelStyle, WS_EX_WINDOWEDGE))
        return false;
    loginWindow_->SetWindowIconFromResource(kIconId);
    loginWindow_->ShowOrHideWindow(false);
    RemoveCaption(loginWindow_->GetHWND());
    return true;
}

void CSDKDemoApp::DoExitApp()
{
    for (const DuiLib::CWindowWnd* window : std::initializer_list<const DuiLib::CWindowWnd*>{
             startupWindow_, loginWindow_, loggedInWindow_, settingsWindow_, scheduleWindow_, joinWindow_}) {
        if (HWND hwnd = HandleOf(window))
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
        ShowSettingsUI(0);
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
        Retire(invitationWindow_);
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
    Retire(invitationWindow_);
    auto* invitation = new (std::nothrow) CMeetingJoinedInvitedMgr();
    if (!invitation)
        return;
    invitation->SetApp(this);
    if (!invitation->CreateNativeWindow(nullptr, L"会议邀请", kInvitationStyle, WS_EX_WINDOWEDGE, 0, 0, 1, 1)) {
        delete invitation;
        return;
    }
    invitation->SetWindowIconFromResource(kIconId);
    if (!invitation->FillInvitationInfo()) {
        DestroyWindow(invitation->GetHWND());
        delete invitation;
        return;
    }
    invitation->ShowOrHideWindow(true);
    invitationWindow_ = invitation;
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
    Retire(scheduleWindow_);
    Retire(settingsWindow_);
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
    BackToLoginUI(3);
    if (loginWindow_)
        loginWindow_->ShowLoginFailed(reason);
}

void CSDKDemoApp::ShowLoggedInUI(LoggedInMode mode)
{
    Retire(loggedInWindow_);
    if (auto* controller = new (std::nothrow) CSDKLoggedInUIMgr()) {
        controller->SetApp(this);
        controller->SetDestroyedHandler([this, controller] { ForgetClosed(loggedInWindow_, controller); });
        loggedInWindow_ = controller;
        if (controller->CreateNativeWindow(nullptr, ProductTitle(language_), kTopLevelStyle, WS_EX_WINDOWEDGE)) {
            controller->SetWindowIconFromResource(kIconId);
            RECT login{};
            if (HWND loginHwnd = HandleOf(loginWindow_); loginHwnd && GetWindowRect(loginHwnd, &login) &&
                                                         login.right > login.left && login.bottom > login.top)
                MoveWindow(controller->GetHWND(), login.left, login.top, login.right - login.left,
                           login.bottom - login.top, FALSE);
            controller->SwitchLoggedInMode(mode);
            controller->ShowOrHideWindow(false);
        } else {
            Retire(loggedInWindow_);
        }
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

void CSDKDemoApp::ShowSettingsUI(int)
{
    ISettingService* settings = SDKInterfaceWrap::GetInst().GetSettingService();
    if (!settings) {
        Retire(settingsWindow_);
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
    settings->ShowSettingsDialog(param);
}

void CSDKDemoApp::ShowScheduleMeetingUI()
{
    Retire(scheduleWindow_);
}

void CSDKDemoApp::ShowJoinMeetingUI()
{
    Retire(joinWindow_);
    auto* join = new (std::nothrow) CSDKJoinMeetingForLoginUserUIMgr();
    if (!join)
        return;
    join->SetWindowOwnerField(this);
    join->SetDestroyedHandler([this, join] { ForgetClosed(joinWindow_, join); });
    joinWindow_ = join;
    if (!join->CreateNativeWindow(nullptr, L"Join meeting", kTopLevelStyle, WS_EX_WINDOWEDGE)) {
        Retire(joinWindow_);
        return;
    }
    join->SetWindowIconFromResource(kIconId);
    join->ShowOrHideWindow(true);
}

void CSDKDemoApp::CloseScheduleMeetingUI(bool keep)
{
    if (!keep)
        Retire(scheduleWindow_);
}

void CSDKDemoApp::InitCustomizedInMeetingUI()
{
    // The in-meeting manager exists only in customised-UI mode, which this
    // program does not build yet: outside it nothing is made.
}

void CSDKDemoApp::JoinMeetingDirectly(std::wstring meetingNumber, std::wstring password)
{
    if (loginWindow_)
        loginWindow_->JoinMeetingDirectly(meetingNumber, password);
}

void CSDKDemoApp::SetLanguageID(std::wstring languageId)
{
    WriteLanguageID(GetConfigFilePath(), languageId);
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

bool IsAnotherInstanceRunning(ScopedKernelHandle& held, SingleInstanceWaits waits)
{
    constexpr wchar_t kMutexName[] = L"Talvero";
    Sleep(waits.beforeCheckMs);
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
        DispatchMessageW(&msg);
        app.FreeRetiredWindows();
    }
}
