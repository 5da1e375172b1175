/*
 * A slider built on the progress control: the value between m_min and m_max is shown by a thumb
 * that can be pressed, dragged, keyed or wheeled. GetThumbRect maps the value to a position and
 * ValueAt maps a point back to a value; horizontal sliders grow to the right and vertical ones
 * grow upwards from the bottom. Presses and drags change the value silently and send one
 * valuechanged when the button is released, while keys and the wheel notify through UserSetValue
 * at each change. When no background colour or image is set, the slider paints its own thin rail
 * and a round thumb.
 */
#include "duilib/Slider.h"

#include <algorithm>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"

namespace DuiLib {
namespace {

// Default ARGB colours of the rail and of its done part.
constexpr DWORD kRailColour = 0xFFD9DEE3;
constexpr DWORD kDoneColour = 0xFF179FF5;
constexpr int kRailThickness = 4;

}  // namespace

CSliderUI::CSliderUI()
{
    // The slider draws its own rail until a layout gives colours or images.
    m_bkColor = 0;
    // PaintBkColor and the fore colour check treat a zero colour as unset.
    m_foreColor = 0;
}

const wchar_t* CSliderUI::GetClass() const
{
    return L"Slider";
}

void* CSliderUI::GetInterface(std::wstring_view name)
{
    return name == L"Slider" ? this : CProgressUI::GetInterface(name);
}

UINT CSliderUI::GetControlFlags() const
{
    // Only an enabled slider takes a tab stop.
    return IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_INPUT : UIFLAG_INPUT;
}

void CSliderUI::SetThumbSize(SIZE size)
{
    // The thumb is at least 1 by 1.
    m_thumbSize = SIZE{std::max(size.cx, 1L), std::max(size.cy, 1L)};
    Invalidate();
}

void CSliderUI::SetThumbImage(std::wstring_view image)
{
    m_thumbImage.assign(image);
    Invalidate();
}

void CSliderUI::SetThumbHotImage(std::wstring_view image)
{
    m_thumbHotImage.assign(image);
    Invalidate();
}

void CSliderUI::SetThumbPushedImage(std::wstring_view image)
{
    m_thumbPushedImage.assign(image);
    Invalidate();
}

RECT CSliderUI::GetThumbRect() const
{
    // The span and the products below are kept in long long, so that max - min and travel * part
    // cannot overflow int.
    const long long span = static_cast<long long>(m_max) - m_min;
    const long long part = span > 0 ? static_cast<long long>(m_value) - m_min : 0;
    if (m_horizontal) {
        const long long travel = std::max<long long>(GetWidth() - m_thumbSize.cx, 0);
        // Example: width 200 and thumb 20 give a travel of 180; with min 0, max 100 and value 25
        // the thumb's left edge is 45 pixels in.
        const int left = m_rcItem.left + static_cast<int>(span > 0 ? travel * part / span : 0);
        const int top = m_rcItem.top + (GetHeight() - m_thumbSize.cy) / 2;
        return RECT{left, top, left + m_thumbSize.cx, top + m_thumbSize.cy};
    }
    const long long travel = std::max<long long>(GetHeight() - m_thumbSize.cy, 0);
    // A vertical slider counts from the bottom, so m_min puts the thumb at the bottom edge.
    const int bottom = m_rcItem.bottom - static_cast<int>(span > 0 ? travel * part / span : 0);
    const int left = m_rcItem.left + (GetWidth() - m_thumbSize.cx) / 2;
    return RECT{left, bottom - m_thumbSize.cy, left + m_thumbSize.cx, bottom};
}

int CSliderUI::ValueAt(POINT pt) const
{
    const long long span = static_cast<long long>(m_max) - m_min;
    if (span <= 0)
        return m_min;
    long long travel, offset;
    if (m_horizontal) {
        travel = GetWidth() - m_thumbSize.cx;
        // The offset is taken to the thumb's centre, so a press puts the thumb's middle under the
        // mouse.
        offset = pt.x - m_rcItem.left - m_thumbSize.cx / 2;
    } else {
        travel = GetHeight() - m_thumbSize.cy;
        offset = m_rcItem.bottom - pt.y - m_thumbSize.cy / 2;
    }
    if (travel <= 0)
        return m_min;
    offset = std::clamp<long long>(offset, 0, travel);
    // Rounded to the nearest value.
    return static_cast<int>(m_min + (offset * span + travel / 2) / travel);
}

void CSliderUI::UserSetValue(long long value)
{
    const int old = m_value;
    SetValue(value);
    // The receiver may delete this slider: nothing after this.
    if (m_value != old && m_manager)
        m_manager->SendNotify(this, L"valuechanged");
}

void CSliderUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (name == L"thumbimage" || name == L"thumbnormalimage")
        SetThumbImage(value);
    else if (name == L"thumbhotimage")
        SetThumbHotImage(value);
    else if (name == L"thumbpushedimage")
        SetThumbPushedImage(value);
    else if (name == L"thumbsize")
        SetThumbSize(ParseSize(value));
    else if (name == L"step")
        SetChangeStep(ParseInt(value, 1));
    else
        CProgressUI::SetAttribute(name, value);
}

void CSliderUI::HandleEvent(UiEvent& event)
{
    switch (event.type) {
    case UiEventType::ButtonDown:
    case UiEventType::DoubleClick:
        if (!IsEnabled())
            break;
        event.handled = true;
        m_dragging = true;
        // The value at the press is compared with the value at release to decide on the one
        // notification.
        m_dragStartValue = m_value;
        // A press off the thumb jumps to that point; a press on it keeps the value until the mouse
        // moves.
        if (RECT thumb = GetThumbRect(); !PtInRect(&thumb, event.point))
            SetValue(ValueAt(event.point));
        Invalidate();
        return;
    case UiEventType::MouseMove: {
        if (m_dragging) {
            event.handled = true;
            // Drag moves set the value without notifying; the release reports the change.
            SetValue(ValueAt(event.point));
            return;
        }
        const RECT thumb = GetThumbRect();
        if (const bool hot = PtInRect(&thumb, event.point) != FALSE; hot != m_thumbHot) {
            m_thumbHot = hot;
            Invalidate();
        }
        // Hover tracking does not mark the move handled, so it still reaches the base control.
        break;
    }
    case UiEventType::ButtonUp:
    case UiEventType::CaptureLost:
        if (!m_dragging)
            break;
        event.handled = true;
        m_dragging = false;
        Invalidate();
        // One notification for the whole press and drag.
        if (m_value != m_dragStartValue && m_manager)
            m_manager->SendNotify(this, L"valuechanged");
        return;
    case UiEventType::MouseLeave:
        m_thumbHot = false;
        Invalidate();
        return;
    case UiEventType::KeyDown: {
        if (!IsEnabled())
            break;
        // A page is a tenth of the range, but never less than one step: min 0, max 100 and step 1
        // give 10.
        const int page = std::max((m_max - m_min) / 10, m_step);
        long long target = m_value;
        switch (event.key) {
        case VK_LEFT:
        case VK_DOWN:
            target -= m_step;
            break;
        case VK_RIGHT:
        case VK_UP:
            target += m_step;
            break;
        // Page Up raises the value and Page Down lowers it, the same directions as Up and Down.
        case VK_PRIOR:
            target += page;
            break;
        case VK_NEXT:
            target -= page;
            break;
        case VK_HOME:
            target = m_min;
            break;
        case VK_END:
            target = m_max;
            break;
        default:
            CProgressUI::HandleEvent(event);
            return;
        }
        event.handled = true;
        UserSetValue(target);
        return;
    }
    case UiEventType::ScrollWheel: {
        if (!IsEnabled())
            break;
        event.handled = true;
        // Only the sign of the wheel value counts, so each wheel event moves exactly one step.
        const int delta = static_cast<int>(static_cast<LONG_PTR>(event.wParam));
        UserSetValue(static_cast<long long>(m_value) + (delta > 0 ? m_step : -m_step));
        return;
    }
    case UiEventType::SetFocus:
    case UiEventType::KillFocus:
        Invalidate();
        return;
    default:
        break;
    }
    CProgressUI::HandleEvent(event);
}

void CSliderUI::PaintBkColor(HDC hdc)
{
    // A layout-given background colour or image is painted by the base instead of the built-in
    // rail.
    if (m_bkColor || !m_bkImage.empty()) {
        CProgressUI::PaintBkColor(hdc);
        return;
    }
    // A thin rail through the middle, its done part coloured.
    RECT rail = m_rcItem;
    if (m_horizontal) {
        // The rail is centred across the item: top 10 and bottom 30 give a rail from 18 to 22.
        rail.top = (m_rcItem.top + m_rcItem.bottom - kRailThickness) / 2;
        rail.bottom = rail.top + kRailThickness;
    } else {
        rail.left = (m_rcItem.left + m_rcItem.right - kRailThickness) / 2;
        rail.right = rail.left + kRailThickness;
    }
    Render::FillColour(hdc, rail, IsEnabled() ? kRailColour : 0xFFEDEFF1);
    // With a fore colour or image set, no done part is painted here.
    if (m_foreColor || !m_foreImage.empty())
        return;
    const RECT thumb = GetThumbRect();
    RECT done = rail;
    // The done part ends at the thumb's centre; a vertical rail is filled from that centre down to
    // its bottom.
    if (m_horizontal)
        done.right = (thumb.left + thumb.right) / 2;
    else
        done.top = (thumb.top + thumb.bottom) / 2;
    Render::FillColour(hdc, done, IsEnabled() ? kDoneColour : 0xFFBDBDBD);
}

void CSliderUI::PaintStatusImage(HDC hdc)
{
    const RECT thumb = GetThumbRect();
    const std::wstring& image = m_dragging && !m_thumbPushedImage.empty() ? m_thumbPushedImage
                                : m_thumbHot && !m_thumbHotImage.empty()  ? m_thumbHotImage
                                                                          : m_thumbImage;
    if (!image.empty() && DrawImage(hdc, image, &thumb))
        return;
    // Grey when disabled, a darker blue while dragged, hovered or focused, otherwise the done
    // colour.
    const COLORREF edge = ToColorRef(!IsEnabled()                                ? 0xFFBDBDBD
                                     : (m_dragging || m_thumbHot || IsFocused()) ? 0xFF0B7FC7
                                                                                 : kDoneColour);
    // PS_INSIDEFRAME keeps the 2-pixel outline inside the thumb rectangle; the selections are
    // declared after the pen, so they are undone before the pen is released.
    ScopedPen pen(CreatePen(PS_SOLID | PS_INSIDEFRAME, 2, edge));
    ScopedSelection selectPen(hdc, pen.Get());
    ScopedSelection selectBrush(hdc, GetStockObject(WHITE_BRUSH));
    Ellipse(hdc, thumb.left, thumb.top, thumb.right, thumb.bottom);
}

}  // namespace DuiLib
