#pragma once
// Small helpers shared by every part of the toolkit: reading attribute values
// as layouts write them, and text conversions.

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DuiLib {

// Colours are 0xAARRGGBB. Accepted forms: "#AARRGGBB", "0xAARRGGBB" and any
// other count of hex digits, read as a number: "0xfffffff" is 0x0FFFFFFF and a
// value wider than 32 bits stops at 0xFFFFFFFF instead of wrapping. Reading
// stops at the first character that is not a hex digit; no digit gives 0.
DWORD ParseColour(std::wstring_view text);

// "true" (any case) or "1".
bool ParseBool(std::wstring_view text);

// A decimal integer, optionally signed; fallback when there is no number.
int ParseInt(std::wstring_view text, int fallback = 0);

// "l,t,r,b": up to four integers separated by commas; missing ones are 0.
RECT ParseRect(std::wstring_view text);

// "cx,cy".
SIZE ParseSize(std::wstring_view text);

// name="value" name2='value 2' name3=value3: the pairs in order. Names are
// kept as written; values lose their quotes.
std::vector<std::pair<std::wstring, std::wstring>> ParseAttributeList(std::wstring_view text);

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// Case-insensitive comparison of ASCII names (attribute and tag names).
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

// Replaces every occurrence of from by to; returns how many were replaced.
// An empty from replaces nothing.
size_t ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to);

// Colour parts.
inline BYTE AlphaOf(DWORD argb)
{
    return static_cast<BYTE>(argb >> 24);
}
inline COLORREF ToColorRef(DWORD argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

inline bool IsRectEmptyish(const RECT& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
}
inline bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace DuiLib
