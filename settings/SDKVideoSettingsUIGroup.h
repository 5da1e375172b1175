#pragma once

#include <windows.h>

#include "settings/FlagBoxes.h"
#include "settings/SDKVideoSettingsWorkFlow.h"
#include "settings/SettingsPageGroup.h"

// The Video page: the camera chosen from the SDK's cameras and previewed at
// the top of the page (the SDK draws the preview into the settings window),
// turned, and twelve options of video, of which 16:9 and the camera's own
// size are a pair.
class CSDKVideoSettingsUIGroup : public CSettingsPageGroup, public CSDKVideoSettingsUIEvent {
public:
    CSDKVideoSettingsUIGroup();

    void HandlePageNotification(DuiLib::UiNotification& msg) override;
    void ReleasePage() override;
    void RestoreValues() override { RefreshPage(); }
    // The options from the SDK.
    void RefreshPage();

    // CSDKVideoSettingsUIEvent
    void ShowNoCamera() override;
    void ShowDeviceChanged() override;
    void ShowNoPreviewWindow() override;
    void ReloadCameraList(ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* cameras) override;

private:
    void LookUpControls(DuiLib::WindowUiManager& manager) override;
    bool HasSDKObject() const override { return workflow_.HasContext(); }
    std::vector<DuiLib::CControlUI*> PageControls() const override;
    const wchar_t* UnavailableText() const override;
    void FillControls() override;
    void OnShowPage() override;
    void OnHidePage() override { StopCameraPreview(); }

    // The combo lists the SDK's cameras with its selected one chosen; the
    // preview is not touched.
    void FillCameraList();
    bool SetPreviewWindow();
    void StartCameraPreview();
    void StopCameraPreview();
    void OnClick(DuiLib::CControlUI* sender);
    void OnHDVideoClicked();

    CSDKVideoSettingsWorkFlow workflow_;
    HWND window_handle_ = nullptr;
    // The area the SDK draws the preview over.
    DuiLib::CControlUI* container_video_preview_ = nullptr;
    ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* cameras_ = nullptr;
    DuiLib::CComboUI* combo_test_camera_ = nullptr;
    // The options that write their flag and do nothing else.
    CFlagBoxes<CSDKVideoSettingsWorkFlow> plainBoxes_;
    DuiLib::CCheckBoxUI* chk_HD_video_ = nullptr;
    DuiLib::CCheckBoxUI* chk_16v9_video_mode_ = nullptr;
    DuiLib::CCheckBoxUI* chk_original_size_ = nullptr;
    DuiLib::CCheckBoxUI* chk_hardware_encode_ = nullptr;
    DuiLib::CButtonUI* btn_test_video_rotate_ = nullptr;
};
