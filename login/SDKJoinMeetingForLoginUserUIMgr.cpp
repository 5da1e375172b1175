/*
 * Backs the signed-in join window. At layout time the group finds the window's edits and join
 * button and registers itself as the flow's UI event. A click becomes a parsed, filled join
 * request handed to the flow, and meeting statuses either hide the window or show the failure box.
 * The window owns the group and its posted boxes; at its end it drops waiting boxes before the
 * group unhooks from the flow and the meeting-service pool.
 */
#include "login/SDKJoinMeetingForLoginUserUIMgr.h"

#include "common/WindowUtils.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

constexpr int kClientWidth = 524;
constexpr int kClientHeight = 376;

}  // namespace

void CSDKJoinMeetingForLoginUserUIGroup::Init(DuiLib::WindowUiManager& manager,
                                              CSDKJoinMeetingForLoginUserUIMgr* window)
{
    panel_join_meeting_ = manager.FindControl(L"panel_join_meeting");
    edit_meeting_number_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_meeting_number");
    edit_screen_name_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_screen_name");
    edit_meeting_password_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_meeting_password");
    btn_join_meeeting_ = manager.FindControl(L"btn_join_meeeting");
    window_ = window;
    flow_.SetUIEvent(this);
}

void CSDKJoinMeetingForLoginUserUIGroup::Uninit()
{
    flow_.SetUIEvent(nullptr);
    flow_.LeaveMeetingServicePool();
}

void CSDKJoinMeetingForLoginUserUIGroup::HandleClick(DuiLib::UiNotification& msg)
{
    if (msg.sender && msg.sender == btn_join_meeeting_)
        OnJoinClicked();
}

void CSDKJoinMeetingForLoginUserUIGroup::OnJoinClicked()
{
    // If any of these controls is missing from the layout, or no window is bound, the click does
    // nothing.
    if (!edit_meeting_number_ || !edit_screen_name_ || !edit_meeting_password_ || !window_)
        return;
    const std::wstring numberText = edit_meeting_number_->GetText();
    const std::wstring password = edit_meeting_password_->GetText();
    const std::wstring name = edit_screen_name_->GetText();
    UINT64 number = 0;
    const MeetingNumberCheck check = ParseMeetingNumber(numberText, number);
    // An empty number is ignored silently; only an invalid one gets a box and puts the focus back
    // on the number edit.
    if (check == MeetingNumberCheck::Empty)
        return;
    if (check == MeetingNumberCheck::Invalid) {
        window_->ShowMessage(MeetingNumberErrorText(check, window_->Language()));
        edit_meeting_number_->SetFocus();
        return;
    }
    MeetingJoinRequest request;
    FillJoinRequest(request, USER_TYPE_SIGNED_IN, number, name.c_str(), password.c_str());
    CSDKDemoAppEvent* app = window_->GetApp();
    // Customized in-meeting UI is prepared before the join call, and only in customized-UI mode.
    if (app && SDKInterfaceWrap::GetInst().IsCustomizedUIMode())
        app->InitCustomizedInMeetingUI();
    // An immediate refusal, including the flow's refusal while a meeting is active, shows the same
    // failure box that a later MEETING_STATUS_FAILED brings through HandleMeetingStatus.
    if (flow_.JoinMeetingForLoggedInUser(request) != SDKERR_SUCCESS) {
        ShowJoinFailed();
        edit_meeting_number_->SetFocus();
    }
}

void CSDKJoinMeetingForLoginUserUIGroup::HandleMeetingStatus(MeetingStatusCode status, int)
{
    if (status == MEETING_STATUS_IN_MEETING) {
        PinInputMethodModule();
        // Once the user is in the meeting, the join window is hidden rather than closed.
        if (window_)
            window_->ShowOrHideWindow(false);
    } else if (status == MEETING_STATUS_FAILED && window_) {
        ShowJoinFailed();
    }
}

void CSDKJoinMeetingForLoginUserUIGroup::ShowJoinFailed() const
{
    // window_ is not checked here; both callers test it before calling.
    window_->ShowMessage(kSignedInJoinFailedText);
}

CSDKJoinMeetingForLoginUserUIMgr::CSDKJoinMeetingForLoginUserUIMgr(const CInstallSettings& settings)
    : CProgramWindow({IDR_LAYOUT_JOIN_MEETING, IDR_LAYOUT_JOIN_MEETING}, {.ownFrame = false}), group_(settings)
{
}

void CSDKJoinMeetingForLoginUserUIMgr::OnLayoutBuilt()
{
    group_.Init(manager_, this);
    // Centred for a 524 by 376 client area.
    CentreWindowForClientSize(m_hWnd, kClientWidth, kClientHeight);
}

void CSDKJoinMeetingForLoginUserUIMgr::OnWindowEnd()
{
    // What waits would speak for a window that is gone.
    boxes_.DropWaiting();
    // Waiting boxes are dropped first, so none of them is shown for a window whose group has
    // already unhooked from the flow.
    group_.Uninit();
}

void CSDKJoinMeetingForLoginUserUIMgr::ShowMessage(const wchar_t* text)
{
    boxes_.Post(text, ProductTitle(Language()));
}

void CSDKJoinMeetingForLoginUserUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type == L"click")
        group_.HandleClick(msg);
}
