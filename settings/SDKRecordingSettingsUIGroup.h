#pragma once

#include <string>

#include "settings/FlagBoxes.h"
#include "settings/SDKRecordingSettingsWorkFlow.h"
#include "settings/SettingsPageGroup.h"

// The Recording page: the folder of local recordings (shown, opened,
// changed with the shell's folder picker), the page of the account's cloud
// recordings, and six options of recording.
class CSDKRecordingSettingsUIGroup : public CSettingsPageGroup {
public:
    CSDKRecordingSettingsUIGroup();

    void HandlePageNotification(DuiLib::UiNotification& msg) override;
    void RestoreValues() override;
    // The boxes and the cloud-recording button from the SDK.
    void RefreshPage();
    // The SDK's folder, kept as a copy of its own and shown in the page.
    void ReadRecordingFolder();

    const std::wstring& RecordingFolder() const { return recordingFolder_; }

private:
    void LookUpControls(DuiLib::WindowUiManager& manager) override;
    bool HasSDKObject() const override { return workflow_.HasContext(); }
    std::vector<DuiLib::CControlUI*> PageControls() const override;
    const wchar_t* UnavailableText() const override;
    void FillControls() override;

    void OpenRecordingFolder();
    void ChangeRecordingFolder();
    void OpenCloudRecordingPage();
    void OnThumbnailClicked();

    CSDKRecordingSettingsWorkFlow workflow_;
    DuiLib::CButtonUI* btn_open_ = nullptr;
    DuiLib::CButtonUI* btn_change_save_location_ = nullptr;
    DuiLib::CButtonUI* btn_cloud_recording_ = nullptr;
    std::wstring cloudRecordingUrl_;
    CFlagBoxes<CSDKRecordingSettingsWorkFlow> boxes_;
    DuiLib::CCheckBoxUI* chk_show_video_thumbnail_when_share_ = nullptr;
    DuiLib::CCheckBoxUI* chk_place_video_next_to_share_in_record_ = nullptr;
    DuiLib::CLabelUI* text_recording_file_address_ = nullptr;
    std::wstring recordingFolder_;
};
