/*
 * Holds the SDK's single Core of initialisation state, scenario and scenario error, and moves it
 * between uninitialised and initialised. Initialise picks the scenario, starts the event pump,
 * copies InitParam, resets the services, arms the scenario's failing calls and opens the log
 * files. CleanUp shuts the services and the pump down and clears the init state. LoadScenarioText
 * swaps the scenario only while the SDK is uninitialised.
 */
#include <string>
#include <utility>

#include "CoreState.h"
#include "InjectFile.h"
#include "MeetingModel.h"
#include "Services.h"
#include "ShareModel.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

Core& TheCore()
{
    // Never deleted, so the state outlives static destruction at process exit.
    static Core* core = new Core;
    return *core;
}

InitState& Init()
{
    return TheCore().init;
}

bool Initialised()
{
    return TheCore().init.initialised;
}

Scenario& CurrentScenario()
{
    return TheCore().scenario;
}

SDKResult Initialise(const InitParam& param)
{
    Core& core = TheCore();
    if (core.init.initialised)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the SDK is already initialised");
    // A scenario given by LoadScenarioText is kept; otherwise the startup scenario is loaded again
    // on each initialisation, and a failed load keeps the previous scenario.
    if (!core.explicitScenario) {
        Scenario scenario;
        std::wstring error;
        if (!LoadStartupScenario(scenario, error)) {
            core.scenarioError = error;
            OutputDebugStringW((L"sdk.dll: scenario " + error + L"\n").c_str());
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_SCENARIO, L"scenario " + error);
        }
        core.scenario = std::move(scenario);
        core.scenarioError.clear();
    }
    // When this refuses, nothing of InitParam is stored and initialised stays false.
    if (!StartEventPump())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INTERNAL_ERROR, L"the SDK's message window cannot be created");
    InitState& init = core.init;
    init.webDomain = Text(param.webDomain);
    // Trailing slashes are stripped: "a.test//" becomes "a.test".
    while (!init.webDomain.empty() && init.webDomain.back() == L'/')
        init.webDomain.pop_back();
    init.brandingName = Text(param.brandingName);
    init.supportUrl = Text(param.supportUrl);
    // Any language but Chinese becomes English.
    init.language = param.sdkLanguage == SDK_LANGUAGE_CHINESE ? SDK_LANGUAGE_CHINESE : SDK_LANGUAGE_ENGLISH;
    init.resourceModule = param.resourceModule;
    init.iconId = param.iconId;
    init.customizedUI = (param.optionalFeatures & OPTIONAL_FEATURE_CUSTOMIZED_UI) != 0;
    init.initialised = true;
    core.cleanedUp = false;
    ResetServices();
    for (const ScenarioFailure& failure : core.scenario.failCalls)
        SetFailure(failure.call.c_str(), static_cast<SDKResult>(failure.code), failure.count);
    OpenCallLogFile(CallLogFilePath(core.scenario.callLogFile));
    OpenInjectFile();
    return SDKERR_SUCCESS;
}

void CleanUp()
{
    Core& core = TheCore();
    ShutDownServices();
    StopEventPump();
    core.init = InitState{};
    core.cleanedUp = true;
    // Kept open: what the host calls after the clean-up is what the file is there to show.
    CloseInjectFile();
}

SDKResult LoadScenarioText(const wchar_t* json)
{
    Core& core = TheCore();
    if (core.init.initialised) {
        core.scenarioError = L"the scenario changes only while the SDK is not initialised";
        return SDKERR_WRONG_USAGE;
    }
    // Null drops the explicit scenario but keeps its content, so the next InitSDK tries to load
    // the startup scenario over it.
    if (!json) {
        ForgetExplicitScenario();
        return SDKERR_SUCCESS;
    }
    Scenario scenario;
    std::wstring error;
    // A parse failure keeps the current scenario and records the error for ScenarioError.
    if (!ParseScenario(WideToUtf8(json), scenario, error)) {
        core.scenarioError = L"scenario text: " + error;
        return SDKERR_INVALID_SCENARIO;
    }
    core.scenario = std::move(scenario);
    core.explicitScenario = true;
    core.scenarioError.clear();
    ResetServices();
    return SDKERR_SUCCESS;
}

void ForgetExplicitScenario()
{
    TheCore().explicitScenario = false;
    TheCore().scenarioError.clear();
}

const std::wstring& ScenarioError()
{
    return TheCore().scenarioError;
}

void ResetServices()
{
    ResetPreMeeting();
    ResetSettings();
    ResetSharing();
}

void ShutDownServices()
{
    ShutDownCustomizedUI();
    ShutDownMeeting();
    ShutDownPreMeeting();
    ShutDownSetting();
    ShutDownNetworkHelper();
    ShutDownAuth();
}

}  // namespace ZOVIDER::sim
