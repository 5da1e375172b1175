#include "settings/SDKVideoSettingsUIGroup.h"

const wchar_t* CSDKVideoSettingsUIGroup::UnavailableText() const
{
    return L"The SDK offers no video settings now: this page can neither show nor change them.";
}
