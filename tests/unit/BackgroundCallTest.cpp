#include <windows.h>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include <platform/ScopedHandle.h>

#include "common/BackgroundCall.h"

namespace {

constexpr wchar_t kClass[] = L"TalveroBackgroundCallTestWindow";
constexpr UINT kAskMessage = WM_APP + 7;

LRESULT CALLBACK AnswerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == kAskMessage ? 42 : DefWindowProcW(hwnd, message, wParam, lParam);
}

// A hidden window of this thread that answers kAskMessage with 42.
HWND MakeAnsweringWindow()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = AnswerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
    return CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

}  // namespace

TEST(BackgroundCall, GivesTheCallsResultOnceItIsOverAndFalseWithoutACall)
{
    CBackgroundCall none;
    EXPECT_FALSE(none.Wait());

    CBackgroundCall call;
    std::atomic<DWORD> thread{0};
    call.Start([&] {
        Sleep(50);  // a call that lasts: Wait has to wait for it
        thread = GetCurrentThreadId();
        return true;
    });
    EXPECT_TRUE(call.Wait());
    EXPECT_NE(thread.load(), 0u);
    EXPECT_NE(thread.load(), GetCurrentThreadId());
    // The result stays; a new start replaces it.
    EXPECT_TRUE(call.Wait());
    call.Start([] { return false; });
    EXPECT_FALSE(call.Wait());
}

TEST(BackgroundCall, AnswersWhatTheCallSendsToTheWaitingThreadsWindows)
{
    const HWND window = MakeAnsweringWindow();
    ASSERT_NE(window, nullptr);
    // A posted message waits for the loop, untouched by the wait.
    PostMessageW(window, WM_APP + 8, 0, 0);

    CBackgroundCall call;
    call.Start([window] {
        DWORD_PTR answer = 0;
        return SendMessageTimeoutW(window, kAskMessage, 0, 0, SMTO_NORMAL, 10000, &answer) && answer == 42;
    });
    EXPECT_TRUE(call.Wait());
    MSG msg{};
    EXPECT_TRUE(PeekMessageW(&msg, window, WM_APP + 8, WM_APP + 8, PM_REMOVE));
    DestroyWindow(window);
}

TEST(BackgroundCall, AWaitWithALimitGivesUpAndALeftCallEndsOnItsOwnWithWhatItHolds)
{
    auto release = std::make_shared<ScopedKernelHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    auto ended = std::make_shared<std::atomic<bool>>(false);
    CBackgroundCall call;
    call.Start([release, ended] {
        WaitForSingleObject(release->Get(), INFINITE);
        *ended = true;
        return true;
    });
    EXPECT_FALSE(call.WaitFor(50));
    EXPECT_FALSE(call.IsOver());
    call.Leave();
    EXPECT_TRUE(call.IsOver());
    EXPECT_FALSE(call.Wait()) << "a left call has no result";
    SetEvent(release->Get());
    release.reset();  // the thread holds its own
    const ULONGLONG start = GetTickCount64();
    while (!*ended && GetTickCount64() - start < 5000)
        Sleep(10);
    EXPECT_TRUE(*ended);
}

TEST(BackgroundCall, AWaitThatDispatchesEndsWithTheCallOrTheLoopOrWhenStopped)
{
    const HWND window = MakeAnsweringWindow();
    ASSERT_NE(window, nullptr);
    auto release = std::make_shared<ScopedKernelHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    auto waitForRelease = [release] { return WaitForSingleObject(release->Get(), 10000) == WAIT_OBJECT_0; };

    // A posted message is dispatched while the call runs; the call's end ends the wait.
    CBackgroundCall call;
    call.Start(waitForRelease);
    PostMessageW(window, WM_APP + 9, 0, 0);
    int seen = 0;
    EXPECT_TRUE(call.WaitDispatching([&] {
        if (++seen == 1)
            SetEvent(release->Get());
        return false;
    }));
    EXPECT_GE(seen, 1);
    EXPECT_TRUE(call.Wait());

    // WM_QUIT ends the wait and is there again for the loops further out.
    ResetEvent(release->Get());
    call.Start(waitForRelease);
    PostQuitMessage(3);
    EXPECT_FALSE(call.WaitDispatching(nullptr));
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 3u);

    // So does stopped() after a message.
    PostMessageW(window, WM_APP + 9, 0, 0);
    EXPECT_FALSE(call.WaitDispatching([] { return true; }));
    call.Leave();
    SetEvent(release->Get());
    DestroyWindow(window);
}
