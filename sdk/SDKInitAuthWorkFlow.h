#pragma once

#include <windows.h>

#include <string>

#include <zovider/zovider_sdk.h>

#include "sdk/EventSinkPool.h"

// The two SDK steps of the start-up window: initialising the SDK (with its
// customised resources) and authenticating it. Each reports to its UI group
// through a one-operation interface.

// How long start-up waits for the SDK's first word on its network before it
// ends as a failed initialisation, and the splash's timer that measures it.
constexpr UINT kDefaultNetworkWaitMs = 30000;
constexpr UINT_PTR kNetworkWaitTimerId = 1;
// The init result start-up reports when that wait is over.
constexpr ZOVIDER::SDKResult kNetworkWaitExpired = ZOVIDER::SDKERR_SERVICE_FAILED;

class CInitSDKWorkFlowUIEvent {
public:
    virtual void OnSDKInited(ZOVIDER::SDKResult result) = 0;

protected:
    ~CInitSDKWorkFlowUIEvent() = default;
};

class CAuthSDKWorkFlowUIEvent {
public:
    virtual void OnSDKAuthed(ZOVIDER::AuthResult result) = 0;

protected:
    ~CAuthSDKWorkFlowUIEvent() = default;
};

class CInitSDKWorkFlow : public ZOVIDER::INetworkConnectionHandler {
public:
    void SetUIEvent(CInitSDKWorkFlowUIEvent* uiEvent) { uiEvent_ = uiEvent; }

    // Customised resources, then the SDK's initialisation. A failure is
    // reported at once; success is reported by the first network notification
    // when registerForNetwork is set (at once when the SDK has no network
    // helper, so that start-up goes on to authentication), else at once.
    ZOVIDER::SDKResult InitSDKWithResources(ZOVIDER::InitParam& param, bool registerForNetwork);
    // The SDK's pictures and links of the installation; nothing without the SDK's helper.
    void ApplyCustomizedResources();
    // Leaves the network helper and cleans the SDK up. The next SDK session's
    // first network notification counts as the first again.
    void CleanUpSDK();

    // ZOVIDER::INetworkConnectionHandler: only the first notification of an
    // SDK session reports, so a reconnection starts no second authentication.
    void OnNetworkReady() override;
    // True while the registered handler still waits for that first notification.
    bool IsWaitingForNetwork() const { return registered_ && s_firstNetworkNotificationPending; }
    // The wait is over: reports kNetworkWaitExpired unless the network came
    // first; a notification after this reports nothing.
    void OnNetworkWaitExpired();
    void OnNetworkLost() override {}
    void OnProxyAuthNeeded(const wchar_t*) override {}

private:
    CInitSDKWorkFlowUIEvent* uiEvent_ = nullptr;
    bool registered_ = false;
    static bool s_firstNetworkNotificationPending;
};

class CAuthSDKWorkFlow : public ZOVIDER::IAuthServiceEvent {
public:
    void SetUIEvent(CAuthSDKWorkFlowUIEvent* uiEvent) { uiEvent_ = uiEvent; }

    // The SDK's answer to the request, or 7 without an auth service.
    ZOVIDER::SDKResult SDKAuthWithKeySecret(const ZOVIDER::AuthContext& context);
    ZOVIDER::SDKResult SDKAuthWithContext(const ZOVIDER::JWTAuthContext& context);
    // Out of the auth pool (its window is going); the next request joins it again.
    void LeaveAuthPool();

    // ZOVIDER::IAuthServiceEvent: only the authentication result matters here,
    // and only the first that answers an accepted request: the SDK's later
    // results (authenticating again, a retry) are none of start-up's business.
    void OnAuthResult(ZOVIDER::AuthResult result) override;
    void OnAccountNotice(unsigned int, const wchar_t*) override {}
    void OnLoginResult(ZOVIDER::LoginStatus, ZOVIDER::IAccountInfo*, ZOVIDER::LoginFailReason) override {}
    void OnLogout() override {}
    void OnIdentityExpired() override {}
    void OnSessionWillExpire() override {}

private:
    ZOVIDER::IAuthService* AuthService();
    ZOVIDER::SDKResult AwaitResultOf(ZOVIDER::SDKResult requestResult);

    CAuthSDKWorkFlowUIEvent* uiEvent_ = nullptr;
    ZOVIDER::IAuthService* authService_ = nullptr;
    bool awaitingResult_ = false;
    bool resultTaken_ = false;
    PoolSubscription<ZOVIDER::IAuthServiceEvent> authEvents_;
};

// The per-user folder handed to the SDK for local recordings, made when it is
// missing: USERPROFILE and "\Talvero", or "C:\" when the variable is missing
// or longer than 1023 characters.
std::wstring PrepareLocalRecordingFolder();
// Where a local recording or an annotation snapshot goes: the SDK's recording
// folder, else the per-user folder.
std::wstring LocalRecordingFolder();
