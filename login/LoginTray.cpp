/*
 * Owns the login window's notification-area icon and its right-click menu. AddIcon hands the
 * shell's NIM_ADD to a background call so the first page is not held up, and the destructor waits
 * for that call before removing the icon. The menu is rebuilt for each right click from the
 * window's login and meeting state, and the chosen command runs against the window.
 */
#include "login/LoginTray.h"

#include <cwchar>

#include "login/SDKLoginUIMgr.h"
#include "resources/ResourceIds.h"

CLoginTray::~CLoginTray()
{
    // Waiting first ensures the background add has finished with icon_; the icon is deleted only
    // when the shell took it.
    if (adding_.Wait())
        Shell_NotifyIconW(NIM_DELETE, &icon_);
}

void CLoginTray::AddIcon()
{
    icon_ = NOTIFYICONDATAW{};
    icon_.cbSize = sizeof(icon_);
    icon_.hWnd = window_.GetHWND();
    icon_.hIcon = LoadIconW(DuiLib::WindowUiManager::GetInstance(), MAKEINTRESOURCEW(IDI_TALVERO));
    icon_.uCallbackMessage = TrayIconMessage;
    icon_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    // Copying at most size-1 characters into the zeroed buffer keeps its last character zero, so a
    // long title is cut short and still terminated.
    wcsncpy(icon_.szTip, ProductTitle(window_.Language()), std::size(icon_.szTip) - 1);
    // The thread reads icon_, so no field of it may change until the add has finished.
    adding_.Start([this] { return Shell_NotifyIconW(NIM_ADD, &icon_) != FALSE; });
}

void CLoginTray::HandleIconMessage(LPARAM lParam)
{
    if (lParam == WM_RBUTTONDOWN)
        ShowMenu();
}

ScopedMenu CLoginTray::BuildMenu() const
{
    const bool english = IsEnglish(window_.Language());
    ScopedMenu menu(CreatePopupMenu());
    // If the menu cannot be created, the empty ScopedMenu goes back and ShowMenu returns without
    // tracking.
    if (!menu)
        return menu;
    AppendMenuW(menu.Get(), MF_STRING, TrayMenu_Settings, english ? L"System Settings" : L"系统设置");
    if (!window_.IsInMeeting() && window_.IsLoggedIn())
        AppendMenuW(menu.Get(), MF_STRING, TrayMenu_LogOut, english ? L"Log Out" : L"退出账号");
    if (window_.IsInMeeting())
        AppendMenuW(menu.Get(), MF_STRING, TrayMenu_MeetingInfo, english ? L"Webinar Information" : L"会议信息");
    return menu;
}

void CLoginTray::ShowMenu()
{
    POINT pt{};
    GetCursorPos(&pt);
    const HWND window = window_.GetHWND();
    // Making the window foreground before tracking lets the menu close when the user clicks
    // outside it.
    SetForegroundWindow(window);
    const ScopedMenu menu = BuildMenu();
    if (!menu)
        return;
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND; a dismissed menu gives 0,
    // which RunCommand ignores.
    const UINT command = static_cast<UINT>(TrackPopupMenu(menu.Get(), TPM_RETURNCMD, pt.x, pt.y, 0, window, nullptr));
    RunCommand(command);
}

void CLoginTray::RunCommand(UINT command)
{
    switch (command) {
    case TrayMenu_Settings:
        if (CSDKDemoAppEvent* app = window_.GetApp())
            app->ShowSettingsUI(SettingsPage_General);
        break;
    case TrayMenu_LogOut:
        // The page changes only when the SDK took the log-out.
        if (window_.LogOut())
            window_.SwitchToPage(LoginPage_Email);
        break;
    case TrayMenu_MeetingInfo:
        window_.ShowInvitationWindow();
        break;
    default:
        break;
    }
}
