#pragma once

#include "settings/FlagBoxes.h"
#include "settings/SDKShareSettingsWorkFlow.h"
#include "settings/SettingsPageGroup.h"

// The Share page: how shares are sent (connection, remote control, green
// border, frame-rate limit, hardware acceleration, capture mode) and the
// window size for viewing them.
class CSDKShareSettingsUIGroup : public CSettingsPageGroup {
public:
    CSDKShareSettingsUIGroup();

    void HandlePageNotification(DuiLib::UiNotification& msg) override;
    void RestoreValues() override { RefreshPage(); }
    // Every control from the SDK; nothing is written back.
    void RefreshPage();

    // The SDK's capture mode of an item of combo_screen_capture_mode and back; -1 for none.
    static int CaptureModeOfItem(int item);
    static int ItemOfCaptureMode(int mode);
    // The SDK's frame-rate limit of an item of combo_LimitPSVValue and back; -1 for none.
    static int FrameRateOfItem(int item);
    static int ItemOfFrameRate(int value);

private:
    void LookUpControls(DuiLib::WindowUiManager& manager) override;
    bool HasSDKObject() const override { return workflow_.HasContext(); }
    std::vector<DuiLib::CControlUI*> PageControls() const override;
    const wchar_t* UnavailableText() const override;
    void FillControls() override { RefreshPage(); }

    void OnClick(DuiLib::CControlUI* sender);
    void OnItemSelect(DuiLib::CControlUI* sender);
    void ShowWindowSize(int size);

    CSDKShareSettingsWorkFlow workflow_;
    CFlagBoxes<CSDKShareSettingsWorkFlow> boxes_;
    DuiLib::CCheckBoxUI* chk_limit_frames_ = nullptr;
    DuiLib::CComboUI* combo_LimitPSVValue_ = nullptr;
    DuiLib::CCheckBoxUI* chk_use_hardware_screen_sharing_ = nullptr;
    DuiLib::COptionUI* radio_full_screen_ = nullptr;
    DuiLib::COptionUI* radio_maximize_win_ = nullptr;
    DuiLib::COptionUI* radio_cur_size_ = nullptr;
    DuiLib::CComboUI* combo_screen_capture_mode_ = nullptr;
};
