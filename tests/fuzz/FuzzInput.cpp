/*
 * Builds fuzz inputs for the parser tests and gives the reference conversions those tests compare
 * against. A Random is seeded from the run's seed, the parser's name, the input's index and a
 * stream number. This makes each input reproducible on its own, and MakeInput and ChoicesFor draw
 * independently. MakeInput produces raw bytes, a soup of tokens, special texts and extreme
 * numbers, or a corpus sample put through MutateOnce, capped at kLongestInput. The remaining
 * functions turn inputs into wide text, print them escaped for failure messages, and give UTF-8,
 * UTF-16, percent and Base64 reference behaviour.
 */
#include "fuzz/FuzzInput.h"

#include <windows.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstdio>

namespace talvero::fuzz {

namespace {

// FNV-1a: the parser's name as a number for the seeds.
uint64_t HashOf(const std::string& text)
{
    // The 64-bit FNV offset basis and prime; each byte is XORed in before the multiply, as FNV-1a
    // does.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

uint64_t SeedFor(uint64_t seed, const std::string& parser, uint32_t index, uint64_t stream)
{
    // The index is shifted to bit 20 and the stream to bit 56, so streams 1 and 2 of the same
    // input get different seeds.
    Random mix(seed ^ HashOf(parser) ^ (static_cast<uint64_t>(index) << 20) ^ (stream << 56));
    // The first output is discarded, and the second is used as the seed.
    mix.Next();
    return mix.Next();
}

// Bytes that parsers treat specially somewhere, and texts the system's text
// handling treats specially: bidirectional controls, emoji, a byte-order mark,
// combining marks, CJK, the largest code point, surrogates written in UTF-8.
constexpr char kInterestingBytes[] = "\0\x01\x7F\x80\xBF\xC0\xFE\xFF\"'<>&%=?;:,.#/\\{}[]\r\n\t +-0";
const std::vector<std::string>& InterestingTexts()
{
    // Built once on first use and shared by every later call.
    static const std::vector<std::string> texts = {
        "\xE2\x80\xAE",                                  // U+202E right-to-left override
        "\xE2\x80\xAD",                                  // U+202D left-to-right override
        "\xE2\x80\x8F",                                  // U+200F right-to-left mark
        "\xE2\x81\xA6",                                  // U+2066 left-to-right isolate
        "\xF0\x9F\x98\x80",                              // U+1F600 emoji
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",  // emoji joined by U+200D
        "\xEF\xBB\xBF",                                  // byte-order mark
        "e\xCC\x81\xCC\x81\xCC\x81",                     // combining marks
        "\xE4\xBC\x9A\xE8\xAE\xAE",                      // CJK
        "\xE3\x80\x80",                                  // ideographic space
        "\xF4\x8F\xBF\xBF",                              // U+10FFFF
        "\xEF\xBF\xBF",                                  // U+FFFF
        "\xED\xA0\xBD",                                  // a high surrogate written in UTF-8 (not well-formed)
        "\xC0\x80",                                      // an overlong NUL
        "\xD8\xA7\xD9\x84",                              // Arabic
        "\xFF\xFE",                                      // a UTF-16 byte-order mark
    };
    return texts;
}

const std::vector<std::string>& ExtremeNumbers()
{
    // clang-format off
    static const std::vector<std::string> numbers = {
        "0", "-0", "-1", "1", "23", "24", "59", "60", "61", "255", "256", "2147483647", "2147483648",
        "-2147483648", "-2147483649", "4294967295", "4294967296", "9223372036854775807", "9223372036854775808",
        "-9223372036854775809", "18446744073709551615", "18446744073709551616", "99999999999999999999999999",
        "1e400", "-1e400", "1e-400", "0.5", "1.0", "00000000000000000000001", "0x7FFFFFFF", "#FFFFFFFF",
    };
    // clang-format on
    return numbers;
}

template <typename T>
const T& Pick(const std::vector<T>& items, Random& random)
{
    // Below(0) is 0, so an empty list would be indexed at 0. Callers here pick only from lists
    // they have checked or that are never empty.
    return items[random.Below(items.size())];
}

std::string RandomBytes(Random& random, size_t length)
{
    std::string bytes(length, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random.Next());
    return bytes;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One change of the text, as a careless writer, a broken transfer or a
// hostile sender would make it.
void MutateOnce(std::string& text, const Corpus& corpus, Random& random)
{
    const size_t size = text.size();
    // Positions run from 0 to size inclusive, so an insert may land at the end.
    auto position = [&] { return random.Below(size + 1); };
    // A range starts anywhere up to the end, is at most 64 bytes long and never runs past the end.
    // With size 10 and start 7 the length is 0 to 3. size is the length before the change, and
    // every case takes its ranges before altering the text.
    auto range = [&](size_t& start, size_t& length) {
        start = random.Below(size + 1);
        length = random.Below(std::min<size_t>(size - start, 1 + random.Below(64)) + 1);
        length = std::min(length, size - start);
    };
    // Twelve kinds of change, chosen evenly, with 11 falling to the default.
    switch (random.Below(12)) {
    case 0:  // a flipped bit
        if (size)
            text[random.Below(size)] ^= static_cast<char>(1u << random.Below(8));
        break;
    case 1:  // a byte some parser treats specially
        if (size)
            text[random.Below(size)] = kInterestingBytes[random.Below(sizeof(kInterestingBytes) - 1)];
        break;
    case 2:  // random bytes inserted
        text.insert(position(), RandomBytes(random, 1 + random.Below(8)));
        break;
    case 3:  // a token of the parser inserted
        if (!corpus.tokens.empty())
            text.insert(position(), Pick(corpus.tokens, random));
        break;
    case 4: {  // a piece removed
        size_t start, length;
        range(start, length);
        text.erase(start, length);
        break;
    }
    case 5: {  // a piece repeated, which also nests what it opens
        size_t start, length;
        range(start, length);
        const std::string piece = text.substr(start, length);
        // Usually 1 to 8 copies, but one time in four up to 400, which gives deep nesting and long
        // runs. The loop stops once the copies reach kLongestInput, and the caller trims the rest.
        const size_t times = 1 + random.Below(random.OneIn(4) ? 400 : 8);
        std::string repeated;
        for (size_t i = 0; i < times && repeated.size() < kLongestInput; ++i)
            repeated += piece;
        text.insert(start, repeated);
        break;
    }
    case 6: {  // a piece of another sample put in place of a piece of this one
        if (corpus.samples.empty())
            break;
        const std::string& other = Pick(corpus.samples, random);
        const size_t from = random.Below(other.size() + 1);
        // The piece is up to 256 bytes taken from anywhere in the other sample.
        const std::string piece = other.substr(from, random.Below(std::min<size_t>(other.size() - from, 256) + 1));
        size_t start, length;
        range(start, length);
        text.replace(start, length, piece);
        break;
    }
    case 7: {  // a number made extreme
        // From a random point, the first run of digits is found and replaced. If no digit follows,
        // at and end both stop at size and the number is appended.
        size_t at = random.Below(size + 1);
        while (at < size && !IsDigit(text[at]))
            ++at;
        size_t end = at;
        while (end < size && IsDigit(text[end]))
            ++end;
        text.replace(at, end - at, Pick(ExtremeNumbers(), random));
        break;
    }
    case 8:  // cut short
        text.resize(random.Below(size + 1));
        break;
    case 9:  // text that the system's text handling treats specially
        text.insert(position(), Pick(InterestingTexts(), random));
        break;
    case 10: {  // two pieces swapped
        size_t a, la, b, lb;
        range(a, la);
        range(b, lb);
        // Orders the ranges so a comes first; overlapping ranges leave the text unchanged.
        if (a > b) {
            std::swap(a, b);
            std::swap(la, lb);
        }
        if (a + la <= b) {
            const std::string first = text.substr(a, la);
            const std::string second = text.substr(b, lb);
            // The later piece is replaced first, so the earlier offsets stay valid whatever the
            // two lengths are.
            text.replace(b, lb, first);
            text.replace(a, la, second);
        }
        break;
    }
    default: {  // a token of the parser in place of a piece
        if (corpus.tokens.empty())
            break;
        size_t start, length;
        range(start, length);
        text.replace(start, length, Pick(corpus.tokens, random));
        break;
    }
    }
}

}  // namespace

uint64_t Random::Next()
{
    // The SplitMix64 step: the state advances by a fixed odd constant, and the result is mixed by
    // two multiply-and-shift rounds.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

size_t Random::Below(size_t bound)
{
    // A zero bound gives 0 rather than a division by zero, which lets the positions and lengths in
    // this file be drawn for empty text.
    return bound == 0 ? 0 : static_cast<size_t>(Next() % bound);
}

size_t Random::Length(size_t longest)
{
    // Each of the four caps, 16, 128, 1024 or longest, is chosen a quarter of the time, so short
    // inputs are common. With longest 100, the third cap is also 100.
    switch (Below(4)) {
    case 0:
        return Below(std::min<size_t>(longest, 16) + 1);
    case 1:
        return Below(std::min<size_t>(longest, 128) + 1);
    case 2:
        return Below(std::min<size_t>(longest, 1024) + 1);
    default:
        return Below(longest + 1);
    }
}

std::string MakeInput(const Corpus& corpus, uint64_t seed, const std::string& parser, uint32_t index)
{
    // Stream 1 is reserved for the input bytes; ChoicesFor uses stream 2 for a test's other
    // choices.
    Random random(SeedFor(seed, parser, index, 1));
    std::string input;
    // Kinds 0 and 1, one time in five, give raw bytes; 2 and 3 give the soup; the rest mutate a
    // sample. An empty corpus falls back to bytes, and a corpus with no samples falls back to the
    // soup.
    const size_t kind = random.Below(10);
    if (kind < 2 || (corpus.samples.empty() && corpus.tokens.empty())) {
        input = RandomBytes(random, random.Length(kLongestInput));
    } else if (kind < 4 || corpus.samples.empty()) {
        // A soup of the parser's tokens, interesting texts, numbers and bytes.
        const size_t length = random.Length(kLongestInput);
        // The soup may overshoot length by its last piece, and the cap at the end trims it.
        while (input.size() < length) {
            switch (random.Below(5)) {
            case 0:
            case 1:
                input += corpus.tokens.empty() ? RandomBytes(random, 1) : Pick(corpus.tokens, random);
                break;
            case 2:
                input += Pick(InterestingTexts(), random);
                break;
            case 3:
                input += Pick(ExtremeNumbers(), random);
                break;
            default:
                input += RandomBytes(random, 1 + random.Below(4));
                break;
            }
        }
    } else {
        input = Pick(corpus.samples, random);
        // A few samples pass unchanged: the parser must take what it is made for.
        const size_t changes = random.OneIn(20) ? 0 : 1 + random.Below(random.OneIn(3) ? 24 : 4);
        for (size_t i = 0; i < changes; ++i) {
            MutateOnce(input, corpus, random);
            // Trimmed after each change so that repeated growth cannot compound.
            if (input.size() > kLongestInput)
                input.resize(kLongestInput);
        }
    }
    // The final cap covers the byte and soup kinds.
    if (input.size() > kLongestInput)
        input.resize(kLongestInput);
    return input;
}

Random ChoicesFor(uint64_t seed, const std::string& parser, uint32_t index)
{
    return Random(SeedFor(seed, parser, index, 2));
}

std::wstring WideOf(const std::string& input, bool asUtf16Units)
{
    if (asUtf16Units) {
        // Pairs of bytes are read low byte first, and an odd last byte is dropped, so 3 bytes give
        // one unit.
        std::wstring text(input.size() / 2, L'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<wchar_t>(static_cast<unsigned char>(input[2 * i]) |
                                           (static_cast<unsigned char>(input[2 * i + 1]) << 8));
        return text;
    }
    if (input.empty())
        return {};
    // The first call only measures; a result of 0 or less leaves the text empty.
    const int chars = MultiByteToWideChar(CP_UTF8, 0, input.data(), static_cast<int>(input.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(std::max(chars, 0)), L'\0');
    if (chars > 0)
        MultiByteToWideChar(CP_UTF8, 0, input.data(), static_cast<int>(input.size()), text.data(), chars);
    return text;
}

std::string Printable(const std::string& bytes, size_t longest)
{
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < longest; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Backslash is escaped too, so every \x in the output stands for exactly one escaped byte.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            snprintf(escaped, sizeof(escaped), "\\x%02X", c);
            out += escaped;
        }
    }
    // A cut text ends with its full length in bytes.
    if (bytes.size() > longest)
        out += "... (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

std::string Printable(const std::wstring& text, size_t longest)
{
    std::string out;
    for (size_t i = 0; i < text.size() && i < longest; ++i) {
        const wchar_t c = text[i];
        if (c >= 0x20 && c < 0x7F && c != L'\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[12];
            snprintf(escaped, sizeof(escaped), "\\u%04X", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    if (text.size() > longest)
        out += "... (" + std::to_string(text.size()) + " characters)";
    return out;
}

// ---- reference conversions ------------------------------------------------------------

namespace {

// The code point at bytes[i] and its length; false for a malformed sequence.
bool NextCodePoint(const std::string& bytes, size_t i, uint32_t& value, size_t& length)
{
    // The caller must pass an i below bytes.size().
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    uint32_t lowest = 0;
    if (lead < 0x80) {
        value = lead;
        length = 1;
        return true;
    }
    // C0 and C1 are not accepted as leads, since they could only start overlong forms of ASCII; C0
    // 80 would encode NUL.
    if (lead >= 0xC2 && lead <= 0xDF) {
        value = lead & 0x1F;
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        value = lead & 0x0F;
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        value = lead & 0x07;
        length = 4;
        lowest = 0x10000;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is malformed.
    if (i + length > bytes.size())
        return false;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80)
            return false;
        value = (value << 6) | (c & 0x3F);
    }
    // Rejects overlong forms by the lowest value for the length (E0 80 80 gives 0, below 0x800),
    // values past U+10FFFF, and surrogates.
    return value >= lowest && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

}  // namespace

bool IsWellFormedUtf8(const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        uint32_t value;
        size_t length;
        if (!NextCodePoint(bytes, i, value, length))
            return false;
        i += length;
    }
    return true;
}

std::wstring DecodeUtf8(const std::string& bytes)
{
    std::wstring text;
    for (size_t i = 0; i < bytes.size();) {
        uint32_t value;
        size_t length;
        // Each malformed lead byte becomes one U+FFFD, and decoding resumes at the next byte. E0
        // 80 80 therefore gives three replacements, because each 80 then fails as a lead.
        if (!NextCodePoint(bytes, i, value, length)) {
            text += L'\xFFFD';
            ++i;
            continue;
        }
        // Code points above U+FFFF become a surrogate pair. For U+1F600 the subtraction leaves
        // 0xF600, whose top ten bits are 0x3D and low ten bits 0x200, giving D83D then DE00.
        if (value >= 0x10000) {
            value -= 0x10000;
            text += static_cast<wchar_t>(0xD800 + (value >> 10));
            text += static_cast<wchar_t>(0xDC00 + (value & 0x3FF));
        } else {
            text += static_cast<wchar_t>(value);
        }
        i += length;
    }
    return text;
}

std::string EncodeUtf8(const std::wstring& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t value = text[i];
        // A high surrogate directly followed by a low one combines into one code point; any other
        // surrogate becomes U+FFFD.
        if (value >= 0xD800 && value <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            value = 0x10000 + ((value - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (value >= 0xD800 && value <= 0xDFFF) {
            value = 0xFFFD;
        }
        // Encoded in one to four bytes by the value's size. Only combined pairs reach four bytes,
        // since a 16-bit wchar_t holds at most 0xFFFF on its own.
        if (value < 0x80) {
            bytes += static_cast<char>(value);
        } else if (value < 0x800) {
            bytes += static_cast<char>(0xC0 | (value >> 6));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        } else if (value < 0x10000) {
            bytes += static_cast<char>(0xE0 | (value >> 12));
            bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (value >> 18));
            bytes += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (value & 0x3F));
        }
    }
    return bytes;
}

// Well-formed means every high surrogate is directly followed by a low one and no low surrogate
// stands alone.
bool IsWellFormedUtf16(const std::wstring& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

std::string PercentEncode(const std::string& bytes, Random& choices)
{
    // Two draws fix, for the whole text, the case of the hex digits and whether a space is written
    // as +, so the inputs vary in both spellings.
    const bool lowerDigits = choices.OneIn(2);
    const bool spaceAsPlus = choices.OneIn(2);
    const char* digits = lowerDigits ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        // Letters, digits and - . _ ~ pass unchanged; every other byte becomes % and two hex
        // digits, high nibble first.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

bool SystemBase64Decode(const std::string& text, std::string& bytes)
{
    bytes.clear();
    // Empty text decodes to no bytes without asking the system.
    if (text.empty())
        return true;
    DWORD size = 0;
    // The first call measures the output and the second fills it. The size is then set to what was
    // actually written.
    if (!CryptStringToBinaryA(text.data(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, nullptr, &size,
                              nullptr, nullptr))
        return false;
    bytes.resize(size);
    if (!CryptStringToBinaryA(text.data(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64,
                              reinterpret_cast<BYTE*>(bytes.data()), &size, nullptr, nullptr))
        return false;
    bytes.resize(size);
    return true;
}

std::string UpToNul(const std::string& text)
{
    // With no NUL, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

std::wstring UpToNul(const std::wstring& text)
{
    return text.substr(0, text.find(L'\0'));
}

bool RunsUnderWine()
{
    // Wine's ntdll exports wine_get_version and the Windows one does not, so this lookup tells
    // them apart.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace talvero::fuzz
