/*
 * Shows a popup window centred on the primary screen, painted white with a bold teal title in its
 * middle, and pumps this thread's messages until the window is destroyed. Destroying it posts
 * WM_QUIT, which ends the loop. The command line is not used.
 */
#include "app/StartWindow.h"

namespace talvero {
namespace {

constexpr wchar_t kWindowClass[] = L"dEDODazoVI";
constexpr int kWidth = 600;
constexpr int kHeight = 400;

LRESULT CALLBACK StartWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The negative height asks GDI for a character height of 32 pixels; the font is made and
        // freed on each paint, so nothing is kept between paints.
        HFONT font = CreateFontW(-32, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                 CLEARTYPE_QUALITY, 0, L"Segoe UI");
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0x0E, 0x7C, 0x86));
        DrawTextW(dc, L"Talvero", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The earlier font goes back into the device context before DeleteObject, so the font is
        // no longer selected when it is freed.
        SelectObject(dc, old);
        DeleteObject(font);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        // PostQuitMessage makes GetMessageW return 0, which ends the loop in RunStartWindow.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int RunStartWindow(HINSTANCE instance, const char*)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // CS_HREDRAW and CS_VREDRAW repaint the whole client area on a size change, so the title stays
    // centred.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = StartWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(123));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(123), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);

    // On a 1920 x 1080 screen: x = (1920 - 600) / 2 = 660 and y = (1080 - 400) / 2 = 340.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    HWND hwnd = CreateWindowExW(WS_EX_WINDOWEDGE, kWindowClass, L"Talvero",
                                WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_BORDER,
                                x, y, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(wc.hIcon));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(wc.hIconSm));

    MSG msg;
    BOOL got;
    // GetMessageW answers -1 on failure; that ends the loop as WM_QUIT does, and either way the
    // exit code is 0.
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0 && got != -1) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

}  // namespace talvero
