/*
 * Drives the login window's join page for users without login. DoJoin checks the typed meeting
 * number, clears the fields, shows the waiting panel and asks flow_ to join. The flow then reports
 * statuses to HandleMeetingStatus, which moves the login window and the application object into
 * and out of the meeting. Init registers this group with the flow, and Uninit drops it before the
 * flow leaves the meeting-service pool.
 */
#include "login/SDKWithoutLoginStartJoinMeetingUIGroup.h"

#include "common/ControlHelpers.h"
#include "login/SDKLoginUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

void CSDKWithoutLoginStartJoinMeetingUIGroup::Init(DuiLib::WindowUiManager& manager, CSDKLoginUIMgr* loginWindow)
{
    panel_ = manager.FindControl(L"panel_Join_Meeting_Only");
    number_ = manager.FindControl(L"meeting_join_page_room_id");
    name_ = manager.FindControl(L"meeting_join_page_user_nick");
    password_ = manager.FindControl(L"meeting_join_page_room_pwd");
    joinButton_ = manager.FindControl(L"meeting_join_page_to_meeting");
    loginWindow_ = loginWindow;
    flow_.SetUIEvent(this);
}

void CSDKWithoutLoginStartJoinMeetingUIGroup::Uninit()
{
    flow_.SetUIEvent(nullptr);
    flow_.LeaveMeetingServicePool();
}

void CSDKWithoutLoginStartJoinMeetingUIGroup::HidePanel()
{
    if (panel_)
        panel_->SetVisible(false);
}

void CSDKWithoutLoginStartJoinMeetingUIGroup::HandleClick(const DuiLib::UiNotification& msg)
{
    // There is no panel-visibility check here, because the join button's name belongs to this page
    // alone, unlike the shared btn_login.
    if (msg.sender && msg.sender == joinButton_)
        DoJoin();
}

void CSDKWithoutLoginStartJoinMeetingUIGroup::ClearJoinFields()
{
    SetText(number_, L"");
    SetText(password_, L"");
    SetText(name_, L"");
}

void CSDKWithoutLoginStartJoinMeetingUIGroup::DoJoin()
{
    if (!number_ || !name_ || !password_ || !loginWindow_)
        return;
    const std::wstring numberText = number_->GetText();
    const std::wstring name = name_->GetText();
    const std::wstring password = password_->GetText();
    const UILanguage language = loginWindow_->Language();

    UINT64 meetingNumber = 0;
    const MeetingNumberCheck check = ParseMeetingNumber(numberText, meetingNumber);
    // For any result other than Valid, the waiting panel is turned off and focus goes back to the
    // number edit, so the user can correct it.
    if (check != MeetingNumberCheck::Valid) {
        loginWindow_->ShowMessage(MeetingNumberErrorText(check, language));
        number_->SetFocus();
        loginWindow_->ShowWaiting(kWaitingToJoinMeetingText, false);
        return;
    }
    // The fields are emptied only after their texts were copied into locals; the request below
    // points into those locals, which live until the join call returns.
    ClearJoinFields();
    loginWindow_->ShowWaiting(JoiningMeetingText(language), true);
    CSDKDemoAppEvent* app = loginWindow_->GetApp();
    if (app && SDKInterfaceWrap::GetInst().IsCustomizedUIMode())
        app->InitCustomizedInMeetingUI();

    MeetingJoinRequest request;
    FillJoinRequest(request, USER_TYPE_WITHOUT_LOGIN, meetingNumber, name.c_str(), password.c_str());
    const SDKResult result = flow_.JoinMeetingWithoutLogin(request);
    // An immediate refusal ends the waiting first and then shows the SDK's code.
    if (result != SDKERR_SUCCESS) {
        loginWindow_->ShowWaiting(nullptr, false);
        loginWindow_->ShowMessage(JoinRefusedText(result).c_str());
    }
}

void CSDKWithoutLoginStartJoinMeetingUIGroup::HandleMeetingStatus(MeetingStatusCode status, int)
{
    if (!loginWindow_)
        return;
    CSDKDemoAppEvent* app = loginWindow_->GetApp();
    switch (PageStatusStep(status, SDKInterfaceWrap::GetInst().IsCustomizedUIMode(), flow_.MeetingWasOn())) {
    case MeetingStatusStep::MeetingOn:
        loginWindow_->SetInMeeting(true);
        if (app) {
            // A signed-in user (a listed meeting, the start page's Join) keeps
            // the controller that follows the start page's meetings.
            if (!loginWindow_->IsLoggedIn())
                app->ShowLoggedInUI(LoggedInMode_Joined);
            app->SwitchUI(AppUIState_MeetingOn);
        }
        break;
    case MeetingStatusStep::PrepareCustomizedUI:
        if (app)
            app->InitCustomizedInMeetingUI();
        break;
    case MeetingStatusStep::MeetingFailed:
        // The page comes back from behind the waiting panel, so the user can try again.
        loginWindow_->ShowWaiting(nullptr, false);
        loginWindow_->ShowMessage(JoinMeetingFailedText(loginWindow_->Language()));
        break;
    case MeetingStatusStep::MeetingOver:
        EndMeeting();
        break;
    case MeetingStatusStep::MeetingOverAndFailed:
        // A meeting that ends in failure leaves the meeting first, then shows the join failure
        // over the restored login page.
        EndMeeting();
        loginWindow_->ShowMessage(JoinMeetingFailedText(loginWindow_->Language()));
        break;
    case MeetingStatusStep::None:
        break;
    }
}

void CSDKWithoutLoginStartJoinMeetingUIGroup::EndMeeting()
{
    // loginWindow_ is not checked here because its only callers are in HandleMeetingStatus, past
    // that method's null check.
    loginWindow_->SetInMeeting(false);
    if (CSDKDemoAppEvent* app = loginWindow_->GetApp()) {
        app->BackToLoginPage();
        app->SwitchUI(AppUIState_MeetingOver);
    }
}
