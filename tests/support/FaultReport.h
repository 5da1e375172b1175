#pragma once

#include <cstddef>

namespace talvero::test {

// A test executable names where it failed when it faults (FaultReport.cpp,
// linked into each of them by talvero_add_test, installs the handlers before
// main): an access violation or another processor fault in the executable or
// a DLL beside it, or any exception nobody handles, prints a report to the
// standard error (the exception and its address, the GoogleTest test that
// ran, the stack as module+offset with function names, an addr2line command
// line for file and line) and ends the process with the exception's code, so
// that ctest reports the entry failed.

// Prints a report headed by `what` with the calling thread's stack and ends
// the process with `code`. The stack starts at the frame that returns to
// `from` (the caller of operator delete, say), or, when from is null or not
// on the stack, at the caller. Makes no use of operator new: the heap may be
// what failed.
[[noreturn]] void ReportFaultAndEnd(unsigned long code, const char* what, const void* from);

// "window_tests.exe+0x1a2b3 Namespace::Function()+0x1c" for the call that
// returns to `returnAddress`: where a block was made and freed.
void DescribeCodeAddress(const void* returnAddress, char* out, size_t size);

}  // namespace talvero::test
