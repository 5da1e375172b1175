#include "common/BackgroundCall.h"

void CBackgroundCall::Start(std::function<bool()> call)
{
    Wait();
    result_ = false;
    call_ = std::move(call);
    if (!call_)
        return;
    thread_.Reset(CreateThread(nullptr, 0, &CBackgroundCall::Run, this, 0, nullptr));
    if (!thread_) {
        result_ = call_();
        call_ = nullptr;
    }
}

bool CBackgroundCall::Wait()
{
    if (thread_) {
        const HANDLE thread = thread_.Get();
        for (;;) {
            const DWORD woken = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE);
            if (woken == WAIT_OBJECT_0 + 1) {
                MSG msg;
                // Answers the sent messages only; posted ones stay for the loop.
                PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
                continue;
            }
            // The thread uses this object: it must be over before the object is.
            if (woken != WAIT_OBJECT_0)
                WaitForSingleObject(thread, INFINITE);
            break;
        }
        thread_.Reset();
        call_ = nullptr;
    }
    return result_;
}

DWORD WINAPI CBackgroundCall::Run(void* self)
{
    auto* call = static_cast<CBackgroundCall*>(self);
    call->result_ = call->call_();
    return 0;
}
