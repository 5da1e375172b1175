#pragma once

#include <windows.h>

#include <zovider/zovider_sdk.h>

#include "settings/SDKVBGImageList.h"
#include "settings/SettingsWorkFlow.h"

// The Virtual background page's way to the SDK's virtual-background context
// and, for the preview, to the video context's device test, taken once when
// the page is made. It takes the device test's events too, and lets them
// go: the page shows no message of the preview.
class CSDKVirtualBGSettingsWorkFlow : public ZOVIDER::ITestVideoDeviceHelperEvent {
public:
    CSDKVirtualBGSettingsWorkFlow();
    CSDKVirtualBGSettingsWorkFlow(const CSDKVirtualBGSettingsWorkFlow&) = delete;
    CSDKVirtualBGSettingsWorkFlow& operator=(const CSDKVirtualBGSettingsWorkFlow&) = delete;

    // The window goes: the SDK's events are given back now, before a new
    // window's workflows take them (this object itself goes later).
    void ReleaseEvents();
    bool HasContext() const { return context_ != nullptr; }
    bool HasDeviceTest() const { return deviceTest_ != nullptr; }
    // The device test has one handler, which the Video page takes too: the
    // page that shows its preview takes it back.
    ZOVIDER::SDKResult TakeDeviceTestEvents();

    bool IsVirtualBGSupported();
    bool IsGreenScreenUsed();
    ZOVIDER::SDKResult SetGreenScreenUsed(bool used);
    ZOVIDER::IList<ZOVIDER::IVirtualBGItem*>* GetImageList();
    ZOVIDER::IList<ZOVIDER::IVirtualBGItem*>* GetVideoList();
    ZOVIDER::SDKResult BeginPickKeyColor();
    // By kind: 3 for a kind that is neither, 7 without the context.
    ZOVIDER::SDKResult Add(const wchar_t* filePath, int type);
    ZOVIDER::SDKResult Remove(ZOVIDER::IVirtualBGItem* entry, int type);
    ZOVIDER::SDKResult Use(ZOVIDER::IVirtualBGItem* entry, int type);

    ZOVIDER::SDKResult SetPreviewWindow(HWND window, const RECT& rect);
    // The SDK's choice of camera.
    ZOVIDER::SDKResult StartPreview();
    ZOVIDER::SDKResult StopPreview();

    // ZOVIDER::ITestVideoDeviceHelperEvent
    void OnNoVideoDevice() override {}
    void OnVideoDeviceChanged() override {}
    void OnNoPreviewWindow() override {}

private:
    ZOVIDER::ISettingService* settingService_ = nullptr;
    ZOVIDER::IVirtualBGSettingContext* context_ = nullptr;
    ZOVIDER::IVideoSettingContext* videoContext_ = nullptr;
    ZOVIDER::ITestVideoDeviceHelper* deviceTest_ = nullptr;
    CSDKEventSinkHold<ZOVIDER::ITestVideoDeviceHelper, ZOVIDER::ITestVideoDeviceHelperEvent> testEvents_;
};
