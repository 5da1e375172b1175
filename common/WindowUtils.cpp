#include "common/WindowUtils.h"

#include <cstring>

#include "common/ScopedHandle.h"

void BringWindowToForeground(HWND window, bool attach)
{
    if (!window || !IsWindowVisible(window) || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
        return;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);

    const HWND foreground = GetForegroundWindow();
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD ownThread = GetCurrentThreadId();
    if (!foreground || foregroundThread == ownThread) {
        SetForegroundWindow(window);
        BringWindowToTop(window);
        return;
    }
    if (!attach)
        return;
    const bool attached = AttachThreadInput(ownThread, foregroundThread, TRUE) != FALSE;
    SetForegroundWindow(window);
    BringWindowToTop(window);
    if (attached)
        AttachThreadInput(ownThread, foregroundThread, FALSE);
}

bool CentreWindowOnPrimaryScreen(HWND window)
{
    constexpr int kWidth = 600;
    constexpr int kHeight = 400;
    RECT client{};
    if (!GetClientRect(window, &client))
        return false;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    SetWindowPos(window, nullptr, x, y, kWidth, kHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    return true;
}

bool CentreWindowForClientSize(HWND window, int cx, int cy)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    const BOOL hasMenu = !(style & WS_CHILD) && GetMenu(window) != nullptr;
    RECT rc{0, 0, cx, cy};
    if (!IsWindow(window) || !AdjustWindowRectEx(&rc, style, hasMenu, exStyle))
        return false;
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER | SWP_SHOWWINDOW);
    return true;
}

bool CopyTextToClipboard(const wchar_t* text, HWND owner)
{
    if (!text)
        return false;
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);

    ScopedClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return false;
    EmptyClipboard();

    // The clipboard takes only movable memory; it owns the block once SetClipboardData succeeds.
    ScopedGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory)
        return false;
    void* locked = GlobalLock(memory.Get());
    if (!locked)
        return false;
    std::memcpy(locked, text, bytes);
    GlobalUnlock(memory.Get());
    if (!SetClipboardData(CF_UNICODETEXT, memory.Get()))
        return false;
    memory.Release();
    return true;
}
