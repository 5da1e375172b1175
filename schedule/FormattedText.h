#pragma once

#include <cwchar>
#include <iterator>
#include <string>

// Up to six numbers into a short text, as swprintf writes them; a text longer
// than the buffer gives nothing rather than a cut one.
inline std::wstring Formatted(const wchar_t* format, int a, int b, int c, int d = 0, int e = 0, int f = 0)
{
    wchar_t text[80];
    const int written = swprintf(text, std::size(text), format, a, b, c, d, e, f);
    return written > 0 ? std::wstring(text, static_cast<size_t>(written)) : std::wstring();
}
