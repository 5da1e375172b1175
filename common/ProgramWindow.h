#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include <duilib/Toolkit.h>

#include "common/UILanguage.h"
#include "common/WindowDrag.h"

// The layouts of a window, one per language; a window with one layout for
// both languages names it twice.
struct LayoutIdPair {
    UINT english;
    UINT chinese;

    UINT For(UILanguage language) const { return IsEnglish(language) ? english : chinese; }
};

// How a program window is framed and moved.
struct WindowFrameStyle {
    // The window draws its own frame: the non-client messages are answered here
    // and the system draws no caption or border.
    bool ownFrame = true;
    // A left-button drag over the background (not over a button or a rich
    // edit) moves the window.
    bool dragByBackground = false;
};

// The style of the program's top-level and pop-up windows (0x96C80000):
// visible, with a caption and a system menu, clipping its children and
// siblings. A window that is made hidden takes it without WS_VISIBLE.
constexpr DWORD kPopupWindowStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;

// What every program window shares: its manager, its layouts, the frame
// answers and those to the session's end, the layout built on WM_CREATE, the
// background drag and the pass-on of every message it does not answer itself
// to the manager. A window adds only its own behaviour, through
// OnLayoutBuilt, OnOwnMessage and OnWindowEnd, and its language through
// CProgramWindow below.
//
// A window gives back what it holds of the SDK and of its owner when its
// native window ends (OnWindowEnd), not in its destructor: the owner drops it
// (WindowSlot) and goes on, and the object is freed only once no handler runs
// on the thread, when the owner, its other parts or the SDK may be gone. So a
// window's destructor frees only the object's own memory.
class CWindowBase : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) final;
    void AfterWindowDestroyed(HWND hwnd) override;

    virtual UILanguage Language() const = 0;
    // The layout WM_CREATE builds: the one of the window's language.
    virtual UINT GetLayoutResourceId() const { return layouts_.For(Language()); }
    DuiLib::WindowUiManager& GetManager() { return manager_; }
    // Told once the native window is gone, whoever destroyed it.
    void SetDestroyedHandler(std::function<void()> handler) { destroyed_ = std::move(handler); }

protected:
    CWindowBase(LayoutIdPair layouts, WindowFrameStyle frame) : layouts_(layouts), frame_(frame) {}

    // WM_CREATE, once the layout is built and attached: the window's own controls.
    virtual void OnLayoutBuilt() {}
    // Every message before the shared steps see it (but the frame answers and
    // WM_CREATE). True, with result set, for a message the window answered;
    // false passes it on to the drag and the manager.
    virtual bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // WM_ENDSESSION with the session ending, which every top-level window of
    // the program hears: the program quits before the window answers.
    virtual void OnSessionEnd() {}
    // WM_DESTROY, before OnOwnMessage sees it: at once inside Drop or Dispose,
    // while the owner and the SDK still live. The window lets go of its event
    // handlers and pool listeners, annotation objects, renders and device
    // tests, tells its owner what it must hear of the window's end, and drops
    // the windows it holds. Each step may run again (the application posts
    // WM_DESTROY to its windows at quit), and finds nothing left the second time.
    virtual void OnWindowEnd() {}

    DuiLib::WindowUiManager manager_;

private:
    bool AnswerFrameMessage(UINT message, WPARAM wParam, LRESULT& result) const;
    bool AnswerSessionEnd(UINT message, WPARAM wParam, LRESULT& result);
    void BuildLayout();
    LRESULT PassToManager(UINT message, WPARAM wParam, LPARAM lParam);

    const LayoutIdPair layouts_;
    const WindowFrameStyle frame_;
    WindowDragger dragger_;
    std::function<void()> destroyed_;
};

// A program window with the application object it asks for everything that
// is not its own: its language and every other window. App is the
// application object's interface, which this layer does not know by name.
template <typename App>
class CProgramWindow : public CWindowBase {
public:
    void SetApp(App* app) { app_ = app; }
    App* GetApp() const { return app_; }
    // Chinese until the window has its application object.
    UILanguage Language() const override { return app_ ? app_->GetLanguageID() : UILanguage_Chinese; }

protected:
    using CWindowBase::CWindowBase;

    void OnSessionEnd() override
    {
        if (app_)
            app_->QuitAtSessionEnd();
    }

    App* app_ = nullptr;
};

// The maker of a window of kind W that asks app for what is not its own, for
// a WindowSlot: the application object is known before WM_CREATE builds the
// layout of its language.
template <typename W, typename App>
auto WindowFor(App* app)
{
    return [app] {
        auto window = std::make_unique<W>();
        window->SetApp(app);
        return window;
    };
}

// A title in the window's own language, asked of the window a WindowSlot
// made: the window knows its language only once it is made.
struct TitleInOwnLanguage {
    const wchar_t* english;
    const wchar_t* chinese;

    const wchar_t* operator()(const CWindowBase& window) const
    {
        return IsEnglish(window.Language()) ? english : chinese;
    }
};
