#pragma once

#include "common/InstallSettings.h"
#include "login/MeetingServiceFlow.h"
#include "sdk/SDKEventSinkHold.h"

// The SDK side of the signed-in user's controller: instant meetings, leaving
// and ending them, back to the meeting window, direct share.

class CSDKLoggedInFlowUIEvent : public CMeetingFlowUIEvent {
public:
    virtual void HandleDirectShareStatus(ZOVIDER::DirectShareStatus /*status*/,
                                         ZOVIDER::IDirectShareHandler* /*handler*/)
    {
    }
};

class CSDKLoggedInUIWorkFlow : public CMeetingServiceFlow, public ZOVIDER::IDirectShareServiceHelperEvent {
public:
    explicit CSDKLoggedInUIWorkFlow(const CInstallSettings& settings = CInstallSettings::Get());
    ~CSDKLoggedInUIWorkFlow() override;
    // No longer the direct-share helper's handler, so no late status reaches a
    // workflow whose window is gone. A helper that went with the SDK's
    // clean-up is not called.
    void StopHandlingDirectShare();

    void SetUIEvent(CSDKLoggedInFlowUIEvent* uiEvent);

    // The first steps of an instant meeting: the configuration's start option
    // on, and a signed-in start record of meeting 0 (video off when !video).
    void PrepareInstantMeeting(ZOVIDER::MeetingStartRequest& request, bool video);
    // PreJoinOptions without the audio step, usage report 289005, start. 7 without meeting service.
    ZOVIDER::SDKResult StartMeetingForLoggedInUser(const ZOVIDER::MeetingStartRequest& request);
    // The SDK meeting window back in front; 7 without the meeting-UI controller.
    ZOVIDER::SDKResult BackToMeeting();
    // 7 when the direct-share helper is missing; 2 while a direct share is
    // under way; otherwise the helper's answer.
    ZOVIDER::SDKResult StartDirectShare();
    // Leaving (for all, with End) a meeting under way; 7 when none is.
    ZOVIDER::SDKResult EndMeeting();
    ZOVIDER::SDKResult LeaveMeeting();

    void OnDirectShareStatus(ZOVIDER::DirectShareStatus status, ZOVIDER::IDirectShareHandler* handler) override;

private:
    ZOVIDER::SDKResult Leave(ZOVIDER::LeaveMeetingCommand command);

    CSDKLoggedInFlowUIEvent* uiEvent_ = nullptr;
    ZOVIDER::IAuthService* authService_ = nullptr;
    ZOVIDER::IDirectShareServiceHelper* directShare_ = nullptr;
    CSDKEventSinkHold<ZOVIDER::IDirectShareServiceHelper, ZOVIDER::IDirectShareServiceHelperEvent> directShareEvents_;
    // From an accepted start until the helper reports the share over.
    bool directShareUnderWay_ = false;
};
