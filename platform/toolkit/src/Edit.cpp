/*
 * Implements a text box that the toolkit draws itself. CRichEditUI keeps the text, selection,
 * maximum length and undo in m_editor, and adds layout, scrolling, a system caret, keyboard,
 * input-method and mouse handling, clipboard use and painting. Every edit goes through m_editor
 * and then TextChanged, which marks the line layout stale, scrolls the caret into view, moves the
 * caret, repaints and, for edits made by the user, sends "textchanged". Lines are laid out lazily:
 * EnsureLayout rebuilds m_lines when the layout is marked dirty or the text width changed, and the
 * position, point and caret code all start from it. Vertical scrolling uses the container's scroll
 * position when m_vScroll is set and m_ownScroll otherwise, while horizontal scrolling always uses
 * m_ownScroll; CEditUI is the same control made single-line and without Enter.
 */
#include "duilib/Edit.h"

#include <imm.h>

#include <algorithm>

#include <platform/ScopedHandle.h>

#include "duilib/Common.h"
#include "duilib/Manager.h"
#include "duilib/Render.h"

namespace DuiLib {
namespace {

// Shown for each character in password mode, both when measuring and when drawing, so widths stay
// in step.
constexpr wchar_t kPasswordChar = L'\x25CF';
constexpr DWORD kSelectionColour = 0xFF3399FF;
constexpr DWORD kSelectedTextColour = 0xFFFFFFFF;

// GetKeyState reports the key as of the message being handled; the high bit, set while the key is
// down, makes the value negative.
bool KeyHeld(int key)
{
    return GetKeyState(key) < 0;
}

// Puts text on the clipboard as CF_UNICODETEXT, owned by owner. Returns false if allocating,
// locking, opening, emptying or setting the clipboard fails.
bool WriteClipboardText(HWND owner, std::wstring_view text)
{
    // The clipboard's convention for line breaks is "\r\n".
    std::wstring data;
    data.reserve(text.size() + 1);
    for (wchar_t c : text) {
        if (c == L'\n')
            data.push_back(L'\r');
        data.push_back(c);
    }
    // Freed here unless the clipboard takes it.
    ScopedGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, (data.size() + 1) * sizeof(wchar_t)));
    if (!memory)
        return false;
    void* locked = GlobalLock(memory.Get());
    if (!locked)
        return false;
    std::copy(data.begin(), data.end(), static_cast<wchar_t*>(locked));
    static_cast<wchar_t*>(locked)[data.size()] = L'\0';
    GlobalUnlock(memory.Get());
    ScopedClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !EmptyClipboard())
        return false;
    if (!SetClipboardData(CF_UNICODETEXT, memory.Get()))
        return false;
    // On success the clipboard owns the block, so it must not also be freed here.
    memory.Release();
    return true;
}

// Reads CF_UNICODETEXT into text. Returns false, leaving text untouched, when the clipboard cannot
// be opened, holds no such text or cannot be locked.
bool ReadClipboardText(HWND owner, std::wstring& text)
{
    ScopedClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return false;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return false;
    // GlobalSize may exceed the text, so it only bounds the search for the terminator.
    const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    const auto* locked = static_cast<const wchar_t*>(GlobalLock(data));
    if (!locked)
        return false;
    // The text ends at its terminator or at the end of the block, whichever comes first.
    const size_t length = std::find(locked, locked + capacity, L'\0') - locked;
    text.assign(locked, length);
    GlobalUnlock(data);
    return true;
}

}  // namespace

CRichEditUI::CRichEditUI()
{
    // Starts multi-line; CEditUI's constructor turns this off.
    m_editor.SetMultiline(true);
}

CRichEditUI::~CRichEditUI()
{
    // The caret is a single per-thread system resource, so a control destroyed while it holds the
    // caret must free it.
    if (m_caretCreated)
        DestroyCaret();
}

const wchar_t* CRichEditUI::GetClass() const
{
    return L"RichEdit";
}

void* CRichEditUI::GetInterface(std::wstring_view name)
{
    return name == L"RichEdit" ? this : CContainerUI::GetInterface(name);
}

UINT CRichEditUI::GetControlFlags() const
{
    if (!IsEnabled())
        return UIFLAG_INPUT;
    // A disabled box still reports input but is skipped by Tab. An enabled one also sets its own
    // cursor and receives Enter.
    return UIFLAG_TABSTOP | UIFLAG_SETCURSOR | UIFLAG_INPUT | UIFLAG_WANTRETURN;
}

// ---- text from code -------------------------------------------------------------

std::wstring CRichEditUI::GetText() const
{
    return m_editor.Text();
}

void CRichEditUI::SetText(std::wstring_view text)
{
    // Setting the same text again changes nothing, so the scroll position, caret and selection are
    // not disturbed. The comparison uses the normalized text, so input differing only in what
    // Normalize changes counts as the same.
    if (m_editor.Normalize(text) == m_editor.Text())
        return;
    // The caret stays at the end, so that typing goes on after text that a
    // window rewrote while the user typed.
    m_editor.SetText(text);
    // Single-line boxes and those with autovscroll keep the caret in view; a multi-line box
    // without it goes back to its top. Text set by code sends no "textchanged".
    if (!IsMultiLine() || m_autoVScroll) {
        TextChanged(false);
        return;
    }
    // Both scroll sources are reset. With a container scroll bar the children are arranged again,
    // so its range matches the new text.
    m_ownScroll = POINT{};
    CContainerUI::SetScrollPos(SIZE{0, 0});
    m_layoutDirty = true;
    if (m_vScroll)
        ArrangeChildren();
    UpdateCaret();
    Invalidate();
}

void CRichEditUI::AppendText(std::wstring_view text)
{
    // The selection moves to the end, so the text is appended instead of replacing what was
    // selected; the old selection is lost.
    const size_t end = m_editor.Text().size();
    m_editor.SetSelection(end, end);
    // The limit is zero during the insertion and is put back afterwards, so the setting survives
    // the append. TextChanged runs even if nothing was inserted.
    const size_t limit = m_editor.GetMaxLength();
    m_editor.SetMaxLength(0);
    m_editor.ReplaceSelection(text);
    m_editor.SetMaxLength(limit);
    TextChanged(false);
}

void CRichEditUI::SetSel(int start, int end)
{
    const size_t size = m_editor.Text().size();
    // A negative start collapses the selection onto the caret. A negative end means the end of the
    // text, so (0, -1) selects everything.
    if (start < 0) {
        m_editor.SetSelection(m_editor.Caret(), m_editor.Caret());
    } else {
        const size_t last = end < 0 ? size : static_cast<size_t>(end);
        m_editor.SetSelection(static_cast<size_t>(start), last);
    }
    ScrollToCaret();
    UpdateCaret();
    Invalidate();
}

void CRichEditUI::GetSel(int& start, int& end) const
{
    start = static_cast<int>(m_editor.SelectionStart());
    end = static_cast<int>(m_editor.SelectionEnd());
}

std::wstring CRichEditUI::GetSelText() const
{
    return m_editor.SelectedText();
}

void CRichEditUI::SelectAll()
{
    SetSel(0, -1);
}

void CRichEditUI::ReplaceSel(std::wstring_view text)
{
    if (m_editor.ReplaceSelection(text))
        TextChanged(false);
}

bool CRichEditUI::Copy()
{
    // Nothing is copied in password mode, and an empty selection leaves the clipboard alone. The
    // manager's window, or none, owns the clipboard data.
    if (m_password || !m_editor.HasSelection())
        return false;
    return WriteClipboardText(m_manager ? m_manager->GetBoundWindowHandle() : nullptr, m_editor.SelectedText());
}

bool CRichEditUI::Cut()
{
    // Copy runs first, so nothing is removed unless the clipboard took it; Clear then checks the
    // read-only flag again.
    if (m_readOnly || !Copy())
        return false;
    return Clear();
}

bool CRichEditUI::Paste()
{
    std::wstring text;
    if (m_readOnly || !ReadClipboardText(m_manager ? m_manager->GetBoundWindowHandle() : nullptr, text))
        return false;
    if (!m_editor.ReplaceSelection(text))
        return false;
    TextChanged(false);
    return true;
}

bool CRichEditUI::Clear()
{
    // Edits from code pass false to TextChanged, so none of these methods send "textchanged".
    if (m_readOnly || !m_editor.HasSelection() || !m_editor.ReplaceSelection({}))
        return false;
    TextChanged(false);
    return true;
}

bool CRichEditUI::Undo()
{
    if (m_readOnly || !m_editor.Undo())
        return false;
    TextChanged(false);
    return true;
}

// Answers the standard edit-control messages through the methods above. Unknown messages, and
// those whose result has no meaning here, return zero.
LRESULT CRichEditUI::SendControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLEAR:
        Clear();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        return Undo() ? TRUE : FALSE;
    case EM_SETSEL:
        // wParam goes through LONG_PTR so that -1 keeps its sign and reaches SetSel as a negative
        // start.
        SetSel(static_cast<int>(static_cast<LONG_PTR>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_GETSEL:
        // The start goes in the low word and the end in the high word of the result.
        return MAKELONG(m_editor.SelectionStart(), m_editor.SelectionEnd());
    case EM_REPLACESEL:
        if (lParam)
            ReplaceSel(reinterpret_cast<const wchar_t*>(lParam));
        return 0;
    case WM_GETTEXTLENGTH:
        return GetTextLength();
    case EM_SETREADONLY:
        SetReadOnly(wParam != 0);
        return TRUE;
    case EM_LIMITTEXT:
        SetMaxChar(static_cast<int>(wParam));
        return 0;
    default:
        return 0;
    }
}

// ---- settings --------------------------------------------------------------------

void CRichEditUI::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    Invalidate();
}

void CRichEditUI::SetPasswordMode(bool password)
{
    if (m_password == password)
        return;
    m_password = password;
    // The masking character has other widths than the text, so the lines must be measured again.
    m_layoutDirty = true;
    Invalidate();
}

void CRichEditUI::SetPromptText(std::wstring_view text)
{
    m_prompt.assign(text);
    Invalidate();
}

void CRichEditUI::SetMaxChar(int count)
{
    // Negative counts become zero.
    m_editor.SetMaxLength(static_cast<size_t>(std::max(count, 0)));
}

void CRichEditUI::SetMultiLine(bool multiline)
{
    if (m_editor.IsMultiline() == multiline)
        return;
    m_editor.SetMultiline(multiline);
    // A text that becomes single-line keeps its first line only.
    const std::wstring kept = m_editor.Normalize(m_editor.Text());
    if (kept != m_editor.Text())
        m_editor.SetText(kept);
    m_ownScroll = POINT{};
    m_layoutDirty = true;
    NeedUpdate();
}

void CRichEditUI::SetWantReturn(bool want)
{
    m_wantReturn = want;
}

void CRichEditUI::SetWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    m_layoutDirty = true;
    NeedUpdate();
}

void CRichEditUI::SetFont(int font)
{
    m_font = font;
    m_layoutDirty = true;
    NeedUpdate();
}

void CRichEditUI::SetTextColor(DWORD argb)
{
    m_textColor = argb;
    Invalidate();
}

void CRichEditUI::SetDisabledTextColor(DWORD argb)
{
    m_disabledTextColor = argb;
    Invalidate();
}

void CRichEditUI::SetPromptTextColor(DWORD argb)
{
    m_promptColor = argb;
    Invalidate();
}

void CRichEditUI::SetTextPadding(RECT padding)
{
    m_textPadding = padding;
    m_layoutDirty = true;
    NeedUpdate();
}

void CRichEditUI::SetAttribute(std::wstring_view name, std::wstring_view value)
{
    // Unknown names go to the container. "promptcolor" is a second name for "prompttextcolor".
    if (name == L"password")
        SetPasswordMode(ParseBool(value));
    else if (name == L"prompttext")
        SetPromptText(value);
    else if (name == L"prompttextcolor" || name == L"promptcolor")
        SetPromptTextColor(ParseColour(value));
    else if (name == L"readonly")
        SetReadOnly(ParseBool(value));
    else if (name == L"maxchar")
        SetMaxChar(ParseInt(value));
    else if (name == L"multiline")
        SetMultiLine(ParseBool(value));
    else if (name == L"wantreturn")
        SetWantReturn(ParseBool(value));
    else if (name == L"wordwrap")
        SetWordWrap(ParseBool(value));
    else if (name == L"autovscroll")
        SetAutoVScroll(ParseBool(value));
    else if (name == L"font")
        SetFont(ParseInt(value, -1));
    else if (name == L"textcolor")
        SetTextColor(ParseColour(value));
    else if (name == L"disabledtextcolor")
        SetDisabledTextColor(ParseColour(value));
    else if (name == L"textpadding")
        SetTextPadding(ParseRect(value));
    else if (name == L"text")
        SetText(value);
    else
        CContainerUI::SetAttribute(name, value);
}

// ---- layout ----------------------------------------------------------------------

RECT CRichEditUI::TextRect() const
{
    // The inner rectangle less the text padding. When the padding exceeds the space, the rectangle
    // collapses to zero width or height at its left or top instead of inverting. Example: inner
    // width 20 with padding 6 and 22 gives right equal to left.
    RECT rc = GetInnerRect();
    rc.left += m_textPadding.left;
    rc.top += m_textPadding.top;
    rc.right -= m_textPadding.right;
    rc.bottom -= m_textPadding.bottom;
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    return rc;
}

int CRichEditUI::LineHeight()
{
    // Refreshed from the current font on each call, and at least 1 so that dividing by it is never
    // by zero. Without a manager the last height is used, or 16 if there is none.
    if (m_manager)
        m_lineHeight = std::max<int>(m_manager->GetFontMetrics(m_font).tmHeight, 1);
    return m_lineHeight > 0 ? m_lineHeight : 16;
}

std::wstring CRichEditUI::DisplayText(const Line& line) const
{
    std::wstring shown = m_editor.Text().substr(line.start, line.length);
    for (wchar_t& c : shown) {
        if (m_password)
            c = kPasswordChar;
        else if (c == L'\t')
            c = L' ';
    }
    return shown;
}

// Rebuilds m_lines for a text-area width in pixels. Each '\n' starts a paragraph, measured once,
// where extents[i] is the width of the first i+1 characters. Each Line keeps its start in the
// text, its length without the break, and widths relative to its own start. Every paragraph yields
// at least one line, even an empty one, so a text ending in '\n' ends with an empty line and
// m_lines is never left empty.
void CRichEditUI::LayoutLines(int width)
{
    m_lines.clear();
    m_layoutWidth = width;
    m_layoutDirty = false;
    const std::wstring& text = m_editor.Text();
    HDC dc = m_manager ? m_manager->GetDrawingContext() : nullptr;
    if (!dc) {
        // Without a drawing context nothing can be measured: the whole text becomes one line with
        // no widths, so every position maps to x 0.
        m_lines.push_back(Line{0, text.size(), {}});
        return;
    }
    ScopedSelection font(dc, m_manager->GetFont(m_font));
    // Lines are wrapped only in multi-line mode with word wrap on and a positive width.
    const bool wrap = IsMultiLine() && m_wordWrap && width > 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        Line paragraph{start, end - start, {}};
        const std::wstring shown = DisplayText(paragraph);
        std::vector<int> extents(shown.size());
        SIZE size{};
        if (!shown.empty())
            GetTextExtentExPointW(dc, shown.data(), static_cast<int>(shown.size()), 0, nullptr, extents.data(), &size);
        // Greedy wrapping: as many characters as fit, broken after the last
        // space when there is one, at least one character per line.
        size_t lineStart = 0;
        // Example with 10-pixel characters, width 50 and "ab cdefgh": the first pass fits 5
        // characters and backs up to the space, taking "ab ". The next, with base 30, fits
        // "cdefg", finds no space and breaks there. The last takes "h".
        do {
            size_t lineEnd = shown.size();
            const int base = lineStart > 0 ? extents[lineStart - 1] : 0;
            if (wrap && lineEnd > lineStart && extents[lineEnd - 1] - base > width) {
                size_t fit = lineStart;
                while (fit < shown.size() && extents[fit] - base <= width)
                    ++fit;
                if (fit == lineStart)
                    fit = lineStart + 1;
                size_t breakAt = fit;
                // The search stops above lineStart + 1, so a break never leaves an empty line. The
                // space stays at the end of the line it ends.
                for (size_t i = fit; i > lineStart + 1; --i) {
                    if (shown[i - 1] == L' ') {
                        breakAt = i;
                        break;
                    }
                }
                lineEnd = breakAt;
            }
            Line line{start + lineStart, lineEnd - lineStart, {}};
            line.extents.reserve(line.length);
            for (size_t i = lineStart; i < lineEnd; ++i)
                line.extents.push_back(extents[i] - base);
            m_lines.push_back(std::move(line));
            lineStart = lineEnd;
        } while (lineStart < shown.size());
        // Reaching the end with no '\n' ends the loop; after a final '\n' one more pass adds its
        // empty line.
        if (end >= text.size())
            break;
        start = end + 1;
    }
}

void CRichEditUI::EnsureLayout()
{
    const RECT rc = TextRect();
    const int width = rc.right - rc.left;
    if (m_layoutDirty || width != m_layoutWidth)
        LayoutLines(width);
}

// Called by the container's layout and returns the content size. Its height is the number of lines
// times the line height plus the vertical padding, which sets the scroll range. The width is
// worked out as in TextRect, so the layout is not redone needlessly.
SIZE CRichEditUI::LayoutChildren(RECT inner, SIZE)
{
    const int width = std::max<int>(inner.right - inner.left - m_textPadding.left - m_textPadding.right, 0);
    if (m_layoutDirty || width != m_layoutWidth)
        LayoutLines(width);
    const int height = static_cast<int>(m_lines.size()) * LineHeight() + m_textPadding.top + m_textPadding.bottom;
    return SIZE{inner.right - inner.left, height};
}

void CRichEditUI::SetPos(RECT rc, bool needInvalidate)
{
    CContainerUI::SetPos(rc, needInvalidate);
    // The caret follows the control when it moves or scrolls.
    UpdateCaret();
}

void CRichEditUI::SetScrollPos(SIZE pos)
{
    CContainerUI::SetScrollPos(pos);
    UpdateCaret();
}

int CRichEditUI::GetLineCount()
{
    EnsureLayout();
    return static_cast<int>(m_lines.size());
}

// Relies on m_lines being sorted by start, as LayoutLines makes them.
size_t CRichEditUI::LineOfPosition(size_t pos)
{
    EnsureLayout();
    // The last line starting at or before pos: a position where a wrapped line
    // ends is shown at the start of the next one.
    size_t low = 0, high = m_lines.size();
    while (high - low > 1) {
        const size_t mid = (low + high) / 2;
        if (m_lines[mid].start <= pos)
            low = mid;
        else
            high = mid;
    }
    return low;
}

int CRichEditUI::XOfPosition(const Line& line, size_t pos) const
{
    // Positions before the line give 0, and those past its end give the line's full width.
    // Example: widths 10, 20, 30 and pos start+2 give 20.
    if (pos <= line.start || line.extents.empty())
        return 0;
    const size_t index = std::min(pos - line.start, line.extents.size());
    return line.extents[index - 1];
}

size_t CRichEditUI::PositionInLine(const Line& line, int x) const
{
    // x before the middle of a character lands in front of it. Example: widths 10, 20 give start
    // for x up to 4, start+1 for 5 to 14, and start+2 from 15 on.
    int previous = 0;
    for (size_t i = 0; i < line.extents.size(); ++i) {
        const int next = line.extents[i];
        if (x < (previous + next + 1) / 2)
            return line.start + i;
        previous = next;
    }
    return line.start + line.extents.size();
}

SIZE CRichEditUI::ScrollOffset() const
{
    // The horizontal offset always comes from m_ownScroll; the vertical one comes from the
    // container only when it has a scroll bar.
    return SIZE{m_ownScroll.x, m_vScroll ? GetScrollPos().cy : m_ownScroll.y};
}

POINT CRichEditUI::PositionToPoint(int pos)
{
    EnsureLayout();
    const RECT rc = TextRect();
    const SIZE scroll = ScrollOffset();
    // The position is clamped to the text. A single-line box is centred vertically, as in
    // PaintText, so the caret lines up with the drawn text.
    const size_t position = std::min(static_cast<size_t>(std::max(pos, 0)), m_editor.Text().size());
    const size_t index = LineOfPosition(position);
    const int lineHeight = LineHeight();
    int top = rc.top - scroll.cy + static_cast<int>(index) * lineHeight;
    if (!IsMultiLine())
        top = rc.top + (rc.bottom - rc.top - lineHeight) / 2;
    return POINT{rc.left - scroll.cx + XOfPosition(m_lines[index], position), top};
}

int CRichEditUI::PointToPosition(POINT pt)
{
    EnsureLayout();
    const RECT rc = TextRect();
    const SIZE scroll = ScrollOffset();
    const int lineHeight = LineHeight();
    int index = 0;
    // A single-line box always uses its first line. In a multi-line box, a point above or below
    // the text maps to the first or last line.
    if (IsMultiLine()) {
        const int y = pt.y - rc.top + scroll.cy;
        index = std::clamp(y < 0 ? -1 : y / lineHeight, 0, static_cast<int>(m_lines.size()) - 1);
    }
    return static_cast<int>(PositionInLine(m_lines[static_cast<size_t>(index)], pt.x - rc.left + scroll.cx));
}

void CRichEditUI::ScrollToCaret()
{
    // Nothing is scrolled without a manager or before the control has an area.
    if (!m_manager || IsRectEmptyish(m_rcItem))
        return;
    EnsureLayout();
    const RECT rc = TextRect();
    const int viewWidth = rc.right - rc.left;
    const int viewHeight = rc.bottom - rc.top;
    const size_t caret = m_editor.Caret();
    const size_t index = LineOfPosition(caret);
    const int lineHeight = LineHeight();
    SIZE scroll = ScrollOffset();
    if (IsMultiLine()) {
        // Scrolls just enough to bring the caret's whole line into view, then keeps the offset
        // between zero and the content height less the view.
        const int top = static_cast<int>(index) * lineHeight;
        if (top < scroll.cy)
            scroll.cy = top;
        else if (top + lineHeight > scroll.cy + viewHeight)
            scroll.cy = top + lineHeight - viewHeight;
        const int total = static_cast<int>(m_lines.size()) * lineHeight;
        scroll.cy = std::clamp<int>(scroll.cy, 0, std::max(total - viewHeight, 0));
    }
    // Only unwrapped lines scroll sideways. A caret left of the view is put a quarter of a view in
    // from the left edge; one past the right edge is put at that edge. Example: view 100 and caret
    // x 250 at offset 0 give 151; moving back to x 120 gives 95.
    if (!IsMultiLine() || !m_wordWrap) {
        const Line& line = m_lines[index];
        const int x = XOfPosition(line, caret);
        const int lineWidth = line.extents.empty() ? 0 : line.extents.back();
        if (x < scroll.cx)
            scroll.cx = std::max(x - viewWidth / 4, 0);
        else if (x >= scroll.cx + viewWidth)
            scroll.cx = x - viewWidth + 1;
        scroll.cx = std::clamp<int>(scroll.cx, 0, std::max(lineWidth - viewWidth + 1, 0));
    } else {
        // Wrapped lines fit the width, so there is nothing to scroll across.
        scroll.cx = 0;
    }
    const SIZE old = ScrollOffset();
    if (scroll.cx == old.cx && scroll.cy == old.cy)
        return;
    m_ownScroll.x = scroll.cx;
    // The container's SetScrollPos is called directly, not this class's override, so the caret is
    // not moved here; callers update it themselves.
    if (m_vScroll)
        CContainerUI::SetScrollPos(SIZE{0, scroll.cy});
    else
        m_ownScroll.y = scroll.cy;
    Invalidate();
}

void CRichEditUI::UpdateCaret()
{
    // Acts only while this control has focus, its caret exists and the window holds keyboard
    // focus.
    if (!m_caretCreated || !IsFocused() || !m_manager)
        return;
    HWND hwnd = m_manager->GetBoundWindowHandle();
    if (!hwnd || GetFocus() != hwnd)
        return;
    const POINT pt = PositionToPoint(static_cast<int>(m_editor.Caret()));
    const RECT rc = TextRect();
    // The caret may reach one pixel above the text area and half a line below its bottom before it
    // is hidden.
    const bool inside = pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top - 1 &&
                        pt.y + LineHeight() <= rc.bottom + LineHeight() / 2;
    SetCaretPos(pt.x, pt.y);
    // Windows counts ShowCaret and HideCaret calls, so m_caretShown makes sure each is called once
    // per change of state.
    if (inside && !m_caretShown) {
        ShowCaret(hwnd);
        m_caretShown = true;
    } else if (!inside && m_caretShown) {
        HideCaret(hwnd);
        m_caretShown = false;
    }
}

void CRichEditUI::TextChanged(bool byUser)
{
    m_layoutDirty = true;
    // An edit forgets the column kept for up and down moves.
    m_goalX = -1;
    if (m_vScroll && !IsRectEmptyish(m_rcItem))
        ArrangeChildren();  // the scroll range follows the text
    ScrollToCaret();
    UpdateCaret();
    Invalidate();
    // The receiver may delete this control: nothing after this.
    if (byUser && m_manager)
        m_manager->SendNotify(this, L"textchanged");
}

template <class Edit>
bool CRichEditUI::UserEdit(Edit edit)
{
    // edit runs only when the box is not read-only and returns whether it changed anything; only
    // then is the change handled as made by the user.
    if (m_readOnly || !edit())
        return false;
    TextChanged(true);
    return true;
}

bool CRichEditUI::InsertTyped(std::wstring_view text)
{
    // Returns true even when the box is read-only or nothing changed, so the key or character
    // counts as handled either way.
    UserEdit([&] { return m_editor.ReplaceSelection(text, true); });
    return true;
}

// ---- caret moves -------------------------------------------------------------------

void CRichEditUI::MoveTo(size_t pos, bool extend, bool keepGoalX)
{
    // With extend, the anchor stays where the selection began, so Shift moves grow or shrink the
    // selection from there; otherwise it collapses at pos.
    const size_t anchor = extend ? m_editor.Anchor() : pos;
    m_editor.SetSelection(anchor, pos);
    if (!keepGoalX)
        m_goalX = -1;
    ScrollToCaret();
    UpdateCaret();
    Invalidate();
}

void CRichEditUI::MoveVertically(int lines, bool extend)
{
    EnsureLayout();
    const size_t caret = m_editor.Caret();
    const size_t index = LineOfPosition(caret);
    if (m_goalX < 0)
        m_goalX = XOfPosition(m_lines[index], caret);
    const int target = std::clamp(static_cast<int>(index) + lines, 0, static_cast<int>(m_lines.size()) - 1);
    size_t pos = PositionInLine(m_lines[static_cast<size_t>(target)], m_goalX);
    // On the first or last line, up moves to the line's start and down to its end.
    if (target == static_cast<int>(index))
        pos = lines < 0 ? m_lines[index].start : m_lines[index].start + m_lines[index].length;
    MoveTo(pos, extend, true);
}

bool CRichEditUI::OnKeyDown(WPARAM key)
{
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    const size_t caret = m_editor.Caret();
    switch (key) {
    case VK_LEFT:
        // Without Shift, an existing selection collapses to its left or right edge instead of
        // moving the caret.
        if (m_editor.HasSelection() && !shift)
            MoveTo(m_editor.SelectionStart(), false);
        else
            MoveTo(ctrl ? m_editor.PreviousWordStart(caret) : m_editor.PreviousPosition(caret), shift);
        return true;
    case VK_RIGHT:
        if (m_editor.HasSelection() && !shift)
            MoveTo(m_editor.SelectionEnd(), false);
        else
            MoveTo(ctrl ? m_editor.NextWordStart(caret) : m_editor.NextPosition(caret), shift);
        return true;
    case VK_UP:
    case VK_DOWN:
        // Up, Down, Page Up and Page Down count as handled even in a single-line box, where they
        // do nothing.
        if (IsMultiLine())
            MoveVertically(key == VK_UP ? -1 : 1, shift);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        if (IsMultiLine()) {
            const RECT rc = TextRect();
            // A page is the number of whole lines in the view, at least one.
            const int page = std::max<int>((rc.bottom - rc.top) / LineHeight(), 1);
            MoveVertically(key == VK_PRIOR ? -page : page, shift);
        }
        return true;
    case VK_HOME:
    case VK_END: {
        // Ctrl, or a single-line box, goes to the start or end of the whole text. Otherwise the
        // caret goes to the start or end of the shown line, which for a wrapped line is not the
        // paragraph's.
        if (ctrl || !IsMultiLine()) {
            MoveTo(key == VK_HOME ? 0 : m_editor.Text().size(), shift);
            return true;
        }
        const Line& line = m_lines[LineOfPosition(caret)];
        MoveTo(key == VK_HOME ? line.start : line.start + line.length, shift);
        return true;
    }
    case VK_BACK:
        UserEdit([&] { return m_editor.DeleteBackward(ctrl); });
        return true;
    case VK_DELETE:
        // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes.
        if (shift)
            UserEdit([&] { return !m_password && Copy() && m_editor.ReplaceSelection({}); });
        else
            UserEdit([&] { return m_editor.DeleteForward(ctrl); });
        return true;
    case VK_INSERT:
        if (ctrl)
            Copy();
        else if (shift)
            UserEdit([&] {
                std::wstring text;
                return ReadClipboardText(m_manager ? m_manager->GetBoundWindowHandle() : nullptr, text) &&
                       m_editor.ReplaceSelection(text);
            });
        return true;
    case VK_RETURN:
        // Enter inserts a line break only in a multi-line box that wants it; otherwise the manager
        // gets a "return" notification.
        if (IsMultiLine() && m_wantReturn) {
            InsertTyped(L"\n");
        } else if (m_manager) {
            // The receiver may delete this control: nothing after this.
            m_manager->SendNotify(this, L"return");
        }
        return true;
    default:
        break;
    }
    // Without Ctrl, unhandled keys return false so that the caller can handle them.
    if (!ctrl)
        return false;
    switch (key) {
    // Letter keys arrive as upper-case virtual-key codes whatever the Shift state.
    case 'A':
        SelectAll();
        return true;
    case 'C':
        Copy();
        return true;
    case 'X':
        UserEdit([&] { return !m_password && Copy() && m_editor.ReplaceSelection({}); });
        return true;
    case 'V':
        UserEdit([&] {
            std::wstring text;
            return ReadClipboardText(m_manager ? m_manager->GetBoundWindowHandle() : nullptr, text) &&
                   m_editor.ReplaceSelection(text);
        });
        return true;
    case 'Z':
        UserEdit([&] { return m_editor.Undo(); });
        return true;
    default:
        return false;
    }
}

bool CRichEditUI::HandleFocusedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Returns true when the message was used, with result left at 0; a disabled box uses nothing.
    result = 0;
    if (!IsEnabled())
        return false;
    switch (message) {
    case WM_KEYDOWN:
        return OnKeyDown(wParam);
    case WM_CHAR: {
        const auto c = static_cast<wchar_t>(wParam);
        if (c == L'\t')
            return false;  // Tab moves the focus
        // Enter and Backspace are keys (WM_KEYDOWN); Ctrl+letters give control characters.
        if (c < 0x20 || c == 0x7F)
            return true;
        return InsertTyped(std::wstring_view(&c, 1));
    }
    case WM_IME_CHAR: {
        const auto c = static_cast<wchar_t>(wParam);
        // Control characters from the input method are swallowed but reported as handled.
        return c >= 0x20 ? InsertTyped(std::wstring_view(&c, 1)) : true;
    }
    case WM_IME_STARTCOMPOSITION: {
        // The input method shows its composition at the caret.
        HWND hwnd = m_manager ? m_manager->GetBoundWindowHandle() : nullptr;
        if (HIMC context = hwnd ? ImmGetContext(hwnd) : nullptr) {
            COMPOSITIONFORM form{};
            form.dwStyle = CFS_POINT;
            form.ptCurrentPos = PositionToPoint(static_cast<int>(m_editor.Caret()));
            ImmSetCompositionWindow(context, &form);
            ImmReleaseContext(hwnd, context);
        }
        // Returning false lets the message go on to default handling.
        return false;
    }
    case WM_IME_COMPOSITION: {
        if (!(lParam & GCS_RESULTSTR))
            return false;
        HWND hwnd = m_manager ? m_manager->GetBoundWindowHandle() : nullptr;
        HIMC context = hwnd ? ImmGetContext(hwnd) : nullptr;
        if (!context)
            return false;
        std::wstring text;
        // The first call asks for the size in bytes and the second fills the string. The length is
        // taken from what the second call returned.
        const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
        if (bytes > 0) {
            text.resize(static_cast<size_t>(bytes) / sizeof(wchar_t));
            const LONG got = ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), static_cast<DWORD>(bytes));
            text.resize(got > 0 ? static_cast<size_t>(got) / sizeof(wchar_t) : 0);
        }
        ImmReleaseContext(hwnd, context);
        // Taken here, the result does not come again as WM_IME_CHAR.
        return text.empty() ? true : InsertTyped(text);
    }
    default:
        return false;
    }
}

// ---- mouse and focus ------------------------------------------------------------------

void CRichEditUI::HandleEvent(UiEvent& event)
{
    switch (event.type) {
    case UiEventType::SetCursor:
        SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
        event.handled = true;
        return;
    case UiEventType::ButtonDown:
        if (!IsEnabled())
            break;
        event.handled = true;
        // Shift-click extends the selection from its anchor. The press also starts a drag
        // selection that MouseMove extends until release or lost capture.
        MoveTo(static_cast<size_t>(PointToPosition(event.point)), KeyHeld(VK_SHIFT));
        m_selecting = true;
        return;
    case UiEventType::DoubleClick:
        if (!IsEnabled())
            break;
        event.handled = true;
        {
            size_t start = 0, end = 0;
            // A double click selects the word under the point.
            m_editor.WordAt(static_cast<size_t>(PointToPosition(event.point)), start, end);
            m_editor.SetSelection(start, end);
            ScrollToCaret();
            UpdateCaret();
            Invalidate();
        }
        return;
    case UiEventType::MouseMove:
        if (m_selecting) {
            event.handled = true;
            MoveTo(static_cast<size_t>(PointToPosition(event.point)), true);
            return;
        }
        break;
    case UiEventType::ButtonUp:
    case UiEventType::CaptureLost:
        m_selecting = false;
        event.handled = true;
        return;
    case UiEventType::SetFocus:
        if (HWND hwnd = m_manager ? m_manager->GetBoundWindowHandle() : nullptr) {
            // A new caret starts hidden, so m_caretShown is reset and UpdateCaret shows the caret
            // if it lies in view. It is one pixel wide and a line tall.
            m_caretCreated = CreateCaret(hwnd, nullptr, 1, LineHeight()) != FALSE;
            m_caretShown = false;
            UpdateCaret();
        }
        Invalidate();
        return;
    case UiEventType::KillFocus:
        if (m_caretCreated) {
            // Losing focus destroys the caret and ends any drag.
            DestroyCaret();
            m_caretCreated = m_caretShown = false;
        }
        m_selecting = false;
        Invalidate();
        return;
    case UiEventType::ScrollWheel:
        // Only a box that scrolls itself handles the wheel here; with a container scroll bar the
        // base class scrolls. Each notch moves three lines, and a positive delta scrolls up. The
        // delta is divided by WHEEL_DELTA in integers, so a partial notch such as 60 moves
        // nothing.
        if (!m_vScroll && IsMultiLine() && IsEnabled()) {
            EnsureLayout();
            const RECT rc = TextRect();
            const int delta = static_cast<int>(static_cast<LONG_PTR>(event.wParam));
            const int total = static_cast<int>(m_lines.size()) * LineHeight();
            const int y = m_ownScroll.y - (delta / WHEEL_DELTA) * 3 * LineHeight();
            m_ownScroll.y = std::clamp<int>(y, 0, std::max<int>(total - (rc.bottom - rc.top), 0));
            UpdateCaret();
            Invalidate();
            event.handled = true;
            return;
        }
        break;
    default:
        break;
    }
    CContainerUI::HandleEvent(event);
}

// ---- painting ----------------------------------------------------------------------------

void CRichEditUI::DrawLine(HDC hdc, const Line& line, int x, int y, DWORD colour, bool focused)
{
    // Draws the whole line first. When focused, it then fills the selected part and draws the line
    // again, clipped to that part, in the selected-text colour, so only selected characters change
    // colour.
    const std::wstring shown = DisplayText(line);
    const int count = static_cast<int>(shown.size());
    ::SetTextColor(hdc, ToColorRef(colour));
    ExtTextOutW(hdc, x, y, 0, nullptr, shown.data(), static_cast<UINT>(count), nullptr);
    if (!focused || !m_editor.HasSelection())
        return;
    const size_t start = std::max(m_editor.SelectionStart(), line.start);
    const size_t end = std::min(m_editor.SelectionEnd(), line.start + line.length);
    // A selected line break shows as a little selected space.
    const bool breakSelected = m_editor.SelectionEnd() > line.start + line.length &&
                               m_editor.SelectionStart() <= line.start + line.length &&
                               line.start + line.length < m_editor.Text().size();
    if (start >= end && !breakSelected)
        return;
    RECT marked{x + XOfPosition(line, start), y, x + XOfPosition(line, std::max(start, end)), y + LineHeight()};
    // When the selection runs past this line's end and text follows, 4 extra pixels mark the
    // break, even if no character of the line is selected.
    if (breakSelected)
        marked.right += 4;
    Render::FillColour(hdc, marked, kSelectionColour);
    ScopedClipRegion clip(hdc);
    IntersectClipRect(hdc, marked.left, marked.top, marked.right, marked.bottom);
    ::SetTextColor(hdc, ToColorRef(kSelectedTextColour));
    ExtTextOutW(hdc, x, y, 0, nullptr, shown.data(), static_cast<UINT>(count), nullptr);
}

void CRichEditUI::PaintText(HDC hdc)
{
    if (!m_manager)
        return;
    EnsureLayout();
    const RECT rc = TextRect();
    if (IsRectEmptyish(rc))
        return;
    const bool focused = IsFocused();
    ScopedClipRegion clip(hdc);
    IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    // The prompt shows only while the box is empty and unfocused.
    if (m_editor.Text().empty()) {
        if (!focused && !m_prompt.empty()) {
            const UINT style = IsMultiLine() ? DT_LEFT | DT_TOP | DT_WORDBREAK : DT_LEFT | DT_VCENTER | DT_SINGLELINE;
            Render::DrawText(hdc, m_manager, rc, m_prompt, m_promptColor, m_font, style | DT_END_ELLIPSIS);
        }
        return;
    }
    ScopedSelection font(hdc, m_manager->GetFont(m_font));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = GetTextColor(hdc);
    const DWORD colour = ResolveTextColour(m_textColor, m_disabledTextColor);
    const SIZE scroll = ScrollOffset();
    const int lineHeight = LineHeight();
    const int x = rc.left - scroll.cx;
    // A single-line box draws only its first line, centred as in PositionToPoint.
    if (!IsMultiLine()) {
        DrawLine(hdc, m_lines.front(), x, rc.top + (rc.bottom - rc.top - lineHeight) / 2, colour, focused);
    } else {
        // Only the lines from the first one scrolled into view down to the bottom of the area are
        // drawn.
        const int first = std::max(static_cast<int>(scroll.cy) / lineHeight, 0);
        for (size_t i = static_cast<size_t>(first); i < m_lines.size(); ++i) {
            const int y = rc.top - scroll.cy + static_cast<int>(i) * lineHeight;
            if (y >= rc.bottom)
                break;
            DrawLine(hdc, m_lines[i], x, y, colour, focused);
        }
    }
    ::SetTextColor(hdc, oldColour);
    // The text colour and background mode are put back for whatever draws next.
    SetBkMode(hdc, oldMode);
}

// ---- CEditUI -------------------------------------------------------------------------------

CEditUI::CEditUI()
{
    // With Enter not wanted, Enter sends "return" instead of inserting a line break.
    SetMultiLine(false);
    SetWantReturn(false);
}

const wchar_t* CEditUI::GetClass() const
{
    return L"Edit";
}

void* CEditUI::GetInterface(std::wstring_view name)
{
    return name == L"Edit" ? this : CRichEditUI::GetInterface(name);
}

}  // namespace DuiLib
