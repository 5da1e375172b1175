#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

namespace talvero::test {

// Test code run inside the modal loops that product code starts (its modal
// windows, message boxes): each step waits until its condition holds, then
// acts. A thread timer, which every message loop of the thread dispatches,
// checks the next step every few milliseconds. A step that does not come in
// time fails the test, saying what it waited for, and the script ends with
// the shown windows of the thread closed, so that no modal loop hangs the test.
class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Once ready() holds, act() runs; a step may start a modal loop of its
    // own, in which the following steps run.
    ModalScript& Then(const std::string& what, std::function<bool()> ready, std::function<void()> act,
                      DWORD timeoutMs = 15000);
    bool Done() const { return steps_.empty(); }
    // What the script waits for now; empty when it is done.
    std::string Waiting() const { return steps_.empty() ? std::string() : steps_.front().what; }

private:
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
        DWORD timeoutMs;
        DWORD since = 0;
    };
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD);
    void Tick();

    std::deque<Step> steps_;
    UINT_PTR timer_ = 0;
};

}  // namespace talvero::test
