#include "schedule/MenuWndMgr.h"

#include "common/WindowUtils.h"
#include "schedule/SDKSheduleMeetingUIGroup.h"

CMenuWndMgr::CMenuWndMgr(DuiLib::WindowUiManager&)
    : CProgramWindow({IDR_LAYOUT_ITEM_MENU_EN, IDR_LAYOUT_ITEM_MENU_ZH}, {.ownFrame = true})
{
}

void CMenuWndMgr::SetMeetingData(UINT64 meetingNumber, bool personal, const std::wstring& password)
{
    meetingNumber_ = meetingNumber;
    personal_ = personal;
    password_ = password;
}

void CMenuWndMgr::InitControls()
{
    RECT client{};
    if (!GetClientRect(m_hWnd, &client))
        return;
    if (!CentreWindowForFrame(m_hWnd, {IsEnglish(Language()) ? 100 : 72, 30}, {1, 1}))
        return;
    copy_meeting_url_ = manager_.FindControl(L"copy_meeting_url");
    edit_meeting_ = manager_.FindControl(L"edit_meeting");
    dele_meeting_ = manager_.FindControl(L"dele_meeting");
    // The controller gives it its place and size beside a row.
    ShowWindow(m_hWnd, SW_HIDE);
    ResizeClientArea(1, 1);
}

bool CMenuWndMgr::OnOwnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&)
{
    // Left for another window, the menu closes, as a menu does.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        ShowOrHideWindow(false);
    return false;
}

void CMenuWndMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type == L"killfocus") {
        // Opening the menu takes the focus from the schedule window: that
        // loss must not close the menu it opened.
        if (GetActiveWindow() != m_hWnd)
            ShowOrHideWindow(false);
        return;
    }
    if (msg.type != L"click" || !msg.sender || !owner_)
        return;
    // The entries run flows that may open windows of their own: the menu goes first.
    if (msg.sender == copy_meeting_url_) {
        ShowOrHideWindow(false);
        owner_->ShowMeetingInvitation(meetingNumber_);
    } else if (msg.sender == edit_meeting_) {
        ShowOrHideWindow(false);
        owner_->LoadMeetingForEdit(meetingNumber_);
    } else if (msg.sender == dele_meeting_) {
        ShowOrHideWindow(false);
        owner_->ShowDeleteConfirm(meetingNumber_);
    }
}
