/*
 * Parses image attribute strings and draws with GDI: translucent colour fills, borders, stretched
 * or nine-grid images, plain text and a small tag-based rich text. Solid fills and border strips
 * go through the DC brush, while translucent fills and images with alpha or fade go through
 * AlphaBlend. The rich-text path runs ParseHtml to cut the string into pieces of one style, then
 * LayoutHtml to measure words and break them into lines. DrawHtmlText draws those lines and
 * MeasureText sizes them. The colours, background mode, stretch mode and text alignment each
 * function changes are set back before it returns.
 */
#include "duilib/Render.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <vector>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Image.h"
#include "duilib/Manager.h"

namespace DuiLib {

// Turns an image description into an ImageSpec: either a bare name, or attribute pairs from
// ParseAttributeList. Unknown names are ignored and a later pair overwrites an earlier one, so
// "file=a.png res=b" ends with the name "b". Only source and dest record that they were given;
// corner, fade and hole keep whatever ImageSpec starts with when absent.
ImageSpec ParseImageSpec(std::wstring_view text)
{
    ImageSpec spec;
    // A string without attributes is the image's name (a file path may hold spaces).
    if (text.find(L'=') == std::wstring_view::npos) {
        // Only leading and trailing whitespace is trimmed, so " my pic.png " becomes "my pic.png"
        // with its inner space kept.
        size_t begin = 0;
        size_t end = text.size();
        while (begin < end && std::iswspace(text[begin]))
            ++begin;
        while (end > begin && std::iswspace(text[end - 1]))
            --end;
        spec.name.assign(text.substr(begin, end - begin));
        return spec;
    }
    for (const auto& [name, value] : ParseAttributeList(text)) {
        if (name == L"file" || name == L"res") {
            spec.name = value;
        } else if (name == L"restype") {
            spec.resourceType = value;
        } else if (name == L"source") {
            spec.source = ParseRect(value);
            spec.hasSource = true;
        } else if (name == L"dest") {
            spec.dest = ParseRect(value);
            spec.hasDest = true;
        } else if (name == L"corner") {
            spec.corner = ParseRect(value);
        } else if (name == L"fade") {
            // Whatever ParseInt yields is clamped into a byte, so fade=300 gives 255 and fade=-5
            // gives 0; 255 is passed as ParseInt's second argument.
            spec.fade = static_cast<BYTE>(std::clamp(ParseInt(value, 255), 0, 255));
        } else if (name == L"hole") {
            spec.hole = ParseBool(value);
        }
    }
    return spec;
}

namespace Render {
namespace {

// Caps a size_t length at INT_MAX for GDI calls that take an int count, so an over-long text is
// cut rather than turned into a negative count.
int ClampLength(size_t length) { return length > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length); }

// Keeps the DC's text settings for the scope.
class TextScope {
public:
    // Sets a transparent background and the text colour, keeping the values each call returns so
    // the destructor can put them back.
    TextScope(HDC hdc, COLORREF colour)
        : m_hdc(hdc), m_oldMode(SetBkMode(hdc, TRANSPARENT)), m_oldColour(SetTextColor(hdc, colour))
    {
    }
    ~TextScope()
    {
        SetBkMode(m_hdc, m_oldMode);
        SetTextColor(m_hdc, m_oldColour);
    }
    // Copying is deleted because a copy's destructor would restore the settings a second time.
    TextScope(const TextScope&) = delete;
    TextScope& operator=(const TextScope&) = delete;

private:
    HDC m_hdc;
    int m_oldMode;
    COLORREF m_oldColour;
};

// Fills with the stock DC brush after setting its colour, so no brush object is created or freed;
// the DC's previous brush colour is put back afterwards.
void SolidFill(HDC hdc, const RECT& rc, COLORREF colour)
{
    const COLORREF old = SetDCBrushColor(hdc, colour);
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(hdc, old);
}

// With no manager there is no font table, so the stock DEFAULT_GUI_FONT stands in and the font
// index is ignored.
HFONT FontOf(WindowUiManager* manager, int font)
{
    return manager ? manager->GetFont(font) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

// Fully transparent draws nothing and fully opaque is a plain FillRect. Anything between is
// blended by stretching a single premultiplied pixel over rc with AlphaBlend.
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
    // If the one-pixel bitmap, its bits or the memory DC can't be made, the fill is skipped.
    if (!pixel || !bits || !source)
        return;
    // AC_SRC_ALPHA takes premultiplied colour, so each channel is scaled by alpha: 0x80FF0000 has
    // alpha 128 and red 255*128/255 = 128, giving the pixel 0x80800000.
    const DWORD r = ((argb >> 16) & 0xFF) * alpha / 255;
    const DWORD g = ((argb >> 8) & 0xFF) * alpha / 255;
    const DWORD b = (argb & 0xFF) * alpha / 255;
    *static_cast<DWORD*>(bits) = (static_cast<DWORD>(alpha) << 24) | (r << 16) | (g << 8) | b;
    ScopedSelection select(source.Get(), pixel.Get());
    // Constant alpha 255 leaves the pixel's own alpha as the only transparency.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, source.Get(), 0, 0, 1, 1, blend);
}

// Draws a border inside rc. With any rounding it draws one rounded outline whose pen width is
// sides.left, at least 1. Otherwise it draws a solid strip for each side with a positive width.
void DrawBorder(HDC hdc, const RECT& rc, const RECT& sides, DWORD argb, SIZE round)
{
    if (AlphaOf(argb) == 0 || IsRectEmptyish(rc))
        return;
    const COLORREF colour = ToColorRef(argb);
    if (round.cx > 0 || round.cy > 0) {
        const int width = std::max<int>(1, sides.left);
        // PS_INSIDEFRAME keeps the whole pen width inside rc rather than centred on its edge.
        ScopedPen pen(CreatePen(PS_SOLID | PS_INSIDEFRAME, width, colour));
        ScopedSelection selectPen(hdc, pen.Get());
        // NULL_BRUSH leaves the interior unpainted so only the outline is drawn.
        ScopedSelection selectBrush(hdc, GetStockObject(NULL_BRUSH));
        RoundRect(hdc, rc.left, rc.top, rc.right, rc.bottom, round.cx, round.cy);
        return;
    }
    // Each strip is clamped so it never passes the opposite edge: rc 10 wide with sides.left 15
    // fills those 10 columns only. Where strips meet, the corner is painted twice in the same
    // colour.
    if (sides.left > 0)
        SolidFill(hdc, RECT{rc.left, rc.top, std::min(rc.left + sides.left, rc.right), rc.bottom}, colour);
    if (sides.right > 0)
        SolidFill(hdc, RECT{std::max(rc.right - sides.right, rc.left), rc.top, rc.right, rc.bottom}, colour);
    if (sides.top > 0)
        SolidFill(hdc, RECT{rc.left, rc.top, rc.right, std::min(rc.top + sides.top, rc.bottom)}, colour);
    if (sides.bottom > 0)
        SolidFill(hdc, RECT{rc.left, std::max(rc.bottom - sides.bottom, rc.top), rc.right, rc.bottom}, colour);
}

// Draws the source part of image into dest through imageDc, stretching as needed. fade is a
// constant alpha, and 0 draws nothing. Any positive corner switches to nine-grid scaling, where
// hole leaves the centre cell out.
void DrawImage(HDC hdc, HDC imageDc, const ImageData& image, const RECT& dest, RECT source, const RECT& corner,
               BYTE fade, bool hole)
{
    // Source is clamped to the bitmap, so on a 100-wide image a source of -10..120 becomes 0..100.
    source.left = std::clamp<LONG>(source.left, 0, image.Width());
    source.right = std::clamp<LONG>(source.right, 0, image.Width());
    source.top = std::clamp<LONG>(source.top, 0, image.Height());
    source.bottom = std::clamp<LONG>(source.bottom, 0, image.Height());
    if (IsRectEmptyish(source) || IsRectEmptyish(dest) || fade == 0 || !imageDc)
        return;
    // The image bitmap stays selected into imageDc for the call so every blit below reads from it.
    ScopedSelection select(imageDc, image.Bitmap());
    // Only an image without alpha drawn at full fade can use the plain copy paths; everything else
    // needs AlphaBlend for per-pixel or constant alpha.
    const bool opaque = !image.HasAlpha() && fade == 255;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, fade, static_cast<BYTE>(image.HasAlpha() ? AC_SRC_ALPHA : 0)};
    // COLORONCOLOR drops rows and columns when StretchBlt shrinks instead of merging colours; the
    // old mode is restored at the end.
    const int oldMode = SetStretchBltMode(hdc, COLORONCOLOR);
    // Any cell whose destination or source has no area is skipped, which happens when the corners
    // use up a whole side.
    auto blit = [&](const RECT& d, const RECT& s) {
        const int dw = d.right - d.left, dh = d.bottom - d.top;
        const int sw = s.right - s.left, sh = s.bottom - s.top;
        if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
            return;
        // Equal sizes need no scaling, so a straight BitBlt.
        if (opaque && dw == sw && dh == sh)
            BitBlt(hdc, d.left, d.top, dw, dh, imageDc, s.left, s.top, SRCCOPY);
        else if (opaque)
            StretchBlt(hdc, d.left, d.top, dw, dh, imageDc, s.left, s.top, sw, sh, SRCCOPY);
        else
            AlphaBlend(hdc, d.left, d.top, dw, dh, imageDc, s.left, s.top, sw, sh, blend);
    };
    // Corner values that are all zero or negative mean one blit of the whole source.
    if (corner.left <= 0 && corner.top <= 0 && corner.right <= 0 && corner.bottom <= 0) {
        blit(dest, source);
    } else {
        // Nine-grid: the corners keep their size, edges stretch one way, the centre both.
        const int sw = source.right - source.left, sh = source.bottom - source.top;
        const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
        // Corners are clamped to fit both rects, the left or top first and the right or bottom to
        // what remains. Source 30x30 into dest 100x20 with all corners 10 gives l=r=10, t=10 and
        // b=min(30,20)-10=10. The middle row is then 0 high in dest and is skipped.
        const int l = std::clamp<int>(corner.left, 0, std::min(sw, dw));
        const int r = std::clamp<int>(corner.right, 0, std::min(sw, dw) - l);
        const int t = std::clamp<int>(corner.top, 0, std::min(sh, dh));
        const int b = std::clamp<int>(corner.bottom, 0, std::min(sh, dh) - t);
        // Four cut positions per axis give three columns and three rows; cell (row, col) spans
        // positions col..col+1 and row..row+1 in both rects.
        const LONG sx[4] = {source.left, source.left + l, source.right - r, source.right};
        const LONG sy[4] = {source.top, source.top + t, source.bottom - b, source.bottom};
        const LONG dx[4] = {dest.left, dest.left + l, dest.right - r, dest.right};
        const LONG dy[4] = {dest.top, dest.top + t, dest.bottom - b, dest.bottom};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // hole skips only the centre cell; edges and corners still draw.
                if (hole && row == 1 && col == 1)
                    continue;
                blit(RECT{dx[col], dy[row], dx[col + 1], dy[row + 1]}, RECT{sx[col], sy[row], sx[col + 1], sy[row + 1]});
            }
        }
    }
    SetStretchBltMode(hdc, oldMode);
}

// Draws plain text in rc with DrawTextW in the chosen font and colour. DT_NOPREFIX is always added
// so '&' shows as itself.
void DrawText(HDC hdc, WindowUiManager* manager, RECT rc, std::wstring_view text, DWORD argb, int font, UINT style)
{
    if (text.empty() || IsRectEmptyish(rc))
        return;
    ScopedSelection selectFont(hdc, FontOf(manager, font));
    TextScope colours(hdc, ToColorRef(argb));
    UINT format = style | DT_NOPREFIX;
    // The view is passed with an explicit length, so it need not end in a null character.
    const int length = ClampLength(text.size());
    // DrawText centres vertically only single lines; do it for wrapped text here.
    if (!(style & DT_SINGLELINE) && (style & (DT_VCENTER | DT_BOTTOM))) {
        // These flags are cleared because the top offset computed below takes their place.
        format &= ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM);
        RECT measured = rc;
        ::DrawTextW(hdc, text.data(), length, &measured, (format | DT_CALCRECT) & ~static_cast<UINT>(DT_END_ELLIPSIS));
        // A 100-high rect holding 40 of text leaves a space of 60. The top moves down 30 for
        // DT_VCENTER or 60 for DT_BOTTOM, and text taller than rc isn't moved.
        const int space = (rc.bottom - rc.top) - (measured.bottom - measured.top);
        if (space > 0)
            rc.top += (style & DT_VCENTER) ? space / 2 : space;
    }
    ::DrawTextW(hdc, text.data(), length, &rc, format);
}

namespace {

// ---- simple html -----------------------------------------------------------

struct HtmlStyle {
    int font = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Passed to ToColorRef when a word in this style is drawn.
    DWORD colour = 0;
};

// A run of text in a single style, produced by ParseHtml and consumed by LayoutHtml.
struct HtmlPiece {
    std::wstring text;  // empty with lineBreak set: a line break
    HtmlStyle style;
    bool lineBreak = false;
};

// Reads the tag at start, closed by the first '>' for '<' or the first '}' for '{'. The name is
// the text up to the first space, lowercased, and the rest is its argument, so "<C x>" gives "c"
// and "x". An unclosed or unknown tag returns false, and the caller then keeps its opening
// character as text.
bool ReadTag(std::wstring_view text, size_t start, size_t& end, std::wstring& name, std::wstring& argument)
{
    const wchar_t open = text[start];
    const wchar_t close = open == L'<' ? L'>' : L'}';
    const size_t stop = text.find(close, start + 1);
    if (stop == std::wstring_view::npos)
        return false;
    std::wstring_view body = text.substr(start + 1, stop - start - 1);
    while (!body.empty() && std::iswspace(body.front()))
        body.remove_prefix(1);
    const size_t space = body.find(L' ');
    name.assign(body.substr(0, space));
    for (auto& c : name)
        c = static_cast<wchar_t>(std::towlower(c));
    argument.assign(space == std::wstring_view::npos ? std::wstring_view() : body.substr(space + 1));
    static const wchar_t* const kKnown[] = {L"b", L"/b", L"i", L"/i", L"u", L"/u", L"c", L"/c",
                                            L"f", L"/f", L"n", L"a", L"/a", L"p", L"/p"};
    for (const wchar_t* known : kKnown) {
        if (name == known) {
            // end is set only on success, just past the closing character.
            end = stop + 1;
            return true;
        }
    }
    return false;
}

// Splits the markup into pieces of one style and line-break markers, keeping styles on a stack
// whose bottom entry is base.
std::vector<HtmlPiece> ParseHtml(std::wstring_view text, const HtmlStyle& base)
{
    std::vector<HtmlPiece> pieces;
    // The base entry is never popped, so surplus closing tags leave text in the base style.
    std::vector<HtmlStyle> stack{base};
    std::wstring current;
    // Flushing before every style change or break keeps each piece in one style: "a<b>b</b>c"
    // gives "a" plain, "b" bold and "c" plain.
    auto flush = [&] {
        if (!current.empty()) {
            pieces.push_back(HtmlPiece{current, stack.back(), false});
            current.clear();
        }
    };
    // Each opening tag copies the current top and changes one field, so nested tags combine:
    // <b><i>x</i></b> makes x bold and italic.
    auto push = [&](auto change) {
        flush();
        HtmlStyle next = stack.back();
        change(next);
        stack.push_back(next);
    };
    // Any closing tag pops the newest style whatever its name, so "</b>" after "<b><i>" ends the
    // italic and keeps the bold.
    auto pop = [&] {
        flush();
        if (stack.size() > 1)
            stack.pop_back();
    };
    size_t i = 0;
    while (i < text.size()) {
        const wchar_t c = text[i];
        size_t end = 0;
        std::wstring name, argument;
        if ((c == L'<' || c == L'{') && ReadTag(text, i, end, name, argument)) {
            i = end;
            if (name == L"b")
                push([](HtmlStyle& s) { s.bold = true; });
            else if (name == L"i")
                push([](HtmlStyle& s) { s.italic = true; });
            else if (name == L"u" || name == L"a")
                push([](HtmlStyle& s) { s.underline = true; });
            else if (name == L"c")
                push([&](HtmlStyle& s) { s.colour = ParseColour(argument); });
            else if (name == L"f")
                push([&](HtmlStyle& s) { s.font = ParseInt(argument, s.font); });
            else if (name == L"n" || name == L"p" || name == L"/p") {
                // <n>, <p> and </p> each become a break and leave the style stack as it is.
                flush();
                pieces.push_back(HtmlPiece{{}, stack.back(), true});
            } else
                pop();
            continue;
        }
        // A newline also breaks the line, and carriage returns are dropped, so "\r\n" gives one
        // break.
        if (c == L'\n') {
            flush();
            pieces.push_back(HtmlPiece{{}, stack.back(), true});
        } else if (c != L'\r') {
            current.push_back(c);
        }
        ++i;
    }
    // Text after the last tag or break becomes the final piece.
    flush();
    return pieces;
}

// A measured word: its width from GetTextExtentPoint32W and its font's ascent and descent. space
// marks a whitespace run, which is dropped at the end of a line.
struct HtmlWord {
    std::wstring text;
    HtmlStyle style;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    bool space = false;
};

// width is the sum of the word widths; ascent and descent are the largest among the words, so the
// line is as tall as its tallest font.
struct HtmlLine {
    std::vector<HtmlWord> words;
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

// Code points from U+2E80 up count as wide script and become one word each.
bool IsWideScript(wchar_t c) { return c >= 0x2E80; }

// Words: runs of letters, runs of spaces, and every CJK character on its own,
// so that wrapping may break between any two of them.
void SplitWords(const std::wstring& text, std::vector<std::wstring>& words)
{
    // "ab  cd" followed by two wide characters gives "ab", "  ", "cd" and each wide character
    // alone.
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i + 1;
        if (IsWideScript(text[i])) {
            // one character
        } else if (std::iswspace(text[i])) {
            while (j < text.size() && std::iswspace(text[j]))
                ++j;
        } else {
            while (j < text.size() && !std::iswspace(text[j]) && !IsWideScript(text[j]))
                ++j;
        }
        words.emplace_back(text.substr(i, j - i));
        i = j;
    }
}

// Lays the pieces out in lines: each word is measured in its piece's font and added to the last
// line. A new line starts when the word would pass maxWidth. Wrapping applies only without
// DT_SINGLELINE and with maxWidth above 0.
std::vector<HtmlLine> LayoutHtml(HDC hdc, WindowUiManager* manager, std::wstring_view text, DWORD argb, int font,
                                 UINT style, int maxWidth)
{
    HtmlStyle base;
    base.font = font;
    base.colour = argb;
    const bool wrap = !(style & DT_SINGLELINE) && maxWidth > 0;
    // Starts with one empty line so there is always a line to append to, and text without words
    // still yields a line.
    std::vector<HtmlLine> lines(1);
    // The style's font is selected only while its metrics are read; without a manager it is
    // DEFAULT_GUI_FONT.
    auto metrics = [&](const HtmlStyle& s, HFONT& out, TEXTMETRICW& tm) {
        out = manager ? manager->GetFontVariant(s.font, s.bold, s.italic, s.underline)
                      : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        ScopedSelection select(hdc, out);
        GetTextMetricsW(hdc, &tm);
    };
    auto closeLine = [&](const HtmlStyle& s) {
        HtmlLine& line = lines.back();
        // A line with no height yet, such as a blank line between breaks, takes its height from
        // the style's font so it keeps its space.
        if (line.ascent == 0 && line.descent == 0) {
            HFONT f;
            TEXTMETRICW tm{};
            metrics(s, f, tm);
            line.ascent = tm.tmAscent;
            line.descent = tm.tmDescent;
        }
        // Spaces at the end of a wrapped line take no room.
        while (!line.words.empty() && line.words.back().space) {
            line.width -= line.words.back().width;
            line.words.pop_back();
        }
    };
    for (const HtmlPiece& piece : ParseHtml(text, base)) {
        if (piece.lineBreak) {
            closeLine(piece.style);
            lines.emplace_back();
            continue;
        }
        HFONT f;
        TEXTMETRICW tm{};
        metrics(piece.style, f, tm);
        // The piece's font stays selected while its words are measured.
        ScopedSelection select(hdc, f);
        std::vector<std::wstring> words;
        SplitWords(piece.text, words);
        for (std::wstring& word : words) {
            SIZE extent{};
            GetTextExtentPoint32W(hdc, word.c_str(), ClampLength(word.size()), &extent);
            const bool space = std::iswspace(word[0]) != 0;
            if (wrap && lines.back().width + extent.cx > maxWidth && !lines.back().words.empty()) {
                closeLine(piece.style);
                lines.emplace_back();
                // A space that caused the wrap is dropped rather than starting the new line.
                if (space)
                    continue;
            }
            HtmlLine& line = lines.back();
            line.words.push_back(HtmlWord{std::move(word), piece.style, extent.cx, tm.tmAscent, tm.tmDescent, space});
            line.width += extent.cx;
            line.ascent = std::max<int>(line.ascent, tm.tmAscent);
            line.descent = std::max<int>(line.descent, tm.tmDescent);
        }
    }
    // The last line is closed with the base style, as no piece follows it.
    closeLine(base);
    return lines;
}

}  // namespace

// Lays the text out at rc's width and draws each word with TextOutW in its own font and colour.
// The block of lines is aligned vertically in rc and each line horizontally.
void DrawHtmlText(HDC hdc, WindowUiManager* manager, RECT rc, std::wstring_view text, DWORD argb, int font, UINT style)
{
    if (text.empty() || IsRectEmptyish(rc))
        return;
    const std::vector<HtmlLine> lines = LayoutHtml(hdc, manager, text, argb, font, style, rc.right - rc.left);
    int total = 0;
    for (const HtmlLine& line : lines)
        total += line.ascent + line.descent;
    int y = rc.top;
    // rc 100 high with lines totalling 60: DT_VCENTER starts 20 down and DT_BOTTOM 40 down. Lines
    // taller than rc start at the top.
    const int space = (rc.bottom - rc.top) - total;
    if (space > 0 && (style & DT_VCENTER))
        y += space / 2;
    else if (space > 0 && (style & DT_BOTTOM))
        y += space;

    ScopedClipRegion clip(hdc);
    // Clipping to rc cuts off words that overflow it.
    IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    // With baseline alignment the y given to TextOutW is the baseline, so words in different font
    // sizes on one line share it.
    const UINT oldAlign = SetTextAlign(hdc, TA_BASELINE | TA_LEFT);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = GetTextColor(hdc);
    for (const HtmlLine& line : lines) {
        int x = rc.left;
        // Each line is aligned on its own by the room left beside it.
        const int room = (rc.right - rc.left) - line.width;
        if (room > 0 && (style & DT_CENTER))
            x += room / 2;
        else if (room > 0 && (style & DT_RIGHT))
            x += room;
        const int baseline = y + line.ascent;
        for (const HtmlWord& word : line.words) {
            HFONT f = manager ? manager->GetFontVariant(word.style.font, word.style.bold, word.style.italic,
                                                        word.style.underline)
                              : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
            ScopedSelection select(hdc, f);
            SetTextColor(hdc, ToColorRef(word.style.colour));
            TextOutW(hdc, x, baseline, word.text.c_str(), ClampLength(word.text.size()));
            // x advances by the width measured at layout with the same font variant, so words sit
            // end to end.
            x += word.width;
        }
        y += line.ascent + line.descent;
    }
    // The text colour, background mode and alignment set above are restored in reverse order.
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
    SetTextAlign(hdc, oldAlign);
}

// Returns the size the text needs. For html this is the widest line and the summed line heights
// from LayoutHtml; otherwise it is the rect DrawTextW computes with DT_CALCRECT. Empty text or a
// null DC gives 0 by 0.
SIZE MeasureText(HDC hdc, WindowUiManager* manager, std::wstring_view text, int font, UINT style, int width, bool html)
{
    if (text.empty() || !hdc)
        return SIZE{0, 0};
    if (html) {
        // Colour has no effect on size, so 0 is passed.
        const std::vector<HtmlLine> lines = LayoutHtml(hdc, manager, text, 0, font, style, width);
        SIZE size{0, 0};
        for (const HtmlLine& line : lines) {
            size.cx = std::max<LONG>(size.cx, line.width);
            size.cy += line.ascent + line.descent;
        }
        return size;
    }
    ScopedSelection selectFont(hdc, FontOf(manager, font));
    // Single-line text, or text with no positive width, is measured in a rect 0x7FFF wide so it
    // isn't wrapped.
    RECT rc{0, 0, (style & DT_SINGLELINE) || width <= 0 ? 0x7FFF : width, 0};
    // Alignment and ellipsis flags are removed so they don't shift or shorten the computed rect.
    const UINT format = (style | DT_CALCRECT | DT_NOPREFIX) &
                        ~static_cast<UINT>(DT_END_ELLIPSIS | DT_VCENTER | DT_BOTTOM | DT_CENTER | DT_RIGHT);
    ::DrawTextW(hdc, text.data(), ClampLength(text.size()), &rc, format);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace Render
}  // namespace DuiLib
