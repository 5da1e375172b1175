#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between the program's text forms. "ANSI" is the system's active
// code page (CP_ACP); narrow texts of the program are in it unless said otherwise.

// Standard base64 (RFC 4648) with "=" padding; an empty input gives "".
bool Base64Encode(const unsigned char* bytes, size_t count, std::string& out);

// 0..15 for a hexadecimal digit, -1 for any other character.
int HexDigitValue(char c);
// The byte of two hexadecimal digits (value of the first * 16 | second, low 8 bits).
unsigned char HexPairToByte(char high, char low);

// Percent-decoding: "%41" gives "A", "+" a space. A "%" that is not followed by
// two hexadecimal digits stays as it stands.
std::string UrlDecode(const std::string& text);
// UTF-8 bytes to the ANSI code page; what the code page cannot show becomes its
// default character, and malformed UTF-8 the replacement character.
std::string Utf8ToAnsi(const char* bytes, size_t count);
// UrlDecode, then Utf8ToAnsi of the decoded bytes up to their first NUL.
std::string UrlDecodeToAnsi(const std::string& text);

// NUL-terminated ANSI text into a wide buffer of bufferChars characters. False,
// with an empty text in the buffer, when the text and its terminator do not fit.
bool AnsiToWideBuf(const char* text, wchar_t* buffer, size_t bufferChars);
// NUL-terminated wide text into an ANSI buffer of bufferBytes bytes; false, with
// an empty text in the buffer, when the result and its terminator do not fit.
bool WideToAnsiBuf(const wchar_t* text, char* buffer, size_t bufferBytes);

// Up to six numbers into a short text, as swprintf writes them; a text longer
// than its buffer of 80 characters (79 and the terminator) gives nothing
// rather than a cut one.
std::wstring Formatted(const wchar_t* format, int a, int b, int c, int d = 0, int e = 0, int f = 0);

// Whole strings, ending at the first NUL character, if any.
std::wstring AnsiToWString(const std::string& text);
std::wstring Utf8ToWString(const std::string& text);
std::string WStringToUtf8(const std::wstring& text);

// A far-side or outside text (a participant's name, a topic, a path the SDK
// gives) as it is set into one of the program's own sentences: inside a first
// strong isolate (U+2068 ... U+2069), so that no right-to-left letter or
// directional control of it can turn the program's words around it. The text
// itself is kept, but for what would reach out of the isolate: its own
// embeddings, overrides and isolates are closed where it ends (or where a
// line of it ends, after which the rest is isolated anew), and pops that
// close nothing of its own are left out. A text without right-to-left
// letters or directional controls can turn nothing and comes back as it is.
std::wstring IsolatedText(std::wstring_view text);
