#pragma once

// The scenario of the simulation: accepted application key and secret,
// accounts, meetings and their participants, delays, the setting service's
// values, calls refused from the start and where the call log goes.

#include <windows.h>

#include <nlohmann/json_fwd.hpp>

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
    bool coHost = false;
    bool handRaised = false;
    bool telephoneAudio = false;  // joined by telephone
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
    INT64 startTime = 0;  // scheduled meetings of an account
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

// Whether the setting service is there when the program asks for it.
enum class SettingServiceOffer {
    Offered,    // always
    LateStart,  // not while nobody is signed in, nor to the first request after a sign-in, which starts it
    None,       // never
};

// The values each setting context starts with, and whether the service offers it.
struct ScenarioGeneralSettings {
    bool offered = true;
    bool dualScreenMode = false;
    bool aeroModeInSharing = false;
    bool autoFullScreenOnJoin = false;
    bool splitScreenMode = false;
    bool reminderOnLeave = true;
    bool showMeetingElapsedTime = true;
};

struct ScenarioShareSettings {
    bool offered = true;
    int viewShareWindowSize = 1;  // 1 full screen, 2 maximised, 3 current size
    bool tcpConnectionWhenSharing = false;
    bool hardwareScreenShareOffered = true;
    bool hardwareScreenShare = true;
    bool remoteControlAllApps = false;
    bool greenBorder = true;
    bool frameRateLimit = false;
    int frameRateLimitValue = 7;  // 1 to 7
    bool annotationHardwareAcceleration = true;
    int screenCaptureMode = 0;  // 0 to 4
};

struct ScenarioRecordingSettings {
    bool offered = true;
    std::wstring folder;         // empty: none until the program sets one
    bool cloudRecording = true;  // the signed-in account has cloud recording
    bool hasCloudRecordingUrl = false;
    std::wstring cloudRecordingUrl;  // when not given: <web domain>/recording
    bool selectFileLocationAfterMeeting = false;
    bool multiAudioStreamRecording = false;
    bool timestampWatermark = false;
    bool optimizeForVideoEditor = false;
    bool videoThumbnailWhenSharing = true;
    bool placeVideoNextToShare = false;
};

// A microphone, speaker or camera of the simulated computer.
struct ScenarioDevice {
    std::wstring id;
    std::wstring name;
    bool selected = false;
};

struct ScenarioAudioSettings {
    bool offered = true;
    std::vector<ScenarioDevice> mics = {{L"mic-desk", L"Desk Microphone", true},
                                        {L"mic-headset", L"Headset Microphone"}};
    std::vector<ScenarioDevice> speakers = {{L"speaker-desk", L"Desk Speakers", true},
                                            {L"speaker-headset", L"Headset"}};
    int micVolume = 150;  // 0 to 255
    int speakerVolume = 150;
    // How long a microphone test records, and plays the recording back.
    DWORD recordMs = 2000;
    bool autoJoinAudio = false;
    bool autoAdjustMic = true;
    bool stereoAudio = false;
    bool micOriginalInput = false;
    bool holdSpaceKeyToSpeak = false;
    bool alwaysMuteMicOnVoipJoin = false;
    bool promptOnOtherAudioJoin = true;
    bool echoCancellation = true;
    bool highFidelityMusicMode = false;
    // For a host tested from outside its process, where SimInject cannot
    // reach: afterMs after the n-th speaker test (from 1) starts, the speakers
    // become these (speakersChangeAfterMs 0: never).
    DWORD speakersChangeAfterMs = 0;
    int speakersChangeOnTest = 1;
    std::vector<ScenarioDevice> speakersChangeTo;
};

struct ScenarioVideoSettings {
    bool offered = true;
    std::vector<ScenarioDevice> cameras = {{L"camera-integrated", L"Integrated Camera", true},
                                           {L"camera-usb", L"USB Camera"}};
    bool mirrorEffect = false;
    bool faceBeauty = false;
    bool hdVideo = false;
    bool temporalDenoise = true;
    bool alwaysShowNameOnVideo = false;
    bool videoOffOnJoin = false;
    bool wideScreenCapture = true;  // false: the camera's own 4:3
    bool spotlightSelf = false;
    bool hardwareAcceleration = true;  // of video encoding (kind 1)
    bool gallery49PerScreen = false;
    bool hideNoVideoUsers = false;
};

// A background image or video the SDK lists from the start.
struct ScenarioBackground {
    std::wstring name;
    std::wstring path;
};

struct ScenarioVirtualBGSettings {
    bool offered = true;
    bool supported = true;     // this computer can put a background behind the user
    bool greenScreen = false;  // a real green screen is behind the user
    // After the SDK's own entry without a background (empty name and path).
    std::vector<ScenarioBackground> images;
    std::vector<ScenarioBackground> videos;
};

struct ScenarioSettings {
    SettingServiceOffer offer = SettingServiceOffer::Offered;
    ScenarioGeneralSettings general;
    ScenarioShareSettings share;
    ScenarioRecordingSettings recording;
    ScenarioAudioSettings audio;
    ScenarioVideoSettings video;
    ScenarioVirtualBGSettings virtualBackground;
};

// A call refused from InitSDK on, as SimFailCall refuses it.
struct ScenarioFailure {
    std::wstring call;
    int code = 0;
    int count = -1;
};

struct Scenario {
    std::wstring appKey;
    std::wstring appSecret;
    bool requireAuth = true;          // join and start need an authenticated SDK
    bool joinUnknownMeetings = true;  // any number joins a meeting of its own
    DWORD eventDelayMs = 0;           // before each asynchronous event
    bool networkReady = true;         // false: the network helper reports only when a test injects it
    std::vector<ScenarioAccount> accounts;
    std::vector<ScenarioMeeting> meetings;
    ScenarioSettings settings;
    std::vector<ScenarioFailure> failCalls;
    std::wstring callLogFile;  // every call of the log also goes there, one UTF-8 line each
    // The event window takes the test control's calls from another process
    // (WM_COPYDATA), for a test that runs the host as a program of its own.
    bool testControlWindow = false;
};

// The built-in scenario: the installation's key and secret, one account that
// signs in with e-mail and password, anyone joins any meeting at once.
Scenario DefaultScenario();

// false with error "line L, column C: what" or "accounts[0].email: what".
bool ParseScenario(const std::string& utf8, Scenario& scenario, std::wstring& error);

// A list of devices as the scenario and injected events write it
// ([{"id":"...","name":"...","selected":true}, ...]); false with error
// ("<path>[1].id: what") when it is not one.
bool ReadDeviceList(const nlohmann::json& list, const std::string& path, std::vector<ScenarioDevice>& devices,
                    std::wstring& error);

// The scenario InitSDK uses: the file named by TALVERO_SDK_SCENARIO, else
// sdk-scenario.json beside sdk.dll, else the built-in one. false with error
// ("<file>: ...") when the named or found file cannot be used.
bool LoadStartupScenario(Scenario& scenario, std::wstring& error);

}  // namespace ZOVIDER::sim
