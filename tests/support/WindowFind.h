#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace talvero::test {

struct WindowQuery {
    const wchar_t* className = nullptr;  // exact class name, or null for any
    const wchar_t* title = nullptr;      // exact window text, or null for any
    DWORD processId = 0;                 // 0: any process
    bool visibleOnly = false;
};

// Top-level windows of the desktop that match the query, in Z order.
std::vector<HWND> FindTopLevelWindows(const WindowQuery& query);
// The first match, or null.
HWND FindTopLevelWindow(const WindowQuery& query);
HWND FindTopLevelWindow(const wchar_t* className, const wchar_t* title = nullptr);
// Pumps messages until a match exists; null (and a test failure) after timeoutMs.
HWND WaitForTopLevelWindow(const WindowQuery& query, DWORD timeoutMs);

std::wstring WindowText(HWND hwnd);
std::wstring WindowClassName(HWND hwnd);
LONG_PTR WindowStyle(HWND hwnd);
LONG_PTR WindowExStyle(HWND hwnd);
RECT WindowRect(HWND hwnd);  // screen coordinates
RECT ClientRect(HWND hwnd);  // client coordinates
SIZE WindowSize(HWND hwnd);

}  // namespace talvero::test
