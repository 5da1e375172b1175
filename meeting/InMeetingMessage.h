#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The message boxes of the in-meeting windows: owned by the meeting window
// while there is one (so none falls behind it), an OK button and the Chinese
// product title as caption in both languages, unless a window says otherwise.
// The boxes that outlive the meeting (below) belong to the window shown once
// it is over instead. No in-meeting box opens inside another: one asked for
// while another is up waits until that one is answered.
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
// The window the user is back at once a meeting is over (the login window):
// it owns the boxes that tell why the meeting was left and where a recording
// went, which the meeting window would take along as it ends (the leave
// that such a box tells of ends it while the box is up). Without it they
// belong to no window.
void SetMeetingEndMessageOwner(HWND window);
void ForgetMeetingEndMessageOwner(HWND window);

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
    // The questions a far participant puts (PostInMeetingQuestion).
    InMeetingNotice_ControlRequest,
    InMeetingNotice_VideoRequest,
    // What came of the user's yes to the host's video request.
    InMeetingNotice_VideoRequestAnswered,
    // What a far participant's video or remote control did (PostInMeetingNotice).
    InMeetingNotice_VideoStatus,
    InMeetingNotice_RemoteControl,
};

// For code that runs inside an SDK callback, or whose window may be gone by
// then: the box is shown from a message-only window of this thread once the
// current message is handled; answered, it runs afterwards (when given).
void PostInMeetingMessage(const std::wstring& text, const wchar_t* caption = nullptr,
                          InMeetingNotice kind = InMeetingNotice_None, std::function<void()> afterwards = {});

// What the far participant did, posted as the boxes above. Of one kind and
// participant at most one box waits, the newest, and none that tells what
// that participant's box up now tells: a storm of one participant's events
// gives a box or two, not a box for each. The boxes of two participants are
// two boxes, as the name is what each tells.
void PostInMeetingNotice(const std::wstring& text, const wchar_t* caption, InMeetingNotice kind,
                         unsigned int participant);

// A far participant's request as a Yes/No question, posted as the boxes
// above. Of one kind and requester at most one question is up or waiting: a
// repeat meanwhile gets no box of its own, its answer runs with the answer
// the user gives to the open one. `answer` runs (true for Yes) once the box
// is answered, never for a meeting that ended meanwhile.
void PostInMeetingQuestion(const std::wstring& text, const wchar_t* caption, InMeetingNotice kind,
                           unsigned int requester, std::function<void(bool yes)> answer);
// Whether such a question is up or waiting.
bool IsInMeetingQuestionOpen(InMeetingNotice kind, unsigned int requester);

// The meeting is over: its boxes still waiting go, and the answer of a
// question up now is not given (the box goes with the meeting window that
// owns it). Only the boxes that tell why the meeting was left and where a
// recording went stay. Until the next meeting is under way, the events that
// still come post no other box, and no question is asked or answered.
void DropMeetingMessages();

// The text cut to at most maxChars characters, for the boxes whose texts the
// meeting formats with names, paths and titles of any length.
std::wstring BoundedText(std::wstring text, size_t maxChars);
