#pragma once

#include <windows.h>

#include <zovider/zovider_sdk.h>

#include "settings/SDKVBGImageList.h"
#include "sdk/SDKEventSinkHold.h"
#include "settings/SettingsWorkFlow.h"

// What the Virtual background page hears of the device test behind its
// preview: the device test's three events, as the Video page hears them.
class CSDKVirtualBGUIEvent {
public:
    virtual void ShowNoCamera() = 0;
    virtual void ShowDeviceChanged() = 0;
    virtual void ShowNoPreviewWindow() = 0;

protected:
    ~CSDKVirtualBGUIEvent() = default;
};

// The Virtual background page's way to the SDK's virtual-background context
// and, for the preview, to the video context's device test, taken once when
// the page is made. It takes the device test's events too, and passes them
// on to the page.
class CSDKVirtualBGSettingsWorkFlow : public ZOVIDER::ITestVideoDeviceHelperEvent {
public:
    CSDKVirtualBGSettingsWorkFlow();
    CSDKVirtualBGSettingsWorkFlow(const CSDKVirtualBGSettingsWorkFlow&) = delete;
    CSDKVirtualBGSettingsWorkFlow& operator=(const CSDKVirtualBGSettingsWorkFlow&) = delete;

    void SetUIEvent(CSDKVirtualBGUIEvent* event) { uiEvent_ = event; }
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
    void OnNoVideoDevice() override;
    void OnVideoDeviceChanged() override;
    void OnNoPreviewWindow() override;

private:
    CSDKVirtualBGUIEvent* uiEvent_ = nullptr;
    ZOVIDER::ISettingService* settingService_ = nullptr;
    ZOVIDER::IVirtualBGSettingContext* context_ = nullptr;
    ZOVIDER::IVideoSettingContext* videoContext_ = nullptr;
    ZOVIDER::ITestVideoDeviceHelper* deviceTest_ = nullptr;
    CSDKEventSinkHold<ZOVIDER::ITestVideoDeviceHelper, ZOVIDER::ITestVideoDeviceHelperEvent> testEvents_;
};
