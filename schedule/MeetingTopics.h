#pragma once

#include <string>

#include "common/UILanguage.h"

// The new-meeting form's topic: the name with "'s Talvero" / "的鹭汀云会议",
// or "Your Talvero" / "您的鹭汀云会议" without a name. The name is isolated
// in it, so that the topic reads the same wherever the SDK shows it.
std::wstring DefaultMeetingTopic(const std::wstring& displayName, UILanguage language);
// The personal meeting's row: the (isolated) name with "'s Private meeting room" /
// "个人会议室"; "个人会议室" without a name, in both languages.
std::wstring PersonalMeetingRowTopic(const std::wstring& displayName, UILanguage language);
