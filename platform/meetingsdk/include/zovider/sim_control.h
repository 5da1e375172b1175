#pragma once

// Test control of the simulated sdk.dll. Only tests include this header; the
// program never calls these functions.
//
// Call names are the SDK's function and operation names as the headers write
// them: "InitSDK", "CreateSettingService", "AuthenticateWithKeySecret",
// "Login", "Join", "Start", "Leave", "ScheduleMeeting", "ListMeeting", ...
//
// Far-side events (SimInject) are JSON objects with an "event" member:
//   {"event":"participantJoin","name":"Bob","host":false}  (also "videoOn", "audioMuted")
//   {"event":"participantLeave","name":"Bob"}        (or "userId":N)
//   {"event":"hostEndsMeeting"}                        status 7
//   {"event":"admit"}                                  waiting room -> status 3
//   {"event":"reconnect"}                              statuses 5, 1, 3; participants stay
//   {"event":"meetingStatus","status":5,"result":0}
//                                                      the status with its result (the second
//                                                      argument of OnMeetingStatusChanged);
//                                                      4, 6 and 7 end the meeting under way
//   {"event":"networkReady"}                           the network helper again
//   {"event":"authResult","result":0}                  an authentication result of the
//                                                      SDK's own (a re-authentication)
//   {"event":"chatMessage","from":"Bob","text":"hi","kind":"everyone"}
//                                                      kind "everyone", "secondary"
//                                                      (to everyone from another kind
//                                                      of client), "private" (to the
//                                                      own user), "self" (the sender
//                                                      to itself); "fromUnknown":"Zed"
//                                                      instead of "from": a sender the
//                                                      meeting does not list
//   {"event":"hostChanged","name":"Bob"}               ("self":true: the own user)
//   {"event":"handRaised","name":"Bob","raised":true}
//   {"event":"coHostChanged","name":"Bob","coHost":true}
//   {"event":"renamed","name":"Bob","newName":"Robert"}
//   {"event":"participantAudio","name":"Bob","muted":false}
//   {"event":"participantVideo","name":"Bob","videoOn":true}
//   {"event":"hostRequestsVideo"}                      the host asks the own user to start the video
//   {"event":"captionRight","maySend":true}            the host gives (or takes) the caption right
//   {"event":"caption","text":"...","from":"Mia","time":N}
//                                                      a caption ("from": the host when not
//                                                      given; "time": calendar seconds, now)
//   {"event":"recordPermission","granted":true}        the host lets the own user record locally
//   {"event":"recordingStatus","which":"local","status":N}
//                                                      "local" or "cloud", any status number
//   {"event":"conversionDone","success":false,"result":3,"path":"..."}
//   {"event":"recordingLayout","layouts":6,"videoSources":[...],"mainVideoCandidates":[...],
//    "share":false,"active":true}                      the SDK asks a local recording's layout
//   {"event":"meetingText","result":1,"meetingNumber":N,"text":"..."}
//                                                      the pre-meeting service's
//                                                      text event ("text":null
//                                                      sends a null text)
// Sharing and remote control (each names a participant by "name" or "userId"):
//   {"event":"shareStart","name":"Bob","kind":"window","title":"Plan"}
//                                                      status 2; kind "window"
//                                                      (default), "desktop" or
//                                                      "whiteboard"
//   {"event":"shareStop","name":"Bob"}                 status 3
//   {"event":"requestControl","name":"Bob"}            Bob asks to control the own share: 8
//   {"event":"controlAnswer","name":"Bob","grant":true}
//                                                      Bob answers the own request:
//                                                      2 granted, 7 refused
//   {"event":"revokeControl","name":"Bob"}             Bob takes control back: 5 when
//                                                      the own user was in control, then 3
//   {"event":"sharePermissions","mayStartShare":false,"canEnterControl":false,
//    "mayGrantTo":false,"mayAnnotate":false,"annotationDisabled":true,
//    "maySaveSnapshot":false}                          any of the switches; they hold
//                                                      until SimReset
// Injected events are queued like every other event and delivered in order.
// An event with a member of another type, a number out of its range, or
// without a member it needs is refused whole.
// A host in another process reads them from the file named by the environment
// variable TALVERO_SDK_INJECT_FILE, one event a line, as they are appended.

#include "sdk_types.h"

namespace ZOVIDER {

extern "C" {

// Replaces the scenario with a JSON text (format in platform/meetingsdk/README.md).
// Only while the SDK is not initialised. Null: the scenario InitSDK reads
// (environment variable TALVERO_SDK_SCENARIO,
// else sdk-scenario.json beside sdk.dll, else the built-in default).
// 0, or SDKERR_INVALID_SCENARIO with SimScenarioError() telling why.
ZOVIDER_API SDKResult ZOVIDER_CALL SimLoadScenario(const wchar_t* json);
// The last scenario error ("<source>: line L, column C: <what>"); empty when none.
ZOVIDER_API const wchar_t* ZOVIDER_CALL SimScenarioError();

// The next `count` calls named `call` are refused at once with `code`
// (creators and getters of objects answer null: "CreateSettingService",
// "GetMeetingInfo", "GetAccountInfo", "GetOwnUserInfo", "CreateEditItem",
// "FindMeetingItem", ...). count -1: every call; 0: no more.
ZOVIDER_API void ZOVIDER_CALL SimFailCall(const wchar_t* call, SDKResult code, int count);
// The next `count` accepted calls named `call` end asynchronously with
// `result`: the auth result of AuthenticateWithKeySecret/JWT, the failure
// reason of Login, the MEETING_STATUS_FAILED result of Join/Start, the event
// result of the pre-meeting operations (1 = success). For the schedule
// items' permission queries ("CanSetPassword", ...) it is the allowed flag
// of the next answers, which keep the result 0.
ZOVIDER_API void ZOVIDER_CALL SimSetOutcome(const wchar_t* call, int result, int count);

// Whether CreateSettingService gives the setting service, as the scenario's
// "settingService" says: offered, late start (not while nobody is signed in,
// nor to the first request after a sign-in, which starts it), none. Holds
// until SimReset, over the scenario's word.
enum SimSettingServiceOffer : int {
    SIM_SETTING_SERVICE_OFFERED = 0,
    SIM_SETTING_SERVICE_LATE_START = 1,
    SIM_SETTING_SERVICE_NONE = 2,
};
ZOVIDER_API void ZOVIDER_CALL SimSetSettingServiceOffer(int offer);

// Queues a far-side event (see above). 0, or SDKERR_INVALID_PARAMETER.
ZOVIDER_API SDKResult ZOVIDER_CALL SimInject(const wchar_t* eventJson);

ZOVIDER_API void ZOVIDER_CALL SimSetLastError(int type, int code, const wchar_t* description);

// The call log: every call into the SDK with its arguments, in order, as
// "Name(arg=value, ...)". Secrets (application secret, passwords of
// accounts, tokens) are logged by length only: "appSecret=<36 chars>".
ZOVIDER_API int ZOVIDER_CALL SimCallCount();
// Copies entry `index` into buffer (cut to fit, always terminated) and
// returns the characters the entry needs with its terminator; 0 for an
// index outside the log.
ZOVIDER_API unsigned int ZOVIDER_CALL SimCallEntry(int index, wchar_t* buffer, unsigned int bufferChars);
ZOVIDER_API void ZOVIDER_CALL SimClearCallLog();

// Events queued and not yet delivered.
ZOVIDER_API int ZOVIDER_CALL SimPendingEvents();

// Schedule and edit items (CreateScheduleItem, CreateEditItem) made, or
// destroyed, since the SDK was initialised; -1 for another value of which.
enum SimItemCount { SIM_ITEMS_MADE = 0, SIM_ITEMS_DESTROYED = 1 };
ZOVIDER_API int ZOVIDER_CALL SimScheduleItemCount(int which);

// Back to a fresh process's state: cleans the SDK up if needed, forgets the
// loaded scenario, every SimFailCall/SimSetOutcome/SimSetSettingServiceOffer,
// the accounts' and settings' changes and the call log.
ZOVIDER_API void ZOVIDER_CALL SimReset();

}  // extern "C"

// From another process (a test that runs the host as a program of its own,
// with the scenario's "testControlWindow": true): WM_COPYDATA to the SDK's
// message-only window of class "TalveroSimEventPump" in the host's process,
// dwData one of these, lpData a UTF-8 text. The answer is TRUE when taken.
constexpr wchar_t kSimEventWindowClass[] = L"TalveroSimEventPump";
enum SimControlMessage : ULONG_PTR {
    SIM_CONTROL_INJECT = 1,       // an event as SimInject takes it
    SIM_CONTROL_FAIL_CALL = 2,    // {"call":"StartCloud","code":5,"count":1}, as SimFailCall
    SIM_CONTROL_SET_OUTCOME = 3,  // {"call":"CanControlCamera","result":0,"count":1}, as SimSetOutcome
    // Any text, with or without "testControlWindow". The answer is
    // SIM_SETTLED when no event is queued (SimPendingEvents) and the host's
    // thread has no posted message or paint waiting, SIM_BUSY otherwise: a
    // test in another process waits for it.
    SIM_CONTROL_SETTLED = 4,
};
enum SimSettledAnswer : LRESULT { SIM_BUSY = 1, SIM_SETTLED = 2 };

}  // namespace ZOVIDER
