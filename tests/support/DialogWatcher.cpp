/*
 * Keeps one WH_CBT hook per thread, in the thread_local t_thread, shared by every DialogWatcher on
 * that thread; the first watcher constructed installs it and the last one destroyed removes it.
 * When a window is activated, the hook asks each watcher in turn, through Takes, whether the
 * window is its own. A taken dialog gets the watcher's mark and a message posted to the watcher's
 * helper window. HelperProc turns that message into Answer once it is dispatched, and turns each
 * WM_TIMER into OnTimer.
 */
#include "support/DialogWatcher.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvero::test {
namespace {

constexpr wchar_t kHelperClass[] = L"TalveroTestDialogWatcher";
constexpr UINT kAnswerMessage = WM_APP + 1;

// One hook for the thread, while any watcher watches it; the watchers in the
// order they came.
struct ThreadHook {
    HHOOK hook = nullptr;
    std::vector<DialogWatcher*> watchers;
};

thread_local ThreadHook t_thread;

}  // namespace

DialogWatcher::DialogWatcher(const char* kind, const wchar_t* mark) : kind_(kind), mark_(mark)
{
    // Kinds are compared by content, so two watchers built with equal strings count as the same
    // kind.
    for (const DialogWatcher* watcher : t_thread.watchers) {
        if (std::strcmp(watcher->kind_, kind) == 0)
            throw std::logic_error(std::string("a ") + kind + " already watches this thread");
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = HelperProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kHelperClass;
    RegisterClassW(&wc);  // a second registration fails harmlessly
    // A message-only window: posted messages reach it from whichever loop dispatches on this
    // thread, a dialog's modal loop included.
    helper_ = CreateWindowExW(0, kHelperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    // Only the first watcher on the thread installs the hook; later ones share t_thread.hook.
    if (helper_ && t_thread.watchers.empty())
        t_thread.hook = SetWindowsHookExW(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
    if (!helper_ || !t_thread.hook) {
        if (helper_)
            DestroyWindow(helper_);
        throw std::runtime_error(std::string("the ") + kind + " cannot hook this thread");
    }
    // Stored only after setup succeeds; until then HelperProc finds no watcher and passes messages
    // to DefWindowProcW.
    SetWindowLongPtrW(helper_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    t_thread.watchers.push_back(this);
}

DialogWatcher::~DialogWatcher()
{
    std::vector<DialogWatcher*>& watchers = t_thread.watchers;
    watchers.erase(std::remove(watchers.begin(), watchers.end(), this), watchers.end());
    if (watchers.empty()) {
        UnhookWindowsHookEx(t_thread.hook);
        t_thread.hook = nullptr;
    }
    DestroyWindow(helper_);
}

LRESULT CALLBACK DialogWatcher::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        // A dialog can be activated more than once (another window pops up
        // over it) but is taken once, and answered from its own modal loop.
        const HWND dialog = reinterpret_cast<HWND>(wParam);
        // Loops over a copy, so a change to the list while Takes runs does not disturb the loop.
        for (DialogWatcher* watcher : std::vector<DialogWatcher*>(t_thread.watchers)) {
            if (!GetPropW(dialog, watcher->mark_) && watcher->Takes(dialog)) {
                SetPropW(dialog, watcher->mark_, reinterpret_cast<HANDLE>(1));
                PostMessageW(watcher->helper_, kAnswerMessage, wParam, 0);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK DialogWatcher::HelperProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* watcher = reinterpret_cast<DialogWatcher*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (watcher && message == kAnswerMessage) {
        const HWND dialog = reinterpret_cast<HWND>(wParam);
        // The dialog may have closed between the post and its dispatch; such a dialog is skipped.
        if (IsWindow(dialog))
            watcher->Answer(dialog);
        return 0;
    }
    if (watcher && message == WM_TIMER) {
        // Killed before OnTimer, so every timer fires once and OnTimer may start it again with the
        // same id.
        KillTimer(hwnd, wParam);
        watcher->OnTimer(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace talvero::test
