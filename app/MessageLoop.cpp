#include "app/MessageLoop.h"

#include <duilib/Window.h>

#include "app/SDKDemoApp.h"

bool IsCaptionTimerMessage(const MSG& msg, UINT_PTR timerId)
{
    return timerId != 0 && msg.message == WM_TIMER && msg.wParam == timerId;
}

void RunMessageLoop(CSDKDemoApp& app)
{
    MSG msg{};
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1 || msg.message == WM_QUIT)
            break;
        if (IsCaptionTimerMessage(msg, app.GetTimerId())) {
            app.UpdateMeetingWindowTitle();
            continue;
        }
        TranslateMessage(&msg);
        // A window replaced while the message is handled (by an SDK event
        // too) is freed once it is over.
        const DuiLib::HandlerScope handling;
        DispatchMessageW(&msg);
    }
}
