#pragma once

#include <windows.h>

#include <source_location>
#include <string>

namespace DuiLib {
class CControlUI;
}

namespace talvero::test {

// A test clicks a control in one of two ways:
// - UserClick: a real click, the mouse input a user's click gives the window
//   (the mouse moves to the place, its left button goes down and up), so the
//   toolkit finds the control under it, as it does for the user;
// - Notify: the notification the toolkit sends the window's receivers when a
//   control is used ("click", a list's "itemclick", an edit's "return", ...),
//   with nothing of the mouse: the window need not be shown, on top or laid
//   out where a user could reach the control.
// A harness finds the control a test names (a layout's control, a toolbar's
// button, a menu's row) and hands it to one of them.

// How a real click comes to the window.
enum class ClickInput {
    // Sent, handled by the window (also of another process) before the call
    // returns; the window then paints, so that the next input meets the
    // layout the user would see.
    Sent,
    // Posted, for a click whose handling runs a modal loop (a window or a
    // message box that the test then answers): it returns at once.
    Posted,
    // The mouse itself, through the system's input, which sends it where a
    // person's click would go (to a window that holds the mouse capture, or
    // activates the window under the pointer first). It is handled once the
    // window's thread pumps its messages.
    System,
};

// A left click at a client point of the window. A point outside the client
// area's top left (a control a layout lacks, {-1, -1}) fails the test at the
// caller's line and clicks nothing.
void UserClick(HWND window, POINT client, ClickInput input = ClickInput::Sent,
               std::source_location caller = std::source_location::current());
// The same at the centre of a control, in the window its manager is bound to.
void UserClick(const DuiLib::CControlUI* control, ClickInput input = ClickInput::Sent,
               std::source_location caller = std::source_location::current());
// The notification of type from control, sent at once by the control's
// manager to every receiver of its window, as the control sends it.
void Notify(DuiLib::CControlUI* control, const wchar_t* type = L"click",
            std::source_location caller = std::source_location::current());

// Typed text: one WM_CHAR for each UTF-16 unit.
void SendText(HWND window, const std::wstring& text);

}  // namespace talvero::test
