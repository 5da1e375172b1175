/*
 * Forwards the Virtual Background page's calls to the SDK's virtual-background context and, for
 * the camera preview, to the video context's device test. The constructor fetches these objects
 * once. Each call then checks its object and answers SDKERR_HOST_OBJECT_MISSING or a default when
 * the object is missing. The workflow also receives the device test's events and passes each one
 * to the page set by SetUIEvent, if there is one.
 */
#include "settings/SDKVirtualBGSettingsWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

CSDKVirtualBGSettingsWorkFlow::CSDKVirtualBGSettingsWorkFlow()
    : settingService_(SDKInterfaceWrap::GetInst().GetSettingService()),
      context_(settingService_ ? settingService_->GetVirtualBGSettings() : nullptr),
      videoContext_(settingService_ ? settingService_->GetVideoSettings() : nullptr)
{
    if (!context_ || !videoContext_)
        return;
    // The device test is taken only when both contexts exist, so HasDeviceTest is false whenever
    // either is missing.
    deviceTest_ = videoContext_->GetTestVideoDeviceHelper();
    // Registers this object as the device test's handler at once; TakeDeviceTestEvents repeats
    // this each time the page is shown.
    testEvents_.Take(deviceTest_, this);
}

SDKResult CSDKVirtualBGSettingsWorkFlow::TakeDeviceTestEvents()
{
    return testEvents_.Take(deviceTest_, this);
}

bool CSDKVirtualBGSettingsWorkFlow::IsVirtualBGSupported()
{
    // Answers false without the context, so a missing context reads as unsupported.
    return ForwardGet(context_, &IVirtualBGSettingContext::IsVirtualBGSupported);
}

bool CSDKVirtualBGSettingsWorkFlow::IsGreenScreenUsed()
{
    return ForwardGet(context_, &IVirtualBGSettingContext::IsGreenScreenUsed);
}

SDKResult CSDKVirtualBGSettingsWorkFlow::SetGreenScreenUsed(bool used)
{
    return ForwardCall(context_, &IVirtualBGSettingContext::SetGreenScreenUsed, used);
}

IList<IVirtualBGItem*>* CSDKVirtualBGSettingsWorkFlow::GetImageList()
{
    // Null without the context; CollectVBGItems treats null as an empty list.
    return ForwardGet(context_, &IVirtualBGSettingContext::GetBGImageList);
}

IList<IVirtualBGItem*>* CSDKVirtualBGSettingsWorkFlow::GetVideoList()
{
    return ForwardGet(context_, &IVirtualBGSettingContext::GetBGVideoList);
}

SDKResult CSDKVirtualBGSettingsWorkFlow::BeginPickKeyColor()
{
    return ForwardCall(context_, &IVirtualBGSettingContext::BeginPickKeyColor);
}

SDKResult CSDKVirtualBGSettingsWorkFlow::Add(const wchar_t* filePath, int type)
{
    if (!context_)
        return SDKERR_HOST_OBJECT_MISSING;
    // The kind picks the SDK call, and any other value is refused without reaching the SDK. Remove
    // and Use follow the same pattern with the kind the page reads from entries_.
    switch (type) {
    case VBGItemType_Image:
        return context_->AddBGImage(filePath);
    case VBGItemType_Video:
        return context_->AddBGVideo(filePath);
    default:
        return SDKERR_INVALID_PARAMETER;
    }
}

SDKResult CSDKVirtualBGSettingsWorkFlow::Remove(IVirtualBGItem* entry, int type)
{
    if (!context_)
        return SDKERR_HOST_OBJECT_MISSING;
    switch (type) {
    case VBGItemType_Image:
        return context_->RemoveBGImage(entry);
    case VBGItemType_Video:
        return context_->RemoveBGVideo(entry);
    default:
        return SDKERR_INVALID_PARAMETER;
    }
}

SDKResult CSDKVirtualBGSettingsWorkFlow::Use(IVirtualBGItem* entry, int type)
{
    if (!context_)
        return SDKERR_HOST_OBJECT_MISSING;
    switch (type) {
    case VBGItemType_Image:
        return context_->UseBGImage(entry);
    case VBGItemType_Video:
        return context_->UseBGVideo(entry);
    default:
        return SDKERR_INVALID_PARAMETER;
    }
}

SDKResult CSDKVirtualBGSettingsWorkFlow::SetPreviewWindow(HWND window, const RECT& rect)
{
    return ForwardCall(deviceTest_, &ITestVideoDeviceHelper::SetPreviewWindow, window, rect);
}

SDKResult CSDKVirtualBGSettingsWorkFlow::StartPreview()
{
    return ForwardCall(deviceTest_, &ITestVideoDeviceHelper::StartPreview, nullptr);
}

SDKResult CSDKVirtualBGSettingsWorkFlow::StopPreview()
{
    return ForwardCall(deviceTest_, &ITestVideoDeviceHelper::StopPreview);
}

void CSDKVirtualBGSettingsWorkFlow::OnNoVideoDevice()
{
    // uiEvent_ is null before the page's FillControls and after its ReleasePage, so events that
    // arrive then are dropped.
    if (uiEvent_)
        uiEvent_->ShowNoCamera();
}

void CSDKVirtualBGSettingsWorkFlow::OnVideoDeviceChanged()
{
    if (uiEvent_)
        uiEvent_->ShowDeviceChanged();
}

void CSDKVirtualBGSettingsWorkFlow::OnNoPreviewWindow()
{
    if (uiEvent_)
        uiEvent_->ShowNoPreviewWindow();
}

void CSDKVirtualBGSettingsWorkFlow::ReleaseEvents()
{
    // Gives the handler back; the page calls this from ReleasePage after detaching itself.
    testEvents_.Release();
}
