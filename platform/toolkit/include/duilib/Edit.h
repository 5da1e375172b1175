#pragma once
// Text boxes drawn by the toolkit itself (no native edit window): RichEdit and
// Edit share one text engine with caret, selection, clipboard, the last change
// to undo, input methods, password, prompt text, length limit, read-only and
// multi-line text with word wrap and a scroll bar.

#include <string>
#include <string_view>
#include <vector>

#include "duilib/Container.h"

namespace DuiLib {

// The text, caret, selection and the last change, without any drawing. Line
// breaks are kept as "\n" ("\r\n" and "\r" are read as one); a single-line
// text keeps only what comes before its first line break. Positions are
// UTF-16 offsets and never split a surrogate pair.
class TextEditor {
public:
    const std::wstring& Text() const { return m_text; }
    // Replaces everything; the caret goes to the end and the undo step is dropped.
    void SetText(std::wstring_view text);

    size_t Caret() const { return m_caret; }
    size_t Anchor() const { return m_anchor; }
    size_t SelectionStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    size_t SelectionEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::wstring SelectedText() const;
    // Both ends are clamped to the text.
    void SetSelection(size_t anchor, size_t caret);
    void SelectAll() { SetSelection(0, m_text.size()); }

    // Each edit returns true when the text changed. typing merges with a
    // directly preceding typed insertion into one change for Undo.
    bool ReplaceSelection(std::wstring_view text, bool typing = false);
    bool DeleteBackward(bool word);
    bool DeleteForward(bool word);
    // Takes back the last change; a second Undo brings it again.
    bool Undo();
    bool CanUndo() const { return m_canUndo; }

    // Caret moves inside the text (lines are the caller's business).
    size_t PreviousPosition(size_t pos) const;
    size_t NextPosition(size_t pos) const;
    size_t PreviousWordStart(size_t pos) const;
    size_t NextWordStart(size_t pos) const;
    // The word (or run of spaces or punctuation) around pos.
    void WordAt(size_t pos, size_t& start, size_t& end) const;

    // 0: no limit. A limit stops typing and pasting, never text set by code.
    size_t GetMaxLength() const { return m_maxLength; }
    void SetMaxLength(size_t length) { m_maxLength = length; }
    bool IsMultiline() const { return m_multiline; }
    void SetMultiline(bool multiline) { m_multiline = multiline; }

    // The text as it would be stored: line breaks as "\n", nothing after the
    // first one when single-line, no NUL characters.
    std::wstring Normalize(std::wstring_view text) const;

private:
    void RememberForUndo(bool typing);
    bool Replace(size_t start, size_t end, std::wstring_view text, bool typing);

    std::wstring m_text;
    size_t m_caret = 0;
    size_t m_anchor = 0;
    size_t m_maxLength = 0;
    bool m_multiline = false;

    std::wstring m_undoText;
    size_t m_undoCaret = 0;
    size_t m_undoAnchor = 0;
    bool m_canUndo = false;
    bool m_typingRun = false;  // the last change was typing that ended at the caret
};

class CRichEditUI : public CContainerUI {
public:
    CRichEditUI();
    ~CRichEditUI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    UINT GetControlFlags() const override;

    std::wstring GetText() const override;
    // From code: no notification, the length limit does not apply.
    void SetText(std::wstring_view text) override;
    int GetTextLength() const { return static_cast<int>(m_editor.Text().size()); }
    // Appends at the end, moves the caret there and scrolls to it.
    void AppendText(std::wstring_view text);

    // Selection: -1 as end means the end of the text; start -1 removes the selection.
    void SetSel(int start, int end);
    void GetSel(int& start, int& end) const;
    std::wstring GetSelText() const;
    void SelectAll();
    // Replaces the selection from code (no notification).
    void ReplaceSel(std::wstring_view text);
    // The clipboard commands; false when nothing happened (a password is never copied out).
    bool Cut();
    bool Copy();
    bool Paste();
    bool Clear();
    bool Undo();
    // The messages a native edit understands: WM_CLEAR, WM_CUT, WM_COPY,
    // WM_PASTE, WM_UNDO, EM_UNDO, EM_SETSEL, EM_GETSEL (result as MAKELONG),
    // EM_REPLACESEL (lParam: null-terminated text), WM_GETTEXTLENGTH,
    // EM_SETREADONLY, EM_LIMITTEXT. Others answer 0.
    LRESULT SendControlMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    bool IsPasswordMode() const { return m_password; }
    void SetPasswordMode(bool password);
    const std::wstring& GetPromptText() const { return m_prompt; }
    void SetPromptText(std::wstring_view text);
    // 0: no limit.
    int GetMaxChar() const { return static_cast<int>(m_editor.GetMaxLength()); }
    void SetMaxChar(int count);
    bool IsMultiLine() const { return m_editor.IsMultiline(); }
    void SetMultiLine(bool multiline);
    // Enter inserts a line break (multi-line only); otherwise it sends "return".
    bool IsWantReturn() const { return m_wantReturn; }
    void SetWantReturn(bool want);
    bool IsWordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wrap);
    // Text set or appended by code scrolls to the end.
    void SetAutoVScroll(bool autoScroll) { m_autoVScroll = autoScroll; }

    int GetFont() const { return m_font; }
    void SetFont(int font);
    void SetTextColor(DWORD argb);
    void SetDisabledTextColor(DWORD argb);
    void SetPromptTextColor(DWORD argb);
    RECT GetTextPadding() const { return m_textPadding; }
    void SetTextPadding(RECT padding);

    // Where a position is drawn: the caret's top-left in client coordinates.
    POINT PositionToPoint(int pos);
    // The text position nearest to a client point.
    int PointToPosition(POINT pt);
    // Lines as drawn (after wrapping).
    int GetLineCount();

    void SetAttribute(std::wstring_view name, std::wstring_view value) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void SetScrollPos(SIZE pos) override;
    void PaintText(HDC hdc) override;
    void HandleEvent(UiEvent& event) override;
    bool HandleFocusedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    SIZE LayoutChildren(RECT inner, SIZE scrollPos) override;

private:
    struct Line {
        size_t start;
        size_t length;
        std::vector<int> extents;  // extents[i]: width of the first i + 1 characters
    };

    RECT TextRect() const;
    int LineHeight();
    void LayoutLines(int width);
    void EnsureLayout();
    void TextChanged(bool byUser);
    size_t LineOfPosition(size_t pos);
    int XOfPosition(const Line& line, size_t pos) const;
    size_t PositionInLine(const Line& line, int x) const;
    SIZE ScrollOffset() const;
    void ScrollToCaret();
    void UpdateCaret();
    void MoveTo(size_t pos, bool extend, bool keepGoalX = false);
    void MoveVertically(int lines, bool extend);
    bool OnKeyDown(WPARAM key);
    bool InsertTyped(std::wstring_view text);
    std::wstring DisplayText(const Line& line) const;
    void DrawLine(HDC hdc, const Line& line, int x, int y, DWORD colour, bool focused);
    // Runs an edit made by the user; sends "textchanged" when the text changed.
    template <class Edit>
    bool UserEdit(Edit edit);

    TextEditor m_editor;
    std::vector<Line> m_lines;
    int m_layoutWidth = -1;
    bool m_layoutDirty = true;
    int m_lineHeight = 0;
    POINT m_ownScroll{};  // scrolling without a scroll bar (horizontal always)
    int m_goalX = -1;     // the x that up and down keep
    bool m_selecting = false;
    bool m_caretCreated = false;
    bool m_caretShown = false;

    int m_font = -1;
    DWORD m_textColor = 0;
    DWORD m_disabledTextColor = 0;
    DWORD m_promptColor = 0xFFA8A8A8;
    RECT m_textPadding{};
    std::wstring m_prompt;
    bool m_readOnly = false;
    bool m_password = false;
    bool m_wantReturn = true;
    bool m_wordWrap = true;
    bool m_autoVScroll = false;
};

// The one-line box of forms: a RichEdit that starts single-line.
class CEditUI : public CRichEditUI {
public:
    CEditUI();
    const wchar_t* GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
};

}  // namespace DuiLib
