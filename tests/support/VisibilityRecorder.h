#pragma once

#include <windows.h>

#include <map>

namespace talvero::test {

// Watches the windows of the calling thread while it lives: for each window
// that became visible, where it was at that moment (screen rectangle). A
// window shown and hidden again within one step is caught too, since every
// message the window is sent is looked at.
class VisibilityRecorder {
public:
    VisibilityRecorder();
    ~VisibilityRecorder();
    VisibilityRecorder(const VisibilityRecorder&) = delete;
    VisibilityRecorder& operator=(const VisibilityRecorder&) = delete;

    bool WasShown(HWND hwnd) const { return firstShown_.count(hwnd) != 0; }
    // The window's rectangle when it was first seen visible; empty when it never was.
    RECT FirstShownAt(HWND hwnd) const;
    void Clear() { firstShown_.clear(); }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    void Look(HWND hwnd);

    HHOOK hook_ = nullptr;
    std::map<HWND, RECT> firstShown_;
};

}  // namespace talvero::test
