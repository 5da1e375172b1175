#include "settings/SDKAudioSettingsUIGroup.h"

const wchar_t* CSDKAudioSettingsUIGroup::UnavailableText() const
{
    return L"The SDK offers no audio settings now: this page can neither show nor change them.";
}
