#pragma once

#include <zovider/zovider_sdk.h>

// The Share page's way to the SDK's share setting context, taken once when
// the page is made.
class CSDKShareSettingsWorkFlow {
public:
    CSDKShareSettingsWorkFlow();
    virtual ~CSDKShareSettingsWorkFlow() = default;
    CSDKShareSettingsWorkFlow(const CSDKShareSettingsWorkFlow&) = delete;
    CSDKShareSettingsWorkFlow& operator=(const CSDKShareSettingsWorkFlow&) = delete;

    bool HasContext() const { return context_ != nullptr; }

    // 1 full screen, 2 maximised, 3 current size; 1 without the context.
    ZOVIDER::SDKResult SetViewShareWindowSize(int size);
    int GetViewShareWindowSize();
    ZOVIDER::SDKResult EnableTcpConnectionWhenSharing(bool on);
    bool IsTcpConnectionWhenSharingOn();
    bool IsHardwareScreenShareOffered();
    ZOVIDER::SDKResult EnableHardwareScreenShare(bool on);
    // The flag the SDK fills (false when it fills none or without the context).
    bool IsHardwareScreenShareOn();
    ZOVIDER::SDKResult EnableRemoteControlAllApps(bool on);
    bool IsRemoteControlAllAppsOn();
    ZOVIDER::SDKResult EnableGreenBorder(bool on);
    bool IsGreenBorderOn();
    bool IsFrameRateLimitOn();
    ZOVIDER::SDKResult EnableFrameRateLimit(bool on);
    // 1 to 7; 0 without the context.
    int GetFrameRateLimit();
    ZOVIDER::SDKResult SetFrameRateLimit(int value);
    ZOVIDER::SDKResult EnableAnnotationHardwareAcceleration(bool on);
    bool IsAnnotationHardwareAccelerationOn();
    // 0 to 4; 0 ("Auto") when the SDK fills none or without the context.
    ZOVIDER::SDKResult SetScreenCaptureMode(int mode);
    int GetScreenCaptureMode();

private:
    ZOVIDER::ISettingService* settingService_ = nullptr;
    ZOVIDER::IShareSettingContext* context_ = nullptr;
};
