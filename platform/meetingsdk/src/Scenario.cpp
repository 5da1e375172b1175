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
                Fault(Member(path, name) + "[" + std::to_string(i) + "]", nulls ? "expected a string or null" : "expected a string");
            texts.push_back(Utf8ToWide(entry.get<std::string>()));
            if (nulls)
                nulls->push_back(false);
        }
    }
    return texts;
}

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

ScenarioMeeting ReadMeeting(const json& object, const std::string& path)
{
    CheckMembers(object, path, {"number", "topic", "password", "hostName", "waitingRoom", "admitAfterMs",
                                "startTime", "durationMinutes", "participants", "recurring", "audioType",
                                "hostVideo", "attendeeVideo", "joinBeforeHost", "muteOnEntry",
                                "usePersonalMeetingNumber", "autoRecord", "publicList", "languageInterpretation",
                                "alternativeHosts", "dialInCountries", "tollFree"});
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
    ReadScheduledOptions(object, path, meeting);
    return meeting;
}

ScenarioAccount ReadAccount(const json& object, const std::string& path)
{
    CheckMembers(object, path, {"email", "password", "displayName", "ssoToken", "personalMeetingNumber",
                                "personalMeetingPassword", "instantMeetingTopic", "instantMeetingPassword",
                                "meetings", "listedUnknownNumbers"});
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
    if (const json* list = ReadArray(object, path, "listedUnknownNumbers")) {
        for (size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].is_number_unsigned())
                Fault(Member(path, "listedUnknownNumbers") + "[" + std::to_string(i) + "]", "expected a number of 0 or more");
            account.listedUnknownNumbers.push_back((*list)[i].get<UINT64>());
        }
    }
    return account;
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
                                "accounts", "meetings"});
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
