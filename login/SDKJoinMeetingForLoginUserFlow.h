#pragma once

#include "common/InstallSettings.h"
#include "login/MeetingServiceFlow.h"

// The SDK side of the "Join meeting" window of a signed-in user (user type 100).

class CSDKJoinMeetingForLoginUserFlowUIEvent : public CMeetingFlowUIEvent {};

class CSDKJoinMeetingForLoginUserFlow : public CMeetingServiceFlow {
public:
    explicit CSDKJoinMeetingForLoginUserFlow(const CInstallSettings& settings = CInstallSettings::Get());

    void SetUIEvent(CSDKJoinMeetingForLoginUserFlowUIEvent* uiEvent) { SetMeetingUIEvent(uiEvent); }

    // 7 without meeting service and while a meeting is under way (then nothing
    // is joined or reported); otherwise PreJoinOptions without the audio step,
    // usage report 289006 and the SDK's join.
    ZOVIDER::SDKResult JoinMeetingForLoggedInUser(const ZOVIDER::MeetingJoinRequest& request);
};

// The window's one failure text, in both languages.
constexpr wchar_t kSignedInJoinFailedText[] = L"加入会议失败!";
