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

void MouseClick(HWND window, POINT client)
{
    POINT screen = client;
    ClientToScreen(window, &screen);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 over the primary screen.
    inputs[0].mi.dx = static_cast<LONG>((screen.x * 65536LL + width - 1) / width);
    inputs[0].mi.dy = static_cast<LONG>((screen.y * 65536LL + height - 1) / height);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

void SendText(HWND window, const std::wstring& text)
{
    for (wchar_t c : text)
        Deliver(window, WM_CHAR, c, 1);
    UpdateWindow(window);
}

}  // namespace talvero::test
