#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

// True for a control that stops a borderless window's drag: its lower-cased
// class name is one of a fixed list. With the toolkit's class names (the tags
// as layouts write them) that is buttons and rich edits only.
bool IsDragBlockingControl(DuiLib::CControlUI* control);

// Moves a borderless window while the left button is held down over its
// background. The window passes its mouse messages here before its manager sees them.
class WindowDragger {
public:
    void OnMouseMessage(HWND window, DuiLib::WindowUiManager& manager, UINT message, LPARAM lParam);

private:
    bool dragging_ = false;
    POINT start_{};  // client point where the button went down
};
