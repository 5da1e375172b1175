#pragma once

#include <windows.h>

// Restores a minimised, visible top-level window and brings it to the front.
// When another thread owns the foreground window it does so only with attach
// set, joining that thread's input for the call.
void BringWindowToForeground(HWND window, bool attach);

// Centres the window on the primary screen at 600 x 400 and shows it. The
// program's windows draw their own frame inside that size. False, with the
// window left where it is, when its client rectangle cannot be had.
bool CentreWindowOnPrimaryScreen(HWND window);

// Gives the window the outer size that a client area of cx by cy needs with
// its style (AdjustWindowRectEx), centres it on the primary screen and shows
// it, keeping its place in the Z order. False, with the window left as it
// is, when the size cannot be worked out.
bool CentreWindowForClientSize(HWND window, int cx, int cy);

// Puts the text on the clipboard as Unicode text; owner may be null. False when
// the text is null or the clipboard cannot take it (it is then left empty).
bool CopyTextToClipboard(const wchar_t* text, HWND owner);
