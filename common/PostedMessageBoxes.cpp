/*
 * Queues message boxes for one window and shows them one at a time from a message-only window's
 * handler rather than from the caller. Post, PostAbout and PostQuestion put a Box in waiting_ and
 * post message_ to that window. The window's procedure calls ShowNext, which takes the front box,
 * points up_ at it while Show runs MessageBoxW, then runs its answers and afterwards. Show counts
 * open boxes in shown_ and, when the last one closes while boxes wait, posts for the next. Every
 * step after a modal box checks life_ first, since the box's loop may have deleted the queue.
 */
#include "common/PostedMessageBoxes.h"

#include <algorithm>

CPostedMessageBoxes::CPostedMessageBoxes(const wchar_t* windowClass, UINT message, std::function<HWND(int)> owner)
    : windowClass_(windowClass), message_(message), owner_(std::move(owner))
{
}

CPostedMessageBoxes::~CPostedMessageBoxes()
{
    if (window_ && IsWindow(window_)) {
        // Cleared before destruction so that a message still reaching the procedure finds no queue
        // and goes to DefWindowProcW.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

LRESULT CALLBACK CPostedMessageBoxes::NoticeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* queue = reinterpret_cast<CPostedMessageBoxes*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Each posted message_ shows at most one box; other messages, and a window whose queue is
    // gone, get default handling.
    if (!queue || message != queue->message_)
        return DefWindowProcW(window, message, wParam, lParam);
    queue->ShowNext();
    return 0;
}

// Made on first use, on the thread of the window the boxes speak for.
HWND CPostedMessageBoxes::NoticeWindow()
{
    if (window_ && IsWindow(window_))
        return window_;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = NoticeWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = windowClass_;
    RegisterClassExW(&windowClass);  // a second registration is harmless
    // HWND_MESSAGE makes the window message-only: it is never shown and only receives the queue's
    // posted messages.
    window_ =
        CreateWindowExW(0, windowClass_, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_)
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return window_;
}

HWND CPostedMessageBoxes::Owner(HWND asked, int kind) const
{
    if (asked && IsWindow(asked))
        return asked;
    // A stale handle, whether from the caller or from the owner callback, gives null, so the box
    // opens without an owner.
    const HWND owner = owner_ ? owner_(kind) : nullptr;
    return owner && IsWindow(owner) ? owner : nullptr;
}

int CPostedMessageBoxes::Run(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags)
{
    return Show(Owner(owner, 0), text, caption, flags);
}

int CPostedMessageBoxes::Show(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags)
{
    const std::weak_ptr<void> alive = life_.Watch();
    ++shown_;
    const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
    // The queue was deleted while the box was up, so nothing of it may be touched, shown_
    // included.
    if (alive.expired())
        return answer;
    --shown_;
    if (shown_ == 0 && !waiting_.empty())
        AskForNext();
    return answer;
}

void CPostedMessageBoxes::Post(std::wstring text, std::wstring caption, int kind, std::function<void()> afterwards)
{
    Box box;
    box.kind = kind;
    box.text = std::move(text);
    box.caption = std::move(caption);
    box.afterwards = std::move(afterwards);
    Queue(std::move(box));
}

void CPostedMessageBoxes::PostAbout(unsigned int party, std::wstring text, std::wstring caption, int kind)
{
    Box box;
    box.kind = kind;
    box.party = party;
    box.text = std::move(text);
    box.caption = std::move(caption);
    Queue(std::move(box));
}

void CPostedMessageBoxes::Queue(Box box)
{
    if (!NoticeWindow()) {
        // Without the window the box cannot wait: shown now rather than lost.
        const std::weak_ptr<void> alive = life_.Watch();
        Show(Owner(nullptr, box.kind), box.text, box.caption, MB_OK);
        if (box.afterwards && !alive.expired())
            box.afterwards();
        return;
    }
    if (box.kind == 0) {
        waiting_.push_back(std::move(box));
        AskForNext();
        return;
    }
    auto same = std::find_if(waiting_.begin(), waiting_.end(),
                             [&](const Box& other) { return other.Tells(box.kind, box.party); });
    // Example: for party 7, a kind-2 box saying muted is up and one saying unmuted waits. A new
    // muted text drops the waiting one and adds nothing, since the box up already shows the newest
    // state.
    if (up_ && up_->Tells(box.kind, box.party) && up_->text == box.text) {
        // The box up tells it already, and it is the newest word of its kind and party.
        if (same != waiting_.end())
            waiting_.erase(same);
        return;
    }
    if (same != waiting_.end()) {
        *same = std::move(box);
        return;
    }
    waiting_.push_back(std::move(box));
    AskForNext();
}

void CPostedMessageBoxes::PostQuestion(std::wstring text, std::wstring caption, int kind, unsigned int requester,
                                       std::function<void(bool yes)> answer)
{
    if (Box* open = OpenQuestion(kind, requester)) {
        open->answers.push_back(std::move(answer));
        return;
    }
    if (!NoticeWindow()) {
        // Asked now, the box could open inside the SDK's callback, whose loop
        // would bring the next request into a box of its own.
        answer(false);
        return;
    }
    Box box;
    box.kind = kind;
    box.text = std::move(text);
    box.caption = std::move(caption);
    box.question = true;
    box.party = requester;
    box.answers.push_back(std::move(answer));
    waiting_.push_back(std::move(box));
    AskForNext();
}

CPostedMessageBoxes::Box* CPostedMessageBoxes::OpenQuestion(int kind, unsigned int requester)
{
    if (up_ && up_->Asks(kind, requester))
        return up_;
    for (Box& box : waiting_) {
        if (box.Asks(kind, requester))
            return &box;
    }
    return nullptr;
}

bool CPostedMessageBoxes::IsQuestionOpen(int kind, unsigned int requester) const
{
    return (up_ && up_->Asks(kind, requester)) ||
           std::any_of(waiting_.begin(), waiting_.end(), [&](const Box& box) { return box.Asks(kind, requester); });
}

void CPostedMessageBoxes::DropWaiting(const std::function<bool(int kind)>& keep)
{
    // Without keep, every box goes. The box up cannot be removed while it is on screen, so only
    // its answers and afterwards are cleared.
    const auto kept = [&](const Box& box) { return keep && keep(box.kind); };
    std::erase_if(waiting_, [&](const Box& box) { return !kept(box); });
    if (up_ && !kept(*up_)) {
        up_->answers.clear();
        up_->afterwards = nullptr;
    }
}

void CPostedMessageBoxes::AskForNext()
{
    if (const HWND window = NoticeWindow())
        PostMessageW(window, message_, 0, 0);
}

void CPostedMessageBoxes::ShowNext()
{
    // The box up now is answered first; its end asks again.
    if (shown_ > 0 || waiting_.empty())
        return;
    // Taken off the queue before the box: its modal loop may bring the next one.
    Box box = std::move(waiting_.front());
    waiting_.pop_front();
    const std::weak_ptr<void> alive = life_.Watch();
    // up_ points at this local box, which lives only until ShowNext returns, so it is reset right
    // after the box closes.
    up_ = &box;
    const int answer =
        Show(Owner(nullptr, box.kind), box.text, box.caption, box.question ? MB_YESNO | MB_ICONQUESTION : MB_OK);
    if (alive.expired())
        return;
    up_ = nullptr;
    // An answer may end the queue's owner, and the queue with it.
    for (const std::function<void(bool)>& answered : box.answers) {
        if (alive.expired())
            return;
        // Every request that joined the question gets the same answer; an OK box has no answers to
        // run.
        answered(answer == IDYES);
    }
    if (box.afterwards && !alive.expired())
        box.afterwards();
}
