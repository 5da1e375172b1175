/*
 * Wraps the GDI drawing the simulation's windows share. MakeFont builds a Segoe UI font, Fill
 * paints a rect with a brush that exists only for the call, and DrawLine draws one line while
 * ScopedSelection keeps the font selected.
 */
#include "Painting.h"

#include <platform/ScopedHandle.h>

namespace ZOVIDER::sim {

HFONT MakeFont(int height, int weight, DWORD quality)
{
    // A negative height asks GDI for that character height in pixels, not a cell height.
    return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, L"Segoe UI");
}

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    ScopedBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}

void DrawLine(HDC dc, const std::wstring& text, RECT rect, HFONT font, COLORREF colour, UINT format)
{
    ScopedSelection select(dc, font);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace ZOVIDER::sim
