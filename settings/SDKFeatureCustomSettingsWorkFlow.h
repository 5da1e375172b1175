#pragma once

#include "settings/SDKMeetingOptionsWorkFlow.h"

// The Feature Custom page's way to the SDK: the meeting window's features,
// commands to a running meeting and options of the next join.
class CSDKFeatureCustomSettingsWorkFlow : public CSDKMeetingOptionsWorkFlow {
public:
    // The meeting window at (left, top); the SDK keeps the window's size.
    ZOVIDER::SDKResult SetPrimaryWindowPosition(int left, int top);
    // The floating video window while sharing at (left, top).
    ZOVIDER::SDKResult SetFloatingVideoWindowPosition(int left, int top);
    ZOVIDER::SDKResult PresetEmailAndUserName(const wchar_t* email, const wchar_t* userName);
    // Shown with the SDK's own place and style, or hidden.
    ZOVIDER::SDKResult ShowChatDialog(bool show);
    ZOVIDER::SDKResult ShowParticipantsWindow(bool show);
};
