/*
 * Tests the reader of install settings, which takes named values from the [Talvero] section of the
 * .ini file in a given folder. Missing files or keys read as empty strings, and the CustomizedUI
 * flag is true only for the value 1. Get returns one shared object that reads the file placed
 * beside the test program. IsReadable checks whether the file holds a whole section with both key
 * and secret, and FilePath names the file even when it is missing.
 */
#include <windows.h>

#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/InstallSettings.h"
#include "support/TestPaths.h"

using talvero::test::MakeTempDir;

// Every key is written once, on a line ending in \r\n, under the section header.
TEST(InstallSettings, ReadsEverySettingOfTheInstallationFolder)
{
    const std::wstring folder = MakeTempDir(L"install");
    // The unnamed ofstream is destroyed at the end of this statement, so the file is written and
    // closed before the settings object opens it.
    std::ofstream((folder + L"\\Talvero.ini").c_str()) << "[Talvero]\r\n"
                                                          "AppKey=key-1\r\n"
                                                          "AppSecret=secret-2\r\n"
                                                          "WebDomain=https://meeting.talvero.test\r\n"
                                                          "DownloadPage=https://web.talvero.test/download\r\n"
                                                          "ReportEndpoint=https://report.talvero.test/msdk.gif\r\n"
                                                          "ApiDomain=talvero.test\r\n"
                                                          "MainInviteHost=web.talvero.test/meeting\r\n"
                                                          "SecondInviteHost=meeting.talvero.test\r\n"
                                                          "SupportPhone=400-000-0000\r\n"
                                                          "CustomizedUI=1\r\n";
    const CInstallSettings settings(folder);
    EXPECT_EQ(settings.AppKey(), L"key-1");
    EXPECT_EQ(settings.AppSecret(), L"secret-2");
    EXPECT_EQ(settings.WebDomain(), L"https://meeting.talvero.test");
    EXPECT_EQ(settings.DownloadPage(), L"https://web.talvero.test/download");
    EXPECT_EQ(settings.ReportEndpoint(), L"https://report.talvero.test/msdk.gif");
    EXPECT_EQ(settings.ApiDomain(), L"talvero.test");
    EXPECT_EQ(settings.MainInviteHost(), L"web.talvero.test/meeting");
    EXPECT_EQ(settings.SecondInviteHost(), L"meeting.talvero.test");
    EXPECT_EQ(settings.SupportPhone(), L"400-000-0000");
    // The value 1 reads as true.
    EXPECT_TRUE(settings.CustomizedUI());
}

TEST(InstallSettings, AMissingFileOrValueIsEmptyAndLongValuesAreWhole)
{
    // A folder with no file: every string is empty and the flag is false.
    const CInstallSettings none(MakeTempDir(L"install-none"));
    EXPECT_EQ(none.AppKey(), L"");
    EXPECT_EQ(none.ReportEndpoint(), L"");
    EXPECT_FALSE(none.CustomizedUI());

    const std::wstring folder = MakeTempDir(L"install-long");
    // The value is 25 characters of prefix plus 1000, so 1025 in all; it must come back whole.
    const std::string longPage = "https://web.talvero.test/" + std::string(1000, 'p');
    std::ofstream((folder + L"\\Talvero.ini").c_str())
        << "[Talvero]\r\nDownloadPage=" << longPage << "\r\nCustomizedUI=yes\r\n";
    // A trailing backslash on the folder still finds the file.
    const CInstallSettings settings(folder + L"\\");
    EXPECT_EQ(settings.DownloadPage(), std::wstring(longPage.begin(), longPage.end()));
    // Only 1 turns the flag on; yes does not.
    EXPECT_FALSE(settings.CustomizedUI());
}

TEST(InstallSettings, TheBuildWritesTheSettingsBesideTheProgram)
{
    // Get hands out one object, the same on each call.
    const CInstallSettings& settings = CInstallSettings::Get();
    EXPECT_EQ(&settings, &CInstallSettings::Get());
    // The build's key and secret are 36 characters each, the same length as the ones written in
    // the readability cases.
    EXPECT_EQ(settings.AppKey().size(), 36u);
    EXPECT_EQ(settings.AppSecret().size(), 36u);
    EXPECT_TRUE(settings.ReportEndpoint().starts_with(L"https://"));
    EXPECT_TRUE(settings.ReportEndpoint().ends_with(L"/msdk.gif"));
    EXPECT_FALSE(settings.ApiDomain().empty());
    EXPECT_FALSE(settings.CustomizedUI());
}

TEST(InstallSettings, AMissingEmptyOrTruncatedFileIsNotReadableAndNamesItself)
{
    // Each is 36 characters long, like the build's own key and secret.
    const std::string key = "eCnWJHOY6UF2EkNqdM5QdDG2tXKAU6ucPQ0B";
    const std::string secret = "KBd8RsxqQRwUZ9GQCDFhvoPwSf1CPExnb6wg";
    const std::string whole =
        "[Talvero]\r\nAppKey=" + key + "\r\nAppSecret=" + secret + "\r\nWebDomain=https://x.test\r\n";
    const struct {
        const char* name;
        std::optional<std::string> content;  // none: no file
        bool readable;
    } cases[] = {
        {"missing", std::nullopt, false},
        {"empty", "", false},
        {"whole", whole, true},
        {"cut in the secret", whole.substr(0, whole.find("AppSecret=") + 20), false},
        {"cut before the secret", whole.substr(0, whole.find("AppSecret=")), false},
        {"cut after the secret", whole.substr(0, whole.find("\r\nWebDomain")), true},
        {"no section", "AppKey=" + key + "\r\nAppSecret=" + secret + "\r\n", false},
    };
    // Numbers the temporary folders so that each case gets a new one.
    int folders = 0;
    for (const auto& c : cases) {
        // A folder of its own each: the system may keep a file it read before.
        const std::wstring folder = MakeTempDir(L"install-readable-" + std::to_wstring(++folders));
        // For the missing case no file is written at all.
        if (c.content)
            std::ofstream((folder + L"\\Talvero.ini").c_str(), std::ios::binary) << *c.content;
        const CInstallSettings settings(folder);
        EXPECT_EQ(settings.IsReadable(), c.readable) << c.name;
        // The path is the folder plus the file name, even when no file exists there.
        EXPECT_EQ(settings.FilePath(), folder + L"\\Talvero.ini") << c.name;
    }
    // The file written by the build passes the same check.
    EXPECT_TRUE(CInstallSettings::Get().IsReadable()) << "the build's own file";
}
