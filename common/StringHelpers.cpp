/*
 * Converts between UTF-8, the ANSI code page and UTF-16 through the system conversions. Each
 * conversion asks for the length, then fills, and answers empty on empty, over-long or failing
 * input. Base64 encoding, URL decoding and a bounded swprintf sit alongside. IsolatedText wraps,
 * paragraph by paragraph, any text holding a right-to-left character or directional control in
 * first-strong isolates, closing whatever the text itself left open, so that it cannot reorder
 * what surrounds it.
 */
#include "common/StringHelpers.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <vector>

namespace {

// The system's conversions take int lengths; longer texts are refused rather than cut.
bool FitsInt(size_t count)
{
    return count <= static_cast<size_t>(INT_MAX);
}

std::wstring MultiByteToWString(UINT codePage, const char* bytes, size_t count)
{
    if (count == 0 || !FitsInt(count))
        return {};
    // The first call, with no output buffer, answers the length, and the second fills a string of
    // exactly that size; the UTF-8 bytes of "héllo" (6) give 5 characters.
    const int chars = MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(count), nullptr, 0);
    if (chars <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(chars), L'\0');
    MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(count), wide.data(), chars);
    return wide;
}

std::string WStringToMultiByte(UINT codePage, const wchar_t* text, size_t count)
{
    if (count == 0 || !FitsInt(count))
        return {};
    const int bytes = WideCharToMultiByte(codePage, 0, text, static_cast<int>(count), nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string narrow(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, text, static_cast<int>(count), narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

std::string UpToFirstNul(const std::string& text)
{
    // Anything after the first NUL is dropped ("ab\0c" gives "ab"); with no NUL, find answers npos
    // and the whole text is kept.
    return text.substr(0, text.find('\0'));
}

constexpr wchar_t kPopDirectionalFormatting = 0x202C;
constexpr wchar_t kFirstStrongIsolate = 0x2068;
constexpr wchar_t kPopDirectionalIsolate = 0x2069;

// LRE, RLE, LRO, RLO: closed by a PDF.
bool IsEmbeddingOrOverride(wchar_t c)
{
    return c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E;
}

// LRI, RLI, FSI: closed by a PDI.
bool IsIsolateInitiator(wchar_t c)
{
    // 0x2066 to 0x2068 are LRI, RLI and FSI.
    return c >= 0x2066 && c <= kFirstStrongIsolate;
}

// The paragraph separators, which end every embedding and isolate.
bool IsParagraphSeparator(wchar_t c)
{
    return c == L'\n' || c == L'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

// The letters and marks of the right-to-left scripts (Hebrew to Arabic
// Extended-A, their presentation forms, and the blocks beyond the basic plane
// by their lead surrogates), the right-to-left mark and every directional control.
bool CanTurnText(wchar_t c)
{
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE) ||
           c == 0xD802 || c == 0xD803 || c == 0xD83A || c == 0xD83B || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= kPopDirectionalIsolate);
}

}  // namespace

bool Base64Encode(const unsigned char* bytes, size_t count, std::string& out)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out.clear();
    // Four characters for every started group of three bytes: 4 bytes reserve (6 / 3) * 4 = 8.
    out.reserve((count + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= count; i += 3) {
        // Three bytes make 24 bits, read as four 6-bit indices; "Man" gives "TWFu".
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One leftover byte gives two characters and "==" ("M" gives "TQ=="); two leftover bytes give
    // three characters and "=".
    if (count - i == 1) {
        const unsigned v = bytes[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (count - i == 2) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    // Always true; every input, the empty one included, can be encoded.
    return true;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

unsigned char HexPairToByte(char high, char low)
{
    // Assumes both characters are hex digits; UrlDecode checks them before calling.
    return static_cast<unsigned char>((HexDigitValue(high) * 16) | HexDigitValue(low));
}

std::string UrlDecode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Needs two hex digits after the '%'; "%41" becomes "A", while "%4G" or a trailing "%4" is
        // copied as it stands.
        if (c == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexPairToByte(text[i + 1], text[i + 2]));
            i += 2;
        } else if (c == '+') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string Utf8ToAnsi(const char* bytes, size_t count)
{
    const std::wstring wide = MultiByteToWString(CP_UTF8, bytes, count);
    return WStringToMultiByte(CP_ACP, wide.data(), wide.size());
}

std::string UrlDecodeToAnsi(const std::string& text)
{
    // The decoded bytes are cut at the first NUL, such as one that came from "%00", before the
    // UTF-8 to ANSI step.
    const std::string decoded = UpToFirstNul(UrlDecode(text));
    return Utf8ToAnsi(decoded.data(), decoded.size());
}

bool AnsiToWideBuf(const char* text, wchar_t* buffer, size_t bufferChars)
{
    if (!buffer || bufferChars == 0)
        return false;
    // The buffer is emptied first, so every later failure leaves it holding an empty string.
    buffer[0] = L'\0';
    if (!text)
        return false;
    const std::wstring wide = MultiByteToWString(CP_ACP, text, std::strlen(text));
    // The terminator must fit too: 5 characters need a buffer of 6.
    if (wide.size() + 1 > bufferChars)
        return false;
    std::memcpy(buffer, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    return true;
}

bool WideToAnsiBuf(const wchar_t* text, char* buffer, size_t bufferBytes)
{
    if (!buffer || bufferBytes == 0)
        return false;
    buffer[0] = '\0';
    if (!text)
        return false;
    const std::string narrow = WStringToMultiByte(CP_ACP, text, wcslen(text));
    if (narrow.size() + 1 > bufferBytes)
        return false;
    std::memcpy(buffer, narrow.c_str(), narrow.size() + 1);
    return true;
}

std::wstring Formatted(const wchar_t* format, int a, int b, int c, int d, int e, int f)
{
    wchar_t text[80];
    // Depending on the runtime, a text that does not fit is answered with -1
    // or with the length it would have had (the buffer then holds a cut one).
    const int written = swprintf(text, std::size(text), format, a, b, c, d, e, f);
    // Covers both runtime answers, and a written count of 0 also gives empty; a count of 80 or
    // more means the text was cut.
    if (written <= 0 || static_cast<size_t>(written) >= std::size(text))
        return {};
    return std::wstring(text, static_cast<size_t>(written));
}

std::wstring AnsiToWString(const std::string& text)
{
    const std::string upToNul = UpToFirstNul(text);
    return MultiByteToWString(CP_ACP, upToNul.data(), upToNul.size());
}

std::wstring Utf8ToWString(const std::string& text)
{
    const std::string upToNul = UpToFirstNul(text);
    return MultiByteToWString(CP_UTF8, upToNul.data(), upToNul.size());
}

std::string WStringToUtf8(const std::wstring& text)
{
    // The wide text is cut at its first NUL, as the narrow conversions are.
    const std::wstring upToNul = text.substr(0, text.find(L'\0'));
    return WStringToMultiByte(CP_UTF8, upToNul.data(), upToNul.size());
}

std::wstring IsolatedText(std::wstring_view text)
{
    // Text with no right-to-left character or directional control comes back unchanged.
    if (std::none_of(text.begin(), text.end(), CanTurnText))
        return std::wstring(text);
    std::wstring isolated;
    isolated.reserve(text.size() + 4);
    // The text's own embeddings, overrides and isolates still open, innermost last.
    std::vector<wchar_t> open;
    bool inside = false;
    // Closes the text's own open items, innermost first, with a PDI for an isolate and a PDF for
    // an embedding or override, then ends this wrapper's FSI with a PDI.
    const auto close = [&] {
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            isolated += IsIsolateInitiator(*it) ? kPopDirectionalIsolate : kPopDirectionalFormatting;
        open.clear();
        isolated += kPopDirectionalIsolate;
        inside = false;
    };
    for (const wchar_t c : text) {
        // A separator ends the current wrapper and stays outside it; the next character opens a
        // new FSI, so "a\nb" becomes FSI a PDI, newline, FSI b PDI.
        if (IsParagraphSeparator(c)) {
            if (inside)
                close();
            isolated += c;
            continue;
        }
        if (!inside) {
            isolated += kFirstStrongIsolate;
            inside = true;
        }
        if (IsEmbeddingOrOverride(c) || IsIsolateInitiator(c)) {
            open.push_back(c);
        } else if (c == kPopDirectionalFormatting) {
            // A PDF with nothing to close, or whose innermost open item is an isolate, is not
            // copied.
            if (open.empty() || IsIsolateInitiator(open.back()))
                continue;
            open.pop_back();
        } else if (c == kPopDirectionalIsolate) {
            const auto initiator = std::find_if(open.rbegin(), open.rend(), IsIsolateInitiator);
            // A PDI with no open isolate initiator is not copied.
            if (initiator == open.rend())
                continue;
            // What the isolate holds ends with it, also where isolates are not known.
            for (auto it = open.rbegin(); it != initiator; ++it)
                isolated += kPopDirectionalFormatting;
            // prev(initiator.base()) points at the initiator itself, so the initiator and
            // everything opened after it leave the list.
            open.erase(std::prev(initiator.base()), open.end());
        }
        isolated += c;
    }
    if (inside)
        close();
    return isolated;
}
