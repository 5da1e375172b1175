#pragma once

// The setting service's contexts, one file each: values kept for the run,
// starting from the scenario's "settings". Every setter is logged with its
// arguments and may be refused by the test (SimFailCall with the operation's
// name); every getter is logged by name.

#include <zovider/zovider_sdk.h>

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "Scenario.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

// False once the host destroyed the setting service or cleaned the SDK up.
bool SettingServiceOpen();

// The refusal of a context's call, already logged, or 0: the SDK is not
// initialised, the service was destroyed, or the test refuses the call.
SDKResult CheckSettingCall(const wchar_t* call);

// A flag setter: logged as "call(value=...)", kept when accepted.
SDKResult StoreFlag(const wchar_t* call, bool& stored, bool on);

// A getter: logged as "call()", answering the kept value.
template <typename T>
T ReadStored(const wchar_t* call, const T& stored)
{
    LogCall(call);
    return stored;
}

IGeneralSettingContext& GeneralSettings();
IShareSettingContext& ShareSettings();
IRecordingSettingContext& RecordingSettings();

// What the recording context holds now (its folder for local recordings and
// caption histories, whether the account records in the cloud), unlogged.
const ScenarioRecordingSettings& RecordingSettingValues();

IAudioSettingContext& AudioSettings();
IVideoSettingContext& VideoSettings();
IVirtualBGSettingContext& VirtualBGSettings();

// Back to the scenario's values (InitSDK, a new scenario, clean-up).
void ResetGeneralSettings(const ScenarioGeneralSettings& values);
void ResetShareSettings(const ScenarioShareSettings& values);
void ResetRecordingSettings(const ScenarioRecordingSettings& values);
// These also end the device tests and the camera preview.
void ResetAudioSettings(const ScenarioAudioSettings& values);
void ResetVideoSettings(const ScenarioVideoSettings& values);
void ResetVirtualBGSettings(const ScenarioVirtualBGSettings& values);

// The host destroyed the setting service: the device tests and the camera
// preview end with it.
void EndAudioTests();
void EndCameraPreview();

// What the camera preview shows of the virtual background: the name of the
// background in use (empty for none) and whether a green screen is behind the user.
std::wstring BackgroundInUse();
bool GreenScreenInUse();
// The preview is drawn again: what it shows of the background changed.
void RepaintCameraPreview();

// Far-side events of the devices (SimInject); false for another event or
// one whose members are wrong.
bool InjectAudioSettingsEvent(const std::string& name, const nlohmann::json& event);
bool InjectVideoSettingsEvent(const std::string& name, const nlohmann::json& event);

}  // namespace ZOVIDER::sim
