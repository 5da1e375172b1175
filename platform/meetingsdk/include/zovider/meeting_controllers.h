#pragma once

// The in-meeting controllers of the meeting service and their events.
// User id 0 stands for the own user wherever a user id is taken.

#include "sdk_types.h"

namespace ZOVIDER {

class ShareRender;
class ICustomizedAnnotationController;

// ---- participants -------------------------------------------------------

// A participant of the current meeting; valid while the participant is in it.
class IUserInfo {
public:
    virtual const wchar_t* GetUserName() = 0;
    virtual unsigned int GetUserId() = 0;
    // The id shown to the user as "attendee id"; equal to the user id.
    virtual unsigned int GetParticipantId() = 0;
    virtual bool IsHost() = 0;
    virtual bool IsCoHost() = 0;
    virtual bool IsMySelf() = 0;
    virtual bool IsVideoOn() = 0;
    virtual bool IsAudioMuted() = 0;
    virtual bool IsHandRaised() = 0;
    virtual bool IsTelephoneAudio() = 0;
    // True for users who never appear in the host's video gallery.
    virtual bool IsExcludedFromGallery() = 0;

protected:
    virtual ~IUserInfo() {}
};

class IMeetingParticipantsCtrlEvent {
public:
    virtual ~IMeetingParticipantsCtrlEvent() {}
    // userIds: the users who joined; userListText: their names, one a line.
    virtual void OnParticipantsJoined(IList<unsigned int>* userIds, const wchar_t* userListText) = 0;
    virtual void OnParticipantsLeft(IList<unsigned int>* userIds, const wchar_t* userListText) = 0;
    virtual void OnHostChanged(unsigned int userId) = 0;
    virtual void OnHandStateChanged(unsigned int userId, bool raised) = 0;
    virtual void OnUserNameChanged(unsigned int userId, const wchar_t* userName) = 0;
    virtual void OnCoHostChanged(unsigned int userId, bool isCoHost) = 0;
};

class IMeetingParticipantsController {
public:
    virtual SDKResult SetEventSink(IMeetingParticipantsCtrlEvent* sink) = 0;
    // User ids of everyone in the meeting, the own user first; null outside a
    // meeting. Valid until the next call.
    virtual IList<unsigned int>* GetParticipantsList() = 0;
    // 0: the own user. Null for an unknown user or outside a meeting.
    virtual IUserInfo* GetUserInfo(unsigned int userId) = 0;
    virtual IUserInfo* GetOwnUserInfo() = 0;
    virtual SDKResult ExpelUser(unsigned int userId) = 0;
    virtual SDKResult MakeHost(unsigned int userId) = 0;
    virtual SDKResult CanReclaimHost(bool& canReclaim) = 0;
    virtual SDKResult ReclaimHost() = 0;
    virtual SDKResult CanBeCoHost(unsigned int userId) = 0;
    virtual SDKResult AssignCoHost(unsigned int userId) = 0;
    virtual SDKResult RevokeCoHost(unsigned int userId) = 0;
    virtual SDKResult LowerHand(unsigned int userId) = 0;
    virtual SDKResult LowerAllHands() = 0;
    virtual SDKResult RaiseHand() = 0;
    virtual SDKResult ChangeUserName(unsigned int userId, const wchar_t* userName, bool saveName) = 0;

protected:
    virtual ~IMeetingParticipantsController() {}
};

// ---- chat ----------------------------------------------------------------

// A received chat message; valid during the event.
class IChatMessageInfo {
public:
    virtual unsigned int SenderId() = 0;
    virtual const wchar_t* SenderName() = 0;
    virtual unsigned int ReceiverId() = 0;
    virtual const wchar_t* MessageText() = 0;
    virtual bool ToEveryone() = 0;
    // Sent to everyone from a client of another kind (also for own messages).
    virtual bool ToEveryoneSecondary() = 0;

protected:
    virtual ~IChatMessageInfo() {}
};

class IMeetingChatCtrlEvent {
public:
    virtual ~IMeetingChatCtrlEvent() {}
    virtual void OnChatMessageReceived(IChatMessageInfo* message, const wchar_t* formattedText) = 0;
    virtual void OnChatPrivilegeChanged(unsigned int privilege) = 0;
};

class IMeetingChatController {
public:
    virtual SDKResult SetEventSink(IMeetingChatCtrlEvent* sink) = 0;
    // receiverId 0: everyone.
    virtual SDKResult PostChat(unsigned int receiverId, const wchar_t* text) = 0;

protected:
    virtual ~IMeetingChatController() {}
};

// ---- audio ---------------------------------------------------------------

// Second argument of IMeetingAudioCtrlEvent::OnUserAudioStatusChanged.
enum AudioStatus : unsigned int {
    AUDIO_STATUS_NONE = 0,
    AUDIO_STATUS_MUTED = 1,
    AUDIO_STATUS_UNMUTED = 2,
};

class IMeetingAudioCtrlEvent {
public:
    virtual ~IMeetingAudioCtrlEvent() {}
    virtual void OnUserAudioStatusChanged(unsigned int userId, unsigned int status) = 0;
    virtual void OnActiveSpeakerChanged(unsigned int userId) = 0;
    virtual void OnHostRequestedUnmute(unsigned int hostId) = 0;
};

class IMeetingAudioController {
public:
    virtual SDKResult SetEventSink(IMeetingAudioCtrlEvent* sink) = 0;
    // userId 0 with the host's rights: everybody.
    virtual SDKResult MuteAudio(unsigned int userId, bool allowUnmuteBySelf) = 0;
    virtual SDKResult UnMuteAudio(unsigned int userId) = 0;
    virtual SDKResult SetMuteOnEntry(bool on) = 0;

protected:
    virtual ~IMeetingAudioController() {}
};

// ---- video ---------------------------------------------------------------

enum VideoStatus : int {
    VIDEO_STATUS_ON = 0,
    VIDEO_STATUS_OFF = 1,
    VIDEO_STATUS_MUTED_BY_HOST = 2,
};

// The host asks the own user to start the video. Valid until it is answered
// (Accept or Decline) or its meeting ends; after that Accept and Decline
// answer SDKERR_OBJECT_DESTROYED and GetSenderId 0.
class IVideoStartRequest {
public:
    virtual unsigned int GetSenderId() = 0;
    virtual SDKResult Accept() = 0;
    virtual SDKResult Decline() = 0;

protected:
    virtual ~IVideoStartRequest() {}
};

class IMeetingVideoCtrlEvent {
public:
    virtual ~IMeetingVideoCtrlEvent() {}
    virtual void OnUserVideoStatusChanged(unsigned int userId, VideoStatus status) = 0;
    virtual void OnSpotlightChanged(unsigned int userId, bool on) = 0;
    virtual void OnActiveVideoUserChanged(unsigned int userId) = 0;
    virtual void OnHostRequestStartVideo(IVideoStartRequest* request) = 0;
    virtual void OnActiveSpeakerVideoChanged(unsigned int userId) = 0;
    virtual void OnCameraControlRequest(unsigned int userId) = 0;
};

// Far-end camera control. Each movement is begin, continue, end.
class ICameraController {
public:
    virtual unsigned int GetControlledUserId() = 0;
    virtual SDKResult RequestControlRight() = 0;
    virtual SDKResult GiveUpControlRight() = 0;
    virtual SDKResult BeginTurnLeft() = 0;
    virtual SDKResult ContinueTurnLeft() = 0;
    virtual SDKResult EndTurnLeft() = 0;
    virtual SDKResult BeginTurnRight() = 0;
    virtual SDKResult ContinueTurnRight() = 0;
    virtual SDKResult EndTurnRight() = 0;
    virtual SDKResult BeginTurnUp() = 0;
    virtual SDKResult ContinueTurnUp() = 0;
    virtual SDKResult EndTurnUp() = 0;
    virtual SDKResult BeginTurnDown() = 0;
    virtual SDKResult ContinueTurnDown() = 0;
    virtual SDKResult EndTurnDown() = 0;
    virtual SDKResult BeginZoomIn() = 0;
    virtual SDKResult ContinueZoomIn() = 0;
    virtual SDKResult EndZoomIn() = 0;
    virtual SDKResult BeginZoomOut() = 0;
    virtual SDKResult ContinueZoomOut() = 0;
    virtual SDKResult EndZoomOut() = 0;
    virtual SDKResult CanControlCamera(bool& canControl) = 0;

protected:
    virtual ~ICameraController() {}
};

class IMeetingVideoController {
public:
    virtual SDKResult SetEventSink(IMeetingVideoCtrlEvent* sink) = 0;
    // The own video.
    virtual SDKResult StartVideo() = 0;
    virtual SDKResult StopVideo() = 0;
    // 0 when the own user may stop that participant's video.
    virtual SDKResult CanStopAttendeeVideo(unsigned int userId) = 0;
    virtual SDKResult StopAttendeeVideo(unsigned int userId) = 0;
    virtual SDKResult CanAskAttendeeStartVideo(unsigned int userId) = 0;
    virtual SDKResult AskAttendeeStartVideo(unsigned int userId) = 0;
    virtual ICameraController* GetCameraController() = 0;

protected:
    virtual ~IMeetingVideoController() {}
};

// ---- share ---------------------------------------------------------------

// First argument of IMeetingShareCtrlEvent::OnSharingStatus.
enum SharingStatus : int {
    SHARING_STATUS_OWN_STARTED = 0,
    SHARING_STATUS_OWN_ENDED = 1,
    SHARING_STATUS_OTHER_STARTED = 2,
    SHARING_STATUS_OTHER_ENDED = 3,
};

class IMeetingShareCtrlEvent {
public:
    virtual ~IMeetingShareCtrlEvent() {}
    virtual void OnSharingStatus(SharingStatus status, unsigned int userId) = 0;
    virtual void OnShareLockChanged(bool locked) = 0;
    virtual void OnShareContentChanged(unsigned int userId) = 0;
    virtual void OnMultiShareChanged(bool on) = 0;
};

class IMeetingShareController {
public:
    virtual SDKResult SetEventSink(IMeetingShareCtrlEvent* sink) = 0;
    virtual bool MayStartShare() = 0;
    // monitorName: the device name of a monitor (MONITORINFOEXW::szDevice).
    virtual SDKResult ShareMonitor(const wchar_t* monitorName) = 0;
    virtual SDKResult ShareWhiteboard() = 0;
    virtual SDKResult ShareWindow(HWND window) = 0;
    virtual SDKResult EndShare() = 0;
    // User ids of everyone sharing now; null when nobody shares.
    virtual IList<unsigned int>* SharingUsers() = 0;

protected:
    virtual ~IMeetingShareController() {}
};

// ---- recording -----------------------------------------------------------

enum RecordingStatus : int {
    RECORDING_STATUS_STARTED = 0,
    RECORDING_STATUS_STOPPED = 1,
    RECORDING_STATUS_DISK_FULL = 2,
    RECORDING_STATUS_PAUSED = 3,
    RECORDING_STATUS_CONNECTING = 4,
};

// Bits of RecordingLayoutHelper::SupportedLayouts.
enum RecordingLayout : unsigned int {
    RECORDING_LAYOUT_ACTIVE_SPEAKER = 1,
    RECORDING_LAYOUT_GALLERY = 2,
    RECORDING_LAYOUT_SHARE_WITH_GALLERY = 4,
    RECORDING_LAYOUT_AUDIO_ONLY = 8,
    RECORDING_LAYOUT_SHARE_WITH_MAIN_VIDEO = 16,
};

// Handed out when the SDK asks which layout a local recording takes; valid
// during the event.
class RecordingLayoutHelper {
public:
    virtual unsigned int SupportedLayouts() = 0;
    virtual SDKResult SelectLayout(unsigned int layout) = 0;
    virtual IList<unsigned int>* VideoSources() = 0;
    virtual IList<unsigned int>* MainVideoCandidates() = 0;
    virtual bool HasShareSource() = 0;
    virtual SDKResult AddShareSource() = 0;
    virtual SDKResult AddVideoSource(unsigned int userId) = 0;
    virtual SDKResult SetMainVideoSource(unsigned int userId) = 0;
    virtual bool HasActiveSource() = 0;
    virtual SDKResult UseActiveSource() = 0;

protected:
    virtual ~RecordingLayoutHelper() {}
};

class IMeetingRecordingCtrlEvent {
public:
    virtual ~IMeetingRecordingCtrlEvent() {}
    virtual void HandleConversionDone(bool success, int result, const wchar_t* filePath) = 0;
    virtual void HandleConversionProgress(int percent) = 0;
    virtual void HandleOtherRecordingState(RecordingStatus status) = 0;
    virtual void HandleRecordingState(RecordingStatus status) = 0;
    virtual void HandleRecordPermission(bool mayRecord) = 0;
    virtual void HandleRecordingLayout(RecordingLayoutHelper* layout) = 0;
};

class IMeetingRecordingController {
public:
    virtual SDKResult SetEventSink(IMeetingRecordingCtrlEvent* sink) = 0;
    // startTime is filled by the caller with the current time.
    virtual SDKResult StartLocal(INT64& startTime, const wchar_t* folder) = 0;
    virtual SDKResult StopLocal(INT64& stopTime) = 0;
    // userId 0: the own user.
    virtual SDKResult MayStartRecording(bool cloud, unsigned int userId) = 0;
    virtual SDKResult MayChangeLocalPermission() = 0;
    virtual SDKResult StartCloud() = 0;
    virtual SDKResult StopCloud() = 0;
    virtual SDKResult GrantLocalRecording(unsigned int userId) = 0;
    virtual SDKResult RevokeLocalRecording(unsigned int userId) = 0;

protected:
    virtual ~IMeetingRecordingController() {}
};

// ---- remote control ------------------------------------------------------

enum RemoteControlStatus : int {
    REMOTE_CONTROL_NONE = 0,
    REMOTE_CONTROL_CAN_ENABLE = 1,
    REMOTE_CONTROL_GRANTED = 2,  // the own user may control
    REMOTE_CONTROL_REVOKED = 3,  // the own user may no longer control
    REMOTE_CONTROL_IN_CONTROL = 4,
    REMOTE_CONTROL_OUT_OF_CONTROL = 5,
    REMOTE_CONTROL_REQUEST_SENT = 6,
    REMOTE_CONTROL_REQUEST_REFUSED = 7,
    REMOTE_CONTROL_REQUEST_RECEIVED = 8,
};

class IMeetingRemoteCtrlEvent {
public:
    virtual ~IMeetingRemoteCtrlEvent() {}
    virtual void OnRemoteControlStatus(RemoteControlStatus status, unsigned int userId) = 0;
};

class IMeetingRemoteController {
public:
    virtual SDKResult SetEventSink(IMeetingRemoteCtrlEvent* sink) = 0;
    // 0 when the own user may take control of that user's share now.
    virtual SDKResult CanEnterControl(unsigned int userId) = 0;
    virtual SDKResult EnterControl(unsigned int userId) = 0;
    virtual SDKResult GiveControlTo(unsigned int userId) = 0;
    virtual SDKResult DeclineControlRequest(unsigned int userId) = 0;
    virtual SDKResult RevokeControl() = 0;
    virtual SDKResult RequestControl(unsigned int userId) = 0;
    virtual SDKResult GiveUpControl(unsigned int userId) = 0;

protected:
    virtual ~IMeetingRemoteController() {}
};

// ---- closed captions -----------------------------------------------------

class IClosedCaptionControllerEvent {
public:
    virtual ~IClosedCaptionControllerEvent() {}
    virtual void OnCaptionSendRightChanged(bool maySend) = 0;
    // time: calendar time in seconds.
    virtual void OnCaptionReceived(const wchar_t* text, unsigned int senderId, INT64 time) = 0;
};

class IClosedCaptionController {
public:
    virtual SDKResult SetEventSink(IClosedCaptionControllerEvent* sink) = 0;
    virtual bool CaptionSupported() = 0;
    virtual bool MayGrantOthers() = 0;
    virtual SDKResult SetSenderRight(unsigned int userId, bool grant) = 0;
    virtual bool MayGrantTo(unsigned int userId) = 0;
    virtual bool MaySendCaption() = 0;
    virtual SDKResult SendCaption(const wchar_t* text) = 0;
    virtual bool MaySaveHistory() = 0;
    virtual SDKResult SaveHistory() = 0;
    virtual const wchar_t* GetHistoryFolder() = 0;
    // The address outside caption services post to; may be null.
    virtual const wchar_t* GetThirdPartyUrl() = 0;

protected:
    virtual ~IClosedCaptionController() {}
};

// ---- annotation ----------------------------------------------------------

// The meeting service's annotation object.
class IAnnotationController {
public:
    // render: a share render of the customised UI, or null for the own share.
    virtual ICustomizedAnnotationController* GetCustomizedAnnotationController(ShareRender* render) = 0;

protected:
    virtual ~IAnnotationController() {}
};

}  // namespace ZOVIDER
