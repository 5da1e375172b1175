#include "Scenario.h"

#include <nlohmann/json.hpp>

#include <set>

#include "Simulation.h"

#ifndef TALVERO_SIM_APP_KEY
#error "the build passes the installation's application key"
#endif

namespace ZOVIDER::sim {

namespace {

using nlohmann::json;

const wchar_t kScenarioVariable[] = L"TALVERO_SDK_SCENARIO";
const wchar_t kScenarioFileName[] = L"sdk-scenario.json";

// A wrong member of the scenario, reported with its path.
struct ScenarioFault {
    std::string path;
    std::string what;
};

[[noreturn]] void Fault(const std::string& path, const std::string& what)
{
    throw ScenarioFault{path, what};
}

void CheckMembers(const json& object, const std::string& path, std::initializer_list<const char*> known)
{
    if (!object.is_object())
        Fault(path, "expected an object");
    std::set<std::string> names(known.begin(), known.end());
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!names.count(it.key()))
            Fault(path.empty() ? it.key() : path + "." + it.key(), "unknown member");
}

std::string Member(const std::string& path, const char* name)
{
    return path.empty() ? name : path + "." + name;
}

void ReadText(const json& object, const std::string& path, const char* name, std::wstring& out)
{
    auto it = object.find(name);
    if (it == object.end())
        return;
    if (!it->is_string())
        Fault(Member(path, name), "expected a string");
    out = Utf8ToWide(it->get<std::string>());
}

void ReadFlag(const json& object, const std::string& path, const char* name, bool& out)
{
    auto it = object.find(name);
    if (it == object.end())
        return;
    if (!it->is_boolean())
        Fault(Member(path, name), "expected true or false");
    out = it->get<bool>();
}

template <typename Number>
void ReadNumber(const json& object, const std::string& path, const char* name, Number& out, long long lowest)
{
    auto it = object.find(name);
    if (it == object.end())
        return;
    if (!it->is_number_integer())
        Fault(Member(path, name), "expected a whole number");
    if (it->is_number_unsigned()) {
        out = static_cast<Number>(it->get<unsigned long long>());
        return;
    }
    long long value = it->get<long long>();
    if (value < lowest)
        Fault(Member(path, name), "out of range");
    out = static_cast<Number>(value);
}

const json* ReadArray(const json& object, const std::string& path, const char* name)
{
    auto it = object.find(name);
    if (it == object.end())
        return nullptr;
    if (!it->is_array())
        Fault(Member(path, name), "expected an array");
    return &*it;
}

ScenarioParticipant ReadParticipant(const json& object, const std::string& path)
{
    CheckMembers(object, path, {"name", "host", "joinAfterMs"});
    ScenarioParticipant participant;
    ReadText(object, path, "name", participant.name);
    if (participant.name.empty())
        Fault(Member(path, "name"), "a participant needs a name");
    ReadFlag(object, path, "host", participant.host);
    ReadNumber(object, path, "joinAfterMs", participant.joinAfterMs, 0);
    return participant;
}

ScenarioMeeting ReadMeeting(const json& object, const std::string& path)
{
    CheckMembers(object, path, {"number", "topic", "password", "hostName", "waitingRoom", "admitAfterMs",
                                "startTime", "durationMinutes", "participants"});
    ScenarioMeeting meeting;
    ReadNumber(object, path, "number", meeting.number, 1);
    if (meeting.number == 0)
        Fault(Member(path, "number"), "a meeting needs a number");
    ReadText(object, path, "topic", meeting.topic);
    ReadText(object, path, "password", meeting.password);
    ReadText(object, path, "hostName", meeting.hostName);
    ReadFlag(object, path, "waitingRoom", meeting.waitingRoom);
    ReadNumber(object, path, "admitAfterMs", meeting.admitAfterMs, -1);
    ReadNumber(object, path, "startTime", meeting.startTime, 0);
    ReadNumber(object, path, "durationMinutes", meeting.durationMinutes, 1);
    if (const json* list = ReadArray(object, path, "participants"))
        for (size_t i = 0; i < list->size(); ++i)
            meeting.participants.push_back(ReadParticipant((*list)[i], Member(path, "participants") + "[" + std::to_string(i) + "]"));
    return meeting;
}

ScenarioAccount ReadAccount(const json& object, const std::string& path)
{
    CheckMembers(object, path, {"email", "password", "displayName", "ssoToken", "personalMeetingNumber",
                                "personalMeetingPassword", "instantMeetingTopic", "instantMeetingPassword",
                                "meetings"});
    ScenarioAccount account;
    ReadText(object, path, "email", account.email);
    if (account.email.empty())
        Fault(Member(path, "email"), "an account needs an e-mail address");
    ReadText(object, path, "password", account.password);
    ReadText(object, path, "displayName", account.displayName);
    ReadText(object, path, "ssoToken", account.ssoToken);
    ReadNumber(object, path, "personalMeetingNumber", account.personalMeetingNumber, 1);
    ReadText(object, path, "personalMeetingPassword", account.personalMeetingPassword);
    ReadText(object, path, "instantMeetingTopic", account.instantMeetingTopic);
    ReadText(object, path, "instantMeetingPassword", account.instantMeetingPassword);
    if (const json* list = ReadArray(object, path, "meetings"))
        for (size_t i = 0; i < list->size(); ++i)
            account.meetings.push_back(ReadMeeting((*list)[i], Member(path, "meetings") + "[" + std::to_string(i) + "]"));
    return account;
}

void ReadRanged(const json& object, const std::string& path, const char* name, int& out, int lowest, int highest)
{
    long long value = out;
    ReadNumber(object, path, name, value, lowest);
    if (value > highest)
        Fault(Member(path, name), "out of range");
    out = static_cast<int>(value);
}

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

ScenarioGeneralSettings ReadGeneralSettings(const json& object, const std::string& path)
{
    CheckMembers(object, path, {"offered", "dualScreenMode", "aeroModeInSharing", "autoFullScreenOnJoin",
                                "splitScreenMode", "reminderOnLeave", "showMeetingElapsedTime"});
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
    CheckMembers(object, path, {"offered", "viewShareWindowSize", "tcpConnectionWhenSharing",
                                "hardwareScreenShareOffered", "hardwareScreenShare", "remoteControlAllApps",
                                "greenBorder", "frameRateLimit", "frameRateLimitValue",
                                "annotationHardwareAcceleration", "screenCaptureMode"});
    ScenarioShareSettings share;
    ReadFlag(object, path, "offered", share.offered);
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
    CheckMembers(object, path, {"offered", "folder", "cloudRecording", "cloudRecordingUrl",
                                "selectFileLocationAfterMeeting", "multiAudioStreamRecording", "timestampWatermark",
                                "optimizeForVideoEditor", "videoThumbnailWhenSharing", "placeVideoNextToShare"});
    ScenarioRecordingSettings recording;
    ReadFlag(object, path, "offered", recording.offered);
    ReadText(object, path, "folder", recording.folder);
    ReadFlag(object, path, "cloudRecording", recording.cloudRecording);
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

ScenarioSettings ReadSettings(const json& root)
{
    ScenarioSettings settings;
    settings.offer = ReadOffer(root, "", "settingService");
    auto it = root.find("settings");
    if (it == root.end())
        return settings;
    const std::string path = "settings";
    CheckMembers(*it, path, {"general", "share", "recording"});
    if (it->contains("general"))
        settings.general = ReadGeneralSettings((*it)["general"], Member(path, "general"));
    if (it->contains("share"))
        settings.share = ReadShareSettings((*it)["share"], Member(path, "share"));
    if (it->contains("recording"))
        settings.recording = ReadRecordingSettings((*it)["recording"], Member(path, "recording"));
    return settings;
}

ScenarioFailure ReadFailure(const json& object, const std::string& path)
{
    CheckMembers(object, path, {"call", "code", "count"});
    ScenarioFailure failure;
    ReadText(object, path, "call", failure.call);
    if (failure.call.empty())
        Fault(Member(path, "call"), "a refused call needs its name");
    failure.code = SDKERR_SERVICE_FAILED;
    ReadRanged(object, path, "code", failure.code, 1, 0x7FFFFFFF);
    ReadRanged(object, path, "count", failure.count, -1, 0x7FFFFFFF);
    if (failure.count == 0)
        Fault(Member(path, "count"), "a refused call is refused at least once (-1: always)");
    return failure;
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

std::wstring ModuleFolder()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(ModuleInstance(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return L"";
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

bool ReadFileBytes(const std::wstring& path, std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    char buffer[4096];
    DWORD read = 0;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return ok;
}

}  // namespace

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

bool ParseScenario(const std::string& utf8, Scenario& scenario, std::wstring& error)
{
    json root;
    try {
        root = json::parse(utf8);
    } catch (const json::parse_error& e) {
        auto [line, column] = LineAndColumn(utf8, e.byte);
        std::string what = e.what();
        // The parser's own text after its "[json.exception.parse_error.101] " tag.
        size_t tag = what.find("] ");
        error = L"line " + std::to_wstring(line) + L", column " + std::to_wstring(column) + L": " +
                Utf8ToWide(tag == std::string::npos ? what : what.substr(tag + 2));
        return false;
    }
    try {
        Scenario parsed;
        CheckMembers(root, "", {"appKey", "appSecret", "requireAuth", "joinUnknownMeetings", "eventDelayMs",
                                "accounts", "meetings", "settingService", "settings", "failCalls", "callLogFile"});
        ReadText(root, "", "appKey", parsed.appKey);
        ReadText(root, "", "appSecret", parsed.appSecret);
        ReadFlag(root, "", "requireAuth", parsed.requireAuth);
        ReadFlag(root, "", "joinUnknownMeetings", parsed.joinUnknownMeetings);
        ReadNumber(root, "", "eventDelayMs", parsed.eventDelayMs, 0);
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
        scenario = std::move(parsed);
        return true;
    } catch (const ScenarioFault& fault) {
        error = Utf8ToWide((fault.path.empty() ? std::string("the scenario") : fault.path) + ": " + fault.what);
        return false;
    }
}

bool LoadStartupScenario(Scenario& scenario, std::wstring& error)
{
    std::wstring path;
    wchar_t named[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(kScenarioVariable, named, MAX_PATH);
    if (length >= MAX_PATH) {
        error = std::wstring(kScenarioVariable) + L": the path is too long";
        return false;
    }
    if (length > 0) {
        path.assign(named, length);
    } else {
        path = ModuleFolder() + kScenarioFileName;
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
    if (!ParseScenario(bytes, scenario, why)) {
        error = path + L": " + why;
        return false;
    }
    return true;
}

}  // namespace ZOVIDER::sim
