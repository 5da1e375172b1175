#include "support/PumpUntil.h"

#include <duilib/Window.h>
#include <gtest/gtest.h>

namespace talvero::test {
namespace {

bool g_quit = false;
int g_quitCode = 0;

void DispatchPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            g_quit = true;
            g_quitCode = static_cast<int>(msg.wParam);
            continue;
        }
        TranslateMessage(&msg);
        // As the program's loop: a window replaced while the message is handled is freed after it.
        const DuiLib::HandlerScope handling;
        DispatchMessageW(&msg);
    }
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs, const std::string& what)
{
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (done())
            return true;
        const ULONGLONG elapsed = GetTickCount64() - start;
        if (elapsed >= timeoutMs) {
            ADD_FAILURE() << "timed out after " << timeoutMs << " ms waiting for: " << what;
            return false;
        }
        // Wake on any input or posted message, and at least every 10 ms so that
        // conditions which change without a message are seen too.
        const DWORD left = static_cast<DWORD>(timeoutMs - elapsed);
        MsgWaitForMultipleObjectsEx(0, nullptr, left < 10 ? left : 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        DispatchPending();
    }
}

void PumpFor(DWORD ms)
{
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        DispatchPending();
        const ULONGLONG elapsed = GetTickCount64() - start;
        if (elapsed >= ms)
            return;
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(ms - elapsed), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

bool QuitReceived()
{
    return g_quit;
}
int QuitExitCode()
{
    return g_quitCode;
}
void ForgetQuit()
{
    g_quit = false;
    g_quitCode = 0;
}

}  // namespace talvero::test
