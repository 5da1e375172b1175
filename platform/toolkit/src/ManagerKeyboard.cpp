// Keys and characters (and the input method's messages) to the focused control;
// Tab moves the focus.

#include "duilib/Manager.h"

namespace DuiLib {

bool WindowUiManager::OnKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // GetKeyState is negative while Shift is down; Shift+Tab moves focus backward.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    CControlUI* focus = m_focus;
    if (!focus) {
        if (message == WM_KEYDOWN && wParam == VK_TAB)
            return SetNextTabControl(!shift);
        return false;
    }
    const std::weak_ptr<void> alive = m_life.Watch();
    // The focused control sees the message first. If its handling destroyed the manager or moved
    // focus, the message counts as handled and nothing more is delivered.
    if (focus->HandleFocusedMessage(message, wParam, lParam, result))
        return true;
    if (alive.expired() || m_focus != focus)
        return true;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_TAB) {
            SetNextTabControl(!shift);
            return true;
        }
        Deliver(focus, UiEventType::KeyDown, POINT{}, wParam, lParam);
        return true;
    case WM_KEYUP:
        Deliver(focus, UiEventType::KeyUp, POINT{}, wParam, lParam);
        return true;
    case WM_CHAR:
        // The Tab character that follows the key press already moved focus, so it is swallowed
        // rather than typed.
        if (wParam == L'\t')
            return true;
        Deliver(focus, UiEventType::Char, POINT{}, wParam, lParam);
        return true;
    // Any other message is left unhandled.
    default:
        return false;
    }
}

}  // namespace DuiLib
