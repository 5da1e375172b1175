#include <windows.h>

#include "app/SDKDemoApp.h"
#include "common/WebApiHelper.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
    CSDKDemoApp app;
    const bool running = app.Run(instance, commandLine);
    // Sent before the loop, also by a second instance and after a failed SDK start.
    CWebApiHelper().SendPingback(
        PingbackEvent_ProgramStart,
        ReportPayload().Add("pf", "6").Add("appid", "rid_iruv").Add("cv", "3.4.0").Base64());
    if (running)
        RunMessageLoop(app);
    return 0;
}
