// talvero_share_target --title <text>
// A program of its own whose windows a share picker must judge: one ordinary
// top-level window with the title, and beside it windows that are never
// offered (a tool window, a window owned by the visible one, a hidden one and
// one without a title). It runs until it is closed or killed.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && GetWindow(window, GW_OWNER) == nullptr &&
        !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
        PostQuitMessage(0);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Make(const std::wstring& title, DWORD style, DWORD exStyle, HWND owner, int x)
{
    return CreateWindowExW(exStyle, L"TalveroShareTarget", title.c_str(), style, x, 60, 420, 300, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::wstring title = L"Share target";
    for (int i = 1; i + 1 < argc; ++i) {
        if (wcscmp(argv[i], L"--title") == 0)
            title = argv[i + 1];
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = TargetProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"TalveroShareTarget";
    if (!RegisterClassExW(&windowClass))
        return 1;
    HWND main = Make(title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, nullptr, 40);
    if (!main)
        return 1;
    Make(title + L" tool", WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_EX_TOOLWINDOW, nullptr, 480);
    Make(title + L" owned", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, main, 520);
    Make(title + L" hidden", WS_OVERLAPPEDWINDOW, 0, nullptr, 560);
    Make(L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, nullptr, 600);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
