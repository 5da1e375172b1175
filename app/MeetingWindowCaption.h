#pragma once

#include <windows.h>

#include <string>

#include "common/UILanguage.h"

// While a meeting runs, the application object re-captions the SDK's meeting
// window every second (UpdateMeetingWindowTitle, beside these texts).

// The meeting window's caption: topic, " ID:" and the number when it is not 0,
// and the password (" Password:" or " 密码:") when the join link carries one.
std::wstring MeetingWindowCaption(const std::wstring& topic, UINT64 meetingNumber, const std::wstring& password,
                                  const std::wstring& inviteUrl, UILanguage language);
// The second edition's names in a topic replaced by the product's.
std::wstring ReplaceEditionNames(std::wstring topic);
