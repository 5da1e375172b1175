#pragma once

#include <windows.h>

#include <string>

namespace talvero::test {

// Input for a window as the user gives it, handled by the window (also of
// another process) before the call returns; the window then paints, so that
// the next input meets the layout the user would see.

// A left click at a client point: the mouse moves there, goes down and up.
void SendClick(HWND window, POINT client);
// The same click posted, for a click whose handling runs a modal loop (a
// window or a message box that the test then answers): it returns at once.
void PostClick(HWND window, POINT client);
// A left click of the mouse itself at a client point: the pointer moves there
// and the button goes down and up through the system's input, which sends
// them where a person's click would go (to a window that holds the mouse
// capture, or activates the window under the pointer first). It is handled
// once the window's thread pumps its messages.
void MouseClick(HWND window, POINT client);
// Typed text: one WM_CHAR for each UTF-16 unit.
void SendText(HWND window, const std::wstring& text);

}  // namespace talvero::test
