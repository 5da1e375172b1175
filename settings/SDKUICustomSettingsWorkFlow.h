#pragma once

#include "settings/SDKMeetingOptionsWorkFlow.h"

// The UI Custom page's way to the SDK: options that show or hide parts of the
// SDK's meeting window and of its dialogs.
class CSDKUICustomSettingsWorkFlow : public CSDKMeetingOptionsWorkFlow {
public:
    ZOVIDER::SDKResult ShowInviteDialogTab(ZOVIDER::InviteDialogTab tab, bool show);
    ZOVIDER::SDKResult ShowInviteDialogSubTab(ZOVIDER::InviteDialogSubTab subTab, bool show);
};
