#include "support/Screenshot.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <platform/ScopedHandle.h>

#include "support/PumpUntil.h"
#include "support/TestPaths.h"

namespace talvero::test {
namespace {

// The DC of the whole screen, from GetDC(nullptr).
struct ScreenDCTraits {
    using Handle = HDC;
    static Handle Empty() { return nullptr; }
    static void Close(Handle h) { ReleaseDC(nullptr, h); }
};

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::wstring ResolvePath(const std::wstring& name)
{
    if (name.find(L'\\') != std::wstring::npos || name.find(L':') != std::wstring::npos)
        return name;
    return ScreenshotDir() + L"\\" + name;
}

std::wstring SaveScreenRect(const RECT& r, const std::wstring& name)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return {};
    const ScopedHandle<ScreenDCTraits> screen(GetDC(nullptr));
    const ScopedMemoryDC memory(CreateCompatibleDC(screen.Get()));
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const ScopedBitmap bitmap(CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return {};
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    {
        const ScopedSelection selected(memory.Get(), bitmap.Get());
        BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), r.left, r.top, SRCCOPY);
        GdiFlush();
        // BGRX to RGB
        const auto* src = static_cast<const unsigned char*>(bits);
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
            rgb[i * 3 + 0] = src[i * 4 + 2];
            rgb[i * 3 + 1] = src[i * 4 + 1];
            rgb[i * 3 + 2] = src[i * 4 + 0];
        }
    }
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 3, rgb.data(), width * 3))
        return {};
    const std::wstring path = ResolvePath(name);
    const ScopedFileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD done = 0;
    if (!file || !WriteFile(file.Get(), png.data(), static_cast<DWORD>(png.size()), &done, nullptr) ||
        done != png.size())
        return {};
    return path;
}

}  // namespace

std::wstring SaveWindowScreenshot(HWND hwnd, const std::wstring& name)
{
    if (!IsWindow(hwnd))
        return {};
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == GetCurrentProcessId()) {
        // Wine hands a process's painted windows to the display server when
        // its thread finds its queue empty: once this thread's queue is
        // drained, the screen shows what was painted.
        PumpFor(0);
    } else {
        // Another program's window reaches the screen when that program's
        // thread is next idle, which cannot be seen from here: a time.
        PumpFor(150);
    }
    RECT r{};
    GetWindowRect(hwnd, &r);
    return SaveScreenRect(r, name);
}

std::wstring SaveScreenScreenshot(const std::wstring& name)
{
    // The screen shows other programs' windows too (see above): a time.
    PumpFor(150);
    RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return SaveScreenRect(r, name);
}

}  // namespace talvero::test
