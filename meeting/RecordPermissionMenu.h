#pragma once

#include <windows.h>

#include <string>

#include <platform/ScopedHandle.h>

#include "common/UILanguage.h"
#include "resources/ResourceIds.h"

// The participant window's one-item pop-up menu: allow or stop one
// participant's local recording.
class CRecordPermissionMenu {
public:
    explicit CRecordPermissionMenu(UILanguage language = UILanguage_English);
    CRecordPermissionMenu(const CRecordPermissionMenu&) = delete;
    CRecordPermissionMenu& operator=(const CRecordPermissionMenu&) = delete;

    // The item reads "Disable Record" while that participant may record, else
    // "Enable Record" (in Chinese, "禁止录制" and "允许录制").
    void PrepareForUser(unsigned int userId);
    // Tracks the menu at the screen point; the choice reaches the owner as WM_COMMAND.
    void Show(HWND owner, POINT point);
    // Only the menu's own command; false for any other.
    bool HandleCommand(UINT command);

    HMENU GetMenu() const { return menu_.Get(); }
    unsigned int GetUserId() const { return userId_; }
    // The item's text now.
    std::wstring ItemText() const;

private:
    const UILanguage language_;
    ScopedMenu menu_;
    unsigned int userId_ = 0;
};
