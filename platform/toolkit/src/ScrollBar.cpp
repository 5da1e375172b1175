/*
 * A scroll bar control that keeps a range, a position and a page size, turns them into a thumb
 * rectangle, and paints a rail and that thumb, either from images or as a rounded fallback.
 * Presses, drags and page clicks are turned into positions that go through MoveTo. MoveTo hands
 * the value to m_onScroll when that is set instead of changing the position itself. GetThumbRect
 * is shared by painting and event handling. The m_dragging and m_thumbHot flags are set in
 * HandleEvent and pick the thumb's look in DoPaint.
 */
#include "duilib/ScrollBar.h"

#include <algorithm>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"

namespace DuiLib {

CScrollBarUI::CScrollBarUI() = default;

const wchar_t* CScrollBarUI::GetClass() const
{
    return L"ScrollBar";
}

void* CScrollBarUI::GetInterface(std::wstring_view name)
{
    return name == L"ScrollBar" ? this : CControlUI::GetInterface(name);
}

UINT CScrollBarUI::GetControlFlags() const
{
    return UIFLAG_INPUT;
}

void CScrollBarUI::SetHorizontal(bool horizontal)
{
    m_horizontal = horizontal;
    Invalidate();
}

void CScrollBarUI::SetScrollRange(int range)
{
    // A negative range becomes 0, and the position is pulled back inside the new range.
    m_range = std::max(range, 0);
    m_pos = std::clamp(m_pos, 0, m_range);
    Invalidate();
}

void CScrollBarUI::SetScrollPos(int pos)
{
    pos = std::clamp(pos, 0, m_range);
    // An unchanged position causes no repaint.
    if (pos == m_pos)
        return;
    m_pos = pos;
    Invalidate();
}

int CScrollBarUI::GetThickness() const
{
    // A fixed size across the bar wins over m_thickness.
    const int fixed = m_horizontal ? m_fixed.cy : m_fixed.cx;
    return fixed > 0 ? fixed : m_thickness;
}

int CScrollBarUI::TrackLength() const
{
    return m_horizontal ? GetWidth() : GetHeight();
}

RECT CScrollBarUI::GetThumbRect() const
{
    const int track = TrackLength();
    // Nothing to scroll gives an empty thumb; DoPaint draws nothing in that case either.
    if (track <= 0 || m_range <= 0)
        return RECT{};
    const long long content = static_cast<long long>(m_page) + m_range;
    // The thumb's share of the track is page / (page + range), at least 20 pixels or the whole
    // track if that is shorter; with track 200, page 100 and range 300 the length is 50, and
    // position 150 puts it at offset (200 - 50) * 150 / 300 = 75.
    const int length =
        std::clamp(static_cast<int>(static_cast<long long>(track) * m_page / content), std::min(20, track), track);
    const int offset = static_cast<int>(static_cast<long long>(track - length) * m_pos / m_range);
    if (m_horizontal)
        return RECT{m_rcItem.left + offset, m_rcItem.top, m_rcItem.left + offset + length, m_rcItem.bottom};
    return RECT{m_rcItem.left, m_rcItem.top + offset, m_rcItem.right, m_rcItem.top + offset + length};
}

void CScrollBarUI::MoveTo(int pos)
{
    pos = std::clamp(pos, 0, m_range);
    if (pos == m_pos)
        return;
    // With a callback set, the bar's own position is not changed here; the callback only receives
    // the clamped value.
    if (m_onScroll)
        m_onScroll(pos);
    else
        SetScrollPos(pos);
}

void CScrollBarUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (name == L"hor")
        SetHorizontal(ParseBool(value));
    else if (name == L"range")
        SetScrollRange(ParseInt(value));
    else if (name == L"value")
        SetScrollPos(ParseInt(value));
    else if (name == L"linesize")
        SetLineSize(ParseInt(value, 20));
    else if (name == L"thumbcolor")
        m_thumbColor = ParseColour(value);
    else if (name == L"thumbhotcolor")
        m_thumbHotColor = ParseColour(value);
    else if (name == L"thumbpushedcolor")
        m_thumbPushedColor = ParseColour(value);
    else if (name == L"thumbnormalimage")
        m_thumbImage.assign(value);
    else if (name == L"thumbhotimage")
        m_thumbHotImage.assign(value);
    else if (name == L"thumbpushedimage")
        m_thumbPushedImage.assign(value);
    else if (name == L"railnormalimage" || name == L"bknormalimage")
        m_railImage.assign(value);
    else
        CControlUI::SetAttribute(name, value);
}

void CScrollBarUI::DoPaint(HDC hdc, const RECT& rcPaint)
{
    RECT visible;
    if (m_range <= 0 || !IntersectRect(&visible, &rcPaint, &m_rcItem))
        return;
    PaintBkColor(hdc);
    PaintBkImage(hdc);
    if (!m_railImage.empty())
        DrawImage(hdc, m_railImage);
    const RECT thumb = GetThumbRect();
    // The pushed image is used while dragging and the hot image while hovered, each only if it is
    // set; otherwise the normal image is used.
    const std::wstring& image = m_dragging && !m_thumbPushedImage.empty() ? m_thumbPushedImage
                                : m_thumbHot && !m_thumbHotImage.empty()  ? m_thumbHotImage
                                                                          : m_thumbImage;
    // A thumb image that draws replaces the painted thumb; otherwise painting falls through to the
    // rounded shape.
    if (!image.empty() && DrawImage(hdc, image, &thumb))
        return;
    // A slim rounded thumb, two pixels off the rail's sides.
    RECT slim = thumb;
    if (m_horizontal)
        InflateRect(&slim, 0, -2);
    else
        InflateRect(&slim, -2, 0);
    // A bar too thin to lose 4 pixels keeps the full thumb.
    if (IsRectEmptyish(slim))
        slim = thumb;
    const DWORD colour = m_dragging ? m_thumbPushedColor : m_thumbHot ? m_thumbHotColor : m_thumbColor;
    // The corner size equals the thumb's thickness, so its ends are fully round.
    const int round = m_horizontal ? slim.bottom - slim.top : slim.right - slim.left;
    const COLORREF old = SetDCBrushColor(hdc, ToColorRef(colour));
    ScopedSelection brush(hdc, GetStockObject(DC_BRUSH));
    ScopedSelection pen(hdc, GetStockObject(NULL_PEN));
    // With a null pen the filled shape comes out one pixel short on the right and bottom, hence
    // the + 1.
    RoundRect(hdc, slim.left, slim.top, slim.right + 1, slim.bottom + 1, round, round);
    SetDCBrushColor(hdc, old);
}

void CScrollBarUI::HandleEvent(UiEvent& event)
{
    // The thumb is taken before the event changes anything, so presses and drags are measured
    // against the thumb as it was drawn.
    const RECT thumb = GetThumbRect();
    const int along = m_horizontal ? event.point.x : event.point.y;
    switch (event.type) {
    case UiEventType::ButtonDown:
    case UiEventType::DoubleClick:
        if (!IsEnabled())
            break;
        event.handled = true;
        if (PtInRect(&thumb, event.point)) {
            m_dragging = true;
            // Where the thumb was grabbed is kept, so dragging moves it by the mouse's travel
            // without jumping its edge to the cursor.
            m_dragOffset = along - (m_horizontal ? thumb.left : thumb.top);
            Invalidate();
        } else {
            const bool before = along < (m_horizontal ? thumb.left : thumb.top);
            // A press beside the thumb moves one page towards the press point.
            MoveTo(m_pos + (before ? -m_page : m_page));
        }
        return;
    case UiEventType::MouseMove: {
        event.handled = true;
        const bool hot = PtInRect(&thumb, event.point) != FALSE;
        if (hot != m_thumbHot) {
            m_thumbHot = hot;
            Invalidate();
        }
        if (m_dragging) {
            const int length = m_horizontal ? thumb.right - thumb.left : thumb.bottom - thumb.top;
            // Travel is the track minus the thumb; offset / travel scales to the range, so with
            // travel 150 and range 300 an offset of 75 gives position 150. Offsets outside the
            // track are clamped by MoveTo.
            const int travel = TrackLength() - length;
            if (travel > 0) {
                const int offset = along - m_dragOffset - (m_horizontal ? m_rcItem.left : m_rcItem.top);
                MoveTo(static_cast<int>(static_cast<long long>(offset) * m_range / travel));
            }
        }
        return;
    }
    case UiEventType::ButtonUp:
    // A lost capture ends a drag just as a button release does.
    case UiEventType::CaptureLost:
        event.handled = true;
        if (m_dragging) {
            m_dragging = false;
            Invalidate();
        }
        return;
    case UiEventType::MouseLeave:
        if (m_thumbHot) {
            m_thumbHot = false;
            Invalidate();
        }
        return;
    default:
        break;
    }
    // Disabled presses and any other events go on to the base control.
    CControlUI::HandleEvent(event);
}

}  // namespace DuiLib
