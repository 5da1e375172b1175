#pragma once

#include <string>

#include "common/InstallSettings.h"
#include "login/MeetingServiceFlow.h"

// Joining a meeting by number, name and password without signing in: the SDK
// side of the login window's join page.

// How the join flow reports to the join page.
class CSDKJoinMeetingOnlyFlowUIEvent : public CMeetingFlowUIEvent {};

class CSDKWithoutLoginStartJoinMeetingFlow : public CMeetingServiceFlow {
public:
    explicit CSDKWithoutLoginStartJoinMeetingFlow(const CInstallSettings& settings = CInstallSettings::Get());

    // Null cuts the link (the login window's WM_DESTROY).
    void SetUIEvent(CSDKJoinMeetingOnlyFlowUIEvent* uiEvent) { SetMeetingUIEvent(uiEvent); }

    // 0 when the SDK accepted the join (its statuses follow); 7 when the auth or
    // meeting service is missing; otherwise the SDK's refusal.
    ZOVIDER::SDKResult JoinMeetingWithoutLogin(const ZOVIDER::MeetingJoinRequest& request);

private:
    ZOVIDER::IAuthService* authService_ = nullptr;
};

// The join page's texts.
constexpr wchar_t kWaitingToJoinMeetingText[] = L"waiting to join meeting....";
const wchar_t* JoiningMeetingText(UILanguage language);
// A join the SDK refused at once, in both languages.
std::wstring JoinRefusedText(ZOVIDER::SDKResult code);
// Status 6.
const wchar_t* JoinMeetingFailedText(UILanguage language);
