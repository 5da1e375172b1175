#pragma once

// The scenario of the simulation: accepted application key and secret,
// accounts, meetings and their participants, delays.

#include <windows.h>

#include <string>
#include <vector>

namespace ZOVIDER::sim {

struct ScenarioParticipant {
    std::wstring name;
    bool host = false;
    DWORD joinAfterMs = 0;  // after the own user is in the meeting
    // Already in the meeting when the own user comes in: listed at status 3,
    // with no join event.
    bool present = false;
    bool videoOn = false;
    bool audioMuted = true;
    int leaveAfterMs = -1;  // after joining; -1: stays
};

struct ScenarioMeeting {
    UINT64 number = 0;
    std::wstring topic;
    std::wstring password;
    std::wstring hostName;
    bool waitingRoom = false;
    int admitAfterMs = -1;  // -1: only an injected "admit" lets the user in
    // After the own user is in the meeting: the connection drops and comes
    // back (statuses 5, 1, 3); -1: only an injected "reconnect".
    int reconnectAfterMs = -1;
    INT64 startTime = 0;    // scheduled meetings of an account
    int durationMinutes = 60;
    std::vector<ScenarioParticipant> participants;
};

struct ScenarioAccount {
    std::wstring email;
    std::wstring password;
    std::wstring displayName;
    std::wstring ssoToken;
    UINT64 personalMeetingNumber = 0;
    std::wstring personalMeetingPassword;
    std::wstring instantMeetingTopic;  // empty: "<display name>'s Fernwick Meeting"
    std::wstring instantMeetingPassword;
    std::vector<ScenarioMeeting> meetings;
};

struct Scenario {
    std::wstring appKey;
    std::wstring appSecret;
    bool requireAuth = true;            // join and start need an authenticated SDK
    bool joinUnknownMeetings = true;    // any number joins a meeting of its own
    DWORD eventDelayMs = 0;             // before each asynchronous event
    bool networkReady = true;           // false: the network helper reports only when a test injects it
    std::vector<ScenarioAccount> accounts;
    std::vector<ScenarioMeeting> meetings;
};

// The built-in scenario: the installation's key and secret, one account that
// signs in with e-mail and password, anyone joins any meeting at once.
Scenario DefaultScenario();

// false with error "line L, column C: what" or "accounts[0].email: what".
bool ParseScenario(const std::string& utf8, Scenario& scenario, std::wstring& error);

// The scenario InitSDK uses: the file named by TALVERO_SDK_SCENARIO, else
// sdk-scenario.json beside sdk.dll, else the built-in one. false with error
// ("<file>: ...") when the named or found file cannot be used.
bool LoadStartupScenario(Scenario& scenario, std::wstring& error);

}  // namespace ZOVIDER::sim
