/*
 * Starts the installed program as a child process over simulated SDK scenarios and checks its
 * start-up from outside. It checks the splash and then the login window in both languages, the
 * start-up report caught by the HTTPS recorder, and the modules the first page loads. It also
 * checks that a second start quits without a window, and the message boxes shown for a failed SDK
 * init, a failed authentication or an unreadable installation settings file. The scenario file
 * reaches the program through TALVERO_SDK_SCENARIO, boxes are read as "caption|text", and each
 * program run ends with WM_CLOSE to the login window and an expected exit code of 0. A last test
 * checks that sdk.dll loads and that the images lie beside the program.
 */
#include <windows.h>

#include <psapi.h>
#include <wchar.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "E2EHarness.h"
#include "support/ChildProcess.h"
#include "support/HttpsRecorder.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace talvero::test;
using namespace e2e;

namespace {

// {"appid":"rid_iruv","cv":"3.4.0","pf":"6"} and a line feed, in base64.
constexpr char kStartReportTarget[] = "&bu=1&token=eyJhcHBpZCI6InJpZF9pcnV2IiwiY3YiOiIzLjQuMCIsInBmIjoiNiJ9Cg==";

// A scenario that accepts the installation's key and secret, with its events held back.
std::string SlowScenario()
{
    // Used by the start-up test, which must find the splash before the login window replaces it.
    return InstallationScenario("\"eventDelayMs\":1500");
}

void ExpectCentred600x400(HWND window)
{
    const RECT r = WindowRect(window);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
    // Compares the outer window rectangle with the primary screen: on a 1920 by 1080 screen the
    // window must sit at 660, 340.
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 600) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 400) / 2);
}

// The base names of the modules loaded in the program now, lower-cased.
std::vector<std::wstring> LoadedModules(const ChildProcess& app)
{
    // Far more than the program loads.
    std::vector<HMODULE> modules(1024);
    DWORD needed = 0;
    // needed receives the bytes the whole list takes, even when that is more than the buffer
    // holds. A failed call gives an empty list, which the lean test guards against by looking for
    // sdk.dll.
    if (!EnumProcessModulesEx(app.Handle(), modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                              &needed, LIST_MODULES_ALL))
        return {};
    // Cut to the modules actually returned. With 90 modules, needed / sizeof(HMODULE) is 90; with
    // more than 1024, only the first 1024 are kept.
    modules.resize(std::min<size_t>(needed / sizeof(HMODULE), modules.size()));
    std::vector<std::wstring> names;
    for (HMODULE module : modules) {
        wchar_t name[MAX_PATH] = {};
        // Modules whose name cannot be read are left out.
        if (GetModuleBaseNameW(app.Handle(), module, name, MAX_PATH) == 0)
            continue;
        // Lower-cased in place, so lookups can compare with lower-case literals.
        _wcslwr(name);
        names.push_back(name);
    }
    return names;
}

class StartTest : public ProgramTest {
protected:
    // The program from dir over the scenario shows these boxes ("caption|text"), then the login window.
    static void ExpectBoxesThenTheLoginWindow(const std::wstring& dir, const std::string& scenario,
                                              const std::vector<std::wstring>& boxes)
    {
        ChildProcess program;
        ASSERT_TRUE(
            program.Start(dir + L"\\Talvero.exe", L"", {{L"TALVERO_SDK_SCENARIO", WriteScenario(dir, scenario)}}));
        // The answered boxes must equal the expected list in number and in order.
        EXPECT_EQ(AnswerMessageBoxes(program, boxes.size()), boxes);
        HWND window = WaitForLoginWindow(program);
        ASSERT_NE(window, nullptr);
        // Closing the login window must end the program with exit code 0 within 15 seconds.
        PostMessageW(window, WM_CLOSE, 0, 0);
        DWORD code = 1;
        ASSERT_TRUE(program.WaitForExit(15000, &code));
        EXPECT_EQ(code, 0u);
    }
};

}  // namespace

TEST_F(StartTest, StartUpShowsTheSplashThenTheFirstPageInBothLanguages)
{
    struct Case {
        const wchar_t* languageId;
        const wchar_t* title;
        const wchar_t* shot;
    };
    // Language 2 is expected with the English title and language 1 with the Chinese one; each case
    // gets its own installation directory.
    for (const Case& c :
         {Case{L"2", L"Talvero", L"e2e-splash-en.png"}, Case{L"1", L"鹭汀·云会议", L"e2e-splash-zh.png"}}) {
        SCOPED_TRACE(Utf8(c.title));
        // Cleared for each case, so that front() is this start's report.
        recorder.ClearRequests();
        WriteLanguage(c.languageId);
        const std::wstring dir = MakeInstallation(std::wstring(L"start-") + c.languageId);
        ChildProcess app;
        ASSERT_TRUE(
            app.Start(dir + L"\\Talvero.exe", L"", {{L"TALVERO_SDK_SCENARIO", WriteScenario(dir, SlowScenario())}}));

        // The first visible top-level window of the program's window class is the splash, which
        // must not be the login window.
        WindowQuery q;
        q.className = kWindowClass;
        q.processId = app.Id();
        q.visibleOnly = true;
        HWND splash = WaitForTopLevelWindow(q, 30000);
        ASSERT_NE(splash, nullptr);
        EXPECT_FALSE(IsLoginWindow(splash));
        EXPECT_EQ(WindowText(splash), c.title);
        // The splash has no caption bar.
        EXPECT_EQ(WindowStyle(splash) & WS_CAPTION, 0);
        ExpectCentred600x400(splash);
        EXPECT_FALSE(SaveWindowScreenshot(splash, c.shot).empty());

        HWND login = WaitForLoginWindow(app);
        ASSERT_NE(login, nullptr);
        EXPECT_FALSE(IsWindowVisible(splash));
        EXPECT_EQ(WindowText(login), c.title);
        ExpectCentred600x400(login);

        // One start-up report, sent before the loop began.
        ASSERT_TRUE(recorder.WaitForRequests(1, 10000));
        const std::string target = recorder.Requests().front().target;
        ASSERT_EQ(target.rfind("/msdk.gif?k=289004&id=", 0), 0u) << target;
        // The prefix is 22 characters long, so the id is the 32 characters after it. The s
        // parameter must repeat the same id before the fixed tail.
        const std::string id = target.substr(22, 32);
        EXPECT_EQ(target, "/msdk.gif?k=289004&id=" + id + "&s=" + id + kStartReportTarget);

        PostMessageW(login, WM_CLOSE, 0, 0);
        DWORD code = 1;
        ASSERT_TRUE(app.WaitForExit(15000, &code));
        EXPECT_EQ(code, 0u);
    }
}

// What the first page does without, and every start would otherwise map and
// set up: the common controls (loaded with the first tooltip or calendar),
// the common dialogs (with the first file dialog) and the print spooler that
// they bring along.
TEST_F(StartTest, TheFirstPageComesWithoutTheCommonControlsAndDialogs)
{
    WriteLanguage(L"2");
    ChildProcess app;
    ASSERT_TRUE(app.Start(MakeInstallation(L"lean") + L"\\Talvero.exe"));
    HWND login = WaitForLoginWindow(app);
    ASSERT_NE(login, nullptr);
    const std::vector<std::wstring> loaded = LoadedModules(app);
    // The list is the program's own.
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), L"sdk.dll"), loaded.end());
    // None of these may be loaded while the first page shows.
    for (const wchar_t* name : {L"comctl32.dll", L"comdlg32.dll", L"winspool.drv"})
        EXPECT_EQ(std::find(loaded.begin(), loaded.end(), name), loaded.end()) << Utf8(name);

    PostMessageW(login, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(app.WaitForExit(15000, &code));
    EXPECT_EQ(code, 0u);
}

TEST_F(StartTest, ASecondStartQuitsWithoutAWindowAndStillReports)
{
    WriteLanguage(L"2");
    const std::wstring dir = MakeInstallation(L"second");
    ChildProcess first;
    ASSERT_TRUE(first.Start(dir + L"\\Talvero.exe"));
    HWND login = WaitForLoginWindow(first);
    ASSERT_NE(login, nullptr);

    ChildProcess second;
    ASSERT_TRUE(second.Start(dir + L"\\Talvero.exe"));
    bool sawWindow = false;
    PumpUntil(
        [&] {
            // A window of the second start seen while polling stays counted, even if it closes
            // before the process quits.
            sawWindow = sawWindow || !WindowsOf(second).empty();
            return !second.Running();
        },
        20000, "the second start to quit");
    DWORD code = 1;
    // The second process has already quit, so a short wait is enough to fetch its exit code.
    ASSERT_TRUE(second.WaitForExit(1000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(sawWindow);
    // The first start's login window stays shown.
    EXPECT_TRUE(IsWindowVisible(login));
    // Both starts send the start-up report, so two requests must arrive.
    ASSERT_TRUE(recorder.WaitForRequests(2, 10000));
    for (const HttpsRecorder::Request& request : recorder.Requests())
        EXPECT_EQ(request.target.rfind("/msdk.gif?k=289004&", 0), 0u) << request.target;

    PostMessageW(login, WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.WaitForExit(15000, &code));
    EXPECT_EQ(code, 0u);
}

TEST_F(StartTest, FailedInitAndFailedAuthShowTheirBoxesThenTheLoginWindow)
{
    WriteLanguage(L"2");
    struct Case {
        const char* name;
        std::string scenario;
        std::vector<std::wstring> boxes;
    };
    // An appKey given as a number fails SDK init with two boxes. A key and secret other than the
    // installation's fail authentication with one box.
    const Case cases[] = {
        {"init", "{\"appKey\": 12}", {L"Talvero|Init SDK Failed-14", L"Talvero|Init SDK Failed"}},
        {"auth", "{\"appKey\":\"another\",\"appSecret\":\"another\"}", {L"Talvero|AppKey or Appsecret is Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectBoxesThenTheLoginWindow(MakeInstallation(Wide(c.name)), c.scenario, c.boxes);
    }
}

TEST_F(StartTest, AMissingEmptyOrTruncatedInstallationFileIsNamedAndTheLoginWindowFollows)
{
    std::ifstream built((BinDir() + L"\\Talvero.ini").c_str(), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
    // The built settings file must hold AppSecret=, because the truncated case cuts the file
    // there.
    ASSERT_NE(whole.find("AppSecret="), std::string::npos);
    struct Case {
        const char* name;
        const wchar_t* languageId;
        std::optional<std::string> content;  // none: no file
        const wchar_t* box;
    };
    // AppSecret= is 10 characters long, so cutting 20 after its start leaves 10 characters of the
    // secret's value.
    const Case cases[] = {
        {"missing", L"2", std::nullopt, L"Talvero|Could not read the installation settings file:\n"},
        {"empty", L"1", "", L"鹭汀·云会议|无法读取安装设置文件：\n"},
        // Cut in the middle of the secret.
        {"truncated", L"2", whole.substr(0, whole.find("AppSecret=") + 20),
         L"Talvero|Could not read the installation settings file:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLanguage(c.languageId);
        const std::wstring dir = MakeInstallation(Wide(std::string("ini-") + c.name));
        const std::wstring file = dir + L"\\Talvero.ini";
        // Each installation's copy is deleted first. The missing case leaves it that way, and the
        // others write their content back.
        ASSERT_TRUE(DeleteFileW(file.c_str()));
        if (c.content)
            std::ofstream(file.c_str(), std::ios::binary) << *c.content;
        // The expected box is the message followed by the full path of the file.
        ExpectBoxesThenTheLoginWindow(dir, InstallationScenario(), {c.box + file});
    }
}

TEST(Installation, HoldsSdkDllAndTheImagesBesideTheProgram)
{
    // Loading sdk.dll from the build directory also needs its own imports to resolve; on failure
    // the error code is reported.
    HMODULE sdk = LoadLibraryW((BinDir() + L"\\sdk.dll").c_str());
    EXPECT_NE(sdk, nullptr) << "sdk.dll does not load (error " << GetLastError() << ")";
    if (sdk)
        FreeLibrary(sdk);
    for (const wchar_t* name : {L"system_notification_icon.png", L"check.png", L"no_checkout.png"})
        EXPECT_NE(GetFileAttributesW((BinDir() + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES) << Utf8(name);
}
