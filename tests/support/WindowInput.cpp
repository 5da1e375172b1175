/*
 * Turns a test's click, notification or typed text into input for a window. The control form of
 * UserClick finds the window through the control's manager and aims at the control's centre. The
 * window form then rejects negative points and delivers the click by one of three routes: sent
 * messages that are handled before it returns, posted messages, or system mouse input. Notify
 * leaves the mouse out and has the manager send the notification directly. Each misuse is reported
 * as a non-fatal test failure at the caller's own file and line.
 */
#include "support/WindowInput.h"

#include <gtest/gtest.h>

#include <duilib/Control.h>
#include <duilib/Manager.h>

namespace talvero::test {

namespace {

// Long enough for what a click may do on the spot, such as a usage report.
constexpr UINT kHandlingMs = 30000;

// Waits up to kHandlingMs for the handler and discards its result. If the handler takes longer,
// the call returns anyway and no failure is reported.
void Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kHandlingMs, &result);
}

// The mouse itself at a client point: the pointer moves there and the button
// goes down and up through the system's input.
void ClickTheMouse(HWND window, POINT client)
{
    POINT screen = client;
    ClientToScreen(window, &screen);
    // Screen sizes scale the point into the 0..65535 range, and the quotient is rounded up. For
    // example, on a 1920-pixel-wide screen, x = 1 gives (65536 + 1919) / 1920 = 35, the ceiling of
    // 34.13. The 64-bit product keeps x * 65536 from overflowing.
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
    // Passes all three events in one call, so the system queues them together; the function
    // returns before the window handles them.
    SendInput(3, inputs, sizeof(INPUT));
}

}  // namespace

void UserClick(HWND window, POINT client, ClickInput input, std::source_location caller)
{
    // Only negative coordinates are caught, because {-1, -1} is what a missing control gives. A
    // point beyond the right or bottom edge is still clicked.
    if (client.x < 0 || client.y < 0) {
        ADD_FAILURE_AT(caller.file_name(), static_cast<int>(caller.line()))
            << "no place to click (" << client.x << ", " << client.y << "): the layout lacks the control";
        return;
    }
    const LPARAM at = MAKELPARAM(client.x, client.y);
    switch (input) {
    case ClickInput::Sent:
        // The move comes first so the toolkit sees the pointer over the control before the press;
        // the release carries no button flags because none is held.
        Deliver(window, WM_MOUSEMOVE, 0, at);
        Deliver(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        Deliver(window, WM_LBUTTONUP, 0, at);
        UpdateWindow(window);
        break;
    case ClickInput::Posted:
        // Nothing here waits, and a failed post is not reported.
        PostMessageW(window, WM_MOUSEMOVE, 0, at);
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(window, WM_LBUTTONUP, 0, at);
        break;
    case ClickInput::System:
        ClickTheMouse(window, client);
        break;
    }
}

void UserClick(const DuiLib::CControlUI* control, ClickInput input, std::source_location caller)
{
    const int line = static_cast<int>(caller.line());
    if (!control || !control->GetManager() || !control->GetManager()->GetBoundWindowHandle()) {
        ADD_FAILURE_AT(caller.file_name(), line) << (control ? "the control is in no window" : "no control to click");
        return;
    }
    // The position is in the window's client coordinates. A button spanning 50..130 and 0..40 is
    // clicked at (90, 20).
    const RECT& rc = control->GetPos();
    UserClick(control->GetManager()->GetBoundWindowHandle(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2},
              input, caller);
}

// Unlike UserClick, this needs only a manager and no bound window handle, so a control in a window
// that is not shown can still be notified.
void Notify(DuiLib::CControlUI* control, const wchar_t* type, std::source_location caller)
{
    const int line = static_cast<int>(caller.line());
    if (!control || !control->GetManager()) {
        ADD_FAILURE_AT(caller.file_name(), line)
            << (control ? "the control is in no window" : "no control to notify of");
        return;
    }
    control->GetManager()->SendNotify(control, type);
}

void SendText(HWND window, const std::wstring& text)
{
    for (wchar_t c : text)
        Deliver(window, WM_CHAR, c, 1);
    UpdateWindow(window);
}

}  // namespace talvero::test
