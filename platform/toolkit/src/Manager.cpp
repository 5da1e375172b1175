#include "duilib/Manager.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cwctype>

#include <platform/ScopedHandle.h>

#include "duilib/Builder.h"
#include "duilib/Common.h"
#include "duilib/Window.h"
#include "BackBuffer.h"
#include "FontCache.h"
#include "TooltipHost.h"

namespace DuiLib {

// They go in the reverse order of these members, the order they always went
// in: the tooltip, the fonts with the DC they are measured in, the image DC.
struct WindowUiManager::Resources {
    ScopedMemoryDC imageDc{CreateCompatibleDC(nullptr)};
    FontCache fonts;
    TooltipHost tooltip;
};

HINSTANCE WindowUiManager::s_instance = nullptr;

void WindowUiManager::SetInstance(HINSTANCE instance) { s_instance = instance; }

HINSTANCE WindowUiManager::GetInstance() { return s_instance ? s_instance : GetModuleHandleW(nullptr); }

WindowUiManager::WindowUiManager()
    : m_resources(std::make_unique<Resources>()), m_alive(std::make_shared<bool>(true))
{
}

WindowUiManager::~WindowUiManager()
{
    m_destroying = true;
    *m_alive = false;
    // The controls go first, while everything they may still reach is there.
    m_root.reset();
    if (m_hwnd && IsWindow(m_hwnd)) {
        for (size_t i = 0; i < m_timers.size(); ++i) {
            if (m_timers[i].control)
                ::KillTimer(m_hwnd, kFirstTimerId + i);
        }
    }
    m_resources.reset();
}

void WindowUiManager::BindToWindow(HWND hwnd) { m_hwnd = hwnd; }

// ---- building and attaching -------------------------------------------------

CControlUI* WindowUiManager::BuildLayoutFromResource(UINT resourceId, std::wstring_view resourceType,
                                                     IDialogBuilderCallback* callback)
{
    HMODULE module = GetInstance();
    const std::wstring type(resourceType.empty() ? std::wstring_view(L"xml") : resourceType);
    // Named resource types are compared without case by the loader.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), type.c_str());
    if (!found)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!data || size == 0)
        return nullptr;
    return BuildLayout(std::string_view(data, size), callback);
}

CControlUI* WindowUiManager::BuildLayoutFromText(std::string_view xml, IDialogBuilderCallback* callback)
{
    return BuildLayout(xml, callback);
}

bool WindowUiManager::AttachRootControl(CControlUI* root)
{
    if (!root)
        return false;
    if (m_root.get() != root) {
        // The old tree is gone before the new one comes in.
        m_root.reset();
        m_root.reset(root);
    }
    m_firstPaintDone = false;
    root->SetManager(this, nullptr, true);
    if (m_hwnd && IsWindow(m_hwnd) && m_initSize.cx > 0 && m_initSize.cy > 0)
        CWindowWnd::SetClientSize(m_hwnd, m_initSize.cx, m_initSize.cy);
    root->NeedUpdate();
    UpdateLayout();
    return true;
}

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
    const auto alive = m_alive;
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
        if (!*alive || (msg.sender && senderLife.expired()))
            return;
    }
}

// ---- finding controls -----------------------------------------------------------

void WindowUiManager::RegisterControlName(CControlUI* control)
{
    if (!control || control->GetName().empty() || m_destroying)
        return;
    auto& list = m_names[control->GetName()];
    if (std::find(list.begin(), list.end(), control) == list.end())
        list.push_back(control);
}

void WindowUiManager::UnregisterControlName(CControlUI* control)
{
    if (!control || control->GetName().empty() || m_destroying)
        return;
    auto it = m_names.find(control->GetName());
    if (it == m_names.end())
        return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
    if (list.empty())
        m_names.erase(it);
}

CControlUI* WindowUiManager::FindControl(std::wstring_view name) const
{
    if (name.empty())
        return nullptr;
    const auto it = m_names.find(std::wstring(name));
    return it == m_names.end() || it->second.empty() ? nullptr : it->second.front();
}

CControlUI* WindowUiManager::FindControl(POINT pt) const { return m_root ? m_root->FindControlAt(pt) : nullptr; }

CControlUI* WindowUiManager::FindSubControlByName(const CControlUI* parent, std::wstring_view name)
{
    if (!parent || name.empty())
        return nullptr;
    for (int i = 0, n = parent->GetChildCount(); i < n; ++i) {
        CControlUI* child = parent->GetChildAt(i);
        if (!child)
            continue;
        if (child->GetName() == name)
            return child;
        if (CControlUI* found = FindSubControlByName(child, name))
            return found;
    }
    return nullptr;
}

void WindowUiManager::ReapControl(CControlUI* control)
{
    if (m_destroying || !control)
        return;
    UnregisterControlName(control);
    if (m_focus == control)
        m_focus = nullptr;
    if (m_lastFocus == control)
        m_lastFocus = nullptr;
    if (m_hot == control)
        m_hot = nullptr;
    if (m_pushed == control)
        m_pushed = nullptr;
    if (m_tooltipOwner == control)
        HideTooltip();
    KillTimers(control);
    // A root deleted from outside is forgotten, not deleted again.
    if (m_root.get() == control)
        (void)m_root.release();
}

// ---- focus ------------------------------------------------------------------------

void WindowUiManager::SetFocus(CControlUI* control)
{
    if (control == m_focus)
        return;
    if (control && (control->GetManager() != this || !control->IsVisible() || !control->IsEnabled()))
        return;
    const auto alive = m_alive;
    std::weak_ptr<void> life;
    if (control)
        life = control->WatchLife();
    if (CControlUI* old = m_focus) {
        m_focus = nullptr;
        Deliver(old, UiEventType::KillFocus, POINT{});
        if (!*alive)
            return;
        SendNotify(old, L"killfocus");
        if (!*alive)
            return;
    }
    if (!control || life.expired())
        return;
    m_focus = control;
    m_lastFocus = nullptr;
    if (m_hwnd && ::GetFocus() != m_hwnd && IsWindowVisible(m_hwnd)) {
        m_focusByClick = true;
        ::SetFocus(m_hwnd);
        m_focusByClick = false;
        if (!*alive || life.expired() || m_focus != control)
            return;
    }
    Deliver(control, UiEventType::SetFocus, POINT{});
    if (!*alive || life.expired())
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
        next = forward ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size();
    }
    SetFocus(stops[next]);
    return true;
}

CControlUI* WindowUiManager::FocusTargetFor(CControlUI* control) const
{
    for (CControlUI* c = control; c; c = c->GetParent()) {
        if (IsTabStop(c))
            return c;
    }
    return nullptr;
}

// ---- window settings -----------------------------------------------------------------

void WindowUiManager::SetRoundCorner(SIZE size)
{
    m_roundCorner = size;
    ApplyRoundCorner();
}

void WindowUiManager::SetWindowBorder(int size, DWORD argb)
{
    m_windowBorderSize = std::max(size, 0);
    m_windowBorderColor = argb;
}

void WindowUiManager::SetShadow(int size, DWORD argb)
{
    m_shadowSize = std::max(size, 0);
    m_shadowColor = argb;
}

void WindowUiManager::ApplyRoundCorner()
{
    if (!m_hwnd || m_roundCorner.cx <= 0 || m_roundCorner.cy <= 0 || !IsWindow(m_hwnd))
        return;
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    ScopedRegion region(CreateRoundRectRgn(0, 0, window.right - window.left + 1, window.bottom - window.top + 1,
                                           m_roundCorner.cx, m_roundCorner.cy));
    // The window owns the region from now on.
    if (region && SetWindowRgn(m_hwnd, region.Get(), TRUE))
        region.Release();
}

void WindowUiManager::ApplyMinMaxInfo(MINMAXINFO* info)
{
    if (!info || !m_hwnd)
        return;
    RECT window{}, client{};
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    const int frameX = (window.right - window.left) - (client.right - client.left);
    const int frameY = (window.bottom - window.top) - (client.bottom - client.top);
    if (m_minInfo.cx > 0)
        info->ptMinTrackSize.x = m_minInfo.cx + frameX;
    if (m_minInfo.cy > 0)
        info->ptMinTrackSize.y = m_minInfo.cy + frameY;
    if (m_maxInfo.cx > 0)
        info->ptMaxTrackSize.x = m_maxInfo.cx + frameX;
    if (m_maxInfo.cy > 0)
        info->ptMaxTrackSize.y = m_maxInfo.cy + frameY;
}

LRESULT WindowUiManager::HitTest(POINT pt)
{
    ScreenToClient(m_hwnd, &pt);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    if (!IsZoomed(m_hwnd) && PtInRect(&client, pt)) {
        const bool left = pt.x < client.left + m_sizeBox.left;
        const bool right = pt.x >= client.right - m_sizeBox.right;
        const bool top = pt.y < client.top + m_sizeBox.top;
        const bool bottom = pt.y >= client.bottom - m_sizeBox.bottom;
        if (top && left)
            return HTTOPLEFT;
        if (top && right)
            return HTTOPRIGHT;
        if (bottom && left)
            return HTBOTTOMLEFT;
        if (bottom && right)
            return HTBOTTOMRIGHT;
        if (top)
            return HTTOP;
        if (bottom)
            return HTBOTTOM;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
    }
    const RECT band{client.left + m_caption.left, client.top + m_caption.top, client.right - m_caption.right,
                    client.top + m_caption.bottom};
    if (PtInRect(&band, pt)) {
        CControlUI* control = FindControl(pt);
        if (!control || !(control->GetControlFlags() & UIFLAG_INPUT))
            return HTCAPTION;
    }
    return 0;
}

// ---- fonts -------------------------------------------------------------------------------

void WindowUiManager::AddFont(int id, std::wstring_view face, int size, bool bold, bool underline, bool italic,
                              bool makeDefault)
{
    m_resources->fonts.Add(id, face, size, bold, underline, italic, makeDefault);
}

bool WindowUiManager::HasFont(int id) const { return m_resources->fonts.Has(id); }

HFONT WindowUiManager::GetFont(int id) { return m_resources->fonts.Get(id); }

HFONT WindowUiManager::GetFontVariant(int id, bool bold, bool italic, bool underline)
{
    return m_resources->fonts.Variant(id, bold, italic, underline);
}

const TEXTMETRICW& WindowUiManager::GetFontMetrics(int id) { return m_resources->fonts.Metrics(id); }

HDC WindowUiManager::GetDrawingContext() const { return m_resources->fonts.MeasureDc(); }

HDC WindowUiManager::GetImageDc() const { return m_resources->imageDc.Get(); }

SIZE WindowUiManager::MeasureText(std::wstring_view text, int font, UINT style, int width, bool html)
{
    return Render::MeasureText(GetDrawingContext(), this, text, font, style, width, html);
}

namespace {

std::wstring KindKey(std::wstring_view controlClass)
{
    std::wstring key(controlClass);
    for (auto& c : key)
        c = static_cast<wchar_t>(std::towlower(c));
    return key;
}

}  // namespace

void WindowUiManager::AddDefaultAttributeList(std::wstring_view controlClass, std::wstring_view attributes)
{
    m_defaults.emplace(KindKey(controlClass), std::wstring(attributes));
}

const std::wstring* WindowUiManager::GetDefaultAttributeList(std::wstring_view controlClass) const
{
    const auto it = m_defaults.find(KindKey(controlClass));
    return it == m_defaults.end() ? nullptr : &it->second;
}

// ---- images ------------------------------------------------------------------------------

const ImageData* WindowUiManager::GetImage(std::wstring_view name, std::wstring_view resourceType)
{
    if (name.empty())
        return nullptr;
    std::wstring key(resourceType);
    key += L'|';
    key += name;
    auto it = m_images.find(key);
    if (it == m_images.end()) {
        std::vector<uint8_t> bytes;
        std::shared_ptr<ImageData> image;
        if (ReadImageSource(name, resourceType, bytes))
            image = DecodeImage(bytes.data(), bytes.size());
        // A missing image is remembered too, so that painting does not look for it again.
        it = m_images.emplace(std::move(key), std::move(image)).first;
    }
    return it->second.get();
}

const ImageSpec& WindowUiManager::GetImageSpec(std::wstring_view imageString)
{
    std::wstring key(imageString);
    auto it = m_imageSpecs.find(key);
    if (it == m_imageSpecs.end())
        it = m_imageSpecs.emplace(key, ParseImageSpec(imageString)).first;
    return it->second;
}

// ---- timers ---------------------------------------------------------------------------------

bool WindowUiManager::SetTimer(CControlUI* control, UINT timerId, UINT elapseMs)
{
    if (!control || !m_hwnd || !IsWindow(m_hwnd) || m_destroying)
        return false;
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
        if (m_timers.size() >= kTimerIdCount)
            return false;
        m_timers.emplace_back();
    }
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
    if (id < kFirstTimerId || id >= kFirstTimerId + kTimerIdCount)
        return false;
    const size_t slot = id - kFirstTimerId;
    if (slot >= m_timers.size() || !m_timers[slot].control) {
        ::KillTimer(m_hwnd, id);
        return true;
    }
    const TimerSlot timer = m_timers[slot];
    Deliver(timer.control, UiEventType::Timer, POINT{}, timer.id);
    return true;
}

// ---- layout and painting ---------------------------------------------------------------------

void WindowUiManager::NeedUpdate()
{
    // Building a layout asks for this once per attribute: one request is enough.
    if (m_updateNeeded)
        return;
    m_updateNeeded = true;
    if (m_hwnd && m_root && !m_destroying)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

void WindowUiManager::Invalidate(const RECT& rc)
{
    if (m_hwnd && !m_destroying)
        InvalidateRect(m_hwnd, &rc, FALSE);
}

void WindowUiManager::UpdateLayout()
{
    if (!m_root || !m_hwnd || m_destroying)
        return;
    RECT client{};
    if (!GetClientRect(m_hwnd, &client) || IsRectEmptyish(client))
        return;
    // A resize handler may ask for another pass; a few are enough to settle.
    for (int pass = 0; pass < 4; ++pass) {
        if (!m_updateNeeded && !m_root->IsUpdateNeeded() && SameRect(m_root->GetPos(), client))
            break;
        m_updateNeeded = false;
        m_root->SetPos(client, false);
        if (!m_root)
            return;
    }
    m_updateNeeded = false;
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void WindowUiManager::PaintInto(HDC target, const RECT& rcPaint)
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    if (IsRectEmptyish(client) || IsRectEmptyish(rcPaint))
        return;
    const PaintBuffer buffer(client.right, client.bottom);
    HDC dc = buffer.Dc() ? buffer.Dc() : target;
    {
        ScopedClipRegion clip(dc);
        SelectClipRgn(dc, nullptr);
        IntersectClipRect(dc, rcPaint.left, rcPaint.top, rcPaint.right, rcPaint.bottom);
        if (AlphaOf(m_windowBkColor) != 255)
            Render::FillColour(dc, rcPaint, 0xFFFFFFFF);
        Render::FillColour(dc, rcPaint, m_windowBkColor);
        if (m_root && m_root->IsOwnVisible())
            m_root->DoPaint(dc, rcPaint);
        if (m_windowBorderSize > 0) {
            const RECT sides{m_windowBorderSize, m_windowBorderSize, m_windowBorderSize, m_windowBorderSize};
            Render::DrawBorder(dc, client, sides, m_windowBorderColor, SIZE{});
        }
        if (m_shadowSize > 0)
            Render::DrawBorder(dc, client, RECT{1, 1, 1, 1}, m_shadowColor, SIZE{});
    }
    if (dc != target)
        BitBlt(target, rcPaint.left, rcPaint.top, rcPaint.right - rcPaint.left, rcPaint.bottom - rcPaint.top, dc,
               rcPaint.left, rcPaint.top, SRCCOPY);
}

void WindowUiManager::Paint()
{
    if (m_updateNeeded || m_root->IsUpdateNeeded())
        UpdateLayout();
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(m_hwnd, &ps);
    if (hdc) {
        PaintInto(hdc, ps.rcPaint);
        EndPaint(m_hwnd, &ps);
    }
    if (!m_firstPaintDone && m_root) {
        m_firstPaintDone = true;
        SendNotify(m_root.get(), L"windowinit");
    }
}

// ---- tooltips ------------------------------------------------------------------------------------

void WindowUiManager::ShowTooltip(CControlUI* control, POINT pt)
{
    if (!control || control->GetToolTip().empty() || !m_hwnd)
        return;
    if (m_resources->tooltip.Show(m_hwnd, control->GetToolTip(), pt))
        m_tooltipOwner = control;
}

void WindowUiManager::HideTooltip()
{
    if (m_tooltipOwner)
        m_resources->tooltip.Hide(m_hwnd);
    m_tooltipOwner = nullptr;
}

HWND WindowUiManager::GetTooltipWindow() const { return m_resources->tooltip.Window(); }

// ---- input ----------------------------------------------------------------------------------------

bool WindowUiManager::Deliver(CControlUI* control, UiEventType type, POINT pt, WPARAM wParam, LPARAM lParam,
                              WORD keyState)
{
    if (!control)
        return false;
    UiEvent event;
    event.type = type;
    event.sender = control;
    event.timestamp = GetTickCount();
    event.point = pt;
    event.wParam = wParam;
    event.lParam = lParam;
    event.keyState = keyState;
    if (type == UiEventType::KeyDown || type == UiEventType::KeyUp || type == UiEventType::Char)
        event.key = static_cast<wchar_t>(wParam);
    control->HandleEvent(event);
    return event.handled;
}

void WindowUiManager::TrackMouse()
{
    if (m_mouseTracking)
        return;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_HOVER, m_hwnd, HOVER_DEFAULT};
    m_mouseTracking = TrackMouseEvent(&track) != FALSE;
}

void WindowUiManager::UpdateHot(POINT pt)
{
    const auto alive = m_alive;
    CControlUI* hot = m_root ? m_root->FindControlAt(pt) : nullptr;
    if (hot == m_hot)
        return;
    HideTooltip();
    CControlUI* old = m_hot;
    m_hot = hot;
    if (old) {
        Deliver(old, UiEventType::MouseLeave, pt);
        if (!*alive)
            return;
    }
    if (hot && m_hot == hot) {
        Deliver(hot, UiEventType::MouseEnter, pt);
        if (!*alive)
            return;
        if (m_hot == hot && hot->IsEnabled())
            SendNotify(hot, L"mouseenter");
        if (!*alive)
            return;
    }
    // Hover is reported once per arming: arm it again for the new control. A
    // call replaces the tracking the window had, so it asks for the leave too.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_HOVER, m_hwnd, HOVER_DEFAULT};
    m_mouseTracking = TrackMouseEvent(&track) != FALSE;
}

void WindowUiManager::OnMouseMove(POINT pt, WPARAM keys)
{
    TrackMouse();
    const auto alive = m_alive;
    // While a button is held the pressed control keeps the mouse.
    if (!m_pushed) {
        UpdateHot(pt);
        if (!*alive)
            return;
    }
    CControlUI* target = m_pushed ? m_pushed : m_hot;
    Deliver(target, UiEventType::MouseMove, pt, 0, 0, static_cast<WORD>(keys));
}

void WindowUiManager::OnMouseLeave()
{
    m_mouseTracking = false;
    HideTooltip();
    if (m_pushed)
        return;
    if (CControlUI* old = m_hot) {
        m_hot = nullptr;
        POINT pt{};
        GetCursorPos(&pt);
        ScreenToClient(m_hwnd, &pt);
        Deliver(old, UiEventType::MouseLeave, pt);
    }
}

void WindowUiManager::OnMouseHover(POINT pt)
{
    if (!m_hot || m_pushed)
        return;
    ShowTooltip(m_hot, pt);
    Deliver(m_hot, UiEventType::MouseHover, pt);
}

bool WindowUiManager::OnButtonDown(UiEventType type, POINT pt, WPARAM keys)
{
    if (!m_root)
        return false;
    const auto alive = m_alive;
    HideTooltip();
    CControlUI* control = m_root->FindControlAt(pt);
    std::weak_ptr<void> life;
    if (control)
        life = control->WatchLife();
    if (::GetFocus() != m_hwnd) {
        m_focusByClick = true;
        ::SetFocus(m_hwnd);
        m_focusByClick = false;
        if (!*alive)
            return true;
    }
    if (!control || life.expired())
        return false;
    if (CControlUI* target = FocusTargetFor(control)) {
        SetFocus(target);
        if (!*alive || life.expired())
            return true;
    }
    m_pushed = control;
    ::SetCapture(m_hwnd);
    Deliver(control, type, pt, 0, 0, static_cast<WORD>(keys));
    return true;
}

bool WindowUiManager::OnButtonUp(POINT pt, WPARAM keys)
{
    CControlUI* control = m_pushed;
    m_pushed = nullptr;
    const auto alive = m_alive;
    // The mouse is free before the release clicks: a click may open a modal
    // window or a message box, whose first click would come here otherwise.
    if (m_hwnd && ::GetCapture() == m_hwnd) {
        ::ReleaseCapture();
        if (!*alive)
            return true;
    }
    if (control) {
        Deliver(control, UiEventType::ButtonUp, pt, 0, 0, static_cast<WORD>(keys));
        if (!*alive)
            return true;
    }
    UpdateHot(pt);
    return control != nullptr;
}

bool WindowUiManager::OnRightButton(UiEventType type, POINT pt, WPARAM keys)
{
    CControlUI* control = m_root ? m_root->FindControlAt(pt) : nullptr;
    if (!control)
        return false;
    Deliver(control, type, pt, 0, 0, static_cast<WORD>(keys));
    return true;
}

bool WindowUiManager::OnContextMenu(LPARAM lParam)
{
    if (!m_root)
        return false;
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    CControlUI* control = nullptr;
    if (pt.x == -1 && pt.y == -1) {
        // From the keyboard: the focused control, at its middle.
        control = m_focus;
        if (control) {
            const RECT& rc = control->GetPos();
            pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        }
    } else {
        ScreenToClient(m_hwnd, &pt);
        control = m_root->FindControlAt(pt);
    }
    if (!control)
        return false;
    return Deliver(control, UiEventType::ContextMenu, pt);
}

bool WindowUiManager::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(m_hwnd, &pt);
    CControlUI* control = m_root ? m_root->FindControlAt(pt) : nullptr;
    if (!control)
        return false;
    const short delta = GET_WHEEL_DELTA_WPARAM(wParam);
    return Deliver(control, UiEventType::ScrollWheel, pt, static_cast<WPARAM>(static_cast<LONG_PTR>(delta)), 0,
                   GET_KEYSTATE_WPARAM(wParam));
}

bool WindowUiManager::OnSetCursor(LPARAM lParam)
{
    if (LOWORD(lParam) != HTCLIENT || !m_root)
        return false;
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(m_hwnd, &pt);
    CControlUI* control = m_pushed ? m_pushed : m_root->FindControlAt(pt);
    if (!control)
        return false;
    return Deliver(control, UiEventType::SetCursor, pt);
}

bool WindowUiManager::OnKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    CControlUI* focus = m_focus;
    if (!focus) {
        if (message == WM_KEYDOWN && wParam == VK_TAB)
            return SetNextTabControl(!shift);
        return false;
    }
    const auto alive = m_alive;
    if (focus->HandleFocusedMessage(message, wParam, lParam, result))
        return true;
    if (!*alive || m_focus != focus)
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
        if (wParam == L'\t')
            return true;
        Deliver(focus, UiEventType::Char, POINT{}, wParam, lParam);
        return true;
    default:
        return false;
    }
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
        const auto alive = m_alive;
        std::weak_ptr<void> life = focus->WatchLife();
        m_focus = nullptr;
        Deliver(focus, UiEventType::KillFocus, POINT{});
        if (!*alive || life.expired())
            return;
        m_lastFocus = focus;
        SendNotify(focus, L"killfocus");
    }
}

void WindowUiManager::ReleaseWindowResources()
{
    HideTooltip();
    m_resources->tooltip.Destroy();
    for (size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].control)
            ::KillTimer(m_hwnd, kFirstTimerId + i);
        m_timers[i] = TimerSlot{};
    }
    m_hot = nullptr;
    m_pushed = nullptr;
    m_mouseTracking = false;
    m_hwnd = nullptr;
}

bool WindowUiManager::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    if (m_destroying || !m_hwnd)
        return false;
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // A change of shown controls is laid out at the next paint, but input may
    // come first (a quick click on a panel just opened): hit tests need the
    // positions of what is shown now.
    if (m_root && (m_updateNeeded || m_root->IsUpdateNeeded()) &&
        ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_NCHITTEST ||
         message == WM_SETCURSOR || message == WM_CONTEXTMENU))
        UpdateLayout();
    switch (message) {
    case WM_ERASEBKGND:
        if (!m_root)
            return false;
        result = 1;
        return true;
    case WM_PAINT:
        if (!m_root)
            return false;
        Paint();
        return true;
    case WM_PRINTCLIENT: {
        if (!m_root)
            return false;
        UpdateLayout();
        RECT client{};
        GetClientRect(m_hwnd, &client);
        PaintInto(reinterpret_cast<HDC>(wParam), client);
        return true;
    }
    case WM_SIZE:
        if (m_root) {
            m_root->NeedUpdate();
            UpdateLayout();
        }
        ApplyRoundCorner();
        return false;
    case WM_GETMINMAXINFO:
        ApplyMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return false;
    case WM_NCHITTEST:
        if (LRESULT hit = HitTest(pt)) {
            result = hit;
            return true;
        }
        return false;
    case WM_TIMER:
        return OnTimer(wParam);
    case WM_MOUSEMOVE:
        OnMouseMove(pt, wParam);
        return true;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return false;
    case WM_MOUSEHOVER:
        OnMouseHover(pt);
        return true;
    case WM_LBUTTONDOWN:
        return OnButtonDown(UiEventType::ButtonDown, pt, wParam);
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(UiEventType::DoubleClick, pt, wParam);
    case WM_LBUTTONUP:
        return OnButtonUp(pt, wParam);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return OnRightButton(UiEventType::RightButtonDown, pt, wParam);
    case WM_RBUTTONUP:
        // The default procedure turns this into WM_CONTEXTMENU.
        OnRightButton(UiEventType::RightButtonUp, pt, wParam);
        return false;
    case WM_CONTEXTMENU:
        return OnContextMenu(lParam);
    case WM_MOUSEWHEEL:
        return OnMouseWheel(wParam, lParam);
    case WM_SETCURSOR:
        if (OnSetCursor(lParam)) {
            result = TRUE;
            return true;
        }
        return false;
    case WM_CAPTURECHANGED:
        if (m_pushed && reinterpret_cast<HWND>(lParam) != m_hwnd) {
            CControlUI* pushed = m_pushed;
            m_pushed = nullptr;
            Deliver(pushed, UiEventType::CaptureLost, POINT{});
        }
        return false;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_CHAR:
        return OnKey(message, wParam, lParam, result);
    case WM_SETFOCUS:
        OnWindowFocus(true);
        return false;
    case WM_KILLFOCUS:
        OnWindowFocus(false);
        return false;
    case WM_DESTROY:
        ReleaseWindowResources();
        return false;
    default:
        return false;
    }
}

}  // namespace DuiLib
