#include "meeting/InMeetingMessage.h"

#include "common/PostedMessageBoxes.h"
#include "common/UILanguage.h"
#include "resources/ResourceIds.h"
#include "sdk/MeetingRecords.h"
#include "sdk/SDKInterfaceWrap.h"
#include "sdk/SDKLastErrorHelper.h"

namespace {

// All on the user-interface thread.
HWND g_owner = nullptr;
HWND g_meetingEndOwner = nullptr;

HWND WindowOrNone(HWND window)
{
    return window && IsWindow(window) ? window : nullptr;
}

// What a meeting's end leaves to be read: why the meeting was left, and where
// a recording's file went.
bool OutlivesMeeting(int kind)
{
    return kind == InMeetingNotice_MeetingWindow || kind == InMeetingNotice_Conversion;
}

HWND OwnerOf(int kind)
{
    return WindowOrNone(OutlivesMeeting(kind) ? g_meetingEndOwner : g_owner);
}

// For the life of the process: the boxes of whichever meeting is on.
CPostedMessageBoxes& Boxes()
{
    static CPostedMessageBoxes boxes(kInMeetingNoticeWindowClass, InMeetingNoticeMessage, OwnerOf);
    return boxes;
}

const wchar_t* CaptionOrTitle(const wchar_t* caption)
{
    return caption ? caption : kChineseTitleCaption;
}

// The SDK holds no meeting, or the one it held is over (its status changes
// before it tells of the change). Without a meeting service nothing says so.
bool NoMeetingUnderWay()
{
    ZOVIDER::IMeetingService* service = SDKInterfaceWrap::GetInst().GetMeetingService();
    if (!service)
        return false;
    const ZOVIDER::MeetingStatusCode status = service->GetMeetingStatus();
    return status == ZOVIDER::MEETING_STATUS_IDLE || IsMeetingOver(status);
}

// A box of kind that an event after the meeting's end asks for has nothing
// left to say, unless it is one that outlives the meeting.
bool ComesTooLate(int kind)
{
    return !OutlivesMeeting(kind) && NoMeetingUnderWay();
}

}  // namespace

int RunInMeetingBox(HWND owner, const std::wstring& text, const wchar_t* caption, UINT flags)
{
    return Boxes().Run(owner, text, CaptionOrTitle(caption), flags);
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
    g_owner = meetingWindow;
}

void ForgetInMeetingMessageOwner(HWND meetingWindow)
{
    if (g_owner == meetingWindow)
        g_owner = nullptr;
}

void SetMeetingEndMessageOwner(HWND window)
{
    g_meetingEndOwner = window;
}

void ForgetMeetingEndMessageOwner(HWND window)
{
    if (g_meetingEndOwner == window)
        g_meetingEndOwner = nullptr;
}

void PostInMeetingMessage(const std::wstring& text, const wchar_t* caption, InMeetingNotice kind,
                          std::function<void()> afterwards)
{
    if (ComesTooLate(kind))
        return;
    Boxes().Post(text, CaptionOrTitle(caption), kind, std::move(afterwards));
}

void PostInMeetingNotice(const std::wstring& text, const wchar_t* caption, InMeetingNotice kind,
                         unsigned int participant)
{
    if (ComesTooLate(kind))
        return;
    Boxes().PostAbout(participant, text, CaptionOrTitle(caption), kind);
}

// A request of a meeting that is over is the SDK's to drop: neither asked nor answered.
void PostInMeetingQuestion(const std::wstring& text, const wchar_t* caption, InMeetingNotice kind,
                           unsigned int requester, std::function<void(bool)> answer)
{
    if (ComesTooLate(kind))
        return;
    Boxes().PostQuestion(text, CaptionOrTitle(caption), kind, requester, std::move(answer));
}

bool IsInMeetingQuestionOpen(InMeetingNotice kind, unsigned int requester)
{
    return Boxes().IsQuestionOpen(kind, requester);
}

void DropMeetingMessages()
{
    Boxes().DropWaiting(OutlivesMeeting);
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
