#include "meeting/InMeetingMessage.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "app/SDKDemoAppEvent.h"
#include "resources/ResourceIds.h"
#include "sdk/SDKLastErrorHelper.h"

namespace {

struct PostedBox {
    InMeetingNotice kind = InMeetingNotice_None;
    std::wstring text;
    std::wstring caption;
    std::function<void()> afterwards;
    // A question's requester, and the answer of each request the question stands for.
    bool question = false;
    unsigned int requester = 0;
    std::vector<std::function<void(bool)>> answers;

    bool Asks(InMeetingNotice of, unsigned int by) const { return question && kind == of && requester == by; }
};

// All on the user-interface thread.
struct BoxState {
    HWND owner = nullptr;
    // In-meeting boxes up at the moment (a click's box and a posted one may meet).
    int shown = 0;
    std::deque<PostedBox> waiting;
    // The posted box on screen, if any: a repeat of its question joins it.
    PostedBox* up = nullptr;
};

BoxState& Boxes()
{
    static BoxState state;
    return state;
}

HWND MeetingOwner()
{
    const HWND owner = Boxes().owner;
    return owner && IsWindow(owner) ? owner : nullptr;
}

LRESULT CALLBACK NoticeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One window for the life of the process, on the user-interface thread.
HWND NoticeWindow()
{
    static HWND window = nullptr;
    if (window && IsWindow(window))
        return window;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = NoticeWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kInMeetingNoticeWindowClass;
    RegisterClassExW(&windowClass);  // a second registration is harmless
    window = CreateWindowExW(0, kInMeetingNoticeWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    return window;
}

void ShowNextPosted()
{
    BoxState& state = Boxes();
    // The box up now is answered first; its end asks again.
    if (state.shown > 0 || state.waiting.empty())
        return;
    // Taken off the queue before the box: its modal loop may bring the next one.
    PostedBox box = std::move(state.waiting.front());
    state.waiting.pop_front();
    state.up = &box;
    const int answer = RunInMeetingBox(nullptr, box.text, box.caption.empty() ? nullptr : box.caption.c_str(),
                                       box.question ? MB_YESNO | MB_ICONQUESTION : MB_OK);
    state.up = nullptr;
    // A box that went without an answer (its owner window ended) declines.
    for (const std::function<void(bool)>& answered : box.answers)
        answered(answer == IDYES);
    if (box.afterwards)
        box.afterwards();
}

// What a meeting's end leaves to be read: why the meeting was left, and where
// a recording's file went.
bool OutlivesMeeting(const PostedBox& box)
{
    return box.kind == InMeetingNotice_MeetingWindow || box.kind == InMeetingNotice_Conversion;
}

PostedBox* OpenQuestion(InMeetingNotice kind, unsigned int requester)
{
    BoxState& state = Boxes();
    if (state.up && state.up->Asks(kind, requester))
        return state.up;
    for (PostedBox& box : state.waiting) {
        if (box.Asks(kind, requester))
            return &box;
    }
    return nullptr;
}

LRESULT CALLBACK NoticeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != InMeetingNoticeMessage)
        return DefWindowProcW(window, message, wParam, lParam);
    ShowNextPosted();
    return 0;
}

void AskForNextPosted()
{
    if (const HWND window = NoticeWindow())
        PostMessageW(window, InMeetingNoticeMessage, 0, 0);
}

}  // namespace

int RunInMeetingBox(HWND owner, const std::wstring& text, const wchar_t* caption, UINT flags)
{
    BoxState& state = Boxes();
    ++state.shown;
    const int answer = MessageBoxW(owner && IsWindow(owner) ? owner : MeetingOwner(), text.c_str(),
                                   caption ? caption : ProductTitle(UILanguage_Chinese), flags);
    --state.shown;
    if (state.shown == 0 && !state.waiting.empty())
        AskForNextPosted();
    return answer;
}

void ShowInMeetingMessage(const std::wstring& text, const wchar_t* caption)
{
    RunInMeetingBox(nullptr, text, caption, MB_OK);
}

void ShowSdkLastError()
{
    ShowInMeetingMessage(CSDKLastErrorHelper::GetInstance().FormatLastError());
}

void SetInMeetingMessageOwner(HWND meetingWindow)
{
    Boxes().owner = meetingWindow;
}

void ForgetInMeetingMessageOwner(HWND meetingWindow)
{
    if (Boxes().owner == meetingWindow)
        Boxes().owner = nullptr;
}

void PostInMeetingMessage(const std::wstring& text, const wchar_t* caption, InMeetingNotice kind,
                          std::function<void()> afterwards)
{
    PostedBox box{kind, text, caption ? caption : L"", std::move(afterwards)};
    if (!NoticeWindow()) {
        // Without the window the box cannot wait: shown now rather than lost.
        RunInMeetingBox(nullptr, box.text, caption, MB_OK);
        if (box.afterwards)
            box.afterwards();
        return;
    }
    std::deque<PostedBox>& waiting = Boxes().waiting;
    auto same = std::find_if(waiting.begin(), waiting.end(), [&](const PostedBox& other) {
        return kind != InMeetingNotice_None && other.kind == kind && !other.question;
    });
    if (same != waiting.end()) {
        *same = std::move(box);
        return;
    }
    waiting.push_back(std::move(box));
    AskForNextPosted();
}

void PostInMeetingQuestion(const std::wstring& text, const wchar_t* caption, InMeetingNotice kind,
                           unsigned int requester, std::function<void(bool)> answer)
{
    if (PostedBox* open = OpenQuestion(kind, requester)) {
        open->answers.push_back(std::move(answer));
        return;
    }
    if (!NoticeWindow()) {
        // Asked now, the box would open inside the SDK's callback, whose loop
        // brings the next request into a box of its own: declined instead.
        answer(false);
        return;
    }
    PostedBox box;
    box.kind = kind;
    box.text = text;
    box.caption = caption ? caption : L"";
    box.question = true;
    box.requester = requester;
    box.answers.push_back(std::move(answer));
    Boxes().waiting.push_back(std::move(box));
    AskForNextPosted();
}

bool IsInMeetingQuestionOpen(InMeetingNotice kind, unsigned int requester)
{
    return OpenQuestion(kind, requester) != nullptr;
}

void DropMeetingMessages()
{
    BoxState& state = Boxes();
    std::erase_if(state.waiting, [](const PostedBox& box) { return !OutlivesMeeting(box); });
    if (state.up && !OutlivesMeeting(*state.up)) {
        state.up->answers.clear();
        state.up->afterwards = nullptr;
    }
}

std::wstring BoundedText(std::wstring text, size_t maxChars)
{
    if (text.size() > maxChars) {
        // A surrogate pair is not split in two.
        size_t cut = maxChars;
        if (cut > 0 && IS_HIGH_SURROGATE(text[cut - 1]))
            --cut;
        text.resize(cut);
    }
    return text;
}
