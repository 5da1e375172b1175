/*
 * Turns attribute text from layout markup into colours, booleans, integers, rectangles, sizes and
 * name/value lists, converts between UTF-8 and UTF-16, and offers case-insensitive comparison and
 * substring replacement. The integer parsers share ReadInt, which trims the text, reads an
 * optional sign and digits, and moves the view past them. ReadInts chains it across commas for
 * ParseRect and ParseSize, so numbers that are missing or malformed at the end stay zero.
 * Malformed text gives zero, the caller's fallback or an empty result rather than an error.
 */
#include "duilib/Common.h"

#include <cwctype>

namespace DuiLib {
namespace {

// Returns a narrowed view with no copy; text made only of whitespace becomes empty.
std::wstring_view Trim(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The -1 for a non-hex character is what ends the digit loop in ParseColour.
int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Reads a signed decimal at the start of text; advances past it.
bool ReadInt(std::wstring_view& text, int& value)
{
    text = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        ++i;
    }
    const size_t digitsStart = i;
    long long v = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        // Once v reaches the int maximum, it stops growing but the remaining digits are still
        // consumed. For example, "99999999999" grows to 9999999999, skips the last digit and is
        // clamped below to 2147483647. With a minus sign it gives -2147483647.
        if (v < 0x7FFFFFFF)
            v = v * 10 + (text[i] - L'0');
        ++i;
    }
    // With no digits (for example "-" or "px"), text stays trimmed but is not advanced.
    if (i == digitsStart)
        return false;
    if (v > 0x7FFFFFFF)
        v = 0x7FFFFFFF;
    value = static_cast<int>(negative ? -v : v);
    text.remove_prefix(i);
    return true;
}

// Reads up to count comma-separated integers.
int ReadInts(std::wstring_view text, int* values, int count)
{
    int read = 0;
    // Stops at the first number that fails or at the first number not followed by a comma, so "10
    // 20" reads one value. Slots after the last value read are left untouched.
    while (read < count) {
        int v = 0;
        if (!ReadInt(text, v))
            break;
        values[read++] = v;
        text = Trim(text);
        if (text.empty() || text.front() != L',')
            break;
        text.remove_prefix(1);
    }
    return read;
}

}  // namespace

// Accepts an optional '#' and then an optional 0x prefix, and reads hex digits up to the first
// other character. "#FF0000" gives 0x00FF0000, and no alpha is added. Nine digits such as
// "123456789" overflow 32 bits and saturate to 0xFFFFFFFF. Empty text gives 0.
DWORD ParseColour(std::wstring_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == L'#')
        text.remove_prefix(1);
    if (text.size() >= 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        text.remove_prefix(2);
    unsigned long long value = 0;
    for (wchar_t c : text) {
        const int digit = HexValue(c);
        if (digit < 0)
            break;
        value = (value << 4) | static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFull) {
            value = 0xFFFFFFFFull;
            break;
        }
    }
    return static_cast<DWORD>(value);
}

bool ParseBool(std::wstring_view text)
{
    text = Trim(text);
    // Only "true" in any case, or "1", counts as true; "yes" or "2" give false.
    return EqualsNoCase(text, L"true") || text == L"1";
}

int ParseInt(std::wstring_view text, int fallback)
{
    int value = 0;
    // Text after the number is ignored, so "12px" gives 12.
    return ReadInt(text, value) ? value : fallback;
}

RECT ParseRect(std::wstring_view text)
{
    int v[4] = {0, 0, 0, 0};
    // Short input leaves the remaining sides zero, so "1,2" gives {1,2,0,0}.
    ReadInts(text, v, 4);
    return RECT{v[0], v[1], v[2], v[3]};
}

SIZE ParseSize(std::wstring_view text)
{
    int v[2] = {0, 0};
    ReadInts(text, v, 2);
    return SIZE{v[0], v[1]};
}

// Names end at '=' or whitespace. Quoted values may hold spaces and run to the matching quote, or
// to the end if it is never closed. Bare values end at whitespace. For example, `a="x y" b c=1`
// gives (a,"x y"), (b,"") and (c,"1"). A value with no name before its '=' is dropped.
std::vector<std::pair<std::wstring, std::wstring>> ParseAttributeList(std::wstring_view text)
{
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && std::iswspace(text[i]))
            ++i;
        const size_t nameStart = i;
        while (i < n && text[i] != L'=' && !std::iswspace(text[i]))
            ++i;
        std::wstring name(text.substr(nameStart, i - nameStart));
        while (i < n && std::iswspace(text[i]))
            ++i;
        if (i >= n || text[i] != L'=') {
            if (!name.empty())
                pairs.emplace_back(std::move(name), std::wstring());
            continue;
        }
        ++i;  // '='
        while (i < n && std::iswspace(text[i]))
            ++i;
        std::wstring value;
        if (i < n && (text[i] == L'"' || text[i] == L'\'')) {
            const wchar_t quote = text[i++];
            const size_t valueStart = i;
            while (i < n && text[i] != quote)
                ++i;
            value.assign(text.substr(valueStart, i - valueStart));
            if (i < n)
                ++i;  // closing quote
        } else {
            const size_t valueStart = i;
            while (i < n && !std::iswspace(text[i]))
                ++i;
            value.assign(text.substr(valueStart, i - valueStart));
        }
        if (!name.empty())
            pairs.emplace_back(std::move(name), std::move(value));
    }
    return pairs;
}

std::wstring Utf8ToWide(std::string_view utf8)
{
    // The conversion API takes an int length, so longer input is rejected. The first call asks for
    // the output size and the second fills the buffer. A failed size query gives an empty string.
    if (utf8.empty() || utf8.size() > 0x7FFFFFFF)
        return {};
    const int size = static_cast<int>(utf8.size());
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (needed <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), needed);
    return wide;
}

std::string WideToUtf8(std::wstring_view wide)
{
    // Uses the same two-call pattern as Utf8ToWide, and has the same int length limit.
    if (wide.empty() || wide.size() > 0x7FFFFFFF)
        return {};
    const int size = static_cast<int>(wide.size());
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string utf8(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b)
{
    // Compares character by character through towlower, so the result depends on the C locale.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    }
    return true;
}

size_t ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    // An empty pattern would match at every position without advancing, so it is refused.
    if (from.empty())
        return 0;
    size_t count = 0;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::wstring::npos) {
        text.replace(pos, from.size(), to);
        // Skipping past the inserted text keeps the replacement from being rescanned. For example,
        // "aa" with "a" replaced by "aa" becomes "aaaa" with a count of 2.
        pos += to.size();
        ++count;
    }
    return count;
}

}  // namespace DuiLib
