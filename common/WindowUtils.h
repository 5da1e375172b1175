#pragma once

#include <windows.h>

// Restores a minimised, visible top-level window and brings it to the front.
// When another thread owns the foreground window it does so only with attach
// set, joining that thread's input for the call.
void BringWindowToForeground(HWND window, bool attach);

// Centres the window on the primary screen at 600 x 400 and shows it (unless
// show is false: a window made hidden stays so until it is placed). The
// program's windows draw their own frame inside that size. False, with the
// window left where it is, when its client rectangle cannot be had.
bool CentreWindowOnPrimaryScreen(HWND window, bool show = true);

// Gives the window the outer size that a client area of cx by cy needs with
// its style (AdjustWindowRectEx), centres it on the primary screen and shows
// it (unless show is false), keeping its place in the Z order. False, with
// the window left as it is, when the size cannot be worked out.
bool CentreWindowForClientSize(HWND window, int cx, int cy, bool show = true);

// The one clipboard writer: textBytes of text in the given format followed by
// a terminating character of charBytes zero bytes, in movable memory that the
// clipboard then owns; owner may be null. False, with the clipboard as it was
// unless it refused the data, when the text is null or cannot be had.
bool CopyTextToClipboard(UINT format, const void* text, size_t textBytes, size_t charBytes, HWND owner);

// Puts the text on the clipboard as Unicode text; owner may be null. False when
// the text is null or the clipboard cannot take it.
bool CopyTextToClipboard(const wchar_t* text, HWND owner);
