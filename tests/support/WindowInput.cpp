#include "support/WindowInput.h"

namespace talvero::test {

namespace {

// Long enough for what a click may do on the spot, such as a usage report.
constexpr UINT kHandlingMs = 30000;

void Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kHandlingMs, &result);
}

}  // namespace

void SendClick(HWND window, POINT client)
{
    const LPARAM at = MAKELPARAM(client.x, client.y);
    Deliver(window, WM_MOUSEMOVE, 0, at);
    Deliver(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Deliver(window, WM_LBUTTONUP, 0, at);
    UpdateWindow(window);
}

void PostClick(HWND window, POINT client)
{
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

void SendText(HWND window, const std::wstring& text)
{
    for (wchar_t c : text)
        Deliver(window, WM_CHAR, c, 1);
    UpdateWindow(window);
}

}  // namespace talvero::test
