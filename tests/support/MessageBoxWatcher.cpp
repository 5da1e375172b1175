#include "support/MessageBoxWatcher.h"

#include "support/FolderPicker.h"

#include <algorithm>

namespace talvero::test {
namespace {

// Marks a box as taken; the mark goes with the window.
constexpr wchar_t kAnsweredProp[] = L"talvero.test.answered";
// A held box is asked again after this; a timer, so every message waiting comes first.
constexpr UINT kHeldAnswerRetryMs = 10;

std::wstring TextOf(HWND hwnd)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

struct BoxParts {
    std::wstring text;
    std::vector<std::pair<int, HWND>> buttons;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM param)
{
    auto* parts = reinterpret_cast<BoxParts*>(param);
    const std::wstring cls = ClassOf(child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (_wcsicmp(cls.c_str(), L"Button") == 0 && (style & WS_VISIBLE)) {
        parts->buttons.emplace_back(GetDlgCtrlID(child), child);
    } else if (_wcsicmp(cls.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) != SS_ICON) {
        std::wstring t = TextOf(child);
        if (!t.empty() && parts->text.empty())
            parts->text = t;
    }
    return TRUE;
}

BOOL CALLBACK CountOpenBox(HWND window, LPARAM param)
{
    if (IsWindowVisible(window) && GetPropW(window, kAnsweredProp))
        ++*reinterpret_cast<int*>(param);
    return TRUE;
}

// The boxes this thread shows at the moment: a box answered already is hidden
// while its modal loop ends.
int OpenBoxes()
{
    int open = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountOpenBox, reinterpret_cast<LPARAM>(&open));
    return open;
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher(int answer) : DialogWatcher("MessageBoxWatcher", kAnsweredProp), answer_(answer) {}

void MessageBoxWatcher::QueueAnswers(std::vector<int> answers)
{
    queued_.insert(queued_.end(), answers.begin(), answers.end());
}

bool MessageBoxWatcher::Takes(HWND dialog)
{
    // A message box is a dialog of the system class, read and answered once
    // it is complete. The shell's folder picker and the common file dialog
    // (its file-name field, id 0x47C) are dialogs of that class too, and not
    // boxes.
    return ClassOf(dialog) == L"#32770" && !IsFolderPicker(dialog) && GetDlgItem(dialog, 0x47C) == nullptr;
}

void MessageBoxWatcher::OnTimer(UINT_PTR id)
{
    const HWND box = reinterpret_cast<HWND>(id);
    if (IsWindow(box))
        Answer(box);
}

void MessageBoxWatcher::Answer(HWND box)
{
    if (ready_ && !ready_()) {
        SetTimer(Helper(), reinterpret_cast<UINT_PTR>(box), kHeldAnswerRetryMs, nullptr);
        return;
    }
    BoxParts parts;
    EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&parts));
    if (parts.buttons.empty())
        return;
    std::sort(parts.buttons.begin(), parts.buttons.end(), [](const auto& a, const auto& b) {
        RECT ra, rb;
        GetWindowRect(a.second, &ra);
        GetWindowRect(b.second, &rb);
        return ra.left < rb.left;
    });

    RecordedMessageBox record;
    record.caption = TextOf(box);
    record.text = parts.text;
    for (const auto& button : parts.buttons)
        record.buttons.push_back(TextOf(button.second));

    int answer = answer_;
    if (!queued_.empty()) {
        answer = queued_.front();
        queued_.pop_front();
    }
    HWND pressed = nullptr;
    for (const auto& button : parts.buttons)
        if (button.first == answer)
            pressed = button.second;
    if (!pressed) {
        // The default button (the one drawn as default), else the first one.
        answer = parts.buttons.front().first;
        pressed = parts.buttons.front().second;
        for (const auto& button : parts.buttons) {
            if ((GetWindowLongW(button.second, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                answer = button.first;
                pressed = button.second;
                break;
            }
        }
    }
    record.answer = answer;
    record.owner = GetWindow(box, GW_OWNER);
    record.open = OpenBoxes();
    boxes_.push_back(std::move(record));
    if (whileUp_) {
        const RecordedMessageBox up = boxes_.back();
        whileUp_(up);
    }
    // Posted, so the box's own modal loop delivers it once it runs.
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), reinterpret_cast<LPARAM>(pressed));
}

}  // namespace talvero::test
