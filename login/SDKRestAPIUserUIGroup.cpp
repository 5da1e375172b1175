/*
 * Starts a REST-API user's personal meeting from the login window's REST-API panel. A click on the
 * shared login button reaches DoStart only while the panel shows. DoStart fetches the user's
 * credentials on a background thread while the window keeps dispatching messages, then builds the
 * start request and hands it to flow_. The flow reports statuses back through HandleMeetingStatus;
 * this group is registered for them in Init and dropped in Uninit.
 */
#include "login/SDKRestAPIUserUIGroup.h"

#include <memory>

#include "common/BackgroundCall.h"
#include "login/SDKLoginUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

void CSDKRestAPIUserUIGroup::Init(DuiLib::WindowUiManager& manager, CSDKLoginUIMgr* loginWindow)
{
    panel_ = manager.FindControl(L"panel_RestAPI_Without_Login");
    key_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_restapi_key");
    secret_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_restapi_secret");
    email_ = manager.FindControl(L"edit_restapi_email");
    screenName_ = manager.FindControl(L"edit_restapi_ScreenName");
    rememberMe_ = manager.FindControl(L"chk_remember_me");
    loginButton_ = manager.FindControl(L"btn_login");
    loginWindow_ = loginWindow;
    // Both edits are capped at kRestApiEditLimit, the same bound that FetchRestApiUserCredentials
    // enforces on key and secret.
    for (DuiLib::CRichEditUI* edit : {key_, secret_}) {
        if (edit)
            edit->SetMaxChar(kRestApiEditLimit);
    }
    if (secret_)
        secret_->SetPasswordMode(true);
    flow_.SetUIEvent(this);
}

void CSDKRestAPIUserUIGroup::Uninit()
{
    flow_.SetUIEvent(nullptr);
    flow_.LeaveMeetingServicePool();
}

void CSDKRestAPIUserUIGroup::HidePanel()
{
    if (panel_)
        panel_->SetVisible(false);
}

void CSDKRestAPIUserUIGroup::ShowTab()
{
    if (panel_)
        panel_->SetVisible(true);
    if (rememberMe_ && loginButton_) {
        rememberMe_->SetVisible(false);
        loginButton_->SetText(kRestApiLoginButtonText);
    }
}

void CSDKRestAPIUserUIGroup::HandleClick(const DuiLib::UiNotification& msg)
{
    if (panel_ && panel_->IsVisible() && msg.sender && msg.sender == loginButton_)
        DoStart();
}

void CSDKRestAPIUserUIGroup::DoStart()
{
    // fetching_ stays true while messages are dispatched during a fetch, so a second click that
    // arrives then returns here at once instead of starting another fetch.
    if (!key_ || !secret_ || !email_ || !screenName_ || !loginWindow_ || fetching_)
        return;
    const std::wstring key = key_->GetText();
    const std::wstring secret = secret_->GetText();
    if (key.empty() || secret.empty())
        return;
    loginWindow_->ShowWaiting(kWaitingToStartMeetingText, true);
    const std::wstring screenName = screenName_->GetText();
    RestApiUserCredentials credentials;
    bool fetched = false;
    // False means the window ended during the fetch, so the group returns without touching the
    // window again.
    if (!FetchWhileTheWindowGoesOn(flow_.SignInOf(key, secret, email_->GetText()), credentials, fetched))
        return;
    if (!fetched || !StartMeeting(credentials, screenName)) {
        loginWindow_->ShowMessage(kRestApiStartFailedText);
        loginWindow_->ShowWaiting(nullptr, false);
    }
}

bool CSDKRestAPIUserUIGroup::FetchWhileTheWindowGoesOn(const RestApiSignIn& signIn, RestApiUserCredentials& credentials,
                                                       bool& fetched)
{
    // The thread's own: it may outlive the wait, and this group.
    const auto answer = std::make_shared<RestApiUserCredentials>();
    CBackgroundCall fetch;
    // signIn and the shared answer are captured by value, so the thread reaches neither this group
    // nor DoStart's locals.
    fetch.Start([signIn, answer] { return FetchRestApiUserCredentials(signIn, *answer); });
    // The window's messages may end it; its object, and this group, stay
    // until the click returns.
    const HWND window = loginWindow_->GetHWND();
    fetching_ = true;
    // WaitDispatching keeps the window's messages flowing until the fetch ends; it returns false
    // when the window is found destroyed, and then Leave is called and answer is never read here.
    if (!fetch.WaitDispatching([&] { return !IsWindow(window); })) {
        fetch.Leave();
        fetching_ = false;
        return false;
    }
    fetching_ = false;
    // Wait gives the bool the lambda returned; the shared answer is copied out only after that.
    fetched = fetch.Wait();
    credentials = *answer;
    return true;
}

bool CSDKRestAPIUserUIGroup::StartMeeting(const RestApiUserCredentials& credentials, const std::wstring& screenName)
{
    const MeetingStartRequest request = RestApiStartRequest(credentials, screenName);
    CSDKDemoAppEvent* app = loginWindow_->GetApp();
    if (app && SDKInterfaceWrap::GetInst().IsCustomizedUIMode())
        app->InitCustomizedInMeetingUI();
    return flow_.StartMeetingForRestAPIUser(request) == SDKERR_SUCCESS;
}

void CSDKRestAPIUserUIGroup::HandleMeetingStatus(MeetingStatusCode status, int)
{
    if (!loginWindow_)
        return;
    CSDKDemoAppEvent* app = loginWindow_->GetApp();
    // PageStatusStep turns the raw status into a page step, taking the UI mode and whether the
    // meeting had already been on into account.
    switch (PageStatusStep(status, SDKInterfaceWrap::GetInst().IsCustomizedUIMode(), flow_.MeetingWasOn())) {
    case MeetingStatusStep::MeetingOn:
        if (app)
            app->ShowLoggedInUI(LoggedInMode_StartedElsewhere);
        break;
    case MeetingStatusStep::PrepareCustomizedUI:
        if (app)
            app->InitCustomizedInMeetingUI();
        break;
    case MeetingStatusStep::MeetingFailed:
        // As for a start refused at once: the waiting ends with the message.
        loginWindow_->ShowMessage(kRestApiStartFailedText);
        loginWindow_->ShowWaiting(nullptr, false);
        break;
    case MeetingStatusStep::MeetingOver:
        if (app)
            app->BackToLoginUI(BackToLogin_Plain);
        break;
    // A meeting that ends in failure first returns the application to the login UI, then says the
    // start failed.
    case MeetingStatusStep::MeetingOverAndFailed:
        if (app)
            app->BackToLoginUI(BackToLogin_Plain);
        loginWindow_->ShowMessage(kRestApiStartFailedText);
        break;
    case MeetingStatusStep::None:
        break;
    }
}
