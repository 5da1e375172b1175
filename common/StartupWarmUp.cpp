#include "common/StartupWarmUp.h"

#include <windows.h>

#include <iterator>

#include <platform/ScopedHandle.h>

namespace {

// The layouts' faces in both languages, and a text of both scripts.
constexpr const wchar_t* kLayoutFaces[] = {L"Segoe UI", L"微软雅黑"};
constexpr wchar_t kSampleText[] = L"Talvero 鹭汀云会议";
constexpr wchar_t kWarmUpClass[] = L"TalveroWarmUp";

struct WindowTraits {
    using Handle = HWND;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { DestroyWindow(h); }
};

}  // namespace

void WarmUpWindowing()
{
    // A top-level window that is never shown: making one loads the display
    // driver and the theme, and connects this thread to the display with its
    // input method, as the first window does (a message-only window does not
    // go that far). Its class is its own, as a system class may bring the
    // common controls along, and goes with it.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWarmUpClass;
    const bool registered = RegisterClassExW(&windowClass) != 0;
    {
        ScopedHandle<WindowTraits> window(CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kWarmUpClass, nullptr,
                                                          WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr));
    }
    if (registered)
        UnregisterClassW(kWarmUpClass, instance);

    ScopedHandle<MemoryDCTraits> dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return;
    for (const wchar_t* face : kLayoutFaces) {
        ScopedGdiObject<HFONT> font(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                                face));
        if (!font)
            continue;
        const HGDIOBJ before = SelectObject(dc.Get(), font.Get());
        SIZE size{};
        GetTextExtentPoint32W(dc.Get(), kSampleText, static_cast<int>(std::size(kSampleText)) - 1, &size);
        SelectObject(dc.Get(), before);
    }
}
