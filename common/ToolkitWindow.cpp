/*
 * Shared message steps for the toolkit's windows: a window builds its layout when created, may
 * answer its own frame messages, and sends the rest through its manager before its original
 * procedure.
 */
#include "common/ToolkitWindow.h"

void BuildWindowLayout(DuiLib::WindowUiManager& manager, HWND window, UINT layoutId, DuiLib::INotifyUI* receiver)
{
    manager.BindToWindow(window);
    // When no layout is built, no root is attached, but the receiver is still added.
    if (DuiLib::CControlUI* root = manager.BuildLayoutFromResource(layoutId, L"xml"))
        manager.AttachRootControl(root);
    manager.AddNotifyReceiver(receiver);
}

bool AnswerOwnFrameMessage(HWND window, UINT message, WPARAM wParam, LRESULT& result)
{
    switch (message) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        result = 0;
        return true;
    case WM_NCACTIVATE:
        if (IsIconic(window))
            return false;
        // A nonzero answer to a deactivation (wParam zero) lets it go ahead.
        result = wParam ? 0 : 1;
        return true;
    default:
        return false;
    }
}

LRESULT PassToManager(DuiLib::CWindowWnd& window, DuiLib::WindowUiManager& manager, UINT message, WPARAM wParam,
                      LPARAM lParam)
{
    LRESULT result = 0;
    if (manager.HandleWindowMessage(message, wParam, lParam, result))
        return result;
    return window.CallOriginalWindowProc(message, wParam, lParam);
}
