/*
 * Records top-level windows when they are first seen visible, through a hook on the calling
 * thread. After a window procedure returns from a message, HookProc passes its window to Look
 * through g_recorder, and Look keeps the window's rectangle from the first time it is seen.
 */
#include "support/VisibilityRecorder.h"

namespace talvero::test {

namespace {

// Set by the last recorder constructed; destroying any recorder clears it.
VisibilityRecorder* g_recorder = nullptr;

}  // namespace

VisibilityRecorder::VisibilityRecorder()
{
    g_recorder = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, HookProc, nullptr, GetCurrentThreadId());
}

VisibilityRecorder::~VisibilityRecorder()
{
    if (hook_)
        UnhookWindowsHookEx(hook_);
    g_recorder = nullptr;
}

RECT VisibilityRecorder::FirstShownAt(HWND hwnd) const
{
    const auto found = firstShown_.find(hwnd);
    return found == firstShown_.end() ? RECT{} : found->second;
}

void VisibilityRecorder::Look(HWND hwnd)
{
    // Skips child windows, hidden windows and windows already recorded, so the first rectangle is
    // kept.
    if (!hwnd || firstShown_.count(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) || !IsWindowVisible(hwnd))
        return;
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    firstShown_[hwnd] = rc;
}

LRESULT CALLBACK VisibilityRecorder::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && g_recorder)
        g_recorder->Look(reinterpret_cast<const CWPRETSTRUCT*>(lParam)->hwnd);
    // The call is passed on, so other hooks on the thread still see it.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace talvero::test
