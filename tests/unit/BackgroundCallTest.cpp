#include <windows.h>

#include <atomic>

#include <gtest/gtest.h>

#include "common/BackgroundCall.h"

namespace {

constexpr wchar_t kClass[] = L"TalveroBackgroundCallTestWindow";
constexpr UINT kAskMessage = WM_APP + 7;

LRESULT CALLBACK AnswerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == kAskMessage ? 42 : DefWindowProcW(hwnd, message, wParam, lParam);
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
    WNDCLASSW wc{};
    wc.lpfnWndProc = AnswerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
    const HWND window =
        CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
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
