#pragma once
// The window class every toolkit window derives from: registers its window
// class, creates the native window bound to the object, routes its messages
// to OnWindowMessage and runs it modally.

#include <windows.h>

#include <memory>

#include "duilib/LifeToken.h"

namespace DuiLib {

class CWindowWnd {
public:
    CWindowWnd();
    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;

    // The window class to register; the first registration of a name wins.
    virtual const wchar_t* WindowClassName() const = 0;
    // A system class (such as L"EDIT") whose procedure CallOriginalWindowProc
    // calls; null for none.
    virtual const wchar_t* SuperclassedClassName() const;
    virtual UINT WindowClassStyle() const;
    // Every message of the window; the default is CallOriginalWindowProc.
    virtual LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The native window is gone (after WM_NCDESTROY); the object stays.
    virtual void AfterWindowDestroyed(HWND hwnd);
    // Deleting the object while its native window still exists detaches the
    // window: its messages then go to the original window procedure only.
    virtual ~CWindowWnd();

    HWND GetHWND() const { return m_hWnd; }
    // Expires when the object is deleted.
    std::weak_ptr<void> WatchLife() const { return m_life.Watch(); }

    // Creates the native window (top-level, owned pop-up or WS_CHILD of
    // parent). The object is bound before WM_CREATE. Null on failure.
    HWND CreateNativeWindow(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, int x = CW_USEDEFAULT,
                            int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT,
                            HMENU menu = nullptr);
    // Shows activated or without activation, or hides.
    void ShowOrHideWindow(bool show = true, bool takeFocus = true);
    // Shows the window and runs a message loop while it exists, with its
    // owner disabled until WM_CLOSE reaches the window. Nests. A WM_QUIT ends
    // the loop and is posted again for the loops further out. Returns the
    // result given to Close (0 when there was none).
    UINT ShowWindowModal();
    // Posts WM_CLOSE carrying the result.
    void Close(UINT result = IDOK);
    // Client area of cx by cy; the position stays.
    void ResizeClientArea(int cx, int cy);
    // Big and small icon from an icon resource of the toolkit's module.
    void SetWindowIconFromResource(UINT resourceId);
    // The superclassed procedure, or DefWindowProc.
    LRESULT CallOriginalWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Sets a window's client size, keeping its position, whatever its frame.
    static void SetClientSize(HWND hwnd, int cx, int cy);
    // The native window goes at once. The object is deleted at once too when
    // no handler runs on the thread, else as the outermost HandlerScope ends:
    // the handler that asked may belong to the object or to its owner, whose
    // code runs on after the call. The caller must not use it afterwards.
    static void Dispose(std::unique_ptr<CWindowWnd> window);

protected:
    HWND m_hWnd = nullptr;

private:
    struct ModalFrame;
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static CWindowWnd* FromHandle(HWND hwnd);
    LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool RegisterWindowClass();
    void Bind(HWND hwnd);
    void Detach();
    void OnModalClosing(WPARAM result);

    WNDPROC m_originalProc = nullptr;
    ModalFrame* m_modal = nullptr;
    LifeToken m_life;
};

// Code that runs on the thread's behalf: a window's handler, a modal loop, the
// dispatch of one message by a message loop (the SDK's events come that way).
// Window objects disposed meanwhile are deleted as the outermost scope ends,
// when nothing of theirs can be on the stack any more. Scopes nest.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

}  // namespace DuiLib
