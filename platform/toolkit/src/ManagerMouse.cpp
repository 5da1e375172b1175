// The mouse: the hot control, the pressed one that keeps the mouse, clicks,
// the right button and the context menu, the wheel and the cursor.

#include "duilib/Manager.h"

#include <windowsx.h>

#include <memory>

namespace DuiLib {

void WindowUiManager::TrackMouse()
{
    if (m_mouseTracking)
        return;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_HOVER, m_hwnd, HOVER_DEFAULT};
    m_mouseTracking = TrackMouseEvent(&track) != FALSE;
}

void WindowUiManager::UpdateHot(POINT pt)
{
    const std::weak_ptr<void> alive = m_life.Watch();
    CControlUI* hot = m_root ? m_root->FindControlAt(pt) : nullptr;
    if (hot == m_hot)
        return;
    HideTooltip();
    CControlUI* old = m_hot;
    m_hot = hot;
    if (old) {
        Deliver(old, UiEventType::MouseLeave, pt);
        if (alive.expired())
            return;
    }
    if (hot && m_hot == hot) {
        Deliver(hot, UiEventType::MouseEnter, pt);
        if (alive.expired())
            return;
        if (m_hot == hot && hot->IsEnabled())
            SendNotify(hot, L"mouseenter");
        if (alive.expired())
            return;
    }
    // Hover is reported once per arming: arm it again for the new control. A
    // call replaces the tracking the window had, so it asks for the leave too.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_HOVER, m_hwnd, HOVER_DEFAULT};
    m_mouseTracking = TrackMouseEvent(&track) != FALSE;
}

void WindowUiManager::OnMouseMove(POINT pt, WPARAM keys)
{
    TrackMouse();
    const std::weak_ptr<void> alive = m_life.Watch();
    // While a button is held the pressed control keeps the mouse.
    if (!m_pushed) {
        UpdateHot(pt);
        if (alive.expired())
            return;
    }
    CControlUI* target = m_pushed ? m_pushed : m_hot;
    Deliver(target, UiEventType::MouseMove, pt, 0, 0, static_cast<WORD>(keys));
}

void WindowUiManager::OnMouseLeave()
{
    m_mouseTracking = false;
    HideTooltip();
    if (m_pushed)
        return;
    if (CControlUI* old = m_hot) {
        m_hot = nullptr;
        POINT pt{};
        GetCursorPos(&pt);
        ScreenToClient(m_hwnd, &pt);
        Deliver(old, UiEventType::MouseLeave, pt);
    }
}

void WindowUiManager::OnMouseHover(POINT pt)
{
    if (!m_hot || m_pushed)
        return;
    ShowTooltip(m_hot, pt);
    Deliver(m_hot, UiEventType::MouseHover, pt);
}

bool WindowUiManager::OnButtonDown(UiEventType type, POINT pt, WPARAM keys)
{
    if (!m_root)
        return false;
    const std::weak_ptr<void> alive = m_life.Watch();
    HideTooltip();
    CControlUI* control = m_root->FindControlAt(pt);
    std::weak_ptr<void> life;
    if (control)
        life = control->WatchLife();
    if (::GetFocus() != m_hwnd) {
        m_focusByClick = true;
        ::SetFocus(m_hwnd);
        m_focusByClick = false;
        if (alive.expired())
            return true;
    }
    if (!control || life.expired())
        return false;
    if (CControlUI* target = FocusTargetFor(control)) {
        SetFocus(target);
        if (alive.expired() || life.expired())
            return true;
    }
    m_pushed = control;
    ::SetCapture(m_hwnd);
    Deliver(control, type, pt, 0, 0, static_cast<WORD>(keys));
    return true;
}

bool WindowUiManager::OnButtonUp(POINT pt, WPARAM keys)
{
    CControlUI* control = m_pushed;
    m_pushed = nullptr;
    const std::weak_ptr<void> alive = m_life.Watch();
    // The mouse is free before the release clicks: a click may open a modal
    // window or a message box, whose first click would come here otherwise.
    if (m_hwnd && ::GetCapture() == m_hwnd) {
        ::ReleaseCapture();
        if (alive.expired())
            return true;
    }
    if (control) {
        Deliver(control, UiEventType::ButtonUp, pt, 0, 0, static_cast<WORD>(keys));
        if (alive.expired())
            return true;
    }
    UpdateHot(pt);
    return control != nullptr;
}

bool WindowUiManager::OnRightButton(UiEventType type, POINT pt, WPARAM keys)
{
    CControlUI* control = m_root ? m_root->FindControlAt(pt) : nullptr;
    if (!control)
        return false;
    Deliver(control, type, pt, 0, 0, static_cast<WORD>(keys));
    return true;
}

bool WindowUiManager::OnContextMenu(LPARAM lParam)
{
    if (!m_root)
        return false;
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CControlUI* control = nullptr;
    if (pt.x == -1 && pt.y == -1) {
        // From the keyboard: the focused control, at its middle.
        control = m_focus;
        if (control) {
            const RECT& rc = control->GetPos();
            pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        }
    } else {
        ScreenToClient(m_hwnd, &pt);
        control = m_root->FindControlAt(pt);
    }
    if (!control)
        return false;
    return Deliver(control, UiEventType::ContextMenu, pt);
}

bool WindowUiManager::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(m_hwnd, &pt);
    CControlUI* control = m_root ? m_root->FindControlAt(pt) : nullptr;
    if (!control)
        return false;
    const short delta = GET_WHEEL_DELTA_WPARAM(wParam);
    return Deliver(control, UiEventType::ScrollWheel, pt, static_cast<WPARAM>(static_cast<LONG_PTR>(delta)), 0,
                   GET_KEYSTATE_WPARAM(wParam));
}

bool WindowUiManager::OnSetCursor(LPARAM lParam)
{
    if (LOWORD(lParam) != HTCLIENT || !m_root)
        return false;
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(m_hwnd, &pt);
    CControlUI* control = m_pushed ? m_pushed : m_root->FindControlAt(pt);
    if (!control)
        return false;
    return Deliver(control, UiEventType::SetCursor, pt);
}

}  // namespace DuiLib
