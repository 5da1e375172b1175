#pragma once
// Drawing with GDI: colours with alpha, borders, images with source, dest,
// nine-grid corners and fade, plain text and the simple html of labels.

#include <windows.h>

#include <string>
#include <string_view>

namespace DuiLib {

class ImageData;
class WindowUiManager;

// An image string: a bare name ("logo.png"), or attributes
// "file='x.png' res='x.png' restype='RAZOZARO' source='l,t,r,b' dest='l,t,r,b'
// corner='l,t,r,b' fade='255' hole='false'". dest is relative to the control.
struct ImageSpec {
    std::wstring name;
    std::wstring resourceType;
    RECT source{};
    RECT dest{};
    RECT corner{};
    bool hasSource = false;
    bool hasDest = false;
    BYTE fade = 255;
    bool hole = false;  // nine-grid without its centre
};

ImageSpec ParseImageSpec(std::wstring_view text);

namespace Render {

// Fills with a 0xAARRGGBB colour: alpha 0 draws nothing, alpha 255 fills
// solidly, anything between blends.
void FillColour(HDC hdc, const RECT& rc, DWORD argb);

// A border inside rc; each side its own width; round gives the corner
// ellipse (then one pen width, the left side's, is used). Alpha is ignored
// except that 0 draws nothing.
void DrawBorder(HDC hdc, const RECT& rc, const RECT& sides, DWORD argb, SIZE round);

// Draws part source of image into dest; corner keeps that many source pixels
// at each edge unscaled (nine-grid). fade is the constant alpha.
void DrawImage(HDC hdc, HDC imageDc, const ImageData& image, const RECT& dest, RECT source, const RECT& corner,
               BYTE fade, bool hole);

// Text in rc with DT_* style (DT_VCENTER and DT_BOTTOM also work for
// multi-line text); colour alpha is ignored.
void DrawText(HDC hdc, WindowUiManager* manager, RECT rc, std::wstring_view text, DWORD argb, int font, UINT style);

// The simple html of labels: <b>, <i>, <u>, <c #AARRGGBB>, <f id>, <n> (new
// line), each closed by </b> and so on; braces {b} work as well. Other text
// is drawn as written. Wraps words unless style has DT_SINGLELINE.
void DrawHtmlText(HDC hdc, WindowUiManager* manager, RECT rc, std::wstring_view text, DWORD argb, int font, UINT style);

// Size of the text as DrawText would draw it (width limits wrapping when
// style wraps); html markup is measured without its tags.
SIZE MeasureText(HDC hdc, WindowUiManager* manager, std::wstring_view text, int font, UINT style, int width,
                 bool html = false);

}  // namespace Render
}  // namespace DuiLib
