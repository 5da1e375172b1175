#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/DialogWatcher.h"

namespace talvero::test {

struct RecordedMessageBox {
    std::wstring caption;
    std::wstring text;
    std::vector<std::wstring> buttons;  // button texts, left to right
    int answer = 0;                     // the button id the watcher pressed
    HWND owner = nullptr;               // the window the box belongs to
    int open = 0;                       // boxes of the thread on screen as it was answered, itself included
};

// Watches the message boxes of the calling thread (a DialogWatcher): records
// caption, text and buttons of every box as it is activated and answers it with
// a chosen button, so that code which calls MessageBoxW runs on in a test. One
// watcher per thread at a time.
class MessageBoxWatcher : public DialogWatcher {
public:
    // answer: the button id (IDOK, IDCANCEL, IDYES, ...) pressed in every box;
    // 0 presses the box's default button.
    explicit MessageBoxWatcher(int answer = 0);

    void SetAnswer(int answer) { answer_ = answer; }
    // Runs in each box's modal loop once the box is recorded, before it is
    // answered: what is true while a box is up can be read, and done, there.
    void WhileUp(std::function<void(const RecordedMessageBox&)> step) { whileUp_ = std::move(step); }
    // Answers for the next boxes, one each, before the standing answer applies.
    void QueueAnswers(std::vector<int> answers);
    // As a user who takes a while to answer: each box waits for its answer
    // until ready() holds (asked again whenever the thread has nothing else
    // to do), so what comes meanwhile meets the box still up. Null: answered
    // at once again.
    void HoldAnswersUntil(std::function<bool()> ready) { ready_ = std::move(ready); }

    const std::vector<RecordedMessageBox>& Boxes() const { return boxes_; }
    size_t Count() const { return boxes_.size(); }
    void Clear() { boxes_.clear(); }

private:
    bool Takes(HWND dialog) override;
    void Answer(HWND box) override;
    // A held box's timer has the box as its id.
    void OnTimer(UINT_PTR id) override;

    int answer_;
    std::deque<int> queued_;
    std::function<bool()> ready_;
    std::vector<RecordedMessageBox> boxes_;
    std::function<void(const RecordedMessageBox&)> whileUp_;
};

}  // namespace talvero::test
