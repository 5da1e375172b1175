#include "settings/SDKVirtualBGSettingsUIGroup.h"

const wchar_t* CSDKVirtualBGSettingsUIGroup::UnavailableText() const
{
    return L"The SDK offers no virtual-background settings now: this page can neither show nor change them.";
}
