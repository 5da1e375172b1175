/*
 * Runs the start-up window's two SDK steps and works out where local recordings go.
 * CInitSDKWorkFlow adds the installation's pictures and links and then initialises the SDK through
 * the SDKInterfaceWrap singleton. When asked to, and when a network helper accepts it as handler,
 * it holds back the success report until the first network notification or the expired wait. A
 * static flag marks that first notification for each SDK session, and a successful CleanUpSDK sets
 * it again. CAuthSDKWorkFlow fetches the auth service lazily, joins the access point's auth pool
 * on each request, and passes on only the first result that answers an accepted request.
 */
#include "sdk/SDKInitAuthWorkFlow.h"

#include "common/InstallSettings.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

// Both auth requests return this when SDKInterfaceWrap yields no auth service, for example while
// the SDK is not initialised.
constexpr SDKResult kNoSDKObject = 7;
constexpr DWORD kProfileBufferChars = 1024;

}  // namespace

std::wstring PrepareLocalRecordingFolder()
{
    wchar_t profile[kProfileBufferChars] = {};
    // The call returns 0 when USERPROFILE is missing. A 1023-character value returns 1023 and is
    // kept. A 1024-character value returns the needed size, 1025 with the terminator, so the
    // fallback is taken.
    const DWORD length = GetEnvironmentVariableW(L"USERPROFILE", profile, kProfileBufferChars);
    // A value that does not fit the buffer reports the size it needs instead.
    if (length == 0 || length >= kProfileBufferChars)
        return L"C:\\";
    const std::wstring folder = std::wstring(profile, length) + L"\\Talvero";
    // When the folder already exists, CreateDirectoryW fails and the failure is ignored: the path
    // is returned either way.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::wstring LocalRecordingFolder()
{
    // If the setting service, its recording context or a non-empty folder is missing, the per-user
    // folder is used instead. GetSettingService sets that same folder when it creates the service.
    ISettingService* settings = SDKInterfaceWrap::GetInst().GetSettingService();
    IRecordingSettingContext* recording = settings ? settings->GetRecordingSettings() : nullptr;
    const wchar_t* folder = recording ? recording->GetRecordingFolder() : nullptr;
    if (folder && *folder)
        return folder;
    return PrepareLocalRecordingFolder();
}

bool CInitSDKWorkFlow::s_firstNetworkNotificationPending = true;

SDKResult CInitSDKWorkFlow::InitSDKWithResources(InitParam& param, bool registerForNetwork)
{
    // Resources are added on every call, also when the wrap is already initialised and Init
    // returns success without doing anything.
    ApplyCustomizedResources();
    const SDKResult result = SDKInterfaceWrap::GetInst().Init(param);
    if (result != SDKERR_SUCCESS) {
        if (uiEvent_)
            uiEvent_->OnSDKInited(result);
        return result;
    }
    INetworkConnectionHelper* helper =
        registerForNetwork ? SDKInterfaceWrap::GetInst().GetNetworkConnectionHelper() : nullptr;
    // A helper that will not take the handler never reports: go on as without one.
    if (helper && helper->RegisterNetworkConnectionHandler(this) == SDKERR_SUCCESS) {
        // With registered_ set, IsWaitingForNetwork is true, so the splash's timer can end the
        // wait. OnSDKInited then comes from OnNetworkReady or OnNetworkWaitExpired, not from here.
        registered_ = true;
    } else if (uiEvent_) {
        uiEvent_->OnSDKInited(SDKERR_SUCCESS);
    }
    return result;
}

void CInitSDKWorkFlow::ApplyCustomizedResources()
{
    ICustomizedResourceHelper* helper = nullptr;
    RetrieveCustomizedResourceHelper(&helper);
    if (!helper)
        return;
    const std::wstring icon = CInstallSettings::ExecutableFolder() + L"system_notification_icon.png";
    // A single file from the executable's folder serves all three picture keys.
    for (const wchar_t* key : {L"system_notification_icon.png", L"doroappicon.png", L"g_logo_doro.svg"})
        helper->AddCustomizedPictureResource(key, icon.c_str());
    helper->AddCustomizedURLResource(CUSTOMIZED_URL_FEEDBACK, L"");
    helper->AddCustomizedURLResource(CUSTOMIZED_URL_SUPPORT, CInstallSettings::Get().DownloadPage().c_str());
    helper->AddCustomizedURLResource(CUSTOMIZED_URL_HELP, L"");
}

void CInitSDKWorkFlow::CleanUpSDK()
{
    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    // A helper that was never made has no handler to lose.
    if (INetworkConnectionHelper* helper = sdk.GetHeldNetworkConnectionHelper())
        helper->UnRegisterNetworkConnectionHandler();
    // This is cleared even when Cleanup fails, so a wait that expires afterwards reports nothing.
    registered_ = false;
    // The flag is set again only when the wrap really cleaned up. The wrap returns
    // SDKERR_WRONG_USAGE when it was not initialised, and the flag then stays as it was.
    if (sdk.Cleanup() == SDKERR_SUCCESS)
        s_firstNetworkNotificationPending = true;
}

void CInitSDKWorkFlow::OnNetworkReady()
{
    // The flag is static and shared by every instance. After one report, later notifications,
    // reconnections included, return here until a successful CleanUpSDK.
    if (!uiEvent_ || !s_firstNetworkNotificationPending)
        return;
    s_firstNetworkNotificationPending = false;
    uiEvent_->OnSDKInited(SDKERR_SUCCESS);
}

void CInitSDKWorkFlow::OnNetworkWaitExpired()
{
    // IsWaitingForNetwork also needs registered_. A workflow without a handler, or one after
    // CleanUpSDK, therefore reports nothing when the timer fires.
    if (!uiEvent_ || !IsWaitingForNetwork())
        return;
    // With the flag cleared, a network notification that arrives later returns early in
    // OnNetworkReady.
    s_firstNetworkNotificationPending = false;
    uiEvent_->OnSDKInited(kNetworkWaitExpired);
}

void CAuthSDKWorkFlow::LeaveAuthPool()
{
    authEvents_.Reset();
}

IAuthService* CAuthSDKWorkFlow::AuthService()
{
    // The service is cached once it is non-null. A null answer is asked for again on the next
    // request.
    if (!authService_)
        authService_ = SDKInterfaceWrap::GetInst().GetAuthService();
    // The subscription goes to the wrap's auth pool, because the wrap is the service's event sink
    // and fans OnAuthResult out to that pool.
    if (!authEvents_.IsActive())
        authEvents_ = SDKInterfaceWrap::GetInst().Subscribe<IAuthServiceEvent>(this);
    return authService_;
}

SDKResult CAuthSDKWorkFlow::AwaitResultOf(SDKResult requestResult)
{
    // Nothing in this class clears resultTaken_. After one result has been passed on, later
    // accepted requests never wait again. A request the SDK refuses leaves awaitingResult_ as it
    // was.
    if (requestResult == SDKERR_SUCCESS && !resultTaken_)
        awaitingResult_ = true;
    return requestResult;
}

SDKResult CAuthSDKWorkFlow::SDKAuthWithKeySecret(const AuthContext& context)
{
    IAuthService* service = AuthService();
    return service ? AwaitResultOf(service->AuthenticateWithKeySecret(context)) : kNoSDKObject;
}

SDKResult CAuthSDKWorkFlow::SDKAuthWithContext(const JWTAuthContext& context)
{
    IAuthService* service = AuthService();
    return service ? AwaitResultOf(service->AuthenticateWithJWT(context)) : kNoSDKObject;
}

void CAuthSDKWorkFlow::OnAuthResult(AuthResult result)
{
    // Taken before it is passed on: the message box it may bring runs a loop
    // in which the SDK's next result could arrive.
    if (!uiEvent_ || !awaitingResult_)
        return;
    awaitingResult_ = false;
    // This keeps any later accepted request from setting awaitingResult_ again.
    resultTaken_ = true;
    uiEvent_->OnSDKAuthed(result);
}
