#pragma once

#include <windows.h>

#include <string>

#include <zovider/zovider_sdk.h>

#include "common/UILanguage.h"

// The records and readings that every join and start path of the program
// shares: the request records as the program fills them, the meeting status,
// the input-method pin of a meeting that is on, and a typed meeting number.

using MeetingUserType = ZOVIDER::MeetingUserType;
using MeetingStatusCode = ZOVIDER::MeetingStatusCode;

// False for idle (0), failed (6) and ended (7); a meeting is under way for
// every other status.
bool IsMeetingStatusActive(MeetingStatusCode status);
// True for 4, 6 and 7: the meeting is over for the program. The SDK sends 4
// only as a meeting is left or ended, and nothing brings a meeting back from
// it, so a 7 that does not follow must not keep the user waiting.
bool IsMeetingOver(MeetingStatusCode status);

// Keeps the input-method module "SogouTSF.ime" loaded for the rest of the run
// once a meeting is on (when it is loaded at all): it must not be unloaded
// while the meeting's text fields use it. The reference taken is never given
// back.
void PinInputMethodModule();

// A record for a user without login (101) with every other field zero; the
// caller then writes its fields.
void InitMeetingParam(ZOVIDER::MeetingJoinRequest& request);
void InitMeetingParam(ZOVIDER::MeetingStartRequest& request);
// A join record of the given user type; name and password must outlive the SDK call.
void FillJoinRequest(ZOVIDER::MeetingJoinRequest& request, MeetingUserType userType, UINT64 meetingNumber,
                     const wchar_t* userName, const wchar_t* password);

enum class MeetingNumberCheck {
    Valid,
    Empty,
    Invalid,  // not all digits, zero, or beyond 64 bits
};
// A typed meeting number: white space around it is ignored, the rest must be
// decimal digits of a non-zero unsigned 64-bit number, each ASCII or
// full-width (as a Chinese input method types them). number is written only
// for a valid text.
MeetingNumberCheck ParseMeetingNumber(const std::wstring& text, UINT64& number);
// The message that refuses a join for an empty or invalid number; null for a valid one.
const wchar_t* MeetingNumberErrorText(MeetingNumberCheck check, UILanguage language);

// What a join or start page does on a status of its own meeting.
enum class MeetingStatusStep {
    None,
    MeetingOn,            // 3
    PrepareCustomizedUI,  // 5, in customised-UI mode only
    MeetingFailed,        // 6 before the meeting was on: the page back, and the failure told
    MeetingOver,          // 7, and 4
    // 6 once the meeting was on: over as at 7 (the login window back where it
    // was, the meeting's windows gone), then the failure told.
    MeetingOverAndFailed,
};
MeetingStatusStep PageStatusStep(MeetingStatusCode status, bool customizedUIMode, bool meetingWasOn);
