/*
 * Reads clipboard text and decodes base64url for tests. One template serves both the wide and the
 * ANSI reader, and it returns marker text instead of failing. The decoder turns each character
 * into 6 bits and emits a byte whenever 8 bits have collected.
 */
#include "support/TestText.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace talvero::test {

namespace {

// The clipboard's data of one text format, read up to its terminator.
template <typename Char>
std::basic_string<Char> ClipboardTextOf(UINT format)
{
    using Text = std::basic_string<Char>;
    // The marker is widened one character at a time, so one ASCII literal works for both character
    // types.
    auto marker = [](const char* text) { return Text(text, text + strlen(text)); };
    if (!OpenClipboard(nullptr))
        return marker("<clipboard not opened>");
    Text text = marker("<no text>");
    if (HANDLE data = GetClipboardData(format)) {
        if (const auto* chars = static_cast<const Char*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    // The clipboard is closed on every path after a successful open, so other readers are not
    // blocked.
    CloseClipboard();
    return text;
}

}  // namespace

std::wstring ClipboardUnicodeText()
{
    return ClipboardTextOf<wchar_t>(CF_UNICODETEXT);
}

std::string ClipboardAnsiText()
{
    return ClipboardTextOf<char>(CF_TEXT);
}

std::string Base64UrlDecode(const std::string& text)
{
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t value = kAlphabet.find(c);
        if (value == std::string::npos) {
            ADD_FAILURE() << "not base64url: " << c;
            break;
        }
        // Only the low bits matter, and higher ones may wrap away without harm. Example "QQ": each
        // Q is 16, 12 bits collect, and one byte (1040 >> 4) & 0xFF = 65, 'A', is emitted. The 4
        // leftover bits are dropped, as unpadded input needs.
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

}  // namespace talvero::test
