#pragma once

#include <windows.h>
#include <shellapi.h>

#include <platform/ScopedHandle.h>

#include "common/BackgroundCall.h"

class CSDKLoginUIMgr;

enum TrayMenuCommand : UINT {
    TrayMenu_Settings = 1126,
    TrayMenu_LogOut = 1127,
    TrayMenu_MeetingInfo = 1128,
};

// The login window's icon in the notification area and the icon's menu. The
// window adds the icon once its layout is built and passes on the icon's
// messages (TrayIconMessage); the icon goes with the window's object.
class CLoginTray {
public:
    explicit CLoginTray(CSDKLoginUIMgr& window) : window_(window) {}
    ~CLoginTray();
    CLoginTray(const CLoginTray&) = delete;
    CLoginTray& operator=(const CLoginTray&) = delete;

    void AddIcon();
    // Waits for the shell to have taken the icon (it is added beside the start-up).
    bool HasIcon() const { return adding_.Wait(); }
    // lParam of TrayIconMessage, the mouse message over the icon: a right
    // click tracks the menu and runs what is chosen.
    void HandleIconMessage(LPARAM lParam);

    // The menu for the window's state: settings always, log-out for a
    // logged-in user outside a meeting, the meeting information in a meeting.
    ScopedMenu BuildMenu() const;
    void RunCommand(UINT command);

private:
    void ShowMenu();

    CSDKLoginUIMgr& window_;
    NOTIFYICONDATAW icon_{};
    // The shell takes a new icon in its own time, tens of milliseconds under
    // some; the first page does not wait for it. Declared after the icon's
    // data, which its thread reads.
    mutable CBackgroundCall adding_;
};
