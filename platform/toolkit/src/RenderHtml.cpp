// The simple html of labels: parsing the tags, laying the words out in lines,
// and drawing them.

#include "RenderHtml.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"

namespace DuiLib {
namespace Render {
namespace {

// ---- simple html -----------------------------------------------------------

struct HtmlPiece {
    std::wstring text;  // empty with lineBreak set: a line break
    // The style in force when this text or break was read.
    HtmlStyle style;
    bool lineBreak = false;
};

// Reads a '<'...'>' or '{'...'}' tag. The name is the lowercased text before the first space and
// the rest is its argument. An unclosed or unknown tag returns false, and its opening character
// stays text.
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
    static const wchar_t* const kKnown[] = {L"b", L"/b", L"i", L"/i", L"u",  L"/u", L"c", L"/c",
                                            L"f", L"/f", L"n", L"a",  L"/a", L"p",  L"/p"};
    for (const wchar_t* known : kKnown) {
        if (name == known) {
            end = stop + 1;
            return true;
        }
    }
    return false;
}

// Walks the text once, flushing the pending run before each style change or break so each piece
// carries one style. Styles sit on a stack whose base entry is never popped.
std::vector<HtmlPiece> ParseHtml(std::wstring_view text, const HtmlStyle& base)
{
    std::vector<HtmlPiece> pieces;
    std::vector<HtmlStyle> stack{base};
    std::wstring current;
    auto flush = [&] {
        if (!current.empty()) {
            pieces.push_back(HtmlPiece{current, stack.back(), false});
            current.clear();
        }
    };
    // An opening tag copies the current top and changes one field, so nested tags combine.
    auto push = [&](auto change) {
        flush();
        HtmlStyle next = stack.back();
        change(next);
        stack.push_back(next);
    };
    // Any closing tag pops the newest style whatever its name, so "</b>" after "<b><i>" ends the
    // italic.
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
                // <n>, <p> and </p> each give a line break without touching the style stack.
                flush();
                pieces.push_back(HtmlPiece{{}, stack.back(), true});
            } else
                pop();
            continue;
        }
        // "\r\n" gives one break, as carriage returns are dropped.
        if (c == L'\n') {
            flush();
            pieces.push_back(HtmlPiece{{}, stack.back(), true});
        } else if (c != L'\r') {
            current.push_back(c);
        }
        ++i;
    }
    flush();
    return pieces;
}

// Code points from U+2E80 up become one word each, so a line may break between any two of them.
bool IsWideScript(wchar_t c)
{
    return c >= 0x2E80;
}

// Words: runs of letters, runs of spaces, and every CJK character on its own,
// so that wrapping may break between any two of them.
void SplitWords(const std::wstring& text, std::vector<std::wstring>& words)
{
    // "ab  cd" gives "ab", "  " and "cd"; each word is at least one character, so word[0] below
    // always exists.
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

}  // namespace

// Lays the pieces out as lines of measured words. Wrapping applies only without DT_SINGLELINE and
// with maxWidth above 0. Each word is measured in its piece's font variant.
std::vector<HtmlLine> LayoutHtml(HDC hdc, WindowUiManager* manager, std::wstring_view text, DWORD argb, int font,
                                 UINT style, int maxWidth)
{
    HtmlStyle base;
    base.font = font;
    base.colour = argb;
    const bool wrap = !(style & DT_SINGLELINE) && maxWidth > 0;
    // One empty line to start, so there is always a line to append to.
    std::vector<HtmlLine> lines(1);
    auto metrics = [&](const HtmlStyle& s, HFONT& out, TEXTMETRICW& tm) {
        out = manager ? manager->GetFontVariant(s.font, s.bold, s.italic, s.underline)
                      : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        ScopedSelection select(hdc, out);
        GetTextMetricsW(hdc, &tm);
    };
    auto closeLine = [&](const HtmlStyle& s) {
        HtmlLine& line = lines.back();
        // A blank line takes its height from the style's font, so breaks in a row keep their
        // spacing.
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
                // The space that caused the wrap is dropped rather than starting the new line.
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
    // The last line is closed with the base style, as nothing follows it.
    closeLine(base);
    return lines;
}

void DrawHtmlText(HDC hdc, WindowUiManager* manager, RECT rc, std::wstring_view text, DWORD argb, int font, UINT style)
{
    if (text.empty() || IsRectEmptyish(rc))
        return;
    const std::vector<HtmlLine> lines = LayoutHtml(hdc, manager, text, argb, font, style, rc.right - rc.left);
    int total = 0;
    for (const HtmlLine& line : lines)
        total += line.ascent + line.descent;
    int y = rc.top;
    // rc 100 high with lines totalling 60 starts 20 down for DT_VCENTER and 40 for DT_BOTTOM.
    // Taller text starts at the top.
    const int space = (rc.bottom - rc.top) - total;
    if (space > 0 && (style & DT_VCENTER))
        y += space / 2;
    else if (space > 0 && (style & DT_BOTTOM))
        y += space;

    ScopedClipRegion clip(hdc);
    // Clipping to rc cuts off words that overflow it.
    IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    // Baseline alignment makes y the baseline, so mixed font sizes on one line share it.
    const UINT oldAlign = SetTextAlign(hdc, TA_BASELINE | TA_LEFT);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = GetTextColor(hdc);
    for (const HtmlLine& line : lines) {
        int x = rc.left;
        // Each line is aligned on its own by the room beside it.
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
            x += word.width;
        }
        y += line.ascent + line.descent;
    }
    // Colour, background mode and alignment are restored in reverse order of setting.
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
    SetTextAlign(hdc, oldAlign);
}

}  // namespace Render
}  // namespace DuiLib
