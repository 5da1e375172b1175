#pragma once

#include <zovider/zovider_sdk.h>

#include <string>

#include "app/Configuration.h"
#include "common/WebApiHelper.h"
#include "sdk/SDKInterfaceWrap.h"

class CInstallSettings;

// What every join and start path of the program shares: the records, the
// meeting status, the SDK options set before each join or start, the usage
// report of a join or start and the reading of a typed meeting number.

using MeetingUserType = ZOVIDER::MeetingUserType;
using MeetingStatusCode = ZOVIDER::MeetingStatusCode;

// False for idle (0), failed (6) and ended (7); a meeting is under way for
// every other status.
bool IsMeetingStatusActive(MeetingStatusCode status);

// A record for a user without login (101) with every other field zero; the
// caller then writes its fields.
void InitMeetingParam(ZOVIDER::MeetingJoinRequest& request);
void InitMeetingParam(ZOVIDER::MeetingStartRequest& request);
// A join record of the given user type; name and password must outlive the SDK call.
void FillJoinRequest(ZOVIDER::MeetingJoinRequest& request, MeetingUserType userType, UINT64 meetingNumber,
                     const wchar_t* userName, const wchar_t* password);

// The settings dialog's four page flags, all true.
ZOVIDER::SettingsDialogOptions InitFourFlagOption();

// The SDK's window options: no page of the settings dialog left out, the
// settings dialog reachable from the meeting window, the meeting window's
// "Meeting Info" button hidden and its "INVITE" button and third option off.
// A step whose service or object is missing is skipped.
void ApplySDKWindowOptions();

// The options set before every join or start; withAudioStep (joins without
// login) also joins the computer audio automatically.
void PreJoinOptions(bool withAudioStep);

// Argument of the logged-in controller's SwitchLoggedInMode.
enum LoggedInMode {
    LoggedInMode_StartedElsewhere = 0,  // a REST-API start
    LoggedInMode_NoChange = 1,
    LoggedInMode_Joined = 2,
    LoggedInMode_Ready = 3,  // after a login
    LoggedInMode_MeetingOver = 4,
};

// The usage report of a join (289006) or start (289005) of meeting number.
ReportPayload MeetingReportPayload(UINT64 meetingNumber);
// Sends it synchronously to the installation's report endpoint; the outcome does not matter.
void SendMeetingUsageReport(const CInstallSettings& settings, PingbackEvent event, UINT64 meetingNumber);

enum class MeetingNumberCheck {
    Valid,
    Empty,
    Invalid,  // not all digits, zero, or beyond 64 bits
};
// A typed meeting number: white space around it is ignored, the rest must be
// decimal digits of a non-zero unsigned 64-bit number. number is written only
// for a valid text.
MeetingNumberCheck ParseMeetingNumber(const std::wstring& text, UINT64& number);
// The message that refuses a join for an empty or invalid number; null for a valid one.
const wchar_t* MeetingNumberErrorText(MeetingNumberCheck check, UILanguage language);

// Keeps the input-method module "SogouTSF.ime" loaded for the rest of the run
// once a meeting is on (when it is loaded at all): it must not be unloaded
// while the meeting window uses it.
void PinInputMethodModule();

// What a join or start page does on a meeting status.
enum class MeetingStatusStep {
    None,
    MeetingOn,            // 3
    PrepareCustomizedUI,  // 5, in customised-UI mode only
    MeetingFailed,        // 6
    MeetingOver,          // 7
};
MeetingStatusStep PageStatusStep(MeetingStatusCode status, bool customizedUIMode);

// The UI-event side of a flow that joins or starts meetings: the four
// meeting-service events, passed on unchanged.
class CMeetingFlowUIEvent {
public:
    virtual ~CMeetingFlowUIEvent() {}
    virtual void HandleMeetingStatus(MeetingStatusCode status, int result) = 0;
    virtual void HandleStatisticsWarning(int /*warningType*/) {}
    virtual void HandleMeetingNotice(unsigned int /*kind*/, int /*value*/, const wchar_t* /*text*/) {}
    virtual void HandleMeetingTopicChanged(const wchar_t* /*topic*/) {}
};

// A flow that joins or starts meetings. It takes the meeting service on first
// use and from then on hears every meeting status, also of meetings another
// path started, until it is destroyed; it then leaves the pool, so a flow that
// is gone is never reached.
class CMeetingServiceFlow : public ZOVIDER::IMeetingServiceEvent {
public:
    explicit CMeetingServiceFlow(const CInstallSettings& settings);
    ~CMeetingServiceFlow() override;
    CMeetingServiceFlow(const CMeetingServiceFlow&) = delete;
    CMeetingServiceFlow& operator=(const CMeetingServiceFlow&) = delete;

    // False when there is no meeting service.
    bool BindMeetingService();
    // Out of the meeting-service pool before the owner goes: a window that is
    // being replaced hears no later meeting's status. A later
    // BindMeetingService joins again.
    void LeaveMeetingServicePool();

    void OnMeetingStatusChanged(MeetingStatusCode status, int result) override;
    void OnStatisticsWarning(int warningType) override;
    void OnMeetingNotice(unsigned int kind, int value, const wchar_t* text) override;
    void OnMeetingTopicChanged(const wchar_t* topic) override;

protected:
    void SetMeetingUIEvent(CMeetingFlowUIEvent* uiEvent) { uiEvent_ = uiEvent; }
    // True when the bound service reports a meeting under way.
    bool MeetingActive() const;

    const CInstallSettings& settings_;
    ZOVIDER::IMeetingService* meetingService_ = nullptr;

private:
    CMeetingFlowUIEvent* uiEvent_ = nullptr;
    bool listening_ = false;
};
