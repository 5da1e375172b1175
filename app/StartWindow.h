#pragma once

#include <windows.h>

namespace talvero {

// Shows the program's start window, centred at 600 x 400, and runs the message
// loop until it is closed. Returns the process exit code.
int RunStartWindow(HINSTANCE instance, const char* commandLine);

}  // namespace talvero
