// The layout's window settings on the host window: round corners, border and
// shadow, minimum and maximum track size, and the hit test of the size box and
// the caption band (dragging there moves the window).

#include "duilib/Manager.h"

#include <algorithm>

#include <platform/ScopedHandle.h>

namespace DuiLib {

// ---- window settings -----------------------------------------------------------------

void WindowUiManager::SetRoundCorner(SIZE size)
{
    m_roundCorner = size;
    ApplyRoundCorner();
}

void WindowUiManager::SetWindowBorder(int size, DWORD argb)
{
    // Negative sizes clamp to 0, and size 0 paints no border.
    m_windowBorderSize = std::max(size, 0);
    m_windowBorderColor = argb;
}

void WindowUiManager::SetShadow(int size, DWORD argb)
{
    m_shadowSize = std::max(size, 0);
    m_shadowColor = argb;
}

// The region is changed only when both corner sizes are positive, so corners set to 0 leave the
// current region in place.
void WindowUiManager::ApplyRoundCorner()
{
    if (!m_hwnd || m_roundCorner.cx <= 0 || m_roundCorner.cy <= 0 || !IsWindow(m_hwnd))
        return;
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    // CreateRoundRectRgn leaves out the right and bottom edges, hence the extra pixel. A 400 by
    // 300 window gets the region 0,0 to 401,301.
    ScopedRegion region(CreateRoundRectRgn(0, 0, window.right - window.left + 1, window.bottom - window.top + 1,
                                           m_roundCorner.cx, m_roundCorner.cy));
    // The window owns the region from now on.
    if (region && SetWindowRgn(m_hwnd, region.Get(), TRUE))
        region.Release();
}

// The minimum and maximum are client sizes, so the frame thickness is added to get whole-window
// track sizes. With the window 416 wide, the client 400 and a minimum cx of 300, frameX is 16 and
// ptMinTrackSize.x becomes 316.
void WindowUiManager::ApplyMinMaxInfo(MINMAXINFO* info)
{
    if (!info || !m_hwnd)
        return;
    RECT window{}, client{};
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    const int frameX = (window.right - window.left) - (client.right - client.left);
    const int frameY = (window.bottom - window.top) - (client.bottom - client.top);
    // A value of 0 or less keeps the limit Windows proposed for that side.
    if (m_minInfo.cx > 0)
        info->ptMinTrackSize.x = m_minInfo.cx + frameX;
    if (m_minInfo.cy > 0)
        info->ptMinTrackSize.y = m_minInfo.cy + frameY;
    if (m_maxInfo.cx > 0)
        info->ptMaxTrackSize.x = m_maxInfo.cx + frameX;
    if (m_maxInfo.cy > 0)
        info->ptMaxTrackSize.y = m_maxInfo.cy + frameY;
}

LRESULT WindowUiManager::HitTest(POINT pt)
{
    // pt arrives in screen coordinates, as WM_NCHITTEST sends it.
    ScreenToClient(m_hwnd, &pt);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    // A maximised window has no size box. Each edge's width is measured inward from the client
    // edge, and corners are tested first. With all sides 4, the point 2,2 gives HTTOPLEFT.
    if (!IsZoomed(m_hwnd) && PtInRect(&client, pt)) {
        const bool left = pt.x < client.left + m_sizeBox.left;
        const bool right = pt.x >= client.right - m_sizeBox.right;
        const bool top = pt.y < client.top + m_sizeBox.top;
        const bool bottom = pt.y >= client.bottom - m_sizeBox.bottom;
        if (top && left)
            return HTTOPLEFT;
        if (top && right)
            return HTTOPRIGHT;
        if (bottom && left)
            return HTBOTTOMLEFT;
        if (bottom && right)
            return HTBOTTOMRIGHT;
        if (top)
            return HTTOP;
        if (bottom)
            return HTBOTTOM;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
    }
    // Left, top and right are insets from the client edges, while bottom is a distance from the
    // client top. A caption of 0,0,0,32 is the top 32 pixels across the full width.
    const RECT band{client.left + m_caption.left, client.top + m_caption.top, client.right - m_caption.right,
                    client.top + m_caption.bottom};
    if (PtInRect(&band, pt)) {
        // Over a control flagged UIFLAG_INPUT, the point stays client so that control gets the
        // mouse. Anywhere else in the band, HTCAPTION lets a drag move the window.
        CControlUI* control = FindControl(pt);
        if (!control || !(control->GetControlFlags() & UIFLAG_INPUT))
            return HTCAPTION;
    }
    return 0;
}

}  // namespace DuiLib
