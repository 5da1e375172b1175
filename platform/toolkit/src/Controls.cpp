/*
 * Implements the label family of controls. CLabelUI paints its text with a font index, DT_ style
 * flags, colours, padding and optional HTML. CTextUI and CButtonUI preset those flags. CButtonUI
 * tracks hot, pushed and pressed-in state from mouse and key events, picks images and colours per
 * state, and sends "click" on activation. CProgressUI clamps a value into [min,max] and paints the
 * done part of its rect. Each SetAttribute handles its own names and passes the rest to its base
 * class, and painting reuses the base DoPaint order through overridden layer hooks.
 */
#include "duilib/Controls.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"

namespace DuiLib {
namespace {

// Masks of mutually exclusive alignment bits, cleared before one is set. DT_LEFT and DT_TOP are
// zero, so "left" and "top" work purely by clearing the other bits.
constexpr UINT kHorizontalAlign = DT_LEFT | DT_CENTER | DT_RIGHT;
constexpr UINT kVerticalAlign = DT_TOP | DT_VCENTER | DT_BOTTOM;

// "left,singleline", "center vcenter": the words of an alignment value.
std::vector<std::wstring_view> Words(std::wstring_view value)
{
    // Commas, bars and whitespace all separate words, and runs of them collapse: "left, |vcenter"
    // gives ["left","vcenter"]. The views point into value, so they last only as long as its
    // storage.
    std::vector<std::wstring_view> words;
    size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && (value[i] == L',' || value[i] == L'|' || std::iswspace(value[i])))
            ++i;
        const size_t start = i;
        while (i < value.size() && value[i] != L',' && value[i] != L'|' && !std::iswspace(value[i]))
            ++i;
        if (i > start)
            words.push_back(value.substr(start, i - start));
    }
    return words;
}

// Words apply in order, so a later word wins ("left right" gives right); unknown words leave the
// style unchanged.
UINT ApplyAlignWord(UINT style, std::wstring_view word)
{
    if (word == L"left")
        return (style & ~kHorizontalAlign) | DT_LEFT;
    if (word == L"center" || word == L"hcenter")
        return (style & ~kHorizontalAlign) | DT_CENTER;
    if (word == L"right")
        return (style & ~kHorizontalAlign) | DT_RIGHT;
    if (word == L"top")
        return (style & ~kVerticalAlign) | DT_TOP;
    if (word == L"vcenter")
        return (style & ~kVerticalAlign) | DT_VCENTER;
    if (word == L"bottom")
        return (style & ~kVerticalAlign) | DT_BOTTOM;
    // The single-line and word-break flags are kept mutually exclusive; setting one clears the
    // other.
    if (word == L"singleline")
        return (style & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE;
    if (word == L"multiline" || word == L"wordbreak")
        return (style & ~static_cast<UINT>(DT_SINGLELINE)) | DT_WORDBREAK;
    // "endellipsis" only adds its flag; it never clears anything.
    if (word == L"endellipsis")
        return style | DT_END_ELLIPSIS;
    return style;
}

DWORD FirstColour(DWORD a, DWORD b, DWORD c = 0)
{
    // Returns the first nonzero colour, since zero means unset; c defaults to 0 when every choice
    // is unset.
    return a ? a : b ? b : c;
}

}  // namespace

// ---- CLabelUI ------------------------------------------------------------------

CLabelUI::CLabelUI() = default;

const wchar_t* CLabelUI::GetClass() const
{
    return L"Label";
}

void* CLabelUI::GetInterface(std::wstring_view name)
{
    return name == L"Label" ? this : CControlUI::GetInterface(name);
}

void CLabelUI::SetFont(int font)
{
    m_font = font;
    Invalidate();
}

void CLabelUI::SetTextStyle(UINT style)
{
    m_textStyle = style;
    Invalidate();
}

void CLabelUI::SetTextColor(DWORD argb)
{
    m_textColor = argb;
    Invalidate();
}

void CLabelUI::SetDisabledTextColor(DWORD argb)
{
    m_disabledTextColor = argb;
    Invalidate();
}

void CLabelUI::SetTextPadding(RECT padding)
{
    m_textPadding = padding;
    Invalidate();
}

void CLabelUI::SetShowHtml(bool showHtml)
{
    m_showHtml = showHtml;
    Invalidate();
}

int CLabelUI::MeasureTextWidth() const
{
    // Returns 0 when the control is detached from a manager.
    if (!m_manager)
        return 0;
    return m_manager->MeasureText(GetText(), m_font, m_textStyle, 0, m_showHtml).cx;
}

void CLabelUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    // Words are not restricted by attribute name, so valign="left" still changes horizontal
    // alignment. Under valign, "center" is rewritten to "vcenter", because ApplyAlignWord treats
    // "center" as horizontal.
    if (name == L"align" || name == L"valign") {
        UINT style = m_textStyle;
        for (std::wstring_view word : Words(value))
            style =
                ApplyAlignWord(style, name == L"valign" && word == L"center" ? std::wstring_view(L"vcenter") : word);
        SetTextStyle(style);
    } else if (name == L"font") {
        SetFont(ParseInt(value, -1));
    } else if (name == L"textcolor") {
        SetTextColor(ParseColour(value));
    } else if (name == L"disabledtextcolor") {
        SetDisabledTextColor(ParseColour(value));
    } else if (name == L"textpadding") {
        SetTextPadding(ParseRect(value));
    } else if (name == L"showhtml") {
        SetShowHtml(ParseBool(value));
    } else if (name == L"multiline" || name == L"wordbreak") {
        // A false value selects the opposite mode through ApplyAlignWord, keeping the flags
        // exclusive.
        SetTextStyle(ApplyAlignWord(m_textStyle, ParseBool(value) ? L"multiline" : L"singleline"));
    } else if (name == L"singleline") {
        SetTextStyle(ApplyAlignWord(m_textStyle, ParseBool(value) ? L"singleline" : L"multiline"));
    } else if (name == L"endellipsis") {
        SetTextStyle(ParseBool(value) ? (m_textStyle | DT_END_ELLIPSIS)
                                      : (m_textStyle & ~static_cast<UINT>(DT_END_ELLIPSIS)));
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

void CLabelUI::DrawLabelText(HDC hdc, DWORD argb)
{
    const std::wstring text = GetText();
    if (text.empty())
        return;
    // The text rect is the item shrunk by the padding: item {0,0,100,30} with padding {4,2,4,2}
    // gives {4,2,96,28}.
    const RECT rc{m_rcItem.left + m_textPadding.left, m_rcItem.top + m_textPadding.top,
                  m_rcItem.right - m_textPadding.right, m_rcItem.bottom - m_textPadding.bottom};
    if (m_showHtml)
        Render::DrawHtmlText(hdc, m_manager, rc, text, argb, m_font, m_textStyle);
    else
        Render::DrawText(hdc, m_manager, rc, text, argb, m_font, m_textStyle);
}

void CLabelUI::PaintText(HDC hdc)
{
    // The colour is resolved at each paint, so enabling or disabling the control switches it.
    DrawLabelText(hdc, ResolveTextColour(m_textColor, m_disabledTextColor));
}

// ---- CTextUI -------------------------------------------------------------------

CTextUI::CTextUI()
{
    // Text wraps words by default, unlike a plain label.
    m_textStyle = DT_WORDBREAK;
}

const wchar_t* CTextUI::GetClass() const
{
    return L"Text";
}

void* CTextUI::GetInterface(std::wstring_view name)
{
    return name == L"Text" ? this : CLabelUI::GetInterface(name);
}

// ---- CButtonUI ------------------------------------------------------------------

CButtonUI::CButtonUI()
{
    // Buttons default to a single centred line.
    m_textStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}

const wchar_t* CButtonUI::GetClass() const
{
    return L"Button";
}

void* CButtonUI::GetInterface(std::wstring_view name)
{
    return name == L"Button" ? this : CLabelUI::GetInterface(name);
}

UINT CButtonUI::GetControlFlags() const
{
    // UIFLAG_INPUT is always set; tab stop and cursor flags apply only while enabled.
    return UIFLAG_INPUT | (IsEnabled() ? UIFLAG_TABSTOP | UIFLAG_SETCURSOR : 0);
}

UINT CButtonUI::GetButtonState() const
{
    UINT state = 0;
    // A disabled button reports only UISTATE_DISABLED, masking hot, pushed and focused.
    if (!IsEnabled())
        return UISTATE_DISABLED;
    if (m_hot)
        state |= UISTATE_HOT;
    // Pushed shows only while the button is held and the pointer is inside, so dragging out draws
    // it unpressed.
    if (m_pushed && m_pressedIn)
        state |= UISTATE_PUSHED;
    if (IsFocused())
        state |= UISTATE_FOCUSED;
    return state;
}

void CButtonUI::SetNormalImage(std::wstring_view image)
{
    m_normalImage.assign(image);
    Invalidate();
}

void CButtonUI::SetHotImage(std::wstring_view image)
{
    m_hotImage.assign(image);
    Invalidate();
}

void CButtonUI::SetPushedImage(std::wstring_view image)
{
    m_pushedImage.assign(image);
    Invalidate();
}

void CButtonUI::SetFocusedImage(std::wstring_view image)
{
    m_focusedImage.assign(image);
    Invalidate();
}

void CButtonUI::SetDisabledImage(std::wstring_view image)
{
    m_disabledImage.assign(image);
    Invalidate();
}

void CButtonUI::SetHotForeImage(std::wstring_view image)
{
    m_hotForeImage.assign(image);
    Invalidate();
}

void CButtonUI::SetPushedForeImage(std::wstring_view image)
{
    m_pushedForeImage.assign(image);
    Invalidate();
}

void CButtonUI::SetHotBkColor(DWORD argb)
{
    m_hotBkColor = argb;
    Invalidate();
}

void CButtonUI::SetPushedBkColor(DWORD argb)
{
    m_pushedBkColor = argb;
    Invalidate();
}

void CButtonUI::SetFocusedBkColor(DWORD argb)
{
    m_focusedBkColor = argb;
    Invalidate();
}

void CButtonUI::SetDisabledBkColor(DWORD argb)
{
    m_disabledBkColor = argb;
    Invalidate();
}

void CButtonUI::SetHotTextColor(DWORD argb)
{
    m_hotTextColor = argb;
    Invalidate();
}

void CButtonUI::SetPushedTextColor(DWORD argb)
{
    m_pushedTextColor = argb;
    Invalidate();
}

void CButtonUI::SetFocusedTextColor(DWORD argb)
{
    m_focusedTextColor = argb;
    Invalidate();
}

bool CButtonUI::Activate()
{
    // The base check requires the button to be visible, including its ancestors, and enabled.
    if (!CLabelUI::Activate())
        return false;
    // The receiver may delete this button (or its window): nothing after this.
    if (m_manager)
        m_manager->SendNotify(this, L"click");
    return true;
}

void CButtonUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (name == L"normalimage")
        SetNormalImage(value);
    else if (name == L"hotimage")
        SetHotImage(value);
    else if (name == L"pushedimage")
        SetPushedImage(value);
    else if (name == L"focusedimage")
        SetFocusedImage(value);
    else if (name == L"disabledimage")
        SetDisabledImage(value);
    else if (name == L"hotforeimage")
        SetHotForeImage(value);
    else if (name == L"pushedforeimage")
        SetPushedForeImage(value);
    else if (name == L"hotbkcolor")
        SetHotBkColor(ParseColour(value));
    else if (name == L"pushedbkcolor")
        SetPushedBkColor(ParseColour(value));
    else if (name == L"focusedbkcolor")
        SetFocusedBkColor(ParseColour(value));
    else if (name == L"disabledbkcolor")
        SetDisabledBkColor(ParseColour(value));
    else if (name == L"hottextcolor")
        SetHotTextColor(ParseColour(value));
    else if (name == L"pushedtextcolor")
        SetPushedTextColor(ParseColour(value));
    else if (name == L"focusedtextcolor")
        SetFocusedTextColor(ParseColour(value));
    else
        CLabelUI::SetAttribute(name, value);
}

// A press sets pushed, a move while pushed tracks whether the pointer is inside, and a release
// activates only when it happens inside. Losing capture resets the state without a click. Cases
// that do not return go on to the label and then the base handler, which bubbles them.
void CButtonUI::HandleEvent(UiEvent& event)
{
    switch (event.type) {
    case UiEventType::ButtonDown:
    case UiEventType::DoubleClick:
        // A disabled button lets the press fall through to the base handler.
        if (!IsEnabled())
            break;
        event.handled = true;
        m_pushed = true;
        m_pressedIn = true;
        Invalidate();
        return;
    case UiEventType::MouseMove:
        if (!m_pushed)
            break;
        event.handled = true;
        // Repaints only when the pointer crosses the button's edge.
        if (const bool inside = PtInRect(&m_rcItem, event.point) != FALSE; inside != m_pressedIn) {
            m_pressedIn = inside;
            Invalidate();
        }
        return;
    case UiEventType::ButtonUp:
        if (!m_pushed)
            break;
        event.handled = true;
        m_pushed = false;
        m_pressedIn = false;
        Invalidate();
        // Activate is the last call here, because its notification may delete the button.
        if (PtInRect(&m_rcItem, event.point))
            Activate();
        return;
    case UiEventType::CaptureLost:
        m_pushed = false;
        m_pressedIn = false;
        Invalidate();
        return;
    case UiEventType::MouseEnter:
        if (IsEnabled()) {
            m_hot = true;
            Invalidate();
        }
        return;
    case UiEventType::MouseLeave:
        // Hot is cleared even when disabled, so a button disabled while hot does not stay hot.
        m_hot = false;
        Invalidate();
        return;
    case UiEventType::KeyDown:
        // Space or Return activates only an enabled button; other keys fall through.
        if ((event.key == VK_SPACE || event.key == VK_RETURN) && IsEnabled()) {
            event.handled = true;
            Activate();
            return;
        }
        break;
    case UiEventType::SetFocus:
    case UiEventType::KillFocus:
        Invalidate();
        return;
    default:
        break;
    }
    CLabelUI::HandleEvent(event);
}

void CButtonUI::PaintBkColor(HDC hdc)
{
    const UINT state = GetButtonState();
    DWORD colour = m_bkColor;
    // Priority is disabled, then pushed, then hot, then focused. Pushed falls back to the hot
    // colour and then to the base colour.
    if (state & UISTATE_DISABLED)
        colour = FirstColour(m_disabledBkColor, m_bkColor);
    else if (state & UISTATE_PUSHED)
        colour = FirstColour(m_pushedBkColor, m_hotBkColor, m_bkColor);
    else if (state & UISTATE_HOT)
        colour = FirstColour(m_hotBkColor, m_bkColor);
    else if (state & UISTATE_FOCUSED)
        colour = FirstColour(m_focusedBkColor, m_bkColor);
    Render::FillColour(hdc, m_rcItem, colour);
}

void CButtonUI::PaintStatusImage(HDC hdc)
{
    const UINT state = GetButtonState();
    const std::wstring* image = &m_normalImage;
    // A pushed button with no pushed image uses the hot image. Since a disabled state carries no
    // other bits, a missing disabled image leads to the normal image.
    if ((state & UISTATE_DISABLED) && !m_disabledImage.empty())
        image = &m_disabledImage;
    else if ((state & UISTATE_PUSHED) && !m_pushedImage.empty())
        image = &m_pushedImage;
    else if ((state & (UISTATE_PUSHED | UISTATE_HOT)) && !m_hotImage.empty())
        image = &m_hotImage;
    else if ((state & UISTATE_FOCUSED) && !m_focusedImage.empty())
        image = &m_focusedImage;
    if (!image->empty())
        DrawImage(hdc, *image);
}

void CButtonUI::PaintForeImage(HDC hdc)
{
    const UINT state = GetButtonState();
    // Fore images have no disabled or focused variants; otherwise the base foreground image is
    // drawn.
    if ((state & UISTATE_PUSHED) && !m_pushedForeImage.empty())
        DrawImage(hdc, m_pushedForeImage);
    else if ((state & (UISTATE_PUSHED | UISTATE_HOT)) && !m_hotForeImage.empty())
        DrawImage(hdc, m_hotForeImage);
    else
        CLabelUI::PaintForeImage(hdc);
}

void CButtonUI::PaintText(HDC hdc)
{
    const UINT state = GetButtonState();
    DWORD colour = m_textColor;
    // There is no disabled branch, because ResolveTextColour substitutes the disabled colour.
    if (state & UISTATE_PUSHED)
        colour = FirstColour(m_pushedTextColor, m_hotTextColor, m_textColor);
    else if (state & UISTATE_HOT)
        colour = FirstColour(m_hotTextColor, m_textColor);
    else if (state & UISTATE_FOCUSED)
        colour = FirstColour(m_focusedTextColor, m_textColor);
    DrawLabelText(hdc, ResolveTextColour(colour, m_disabledTextColor));
}

// ---- CProgressUI -------------------------------------------------------------------

CProgressUI::CProgressUI()
{
    m_textStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    m_bkColor = 0xFFE6E9ED;
}

const wchar_t* CProgressUI::GetClass() const
{
    return L"Progress";
}

void* CProgressUI::GetInterface(std::wstring_view name)
{
    return name == L"Progress" ? this : CLabelUI::GetInterface(name);
}

void CProgressUI::SetHorizontal(bool horizontal)
{
    m_horizontal = horizontal;
    Invalidate();
}

void CProgressUI::SetMinValue(int min)
{
    m_min = min;
    // Re-applying the current value clamps it into the new range.
    SetValue(m_value);
    Invalidate();
}

void CProgressUI::SetMaxValue(int max)
{
    m_max = max;
    SetValue(m_value);
    Invalidate();
}

void CProgressUI::SetValue(long long value)
{
    // Taking long long lets oversized input clamp before the cast to int. high is
    // max(m_max,m_min), so an inverted range pins the value to min: with min 10 and max 5, any
    // value becomes 10. Likewise 150 with range 0..100 becomes 100.
    const long long low = m_min;
    const long long high = std::max(m_max, m_min);
    const int clamped = static_cast<int>(std::clamp(value, low, high));
    if (clamped == m_value)
        return;
    m_value = clamped;
    Invalidate();
}

void CProgressUI::SetForeColor(DWORD argb)
{
    m_foreColor = argb;
    Invalidate();
}

void CProgressUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    if (name == L"hor")
        SetHorizontal(ParseBool(value));
    else if (name == L"min")
        SetMinValue(ParseInt(value));
    else if (name == L"max")
        SetMaxValue(ParseInt(value));
    else if (name == L"value")
        SetValue(ParseInt(value));
    else if (name == L"isstretchfore")
        m_stretchFore = ParseBool(value);
    else if (name == L"forecolor")
        SetForeColor(ParseColour(value));
    else
        CLabelUI::SetAttribute(name, value);
}

// The done part is proportional: rect {0,0,200,20} with range 0..100 and value 25 gives right =
// 200*25/100 = 50. Vertical bars grow up from the bottom, and long long keeps size*part from
// overflowing.
RECT CProgressUI::DonePart() const
{
    RECT done = m_rcItem;
    const long long span = static_cast<long long>(m_max) - m_min;
    // With an empty or inverted range, the bar is full when the value exceeds min and otherwise an
    // empty rect at the top-left.
    if (span <= 0)
        return m_value > m_min ? done : RECT{done.left, done.top, done.left, done.top};
    const long long part = static_cast<long long>(m_value) - m_min;
    if (m_horizontal)
        done.right = done.left + static_cast<LONG>((done.right - done.left) * part / span);
    else
        done.top = done.bottom - static_cast<LONG>((done.bottom - done.top) * part / span);
    return done;
}

void CProgressUI::PaintForeImage(HDC hdc)
{
    const RECT done = DonePart();
    if (IsRectEmptyish(done))
        return;
    // With no fore image, the done part is filled with the fore colour.
    if (m_foreImage.empty()) {
        Render::FillColour(hdc, done, m_foreColor);
        return;
    }
    // Stretch mode scales the image into the done rect instead of revealing part of a full-size
    // image.
    if (m_stretchFore) {
        DrawImage(hdc, m_foreImage, &done);
        return;
    }
    // The bar image spans the whole control; only the done part shows.
    ScopedClipRegion clip(hdc);
    IntersectClipRect(hdc, done.left, done.top, done.right, done.bottom);
    DrawImage(hdc, m_foreImage);
}

}  // namespace DuiLib
