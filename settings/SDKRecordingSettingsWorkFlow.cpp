/*
 * Forwards each recording setting to the SDK's recording setting context, which the constructor
 * takes from the setting service. Every setter and getter is a single call handed to ForwardCall
 * or ForwardGet, together with the context and the IRecordingSettingContext member it names. The
 * context is therefore the one state all of them share, and none reaches the SDK any other way.
 */
#include "settings/SDKRecordingSettingsWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"
#include "settings/SettingsWorkFlow.h"

using namespace ZOVIDER;

// settingService_ is declared before context_, so it is already set when read here. A null service
// leaves context_ null, and every later call passes that null to the Forward helpers.
CSDKRecordingSettingsWorkFlow::CSDKRecordingSettingsWorkFlow()
    : settingService_(SDKInterfaceWrap::GetInst().GetSettingService()),
      context_(settingService_ ? settingService_->GetRecordingSettings() : nullptr)
{
}

SDKResult CSDKRecordingSettingsWorkFlow::SetRecordingFolder(const wchar_t* folder)
{
    return ForwardCall(context_, &IRecordingSettingContext::SetRecordingFolder, folder);
}

// The text belongs to the SDK, so a caller copies it before keeping it, as the page does in
// recordingFolder_.
const wchar_t* CSDKRecordingSettingsWorkFlow::GetRecordingFolder()
{
    return ForwardGet(context_, &IRecordingSettingContext::GetRecordingFolder);
}

SDKResult CSDKRecordingSettingsWorkFlow::QueryCloudRecordingAccess()
{
    return ForwardCall(context_, &IRecordingSettingContext::QueryCloudRecordingAccess);
}

const wchar_t* CSDKRecordingSettingsWorkFlow::GetCloudRecordingManageUrl()
{
    return ForwardGet(context_, &IRecordingSettingContext::GetCloudRecordingManageUrl);
}

// can is cleared first so that the caller reads false whenever the call leaves it unwritten,
// whether the SDK skips it or the call never reaches the SDK.
SDKResult CSDKRecordingSettingsWorkFlow::CanGetCloudRecordingManageUrl(bool& can)
{
    can = false;
    return ForwardCall(context_, &IRecordingSettingContext::CanGetCloudRecordingManageUrl, can);
}

SDKResult CSDKRecordingSettingsWorkFlow::EnableSelectFileLocationAfterMeeting(bool on)
{
    return ForwardCall(context_, &IRecordingSettingContext::EnableSelectFileLocationAfterMeeting, on);
}

// No fallback value is passed here, unlike the share workflow's window-size getter, which names
// one.
bool CSDKRecordingSettingsWorkFlow::IsSelectFileLocationAfterMeetingOn()
{
    return ForwardGet(context_, &IRecordingSettingContext::IsSelectFileLocationAfterMeetingOn);
}

SDKResult CSDKRecordingSettingsWorkFlow::EnableMultiAudioStreamRecording(bool on)
{
    return ForwardCall(context_, &IRecordingSettingContext::EnableMultiAudioStreamRecording, on);
}

bool CSDKRecordingSettingsWorkFlow::IsMultiAudioStreamRecordingOn()
{
    return ForwardGet(context_, &IRecordingSettingContext::IsMultiAudioStreamRecordingOn);
}

SDKResult CSDKRecordingSettingsWorkFlow::EnableTimestampWatermark(bool on)
{
    return ForwardCall(context_, &IRecordingSettingContext::EnableTimestampWatermark, on);
}

bool CSDKRecordingSettingsWorkFlow::IsTimestampWatermarkOn()
{
    return ForwardGet(context_, &IRecordingSettingContext::IsTimestampWatermarkOn);
}

SDKResult CSDKRecordingSettingsWorkFlow::EnableOptimizeForVideoEditor(bool on)
{
    return ForwardCall(context_, &IRecordingSettingContext::EnableOptimizeForVideoEditor, on);
}

bool CSDKRecordingSettingsWorkFlow::IsOptimizeForVideoEditorOn()
{
    return ForwardGet(context_, &IRecordingSettingContext::IsOptimizeForVideoEditorOn);
}

SDKResult CSDKRecordingSettingsWorkFlow::EnableVideoThumbnailWhenSharing(bool on)
{
    return ForwardCall(context_, &IRecordingSettingContext::EnableVideoThumbnailWhenSharing, on);
}

bool CSDKRecordingSettingsWorkFlow::IsVideoThumbnailWhenSharingOn()
{
    return ForwardGet(context_, &IRecordingSettingContext::IsVideoThumbnailWhenSharingOn);
}

SDKResult CSDKRecordingSettingsWorkFlow::EnablePlaceVideoNextToShare(bool on)
{
    return ForwardCall(context_, &IRecordingSettingContext::EnablePlaceVideoNextToShare, on);
}

bool CSDKRecordingSettingsWorkFlow::IsPlaceVideoNextToShareOn()
{
    return ForwardGet(context_, &IRecordingSettingContext::IsPlaceVideoNextToShareOn);
}
