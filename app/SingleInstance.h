#pragma once

#include <windows.h>

// The waits of the single-instance test at start. They give an instance that
// is just ending the time to go, so that a start right after it runs instead
// of quitting as a second instance. The program keeps these values;
// in-process tests of other behaviour pass zero for both.
struct SingleInstanceWaits {
    DWORD beforeCheckMs = 1000;   // every start
    DWORD stillRunningMs = 3000;  // when the mutex already exists
};
