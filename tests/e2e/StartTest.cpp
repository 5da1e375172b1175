#include <windows.h>
#include <shlobj.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/HttpsRecorder.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace talvero::test;

namespace {

constexpr wchar_t kWindowClass[] = L"dEDODazoVI";
// {"appid":"rid_iruv","cv":"3.4.0","pf":"6"} and a line feed, in base64.
constexpr char kStartReportTarget[] = "&bu=1&token=eyJhcHBpZCI6InJpZF9pcnV2IiwiY3YiOiIzLjQuMCIsInBmIjoiNiJ9Cg==";

std::wstring InstallationSetting(const wchar_t* key)
{
    wchar_t value[256] = {};
    GetPrivateProfileStringW(L"Talvero", key, L"", value, 256, (BinDir() + L"\\Talvero.ini").c_str());
    return value;
}

// A folder of its own with the program, sdk.dll, the images beside it and a
// Talvero.ini whose usage reports go to the test's HTTPS recorder.
std::wstring MakeInstallation(const std::wstring& tag)
{
    const std::wstring dir = MakeTempDir(tag);
    for (const wchar_t* name : {L"Talvero.exe", L"sdk.dll", L"Talvero.ini", L"system_notification_icon.png",
                                L"check.png", L"no_checkout.png"})
        EXPECT_TRUE(CopyFileW((BinDir() + L"\\" + name).c_str(), (dir + L"\\" + name).c_str(), FALSE)) << Utf8(name);
    WritePrivateProfileStringW(L"Talvero", L"ReportEndpoint", L"https://report.talvero.test/msdk.gif",
                               (dir + L"\\Talvero.ini").c_str());
    return dir;
}

// The per-user configuration file the program reads its language from.
void WriteLanguage(const wchar_t* id)
{
    wchar_t folder[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder)));
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameW(folder, shortPath, MAX_PATH), 0u);
    const std::wstring dir = std::wstring(shortPath) + L"\\ZoviDER";
    CreateDirectoryW(dir.c_str(), nullptr);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Service", L"LanguageID", id, (dir + L"\\config.ini").c_str()));
}

std::wstring WriteScenario(const std::wstring& dir, const std::string& json)
{
    const std::wstring path = dir + L"\\scenario.json";
    std::ofstream(UnixPathOf(path), std::ios::binary) << json;
    return path;
}

// A scenario that accepts the installation's key and secret, with its events held back.
std::string SlowScenario()
{
    return "{\"appKey\":\"" + Utf8(InstallationSetting(L"AppKey")) + "\",\"appSecret\":\"" +
           Utf8(InstallationSetting(L"AppSecret")) + "\",\"eventDelayMs\":1500}";
}

HWND VisibleWindowOf(const ChildProcess& app, const wchar_t* className = kWindowClass)
{
    WindowQuery q;
    q.className = className;
    q.processId = app.Id();
    q.visibleOnly = true;
    return FindTopLevelWindow(q);
}

std::vector<HWND> WindowsOf(const ChildProcess& app)
{
    WindowQuery q;
    q.className = kWindowClass;
    q.processId = app.Id();
    return FindTopLevelWindows(q);
}

void ExpectCentred600x400(HWND window)
{
    const RECT r = WindowRect(window);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 600) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 400) / 2);
}

// The login window has a caption band at its top that drags it; the splash has none.
bool IsLoginWindow(HWND window)
{
    const RECT r = WindowRect(window);
    DWORD_PTR hit = 0;
    SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(r.left + 100, r.top + 10), SMTO_ABORTIFHUNG, 5000, &hit);
    return hit == HTCAPTION;
}

HWND WaitForLoginWindow(const ChildProcess& app)
{
    HWND login = nullptr;
    PumpUntil(
        [&] {
            for (HWND w : WindowsOf(app))
                if (IsWindowVisible(w) && IsLoginWindow(w))
                    login = w;
            return login != nullptr;
        },
        30000, "the login window");
    return login;
}

// The message boxes of the program, in the order they come; each is read and answered with OK.
std::vector<std::wstring> AnswerMessageBoxes(const ChildProcess& app, size_t count)
{
    std::vector<std::wstring> texts;
    while (texts.size() < count) {
        HWND box = nullptr;
        if (!PumpUntil([&] { return (box = VisibleWindowOf(app, L"#32770")) != nullptr; }, 30000, "a message box"))
            break;
        wchar_t text[512] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 512);
        texts.push_back(WindowText(box) + L"|" + text);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        PumpUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000, "the message box to close");
    }
    return texts;
}

class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(recorder.Start(&error)) << error;
        recorder.SetRoutes({{"/msdk.gif", 200, "GIF89a"}});
    }

    HttpsRecorder recorder;
};

}  // namespace

TEST_F(StartTest, StartUpShowsTheSplashThenTheFirstPageInBothLanguages)
{
    struct Case {
        const wchar_t* languageId;
        const wchar_t* title;
        const wchar_t* shot;
    };
    for (const Case& c : {Case{L"2", L"Talvero", L"e2e-splash-en.png"}, Case{L"1", L"鹭汀·云会议", L"e2e-splash-zh.png"}}) {
        SCOPED_TRACE(Utf8(c.title));
        recorder.ClearRequests();
        WriteLanguage(c.languageId);
        const std::wstring dir = MakeInstallation(std::wstring(L"start-") + c.languageId);
        ChildProcess app;
        ASSERT_TRUE(app.Start(dir + L"\\Talvero.exe", L"", {{L"TALVERO_SDK_SCENARIO", WriteScenario(dir, SlowScenario())}}));

        WindowQuery q;
        q.className = kWindowClass;
        q.processId = app.Id();
        q.visibleOnly = true;
        HWND splash = WaitForTopLevelWindow(q, 30000);
        ASSERT_NE(splash, nullptr);
        EXPECT_FALSE(IsLoginWindow(splash));
        EXPECT_EQ(WindowText(splash), c.title);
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
        const std::string id = target.substr(22, 32);
        EXPECT_EQ(target, "/msdk.gif?k=289004&id=" + id + "&s=" + id + kStartReportTarget);

        PostMessageW(login, WM_CLOSE, 0, 0);
        DWORD code = 1;
        ASSERT_TRUE(app.WaitForExit(15000, &code));
        EXPECT_EQ(code, 0u);
    }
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
            sawWindow = sawWindow || !WindowsOf(second).empty();
            return !second.Running();
        },
        20000, "the second start to quit");
    DWORD code = 1;
    ASSERT_TRUE(second.WaitForExit(1000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(sawWindow);
    EXPECT_TRUE(IsWindowVisible(login));
    ASSERT_TRUE(recorder.WaitForRequests(2, 10000));
    for (const HttpsRecorder::Request& request : recorder.Requests())
        EXPECT_EQ(request.target.rfind("/msdk.gif?k=289004&", 0), 0u) << request.target;

    PostMessageW(login, WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.WaitForExit(15000, &code));
}

TEST_F(StartTest, FailedInitAndFailedAuthShowTheirBoxesThenTheLoginWindow)
{
    WriteLanguage(L"2");
    struct Case {
        const char* name;
        std::string scenario;
        std::vector<std::wstring> boxes;
    };
    const Case cases[] = {
        {"init", "{\"appKey\": 12}", {L"Talvero|Init SDK Failed-14", L"Talvero|Init SDK Failed"}},
        {"auth", "{\"appKey\":\"another\",\"appSecret\":\"another\"}", {L"Talvero|AppKey or Appsecret is Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring dir = MakeInstallation(Wide(c.name));
        ChildProcess app;
        ASSERT_TRUE(app.Start(dir + L"\\Talvero.exe", L"", {{L"TALVERO_SDK_SCENARIO", WriteScenario(dir, c.scenario)}}));
        EXPECT_EQ(AnswerMessageBoxes(app, c.boxes.size()), c.boxes);
        HWND login = WaitForLoginWindow(app);
        ASSERT_NE(login, nullptr);
        PostMessageW(login, WM_CLOSE, 0, 0);
        DWORD code = 1;
        ASSERT_TRUE(app.WaitForExit(15000, &code));
        EXPECT_EQ(code, 0u);
    }
}

TEST(Installation, HoldsSdkDllAndTheImagesBesideTheProgram)
{
    HMODULE sdk = LoadLibraryW((BinDir() + L"\\sdk.dll").c_str());
    EXPECT_NE(sdk, nullptr) << "sdk.dll does not load (error " << GetLastError() << ")";
    if (sdk)
        FreeLibrary(sdk);
    for (const wchar_t* name : {L"system_notification_icon.png", L"check.png", L"no_checkout.png"})
        EXPECT_NE(GetFileAttributesW((BinDir() + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES) << Utf8(name);
}
