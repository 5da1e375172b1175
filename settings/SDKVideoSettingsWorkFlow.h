#pragma once

#include <windows.h>

#include <zovider/zovider_sdk.h>

#include "sdk/SDKEventSinkHold.h"
#include "settings/SettingsWorkFlow.h"

// What the Video page hears of the SDK's video context and device test.
class CSDKVideoSettingsUIEvent {
public:
    virtual void ShowNoCamera() = 0;
    virtual void ShowDeviceChanged() = 0;
    virtual void ShowNoPreviewWindow() = 0;
    virtual void ReloadCameraList(ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* cameras) = 0;

protected:
    ~CSDKVideoSettingsUIEvent() = default;
};

// The Video page's way to the SDK's video setting context and its device
// test (the camera preview), taken once when the page is made. It is the
// event handler of both and passes their events on to the page.
class CSDKVideoSettingsWorkFlow : public ZOVIDER::ITestVideoDeviceHelperEvent,
                                  public ZOVIDER::IVideoSettingContextEvent {
public:
    // The hardware acceleration the page sets: of video encoding.
    static constexpr int kEncodingAcceleration = 1;

    CSDKVideoSettingsWorkFlow();
    CSDKVideoSettingsWorkFlow(const CSDKVideoSettingsWorkFlow&) = delete;
    CSDKVideoSettingsWorkFlow& operator=(const CSDKVideoSettingsWorkFlow&) = delete;

    void SetUIEvent(CSDKVideoSettingsUIEvent* event) { uiEvent_ = event; }
    // The window goes: the SDK's events are given back now, before a new
    // window's workflows take them (this object itself goes later).
    void ReleaseEvents();
    bool HasContext() const { return context_ != nullptr; }
    bool HasDeviceTest() const { return deviceTest_ != nullptr; }
    // The device test has one handler, which the Virtual background page
    // takes too: the page that shows its preview takes it back.
    ZOVIDER::SDKResult TakeDeviceTestEvents();

    ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* GetCameraList();
    ZOVIDER::SDKResult EnableMirrorEffect(bool on);
    bool IsMirrorEffectOn();
    ZOVIDER::SDKResult EnableFaceBeauty(bool on);
    bool IsFaceBeautyOn();
    ZOVIDER::SDKResult EnableHDVideo(bool on);
    bool IsHDVideoOn();
    ZOVIDER::SDKResult EnableTemporalDenoise(bool on);
    bool IsTemporalDenoiseOn();
    ZOVIDER::SDKResult EnableAlwaysShowNameOnVideo(bool on);
    bool IsAlwaysShowNameOnVideoOn();
    ZOVIDER::SDKResult EnableVideoOffOnJoin(bool on);
    bool IsVideoOffOnJoinOn();
    // true 16:9, false the camera's own size.
    ZOVIDER::SDKResult EnableWideScreenCapture(bool on);
    bool IsWideScreenCaptureOn();
    ZOVIDER::SDKResult EnableSpotlightSelf(bool on);
    bool IsSpotlightSelfOn();
    ZOVIDER::SDKResult EnableHardwareEncoding(bool on);
    bool IsHardwareEncodingOn();
    ZOVIDER::SDKResult Enable49VideosPerScreen(bool on);
    bool Is49VideosPerScreenOn();
    ZOVIDER::SDKResult EnableHideNoVideoUsers(bool on);
    bool IsHideNoVideoUsersOn();

    // rect: client coordinates of window.
    ZOVIDER::SDKResult SetPreviewWindow(HWND window, const RECT& rect);
    // Null: the SDK's choice of camera.
    ZOVIDER::SDKResult StartPreview(const wchar_t* deviceId);
    ZOVIDER::SDKResult StopPreview();
    ZOVIDER::SDKResult RotatePreview(int quarterTurnsLeft);

    // ZOVIDER::ITestVideoDeviceHelperEvent
    void OnNoVideoDevice() override;
    void OnVideoDeviceChanged() override;
    void OnNoPreviewWindow() override;
    // ZOVIDER::IVideoSettingContextEvent
    void OnCameraListChanged(ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* cameras) override;
    void OnDefaultCameraChanged(const wchar_t*) override {}

private:
    CSDKVideoSettingsUIEvent* uiEvent_ = nullptr;
    ZOVIDER::ISettingService* settingService_ = nullptr;
    ZOVIDER::IVideoSettingContext* context_ = nullptr;
    ZOVIDER::ITestVideoDeviceHelper* deviceTest_ = nullptr;
    CSDKEventSinkHold<ZOVIDER::IVideoSettingContext, ZOVIDER::IVideoSettingContextEvent> contextEvents_;
    CSDKEventSinkHold<ZOVIDER::ITestVideoDeviceHelper, ZOVIDER::ITestVideoDeviceHelperEvent> testEvents_;
};
