#pragma once

#include <windows.h>

#include <string>

namespace talvero::test {

// Saves what the screen shows of a window (its whole window rectangle) as a
// PNG file; the window is brought to the top and repainted first. name is a
// file name inside ScreenshotDir() or a full path. Returns the path written,
// or "" on failure.
std::wstring SaveWindowScreenshot(HWND hwnd, const std::wstring& name);
// The same for the whole screen.
std::wstring SaveScreenScreenshot(const std::wstring& name);

}  // namespace talvero::test
