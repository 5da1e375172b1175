// The text boxes: editing keys, clipboard, undo, limits, password, read-only,
// the host window's filters, notifications, mouse selection and scrolling.

#include <gtest/gtest.h>

#include <string>

#include "Keys.h"
#include "TestWindow.h"

using namespace DuiLib;
using namespace toolkit_test;

namespace {

// Builds each test's window from a layout string: a 320 by 120 window whose vertical layout holds
// the RichEdit named "edit", with the caller's attributes, above a Button named "other".
// EditWindow creates that window, looks the box up by name and focuses it. The tests then set text
// and selection, send keys, messages or mouse input to the window handle, and check the box's
// text, selection, clipboard and the notifications TestWindow records. Table rows each get a fresh
// window, so no text, undo history or focus carries from one row to the next.
std::string EditLayout(const std::string& attributes)
{
    // The attributes are spliced into the middle of the RichEdit tag, after a space, so they must
    // be complete XML attributes with quoted values.
    return R"(<Window size="320,120"><VerticalLayout inset="10,10,10,10">
      <RichEdit name="edit" height="30" )" +
           attributes + R"(/>
      <Button name="other" height="30"/>
    </VerticalLayout></Window>)";
}

// Members are built in declaration order, so window exists before the constructor body creates it
// and searches it; edit stays null when the lookup fails.
struct EditWindow {
    explicit EditWindow(const std::string& attributes) : window(EditLayout(attributes))
    {
        // The returned handle is the one Press and the mouse helpers send input to.
        hwnd = window.Create();
        edit = window.manager.FindControlOf<CRichEditUI>(L"edit");
        // Focus is skipped on a failed lookup so the constructor never dereferences null; every
        // test checks edit with ASSERT_NE before using it.
        if (edit)
            edit->SetFocus();
    }
    TestWindow window;
    HWND hwnd = nullptr;
    CRichEditUI* edit = nullptr;
};

}  // namespace

TEST(Edit, KeystrokesGiveTextAndCaret)
{
    // Worked row: "abcde" with 1 to 3 selected ("bc") and maxchar 5, typing XYZW: X replaces the
    // selection, Y fits, giving "aXYde" at length 5, so Z and W are refused and the caret stays at
    // 3. Likewise pasting "12345" after "xy" with maxchar 4 keeps only "12".
    const struct {
        const char* attributes;
        const wchar_t* text;
        int selStart, selEnd;  // -1: leave the caret at the end
        const wchar_t* clipboard;
        const wchar_t* keys;
        const wchar_t* expected;
        // Both ends of the selection are compared with this one value, so every row must end with
        // an empty selection.
        int caret;
    } cases[] = {
        {"multiline=\"false\"", L"", -1, -1, nullptr, L"abc", L"abc", 3},
        {"multiline=\"false\"", L"ac", 1, 1, nullptr, L"b", L"abc", 2},
        {"multiline=\"false\"", L"abc", 2, 2, nullptr, L"{Back}", L"ac", 1},
        {"multiline=\"false\"", L"abc", 0, 0, nullptr, L"{Del}", L"bc", 0},
        {"multiline=\"false\"", L"hello world", 0, 5, nullptr, L"bye", L"bye world", 3},
        {"multiline=\"false\"", L"hello world", -1, -1, nullptr, L"{C-Back}", L"hello ", 6},
        {"multiline=\"false\"", L"hello world", -1, -1, nullptr, L"{C-Left}X", L"hello Xworld", 7},
        {"multiline=\"false\"", L"hello", -1, -1, nullptr, L"{S-Left}{S-Left}{Del}", L"hel", 3},
        {"multiline=\"false\"", L"abc", 1, 1, nullptr, L"{Home}X{End}Y", L"XabcY", 5},
        {"multiline=\"false\"", L"abc", -1, -1, nullptr, L"{C-A}z", L"z", 1},
        // Ctrl with a letter gives a control character, never text.
        {"multiline=\"false\"", L"abc", -1, -1, nullptr, L"{C-B}{C-Q}", L"abc", 3},
        // The length limit stops typing, also when a selection is replaced.
        {"multiline=\"false\" maxchar=\"5\"", L"abc", -1, -1, nullptr, L"defg", L"abcde", 5},
        {"multiline=\"false\" maxchar=\"5\"", L"abcde", 1, 3, nullptr, L"XYZW", L"aXYde", 3},
        // Pasting: line breaks end a single line, stay in a multi-line box, and the limit holds.
        {"multiline=\"false\"", L"", -1, -1, L"a1\r\nb2", L"{C-V}", L"a1", 2},
        {"multiline=\"true\"", L"", -1, -1, L"a1\r\nb2", L"{C-V}", L"a1\nb2", 5},
        {"multiline=\"false\" maxchar=\"4\"", L"xy", -1, -1, L"12345", L"{S-Ins}", L"xy12", 4},
        {"multiline=\"false\"", L"ab", 0, 2, L"", L"{C-X}{End}{C-V}{C-V}", L"abab", 4},
        // Undo takes back the last change (a run of typing is one); again brings it back.
        {"multiline=\"false\"", L"", -1, -1, nullptr, L"abc{C-Z}", L"", 0},
        {"multiline=\"false\"", L"", -1, -1, nullptr, L"abc{C-Z}{C-Z}", L"abc", 3},
        {"multiline=\"false\"", L"abc", -1, -1, nullptr, L"{Back}{C-Z}", L"abc", 3},
        // Enter: a line break where it is wanted, else nothing is typed.
        {"multiline=\"true\" wantreturn=\"true\"", L"ab", 1, 1, nullptr, L"{Enter}", L"a\nb", 2},
        {"multiline=\"true\" wantreturn=\"false\"", L"ab", 1, 1, nullptr, L"{Enter}", L"ab", 1},
        {"multiline=\"false\"", L"ab", -1, -1, nullptr, L"{Enter}", L"ab", 2},
        // Lines: up and down keep the column; Home and End stay on the line.
        {"multiline=\"true\"", L"abc\nabc\nabc", 2, 2, nullptr, L"{Down}{Down}X", L"abc\nabc\nabXc", 11},
        {"multiline=\"true\"", L"abc\nde", 5, 5, nullptr, L"{Home}X{C-End}Y", L"abc\nXdeY", 8},
        // Read-only: no change by typing, deleting or pasting.
        {"multiline=\"false\" readonly=\"true\"", L"abc", -1, -1, L"zz", L"x{Back}{C-V}", L"abc", 3},
    };
    // Each row builds its own window, so state from an earlier row cannot change a later one.
    for (const auto& c : cases) {
        // The trace puts the row's attributes and keys into any failure message, since all rows
        // share one loop body.
        SCOPED_TRACE(testing::Message() << c.attributes << " / " << testing::PrintToString(std::wstring(c.keys)));
        EditWindow box(c.attributes);
        ASSERT_NE(box.edit, nullptr);
        // Text is set before the selection because SetSel positions refer to it; rows with
        // selStart -1 call no SetSel and expect the caret at the end of the set text.
        box.edit->SetText(c.text);
        if (c.selStart >= 0)
            box.edit->SetSel(c.selStart, c.selEnd);
        // Rows with a null clipboard leave it as it was, so none of them may depend on what a
        // paste would bring.
        if (c.clipboard) {
            ASSERT_TRUE(SetClipboardText(c.clipboard));
        }
        // In the key strings, braced names such as {C-V} or {S-Left} stand for keys with Ctrl or
        // Shift held, and other characters are typed as themselves.
        Press(box.hwnd, c.keys);
        EXPECT_EQ(box.edit->GetText(), c.expected);
        // Starting at -1 means a GetSel that writes nothing fails, since no expected caret is
        // negative.
        int start = -1, end = -1;
        box.edit->GetSel(start, end);
        EXPECT_EQ(start, c.caret);
        EXPECT_EQ(end, c.caret);
    }
}

TEST(Edit, PasswordIsShownButNeverCopiedOut)
{
    EditWindow box("multiline=\"false\" password=\"true\"");
    ASSERT_NE(box.edit, nullptr);
    Press(box.hwnd, L"secret");
    // A known value goes on the clipboard first, so any copy or cut of the password would show as
    // a change.
    ASSERT_TRUE(SetClipboardText(L"before"));
    // Every copy and cut key is tried with the whole text selected: Ctrl+C, Ctrl+Insert, Ctrl+X
    // and Shift+Delete, then WM_COPY and WM_CUT sent directly.
    Press(box.hwnd, L"{C-A}{C-C}{C-Ins}{C-X}{S-Del}");
    box.edit->SendControlMessage(WM_COPY);
    box.edit->SendControlMessage(WM_CUT);
    EXPECT_EQ(ClipboardText(), L"before");
    // The cut must also leave the password text in place, not only keep it off the clipboard.
    EXPECT_EQ(box.edit->GetText(), L"secret");
    // The same keys copy and cut a plain text, with "\r\n" on the clipboard.
    box.edit->SetAttribute(L"password", L"false");
    box.edit->SetAttribute(L"multiline", L"true");
    // The text uses a bare "\n" and the clipboard must get "\r\n", the reverse of the paste rows
    // above, where "\r\n" arrives as "\n".
    box.edit->SetText(L"one\ntwo");
    Press(box.hwnd, L"{C-A}{C-X}");
    EXPECT_EQ(ClipboardText(), L"one\r\ntwo");
    EXPECT_EQ(box.edit->GetText(), L"");
}

TEST(Edit, ClearMessageDeletesTheSelection)
{
    EditWindow box("multiline=\"true\" readonly=\"false\"");
    ASSERT_NE(box.edit, nullptr);
    box.edit->SetText(L"keep this, drop that");
    // "keep this" is 9 characters, so 9 to -1 selects ", drop that" to the end.
    box.edit->SetSel(9, -1);
    // WM_CLEAR goes straight to the control rather than through keys, so this checks the message
    // path.
    box.edit->SendControlMessage(WM_CLEAR);
    EXPECT_EQ(box.edit->GetText(), L"keep this");
    // Nothing selected: nothing goes.
    box.edit->SendControlMessage(WM_CLEAR);
    EXPECT_EQ(box.edit->GetText(), L"keep this");
    // The length message must agree with GetText after the clear: 9 for "keep this".
    EXPECT_EQ(box.edit->SendControlMessage(WM_GETTEXTLENGTH), 9);
}

TEST(Edit, HostWindowSeesKeysAndPaintFirst)
{
    // The window is not created yet, so onMessage can be installed before any message arrives.
    TestWindow window(EditLayout("multiline=\"false\""));
    // A window that refuses "x" at WM_CHAR and keeps digits only at WM_PAINT,
    // as form windows filter their boxes.
    std::vector<wchar_t> seen;
    // Returning true with result set swallows a message; returning false lets it go on to the box.
    window.onMessage = [&](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message == WM_CHAR) {
            // Every WM_CHAR is recorded, the refused "x" included, so seen ends with all four
            // typed characters.
            seen.push_back(static_cast<wchar_t>(wParam));
            if (wParam == L'x') {
                result = 1;
                return true;
            }
        }
        // The paint hook rewrites the text to its digits and still returns false, so normal
        // painting goes on.
        if (message == WM_PAINT) {
            if (auto* edit = window.manager.FindControlOf<CRichEditUI>(L"edit")) {
                std::wstring digits;
                for (wchar_t c : edit->GetText())
                    if (c >= L'0' && c <= L'9')
                        digits.push_back(c);
                edit->SetText(digits);
            }
        }
        return false;
    };
    HWND hwnd = window.Create();
    auto* edit = window.manager.FindControlOf<CRichEditUI>(L"edit");
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    // "7" reaches the box and "x" is swallowed by the hook, so the text is "7" without any paint.
    Press(hwnd, L"7x");
    EXPECT_EQ(edit->GetText(), L"7");
    // "a" is accepted ("7a") and only removed when the window next paints.
    Press(hwnd, L"a");
    // The first update flushes any pending paint; invalidating the whole client and updating again
    // forces a WM_PAINT, so the digit filter surely runs.
    UpdateWindow(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    // Typing goes on at the end of the rewritten text.
    Press(hwnd, L"5");
    EXPECT_EQ(edit->GetText(), L"75");
    EXPECT_EQ(seen, (std::vector<wchar_t>{L'7', L'x', L'a', L'5'}));
}

TEST(Edit, UserChangesSendTextChangedAndEnterSendsReturn)
{
    EditWindow box("multiline=\"false\"");
    ASSERT_NE(box.edit, nullptr);
    // Notes from creating and focusing the window are dropped, so only this test's notifications
    // are compared.
    box.window.notes.clear();
    // "a", "b" and the Backspace that removes "a" give the three textchanged notes; Left changes
    // nothing, and the SetText and AppendText that follow add none.
    Press(box.hwnd, L"ab{Left}{Back}");
    box.edit->SetText(L"from code");
    box.edit->AppendText(L" and more");
    // On a single line Enter types nothing (see the keystroke table) and gives a single return
    // note.
    Press(box.hwnd, L"{Enter}");
    EXPECT_EQ(box.window.NoteTypes(), (std::vector<std::wstring>{L"textchanged:edit", L"textchanged:edit",
                                                                 L"textchanged:edit", L"return:edit"}));
    // The keyed "b" is gone because SetText replaced it.
    EXPECT_EQ(box.edit->GetText(), L"from code and more");
    // An input method's characters are typed like keys.
    SendMessageW(box.hwnd, WM_IME_CHAR, L'中', 1);
    EXPECT_EQ(box.edit->GetText(), L"from code and more中");
}

TEST(Edit, MouseSetsTheCaretAndSelects)
{
    EditWindow box("multiline=\"false\"");
    ASSERT_NE(box.edit, nullptr);
    box.edit->SetText(L"hello world");
    // Each point is shifted 4 pixels below the one PositionToPoint gives; the expected selection
    // shows the hits still map to positions 1 and 4.
    const POINT at1 = box.edit->PositionToPoint(1);
    const POINT at4 = box.edit->PositionToPoint(4);
    MouseDown(box.hwnd, POINT{at1.x, at1.y + 4});
    MouseMove(box.hwnd, POINT{at4.x, at4.y + 4});
    MouseUp(box.hwnd, POINT{at4.x, at4.y + 4});
    // Press at 1, drag and release at 4 must select positions 1 to 4, the "ell" of "hello".
    int start = 0, end = 0;
    box.edit->GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    // A double-click takes the word.
    const POINT at8 = box.edit->PositionToPoint(8);
    // The double-click is sent as a raw message; position 8 lies inside "world" (positions 6 to
    // 11), and the whole word must be selected.
    SendMessageW(box.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(POINT{at8.x, at8.y + 4}));
    MouseUp(box.hwnd, POINT{at8.x, at8.y + 4});
    EXPECT_EQ(box.edit->GetSelText(), L"world");
}

TEST(Edit, LongTextWrapsAndScrollsToTheEnd)
{
    // The box is 120 pixels wide in a 200 by 100 window, so the long sentence must wrap.
    TestWindow window(R"(<Window size="200,100"><VerticalLayout>
      <RichEdit name="log" width="120" height="60" multiline="true" vscrollbar="true" readonly="true"/>
      <Control/></VerticalLayout></Window>)");
    ASSERT_NE(window.Create(), nullptr);
    auto* log = window.manager.FindControlOf<CRichEditUI>(L"log");
    ASSERT_NE(log, nullptr);
    log->SetText(
        L"a few words that do not fit on one narrow line of a box that is only a hundred and twenty pixels wide");
    // The text has no line break, so more than two lines proves wrapping.
    EXPECT_GT(log->GetLineCount(), 2);
    for (int i = 0; i < 20; ++i)
        log->AppendText(L"\nline " + std::to_wstring(i));
    // Layout is updated before the scroll values are read, so they reflect the twenty appended
    // lines.
    window.manager.UpdateLayout();
    EXPECT_GT(log->GetScrollRange().cy, 0);
    // A position equal to the range means the view sits at the bottom after appending.
    EXPECT_EQ(log->GetScrollPos().cy, log->GetScrollRange().cy);
    EXPECT_EQ(log->GetText().substr(log->GetText().size() - 7), L"line 19");
}
