#pragma once

#include <windows.h>

namespace talvero::test {

// The CBT hook on the calling thread that MessageBoxWatcher and
// FolderPickerWatcher stand on: each dialog that a watcher takes, as it is
// activated, is marked (so that it is taken once, however often it is
// activated) and handed to the watcher from the dialog's own modal loop, once
// it is complete, through a message-only window of the watcher's. One
// watcher of a kind per thread at a time; watchers of different kinds watch
// side by side, each taking only its own dialogs.
class DialogWatcher {
public:
    DialogWatcher(const DialogWatcher&) = delete;
    DialogWatcher& operator=(const DialogWatcher&) = delete;

protected:
    // kind names the watcher in errors; mark is the window property that
    // marks a dialog as taken (it goes with the window). Throws when a
    // watcher of the kind watches the thread already, or the thread cannot
    // be hooked.
    DialogWatcher(const char* kind, const wchar_t* mark);
    virtual ~DialogWatcher();

    // Whether the dialog activated is one of the watcher's; the base's takes none.
    virtual bool Takes(HWND) { return false; }
    // From the dialog's modal loop, once for each dialog taken, while it is a window.
    virtual void Answer(HWND) {}
    // A timer of Helper() has come, and is killed.
    virtual void OnTimer(UINT_PTR) {}

    // The message-only window whose messages come from the dialogs' loops.
    HWND Helper() const { return helper_; }
    const wchar_t* Mark() const { return mark_; }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK HelperProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    const char* kind_;
    const wchar_t* mark_;
    HWND helper_ = nullptr;
};

}  // namespace talvero::test
