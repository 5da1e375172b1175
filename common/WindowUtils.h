#pragma once

#include <windows.h>

#include <initializer_list>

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
// its style (AdjustWindowRectEx) and centres it on the primary screen,
// keeping its place in the Z order. flags are SetWindowPos's further flags:
// SWP_SHOWWINDOW (the default) also shows it, 0 leaves it shown or hidden,
// SWP_SHOWWINDOW | SWP_NOACTIVATE shows it without activating it. False,
// with the window left as it is, when the size cannot be worked out.
bool CentreWindowForClientSize(HWND window, int cx, int cy, UINT flags = SWP_SHOWWINDOW);
// Places the window where a window of its style with a client area of
// client would be centred on the primary screen, at the outer size size, and
// shows it, keeping its place in the Z order. False, with the window left as
// it is, when the frame cannot be worked out.
bool CentreWindowForFrame(HWND window, SIZE client, SIZE size);

// One format of a text for the clipboard: textBytes of text followed by a
// terminating character of charBytes zero bytes.
struct ClipboardText {
    UINT format;
    const void* text;
    size_t textBytes;
    size_t charBytes;
};

// The one clipboard writer: every format of the text in movable memory that
// the clipboard then owns, put there in one opening, so that the formats
// never come from two copies; owner may be null. False, with the clipboard as
// it was unless it refused the data, when a text is null or cannot be had.
bool CopyTextsToClipboard(std::initializer_list<ClipboardText> texts, HWND owner);
// The same for one format.
bool CopyTextToClipboard(UINT format, const void* text, size_t textBytes, size_t charBytes, HWND owner);

// Puts the text on the clipboard as Unicode text; owner may be null. False when
// the text is null or the clipboard cannot take it.
bool CopyTextToClipboard(const wchar_t* text, HWND owner);
