// Painting the window double-buffered: the background, the tree, the border
// and the shadow line; and the first paint's "windowinit".

#include "duilib/Manager.h"

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "BackBuffer.h"

namespace DuiLib {

// ---- painting -------------------------------------------------------------------------------------

void WindowUiManager::Invalidate(const RECT& rc)
{
    // Requests are dropped once destruction has begun. FALSE leaves the background unerased,
    // because PaintInto fills it.
    if (m_hwnd && !m_destroying)
        InvalidateRect(m_hwnd, &rc, FALSE);
}

// PaintInto draws into an off-screen buffer the size of the client area and then copies only
// rcPaint to target. If the buffer has no DC, it draws straight into target and skips the copy.
void WindowUiManager::PaintInto(HDC target, const RECT& rcPaint)
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    if (IsRectEmptyish(client) || IsRectEmptyish(rcPaint))
        return;
    // GetClientRect gives a rect at 0,0, so right and bottom are the width and height of the
    // buffer.
    const PaintBuffer buffer(client.right, client.bottom);
    HDC dc = buffer.Dc() ? buffer.Dc() : target;
    {
        ScopedClipRegion clip(dc);
        SelectClipRgn(dc, nullptr);
        IntersectClipRect(dc, rcPaint.left, rcPaint.top, rcPaint.right, rcPaint.bottom);
        // A background with alpha below 255 is first laid over opaque white, so it does not blend
        // with whatever the buffer held before.
        if (AlphaOf(m_windowBkColor) != 255)
            Render::FillColour(dc, rcPaint, 0xFFFFFFFF);
        Render::FillColour(dc, rcPaint, m_windowBkColor);
        if (m_root && m_root->IsOwnVisible())
            m_root->DoPaint(dc, rcPaint);
        if (m_windowBorderSize > 0) {
            const RECT sides{m_windowBorderSize, m_windowBorderSize, m_windowBorderSize, m_windowBorderSize};
            Render::DrawBorder(dc, client, sides, m_windowBorderColor, SIZE{});
        }
        // Any shadow size above 0 draws the same one-pixel line around the client edge, over the
        // border.
        if (m_shadowSize > 0)
            Render::DrawBorder(dc, client, RECT{1, 1, 1, 1}, m_shadowColor, SIZE{});
    }
    if (dc != target)
        BitBlt(target, rcPaint.left, rcPaint.top, rcPaint.right - rcPaint.left, rcPaint.bottom - rcPaint.top, dc,
               rcPaint.left, rcPaint.top, SRCCOPY);
}

void WindowUiManager::Paint()
{
    // Pending layout is done before BeginPaint, so painting uses current positions.
    if (m_updateNeeded || m_root->IsUpdateNeeded())
        UpdateLayout();
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(m_hwnd, &ps);
    if (hdc) {
        PaintInto(hdc, ps.rcPaint);
        EndPaint(m_hwnd, &ps);
    }
    // "windowinit" goes out once, after the first paint has finished.
    if (!m_firstPaintDone && m_root) {
        m_firstPaintDone = true;
        SendNotify(m_root.get(), L"windowinit");
    }
}

}  // namespace DuiLib
