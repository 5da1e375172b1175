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
};

struct ScenarioMeeting {
    UINT64 number = 0;
    std::wstring topic;
    std::wstring password;
    std::wstring hostName;
    bool waitingRoom = false;
    int admitAfterMs = -1;  // -1: only an injected "admit" lets the user in
    INT64 startTime = 0;    // scheduled meetings of an account
    int durationMinutes = 60;
    std::vector<ScenarioParticipant> participants;
    // The options of a scheduled meeting of an account.
    bool recurring = false;
    int audioType = 8;  // MeetingAudioType
    bool hostVideo = true;
    bool attendeeVideo = false;
    bool joinBeforeHost = false;
    bool muteOnEntry = false;
    bool usePersonalMeetingNumber = false;
    bool autoRecord = false;
    bool publicList = false;
    bool languageInterpretation = false;
    // A null entry of the scenario's list stays a null entry of the item's.
    std::vector<std::wstring> alternativeHosts;
    std::vector<bool> nullAlternativeHosts;
    std::vector<std::wstring> dialInCountries;
    bool tollFree = false;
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
    // Numbers the meeting list reports that no meeting of the store has.
    std::vector<UINT64> listedUnknownNumbers;
};

struct Scenario {
    std::wstring appKey;
    std::wstring appSecret;
    bool requireAuth = true;            // join and start need an authenticated SDK
    bool joinUnknownMeetings = true;    // any number joins a meeting of its own
    DWORD eventDelayMs = 0;             // before each asynchronous event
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
