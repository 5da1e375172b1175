#pragma once

#include <windows.h>

#include <string>

#include "resources/ResourceIds.h"

// The participant window's one-item pop-up menu: allow or stop one
// participant's local recording.
class CRecordPermissionMenu {
public:
    CRecordPermissionMenu();
    ~CRecordPermissionMenu();
    CRecordPermissionMenu(const CRecordPermissionMenu&) = delete;
    CRecordPermissionMenu& operator=(const CRecordPermissionMenu&) = delete;

    // The item reads "Disable Record" while that participant may record, else "Enable Record".
    void PrepareForUser(unsigned int userId);
    // Tracks the menu at the screen point; the choice reaches the owner as WM_COMMAND.
    void Show(HWND owner, POINT point);
    // Only the menu's own command; false for any other.
    bool HandleCommand(UINT command);

    HMENU GetMenu() const { return menu_; }
    unsigned int GetUserId() const { return userId_; }
    // The item's text now.
    std::wstring ItemText() const;

private:
    HMENU menu_ = nullptr;
    unsigned int userId_ = 0;
};
