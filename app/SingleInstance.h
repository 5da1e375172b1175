#pragma once

#include <windows.h>

#include <functional>

#include <platform/ScopedHandle.h>

// The waits of the single-instance test at start. They give an instance that
// is just ending the time to go, so that a start right after it runs instead
// of quitting as a second instance. The program keeps these values;
// in-process tests of other behaviour pass zero for both.
struct SingleInstanceWaits {
    DWORD beforeCheckMs = 1000;   // every start
    DWORD stillRunningMs = 3000;  // when the mutex already exists
};

// True when another instance of the program is running. Every start first
// waits (a second as shipped); a mutex that still exists gets the second wait
// (three seconds) to go. The mutex this start made is handed to held.
// duringFirstWait runs at the start of the first wait, whose time it takes
// (the check is never made sooner).
bool IsAnotherInstanceRunning(ScopedKernelHandle& held, SingleInstanceWaits waits = {},
                              const std::function<void()>& duringFirstWait = nullptr);
