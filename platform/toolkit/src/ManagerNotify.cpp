// Notifications: the receivers and the delivery to them.

#include "duilib/Manager.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace DuiLib {

// ---- notifications -------------------------------------------------------------

void WindowUiManager::AddNotifyReceiver(INotifyUI* receiver)
{
    if (receiver && std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end())
        m_receivers.push_back(receiver);
}

void WindowUiManager::RemoveNotifyReceiver(INotifyUI* receiver)
{
    m_receivers.erase(std::remove(m_receivers.begin(), m_receivers.end(), receiver), m_receivers.end());
}

void WindowUiManager::SendNotify(CControlUI* sender, std::wstring_view type, WPARAM wParam, LPARAM lParam)
{
    UiNotification msg;
    msg.type.assign(type);
    msg.sender = sender;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg);
}

void WindowUiManager::SendNotify(UiNotification& msg)
{
    if (m_receivers.empty() || m_destroying)
        return;
    msg.timestamp = GetTickCount();
    if (m_hwnd && GetCursorPos(&msg.point))
        ScreenToClient(m_hwnd, &msg.point);
    const std::weak_ptr<void> alive = m_life.Watch();
    std::weak_ptr<void> senderLife;
    if (msg.sender)
        senderLife = msg.sender->WatchLife();
    const std::vector<INotifyUI*> receivers = m_receivers;
    for (INotifyUI* receiver : receivers) {
        // A receiver removed by an earlier one is not called any more.
        if (std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end())
            continue;
        receiver->HandleNotification(msg);
        // The window (and this manager) or the sender may be gone now.
        if (alive.expired() || (msg.sender && senderLife.expired()))
            return;
    }
}

}  // namespace DuiLib
