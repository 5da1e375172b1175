/*
 * Runs one bool-returning function on a thread of its own and hands its result back to the owning
 * thread. The function and its result live in a Shared block owned both by shared_ and by a
 * heap-held shared_ptr the thread deletes when it ends, so a left call's thread can outlive this
 * object. Start makes the thread; Wait, WaitFor and WaitDispatching end it through Finish, which
 * copies the result; Leave drops the object's hold without waiting.
 */
#include "common/BackgroundCall.h"

#include <memory>

void CBackgroundCall::Start(std::function<bool()> call)
{
    // Waiting first means at most one thread per object at a time.
    Wait();
    result_ = false;
    if (!call)
        return;
    shared_ = std::make_shared<Shared>();
    shared_->call = std::move(call);
    // The thread gets its own owner of Shared on the heap; Run deletes it, and if CreateThread
    // fails, unique_ptr frees it here.
    auto held = std::make_unique<std::shared_ptr<Shared>>(shared_);
    thread_.Reset(CreateThread(nullptr, 0, &CBackgroundCall::Run, held.get(), 0, nullptr));
    if (thread_) {
        held.release();  // the thread's now
        return;
    }
    result_ = shared_->call();
    shared_.reset();
}

bool CBackgroundCall::Wait()
{
    WaitFor(INFINITE);
    return result_;
}

bool CBackgroundCall::WaitFor(DWORD limitMs)
{
    if (!thread_)
        return true;
    const HANDLE thread = thread_.Get();
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        DWORD left = INFINITE;
        if (limitMs != INFINITE) {
            const ULONGLONG spent = GetTickCount64() - start;
            // With limitMs 5000 and 1200 ms spent, left is 3800; once spent reaches the limit,
            // left is 0 and the wait only polls.
            left = spent >= limitMs ? 0 : static_cast<DWORD>(limitMs - spent);
        }
        const DWORD woken = MsgWaitForMultipleObjects(1, &thread, FALSE, left, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0 + 1) {
            MSG msg;
            // Answers the sent messages only; posted ones stay for the loop.
            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            continue;
        }
        if (woken == WAIT_TIMEOUT)
            return false;
        // The wait failed: a plain one still keeps the limit.
        if (woken != WAIT_OBJECT_0 && WaitForSingleObject(thread, left) != WAIT_OBJECT_0)
            return false;
        Finish();
        return true;
    }
}

bool CBackgroundCall::WaitDispatching(const std::function<bool()>& stopped)
{
    if (!thread_)
        return true;
    const HANDLE thread = thread_.Get();
    for (;;) {
        // MWMO_INPUTAVAILABLE also wakes for messages already in the queue, not only for ones
        // arriving after the wait began.
        const DWORD woken = MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0 + 1) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    PostQuitMessage(static_cast<int>(msg.wParam));
                    return false;
                }
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                if (stopped && stopped())
                    return false;
                // A stream of messages does not hide the call's end.
                if (WaitForSingleObject(thread, 0) == WAIT_OBJECT_0)
                    break;
            }
            continue;
        }
        if (woken != WAIT_OBJECT_0 && WaitForSingleObject(thread, INFINITE) != WAIT_OBJECT_0)
            return false;
        Finish();
        return true;
    }
}

void CBackgroundCall::Leave()
{
    thread_.Reset();
    shared_.reset();
    result_ = false;
}

bool CBackgroundCall::IsOver() const
{
    return !thread_ || WaitForSingleObject(thread_.Get(), 0) == WAIT_OBJECT_0;
}

void CBackgroundCall::Finish()
{
    thread_.Reset();
    if (shared_)
        result_ = shared_->result;
    shared_.reset();
}

DWORD WINAPI CBackgroundCall::Run(void* shared)
{
    // Deleting the heap owner on return drops the thread's share; Shared goes with its last owner.
    const std::unique_ptr<std::shared_ptr<Shared>> held(static_cast<std::shared_ptr<Shared>*>(shared));
    (*held)->result = (*held)->call();
    return 0;
}
