/*
 * Builds a list control from a header of column items and a scrolling body of rows. CListUI passes
 * item insertion, removal and lookup to the body. It also keeps the selected index, the scroll
 * position saved across RemoveAll and a row waiting to be scrolled into view after the next
 * layout. Rows share item styling and column extents through ListInfo, which PlaceHeader rebuilds
 * whenever the header or body moves. Rows implement IListItemUI: ListItemCore handles their
 * clicks, selection attribute and state colours, and routes every selection through the owner's
 * SelectItem, so the owner alone decides which row is selected.
 */
#include "duilib/List.h"

#include <algorithm>
#include <memory>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"
#include "ListRows.h"

namespace DuiLib {

// ---- ListInfo ----------------------------------------------------------------------

bool ListInfo::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    // Every item attribute is stored in the shared ListInfo; a false return lets the caller handle
    // the name itself.
    if (name == L"itemfont") {
        font = ParseInt(value, -1);
    } else if (name == L"itemalign") {
        // Clears the previous horizontal alignment before setting the new one. Any value other
        // than "center" or "right" means left.
        textStyle &= ~static_cast<UINT>(DT_LEFT | DT_CENTER | DT_RIGHT);
        textStyle |= value == L"center" ? DT_CENTER : value == L"right" ? DT_RIGHT : DT_LEFT;
    } else if (name == L"itemvalign") {
        // Any value other than "top" or "bottom" means vertical centring.
        textStyle &= ~static_cast<UINT>(DT_TOP | DT_VCENTER | DT_BOTTOM);
        textStyle |= value == L"top" ? DT_TOP : value == L"bottom" ? DT_BOTTOM : DT_VCENTER;
    } else if (name == L"itemendellipsis") {
        textStyle =
            ParseBool(value) ? (textStyle | DT_END_ELLIPSIS) : (textStyle & ~static_cast<UINT>(DT_END_ELLIPSIS));
    } else if (name == L"itemtextpadding") {
        textPadding = ParseRect(value);
    } else if (name == L"itemtextcolor") {
        textColor = ParseColour(value);
    } else if (name == L"itembkcolor") {
        bkColor = ParseColour(value);
    } else if (name == L"itemhottextcolor") {
        hotTextColor = ParseColour(value);
    } else if (name == L"itemhotbkcolor") {
        hotBkColor = ParseColour(value);
    } else if (name == L"itemselectedtextcolor") {
        selectedTextColor = ParseColour(value);
    } else if (name == L"itemselectedbkcolor") {
        selectedBkColor = ParseColour(value);
    } else if (name == L"itemdisabledtextcolor") {
        disabledTextColor = ParseColour(value);
    } else if (name == L"itemdisabledbkcolor") {
        disabledBkColor = ParseColour(value);
    } else if (name == L"itemlinecolor") {
        lineColor = ParseColour(value);
    } else if (name == L"itemshowhtml") {
        showHtml = ParseBool(value);
    } else {
        return false;
    }
    return true;
}

IListItemUI* AsListItem(CControlUI* control)
{
    // Controls that are not rows give null, so the helpers below skip them.
    return dynamic_cast<IListItemUI*>(control);
}

void ReindexListItems(const CContainerUI& owner, int from)
{
    // Every row from the given position to the end gets its current position as its index; a
    // negative start is treated as 0.
    for (int i = std::max(from, 0), n = owner.GetCount(); i < n; ++i) {
        if (IListItemUI* item = AsListItem(owner.GetItemAt(i)))
            item->SetIndex(i);
    }
}

void MoveListSelection(const CContainerUI& owner, int from, int to)
{
    // Either position may hold no row, for example when nothing was selected before.
    if (IListItemUI* previous = AsListItem(owner.GetItemAt(from)))
        previous->SetSelectedState(false);
    if (IListItemUI* item = AsListItem(owner.GetItemAt(to)))
        item->SetSelectedState(true);
}

void AdoptListItem(CContainerUI& rows, IListOwnerUI& owner, int& curSel, int index)
{
    // A row inserted at or before the selection pushes it down: with selection 3, an insert at 2
    // makes it 4.
    if (curSel >= index)
        ++curSel;
    ReindexListItems(rows, index);
    IListItemUI* item = AsListItem(rows.GetItemAt(index));
    if (!item)
        return;
    item->SetOwner(&owner);
    // A row marked selected before it joined gives up its own flag, and the selection goes through
    // the owner instead. The owner then deselects its previous row and records the new index,
    // without taking focus or sending a notification.
    if (item->IsSelected()) {
        item->SetSelectedState(false);
        owner.SelectItem(index, false, false);
    }
}

bool ListItemCore::ReadSelectedAttribute(std::wstring_view name, std::wstring_view value)
{
    if (name != L"selected")
        return false;
    // A row not yet in its list is selected when it joins it.
    const bool selected = ParseBool(value);
    // With an owner, selecting goes through SelectItem. Without one, the flag is kept until
    // AdoptListItem passes it on when the row is inserted.
    if (m_owner && selected)
        m_owner->SelectItem(m_index, false, false);
    else
        m_selected = selected;
    return true;
}

// ---- rows ----------------------------------------------------------------------------

bool ListItemCore::HandleRowEvent(CControlUI& row, UiEvent& event)
{
    switch (event.type) {
    case UiEventType::ButtonDown:
    case UiEventType::RightButtonDown:
    case UiEventType::DoubleClick: {
        if (!row.IsEnabled())
            return false;
        event.handled = true;
        // The type is kept in a local before SelectItem, which may run notification handlers.
        const UiEventType type = event.type;
        // Only a left-button press arms the click, so a right-click or double-click never produces
        // "itemclick" on release.
        m_pressed = type == UiEventType::ButtonDown;
        const std::weak_ptr<void> life = row.WatchLife();
        if (m_owner)
            m_owner->SelectItem(m_index, true, true);
        // A receiver of "itemselect" may have deleted the row.
        if (life.expired())
            return true;
        if (type == UiEventType::DoubleClick && row.GetManager())
            row.GetManager()->SendNotify(&row, L"itemactivate");
        return true;
    }
    case UiEventType::ButtonUp:
        if (!m_pressed)
            return false;
        event.handled = true;
        m_pressed = false;
        if (row.IsEnabled() && PtInRect(&row.GetPos(), event.point) && row.GetManager())
            row.GetManager()->SendNotify(&row, L"itemclick");
        // "itemclick" is sent only if the button is released inside the row while it is enabled. A
        // press outside the row still consumes the release.
        return true;
    case UiEventType::CaptureLost:
        m_pressed = false;
        // Clears the pressed state but returns false, so the row's own handler also sees the
        // capture loss.
        return false;
    default:
        return false;
    }
}

DWORD ListItemCore::StateBkColor(const CControlUI& row, bool hot) const
{
    const ListInfo* info = Info();
    if (!info)
        return row.GetBkColor();
    DWORD colour = 0;
    // Disabled takes precedence over selected, and selected over hot. A zero colour means "not
    // set" and falls through to the next choice.
    if (!row.IsEnabled())
        colour = info->disabledBkColor;
    else if (m_selected)
        colour = info->selectedBkColor;
    else if (hot)
        colour = info->hotBkColor;
    if (colour)
        return colour;
    // Without a state colour, the row's own background is used, then the list's item background.
    return row.GetBkColor() ? row.GetBkColor() : info->bkColor;
}

DWORD ListItemCore::StateTextColor(const CControlUI& row, bool hot) const
{
    const ListInfo* info = Info();
    WindowUiManager* manager = row.GetManager();
    // Normal text takes the list's item colour, then the manager's default font colour, then a
    // fixed opaque fallback.
    const DWORD normal = info && info->textColor ? info->textColor
                         : manager               ? manager->GetDefaultFontColor()
                                                 : 0xFF000000;
    if (!info)
        return normal;
    if (!row.IsEnabled())
        return info->disabledTextColor ? info->disabledTextColor
               : manager               ? manager->GetDefaultDisabledColor()
                                       : 0xFFA7A6AA;
    if (m_selected && info->selectedTextColor)
        return info->selectedTextColor;
    if (hot && info->hotTextColor)
        return info->hotTextColor;
    return normal;
}

CListLabelElementUI::CListLabelElementUI() = default;

const wchar_t* CListLabelElementUI::GetClass() const
{
    return L"ListLabelElement";
}

void* CListLabelElementUI::GetInterface(std::wstring_view name)
{
    if (name == L"ListLabelElement" || name == L"ListItem")
        return this;
    return CControlUI::GetInterface(name);
}

void CListLabelElementUI::SetSelectedState(bool selected)
{
    m_selected = selected;
    Invalidate();
}

void CListLabelElementUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (!ReadSelectedAttribute(name, value))
        CControlUI::SetAttribute(name, value);
}

SIZE CListLabelElementUI::EstimateSize(SIZE)
{
    SIZE size = m_fixed;
    // A row with no fixed height is sized to its font. With a 16-pixel font and 2 pixels of
    // padding above and below, 16 + 10 + 2 + 2 = 30.
    if (size.cy == 0 && m_manager) {
        const ListInfo* info = Info();
        const int font = info ? info->font : -1;
        const RECT padding = info ? info->textPadding : RECT{};
        size.cy = m_manager->GetFontMetrics(font).tmHeight + 10 + padding.top + padding.bottom;
    }
    return size;
}

bool CListLabelElementUI::IsHot() const
{
    return m_hot;
}

void CListLabelElementUI::HandleEvent(UiEvent& event)
{
    if (HandleRowEvent(*this, event))
        return;
    switch (event.type) {
    case UiEventType::MouseEnter:
        // A disabled row does not become hot, but leaving always clears the hot state.
        if (IsEnabled()) {
            m_hot = true;
            Invalidate();
        }
        return;
    case UiEventType::MouseLeave:
        m_hot = false;
        Invalidate();
        return;
    default:
        CControlUI::HandleEvent(event);
    }
}

void CListLabelElementUI::PaintBkColor(HDC hdc)
{
    Render::FillColour(hdc, m_rcItem, StateBkColor(*this, IsHot()));
    // A nonzero line colour draws a one-pixel rule along the bottom edge of the row.
    if (const ListInfo* info = Info(); info && info->lineColor)
        Render::FillColour(hdc, RECT{m_rcItem.left, m_rcItem.bottom - 1, m_rcItem.right, m_rcItem.bottom},
                           info->lineColor);
}

void CListLabelElementUI::DrawItemText(HDC hdc, RECT rc, std::wstring_view text)
{
    if (text.empty())
        return;
    const ListInfo* info = Info();
    // Without list info, the text gets 4 pixels of horizontal padding and is drawn single-line,
    // vertically centred and left-aligned.
    const RECT padding = info ? info->textPadding : RECT{4, 0, 4, 0};
    rc.left += padding.left;
    rc.top += padding.top;
    rc.right -= padding.right;
    rc.bottom -= padding.bottom;
    const int font = info ? info->font : -1;
    const UINT style = info ? info->textStyle : DT_VCENTER | DT_SINGLELINE | DT_LEFT;
    const DWORD colour = StateTextColor(*this, IsHot());
    if (info && info->showHtml)
        Render::DrawHtmlText(hdc, m_manager, rc, text, colour, font, style);
    else
        Render::DrawText(hdc, m_manager, rc, text, colour, font, style);
}

void CListLabelElementUI::PaintText(HDC hdc)
{
    DrawItemText(hdc, m_rcItem, GetText());
}

// ---- CListTextElementUI ----------------------------------------------------------------

const wchar_t* CListTextElementUI::GetClass() const
{
    return L"ListTextElement";
}

void* CListTextElementUI::GetInterface(std::wstring_view name)
{
    return name == L"ListTextElement" ? this : CListLabelElementUI::GetInterface(name);
}

std::wstring CListTextElementUI::GetText() const
{
    return GetText(0);
}

void CListTextElementUI::SetText(std::wstring_view text)
{
    SetText(0, text);
}

std::wstring CListTextElementUI::GetText(int column) const
{
    // Columns outside the stored range read as an empty string.
    return column >= 0 && static_cast<size_t>(column) < m_columns.size() ? m_columns[static_cast<size_t>(column)]
                                                                         : std::wstring();
}

void CListTextElementUI::SetText(int column, std::wstring_view text)
{
    // Columns from 0 to 255 can be set; other numbers are ignored.
    if (column < 0 || column > 255)
        return;
    if (m_columns.size() <= static_cast<size_t>(column))
        m_columns.resize(static_cast<size_t>(column) + 1);
    m_columns[static_cast<size_t>(column)].assign(text);
    // Column 0 is mirrored into the label text, so GetText and SetText without a column read and
    // write it.
    if (column == 0)
        m_text.assign(text);
    Invalidate();
}

void CListTextElementUI::PaintText(HDC hdc)
{
    const ListInfo* info = Info();
    if (!info || info->columns.empty()) {
        // Without column extents, column 0 is drawn across the whole row.
        DrawItemText(hdc, m_rcItem, GetText(0));
        return;
    }
    // Only columns that both the row and the list know about are drawn. The extents are the
    // absolute x positions PlaceHeader recorded.
    for (size_t i = 0; i < m_columns.size() && i < info->columns.size(); ++i) {
        const RECT cell{info->columns[i].first, m_rcItem.top, info->columns[i].second, m_rcItem.bottom};
        ScopedClipRegion clip(hdc);
        // The clip is narrowed to the cell, so long text cannot spill into the next column.
        IntersectClipRect(hdc, cell.left, cell.top, cell.right, cell.bottom);
        DrawItemText(hdc, cell, m_columns[i]);
    }
}

// ---- CListContainerElementUI --------------------------------------------------------------

CListContainerElementUI::CListContainerElementUI() = default;

const wchar_t* CListContainerElementUI::GetClass() const
{
    return L"ListContainerElement";
}

void* CListContainerElementUI::GetInterface(std::wstring_view name)
{
    if (name == L"ListContainerElement" || name == L"ListItem")
        return this;
    return CContainerUI::GetInterface(name);
}

void CListContainerElementUI::SetSelectedState(bool selected)
{
    m_selected = selected;
    Invalidate();
}

void CListContainerElementUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (!ReadSelectedAttribute(name, value))
        CContainerUI::SetAttribute(name, value);
}

bool CListContainerElementUI::IsHot() const
{
    // Hot while the cursor is over the row or any control in it.
    const CControlUI* hot = m_manager ? m_manager->GetHotControl() : nullptr;
    // Hot while the cursor is on the row or on any control inside it.
    return hot && (hot == this || hot->IsDescendantOf(this));
}

void CListContainerElementUI::HandleEvent(UiEvent& event)
{
    if (HandleRowEvent(*this, event))
        return;
    // Enter and leave only trigger a repaint of the hover colour; the container base does not
    // receive them.
    if (event.type == UiEventType::MouseEnter || event.type == UiEventType::MouseLeave) {
        Invalidate();
        return;
    }
    CContainerUI::HandleEvent(event);
}

void CListContainerElementUI::PaintBkColor(HDC hdc)
{
    Render::FillColour(hdc, m_rcItem, StateBkColor(*this, IsHot()));
    if (const ListInfo* info = Info(); info && info->lineColor)
        Render::FillColour(hdc, RECT{m_rcItem.left, m_rcItem.bottom - 1, m_rcItem.right, m_rcItem.bottom},
                           info->lineColor);
}

// ---- header -------------------------------------------------------------------------------

CListHeaderItemUI::CListHeaderItemUI()
{
    // Header items default to single-line, vertically centred, left-aligned text with an ellipsis,
    // and 6 pixels of padding on each side.
    m_textStyle = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS;
    m_textPadding = RECT{6, 0, 6, 0};
}

const wchar_t* CListHeaderItemUI::GetClass() const
{
    return L"ListHeaderItem";
}

void* CListHeaderItemUI::GetInterface(std::wstring_view name)
{
    return name == L"ListHeaderItem" ? this : CLabelUI::GetInterface(name);
}

void CListHeaderItemUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (name == L"sepcolor")
        m_sepColor = ParseColour(value);
    else
        CLabelUI::SetAttribute(name, value);
}

void CListHeaderItemUI::PaintBorder(HDC hdc)
{
    CLabelUI::PaintBorder(hdc);
    // A thin line between columns.
    Render::FillColour(hdc, RECT{m_rcItem.right - 1, m_rcItem.top + 4, m_rcItem.right, m_rcItem.bottom - 4},
                       m_sepColor);
}

CListHeaderUI::CListHeaderUI()
{
    // The header defaults to 26 pixels tall with a fixed background colour.
    m_fixed.cy = 26;
    m_bkColor = 0xFFF3F5F7;
}

const wchar_t* CListHeaderUI::GetClass() const
{
    return L"ListHeader";
}

void* CListHeaderUI::GetInterface(std::wstring_view name)
{
    return name == L"ListHeader" ? this : CHorizontalLayoutUI::GetInterface(name);
}

int CListHeaderUI::GetColumnsWidth() const
{
    int width = 0;
    for (CControlUI* item : m_items) {
        if (item->IsOwnVisible())
            width += item->GetFixedWidth() + item->GetPadding().left + item->GetPadding().right;
    }
    return width;
}

// ---- body -----------------------------------------------------------------------------------

CListBodyUI::CListBodyUI(CListUI& owner) : m_owner(owner) {}

const wchar_t* CListBodyUI::GetClass() const
{
    return L"ListBody";
}

SIZE CListBodyUI::LayoutChildren(RECT inner, SIZE scroll)
{
    // Rows are as wide as the columns when those are wider than the body.
    if (m_owner.HeaderShown())
        inner.right = std::max<LONG>(inner.right, inner.left + m_owner.m_header->GetColumnsWidth());
    return LayoutAsBox(inner, scroll, true, m_childVAlign, m_childAlign);
}

void CListBodyUI::SetScrollPos(SIZE pos)
{
    CVerticalLayoutUI::SetScrollPos(pos);
    // The header is placed again after every scroll, so it stays lined up with the rows
    // horizontally.
    m_owner.PlaceHeader();
}

// ---- CListUI ----------------------------------------------------------------------------------

CListUI::CListUI() : m_header(new CListHeaderUI()), m_body(new CListBodyUI(*this))
{
    // The header stays at position 0 and the body at 1 of the base container. Row operations on
    // the list are passed to the body.
    CContainerUI::InsertAt(m_header, 0);
    CContainerUI::InsertAt(m_body, 1);
}

const wchar_t* CListUI::GetClass() const
{
    return L"List";
}

void* CListUI::GetInterface(std::wstring_view name)
{
    return name == L"List" ? this : CVerticalLayoutUI::GetInterface(name);
}

UINT CListUI::GetControlFlags() const
{
    // The list is a tab stop only while enabled.
    return IsEnabled() ? UIFLAG_TABSTOP : 0;
}

int CListUI::GetCount() const
{
    return m_body->GetCount();
}

CControlUI* CListUI::GetItemAt(int index) const
{
    return m_body->GetItemAt(index);
}

int CListUI::GetItemIndex(const CControlUI* control) const
{
    return m_body->GetItemIndex(control);
}

bool CListUI::InsertAt(CControlUI* control, int index)
{
    if (auto* header = dynamic_cast<CListHeaderUI*>(control)) {
        // A header written in the layout takes the place of the empty one.
        if (header == m_header)
            return false;
        const bool visible = m_header->IsOwnVisible();
        CContainerUI::RemoveAt(0);
        m_header = header;
        CContainerUI::InsertAt(m_header, 0);
        m_header->SetVisible(visible);
        return true;
    }
    if (!m_body->InsertAt(control, index))
        return false;
    // Fixes the selected index, renumbers the rows and takes over the new row, with the list
    // itself as the row container.
    AdoptListItem(*this, *this, m_curSel, index);
    return true;
}

bool CListUI::Remove(CControlUI* control)
{
    const int index = GetItemIndex(control);
    // A control that is not a row of this list has index -1 and gives false.
    return index >= 0 && RemoveAt(index);
}

bool CListUI::RemoveAt(int index)
{
    if (!m_body->RemoveAt(index))
        return false;
    // Removing the selected row clears the selection; removing one above it shifts it up, so with
    // selection 5, removing row 2 leaves 4.
    if (m_curSel == index)
        m_curSel = -1;
    else if (m_curSel > index)
        --m_curSel;
    // Renumbering starts at the removed position, because only rows after it move.
    ReindexListItems(*this, index);
    return true;
}

void CListUI::RemoveAll()
{
    // Emptied, the body has no range left to hold the position in.
    if (m_keptScroll.cy < 0)
        m_keptScroll = m_body->GetScrollPos();
    m_curSel = -1;
    m_pendingVisible = -1;
    m_body->RemoveAll();
}

bool CListUI::SelectItem(int index, bool takeFocus, bool notify)
{
    if (index < 0 || index >= GetCount())
        return false;
    // Reselecting the current row returns true without scrolling or notifying.
    if (index == m_curSel)
        return true;
    const int old = m_curSel;
    MoveListSelection(*this, old, index);
    m_curSel = index;
    EnsureVisible(index);
    // Focus changes may run handlers that delete the list, so the notification is sent only while
    // it is still alive. wParam is the new index and lParam the old one, -1 if none.
    const std::weak_ptr<void> life = WatchLife();
    if (takeFocus && IsVisible() && IsEnabled())
        SetFocus();
    if (!life.expired() && notify && m_manager)
        m_manager->SendNotify(this, L"itemselect", static_cast<WPARAM>(index), static_cast<LPARAM>(old));
    return true;
}

void CListUI::EnsureVisible(int index)
{
    CControlUI* row = GetItemAt(index);
    if (!row)
        return;
    // Rows not placed yet are brought into view by the next layout.
    if (m_body->IsUpdateNeeded() || IsRectEmptyish(m_body->GetPos()) || IsRectEmptyish(row->GetPos())) {
        m_pendingVisible = index;
        return;
    }
    const RECT view = m_body->GetPos();
    const RECT& rc = row->GetPos();
    SIZE pos = m_body->GetScrollPos();
    // A row above the view scrolls up to the top edge. A row below scrolls down until its bottom
    // shows, but never past its top. With the view at 100 to 300, a row at 280 to 320 scrolls by
    // 20; a row at 150 to 500 scrolls by 50.
    if (rc.top < view.top)
        pos.cy -= view.top - rc.top;
    else if (rc.bottom > view.bottom)
        pos.cy += std::min(rc.bottom - view.bottom, rc.top - view.top);
    m_body->SetScrollPos(pos);
}

void CListUI::SetScrollPos(SIZE pos)
{
    // An explicit scroll discards any position kept by RemoveAll, so it is not overwritten at the
    // next layout.
    m_keptScroll = SIZE{0, -1};
    m_body->SetScrollPos(pos);
}

SIZE CListUI::GetScrollPos() const
{
    return m_body->GetScrollPos();
}

SIZE CListUI::GetScrollRange() const
{
    return m_body->GetScrollRange();
}

bool CListUI::HeaderShown() const
{
    // A header with no columns takes no space, even when it is visible.
    return m_header->IsOwnVisible() && m_header->GetChildCount() > 0;
}

SIZE CListUI::LayoutChildren(RECT inner, SIZE)
{
    // The header on top (only with columns), the rows below it.
    const int headerHeight = HeaderShown() ? std::min<int>(m_header->GetFixedHeight(), inner.bottom - inner.top) : 0;
    m_header->SetPos(RECT{inner.left, inner.top, headerHeight > 0 ? inner.right : inner.left, inner.top + headerHeight},
                     false);
    m_body->SetPos(RECT{inner.left, inner.top + headerHeight, inner.right, inner.bottom}, false);
    // The kept position is restored only after the body has its new rectangle, then cleared so it
    // applies once.
    if (m_keptScroll.cy >= 0) {
        const SIZE kept = m_keptScroll;
        m_keptScroll = SIZE{0, -1};
        m_body->SetScrollPos(kept);
    }
    // The header is placed and the column extents rebuilt before a pending row is scrolled into
    // view, since that scroll places them again.
    PlaceHeader();
    if (m_pendingVisible >= 0) {
        const int index = m_pendingVisible;
        m_pendingVisible = -1;
        EnsureVisible(index);
    }
    return SIZE{inner.right - inner.left, inner.bottom - inner.top};
}

void CListUI::PlaceHeader()
{
    const RECT body = m_body->GetPos();
    const int scrollX = m_body->GetScrollPos().cx;
    // The column extents are rebuilt on every call.
    m_info.columns.clear();
    if (HeaderShown()) {
        RECT rc = m_header->GetPos();
        const int width = std::max<int>(rc.right - rc.left, m_header->GetColumnsWidth());
        // The header is shifted left by the body's horizontal scroll and is at least as wide as
        // its columns. It is moved, and the list repainted, only when that changes.
        const int left = m_rcItem.left + m_inset.left - scrollX;
        if (rc.left != left || rc.right - rc.left != width) {
            rc.left = left;
            rc.right = left + width;
            m_header->SetPos(rc, false);
            Invalidate();
        }
        for (int i = 0, n = m_header->GetChildCount(); i < n; ++i) {
            const CControlUI* column = m_header->GetChildAt(i);
            // Visible column items give their own left and right edges, which rows use as cell
            // bounds.
            if (column->IsOwnVisible())
                m_info.columns.emplace_back(column->GetPos().left, column->GetPos().right);
        }
        return;
    }
    // A hidden header still gives the column widths; a column without one takes the rest.
    int x = body.left - scrollX;
    for (int i = 0, n = m_header->GetChildCount(); i < n; ++i) {
        const CControlUI* column = m_header->GetChildAt(i);
        if (!column->IsOwnVisible())
            continue;
        // A column without a fixed width takes the rest of the body. With the body at 0 to 500 and
        // widths 120 and 0, the extents are 0 to 120 and 120 to 500.
        const int width = column->GetFixedWidth() > 0 ? column->GetFixedWidth() : std::max<int>(body.right - x, 0);
        m_info.columns.emplace_back(x, x + width);
        x += width;
    }
}

void CListUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    // Item attributes are checked first; other names go to the header, the body or the base
    // layout.
    if (m_info.SetAttribute(name, value)) {
        Invalidate();
    } else if (name == L"header") {
        // The header is visible for any value except "hidden" and "false".
        m_header->SetVisible(value != L"hidden" && value != L"false");
    } else if (name == L"headerbkimage") {
        m_header->SetBkImage(value);
    } else if (name == L"vscrollbar") {
        // Each scrollbar attribute keeps the other axis as it is.
        m_body->EnableScrollBar(ParseBool(value), m_body->GetHorizontalScrollBar() != nullptr);
    } else if (name == L"hscrollbar") {
        m_body->EnableScrollBar(m_body->GetVerticalScrollBar() != nullptr, ParseBool(value));
    } else if (name == L"vscrollbarstyle" || name == L"hscrollbarstyle" || name == L"scrollstepsize") {
        m_body->SetAttribute(name, value);
    } else if (name == L"childpadding") {
        m_body->SetChildPadding(ParseInt(value));
    } else {
        CVerticalLayoutUI::SetAttribute(name, value);
    }
}

void CListUI::HandleEvent(UiEvent& event)
{
    if (event.type == UiEventType::KeyDown && IsEnabled() && GetCount() > 0) {
        int target = -1;
        switch (event.key) {
        case VK_UP:
            // With nothing selected (-1), both Up and Down select row 0. At the first or last row
            // the index does not change, and SelectItem then does nothing.
            target = std::max(m_curSel - 1, 0);
            break;
        case VK_DOWN:
            target = std::min(m_curSel + 1, GetCount() - 1);
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = GetCount() - 1;
            break;
        default:
            break;
        }
        // Only these four keys are consumed; every other key, and every key in a disabled or empty
        // list, goes to the base handler.
        if (target >= 0) {
            event.handled = true;
            SelectItem(target, true, true);
            return;
        }
    }
    CVerticalLayoutUI::HandleEvent(event);
}

}  // namespace DuiLib
