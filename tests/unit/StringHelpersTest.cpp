/*
 * Table-driven checks of the string helpers: Base64, hex digits, URL decoding, code page
 * conversions, bidirectional isolation and fixed-buffer formatting. Each row goes through one
 * helper, and its input is streamed into the failure message so that a failing row is named.
 * Checks whose bytes depend on the ANSI code page branch on GetACP, so one binary covers both the
 * Chinese and the Western code page.
 */
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "common/StringHelpers.h"

namespace {

std::string Base64Of(const std::string& bytes)
{
    // Seeded with "stale" so that the empty row proves Base64Encode replaces its output rather
    // than appending: encoding "" must give "", not "stale".
    std::string out = "stale";
    // The cast hands the bytes over as unsigned char, so 0x80 and above are encoded as bytes, not
    // as negative chars; the success check here runs for every row.
    EXPECT_TRUE(Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out));
    return out;
}

}  // namespace

TEST(Base64Encode, PadsTheRemainderOfTheLastGroup)
{
    // Each three bytes become four letters; a last group of one byte gives two letters and "==", a
    // group of two gives three letters and "=", so "f" gives "Zg==" and "fo" gives "Zm8=".
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"},  // bytes are unsigned; the two last letters of the alphabet
        {std::string("\0\0", 2), "AAA="},
        {"{\"appid\":\"rid_iruv\",\"cv\":\"3.4.0\",\"pf\":\"6\"}\n",
         "eyJhcHBpZCI6InJpZF9pcnV2IiwiY3YiOiIzLjQuMCIsInBmIjoiNiJ9Cg=="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base64Of(c.in), c.out) << c.in;
}

TEST(HexDigitValue, KnowsBothCasesAndNothingElse)
{
    EXPECT_EQ(HexDigitValue('0'), 0);
    EXPECT_EQ(HexDigitValue('9'), 9);
    EXPECT_EQ(HexDigitValue('a'), 10);
    EXPECT_EQ(HexDigitValue('F'), 15);
    // The rejected characters sit right next to each accepted range in ASCII ('/' and ':' around
    // the digits, '@' and '`' before the letters, 'g' and 'G' after them), so an off-by-one bound
    // fails here.
    for (char c : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '%'})
        EXPECT_EQ(HexDigitValue(c), -1) << c;
    // The first digit is the high nibble: '4','1' gives 4*16+1 = 0x41, and 'e','F' gives 14*16+15
    // = 0xEF, so the two cases can be mixed.
    EXPECT_EQ(HexPairToByte('4', '1'), 0x41);
    EXPECT_EQ(HexPairToByte('e', 'F'), 0xEF);
}

TEST(UrlDecode, DecodesEscapesAndPlusAndKeepsMalformedEscapes)
{
    // A '%' is decoded only when two hex digits follow it. In "%%41" the first '%' is followed by
    // '%', so it is kept and decoding resumes at the second '%', which gives "%A". A decoded NUL
    // stays inside the std::string, as "%00x" shows.
    const struct {
        std::string in;
        std::string out;
        // clang-format off
    } cases[] = {
        {"Ann", "Ann"},
        {"A+B", "A B"},
        {"%41", "A"},
        {"%c3%A9", "\xC3\xA9"},
        {"%zz", "%zz"},   // not hexadecimal: kept as it stands
        {"%4z1", "%4z1"},
        {"%z4", "%z4"},
        {"100%", "100%"},  // at the end
        {"%4", "%4"},
        {"%%41", "%A"},
        {"%00x", std::string("\0x", 2)},
        {"a&b=c", "a&b=c"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(UrlDecode(c.in), c.out) << c.in;
}

// Expectations follow the code page of the run: the unit tests also run under
// a Chinese locale (code page 936).
TEST(CodePage, UrlDecodeToAnsiTurnsUtf8IntoTheAnsiCodePage)
{
    // The text is decoded first and then converted from UTF-8; ASCII passes both steps unchanged.
    EXPECT_EQ(UrlDecodeToAnsi("Ann+Lee%21"), "Ann Lee!");
    EXPECT_EQ(UrlDecodeToAnsi("a%00b"), "a");  // up to the first NUL
    if (GetACP() == 936) {
        EXPECT_EQ(UrlDecodeToAnsi("%E4%BC%9A%E8%AE%AE"), "\xBB\xE1\xD2\xE9");  // 会议
        EXPECT_EQ(UrlDecodeToAnsi("%C3%A9"), "\xA8\xA6");                      // é
    } else {
        // Any code page other than 936 or 1252 fails here instead of comparing against the wrong
        // bytes.
        ASSERT_EQ(GetACP(), 1252u);
        EXPECT_EQ(UrlDecodeToAnsi("%C3%A9"), "\xE9");
        EXPECT_EQ(UrlDecodeToAnsi("%E4%BC%9A"), "?");  // not in the code page
    }
}

TEST(CodePage, InvalidUtf8BecomesReplacementsAndNothingElseIsLost)
{
    // A stray continuation byte, a sequence cut short, an over-long form.
    for (const std::string bad : {"a\x80z", "a\xC3", "a\xE4\xBCz", "a\xC0\xAFz"}) {
        // Only the valid letters around each bad sequence are checked; the replacement bytes are
        // left open because they depend on the code page.
        const std::string ansi = Utf8ToAnsi(bad.data(), bad.size());
        ASSERT_FALSE(ansi.empty()) << bad;
        EXPECT_EQ(ansi.front(), 'a') << bad;
        // "a\xC3" has no trailing letter, so the last byte is checked only where a 'z' was there.
        if (bad.back() == 'z') {
            EXPECT_EQ(ansi.back(), 'z') << bad;
        }
    }
}

TEST(CodePage, BufferConversionsStayInsideTheirBuffers)
{
    // The array is one element larger than the size passed, and it is filled with '#', so any
    // write past the stated size shows up in the last element.
    wchar_t wide[6];
    wmemset(wide, L'#', 6);
    EXPECT_TRUE(AnsiToWideBuf("abcd", wide, 5));
    EXPECT_STREQ(wide, L"abcd");
    EXPECT_EQ(wide[5], L'#');

    wmemset(wide, L'#', 6);
    // With a size of 5, there is room for four characters and the terminator. On failure the
    // buffer is left as an empty string, and its second element is still '#'.
    EXPECT_FALSE(AnsiToWideBuf("abcde", wide, 5));  // no room for the terminator
    EXPECT_STREQ(wide, L"");
    EXPECT_EQ(wide[1], L'#');
    // A null source or a zero size is refused.
    EXPECT_FALSE(AnsiToWideBuf(nullptr, wide, 5));
    EXPECT_FALSE(AnsiToWideBuf("a", wide, 0));

    char narrow[6];
    memset(narrow, '#', 6);
    EXPECT_TRUE(WideToAnsiBuf(L"abcd", narrow, 5));
    EXPECT_STREQ(narrow, "abcd");
    EXPECT_EQ(narrow[5], '#');
    memset(narrow, '#', 6);
    EXPECT_FALSE(WideToAnsiBuf(L"abcde", narrow, 5));
    EXPECT_STREQ(narrow, "");
    EXPECT_EQ(narrow[1], '#');
    if (GetACP() == 936) {
        // Two characters take four bytes in the Chinese code page.
        EXPECT_FALSE(WideToAnsiBuf(L"会议", narrow, 4));
        // Each of the two characters takes two bytes here, so 4 bytes plus the terminator need a
        // size of 5.
        EXPECT_TRUE(WideToAnsiBuf(L"会议", narrow, 5));
        EXPECT_STREQ(narrow, "\xBB\xE1\xD2\xE9");
    }
}

TEST(CodePage, WholeStringConversionsEndAtTheFirstNul)
{
    // The five-byte string has a NUL after "ab", so only "ab" is converted.
    EXPECT_EQ(AnsiToWString(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(AnsiToWString(""), L"");
    // UTF-8 to UTF-16 conversions do not depend on the code page, so they are checked on every
    // run.
    EXPECT_EQ(Utf8ToWString("\xE4\xBC\x9A"), L"会");
    EXPECT_EQ(WStringToUtf8(L"会"), "\xE4\xBC\x9A");
    if (GetACP() == 936)
        EXPECT_EQ(AnsiToWString("\xBB\xE1\xD2\xE9"), L"会议");
    else
        EXPECT_EQ(AnsiToWString("\xE9"), L"é");
}

TEST(IsolatedText, KeepsTheTextAndLetsNothingOfItReachOutOfItsIsolate)
{
    const std::wstring FSI = L"\u2068", PDI = L"\u2069", LRI = L"\u2066", RLI = L"\u2067";
    const std::wstring RLE = L"\u202B", PDF = L"\u202C", RLO = L"\u202E";
    const std::wstring shalom = L"\u05E9\u05DC\u05D5\u05DD";
    const struct {
        const char* what;
        std::wstring in;
        std::wstring out;
    } cases[] = {
        {"empty", L"", L""},
        {"plain Latin, CJK and digits cannot turn anything", L"Ann Lee 张三 (42)", L"Ann Lee 张三 (42)"},
        {"a right-to-left override is closed where the name ends", RLO + L"evil", FSI + RLO + L"evil" + PDF + PDI},
        {"right-to-left letters", shalom + L" 12", FSI + shalom + L" 12" + PDI},
        {"beyond the basic plane", L"\U00010900", FSI + L"\U00010900" + PDI},
        {"the right-to-left mark", L"a\u200F", FSI + L"a\u200F" + PDI},
        {"an own isolate and embedding, closed, stay as they are", RLI + shalom + PDI + RLE + L"x" + PDF,
         FSI + RLI + shalom + PDI + RLE + L"x" + PDF + PDI},
        {"a pop of an isolate that is not its own is left out", L"a" + PDI + RLO + L"b",
         FSI + L"a" + RLO + L"b" + PDF + PDI},
        {"a pop of an embedding that is not its own is left out", PDF + shalom + PDF, FSI + shalom + PDI},
        {"an embedding is not closed from inside an isolate", RLE + LRI + PDF + L"x",
         FSI + RLE + LRI + L"x" + PDI + PDF + PDI},
        {"an own isolate left open is closed", RLI + shalom, FSI + RLI + shalom + PDI + PDI},
        {"an own isolate closes the override inside it", RLI + RLO + L"x" + PDI + L"y",
         FSI + RLI + RLO + L"x" + PDF + PDI + L"y" + PDI},
        {"each line is isolated on its own", RLO + L"a\r\nb" + PDI + L"\n",
         FSI + RLO + L"a" + PDF + PDI + L"\r\n" + FSI + L"b" + PDI + L"\n"},
    };
    // Text that cannot reorder its surroundings comes back as it is. Any other text is wrapped
    // line by line in FSI…PDI. Unmatched pops are dropped, and open overrides or isolates are
    // closed before the wrapping PDI.
    for (const auto& c : cases)
        EXPECT_EQ(IsolatedText(c.in), c.out) << c.what;
}

TEST(Formatted, WritesTheNumbersOrNothingWhenTheTextIsTooLong)
{
    EXPECT_EQ(Formatted(L"%04d-%02d-%02d", 2030, 6, 14), L"2030-06-14");
    EXPECT_EQ(Formatted(L"%02d:%02d", 9, 5, 0), L"09:05");
    EXPECT_EQ(Formatted(L"%d %d %d %d %d %d", 1, -2, 3, -4, 5, -6), L"1 -2 3 -4 5 -6");
    EXPECT_EQ(Formatted(L"", 1, 2, 3), L"");
    // 79 characters and the terminator fill the buffer; one more is refused whole.
    const std::wstring fits(77, L'x');
    EXPECT_EQ(Formatted((fits + L"%d").c_str(), 12, 0, 0), fits + L"12");
    // 77 letters plus "123" make 80 characters, and with the terminator that is 81, one too many,
    // so the result is empty rather than cut.
    EXPECT_EQ(Formatted((fits + L"%d").c_str(), 123, 0, 0), L"");
    EXPECT_EQ(Formatted((fits + fits + L"%d").c_str(), 1, 0, 0), L"") << "far beyond the buffer";
}
