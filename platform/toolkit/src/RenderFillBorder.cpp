// Fills of a colour with alpha, and borders.

#include "duilib/Render.h"

#include <algorithm>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Image.h"

namespace DuiLib {
namespace Render {
namespace {

// Fills through the stock DC brush after setting its colour, so no brush object is created; the
// DC's previous brush colour is put back.
void SolidFill(HDC hdc, const RECT& rc, COLORREF colour)
{
    const COLORREF old = SetDCBrushColor(hdc, colour);
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(hdc, old);
}

}  // namespace

// Transparent draws nothing and opaque is a plain fill. Partial alpha stretches one premultiplied
// pixel over rc with AlphaBlend.
void FillColour(HDC hdc, const RECT& rc, DWORD argb)
{
    const BYTE alpha = AlphaOf(argb);
    if (alpha == 0 || IsRectEmptyish(rc))
        return;
    if (alpha == 255) {
        SolidFill(hdc, rc, ToColorRef(argb));
        return;
    }
    void* bits = nullptr;
    ScopedBitmap pixel(CreateDib32(1, 1, &bits));
    ScopedMemoryDC source(CreateCompatibleDC(hdc));
    // Without the pixel bitmap, its bits or the memory DC, nothing is drawn.
    if (!pixel || !bits || !source)
        return;
    // AC_SRC_ALPHA takes premultiplied channels: 0x80FF0000 becomes the pixel 0x80800000, as
    // 255*128/255 = 128.
    const DWORD r = ((argb >> 16) & 0xFF) * alpha / 255;
    const DWORD g = ((argb >> 8) & 0xFF) * alpha / 255;
    const DWORD b = (argb & 0xFF) * alpha / 255;
    *static_cast<DWORD*>(bits) = (static_cast<DWORD>(alpha) << 24) | (r << 16) | (g << 8) | b;
    ScopedSelection select(source.Get(), pixel.Get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, source.Get(), 0, 0, 1, 1, blend);
}

// With any rounding, one outline is drawn whose pen width is sides.left, at least 1. Otherwise
// each positive side gets a strip clamped so it stays inside rc, e.g. sides.left 15 on a 10-wide
// rc fills just those 10.
void DrawBorder(HDC hdc, const RECT& rc, const RECT& sides, DWORD argb, SIZE round)
{
    if (AlphaOf(argb) == 0 || IsRectEmptyish(rc))
        return;
    const COLORREF colour = ToColorRef(argb);
    if (round.cx > 0 || round.cy > 0) {
        const int width = std::max<int>(1, sides.left);
        ScopedPen pen(CreatePen(PS_SOLID | PS_INSIDEFRAME, width, colour));
        ScopedSelection selectPen(hdc, pen.Get());
        ScopedSelection selectBrush(hdc, GetStockObject(NULL_BRUSH));
        RoundRect(hdc, rc.left, rc.top, rc.right, rc.bottom, round.cx, round.cy);
        return;
    }
    if (sides.left > 0)
        SolidFill(hdc, RECT{rc.left, rc.top, std::min(rc.left + sides.left, rc.right), rc.bottom}, colour);
    if (sides.right > 0)
        SolidFill(hdc, RECT{std::max(rc.right - sides.right, rc.left), rc.top, rc.right, rc.bottom}, colour);
    if (sides.top > 0)
        SolidFill(hdc, RECT{rc.left, rc.top, rc.right, std::min(rc.top + sides.top, rc.bottom)}, colour);
    if (sides.bottom > 0)
        SolidFill(hdc, RECT{rc.left, std::max(rc.bottom - sides.bottom, rc.top), rc.right, rc.bottom}, colour);
}

}  // namespace Render
}  // namespace DuiLib
