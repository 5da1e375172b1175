#pragma once

#include <string>

namespace talvero::test {

// What the clipboard holds as Unicode text (CF_UNICODETEXT) or as ANSI text
// (CF_TEXT); "<clipboard not opened>" or "<no text>" when it cannot be read.
std::wstring ClipboardUnicodeText();
std::string ClipboardAnsiText();

// RFC 4648 base64url without padding; a character outside the alphabet fails
// the current test and ends the decoding.
std::string Base64UrlDecode(const std::string& text);

}  // namespace talvero::test
