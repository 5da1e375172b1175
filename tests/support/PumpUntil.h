#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace talvero::test {

// Runs the calling thread's message loop until done() holds or timeoutMs has
// passed. A timeout fails the current test with "timed out after N ms waiting
// for: <what>" and returns false. done() is checked before the first message,
// so a condition that already holds returns at once.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs, const std::string& what);

// Runs the message loop for ms milliseconds.
void PumpFor(DWORD ms);

// A WM_QUIT that reached one of the loops above: it ends no loop of theirs,
// but is remembered, so that code which quits the program can be tested.
bool QuitReceived();
int QuitExitCode();
void ForgetQuit();

}  // namespace talvero::test
