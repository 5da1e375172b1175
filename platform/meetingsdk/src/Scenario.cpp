/*
 * Reads the simulator's scenario, a JSON document of accounts, meetings, setting values and
 * refused calls, into a Scenario value. LoadStartupScenario takes the file named by an environment
 * variable, or one beside the module, and falls back to DefaultScenario when neither is set up.
 * ParseScenario first builds the document through DocumentBuilder, which turns faults in the text
 * into a position and a member path, then ReadScenario walks it with the Read helpers. Each helper
 * checks its object's member names first, fills only the members that are present, and throws
 * ScenarioFault with a dotted path on a wrong value; ParseScenario and ReadDeviceList turn those
 * into an error string.
 */
#include "Scenario.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include <platform/ScopedHandle.h>

#include "Simulation.h"

#ifndef TALVERO_SIM_APP_KEY
#error "the build passes the installation's application key"
#endif

namespace ZOVIDER::sim {

namespace {

using nlohmann::json;

// When this variable is set and not empty, its value is the path of the scenario file.
const wchar_t kScenarioVariable[] = L"TALVERO_SDK_SCENARIO";
// Looked for in the module's own folder, and only when the variable above is unset or empty.
const wchar_t kScenarioFileName[] = L"sdk-scenario.json";

// A wrong member of the scenario, reported with its path.
struct ScenarioFault {
    // Dotted path such as "accounts[0].meetings[1].number"; empty means the document itself, which
    // ParseScenario reports as "the scenario".
    std::string path;
    std::string what;
};

// Every reader reports through this throw, and ParseScenario or ReadDeviceList catches it; being
// noreturn lets ReadOffer end on this call without a return.
[[noreturn]] void Fault(const std::string& path, const std::string& what)
{
    throw ScenarioFault{path, what};
}

// Faults when the value is not an object at all, or when it has a member outside `known`, naming
// that member's full path. For example, "topc" inside meetings[0] is reported as
// "meetings[0].topc".
void CheckMembers(const json& object, const std::string& path, std::initializer_list<const char*> known)
{
    if (!object.is_object())
        Fault(path, "expected an object");
    std::set<std::string> names(known.begin(), known.end());
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!names.count(it.key()))
            Fault(path.empty() ? it.key() : path + "." + it.key(), "unknown member");
}

// Joins a parent path and a member name with a dot, or returns the bare name at the root:
// ("meetings[0]", "topic") gives "meetings[0].topic".
std::string Member(const std::string& path, const char* name)
{
    return path.empty() ? name : path + "." + name;
}

// Shared by ReadNumber and DocumentBuilder, so a number too large for 64 bits reads the same
// whether the parser or a reader finds it.
const char kTooLarge[] = "the number is too large to hold";

// An absent member leaves `out` as it was, so the struct's own default stays in force; null, a
// number or any other non-string is a fault.
void ReadText(const json& object, const std::string& path, const char* name, std::wstring& out)
{
    auto it = object.find(name);
    if (it == object.end())
        return;
    if (!it->is_string())
        Fault(Member(path, name), "expected a string");
    out = Utf8ToWide(it->get<std::string>());
}

// Only JSON true or false is taken: 0, 1 or "true" are faults, not conversions.
void ReadFlag(const json& object, const std::string& path, const char* name, bool& out)
{
    auto it = object.find(name);
    if (it == object.end())
        return;
    if (!it->is_boolean())
        Fault(Member(path, name), "expected true or false");
    out = it->get<bool>();
}

// 0x1p63 is 2^63, the first whole value no signed 64-bit integer holds. For example, 1e19 is whole
// and beyond it, so it gives true, while 2.5 gives false.
bool IsWholeBeyond64Bits(double value)
{
    return std::trunc(value) == value && std::fabs(value) >= 0x1p63;
}

// A whole number from lowest to highest; a value the field cannot take is
// refused, never cut down to its type.
template <typename Number>
void ReadNumber(const json& object, const std::string& path, const char* name, Number& out, Number lowest,
                Number highest = std::numeric_limits<Number>::max())
{
    auto it = object.find(name);
    if (it == object.end())
        return;
    // Whole numbers past 64 bits come from the parser as floating point.
    if (it->is_number_float() && IsWholeBeyond64Bits(it->get<double>()))
        Fault(Member(path, name), kTooLarge);
    // A whole number written as a float, such as 3.0, is refused here along with fractions such as
    // 2.5.
    if (!it->is_number_integer())
        Fault(Member(path, name), "expected a whole number");
    // The std::cmp_ functions compare across signedness without conversion. For example, -1 read
    // as int64 against a DWORD field with lowest 0 is correctly below range, rather than wrapping
    // to 4294967295.
    auto inRange = [&](auto value) {
        return std::cmp_greater_equal(value, lowest) && std::cmp_less_equal(value, highest);
    };
    const bool fits = it->is_number_unsigned() ? inRange(it->get<std::uint64_t>()) : inRange(it->get<std::int64_t>());
    if (!fits)
        Fault(Member(path, name), "out of range (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")");
    // The range check has passed, so this cast never changes the value.
    out = it->is_number_unsigned() ? static_cast<Number>(it->get<std::uint64_t>())
                                   : static_cast<Number>(it->get<std::int64_t>());
}

// Returns null when the member is absent; otherwise a pointer into `object`, valid as long as the
// document lives.
const json* ReadArray(const json& object, const std::string& path, const char* name)
{
    auto it = object.find(name);
    if (it == object.end())
        return nullptr;
    if (!it->is_array())
        Fault(Member(path, name), "expected an array");
    return &*it;
}

// The name is the only member a participant must have; every other member keeps its default when
// absent.
ScenarioParticipant ReadParticipant(const json& object, const std::string& path)
{
    // clang-format off
    CheckMembers(object, path, {"name", "host", "joinAfterMs", "present", "videoOn", "audioMuted", "leaveAfterMs",
                                "coHost", "handRaised", "telephoneAudio"});
    // clang-format on
    ScenarioParticipant participant;
    ReadText(object, path, "name", participant.name);
    if (participant.name.empty())
        Fault(Member(path, "name"), "a participant needs a name");
    ReadFlag(object, path, "host", participant.host);
    // The template argument is given because the DWORD field and the int literal 0 would deduce
    // different types for Number.
    ReadNumber<DWORD>(object, path, "joinAfterMs", participant.joinAfterMs, 0);
    ReadFlag(object, path, "present", participant.present);
    ReadFlag(object, path, "videoOn", participant.videoOn);
    ReadFlag(object, path, "audioMuted", participant.audioMuted);
    // The lowest value allowed is -1; the highest is the field type's maximum.
    ReadNumber(object, path, "leaveAfterMs", participant.leaveAfterMs, -1);
    ReadFlag(object, path, "coHost", participant.coHost);
    ReadFlag(object, path, "handRaised", participant.handRaised);
    ReadFlag(object, path, "telephoneAudio", participant.telephoneAudio);
    return participant;
}

// With `nulls`, a null entry becomes an empty text plus a true marker, so a caller can tell null
// from "", and both vectors keep the same length. Without it, null is a fault like any other
// non-string.
std::vector<std::wstring> ReadTexts(const json& object, const std::string& path, const char* name,
                                    std::vector<bool>* nulls = nullptr)
{
    std::vector<std::wstring> texts;
    if (const json* list = ReadArray(object, path, name)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            if (nulls && entry.is_null()) {
                texts.emplace_back();
                nulls->push_back(true);
                continue;
            }
            if (!entry.is_string())
                Fault(Member(path, name) + "[" + std::to_string(i) + "]",
                      nulls ? "expected a string or null" : "expected a string");
            texts.push_back(Utf8ToWide(entry.get<std::string>()));
            if (nulls)
                nulls->push_back(false);
        }
    }
    return texts;
}

// Reads from the meeting's own object; ReadMeeting has already checked these member names in its
// list.
void ReadScheduledOptions(const json& object, const std::string& path, ScenarioMeeting& meeting)
{
    ReadFlag(object, path, "recurring", meeting.recurring);
    ReadNumber(object, path, "audioType", meeting.audioType, 0);
    ReadFlag(object, path, "hostVideo", meeting.hostVideo);
    ReadFlag(object, path, "attendeeVideo", meeting.attendeeVideo);
    ReadFlag(object, path, "joinBeforeHost", meeting.joinBeforeHost);
    ReadFlag(object, path, "muteOnEntry", meeting.muteOnEntry);
    ReadFlag(object, path, "usePersonalMeetingNumber", meeting.usePersonalMeetingNumber);
    ReadFlag(object, path, "autoRecord", meeting.autoRecord);
    ReadFlag(object, path, "publicList", meeting.publicList);
    ReadFlag(object, path, "languageInterpretation", meeting.languageInterpretation);
    meeting.alternativeHosts = ReadTexts(object, path, "alternativeHosts", &meeting.nullAlternativeHosts);
    meeting.dialInCountries = ReadTexts(object, path, "dialInCountries");
    ReadFlag(object, path, "tollFree", meeting.tollFree);
}

// Serves both the meetings under an account and the top-level meetings list; only the number is
// required.
ScenarioMeeting ReadMeeting(const json& object, const std::string& path)
{
    // clang-format off
    CheckMembers(object, path, {"number", "topic", "password", "hostName", "waitingRoom", "admitAfterMs",
                                "reconnectAfterMs", "startTime", "durationMinutes", "participants", "recurring",
                                "audioType", "hostVideo", "attendeeVideo", "joinBeforeHost", "muteOnEntry",
                                "usePersonalMeetingNumber", "autoRecord", "publicList", "languageInterpretation",
                                "alternativeHosts", "dialInCountries", "tollFree"});
    // clang-format on
    ScenarioMeeting meeting;
    ReadNumber<UINT64>(object, path, "number", meeting.number, 1);
    // ReadNumber already refuses 0 when the member is present, so this catches a meeting with no
    // number whose field kept zero.
    if (meeting.number == 0)
        Fault(Member(path, "number"), "a meeting needs a number");
    ReadText(object, path, "topic", meeting.topic);
    ReadText(object, path, "password", meeting.password);
    ReadText(object, path, "hostName", meeting.hostName);
    ReadFlag(object, path, "waitingRoom", meeting.waitingRoom);
    ReadNumber(object, path, "admitAfterMs", meeting.admitAfterMs, -1);
    ReadNumber(object, path, "reconnectAfterMs", meeting.reconnectAfterMs, -1);
    ReadNumber<INT64>(object, path, "startTime", meeting.startTime, 0);
    ReadNumber(object, path, "durationMinutes", meeting.durationMinutes, 1);
    // Each participant's faults carry its index, for example "meetings[2].participants[0].name".
    if (const json* list = ReadArray(object, path, "participants"))
        for (size_t i = 0; i < list->size(); ++i)
            meeting.participants.push_back(
                ReadParticipant((*list)[i], Member(path, "participants") + "[" + std::to_string(i) + "]"));
    ReadScheduledOptions(object, path, meeting);
    return meeting;
}

// Only the e-mail address is required; meetings listed here go through the same ReadMeeting as the
// top-level ones.
ScenarioAccount ReadAccount(const json& object, const std::string& path)
{
    // clang-format off
    CheckMembers(object, path, {"email", "password", "displayName", "ssoToken", "personalMeetingNumber",
                                "personalMeetingPassword", "instantMeetingTopic", "instantMeetingPassword",
                                "meetings", "listedUnknownNumbers"});
    // clang-format on
    ScenarioAccount account;
    ReadText(object, path, "email", account.email);
    if (account.email.empty())
        Fault(Member(path, "email"), "an account needs an e-mail address");
    ReadText(object, path, "password", account.password);
    ReadText(object, path, "displayName", account.displayName);
    ReadText(object, path, "ssoToken", account.ssoToken);
    ReadNumber<UINT64>(object, path, "personalMeetingNumber", account.personalMeetingNumber, 1);
    ReadText(object, path, "personalMeetingPassword", account.personalMeetingPassword);
    ReadText(object, path, "instantMeetingTopic", account.instantMeetingTopic);
    ReadText(object, path, "instantMeetingPassword", account.instantMeetingPassword);
    if (const json* list = ReadArray(object, path, "meetings"))
        for (size_t i = 0; i < list->size(); ++i)
            account.meetings.push_back(
                ReadMeeting((*list)[i], Member(path, "meetings") + "[" + std::to_string(i) + "]"));
    if (const json* list = ReadArray(object, path, "listedUnknownNumbers")) {
        for (size_t i = 0; i < list->size(); ++i) {
            // Negative numbers and floats are faults here; a value past 64 bits arrives from the
            // parser as a float, so it fails this test too.
            if (!(*list)[i].is_number_unsigned())
                Fault(Member(path, "listedUnknownNumbers") + "[" + std::to_string(i) + "]",
                      "expected a number of 0 or more");
            account.listedUnknownNumbers.push_back((*list)[i].get<UINT64>());
        }
    }
    return account;
}

// An int field with both bounds given explicitly, for settings limited to a small range.
void ReadRanged(const json& object, const std::string& path, const char* name, int& out, int lowest, int highest)
{
    ReadNumber<int>(object, path, name, out, lowest, highest);
}

// An absent member means Offered; a string outside the three names, or a value that is not a
// string, is a fault.
SettingServiceOffer ReadOffer(const json& object, const std::string& path, const char* name)
{
    auto it = object.find(name);
    if (it == object.end())
        return SettingServiceOffer::Offered;
    if (it->is_string()) {
        const std::string value = it->get<std::string>();
        if (value == "offered")
            return SettingServiceOffer::Offered;
        if (value == "lateStart")
            return SettingServiceOffer::LateStart;
        if (value == "none")
            return SettingServiceOffer::None;
    }
    Fault(Member(path, name), "expected \"offered\", \"lateStart\" or \"none\"");
}

// Members absent from the object keep the defaults of a fresh ScenarioGeneralSettings.
ScenarioGeneralSettings ReadGeneralSettings(const json& object, const std::string& path)
{
    CheckMembers(object, path,
                 {"offered", "dualScreenMode", "aeroModeInSharing", "autoFullScreenOnJoin", "splitScreenMode",
                  "reminderOnLeave", "showMeetingElapsedTime"});
    ScenarioGeneralSettings general;
    ReadFlag(object, path, "offered", general.offered);
    ReadFlag(object, path, "dualScreenMode", general.dualScreenMode);
    ReadFlag(object, path, "aeroModeInSharing", general.aeroModeInSharing);
    ReadFlag(object, path, "autoFullScreenOnJoin", general.autoFullScreenOnJoin);
    ReadFlag(object, path, "splitScreenMode", general.splitScreenMode);
    ReadFlag(object, path, "reminderOnLeave", general.reminderOnLeave);
    ReadFlag(object, path, "showMeetingElapsedTime", general.showMeetingElapsedTime);
    return general;
}

ScenarioShareSettings ReadShareSettings(const json& object, const std::string& path)
{
    CheckMembers(object, path,
                 {"offered", "viewShareWindowSize", "tcpConnectionWhenSharing", "hardwareScreenShareOffered",
                  "hardwareScreenShare", "remoteControlAllApps", "greenBorder", "frameRateLimit", "frameRateLimitValue",
                  "annotationHardwareAcceleration", "screenCaptureMode"});
    ScenarioShareSettings share;
    ReadFlag(object, path, "offered", share.offered);
    // Only 1, 2 or 3 is taken; 0 or 4 is a fault naming the range "1 to 3".
    ReadRanged(object, path, "viewShareWindowSize", share.viewShareWindowSize, 1, 3);
    ReadFlag(object, path, "tcpConnectionWhenSharing", share.tcpConnectionWhenSharing);
    ReadFlag(object, path, "hardwareScreenShareOffered", share.hardwareScreenShareOffered);
    ReadFlag(object, path, "hardwareScreenShare", share.hardwareScreenShare);
    ReadFlag(object, path, "remoteControlAllApps", share.remoteControlAllApps);
    ReadFlag(object, path, "greenBorder", share.greenBorder);
    ReadFlag(object, path, "frameRateLimit", share.frameRateLimit);
    ReadRanged(object, path, "frameRateLimitValue", share.frameRateLimitValue, 1, 7);
    ReadFlag(object, path, "annotationHardwareAcceleration", share.annotationHardwareAcceleration);
    ReadRanged(object, path, "screenCaptureMode", share.screenCaptureMode, 0, 4);
    return share;
}

ScenarioRecordingSettings ReadRecordingSettings(const json& object, const std::string& path)
{
    CheckMembers(object, path,
                 {"offered", "folder", "cloudRecording", "cloudRecordingUrl", "selectFileLocationAfterMeeting",
                  "multiAudioStreamRecording", "timestampWatermark", "optimizeForVideoEditor",
                  "videoThumbnailWhenSharing", "placeVideoNextToShare"});
    ScenarioRecordingSettings recording;
    ReadFlag(object, path, "offered", recording.offered);
    ReadText(object, path, "folder", recording.folder);
    ReadFlag(object, path, "cloudRecording", recording.cloudRecording);
    // Presence is recorded apart from the text, so an explicit empty URL differs from none.
    // GetCloudRecordingManageUrl returns nullptr for the first and the default page for the
    // second.
    recording.hasCloudRecordingUrl = object.contains("cloudRecordingUrl");
    ReadText(object, path, "cloudRecordingUrl", recording.cloudRecordingUrl);
    ReadFlag(object, path, "selectFileLocationAfterMeeting", recording.selectFileLocationAfterMeeting);
    ReadFlag(object, path, "multiAudioStreamRecording", recording.multiAudioStreamRecording);
    ReadFlag(object, path, "timestampWatermark", recording.timestampWatermark);
    ReadFlag(object, path, "optimizeForVideoEditor", recording.optimizeForVideoEditor);
    ReadFlag(object, path, "videoThumbnailWhenSharing", recording.videoThumbnailWhenSharing);
    ReadFlag(object, path, "placeVideoNextToShare", recording.placeVideoNextToShare);
    return recording;
}

// Ids must be non-empty and unique within the list, and at most one device may be selected. For
// example, two entries that are both selected fault at "[1].selected"; a list with none selected
// is accepted.
std::vector<ScenarioDevice> ReadDevices(const json& list, const std::string& path)
{
    if (!list.is_array())
        Fault(path, "expected an array");
    std::vector<ScenarioDevice> devices;
    bool selected = false;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        CheckMembers(list[i], at, {"id", "name", "selected"});
        ScenarioDevice device;
        ReadText(list[i], at, "id", device.id);
        if (device.id.empty())
            Fault(Member(at, "id"), "a device needs an id");
        // Compares against every earlier device, so a list of n devices costs about n²/2
        // comparisons.
        for (const ScenarioDevice& other : devices)
            if (other.id == device.id)
                Fault(Member(at, "id"), "another device has this id");
        ReadText(list[i], at, "name", device.name);
        ReadFlag(list[i], at, "selected", device.selected);
        if (device.selected && selected)
            Fault(Member(at, "selected"), "only one device of a kind is selected");
        selected = selected || device.selected;
        devices.push_back(std::move(device));
    }
    return devices;
}

// An absent list leaves `out` unchanged; an empty array replaces it with no devices.
void ReadDevicesOf(const json& object, const std::string& path, const char* name, std::vector<ScenarioDevice>& out)
{
    if (object.contains(name))
        out = ReadDevices(object[name], Member(path, name));
}

ScenarioAudioSettings ReadAudioSettings(const json& object, const std::string& path)
{
    CheckMembers(object, path,
                 {"offered", "mics", "speakers", "micVolume", "speakerVolume", "recordMs", "autoJoinAudio",
                  "autoAdjustMic", "stereoAudio", "micOriginalInput", "holdSpaceKeyToSpeak", "alwaysMuteMicOnVoipJoin",
                  "promptOnOtherAudioJoin", "echoCancellation", "highFidelityMusicMode", "speakersChangeAfterMs",
                  "speakersChangeOnTest", "speakersChangeTo"});
    ScenarioAudioSettings audio;
    ReadFlag(object, path, "offered", audio.offered);
    ReadDevicesOf(object, path, "mics", audio.mics);
    ReadDevicesOf(object, path, "speakers", audio.speakers);
    // Both volumes are limited to 0–255, while recordMs below is limited to 100–60000.
    ReadRanged(object, path, "micVolume", audio.micVolume, 0, 255);
    ReadRanged(object, path, "speakerVolume", audio.speakerVolume, 0, 255);
    ReadNumber<DWORD>(object, path, "recordMs", audio.recordMs, 100, 60000);
    ReadFlag(object, path, "autoJoinAudio", audio.autoJoinAudio);
    ReadFlag(object, path, "autoAdjustMic", audio.autoAdjustMic);
    ReadFlag(object, path, "stereoAudio", audio.stereoAudio);
    ReadFlag(object, path, "micOriginalInput", audio.micOriginalInput);
    ReadFlag(object, path, "holdSpaceKeyToSpeak", audio.holdSpaceKeyToSpeak);
    ReadFlag(object, path, "alwaysMuteMicOnVoipJoin", audio.alwaysMuteMicOnVoipJoin);
    ReadFlag(object, path, "promptOnOtherAudioJoin", audio.promptOnOtherAudioJoin);
    ReadFlag(object, path, "echoCancellation", audio.echoCancellation);
    ReadFlag(object, path, "highFidelityMusicMode", audio.highFidelityMusicMode);
    // The range runs from 0 to 600000; 0 is accepted, not treated as absent.
    ReadNumber<DWORD>(object, path, "speakersChangeAfterMs", audio.speakersChangeAfterMs, 0, 600000);
    ReadNumber<int>(object, path, "speakersChangeOnTest", audio.speakersChangeOnTest, 1, 1000);
    ReadDevicesOf(object, path, "speakersChangeTo", audio.speakersChangeTo);
    return audio;
}

ScenarioVideoSettings ReadVideoSettings(const json& object, const std::string& path)
{
    CheckMembers(object, path,
                 {"offered", "cameras", "mirrorEffect", "faceBeauty", "hdVideo", "temporalDenoise",
                  "alwaysShowNameOnVideo", "videoOffOnJoin", "wideScreenCapture", "spotlightSelf",
                  "hardwareAcceleration", "gallery49PerScreen", "hideNoVideoUsers"});
    ScenarioVideoSettings video;
    ReadFlag(object, path, "offered", video.offered);
    ReadDevicesOf(object, path, "cameras", video.cameras);
    ReadFlag(object, path, "mirrorEffect", video.mirrorEffect);
    ReadFlag(object, path, "faceBeauty", video.faceBeauty);
    ReadFlag(object, path, "hdVideo", video.hdVideo);
    ReadFlag(object, path, "temporalDenoise", video.temporalDenoise);
    ReadFlag(object, path, "alwaysShowNameOnVideo", video.alwaysShowNameOnVideo);
    ReadFlag(object, path, "videoOffOnJoin", video.videoOffOnJoin);
    ReadFlag(object, path, "wideScreenCapture", video.wideScreenCapture);
    ReadFlag(object, path, "spotlightSelf", video.spotlightSelf);
    ReadFlag(object, path, "hardwareAcceleration", video.hardwareAcceleration);
    ReadFlag(object, path, "gallery49PerScreen", video.gallery49PerScreen);
    ReadFlag(object, path, "hideNoVideoUsers", video.hideNoVideoUsers);
    return video;
}

// Each entry needs a name, while the path may be left out; an absent array gives an empty list.
std::vector<ScenarioBackground> ReadBackgrounds(const json& object, const std::string& path, const char* name)
{
    std::vector<ScenarioBackground> backgrounds;
    if (const json* list = ReadArray(object, path, name)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string at = Member(path, name) + "[" + std::to_string(i) + "]";
            CheckMembers((*list)[i], at, {"name", "path"});
            ScenarioBackground background;
            ReadText((*list)[i], at, "name", background.name);
            ReadText((*list)[i], at, "path", background.path);
            if (background.name.empty())
                Fault(Member(at, "name"), "a background needs a name (the SDK's own entry has none)");
            backgrounds.push_back(std::move(background));
        }
    }
    return backgrounds;
}

ScenarioVirtualBGSettings ReadVirtualBGSettings(const json& object, const std::string& path)
{
    CheckMembers(object, path, {"offered", "supported", "greenScreen", "images", "videos"});
    ScenarioVirtualBGSettings virtualBackground;
    ReadFlag(object, path, "offered", virtualBackground.offered);
    ReadFlag(object, path, "supported", virtualBackground.supported);
    ReadFlag(object, path, "greenScreen", virtualBackground.greenScreen);
    virtualBackground.images = ReadBackgrounds(object, path, "images");
    virtualBackground.videos = ReadBackgrounds(object, path, "videos");
    return virtualBackground;
}

// settingService is read from the root even when there is no "settings" object. Each present
// section replaces its whole default struct; absent sections keep theirs.
ScenarioSettings ReadSettings(const json& root)
{
    ScenarioSettings settings;
    settings.offer = ReadOffer(root, "", "settingService");
    auto it = root.find("settings");
    if (it == root.end())
        return settings;
    const std::string path = "settings";
    CheckMembers(*it, path, {"general", "share", "recording", "audio", "video", "virtualBackground"});
    if (it->contains("general"))
        settings.general = ReadGeneralSettings((*it)["general"], Member(path, "general"));
    if (it->contains("share"))
        settings.share = ReadShareSettings((*it)["share"], Member(path, "share"));
    if (it->contains("recording"))
        settings.recording = ReadRecordingSettings((*it)["recording"], Member(path, "recording"));
    if (it->contains("audio"))
        settings.audio = ReadAudioSettings((*it)["audio"], Member(path, "audio"));
    if (it->contains("video"))
        settings.video = ReadVideoSettings((*it)["video"], Member(path, "video"));
    if (it->contains("virtualBackground"))
        settings.virtualBackground =
            ReadVirtualBGSettings((*it)["virtualBackground"], Member(path, "virtualBackground"));
    return settings;
}

// The call name is required; code and count fall back to defaults when absent.
ScenarioFailure ReadFailure(const json& object, const std::string& path)
{
    CheckMembers(object, path, {"call", "code", "count"});
    ScenarioFailure failure;
    ReadText(object, path, "call", failure.call);
    if (failure.call.empty())
        Fault(Member(path, "call"), "a refused call needs its name");
    // Set before reading, so a failure without "code" is refused with SDKERR_SERVICE_FAILED.
    failure.code = SDKERR_SERVICE_FAILED;
    ReadRanged(object, path, "code", failure.code, 1, 0x7FFFFFFF);
    ReadRanged(object, path, "count", failure.count, -1, 0x7FFFFFFF);
    // Zero is refused here, since ReadRanged's lower bound of -1 lets it through.
    if (failure.count == 0)
        Fault(Member(path, "count"), "a refused call is refused at least once (-1: always)");
    return failure;
}

// Builds the document as json::parse would, but a fault of the text comes
// back as a value, never as an exception, together with the member being
// read when the parser stopped: a number too large for any type is found
// there, before any member is looked at.
class DocumentBuilder : public nlohmann::json_sax<json> {
public:
    struct Fault {
        size_t position = 0;  // as the parser counts it
        std::string member;   // empty when the text itself is malformed
        std::string what;
    };

    // The builder writes the top-level value straight into `root`, which has to outlive the parse.
    explicit DocumentBuilder(json& root) : root_(root) {}

    const Fault& Failure() const { return fault_; }

    // Each scalar event places its value where the parser stands: the root, the next array slot,
    // or the member named by the last key.
    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(std::move(value)); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    // Only records the name; the value's own event follows and Place uses this key.
    bool key(string_t& name) override
    {
        levels_.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_array() override { return Close(); }
    // Returning false stops the parse, so sax_parse returns false and Failure() holds the first
    // fault only.
    bool parse_error(std::size_t position, const std::string&, const json::exception& error) override
    {
        fault_.position = position;
        // A number such as 1e400 inside "settings.audio" is reported against the member being
        // read, e.g. "settings.audio.micVolume", and not against the byte offset alone.
        if (error.id == kNumberOverflow) {
            fault_.member = NextMember();
            fault_.what = kTooLarge;
        } else {
            // The parser's own text after its "[json.exception.parse_error.101] " tag.
            const std::string what = error.what();
            const size_t tag = what.find("] ");
            fault_.what = tag == std::string::npos ? what : what.substr(tag + 2);
        }
        return false;
    }

private:
    // The exception id the parser raises for a number it cannot hold.
    static constexpr int kNumberOverflow = 406;

    // One open container. `value` points into the parent's storage and stays valid, because the
    // parent gets no new element until this level is popped.
    struct Level {
        json* value;
        std::string path;
        std::string key;  // of the member being read, in an object
    };

    // The path of the value the parser reads next, as the scenario's faults name it.
    std::string NextMember() const
    {
        // At the root no container is open, so the top-level value has an empty path.
        if (levels_.empty())
            return {};
        const Level& top = levels_.back();
        // The next element's index equals the current size: an array that already holds two values
        // gives "path[2]".
        if (top.value->is_array())
            return top.path + "[" + std::to_string(top.value->size()) + "]";
        return Member(top.path, top.key.c_str());
    }

    // Returns where the value landed, so Open can keep a pointer to the new container. A repeated
    // key overwrites the earlier member, so the last value wins.
    json* Place(json value)
    {
        if (levels_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& top = levels_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(value));
            return &top.value->back();
        }
        json& member = (*top.value)[top.key];
        member = std::move(value);
        return &member;
    }

    template <typename Value>
    bool Put(Value&& value)
    {
        Place(json(std::forward<Value>(value)));
        return true;
    }

    // Containers stay where they were placed while they are read: nothing is
    // added to their parent until they are closed.
    bool Open(json container)
    {
        // The path is taken before Place, since placing grows an enclosing array and would shift
        // its index by one.
        std::string path = NextMember();
        levels_.push_back(Level{Place(std::move(container)), std::move(path), {}});
        return true;
    }

    // The closed container is already in its parent, so only the level is dropped.
    bool Close()
    {
        levels_.pop_back();
        return true;
    }

    json& root_;
    std::vector<Level> levels_;
    Fault fault_;
};

// Unknown top-level members are refused before any value is read; the remaining members are then
// read in a fixed order, so the first fault met is the one reported.
Scenario ReadScenario(const json& root)
{
    Scenario parsed;
    CheckMembers(root, "",
                 {"appKey", "appSecret", "requireAuth", "joinUnknownMeetings", "eventDelayMs", "networkReady",
                  "accounts", "meetings", "settingService", "settings", "failCalls", "callLogFile",
                  "testControlWindow"});
    ReadText(root, "", "appKey", parsed.appKey);
    ReadText(root, "", "appSecret", parsed.appSecret);
    ReadFlag(root, "", "requireAuth", parsed.requireAuth);
    ReadFlag(root, "", "joinUnknownMeetings", parsed.joinUnknownMeetings);
    ReadNumber<DWORD>(root, "", "eventDelayMs", parsed.eventDelayMs, 0);
    ReadFlag(root, "", "networkReady", parsed.networkReady);
    if (const json* list = ReadArray(root, "", "accounts"))
        for (size_t i = 0; i < list->size(); ++i)
            parsed.accounts.push_back(ReadAccount((*list)[i], "accounts[" + std::to_string(i) + "]"));
    if (const json* list = ReadArray(root, "", "meetings"))
        for (size_t i = 0; i < list->size(); ++i)
            parsed.meetings.push_back(ReadMeeting((*list)[i], "meetings[" + std::to_string(i) + "]"));
    parsed.settings = ReadSettings(root);
    if (const json* list = ReadArray(root, "", "failCalls"))
        for (size_t i = 0; i < list->size(); ++i)
            parsed.failCalls.push_back(ReadFailure((*list)[i], "failCalls[" + std::to_string(i) + "]"));
    ReadText(root, "", "callLogFile", parsed.callLogFile);
    ReadFlag(root, "", "testControlWindow", parsed.testControlWindow);
    return parsed;
}

// Line and column (both from 1) of the byte before `offset`, where the
// parser stopped.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset)
{
    size_t line = 1, column = 1;
    size_t end = offset > 0 ? offset - 1 : 0;
    for (size_t i = 0; i < end && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

// Folder of the loaded module, ending with its separator, or an empty string when the name cannot
// be had or does not fit in MAX_PATH.
std::wstring ModuleFolder()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(ModuleInstance(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return L"";
    std::wstring folder(path, length);
    // With no separator, npos + 1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// Appends the whole file to `bytes`; false when the file cannot be opened or a read fails.
bool ReadFileBytes(const std::wstring& path, std::string& bytes)
{
    ScopedFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return false;
    bool ok = true;
    char buffer[4096];
    DWORD read = 0;
    // Ends at a successful read of zero bytes, which is the end of the file, or at the first
    // failed read.
    while ((ok = ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0)
        bytes.append(buffer, read);
    return ok;
}

}  // namespace

// Used when no scenario file is set up: the application key and secret plus one account, all from
// build-time values, and a fixed personal meeting number.
Scenario DefaultScenario()
{
    Scenario scenario;
    scenario.appKey = Utf8ToWide(TALVERO_SIM_APP_KEY);
    scenario.appSecret = Utf8ToWide(TALVERO_SIM_APP_SECRET);
    ScenarioAccount account;
    account.email = Utf8ToWide(TALVERO_SIM_ACCOUNT_EMAIL);
    account.password = Utf8ToWide(TALVERO_SIM_ACCOUNT_PASSWORD);
    account.displayName = L"Talvero User";
    account.personalMeetingNumber = 5123456789ull;
    scenario.accounts.push_back(account);
    return scenario;
}

// `scenario` is assigned only after the whole document has been read, so on failure the caller's
// value is left unchanged.
bool ParseScenario(const std::string& utf8, Scenario& scenario, std::wstring& error)
{
    // Whatever is wrong with the text comes back as the error: an exception
    // would leave through InitSDK into a host that expects none.
    try {
        json root;
        DocumentBuilder builder(root);
        if (!json::sax_parse(utf8, &builder)) {
            const DocumentBuilder::Fault& fault = builder.Failure();
            // The parser's position becomes a line and column for the message, prefixed by the
            // member path when DocumentBuilder knows it.
            auto [line, column] = LineAndColumn(utf8, fault.position);
            error = L"line " + std::to_wstring(line) + L", column " + std::to_wstring(column) + L": " +
                    Utf8ToWide(fault.member.empty() ? fault.what : fault.member + ": " + fault.what);
            return false;
        }
        scenario = ReadScenario(root);
        return true;
    } catch (const ScenarioFault& fault) {
        // A fault on the document root has an empty path and is named "the scenario".
        error = Utf8ToWide((fault.path.empty() ? std::string("the scenario") : fault.path) + ": " + fault.what);
    } catch (const std::exception& e) {
        error = L"the scenario cannot be read: " + Utf8ToWide(e.what());
    }
    return false;
}

// Reads a device list outside a full scenario, with the same rules as ReadDevices; the caller's
// path names the faults.
bool ReadDeviceList(const nlohmann::json& list, const std::string& path, std::vector<ScenarioDevice>& devices,
                    std::wstring& error)
{
    try {
        devices = ReadDevices(list, path);
        return true;
    } catch (const ScenarioFault& fault) {
        error = Utf8ToWide(fault.path + ": " + fault.what);
    } catch (const std::exception& e) {
        error = L"the devices cannot be read: " + Utf8ToWide(e.what());
    }
    return false;
}

bool LoadStartupScenario(Scenario& scenario, std::wstring& error)
{
    std::wstring path;
    wchar_t named[MAX_PATH] = {};
    // A return of MAX_PATH or more means the value did not fit the buffer; 0 means the variable is
    // unset or empty.
    DWORD length = GetEnvironmentVariableW(kScenarioVariable, named, MAX_PATH);
    if (length >= MAX_PATH) {
        error = std::wstring(kScenarioVariable) + L": the path is too long";
        return false;
    }
    if (length > 0) {
        path.assign(named, length);
    } else {
        path = ModuleFolder() + kScenarioFileName;
        // Only the module-folder file may be missing; a file named by the variable that cannot be
        // opened is reported as unreadable below.
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            scenario = DefaultScenario();
            return true;
        }
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        error = path + L": cannot be read";
        return false;
    }
    std::wstring why;
    // The file's path is put in front of the parser's error, so the message names both the file
    // and the spot.
    if (!ParseScenario(bytes, scenario, why)) {
        error = path + L": " + why;
        return false;
    }
    return true;
}

}  // namespace ZOVIDER::sim
