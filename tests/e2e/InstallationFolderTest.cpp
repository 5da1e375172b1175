// Talvero.exe installed in a folder whose name holds a space and letters
// outside the system's ANSI code page, run by a user whose per-user folder is
// so named: the program finds its settings, its language and the SDK beside
// it, and the log written there can be read.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include <gtest/gtest.h>

#include "E2EHarness.h"
#include "resources/ResourceIds.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace talvero::test;
using namespace e2e;

namespace {

// A space, two letters of the Western code page and one that only the Chinese
// ones hold: no single ANSI code page can name the folder.
constexpr wchar_t kFolderName[] = L"Talvero \u00dcn\u00ef \u9e6d";

bool FitsTheAnsiCodePage(const std::wstring& text)
{
    BOOL lost = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &lost);
    return !lost;
}

std::wstring RoamingAppData()
{
    wchar_t folder[MAX_PATH] = {};
    EXPECT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder)));
    return folder;
}

// The scenario's texts are JSON strings.
std::string JsonPath(const std::wstring& path)
{
    std::string escaped;
    for (char c : Utf8(path))
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return escaped;
}

class InstallationFolder : public ProgramTest {};

}  // namespace

TEST_F(InstallationFolder, AFolderAndAUserNamedOutsideTheCodePageKeepTheSettingsTheLanguageAndTheLog)
{
    // The Wine user, and so the per-user folder, is named by the ctest entry
    // e2e_tests_unicode_user (TALVERO_TEST_USER).
    wchar_t user[64] = {};
    if (GetEnvironmentVariableW(L"TALVERO_TEST_USER", user, 64) == 0)
        GTEST_SKIP() << "runs in the ctest entry whose Wine user has a name outside the code page";
    ASSERT_FALSE(FitsTheAnsiCodePage(RoamingAppData())) << Utf8(RoamingAppData());

    dir = MakeInstallation(kFolderName);
    ASSERT_FALSE(FitsTheAnsiCodePage(dir)) << Utf8(dir);
    // Found beside sdk.dll, and naming the SDK's log in the same folder.
    callLog = dir + L"\\calls \u9e6d.log";
    WriteScenario(dir, InstallationScenario("\"meetings\":[{\"number\":111222333,\"topic\":\"Budget review\"}],"
                                            "\"callLogFile\":\"" +
                                            JsonPath(callLog) + "\""));
    ASSERT_TRUE(MoveFileW((dir + L"\\scenario.json").c_str(), (dir + L"\\sdk-scenario.json").c_str()));
    // Chinese, under an English locale: only the per-user config.ini can say so.
    WriteLanguage(L"1");

    ASSERT_TRUE(
        app.Start(dir + L"\\Talvero.exe", L"", {{L"TALVERO_SDK_SCENARIO", L""}, {L"TALVERO_SDK_CALL_LOG", L""}}));
    login = WaitForLoginWindow(app);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(WindowText(login), L"鹭汀·云会议");
    EXPECT_EQ(ReadLanguage(), L"1");

    // The join needs the SDK authenticated with the installation's own key and secret.
    LoginLayoutMap map(IDR_LAYOUT_LOGIN_ZH);
    UserClick(login, map.CentreOf(L"page_init", L"page_init_join_meeting"));
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_room_id", L"111222333");
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_user_nick", L"Ann Lee");
    UserClick(login, map.CentreOf(L"meeting_join_page", L"meeting_join_page_to_meeting"));
    const HWND meeting = WaitForVisibleWindowOf(app, L"TalveroSimMeetingWindow");
    ASSERT_NE(meeting, nullptr);

    // Only the scenario beside sdk.dll names this log.
    ASSERT_FALSE(CallLogUtf8Lines(callLog).empty()) << "nothing in " << Utf8(callLog);
    EXPECT_GE(CallLogCount(callLog, "Authenticate"), 1u);
    EXPECT_EQ(CallLogCount(callLog, "Join("), 1u);
}
