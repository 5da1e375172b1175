#include <windows.h>

#include "app/LaunchLink.h"
#include "app/MessageLoop.h"
#include "app/SDKDemoApp.h"
#include "common/BackgroundCall.h"
#include "common/UsageReport.h"
#include "common/WebApiHelper.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
    CSDKDemoApp app;
    // The narrow command line has been through the ANSI code page already.
    const std::string launchLine = LaunchLineOf(GetCommandLineW());
    const bool running = app.Run(instance, launchLine.c_str());
    // Sent before the loop, also by a second instance and after a failed SDK
    // start; from a thread of its own, so that a slow report server does not
    // hold the first page. The process ends only once it is sent.
    const std::wstring startReport = CWebApiHelper().PingbackAddress(
        PingbackEvent_ProgramStart,
        ReportPayload().Add("pf", "6").Add("appid", "rid_iruv").Add("cv", "3.4.0").Base64());
    CBackgroundCall reporting;
    if (!startReport.empty())
        reporting.Start([startReport] { return CWebApiHelper::SendReport(startReport); });
    if (running)
        RunMessageLoop(app);
    return 0;
}
