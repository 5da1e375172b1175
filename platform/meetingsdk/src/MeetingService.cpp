// The meeting service: join, start, leave, statuses, meeting information,
// the meeting window and the in-meeting controllers.

#include <nlohmann/json.hpp>

#include <climits>
#include <memory>
#include <optional>

#include "InMeeting.h"
#include "MeetingModel.h"
#include "MeetingWindow.h"
#include "Services.h"
#include "ShareModel.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

// Counts DISCONNECTING as active, unlike EndsMeeting, so a meeting being left still answers
// InMeeting until ENDED or FAILED is delivered.
bool IsActive(MeetingStatusCode status)
{
    return status != MEETING_STATUS_IDLE && status != MEETING_STATUS_FAILED && status != MEETING_STATUS_ENDED;
}

// The statuses after which a real SDK holds no meeting. 4 is one of them:
// nothing brings a meeting back from it, and a host counts the meeting over
// there without waiting for a 7.
bool EndsMeeting(MeetingStatusCode status)
{
    return status == MEETING_STATUS_DISCONNECTING || status == MEETING_STATUS_FAILED || status == MEETING_STATUS_ENDED;
}

// Declared ahead, because MeetingInfo and MeetingUIController keep references to the service,
// which is defined below them.
class MeetingService;

// Each getter answers from the current meeting only while InMeeting holds. Otherwise it gives 0 or
// an empty string. The strings returned live in the Meeting object.
class MeetingInfo final : public IMeetingInfo {
public:
    explicit MeetingInfo(MeetingService& service) : service_(service) {}
    UINT64 GetMeetingNumber() override;
    const wchar_t* GetMeetingTopic() override;
    const wchar_t* GetHostName() override;
    const wchar_t* GetMeetingPassword() override;
    const wchar_t* GetInviteUrl() override;
    const wchar_t* InviteTextA() override;
    const wchar_t* InviteTextB() override;

private:
    Meeting& Current();
    MeetingService& service_;
};

// The answer of an option: refused without an initialised SDK or when the test refuses it.
SDKResult OptionResult(const wchar_t* call)
{
    // An uninitialised SDK returns its code without Refuse, so the last error keeps whatever it
    // held before.
    if (!Initialised())
        return SDKERR_UNINITIALIZED;
    if (auto refused = RefusedByTest(call, LAST_ERROR_SYSTEM))
        return *refused;
    return SDKERR_SUCCESS;
}

// Every option is only recorded: the call log is what tests read.
#define SIM_OPTION(Name, Type, Log)                                   \
    SDKResult Name(Type value) override                               \
    {                                                                 \
        LogCall(L"Configuration." L## #Name, {Log(L"value", value)}); \
        return OptionResult(L## #Name);                               \
    }
// L## #Name turns the method name into a wide literal. For example, HideChatButton(true) logs
// Configuration.HideChatButton with value true, and its result is whatever
// OptionResult(L"HideChatButton") gives.
#define SIM_FLAG_OPTION(Name) SIM_OPTION(Name, bool, Flag)

// Holds no state: every option is logged and answered, and nothing is kept for later meetings.
class MeetingConfiguration final : public IMeetingConfiguration {
public:
    SIM_FLAG_OPTION(HideWrongPasswordDialog)
    SIM_FLAG_OPTION(HideWaitingForHostDialog)
    SIM_FLAG_OPTION(SetAutoEndOtherMeetingOnStart)
    SIM_FLAG_OPTION(ShowPasswordDialog)
    SIM_FLAG_OPTION(ShowScreenNameDialog)
    SDKResult PresetEmailAndUserName(const wchar_t* email, const wchar_t* userName) override
    {
        LogCall(L"Configuration.PresetEmailAndUserName", {Str(L"email", email), Str(L"userName", userName)});
        return OptionResult(L"PresetEmailAndUserName");
    }
    SIM_FLAG_OPTION(ForceVideoOnWhenJoin)
    SIM_FLAG_OPTION(ForceVideoOffWhenJoin)
    SIM_FLAG_OPTION(HideSelectJoinAudioDialog)
    SIM_FLAG_OPTION(SetPreJoinConfigFlag)
    SDKResult SetPrimaryWindowPosition(const RECT& position) override
    {
        return LogRect(L"SetPrimaryWindowPosition", position);
    }
    SDKResult SetFloatingVideoWindowPosition(const RECT& position) override
    {
        return LogRect(L"SetFloatingVideoWindowPosition", position);
    }
    SIM_FLAG_OPTION(ShowSharingToolbarBeforeSharing)
    SIM_FLAG_OPTION(ShowBottomToolbar)
    SIM_FLAG_OPTION(ShowRemoteControlRequestDialog)
    SIM_FLAG_OPTION(ShowRemoteControlRefusedDialog)
    SIM_FLAG_OPTION(ShowLeaveButtonInHostDialog)
    SIM_FLAG_OPTION(SetMeetingWindowOptionB)
    SIM_FLAG_OPTION(ShowFullScreenButtons)
    SIM_FLAG_OPTION(EnableDoubleClickFullScreen)
    SIM_FLAG_OPTION(ShowFloatingVideoWhileSharing)
    SIM_FLAG_OPTION(ShowMeetingToolTips)
    SIM_FLAG_OPTION(ShowIosShareIntroduction)
    SIM_FLAG_OPTION(AllowClaimHost)
    SIM_FLAG_OPTION(AlwaysShowTaskbarIcon)
    SIM_FLAG_OPTION(AllowSplitScreen)
    SIM_FLAG_OPTION(ShowShareComputerSoundBox)
    SIM_FLAG_OPTION(ShowOptimizeVideoClipBox)
    SIM_FLAG_OPTION(ShowPhoneCallTab)
    SIM_FLAG_OPTION(ShowCallMeTab)
    SIM_FLAG_OPTION(RemoveSettingsDialogTopmost)
    SIM_FLAG_OPTION(StartNewShareWithoutPrompt)
    SIM_FLAG_OPTION(ShowSwitchToSingleShareDialog)
    SIM_FLAG_OPTION(HideRemainingTimeButton)
    SIM_FLAG_OPTION(HideChatButton)
    SIM_FLAG_OPTION(HideRecordButton)
    SIM_FLAG_OPTION(HideUpgradeButton)
    SDKResult ShowInviteDialogTab(InviteDialogTab tab, bool show) override
    {
        LogCall(L"Configuration.ShowInviteDialogTab", {Unsigned(L"tab", tab), Flag(L"value", show)});
        // The range check comes before OptionResult, so a tab past INVITE_TAB_ROOM_SYSTEM is
        // refused even when the SDK is uninitialised or the test queued a failure.
        if (tab > INVITE_TAB_ROOM_SYSTEM)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such tab of the invite dialog");
        return OptionResult(L"ShowInviteDialogTab");
    }
    SDKResult ShowInviteDialogSubTab(InviteDialogSubTab subTab, bool show) override
    {
        LogCall(L"Configuration.ShowInviteDialogSubTab", {Unsigned(L"subTab", subTab), Flag(L"value", show)});
        if (subTab > INVITE_SUBTAB_CALL_OUT)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such sub-tab of the invite dialog");
        return OptionResult(L"ShowInviteDialogSubTab");
    }
    SIM_FLAG_OPTION(HideReactionButton)
    SIM_FLAG_OPTION(SetMeetingWindowOptionA)
    SIM_FLAG_OPTION(SetMeetingWindowOptionC)
    SIM_FLAG_OPTION(AutoAdjustSpeakerVolumeOnJoin)
    SIM_FLAG_OPTION(AutoAdjustMicVolumeOnJoin)
    SIM_FLAG_OPTION(ForbidCopyPasteInRemoteControl)
    SIM_FLAG_OPTION(HideFullPhoneNumber)
    SIM_FLAG_OPTION(AllowShareIosDevice)
    SIM_FLAG_OPTION(AllowShareWhiteboard)
    SIM_FLAG_OPTION(ForbidMultiShare)

private:
    // Logs before checking, so a rejected rectangle still shows in the call log. An empty
    // rectangle passes: {10,10,10,10} is accepted, while {10,10,5,20} fails because right 5 is
    // before left 10.
    SDKResult LogRect(const wchar_t* name, const RECT& rect)
    {
        LogCall(
            (std::wstring(L"Configuration.") + name).c_str(),
            {Num(L"left", rect.left), Num(L"top", rect.top), Num(L"right", rect.right), Num(L"bottom", rect.bottom)});
        // A position is a rectangle whose right and bottom are not before its left and top.
        if (rect.right < rect.left || rect.bottom < rect.top)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          std::wstring(name) + L": the rectangle ends before it starts");
        return OptionResult(name);
    }
};

#undef SIM_FLAG_OPTION
#undef SIM_OPTION

// Commands to the running meeting's window go through MeetingCommand. Options, which need no
// meeting, go through Option.
class MeetingUIController final : public IMeetingUIController {
public:
    explicit MeetingUIController(MeetingService& service) : service_(service) {}
    SDKResult SetEventSink(IMeetingUIControllerEvent* sink) override
    {
        LogCall(L"MeetingUI.SetEventSink", {Ptr(L"sink", sink)});
        // The sink is not stored, so this controller never calls a handler.
        return SDKERR_SUCCESS;
    }
    SDKResult GetMeetingUIWindowHandles(HWND& first, HWND& second) override;
    SDKResult SetMeetingTopic(const wchar_t* topic) override;
    SDKResult ShowChatDialog(const ChatDialogParam& param) override
    {
        LogCall(L"ShowChatDialog",
                {Ptr(L"parentWindow", param.parentWindow), Num(L"left", param.rect.left), Num(L"top", param.rect.top),
                 Num(L"right", param.rect.right), Num(L"bottom", param.rect.bottom), Unsigned(L"style", param.style)});
        return MeetingCommand(L"ShowChatDialog");
    }
    SDKResult HideChatDialog() override
    {
        LogCall(L"HideChatDialog");
        return MeetingCommand(L"HideChatDialog");
    }
    SDKResult EnterFullScreen(bool firstView, bool secondView) override
    {
        LogCall(L"EnterFullScreen", {Flag(L"firstView", firstView), Flag(L"secondView", secondView)});
        return MeetingCommand(L"EnterFullScreen");
    }
    SDKResult ExitFullScreen(bool firstView, bool secondView) override
    {
        LogCall(L"ExitFullScreen", {Flag(L"firstView", firstView), Flag(L"secondView", secondView)});
        return MeetingCommand(L"ExitFullScreen");
    }
    SDKResult BackToMeeting() override;
    SDKResult ShowVideoWall() override
    {
        LogCall(L"ShowVideoWall");
        return MeetingCommand(L"ShowVideoWall");
    }
    SDKResult ShowActiveSpeaker() override
    {
        LogCall(L"ShowActiveSpeaker");
        return MeetingCommand(L"ShowActiveSpeaker");
    }
    SDKResult MoveFloatingVideoWindow(int left, int top) override
    {
        LogCall(L"MoveFloatingVideoWindow", {Num(L"left", left), Num(L"top", top)});
        return MeetingCommand(L"MoveFloatingVideoWindow");
    }
    SDKResult ShowFloatingShareToolbar(bool show) override
    {
        LogCall(L"ShowFloatingShareToolbar", {Flag(L"value", show)});
        return Option(L"ShowFloatingShareToolbar");
    }
    SDKResult ShowParticipantsWindow(bool show, HWND& window) override
    {
        LogCall(L"ShowParticipantsWindow", {Flag(L"value", show)});
        // The simulation's meeting window lists no participants of its own.
        window = nullptr;
        return MeetingCommand(L"ShowParticipantsWindow");
    }
    SDKResult TurnVideoWallPage(bool previousPage) override
    {
        LogCall(L"TurnVideoWallPage", {Flag(L"previousPage", previousPage)});
        return MeetingCommand(L"TurnVideoWallPage");
    }
    SDKResult ShowGreenFrameWhenSharing(bool show) override
    {
        LogCall(L"ShowGreenFrameWhenSharing", {Flag(L"value", show)});
        return Option(L"ShowGreenFrameWhenSharing");
    }
    SDKResult SwitchSplitScreen(bool on) override
    {
        LogCall(L"SwitchSplitScreen", {Flag(L"value", on)});
        return MeetingCommand(L"SwitchSplitScreen");
    }

private:
    // An option of the meeting window, kept for the next meeting: only recorded.
    SDKResult Option(const wchar_t* call);
    // A command to the running meeting's window: refused outside a meeting.
    SDKResult MeetingCommand(const wchar_t* call);

    MeetingService& service_;
};

// Each meeting runs as a chain of posted status events. Join or Start builds a Meeting into next_,
// and Begin queues CONNECTING, which moves it into meeting_. Then comes IN_WAITING_ROOM,
// IN_MEETING or FAILED. Leaving queues DISCONNECTING and then ENDED. Replaced or ended meetings go
// to retired_.
class MeetingService final : public IMeetingService {
public:
    // Both members keep only a reference to this service; neither calls it while it is being
    // built.
    MeetingService() : info_(*this), uiController_(*this) {}

    SDKResult SetEventSink(IMeetingServiceEvent* sink) override
    {
        LogCall(L"Meeting.SetEventSink", {Ptr(L"sink", sink)});
        // A closed service refuses the sink and keeps the old one. Close itself clears it.
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_SYSTEM, L"meeting service"))
            return refused;
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    SDKResult Join(const MeetingJoinRequest& request) override
    {
        LogCall(L"Join", {Unsigned(L"userType", request.userType), Unsigned(L"meetingNumber", request.meetingNumber),
                          Str(L"vanityId", request.vanityId), Str(L"userName", request.userName),
                          Str(L"password", request.password), Flag(L"videoOff", request.videoOff),
                          Flag(L"audioOff", request.audioOff)});
        // Failures found from here on do not refuse the call. Join returns success and reports
        // them later as MEETING_STATUS_FAILED.
        if (SDKResult refused = CheckCanBegin(L"Join"))
            return refused;
        if (request.userType != USER_TYPE_SIGNED_IN && request.userType != USER_TYPE_WITHOUT_LOGIN)
            return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_INVALID_PARAMETER, L"unknown user type");
        const ScenarioAccount* account = SignedInAccount();
        if (request.userType == USER_TYPE_SIGNED_IN && !account)
            return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_NOT_LOGGED_IN, L"a signed-in join needs a signed-in user");
        // Only a zero number is refused here. An unknown number fails later as
        // MEETING_FAIL_NOT_EXIST, unless the scenario joins unknown meetings.
        if (request.meetingNumber == 0)
            return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_INVALID_PARAMETER, L"no meeting number");

        auto meeting = std::make_unique<Meeting>();
        meeting->number = request.meetingNumber;
        int failure = MEETING_FAIL_NONE;
        bool ownMeeting = false;
        // Looked up in order: the scenario's meetings first, then stored meetings, then the
        // scenario's permission to join unknown numbers. Only stored meetings can belong to the
        // signed-in account.
        if (const ScenarioMeeting* known = FindScenarioMeeting(request.meetingNumber)) {
            meeting->topic = known->topic;
            meeting->password = known->password;
            meeting->hostName = known->hostName;
            meeting->waitingRoom = known->waitingRoom;
            meeting->admitAfterMs = known->admitAfterMs;
            meeting->reconnectAfterMs = known->reconnectAfterMs;
            meeting->arriving = known->participants;
        } else if (KnownMeeting stored; FindStoredMeeting(request.meetingNumber, stored)) {
            meeting->topic = stored.topic;
            meeting->password = stored.password;
            meeting->hostName = stored.hostName;
            meeting->waitingRoom = stored.waitingRoom;
            // A signed-in user joining a stored meeting they own becomes its host. That user's
            // name then becomes the host name and the waiting room is dropped.
            ownMeeting = account && stored.owner == account;
        } else if (CurrentScenario().joinUnknownMeetings) {
            meeting->topic = L"Meeting " + std::to_wstring(request.meetingNumber);
        } else {
            failure = MEETING_FAIL_NOT_EXIST;
        }
        // Checked only for a meeting that exists and has a password. A stored password abc joined
        // with an empty one fails with MEETING_FAIL_WRONG_PASSWORD.
        if (failure == MEETING_FAIL_NONE && !meeting->password.empty() && meeting->password != Text(request.password))
            failure = MEETING_FAIL_WRONG_PASSWORD;
        // The fallback comes after the lookup. For an owned meeting it is overwritten below, and
        // later by a host participant's name in MakePresent.
        if (meeting->hostName.empty())
            meeting->hostName = L"Host";
        std::wstring name = Text(request.userName);
        if (name.empty())
            name = account ? account->displayName : L"Guest";
        // The own user is always added first, so it gets kFirstUserId and is what Meeting::Own
        // returns. It stays absent until IN_MEETING is delivered.
        SimUser& own = meeting->Add(name, ownMeeting, true);
        own.videoOn = !request.videoOff;
        own.audioMuted = request.audioOff;
        if (ownMeeting) {
            meeting->hostName = name;
            meeting->waitingRoom = false;
        }
        // An outcome queued by the test under Join replaces the failure computed above, including
        // replacing success with a failure.
        Begin(std::move(meeting), TakeOutcome(L"Join").value_or(failure));
        return SDKERR_SUCCESS;
    }

    SDKResult Start(const MeetingStartRequest& request) override
    {
        // The log is chosen by user type, so an unknown type is logged with the without-login
        // fields before it is refused below.
        bool signedIn = request.userType == USER_TYPE_SIGNED_IN;
        if (signedIn)
            LogCall(L"Start", {Unsigned(L"userType", request.userType),
                               Unsigned(L"meetingNumber", request.param.signedIn.meetingNumber),
                               Flag(L"videoOff", request.param.signedIn.videoOff),
                               Flag(L"audioOff", request.param.signedIn.audioOff)});
        else
            LogCall(L"Start",
                    {Unsigned(L"userType", request.userType), Str(L"userId", request.param.withoutLogin.userId),
                     Secret(L"userAccessToken", request.param.withoutLogin.userAccessToken),
                     Str(L"userName", request.param.withoutLogin.userName),
                     Unsigned(L"meetingNumber", request.param.withoutLogin.meetingNumber)});
        if (SDKResult refused = CheckCanBegin(L"Start"))
            return refused;
        auto meeting = std::make_unique<Meeting>();
        std::wstring name;
        if (signedIn) {
            const ScenarioAccount* account = SignedInAccount();
            if (!account)
                return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_NOT_LOGGED_IN,
                              L"starting a meeting needs a signed-in user");
            name = account->displayName;
            UINT64 number = request.param.signedIn.meetingNumber;
            // A zero number starts an instant meeting under a fresh number from NextMeetingNumber.
            // Its topic is the account's instant-meeting topic if set, else the display name
            // followed by 's Fernwick Meeting.
            if (number == 0) {
                meeting->number = NextMeetingNumber();
                meeting->topic =
                    account->instantMeetingTopic.empty() ? name + L"'s Fernwick Meeting" : account->instantMeetingTopic;
                meeting->password = account->instantMeetingPassword;
            } else {
                KnownMeeting stored;
                // A nonzero number must be a stored meeting owned by the signed-in account; any
                // other number is refused at once.
                if (!FindStoredMeeting(number, stored) || stored.owner != account)
                    return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_INVALID_PARAMETER,
                                  L"not a meeting of the signed-in user");
                meeting->number = number;
                meeting->topic = stored.topic;
                meeting->password = stored.password;
            }
        } else if (request.userType == USER_TYPE_WITHOUT_LOGIN) {
            const StartParamWithoutLogin& param = request.param.withoutLogin;
            name = Text(param.userName);
            // All four are required. For example, an empty access token is refused before any
            // meeting exists.
            if (Text(param.userId).empty() || Text(param.userAccessToken).empty() || name.empty() ||
                param.meetingNumber == 0)
                return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_INVALID_PARAMETER,
                              L"a start without login needs user id, access token, name and meeting number");
            meeting->number = param.meetingNumber;
            KnownMeeting stored;
            // Without a stored meeting, the number is treated as the user's personal room, which
            // has no password.
            if (FindStoredMeeting(param.meetingNumber, stored)) {
                meeting->topic = stored.topic;
                meeting->password = stored.password;
            } else {
                meeting->topic = name + L"'s Personal Meeting Room";
            }
        } else {
            return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_INVALID_PARAMETER, L"unknown user type");
        }
        meeting->hostName = name;
        // Start always makes the own user the host, whatever the stored meeting says.
        SimUser& own = meeting->Add(name, true, true);
        // Unknown types returned above, so the flags are read from one of the two accepted
        // parameter sets.
        own.videoOn = signedIn ? !request.param.signedIn.videoOff : !request.param.withoutLogin.videoOff;
        own.audioMuted = signedIn ? request.param.signedIn.audioOff : request.param.withoutLogin.audioOff;
        Begin(std::move(meeting), TakeOutcome(L"Start").value_or(MEETING_FAIL_NONE));
        return SDKERR_SUCCESS;
    }

    SDKResult Leave(LeaveMeetingCommand command) override
    {
        LogCall(L"Leave", {Unsigned(L"command", command)});
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_JOIN_MEETING, L"meeting service"))
            return refused;
        // The test's refusal is taken only once the service is open. LeaveMeeting then decides
        // whether there is anything to leave.
        if (auto refused = RefusedByTest(L"Leave", LAST_ERROR_JOIN_MEETING))
            return *refused;
        return LeaveMeeting(command);
    }

    MeetingStatusCode GetMeetingStatus() override
    {
        LogCall(L"GetMeetingStatus");
        // status_ changes only when a posted status event runs. Right after Join returns, it still
        // holds the previous status.
        return status_;
    }

    // Meeting information is offered only while a meeting is active. The other objects only need
    // the service to be open.
    IMeetingInfo* GetMeetingInfo() override { return OfferObject(L"GetMeetingInfo", open && InMeeting(), info_); }

    IMeetingConfiguration* GetMeetingConfiguration() override
    {
        return OfferObject(L"GetMeetingConfiguration", open, configuration_);
    }

    IMeetingUIController* GetMeetingUIController() override
    {
        return OfferObject(L"GetMeetingUIController", open, uiController_);
    }

    IMeetingParticipantsController* GetParticipantsController() override
    {
        return OfferObject(L"GetParticipantsController", open, ParticipantsControllerObject());
    }

    IMeetingChatController* GetChatController() override
    {
        return OfferObject(L"GetChatController", open, ChatControllerObject());
    }

    IMeetingVideoController* GetVideoController() override
    {
        return OfferObject(L"GetVideoController", open, VideoControllerObject());
    }

    IClosedCaptionController* GetClosedCaptionController() override
    {
        return OfferObject(L"GetClosedCaptionController", open, ClosedCaptionControllerObject());
    }

    IMeetingAudioController* GetAudioController() override
    {
        return OfferObject(L"GetAudioController", open, AudioControllerObject());
    }
    IMeetingShareController* GetShareController() override
    {
        return OfferObject(L"GetShareController", open, ShareControllerObject());
    }
    IMeetingRecordingController* GetRecordingController() override
    {
        return OfferObject(L"GetRecordingController", open, RecordingControllerObject());
    }
    IMeetingRemoteController* GetRemoteController() override
    {
        return OfferObject(L"GetRemoteController", open, RemoteControllerObject());
    }
    IAnnotationController* GetAnnotationController() override
    {
        return OfferObject(L"GetAnnotationController", open, AnnotationControllerObject());
    }

    // ---- for the controllers and the test control ----

    bool InMeeting() const { return meeting_ && IsActive(status_); }
    // Null before the first meeting and after a meeting ends, because PostFinish moves meeting_
    // into retired_.
    Meeting* Current() { return meeting_.get(); }
    HWND Window() const { return window_.Handle(); }
    void RaiseWindow() { window_.Raise(); }

    void ShowParticipantsAgain() { RefreshWindow(); }

    // Needs meeting_ set; the only caller shown checks InMeeting first. Invite texts are rebuilt
    // because inviteTextB quotes the topic.
    void SetTopic(const std::wstring& topic)
    {
        meeting_->topic = topic;
        meeting_->UpdateInviteTexts();
        RefreshWindow();
    }

    SDKResult LeaveMeeting(LeaveMeetingCommand command)
    {
        // Refused when nothing was accepted or an end is already queued, so a second Leave before
        // ENDED arrives gets NOT_IN_MEETING.
        if (!pending_ || leaving_)
            return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_NOT_IN_MEETING, L"not in a meeting");
        // Before CONNECTING runs, the accepted meeting is still in next_. Checking it there lets
        // the host end a meeting that has not connected yet.
        Meeting* pending = next_ ? next_.get() : meeting_.get();
        if (command == END_MEETING && !(pending && pending->Own().host))
            return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_NO_PERMISSION, L"only the host ends the meeting");
        // Set at once, so from now on Admit, Reconnect and AddParticipant do nothing, and another
        // Leave is refused.
        leaving_ = true;
        // DISCONNECTING changes nothing but the status. PostFinish then queues ENDED, which closes
        // the window and retires the meeting.
        PostStatus(MEETING_STATUS_DISCONNECTING, MEETING_FAIL_NONE, [] {});
        PostFinish(MEETING_STATUS_ENDED, MEETING_FAIL_NONE);
        return SDKERR_SUCCESS;
    }

    bool Inject(const std::string& name, const nlohmann::json& event);

    void Open() { open = true; }

    // Only the handlers go. Meeting state and the window stay until ShutDown, but posted status
    // events find open false and are dropped.
    void Close()
    {
        open = false;
        sink_ = nullptr;
        CloseMediaControllers();
        CloseShareControllers();
        CloseParticipantControllers();
    }

    // Meetings are retired rather than freed, so SimUser pointers already handed out stay valid.
    // No later meeting can reuse an address that PostScheduled compares against.
    void ShutDown()
    {
        Close();
        window_.Close();
        if (next_)
            retired_.push_back(std::move(next_));
        if (meeting_)
            retired_.push_back(std::move(meeting_));
        // Set directly, not posted, since with the service closed no status event would run
        // anyway.
        pending_ = leaving_ = false;
        status_ = MEETING_STATUS_IDLE;
    }

    bool open = false;

private:
    // Checked in order: open, test refusal, authentication when the scenario requires it, then a
    // meeting already pending. For example, a second Join while the first has not ended gets
    // SDKERR_MEETING_IN_PROGRESS.
    SDKResult CheckCanBegin(const wchar_t* call)
    {
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_JOIN_MEETING, L"meeting service"))
            return refused;
        if (auto refused = RefusedByTest(call, LAST_ERROR_JOIN_MEETING))
            return *refused;
        if (CurrentScenario().requireAuth && !Authenticated())
            return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_UNAUTHENTICATED, L"the SDK is not authenticated");
        if (pending_)
            return Refuse(LAST_ERROR_JOIN_MEETING, SDKERR_MEETING_IN_PROGRESS, L"a meeting is under way");
        return SDKERR_SUCCESS;
    }

    // Returns the first match, so of two scenario meetings with the same number only the earlier
    // one is ever joined.
    static const ScenarioMeeting* FindScenarioMeeting(UINT64 number)
    {
        for (const ScenarioMeeting& meeting : CurrentScenario().meetings)
            if (meeting.number == number)
                return &meeting;
        return nullptr;
    }

    // Connecting, then in the meeting (or the waiting room), or failed.
    void Begin(std::unique_ptr<Meeting> meeting, int failure)
    {
        // Built before the meeting is handed over, so the texts are ready by the time CONNECTING
        // runs.
        meeting->inviteUrl = JoinLink(meeting->number, meeting->password);
        meeting->UpdateInviteTexts();
        // The previous meeting, if any, stays in meeting_ until CONNECTING runs. Only then is it
        // retired and replaced, and the window opens.
        next_ = std::move(meeting);
        pending_ = true;
        leaving_ = false;
        PostStatus(MEETING_STATUS_CONNECTING, MEETING_FAIL_NONE, [this] {
            if (meeting_)
                retired_.push_back(std::move(meeting_));
            meeting_ = std::move(next_);
            OpenWindow();
        });
        // FAILED is queued straight after CONNECTING, so the host sees status 1 and then the
        // failure with its reason.
        if (failure != MEETING_FAIL_NONE) {
            leaving_ = true;
            PostFinish(MEETING_STATUS_FAILED, failure);
        } else if (next_->waitingRoom) {
            PostStatus(MEETING_STATUS_IN_WAITING_ROOM, MEETING_FAIL_NONE, [this] {
                window_.SetWaiting(true);
                // A negative admitAfterMs means nobody admits on a timer; only an injected admit
                // lets the user in.
                if (meeting_->admitAfterMs >= 0)
                    PostScheduled(static_cast<DWORD>(meeting_->admitAfterMs), [this] { Admit(); });
            });
        } else {
            PostEnter();
        }
    }

    void Admit()
    {
        // Does nothing unless the waiting-room status is the one delivered and no end is queued.
        // An admit after the meeting ended or began is ignored.
        if (pending_ && !leaving_ && status_ == MEETING_STATUS_IN_WAITING_ROOM)
            PostEnter();
    }

    // The status step runs before the host hears IN_MEETING. So the own user and the participants
    // present from the start are already in place when the handler asks.
    void PostEnter()
    {
        PostStatus(MEETING_STATUS_IN_MEETING, MEETING_FAIL_NONE, [this] {
            meeting_->Own().present = true;
            for (const ScenarioParticipant& participant : meeting_->arriving)
                if (participant.present)
                    MakePresent(participant);
            window_.SetWaiting(false);
            RefreshWindow();
        });
        // A separate event, so later arrivals are scheduled only after IN_MEETING was delivered.
        PostEvent([this] {
            // If the service closed or the meeting began to end between the two events, no arrival
            // or reconnect is scheduled.
            if (!open || !meeting_ || leaving_)
                return;
            for (const ScenarioParticipant& participant : meeting_->arriving)
                if (!participant.present)
                    PostScheduled(participant.joinAfterMs, [this, participant] { AddParticipant(participant); });
            // Cleared once scheduled, so no participant of the scenario arrives twice.
            meeting_->arriving.clear();
            if (meeting_->reconnectAfterMs >= 0)
                PostScheduled(static_cast<DWORD>(meeting_->reconnectAfterMs), [this] { Reconnect(); });
        });
    }

    // What the scenario has the far side do later in the current meeting.
    // Each waits for its own time, while the meeting goes on and the user
    // acts; by then the meeting may be over, or another one under way, which
    // the event is not for. Meetings are retired, never freed, so the address
    // of one names it alone.
    void PostScheduled(DWORD delayMs, std::function<void()> happen)
    {
        // For example, a leave scheduled in meeting A for 5000 ms is skipped if A ended at 2000 ms
        // and meeting B is current by then, because meeting_ no longer has A's address.
        PostEvent(
            [this, meeting = meeting_.get(), happen] {
                if (meeting_.get() == meeting)
                    happen();
            },
            delayMs);
    }

    // The connection drops and comes back: the host rebuilds its in-meeting
    // interface (5), connects (1) and is in the meeting again (3), with the
    // meeting's participants as they were.
    void Reconnect()
    {
        // Runs only from IN_MEETING with no end queued, so a reconnect injected while connecting
        // or in the waiting room is ignored.
        if (!open || !InMeeting() || leaving_ || status_ != MEETING_STATUS_IN_MEETING)
            return;
        // Cleared so that the scenario's timed reconnect counts as spent for this meeting.
        meeting_->reconnectAfterMs = -1;
        PostStatus(MEETING_STATUS_REPREPARE_UI, MEETING_FAIL_NONE, [] {});
        PostStatus(MEETING_STATUS_CONNECTING, MEETING_FAIL_NONE, [] {});
        PostStatus(MEETING_STATUS_IN_MEETING, MEETING_FAIL_NONE, [this] { RefreshWindow(); });
    }

    // state() runs first, then the event goes out.
    void PostStatus(MeetingStatusCode status, int result, std::function<void()> state)
    {
        // Dropped entirely when the service has closed: status_ stays, the state step is skipped
        // and no handler is called.
        PostEvent([this, status, result, state] {
            if (!open)
                return;
            status_ = status;
            // The state runs before the handler, so a handler that calls back into the service
            // finds the new status and meeting.
            state();
            if (sink_)
                sink_->OnMeetingStatusChanged(status, result);
        });
    }

    // The meeting's end, however it came: its window closes and the service
    // holds no meeting, so the next join or start is accepted.
    void PostFinish(MeetingStatusCode status, int result)
    {
        // For a failed join, the last error takes the failure code as its code.
        // MEETING_FAIL_WRONG_PASSWORD, for example, is what GetLastError then reports.
        PostStatus(status, result, [this, status, result] {
            window_.Close();
            if (meeting_)
                retired_.push_back(std::move(meeting_));
            // Clearing these is what lets CheckCanBegin accept the next Join or Start.
            pending_ = leaving_ = false;
            if (status == MEETING_STATUS_FAILED)
                SetLastError(LAST_ERROR_JOIN_MEETING, result, L"joining the meeting failed");
        });
    }

    // The far side ends the meeting under way, which from then on admits,
    // reconnects and lets in nobody. False when no meeting is under way or
    // its end is queued already.
    bool EndFromFarSide(MeetingStatusCode status, int result)
    {
        // Returning false lets Inject still post a bare status, or report hostEndsMeeting as not
        // taken.
        if (!pending_ || leaving_)
            return false;
        leaving_ = true;
        PostFinish(status, result);
        return true;
    }

    void OpenWindow()
    {
        // With the customised UI there is no meeting window. The video containers show the
        // meeting, and RefreshWindow still repaints them.
        if (Init().customizedUI)
            return;
        // The window's leave and end buttons take the same path as Leave. Ending is refused there,
        // as in the SDK call, unless the own user is host.
        window_.Open(meeting_->topic, Init().language == SDK_LANGUAGE_CHINESE, [this](bool end) {
            LogCall(L"MeetingWindow.Leave", {Flag(L"end", end)});
            LeaveMeeting(end ? END_MEETING : LEAVE_MEETING);
        });
        RefreshWindow();
    }

    void RefreshWindow()
    {
        // Repaints before the window check, so customised-UI renders follow changes even when no
        // meeting window exists.
        RepaintVideoContainers();
        if (!meeting_ || !window_.Handle())
            return;
        window_.SetHost(meeting_->Own().host);
        window_.SetHeader(meeting_->topic, std::to_wstring(meeting_->number));
        std::vector<MeetingWindow::Tile> tiles;
        // Absent users stay in the list but get no tile.
        for (auto& user : meeting_->users)
            if (user->present)
                tiles.push_back({user->name, user->host, user->self});
        window_.SetTiles(std::move(tiles));
    }

    SimUser& MakePresent(const ScenarioParticipant& participant)
    {
        // Ids follow the order of Add, and users who leave are never removed. If the own user is
        // 16778241, the first participant is 16778242, and ids are never reused within a meeting.
        SimUser& user = meeting_->Add(participant.name, participant.host, false);
        user.present = true;
        user.videoOn = participant.videoOn;
        // Mute on entry overrides the scenario, so a participant scripted as unmuted still arrives
        // muted.
        user.audioMuted = participant.audioMuted || MuteOnEntry();
        user.coHost = participant.coHost;
        user.handRaised = participant.handRaised;
        user.telephoneAudio = participant.telephoneAudio;
        // A host who arrives becomes the host name, and the invite texts that quote that name are
        // rebuilt.
        if (participant.host) {
            meeting_->hostName = participant.name;
            meeting_->UpdateInviteTexts();
        }
        return user;
    }

    SimUser* AddParticipant(const ScenarioParticipant& participant)
    {
        if (!open || !InMeeting() || leaving_)
            return nullptr;
        SimUser& user = MakePresent(participant);
        RefreshWindow();
        NotifyParticipantsChanged(user, true);
        if (participant.leaveAfterMs >= 0) {
            // The pointer stays valid after the meeting ends, because SimUsers are never freed.
            // RemoveParticipant checks whether it still belongs to the current meeting.
            SimUser* leaving = &user;
            PostScheduled(static_cast<DWORD>(participant.leaveAfterMs),
                          [this, leaving] { RemoveParticipant(*leaving); });
        }
        return &user;
    }

    void RemoveParticipant(SimUser& user)
    {
        // Scripted leaves may come after their meeting ended.
        if (!open || !InMeeting() || user.self || meeting_->Find(user.id) != &user)
            return;
        // Sharing learns of the leave before presence is cleared.
        ShareUserLeft(user.id);
        user.present = false;
        RefreshWindow();
        NotifyParticipantsChanged(user, false);
    }

    IMeetingServiceEvent* sink_ = nullptr;
    // The last status delivered to the host, not the last one queued.
    MeetingStatusCode status_ = MEETING_STATUS_IDLE;
    bool pending_ = false;              // a join or start was accepted and its meeting has not ended
    bool leaving_ = false;              // its end is queued
    std::unique_ptr<Meeting> next_;     // accepted, not yet connecting
    std::unique_ptr<Meeting> meeting_;  // connecting or under way, until its end
    // Never emptied, so it grows by one meeting for each meeting begun.
    std::vector<std::unique_ptr<Meeting>> retired_;
    MeetingWindow window_;
    MeetingInfo info_;
    MeetingConfiguration configuration_;
    MeetingUIController uiController_;
};

MeetingService& TheMeeting()
{
    // Never deleted, so the this pointers captured by queued and delayed events stay valid.
    static MeetingService* service = new MeetingService;
    return *service;
}

}  // namespace

Meeting* ActiveMeeting()
{
    // Null once the service is closed, even while a meeting is still held.
    return TheMeeting().open && TheMeeting().InMeeting() ? TheMeeting().Current() : nullptr;
}

bool MeetingServiceOpen()
{
    return TheMeeting().open;
}

namespace {

Meeting& MeetingInfo::Current()
{
    // Dereferenced without a check; each getter below calls it only after InMeeting holds.
    return *service_.Current();
}

UINT64 MeetingInfo::GetMeetingNumber()
{
    return service_.InMeeting() ? Current().number : 0;
}

const wchar_t* MeetingInfo::GetMeetingTopic()
{
    return service_.InMeeting() ? Current().topic.c_str() : L"";
}

const wchar_t* MeetingInfo::GetHostName()
{
    return service_.InMeeting() ? Current().hostName.c_str() : L"";
}

const wchar_t* MeetingInfo::GetMeetingPassword()
{
    return service_.InMeeting() ? Current().password.c_str() : L"";
}

const wchar_t* MeetingInfo::GetInviteUrl()
{
    return service_.InMeeting() ? Current().inviteUrl.c_str() : L"";
}

const wchar_t* MeetingInfo::InviteTextA()
{
    return service_.InMeeting() ? Current().inviteTextA.c_str() : L"";
}

const wchar_t* MeetingInfo::InviteTextB()
{
    return service_.InMeeting() ? Current().inviteTextB.c_str() : L"";
}

SDKResult MeetingUIController::GetMeetingUIWindowHandles(HWND& first, HWND& second)
{
    LogCall(L"GetMeetingUIWindowHandles");
    // The handles are set before the open check, so a closed service still yields them while it
    // refuses. The second handle is always null.
    first = service_.InMeeting() ? service_.Window() : nullptr;
    second = nullptr;
    return CheckOpen(service_.open, LAST_ERROR_SYSTEM, L"meeting service");
}

SDKResult MeetingUIController::SetMeetingTopic(const wchar_t* topic)
{
    LogCall(L"SetMeetingTopic", {Str(L"topic", topic)});
    if (SDKResult refused = CheckOpen(service_.open, LAST_ERROR_SYSTEM, L"meeting service"))
        return refused;
    if (!service_.InMeeting())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_IN_MEETING, L"not in a meeting");
    service_.SetTopic(Text(topic));
    return SDKERR_SUCCESS;
}

SDKResult MeetingUIController::Option(const wchar_t* call)
{
    if (SDKResult refused = CheckOpen(service_.open, LAST_ERROR_SYSTEM, L"meeting service"))
        return refused;
    if (auto refused = RefusedByTest(call, LAST_ERROR_SYSTEM))
        return *refused;
    return SDKERR_SUCCESS;
}

// Option's checks come first, so a closed service or a test refusal wins over not being in a
// meeting.
SDKResult MeetingUIController::MeetingCommand(const wchar_t* call)
{
    if (SDKResult refused = Option(call))
        return refused;
    if (!service_.InMeeting())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_IN_MEETING, std::wstring(call) + L": not in a meeting");
    return SDKERR_SUCCESS;
}

SDKResult MeetingUIController::BackToMeeting()
{
    LogCall(L"BackToMeeting");
    // Here the test's refusal is taken before the open check, so it applies even while the service
    // is closed.
    if (auto refused = RefusedByTest(L"BackToMeeting", LAST_ERROR_SYSTEM))
        return *refused;
    if (SDKResult refused = CheckOpen(service_.open, LAST_ERROR_SYSTEM, L"meeting service"))
        return refused;
    // Under the customised UI there is no window, so this also answers NOT_IN_MEETING.
    if (!service_.InMeeting() || !service_.Window())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_IN_MEETING, L"no meeting window");
    service_.RaiseWindow();
    return SDKERR_SUCCESS;
}

bool MeetingService::Inject(const std::string& name, const nlohmann::json& event)
{
    if (name == "meetingStatus") {
        const std::optional<long long> status = NumberOf(event, "status", 0, INT_MAX);
        const int result = IntOf(event, "result", 0);
        // An event with no readable status is not taken as one of the service's.
        if (!status)
            return false;
        // A status that ends the meeting under way ends it; any other, or
        // one with no meeting to end, only goes out.
        const auto code = static_cast<MeetingStatusCode>(*status);
        // Example: status 7 while a meeting is pending ends it through PostFinish. Status 3, or 7
        // with no meeting to end, only changes status_ and informs the host.
        if (!EndsMeeting(code) || !EndFromFarSide(code, result))
            PostStatus(code, result, [] {});
        return true;
    }
    if (name == "admit") {
        // Posted, so it runs after status events queued earlier, such as IN_WAITING_ROOM.
        PostEvent([this] { Admit(); });
        return true;
    }
    if (name == "hostEndsMeeting")
        return EndFromFarSide(MEETING_STATUS_ENDED, MEETING_FAIL_ENDED_BY_HOST);
    if (name == "participantJoin") {
        ScenarioParticipant arriving;
        arriving.name = TextOf(event, "name");
        arriving.host = FlagOf(event, "host", false);
        arriving.videoOn = FlagOf(event, "videoOn", false);
        arriving.audioMuted = FlagOf(event, "audioMuted", true);
        // A name is required. host and videoOn default to false, and audioMuted defaults to true.
        if (arriving.name.empty())
            return false;
        PostEvent([this, arriving] { AddParticipant(arriving); });
        return true;
    }
    if (name == "reconnect") {
        PostEvent([this] { Reconnect(); });
        return true;
    }
    if (name == "participantLeave") {
        const NamedUser named = NamedUserOf(event);
        // The named user is looked up when the event runs, not when it is read, and the own user
        // cannot be removed this way.
        PostEvent([this, named] {
            if (!open || !InMeeting())
                return;
            SimUser* user = named.In(*meeting_);
            if (user && !user->self)
                RemoveParticipant(*user);
        });
        return true;
    }
    return false;
}

}  // namespace

SDKResult CreateMeeting(IMeetingService** service)
{
    // Hands out the one service each time and reopens it. Any meeting still held from before is
    // kept.
    TheMeeting().Open();
    *service = &TheMeeting();
    return SDKERR_SUCCESS;
}

SDKResult DestroyMeeting(IMeetingService* service)
{
    // Only closes the service. The meeting, its window and status remain until ShutDownMeeting.
    if (service != &TheMeeting())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not the meeting service");
    TheMeeting().Close();
    return SDKERR_SUCCESS;
}

void ParticipantsChanged()
{
    TheMeeting().ShowParticipantsAgain();
}

bool InjectMeetingEvent(const std::string& name, const nlohmann::json& event)
{
    return TheMeeting().Inject(name, event);
}

void ShutDownMeeting()
{
    // Closes the service, the window and any meeting, and leaves the status IDLE.
    TheMeeting().ShutDown();
}

}  // namespace ZOVIDER::sim
