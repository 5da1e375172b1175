/*
 * Wraps the SDK's share controller and share render, and runs sharing in one meeting on top of
 * them. Init must give the owner first; SetUpShareRender then makes a hidden render window and
 * asks the customised-UI manager for a share render drawn into it, whose events go to the owner.
 * Sharing statuses then track whether the own share is on and whether another participant's share
 * is viewed, showing, switching or hiding the window. Each handled status refreshes the owner's
 * share button.
 */
#include "meeting/CustomizeUIShareMgr.h"

#include "common/TryMakeUnique.h"
#include "login/MeetingRecords.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

// ---- the SDK objects ---------------------------------------------------------

bool CShareCtrlWrap::HasMeetingService()
{
    // Fetched on first need and cached; a null answer is asked for again on the next call.
    if (!meetingService_)
        meetingService_ = SDKInterfaceWrap::GetInst().GetMeetingService();
    return meetingService_ != nullptr;
}

IMeetingShareController* CShareCtrlWrap::GetShareController()
{
    return HasMeetingService() ? meetingService_->GetShareController() : nullptr;
}

SDKResult CShareCtrlWrap::SetRenderEvent(ICustomizedShareRenderEvent* sink)
{
    return render_ ? render_->SetEventSink(sink) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::ShowRender()
{
    return render_ ? render_->Show() : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::HideRender()
{
    return render_ ? render_->Hide() : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::SetRenderUser(unsigned int userId)
{
    return render_ ? render_->SetViewedUser(userId) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::SetRenderRect(const RECT& rect)
{
    return render_ ? render_->SetRect(rect) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::NotifyRenderMoved()
{
    return render_ ? render_->ParentMoved() : SDKERR_HOST_OBJECT_MISSING;
}

// ---- the share manager ----------------------------------------------------------

CCustomizeUIShareMgr::~CCustomizeUIShareMgr()
{
    DestroyRenderWindow();
}

void CCustomizeUIShareMgr::Init(CCustomizeInMeetingUIMgr* owner)
{
    owner_ = owner;
    shareRender_ = nullptr;
}

void CCustomizeUIShareMgr::Reset()
{
    DestroyRenderWindow();
    ReleaseShareRender();
    sharing_ = viewing_ = pickerClosed_ = false;
    render_ = nullptr;
}

void CCustomizeUIShareMgr::CreateRenderWindow()
{
    if (renderWindow_)
        return;
    renderWindow_ = TryMakeUnique<CCustomizeUIShareRenderUI>(this);
    if (!renderWindow_)
        return;
    // The window starts hidden and is only shown once a share is viewed.
    if (HWND window = renderWindow_->CreateOwnWindow(renderWindow_.get(), CCustomizeUIShareRenderUI::kClientWidth,
                                                     CCustomizeUIShareRenderUI::kClientHeight))
        ShowWindow(window, SW_HIDE);
}

void CCustomizeUIShareMgr::DestroyRenderWindow()
{
    if (!renderWindow_)
        return;
    // The window's end tells this manager (HandleRenderWindowDestroyed), then
    // its object goes.
    renderWindow_->DestroyOwnWindow();
    renderWindow_.reset();
}

void CCustomizeUIShareMgr::ReleaseShareRender()
{
    if (shareRender_) {
        // The render is given back through the owner's customised-UI manager; without an owner or
        // manager it is only forgotten.
        if (ICustomizedUIMgr* manager = owner_ ? owner_->GetCustomizedUIMgr() : nullptr)
            manager->DestroyShareRender(shareRender_);
    }
    shareRender_ = nullptr;
    // render_ is the base class's copy of shareRender_; clearing both makes every render call
    // answer host-object-missing.
    render_ = nullptr;
}

void CCustomizeUIShareMgr::SetUpShareRender(ICustomizedUIMgr* manager)
{
    if (!owner_)
        return;
    CreateRenderWindow();
    const HWND window = GetRenderWindow();
    if (!window || !manager)
        return;
    RECT screen{};
    GetWindowRect(window, &screen);
    // The render covers the window's screen rectangle as it was when created.
    manager->CreateShareRender(&shareRender_, window, screen);
    if (!shareRender_)
        return;
    render_ = shareRender_;
    SetRenderEvent(static_cast<ICustomizedShareRenderEvent*>(owner_));
}

unsigned int CCustomizeUIShareMgr::GetFirstSharingUser()
{
    // While the own share is on, nobody else is picked; 0 means no user.
    if (sharing_)
        return 0;
    IMeetingShareController* share = GetShareController();
    IList<unsigned int>* users = share ? share->SharingUsers() : nullptr;
    // Only the first of the list counts: sharers {12, 40} give 12.
    return users && users->GetCount() > 0 ? users->GetItem(0) : 0;
}

void CCustomizeUIShareMgr::ViewFirstSharingUser()
{
    if (const unsigned int user = GetFirstSharingUser())
        ViewShareOfUser(user);
}

void CCustomizeUIShareMgr::ViewShareOfUser(unsigned int userId)
{
    if (userId == 0)
        return;
    if (!GetRenderWindow())
        CreateRenderWindow();
    const HWND window = GetRenderWindow();
    if (!window)
        return;
    // The window is restored before the render gets its user and is shown, and the render then
    // fills the client area.
    ShowWindow(window, SW_RESTORE);
    SetRenderUser(userId);
    ShowRender();
    RECT client{};
    if (GetClientRect(window, &client))
        SetRenderRect(client);
    viewing_ = true;
}

SDKResult CCustomizeUIShareMgr::StopShare()
{
    // Ending a share is only tried in an active meeting that has a configuration.
    if (!HasMeetingService() || !IsMeetingStatusActive(meetingService_->GetMeetingStatus()) ||
        !meetingService_->GetMeetingConfiguration())
        return SDKERR_HOST_OBJECT_MISSING;
    IMeetingShareController* share = GetShareController();
    return share ? share->EndShare() : SDKERR_HOST_OBJECT_MISSING;
}

void CCustomizeUIShareMgr::ToggleShare()
{
    // Only stops: with no own share nothing happens, and a failed stop leaves the flag and window
    // as they were.
    if (!sharing_ || StopShare() != SDKERR_SUCCESS)
        return;
    sharing_ = false;
    DestroyRenderWindow();
}

void CCustomizeUIShareMgr::HandleSharingStatus(SharingStatus status, unsigned int userId)
{
    // Without a render every status is ignored, and the share button is not refreshed.
    if (!shareRender_)
        return;
    switch (status) {
    case SHARING_STATUS_OWN_STARTED:
        sharing_ = true;
        break;
    case SHARING_STATUS_OWN_ENDED:
        sharing_ = false;
        ViewFirstSharingUser();
        break;
    case SHARING_STATUS_OTHER_STARTED:
        if (sharing_)
            break;
        // A view that is already showing just switches to the new sharer, without restoring the
        // window again.
        if (viewing_)
            SetRenderUser(userId);
        else
            ViewShareOfUser(userId);
        break;
    case SHARING_STATUS_OTHER_ENDED:
        if (sharing_)
            break;
        // Another sharer, if any, takes over the view; otherwise the render and its window are
        // hidden.
        if (const unsigned int next = GetFirstSharingUser()) {
            ViewShareOfUser(next);
        } else {
            viewing_ = false;
            SetRenderUser(0);
            HideRender();
            if (const HWND window = GetRenderWindow())
                ShowWindow(window, SW_HIDE);
        }
        break;
    default:
        break;
    }
    if (owner_)
        owner_->RefreshShareButton();
}

void CCustomizeUIShareMgr::HandleShareRenderDestroyed()
{
    DestroyRenderWindow();
    // The SDK already destroyed the render, so it is only forgotten, not given back.
    shareRender_ = nullptr;
    render_ = nullptr;
}

void CCustomizeUIShareMgr::HandleRenderWindowDestroyed()
{
    sharing_ = viewing_ = false;
    pickerClosed_ = true;
}

void CCustomizeUIShareMgr::DestroyAll()
{
    // Only the window goes; shareRender_ and render_ stay set until Reset, ReleaseAll or
    // HandleShareRenderDestroyed clears them.
    DestroyRenderWindow();
}

void CCustomizeUIShareMgr::ReleaseAll()
{
    DestroyRenderWindow();
    ReleaseShareRender();
}
