#pragma once
// The tracking tooltip of one window: a pop-up made on first use that shows
// a control's tip beside the mouse, and goes with the window.

#include <windows.h>

#include <string>

namespace DuiLib {

class TooltipHost {
public:
    TooltipHost() = default;
    ~TooltipHost() { Destroy(); }
    TooltipHost(const TooltipHost&) = delete;
    TooltipHost& operator=(const TooltipHost&) = delete;

    // Shows text for owner at a client point of it; false when the pop-up
    // could not be made.
    bool Show(HWND owner, std::wstring text, POINT pt);
    void Hide(HWND owner);
    void Destroy();
    HWND Window() const { return m_window; }

private:
    bool Create(HWND owner);

    HWND m_window = nullptr;
};

}  // namespace DuiLib
