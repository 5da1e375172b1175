#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <duilib/LifeToken.h>

// The message boxes that speak for one window, one at a time. A posted box is
// shown once the message that asked for it is handled, so that no box opens
// inside an SDK callback (its modal loop would deliver the next events into
// it) or inside a click that the box's loop could bring again. A box asked for
// while another of the queue is up waits until that one is answered. Of one
// kind and party (the far participant a box is about, 0 for none) at most one
// box waits: a newer text takes the place of the waiting one, and a text that
// the box of its kind and party up now already tells does not come again, so
// a burst gives one box with the newest state, not a box for each. Boxes of
// kind 0 each wait on their own. What waits goes with the queue.
// A question (Yes/No) stands for one requester's request of its kind: while
// it is up or waiting a repeat gets no box of its own, and its answer runs
// with the answer the user gives, so a flood of requests gives one box.
class CPostedMessageBoxes {
public:
    // windowClass and message name the message-only window through which the
    // queue shows its posted boxes; owner gives the window a box of the kind
    // belongs to as it comes up (kind 0 for the boxes Run shows; a handle
    // that is no window gives none).
    CPostedMessageBoxes(const wchar_t* windowClass, UINT message, std::function<HWND(int kind)> owner);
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
    // An OK box of kind (not 0) about the far participant party, posted as
    // above: the newest of each kind and party waits.
    void PostAbout(unsigned int party, std::wstring text, std::wstring caption, int kind);
    // A Yes/No box of kind (not 0) for requester's request, shown as posted
    // boxes are; answer runs with true for Yes once it is answered. A box that
    // goes unanswered (its owner window ended) answers No. Without the queue's
    // window it cannot wait, and the request is declined at once.
    void PostQuestion(std::wstring text, std::wstring caption, int kind, unsigned int requester,
                      std::function<void(bool yes)> answer);
    // Whether a question of kind and requester is up or waiting.
    bool IsQuestionOpen(int kind, unsigned int requester) const;
    // What they would say is over: the boxes that wait go, and the posted box
    // up now gives no answer and runs nothing afterwards; those of the kinds
    // keep holds stay as they are (none without keep).
    void DropWaiting(const std::function<bool(int kind)>& keep = {});

private:
    struct Box {
        int kind = 0;
        std::wstring text;
        std::wstring caption;
        std::function<void()> afterwards;
        // Whom the box is about (a question's requester), and the answer of
        // each request a question stands for.
        unsigned int party = 0;
        bool question = false;
        std::vector<std::function<void(bool)>> answers;

        bool Asks(int of, unsigned int by) const { return question && kind == of && party == by; }
        bool Tells(int of, unsigned int about) const { return !question && kind == of && party == about; }
    };

    static LRESULT CALLBACK NoticeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND NoticeWindow();
    HWND Owner(HWND asked, int kind) const;
    int Show(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);
    void Queue(Box box);
    void AskForNext();
    void ShowNext();
    Box* OpenQuestion(int kind, unsigned int requester);

    const wchar_t* const windowClass_;
    const UINT message_;
    const std::function<HWND(int kind)> owner_;
    HWND window_ = nullptr;
    // Boxes of this queue up at the moment (a click's box and a posted one may meet).
    int shown_ = 0;
    // The posted box up now, while it is up: a repeat of its question joins it.
    Box* up_ = nullptr;
    std::deque<Box> waiting_;
    // A box's modal loop may end the queue's owner, and the queue with it: an
    // owner that is no window, or a box shown while no handler runs, has no
    // HandlerScope to keep it until the box returns.
    DuiLib::LifeToken life_;
};
