#pragma once
// The control base class, the events the manager hands to controls, and the
// notifications controls send to the window.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "duilib/LifeToken.h"

namespace DuiLib {

class CControlUI;
class WindowUiManager;

// What the manager tells a control. Mouse events go to the control under the
// cursor (or the one that was pressed, until the button is released); keyboard
// events go to the focused control. A control that does not use an event
// passes it to its parent (CControlUI::HandleEvent), so rows see the clicks on
// their labels.
enum class UiEventType {
    MouseMove,
    MouseEnter,
    MouseLeave,
    MouseHover,  // the cursor rested on the control
    ButtonDown,  // left button
    ButtonUp,
    DoubleClick,
    RightButtonDown,
    RightButtonUp,
    ContextMenu,  // point in client coordinates
    ScrollWheel,  // wParam: wheel delta (signed, in HIWORD units of WHEEL_DELTA)
    CaptureLost,  // the press ended without a button release over the window
    KeyDown,      // key: virtual-key code
    KeyUp,
    Char,  // key: the character
    SetFocus,
    KillFocus,
    Timer,      // wParam: the control's own timer id
    SetCursor,  // set the cursor and mark the event handled
};

struct UiEvent {
    UiEventType type = UiEventType::MouseMove;
    CControlUI* sender = nullptr;  // the control the event was first given to
    DWORD timestamp = 0;
    POINT point{};  // client coordinates of the cursor
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    wchar_t key = 0;
    WORD keyState = 0;     // MK_* flags of mouse messages
    bool handled = false;  // set by the control that used the event
};

// A notification: type text ("click", "setfocus", "killfocus", "mouseenter",
// "windowinit", ...), the control that sent it and its parameters.
struct UiNotification {
    std::wstring type;
    CControlUI* sender = nullptr;
    DWORD timestamp = 0;
    POINT point{};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// A receiver of a window's notifications (WindowUiManager::AddNotifyReceiver).
class INotifyUI {
public:
    virtual void HandleNotification(UiNotification& msg) = 0;

protected:
    ~INotifyUI() = default;
};

// A list of handlers for one event of a control (the resize event OnSize).
// Handlers are keyed by their owner, which detaches them again. The bool a
// handler returns is not used.
class ControlEvent {
public:
    using Handler = std::function<bool(CControlUI&)>;
    void Attach(const void* owner, Handler handler);
    void Detach(const void* owner);
    bool HasHandlers() const;
    void Fire(CControlUI& control);

private:
    struct Entry {
        const void* owner;
        Handler handler;
        bool live;
    };
    void Compact();
    std::vector<Entry> m_handlers;
    int m_firing = 0;
};

// Control flags (CControlUI::GetControlFlags).
inline constexpr UINT UIFLAG_TABSTOP = 0x01;     // takes the focus by click and Tab
inline constexpr UINT UIFLAG_SETCURSOR = 0x02;   // wants UiEventType::SetCursor
inline constexpr UINT UIFLAG_WANTRETURN = 0x04;  // uses Enter itself
inline constexpr UINT UIFLAG_INPUT = 0x08;       // takes mouse input: a caption band does not drag over it

class CControlUI {
public:
    CControlUI();
    virtual ~CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

    // The control kind as layouts write the tag ("Control", "Label", "Button", ...).
    virtual const wchar_t* GetClass() const;
    // This control when it is of the named kind (its own or a base kind), else null.
    virtual void* GetInterface(std::wstring_view name);
    virtual UINT GetControlFlags() const;

    // Identity and texts.
    const std::wstring& GetName() const { return m_name; }
    void SetName(std::wstring_view name);
    virtual std::wstring GetText() const;
    virtual void SetText(std::wstring_view text);
    UINT_PTR GetTag() const { return m_tag; }
    void SetTag(UINT_PTR tag) { m_tag = tag; }
    const std::wstring& GetUserData() const { return m_userData; }
    void SetUserData(std::wstring_view data) { m_userData.assign(data); }
    const std::wstring& GetToolTip() const { return m_toolTip; }
    void SetToolTip(std::wstring_view text);

    // Tree.
    WindowUiManager* GetManager() const { return m_manager; }
    CControlUI* GetParent() const { return m_parent; }
    // Gives the control (and its children) a manager and a parent; init runs
    // DoInit once the control belongs to a live window.
    virtual void SetManager(WindowUiManager* manager, CControlUI* parent, bool init = true);
    void Init();
    bool IsInited() const { return m_inited; }
    virtual int GetChildCount() const { return 0; }
    virtual CControlUI* GetChildAt(int /*index*/) const { return nullptr; }
    bool IsDescendantOf(const CControlUI* ancestor) const;

    // State. IsVisible is false also while an ancestor is hidden.
    bool IsVisible() const;
    bool IsOwnVisible() const { return m_visible; }
    virtual void SetVisible(bool visible = true);
    bool IsEnabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled = true);
    bool IsMouseEnabled() const { return m_mouseEnabled; }
    void SetMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
    bool IsKeyboardEnabled() const { return m_keyboardEnabled; }
    void SetKeyboardEnabled(bool enabled) { m_keyboardEnabled = enabled; }
    bool IsFocused() const;
    virtual void SetFocus();
    bool IsFloat() const { return m_float; }
    void SetFloat(bool floating);
    // "menu": a right-click sends the notification "menu".
    bool IsContextMenuUsed() const { return m_menuUsed; }
    void SetContextMenuUsed(bool used) { m_menuUsed = used; }

    // Geometry, in client coordinates of the window.
    const RECT& GetPos() const { return m_rcItem; }
    virtual void SetPos(RECT rc, bool needInvalidate = true);
    int GetWidth() const { return m_rcItem.right - m_rcItem.left; }
    int GetHeight() const { return m_rcItem.bottom - m_rcItem.top; }
    RECT GetPadding() const { return m_padding; }
    void SetPadding(RECT padding);
    // Position of a floating control inside its parent ("pos").
    POINT GetFloatOffset() const { return m_floatOffset; }
    void SetFloatOffset(POINT offset);
    int GetFixedWidth() const { return m_fixed.cx; }
    void SetFixedWidth(int cx);
    int GetFixedHeight() const { return m_fixed.cy; }
    void SetFixedHeight(int cy);
    int GetMinWidth() const { return m_minSize.cx; }
    void SetMinWidth(int cx);
    int GetMaxWidth() const { return m_maxSize.cx; }
    void SetMaxWidth(int cx);
    int GetMinHeight() const { return m_minSize.cy; }
    void SetMinHeight(int cy);
    int GetMaxHeight() const { return m_maxSize.cy; }
    void SetMaxHeight(int cy);
    // The size the control asks of its layout; 0 in a dimension means "share the rest".
    virtual SIZE EstimateSize(SIZE available);

    // Look.
    DWORD GetBkColor() const { return m_bkColor; }
    void SetBkColor(DWORD argb);
    const std::wstring& GetBkImage() const { return m_bkImage; }
    void SetBkImage(std::wstring_view image);
    const std::wstring& GetForeImage() const { return m_foreImage; }
    void SetForeImage(std::wstring_view image);
    DWORD GetBorderColor() const { return m_borderColor; }
    void SetBorderColor(DWORD argb);
    DWORD GetFocusBorderColor() const { return m_focusBorderColor; }
    void SetFocusBorderColor(DWORD argb);
    // Widths of the four border sides.
    RECT GetBorderSize() const { return m_borderSize; }
    void SetBorderSize(int size);
    void SetBorderSize(RECT sides);
    SIZE GetBorderRound() const { return m_borderRound; }
    void SetBorderRound(SIZE round);

    // Attributes by name and value as layouts write them; unknown names are ignored.
    virtual void SetAttribute(std::wstring_view name, std::wstring_view value);
    // name="value" pairs, applied in order.
    void ApplyAttributeList(std::wstring_view list);

    // Repainting and layout.
    void Invalidate();
    // The control's size or content changed: lay out its parent again.
    void NeedUpdate();
    void NeedParentUpdate();
    bool IsUpdateNeeded() const { return m_updateNeeded; }

    // Painting: background colour, background image, state images, fore
    // image, text, border; clipped to the rounded corners when there are any.
    virtual void DoPaint(HDC hdc, const RECT& rcPaint);
    virtual void PaintBkColor(HDC hdc);
    virtual void PaintBkImage(HDC hdc);
    virtual void PaintStatusImage(HDC hdc);
    virtual void PaintForeImage(HDC hdc);
    virtual void PaintText(HDC hdc);
    virtual void PaintBorder(HDC hdc);
    // Draws an image string inside the control's rectangle (or bounds);
    // false when the image cannot be had.
    bool DrawImage(HDC hdc, std::wstring_view image, const RECT* bounds = nullptr);

    // Events from the manager; the default passes unused events to the parent.
    virtual void HandleEvent(UiEvent& event);
    // A window message for the focused control before the manager's own
    // handling of keys and input methods; true when the control used it.
    virtual bool HandleFocusedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The control does its action (a button clicks); false when it is hidden or disabled.
    virtual bool Activate();
    // The deepest visible, mouse-enabled control at a client point, or null.
    virtual CControlUI* FindControlAt(POINT pt);

    // The resize event: fired each time the control is placed at a new rectangle.
    ControlEvent OnSize;

    // Expires when the control is deleted: a control that sends a
    // notification (whose receiver may delete it) checks it afterwards.
    std::weak_ptr<void> WatchLife() const { return m_life.Watch(); }

protected:
    // Runs once the control belongs to a live window (children first).
    virtual void DoInit() {}
    // The text colour for the current state; 0 means the window's default.
    DWORD ResolveTextColour(DWORD normal, DWORD disabled) const;

    WindowUiManager* m_manager = nullptr;
    CControlUI* m_parent = nullptr;
    std::wstring m_name;
    std::wstring m_text;
    std::wstring m_toolTip;
    std::wstring m_userData;
    UINT_PTR m_tag = 0;
    RECT m_rcItem{};
    RECT m_padding{};
    POINT m_floatOffset{};
    SIZE m_fixed{};
    SIZE m_minSize{};
    SIZE m_maxSize{9999, 9999};
    DWORD m_bkColor = 0;
    std::wstring m_bkImage;
    std::wstring m_foreImage;
    DWORD m_borderColor = 0;
    DWORD m_focusBorderColor = 0;
    RECT m_borderSize{};
    SIZE m_borderRound{};
    bool m_visible = true;
    bool m_enabled = true;
    bool m_mouseEnabled = true;
    bool m_keyboardEnabled = true;
    bool m_float = false;
    bool m_menuUsed = false;
    bool m_inited = false;
    bool m_updateNeeded = true;

private:
    LifeToken m_life;
};

// The control as T when it is one (dynamic_cast), else null.
template <class T>
T* ControlAs(CControlUI* control)
{
    return dynamic_cast<T*>(control);
}

// Takes a detached control (a subtree just built) as T; one that is not a T
// is freed, so the caller owns either the T or nothing.
template <class T>
std::unique_ptr<T> OwnedAs(std::unique_ptr<CControlUI> owned)
{
    T* typed = dynamic_cast<T*>(owned.get());
    if (!typed)
        return nullptr;
    owned.release();
    return std::unique_ptr<T>(typed);
}

}  // namespace DuiLib
