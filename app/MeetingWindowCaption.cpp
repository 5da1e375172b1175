/*
 * Builds the SDK meeting window's caption and runs the thread timer that refreshes it.
 * StartCaptionTimer stores the timer id in timerId_. The message loop matches WM_TIMER messages
 * against that id and calls UpdateMeetingWindowTitle, which reads the meeting info, replaces the
 * edition names in the topic, hands the topic back to the SDK and sets the caption.
 * StopCaptionTimer sets the id back to 0.
 */
#include "app/MeetingWindowCaption.h"

#include "app/SDKDemoApp.h"
#include "common/ControlHelpers.h"
#include "common/StringHelpers.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

constexpr UINT kCaptionTimerPeriodMs = 1000;

void ReplaceEvery(std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::wstring ReplaceEditionNames(std::wstring topic)
{
    ReplaceEvery(topic, L"Fernwick Meeting", L"Talvero");
    ReplaceEvery(topic, L"蕨岭", L"鹭汀云");
    return topic;
}

// For example, a number of 123, a non-empty password and an invite URL containing "pwd" after its
// first character give, in English, the isolated topic, " ID:123", then " Password:" and the
// isolated password.
std::wstring MeetingWindowCaption(const std::wstring& topic, UINT64 meetingNumber, const std::wstring& password,
                                  const std::wstring& inviteUrl, UILanguage language)
{
    std::wstring caption = IsolatedText(topic);
    if (meetingNumber != 0)
        caption += L" ID:" + std::to_wstring(meetingNumber);
    const size_t pwd = inviteUrl.find(L"pwd");
    if (!password.empty() && pwd != std::wstring::npos && pwd > 0)
        caption += (language == UILanguage_English ? L" Password:" : L" 密码:") + IsolatedText(password);
    return caption;
}

void CSDKDemoApp::UpdateMeetingWindowTitle()
{
    IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
    if (!meeting)
        return;
    IMeetingUIController* ui = meeting->GetMeetingUIController();
    if (!ui)
        return;
    HWND first = nullptr;
    HWND second = nullptr;
    ui->GetMeetingUIWindowHandles(first, second);
    // Only the first of the two handles is re-captioned; any missing service, controller, window
    // or info skips this tick.
    if (!first)
        return;
    IMeetingInfo* info = meeting->GetMeetingInfo();
    if (!info)
        return;
    const UINT64 number = info->GetMeetingNumber();
    const std::wstring topic = ReplaceEditionNames(TextOf(info->GetMeetingTopic()));
    const std::wstring password = TextOf(info->GetMeetingPassword());
    ui->SetMeetingTopic(topic.c_str());
    const std::wstring caption = MeetingWindowCaption(topic, number, password, TextOf(info->GetInviteUrl()), language_);
    SetWindowTextW(first, caption.c_str());
}

void CSDKDemoApp::StartCaptionTimer()
{
    // A windowless timer posts to this thread's queue, and it returns 0 on failure, which leaves
    // the timer reading as off.
    timerId_ = SetTimer(nullptr, 0, kCaptionTimerPeriodMs, nullptr);
}

void CSDKDemoApp::StopCaptionTimer()
{
    if (timerId_ == 0)
        return;
    KillTimer(nullptr, timerId_);
    // Zero stops the loop matching stale WM_TIMERs and lets the next MeetingOn start a new timer.
    timerId_ = 0;
}
