#include "meeting/InMeetingMessage.h"

#include "app/SDKDemoAppEvent.h"
#include "sdk/SDKLastErrorHelper.h"

void ShowInMeetingMessage(const std::wstring& text, const wchar_t* caption)
{
    MessageBoxW(nullptr, text.c_str(), caption ? caption : ProductTitle(UILanguage_Chinese), MB_OK);
}

void ShowSdkLastError()
{
    ShowInMeetingMessage(CSDKLastErrorHelper::GetInstance().FormatLastError());
}

std::wstring BoundedText(std::wstring text, size_t maxChars)
{
    if (text.size() > maxChars) {
        // A surrogate pair is not split in two.
        size_t cut = maxChars;
        if (cut > 0 && IS_HIGH_SURROGATE(text[cut - 1]))
            --cut;
        text.resize(cut);
    }
    return text;
}
