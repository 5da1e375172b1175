#pragma once

// The interface language of a run. The SDK itself numbers them the other way round.
enum UILanguage {
    UILanguage_Chinese = 1,
    UILanguage_English = 2,
};

// The one language test: every text of both languages is chosen by it.
inline bool IsEnglish(UILanguage language)
{
    return language == UILanguage_English;
}

// The caption of the message boxes of the signed-in controller and of the
// in-meeting windows: the Chinese product title, in both languages.
constexpr wchar_t kChineseTitleCaption[] = L"鹭汀·云会议";
