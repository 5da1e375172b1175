#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "sdk/SDKInitAuthWorkFlow.h"

class CSDKInitAuthUIMgr;

// The init step: fills the record and initialises the SDK when the window is made.
class CInitSDKUIGroup : public CInitSDKWorkFlowUIEvent {
public:
    virtual ~CInitSDKUIGroup() = default;
    void Init(DuiLib::WindowUiManager& manager, CSDKInitAuthUIMgr* window);
    void InitSDK();
    void OnSDKInited(ZOVIDER::SDKResult result) override;
    // The window's end: the network helper's handler goes, and the SDK is
    // cleaned up (a second time finds nothing to clean).
    void Uninit();
    // How long start-up waits for the network helper; set before the window is made.
    void SetNetworkWait(UINT ms) { networkWaitMs_ = ms; }
    // The splash's WM_TIMER: true when it was the network wait's.
    bool OnTimer(UINT_PTR timerId);

private:
    CSDKInitAuthUIMgr* window_ = nullptr;
    CInitSDKWorkFlow workflow_;
    UINT networkWaitMs_ = kDefaultNetworkWaitMs;
};
