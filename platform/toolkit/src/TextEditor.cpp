/*
 * The text model behind an edit control, holding the text, a caret and an anchor that bound the
 * selection, and one level of undo. All incoming text passes through Normalize. Positions set from
 * outside or reached by moving are kept off the inside of UTF-16 surrogate pairs. Each change goes
 * through Replace, which applies the length limit, saves the undo state and moves the caret. Word
 * moves and word selection split text into runs of spaces, word characters and punctuation.
 */
#include <algorithm>
#include <cwctype>

#include "duilib/Edit.h"

namespace DuiLib {
namespace {

// UTF-16 high and low surrogate ranges; a pair of them encodes one character.
bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(wchar_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Word moves stop where the kind of character changes: spaces, word
// characters (letters, digits, and every character of the wide scripts), or
// punctuation.
enum class CharKind { Space, Word, Punctuation };

CharKind KindOf(wchar_t c)
{
    if (c == L'\n' || std::iswspace(c))
        return CharKind::Space;
    if (c == L'_' || std::iswalnum(c) || c >= 0x2E80)
        return CharKind::Word;
    return CharKind::Punctuation;
}

}  // namespace

std::wstring TextEditor::Normalize(std::wstring_view text) const
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        // NUL characters are dropped.
        if (c == L'\0')
            continue;
        // A CR LF pair or a lone CR becomes one '\n': "a\r\nb" gives "a\nb".
        if (c == L'\r') {
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            c = L'\n';
        }
        // In single-line mode the text ends at the first line break and the rest is dropped.
        if (c == L'\n' && !m_multiline)
            break;
        out.push_back(c);
    }
    return out;
}

void TextEditor::SetText(std::wstring_view text)
{
    m_text = Normalize(text);
    // New text puts the caret at its end with nothing selected and forgets undo.
    m_caret = m_anchor = m_text.size();
    m_canUndo = false;
    m_typingRun = false;
}

std::wstring TextEditor::SelectedText() const
{
    return m_text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextEditor::SetSelection(size_t anchor, size_t caret)
{
    auto clamp = [this](size_t pos) {
        pos = std::min(pos, m_text.size());
        // A position between a high and a low surrogate moves back to the start of the pair.
        if (pos > 0 && pos < m_text.size() && IsLowSurrogate(m_text[pos]) && IsHighSurrogate(m_text[pos - 1]))
            --pos;
        return pos;
    };
    m_anchor = clamp(anchor);
    m_caret = clamp(caret);
    m_typingRun = false;
}

void TextEditor::RememberForUndo(bool typing)
{
    // A run of typed characters is one change, as long as the caret has not
    // moved away from its end.
    if (typing && m_typingRun && m_canUndo)
        return;
    // A snapshot of the state before the change; only Replace sets m_typingRun, and SetSelection
    // and Undo clear it, so a caret move starts a new undo step.
    m_undoText = m_text;
    m_undoCaret = m_caret;
    m_undoAnchor = m_anchor;
    m_canUndo = true;
}

bool TextEditor::Replace(size_t start, size_t end, std::wstring_view text, bool typing)
{
    std::wstring insert = Normalize(text);
    const size_t removed = end - start;
    if (m_maxLength > 0) {
        // The room is the limit minus what survives the removal: limit 10, text 8 and 2 selected
        // leave 6 kept and room for 4. A cut that would leave half a surrogate pair drops that
        // half.
        const size_t kept = m_text.size() - removed;
        const size_t room = m_maxLength > kept ? m_maxLength - kept : 0;
        if (insert.size() > room) {
            insert.resize(room);
            if (!insert.empty() && IsHighSurrogate(insert.back()))
                insert.pop_back();
        }
    }
    // Nothing to insert or remove changes nothing and takes no undo snapshot.
    if (insert.empty() && removed == 0)
        return false;
    RememberForUndo(typing);
    m_text.replace(start, removed, insert);
    m_caret = m_anchor = start + insert.size();
    m_typingRun = typing;
    return true;
}

bool TextEditor::ReplaceSelection(std::wstring_view text, bool typing)
{
    return Replace(SelectionStart(), SelectionEnd(), text, typing);
}

bool TextEditor::DeleteBackward(bool word)
{
    if (HasSelection())
        return ReplaceSelection({});
    if (m_caret == 0)
        return false;
    // Removes one character, or a whole surrogate pair, before the caret, or back to the start of
    // the previous word.
    return Replace(word ? PreviousWordStart(m_caret) : PreviousPosition(m_caret), m_caret, {}, false);
}

bool TextEditor::DeleteForward(bool word)
{
    if (HasSelection())
        return ReplaceSelection({});
    if (m_caret >= m_text.size())
        return false;
    return Replace(m_caret, word ? NextWordStart(m_caret) : NextPosition(m_caret), {}, false);
}

bool TextEditor::Undo()
{
    if (!m_canUndo)
        return false;
    // Swapping rather than copying makes a second Undo redo the change.
    std::swap(m_text, m_undoText);
    std::swap(m_caret, m_undoCaret);
    std::swap(m_anchor, m_undoAnchor);
    // The caret and anchor are clamped to the text length.
    m_caret = std::min(m_caret, m_text.size());
    m_anchor = std::min(m_anchor, m_text.size());
    m_typingRun = false;
    return true;
}

size_t TextEditor::PreviousPosition(size_t pos) const
{
    pos = std::min(pos, m_text.size());
    if (pos == 0)
        return 0;
    --pos;
    if (pos > 0 && IsLowSurrogate(m_text[pos]) && IsHighSurrogate(m_text[pos - 1]))
        --pos;
    return pos;
}

size_t TextEditor::NextPosition(size_t pos) const
{
    if (pos >= m_text.size())
        return m_text.size();
    ++pos;
    if (pos < m_text.size() && IsLowSurrogate(m_text[pos]) && IsHighSurrogate(m_text[pos - 1]))
        ++pos;
    return pos;
}

size_t TextEditor::PreviousWordStart(size_t pos) const
{
    pos = std::min(pos, m_text.size());
    // Spaces before the position are skipped first, then one run of the same kind; line breaks
    // count as spaces, so this crosses lines. "foo bar" from the end gives 4.
    while (pos > 0 && KindOf(m_text[pos - 1]) == CharKind::Space)
        --pos;
    if (pos == 0)
        return 0;
    const CharKind kind = KindOf(m_text[pos - 1]);
    while (pos > 0 && KindOf(m_text[pos - 1]) == kind)
        --pos;
    return pos;
}

size_t TextEditor::NextWordStart(size_t pos) const
{
    if (pos >= m_text.size())
        return m_text.size();
    // A line break is a stop of its own.
    if (m_text[pos] == L'\n')
        return pos + 1;
    const CharKind kind = KindOf(m_text[pos]);
    if (kind != CharKind::Space) {
        while (pos < m_text.size() && KindOf(m_text[pos]) == kind)
            ++pos;
    }
    // Trailing spaces are skipped but not a line break: "foo  bar" from 0 gives 5.
    while (pos < m_text.size() && m_text[pos] != L'\n' && KindOf(m_text[pos]) == CharKind::Space)
        ++pos;
    return pos;
}

void TextEditor::WordAt(size_t pos, size_t& start, size_t& end) const
{
    pos = std::min(pos, m_text.size());
    if (m_text.empty()) {
        start = end = 0;
        return;
    }
    // At the end of the text or on a line break, the character before is the one selected.
    if (pos == m_text.size() || m_text[pos] == L'\n')
        pos = pos > 0 ? pos - 1 : 0;
    const CharKind kind = KindOf(m_text[pos]);
    start = end = pos;
    // The run grows both ways over the same kind but never across a line break.
    while (start > 0 && m_text[start - 1] != L'\n' && KindOf(m_text[start - 1]) == kind)
        --start;
    while (end < m_text.size() && m_text[end] != L'\n' && KindOf(m_text[end]) == kind)
        ++end;
}

}  // namespace DuiLib
