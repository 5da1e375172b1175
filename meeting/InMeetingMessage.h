#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The message boxes of the in-meeting windows: owned by the meeting window
// while there is one (so none falls behind it), an OK button and the Chinese
// product title as caption in both languages, unless a window says otherwise.
// No in-meeting box opens inside another: one asked for while another is up
// waits until that one is answered.
void ShowInMeetingMessage(const std::wstring& text, const wchar_t* caption = nullptr);
// The SDK's account of its last error, in such a box.
void ShowSdkLastError();
// Any in-meeting box (flags as MessageBoxW's): an owner that is no window
// gives the meeting window; the answer of the box.
int RunInMeetingBox(HWND owner, const std::wstring& text, const wchar_t* caption, UINT flags);

// The window that owns the in-meeting boxes: the meeting window as it is made;
// forgotten again with that window.
void SetInMeetingMessageOwner(HWND meetingWindow);
void ForgetInMeetingMessageOwner(HWND meetingWindow);

// What a posted box tells. Of one kind at most one box waits: a newer text
// takes the place of the waiting one, and the text of the box up now does not
// come again, so a burst of events gives one box with the newest state, not a
// box for each. Boxes of kind None each wait on their own.
enum InMeetingNotice {
    InMeetingNotice_None = 0,
    InMeetingNotice_MeetingWindow,
    InMeetingNotice_VideoSetUp,
    InMeetingNotice_RecordPermission,
    InMeetingNotice_RecordingState,
    InMeetingNotice_OtherRecordingState,
    InMeetingNotice_Conversion,
};

// For code that runs inside an SDK callback, or whose window may be gone by
// then: the box is shown from a message-only window of this thread once the
// current message is handled; answered, it runs afterwards (when given).
void PostInMeetingMessage(const std::wstring& text, const wchar_t* caption = nullptr,
                          InMeetingNotice kind = InMeetingNotice_None, std::function<void()> afterwards = {});

// The text cut to at most maxChars characters, for the boxes whose texts the
// meeting formats with names, paths and titles of any length.
std::wstring BoundedText(std::wstring text, size_t maxChars);
