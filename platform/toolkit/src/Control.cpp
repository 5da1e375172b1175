/*
 * Implements the base control and its event list. ControlEvent holds handlers tagged by owner and
 * lets them attach or detach while the event is firing. CControlUI keeps name, text, visibility,
 * focus, layout sizes, colours, borders and images. Its setters store a value and then either call
 * Invalidate, which repaints the control's own rect clipped by its ancestors, or NeedParentUpdate,
 * which marks layout dirty up the parent chain and tells the manager. SetAttribute maps attribute
 * strings onto those setters. DoPaint draws the layers in a fixed order through per-layer hooks
 * that subclasses override, and events the control does not consume bubble to its parent.
 */
#include "duilib/Control.h"

#include <algorithm>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"

namespace DuiLib {

// ---- ControlEvent ----------------------------------------------------------

void ControlEvent::Attach(const void* owner, Handler handler)
{
    // Empty handlers are dropped here, so Fire never calls an empty function; every new entry
    // starts live.
    if (handler)
        m_handlers.push_back(Entry{owner, std::move(handler), true});
}

// Marks every entry with this owner dead, including duplicate attachments, rather than erasing
// them on the spot.
void ControlEvent::Detach(const void* owner)
{
    for (auto& entry : m_handlers) {
        if (entry.owner == owner)
            entry.live = false;
    }
    // A handler may detach itself while it runs: its function stays until the
    // firing is over.
    if (!m_firing)
        Compact();
}

bool ControlEvent::HasHandlers() const
{
    // Dead entries stay in the list only until the next Compact, so only live ones count.
    return std::any_of(m_handlers.begin(), m_handlers.end(), [](const Entry& entry) { return entry.live; });
}

// m_firing is a counter, not a flag, so a handler that fires the same event again keeps Compact
// deferred until the outermost Fire returns.
void ControlEvent::Fire(CControlUI& control)
{
    ++m_firing;
    // The index loop re-reads size() on each pass, so a handler attached during firing runs in
    // this same pass, and push_back reallocation cannot invalidate the loop the way it would
    // invalidate iterators.
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers[i].live)
            m_handlers[i].handler(control);
    }
    // Only the outermost firing compacts, which clears entries detached while handlers ran.
    if (--m_firing == 0)
        Compact();
}

void ControlEvent::Compact()
{
    // Erase-remove keeps the live handlers in their attach order.
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Entry& entry) { return !entry.live; }),
        m_handlers.end());
}

// ---- CControlUI --------------------------------------------------------------

CControlUI::CControlUI() = default;

// A control that dies while attached asks its manager to reap it, as SetManager does when the
// control leaves a manager.
CControlUI::~CControlUI()
{
    if (m_manager)
        m_manager->ReapControl(this);
}

const wchar_t* CControlUI::GetClass() const
{
    return L"Control";
}

void* CControlUI::GetInterface(std::wstring_view name)
{
    return name == L"Control" ? this : nullptr;
}

UINT CControlUI::GetControlFlags() const
{
    return 0;
}

void CControlUI::SetName(std::wstring_view name)
{
    // Setting the same name again skips the manager round trip.
    if (m_name == name)
        return;
    // Unregistering runs before the assignment and registering after it, so the manager removes
    // the control under its old name and adds it under the new one.
    if (m_manager)
        m_manager->UnregisterControlName(this);
    m_name.assign(name);
    if (m_manager)
        m_manager->RegisterControlName(this);
}

std::wstring CControlUI::GetText() const
{
    return m_text;
}

void CControlUI::SetText(std::wstring_view text)
{
    if (m_text == text)
        return;
    m_text.assign(text);
    Invalidate();
}

// No Invalidate here, because the base control paints no tooltip.
void CControlUI::SetToolTip(std::wstring_view text)
{
    m_toolTip.assign(text);
}

// Moving to a different manager reaps the control from the old one and clears m_inited, so Init
// runs DoInit again for the new manager. The parent is updated even when the manager is unchanged.
void CControlUI::SetManager(WindowUiManager* manager, CControlUI* parent, bool init)
{
    if (m_manager != manager) {
        if (m_manager)
            m_manager->ReapControl(this);
        m_manager = manager;
        m_inited = false;
        if (m_manager)
            m_manager->RegisterControlName(this);
    }
    m_parent = parent;
    // Init runs only when asked and when a manager is attached.
    if (init && m_manager)
        Init();
}

// The m_inited guard makes DoInit run once per manager attachment.
void CControlUI::Init()
{
    if (m_inited)
        return;
    m_inited = true;
    DoInit();
}

bool CControlUI::IsDescendantOf(const CControlUI* ancestor) const
{
    // The walk starts at the parent, so a control is never its own descendant.
    for (const CControlUI* c = m_parent; c; c = c->m_parent) {
        if (c == ancestor)
            return true;
    }
    return false;
}

bool CControlUI::IsVisible() const
{
    // The control is visible only when it and every ancestor have m_visible set; m_visible alone
    // is just the local flag.
    for (const CControlUI* c = this; c; c = c->m_parent) {
        if (!c->m_visible)
            return false;
    }
    return true;
}

void CControlUI::SetVisible(bool visible)
{
    if (m_visible == visible)
        return;
    // Focus is cleared before hiding, so neither the control nor anything in its subtree keeps
    // focus while hidden.
    if (!visible && m_manager) {
        CControlUI* focus = m_manager->GetFocus();
        if (focus && (focus == this || focus->IsDescendantOf(this)))
            m_manager->SetFocus(nullptr);
    }
    m_visible = visible;
    NeedParentUpdate();
}

void CControlUI::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // IsFocused is true only when a manager is attached, so m_manager is set when this branch
    // runs.
    if (!enabled && IsFocused())
        m_manager->SetFocus(nullptr);
    Invalidate();
}

bool CControlUI::IsFocused() const
{
    return m_manager && m_manager->GetFocus() == this;
}

void CControlUI::SetFocus()
{
    if (m_manager)
        m_manager->SetFocus(this);
}

void CControlUI::SetFloat(bool floating)
{
    if (m_float == floating)
        return;
    m_float = floating;
    NeedParentUpdate();
}

void CControlUI::SetPos(RECT rc, bool needInvalidate)
{
    // An inverted rect collapses to zero size: {10,0,5,20} becomes {10,0,10,20}.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    // The update flag clears even when the rect is unchanged, since layout has now placed the
    // control.
    m_updateNeeded = false;
    if (SameRect(rc, m_rcItem))
        return;
    // Invalidating before and after the assignment repaints both the old and the new area; OnSize
    // fires only on a real change.
    if (needInvalidate)
        Invalidate();
    m_rcItem = rc;
    if (needInvalidate)
        Invalidate();
    OnSize.Fire(*this);
}

void CControlUI::SetPadding(RECT padding)
{
    m_padding = padding;
    NeedParentUpdate();
}

void CControlUI::SetFloatOffset(POINT offset)
{
    m_floatOffset = offset;
    NeedParentUpdate();
}

void CControlUI::SetFixedWidth(int cx)
{
    // Negative widths clamp to 0, and an unchanged value skips the layout pass.
    cx = std::max(cx, 0);
    if (m_fixed.cx == cx)
        return;
    m_fixed.cx = cx;
    NeedParentUpdate();
}

void CControlUI::SetFixedHeight(int cy)
{
    cy = std::max(cy, 0);
    if (m_fixed.cy == cy)
        return;
    m_fixed.cy = cy;
    NeedParentUpdate();
}

void CControlUI::SetMinWidth(int cx)
{
    // Unlike the fixed sizes, min and max setters do not compare first, so each call requests a
    // layout update.
    m_minSize.cx = std::max(cx, 0);
    NeedParentUpdate();
}

void CControlUI::SetMaxWidth(int cx)
{
    m_maxSize.cx = std::max(cx, 0);
    NeedParentUpdate();
}

void CControlUI::SetMinHeight(int cy)
{
    m_minSize.cy = std::max(cy, 0);
    NeedParentUpdate();
}

void CControlUI::SetMaxHeight(int cy)
{
    m_maxSize.cy = std::max(cy, 0);
    NeedParentUpdate();
}

SIZE CControlUI::EstimateSize(SIZE)
{
    // The available size is ignored; the base estimate is just the fixed size.
    return m_fixed;
}

void CControlUI::SetBkColor(DWORD argb)
{
    m_bkColor = argb;
    Invalidate();
}

void CControlUI::SetBkImage(std::wstring_view image)
{
    m_bkImage.assign(image);
    Invalidate();
}

void CControlUI::SetForeImage(std::wstring_view image)
{
    m_foreImage.assign(image);
    Invalidate();
}

void CControlUI::SetBorderColor(DWORD argb)
{
    m_borderColor = argb;
    Invalidate();
}

void CControlUI::SetFocusBorderColor(DWORD argb)
{
    m_focusBorderColor = argb;
    Invalidate();
}

void CControlUI::SetBorderSize(int size)
{
    // A single size applies to all four sides.
    size = std::max(size, 0);
    SetBorderSize(RECT{size, size, size, size});
}

void CControlUI::SetBorderSize(RECT sides)
{
    // Each side clamps to zero or more; 0L matches RECT's LONG fields so std::max gets a single
    // type.
    m_borderSize =
        RECT{std::max(sides.left, 0L), std::max(sides.top, 0L), std::max(sides.right, 0L), std::max(sides.bottom, 0L)};
    Invalidate();
}

void CControlUI::SetBorderRound(SIZE round)
{
    m_borderRound = SIZE{std::max(round.cx, 0L), std::max(round.cy, 0L)};
    Invalidate();
}

void CControlUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    // "pos" sets the float offset from left/top, and the fixed size only where the extent is
    // positive. For example "10,20,110,50" gives offset (10,20) and a 100x30 size, while
    // "10,20,0,0" sets the offset only.
    if (name == L"pos") {
        const RECT r = ParseRect(value);
        m_floatOffset = POINT{r.left, r.top};
        if (r.right > r.left)
            m_fixed.cx = r.right - r.left;
        if (r.bottom > r.top)
            m_fixed.cy = r.bottom - r.top;
        NeedParentUpdate();
    } else if (name == L"float") {
        SetFloat(ParseBool(value));
    } else if (name == L"padding") {
        SetPadding(ParseRect(value));
    } else if (name == L"bkcolor" || name == L"bkcolor1") {
        SetBkColor(ParseColour(value));
    } else if (name == L"bordercolor") {
        SetBorderColor(ParseColour(value));
    } else if (name == L"focusbordercolor") {
        SetFocusBorderColor(ParseColour(value));
    } else if (name == L"bordersize") {
        // A comma selects the per-side form, such as "1,2,1,2"; otherwise one number applies to
        // all sides.
        if (value.find(L',') != std::wstring_view::npos)
            SetBorderSize(ParseRect(value));
        else
            SetBorderSize(ParseInt(value));
    } else if (name == L"leftbordersize") {
        // The per-side attributes write the field directly, bypassing SetBorderSize, so they
        // trigger no Invalidate.
        m_borderSize.left = std::max(ParseInt(value), 0);
    } else if (name == L"topbordersize") {
        m_borderSize.top = std::max(ParseInt(value), 0);
    } else if (name == L"rightbordersize") {
        m_borderSize.right = std::max(ParseInt(value), 0);
    } else if (name == L"bottombordersize") {
        m_borderSize.bottom = std::max(ParseInt(value), 0);
    } else if (name == L"borderround") {
        SetBorderRound(ParseSize(value));
    } else if (name == L"bkimage") {
        SetBkImage(value);
    } else if (name == L"foreimage") {
        SetForeImage(value);
    } else if (name == L"width") {
        SetFixedWidth(ParseInt(value));
    } else if (name == L"height") {
        SetFixedHeight(ParseInt(value));
    } else if (name == L"minwidth") {
        SetMinWidth(ParseInt(value));
    } else if (name == L"minheight") {
        SetMinHeight(ParseInt(value));
    } else if (name == L"maxwidth") {
        SetMaxWidth(ParseInt(value));
    } else if (name == L"maxheight") {
        SetMaxHeight(ParseInt(value));
    } else if (name == L"name") {
        SetName(value);
    } else if (name == L"text") {
        SetText(value);
    } else if (name == L"tooltip") {
        SetToolTip(value);
    } else if (name == L"userdata") {
        SetUserData(value);
    } else if (name == L"tag") {
        SetTag(static_cast<UINT_PTR>(ParseInt(value)));
    } else if (name == L"enabled") {
        SetEnabled(ParseBool(value));
    } else if (name == L"mouse") {
        SetMouseEnabled(ParseBool(value));
    } else if (name == L"keyboard") {
        SetKeyboardEnabled(ParseBool(value));
    } else if (name == L"visible") {
        SetVisible(ParseBool(value));
    } else if (name == L"menu") {
        // This flag gates the "menu" notification in HandleEvent.
        SetContextMenuUsed(ParseBool(value));
    }
}

void CControlUI::ApplyAttributeList(std::wstring_view list)
{
    // Pairs are applied in list order, so for attributes whose setters overwrite, a later
    // duplicate wins.
    for (const auto& [name, value] : ParseAttributeList(list))
        SetAttribute(name, value);
}

// Clips the control's rect by each ancestor's rect and stops if any intersection is empty. For
// example, item {0,0,100,100} inside parent {50,50,200,200} invalidates {50,50,100,100}.
void CControlUI::Invalidate()
{
    if (!m_manager || IsRectEmptyish(m_rcItem))
        return;
    RECT rc = m_rcItem;
    for (const CControlUI* p = m_parent; p; p = p->m_parent) {
        if (!IntersectRect(&rc, &rc, &p->m_rcItem))
            return;
    }
    m_manager->Invalidate(rc);
}

// Marks this control and all its ancestors dirty, so a layout pass starting at the root reaches
// it, then asks the manager for that pass.
void CControlUI::NeedUpdate()
{
    for (CControlUI* c = this; c; c = c->m_parent)
        c->m_updateNeeded = true;
    if (m_manager)
        m_manager->NeedUpdate();
}

// Position and size are decided by the parent's layout, so the parent is marked; a root control
// marks itself. The current rect is then repainted.
void CControlUI::NeedParentUpdate()
{
    if (m_parent)
        m_parent->NeedUpdate();
    else
        NeedUpdate();
    Invalidate();
}

DWORD CControlUI::ResolveTextColour(DWORD normal, DWORD disabled) const
{
    // A nonzero colour wins; zero means unset and falls back to the manager's default, or to a
    // built-in constant when detached.
    if (!IsEnabled())
        return disabled ? disabled : (m_manager ? m_manager->GetDefaultDisabledColor() : 0xFFA7A6AA);
    return normal ? normal : (m_manager ? m_manager->GetDefaultFontColor() : 0xFF000000);
}

void CControlUI::DoPaint(HDC hdc, const RECT& rcPaint)
{
    RECT visible;
    // Nothing is drawn when the paint rect misses the control.
    if (!IntersectRect(&visible, &rcPaint, &m_rcItem))
        return;
    // With rounded corners, the clip is intersected (RGN_AND) with a round-rect region, so fills,
    // images and text are cut at the corners.
    if (m_borderRound.cx > 0 || m_borderRound.cy > 0) {
        ScopedClipRegion clip(hdc);
        ScopedRegion round(CreateRoundRectRgn(m_rcItem.left, m_rcItem.top, m_rcItem.right + 1, m_rcItem.bottom + 1,
                                              m_borderRound.cx, m_borderRound.cy));
        ExtSelectClipRgn(hdc, round.Get(), RGN_AND);
        PaintBkColor(hdc);
        PaintBkImage(hdc);
        PaintStatusImage(hdc);
        PaintForeImage(hdc);
        PaintText(hdc);
    } else {
        PaintBkColor(hdc);
        PaintBkImage(hdc);
        PaintStatusImage(hdc);
        PaintForeImage(hdc);
        PaintText(hdc);
    }
    // The border is painted after and outside the rounded-clip block.
    PaintBorder(hdc);
}

void CControlUI::PaintBkColor(HDC hdc)
{
    // A colour with zero alpha skips the fill.
    if (AlphaOf(m_bkColor) == 0)
        return;
    // With rounded corners the clip region is already round.
    Render::FillColour(hdc, m_rcItem, m_bkColor);
}

void CControlUI::PaintBkImage(HDC hdc)
{
    if (!m_bkImage.empty())
        DrawImage(hdc, m_bkImage);
}

// Empty hooks; subclasses such as buttons and labels draw their state images and text here.
void CControlUI::PaintStatusImage(HDC) {}

void CControlUI::PaintForeImage(HDC hdc)
{
    if (!m_foreImage.empty())
        DrawImage(hdc, m_foreImage);
}

void CControlUI::PaintText(HDC) {}

void CControlUI::PaintBorder(HDC hdc)
{
    // The focus border colour is used only when it is nonzero and the control has focus.
    const DWORD colour = (m_focusBorderColor && IsFocused()) ? m_focusBorderColor : m_borderColor;
    if (AlphaOf(colour) == 0)
        return;
    // No side wider than zero means there is no border to draw.
    if (m_borderSize.left <= 0 && m_borderSize.top <= 0 && m_borderSize.right <= 0 && m_borderSize.bottom <= 0)
        return;
    Render::DrawBorder(hdc, m_rcItem, m_borderSize, colour, m_borderRound);
}

// Returns false when detached, when the string is empty or when the image is not loaded, and true
// even when the destination is empty. The dest offsets are relative to the box: box
// {100,50,300,150} with dest {10,5,60,25} draws into {110,55,160,75}. The source defaults to the
// whole image.
bool CControlUI::DrawImage(HDC hdc, std::wstring_view image, const RECT* bounds)
{
    if (!m_manager || image.empty())
        return false;
    const ImageSpec& spec = m_manager->GetImageSpec(image);
    const ImageData* data = m_manager->GetImage(spec.name, spec.resourceType);
    if (!data)
        return false;
    const RECT box = bounds ? *bounds : m_rcItem;
    RECT dest = box;
    if (spec.hasDest) {
        dest = RECT{box.left + spec.dest.left, box.top + spec.dest.top, box.left + spec.dest.right,
                    box.top + spec.dest.bottom};
    }
    if (IsRectEmptyish(dest))
        return true;
    const RECT source = spec.hasSource ? spec.source : RECT{0, 0, data->Width(), data->Height()};
    Render::DrawImage(hdc, m_manager->GetImageDc(), *data, dest, source, spec.corner, spec.fade, spec.hole);
    return true;
}

// Focus, timer and capture-lost events stop here. A context menu is consumed when menus are
// enabled, and everything else bubbles to the parent.
void CControlUI::HandleEvent(UiEvent& event)
{
    switch (event.type) {
    case UiEventType::SetFocus:
    case UiEventType::KillFocus:
    case UiEventType::Timer:
    case UiEventType::CaptureLost:
        return;
    case UiEventType::ContextMenu:
        if (m_menuUsed && IsEnabled() && m_manager) {
            event.handled = true;
            // The point is packed into the LPARAM with x in the low word and y in the high word.
            m_manager->SendNotify(this, L"menu", 0, MAKELPARAM(event.point.x, event.point.y));
            return;
        }
        break;
    default:
        break;
    }
    if (m_parent)
        m_parent->HandleEvent(event);
}

bool CControlUI::HandleFocusedMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

bool CControlUI::Activate()
{
    // The base only checks that the control can act; subclasses perform the action afterwards.
    return IsVisible() && IsEnabled();
}

CControlUI* CControlUI::FindControlAt(POINT pt)
{
    // Only the local m_visible flag is checked here. A control that is mouse-disabled returns null
    // even when the point is inside it, so it does not receive hits.
    if (!m_visible || !PtInRect(&m_rcItem, pt))
        return nullptr;
    return m_mouseEnabled ? this : nullptr;
}

}  // namespace DuiLib
