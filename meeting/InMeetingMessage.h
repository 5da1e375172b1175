#pragma once

#include <windows.h>

#include <string>

// The message boxes of the in-meeting windows: no owner, an OK button and the
// Chinese product title as caption in both languages, unless a window says
// otherwise.
void ShowInMeetingMessage(const std::wstring& text, const wchar_t* caption = nullptr);
// The SDK's account of its last error, in such a box.
void ShowSdkLastError();

// The text cut to at most maxChars characters, for the boxes whose texts the
// meeting formats with names, paths and titles of any length.
std::wstring BoundedText(std::wstring text, size_t maxChars);
