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
