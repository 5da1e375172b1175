// The 16 functions of sdk.dll.

#include "MeetingModel.h"
#include "Services.h"
#include "Simulation.h"

namespace ZOVIDER {

namespace {

using namespace sim;

// The common course of a Create function: log, refusal by the test, init.
template <typename T>
SDKResult CreateWith(const wchar_t* name, T** out, SDKResult (*create)(T**))
{
    // Logged before any check, so every call is logged, refused or not.
    LogCall(name);
    // A null out is refused before anything is written, and before the test is asked.
    if (!out)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, std::wstring(name) + L": no output pointer");
    *out = nullptr;
    // The output was nulled just above, so any refusal from here on hands the host a null pointer.
    // The test's refusal comes before the initialisation check, so a test can force its error even
    // before InitSDK.
    if (auto refused = RefusedByTest(name, LAST_ERROR_SYSTEM))
        return *refused;
    if (!Initialised())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_UNINITIALIZED, L"the SDK is not initialised");
    // Only past this point does the service's own create function run and fill out.
    return create(out);
}

template <typename T>
SDKResult DestroyWith(const wchar_t* name, T* object, SDKResult (*destroy)(T*))
{
    // Destroy calls get no test refusal and no initialisation check here; destroy decides what a
    // stale or unknown object gets.
    LogCall(name, {Ptr(L"object", object)});
    if (!object)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, std::wstring(name) + L": no object");
    return destroy(object);
}

}  // namespace

extern "C" {

SDKResult ZOVIDER_CALL InitSDK(InitParam& param)
{
    // Logs every field of param, the reserved one included, before anything can refuse the call.
    LogCall(L"InitSDK", {Str(L"webDomain", param.webDomain),
                         Str(L"brandingName", param.brandingName),
                         Str(L"supportUrl", param.supportUrl),
                         Unsigned(L"resourceModule", reinterpret_cast<UINT_PTR>(param.resourceModule)),
                         Unsigned(L"iconId", param.iconId),
                         Unsigned(L"smallIconId", param.smallIconId),
                         Unsigned(L"sdkLanguage", param.sdkLanguage),
                         Flag(L"enableDumps", param.enableDumps),
                         Flag(L"enableLog", param.enableLog),
                         Unsigned(L"logFileSizeMB", param.logFileSizeMB),
                         Unsigned(L"videoRenderMode", param.videoRenderMode),
                         Unsigned(L"audioEngineMode", param.audioEngineMode),
                         Unsigned(L"rawDataOptions", param.rawDataOptions),
                         Unsigned(L"optionalFeatures", param.optionalFeatures),
                         Unsigned(L"proxyMode", param.proxyMode),
                         Unsigned(L"proxyPort", param.proxyPort),
                         Flag(L"enableHardwareAcceleration", param.enableHardwareAcceleration),
                         Unsigned(L"uiThemeId", param.uiThemeId),
                         Unsigned(L"videoQualityLevel", param.videoQualityLevel),
                         Unsigned(L"audioQualityLevel", param.audioQualityLevel),
                         Flag(L"enableRawDataCapture", param.enableRawDataCapture),
                         Unsigned(L"rawDataVideoFormat", param.rawDataVideoFormat),
                         Unsigned(L"rawDataAudioFormat", param.rawDataAudioFormat),
                         Unsigned(L"reserved88", param.reserved88)});
    // A test refusal returns before Initialise, so the SDK stays uninitialised.
    if (auto refused = RefusedByTest(L"InitSDK", LAST_ERROR_SYSTEM))
        return *refused;
    // Initialise may still refuse: already initialised, a startup scenario that fails to load, or
    // no message window.
    return Initialise(param);
}

SDKResult ZOVIDER_CALL CleanUPSDK()
{
    LogCall(L"CleanUPSDK");
    // Returns the code without Refuse and offers no test refusal, unlike the create calls.
    if (!Initialised())
        return SDKERR_UNINITIALIZED;
    // CleanUp shuts the services and the event pump down, after which InitSDK can run again.
    CleanUp();
    return SDKERR_SUCCESS;
}

SDKResult ZOVIDER_CALL CreateAuthService(IAuthService** service)
{
    // Each Create and Destroy export only names itself and its service's function; the checks live
    // in CreateWith and DestroyWith.
    return CreateWith(L"CreateAuthService", service, &CreateAuth);
}

SDKResult ZOVIDER_CALL DestroyAuthService(IAuthService* service)
{
    return DestroyWith(L"DestroyAuthService", service, &DestroyAuth);
}

SDKResult ZOVIDER_CALL CreateMeetingService(IMeetingService** service)
{
    return CreateWith(L"CreateMeetingService", service, &CreateMeeting);
}

SDKResult ZOVIDER_CALL DestroyMeetingService(IMeetingService* service)
{
    return DestroyWith(L"DestroyMeetingService", service, &DestroyMeeting);
}

SDKResult ZOVIDER_CALL CreateSettingService(ISettingService** service)
{
    return CreateWith(L"CreateSettingService", service, &CreateSetting);
}

SDKResult ZOVIDER_CALL DestroySettingService(ISettingService* service)
{
    return DestroyWith(L"DestroySettingService", service, &DestroySetting);
}

SDKResult ZOVIDER_CALL CreatePreMeetingService(IPreMeetingService** service)
{
    return CreateWith(L"CreatePreMeetingService", service, &CreatePreMeeting);
}

SDKResult ZOVIDER_CALL DestroyPreMeetingService(IPreMeetingService* service)
{
    return DestroyWith(L"DestroyPreMeetingService", service, &DestroyPreMeeting);
}

SDKResult ZOVIDER_CALL CreateNetworkConnectionHelper(INetworkConnectionHelper** helper)
{
    return CreateWith(L"CreateNetworkConnectionHelper", helper, &CreateNetworkHelper);
}

SDKResult ZOVIDER_CALL DestroyNetworkConnectionHelper(INetworkConnectionHelper* helper)
{
    return DestroyWith(L"DestroyNetworkConnectionHelper", helper, &DestroyNetworkHelper);
}

SDKResult ZOVIDER_CALL CreateCustomizedUIMgr(ICustomizedUIMgr** manager)
{
    return CreateWith(L"CreateCustomizedUIMgr", manager, &CreateCustomizedUI);
}

// Harmless after CleanUPSDK and for a manager destroyed before.
SDKResult ZOVIDER_CALL DestroyCustomizedUIMgr(ICustomizedUIMgr* manager)
{
    LogCall(L"DestroyCustomizedUIMgr", {Ptr(L"manager", manager)});
    // Unlike DestroyWith, this passes a null manager on rather than refusing it.
    return DestroyCustomizedUI(manager);
}

SDKResult ZOVIDER_CALL RetrieveCustomizedResourceHelper(ICustomizedResourceHelper** helper)
{
    LogCall(L"RetrieveCustomizedResourceHelper");
    if (!helper)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                      L"RetrieveCustomizedResourceHelper: no output pointer");
    *helper = nullptr;
    // No initialisation check follows, so the helper can be retrieved before InitSDK or after
    // CleanUPSDK.
    if (auto refused = RefusedByTest(L"RetrieveCustomizedResourceHelper", LAST_ERROR_SYSTEM))
        return *refused;
    *helper = ResourceHelper();
    return SDKERR_SUCCESS;
}

const ISDKLastError* ZOVIDER_CALL GetDoroLastError()
{
    // The only export that writes no call log entry, so reading the last error leaves the log
    // unchanged.
    return LastErrorObject();
}

}  // extern "C"

}  // namespace ZOVIDER
