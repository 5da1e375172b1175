#pragma once

#include <zovider/zovider_sdk.h>

// The Recording page's way to the SDK's recording setting context, taken
// once when the page is made.
class CSDKRecordingSettingsWorkFlow {
public:
    CSDKRecordingSettingsWorkFlow();
    virtual ~CSDKRecordingSettingsWorkFlow() = default;
    CSDKRecordingSettingsWorkFlow(const CSDKRecordingSettingsWorkFlow&) = delete;
    CSDKRecordingSettingsWorkFlow& operator=(const CSDKRecordingSettingsWorkFlow&) = delete;

    bool HasContext() const { return context_ != nullptr; }

    ZOVIDER::SDKResult SetRecordingFolder(const wchar_t* folder);
    // The SDK's text, valid until the SDK's next change; null without one.
    const wchar_t* GetRecordingFolder();
    // 0 when the cloud-recording page may be had.
    ZOVIDER::SDKResult QueryCloudRecordingAccess();
    // The SDK's text; null without one.
    const wchar_t* GetCloudRecordingManageUrl();
    // The flag the SDK fills (false when it fills none) and its result, 7 without the context.
    ZOVIDER::SDKResult CanGetCloudRecordingManageUrl(bool& can);
    ZOVIDER::SDKResult EnableSelectFileLocationAfterMeeting(bool on);
    bool IsSelectFileLocationAfterMeetingOn();
    ZOVIDER::SDKResult EnableMultiAudioStreamRecording(bool on);
    bool IsMultiAudioStreamRecordingOn();
    ZOVIDER::SDKResult EnableTimestampWatermark(bool on);
    bool IsTimestampWatermarkOn();
    ZOVIDER::SDKResult EnableOptimizeForVideoEditor(bool on);
    bool IsOptimizeForVideoEditorOn();
    ZOVIDER::SDKResult EnableVideoThumbnailWhenSharing(bool on);
    bool IsVideoThumbnailWhenSharingOn();
    ZOVIDER::SDKResult EnablePlaceVideoNextToShare(bool on);
    bool IsPlaceVideoNextToShareOn();

private:
    ZOVIDER::ISettingService* settingService_ = nullptr;
    ZOVIDER::IRecordingSettingContext* context_ = nullptr;
};
