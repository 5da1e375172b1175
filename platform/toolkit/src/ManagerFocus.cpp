// Focus among the controls: setting it, the tab order, the control a click
// focuses, and the focus leaving and coming back with the window's.

#include "duilib/Manager.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace DuiLib {

// ---- focus ------------------------------------------------------------------------

void WindowUiManager::SetFocus(CControlUI* control)
{
    // Asking for the control that already has focus sends no kill or set notifications.
    if (control == m_focus)
        return;
    // Only a visible, enabled control of this manager may take focus; otherwise the current focus
    // stays. A null control just clears focus.
    if (control && (control->GetManager() != this || !control->IsVisible() || !control->IsEnabled()))
        return;
    // Handlers run by Deliver and SendNotify may destroy the manager or the new control; each step
    // checks these weak handles before going on.
    const std::weak_ptr<void> alive = m_life.Watch();
    std::weak_ptr<void> life;
    if (control)
        life = control->WatchLife();
    if (CControlUI* old = m_focus) {
        // Focus is cleared before the old control hears KillFocus, so calls made from its handlers
        // see no focused control.
        m_focus = nullptr;
        Deliver(old, UiEventType::KillFocus, POINT{});
        if (alive.expired())
            return;
        SendNotify(old, L"killfocus");
        if (alive.expired())
            return;
    }
    if (!control || life.expired())
        return;
    m_focus = control;
    // An explicit focus replaces the remembered one, so OnWindowFocus cannot restore a stale
    // control later.
    m_lastFocus = nullptr;
    // If the window lacks focus, it is taken first. m_focusByClick keeps OnWindowFocus from
    // restoring m_lastFocus meanwhile, and if a handler moved focus elsewhere this call gives way.
    if (m_hwnd && ::GetFocus() != m_hwnd && IsWindowVisible(m_hwnd)) {
        m_focusByClick = true;
        ::SetFocus(m_hwnd);
        m_focusByClick = false;
        if (alive.expired() || life.expired() || m_focus != control)
            return;
    }
    Deliver(control, UiEventType::SetFocus, POINT{});
    if (alive.expired() || life.expired())
        return;
    SendNotify(control, L"setfocus");
}

namespace {

bool IsTabStop(const CControlUI* control)
{
    return (control->GetControlFlags() & UIFLAG_TABSTOP) && control->IsEnabled() && control->IsKeyboardEnabled();
}

void CollectTabStops(CControlUI* control, std::vector<CControlUI*>& out)
{
    // A hidden control's whole subtree is skipped; parents come before children, which gives the
    // tab order.
    if (!control || !control->IsOwnVisible())
        return;
    if (IsTabStop(control))
        out.push_back(control);
    for (int i = 0, n = control->GetChildCount(); i < n; ++i)
        CollectTabStops(control->GetChildAt(i), out);
}

}  // namespace

bool WindowUiManager::SetNextTabControl(bool forward)
{
    std::vector<CControlUI*> stops;
    CollectTabStops(m_root.get(), stops);
    if (stops.empty())
        return false;
    const auto it = std::find(stops.begin(), stops.end(), m_focus);
    size_t next;
    if (it == stops.end())
        next = forward ? 0 : stops.size() - 1;
    else {
        const size_t index = static_cast<size_t>(it - stops.begin());
        // Wraps around: with 3 stops, forward from 2 gives 0, and backward from 0 gives (0+3-1)%3
        // = 2.
        next = forward ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size();
    }
    SetFocus(stops[next]);
    return true;
}

CControlUI* WindowUiManager::FocusTargetFor(CControlUI* control) const
{
    // Walks up from the clicked control to the nearest tab stop, or null if none.
    for (CControlUI* c = control; c; c = c->GetParent()) {
        if (IsTabStop(c))
            return c;
    }
    return nullptr;
}

void WindowUiManager::OnWindowFocus(bool gained)
{
    if (gained) {
        // Focus that left with the window comes back with it (not on a click,
        // which chooses its own control).
        if (!m_focusByClick && !m_focus && m_lastFocus && m_lastFocus->IsVisible() && m_lastFocus->IsEnabled())
            SetFocus(m_lastFocus);
        return;
    }
    if (CControlUI* focus = m_focus) {
        const std::weak_ptr<void> alive = m_life.Watch();
        std::weak_ptr<void> life = focus->WatchLife();
        m_focus = nullptr;
        Deliver(focus, UiEventType::KillFocus, POINT{});
        if (alive.expired() || life.expired())
            return;
        // Remembered only if it survived its KillFocus, so focus can return when the window
        // regains it.
        m_lastFocus = focus;
        SendNotify(focus, L"killfocus");
    }
}

}  // namespace DuiLib
