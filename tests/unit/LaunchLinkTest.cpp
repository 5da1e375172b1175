/*
 * Drives ParseLaunchLink through a table of launch lines, then tests the functions around it.
 * LaunchLineOf takes the text after the program's path from a UTF-16 command line and returns it
 * as UTF-8. GetLaunchParam reads one query value, and MaskLaunchPassword hides password values. A
 * seeded random test checks, over many lines, that a line counts as launched exactly when a
 * keyword appears before its first '?'.
 */
#include <windows.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "app/LaunchLink.h"

namespace {

// One row of the table: the input line and every field the parse must produce. Lines that are not
// launches expect Login mode with empty fields.
struct LinkCase {
    const char* line;
    bool launched;
    LaunchMode mode;
    std::string number;
    std::string name;
    std::string password;
};

}  // namespace

TEST(LaunchLink, ParsesModeNumberNameAndPassword)
{
    // Reading the rows: join or /j/ anywhere before the query beats login, and the number is what
    // follows the keyword and one separator character, up to '?'. Values are percent-decoded with
    // '+' as a space, and the first of repeated keys wins. The closing quotation mark of a quoted
    // line stays in whatever field ends the line. For "joinX987" the separator is X and the number
    // is 987.
    const LinkCase cases[] = {
        {"talvero://login", true, LaunchMode_Login, "", "", ""},
        {"talvero://join/123456789?pwd=abc&name=Ann", true, LaunchMode_Join, "123456789", "Ann", "abc"},
        {"talvero://join/123456789", true, LaunchMode_Join, "123456789", "", ""},
        {"talvero://join/12?", true, LaunchMode_Join, "12", "", ""},
        {"talvero://login/join/55", true, LaunchMode_Join, "55", "", ""},  // join wins over login
        {"talvero://join", true, LaunchMode_Join, "", "", ""},             // keyword at the end
        {"talvero://join/", true, LaunchMode_Join, "", "", ""},            // only one character after it
        {"joinX987", true, LaunchMode_Join, "987", "", ""},                // any one separator
        {"https://host/j/987?pwd=p1&name=B%6fb", true, LaunchMode_Join, "987", "Bob", "p1"},
        {"https://host/j/987?name=Ann+Lee&pwd=p%26q", true, LaunchMode_Join, "987", "Ann Lee", "p&q"},
        {"/j/", true, LaunchMode_Join, "", "", ""},
        // A query right after the keyword is no meeting number, and its values are read.
        {"talvero://join?pwd=abc&name=Ann", true, LaunchMode_Join, "", "Ann", "abc"},
        {"talvero://join?name=Ann%20Lee", true, LaunchMode_Join, "", "Ann Lee", ""},
        {"\"talvero://join?pwd=abc\"", true, LaunchMode_Join, "", "", "abc\""},
        {"talvero://join?", true, LaunchMode_Join, "", "", ""},
        {"https://host/j/?pwd=p1", true, LaunchMode_Join, "", "", "p1"},
        // A quoted link keeps the closing quotation mark in the last value.
        {"\"talvero://join/5?pwd=x&name=Ann\"", true, LaunchMode_Join, "5", "Ann\"", "x"},
        {"\"talvero://join/5\"", true, LaunchMode_Join, "5\"", "", ""},
        // Keywords inside the query do not count.
        {"talvero://open?name=join/42", false, LaunchMode_Login, "", "", ""},
        {"talvero://open?next=login", false, LaunchMode_Login, "", "", ""},
        {"talvero://login?name=join/42", true, LaunchMode_Login, "", "", ""},
        {"talvero://open?x=/j/8", false, LaunchMode_Login, "", "", ""},
        // Only whole query keys match.
        {"talvero://join/1?uname=x&newpwd=y", true, LaunchMode_Join, "1", "", ""},
        {"talvero://join/1?uname=x&name=y&pwd=z", true, LaunchMode_Join, "1", "y", "z"},
        {"talvero://join/1?name=A&name=B", true, LaunchMode_Join, "1", "A", ""},
        {"talvero://join/1?pwd=a=b&name=", true, LaunchMode_Join, "1", "", "a=b"},
        {"talvero://join/1?name&pwd", true, LaunchMode_Join, "1", "", ""},
        // Escapes are UTF-8, and raw text outside ASCII stays as it came: whole.
        {"talvero://join/123456789?name=%E4%BD%A0%E5%A5%BD", true, LaunchMode_Join, "123456789", "你好", ""},
        {"talvero://join/123456789?name=你好&pwd=密码", true, LaunchMode_Join, "123456789", "你好", "密码"},
        {"talvero://join/1?name=%F0%9F%98%80😀&pwd=%C3%A9", true, LaunchMode_Join, "1", "😀😀", "é"},
        {"talvero://join/1?name=Ren%C3%A9+M%C3%BCller", true, LaunchMode_Join, "1", "René Müller", ""},
        // Malformed escapes stay as they stand.
        {"talvero://join/1?name=50%&pwd=%zz%4", true, LaunchMode_Join, "1", "50%", "%zz%4"},
        {"", false, LaunchMode_Login, "", "", ""},
        {"hello world", false, LaunchMode_Login, "", "", ""},
        {"?join/1", false, LaunchMode_Login, "", "", ""},
    };
    for (const LinkCase& c : cases) {
        // Each field is checked on its own and tagged with the input line, so a failing row names
        // itself.
        const LaunchLink link = ParseLaunchLink(c.line);
        EXPECT_EQ(link.launched, c.launched) << c.line;
        EXPECT_EQ(link.mode, c.mode) << c.line;
        EXPECT_EQ(link.meetingNumber, c.number) << c.line;
        EXPECT_EQ(link.userName, c.name) << c.line;
        EXPECT_EQ(link.password, c.password) << c.line;
    }
}

// Under every code page of the run (the unit tests also run under 936).
TEST(CodePage, ALaunchNameAndPasswordStayUtf8WhateverTheCodePage)
{
    // The expected strings are UTF-8 literals, so any conversion through the active code page
    // inside the parser would show here as a mismatch.
    const LaunchLink link = ParseLaunchLink("talvero://join/1?name=%E4%BC%9A%C3%A9&pwd=%C3%A9");
    EXPECT_EQ(link.userName, "会é");
    EXPECT_EQ(link.password, "é");
}

TEST(LaunchLink, TheLaunchLineIsWhatFollowsTheProgramsPathInUtf8)
{
    // UTF-16 command lines and the UTF-8 launch line expected from each. A quoted path may be
    // followed at once by the link, and spaces and tabs before the link are skipped. A quoted link
    // keeps its quotes, and a lone path or an unclosed quotation mark yields an empty line.
    const struct {
        const wchar_t* commandLine;
        const char* line;
    } cases[] = {
        {L"\"C:\\Program Files\\Talvero\\Talvero.exe\" talvero://join/1?name=你好😀", "talvero://join/1?name=你好😀"},
        {L"Talvero.exe  \t talvero://login", "talvero://login"},
        {L"\"C:\\Talvero\\Talvero.exe\"talvero://login", "talvero://login"},
        {L"Talvero.exe \"talvero://join/5?pwd=x\"", "\"talvero://join/5?pwd=x\""},
        {L"\"C:\\Talvero\\Talvero.exe\"", ""},
        {L"Talvero.exe", ""},
        {L"\"unclosed path", ""},
        {L"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LaunchLineOf(c.commandLine), c.line) << c.line;
    // A null command line gives an empty launch line.
    EXPECT_EQ(LaunchLineOf(nullptr), "");
}

TEST(LaunchLink, InvalidUtf8InTheNameLosesNothingAroundIt)
{
    // %FF, and a lone %C3 followed by Z, are not valid UTF-8. The test leaves open how they are
    // replaced. It demands only that the A before and the Z after survive, and that the next
    // parameter is still read.
    const LaunchLink link = ParseLaunchLink("talvero://join/1?name=A%FF%C3Z&pwd=p");
    ASSERT_GE(link.userName.size(), 3u);
    EXPECT_EQ(link.userName.front(), 'A');
    EXPECT_EQ(link.userName.back(), 'Z');
    EXPECT_EQ(link.password, "p");
}

TEST(LaunchLink, GetLaunchParamTakesTheValueUpToTheNextAmpersand)
{
    // The key must follow '?' or '&' as a whole word, and its value runs up to the next '&' or the
    // end. Without a '?', nothing is read.
    EXPECT_EQ(GetLaunchParam("x?a=1&pwd=2&c=3", "pwd"), "2");
    EXPECT_EQ(GetLaunchParam("x?a=1&pwd=2", "pwd"), "2");
    EXPECT_EQ(GetLaunchParam("x?pwd=", "pwd"), "");
    EXPECT_EQ(GetLaunchParam("pwd=2", "pwd"), "");  // no query
    EXPECT_EQ(GetLaunchParam("x?newpwd=2", "pwd"), "");
    EXPECT_EQ(GetLaunchParam("x?pwdx=2", "pwd"), "");
}

TEST(LaunchLink, RandomLinesNeverBreakTheParser)
{
    const char* pieces[] = {"join",   "/j/", "login", "?",  "&", "name=", "pwd=", "%",    "%4",   "%zz",
                            "%C3%A9", "=",   "+",     "\"", "1", "23",    "/",    "\xFF", "\xC3", " "};
    // A fixed seed makes every failing line reproducible from run to run.
    std::mt19937 random(20240501);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> byte(1, 255);
    for (int i = 0; i < 100000; ++i) {
        std::string line;
        // Up to twelve pieces per line. When the count left is a multiple of 5, a random byte from
        // 1 to 255 goes in instead, mixing invalid UTF-8 and stray symbols among the keywords.
        for (int n = length(random); n > 0; --n) {
            if (n % 5 == 0)
                line += static_cast<char>(byte(random));
            else
                line += pieces[pick(random)];
        }
        const LaunchLink link = ParseLaunchLink(line);
        // When there is no '?', find returns npos and substr keeps the whole line.
        const std::string beforeQuery = line.substr(0, line.find('?'));
        ASSERT_EQ(link.launched, beforeQuery.find("login") != std::string::npos ||
                                     beforeQuery.find("join") != std::string::npos ||
                                     beforeQuery.find("/j/") != std::string::npos)
            << line;
        // The number is cut from the line, not built, so it must occur in it; an empty number
        // always does.
        ASSERT_NE(line.find(link.meetingNumber), std::string::npos) << line;
        // Any result that is not a join carries no number, name or password.
        if (link.mode != LaunchMode_Join) {
            ASSERT_TRUE(link.meetingNumber.empty() && link.userName.empty() && link.password.empty()) << line;
        }
    }
}

TEST(LaunchLink, MaskingHidesEveryPasswordValueAndNothingElse)
{
    // Every pwd value up to the next '&' becomes ***, an empty one too. Only whole keys after the
    // '?' count, so newpwd and a pwd before the '?' stay as they are.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"talvero://join/1?pwd=secret&name=Ann", "talvero://join/1?pwd=***&name=Ann"},
        {"talvero://join/1?name=Ann&pwd=secret", "talvero://join/1?name=Ann&pwd=***"},
        {"j/1?newpwd=a&pwd=b&pwd=c", "j/1?newpwd=a&pwd=***&pwd=***"},
        {"j/1?pwd=", "j/1?pwd=***"},
        {"talvero://join/1", "talvero://join/1"},
        {"pwd=x?name=y", "pwd=x?name=y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskLaunchPassword(c.in), c.out) << c.in;
}
