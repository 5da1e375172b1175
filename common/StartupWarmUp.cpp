#include "common/StartupWarmUp.h"

#include <windows.h>

#include <iterator>

#include <platform/ScopedHandle.h>

namespace {

// The layouts' faces in both languages, and a text of both scripts.
constexpr const wchar_t* kLayoutFaces[] = {L"Segoe UI", L"微软雅黑"};
constexpr wchar_t kSampleText[] = L"Talvero 鹭汀云会议";

struct WindowTraits {
    using Handle = HWND;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { DestroyWindow(h); }
};

}  // namespace

void WarmUpWindowing()
{
    // A message-only window is never shown and no enumeration of windows finds
    // it; making one loads the display driver and the theme as a first window does.
    ScopedHandle<WindowTraits> window(
        CreateWindowExW(0, L"Message", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));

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
