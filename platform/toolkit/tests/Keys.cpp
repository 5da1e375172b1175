/*
 * Drives a window with keyboard messages sent straight to its window procedure, and moves Unicode
 * text in and out of the clipboard. Press reads a script one character at a time. Plain characters
 * go out as WM_CHAR. A braced name becomes WM_KEYDOWN, the character TranslateMessage would make,
 * and WM_KEYUP, with HeldKeys keeping Ctrl and Shift down across all three. Each clipboard helper
 * opens and closes the clipboard around a single transfer.
 */
#include "Keys.h"

#include <map>

namespace toolkit_test {

void Press(HWND hwnd, std::wstring_view script)
{
    // The names recognised inside braces. Any other name sends the code of its first character, so
    // {C-V} sends 'V'. std::less<> lets a wstring_view be looked up without building a wstring.
    static const std::map<std::wstring, WPARAM, std::less<>> named = {
        {L"Left", VK_LEFT},    {L"Right", VK_RIGHT}, {L"Up", VK_UP},      {L"Down", VK_DOWN},
        {L"Home", VK_HOME},    {L"End", VK_END},     {L"Back", VK_BACK},  {L"Del", VK_DELETE},
        {L"Enter", VK_RETURN}, {L"Ins", VK_INSERT},  {L"PgUp", VK_PRIOR}, {L"PgDn", VK_NEXT},
    };
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] != L'{') {
            SendMessageW(hwnd, WM_CHAR, script[i], 1);
            continue;
        }
        const size_t end = script.find(L'}', i);
        std::wstring_view name = script.substr(i + 1, end - i - 1);
        i = end;
        bool ctrl = false, shift = false;
        // Strips one letter-dash modifier per pass, so {C-S-Left} sets both flags and leaves Left.
        // It stops while more than two characters remain.
        while (name.size() > 2 && name[1] == L'-') {
            ctrl = ctrl || name[0] == L'C';
            shift = shift || name[0] == L'S';
            name.remove_prefix(2);
        }
        const auto found = named.find(name);
        const WPARAM key = found != named.end() ? found->second : static_cast<WPARAM>(name[0]);
        // The modifiers stay set in the thread's keyboard state until held is destroyed after the
        // key-up, so GetKeyState sees them during all three messages.
        HeldKeys held(ctrl, shift);
        SendMessageW(hwnd, WM_KEYDOWN, key, 1);
        // What TranslateMessage makes of the key.
        if (key == VK_BACK)
            SendMessageW(hwnd, WM_CHAR, ctrl ? 0x7F : 0x08, 1);
        else if (key == VK_RETURN)
            SendMessageW(hwnd, WM_CHAR, L'\r', 1);
        else if (ctrl && key >= 'A' && key <= 'Z')
            SendMessageW(hwnd, WM_CHAR, key - 'A' + 1, 1);
        SendMessageW(hwnd, WM_KEYUP, key, 1);
    }
}

bool SetClipboardText(std::wstring_view text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    // One extra wchar_t holds the terminating null that CF_UNICODETEXT text needs.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    bool done = false;
    if (memory) {
        auto* data = static_cast<wchar_t*>(GlobalLock(memory));
        text.copy(data, text.size());
        data[text.size()] = L'\0';
        GlobalUnlock(memory);
        // Once SetClipboardData succeeds the system owns the block, so it is freed here only when
        // the handoff fails.
        done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!done)
            GlobalFree(memory);
    }
    CloseClipboard();
    return done;
}

std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The length is capped at the block's size, so text without a terminator is not read
            // past its allocation.
            text.assign(locked, wcsnlen(locked, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace toolkit_test
