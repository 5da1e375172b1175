#pragma once

#include "settings/FlagBoxes.h"
#include "settings/SDKGeneralSettingsWorkFlow.h"
#include "settings/SettingsPageGroup.h"

// The General page: six options of the meeting window, one check box each.
class CSDKGeneralSettingsUIGroup : public CSettingsPageGroup {
public:
    CSDKGeneralSettingsUIGroup();

    void HandlePageNotification(DuiLib::UiNotification& msg) override;
    void RestoreValues() override { RefreshPage(); }
    // Every box from the SDK.
    void RefreshPage() { boxes_.Refresh(); }

private:
    void LookUpControls(DuiLib::WindowUiManager& manager) override { boxes_.LookUp(manager); }
    bool HasSDKObject() const override { return workflow_.HasContext(); }
    std::vector<DuiLib::CControlUI*> PageControls() const override;
    const wchar_t* UnavailableText() const override;
    void FillControls() override { RefreshPage(); }

    CSDKGeneralSettingsWorkFlow workflow_;
    CFlagBoxes<CSDKGeneralSettingsWorkFlow> boxes_;
};
