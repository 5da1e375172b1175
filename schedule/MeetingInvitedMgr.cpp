/*
 * Shows a scheduled meeting's invitation in a modal window. The text it shows is kept apart from
 * the text Copy puts on the clipboard, and the owner sets both through SetInvitationText. The
 * button labels follow the UI language.
 */
#include "schedule/MeetingInvitedMgr.h"

#include "common/WindowUtils.h"
#include "sdk/MeetingInvitationText.h"

const wchar_t* CopyButtonText(UILanguage language)
{
    return IsEnglish(language) ? L"Copy" : L"复制";
}

void CMeetingInvitedMgr::InitControls()
{
    RECT client{};
    if (!GetClientRect(m_hWnd, &client) || !CentreWindowForFrame(m_hWnd, {380, 192}, {380, 333}))
        return;
    btn_close_invite_ = manager_.FindControl(L"btn_close_invite");
    btn_copy_invite_ = manager_.FindControl(L"btn_copy_invite");
    schedule_meeting_info_ = manager_.FindControl(L"schedule_meeting_info");
}

void CMeetingInvitedMgr::SetInvitationText(const std::wstring& shown, const std::wstring& copied)
{
    if (schedule_meeting_info_)
        schedule_meeting_info_->SetText(shown);
    copyText_ = copied;
}

void CMeetingInvitedMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click" || !msg.sender)
        return;
    // Close puts the Copy label back before closing, so a Copied label is not left on the button.
    if (msg.sender == btn_close_invite_) {
        if (btn_copy_invite_)
            btn_copy_invite_->SetText(CopyButtonText(Language()));
        SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
    } else if (msg.sender == btn_copy_invite_ && schedule_meeting_info_) {
        // The label turns to Copied only when the clipboard took the text.
        if (CopyInvitationTextToClipboard(copyText_))
            btn_copy_invite_->SetText(CopiedText(Language()));
    }
}
