/*
 * Tests of the UI language kept in an ini-style config file: how a system LANGID maps to a UI
 * language, how a stored LanguageID is kept or replaced at start, how a file that reads back badly
 * after a write is moved aside as ".unreadable" and made anew, how a missing folder is created,
 * how a read-only file behaves, and where the file lives. Each case writes its bytes into its own
 * folder from MakeTempDir, then calls ChooseLanguageAtStart, WriteLanguageID and ReadLanguageID on
 * that path.
 */
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Configuration.h"
#include "support/TestPaths.h"

using talvero::test::MakeTempDir;

namespace {

constexpr LANGID kEnglishUS = 1033;
constexpr LANGID kChinesePRC = 2052;
constexpr LANGID kGerman = 1031;

void WriteFile(const std::wstring& path, const std::string& content)
{
    // Binary mode with truncation writes exactly the given bytes, with no newline translation and
    // nothing left from an earlier content.
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ReadFile(const std::wstring& path)
{
    // The file is read whole in binary so it can be compared byte for byte.
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(Configuration, TheSystemLanguageGivesEnglishOnlyForUnitedStatesEnglish)
{
    // Only 1033 maps to English. Every other LANGID, English ones such as 2057 included, gives
    // Chinese.
    EXPECT_EQ(LanguageForSystem(kEnglishUS), UILanguage_English);
    EXPECT_EQ(LanguageForSystem(kChinesePRC), UILanguage_Chinese);
    EXPECT_EQ(LanguageForSystem(kGerman), UILanguage_Chinese);
    EXPECT_EQ(LanguageForSystem(2057), UILanguage_Chinese);  // English, United Kingdom
}

TEST(Configuration, AStoredLanguageIsKeptAndAnythingElseIsReplacedByTheSystemLanguage)
{
    // A stored 1 is kept as Chinese and a stored 2 as English, whatever the system says. Any other
    // value, an empty value, a missing section, garbage or a missing file is replaced by the
    // system's choice and written back: 2 for US English, 1 for any other system.
    const struct {
        const char* content;  // nullptr: no file
        LANGID system;
        UILanguage expected;
        int storedAfter;
    } cases[] = {
        {"[Service]\r\nLanguageID=1\r\n", kEnglishUS, UILanguage_Chinese, 1},
        {"[Service]\r\nLanguageID=2\r\n", kChinesePRC, UILanguage_English, 2},
        {"[Service]\r\nLanguageID=0\r\n", kEnglishUS, UILanguage_English, 2},
        {"[Service]\r\nLanguageID=3\r\n", kEnglishUS, UILanguage_English, 2},
        {"[Service]\r\nLanguageID=abc\r\n", kChinesePRC, UILanguage_Chinese, 1},
        {"[Service]\r\nLanguageID=\r\n", kEnglishUS, UILanguage_English, 2},
        {"[Other]\r\nLanguageID=2\r\n", kGerman, UILanguage_Chinese, 1},
        {"\x01\x02garbage\xFF\r\n=\r\n[\r\n", kEnglishUS, UILanguage_English, 2},
        // Files that the system's own rewrite would make unreadable.
        {" \xFF\xFELanguageID=0\r\n", kEnglishUS, UILanguage_English, 2},
        {"\t \xFF\xFE[Service]\r\nLanguageID=5\r\nSound=on\r\n", kChinesePRC, UILanguage_Chinese, 1},
        {nullptr, kGerman, UILanguage_Chinese, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A counter gives each case a fresh folder, so no case reads an earlier case's file, and
        // the counter also tags failures.
        const std::wstring file = MakeTempDir(L"lang" + std::to_wstring(++n)) + L"\\config.ini";
        if (c.content)
            WriteFile(file, c.content);
        EXPECT_EQ(ChooseLanguageAtStart(file, c.system), c.expected) << n;
        EXPECT_EQ(ReadLanguageID(file), c.storedAfter) << n;
    }
}

TEST(Configuration, AFileTheSystemCannotReadBackAfterWritingIsKeptAsideAndMadeAnew)
{
    const std::wstring file = MakeTempDir(L"unreadable") + L"\\config.ini";
    // These are the same leading bytes as in the case table, which make the file unreadable once
    // the system rewrites it.
    const std::string content = " \xFF\xFE[Service]\r\nLanguageID=0\r\n";
    WriteFile(file, content);
    EXPECT_TRUE(WriteLanguageID(file, L"2"));
    EXPECT_EQ(ReadLanguageID(file), 2);
    // The old content is kept beside the file under the .unreadable suffix instead of being lost.
    EXPECT_NE(GetFileAttributesW((file + L".unreadable").c_str()), INVALID_FILE_ATTRIBUTES);
    // A file that reads back well stays where it is.
    EXPECT_TRUE(WriteLanguageID(file, L"1"));
    EXPECT_EQ(ReadLanguageID(file), 1);
    // The raw bytes are checked too, so the value sits in the file as plain text.
    EXPECT_NE(ReadFile(file).find("LanguageID=1"), std::string::npos);
}

TEST(Configuration, WritingTheLanguageMakesTheMissingFolder)
{
    const std::wstring file = MakeTempDir(L"nofolder") + L"\\ZoviDER\\config.ini";
    // Neither the file nor its subfolder exists before the first call.
    ASSERT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ChooseLanguageAtStart(file, kChinesePRC), UILanguage_Chinese);
    EXPECT_EQ(ReadLanguageID(file), 1);
    // A change is only written: it is read at the next start.
    EXPECT_TRUE(WriteLanguageID(file, L"2"));
    // The 2 written above is what the next start reads, so it gives English even on a Chinese
    // system.
    EXPECT_EQ(ChooseLanguageAtStart(file, kChinesePRC), UILanguage_English);
}

TEST(Configuration, AReadOnlyFileGivesTheDefaultAndStaysAsItWas)
{
    const std::wstring file = MakeTempDir(L"readonly") + L"\\config.ini";
    const std::string content = "[Service]\r\nLanguageID=7\r\n";
    WriteFile(file, content);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    // Wine lets its superuser write read-only files; a handle that shares only
    // reading makes the file unwritable here as the attribute does on Windows.
    HANDLE reader = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The stored 7 is invalid, so the US system gives English. The write-back fails, and the file
    // must keep its exact bytes.
    EXPECT_EQ(ChooseLanguageAtStart(file, kEnglishUS), UILanguage_English);
    EXPECT_FALSE(WriteLanguageID(file, L"1"));
    CloseHandle(reader);
    EXPECT_EQ(ReadFile(file), content);
    // The read-only attribute is removed so that later work on the file is not blocked.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Configuration, TheFileLivesInTheShortFormOfTheRoamingFolder)
{
    const std::wstring folder = GetAppDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    wchar_t shortPath[MAX_PATH];
    ASSERT_GT(GetShortPathNameW(folder.c_str(), shortPath, MAX_PATH), 0u);
    // The folder must exist and equal its own short form, and the config path is built directly
    // from it.
    EXPECT_EQ(folder, shortPath);
    EXPECT_EQ(GetConfigFilePath(), folder + L"\\ZoviDER\\config.ini");
}

TEST(CodePage, TheSystemLanguageOfTheRunPicksTheLanguage)
{
    // The test expects Chinese exactly when the ANSI code page is 936, so the result depends on
    // the machine the test runs on.
    const UILanguage expected = GetACP() == 936 ? UILanguage_Chinese : UILanguage_English;
    EXPECT_EQ(LanguageForSystem(GetSystemDefaultLangID()), expected);
}
