/*
 * Drives a meeting's invitation window. OnLayoutBuilt sizes the window and finds its controls, and
 * RefreshInvitationInfo fills them from the workflow's view. Clicks copy the link or the whole
 * invitation, or hide the window. Closing never destroys the window: it is hidden and its owner is
 * brought forward. A successful copy shows a notice that the shared copy timer later takes back.
 */
#include "login/InvitationUIMgr.h"

#include "common/ControlHelpers.h"
#include "common/WindowUtils.h"

bool CInvitationUIMgr::OnOwnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
    case WM_CLOSE:
        // Hiding instead of closing keeps the window and its controls for the next showing. The
        // owner is raised without joining another thread's input.
        ShowWindow(m_hWnd, SW_HIDE);
        BringWindowToForeground(GetWindow(m_hWnd, GW_OWNER), false);
        result = 0;
        return true;
    case WM_TIMER:
        // Only the copy button's timer; the controls' own timers go to the manager.
        if (wParam != kCopyNoticeTimerId)
            return false;
        // The button gets its normal text back, and the timer is stopped so it fires only once.
        SetText(copy_invitate_link_btn_, CopyInvitationText(Language()));
        KillTimer(m_hWnd, kCopyNoticeTimerId);
        result = 0;
        return true;
    default:
        return false;
    }
}

void CInvitationUIMgr::OnLayoutBuilt()
{
    CentreWindowForClientSize(m_hWnd, 524, 326);
    // Centred at 524 by 326 first; WS_EX_TOOLWINDOW then keeps the window off the taskbar.
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    btn_close_ = manager_.FindControlOf<DuiLib::CButtonUI>(L"btn_close");
    meeting_topic_ = manager_.FindControlOf<DuiLib::CRichEditUI>(L"meeting_topic");
    meeting_number_label_ = manager_.FindControlOf<DuiLib::CLabelUI>(L"meeting_number_label");
    meeting_join_role_ = manager_.FindControlOf<DuiLib::CLabelUI>(L"meeting_join_role");
    meeting_host_label_ = manager_.FindControlOf<DuiLib::CLabelUI>(L"meeting_host_label");
    meeting_pwd_label_ = manager_.FindControlOf<DuiLib::CLabelUI>(L"meeting_pwd_label");
    meeting_inviteUrl_label1_ = manager_.FindControlOf<DuiLib::CLabelUI>(L"meeting_inviteUrl_label1");
    meeting_inviteUrl_label2_ = manager_.FindControlOf<DuiLib::CLabelUI>(L"meeting_inviteUrl_label2");
    copy_invitate_link_btn_ = manager_.FindControlOf<DuiLib::CButtonUI>(L"copy_invitate_link_btn");
    copy_invitate_info_btn_ = manager_.FindControlOf<DuiLib::CButtonUI>(L"copy_invitate_info_btn");
    copy_notify_ = manager_.FindControlOf<DuiLib::CLabelUI>(L"copy_notify");
    meeting_joind_id_label_ = manager_.FindControlOf<DuiLib::CLabelUI>(L"meeting_joind_id_label");
    ResizeClientArea(460, 300);
    if (meeting_topic_)
        meeting_topic_->SetReadOnly(true);
}

void CInvitationUIMgr::RefreshInvitationInfo()
{
    MeetingInformationView view;
    // When no view can be had, every field keeps what it showed before.
    if (!workflow_.GetInvitationView(Language(), view))
        return;
    SetText(meeting_number_label_, view.meetingNumber);
    // The role is filled only when an app object is present; the other fields are filled
    // regardless.
    if (app_)
        SetText(meeting_join_role_, view.role);
    SetText(meeting_host_label_, view.displayName);
    SetText(meeting_topic_, view.topic);
    if (meeting_inviteUrl_label1_) {
        meeting_inviteUrl_label1_->SetText(view.linkPrefix);
        meeting_inviteUrl_label1_->SetToolTip(view.rewrittenLink);
    }
    SetText(meeting_inviteUrl_label2_, view.linkWithoutSecondPrefix);
    SetText(meeting_pwd_label_, view.password);
    SetText(meeting_joind_id_label_, view.participantId);
}

void CInvitationUIMgr::CopyInviteLink()
{
    if (!workflow_.CopyInviteLink())
        return;
    SetText(copy_invitate_link_btn_, CopySuccessText(Language()));
    // Setting the same timer id again restarts it, so the notice lasts kCopyNoticeMs from the
    // latest copy.
    SetTimer(m_hWnd, kCopyNoticeTimerId, kCopyNoticeMs, nullptr);
}

void CInvitationUIMgr::CopyInvitationInfo()
{
    if (!workflow_.CopyInvitationInfo())
        return;
    if (copy_notify_)
        copy_notify_->SetVisible(true);
    SetTimer(m_hWnd, kCopyNoticeTimerId, kCopyNoticeMs, nullptr);
}

void CInvitationUIMgr::OnCloseClicked()
{
    ShowWindow(m_hWnd, SW_HIDE);
    // The topic reaches the workflow only through the close button; WM_CLOSE hides the window
    // without handing it over.
    if (meeting_topic_)
        workflow_.HandOverTopic(meeting_topic_->GetText());
}

void CInvitationUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    // Only clicks are handled, and a click from any other control is ignored.
    if (msg.type != L"click" || !msg.sender)
        return;
    if (msg.sender == btn_close_)
        OnCloseClicked();
    else if (msg.sender == copy_invitate_link_btn_)
        CopyInviteLink();
    else if (msg.sender == copy_invitate_info_btn_)
        CopyInvitationInfo();
}
