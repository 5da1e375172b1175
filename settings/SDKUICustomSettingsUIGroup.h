#pragma once

#include "settings/CustomSettingBoxes.h"
#include "settings/SDKUICustomSettingsWorkFlow.h"
#include "settings/SettingsPageGroup.h"
#include "settings/SubPageSwitcher.h"

// The UI Custom page: 36 check boxes on five sub-pages that show or hide
// parts of the SDK's meeting window and of its dialogs. The SDK cannot tell
// these options, so the page starts from what the user set in this run, else
// from its defaults.
class CSDKUICustomSettingsUIGroup : public CSettingsPageGroup {
public:
    CSDKUICustomSettingsUIGroup();

    void HandlePageNotification(DuiLib::UiNotification& msg) override;
    void RestoreValues() override { boxes_.PutBackRefused(); }
    void SwitchSubPage(int index) { subPages_.SwitchSubPage(index); }

    // The boxes in the order the page sets them.
    const CCustomBoxes& Boxes() const { return boxes_; }

private:
    void LookUpControls(DuiLib::WindowUiManager& manager) override;
    bool HasSDKObject() const override { return workflow_.HasAnyObject(); }
    std::vector<DuiLib::CControlUI*> PageControls() const override;
    const wchar_t* UnavailableText() const override;
    void FillControls() override;
    void OnShowPage() override { subPages_.ShowFirstIfNone(); }

    void AddOption(const wchar_t* name, bool byDefault,
                   ZOVIDER::SDKResult (ZOVIDER::IMeetingConfiguration::*option)(bool));
    void AddJoinOption(const wchar_t* name, bool byDefault,
                       ZOVIDER::SDKResult (ZOVIDER::IMeetingJoinConfiguration::*option)(bool));

    CSubPageSwitcher subPages_;
    CSDKUICustomSettingsWorkFlow workflow_;
    CCustomBoxes boxes_{workflow_};
};
