#pragma once

#include <windows.h>

// An object that owns one of the plain Win32 windows the customised meeting
// interface draws into (the meeting window, the window of a received share):
// it holds the window's handle and hears the window's resize, destruction and
// move. Closing such a window does nothing unless its owner says otherwise;
// the user cannot shrink it below its owner's least size (1000 x 647 unless
// the owner says otherwise). The window goes with its object at the latest.
class ICutomizedUIOwnWndInterface {
public:
    ICutomizedUIOwnWndInterface(const ICutomizedUIOwnWndInterface&) = delete;
    ICutomizedUIOwnWndInterface& operator=(const ICutomizedUIOwnWndInterface&) = delete;

    virtual void HandleOwnerResize(const RECT& client) = 0;
    virtual void HandleOwnerDestroy() = 0;
    virtual void HandleOwnerMove() = 0;
    // The least outer size the user can give the window; {0, 0} for the
    // system's own least size.
    virtual SIZE MinimumTrackSize() const;
    // The user asked to close the window; the window stays whatever this does.
    virtual void HandleOwnerClose() {}

    HWND GetOwnerWindow() const { return m_hOwnerWnd; }

    // Makes, centres and shows the window with a client area of width x height,
    // unless the object already has one; null when no window could be made.
    // The window calls this object back, and may before this returns (it is
    // sized and moved while it is centred).
    HWND CreateOwnWindow(int clientWidth, int clientHeight);
    // Destroys the window when there is one, its end told to this object
    // (HandleOwnerDestroy); the handle is forgotten in any case.
    void DestroyOwnWindow();
    // Destroys the window without a word to this object: let go first, so
    // that no message of it, its end included, calls this object back.
    void DropOwnWindow();

protected:
    ICutomizedUIOwnWndInterface() = default;
    // Runs once the derived object is gone: the window, dropped, calls none
    // of its handlers.
    ~ICutomizedUIOwnWndInterface();

    HWND m_hOwnerWnd = nullptr;

private:
    static LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// The smallest outer size the user can give an owner window.
constexpr SIZE kOwnWindowMinimumTrackSize{1000, 647};
