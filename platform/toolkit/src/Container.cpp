/*
 * Lays out, paints, scrolls and hit-tests a list of child controls that the container owns, and
 * adds vertical, horizontal, tabbed and resource-loaded variants. SetPos re-lays out when the
 * rectangle changed or an update is pending. It calls ArrangeChildren, which runs the virtual
 * LayoutChildren and, when scroll bars exist, sizes the bars and lays out again in the room they
 * leave. The base layout places every child in the same inner area; the box layouts split the main
 * axis between fixed and flexible children through ShareSpace. The scroll position is stored in
 * the bars, and SetScrollPos re-lays out and repaints only when it actually moved.
 */
#include "duilib/Container.h"

#include <algorithm>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"

namespace DuiLib {
namespace {

// std::clamp needs minimum <= maximum, so an inverted pair lets the minimum win: ClampSize(50,
// 100, 80) gives 100.
int ClampSize(int value, int minimum, int maximum)
{
    if (maximum < minimum)
        maximum = minimum;
    return std::clamp(value, minimum, maximum);
}

// Matches lowercase text exactly. "left", "top", unknown words and "Center" all give Start.
ChildAlign ParseAlign(std::wstring_view value)
{
    if (value == L"center" || value == L"vcenter" || value == L"hcenter")
        return ChildAlign::Center;
    if (value == L"right" || value == L"bottom")
        return ChildAlign::End;
    return ChildAlign::Start;
}

// Shares space among flexible children: an even share each, but never below
// a child's minimum or above its maximum; the last one takes the rounding.
struct FlexItem {
    int minimum;
    int maximum;
    // Written by ShareSpace and read back in the same order the items were pushed.
    int size = 0;
    // Set once the item is pinned to its minimum or maximum; it then takes no further share.
    bool resolved = false;
};

// Each pass divides the remaining space evenly among unpinned items, using one share for the whole
// pass, and pins any item that the share violates. Passes repeat until nothing changes. For
// example, with space 300 and bounds [0,50], [0,1000] and [150,1000], the share is 100; the first
// item is pinned at 50 and the third at 150, leaving 100 for the second. Negative space pins every
// item with a positive minimum at that minimum.
void ShareSpace(std::vector<FlexItem>& items, int space)
{
    int left = space;
    int pool = static_cast<int>(items.size());
    for (bool changed = true; changed && pool > 0;) {
        changed = false;
        const int share = left / pool;
        for (FlexItem& item : items) {
            if (item.resolved)
                continue;
            if (share < item.minimum || share > item.maximum) {
                item.size = share < item.minimum ? item.minimum : item.maximum;
                item.resolved = true;
                left -= item.size;
                --pool;
                changed = true;
            }
        }
    }
    // When every item is pinned, the sizes can add up to more or less than the space.
    if (pool <= 0)
        return;
    // Even shares are rounded down; with 100 split three ways, each item gets 33 first.
    const int share = std::max(left / pool, 0);
    int given = 0;
    FlexItem* last = nullptr;
    for (FlexItem& item : items) {
        if (item.resolved)
            continue;
        item.size = share;
        given += share;
        last = &item;
    }
    // The last unpinned item takes the rounding remainder (34 in the three-way example), never
    // less than its share, clamped to its own bounds.
    if (last)
        last->size =
            std::clamp(last->size + std::max(left - given, 0), last->minimum, std::max(last->maximum, last->minimum));
}

}  // namespace

// ---- CContainerUI --------------------------------------------------------------

CContainerUI::CContainerUI() = default;

// m_items is emptied before any child is deleted, so the container never lists a freed pointer
// while the deletions run.
CContainerUI::~CContainerUI()
{
    std::vector<CControlUI*> items;
    items.swap(m_items);
    for (CControlUI* item : items)
        delete item;
}

const wchar_t* CContainerUI::GetClass() const
{
    return L"Container";
}

void* CContainerUI::GetInterface(std::wstring_view name)
{
    if (name == L"Container" || name == L"IContainer")
        return this;
    return CControlUI::GetInterface(name);
}

// An index out of range gives nullptr instead of failing.
CControlUI* CContainerUI::GetItemAt(int index) const
{
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)] : nullptr;
}

int CContainerUI::GetItemIndex(const CControlUI* control) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), control);
    // Gives -1 for a control that is not a direct child.
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

// index may equal the count, which appends. On success the container owns the control and later
// deletes it in RemoveAt, RemoveAll or its destructor; on failure the caller still owns it. The
// qualified GetCount call ignores any override.
bool CContainerUI::InsertAt(CControlUI* control, int index)
{
    // A control belongs to one container at a time.
    if (!control || control == this || index < 0 || index > CContainerUI::GetCount() || control->GetParent())
        return false;
    m_items.insert(m_items.begin() + index, control);
    // Passing m_inited initialises a child added to a container that has already been initialised.
    control->SetManager(m_manager, this, m_inited);
    NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* control)
{
    const int index = CContainerUI::GetItemIndex(control);
    return index >= 0 && RemoveAt(index);
}

bool CContainerUI::RemoveAt(int index)
{
    // Calling RemoveAt with an invalid index returns false and does not delete anything.
    CControlUI* control = CContainerUI::GetItemAt(index);
    if (!control)
        return false;
    m_items.erase(m_items.begin() + index);
    // The control is destroyed, so callers must not use the pointer afterwards.
    delete control;
    NeedUpdate();
    return true;
}

void CContainerUI::RemoveAll()
{
    std::vector<CControlUI*> items;
    items.swap(m_items);
    for (CControlUI* item : items)
        delete item;
    // With no content left, the scroll position goes back to the origin.
    SetScrollPos(SIZE{0, 0});
    NeedUpdate();
}

CControlUI* CContainerUI::FindSubControl(std::wstring_view name) const
{
    return WindowUiManager::FindSubControlByName(this, name);
}

void CContainerUI::SetInset(RECT inset)
{
    m_inset = inset;
    NeedUpdate();
}

void CContainerUI::SetChildPadding(int padding)
{
    m_childPadding = padding;
    NeedUpdate();
}

void CContainerUI::SetChildAlign(ChildAlign align)
{
    m_childAlign = align;
    NeedUpdate();
}

void CContainerUI::SetChildVAlign(ChildAlign align)
{
    m_childVAlign = align;
    NeedUpdate();
}

void CContainerUI::SetManager(WindowUiManager* manager, CControlUI* parent, bool init)
{
    // The base is told not to initialise, so the container's own Init runs only after its children
    // and scroll bars have the new manager.
    CControlUI::SetManager(manager, parent, false);
    for (CControlUI* item : m_items)
        item->SetManager(manager, this, init);
    if (m_vScroll)
        m_vScroll->SetManager(manager, this, init);
    if (m_hScroll)
        m_hScroll->SetManager(manager, this, init);
    if (init && manager)
        Init();
}

void CContainerUI::DoInit()
{
    // Scroll bars made before the container had a window get the window's look now.
    if (m_vScroll || m_hScroll) {
        // Records which bars existed and resets both, so that EnableScrollBar, which only creates
        // a bar that is absent, rebuilds them with the manager's defaults.
        const bool vertical = m_vScroll != nullptr;
        const bool horizontal = m_hScroll != nullptr;
        m_vScroll.reset();
        m_hScroll.reset();
        EnableScrollBar(vertical, horizontal);
    }
}

// ---- scrolling ----------------------------------------------------------------------

void CContainerUI::EnableScrollBar(bool vertical, bool horizontal)
{
    // The manager's default bar attributes are applied first, then the container's own style, so
    // the style overrides them.
    auto make = [this](bool isHorizontal, const std::wstring& style) {
        auto bar = std::make_unique<CScrollBarUI>();
        bar->SetHorizontal(isHorizontal);
        bar->SetManager(m_manager, this, false);
        if (m_manager) {
            if (const std::wstring* defaults =
                    m_manager->GetDefaultAttributeList(isHorizontal ? L"HScrollBar" : L"VScrollBar"))
                bar->ApplyAttributeList(*defaults);
        }
        bar->ApplyAttributeList(style);
        bar->SetLineSize(isHorizontal ? m_scrollLine.cx : m_scrollLine.cy);
        // The callback writes the bar's new position into one axis and goes through SetScrollPos,
        // so dragging a bar re-lays out the children. It captures this, and the container owns the
        // bar.
        bar->SetOnScroll([this, isHorizontal](int pos) {
            SIZE scroll = GetScrollPos();
            (isHorizontal ? scroll.cx : scroll.cy) = pos;
            SetScrollPos(scroll);
        });
        // A bar made before the container is initialised is instead initialised by SetManager or
        // rebuilt in DoInit.
        if (m_inited)
            bar->Init();
        return bar;
    };
    // A bar that already exists is kept, along with its position; passing false destroys it.
    if (vertical && !m_vScroll)
        m_vScroll = make(false, m_vScrollStyle);
    else if (!vertical)
        m_vScroll.reset();
    if (horizontal && !m_hScroll)
        m_hScroll = make(true, m_hScrollStyle);
    else if (!horizontal)
        m_hScroll.reset();
    NeedUpdate();
}

SIZE CContainerUI::GetScrollPos() const
{
    // An axis without a bar reports 0.
    return SIZE{m_hScroll ? m_hScroll->GetScrollPos() : 0, m_vScroll ? m_vScroll->GetScrollPos() : 0};
}

SIZE CContainerUI::GetScrollRange() const
{
    return SIZE{m_hScroll ? m_hScroll->GetScrollRange() : 0, m_vScroll ? m_vScroll->GetScrollRange() : 0};
}

void CContainerUI::SetScrollPos(SIZE pos)
{
    // The bars' positions before and after are compared, so a request that changes nothing, such
    // as LineUp at the top, skips the relayout and repaint.
    const SIZE old = GetScrollPos();
    if (m_vScroll)
        m_vScroll->SetScrollPos(pos.cy);
    if (m_hScroll)
        m_hScroll->SetScrollPos(pos.cx);
    const SIZE now = GetScrollPos();
    if (now.cx == old.cx && now.cy == old.cy)
        return;
    ArrangeChildren();
    Invalidate();
}

void CContainerUI::LineUp()
{
    // Both line methods step by m_scrollLine.cy.
    SetScrollPos(SIZE{GetScrollPos().cx, GetScrollPos().cy - m_scrollLine.cy});
}

void CContainerUI::LineDown()
{
    SetScrollPos(SIZE{GetScrollPos().cx, GetScrollPos().cy + m_scrollLine.cy});
}

void CContainerUI::PageUp()
{
    const RECT inner = GetInnerRect();
    // The page is at least one pixel, so a container with no inner height still moves.
    SetScrollPos(SIZE{GetScrollPos().cx, GetScrollPos().cy - std::max<int>(inner.bottom - inner.top, 1)});
}

void CContainerUI::PageDown()
{
    const RECT inner = GetInnerRect();
    SetScrollPos(SIZE{GetScrollPos().cx, GetScrollPos().cy + std::max<int>(inner.bottom - inner.top, 1)});
}

void CContainerUI::ScrollToTop()
{
    SetScrollPos(SIZE{GetScrollPos().cx, 0});
}

void CContainerUI::ScrollToBottom()
{
    // The scroll range serves as the bottom-most position.
    SetScrollPos(SIZE{GetScrollPos().cx, GetScrollRange().cy});
}

// ---- layout ---------------------------------------------------------------------------

RECT CContainerUI::GetInnerRect() const
{
    RECT rc{m_rcItem.left + m_inset.left, m_rcItem.top + m_inset.top, m_rcItem.right - m_inset.right,
            m_rcItem.bottom - m_inset.bottom};
    // A bar takes space only while it is visible and has content to scroll. For example, an item
    // spanning 0–200 with an inset of 10 on each side and a 12-pixel vertical bar gives left 10
    // and right 178.
    if (m_vScroll && m_vScroll->IsOwnVisible() && m_vScroll->GetScrollRange() > 0)
        rc.right -= m_vScroll->GetThickness();
    if (m_hScroll && m_hScroll->IsOwnVisible() && m_hScroll->GetScrollRange() > 0)
        rc.bottom -= m_hScroll->GetThickness();
    // The rectangle is collapsed to zero size instead of being allowed to invert when the insets
    // and bars exceed the item.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    return rc;
}

void CContainerUI::SetPos(RECT rc, bool needInvalidate)
{
    const bool changed = !SameRect(rc, m_rcItem);
    // Skips all work when the rectangle is unchanged and no update is pending.
    if (!changed && !m_updateNeeded)
        return;
    // The base clears the update flag first: a child that asks for another
    // layout while being placed sets it again, and the next pass sees it.
    CControlUI::SetPos(rc, needInvalidate);
    ArrangeChildren();
}

void CContainerUI::ArrangeChildren()
{
    const RECT outer{m_rcItem.left + m_inset.left, m_rcItem.top + m_inset.top, m_rcItem.right - m_inset.right,
                     m_rcItem.bottom - m_inset.bottom};
    // The first layout runs in the space the bars currently leave, to measure the content.
    SIZE needed = LayoutChildren(GetInnerRect(), GetScrollPos());
    if (!m_vScroll && !m_hScroll)
        return;
    // Show a bar only while the content does not fit, then lay out again for
    // the space the bars leave.
    const int thickV = m_vScroll ? m_vScroll->GetThickness() : 0;
    const int thickH = m_hScroll ? m_hScroll->GetThickness() : 0;
    const int fullW = std::max<int>(outer.right - outer.left, 0);
    const int fullH = std::max<int>(outer.bottom - outer.top, 0);
    // A vertical bar is needed when the content is taller than the full height. A horizontal bar
    // is needed when the content is wider than the width left by the vertical bar. Showing the
    // horizontal bar can then call for the vertical one. For example, with an outer area of
    // 200x100, content of 205x95 and bars 10 thick, the horizontal bar shows, 95 > 90 brings in
    // the vertical bar, and the area becomes 190x90.
    bool showV = m_vScroll && needed.cy > fullH;
    bool showH = m_hScroll && needed.cx > fullW - (showV ? thickV : 0);
    if (showH && m_vScroll && !showV)
        showV = needed.cy > fullH - thickH;
    RECT area{outer.left, outer.top, outer.right - (showV ? thickV : 0), outer.bottom - (showH ? thickH : 0)};
    // Runs at most two passes. Each sets the page and range from the measured size, then zeroes
    // the range of a bar that should be hidden, which is how GetInnerRect, painting and
    // hit-testing treat it as absent. A second pass follows only if the children measured a
    // different size in the new area.
    for (int pass = 0; pass < 2; ++pass) {
        UpdateScrollBars(needed, area);
        if (!showV && m_vScroll)
            m_vScroll->SetScrollRange(0);
        if (!showH && m_hScroll)
            m_hScroll->SetScrollRange(0);
        const SIZE scroll = GetScrollPos();
        const SIZE again = LayoutChildren(area, scroll);
        if (again.cx == needed.cx && again.cy == needed.cy)
            break;
        needed = again;
    }
    // Bars sit just outside the area. A hidden bar gets a rectangle of zero thickness.
    if (m_vScroll)
        m_vScroll->SetPos(RECT{area.right, outer.top, area.right + (showV ? thickV : 0), area.bottom}, false);
    if (m_hScroll)
        m_hScroll->SetPos(RECT{outer.left, area.bottom, area.right, area.bottom + (showH ? thickH : 0)}, false);
}

// The range is the overflow beyond one page. For example, content 500 high in an area 200 high
// gives a page of 200 and a range of 300.
void CContainerUI::UpdateScrollBars(SIZE needed, RECT area)
{
    if (m_vScroll) {
        const int page = area.bottom - area.top;
        m_vScroll->SetPageSize(page);
        m_vScroll->SetScrollRange(std::max<int>(needed.cy - page, 0));
    }
    if (m_hScroll) {
        const int page = area.right - area.left;
        m_hScroll->SetPageSize(page);
        m_hScroll->SetScrollRange(std::max<int>(needed.cx - page, 0));
    }
}

// Floats are offset from the container's own top-left corner, ignoring the inset and the scroll
// position. A size estimate that is not positive stretches the float to the container's right or
// bottom edge without a min/max clamp.
void CContainerUI::PlaceFloat(CControlUI* control)
{
    const POINT offset = control->GetFloatOffset();
    const SIZE size = control->EstimateSize(SIZE{GetWidth(), GetHeight()});
    RECT rc{m_rcItem.left + offset.x, m_rcItem.top + offset.y, 0, 0};
    rc.right =
        size.cx > 0 ? rc.left + ClampSize(size.cx, control->GetMinWidth(), control->GetMaxWidth()) : m_rcItem.right;
    rc.bottom =
        size.cy > 0 ? rc.top + ClampSize(size.cy, control->GetMinHeight(), control->GetMaxHeight()) : m_rcItem.bottom;
    control->SetPos(rc, false);
}

// Every visible non-float child is placed at the same origin in the inner area, so the children
// overlap. The result is the largest child including its padding, which ArrangeChildren uses to
// size the scroll bars.
SIZE CContainerUI::LayoutChildren(RECT inner, SIZE scroll)
{
    SIZE needed{0, 0};
    const int availW = inner.right - inner.left;
    const int availH = inner.bottom - inner.top;
    for (CControlUI* item : m_items) {
        if (!item->IsOwnVisible())
            continue;
        if (item->IsFloat()) {
            PlaceFloat(item);
            continue;
        }
        const RECT pad = item->GetPadding();
        const SIZE size = item->EstimateSize(SIZE{availW, availH});
        const int roomW = availW - pad.left - pad.right;
        const int roomH = availH - pad.top - pad.bottom;
        // A size estimate that is not positive means the child fills its room minus padding,
        // within its bounds.
        const int w = ClampSize(size.cx > 0 ? size.cx : roomW, item->GetMinWidth(), item->GetMaxWidth());
        const int h = ClampSize(size.cy > 0 ? size.cy : roomH, item->GetMinHeight(), item->GetMaxHeight());
        int x = inner.left + pad.left - scroll.cx;
        int y = inner.top + pad.top - scroll.cy;
        // Alignment shifts the child only when it is smaller than its room. For example, with room
        // 280 and width 100, Center adds 90.
        if (roomW > w)
            x += m_childAlign == ChildAlign::Center ? (roomW - w) / 2 : m_childAlign == ChildAlign::End ? roomW - w : 0;
        if (roomH > h)
            y += m_childVAlign == ChildAlign::Center ? (roomH - h) / 2
                 : m_childVAlign == ChildAlign::End  ? roomH - h
                                                     : 0;
        item->SetPos(RECT{x, y, x + w, y + h}, false);
        needed.cx = std::max<LONG>(needed.cx, pad.left + w + pad.right);
        needed.cy = std::max<LONG>(needed.cy, pad.top + h + pad.bottom);
    }
    return needed;
}

// ---- painting and input ----------------------------------------------------------------

void CContainerUI::PaintChildren(HDC hdc, const RECT& rcPaint)
{
    // Non-float children are clipped to the inner area and receive the paint rectangle cut down to
    // it. Children outside that rectangle are skipped.
    const RECT inner = GetInnerRect();
    RECT innerPaint;
    if (IntersectRect(&innerPaint, &rcPaint, &inner)) {
        ScopedClipRegion clip(hdc);
        IntersectClipRect(hdc, inner.left, inner.top, inner.right, inner.bottom);
        for (CControlUI* item : m_items) {
            if (!item->IsOwnVisible() || item->IsFloat())
                continue;
            RECT overlap;
            if (IntersectRect(&overlap, &innerPaint, &item->GetPos()))
                item->DoPaint(hdc, innerPaint);
        }
    }
    // Floating children are placed on the container itself, over the others.
    for (CControlUI* item : m_items) {
        if (!item->IsOwnVisible() || !item->IsFloat())
            continue;
        RECT overlap;
        if (IntersectRect(&overlap, &rcPaint, &item->GetPos()))
            item->DoPaint(hdc, rcPaint);
    }
    // Bars are drawn last, over the children and the floats, and only while they have range.
    if (m_vScroll && GetScrollRange().cy > 0)
        m_vScroll->DoPaint(hdc, rcPaint);
    if (m_hScroll && GetScrollRange().cx > 0)
        m_hScroll->DoPaint(hdc, rcPaint);
}

void CContainerUI::DoPaint(HDC hdc, const RECT& rcPaint)
{
    RECT visible;
    // Returns without painting when the paint rectangle misses the item.
    if (!IntersectRect(&visible, &rcPaint, &m_rcItem))
        return;
    {
        ScopedClipRegion clip(hdc);
        // A non-zero corner size clips all painting to a rounded region; otherwise the clip is the
        // item rectangle.
        if (m_borderRound.cx > 0 || m_borderRound.cy > 0) {
            ScopedRegion round(CreateRoundRectRgn(m_rcItem.left, m_rcItem.top, m_rcItem.right + 1, m_rcItem.bottom + 1,
                                                  m_borderRound.cx, m_borderRound.cy));
            ExtSelectClipRgn(hdc, round.Get(), RGN_AND);
        } else {
            IntersectClipRect(hdc, m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.bottom);
        }
        PaintBkColor(hdc);
        PaintBkImage(hdc);
        PaintStatusImage(hdc);
        PaintForeImage(hdc);
        PaintText(hdc);
        PaintChildren(hdc, visible);
    }
    // The border is drawn outside the clip block, after the children.
    PaintBorder(hdc);
}

CControlUI* CContainerUI::FindControlAt(POINT pt)
{
    // Hidden containers and points outside the item are never hit.
    if (!m_visible || !PtInRect(&m_rcItem, pt))
        return nullptr;
    // The order follows the paint order: bars with range first, then floats, then ordinary
    // children. Children are walked from the last one, so the one painted on top wins.
    for (CScrollBarUI* bar : {m_vScroll.get(), m_hScroll.get()}) {
        if (bar && bar->GetScrollRange() > 0) {
            if (CControlUI* found = bar->FindControlAt(pt))
                return found;
        }
    }
    if (m_mouseChildEnabled) {
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
            if ((*it)->IsFloat()) {
                if (CControlUI* found = (*it)->FindControlAt(pt))
                    return found;
            }
        }
        const RECT inner = GetInnerRect();
        // Ordinary children are tested only inside the inner area, so the inset and bar strips
        // never reach them.
        if (PtInRect(&inner, pt)) {
            for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
                if (!(*it)->IsFloat()) {
                    if (CControlUI* found = (*it)->FindControlAt(pt))
                        return found;
                }
            }
        }
    }
    // With mouse input for children turned off, only the container itself or nothing can be hit.
    return m_mouseEnabled ? this : nullptr;
}

void CContainerUI::HandleEvent(UiEvent& event)
{
    if (event.type == UiEventType::ScrollWheel && IsEnabled()) {
        // Each WHEEL_DELTA unit is three line steps, with at least one unit. A delta of 120 or 60
        // gives 3 lines, and 240 gives 6. A positive delta scrolls up or left.
        const int delta = static_cast<int>(static_cast<LONG_PTR>(event.wParam));
        const int lines = std::max(1, std::abs(delta) / WHEEL_DELTA) * 3;
        // Vertical scrolling takes precedence, and the event stays unhandled when neither bar has
        // range.
        if (m_vScroll && GetScrollRange().cy > 0) {
            for (int i = 0; i < lines; ++i)
                delta > 0 ? LineUp() : LineDown();
            event.handled = true;
            return;
        }
        if (m_hScroll && GetScrollRange().cx > 0) {
            const SIZE pos = GetScrollPos();
            // Horizontal wheel scrolling also steps by m_scrollLine.cy.
            SetScrollPos(SIZE{pos.cx + (delta > 0 ? -1 : 1) * lines * m_scrollLine.cy, pos.cy});
            event.handled = true;
            return;
        }
    }
    CControlUI::HandleEvent(event);
}

void CContainerUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (name == L"inset") {
        SetInset(ParseRect(value));
    } else if (name == L"childpadding") {
        SetChildPadding(ParseInt(value));
    } else if (name == L"childalign") {
        SetChildAlign(ParseAlign(value));
    } else if (name == L"childvalign") {
        SetChildVAlign(ParseAlign(value));
    } else if (name == L"mousechild") {
        SetMouseChildEnabled(ParseBool(value));
    } else if (name == L"vscrollbar") {
        // Changing one bar keeps the other in its current state.
        EnableScrollBar(ParseBool(value), m_hScroll != nullptr);
    } else if (name == L"hscrollbar") {
        EnableScrollBar(m_vScroll != nullptr, ParseBool(value));
    } else if (name == L"vscrollbarstyle") {
        // The style is stored for bars made later and also applied to a bar that already exists.
        m_vScrollStyle.assign(value);
        if (m_vScroll)
            m_vScroll->ApplyAttributeList(value);
    } else if (name == L"hscrollbarstyle") {
        m_hScrollStyle.assign(value);
        if (m_hScroll)
            m_hScroll->ApplyAttributeList(value);
    } else if (name == L"scrollstepsize") {
        // Unparseable text gives 20, and the step is never below 1. It applies to both axes and to
        // existing bars.
        const int step = std::max(ParseInt(value, 20), 1);
        m_scrollLine = SIZE{step, step};
        for (CScrollBarUI* bar : {m_vScroll.get(), m_hScroll.get()})
            if (bar)
                bar->SetLineSize(step);
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

// ---- VerticalLayout and HorizontalLayout ------------------------------------------------------

namespace {

// One axis of a box layout: "main" is the direction children follow each
// other in, "cross" the other one.
struct BoxChild {
    CControlUI* control;
    RECT pad;
    int mainPadBefore, mainPadAfter, crossPadBefore, crossPadAfter;
    // Fixed children get this from their clamped size estimate; flexible ones get it from
    // ShareSpace.
    int mainSize;
    // True when the size estimate on the main axis is not positive.
    bool flexible;
};

}  // namespace

// The first loop measures the children and adds up the fixed sizes and main-axis padding.
// ShareSpace divides what remains, minus the gaps, among the flexible children. The second loop
// places each child along the main axis and aligns it on the cross axis as the base layout does.
// For example, vertically with 300 available, a fixed child of 100, two flexible ones and padding
// 10, the flexible children get 90 each.
SIZE CContainerUI::LayoutAsBox(RECT inner, SIZE scroll, bool vertical, ChildAlign mainAlign, ChildAlign crossAlign)
{
    const int childPadding = m_childPadding;
    const int availMain = vertical ? inner.bottom - inner.top : inner.right - inner.left;
    const int availCross = vertical ? inner.right - inner.left : inner.bottom - inner.top;
    const SIZE available{inner.right - inner.left, inner.bottom - inner.top};
    std::vector<BoxChild> children;
    std::vector<FlexItem> flex;
    int fixedMain = 0;
    for (CControlUI* item : m_items) {
        if (!item->IsOwnVisible())
            continue;
        if (item->IsFloat()) {
            PlaceFloat(item);
            continue;
        }
        BoxChild child{};
        child.control = item;
        child.pad = item->GetPadding();
        child.mainPadBefore = vertical ? child.pad.top : child.pad.left;
        child.mainPadAfter = vertical ? child.pad.bottom : child.pad.right;
        child.crossPadBefore = vertical ? child.pad.left : child.pad.top;
        child.crossPadAfter = vertical ? child.pad.right : child.pad.bottom;
        const SIZE size = item->EstimateSize(available);
        const int wanted = vertical ? size.cy : size.cx;
        const int minimum = vertical ? item->GetMinHeight() : item->GetMinWidth();
        const int maximum = vertical ? item->GetMaxHeight() : item->GetMaxWidth();
        child.flexible = wanted <= 0;
        if (child.flexible) {
            flex.push_back(FlexItem{minimum, std::max(maximum, minimum)});
        } else {
            child.mainSize = ClampSize(wanted, minimum, maximum);
            fixedMain += child.mainSize;
        }
        fixedMain += child.mainPadBefore + child.mainPadAfter;
        children.push_back(child);
    }
    // n children have n - 1 gaps between them.
    const int gaps = children.size() > 1 ? static_cast<int>(children.size() - 1) * childPadding : 0;
    ShareSpace(flex, availMain - fixedMain - gaps);
    int total = fixedMain + gaps;
    for (size_t i = 0, f = 0; i < children.size(); ++i) {
        if (children[i].flexible) {
            // f walks flex in the same order the flexible children were pushed.
            children[i].mainSize = flex[f++].size;
            total += children[i].mainSize;
        }
    }
    int main = (vertical ? inner.top - scroll.cy : inner.left - scroll.cx);
    // The main-axis alignment applies only when no child is flexible, even if the flexible ones
    // are pinned below the available space.
    if (flex.empty() && total < availMain) {
        if (mainAlign == ChildAlign::Center)
            main += (availMain - total) / 2;
        else if (mainAlign == ChildAlign::End)
            main += availMain - total;
    }
    int neededCross = 0;
    for (const BoxChild& child : children) {
        CControlUI* item = child.control;
        // The size is estimated again for the cross axis, with the same available size as in the
        // first loop.
        const SIZE size = item->EstimateSize(available);
        const int room = availCross - child.crossPadBefore - child.crossPadAfter;
        const int wantedCross = vertical ? size.cx : size.cy;
        const int cross =
            ClampSize(wantedCross > 0 ? wantedCross : room, vertical ? item->GetMinWidth() : item->GetMinHeight(),
                      vertical ? item->GetMaxWidth() : item->GetMaxHeight());
        // The cross axis is offset by its own scroll component as well.
        int crossStart = (vertical ? inner.left - scroll.cx : inner.top - scroll.cy) + child.crossPadBefore;
        if (room > cross)
            crossStart += crossAlign == ChildAlign::Center ? (room - cross) / 2
                          : crossAlign == ChildAlign::End  ? room - cross
                                                           : 0;
        const int mainStart = main + child.mainPadBefore;
        const RECT rc = vertical ? RECT{crossStart, mainStart, crossStart + cross, mainStart + child.mainSize}
                                 : RECT{mainStart, crossStart, mainStart + child.mainSize, crossStart + cross};
        item->SetPos(rc, false);
        // The cursor moves past the child's trailing padding and one gap.
        main = mainStart + child.mainSize + child.mainPadAfter + childPadding;
        neededCross = std::max(neededCross, child.crossPadBefore + cross + child.crossPadAfter);
    }
    // Returns the sum on the main axis and the widest child on the cross axis, in x/y order.
    return vertical ? SIZE{neededCross, total} : SIZE{total, neededCross};
}

const wchar_t* CVerticalLayoutUI::GetClass() const
{
    return L"VerticalLayout";
}

void* CVerticalLayoutUI::GetInterface(std::wstring_view name)
{
    return name == L"VerticalLayout" ? this : CContainerUI::GetInterface(name);
}

SIZE CVerticalLayoutUI::LayoutChildren(RECT inner, SIZE scroll)
{
    // For the vertical layout, the vertical alignment is the main axis and the horizontal one the
    // cross axis.
    return LayoutAsBox(inner, scroll, true, m_childVAlign, m_childAlign);
}

const wchar_t* CHorizontalLayoutUI::GetClass() const
{
    return L"HorizontalLayout";
}

void* CHorizontalLayoutUI::GetInterface(std::wstring_view name)
{
    return name == L"HorizontalLayout" ? this : CContainerUI::GetInterface(name);
}

SIZE CHorizontalLayoutUI::LayoutChildren(RECT inner, SIZE scroll)
{
    // For the horizontal layout, the roles are swapped.
    return LayoutAsBox(inner, scroll, false, m_childAlign, m_childVAlign);
}

// ---- TabLayout --------------------------------------------------------------------------------------

const wchar_t* CTabLayoutUI::GetClass() const
{
    return L"TabLayout";
}

void* CTabLayoutUI::GetInterface(std::wstring_view name)
{
    return name == L"TabLayout" ? this : CContainerUI::GetInterface(name);
}

void CTabLayoutUI::ShowSelected()
{
    // Only the child at m_selected stays visible; a selection out of range hides all of them.
    for (int i = 0; i < GetCount(); ++i)
        m_items[static_cast<size_t>(i)]->SetVisible(i == m_selected);
}

bool CTabLayoutUI::SelectItem(int index)
{
    // An invalid index leaves the current selection unchanged.
    if (index < 0 || index >= GetCount())
        return false;
    m_selected = index;
    ShowSelected();
    NeedUpdate();
    return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* control)
{
    return SelectItem(GetItemIndex(control));
}

bool CTabLayoutUI::InsertAt(CControlUI* control, int index)
{
    if (!CContainerUI::InsertAt(control, index))
        return false;
    // The selection is kept as an index, so a new child is hidden unless it lands at the selected
    // index.
    ShowSelected();
    return true;
}

bool CTabLayoutUI::Remove(CControlUI* control)
{
    // The index is read before removal, because Remove deletes the control.
    const int index = GetItemIndex(control);
    if (!CContainerUI::Remove(control))
        return false;
    // Removing a page before the selected one moves the selection back, so the same page stays
    // shown. Removing the selected last page selects the new last one. For example, with 3 pages
    // and 2 selected, removing index 2 selects 1.
    if (index < m_selected || m_selected >= GetCount())
        m_selected = std::max(m_selected - 1, 0);
    ShowSelected();
    return true;
}

void CTabLayoutUI::RemoveAll()
{
    // The selection is reset before the pages are cleared.
    m_selected = 0;
    CContainerUI::RemoveAll();
}

void CTabLayoutUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (name == L"selectedid") {
        // A negative value becomes 0. The value is not checked against the count, so an index too
        // large hides every page until a valid SelectItem.
        m_selected = std::max(ParseInt(value), 0);
        ShowSelected();
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}

// ---- ChildLayout -------------------------------------------------------------------------------------

const wchar_t* CChildLayoutUI::GetClass() const
{
    return L"ChildLayout";
}

void* CChildLayoutUI::GetInterface(std::wstring_view name)
{
    return name == L"ChildLayout" ? this : CContainerUI::GetInterface(name);
}

void CChildLayoutUI::SetChildLayoutResource(UINT resourceId)
{
    // Only stores the id; the layout is built in DoInit.
    m_resourceId = resourceId;
}

void CChildLayoutUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    // The value is a numeric resource id; unparseable or negative text gives 0, which turns
    // loading off.
    if (name == L"xmlfile")
        SetChildLayoutResource(static_cast<UINT>(std::max(ParseInt(value), 0)));
    else
        CContainerUI::SetAttribute(name, value);
}

void CChildLayoutUI::DoInit()
{
    CContainerUI::DoInit();
    // Loads only with an id, no children yet and a manager, so initialising again does not add a
    // second copy.
    if (m_resourceId == 0 || GetCount() > 0 || !m_manager)
        return;
    Add(m_manager->BuildLayoutFromResource(m_resourceId, L"xml"));
}

}  // namespace DuiLib
