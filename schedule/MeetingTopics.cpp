/*
 * Composes the topics shown for a new meeting and for the personal meeting's row, from the
 * signed-in name and the UI language.
 */
#include "schedule/MeetingTopics.h"

#include "common/StringHelpers.h"

std::wstring DefaultMeetingTopic(const std::wstring& displayName, UILanguage language)
{
    const bool english = IsEnglish(language);
    // An empty name gives the fixed text, not an isolated empty one.
    if (displayName.empty())
        return english ? L"Your Talvero" : L"您的鹭汀云会议";
    return IsolatedText(displayName) + (english ? L"'s Talvero" : L"的鹭汀云会议");
}

std::wstring PersonalMeetingRowTopic(const std::wstring& displayName, UILanguage language)
{
    if (displayName.empty())
        return L"个人会议室";
    return IsolatedText(displayName) + (IsEnglish(language) ? L"'s Private meeting room" : L"个人会议室");
}
