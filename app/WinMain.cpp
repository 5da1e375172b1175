#include <windows.h>

#include "app/StartWindow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
    return talvero::RunStartWindow(instance, commandLine);
}
