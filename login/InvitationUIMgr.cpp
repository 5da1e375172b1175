#include "login/InvitationUIMgr.h"

#include "common/ToolkitWindow.h"
#include "common/WindowUtils.h"

namespace {

void SetText(DuiLib::CControlUI* control, const std::wstring& text)
{
    if (control)
        control->SetText(text);
}

}  // namespace

UINT CInvitationUIMgr::GetLayoutResourceId() const
{
    return Language() == UILanguage_English ? 161 : 140;
}

LRESULT CInvitationUIMgr::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT result = 0; AnswerOwnFrameMessage(m_hWnd, message, wParam, result))
        return result;
    switch (message) {
    case WM_CREATE:
        BuildWindowLayout(manager_, m_hWnd, GetLayoutResourceId(), this);
        InitControls();
        return 0;
    case WM_CLOSE:
        ShowWindow(m_hWnd, SW_HIDE);
        BringWindowToForeground(GetWindow(m_hWnd, GW_OWNER), false);
        return 0;
    case WM_TIMER:
        // Only the copy button's timer; the controls' own timers go to the manager.
        if (wParam == kCopyNoticeTimerId) {
            SetText(copy_invitate_link_btn_, CopyInvitationText(Language()));
            KillTimer(m_hWnd, kCopyNoticeTimerId);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        dragger_.OnMouseMessage(m_hWnd, manager_, message, lParam);
        break;
    default:
        break;
    }
    return PassToManager(*this, manager_, message, wParam, lParam);
}

void CInvitationUIMgr::InitControls()
{
    CentreWindowForClientSize(m_hWnd, 524, 326);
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
    if (!workflow_.GetInvitationView(Language(), view))
        return;
    SetText(meeting_number_label_, view.meetingNumber);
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
    if (meeting_topic_)
        workflow_.HandOverTopic(meeting_topic_->GetText());
}

void CInvitationUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click" || !msg.sender)
        return;
    if (msg.sender == btn_close_)
        OnCloseClicked();
    else if (msg.sender == copy_invitate_link_btn_)
        CopyInviteLink();
    else if (msg.sender == copy_invitate_info_btn_)
        CopyInvitationInfo();
}
