/*
 * Holds the SDK's setting service, its video setting context and the context's video device test,
 * all fetched once in the constructor, and forwards each page request to them. Option getters and
 * setters go to the context through ForwardGet and ForwardCall, while the preview calls go to the
 * device test. The object is the event handler of both SDK objects and passes their events to the
 * page set by SetUIEvent, dropping them when none is set. ReleaseEvents gives both handlers back
 * when the window goes.
 */
#include "settings/SDKVideoSettingsWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

// Each object is fetched only if the one before it exists, so a missing service leaves both
// context_ and deviceTest_ null.
CSDKVideoSettingsWorkFlow::CSDKVideoSettingsWorkFlow()
    : settingService_(SDKInterfaceWrap::GetInst().GetSettingService()),
      context_(settingService_ ? settingService_->GetVideoSettings() : nullptr)
{
    // The device test is fetched only after the context's events are taken. If that fails,
    // deviceTest_ stays null and HasDeviceTest reports false, so the page disables the preview.
    if (!context_ || contextEvents_.Take(context_, this) != SDKERR_SUCCESS)
        return;
    deviceTest_ = context_->GetTestVideoDeviceHelper();
    // The result is not checked here, and the page takes the events again through
    // TakeDeviceTestEvents each time it shows.
    testEvents_.Take(deviceTest_, this);
}

SDKResult CSDKVideoSettingsWorkFlow::TakeDeviceTestEvents()
{
    // After the Virtual background page has taken the handler, calling this makes this object the
    // device test's handler again.
    return testEvents_.Take(deviceTest_, this);
}

IList<IDeviceInfo*>* CSDKVideoSettingsWorkFlow::GetCameraList()
{
    return ForwardGet(context_, &IVideoSettingContext::GetCameraList);
}

SDKResult CSDKVideoSettingsWorkFlow::EnableMirrorEffect(bool on)
{
    return ForwardCall(context_, &IVideoSettingContext::EnableMirrorEffect, on);
}

bool CSDKVideoSettingsWorkFlow::IsMirrorEffectOn()
{
    return ForwardGet(context_, &IVideoSettingContext::IsMirrorEffectOn);
}

SDKResult CSDKVideoSettingsWorkFlow::EnableFaceBeauty(bool on)
{
    return ForwardCall(context_, &IVideoSettingContext::EnableFaceBeauty, on);
}

bool CSDKVideoSettingsWorkFlow::IsFaceBeautyOn()
{
    return ForwardGet(context_, &IVideoSettingContext::IsFaceBeautyOn);
}

SDKResult CSDKVideoSettingsWorkFlow::EnableHDVideo(bool on)
{
    return ForwardCall(context_, &IVideoSettingContext::EnableHDVideo, on);
}

bool CSDKVideoSettingsWorkFlow::IsHDVideoOn()
{
    return ForwardGet(context_, &IVideoSettingContext::IsHDVideoOn);
}

SDKResult CSDKVideoSettingsWorkFlow::EnableTemporalDenoise(bool on)
{
    return ForwardCall(context_, &IVideoSettingContext::EnableTemporalDenoise, on);
}

bool CSDKVideoSettingsWorkFlow::IsTemporalDenoiseOn()
{
    return ForwardGet(context_, &IVideoSettingContext::IsTemporalDenoiseOn);
}

SDKResult CSDKVideoSettingsWorkFlow::EnableAlwaysShowNameOnVideo(bool on)
{
    return ForwardCall(context_, &IVideoSettingContext::EnableAlwaysShowNameOnVideo, on);
}

bool CSDKVideoSettingsWorkFlow::IsAlwaysShowNameOnVideoOn()
{
    return ForwardGet(context_, &IVideoSettingContext::IsAlwaysShowNameOnVideoOn);
}

SDKResult CSDKVideoSettingsWorkFlow::EnableVideoOffOnJoin(bool on)
{
    return ForwardCall(context_, &IVideoSettingContext::EnableVideoOffOnJoin, on);
}

bool CSDKVideoSettingsWorkFlow::IsVideoOffOnJoinOn()
{
    return ForwardGet(context_, &IVideoSettingContext::IsVideoOffOnJoinOn);
}

SDKResult CSDKVideoSettingsWorkFlow::EnableWideScreenCapture(bool on)
{
    return ForwardCall(context_, &IVideoSettingContext::EnableWideScreenCapture, on);
}

bool CSDKVideoSettingsWorkFlow::IsWideScreenCaptureOn()
{
    return ForwardGet(context_, &IVideoSettingContext::IsWideScreenCaptureOn);
}

SDKResult CSDKVideoSettingsWorkFlow::EnableSpotlightSelf(bool on)
{
    return ForwardCall(context_, &IVideoSettingContext::EnableSpotlightSelf, on);
}

bool CSDKVideoSettingsWorkFlow::IsSpotlightSelfOn()
{
    return ForwardGet(context_, &IVideoSettingContext::IsSpotlightSelfOn);
}

SDKResult CSDKVideoSettingsWorkFlow::EnableHardwareEncoding(bool on)
{
    // The acceleration kind is passed after the flag, and this page sets only the encoding kind.
    return ForwardCall(context_, &IVideoSettingContext::EnableHardwareAcceleration, on, kEncodingAcceleration);
}

bool CSDKVideoSettingsWorkFlow::IsHardwareEncodingOn()
{
    // Without a context this reads false instead of asking the SDK.
    return context_ && context_->IsHardwareAccelerationOn(kEncodingAcceleration);
}

SDKResult CSDKVideoSettingsWorkFlow::Enable49VideosPerScreen(bool on)
{
    return ForwardCall(context_, &IVideoSettingContext::Enable49VideosPerScreen, on);
}

bool CSDKVideoSettingsWorkFlow::Is49VideosPerScreenOn()
{
    return ForwardGet(context_, &IVideoSettingContext::Is49VideosPerScreenOn);
}

SDKResult CSDKVideoSettingsWorkFlow::EnableHideNoVideoUsers(bool on)
{
    return ForwardCall(context_, &IVideoSettingContext::EnableHideNoVideoUsers, on);
}

bool CSDKVideoSettingsWorkFlow::IsHideNoVideoUsersOn()
{
    return ForwardGet(context_, &IVideoSettingContext::IsHideNoVideoUsersOn);
}

SDKResult CSDKVideoSettingsWorkFlow::SetPreviewWindow(HWND window, const RECT& rect)
{
    // The page calls this before StartPreview and starts the preview only if this succeeds.
    return ForwardCall(deviceTest_, &ITestVideoDeviceHelper::SetPreviewWindow, window, rect);
}

SDKResult CSDKVideoSettingsWorkFlow::StartPreview(const wchar_t* deviceId)
{
    return ForwardCall(deviceTest_, &ITestVideoDeviceHelper::StartPreview, deviceId);
}

SDKResult CSDKVideoSettingsWorkFlow::StopPreview()
{
    return ForwardCall(deviceTest_, &ITestVideoDeviceHelper::StopPreview);
}

SDKResult CSDKVideoSettingsWorkFlow::RotatePreview(int quarterTurnsLeft)
{
    // The count is passed on unchanged; the page passes one quarter turn per click.
    return ForwardCall(deviceTest_, &ITestVideoDeviceHelper::RotatePreview, quarterTurnsLeft);
}

void CSDKVideoSettingsWorkFlow::OnNoVideoDevice()
{
    // Events that arrive while no page is set, such as after ReleasePage, are dropped.
    if (uiEvent_)
        uiEvent_->ShowNoCamera();
}

void CSDKVideoSettingsWorkFlow::OnVideoDeviceChanged()
{
    if (uiEvent_)
        uiEvent_->ShowDeviceChanged();
}

void CSDKVideoSettingsWorkFlow::OnNoPreviewWindow()
{
    if (uiEvent_)
        uiEvent_->ShowNoPreviewWindow();
}

void CSDKVideoSettingsWorkFlow::OnCameraListChanged(IList<IDeviceInfo*>* cameras)
{
    // The SDK's list is passed on, though the page reads the camera list again itself.
    if (uiEvent_)
        uiEvent_->ReloadCameraList(cameras);
}

void CSDKVideoSettingsWorkFlow::ReleaseEvents()
{
    // Both handlers are given back together. uiEvent_ is not touched here, which is why
    // ReleasePage clears it first.
    contextEvents_.Release();
    testEvents_.Release();
}
