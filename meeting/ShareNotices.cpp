/*
 * Builds the share and annotation notices' text in English or Chinese and shows it in message
 * boxes. PostShareNotice does not show the box at once: it queues the notice in a process-wide
 * deque and posts a message to a hidden message-only window, whose procedure takes one notice per
 * message and calls ShowShareNotice. Notices therefore appear one after another, in the order
 * posted, once the poster is back in the message loop. PostShareFailure turns an SDK result into
 * the notice's error code.
 */
#include "meeting/ShareNotices.h"

#include <deque>

#include "resources/ResourceIds.h"

namespace {

// The in-meeting windows' message boxes carry the Chinese product title in both languages.
constexpr wchar_t kInMeetingCaption[] = L"鹭汀·云会议";

// One queued notice; the detail is held as its own string, so the caller's string need not outlive
// the post.
struct PendingNotice {
    ShareNotice notice;
    UILanguage language;
    std::wstring detail;
};

// A function-local static, made on first use and shared by every post and every message.
std::deque<PendingNotice>& PendingNotices()
{
    static std::deque<PendingNotice> pending;
    return pending;
}

LRESULT CALLBACK NoticeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != ShareNoticeMessage)
        return DefWindowProcW(window, message, wParam, lParam);
    std::deque<PendingNotice>& pending = PendingNotices();
    // Each post pushes one notice, so each message pops at most one; a message with nothing queued
    // does nothing.
    if (pending.empty())
        return 0;
    // Taken off the queue before the box: its modal loop may show the next one.
    const PendingNotice notice = std::move(pending.front());
    pending.pop_front();
    // Shown without an owner window, since the procedure keeps nothing of the poster.
    ShowShareNotice(nullptr, notice.notice, notice.language, notice.detail);
    return 0;
}

// One window for the life of the process, on the user-interface thread.
HWND NoticeWindow()
{
    static HWND window = nullptr;
    // A window destroyed since the last call is made again.
    if (window && IsWindow(window))
        return window;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = NoticeWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kShareNoticeWindowClass;
    RegisterClassExW(&windowClass);  // a second registration is harmless
    // HWND_MESSAGE makes it a message-only window: it is never shown and only receives the posted
    // messages.
    window = CreateWindowExW(0, kShareNoticeWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    return window;
}

}  // namespace

std::wstring ShareNoticeText(ShareNotice notice, UILanguage language, const std::wstring& detail)
{
    const bool english = IsEnglish(language);
    // The error suffix, empty without a detail; a detail of 5 gives " (error 5)" in English and
    // "（错误 5）" with full-width brackets in Chinese.
    const std::wstring code = detail.empty() ? L"" : (english ? L" (error " : L"（错误 ") + detail + (english ? L")" : L"）");
    switch (notice) {
    case ShareNotice_NoParticipant:
        return english ? L"no participant" : L"没有参会者";
    case ShareNotice_AnnotationDisabled:
        return english ? L"IsAnnoataionDisable() true" : L"批注已被禁用";
    case ShareNotice_MayAnnotateFailed:
        return english ? L"CanDoAnnotation() error" : L"无法查询能否批注";
    case ShareNotice_MayNotAnnotate:
        return english ? L"CanDoAnnotation() can not" : L"您现在不能批注";
    case ShareNotice_SnapshotFailed:
        // Here the detail is the folder itself, joined straight on without the error suffix.
        return (english ? L"The snapshot could not be saved in " : L"快照无法保存到 ") + detail;
    case ShareNotice_SharingUnavailable:
        return (english ? L"Sharing is not available in this meeting." : L"本会议中无法共享。") + code;
    case ShareNotice_StartShareFailed:
        return (english ? L"The share could not be started." : L"无法开始共享。") + code;
    case ShareNotice_StopShareFailed:
        return (english ? L"The share could not be stopped." : L"无法停止共享。") + code;
    case ShareNotice_GiveControlFailed:
        return (english ? L"Remote control could not be given." : L"无法授予远程控制权。") + code;
    case ShareNotice_RevokeControlFailed:
        return (english ? L"Remote control could not be revoked." : L"无法收回远程控制权。") + code;
    case ShareNotice_RequestControlFailed:
        return (english ? L"Remote control could not be requested." : L"无法请求远程控制。") + code;
    case ShareNotice_GiveUpControlFailed:
        return (english ? L"Remote control could not be given up." : L"无法放弃远程控制。") + code;
    case ShareNotice_EnterControlFailed:
        return (english ? L"Remote control could not be started." : L"无法开始远程控制。") + code;
    case ShareNotice_AnnotationUnavailable:
        return (english ? L"Annotation is not available for this share." : L"无法批注此共享。") + code;
    case ShareNotice_AnnotationFailed:
        return (english ? L"The annotation could not be changed." : L"无法更改批注。") + code;
    }
    // A value outside the listed notices gives an empty text.
    return L"";
}

void ShowShareNotice(HWND owner, ShareNotice notice, UILanguage language, const std::wstring& detail)
{
    const std::wstring text = ShareNoticeText(notice, language, detail);
    // An owner that is null or no longer a window gives a box without an owner instead of a call
    // with a stale handle.
    MessageBoxW(owner && IsWindow(owner) ? owner : nullptr, text.c_str(), kInMeetingCaption, MB_OK);
}

void PostShareNotice(ShareNotice notice, UILanguage language, const std::wstring& detail)
{
    const HWND window = NoticeWindow();
    if (!window) {
        // Without the window the notice cannot wait: shown now rather than lost.
        ShowShareNotice(nullptr, notice, language, detail);
        return;
    }
    // One push per post keeps the queue and the messages in step.
    PendingNotices().push_back({notice, language, detail});
    PostMessageW(window, ShareNoticeMessage, 0, 0);
}

void PostShareFailure(ShareNotice notice, UILanguage language, unsigned int result)
{
    // The result's number becomes the detail, so ShareNotice_StartShareFailed with 3 reads "The
    // share could not be started. (error 3)" in English.
    PostShareNotice(notice, language, std::to_wstring(result));
}
