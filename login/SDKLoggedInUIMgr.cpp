/*
 * Drives the signed-in controller window. Clicks are routed by control name to instant starts, the
 * join, schedule and settings windows, direct share, return to meeting, or logout.
 * CLoggedInControllerState decides which buttons are enabled, which containers show, and what a
 * close does to a running meeting. The workflow makes the SDK calls and reports statuses back
 * through HandleMeetingStatus, which turns them into application state switches only on a ready
 * controller. Start failures are shown as posted boxes without an owner.
 */
#include "login/SDKLoggedInUIMgr.h"

#include "common/ControlHelpers.h"
#include "common/WindowUtils.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

constexpr int kClientWidth = 524;
constexpr int kClientHeight = 376;

}  // namespace

CSDKLoggedInUIMgr::CSDKLoggedInUIMgr(const CInstallSettings& settings)
    : CProgramWindow({IDR_LAYOUT_LOGGED_IN, IDR_LAYOUT_LOGGED_IN}, {.ownFrame = false}), workflow_(settings)
{
}

bool CSDKLoggedInUIMgr::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CLOSE:
        OnWindowClose();
        // After the meeting and login steps, the close is still handed to the original window
        // procedure.
        result = CallOriginalWindowProc(message, wParam, lParam);
        return true;
    default:
        return false;
    }
}

// A controller whose window is gone must not act on a later meeting.
void CSDKLoggedInUIMgr::OnWindowEnd()
{
    // What waits would speak for a controller that is gone.
    boxes_.DropWaiting();
    // Unhooks in this order: UI event, meeting-service pool, then direct-share events, so that no
    // later SDK callback reaches this controller.
    workflow_.SetUIEvent(nullptr);
    workflow_.LeaveMeetingServicePool();
    workflow_.StopHandlingDirectShare();
}

void CSDKLoggedInUIMgr::OnLayoutBuilt()
{
    // Sized and centred, but not shown: the application object places it first.
    CentreWindowForClientSize(m_hWnd, kClientWidth, kClientHeight, 0);
    btn_startVideoMeeting_ = manager_.FindControl(L"btn_startVideoMeeting");
    btn_startAudioOnlyMeeting_ = manager_.FindControl(L"btn_startAudioOnlyMeeting");
    btn_joinMeeting_ = manager_.FindControl(L"btn_joinMeeting");
    btn_scheduleMeeting_ = manager_.FindControl(L"btn_scheduleMeeting");
    btn_direct_share_start_ = manager_.FindControl(L"btn_direct_share_start");
    btn_logout_ = manager_.FindControl(L"btn_logout");
    // All four direct-share controls start hidden, whatever the layout says.
    for (const wchar_t* name : {L"container_directShare_stop", L"container_directShare_start",
                                L"btn_direct_share_start", L"btn_direct_share_stop"})
        SetVisible(manager_.FindControl(name), false);
    workflow_.SetUIEvent(this);
}

void CSDKLoggedInUIMgr::SwitchLoggedInMode(int mode)
{
    // The state reports what the mode change needs; buttons and containers are redrawn only when
    // it asks, and the logout button is hidden only on its say.
    const CLoggedInControllerState::ModeSwitch change = state_.SwitchLoggedInMode(mode);
    if (change.refreshButtons) {
        RefreshButtons();
        SwapContainers();
    }
    if (change.hideLogout)
        SetVisible(btn_logout_, false);
    ShowOrHideWindow(true, false);
}

void CSDKLoggedInUIMgr::StartInstantMeeting(bool video)
{
    MeetingStartRequest request;
    workflow_.PrepareInstantMeeting(request, video);
    if (app_ && SDKInterfaceWrap::GetInst().IsCustomizedUIMode())
        app_->InitCustomizedInMeetingUI();
    // A refused start returns at once, so OnStartResult can decide right here whether the error
    // box is needed.
    const SDKResult result = workflow_.StartMeetingForLoggedInUser(request);
    // Told after the click that asked for the start, so that the box's loop
    // cannot bring a second start into it.
    if (state_.OnStartResult(result))
        boxes_.Post(StartMeetingErrorText(Language()), kChineseTitleCaption);
    // Buttons are refreshed whatever the result, so they follow the state's view of the start.
    RefreshButtons();
}

void CSDKLoggedInUIMgr::HandleMeetingStatus(MeetingStatusCode status, int)
{
    using Step = CLoggedInControllerState::StatusStep;
    // The state is updated for every status, even on a controller that is not ready; only the
    // application switches and button refresh wait for ready mode.
    const Step step = state_.HandleMeetingStatus(status, SDKInterfaceWrap::GetInst().IsCustomizedUIMode());
    if (!state_.IsReady())
        return;
    switch (step) {
    case Step::MeetingOn:
        PinInputMethodModule();
        if (app_)
            app_->SwitchUI(AppUIState_MeetingOn);
        break;
    case Step::MeetingOver:
        if (app_)
            app_->SwitchUI(AppUIState_MeetingOver);
        break;
    case Step::PrepareCustomizedUI:
        if (app_)
            app_->InitCustomizedInMeetingUI();
        break;
    case Step::None:
        break;
    }
    // Reached for every status on a ready controller, including Step::None.
    RefreshButtons();
    // The workflow passes on only the statuses of this controller's own
    // start: one the SDK took and then failed, before the meeting was on or
    // after, is as much a failure as one it refused at once. Told once the
    // meeting is over here, after the event.
    if (status == MEETING_STATUS_FAILED)
        boxes_.Post(StartMeetingErrorText(Language()), kChineseTitleCaption);
}

void CSDKLoggedInUIMgr::RefreshButtons()
{
    EnableStartButtons();
    SwapContainers();
}

void CSDKLoggedInUIMgr::EnableStartButtons()
{
    DuiLib::CControlUI* const buttons[] = {btn_joinMeeting_, btn_startAudioOnlyMeeting_, btn_startVideoMeeting_,
                                           btn_direct_share_start_, btn_scheduleMeeting_};
    // If any of the five buttons is missing, the method returns before changing any of them.
    for (DuiLib::CControlUI* button : buttons) {
        if (!button)
            return;
    }
    for (DuiLib::CControlUI* button : buttons)
        button->SetEnabled(state_.StartButtonsEnabled());
    // Direct-share start always ends disabled and hidden, whatever StartButtonsEnabled says.
    btn_direct_share_start_->SetEnabled(false);
    btn_direct_share_start_->SetVisible(false);
}

void CSDKLoggedInUIMgr::SwapContainers()
{
    // Each step names a container, an optional control whose position it takes, and its
    // visibility. A missing container is skipped, and a missing target leaves the position
    // unchanged.
    for (const LoggedInContainerStep& step : state_.SwapContainers()) {
        DuiLib::CControlUI* container = manager_.FindControl(step.container);
        if (!container)
            continue;
        if (step.moveOnto) {
            if (DuiLib::CControlUI* place = manager_.FindControl(step.moveOnto))
                container->SetPos(place->GetPos());
        }
        container->SetVisible(step.visible);
    }
}

void CSDKLoggedInUIMgr::OnWindowClose()
{
    LeaveMeetingAsClosing();
    // The meeting is ended or left first; only a ready controller then sends the application back
    // to login.
    if (state_.IsReady() && app_)
        app_->BackToLoginUI(BackToLogin_LogOut);
}

void CSDKLoggedInUIMgr::LeaveMeetingAsClosing()
{
    // The state chooses: end for all, leave, or nothing when no meeting applies.
    switch (state_.OnWindowClose()) {
    case CLoggedInControllerState::CloseStep::EndMeeting:
        workflow_.EndMeeting();
        break;
    case CLoggedInControllerState::CloseStep::LeaveMeeting:
        workflow_.LeaveMeeting();
        break;
    case CLoggedInControllerState::CloseStep::None:
        break;
    }
}

void CSDKLoggedInUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    // Only clicks with a sender are handled; anything else is ignored.
    if (msg.type != L"click" || !msg.sender)
        return;
    const std::wstring& name = msg.sender->GetName();
    if (name == L"btn_startVideoMeeting") {
        // Each start kind is recorded in the state before the action it names is taken.
        state_.SetPressedKind(LoggedInPressed_VideoMeeting);
        StartInstantMeeting(true);
    } else if (name == L"btn_startAudioOnlyMeeting") {
        state_.SetPressedKind(LoggedInPressed_AudioOnlyMeeting);
        StartInstantMeeting(false);
    } else if (name == L"btn_joinMeeting") {
        state_.SetPressedKind(LoggedInPressed_Join);
        if (app_)
            app_->ShowJoinMeetingUI();
    } else if (name == L"btn_direct_share_start") {
        state_.SetPressedKind(LoggedInPressed_DirectShare);
        workflow_.StartDirectShare();
    } else if (name == L"btn_logout") {
        // Logout is posted as WM_CLOSE, so it takes the same path as closing the window: the
        // meeting is ended or left, then the application returns to login.
        PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    } else if (name == L"btn_scheduleMeeting") {
        if (app_)
            app_->ShowScheduleMeetingUI();
    } else if (name == L"btn_settingMeeting") {
        if (app_)
            app_->ShowSettingsUI(SettingsPage_General);
    } else if (name == L"btn_returnToMeeting_Video" || name == L"btn_returnToMeeting_Audio" ||
               name == L"btn_returnToMeeting_JoinOnly") {
        // The three return buttons share one action: the application raises the meeting window,
        // then the SDK is asked to go back to the meeting.
        if (app_)
            app_->RaiseMeetingWindow();
        workflow_.BackToMeeting();
    }
}
