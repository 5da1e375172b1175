#pragma once

#include <zovider/zovider_sdk.h>

#include "meeting/SDKInMeetingServiceCustomUIEvent.h"
#include "sdk/EventSinkPool.h"
#include "sdk/SDKEventSinkHold.h"
#include "sdk/SDKInMeetingServiceMgrEvent.h"

// The customised meeting interface's one SDK-facing object: it takes the
// meeting service's controllers, listens in the access point's in-meeting
// pool, is the handler of the audio, share, remote-control and annotation
// controllers, and passes the events the interface uses on to one sink (the
// in-meeting manager). Every other event is ignored.
//
// The video controller has one handler, the access point, whose pools the
// participant actions need too: the hub hears the video events through the
// in-meeting pool, to which the access point passes them, and never takes the
// controller's handler over.
class CSDKCustomUIWorkFlow : public ISDKInMeetingServiceMgrEvent {
public:
    CSDKCustomUIWorkFlow() = default;
    CSDKCustomUIWorkFlow(const CSDKCustomUIWorkFlow&) = delete;
    CSDKCustomUIWorkFlow& operator=(const CSDKCustomUIWorkFlow&) = delete;
    virtual ~CSDKCustomUIWorkFlow();

    // Stores the sink; with a meeting service, takes its controllers, listens
    // and tells the sink the service.
    void Bind(ISDKInMeetingServiceCustomUIEvent* sink);
    // During a meeting: stops listening and gives the audio and share
    // controllers' handler up. The meeting service is dropped in any case.
    void Unbind();

    UINT64 GetMeetingNumber();
    bool IsLocalAudioOn();
    bool IsLocalVideoOn();
    ZOVIDER::IMeetingService* GetMeetingService() const { return meetingService_; }

    // ZOVIDER::IMeetingServiceEvent
    void OnMeetingStatusChanged(ZOVIDER::MeetingStatusCode status, int result) override;
    void OnStatisticsWarning(int) override {}
    void OnMeetingNotice(unsigned int, int, const wchar_t*) override {}
    void OnMeetingTopicChanged(const wchar_t*) override {}
    // ZOVIDER::IMeetingAudioCtrlEvent
    void OnUserAudioStatusChanged(unsigned int userId, unsigned int status) override;
    void OnActiveSpeakerChanged(unsigned int) override {}
    void OnHostRequestedUnmute(unsigned int) override {}
    // ZOVIDER::IMeetingChatCtrlEvent
    void OnChatMessageReceived(ZOVIDER::IChatMessageInfo*, const wchar_t*) override {}
    void OnChatPrivilegeChanged(unsigned int) override {}
    // ZOVIDER::IMeetingParticipantsCtrlEvent
    void OnParticipantsJoined(ZOVIDER::IList<unsigned int>* userIds, const wchar_t* userListText) override;
    void OnParticipantsLeft(ZOVIDER::IList<unsigned int>* userIds, const wchar_t* userListText) override;
    void OnHostChanged(unsigned int userId) override;
    void OnHandStateChanged(unsigned int, bool) override {}
    void OnUserNameChanged(unsigned int userId, const wchar_t* userName) override;
    void OnCoHostChanged(unsigned int, bool) override {}
    // ZOVIDER::IMeetingRecordingCtrlEvent
    void HandleConversionDone(bool, int, const wchar_t*) override {}
    void HandleConversionProgress(int) override {}
    void HandleOtherRecordingState(ZOVIDER::RecordingStatus) override {}
    void HandleRecordingState(ZOVIDER::RecordingStatus status) override;
    void HandleRecordPermission(bool) override {}
    void HandleRecordingLayout(ZOVIDER::RecordingLayoutHelper*) override {}
    // ZOVIDER::IMeetingRemoteCtrlEvent
    void OnRemoteControlStatus(ZOVIDER::RemoteControlStatus status, unsigned int userId) override;
    // ZOVIDER::IMeetingShareCtrlEvent
    void OnSharingStatus(ZOVIDER::SharingStatus status, unsigned int userId) override;
    void OnShareLockChanged(bool) override {}
    void OnShareContentChanged(unsigned int) override {}
    void OnMultiShareChanged(bool) override {}
    // ZOVIDER::IMeetingVideoCtrlEvent
    void OnUserVideoStatusChanged(unsigned int userId, ZOVIDER::VideoStatus status) override;
    void OnSpotlightChanged(unsigned int, bool) override {}
    void OnActiveVideoUserChanged(unsigned int) override {}
    void OnHostRequestStartVideo(ZOVIDER::IVideoStartRequest* request) override;
    void OnActiveSpeakerVideoChanged(unsigned int) override {}
    void OnCameraControlRequest(unsigned int) override {}
    // ZOVIDER::IMeetingUIControllerEvent
    void OnInviteButtonClicked(bool&) override {}
    void OnShareButtonClicked() override {}
    void OnEndButtonClicked() override {}
    void OnParticipantsButtonClicked() override {}
    void OnChatButtonClicked() override {}
    void OnRecordButtonClicked() override {}
    void OnFullScreenButtonClicked() override {}
    void OnCustomMenuItemClicked(unsigned int, unsigned int) override {}
    void OnMeetingWindowShown() override {}
    void OnMeetingWindowClosed() override {}
    // ZOVIDER::ITestAudioDeviceHelperEvent
    void OnAudioLevels(unsigned int, unsigned int) override {}
    void OnNoAudioDevice(bool) override {}
    void OnAudioTestStatus(int, bool&) override {}
    void OnAudioVolumeChanged() override {}
    // ZOVIDER::ITestVideoDeviceHelperEvent
    void OnNoVideoDevice() override {}
    void OnVideoDeviceChanged() override {}
    void OnNoPreviewWindow() override {}
    // ZOVIDER::IClosedCaptionControllerEvent
    void OnCaptionSendRightChanged(bool) override {}
    void OnCaptionReceived(const wchar_t*, unsigned int, INT64) override {}
    // ZOVIDER::ICustomizedAnnotationControllerEvent
    void OnAnnotationObjectDestroyed(ZOVIDER::ICustomizedAnnotationObject* annotation) override;
    void OnAnnotationStatusChanged(ZOVIDER::ShareRender* render, int status) override;

private:
    bool BindMeetingService();
    void BindControllers();
    // The held meeting service is still the access point's: one the access
    // point has cleaned up is never called again.
    bool MeetingServiceAlive() const;
    // The hub is the controllers' handler no more: each place is given back
    // while the controllers' service lives, and forgotten once it has gone
    // with them.
    void EndControllerHandlers(bool serviceAlive);

    ISDKInMeetingServiceCustomUIEvent* sink_ = nullptr;
    ZOVIDER::IMeetingService* meetingService_ = nullptr;
    ZOVIDER::ISettingService* settingService_ = nullptr;
    ZOVIDER::IMeetingAudioController* audioController_ = nullptr;
    ZOVIDER::IMeetingChatController* chatController_ = nullptr;
    ZOVIDER::IMeetingParticipantsController* participantsController_ = nullptr;
    ZOVIDER::IMeetingRecordingController* recordingController_ = nullptr;
    ZOVIDER::IMeetingRemoteController* remoteController_ = nullptr;
    ZOVIDER::IMeetingShareController* shareController_ = nullptr;
    ZOVIDER::IMeetingVideoController* videoController_ = nullptr;
    ZOVIDER::IMeetingUIController* meetingUIController_ = nullptr;
    ZOVIDER::ICustomizedAnnotationController* annotationController_ = nullptr;
    // The service the controllers above came from: they stay after Unbind.
    ZOVIDER::IMeetingService* controllersOf_ = nullptr;

    // Its places: in the in-meeting pool, and as the handler of four controllers.
    PoolSubscription<ISDKInMeetingServiceMgrEvent> inMeetingEvents_;
    CSDKEventSinkHold<ZOVIDER::IMeetingAudioController, ZOVIDER::IMeetingAudioCtrlEvent> audioEvents_;
    CSDKEventSinkHold<ZOVIDER::IMeetingShareController, ZOVIDER::IMeetingShareCtrlEvent> shareEvents_;
    CSDKEventSinkHold<ZOVIDER::IMeetingRemoteController, ZOVIDER::IMeetingRemoteCtrlEvent> remoteEvents_;
    CSDKEventSinkHold<ZOVIDER::ICustomizedAnnotationController, ZOVIDER::ICustomizedAnnotationControllerEvent>
        annotationEvents_;
};
