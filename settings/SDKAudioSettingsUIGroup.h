#pragma once

#include "settings/SettingsPageGroup.h"

// The Audio page of the settings window, where the speaker and the microphone
// are chosen and tested and the audio options switched: for now its panel
// only, shown and hidden with its tab.
class CSDKAudioSettingsUIGroup : public CSettingsPageGroup {
public:
    CSDKAudioSettingsUIGroup() : CSettingsPageGroup(L"panel_Audio_Settings", L"text_audio_unavailable") {}

    void HandlePageNotification(DuiLib::UiNotification&) override {}

private:
    void LookUpControls(DuiLib::WindowUiManager&) override {}
    bool HasSDKObject() const override { return true; }
    std::vector<DuiLib::CControlUI*> PageControls() const override { return {}; }
    const wchar_t* UnavailableText() const override;
    void FillControls() override {}
};
