// Plain text: drawing it, and measuring it (html too).

#include "duilib/Render.h"

#include <algorithm>
#include <vector>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "RenderHtml.h"

namespace DuiLib {
namespace Render {
namespace {

// Keeps the DC's text settings for the scope.
class TextScope {
public:
    // Sets a transparent background and the text colour, keeping the old values that the
    // destructor puts back; copying is deleted so they are restored only once.
    TextScope(HDC hdc, COLORREF colour)
        : m_hdc(hdc), m_oldMode(SetBkMode(hdc, TRANSPARENT)), m_oldColour(SetTextColor(hdc, colour))
    {
    }
    ~TextScope()
    {
        SetBkMode(m_hdc, m_oldMode);
        SetTextColor(m_hdc, m_oldColour);
    }
    TextScope(const TextScope&) = delete;
    TextScope& operator=(const TextScope&) = delete;

private:
    HDC m_hdc;
    int m_oldMode;
    COLORREF m_oldColour;
};

HFONT FontOf(WindowUiManager* manager, int font)
{
    // Without a manager the stock default GUI font is used.
    return manager ? manager->GetFont(font) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

void DrawText(HDC hdc, WindowUiManager* manager, RECT rc, std::wstring_view text, DWORD argb, int font, UINT style)
{
    if (text.empty() || IsRectEmptyish(rc))
        return;
    ScopedSelection selectFont(hdc, FontOf(manager, font));
    TextScope colours(hdc, ToColorRef(argb));
    // DT_NOPREFIX is always added, so '&' is drawn as itself and never as an underline marker.
    UINT format = style | DT_NOPREFIX;
    const int length = ClampLength(text.size());
    // DrawText centres vertically only single lines; do it for wrapped text here.
    if (!(style & DT_SINGLELINE) && (style & (DT_VCENTER | DT_BOTTOM))) {
        // The wrapped text is measured with DT_CALCRECT, with the ellipsis dropped for measuring,
        // and the top is moved down by the spare height: rc 100 high and text 40 high give 60
        // spare, so top moves 30 for DT_VCENTER and 60 for DT_BOTTOM; taller text stays at the
        // top.
        format &= ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM);
        RECT measured = rc;
        ::DrawTextW(hdc, text.data(), length, &measured, (format | DT_CALCRECT) & ~static_cast<UINT>(DT_END_ELLIPSIS));
        const int space = (rc.bottom - rc.top) - (measured.bottom - measured.top);
        if (space > 0)
            rc.top += (style & DT_VCENTER) ? space / 2 : space;
    }
    ::DrawTextW(hdc, text.data(), length, &rc, format);
}

SIZE MeasureText(HDC hdc, WindowUiManager* manager, std::wstring_view text, int font, UINT style, int width, bool html)
{
    if (text.empty() || !hdc)
        return SIZE{0, 0};
    if (html) {
        // For html, the width is the widest laid-out line and the height is the sum of each line's
        // ascent and descent.
        const std::vector<HtmlLine> lines = LayoutHtml(hdc, manager, text, 0, font, style, width);
        SIZE size{0, 0};
        for (const HtmlLine& line : lines) {
            size.cx = std::max<LONG>(size.cx, line.width);
            size.cy += line.ascent + line.descent;
        }
        return size;
    }
    ScopedSelection selectFont(hdc, FontOf(manager, font));
    // Single-line text, or text with no width, is measured in a 0x7FFF-wide box so it never wraps;
    // alignment flags are removed so the measured rect starts at 0.
    RECT rc{0, 0, (style & DT_SINGLELINE) || width <= 0 ? 0x7FFF : width, 0};
    const UINT format = (style | DT_CALCRECT | DT_NOPREFIX) &
                        ~static_cast<UINT>(DT_END_ELLIPSIS | DT_VCENTER | DT_BOTTOM | DT_CENTER | DT_RIGHT);
    ::DrawTextW(hdc, text.data(), ClampLength(text.size()), &rc, format);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace Render
}  // namespace DuiLib
