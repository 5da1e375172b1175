/*
 * Runs the SDK initialisation step of start-up. Init registers the group for the workflow's events
 * and starts InitSDK at once, which fills the init record and calls the workflow. A network-wait
 * timer bounds how long the step can wait, and OnSDKInited or OnTimer ends it. Every failure ends
 * the step through PostStepResult(false).
 */
#include "login/InitSDKUIGroup.h"

#include <string>

#include "common/InstallSettings.h"
#include "login/SDKInitAuthUIMgr.h"
#include "login/SDKInitParam.h"

using namespace ZOVIDER;

void CInitSDKUIGroup::Init(DuiLib::WindowUiManager&, CSDKInitAuthUIMgr* window)
{
    window_ = window;
    workflow_.SetUIEvent(this);
    InitSDK();
}

void CInitSDKUIGroup::InitSDK()
{
    // Without a window the record is filled for Chinese.
    const UILanguage language = window_ ? window_->Language() : UILanguage_Chinese;
    InitParam param;
    FillInitParam(param, language, CInstallSettings::Get(), DuiLib::WindowUiManager::GetInstance());
    const SDKResult result = workflow_.InitSDKWithResources(param, true);
    // A network helper that never reports must not hold the splash for ever.
    if (workflow_.IsWaitingForNetwork() && window_ && window_->GetHWND())
        SetTimer(window_->GetHWND(), kNetworkWaitTimerId, networkWaitMs_, nullptr);
    if (result != SDKERR_SUCCESS && window_) {
        window_->ShowErrorMessage(IsEnglish(language) ? L"Init SDK Failed" : L"初始化SDK失败, Code:10001");
        window_->PostStepResult(false);
    }
}

void CInitSDKUIGroup::OnSDKInited(SDKResult result)
{
    if (!window_)
        return;
    // A reported result stops the network wait, so its timer does not fire after the step has
    // ended.
    KillTimer(window_->GetHWND(), kNetworkWaitTimerId);
    window_->ShowWaiting(nullptr, false);
    if (result == SDKERR_SUCCESS) {
        window_->PostStepResult(true);
        return;
    }
    const std::wstring text =
        (IsEnglish(window_->Language()) ? L"Init SDK Failed-" : L"SDK初始化失败-") + std::to_wstring(result);
    window_->ShowErrorMessage(text.c_str());
    window_->PostStepResult(false);
}

bool CInitSDKUIGroup::OnTimer(UINT_PTR timerId)
{
    if (timerId != kNetworkWaitTimerId || !window_)
        return false;
    KillTimer(window_->GetHWND(), kNetworkWaitTimerId);
    // Once start-up is over, an expired wait is ignored, but the timer still counts as handled.
    if (!window_->IsStartupOver())
        workflow_.OnNetworkWaitExpired();
    return true;
}

void CInitSDKUIGroup::Uninit()
{
    workflow_.SetUIEvent(nullptr);
    workflow_.CleanUpSDK();
}
