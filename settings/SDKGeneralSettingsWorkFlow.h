/*
 * Declares the General workflow: one setter and one getter per option, and HasContext, which the
 * page uses as its test for an SDK object.
 */
#pragma once

#include <zovider/zovider_sdk.h>

// The General page's way to the SDK's general setting context, taken once
// when the page is made.
class CSDKGeneralSettingsWorkFlow {
public:
    CSDKGeneralSettingsWorkFlow();
    virtual ~CSDKGeneralSettingsWorkFlow() = default;
    // Copying is deleted, so the two SDK pointers live in exactly one workflow, the one held by
    // the page.
    CSDKGeneralSettingsWorkFlow(const CSDKGeneralSettingsWorkFlow&) = delete;
    CSDKGeneralSettingsWorkFlow& operator=(const CSDKGeneralSettingsWorkFlow&) = delete;

    // False when either the setting service or its general context was missing at construction.
    bool HasContext() const { return context_ != nullptr; }

    ZOVIDER::SDKResult EnableDualScreenMode(bool on);
    bool IsDualScreenModeOn();
    ZOVIDER::SDKResult EnableAeroModeInSharing(bool on);
    bool IsAeroModeInSharingOn();
    ZOVIDER::SDKResult EnableAutoFullScreenOnJoin(bool on);
    bool IsAutoFullScreenOnJoinOn();
    ZOVIDER::SDKResult EnableSplitScreenMode(bool on);
    bool IsSplitScreenModeOn();
    ZOVIDER::SDKResult EnableReminderOnLeave(bool on);
    bool IsReminderOnLeaveOn();
    ZOVIDER::SDKResult EnableShowMeetingElapsedTime(bool on);
    bool IsShowMeetingElapsedTimeOn();

private:
    ZOVIDER::ISettingService* settingService_ = nullptr;
    ZOVIDER::IGeneralSettingContext* context_ = nullptr;
};
