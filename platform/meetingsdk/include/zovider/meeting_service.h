#pragma once

// The meeting service: join, start, leave, status, meeting information, the
// meeting window's options and its controller. The in-meeting controllers
// (participants, chat, audio, video, share, ...) are in meeting_controllers.h.

#include "sdk_types.h"

namespace ZOVIDER {

class IMeetingParticipantsController;
class IMeetingChatController;
class IMeetingAudioController;
class IMeetingVideoController;
class IMeetingShareController;
class IMeetingRecordingController;
class IMeetingRemoteController;
class IClosedCaptionController;
class IAnnotationController;

enum MeetingUserType : unsigned int {
    USER_TYPE_SIGNED_IN = 100,      // a user signed in with Login
    USER_TYPE_WITHOUT_LOGIN = 101,  // an anonymous user, or a user of the web API
};

// First argument of IMeetingServiceEvent::OnMeetingStatusChanged.
enum MeetingStatusCode : unsigned int {
    MEETING_STATUS_IDLE = 0,
    MEETING_STATUS_CONNECTING = 1,
    MEETING_STATUS_IN_MEETING = 3,
    MEETING_STATUS_DISCONNECTING = 4,  // the meeting is over for this user
    MEETING_STATUS_REPREPARE_UI = 5,   // customised UI: build the in-meeting UI again
    MEETING_STATUS_FAILED = 6,         // joining or starting failed; the result says why
    MEETING_STATUS_ENDED = 7,
    MEETING_STATUS_IN_WAITING_ROOM = 11,
};

// Second argument of OnMeetingStatusChanged with MEETING_STATUS_FAILED or
// MEETING_STATUS_ENDED.
enum MeetingFailCode : int {
    MEETING_FAIL_NONE = 0,
    MEETING_FAIL_WRONG_PASSWORD = 1,
    MEETING_FAIL_NOT_EXIST = 2,
    MEETING_FAIL_MEETING_OVER = 3,
    MEETING_FAIL_MEETING_FULL = 4,
    MEETING_FAIL_NETWORK = 5,
    MEETING_FAIL_REMOVED_BY_HOST = 6,
    MEETING_FAIL_ENDED_BY_HOST = 8,
};

enum LeaveMeetingCommand : unsigned int {
    LEAVE_MEETING = 0,
    END_MEETING = 1,  // end the meeting for everybody (host only)
};

// The join record. Offsets are those of the 32-bit build; the same offsets
// serve both user types.
struct MeetingJoinRequest {
    unsigned int userType;        //  0 MeetingUserType
    UINT64 meetingNumber;         //  8
    const wchar_t* vanityId;      // 16 personal link name instead of the number; null
    const wchar_t* userName;      // 20 display name in the meeting
    const wchar_t* password;      // 24
    HWND parentWindow;            // 28 null
    const wchar_t* customerKey;   // 32 null
    const wchar_t* webinarToken;  // 36 null
    bool videoOff;                // 40
    bool audioOff;                // 41
    unsigned int reserved44;      // 44
};

// Start of a meeting by a signed-in user (MeetingStartRequest::userType 100).
struct StartParamSignedIn {
    UINT64 meetingNumber;        //  8 0: a new instant meeting
    const wchar_t* vanityId;     // 16 null
    HWND parentWindow;           // 20 null
    const wchar_t* customerKey;  // 24 null
    bool videoOff;               // 28
    bool audioOff;               // 29
    bool startWithScreenShare;   // 30
    unsigned int reserved[4];    // 32
};

// Start of a meeting by a user of the web API (userType 101).
struct StartParamWithoutLogin {
    const wchar_t* userId;           //  8
    const wchar_t* userAccessToken;  // 12
    const wchar_t* userName;         // 16
    const wchar_t* vanityId;         // 20 null
    UINT64 meetingNumber;            // 24 the user's personal meeting number
    const wchar_t* customerKey;      // 32 null
    HWND parentWindow;               // 36 null
    bool videoOff;                   // 40
    bool audioOff;                   // 41
    unsigned int reserved44;         // 44
};

struct MeetingStartRequest {
    unsigned int userType;  // 0: MeetingUserType
    union {
        StartParamSignedIn signedIn;
        StartParamWithoutLogin withoutLogin;
    } param;
};

class IMeetingServiceEvent {
public:
    virtual ~IMeetingServiceEvent() {}
    virtual void OnMeetingStatusChanged(MeetingStatusCode status, int result) = 0;
    virtual void OnStatisticsWarning(int warningType) = 0;
    virtual void OnMeetingNotice(unsigned int kind, int value, const wchar_t* text) = 0;
    virtual void OnMeetingTopicChanged(const wchar_t* topic) = 0;
};

// Facts of the current meeting; texts stay valid until the meeting ends.
class IMeetingInfo {
public:
    virtual UINT64 GetMeetingNumber() = 0;
    virtual const wchar_t* GetMeetingTopic() = 0;
    virtual const wchar_t* GetHostName() = 0;
    virtual const wchar_t* GetMeetingPassword() = 0;
    // "<web domain>/j/<number>", with "?pwd=<password>" when there is a password.
    virtual const wchar_t* GetInviteUrl() = 0;
    // Invitation texts: A gives link, number and password; B the invitation line.
    virtual const wchar_t* InviteTextA() = 0;
    virtual const wchar_t* InviteTextB() = 0;

protected:
    virtual ~IMeetingInfo() {}
};

// Options of joining and starting (the configuration's second interface).
class IMeetingJoinConfiguration {
public:
    virtual SDKResult HideWrongPasswordDialog(bool hide) = 0;
    virtual SDKResult HideWaitingForHostDialog(bool hide) = 0;
    // Starting a meeting ends another meeting of the user that still runs.
    virtual SDKResult SetAutoEndOtherMeetingOnStart(bool on) = 0;
    virtual SDKResult ShowPasswordDialog(bool show) = 0;
    virtual SDKResult ShowScreenNameDialog(bool show) = 0;
    virtual SDKResult PresetEmailAndUserName(const wchar_t* email, const wchar_t* userName) = 0;
    virtual SDKResult ForceVideoOnWhenJoin(bool on) = 0;
    virtual SDKResult ForceVideoOffWhenJoin(bool on) = 0;
    virtual SDKResult HideSelectJoinAudioDialog(bool hide) = 0;

protected:
    virtual ~IMeetingJoinConfiguration() {}
};

enum InviteDialogTab : unsigned int {
    INVITE_TAB_EMAIL = 0,
    INVITE_TAB_PHONE = 1,
    INVITE_TAB_ROOM_SYSTEM = 2,
};

enum InviteDialogSubTab : unsigned int {
    INVITE_SUBTAB_DIAL_IN = 0,
    INVITE_SUBTAB_CALL_OUT = 1,
};

// Options of the SDK's meeting window, set before or during a meeting.
class IMeetingConfiguration : public IMeetingJoinConfiguration {
public:
    // Set before every join and start, and before a share starts.
    virtual SDKResult SetPreJoinConfigFlag(bool on) = 0;
    virtual SDKResult SetPrimaryWindowPosition(const RECT& position) = 0;
    virtual SDKResult SetFloatingVideoWindowPosition(const RECT& position) = 0;
    virtual SDKResult ShowSharingToolbarBeforeSharing(bool show) = 0;
    virtual SDKResult ShowBottomToolbar(bool show) = 0;
    virtual SDKResult ShowRemoteControlRequestDialog(bool show) = 0;
    virtual SDKResult ShowRemoteControlRefusedDialog(bool show) = 0;
    virtual SDKResult ShowLeaveButtonInHostDialog(bool show) = 0;
    // Shows the meeting window's "INVITE" button.
    virtual SDKResult SetMeetingWindowOptionB(bool show) = 0;
    virtual SDKResult ShowFullScreenButtons(bool show) = 0;
    virtual SDKResult EnableDoubleClickFullScreen(bool on) = 0;
    virtual SDKResult ShowFloatingVideoWhileSharing(bool show) = 0;
    virtual SDKResult ShowMeetingToolTips(bool show) = 0;
    virtual SDKResult ShowIosShareIntroduction(bool show) = 0;
    virtual SDKResult AllowClaimHost(bool allow) = 0;
    virtual SDKResult AlwaysShowTaskbarIcon(bool show) = 0;
    virtual SDKResult AllowSplitScreen(bool allow) = 0;
    virtual SDKResult ShowShareComputerSoundBox(bool show) = 0;
    virtual SDKResult ShowOptimizeVideoClipBox(bool show) = 0;
    virtual SDKResult ShowPhoneCallTab(bool show) = 0;
    virtual SDKResult ShowCallMeTab(bool show) = 0;
    virtual SDKResult RemoveSettingsDialogTopmost(bool remove) = 0;
    virtual SDKResult StartNewShareWithoutPrompt(bool on) = 0;
    virtual SDKResult ShowSwitchToSingleShareDialog(bool show) = 0;
    virtual SDKResult HideRemainingTimeButton(bool hide) = 0;
    virtual SDKResult HideChatButton(bool hide) = 0;
    virtual SDKResult HideRecordButton(bool hide) = 0;
    virtual SDKResult HideUpgradeButton(bool hide) = 0;
    virtual SDKResult ShowInviteDialogTab(InviteDialogTab tab, bool show) = 0;
    virtual SDKResult ShowInviteDialogSubTab(InviteDialogSubTab subTab, bool show) = 0;
    virtual SDKResult HideReactionButton(bool hide) = 0;
    // Hides the meeting window's "Meeting Info" button.
    virtual SDKResult SetMeetingWindowOptionA(bool hide) = 0;
    // A further option of the meeting window; the host turns it off.
    virtual SDKResult SetMeetingWindowOptionC(bool on) = 0;
    virtual SDKResult AutoAdjustSpeakerVolumeOnJoin(bool on) = 0;
    virtual SDKResult AutoAdjustMicVolumeOnJoin(bool on) = 0;
    virtual SDKResult ForbidCopyPasteInRemoteControl(bool forbid) = 0;
    virtual SDKResult HideFullPhoneNumber(bool hide) = 0;
    virtual SDKResult AllowShareIosDevice(bool allow) = 0;
    virtual SDKResult AllowShareWhiteboard(bool allow) = 0;
    virtual SDKResult ForbidMultiShare(bool forbid) = 0;

protected:
    ~IMeetingConfiguration() override {}
};

// Parameter record of IMeetingUIController::ShowChatDialog (all zero: the
// SDK's own place and style).
struct ChatDialogParam {
    HWND parentWindow;
    RECT rect;
    unsigned int style;
};

class IMeetingUIControllerEvent {
public:
    virtual ~IMeetingUIControllerEvent() {}
    virtual void OnInviteButtonClicked(bool& handled) = 0;
    virtual void OnShareButtonClicked() = 0;
    virtual void OnEndButtonClicked() = 0;
    virtual void OnParticipantsButtonClicked() = 0;
    virtual void OnChatButtonClicked() = 0;
    virtual void OnRecordButtonClicked() = 0;
    virtual void OnFullScreenButtonClicked() = 0;
    virtual void OnCustomMenuItemClicked(unsigned int menuId, unsigned int userId) = 0;
    virtual void OnMeetingWindowShown() = 0;
    virtual void OnMeetingWindowClosed() = 0;
};

// The SDK's own meeting window (not used in customised-UI mode).
class IMeetingUIController {
public:
    virtual SDKResult SetEventSink(IMeetingUIControllerEvent* sink) = 0;
    // first: the meeting window, a top-level window (null outside a meeting);
    // second: the window of the second screen, null.
    virtual SDKResult GetMeetingUIWindowHandles(HWND& first, HWND& second) = 0;
    // The topic the meeting information reports from now on.
    virtual SDKResult SetMeetingTopic(const wchar_t* topic) = 0;
    virtual SDKResult ShowChatDialog(const ChatDialogParam& param) = 0;
    virtual SDKResult HideChatDialog() = 0;
    virtual SDKResult EnterFullScreen(bool firstView, bool secondView) = 0;
    virtual SDKResult ExitFullScreen(bool firstView, bool secondView) = 0;
    // Restores the meeting window and brings it to the front.
    virtual SDKResult BackToMeeting() = 0;
    virtual SDKResult ShowVideoWall() = 0;
    virtual SDKResult ShowActiveSpeaker() = 0;
    virtual SDKResult MoveFloatingVideoWindow(int left, int top) = 0;
    virtual SDKResult ShowFloatingShareToolbar(bool show) = 0;
    virtual SDKResult ShowParticipantsWindow(bool show, HWND& window) = 0;
    virtual SDKResult TurnVideoWallPage(bool previousPage) = 0;
    virtual SDKResult ShowGreenFrameWhenSharing(bool show) = 0;
    virtual SDKResult SwitchSplitScreen(bool on) = 0;

protected:
    virtual ~IMeetingUIController() {}
};

class IMeetingService {
public:
    virtual SDKResult SetEventSink(IMeetingServiceEvent* sink) = 0;
    // 0: accepted; the statuses follow (1, then 3 or 11, or 6 on failure).
    virtual SDKResult Join(const MeetingJoinRequest& request) = 0;
    virtual SDKResult Start(const MeetingStartRequest& request) = 0;
    // 0: accepted; statuses 4 then 7 follow.
    virtual SDKResult Leave(LeaveMeetingCommand command) = 0;
    virtual MeetingStatusCode GetMeetingStatus() = 0;
    // Null outside a meeting.
    virtual IMeetingInfo* GetMeetingInfo() = 0;
    virtual IMeetingConfiguration* GetMeetingConfiguration() = 0;
    virtual IMeetingUIController* GetMeetingUIController() = 0;
    // The controllers exist as long as the service, in and out of meetings.
    virtual IMeetingParticipantsController* GetParticipantsController() = 0;
    virtual IMeetingChatController* GetChatController() = 0;
    virtual IMeetingAudioController* GetAudioController() = 0;
    virtual IMeetingVideoController* GetVideoController() = 0;
    virtual IMeetingShareController* GetShareController() = 0;
    virtual IMeetingRecordingController* GetRecordingController() = 0;
    virtual IMeetingRemoteController* GetRemoteController() = 0;
    virtual IClosedCaptionController* GetClosedCaptionController() = 0;
    virtual IAnnotationController* GetAnnotationController() = 0;

protected:
    virtual ~IMeetingService() {}
};

#if ZOVIDER_LAYOUT_32
static_assert(sizeof(MeetingJoinRequest) == 48, "MeetingJoinRequest is 48 bytes in the 32-bit build");
static_assert(offsetof(MeetingJoinRequest, meetingNumber) == 8);
static_assert(offsetof(MeetingJoinRequest, vanityId) == 16);
static_assert(offsetof(MeetingJoinRequest, userName) == 20);
static_assert(offsetof(MeetingJoinRequest, password) == 24);
static_assert(offsetof(MeetingJoinRequest, parentWindow) == 28);
static_assert(sizeof(MeetingStartRequest) == 48, "MeetingStartRequest is 48 bytes in the 32-bit build");
static_assert(offsetof(MeetingStartRequest, param.signedIn.meetingNumber) == 8);
static_assert(offsetof(MeetingStartRequest, param.signedIn.vanityId) == 16);
static_assert(offsetof(MeetingStartRequest, param.signedIn.videoOff) == 28);
static_assert(offsetof(MeetingStartRequest, param.signedIn.audioOff) == 29);
static_assert(offsetof(MeetingStartRequest, param.signedIn.reserved) == 32);
static_assert(offsetof(MeetingStartRequest, param.withoutLogin.userId) == 8);
static_assert(offsetof(MeetingStartRequest, param.withoutLogin.userAccessToken) == 12);
static_assert(offsetof(MeetingStartRequest, param.withoutLogin.userName) == 16);
static_assert(offsetof(MeetingStartRequest, param.withoutLogin.vanityId) == 20);
static_assert(offsetof(MeetingStartRequest, param.withoutLogin.meetingNumber) == 24);
static_assert(offsetof(MeetingStartRequest, param.withoutLogin.customerKey) == 32);
static_assert(sizeof(ChatDialogParam) == 24, "six 32-bit words");
#endif

}  // namespace ZOVIDER
