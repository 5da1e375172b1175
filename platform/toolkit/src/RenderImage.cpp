// Drawing images: source, dest, nine-grid corners and fade.

#include "duilib/Render.h"

#include <algorithm>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Image.h"

namespace DuiLib {
namespace Render {

// Draws the source part of the bitmap into dest, either stretched whole or as a nine-grid when any
// corner size is positive, with fade as constant alpha; the stretch mode of hdc is restored before
// returning.
void DrawImage(HDC hdc, HDC imageDc, const ImageData& image, const RECT& dest, RECT source, const RECT& corner,
               BYTE fade, bool hole)
{
    // The source is cut to the bitmap first, so a source right of 300 on a 200-pixel-wide image
    // becomes 200 and an area wholly outside becomes empty and returns below.
    source.left = std::clamp<LONG>(source.left, 0, image.Width());
    source.right = std::clamp<LONG>(source.right, 0, image.Width());
    source.top = std::clamp<LONG>(source.top, 0, image.Height());
    source.bottom = std::clamp<LONG>(source.bottom, 0, image.Height());
    if (IsRectEmptyish(source) || IsRectEmptyish(dest) || fade == 0 || !imageDc)
        return;
    ScopedSelection select(imageDc, image.Bitmap());
    // Only an image without alpha at full fade is copied with SRCCOPY; any alpha channel or fade
    // below 255 goes through AlphaBlend, using per-pixel alpha only when the image has it.
    const bool opaque = !image.HasAlpha() && fade == 255;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, fade, static_cast<BYTE>(image.HasAlpha() ? AC_SRC_ALPHA : 0)};
    // Restored at the end, so the caller's DC keeps its own stretch mode.
    const int oldMode = SetStretchBltMode(hdc, COLORONCOLOR);
    auto blit = [&](const RECT& d, const RECT& s) {
        const int dw = d.right - d.left, dh = d.bottom - d.top;
        const int sw = s.right - s.left, sh = s.bottom - s.top;
        // Zero-sized cells are skipped, as happens to the middle column when the left and right
        // corners together take the whole width.
        if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
            return;
        if (opaque && dw == sw && dh == sh)
            BitBlt(hdc, d.left, d.top, dw, dh, imageDc, s.left, s.top, SRCCOPY);
        else if (opaque)
            StretchBlt(hdc, d.left, d.top, dw, dh, imageDc, s.left, s.top, sw, sh, SRCCOPY);
        else
            AlphaBlend(hdc, d.left, d.top, dw, dh, imageDc, s.left, s.top, sw, sh, blend);
    };
    if (corner.left <= 0 && corner.top <= 0 && corner.right <= 0 && corner.bottom <= 0) {
        blit(dest, source);
    } else {
        // Nine-grid: the corners keep their size, edges stretch one way, the centre both.
        const int sw = source.right - source.left, sh = source.bottom - source.top;
        const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
        // Corners are cut to the smaller of source and dest, and the right one to what the left
        // leaves, so they never overlap: source 30 wide, dest 20, corners 15 and 15 give l = 15
        // and r = 5.
        const int l = std::clamp<int>(corner.left, 0, std::min(sw, dw));
        const int r = std::clamp<int>(corner.right, 0, std::min(sw, dw) - l);
        const int t = std::clamp<int>(corner.top, 0, std::min(sh, dh));
        const int b = std::clamp<int>(corner.bottom, 0, std::min(sh, dh) - t);
        // Four boundaries per axis; cell (row, col) runs from index col to col + 1 and row to row
        // + 1, in both source and dest.
        const LONG sx[4] = {source.left, source.left + l, source.right - r, source.right};
        const LONG sy[4] = {source.top, source.top + t, source.bottom - b, source.bottom};
        const LONG dx[4] = {dest.left, dest.left + l, dest.right - r, dest.right};
        const LONG dy[4] = {dest.top, dest.top + t, dest.bottom - b, dest.bottom};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // With hole set, the centre cell is left undrawn and only the frame is painted.
                if (hole && row == 1 && col == 1)
                    continue;
                blit(RECT{dx[col], dy[row], dx[col + 1], dy[row + 1]},
                     RECT{sx[col], sy[row], sx[col + 1], sy[row + 1]});
            }
        }
    }
    SetStretchBltMode(hdc, oldMode);
}

}  // namespace Render
}  // namespace DuiLib
