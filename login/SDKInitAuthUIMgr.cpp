#include "login/SDKInitAuthUIMgr.h"

#include "common/WindowUtils.h"
#include "sdk/SDKInitAuthWorkFlow.h"
#include "sdk/SDKWindowOptions.h"

using namespace ZOVIDER;

bool CSDKInitAuthUIMgr::OnOwnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
    case WM_CLOSE:
        // Not destroyed here: its end cleans the SDK up, which must come
        // after every other window has let go of it (ExitApp posts it last).
        ShowWindow(m_hWnd, SW_HIDE);
        if (app_)
            app_->ExitApp();
        result = 0;
        return true;
    case LanguageRestartMessage:
        if (app_)
            app_->ExitApp();
        return false;
    case StartAuthMessage:
        authGroup_.AuthWithConfiguredKey();
        result = 0;
        return true;
    case WM_TIMER:
        if (!initGroup_.OnTimer(wParam))
            return false;
        result = 0;
        return true;
    case InitAuthFinishedMessage:
        if (app_)
            app_->SwitchUI(app_->IsLaunchedByUrl() ? AppUIState_StartupDoneWithLink : AppUIState_StartupDone);
        result = 0;
        return true;
    default:
        return false;
    }
}

void CSDKInitAuthUIMgr::OnWindowEnd()
{
    // What waits would speak for a window that is gone.
    boxes_.DropWaiting();
    initGroup_.Uninit();
    authGroup_.Uninit();
}

void CSDKInitAuthUIMgr::OnLayoutBuilt()
{
    initGroup_.Init(manager_, this);
    authGroup_.Init(manager_, this);
    if (!CentreWindowOnPrimaryScreen(m_hWnd))
        return;
    waiting_.Bind(manager_);
    ShowWaiting(L"", false);
    if (DuiLib::CControlUI* page = manager_.FindControl(L"page_sdkauth"))
        page->SetVisible(false);
}

void CSDKInitAuthUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type == L"click")
        authGroup_.HandleClick(msg.sender);
}

void CSDKInitAuthUIMgr::OnInitAuthDone()
{
    if (app_)
        app_->SwitchUI(app_->IsLaunchedByUrl() ? AppUIState_StartupDoneWithLink : AppUIState_StartupDone);
    if (app_)
        app_->SetSDKReady(true);
    // The per-user recording folder goes to the SDK with its setting service
    // (SDKInterfaceWrap), which the window options ask for.
    ApplySDKWindowOptions();
}

void CSDKInitAuthUIMgr::ShowErrorMessage(const wchar_t* text)
{
    if (!text)
        return;
    ++boxesOpen_;
    boxes_.Post(text, ProductTitle(Language()), 0, [this] {
        if (--boxesOpen_ == 0 && finishWaits_)
            PostFinished();
    });
}

void CSDKInitAuthUIMgr::PostStepResult(bool startAuth)
{
    if (startAuth) {
        if (m_hWnd)
            PostMessageW(m_hWnd, StartAuthMessage, 0, 0);
        return;
    }
    startupOver_ = true;
    if (boxesOpen_ > 0)
        finishWaits_ = true;
    else
        PostFinished();
}

void CSDKInitAuthUIMgr::PostFinished()
{
    finishWaits_ = false;
    if (m_hWnd)
        PostMessageW(m_hWnd, InitAuthFinishedMessage, 0, 0);
}

void CSDKInitAuthUIMgr::ShowWaiting(const wchar_t* text, bool show)
{
    waiting_.Show(text, show);
}
