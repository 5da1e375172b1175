/*
 * Wraps a native window with an object: the window class is registered per name, optionally
 * superclassing an existing class, and the object is bound to its window at the first message
 * through t_creating. Messages pass through WindowProc, then Dispatch, then OnWindowMessage, with
 * the class's original procedure as the fallback. The object pointer is kept as a window property,
 * so a window can outlive its object and then reaches only the original procedure. m_life watches
 * detect an object deleted inside a handler. ShowWindowModal runs a nested loop whose frames link
 * through m_modal; the owner is disabled and then re-enabled on close, on destroy or when the loop
 * ends.
 */
#include "duilib/Window.h"

#include <cwctype>
#include <map>
#include <string>

#include "duilib/Manager.h"
#include "HandlerScope.h"

namespace DuiLib {

// One running modal loop, living on the stack of ShowWindowModal; outer links to the loop it is
// nested in.
struct CWindowWnd::ModalFrame {
    CWindowWnd* object;  // null once the object is deleted
    ModalFrame* outer;
    HWND owner;
    bool ownerDisabled;
    UINT result;
};

namespace {

// The object being created on this thread: bound at the first message of its
// window, which comes before WM_CREATE (and even before WM_NCCREATE).
thread_local CWindowWnd* t_creating = nullptr;

ATOM ObjectProperty()
{
    // The atoms are made once, on first use, and are shared by all windows.
    static const ATOM atom = GlobalAddAtomW(L"DuiLib.CWindowWnd.Object");
    return atom;
}

ATOM OriginalProcProperty()
{
    static const ATOM atom = GlobalAddAtomW(L"DuiLib.CWindowWnd.OriginalProc");
    return atom;
}

std::wstring Lowered(const wchar_t* text)
{
    std::wstring lowered(text);
    for (auto& c : lowered)
        c = static_cast<wchar_t>(std::towlower(c));
    return lowered;
}

// Original procedure per registered class name; the first registration wins.
std::map<std::wstring, WNDPROC>& ClassProcedures()
{
    // Keyed by lowercased name, since window class names are not case-sensitive.
    static std::map<std::wstring, WNDPROC> procedures;
    return procedures;
}

}  // namespace

CWindowWnd::CWindowWnd() = default;

CWindowWnd::~CWindowWnd()
{
    // Ending m_life expires every watch, which CreateNativeWindow and the WM_NCDESTROY handling
    // check after calls that may delete the object.
    m_life.End();
    // Modal loops still running for this object learn it is gone, so they do not write back into
    // it.
    for (ModalFrame* frame = m_modal; frame; frame = frame->outer) {
        if (frame->object == this)
            frame->object = nullptr;
    }
    if (t_creating == this)
        t_creating = nullptr;
    // Without the object property, later messages go only to the original procedure, whose
    // property stays.
    if (m_hWnd && IsWindow(m_hWnd))
        RemovePropW(m_hWnd, MAKEINTATOM(ObjectProperty()));
    m_hWnd = nullptr;
}

const wchar_t* CWindowWnd::SuperclassedClassName() const
{
    return nullptr;
}

UINT CWindowWnd::WindowClassStyle() const
{
    return 0;
}

LRESULT CWindowWnd::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallOriginalWindowProc(message, wParam, lParam);
}

void CWindowWnd::AfterWindowDestroyed(HWND) {}

LRESULT CWindowWnd::CallOriginalWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return 0;
    if (m_originalProc)
        return CallWindowProcW(m_originalProc, m_hWnd, message, wParam, lParam);
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

bool CWindowWnd::RegisterWindowClass()
{
    const wchar_t* name = WindowClassName();
    if (!name || !*name)
        return false;
    const std::wstring key = Lowered(name);
    auto& procedures = ClassProcedures();
    auto known = procedures.find(key);
    if (known == procedures.end()) {
        HINSTANCE instance = WindowUiManager::GetInstance();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        WNDPROC original = nullptr;
        const wchar_t* super = SuperclassedClassName();
        // Superclassing copies the existing class and keeps its procedure as the original; the new
        // class gets this procedure and its own name.
        if (super && *super) {
            if (!GetClassInfoExW(nullptr, super, &wc) && !GetClassInfoExW(instance, super, &wc))
                return false;
            original = wc.lpfnWndProc;
        } else {
            wc.style = WindowClassStyle();
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        }
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &CWindowWnd::WindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = name;
        wc.hbrBackground = nullptr;
        // An already registered class is accepted, and the procedure found here is recorded for
        // its name.
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return false;
        known = procedures.emplace(key, original).first;
    }
    // Every object of a class uses the procedure recorded at its first registration.
    m_originalProc = known->second;
    return true;
}

HWND CWindowWnd::CreateNativeWindow(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, int x, int y, int cx,
                                    int cy, HMENU menu)
{
    // An object that still owns a live window makes no second one.
    if (m_hWnd && IsWindow(m_hWnd))
        return nullptr;
    m_hWnd = nullptr;
    if (!RegisterWindowClass())
        return nullptr;
    // The creating object is saved so that a window made while this one is being created puts it
    // back afterwards.
    CWindowWnd* outer = t_creating;
    t_creating = this;
    const std::weak_ptr<void> alive = m_life.Watch();
    HWND hwnd = CreateWindowExW(exStyle, WindowClassName(), title, style, x, y, cx, cy, parent, menu,
                                WindowUiManager::GetInstance(), this);
    if (alive.expired())
        return nullptr;  // the object was deleted while its window was being made
    if (t_creating == this)
        t_creating = outer;
    if (!hwnd)
        m_hWnd = nullptr;
    return hwnd;
}

void CWindowWnd::Bind(HWND hwnd)
{
    m_hWnd = hwnd;
    // The original procedure is stored on the window too, so it can still be called after the
    // object is gone.
    SetPropW(hwnd, MAKEINTATOM(ObjectProperty()), this);
    if (m_originalProc)
        SetPropW(hwnd, MAKEINTATOM(OriginalProcProperty()), reinterpret_cast<HANDLE>(m_originalProc));
    if (t_creating == this)
        t_creating = nullptr;
}

void CWindowWnd::Detach()
{
    if (m_hWnd)
        RemovePropW(m_hWnd, MAKEINTATOM(ObjectProperty()));
    m_hWnd = nullptr;
}

CWindowWnd* CWindowWnd::FromHandle(HWND hwnd)
{
    return static_cast<CWindowWnd*>(GetPropW(hwnd, MAKEINTATOM(ObjectProperty())));
}

LRESULT CALLBACK CWindowWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindowWnd* self = FromHandle(hwnd);
    if (!self && t_creating && !t_creating->m_hWnd) {
        self = t_creating;
        self->Bind(hwnd);
    }
    if (!self) {
        // A window whose object is gone: only the original procedure sees its messages.
        auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd, MAKEINTATOM(OriginalProcProperty())));
        // The last message removes the property, so nothing is left on the window.
        if (message == WM_NCDESTROY)
            RemovePropW(hwnd, MAKEINTATOM(OriginalProcProperty()));
        return original ? CallWindowProcW(original, hwnd, message, wParam, lParam)
                        : DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // Each dispatched message runs inside a HandlerScope, the same kind that Dispose and
    // ShowWindowModal open.
    const HandlerScope handling;
    return self->Dispatch(hwnd, message, wParam, lParam);
}

LRESULT CWindowWnd::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // The owner comes back before the window reacts (it may only hide).
        if (m_modal)
            OnModalClosing(wParam);
        break;
    case WM_DESTROY:
        // Owners disabled for this object's modal loops are enabled again while the window still
        // exists.
        for (ModalFrame* frame = m_modal; frame; frame = frame->outer) {
            if (frame->object == this && frame->ownerDisabled) {
                EnableWindow(frame->owner, TRUE);
                frame->ownerDisabled = false;
            }
        }
        break;
    case WM_NCDESTROY: {
        // The handler may delete the object; if it does, no member is touched afterwards.
        const std::weak_ptr<void> alive = m_life.Watch();
        const LRESULT result = OnWindowMessage(message, wParam, lParam);
        if (alive.expired())
            return result;
        RemovePropW(hwnd, MAKEINTATOM(OriginalProcProperty()));
        // Detach and the destroyed hook run only if the object is still bound to this handle.
        if (m_hWnd == hwnd) {
            Detach();
            AfterWindowDestroyed(hwnd);
        }
        return result;
    }
    default:
        break;
    }
    return OnWindowMessage(message, wParam, lParam);
}

void CWindowWnd::OnModalClosing(WPARAM result)
{
    // Every frame of this object takes the result, and each owner it disabled is enabled again.
    for (ModalFrame* frame = m_modal; frame; frame = frame->outer) {
        if (frame->object != this)
            continue;
        frame->result = static_cast<UINT>(result);
        if (frame->ownerDisabled) {
            EnableWindow(frame->owner, TRUE);
            frame->ownerDisabled = false;
        }
    }
}

void CWindowWnd::ShowOrHideWindow(bool show, bool takeFocus)
{
    if (!m_hWnd || !IsWindow(m_hWnd))
        return;
    ShowWindow(m_hWnd, show ? (takeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

UINT CWindowWnd::ShowWindowModal()
{
    const HWND hwnd = m_hWnd;
    if (!hwnd || !IsWindow(hwnd))
        return 0;
    // The code that runs the loop goes on after it, so nothing disposed in it is freed before.
    const HandlerScope running;
    ModalFrame frame{this, m_modal, GetWindow(hwnd, GW_OWNER), false, 0};
    m_modal = &frame;
    // Only an owner this loop disabled is re-enabled later; one disabled by other code stays
    // disabled.
    if (frame.owner && IsWindowEnabled(frame.owner)) {
        EnableWindow(frame.owner, FALSE);
        frame.ownerDisabled = true;
    }
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg{};
    bool quit = false;
    // The loop runs until the window is gone; a GetMessage error ends it, and WM_QUIT ends it and
    // is posted again after cleanup.
    while (IsWindow(hwnd)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            quit = true;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Re-enables the owner if WM_CLOSE or WM_DESTROY has not done so already.
    if (frame.ownerDisabled && IsWindow(frame.owner))
        EnableWindow(frame.owner, TRUE);
    // The loops further out (the program's main loop) must end as well.
    if (quit)
        PostQuitMessage(static_cast<int>(msg.wParam));
    // The frame is popped only if the object still exists.
    if (frame.object)
        frame.object->m_modal = frame.outer;
    // The result is 0 unless a WM_CLOSE brought one through OnModalClosing.
    return frame.result;
}

void CWindowWnd::Dispose(std::unique_ptr<CWindowWnd> window)
{
    if (!window)
        return;
    // Its own handlers of the window's end run inside this scope, so they
    // never see it freed under them.
    const HandlerScope going;
    // Ownership passes to FreeAfterHandlers; the window is then destroyed while the object is
    // still allocated.
    CWindowWnd* object = window.release();
    FreeAfterHandlers(object);
    if (object->m_hWnd && IsWindow(object->m_hWnd))
        DestroyWindow(object->m_hWnd);
}

void CWindowWnd::Close(UINT result)
{
    // Posted, so the close is handled later from the message loop; result travels in wParam to
    // OnModalClosing.
    if (m_hWnd && IsWindow(m_hWnd))
        PostMessageW(m_hWnd, WM_CLOSE, result, 0);
}

void CWindowWnd::SetClientSize(HWND hwnd, int cx, int cy)
{
    if (!hwnd || !IsWindow(hwnd) || cx < 0 || cy < 0)
        return;
    // The frame is what the window has around its client area now; a second
    // pass corrects a first guess made while the window was too small to show it.
    for (int pass = 0; pass < 2; ++pass) {
        RECT window{}, client{};
        if (!GetWindowRect(hwnd, &window) || !GetClientRect(hwnd, &client))
            return;
        if (client.right == cx && client.bottom == cy)
            return;
        // The frame is the window size minus the client size: a 816 by 639 window with an 800 by
        // 600 client has a 16 by 39 frame, so a 640 by 480 client needs 656 by 519.
        const int frameX = (window.right - window.left) - client.right;
        const int frameY = (window.bottom - window.top) - client.bottom;
        SetWindowPos(hwnd, nullptr, 0, 0, cx + frameX, cy + frameY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CWindowWnd::ResizeClientArea(int cx, int cy)
{
    SetClientSize(m_hWnd, cx, cy);
}

void CWindowWnd::SetWindowIconFromResource(UINT resourceId)
{
    if (!m_hWnd || !IsWindow(m_hWnd))
        return;
    HINSTANCE instance = WindowUiManager::GetInstance();
    auto load = [&](int cxMetric, int cyMetric) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                             GetSystemMetrics(cxMetric), GetSystemMetrics(cyMetric),
                                             LR_DEFAULTCOLOR | LR_SHARED));
    };
    // Large and small icons are loaded at the system's sizes as shared icons, and each is set only
    // if it loads.
    if (HICON big = load(SM_CXICON, SM_CYICON))
        SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON smallIcon = load(SM_CXSMICON, SM_CYSMICON))
        SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

}  // namespace DuiLib
