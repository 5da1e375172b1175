#pragma once

#include "settings/SettingsPageGroup.h"

// The Video page of the settings window, where the camera is chosen and
// previewed and the video options switched: for now its panel only, shown
// and hidden with its tab.
class CSDKVideoSettingsUIGroup : public CSettingsPageGroup {
public:
    CSDKVideoSettingsUIGroup() : CSettingsPageGroup(L"panel_Video_Settings", L"text_video_unavailable") {}

    void HandlePageNotification(DuiLib::UiNotification&) override {}

private:
    void LookUpControls(DuiLib::WindowUiManager&) override {}
    bool HasSDKObject() const override { return true; }
    std::vector<DuiLib::CControlUI*> PageControls() const override { return {}; }
    const wchar_t* UnavailableText() const override;
    void FillControls() override {}
};
