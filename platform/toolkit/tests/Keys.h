#pragma once
// Keystrokes as the system delivers them to the focused window: WM_KEYDOWN,
// and WM_CHAR for what TranslateMessage would make of the key, with Ctrl and
// Shift held through the thread's keyboard state; and the clipboard's text.

#include <windows.h>

#include <string>
#include <string_view>

namespace toolkit_test {

class HeldKeys {
public:
    HeldKeys(bool ctrl, bool shift)
    {
        Set(VK_CONTROL, ctrl);
        Set(VK_SHIFT, shift);
    }
    ~HeldKeys()
    {
        Set(VK_CONTROL, false);
        Set(VK_SHIFT, false);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    static void Set(int key, bool down)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[key] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
};

inline void TypeText(HWND hwnd, std::wstring_view text)
{
    for (wchar_t c : text)
        SendMessageW(hwnd, WM_CHAR, c, 1);
}

// "abc{C-Left}{S-Home}{Back}{Del}{Enter}{C-V}...": characters are typed,
// braces name a key with C- (Ctrl) and S- (Shift) prefixes.
void Press(HWND hwnd, std::wstring_view script);

bool SetClipboardText(std::wstring_view text);
std::wstring ClipboardText();

}  // namespace toolkit_test
