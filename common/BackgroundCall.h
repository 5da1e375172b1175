#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include <platform/ScopedHandle.h>

// One call that runs on a thread of its own, so that the user interface does
// not wait for a service that answers in its own time (the shell's
// notification area, a report server) before it shows a page. Whoever needs
// the call's result waits for it; the object waits for it when it goes,
// unless it was left.
class CBackgroundCall {
public:
    CBackgroundCall() = default;
    ~CBackgroundCall() { Wait(); }
    CBackgroundCall(const CBackgroundCall&) = delete;
    CBackgroundCall& operator=(const CBackgroundCall&) = delete;

    // Starts the call (after waiting for one started before). Without a
    // thread it runs here and now, as it would without this object.
    void Start(std::function<bool()> call);
    // The call's result once it is over; false when none was started or it
    // was left. While it waits, messages sent to this thread's windows are
    // answered, so a call that sends to them cannot hang the two threads on
    // each other.
    bool Wait();
    // Wait, for at most limitMs: true once the call is over (Wait then answers at once).
    bool WaitFor(DWORD limitMs);
    // Wait while this thread's windows go on as in a modal loop: every message
    // is dispatched, so they paint and answer the user. True once the call is
    // over; false as soon as stopped() holds after a message, or when the
    // loop is asked to end (WM_QUIT, posted again for the loops further out).
    bool WaitDispatching(const std::function<bool()>& stopped);
    // Stops waiting for good: the call's thread ends on its own, with what the
    // call holds. So a call that may be left owns everything it touches (it
    // captures values and shared owners, never a pointer to its caller).
    void Leave();
    // True when no call runs (none started, over, or left).
    bool IsOver() const;

private:
    // What the call's thread holds with this object: a left call keeps it alive.
    struct Shared {
        std::function<bool()> call;
        // Written by the call's thread before it ends, read only after it ended.
        bool result = false;
    };
    static DWORD WINAPI Run(void* shared);
    // Once the thread has ended: its result taken, its handle and call let go.
    void Finish();

    std::shared_ptr<Shared> shared_;
    ScopedKernelHandle thread_;
    bool result_ = false;
};
