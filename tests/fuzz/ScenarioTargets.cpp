// The simulated SDK's scenario files, reached as its own tests reach them:
// as text through SimLoadScenario, and as a file that InitSDK reads.

#include <windows.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>
#include <zovider/sim_control.h>
#include <zovider/zovider_sdk.h>

#include "fuzz/FuzzTargets.h"
#include "support/TestPaths.h"

namespace talvero::fuzz {

namespace {

// Seeds the corpus with every raw string that RawStringsOf finds opening with '{' in the listed
// test sources, then adds one hand-written scenario that uses each member kind. The tokens are
// JSON punctuation, literals, escapes, member keys, large and signed numbers, and comment openers
// that a JSON reader may accept or refuse.
Corpus ScenarioCorpus()
{
    Corpus corpus;
    for (const wchar_t* file :
         {L"platform\\meetingsdk\\tests\\ScenarioTest.cpp", L"platform\\meetingsdk\\tests\\SettingContextsTest.cpp",
          L"platform\\meetingsdk\\tests\\MeetingFlowTest.cpp", L"platform\\meetingsdk\\tests\\CustomizedUITest.cpp",
          L"platform\\meetingsdk\\tests\\MediaControllersTest.cpp", L"tests\\window\\ScheduleHarness.cpp",
          L"tests\\window\\CustomizedMeetingTest.cpp", L"tests\\e2e\\SettingsTest.cpp"})
        for (std::string& text : RawStringsOf(file, '{'))
            corpus.samples.push_back(std::move(text));
    // One of every kind of member, as the simulation's README writes them.
    corpus.samples.push_back(R"({"appKey": "k", "appSecret": "s", "requireAuth": true, "joinUnknownMeetings": false,
        "eventDelayMs": 0, "networkReady": true,
        "accounts": [{"email": "ann@talvero.example", "password": "pw", "displayName": "Ann", "ssoToken": "t",
          "personalMeetingNumber": 5123456789, "personalMeetingPassword": "", "instantMeetingTopic": "",
          "instantMeetingPassword": "",
          "meetings": [{"number": 8612340001, "topic": "Weekly", "password": "1234", "startTime": 1900000000,
            "durationMinutes": 45, "recurring": false, "audioType": 8, "hostVideo": true, "attendeeVideo": false,
            "joinBeforeHost": false, "muteOnEntry": false, "usePersonalMeetingNumber": false, "autoRecord": false,
            "publicList": false, "languageInterpretation": false, "alternativeHosts": ["a@x.example", null],
            "dialInCountries": ["Japan"], "tollFree": false}],
          "listedUnknownNumbers": [0, 777]}],
        "meetings": [{"number": 111222333, "topic": "Budget review", "password": "4321", "hostName": "Mia",
          "waitingRoom": false, "admitAfterMs": -1, "reconnectAfterMs": -1,
          "participants": [{"name": "Mia", "host": true, "joinAfterMs": 0, "present": false, "videoOn": false,
            "audioMuted": true, "leaveAfterMs": -1}]}],
        "settingService": "lateStart",
        "failCalls": [{"call": "Join", "code": 3, "count": 1}]})");
    // clang-format off
    corpus.tokens = {"{", "}", "[", "]", "\"", ":", ",", "null", "true", "false", "1e400", "-0", "0.5", "\\u0000",
                     "\\ud83d", "\\\"", "\"accounts\":[", "\"meetings\":[", "\"participants\":[", "\"settings\":{",
                     "\"number\":", "\"eventDelayMs\":", "\"admitAfterMs\":", "\"count\":", "\"settingService\":",
                     "\"failCalls\":[", "\"alternativeHosts\":[", "18446744073709551616", "-9223372036854775809",
                     "4294967296", "\xEF\xBB\xBF", "//", "/*"};
    // clang-format on
    return corpus;
}

// "line L, column C: ..." after the source's prefix; L within the text.
bool NamesAPlaceInTheText(const std::wstring& error, const std::string& text)
{
    // Both markers must be present, with ", column " after "line ", before a place counts as
    // named. Any other refusal wording fails the check.
    const size_t at = error.find(L"line ");
    if (at == std::wstring::npos || error.find(L", column ", at) == std::wstring::npos)
        return false;
    // wcstoul reads the digits just past "line " (five characters). If no digit follows, it yields
    // 0, which the range check below rejects.
    const unsigned long line = wcstoul(error.c_str() + at + 5, nullptr, 10);
    const size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    return line >= 1 && line <= lines;
}

void RunScenario(const std::string& input, Random& choices, Findings& findings)
{
    // Parsing with exceptions off turns a malformed input into a discarded value instead of a
    // throw. wellFormed is then the oracle for what the SDK should accept.
    const nlohmann::json document = nlohmann::json::parse(input, nullptr, false);
    const bool wellFormed = !document.is_discarded();
    // InitSDK opens a call log file that a scenario names: such inputs go in as text only.
    const bool namesAFile = document.is_object() && document.contains("callLogFile");
    // The text path passes a NUL-terminated wide string, so it is only chosen, half the time, for
    // valid UTF-8 without an embedded NUL. Every other input is written to the file byte for byte.
    const bool asText =
        namesAFile || (IsWellFormedUtf8(input) && input.find('\0') == std::string::npos && choices.OneIn(2));
    ZOVIDER::SDKResult result;
    std::wstring prefix;
    if (asText) {
        result = ZOVIDER::SimLoadScenario(DecodeUtf8(input).c_str());
        prefix = L"scenario text: ";
    } else {
        // The folder is worked out once per process and reused. The file is truncated and
        // rewritten on every run.
        static const std::wstring folder = WorkerFolder(L"scenario");
        const std::wstring file = folder + L"\\scenario.json";
        std::ofstream(file.c_str(), std::ios::binary | std::ios::trunc)
            .write(input.data(), static_cast<std::streamsize>(input.size()));
        // InitSDK is pointed at the file through this variable. The variable is deleted again
        // afterwards so it does not linger into later runs.
        SetEnvironmentVariableW(L"TALVERO_SDK_SCENARIO", file.c_str());
        ZOVIDER::InitParam param = {};
        param.webDomain = L"https://meet.example";
        result = ZOVIDER::InitSDK(param);
        // CleanUPSDK is called only when InitSDK succeeded.
        if (result == ZOVIDER::SDKERR_SUCCESS)
            ZOVIDER::CleanUPSDK();
        SetEnvironmentVariableW(L"TALVERO_SDK_SCENARIO", nullptr);
        prefix = file + L": ";
    }
    // The error text is captured before SimReset, which runs on both paths.
    const std::wstring error = ZOVIDER::SimScenarioError();
    ZOVIDER::SimReset();

    // Only success and SDKERR_INVALID_SCENARIO are acceptable answers to any input.
    if (result != ZOVIDER::SDKERR_SUCCESS && result != ZOVIDER::SDKERR_INVALID_SCENARIO)
        findings.Wrong("the scenario was answered with " + std::to_string(result));
    if (result == ZOVIDER::SDKERR_SUCCESS && !wellFormed)
        findings.Wrong("a text that is no JSON was taken as a scenario");
    if (result == ZOVIDER::SDKERR_INVALID_SCENARIO) {
        // Every refusal must start with the prefix chosen above: "scenario text: " for the text
        // path, or the file path followed by ": ".
        if (error.compare(0, prefix.size(), prefix) != 0)
            findings.Wrong("the error does not name its source: " + Printable(error));
        // A text that is no JSON is refused where the parser stopped; a JSON
        // text is refused for one of its members.
        const std::wstring why = error.substr(std::min(prefix.size(), error.size()));
        if (!wellFormed && !NamesAPlaceInTheText(why, input))
            findings.Wrong("the error names no place in the text: " + Printable(error));
        // A refusal of well-formed JSON must not read like a parser position.
        if (wellFormed && why.compare(0, 5, L"line ") == 0)
            findings.Wrong("a JSON text was refused as if it were none: " + Printable(error));
    }
}

}  // namespace

void AddScenarioTargets(std::vector<Target>& targets)
{
    // Registers the "scenario" target with ScenarioCorpus for its seeds and RunScenario as the
    // per-input check, leaving the remaining slots null.
    targets.push_back({"scenario", "the simulated SDK's ParseScenario (SimLoadScenario, InitSDK's file)", 1000,
                       ScenarioCorpus, nullptr, RunScenario, nullptr});
}

}  // namespace talvero::fuzz
