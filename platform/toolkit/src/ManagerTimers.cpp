// Control timers on the host window, and their delivery to the controls.

#include "duilib/Manager.h"

namespace DuiLib {

// ---- timers ---------------------------------------------------------------------------------

bool WindowUiManager::SetTimer(CControlUI* control, UINT timerId, UINT elapseMs)
{
    if (!control || !m_hwnd || !IsWindow(m_hwnd) || m_destroying)
        return false;
    // The slot search tries three places in order. First it looks for the slot already holding
    // this control and id, so setting it again restarts that timer. Next it takes the first freed
    // slot. Failing both, it uses a new slot at the end.
    size_t slot = m_timers.size();
    for (size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].control == control && m_timers[i].id == timerId) {
            slot = i;
            break;
        }
    }
    if (slot == m_timers.size()) {
        for (size_t i = 0; i < m_timers.size(); ++i) {
            if (!m_timers[i].control) {
                slot = i;
                break;
            }
        }
    }
    if (slot == m_timers.size()) {
        // There are at most kTimerIdCount slots, and slot n always uses the Windows timer id
        // kFirstTimerId + n.
        if (m_timers.size() >= kTimerIdCount)
            return false;
        m_timers.emplace_back();
    }
    // The slot is recorded only once Windows accepts the timer. On failure, a slot just added
    // stays empty and can be reused.
    if (!::SetTimer(m_hwnd, kFirstTimerId + slot, elapseMs, nullptr))
        return false;
    m_timers[slot] = TimerSlot{control, timerId};
    return true;
}

bool WindowUiManager::KillTimer(CControlUI* control, UINT timerId)
{
    for (size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].control == control && m_timers[i].id == timerId) {
            if (m_hwnd)
                ::KillTimer(m_hwnd, kFirstTimerId + i);
            // Freed slots are cleared rather than erased, so later slots keep the Windows ids they
            // were given.
            m_timers[i] = TimerSlot{};
            return true;
        }
    }
    return false;
}

void WindowUiManager::KillTimers(CControlUI* control)
{
    for (size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].control == control) {
            if (m_hwnd)
                ::KillTimer(m_hwnd, kFirstTimerId + i);
            m_timers[i] = TimerSlot{};
        }
    }
}

bool WindowUiManager::OnTimer(WPARAM id)
{
    // Ids outside the manager's range are left for the caller to handle.
    if (id < kFirstTimerId || id >= kFirstTimerId + kTimerIdCount)
        return false;
    const size_t slot = id - kFirstTimerId;
    // A tick for a freed slot is stale: the Windows timer is killed and the tick is swallowed.
    if (slot >= m_timers.size() || !m_timers[slot].control) {
        ::KillTimer(m_hwnd, id);
        return true;
    }
    // The slot is copied before delivery because the handler may kill or set timers and change it.
    const TimerSlot timer = m_timers[slot];
    Deliver(timer.control, UiEventType::Timer, POINT{}, timer.id);
    return true;
}

}  // namespace DuiLib
