#pragma once

#include <windows.h>

#include <string>

namespace talvero::test {

// Input for a window as the user gives it, posted to the window's queue (also
// of another process): the caller pumps or waits for the effect.

// A left click at a client point: the mouse moves there, goes down and up.
void PostClick(HWND window, POINT client);
// Typed text: one WM_CHAR for each UTF-16 unit.
void PostText(HWND window, const std::wstring& text);

}  // namespace talvero::test
