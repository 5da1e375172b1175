#include <windows.h>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace talvero::test;

TEST(Start, TalveroShowsItsWindowCentredAndQuitsWhenItIsClosed)
{
    ChildProcess app;
    ASSERT_TRUE(app.Start(BinDir() + L"\\Talvero.exe"));
    WindowQuery q;
    q.className = L"dEDODazoVI";
    q.processId = app.Id();
    q.visibleOnly = true;
    HWND window = WaitForTopLevelWindow(q, 30000);
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(WindowText(window), L"Talvero");
    const RECT r = WindowRect(window);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 600) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 400) / 2);
    EXPECT_FALSE(SaveWindowScreenshot(window, L"e2e-start.png").empty());

    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(app.WaitForExit(10000, &code));
    EXPECT_EQ(code, 0u);
}

TEST(Start, TheInstallationHoldsSdkDllAndTheImagesBesideTheProgram)
{
    HMODULE sdk = LoadLibraryW((BinDir() + L"\\sdk.dll").c_str());
    EXPECT_NE(sdk, nullptr) << "sdk.dll does not load (error " << GetLastError() << ")";
    if (sdk)
        FreeLibrary(sdk);
    for (const wchar_t* name : {L"system_notification_icon.png", L"check.png", L"no_checkout.png"})
        EXPECT_NE(GetFileAttributesW((BinDir() + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES) << Utf8(name);
}
