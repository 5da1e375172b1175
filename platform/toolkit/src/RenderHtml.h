#pragma once
// Shared by the plain text (RenderText.cpp) and the simple html of labels
// (RenderHtml.cpp): the length GDI takes for a text, and the html laid out in
// lines of words, which RenderHtml.cpp draws and MeasureText measures.

#include <windows.h>

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "duilib/Render.h"

namespace DuiLib {
namespace Render {

// A text's length as the int GDI takes.
inline int ClampLength(size_t length)
{
    return length > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
}

struct HtmlStyle {
    int font = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    DWORD colour = 0;
};

struct HtmlWord {
    std::wstring text;
    HtmlStyle style;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    bool space = false;
};

struct HtmlLine {
    std::vector<HtmlWord> words;
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

// Lines of words of the html text in its styles (font, colour, ...); wraps at
// maxWidth unless style has DT_SINGLELINE.
std::vector<HtmlLine> LayoutHtml(HDC hdc, WindowUiManager* manager, std::wstring_view text, DWORD argb, int font,
                                 UINT style, int maxWidth);

}  // namespace Render
}  // namespace DuiLib
