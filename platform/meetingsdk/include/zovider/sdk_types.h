#pragma once

// Basic types of the meeting SDK: result codes, lists, the records the host
// fills, and the small objects every service shares.
//
// Conventions of the whole interface:
// - Every operation runs on the thread that called InitSDK; events come back
//   on that thread, later, never from inside the call that caused them.
// - Texts are UTF-16 (const wchar_t*). A text handed to the SDK is copied
//   before the call returns; a text handed out by the SDK stays valid as long
//   as the object that gave it (or, for event arguments, during the event).
// - Objects handed out by the SDK belong to the SDK: never delete them. Lists
//   the host hands in belong to the host, which frees them after the call.
// - Results are SDKResult codes, 0 = success.

#include <windows.h>

#include <cstddef>

#define ZOVIDER_CALL __cdecl

#if defined(ZOVIDER_SDK_BUILD)
#define ZOVIDER_API
#else
#define ZOVIDER_API __declspec(dllimport)
#endif

#if defined(__i386__) || defined(_M_IX86)
#define ZOVIDER_LAYOUT_32 1
#else
#define ZOVIDER_LAYOUT_32 0
#endif

namespace ZOVIDER {

using SDKResult = unsigned int;

// Result codes of the SDK's calls. 7 is the host's own "SDK object missing"
// code; the SDK never answers it, so callers can tell the two apart.
enum SDKErrorCode : SDKResult {
    SDKERR_SUCCESS = 0,
    SDKERR_NOT_IMPLEMENTED = 1,  // the operation exists but does nothing yet
    SDKERR_WRONG_USAGE = 2,      // not allowed in the current state
    SDKERR_INVALID_PARAMETER = 3,
    SDKERR_MEMORY_FAILED = 4,
    SDKERR_SERVICE_FAILED = 5,  // the meeting service refused the request
    SDKERR_NO_PERMISSION = 6,
    SDKERR_HOST_OBJECT_MISSING = 7,  // reserved for the host, never answered by the SDK
    SDKERR_UNINITIALIZED = 8,        // InitSDK has not succeeded, or CleanUPSDK ran
    SDKERR_UNAUTHENTICATED = 9,      // the SDK is not authenticated
    SDKERR_NOT_LOGGED_IN = 10,
    SDKERR_NOT_IN_MEETING = 11,
    SDKERR_MEETING_IN_PROGRESS = 12,
    SDKERR_OBJECT_DESTROYED = 13,  // the service was destroyed; its pointer is dead
    SDKERR_INVALID_SCENARIO = 14,  // the simulation's scenario file is unusable
    SDKERR_INTERNAL_ERROR = 15,
};

// A read-only list handed out by one side for the duration of a call or an
// event (or, for lists of an SDK object, as long as that object).
template <typename T>
class IList {
public:
    virtual ~IList() {}
    virtual int GetCount() = 0;
    // The element at index, or a zero/null value outside 0..count-1.
    virtual T GetItem(int index) = 0;
};

// Languages of the SDK's own windows.
enum SdkLanguage : unsigned int {
    SDK_LANGUAGE_ENGLISH = 1,
    SDK_LANGUAGE_CHINESE = 2,
};

// Bits of InitParam::optionalFeatures.
enum OptionalFeature : unsigned int {
    // The SDK shows no meeting window; the host draws the meeting itself.
    OPTIONAL_FEATURE_CUSTOMIZED_UI = 0x20,
};

// The record of InitSDK. The SDK copies every text. Offsets are those of the
// 32-bit build; fields whose value the host does not choose keep the values
// noted beside them.
struct InitParam {
    const wchar_t* webDomain;         //  0 base of every join link: "<webDomain>/j/<number>"
    const wchar_t* brandingName;      //  4 name shown in the SDK's windows
    const wchar_t* supportUrl;        //  8 support or download page
    HMODULE resourceModule;           // 12 module holding the icons; (HMODULE)-1 = none
    unsigned int iconId;              // 16 large icon of the SDK's windows
    unsigned int smallIconId;         // 20 small icon
    unsigned int sdkLanguage;         // 24 SdkLanguage
    bool enableDumps;                 // 28 write crash dumps
    bool enableLog;                   // 29 write the SDK log
    unsigned int logFileSizeMB;       // 32 5
    unsigned int videoRenderMode;     // 36 0 = automatic
    unsigned int audioEngineMode;     // 40 0 = automatic
    unsigned int rawDataOptions;      // 44 0 = none
    unsigned int optionalFeatures;    // 48 OptionalFeature bits
    unsigned int proxyMode;           // 52 0 = system proxy
    unsigned int proxyPort;           // 56 0
    bool enableHardwareAcceleration;  // 60 1
    unsigned int uiThemeId;           // 64 0
    unsigned int videoQualityLevel;   // 68 1
    unsigned int audioQualityLevel;   // 72 1
    bool enableRawDataCapture;        // 76 0
    unsigned int rawDataVideoFormat;  // 80 0
    unsigned int rawDataAudioFormat;  // 84 0
    unsigned int reserved88;          // 88 0
};

// Customised resources, set before InitSDK.
enum CustomizedURLType : unsigned int {
    CUSTOMIZED_URL_SUPPORT = 0,  // support or download page
    CUSTOMIZED_URL_HELP = 1,
    CUSTOMIZED_URL_FEEDBACK = 2,
};

class ICustomizedResourceHelper {
public:
    // key: a picture of the SDK ("system_notification_icon.png",
    // "doroappicon.png", "g_logo_doro.svg"); path: the file to use instead.
    virtual SDKResult AddCustomizedPictureResource(const wchar_t* key, const wchar_t* path) = 0;
    virtual SDKResult AddCustomizedURLResource(CustomizedURLType type, const wchar_t* url) = 0;

protected:
    virtual ~ICustomizedResourceHelper() {}
};

// The SDK's account of its last refusal or failure.
enum LastErrorType : int {
    LAST_ERROR_NONE = 0,
    LAST_ERROR_AUTH = 1,
    LAST_ERROR_LOGIN = 2,
    LAST_ERROR_JOIN_MEETING = 3,
    LAST_ERROR_SYSTEM = 4,
};

class ISDKLastError {
public:
    virtual LastErrorType GetErrorType() const = 0;
    virtual int GetErrorCode() const = 0;
    // Null when the error has no description.
    virtual const wchar_t* GetErrorDescription() const = 0;

protected:
    virtual ~ISDKLastError() {}
};

// Network connection of the SDK.
class INetworkConnectionHandler {
public:
    virtual ~INetworkConnectionHandler() {}
    // The SDK's connection is up; sent after a handler registers, and again
    // after every reconnection.
    virtual void OnNetworkReady() = 0;
    virtual void OnNetworkLost() = 0;
    virtual void OnProxyAuthNeeded(const wchar_t* proxyHost) = 0;
};

class INetworkConnectionHelper {
public:
    virtual SDKResult RegisterNetworkConnectionHandler(INetworkConnectionHandler* handler) = 0;
    virtual SDKResult UnRegisterNetworkConnectionHandler() = 0;

protected:
    virtual ~INetworkConnectionHelper() {}
};

#if ZOVIDER_LAYOUT_32
static_assert(sizeof(InitParam) == 92, "InitParam is 92 bytes in the 32-bit build");
static_assert(offsetof(InitParam, resourceModule) == 12);
static_assert(offsetof(InitParam, sdkLanguage) == 24);
static_assert(offsetof(InitParam, enableDumps) == 28);
static_assert(offsetof(InitParam, enableLog) == 29);
static_assert(offsetof(InitParam, logFileSizeMB) == 32);
static_assert(offsetof(InitParam, optionalFeatures) == 48);
static_assert(offsetof(InitParam, enableHardwareAcceleration) == 60);
static_assert(offsetof(InitParam, uiThemeId) == 64);
static_assert(offsetof(InitParam, enableRawDataCapture) == 76);
static_assert(offsetof(InitParam, rawDataVideoFormat) == 80);
static_assert(offsetof(InitParam, reserved88) == 88);
#endif

}  // namespace ZOVIDER
