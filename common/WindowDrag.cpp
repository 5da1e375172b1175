/*
 * Drags a borderless window by hand. A left-button press records the client point, and each move
 * while the button is still down shifts the window by the distance from that point. A release, or
 * a move over a blocking control, ends the drag.
 */
#include "common/WindowDrag.h"

#include <windowsx.h>

#include <algorithm>
#include <cwctype>
#include <string>

bool IsDragBlockingControl(DuiLib::CControlUI* control)
{
    if (!control)
        return false;
    static const wchar_t* const kBlocking[] = {
        L"controlui",   L"textui",        L"labelui",        L"containerui", L"horizontallayoutui", L"verticallayoutui",
        L"tablayoutui", L"childlayoutui", L"dialoglayoutui", L"button",      L"richedit",           L"combox",
    };
    std::wstring name = control->GetClass();
    // Names are compared lower-cased, so the list matches whatever case the control's class
    // reports.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return std::find(std::begin(kBlocking), std::end(kBlocking), name) != std::end(kBlocking);
}

void WindowDragger::OnMouseMessage(HWND window, DuiLib::WindowUiManager& manager, UINT message, LPARAM lParam)
{
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
        dragging_ = true;
        start_ = pt;
        break;
    case WM_LBUTTONUP:
        dragging_ = false;
        break;
    case WM_MOUSEMOVE: {
        // The key state also catches a button released where its WM_LBUTTONUP never reached this
        // handler, so a stale drag does not move the window.
        if (!dragging_ || !(GetAsyncKeyState(VK_LBUTTON) & 0x8000))
            break;
        if (IsDragBlockingControl(manager.FindControl(pt))) {
            dragging_ = false;
            break;
        }
        RECT rc{};
        // Moving the window by the offset puts the cursor back at start_ in client terms, so
        // start_ never needs updating. For example, a press at (10,10) and a move to (15,12) shift
        // the window 5 right and 2 down.
        if (GetWindowRect(window, &rc))
            SetWindowPos(window, nullptr, rc.left + pt.x - start_.x, rc.top + pt.y - start_.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    default:
        break;
    }
}
