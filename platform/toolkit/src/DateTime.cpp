/*
 * Shows a date as text and lets the user pick a new one from a month calendar that drops down
 * under it. CDateTimeUI keeps the value in m_time and shows it as year-month-day text. A click, or
 * Space, Enter or F4, creates a DatePickWindow once and opens it. The pop-up hosts a native month
 * calendar set to the current date. A selection closes the pop-up and hands the date back through
 * OnDatePicked, which updates the text and sends "valuechanged" when the day differs; leaving the
 * pop-up or pressing Escape closes it with no change.
 */
#include "duilib/DateTime.h"

#include <commctrl.h>

#include <cstdio>
#include <memory>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"
#include "CommonControls.h"
#include "DropDown.h"

namespace DuiLib {

// The calendar that drops down under a date box: a native month calendar in
// a pop-up that closes when it is left.
class DatePickWindow : public DropDownWindow {
public:
    explicit DatePickWindow(CDateTimeUI& owner) : m_owner(owner) {}

    const wchar_t* WindowClassName() const override { return L"DuiLibDatePick"; }

    // Returns false when the control has no manager, the manager has no window, or the pop-up
    // cannot be made; in each case nothing is shown.
    bool Open()
    {
        WindowUiManager* manager = m_owner.GetManager();
        HWND host = manager ? manager->GetBoundWindowHandle() : nullptr;
        if (!host)
            return false;
        // Without the classes the window below is not made, which says so.
        LoadCommonControlClasses(ICC_DATE_CLASSES);
        // Placed at the control's bottom-left corner. The control's rectangle is in the host's
        // client coordinates, but a pop-up is positioned in screen coordinates.
        POINT origin{m_owner.GetPos().left, m_owner.GetPos().bottom};
        ClientToScreen(host, &origin);
        // The size here is only a first size; WM_CREATE resizes the pop-up to what the calendar
        // needs.
        if (!CreateNativeWindow(host, L"", WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW, origin.x, origin.y, 240, 180))
            return false;
        ShowWindow(m_hWnd, SW_SHOWNORMAL);
        if (m_calendar)
            ::SetFocus(m_calendar);
        return true;
    }

    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CREATE: {
            // Returning -1 from WM_CREATE makes creation of the pop-up fail, so Open returns false
            // when the calendar cannot be made.
            m_calendar = CreateWindowExW(0, MONTHCAL_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 180, m_hWnd,
                                         nullptr, WindowUiManager::GetInstance(), nullptr);
            if (!m_calendar)
                return -1;
            SYSTEMTIME date = m_owner.GetTime();
            SendMessageW(m_calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date));
            // The pop-up takes the calendar's own size.
            RECT fit{};
            // Resized only when the calendar reports a usable size; otherwise the pop-up keeps 240
            // by 180. AdjustWindowRectEx adds the border, so the calendar fills the client area
            // exactly.
            if (SendMessageW(m_calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&fit)) && fit.right > 0) {
                SetWindowPos(m_calendar, nullptr, 0, 0, fit.right, fit.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
                RECT frame{0, 0, fit.right, fit.bottom};
                AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
                SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return 0;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header && header->code == MCN_SELECT) {
                // The date and the owner are taken into locals first, so nothing after Close reads
                // the notification or this object's members.
                const SYSTEMTIME date = reinterpret_cast<const NMSELCHANGE*>(lParam)->stSelStart;
                CDateTimeUI& owner = m_owner;
                Close();
                owner.OnDatePicked(date);  // may delete this object: nothing after this
                return 0;
            }
            break;
        }
        case WM_ACTIVATE:
            // Posted rather than closed at once, so the window is destroyed after the activation
            // change is delivered, not in the middle of it.
            if (LOWORD(wParam) == WA_INACTIVE)
                PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
            break;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                Close();
                return 0;
            }
            break;
        case WM_DESTROY:
            // Cleared so that Open never uses the handle of a destroyed calendar.
            m_calendar = nullptr;
            break;
        default:
            break;
        }
        return CallOriginalWindowProc(message, wParam, lParam);
    }

private:
    // The control that owns this pop-up through m_picker; both the starting date and the picked
    // one go through it.
    CDateTimeUI& m_owner;
    HWND m_calendar = nullptr;
};

CDateTimeUI::CDateTimeUI()
{
    // Starts at today's local date. The right text padding leaves room for the chevron, which is
    // drawn 11 pixels in from the right edge.
    GetLocalTime(&m_time);
    m_textPadding = RECT{6, 0, 22, 0};
    UpdateText();
}

CDateTimeUI::~CDateTimeUI() = default;

const wchar_t* CDateTimeUI::GetClass() const
{
    return L"DateTime";
}

void* CDateTimeUI::GetInterface(std::wstring_view name)
{
    return name == L"DateTime" ? this : CLabelUI::GetInterface(name);
}

UINT CDateTimeUI::GetControlFlags() const
{
    return IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_INPUT : UIFLAG_INPUT;
}

void CDateTimeUI::SetTime(const SYSTEMTIME& time)
{
    m_time = time;
    Invalidate();
}

void CDateTimeUI::UpdateText()
{
    // Each field is a WORD of at most five digits, so the text is at most 17 characters and fits
    // the buffer. Fields are zero-padded to four, two and two digits.
    wchar_t text[32];
    swprintf(text, 32, L"%04u-%02u-%02u", static_cast<unsigned>(m_time.wYear), static_cast<unsigned>(m_time.wMonth),
             static_cast<unsigned>(m_time.wDay));
    SetText(text);
}

bool CDateTimeUI::Activate()
{
    if (!CLabelUI::Activate())
        return false;
    // Made once and kept; each Open makes a new native window for the same object.
    if (!m_picker)
        m_picker = std::make_unique<DatePickWindow>(*this);
    return m_picker->Open();
}

HWND CDateTimeUI::GetPickerWindow() const
{
    // Null both before the first opening and once the pop-up's window is destroyed.
    return m_picker && IsWindow(m_picker->GetHWND()) ? m_picker->GetHWND() : nullptr;
}

void CDateTimeUI::OnDatePicked(const SYSTEMTIME& date)
{
    // Only the date fields are compared and copied; the hour, minute and other time fields in
    // m_time stay as they were. Picking the day already shown rewrites the text but sends no
    // notification.
    const bool changed = date.wYear != m_time.wYear || date.wMonth != m_time.wMonth || date.wDay != m_time.wDay;
    m_time.wYear = date.wYear;
    m_time.wMonth = date.wMonth;
    m_time.wDay = date.wDay;
    m_time.wDayOfWeek = date.wDayOfWeek;
    UpdateText();
    // The receiver may delete this control: nothing after this.
    if (changed && m_manager)
        m_manager->SendNotify(this, L"valuechanged");
}

void CDateTimeUI::HandleEvent(UiEvent& event)
{
    switch (event.type) {
    case UiEventType::ButtonDown:
    case UiEventType::DoubleClick:
        // A disabled control leaves the press to the base class. An enabled one takes it, and the
        // opening happens on release.
        if (!IsEnabled())
            break;
        event.handled = true;
        return;
    case UiEventType::ButtonUp:
        event.handled = true;
        // Released outside the control, the click is cancelled and nothing opens.
        if (PtInRect(&m_rcItem, event.point))
            Activate();
        return;
    case UiEventType::MouseEnter:
    case UiEventType::MouseLeave:
        // Only entering while enabled makes the control hot; leaving always clears it. The repaint
        // changes the chevron's colour.
        m_hot = event.type == UiEventType::MouseEnter && IsEnabled();
        Invalidate();
        return;
    case UiEventType::KeyDown:
        if (event.key == VK_SPACE || event.key == VK_RETURN || event.key == VK_F4) {
            event.handled = true;
            Activate();
            return;
        }
        break;
    default:
        break;
    }
    CLabelUI::HandleEvent(event);
}

void CDateTimeUI::PaintStatusImage(HDC hdc)
{
    if (!m_bkImage.empty())
        return;
    // The chevron takes one colour when disabled, another when hot, and a third otherwise.
    DrawDropChevron(hdc, m_rcItem, 11, !IsEnabled() ? 0xFFBDBDBD : m_hot ? 0xFF179FF5 : 0xFF707070);
}

void DrawDropChevron(HDC hdc, const RECT& rc, int rightInset, DWORD argb)
{
    // Example: rc.right 200 with rightInset 11 puts the tip at x 189 and the arms from x 185 to
    // 193, with the V four pixels tall around the vertical middle.
    const int cx = rc.right - rightInset;
    const int cy = (rc.top + rc.bottom) / 2;
    ScopedPen pen(CreatePen(PS_SOLID, 2, ToColorRef(argb)));
    ScopedSelection select(hdc, pen.Get());
    const POINT chevron[3] = {{cx - 4, cy - 2}, {cx, cy + 2}, {cx + 4, cy - 2}};
    Polyline(hdc, chevron, 3);
}

}  // namespace DuiLib
