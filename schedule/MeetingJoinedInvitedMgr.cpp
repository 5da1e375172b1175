/*
 * Fills and drives the topmost invitation window of a running meeting. The layout hook pins it
 * near the lower right and hides every label. FillInvitationInfo reads the meeting and reveals
 * only the labels that get a text, and Copy puts the prepared text on the clipboard. Closing, by
 * the button or by WM_CLOSE, only hides the window, so the object and its window stay for the next
 * fill.
 */
#include "schedule/MeetingJoinedInvitedMgr.h"

#include "sdk/MeetingInvitationText.h"

namespace {

// An empty text leaves its label hidden.
void ShowText(DuiLib::CControlUI* label, const std::wstring& text)
{
    if (!label || text.empty())
        return;
    label->SetText(text);
    label->SetVisible(true);
}

}  // namespace

bool CMeetingJoinedInvitedMgr::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    // WM_CLOSE is taken here and turned into a hide. Returning true with a result of 0 keeps the
    // default handler from destroying the window.
    if (message != WM_CLOSE)
        return false;
    ShowOrHideWindow(false);
    result = 0;
    return true;
}

void CMeetingJoinedInvitedMgr::OnLayoutBuilt()
{
    RECT client{};
    if (!GetClientRect(m_hWnd, &client))
        return;
    // Placing it 450 and 300 back from the screen's width and height, at a size of 405 by 253,
    // leaves 45 pixels on the right and 47 below. On a 1920 by 1080 screen it starts at (1470,
    // 780).
    SetWindowPos(m_hWnd, HWND_TOPMOST, GetSystemMetrics(SM_CXSCREEN) - 450, GetSystemMetrics(SM_CYSCREEN) - 300, 405,
                 253, SWP_SHOWWINDOW);
    btn_copy_invite_ = manager_.FindControl(L"btn_copy_invite");
    btn_close_ = manager_.FindControl(L"btn_close");
    meeting_id_ = manager_.FindControl(L"meeting_id");
    meeting_host_ = manager_.FindControl(L"meeting_host");
    meeting_password_ = manager_.FindControl(L"meeting_password");
    meeting_invite_url_ = manager_.FindControl(L"meeting_invite_url");
    meeting_join_id_ = manager_.FindControl(L"meeting_join_id");
    for (DuiLib::CControlUI* label :
         {meeting_id_, meeting_host_, meeting_password_, meeting_invite_url_, meeting_join_id_}) {
        if (label)
            label->SetVisible(false);
    }
    // A tool window stays off the taskbar.
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
}

bool CMeetingJoinedInvitedMgr::FillInvitationInfo()
{
    RunningMeetingFacts facts;
    if (!ReadRunningMeetingFacts(facts))
        return false;
    const JoinedInvitation shown =
        BuildJoinedInvitation(facts, Language(), settings_.MainInviteHost(), settings_.SecondInviteHost());
    ShowText(meeting_id_, shown.meetingId);
    ShowText(meeting_invite_url_, shown.inviteUrl);
    ShowText(meeting_password_, shown.password);
    ShowText(meeting_join_id_, shown.joinId);
    copyText_ = shown.copyText;
    return true;
}

void CMeetingJoinedInvitedMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click" || !msg.sender)
        return;
    if (msg.sender == btn_copy_invite_) {
        if (CopyInvitationTextToClipboard(copyText_) && btn_copy_invite_)
            btn_copy_invite_->SetText(CopiedText(Language()));
    } else if (msg.sender == btn_close_) {
        ShowOrHideWindow(false);
    }
}
