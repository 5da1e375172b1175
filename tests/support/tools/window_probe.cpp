// talvero_window_probe --wait <seconds> --class <name> [--title <text>]
// Waits for a visible top-level window of that class (and title) and prints
// its rectangle as WxH+X+Y, the form the screenshot script crops with.
// talvero_window_probe --warm-up: creates and destroys one window, which
// starts the Wine session's desktop process.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Query {
    const wchar_t* className = nullptr;
    const wchar_t* title = nullptr;
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM param)
{
    auto* q = reinterpret_cast<Query*>(param);
    if (!IsWindowVisible(hwnd))
        return TRUE;
    wchar_t text[256] = {};
    GetClassNameW(hwnd, text, 256);
    if (q->className && wcscmp(text, q->className) != 0)
        return TRUE;
    GetWindowTextW(hwnd, text, 256);
    if (q->title && wcscmp(text, q->title) != 0)
        return TRUE;
    q->found = hwnd;
    return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && wcscmp(argv[1], L"--warm-up") == 0) {
        HWND hwnd =
            CreateWindowExW(0, L"STATIC", L"warm-up", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        DestroyWindow(hwnd);
        return hwnd ? 0 : 1;
    }
    Query q;
    double seconds = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (wcscmp(argv[i], L"--wait") == 0)
            seconds = _wtof(argv[i + 1]);
        else if (wcscmp(argv[i], L"--class") == 0)
            q.className = argv[i + 1];
        else if (wcscmp(argv[i], L"--title") == 0)
            q.title = argv[i + 1];
    }
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    while (!q.found) {
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&q));
        if (q.found)
            break;
        if (GetTickCount64() > deadline) {
            fwprintf(stderr, L"talvero_window_probe: no such window within %g s\n", seconds);
            return 1;
        }
        Sleep(100);
    }
    RECT r{};
    GetWindowRect(q.found, &r);
    wprintf(L"%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
    return 0;
}
