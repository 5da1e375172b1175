/*
 * Classifies meeting status codes for the join and start pages, and fills join and start request
 * records from zero. It also pins an input-method module once a meeting is on, and parses a typed
 * meeting number. ParseMeetingNumber trims white space, accepts ASCII or full-width digits and
 * refuses 64-bit overflow, and MeetingNumberErrorText turns its result into the message shown.
 */
#include "sdk/MeetingRecords.h"

#include <limits>

using namespace ZOVIDER;

namespace {

bool IsNumberSpace(wchar_t c)
{
    // U+3000 is what a Chinese input method types for a space.
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\x3000';
}

// The value of a decimal digit, ASCII or full-width (U+FF10 to U+FF19, what a
// Chinese input method types in its full-width mode); -1 for anything else.
int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    // Full-width digits run in order like ASCII ones, so subtracting U+FF10 gives 0 to 9.
    if (c >= L'\xFF10' && c <= L'\xFF19')
        return c - L'\xFF10';
    return -1;
}

}  // namespace

bool IsMeetingStatusActive(MeetingStatusCode status)
{
    return status != MEETING_STATUS_IDLE && status != MEETING_STATUS_FAILED && status != MEETING_STATUS_ENDED;
}

bool IsMeetingOver(MeetingStatusCode status)
{
    // DISCONNECTING counts as over here but also as active in IsMeetingStatusActive, so during it
    // both answers are true.
    return status == MEETING_STATUS_DISCONNECTING || status == MEETING_STATUS_FAILED || status == MEETING_STATUS_ENDED;
}

void PinInputMethodModule()
{
    HMODULE module = nullptr;
    // Flags of 0 add a reference to a module that is already loaded and load nothing. The handle
    // is dropped, so that reference stays for the rest of the run.
    GetModuleHandleExA(0, "SogouTSF.ime", &module);
}

void InitMeetingParam(MeetingJoinRequest& request)
{
    // Assigning a value-initialised record zeroes every field before the user type is set.
    request = MeetingJoinRequest{};
    request.userType = USER_TYPE_WITHOUT_LOGIN;
}

void InitMeetingParam(MeetingStartRequest& request)
{
    request = MeetingStartRequest{};
    request.userType = USER_TYPE_WITHOUT_LOGIN;
}

void FillJoinRequest(MeetingJoinRequest& request, MeetingUserType userType, UINT64 meetingNumber,
                     const wchar_t* userName, const wchar_t* password)
{
    // Starting from InitMeetingParam clears whatever an earlier use of a reused record left in its
    // other fields.
    InitMeetingParam(request);
    request.userType = userType;
    request.meetingNumber = meetingNumber;
    request.userName = userName;
    request.password = password;
}

MeetingNumberCheck ParseMeetingNumber(const std::wstring& text, UINT64& number)
{
    size_t begin = 0;
    size_t end = text.size();
    // Only the ends are trimmed, so a space inside makes the text invalid: "12 34" is Invalid.
    while (begin < end && IsNumberSpace(text[begin]))
        ++begin;
    while (end > begin && IsNumberSpace(text[end - 1]))
        --end;
    if (begin == end)
        return MeetingNumberCheck::Empty;

    constexpr UINT64 kLargest = std::numeric_limits<UINT64>::max();
    UINT64 value = 0;
    for (size_t i = begin; i < end; ++i) {
        const int digitValue = DigitValue(text[i]);
        if (digitValue < 0)
            return MeetingNumberCheck::Invalid;
        const unsigned digit = static_cast<unsigned>(digitValue);
        // Tests whether value*10 + digit would pass the UINT64 maximum before computing it. With
        // value 1844674407370955161, digit 5 passes (giving the maximum) and digit 6 fails.
        if (value > (kLargest - digit) / 10)
            return MeetingNumberCheck::Invalid;
        value = value * 10 + digit;
    }
    // Zero, including "000", is refused as Invalid.
    if (value == 0)
        return MeetingNumberCheck::Invalid;
    number = value;
    return MeetingNumberCheck::Valid;
}

const wchar_t* MeetingNumberErrorText(MeetingNumberCheck check, UILanguage language)
{
    const bool english = IsEnglish(language);
    switch (check) {
    case MeetingNumberCheck::Empty:
        return english ? L"Meeting Id Can Not Empty" : L"会议号不能为空!";
    case MeetingNumberCheck::Invalid:
        return english ? L"Invalid Meeting ID" : L"会议号无效!";
    case MeetingNumberCheck::Valid:
        break;
    }
    // Valid has no message, so it falls through to null.
    return nullptr;
}

MeetingStatusStep PageStatusStep(MeetingStatusCode status, bool customizedUIMode, bool meetingWasOn)
{
    switch (status) {
    case MEETING_STATUS_IN_MEETING:
        return MeetingStatusStep::MeetingOn;
    case MEETING_STATUS_REPREPARE_UI:
        // REPREPARE_UI leads to a step only in customised-UI mode; otherwise the page does
        // nothing.
        return customizedUIMode ? MeetingStatusStep::PrepareCustomizedUI : MeetingStatusStep::None;
    case MEETING_STATUS_FAILED:
        // meetingWasOn splits a failure in two: before the meeting was on, the failure alone is
        // handled, and after it, the over step runs first.
        return meetingWasOn ? MeetingStatusStep::MeetingOverAndFailed : MeetingStatusStep::MeetingFailed;
    case MEETING_STATUS_DISCONNECTING:
    case MEETING_STATUS_ENDED:
        return MeetingStatusStep::MeetingOver;
    default:
        return MeetingStatusStep::None;
    }
}
