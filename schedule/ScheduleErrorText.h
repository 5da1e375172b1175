#pragma once

#include <string>

#include "common/UILanguage.h"

// The schedule window's error codes (ShowScheduleError).
enum ScheduleError : int {
    ScheduleError_MeetingNotFound = 0,
    ScheduleError_PersonalMeetingNotDeletable = 1,
    ScheduleError_ScheduleFailed = 2,
    ScheduleError_DeleteFailed = 3,
    ScheduleError_EditFailed = 4,
    ScheduleError_Unknown = 5,
    ScheduleError_PersonalMeetingNotEditable = 6,
    ScheduleError_PasswordEmpty = 7,
    ScheduleError_PasswordNotAllowed = 8,
    ScheduleError_ApiError = 9,
    ScheduleError_LeaveEditWithoutSaving = 10,
    ScheduleError_EmailEmpty = 11,
    ScheduleError_TopicEmpty = 12,
    ScheduleError_TopicTooLong = 13,
    ScheduleError_WrongDuration = 14,
    ScheduleError_StartInThePast = 15,
    ScheduleError_PasswordTooShort = 16,
};

// The text of a code in the language; empty for a code outside 0 to 16.
std::wstring GetScheduleErrorText(int code, UILanguage language);
