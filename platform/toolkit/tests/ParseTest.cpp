// Reading attribute values as the layouts and the program write them.

#include <gtest/gtest.h>

#include <duilib/Toolkit.h>

using namespace DuiLib;

TEST(Colours, LiteralsReadAsWritten)
{
    // Hex digits may follow #, 0x or nothing, with surrounding spaces ignored, and reading stops
    // at the first non-digit. #FFFFFF has alpha 0 because six digits fill only the low three
    // bytes. Text with no digits gives 0.
    struct Case {
        const wchar_t* text;
        DWORD value;
    } cases[] = {
        {L"#FFBCBCBC", 0xFFBCBCBC},
        {L"0xFF179FF5", 0xFF179FF5},
        {L"0xff212121", 0xFF212121},
        {L"FF333333", 0xFF333333},
        {L" #FF000000 ", 0xFF000000},
        // Seven digits are a number like any other: alpha 0x0F.
        {L"0xfffffff", 0x0FFFFFFF},
        // Nine digits and more stop at the largest colour instead of wrapping.
        {L"0xFFFFFFFFF", 0xFFFFFFFF},
        {L"0x100000000", 0xFFFFFFFF},
        {L"#123456789ABCDEF0123", 0xFFFFFFFF},
        {L"#FFFFFF", 0x00FFFFFF},
        {L"#FF00FFzz", 0xFF00FF},
        {L"", 0},
        {L"#", 0},
        {L"0x", 0},
        {L"#GG0000", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseColour(c.text), c.value) << testing::PrintToString(std::wstring(c.text));
}

TEST(Attributes, NumbersRectanglesAndFlags)
{
    EXPECT_EQ(ParseInt(L"42"), 42);
    EXPECT_EQ(ParseInt(L" -7 "), -7);
    // The second argument is returned when no number can be read.
    EXPECT_EQ(ParseInt(L"x", 5), 5);
    // A value beyond the int range saturates to 0x7FFFFFFF rather than wrapping.
    EXPECT_EQ(ParseInt(L"99999999999"), 0x7FFFFFFF);

    const RECT full = ParseRect(L"1, 2,3 ,-4");
    EXPECT_EQ(full.left, 1);
    EXPECT_EQ(full.top, 2);
    EXPECT_EQ(full.right, 3);
    EXPECT_EQ(full.bottom, -4);
    // Missing fields are zero, so padding='247' sets only the left edge, as the logo case in the
    // layout tests does.
    const RECT partial = ParseRect(L"247");
    EXPECT_EQ(partial.left, 247);
    EXPECT_EQ(partial.top, 0);
    EXPECT_EQ(partial.bottom, 0);
    const SIZE size = ParseSize(L"657,654");
    EXPECT_EQ(size.cx, 657);
    EXPECT_EQ(size.cy, 654);

    // "true" in any case, or "1", reads as true; empty reads as false.
    EXPECT_TRUE(ParseBool(L"true"));
    EXPECT_TRUE(ParseBool(L"TRUE"));
    EXPECT_TRUE(ParseBool(L"1"));
    EXPECT_FALSE(ParseBool(L"false"));
    EXPECT_FALSE(ParseBool(L""));
}

TEST(Attributes, ListsOfNamesAndValues)
{
    // Values may be double-quoted, single-quoted or bare. Quotes allow spaces, and an empty quoted
    // value still yields a pair.
    const auto pairs = ParseAttributeList(L"height=\"30\" width='100'  bkcolor=#FF179FF5 text=\"a b\" empty=\"\"");
    ASSERT_EQ(pairs.size(), 5u);
    EXPECT_EQ(pairs[0], (std::pair<std::wstring, std::wstring>{L"height", L"30"}));
    EXPECT_EQ(pairs[1], (std::pair<std::wstring, std::wstring>{L"width", L"100"}));
    EXPECT_EQ(pairs[2], (std::pair<std::wstring, std::wstring>{L"bkcolor", L"#FF179FF5"}));
    EXPECT_EQ(pairs[3], (std::pair<std::wstring, std::wstring>{L"text", L"a b"}));
    EXPECT_EQ(pairs[4], (std::pair<std::wstring, std::wstring>{L"empty", L""}));
    // An unclosed quote ends the list without reading past it.
    const auto broken = ParseAttributeList(L"a='1' b='2");
    // The unclosed value runs to the end of the text, so b still reads 2.
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[1].second, L"2");
}

TEST(Attributes, ImageStrings)
{
    // Text with no key='value' pairs is a bare name, with fade at its default of 255 and no source
    // rectangle.
    const ImageSpec bare = ParseImageSpec(L"toolbar_bg.png");
    EXPECT_EQ(bare.name, L"toolbar_bg.png");
    EXPECT_FALSE(bare.hasSource);
    EXPECT_EQ(bare.fade, 255);

    // Spaces inside a bare path are kept as part of the name, not taken as separators.
    const ImageSpec path = ParseImageSpec(L"C:\\Program Files\\Talvero\\check.png");
    EXPECT_EQ(path.name, L"C:\\Program Files\\Talvero\\check.png");

    const ImageSpec parts =
        ParseImageSpec(L"res='toolbar_btn_mute.png' restype='RAZOZARO' source='30,0,60,30' dest='12,4,42,34' ");
    EXPECT_EQ(parts.name, L"toolbar_btn_mute.png");
    EXPECT_EQ(parts.resourceType, L"RAZOZARO");
    ASSERT_TRUE(parts.hasSource);
    EXPECT_EQ(parts.source.left, 30);
    EXPECT_EQ(parts.source.right, 60);
    ASSERT_TRUE(parts.hasDest);
    EXPECT_EQ(parts.dest.left, 12);
    EXPECT_EQ(parts.dest.bottom, 34);

    const ImageSpec grid = ParseImageSpec(L"file='frame.png' corner='5,5,5,5' fade='128' hole='true'");
    EXPECT_EQ(grid.corner.right, 5);
    EXPECT_EQ(grid.fade, 128);
    EXPECT_TRUE(grid.hole);
    // A fade above 255 is clamped to 255.
    EXPECT_EQ(ParseImageSpec(L"file='x.png' fade='999'").fade, 255);
}

TEST(Strings, ReplaceAll)
{
    std::wstring link = L"https://meeting.lutingcloud.example/j/1?a=meeting.lutingcloud.example";
    // Both occurrences are replaced and the count of replacements is returned.
    EXPECT_EQ(ReplaceAll(link, L"meeting.lutingcloud.example", L"join.talvero.example/meeting"), 2u);
    EXPECT_EQ(link, L"https://join.talvero.example/meeting/j/1?a=join.talvero.example/meeting");
    std::wstring grow = L"aa";
    // Replacement text is not scanned again, so "aa" becomes "aaaa" and the call ends after two
    // replacements.
    EXPECT_EQ(ReplaceAll(grow, L"a", L"aa"), 2u);
    EXPECT_EQ(grow, L"aaaa");
    std::wstring same = L"abc";
    // An empty pattern replaces nothing and returns 0, leaving the string unchanged.
    EXPECT_EQ(ReplaceAll(same, L"", L"x"), 0u);
    EXPECT_EQ(same, L"abc");
}
