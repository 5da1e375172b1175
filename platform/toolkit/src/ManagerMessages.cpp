// The host window's messages, each to the part of the manager that handles it,
// and the events the controls are given.

#include "duilib/Manager.h"

#include <windowsx.h>

namespace DuiLib {

// ---- input ----------------------------------------------------------------------------------------

bool WindowUiManager::Deliver(CControlUI* control, UiEventType type, POINT pt, WPARAM wParam, LPARAM lParam,
                              WORD keyState)
{
    if (!control)
        return false;
    // Deliver fills one UiEvent with the sender, the current tick count, the point and the raw
    // message words, so every handler sees the same fields whatever the message.
    UiEvent event;
    event.type = type;
    event.sender = control;
    event.timestamp = GetTickCount();
    event.point = pt;
    event.wParam = wParam;
    event.lParam = lParam;
    event.keyState = keyState;
    // For KeyDown, KeyUp and Char, wParam is also copied into key as a wchar_t, so a key code or
    // character arrives there cut to 16 bits.
    if (type == UiEventType::KeyDown || type == UiEventType::KeyUp || type == UiEventType::Char)
        event.key = static_cast<wchar_t>(wParam);
    // The return value is the handled flag that the control's HandleEvent left on the event, so a
    // handler reports that it consumed the event by setting that flag.
    control->HandleEvent(event);
    return event.handled;
}

// A true return means the manager took the message and result holds its value; false leaves the
// message unhandled, and the right-button-up case relies on this to let the default procedure run.
bool WindowUiManager::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // result starts at 0, so every false return, and each true return that does not set result,
    // leaves 0.
    result = 0;
    if (m_destroying || !m_hwnd)
        return false;
    // The point is read as signed values from lParam for every message. For client messages it is
    // in client coordinates. For WM_NCHITTEST it is in screen coordinates, and HitTest converts
    // it.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // A change of shown controls is laid out at the next paint, but input may
    // come first (a quick click on a panel just opened): hit tests need the
    // positions of what is shown now.
    if (m_root && (m_updateNeeded || m_root->IsUpdateNeeded()) &&
        ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_NCHITTEST || message == WM_SETCURSOR ||
         message == WM_CONTEXTMENU))
        UpdateLayout();
    switch (message) {
    // Reporting the background as erased (1) keeps the default erase from drawing under the
    // double-buffered paint, which covers the whole update area itself.
    case WM_ERASEBKGND:
        if (!m_root)
            return false;
        result = 1;
        return true;
    case WM_PAINT:
        if (!m_root)
            return false;
        Paint();
        return true;
    // There is no BeginPaint here, so layout is brought up to date first and the whole client area
    // is drawn into the DC passed in wParam.
    case WM_PRINTCLIENT: {
        if (!m_root)
            return false;
        UpdateLayout();
        RECT client{};
        GetClientRect(m_hwnd, &client);
        PaintInto(reinterpret_cast<HDC>(wParam), client);
        return true;
    }
    // A resize marks the root for layout and lays it out at once. The round-corner region is then
    // rebuilt for the new window size, and false lets default handling go on.
    case WM_SIZE:
        if (m_root) {
            m_root->NeedUpdate();
            UpdateLayout();
        }
        ApplyRoundCorner();
        return false;
    case WM_GETMINMAXINFO:
        ApplyMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return false;
    // HitTest returns 0 off the size box and the caption band, and 0 falls through to the default
    // hit test.
    case WM_NCHITTEST:
        if (LRESULT hit = HitTest(pt)) {
            result = hit;
            return true;
        }
        return false;
    case WM_TIMER:
        return OnTimer(wParam);
    case WM_MOUSEMOVE:
        OnMouseMove(pt, wParam);
        return true;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return false;
    case WM_MOUSEHOVER:
        OnMouseHover(pt);
        return true;
    case WM_LBUTTONDOWN:
        return OnButtonDown(UiEventType::ButtonDown, pt, wParam);
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(UiEventType::DoubleClick, pt, wParam);
    case WM_LBUTTONUP:
        return OnButtonUp(pt, wParam);
    case WM_RBUTTONDOWN:
    // A right double-click is handled as a second RightButtonDown.
    case WM_RBUTTONDBLCLK:
        return OnRightButton(UiEventType::RightButtonDown, pt, wParam);
    case WM_RBUTTONUP:
        // The default procedure turns this into WM_CONTEXTMENU.
        OnRightButton(UiEventType::RightButtonUp, pt, wParam);
        return false;
    case WM_CONTEXTMENU:
        return OnContextMenu(lParam);
    case WM_MOUSEWHEEL:
        return OnMouseWheel(wParam, lParam);
    case WM_SETCURSOR:
        if (OnSetCursor(lParam)) {
            result = TRUE;
            return true;
        }
        return false;
    case WM_CAPTURECHANGED:
        // lParam names the window that gains capture. If another window takes it while a control
        // is pressed, the pressed control is cleared before it gets CaptureLost, so a later
        // button-up finds nothing pressed.
        if (m_pushed && reinterpret_cast<HWND>(lParam) != m_hwnd) {
            CControlUI* pushed = m_pushed;
            m_pushed = nullptr;
            Deliver(pushed, UiEventType::CaptureLost, POINT{});
        }
        return false;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_CHAR:
        // Keys and IME messages go to OnKey, which sets result itself.
        return OnKey(message, wParam, lParam, result);
    case WM_SETFOCUS:
        OnWindowFocus(true);
        return false;
    case WM_KILLFOCUS:
        OnWindowFocus(false);
        return false;
    case WM_DESTROY:
        ReleaseWindowResources();
        return false;
    default:
        return false;
    }
}

}  // namespace DuiLib
