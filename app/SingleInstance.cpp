/*
 * Decides at start whether an earlier instance still runs by whether a named mutex already exists,
 * and gives the running instance's mutex to the caller to hold.
 */
#include "app/SingleInstance.h"

bool IsAnotherInstanceRunning(ScopedKernelHandle& held, SingleInstanceWaits waits,
                              const std::function<void()>& duringFirstWait)
{
    constexpr wchar_t kMutexName[] = L"Talvero";
    const ULONGLONG waitBegan = GetTickCount64();
    if (duringFirstWait)
        duringFirstWait();
    // The callback's time counts toward the first wait: with beforeCheckMs 1000 and a callback of
    // 300 ms, the sleep is 700 ms; a longer callback means no sleep.
    const ULONGLONG spent = GetTickCount64() - waitBegan;
    if (spent < waits.beforeCheckMs)
        Sleep(static_cast<DWORD>(waits.beforeCheckMs - spent));
    SetLastError(ERROR_SUCCESS);
    ScopedKernelHandle first(CreateMutexW(nullptr, FALSE, kMutexName));
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        held = std::move(first);
        return false;
    }
    // Our own handle is closed first, or it alone would keep the mutex alive and the second check
    // would always find it.
    first.Reset();
    Sleep(waits.stillRunningMs);
    SetLastError(ERROR_SUCCESS);
    ScopedKernelHandle second(CreateMutexW(nullptr, FALSE, kMutexName));
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        held = std::move(second);
        return false;
    }
    return true;
}
