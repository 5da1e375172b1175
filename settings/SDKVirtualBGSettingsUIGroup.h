#pragma once

#include "settings/SettingsPageGroup.h"

// The Virtual Background page of the settings window, where the backgrounds
// behind the user are listed, added and picked: for now its panel only,
// shown and hidden with its tab.
class CSDKVirtualBGSettingsUIGroup : public CSettingsPageGroup {
public:
    CSDKVirtualBGSettingsUIGroup() : CSettingsPageGroup(L"panel_Virtual_background_Settings", L"text_virtual_background_unavailable")
    {
    }

    void HandlePageNotification(DuiLib::UiNotification&) override {}

private:
    void LookUpControls(DuiLib::WindowUiManager&) override {}
    bool HasSDKObject() const override { return true; }
    std::vector<DuiLib::CControlUI*> PageControls() const override { return {}; }
    const wchar_t* UnavailableText() const override;
    void FillControls() override {}
};
