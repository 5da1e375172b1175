/*
 * Forwards the Share page's settings to the SDK's share setting context, which the constructor
 * takes once. Setters go through ForwardCall and most getters through ForwardGet; only the
 * window-size getter names a fallback there. The two getters whose SDK call fills an out-parameter
 * use ForwardFill with a starting value.
 */
#include "settings/SDKShareSettingsWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"
#include "settings/SettingsWorkFlow.h"

using namespace ZOVIDER;

// settingService_ is declared before context_, so it is already set when read here; a null service
// leaves context_ null.
CSDKShareSettingsWorkFlow::CSDKShareSettingsWorkFlow()
    : settingService_(SDKInterfaceWrap::GetInst().GetSettingService()),
      context_(settingService_ ? settingService_->GetShareSettings() : nullptr)
{
}

SDKResult CSDKShareSettingsWorkFlow::SetViewShareWindowSize(int size)
{
    return ForwardCall(context_, &IShareSettingContext::SetViewShareWindowSize, size);
}

int CSDKShareSettingsWorkFlow::GetViewShareWindowSize()
{
    // SHARE_WINDOW_FULL_SCREEN is the fallback value. RefreshPage avoids it while the page is
    // unavailable by showing size 0, which selects no option.
    return ForwardGet(context_, &IShareSettingContext::GetViewShareWindowSize,
                      static_cast<int>(SHARE_WINDOW_FULL_SCREEN));
}

SDKResult CSDKShareSettingsWorkFlow::EnableTcpConnectionWhenSharing(bool on)
{
    return ForwardCall(context_, &IShareSettingContext::EnableTcpConnectionWhenSharing, on);
}

bool CSDKShareSettingsWorkFlow::IsTcpConnectionWhenSharingOn()
{
    return ForwardGet(context_, &IShareSettingContext::IsTcpConnectionWhenSharingOn);
}

bool CSDKShareSettingsWorkFlow::IsHardwareScreenShareOffered()
{
    return ForwardGet(context_, &IShareSettingContext::IsHardwareScreenShareOffered);
}

SDKResult CSDKShareSettingsWorkFlow::EnableHardwareScreenShare(bool on)
{
    return ForwardCall(context_, &IShareSettingContext::EnableHardwareScreenShare, on);
}

bool CSDKShareSettingsWorkFlow::IsHardwareScreenShareOn()
{
    // The flag starts as false, so it reads false unless the SDK fills it.
    return ForwardFill(context_, &IShareSettingContext::IsHardwareScreenShareOn, false);
}

SDKResult CSDKShareSettingsWorkFlow::EnableRemoteControlAllApps(bool on)
{
    return ForwardCall(context_, &IShareSettingContext::EnableRemoteControlAllApps, on);
}

bool CSDKShareSettingsWorkFlow::IsRemoteControlAllAppsOn()
{
    return ForwardGet(context_, &IShareSettingContext::IsRemoteControlAllAppsOn);
}

SDKResult CSDKShareSettingsWorkFlow::EnableGreenBorder(bool on)
{
    return ForwardCall(context_, &IShareSettingContext::EnableGreenBorder, on);
}

bool CSDKShareSettingsWorkFlow::IsGreenBorderOn()
{
    return ForwardGet(context_, &IShareSettingContext::IsGreenBorderOn);
}

bool CSDKShareSettingsWorkFlow::IsFrameRateLimitOn()
{
    return ForwardGet(context_, &IShareSettingContext::IsFrameRateLimitOn);
}

SDKResult CSDKShareSettingsWorkFlow::EnableFrameRateLimit(bool on)
{
    return ForwardCall(context_, &IShareSettingContext::EnableFrameRateLimit, on);
}

int CSDKShareSettingsWorkFlow::GetFrameRateLimit()
{
    // No fallback is named; the page treats 0 as no limit and clears the combo's text.
    return ForwardGet(context_, &IShareSettingContext::GetFrameRateLimit);
}

SDKResult CSDKShareSettingsWorkFlow::SetFrameRateLimit(int value)
{
    return ForwardCall(context_, &IShareSettingContext::SetFrameRateLimit, value);
}

SDKResult CSDKShareSettingsWorkFlow::EnableAnnotationHardwareAcceleration(bool on)
{
    return ForwardCall(context_, &IShareSettingContext::EnableAnnotationHardwareAcceleration, on);
}

bool CSDKShareSettingsWorkFlow::IsAnnotationHardwareAccelerationOn()
{
    return ForwardGet(context_, &IShareSettingContext::IsAnnotationHardwareAccelerationOn);
}

SDKResult CSDKShareSettingsWorkFlow::SetScreenCaptureMode(int mode)
{
    return ForwardCall(context_, &IShareSettingContext::SetScreenCaptureMode, mode);
}

int CSDKShareSettingsWorkFlow::GetScreenCaptureMode()
{
    // The mode starts at 0, which is item 0, "Auto", in the page's table.
    return ForwardFill(context_, &IShareSettingContext::GetScreenCaptureMode, 0);
}
