#pragma once
// What the controls that drop something down share: the pop-up window under
// the control, and the chevron that says a click opens it.

#include <windows.h>

#include "duilib/Window.h"

namespace DuiLib {

// A pop-up owned by the control's window; deleting it destroys its window.
class DropDownWindow : public CWindowWnd {
public:
    ~DropDownWindow() override { Close(); }
    UINT WindowClassStyle() const override { return CS_DBLCLKS; }
    void Close()
    {
        if (m_hWnd && IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
    }
};

// A chevron pointing down, centred at the right end of rc.
void DrawDropChevron(HDC hdc, const RECT& rc, int rightInset, DWORD argb);

}  // namespace DuiLib
