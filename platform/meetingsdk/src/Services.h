#pragma once

// The services of the simulation, as the exported functions and the other
// services reach them. Each service object lives as long as the process (so a
// pointer the host keeps after destroying it answers an error, never touches
// freed memory); Create opens it, Destroy and CleanUPSDK close it.

#include <zovider/zovider_sdk.h>

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "Scenario.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

// Answers 0 when a service may act, else the refusal (with the last error set).
SDKResult CheckOpen(bool open, LastErrorType type, const wchar_t* service);

// A getter of one of a service's objects: logged; null when the object is not
// available now (service closed, no meeting) or the test withholds it.
template <typename T>
T* OfferObject(const wchar_t* call, bool available, T& object)
{
    LogCall(call);
    return available && !Withheld(call) ? &object : nullptr;
}

// A getter of an object the simulation does not have: logged, null.
template <typename T>
T* NoObject(const wchar_t* call)
{
    LogCall(call);
    return nullptr;
}

// Forget what the scenario gave (stores, counters): a new scenario applies.
void ResetServices();
// CleanUPSDK: every service closed, meeting and windows gone.
void ShutDownServices();

// ---- auth ---------------------------------------------------------------
SDKResult CreateAuth(IAuthService** service);
SDKResult DestroyAuth(IAuthService* service);
bool Authenticated();
// The signed-in account, or null.
const ScenarioAccount* SignedInAccount();
// An authentication result the SDK sends of its own accord (a re-authentication).
void InjectAuthResult(int result);
void ShutDownAuth();

// ---- network and customised resources -----------------------------------
SDKResult CreateNetworkHelper(INetworkConnectionHelper** helper);
SDKResult DestroyNetworkHelper(INetworkConnectionHelper* helper);
void RepeatNetworkReady();
void ShutDownNetworkHelper();
ICustomizedResourceHelper* ResourceHelper();

// ---- meeting ------------------------------------------------------------
SDKResult CreateMeeting(IMeetingService** service);
SDKResult DestroyMeeting(IMeetingService* service);
// A far-side event of the meeting; false when the event is unknown.
bool InjectMeetingEvent(const std::string& name, const nlohmann::json& event);
void ShutDownMeeting();

// ---- pre-meeting --------------------------------------------------------
SDKResult CreatePreMeeting(IPreMeetingService** service);
SDKResult DestroyPreMeeting(IPreMeetingService* service);
// A meeting of any account's store, for joining and starting.
struct KnownMeeting {
    UINT64 number = 0;
    std::wstring topic;
    std::wstring password;
    std::wstring hostName;
    bool waitingRoom = false;
    const ScenarioAccount* owner = nullptr;
};
bool FindStoredMeeting(UINT64 number, KnownMeeting& meeting);
std::wstring JoinLink(UINT64 number, const std::wstring& password);
// A number no meeting uses yet, for instant and scheduled meetings.
UINT64 NextMeetingNumber();
// Schedule and edit items made and destroyed since the SDK was initialised.
int ScheduleItemsMade();
int ScheduleItemsDestroyed();
// A far-side event of the pre-meeting service; false when the event is unknown.
bool InjectPreMeetingEvent(const std::string& name, const nlohmann::json& event);
void ResetPreMeeting();
void ShutDownPreMeeting();

// ---- settings -----------------------------------------------------------
SDKResult CreateSetting(ISettingService** service);
SDKResult DestroySetting(ISettingService* service);
void ShutDownSetting();
// The scenario's values of the setting contexts and its offer of the service.
void ResetSettings();
// SimSetSettingServiceOffer: holds until SimReset, whatever the scenario says.
void OverrideSettingServiceOffer(SettingServiceOffer offer);
void ClearSettingOverrides();

}  // namespace ZOVIDER::sim
