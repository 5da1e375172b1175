#pragma once

// The core of the simulated SDK: init state, the event pump, the call log,
// the test overrides and the last error. Everything runs on the thread that
// called InitSDK.

#include <zovider/zovider_sdk.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Scenario.h"

namespace ZOVIDER::sim {

std::wstring Text(const wchar_t* text);
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
HINSTANCE ModuleInstance();

// ---- call log -----------------------------------------------------------

using CallArg = std::pair<const wchar_t*, std::wstring>;
CallArg Str(const wchar_t* key, const wchar_t* text);
CallArg Num(const wchar_t* key, long long value);
CallArg Unsigned(const wchar_t* key, unsigned long long value);
CallArg Flag(const wchar_t* key, bool value);
CallArg Ptr(const wchar_t* key, const void* value);
// Secrets are logged by their length only.
CallArg Secret(const wchar_t* key, const wchar_t* text);

// Logs the call; after CleanUPSDK (until the next InitSDK) a line
// "CallAfterCleanUp(call=<name>)" follows it, and CheckOpen adds
// "CallAfterCleanUp(call=<name>, gone=<object>)" for an object found destroyed.
void LogCall(const wchar_t* name, std::initializer_list<CallArg> args = {});
const std::vector<std::wstring>& CallLogEntries();
void ClearCallLog();

// ---- test overrides -----------------------------------------------------

void SetFailure(const wchar_t* call, SDKResult code, int count);
void SetOutcome(const wchar_t* call, int result, int count);
// The refusal set for the next call of that name, if any (used up).
std::optional<SDKResult> TakeFailure(const wchar_t* call);
std::optional<int> TakeOutcome(const wchar_t* call);
void ClearOverrides();

// ---- last error ---------------------------------------------------------

void SetLastError(LastErrorType type, int code, const std::wstring& description);
const ISDKLastError* LastErrorObject();
// Sets the last error and answers the code: every refusal goes through here.
SDKResult Refuse(LastErrorType type, SDKResult code, const std::wstring& description);
// A refusal set by the test for this call, already applied to the last error.
std::optional<SDKResult> RefusedByTest(const wchar_t* call, LastErrorType type);
// For getters of objects: true when the test refused this call (answer null).
bool Withheld(const wchar_t* call);

// ---- events -------------------------------------------------------------

// Queues an event: it is delivered later on the init thread, delayMs after
// it was queued (the scenario's event delay when not given), after every
// event due before it and those due at the same time queued before it.
// Waiting for its time holds back no other event.
void PostEvent(std::function<void()> deliver);
void PostEvent(std::function<void()> deliver, DWORD delayMs);
int PendingEventCount();

// ---- init state ---------------------------------------------------------

struct InitState {
    bool initialised = false;
    bool customizedUI = false;
    std::wstring webDomain;
    std::wstring brandingName;
    std::wstring supportUrl;
    SdkLanguage language = SDK_LANGUAGE_ENGLISH;
    HMODULE resourceModule = nullptr;
    unsigned int iconId = 0;
};

InitState& Init();
bool Initialised();
// The scenario in force (loaded by InitSDK or SimLoadScenario).
Scenario& CurrentScenario();

SDKResult Initialise(const InitParam& param);
void CleanUp();
// SimReset: the call log's file is closed and the host starts afresh.
void EndCallLog();
// SimLoadScenario: an explicit scenario replaces the one InitSDK would read.
SDKResult LoadScenarioText(const wchar_t* json);
void ForgetExplicitScenario();
const std::wstring& ScenarioError();

}  // namespace ZOVIDER::sim
