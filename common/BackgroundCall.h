#pragma once

#include <windows.h>

#include <functional>

#include <platform/ScopedHandle.h>

// One call that runs on a thread of its own, so that the user interface does
// not wait for a service that answers in its own time (the shell's
// notification area, a report server) before it shows a page. Whoever needs
// the call's result waits for it; the object waits for it when it goes.
class CBackgroundCall {
public:
    CBackgroundCall() = default;
    ~CBackgroundCall() { Wait(); }
    CBackgroundCall(const CBackgroundCall&) = delete;
    CBackgroundCall& operator=(const CBackgroundCall&) = delete;

    // Starts the call (after waiting for one started before). Without a
    // thread it runs here and now, as it would without this object.
    void Start(std::function<bool()> call);
    // The call's result once it is over; false when none was started. While
    // it waits, messages sent to this thread's windows are answered, so a
    // call that sends to them cannot hang the two threads on each other.
    bool Wait();

private:
    static DWORD WINAPI Run(void* self);

    std::function<bool()> call_;
    ScopedKernelHandle thread_;
    // Written by the call's thread before it ends, read only after it ended.
    bool result_ = false;
};
