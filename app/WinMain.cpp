#include <windows.h>

#include "app/LaunchLink.h"
#include "app/MessageLoop.h"
#include "app/SDKDemoApp.h"
#include "common/InstallSettings.h"
#include "common/ReportsInFlight.h"
#include "common/UsageReport.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
    CSDKDemoApp app;
    // The narrow command line has been through the ANSI code page already.
    const std::string launchLine = LaunchLineOf(GetCommandLineW());
    const bool running = app.Run(instance, launchLine.c_str());
    // Sent before the loop, also by a second instance and after a failed SDK
    // start, in the background as every report: a slow report server does
    // not hold the first page. The application waits for it when it goes.
    CReportsInFlight::Send(CInstallSettings::Get().ReportEndpoint(), PingbackEvent_ProgramStart,
                           ReportPayload().Add("pf", "6").Add("appid", "rid_iruv").Add("cv", "3.4.0").Base64());
    if (running)
        RunMessageLoop(app);
    return 0;
}
