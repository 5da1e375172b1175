/*
 * Provides the window tests' shared helpers and the AppTest fixture. FindCall searches the
 * simulator's call log by prefix, UseLanguage writes the language setting before an application
 * object reads it, and WindowRefusal installs a thread-local CBT hook that blocks creation of
 * windows with a given title. WindowRefusal keeps that title in a function-local static which the
 * static hook procedure reads, so a second live refusal would replace the first one's title. The
 * fixture cleans up the SDK wrapper and resets the simulator before and after every test. TearDown
 * destroys the login and start-up windows before it releases the application object.
 */
#include "AppHarness.h"

#include <cwchar>

#include <zovider/sim_control.h>

#include "app/Configuration.h"
#include "login/SDKInitAuthUIMgr.h"
#include "login/SDKLoginUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/CustomizedSdk.h"
#include "support/PumpUntil.h"
#include "support/SimSettle.h"

using namespace talvero::test;

int FindCall(const std::vector<std::wstring>& log, const std::wstring& prefix, int from)
{
    // A linear scan from from; rfind(prefix, 0) == 0 is a starts-with test. For the log {"A.x",
    // "B.y"}, prefix "B" and from 0, the result is 1; a from at or past the end gives -1.
    for (int i = from; i < static_cast<int>(log.size()); ++i) {
        if (log[i].rfind(prefix, 0) == 0)
            return i;
    }
    return -1;
}

void UseLanguage(UILanguage language)
{
    // "2" means English; any other language writes "1".
    ASSERT_TRUE(WriteLanguageID(GetConfigFilePath(), language == UILanguage_English ? L"2" : L"1"));
}

WindowRefusal::WindowRefusal(std::wstring title)
{
    Title() = std::move(title);
    // The hook covers only this thread's windows; if it cannot be installed, hook_ stays null and
    // IsHooked reports false.
    hook_ = SetWindowsHookExW(WH_CBT, &Refuse, nullptr, GetCurrentThreadId());
}

WindowRefusal::~WindowRefusal()
{
    UnhookWindowsHookEx(hook_);
    Title().clear();
}

std::wstring& WindowRefusal::Title()
{
    static std::wstring title;
    return title;
}

LRESULT CALLBACK WindowRefusal::Refuse(int code, WPARAM wParam, LPARAM lParam)
{
    // Returning 1 for HCBT_CREATEWND stops the window being made. The dialog class may arrive as
    // an atom, compared by pointer, or as the string "#32770", and IS_INTRESOURCE keeps atoms from
    // being read as strings.
    if (code == HCBT_CREATEWND && !Title().empty()) {
        const CREATESTRUCTW& made = *reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
        // The box that says so may carry the title as its caption: it is made.
        const bool messageBox = made.lpszClass == WC_DIALOG ||
                                (!IS_INTRESOURCE(made.lpszClass) && std::wcscmp(made.lpszClass, L"#32770") == 0);
        if (!messageBox && made.lpszName && !IS_INTRESOURCE(made.lpszName) && Title() == made.lpszName)
            return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool InitCustomizedSdk()
{
    const char* failed =
        StartCustomizedSdk(SDKInterfaceWrap::GetInst(), L"https://meeting.talvero.test", [](AuthWaiter& waiter) {
            // Waits up to 5000 ms for any authentication result to arrive.
            return PumpUntil([&] { return !waiter.results.empty(); }, 5000, "the auth result");
        });
    if (failed)
        ADD_FAILURE() << "the customised-UI SDK failed at: " << failed;
    return failed == nullptr;
}

void AppTest::SetUp()
{
    SDKInterfaceWrap::GetInst().Cleanup();
    ZOVIDER::SimReset();
    ForgetQuit();
}

void AppTest::TearDown()
{
    if (app) {
        // The objects go with the application; their native windows go first.
        for (HWND hwnd : {LoginHwnd(), StartupHwnd()}) {
            if (hwnd)
                DestroyWindow(hwnd);
        }
        app.reset();
    }
    SDKInterfaceWrap::GetInst().Cleanup();
    ZOVIDER::SimReset();
    // Processes whatever the cleanup posted before the next test starts.
    PumpUntilSettled();
    ForgetQuit();
}

void AppTest::Start(UILanguage language, const char* commandLine, bool waitForLogin)
{
    UseLanguage(language);
    app = std::make_unique<CSDKDemoApp>();
    // No single-instance waits: only one application object runs at a time here.
    ASSERT_TRUE(app->Run(GetModuleHandleW(nullptr), commandLine, SingleInstanceWaits{0, 0}));
    if (!waitForLogin)
        return;
    // Pumps for up to 20 seconds until the login window exists and is visible.
    ASSERT_TRUE(PumpUntil([&] { return LoginHwnd() && IsWindowVisible(LoginHwnd()); }, 20000, "the login window"));
    // The second switch of the start-up's end is posted behind the first.
    PumpUntilSettled();
}

HWND AppTest::LoginHwnd() const
{
    // Null when there is no application object or it has no login window yet.
    return app && app->GetLoginWindow() ? app->GetLoginWindow()->GetHWND() : nullptr;
}

HWND AppTest::StartupHwnd() const
{
    return app && app->GetStartupWindow() ? app->GetStartupWindow()->GetHWND() : nullptr;
}
