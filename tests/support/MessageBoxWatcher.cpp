#include "support/MessageBoxWatcher.h"

#include "support/FolderPicker.h"

#include <algorithm>
#include <stdexcept>

namespace talvero::test {
namespace {

thread_local MessageBoxWatcher* t_watcher = nullptr;
// Marks a box as taken; the mark goes with the window.
constexpr wchar_t kAnsweredProp[] = L"talvero.test.answered";
constexpr wchar_t kHelperClass[] = L"TalveroTestMessageBoxWatcher";
constexpr UINT kAnswerMessage = WM_APP + 1;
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

MessageBoxWatcher::MessageBoxWatcher(int answer) : answer_(answer)
{
    if (t_watcher)
        throw std::logic_error("a MessageBoxWatcher already watches this thread");
    WNDCLASSW wc{};
    wc.lpfnWndProc = HelperProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kHelperClass;
    RegisterClassW(&wc);
    helper_ = CreateWindowExW(0, kHelperClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    hook_ = SetWindowsHookExW(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
    if (!hook_ || !helper_) {
        if (helper_)
            DestroyWindow(helper_);
        throw std::runtime_error("the message-box watcher cannot hook this thread");
    }
    t_watcher = this;
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    UnhookWindowsHookEx(hook_);
    DestroyWindow(helper_);
    t_watcher = nullptr;
}

LRESULT CALLBACK MessageBoxWatcher::HelperProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == kAnswerMessage || message == WM_TIMER) && t_watcher) {
        // A held box's timer has the box as its id.
        if (message == WM_TIMER)
            KillTimer(hwnd, wParam);
        HWND box = reinterpret_cast<HWND>(wParam);
        if (IsWindow(box))
            t_watcher->Answer(box);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void MessageBoxWatcher::QueueAnswers(std::vector<int> answers)
{
    queued_.insert(queued_.end(), answers.begin(), answers.end());
}

LRESULT CALLBACK MessageBoxWatcher::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && t_watcher)
        t_watcher->OnActivate(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void MessageBoxWatcher::OnActivate(HWND box)
{
    // A message box is a dialog of the system class; it can be activated
    // more than once (another window pops up over it) but is answered once.
    // It is read and answered from its own modal loop, once it is complete.
    // The shell's folder picker and the common file dialog (its file-name
    // field, id 0x47C) are dialogs of that class too, and not boxes.
    if (ClassOf(box) != L"#32770" || GetPropW(box, kAnsweredProp) || IsFolderPicker(box) ||
        GetDlgItem(box, 0x47C) != nullptr)
        return;
    SetPropW(box, kAnsweredProp, reinterpret_cast<HANDLE>(1));
    PostMessageW(helper_, kAnswerMessage, reinterpret_cast<WPARAM>(box), 0);
}

void MessageBoxWatcher::Answer(HWND box)
{
    if (ready_ && !ready_()) {
        SetTimer(helper_, reinterpret_cast<UINT_PTR>(box), kHeldAnswerRetryMs, nullptr);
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
