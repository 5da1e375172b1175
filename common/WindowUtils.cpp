#include "common/WindowUtils.h"

#include <cstdint>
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

bool CentreWindowOnPrimaryScreen(HWND window, bool show)
{
    constexpr int kWidth = 600;
    constexpr int kHeight = 400;
    RECT client{};
    if (!GetClientRect(window, &client))
        return false;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    SetWindowPos(window, nullptr, x, y, kWidth, kHeight, SWP_NOZORDER | (show ? SWP_SHOWWINDOW : 0));
    return true;
}

bool CentreWindowForClientSize(HWND window, int cx, int cy, bool show)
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
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                 SWP_NOZORDER | (show ? SWP_SHOWWINDOW : 0));
    return true;
}

bool CopyTextToClipboard(UINT format, const void* text, size_t textBytes, size_t charBytes, HWND owner)
{
    if (!text || charBytes == 0 || textBytes > SIZE_MAX - charBytes)
        return false;
    // The memory is filled before the clipboard is touched, so a failure here
    // leaves the clipboard as it was.
    ScopedGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, textBytes + charBytes));
    if (!memory)
        return false;
    void* locked = GlobalLock(memory.Get());
    if (!locked)
        return false;
    std::memcpy(locked, text, textBytes);
    GlobalUnlock(memory.Get());

    ScopedClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return false;
    EmptyClipboard();
    if (!SetClipboardData(format, memory.Get()))
        return false;
    // The clipboard owns the memory from here on.
    memory.Release();
    return true;
}

bool CopyTextToClipboard(const wchar_t* text, HWND owner)
{
    if (!text)
        return false;
    return CopyTextToClipboard(CF_UNICODETEXT, text, wcslen(text) * sizeof(wchar_t), sizeof(wchar_t), owner);
}
