/*
 * Owns the bottom toolbar window through a window slot and ties it to the meeting window:
 * AttachToParent stores the parent and makes the toolbar hidden, ShowToolbar places and shows it,
 * and UpdatePosition keeps it on the parent's bottom edge. State setters and button updates are
 * passed on only while a toolbar exists, and the toolbar's panel clicks come back here to be
 * handed to the button sink.
 */
#include "meeting/ToolbarBottomMgr.h"

#include "common/TryMakeUnique.h"
#include "sdk/MeetingRecords.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

CToolbarBottomMgr::CToolbarBottomMgr()
{
    // The meeting service is fetched up front; a null answer is asked for again on later use.
    MeetingService();
}

CToolbarBottomMgr::~CToolbarBottomMgr()
{
    DestroyToolbar();
}

IMeetingService* CToolbarBottomMgr::MeetingService()
{
    if (!meetingService_)
        meetingService_ = SDKInterfaceWrap::GetInst().GetMeetingService();
    return meetingService_;
}

bool CToolbarBottomMgr::AttachToParent(HWND parent)
{
    if (!parent || !IsWindow(parent))
        return false;
    parent_ = parent;
    CreateToolbar();
    return true;
}

bool CToolbarBottomMgr::CreateToolbar()
{
    if (!parent_)
        return false;
    if (toolbar_.IsOpen())
        return true;
    // An empty slot gets a new toolbar; a failed construction leaves it empty and ends with false
    // below.
    if (!toolbar_)
        toolbar_.Replace([this] { return TryMakeUnique<CToolbarBottom>(this); });
    if (!toolbar_)
        return false;
    // The sink is given again here, as it may have been set after the toolbar was constructed.
    toolbar_->SetApp(buttonSink_);
    if (!toolbar_->GetHWND())
        toolbar_->CreateNativeWindow(parent_, L"Doro SDK bottom toolbar", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                     WS_EX_TOPMOST);
    if (!toolbar_->GetHWND())
        return false;
    if (toolbar_->GetParentWindow() != parent_)
        toolbar_->SetParentWindow(parent_);
    // Made hidden: ShowToolbar shows it once it has been placed.
    ShowWindow(toolbar_->GetHWND(), SW_HIDE);
    return true;
}

void CToolbarBottomMgr::ShowToolbar()
{
    UpdatePosition();
    // SW_SHOWNA shows the toolbar without activating it.
    if (toolbar_.IsOpen())
        ShowWindow(toolbar_->GetHWND(), SW_SHOWNA);
}

void CToolbarBottomMgr::UpdatePosition()
{
    const HWND toolbar = toolbar_ ? toolbar_->GetHWND() : nullptr;
    if (!toolbar || !IsWindow(toolbar) || !parent_ || !IsWindow(parent_))
        return;
    RECT client{};
    GetClientRect(parent_, &client);
    // A 1280 x 720 client area puts the 53-pixel toolbar at y 667, 1280 wide.
    MoveWindow(toolbar, 0, client.bottom - kHeight, client.right, kHeight, TRUE);
}

void CToolbarBottomMgr::DestroyToolbar()
{
    toolbar_.Drop();
}

void CToolbarBottomMgr::UpdateButtonState(int type, int state)
{
    IMeetingService* meeting = MeetingService();
    // Outside an active meeting the state change is dropped.
    if (!meeting || !IsMeetingStatusActive(meeting->GetMeetingStatus()) || !toolbar_)
        return;
    toolbar_->SetButtonState(type, state);
}

void CToolbarBottomMgr::SetChatShown(bool shown)
{
    if (toolbar_)
        toolbar_->SetChatShown(shown);
}

void CToolbarBottomMgr::SetParticipantsShown(bool shown)
{
    if (toolbar_)
        toolbar_->SetParticipantsShown(shown);
}

void CToolbarBottomMgr::SetGalleryShown(bool shown)
{
    if (toolbar_)
        toolbar_->SetGalleryShown(shown);
}

void CToolbarBottomMgr::SetSharing(bool sharing)
{
    if (toolbar_)
        toolbar_->SetSharing(sharing);
}

void CToolbarBottomMgr::LeaveMeeting()
{
    if (toolbar_)
        toolbar_->GetWorkFlow().LeaveOrEndMeeting();
}

bool CToolbarBottomMgr::IsLocalUserHost()
{
    IMeetingService* meeting = MeetingService();
    if (!meeting || !IsMeetingStatusActive(meeting->GetMeetingStatus()))
        return false;
    IMeetingParticipantsController* participants = SDKInterfaceWrap::GetInst().GetMeetingParticipantsController();
    // User id 0 is asked for as the local user, as the workflow's LocalUser also does.
    IUserInfo* own = participants ? participants->GetUserInfo(0) : nullptr;
    return own && own->IsHost();
}

void CToolbarBottomMgr::RefreshLeaveButton()
{
    if (toolbar_)
        toolbar_->ShowLeaveOrEnd(IsLocalUserHost());
}

void CToolbarBottomMgr::ToggleChatWindow()
{
    if (buttonSink_)
        buttonSink_->ToggleChatWindow();
}

void CToolbarBottomMgr::ToggleGalleryStrip()
{
    if (buttonSink_)
        buttonSink_->ToggleGalleryStrip();
}

void CToolbarBottomMgr::ToggleParticipantsWindow()
{
    if (buttonSink_)
        buttonSink_->ToggleParticipantsWindow();
}

void CToolbarBottomMgr::ToggleShare()
{
    if (buttonSink_)
        buttonSink_->ToggleShare();
}

void CToolbarBottomMgr::ShowMoreMenu(int x, int y)
{
    if (buttonSink_)
        buttonSink_->ShowMoreMenu(x, y);
}
