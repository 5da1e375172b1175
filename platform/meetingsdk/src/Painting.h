#pragma once

#include <windows.h>

#include <string>

// The drawing the simulation's own windows share: its meeting window, the
// video elements, the share renders and the camera preview.
namespace ZOVIDER::sim {

// The simulation's face ("Segoe UI") at a pixel height; the caller owns it.
HFONT MakeFont(int height, int weight, DWORD quality = CLEARTYPE_QUALITY);
void Fill(HDC dc, const RECT& rect, COLORREF colour);
// One line of text in the rect, never read for a mnemonic prefix; format
// gives its alignment and, where wanted, DT_END_ELLIPSIS.
void DrawLine(HDC dc, const std::wstring& text, RECT rect, HFONT font, COLORREF colour, UINT format);

}  // namespace ZOVIDER::sim
