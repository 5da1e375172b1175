/*
 * Forwards each General option to the SDK's general setting context: six pairs of a setter that
 * passes the flag on and a getter that reads it back, all through ForwardCall and ForwardGet on
 * the one context pointer.
 */
#include "settings/SDKGeneralSettingsWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"
#include "settings/SettingsWorkFlow.h"

using namespace ZOVIDER;

// settingService_ is declared before context_, so it is set first and the context can be asked of
// it here; with no setting service the context stays null and HasContext reports the page as
// without an SDK object.
CSDKGeneralSettingsWorkFlow::CSDKGeneralSettingsWorkFlow()
    : settingService_(SDKInterfaceWrap::GetInst().GetSettingService()),
      context_(settingService_ ? settingService_->GetGeneralSettings() : nullptr)
{
}

// The flag goes to the SDK as given; the SDKResult returned is what the page passes to Accepted.
SDKResult CSDKGeneralSettingsWorkFlow::EnableDualScreenMode(bool on)
{
    return ForwardCall(context_, &IGeneralSettingContext::EnableDualScreenMode, on);
}

// Getters take no arguments and feed the page's boxes when the page refreshes.
bool CSDKGeneralSettingsWorkFlow::IsDualScreenModeOn()
{
    return ForwardGet(context_, &IGeneralSettingContext::IsDualScreenModeOn);
}

SDKResult CSDKGeneralSettingsWorkFlow::EnableAeroModeInSharing(bool on)
{
    return ForwardCall(context_, &IGeneralSettingContext::EnableAeroModeInSharing, on);
}

bool CSDKGeneralSettingsWorkFlow::IsAeroModeInSharingOn()
{
    return ForwardGet(context_, &IGeneralSettingContext::IsAeroModeInSharingOn);
}

SDKResult CSDKGeneralSettingsWorkFlow::EnableAutoFullScreenOnJoin(bool on)
{
    return ForwardCall(context_, &IGeneralSettingContext::EnableAutoFullScreenOnJoin, on);
}

bool CSDKGeneralSettingsWorkFlow::IsAutoFullScreenOnJoinOn()
{
    return ForwardGet(context_, &IGeneralSettingContext::IsAutoFullScreenOnJoinOn);
}

SDKResult CSDKGeneralSettingsWorkFlow::EnableSplitScreenMode(bool on)
{
    return ForwardCall(context_, &IGeneralSettingContext::EnableSplitScreenMode, on);
}

bool CSDKGeneralSettingsWorkFlow::IsSplitScreenModeOn()
{
    return ForwardGet(context_, &IGeneralSettingContext::IsSplitScreenModeOn);
}

SDKResult CSDKGeneralSettingsWorkFlow::EnableReminderOnLeave(bool on)
{
    return ForwardCall(context_, &IGeneralSettingContext::EnableReminderOnLeave, on);
}

bool CSDKGeneralSettingsWorkFlow::IsReminderOnLeaveOn()
{
    return ForwardGet(context_, &IGeneralSettingContext::IsReminderOnLeaveOn);
}

SDKResult CSDKGeneralSettingsWorkFlow::EnableShowMeetingElapsedTime(bool on)
{
    return ForwardCall(context_, &IGeneralSettingContext::EnableShowMeetingElapsedTime, on);
}

bool CSDKGeneralSettingsWorkFlow::IsShowMeetingElapsedTimeOn()
{
    return ForwardGet(context_, &IGeneralSettingContext::IsShowMeetingElapsedTimeOn);
}
