#pragma once
// The per-window manager: owns a window's control tree, builds it from a
// layout, paints it double-buffered, lays it out, routes mouse and keyboard to
// the controls, keeps focus, hot and pressed controls, tooltips, control
// timers, the window settings of the layout (size, caption band, fonts,
// default attributes) and the image cache.

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "duilib/Control.h"
#include "duilib/Image.h"
#include "duilib/LifeToken.h"
#include "duilib/Render.h"

namespace DuiLib {

class IDialogBuilderCallback;

class WindowUiManager {
public:
    WindowUiManager();
    ~WindowUiManager();
    WindowUiManager(const WindowUiManager&) = delete;
    WindowUiManager& operator=(const WindowUiManager&) = delete;

    // The module whose resources (layouts, images) and window classes the
    // toolkit uses; handed over once at start. Until then: the executable.
    static void SetInstance(HINSTANCE instance);
    static HINSTANCE GetInstance();

    void BindToWindow(HWND hwnd);
    HWND GetBoundWindowHandle() const { return m_hwnd; }

    // Builds a layout from a numeric resource of the given type ("xml" and
    // "XML" are the same) into this manager: the Window element's settings
    // come here, and the root control is returned (null when the resource is
    // missing or malformed). Also builds a detached subtree (a list row) for a
    // window that already has its root; its Window settings other than fonts
    // and default attributes are then ignored.
    std::unique_ptr<CControlUI> BuildLayoutFromResource(UINT resourceId, std::wstring_view resourceType = L"xml",
                                                        IDialogBuilderCallback* callback = nullptr);
    // The same from UTF-8 XML text.
    std::unique_ptr<CControlUI> BuildLayoutFromText(std::string_view xml, IDialogBuilderCallback* callback = nullptr);

    // Makes root the window's tree in place of the one before, gives the
    // window the layout's client size, keeping its position, and lays it out;
    // false, and nothing changed, without a root.
    bool AttachRootControl(std::unique_ptr<CControlUI> root);
    CControlUI* GetRoot() const { return m_root.get(); }

    void AddNotifyReceiver(INotifyUI* receiver);
    void RemoveNotifyReceiver(INotifyUI* receiver);
    // Delivers at once to every receiver, in the order they were added. A
    // receiver may destroy the window or delete this manager meanwhile.
    void SendNotify(CControlUI* sender, std::wstring_view type, WPARAM wParam = 0, LPARAM lParam = 0);
    void SendNotify(UiNotification& msg);

    // By name: the first control of that name that joined this manager and
    // still belongs to it; null when there is none.
    CControlUI* FindControl(std::wstring_view name) const;
    // The deepest control under a client point, or null.
    CControlUI* FindControl(POINT pt) const;
    // A control of that name among the descendants of parent (first in tree order).
    static CControlUI* FindSubControlByName(const CControlUI* parent, std::wstring_view name);
    template <class T>
    T* FindControlOf(std::wstring_view name) const
    {
        return ControlAs<T>(FindControl(name));
    }

    // Focus among the controls (the window keeps the system focus).
    CControlUI* GetFocus() const { return m_focus; }
    void SetFocus(CControlUI* control);
    // Moves the focus to the next (or previous) tab stop; false when there is none.
    bool SetNextTabControl(bool forward = true);
    CControlUI* GetHotControl() const { return m_hot; }
    CControlUI* GetPushedControl() const { return m_pushed; }

    // The host window's message handler calls this after its own handling;
    // true means the message was handled and result is its answer.
    bool HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Window settings (from the layout's Window element).
    SIZE GetInitSize() const { return m_initSize; }
    void SetInitSize(SIZE size) { m_initSize = size; }
    // Caption band "l,t,r,b": left, top, right insets and the band's height
    // from the top of the client area; dragging there moves the window.
    RECT GetCaptionRect() const { return m_caption; }
    void SetCaptionRect(RECT rc) { m_caption = rc; }
    RECT GetSizeBox() const { return m_sizeBox; }
    void SetSizeBox(RECT rc) { m_sizeBox = rc; }
    SIZE GetMinInfo() const { return m_minInfo; }
    void SetMinInfo(SIZE size) { m_minInfo = size; }
    SIZE GetMaxInfo() const { return m_maxInfo; }
    void SetMaxInfo(SIZE size) { m_maxInfo = size; }
    SIZE GetRoundCorner() const { return m_roundCorner; }
    void SetRoundCorner(SIZE size);
    void SetWindowBkColor(DWORD argb) { m_windowBkColor = argb; }
    void SetWindowBorder(int size, DWORD argb);
    // A drop shadow is drawn as a plain line of the shadow colour along the edge.
    void SetShadow(int size, DWORD argb);
    DWORD GetDefaultFontColor() const { return m_defaultFontColor; }
    void SetDefaultFontColor(DWORD argb) { m_defaultFontColor = argb; }
    DWORD GetDefaultDisabledColor() const { return m_disabledFontColor; }
    void SetDefaultDisabledColor(DWORD argb) { m_disabledFontColor = argb; }

    // Fonts by id; -1 and unknown ids give the default font. size is the
    // character height in pixels. The first font of an id is kept.
    void AddFont(int id, std::wstring_view face, int size, bool bold, bool underline, bool italic,
                 bool makeDefault = false);
    bool HasFont(int id) const;
    HFONT GetFont(int id);
    HFONT GetFontVariant(int id, bool bold, bool italic, bool underline);
    const TEXTMETRICW& GetFontMetrics(int id);
    // A memory DC for measuring text (and drawing into bitmaps).
    HDC GetDrawingContext() const;
    HDC GetImageDc() const;
    SIZE MeasureText(std::wstring_view text, int font, UINT style, int width = 0, bool html = false);

    // Default attributes per control kind (<Default name="Button" value="...">);
    // the first list of a kind is kept.
    void AddDefaultAttributeList(std::wstring_view controlClass, std::wstring_view attributes);
    const std::wstring* GetDefaultAttributeList(std::wstring_view controlClass) const;

    // Images, decoded once and kept for the manager's life; null when missing.
    const ImageData* GetImage(std::wstring_view name, std::wstring_view resourceType = {});
    const ImageSpec& GetImageSpec(std::wstring_view imageString);

    // Control timers: set on the host window with ids in a fixed range
    // [kFirstTimerId, kFirstTimerId + kTimerIdCount), apart from the ids
    // Windows gives thread timers (0x7FFF and above). The control gets
    // UiEventType::Timer with its own id in wParam.
    static constexpr UINT kFirstTimerId = 0x6D00;
    static constexpr UINT kTimerIdCount = 0x100;
    bool SetTimer(CControlUI* control, UINT timerId, UINT elapseMs);
    bool KillTimer(CControlUI* control, UINT timerId);
    void KillTimers(CControlUI* control);

    // Layout and painting.
    void NeedUpdate();
    void Invalidate(const RECT& rc);
    void UpdateLayout();
    HWND GetTooltipWindow() const;

    // For controls: names and pointers the manager keeps.
    void RegisterControlName(CControlUI* control);
    void UnregisterControlName(CControlUI* control);
    // The control leaves this manager (removed or deleted): forget it everywhere.
    void ReapControl(CControlUI* control);
    bool IsBuilding() const { return m_buildDepth > 0; }

private:
    friend class LayoutBuilder;
    // The fonts, the tooltip and the image DC, kept out of this header (src/ManagerResources.h).
    struct Resources;
    struct TimerSlot {
        CControlUI* control = nullptr;
        UINT id = 0;
    };

    std::unique_ptr<CControlUI> BuildLayout(std::string_view xml, IDialogBuilderCallback* callback);
    void Paint();
    void PaintInto(HDC target, const RECT& rcPaint);
    void ApplyRoundCorner();
    LRESULT HitTest(POINT screenPoint);
    void ApplyMinMaxInfo(MINMAXINFO* info);
    void UpdateHot(POINT pt);
    void OnMouseMove(POINT pt, WPARAM keys);
    void OnMouseLeave();
    void OnMouseHover(POINT pt);
    bool OnButtonDown(UiEventType type, POINT pt, WPARAM keys);
    bool OnButtonUp(POINT pt, WPARAM keys);
    bool OnRightButton(UiEventType type, POINT pt, WPARAM keys);
    bool OnContextMenu(LPARAM lParam);
    bool OnMouseWheel(WPARAM wParam, LPARAM lParam);
    bool OnSetCursor(LPARAM lParam);
    bool OnKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnWindowFocus(bool gained);
    bool OnTimer(WPARAM id);
    // Gives the control an event; true when a control used it.
    bool Deliver(CControlUI* control, UiEventType type, POINT pt, WPARAM wParam = 0, LPARAM lParam = 0,
                 WORD keyState = 0);
    CControlUI* FocusTargetFor(CControlUI* control) const;
    void ShowTooltip(CControlUI* control, POINT pt);
    void HideTooltip();
    void TrackMouse();
    void ReleaseWindowResources();

    static HINSTANCE s_instance;

    HWND m_hwnd = nullptr;
    std::unique_ptr<CControlUI> m_root;
    std::vector<INotifyUI*> m_receivers;
    std::unordered_map<std::wstring, std::vector<CControlUI*>> m_names;

    CControlUI* m_focus = nullptr;
    CControlUI* m_lastFocus = nullptr;  // given back when the window gets the focus again
    CControlUI* m_hot = nullptr;
    CControlUI* m_pushed = nullptr;
    CControlUI* m_tooltipOwner = nullptr;
    bool m_mouseTracking = false;
    bool m_focusByClick = false;

    SIZE m_initSize{};
    RECT m_caption{};
    RECT m_sizeBox{};
    SIZE m_minInfo{};
    SIZE m_maxInfo{};
    SIZE m_roundCorner{};
    DWORD m_windowBkColor = 0;
    int m_windowBorderSize = 0;
    DWORD m_windowBorderColor = 0;
    int m_shadowSize = 0;
    DWORD m_shadowColor = 0;
    DWORD m_defaultFontColor = 0xFF000000;
    DWORD m_disabledFontColor = 0xFFA7A6AA;

    std::unordered_map<std::wstring, std::wstring> m_defaults;
    std::unordered_map<std::wstring, std::shared_ptr<ImageData>> m_images;
    std::unordered_map<std::wstring, ImageSpec> m_imageSpecs;
    std::vector<TimerSlot> m_timers;

    std::unique_ptr<Resources> m_resources;

    bool m_updateNeeded = false;
    bool m_firstPaintDone = false;
    bool m_destroying = false;
    int m_buildDepth = 0;
    LifeToken m_life;
};

}  // namespace DuiLib
