#include "common/ProgramWindow.h"

LRESULT CWindowBase::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (AnswerFrameMessage(message, wParam, result) || AnswerSessionEnd(message, wParam, result))
        return result;
    if (message == WM_CREATE) {
        BuildLayout();
        OnLayoutBuilt();
        return 0;
    }
    if (message == WM_DESTROY)
        OnWindowEnd();
    if (OnOwnMessage(message, wParam, lParam, result))
        return result;
    if (frame_.dragByBackground && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE))
        dragger_.OnMouseMessage(m_hWnd, manager_, message, lParam);
    return PassToManager(message, wParam, lParam);
}

void CWindowBase::AfterWindowDestroyed(HWND)
{
    if (destroyed_)
        destroyed_();
}

bool CWindowBase::OnOwnMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

// A window that draws its own frame: WM_NCCALCSIZE and WM_NCPAINT answer 0,
// WM_NCACTIVATE the negation of wParam unless the window is minimised.
bool CWindowBase::AnswerFrameMessage(UINT message, WPARAM wParam, LRESULT& result) const
{
    if (!frame_.ownFrame)
        return false;
    switch (message) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        result = 0;
        return true;
    case WM_NCACTIVATE:
        if (IsIconic(m_hWnd))
            return false;
        result = wParam ? 0 : 1;
        return true;
    default:
        return false;
    }
}

// Windows asks every top-level window whether the session may end, then tells
// each whether it does. The question changes nothing, since the session may
// yet go on. Once it ends, Windows may end the process as soon as its windows
// have answered and the message loop may never run again: the quit runs
// inside the handler, and the window's native window may end in it, so
// nothing of the window is touched after it.
bool CWindowBase::AnswerSessionEnd(UINT message, WPARAM wParam, LRESULT& result)
{
    switch (message) {
    case WM_QUERYENDSESSION:
        result = TRUE;
        return true;
    case WM_ENDSESSION:
        if (wParam)
            OnSessionEnd();
        result = 0;
        return true;
    default:
        return false;
    }
}

// Before the window's own controls: the manager bound to the window, the
// layout built (type "xml") and attached, the window told of its controls'
// notifications.
void CWindowBase::BuildLayout()
{
    manager_.BindToWindow(m_hWnd);
    // A window built in code names no layout and attaches its root in OnLayoutBuilt.
    if (const UINT layout = GetLayoutResourceId())
        manager_.AttachRootControl(manager_.BuildLayoutFromResource(layout, L"xml"));
    manager_.AddNotifyReceiver(this);
}

LRESULT CWindowBase::PassToManager(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (manager_.HandleWindowMessage(message, wParam, lParam, result))
        return result;
    return CallOriginalWindowProc(message, wParam, lParam);
}
