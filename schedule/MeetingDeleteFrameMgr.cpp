/*
 * Confirms the deletion of one listed meeting. Once its layout is built, the window is centred and
 * its two buttons are found. OK asks the owner to remove the stored meeting number before the
 * window closes; Cancel only closes.
 */
#include "schedule/MeetingDeleteFrameMgr.h"

#include "common/WindowUtils.h"
#include "schedule/SDKSheduleMeetingUIGroup.h"

void CMeetingDeleteFrameMgr::InitControls()
{
    RECT client{};
    if (!GetClientRect(m_hWnd, &client) || !CentreWindowForFrame(m_hWnd, {380, 200}, {380, 200}))
        return;
    btn_cancel_ = manager_.FindControl(L"btn_cancel");
    btn_ok_ = manager_.FindControl(L"btn_ok");
}

void CMeetingDeleteFrameMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click" || !msg.sender)
        return;
    if (msg.sender == btn_ok_) {
        // The request first: its refusals are shown over this window, which the user still sees.
        if (owner_)
            owner_->RemoveMeeting(meetingNumber_);
        SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
    } else if (msg.sender == btn_cancel_) {
        SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
    }
}
