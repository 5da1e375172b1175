#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

#include "common/LifeToken.h"

// The message boxes that speak for one window, one at a time. A posted box is
// shown once the message that asked for it is handled, so that no box opens
// inside an SDK callback (its modal loop would deliver the next events into
// it) or inside a click that the box's loop could bring again. A box asked for
// while another of the queue is up waits until that one is answered. Of one
// kind at most one box waits: a newer text takes the place of the waiting one,
// and a text that the box of its kind up now already tells does not come
// again, so a burst gives one box with the newest state, not a box for each.
// Boxes of kind 0 each wait on their own. What waits goes with the queue.
class CPostedMessageBoxes {
public:
    // windowClass and message name the message-only window through which the
    // queue shows its posted boxes; owner gives the window the boxes belong to
    // as each comes up (a handle that is no window gives none).
    CPostedMessageBoxes(const wchar_t* windowClass, UINT message, std::function<HWND()> owner);
    ~CPostedMessageBoxes();
    CPostedMessageBoxes(const CPostedMessageBoxes&) = delete;
    CPostedMessageBoxes& operator=(const CPostedMessageBoxes&) = delete;

    // A box shown now (flags as MessageBoxW's), for code that runs neither in
    // an SDK callback nor in a handler the box could bring again; an owner
    // that is no window gives the queue's. The answer of the box.
    int Run(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);
    // An OK box shown after the current message; answered, afterwards runs
    // (when given and the queue is still there).
    void Post(std::wstring text, std::wstring caption, int kind = 0, std::function<void()> afterwards = {});
    // The boxes that wait go: what they would say is over.
    void DropWaiting();

private:
    struct Box {
        int kind = 0;
        std::wstring text;
        std::wstring caption;
        std::function<void()> afterwards;
    };

    static LRESULT CALLBACK NoticeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND NoticeWindow();
    HWND Owner(HWND asked) const;
    void AskForNext();
    void ShowNext();

    const wchar_t* const windowClass_;
    const UINT message_;
    const std::function<HWND()> owner_;
    HWND window_ = nullptr;
    // Boxes of this queue up at the moment (a click's box and a posted one may meet).
    int shown_ = 0;
    // The posted box up now, while it is up.
    int upKind_ = 0;
    std::wstring upText_;
    bool postedUp_ = false;
    std::deque<Box> waiting_;
    // A box's modal loop may end the queue's owner, and the queue with it.
    LifeToken life_;
};
