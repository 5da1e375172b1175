#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

// The steps that the program's toolkit windows share in their message handling.

// WM_CREATE, before the window's own controls: the manager bound to the
// window, the layout built (type "xml") and attached, the window told of its
// controls' notifications.
void BuildWindowLayout(DuiLib::WindowUiManager& manager, HWND window, UINT layoutId, DuiLib::INotifyUI* receiver);

// A window that draws its own frame: WM_NCCALCSIZE and WM_NCPAINT answer 0,
// WM_NCACTIVATE the negation of wParam unless the window is minimised. False,
// with result untouched, for every other message.
bool AnswerOwnFrameMessage(HWND window, UINT message, WPARAM wParam, LRESULT& result);

// What the window does not answer itself: the manager, then the original procedure.
LRESULT PassToManager(DuiLib::CWindowWnd& window, DuiLib::WindowUiManager& manager, UINT message, WPARAM wParam,
                      LPARAM lParam);
