#include "support/ModalScript.h"

#include <map>

#include <gtest/gtest.h>

namespace talvero::test {

namespace {

constexpr UINT kTickMs = 20;

// A step that never comes leaves the modal windows of the test open: they
// are closed, so that their loops end and the test can report.
BOOL CALLBACK CloseShownWindow(HWND window, LPARAM)
{
    if (IsWindowVisible(window))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

std::map<UINT_PTR, ModalScript*>& Scripts()
{
    static std::map<UINT_PTR, ModalScript*> scripts;
    return scripts;
}

}  // namespace

ModalScript::ModalScript()
{
    timer_ = SetTimer(nullptr, 0, kTickMs, &ModalScript::OnTick);
    Scripts()[timer_] = this;
}

ModalScript::~ModalScript()
{
    KillTimer(nullptr, timer_);
    Scripts().erase(timer_);
}

ModalScript& ModalScript::Then(const std::string& what, std::function<bool()> ready, std::function<void()> act,
                               DWORD timeoutMs)
{
    steps_.push_back({what, std::move(ready), std::move(act), timeoutMs});
    return *this;
}

void CALLBACK ModalScript::OnTick(HWND, UINT, UINT_PTR id, DWORD)
{
    auto found = Scripts().find(id);
    if (found != Scripts().end())
        found->second->Tick();
}

void ModalScript::Tick()
{
    if (steps_.empty())
        return;
    Step& step = steps_.front();
    const DWORD now = GetTickCount();
    if (step.since == 0)
        step.since = now ? now : 1;
    if (!step.ready()) {
        if (now - step.since > step.timeoutMs) {
            ADD_FAILURE() << "the modal script timed out after " << step.timeoutMs << " ms waiting for: " << step.what;
            steps_.clear();
            EnumThreadWindows(GetCurrentThreadId(), CloseShownWindow, 0);
        }
        return;
    }
    // Taken off first: its action may run a loop in which the next steps run.
    std::function<void()> act = std::move(step.act);
    steps_.pop_front();
    if (act)
        act();
}

}  // namespace talvero::test
