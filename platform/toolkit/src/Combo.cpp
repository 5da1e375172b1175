/*
 * Implements a combo whose items are children of the container but take no space in it and are
 * drawn only in a pop-up. Opening makes a ComboDropWindow that fills a vertical list with one
 * ComboDropRowUI per item, and each row paints the item at its index with the combo's ListInfo.
 * Choosing a row, by click or Return, closes the pop-up and calls OnDropChoice, which selects the
 * item and sends "itemselect". Every destruction of the pop-up reaches OnDropClosed, which clears
 * m_dropped. Inserting or removing items closes the pop-up first, so rows never refer to moved
 * indices.
 */
#include "duilib/Combo.h"

#include <algorithm>
#include <memory>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"
#include "DropDown.h"
#include "ListRows.h"

namespace DuiLib {

// ---- the drop-down -----------------------------------------------------------------------

// A row of the drop-down: draws item index of the combo with the combo's
// look and fonts; the item itself stays in the combo.
class ComboDropRowUI : public CControlUI {
public:
    // The row takes the item's estimated height as its fixed height.
    ComboDropRowUI(CComboUI& combo, ComboDropWindow& window, int index, int height)
        : m_combo(combo), m_window(window), m_index(index)
    {
        m_fixed.cy = height;
    }

    int Index() const { return m_index; }
    void HandleEvent(UiEvent& event) override;
    void PaintBkColor(HDC hdc) override;
    void PaintText(HDC hdc) override;

private:
    bool Highlighted() const;
    CControlUI* Item() const { return m_combo.GetItemAt(m_index); }

    CComboUI& m_combo;
    ComboDropWindow& m_window;
    int m_index;
    bool m_pressed = false;
};

class ComboDropWindow : public DropDownWindow {
public:
    explicit ComboDropWindow(CComboUI& combo) : m_combo(combo) {}

    const wchar_t* WindowClassName() const override { return L"DuiLibComboDrop"; }

    bool Open();
    // The row chosen: the pop-up closes, then the combo selects (and notifies).
    void Choose(int index)
    {
        // The combo is held in a local so nothing after Close reads a member of this window. The
        // pop-up closes before "itemselect" handlers run.
        CComboUI& combo = m_combo;
        Close();
        combo.OnDropChoice(index);  // may delete this window object: nothing after this
    }
    int KeyIndex() const { return m_keyIndex; }
    WindowUiManager& Manager() { return m_manager; }

    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void MoveKeyIndex(int step);

    CComboUI& m_combo;
    WindowUiManager m_manager;
    CVerticalLayoutUI* m_rows = nullptr;
    int m_keyIndex = -1;
};

// A row under the mouse wins. The keyboard row shows only while the mouse is over no row.
bool ComboDropRowUI::Highlighted() const
{
    WindowUiManager* manager = GetManager();
    CControlUI* hot = manager ? manager->GetHotControl() : nullptr;
    if (hot)
        return hot == this;
    return m_window.KeyIndex() == m_index;
}

void ComboDropRowUI::HandleEvent(UiEvent& event)
{
    CControlUI* item = Item();
    const bool usable = item && item->IsEnabled();
    switch (event.type) {
    case UiEventType::MouseEnter:
    case UiEventType::MouseLeave:
        Invalidate();
        return;
    case UiEventType::ButtonDown:
    case UiEventType::DoubleClick:
        // A press counts only on an enabled item. A double click is taken as a press, so a quick
        // second click still chooses.
        m_pressed = usable;
        event.handled = true;
        return;
    case UiEventType::ButtonUp:
        event.handled = true;
        // A choice needs both the press and the release on this row. Releasing elsewhere just
        // drops the press.
        if (m_pressed && usable && PtInRect(&m_rcItem, event.point)) {
            m_pressed = false;
            m_window.Choose(m_index);  // may delete this row: nothing after this
            return;
        }
        m_pressed = false;
        return;
    default:
        CControlUI::HandleEvent(event);
    }
}

void ComboDropRowUI::PaintBkColor(HDC hdc)
{
    const ListInfo& info = m_combo.GetListInfo();
    CControlUI* item = Item();
    DWORD colour = info.bkColor;
    // Precedence runs disabled, then highlighted, then selected. A zero disabled colour keeps the
    // normal background.
    if (item && !item->IsEnabled())
        colour = info.disabledBkColor ? info.disabledBkColor : colour;
    else if (Highlighted())
        colour = info.hotBkColor;
    else if (m_index == m_combo.GetCurSel())
        colour = info.selectedBkColor;
    Render::FillColour(hdc, m_rcItem, colour);
}

void ComboDropRowUI::PaintText(HDC hdc)
{
    CControlUI* item = Item();
    WindowUiManager* fonts = m_combo.GetManager();
    if (!item || !fonts)
        return;
    const ListInfo& info = m_combo.GetListInfo();
    // A zero colour counts as unset and falls back to the combo manager's defaults. Rows are drawn
    // with the combo's fonts, not the pop-up's.
    DWORD colour = info.textColor ? info.textColor : fonts->GetDefaultFontColor();
    if (!item->IsEnabled())
        colour = info.disabledTextColor ? info.disabledTextColor : fonts->GetDefaultDisabledColor();
    else if (Highlighted() && info.hotTextColor)
        colour = info.hotTextColor;
    else if (m_index == m_combo.GetCurSel() && info.selectedTextColor)
        colour = info.selectedTextColor;
    const RECT rc{m_rcItem.left + info.textPadding.left, m_rcItem.top + info.textPadding.top,
                  m_rcItem.right - info.textPadding.right, m_rcItem.bottom - info.textPadding.bottom};
    if (info.showHtml)
        Render::DrawHtmlText(hdc, fonts, rc, item->GetText(), colour, info.font, info.textStyle);
    else
        Render::DrawText(hdc, fonts, rc, item->GetText(), colour, info.font, info.textStyle);
}

bool ComboDropWindow::Open()
{
    WindowUiManager* owner = m_combo.GetManager();
    HWND host = owner ? owner->GetBoundWindowHandle() : nullptr;
    // With no host window or no items, nothing opens and m_dropped stays false.
    if (!host || m_combo.GetCount() == 0)
        return false;
    m_keyIndex = m_combo.GetCurSel();
    int rowsHeight = 0;
    for (int i = 0; i < m_combo.GetCount(); ++i)
        rowsHeight += std::max<int>(m_combo.GetItemAt(i)->EstimateSize(SIZE{}).cy, 1);
    const RECT& rc = m_combo.GetPos();
    const SIZE box = m_combo.GetDropBoxSize();
    const int width = box.cx > 0 ? box.cx : rc.right - rc.left;
    // The height is capped at the rows plus 2 for the 1-pixel border. Three 20-pixel rows give
    // min(150, 62) = 62, and ten such rows give 150 with the rows scrolling.
    const int height = std::min<int>(box.cy > 0 ? box.cy : 150, rowsHeight + 2);
    POINT origin{rc.left, rc.bottom};
    ClientToScreen(host, &origin);
    // Below the combo, or above it when the screen ends first.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // Flipped above, the pop-up moves up by its height plus the combo's height. With a 24-pixel
    // combo and a 150-pixel pop-up, y drops by 174, so its bottom meets the combo's top.
    if (GetMonitorInfoW(MonitorFromWindow(host, MONITOR_DEFAULTTONEAREST), &monitor) &&
        origin.y + height > monitor.rcWork.bottom)
        origin.y -= height + (rc.bottom - rc.top);
    if (!CreateNativeWindow(host, L"", WS_POPUP | WS_CLIPSIBLINGS, WS_EX_TOOLWINDOW, origin.x, origin.y, width, height))
        return false;
    // Focus goes to the pop-up so that it gets the keys, and losing focus later closes it.
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    ::SetFocus(m_hWnd);
    return true;
}

void ComboDropWindow::MoveKeyIndex(int step)
{
    const int count = m_combo.GetCount();
    if (count == 0 || !m_rows)
        return;
    // With no keyboard row, Down starts before the first item and lands on 0, and Up starts past
    // the last and lands on count-1.
    int index = m_keyIndex < 0 ? (step > 0 ? -1 : count) : m_keyIndex;
    // Disabled items are skipped, for at most count steps. With step 0, as from WM_CREATE, the
    // index stays put and only the scrolling below happens.
    for (int tries = 0; tries < count; ++tries) {
        index = std::clamp(index + step, 0, count - 1);
        if (CControlUI* item = m_combo.GetItemAt(index); item && item->IsEnabled())
            break;
    }
    m_keyIndex = index;
    // Keep the row in view.
    if (CControlUI* row = m_rows->GetItemAt(index)) {
        const RECT view = m_rows->GetPos();
        const RECT& r = row->GetPos();
        SIZE pos = m_rows->GetScrollPos();
        // Keeps a 1-pixel border margin. With view top 100 and row top 80, the scroll position
        // goes up by 21.
        if (r.top < view.top + 1)
            pos.cy -= view.top + 1 - r.top;
        else if (r.bottom > view.bottom - 1)
            pos.cy += r.bottom - (view.bottom - 1);
        m_rows->SetScrollPos(pos);
    }
    m_rows->Invalidate();
}

LRESULT ComboDropWindow::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        m_manager.BindToWindow(m_hWnd);
        auto rows = std::make_unique<CVerticalLayoutUI>();
        m_rows = rows.get();
        m_rows->SetBkColor(0xFFFFFFFF);
        m_rows->SetBorderColor(0xFFBFC4CA);
        m_rows->SetBorderSize(1);
        m_rows->SetInset(RECT{1, 1, 1, 1});
        // The scroll step becomes the last item's height, or 20 when there are no items.
        int step = 20;
        for (int i = 0; i < m_combo.GetCount(); ++i) {
            const int height = std::max<int>(m_combo.GetItemAt(i)->EstimateSize(SIZE{}).cy, 1);
            step = height;
            auto row = std::make_unique<ComboDropRowUI>(m_combo, *this, i, height);
            // Hidden items still get a hidden row, so row index and item index stay equal.
            row->SetVisible(m_combo.GetItemAt(i)->IsOwnVisible());
            m_rows->Add(std::move(row));
        }
        m_rows->SetAttribute(L"scrollstepsize", std::to_wstring(step));
        m_rows->EnableScrollBar(true);
        m_manager.AttachRootControl(std::move(rows));
        // Brings the current selection into view on opening.
        if (m_keyIndex >= 0)
            MoveKeyIndex(0);
        return 0;
    }
    // Clicking the pop-up does not activate it, so the host window stays active.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_KILLFOCUS:
        // Focus moving to another window closes the pop-up. The close is posted, so the window
        // goes after this message is done.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        break;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_ESCAPE:
        case VK_TAB:
            Close();
            return 0;
        case VK_UP:
        case VK_DOWN:
            MoveKeyIndex(wParam == VK_UP ? -1 : 1);
            return 0;
        case VK_RETURN:
            if (m_keyIndex >= 0)
                Choose(m_keyIndex);  // may delete this object: nothing after this
            else
                Close();
            return 0;
        default:
            break;
        }
        break;
    case WM_DESTROY: {
        LRESULT result = 0;
        // The manager sees WM_DESTROY before m_rows is cleared and the combo is told.
        m_manager.HandleWindowMessage(message, wParam, lParam, result);
        m_rows = nullptr;
        // Every way of closing ends here, including Escape, losing focus, a choice, or
        // CloseDropDown.
        m_combo.OnDropClosed();
        return 0;
    }
    default:
        break;
    }
    LRESULT result = 0;
    if (m_manager.HandleWindowMessage(message, wParam, lParam, result))
        return result;
    return CallOriginalWindowProc(message, wParam, lParam);
}

// ---- CComboUI ------------------------------------------------------------------------------

CComboUI::CComboUI()
{
    m_info.textPadding = RECT{6, 0, 6, 0};
    m_info.hotBkColor = 0xFFE9F5FF;
    m_info.selectedBkColor = 0xFFD4EBFF;
}

CComboUI::~CComboUI()
{
    // The pop-up holds a reference to this combo, so it is deleted while the combo is still whole.
    m_drop.reset();
}

const wchar_t* CComboUI::GetClass() const
{
    return L"Combo";
}

void* CComboUI::GetInterface(std::wstring_view name)
{
    return name == L"Combo" ? this : CContainerUI::GetInterface(name);
}

UINT CComboUI::GetControlFlags() const
{
    // A disabled combo leaves the tab order but still takes input.
    return IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_INPUT : UIFLAG_INPUT;
}

bool CComboUI::InsertAt(CControlUI* control, int index)
{
    if (!CContainerUI::InsertAt(control, index))
        return false;
    CloseDropDown();
    AdoptListItem(*this, *this, m_curSel, index);
    return true;
}

bool CComboUI::RemoveAt(int index)
{
    // The index is checked first, so a bad index leaves the drop-down open.
    if (!GetItemAt(index))
        return false;
    CloseDropDown();
    if (!CContainerUI::RemoveAt(index))
        return false;
    // Keeps the selection on the same item. With selection 3, removing 1 gives 2, and removing 3
    // gives -1.
    if (m_curSel == index)
        m_curSel = -1;
    else if (m_curSel > index)
        --m_curSel;
    ReindexListItems(*this, index);
    Invalidate();
    return true;
}

void CComboUI::RemoveAll()
{
    CloseDropDown();
    m_curSel = -1;
    m_textFromCode = false;
    m_shownText.clear();
    CContainerUI::RemoveAll();
    Invalidate();
}

bool CComboUI::SelectItem(int index, bool takeFocus, bool notify)
{
    if (index < 0 || index >= GetCount())
        return false;
    // Reselecting the current item does nothing and sends no notification. When code has set the
    // text, it clears that text and notifies.
    if (index == m_curSel && !m_textFromCode)
        return true;
    const int old = m_curSel;
    MoveListSelection(*this, old, index);
    m_curSel = index;
    m_textFromCode = false;
    Invalidate();
    // SetFocus may run handlers that delete the combo, so the notification goes out only if the
    // combo still exists.
    const std::weak_ptr<void> life = WatchLife();
    if (takeFocus && IsVisible() && IsEnabled())
        SetFocus();
    // wParam carries the new index and lParam the old one, which is -1 when nothing was selected.
    if (!life.expired() && notify && m_manager)
        m_manager->SendNotify(this, L"itemselect", static_cast<WPARAM>(index), static_cast<LPARAM>(old));
    return true;
}

std::wstring CComboUI::GetText() const
{
    // Text set by code is shown until a selection replaces it. With neither, the text is empty.
    if (m_textFromCode)
        return m_shownText;
    CControlUI* item = GetItemAt(m_curSel);
    return item ? item->GetText() : std::wstring();
}

void CComboUI::SetText(std::wstring_view text)
{
    m_shownText.assign(text);
    m_textFromCode = true;
    Invalidate();
}

void CComboUI::SetInternVisible(bool visible)
{
    m_internVisible = visible;
    if (!visible)
        CloseDropDown();
}

bool CComboUI::ShowDropDown()
{
    // Refuses while already dropped, hidden, disabled, or hidden by a container.
    if (m_dropped || !IsVisible() || !IsEnabled() || !m_internVisible)
        return false;
    // One pop-up object is made on the first opening and reused afterwards.
    if (!m_drop)
        m_drop = std::make_unique<ComboDropWindow>(*this);
    m_dropped = m_drop->Open();
    Invalidate();
    return m_dropped;
}

void CComboUI::CloseDropDown()
{
    // m_dropped is cleared at once even though the window goes later, and OnDropClosed clears it
    // again.
    if (m_drop)
        m_drop->Close();
    m_dropped = false;
}

HWND CComboUI::GetDropDownWindow() const
{
    // Null when closed or when the native window is gone.
    return m_dropped && m_drop && IsWindow(m_drop->GetHWND()) ? m_drop->GetHWND() : nullptr;
}

void CComboUI::OnDropChoice(int index)
{
    // The receiver of "itemselect" may delete this combo: nothing after this.
    SelectItem(index, false, true);
}

void CComboUI::OnDropClosed()
{
    m_dropped = false;
    Invalidate();
}

void CComboUI::SetTextPadding(RECT padding)
{
    m_textPadding = padding;
    Invalidate();
}

void CComboUI::SetNormalImage(std::wstring_view image)
{
    m_normalImage.assign(image);
    Invalidate();
}

void CComboUI::SetHotImage(std::wstring_view image)
{
    m_hotImage.assign(image);
    Invalidate();
}

void CComboUI::SetPushedImage(std::wstring_view image)
{
    m_pushedImage.assign(image);
    Invalidate();
}

void CComboUI::SetDisabledImage(std::wstring_view image)
{
    m_disabledImage.assign(image);
    Invalidate();
}

void CComboUI::SetVisible(bool visible)
{
    if (!visible)
        CloseDropDown();
    CContainerUI::SetVisible(visible);
}

void CComboUI::SetEnabled(bool enabled)
{
    if (!enabled)
        CloseDropDown();
    CContainerUI::SetEnabled(enabled);
}

void CComboUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (m_info.SetAttribute(name, value))
        Invalidate();
    else if (name == L"dropboxsize")
        SetDropBoxSize(ParseSize(value));
    else if (name == L"textpadding")
        SetTextPadding(ParseRect(value));
    else if (name == L"normalimage")
        SetNormalImage(value);
    else if (name == L"hotimage")
        SetHotImage(value);
    else if (name == L"pushedimage")
        SetPushedImage(value);
    else if (name == L"disabledimage")
        SetDisabledImage(value);
    else if (name == L"font")
        m_font = ParseInt(value, -1);
    else if (name == L"textcolor")
        m_textColor = ParseColour(value);
    else if (name == L"disabledtextcolor")
        m_disabledTextColor = ParseColour(value);
    else
        CContainerUI::SetAttribute(name, value);
}

void CComboUI::HandleEvent(UiEvent& event)
{
    switch (event.type) {
    case UiEventType::ButtonDown:
    case UiEventType::DoubleClick:
        if (!IsEnabled())
            break;
        event.handled = true;
        if (m_dropped)
            CloseDropDown();
        else
            ShowDropDown();
        return;
    case UiEventType::MouseEnter:
        m_hot = IsEnabled();
        Invalidate();
        return;
    case UiEventType::MouseLeave:
        m_hot = false;
        Invalidate();
        return;
    case UiEventType::KeyDown:
        if (!IsEnabled())
            break;
        // F4 or Alt+Down opens the drop-down. GetKeyState is negative while the key is held.
        if (event.key == VK_F4 || (event.key == VK_DOWN && GetKeyState(VK_MENU) < 0)) {
            event.handled = true;
            ShowDropDown();
            return;
        }
        if (event.key == VK_UP || event.key == VK_DOWN) {
            event.handled = true;
            const int next = m_curSel + (event.key == VK_UP ? -1 : 1);
            // With no selection, Down gives 0 and Up clamps to 0. With no items, the clamp gives
            // 0, which SelectItem rejects.
            SelectItem(std::clamp(next, 0, std::max(GetCount() - 1, 0)), false, true);
            return;
        }
        break;
    case UiEventType::ScrollWheel:
        if (!IsEnabled() || GetCount() == 0)
            break;
        event.handled = true;
        {
            // A positive wheel delta, rolled away from the user, moves up one item.
            const int delta = static_cast<int>(static_cast<LONG_PTR>(event.wParam));
            const int next = std::clamp(m_curSel + (delta > 0 ? -1 : 1), 0, GetCount() - 1);
            SelectItem(next, false, true);
        }
        return;
    default:
        break;
    }
    CContainerUI::HandleEvent(event);
}

// The combo reports no content size and places no items.
SIZE CComboUI::LayoutChildren(RECT, SIZE)
{
    // The items are drawn in the drop-down, not inside the combo.
    return SIZE{0, 0};
}

CControlUI* CComboUI::FindControlAt(POINT pt)
{
    // Hit tests stop at the combo and never reach its items, so clicks land on the combo itself.
    return CControlUI::FindControlAt(pt);
}

void CComboUI::DoPaint(HDC hdc, const RECT& rcPaint)
{
    // Paints only the combo, never its children.
    CControlUI::DoPaint(hdc, rcPaint);
}

bool CComboUI::DrawsOwnArrow() const
{
    return m_normalImage.empty();
}

void CComboUI::PaintStatusImage(HDC hdc)
{
    // The image is chosen in order: disabled, then dropped (pushed), then hot or dropped, then
    // normal. A state whose image is empty falls back to the normal image.
    const std::wstring* image = &m_normalImage;
    if (!IsEnabled() && !m_disabledImage.empty())
        image = &m_disabledImage;
    else if (m_dropped && !m_pushedImage.empty())
        image = &m_pushedImage;
    else if ((m_hot || m_dropped) && !m_hotImage.empty())
        image = &m_hotImage;
    if (!image->empty()) {
        DrawImage(hdc, *image);
        return;
    }
    // With no image, a chevron is drawn, grey when disabled, blue when hot or dropped, and dark
    // grey otherwise.
    DrawDropChevron(hdc, m_rcItem, 12, !IsEnabled() ? 0xFFBDBDBD : (m_hot || m_dropped) ? 0xFF179FF5 : 0xFF707070);
}

void CComboUI::PaintText(HDC hdc)
{
    const std::wstring text = GetText();
    if (text.empty())
        return;
    RECT rc{m_rcItem.left + m_textPadding.left, m_rcItem.top + m_textPadding.top, m_rcItem.right - m_textPadding.right,
            m_rcItem.bottom - m_textPadding.bottom};
    if (DrawsOwnArrow())
        rc.right = std::max<LONG>(rc.left, std::min<LONG>(rc.right, m_rcItem.right - 22));
    // Colours and font set on the combo win over those in the list info.
    const DWORD normal = m_textColor ? m_textColor : m_info.textColor;
    const DWORD colour =
        ResolveTextColour(normal, m_disabledTextColor ? m_disabledTextColor : m_info.disabledTextColor);
    const int font = m_font >= 0 ? m_font : m_info.font;
    Render::DrawText(hdc, m_manager, rc, text, colour, font, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
}

}  // namespace DuiLib
