/*
 * Places windows on the primary screen and writes text to the clipboard. BringWindowToForeground
 * restores and raises a top-level window, borrowing the foreground thread's input when asked. The
 * centring functions either use a fixed 600 by 400 size, or work out the outer size from a client
 * size through FrameSizeFor and PlaceCentred. CopyTextsToClipboard fills one block of global
 * memory per format, then opens the clipboard once and hands every block over; both
 * CopyTextToClipboard overloads go through it.
 */
#include "common/WindowUtils.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <platform/ScopedHandle.h>

void BringWindowToForeground(HWND window, bool attach)
{
    // Hidden windows and child windows are left alone; only a visible top-level window is restored
    // and raised.
    if (!window || !IsWindowVisible(window) || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
        return;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);

    const HWND foreground = GetForegroundWindow();
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD ownThread = GetCurrentThreadId();
    // With no foreground window, or one owned by this thread, the window is raised directly and
    // attach plays no part.
    if (!foreground || foregroundThread == ownThread) {
        SetForegroundWindow(window);
        BringWindowToTop(window);
        return;
    }
    if (!attach)
        return;
    // Joining the foreground thread's input lets this thread take the foreground. The window is
    // raised even if the join failed, and the join is undone only if it took place.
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
    // The position comes from the fixed size, not the window's own. On a 1920 by 1080 screen that
    // gives x 660 and y 340.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    SetWindowPos(window, nullptr, x, y, kWidth, kHeight, SWP_NOZORDER | (show ? SWP_SHOWWINDOW : 0));
    return true;
}

namespace {

// The outer size a window of that style needs around a client area of cx by cy.
bool FrameSizeFor(HWND window, int cx, int cy, SIZE& size)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    // AdjustWindowRectEx must know whether a menu bar is there; a child window is never asked for
    // one.
    const BOOL hasMenu = !(style & WS_CHILD) && GetMenu(window) != nullptr;
    RECT rc{0, 0, cx, cy};
    if (!IsWindow(window) || !AdjustWindowRectEx(&rc, style, hasMenu, exStyle))
        return false;
    size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
    return true;
}

// Places the window, at the outer size size, where one of the outer size
// frame is centred on the primary screen; its place in the Z order is kept.
void PlaceCentred(HWND window, SIZE frame, SIZE size, UINT flags)
{
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - frame.cx) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - frame.cy) / 2, size.cx, size.cy, SWP_NOZORDER | flags);
}

}  // namespace

bool CentreWindowForFrame(HWND window, SIZE client, SIZE size)
{
    SIZE frame{};
    if (!FrameSizeFor(window, client.cx, client.cy, frame))
        return false;
    // The position is worked out from frame, but the window gets size, so a size larger than frame
    // reaches further right and down than a centred one would.
    PlaceCentred(window, frame, size, SWP_SHOWWINDOW);
    return true;
}

bool CentreWindowForClientSize(HWND window, int cx, int cy, UINT flags)
{
    SIZE frame{};
    if (!FrameSizeFor(window, cx, cy, frame))
        return false;
    PlaceCentred(window, frame, frame, flags);
    return true;
}

bool CopyTextsToClipboard(std::initializer_list<ClipboardText> texts, HWND owner)
{
    // The memory is filled before the clipboard is touched, so a failure here
    // leaves the clipboard as it was.
    std::vector<ScopedGlobalMemory> memories;
    for (const ClipboardText& entry : texts) {
        // A null text, a terminator of zero bytes, or a length whose terminator would overflow
        // size_t fails before any memory is taken.
        if (!entry.text || entry.charBytes == 0 || entry.textBytes > SIZE_MAX - entry.charBytes)
            return false;
        // GMEM_ZEROINIT leaves the charBytes after the copied text as zeros, which form the
        // terminator. For example, 5 wide characters take 10 bytes of text plus 2 of terminator,
        // 12 in all.
        ScopedGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, entry.textBytes + entry.charBytes));
        if (!memory)
            return false;
        void* locked = GlobalLock(memory.Get());
        if (!locked)
            return false;
        std::memcpy(locked, entry.text, entry.textBytes);
        GlobalUnlock(memory.Get());
        memories.push_back(std::move(memory));
    }
    // An empty list fails here, without the clipboard being opened.
    if (memories.empty())
        return false;

    ScopedClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return false;
    // Every format held before is removed, so the clipboard ends up with only these texts.
    EmptyClipboard();
    size_t index = 0;
    for (const ClipboardText& entry : texts) {
        // A refusal stops here, and the formats set before it stay on the clipboard.
        if (!SetClipboardData(entry.format, memories[index].Get()))
            return false;
        // The clipboard owns the memory from here on.
        memories[index++].Release();
    }
    return true;
}

bool CopyTextToClipboard(UINT format, const void* text, size_t textBytes, size_t charBytes, HWND owner)
{
    return CopyTextsToClipboard({ClipboardText{format, text, textBytes, charBytes}}, owner);
}

bool CopyTextToClipboard(const wchar_t* text, HWND owner)
{
    if (!text)
        return false;
    // textBytes leaves out the terminator; charBytes of sizeof(wchar_t) adds one zero wide
    // character after it.
    return CopyTextToClipboard(CF_UNICODETEXT, text, wcslen(text) * sizeof(wchar_t), sizeof(wchar_t), owner);
}
