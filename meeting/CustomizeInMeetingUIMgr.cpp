#include "meeting/CustomizeInMeetingUIMgr.h"

#include "common/TryMakeUnique.h"
#include "common/UILanguage.h"
#include "meeting/InMeetingMessage.h"
#include "meeting/ParticipantUIMgr.h"
#include "meeting/UtilWnd.h"
#include "sdk/MeetingRecords.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

constexpr size_t kTitleMaxChars = 63;

bool IsWindowHandle(HWND window)
{
    return window && IsWindow(window);
}

// Leaves the meeting under way, if one still is; the SDK's answer (0 when
// there is nothing to leave).
SDKResult LeaveMeetingUnderWay()
{
    IMeetingService* service = SDKInterfaceWrap::GetInst().GetMeetingService();
    if (!service)
        return SDKERR_HOST_OBJECT_MISSING;
    return IsMeetingStatusActive(service->GetMeetingStatus()) ? service->Leave(LEAVE_MEETING) : SDKERR_SUCCESS;
}

// What the user is told of a meeting that got no window: that it is left, or,
// when the SDK refused to leave (left is its answer), that it is not.
std::wstring MissingWindowText(SDKResult left, UILanguage language)
{
    if (left == SDKERR_SUCCESS)
        return IsEnglish(language) ? L"The meeting window could not be opened, so you will leave the meeting."
                                   : L"无法打开会议窗口，您将离开会议。";
    const std::wstring code = std::to_wstring(left);
    return IsEnglish(language) ? L"The meeting window could not be opened, and the meeting could not be left (error " +
                                     code + L"). You are still in the meeting."
                               : L"无法打开会议窗口，也无法离开会议（错误 " + code + L"）。您仍在会议中。";
}

}  // namespace

std::wstring MeetingWindowTitle(MeetingWindowState state, UINT64 meetingNumber, UILanguage language)
{
    std::wstring title = kMeetingWindowClass;
    if (state == MeetingWindow_Waiting)
        title += IsEnglish(language) ? L" -- You are in waiting room now" : L" -- 您正在等候室中";
    else if (state == MeetingWindow_Reconnecting)
        title += IsEnglish(language) ? L" -- Reconnecting, close this window to leave"
                                     : L" -- 正在重新连接，关闭此窗口即离开会议";
    else if (meetingNumber != 0)
        title += (IsEnglish(language) ? L" -- meeting ID " : L" -- 会议号 ") + std::to_wstring(meetingNumber);
    if (title.size() > kTitleMaxChars)
        title.resize(kTitleMaxChars);
    return title;
}

CCustomizeInMeetingUIMgr::CCustomizeInMeetingUIMgr()
{
    ForgetMeetingParts();
    hub_.Bind(this);
    CreateUserList();
}

// The meeting window may outlive a meeting that is still on when the program
// ends: it goes after what the SDK drew into it, while this object's members
// still live, and tells this object nothing of its end.
CCustomizeInMeetingUIMgr::~CCustomizeInMeetingUIMgr()
{
    DropMeetingMessages();
    ForgetInMeetingMessageOwner(m_hOwnerWnd);
    DestroyChildWindows();
    shareMgr_.reset();
    videoMgr_.reset();
    if (customizedUIMgr_)
        DestroyCustomizedUIMgr(customizedUIMgr_);
    customizedUIMgr_ = nullptr;
    DropOwnWindow();
}

std::unique_ptr<CCustomizeUIVideoMgr> CCustomizeInMeetingUIMgr::MakeVideoManager()
{
    return TryMakeUnique<CCustomizeUIVideoMgr>(this);
}

void CCustomizeInMeetingUIMgr::ForgetMeetingParts()
{
    app_ = nullptr;
    customizedUIMgr_ = nullptr;
    videoMgr_.reset();
    shareMgr_.reset();
    strip_.Reset();
    userList_.reset();
    missingWindowTold_ = videoRefusalTold_ = false;
    previewRect_ = {};
}

// The moves, by status:
//   1        None, Reconnecting or Over -> Connecting once the window and its
//            wall are made; a set-up that fails once the window is made takes
//            it along (None), one without a customised-UI manager moves
//            nothing. From Connecting, InMeeting or Waiting nothing moves.
//   3        any -> InMeeting, also when a part is missing and the meeting is left.
//   11       -> Waiting while the customised-UI manager and the window are there.
//   5        -> Reconnecting while anything of the meeting is there.
//   4, 6, 7  any -> Over.
// Besides: ResetInMeetingUI -> None, but a reconnect keeps holding its
// window; the end of the window it holds -> None.
void CCustomizeInMeetingUIMgr::MoveTo(MeetingWindowState next)
{
    state_ = next;
}

bool CCustomizeInMeetingUIMgr::IsSetUp() const
{
    return state_ == MeetingWindow_Connecting || state_ == MeetingWindow_InMeeting || state_ == MeetingWindow_Waiting;
}

void CCustomizeInMeetingUIMgr::CreateUserList()
{
    if (userList_)
        userList_->ClearUsers();
    else
        userList_ = TryMakeUnique<CSDKUserList>();
}

void CCustomizeInMeetingUIMgr::ResetInMeetingUI()
{
    // A window held through a reconnect stays for the meeting that comes back.
    const bool holding = state_ == MeetingWindow_Reconnecting;
    if (HasMeetingParts() && !holding)
        TearDownMeetingUI();
    DestroyChildWindows();
    ForgetMeetingParts();
    MoveTo(holding ? MeetingWindow_Reconnecting : MeetingWindow_None);
    hub_.Bind(this);
    CreateUserList();
}

void CCustomizeInMeetingUIMgr::AttachApp(CSDKDemoAppEvent* app)
{
    app_ = app;
    attached_ = true;
}

void CCustomizeInMeetingUIMgr::RaiseMeetingWindow()
{
    if (!IsWindowHandle(m_hOwnerWnd))
        return;
    if (IsIconic(m_hOwnerWnd))
        ShowWindow(m_hOwnerWnd, SW_RESTORE);
    SetWindowPos(m_hOwnerWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// ---- meeting status ------------------------------------------------------------

void CCustomizeInMeetingUIMgr::HandleMeetingStatus(unsigned int status, int)
{
    switch (status) {
    case MEETING_STATUS_CONNECTING:
        ConnectMeetingUI();
        break;
    case MEETING_STATUS_IN_MEETING:
        StartInMeetingUI();
        break;
    case MEETING_STATUS_REPREPARE_UI:
        if (HasMeetingParts())
            HoldMeetingWindow();
        break;
    case MEETING_STATUS_DISCONNECTING:
    case MEETING_STATUS_FAILED:
    case MEETING_STATUS_ENDED:
        // What the meeting had still to say or ask goes with it, not over the login window.
        DropMeetingMessages();
        if (HasMeetingParts())
            TearDownMeetingUI();
        else
            MoveTo(MeetingWindow_Over);
        break;
    case MEETING_STATUS_IN_WAITING_ROOM:
        EnterWaitingRoom();
        break;
    default:
        break;
    }
}

// The SDK may say 1 again while the interface is up: nothing new is made,
// the preview is laid out again.
void CCustomizeInMeetingUIMgr::ConnectMeetingUI()
{
    if (!IsSetUp()) {
        if (!CreateMeetingUI())
            return;
        MoveTo(MeetingWindow_Connecting);
    }
    ApplyPreviewLayout();
}

bool CCustomizeInMeetingUIMgr::CreateMeetingUI()
{
    // A manager made by an earlier status 1 serves again.
    if (!customizedUIMgr_)
        CreateCustomizedUIMgr(&customizedUIMgr_);
    if (!customizedUIMgr_)
        return false;
    customizedUIMgr_->SetEventSink(static_cast<ICustomizedUIMgrEvent*>(this));
    if (!IsWindowHandle(CreateOwnWindow(kClientWidth, kClientHeight))) {
        UndoFailedSetUp();
        return false;
    }
    SetInMeetingMessageOwner(m_hOwnerWnd);
    if (!SetUpVideoContainer()) {
        UndoFailedSetUp();
        return false;
    }
    return true;
}

void CCustomizeInMeetingUIMgr::UndoFailedSetUp()
{
    if (videoMgr_)
        videoMgr_->ReleaseAll();
    videoMgr_.reset();
    if (shareMgr_)
        shareMgr_->ReleaseAll();
    shareMgr_.reset();
    // The window goes quietly: it was never the meeting's.
    ForgetInMeetingMessageOwner(m_hOwnerWnd);
    MoveTo(MeetingWindow_None);
    DropOwnWindow();
    if (customizedUIMgr_)
        DestroyCustomizedUIMgr(customizedUIMgr_);
    customizedUIMgr_ = nullptr;
}

bool CCustomizeInMeetingUIMgr::SetUpVideoContainer()
{
    if (!videoMgr_)
        videoMgr_ = MakeVideoManager();
    if (!videoMgr_)
        return false;
    RECT client{};
    GetClientRect(m_hOwnerWnd, &client);
    videoMgr_->ResetState();
    videoMgr_->CreateContainer(customizedUIMgr_, m_hOwnerWnd, client);
    videoMgr_->ShowContainer();
    return true;
}

void CCustomizeInMeetingUIMgr::ApplyPreviewLayout()
{
    if (!videoMgr_)
        return;
    GetClientRect(m_hOwnerWnd, &previewRect_);
    videoMgr_->LayOutPreview(previewRect_);
    ReportVideoRefusal();
}

void CCustomizeInMeetingUIMgr::StartInMeetingUI()
{
    PinInputMethodModule();

    const bool shared = SetUpShareManager();
    MoveTo(MeetingWindow_InMeeting);
    if (!shared || !IsWindowHandle(m_hOwnerWnd) || !videoMgr_) {
        ReportMissingWindow();
        return;
    }
    strip_.CreateArrowWindows();
    videoMgr_->ComputeAreas();
    videoMgr_->LayOutActiveSpeaker();
    shareMgr_->ViewFirstSharingUser();
    SetUpToolbar();
    RefreshToolbarButtons();
    RelayoutVideo();
    FillUserList();
    UpdateMeetingTitle();
    panels_.HandleMeetingStarted();
    ReportVideoRefusal();
}

// In this mode the SDK shows no meeting window of its own: a meeting without
// one would run on with the microphone and camera as the SDK started them and
// nothing to mute or leave by. So it is left at once, not once the user has
// read why, and a leave the SDK refuses is told as well.
void CCustomizeInMeetingUIMgr::ReportMissingWindow()
{
    if (missingWindowTold_)
        return;
    missingWindowTold_ = true;
    const UILanguage language = app_ ? app_->GetLanguageID() : UILanguage_Chinese;
    const SDKResult left = LeaveMeetingUnderWay();
    PostInMeetingMessage(MissingWindowText(left, language), nullptr, InMeetingNotice_MeetingWindow);
}

void CCustomizeInMeetingUIMgr::ReportVideoRefusal()
{
    const SDKResult refused = videoMgr_ ? videoMgr_->TakeRefusal() : SDKERR_SUCCESS;
    if (refused == SDKERR_SUCCESS || videoRefusalTold_)
        return;
    videoRefusalTold_ = true;
    const UILanguage language = app_ ? app_->GetLanguageID() : UILanguage_Chinese;
    const std::wstring code = std::to_wstring(refused);
    PostInMeetingMessage(IsEnglish(language) ? L"The video could not be shown (error " + code + L")."
                                             : L"无法显示视频（错误 " + code + L"）。",
                         nullptr, InMeetingNotice_VideoSetUp);
}

bool CCustomizeInMeetingUIMgr::SetUpShareManager()
{
    if (!shareMgr_)
        shareMgr_ = TryMakeUnique<CCustomizeUIShareMgr>();
    if (!shareMgr_)
        return false;
    shareMgr_->Init(this);
    shareMgr_->Reset();
    shareMgr_->SetUpShareRender(customizedUIMgr_);
    return true;
}

void CCustomizeInMeetingUIMgr::SetUpToolbar()
{
    RECT client{};
    GetClientRect(m_hOwnerWnd, &client);
    client.bottom -= CToolbarBottomMgr::kHeight;
    if (videoMgr_)
        videoMgr_->SetContainerRect(client);
    toolbar_.SetButtonSink(app_);
    toolbar_.AttachToParent(m_hOwnerWnd);
    toolbar_.ShowToolbar();
}

IUserInfo* CCustomizeInMeetingUIMgr::LocalUser() const
{
    IMeetingParticipantsController* participants = SDKInterfaceWrap::GetInst().GetMeetingParticipantsController();
    return participants ? participants->GetUserInfo(0) : nullptr;
}

void CCustomizeInMeetingUIMgr::RefreshToolbarButtons()
{
    IUserInfo* own = LocalUser();
    toolbar_.UpdateButtonState(ToolbarButton_Video,
                               own && own->IsVideoOn() ? ToolbarButtonState_Normal : ToolbarButtonState_Toggled);
    toolbar_.UpdateButtonState(ToolbarButton_Audio,
                               own && !own->IsAudioMuted() ? ToolbarButtonState_Normal : ToolbarButtonState_Toggled);
    if (shareMgr_)
        toolbar_.UpdateButtonState(ToolbarButton_Share,
                                   shareMgr_->IsSharing() ? ToolbarButtonState_Toggled : ToolbarButtonState_Normal);
}

void CCustomizeInMeetingUIMgr::RefreshShareButton()
{
    if (!shareMgr_)
        return;
    toolbar_.SetSharing(shareMgr_->IsSharing());
    RefreshToolbarButtons();
}

void CCustomizeInMeetingUIMgr::RefreshParticipants()
{
    panels_.RefreshParticipants();
}

void CCustomizeInMeetingUIMgr::RelayoutVideo()
{
    if (!videoMgr_)
        return;
    videoMgr_->ComputeAreas();
    videoMgr_->LayOutActiveSpeaker();
    if (strip_.IsShown())
        videoMgr_->LayOutStrip(VideoPage_Refresh);
    else
        videoMgr_->HideStrip();
}

void CCustomizeInMeetingUIMgr::FillUserList()
{
    CreateUserList();
    if (!meetingService_ || !userList_)
        return;
    IMeetingParticipantsController* participants = SDKInterfaceWrap::GetInst().GetMeetingParticipantsController();
    IList<unsigned int>* ids = participants ? participants->GetParticipantsList() : nullptr;
    for (int i = 0; ids && i < ids->GetCount(); ++i) {
        if (IUserInfo* user = participants->GetUserInfo(ids->GetItem(i)))
            userList_->AddUser(user);
    }
}

void CCustomizeInMeetingUIMgr::UpdateMeetingTitle()
{
    if (!IsWindowHandle(m_hOwnerWnd))
        return;
    const UILanguage language = app_ ? app_->GetLanguageID() : UILanguage_Chinese;
    const std::wstring title = MeetingWindowTitle(state_, hub_.GetMeetingNumber(), language);
    SetWindowTextW(m_hOwnerWnd, title.c_str());
}

bool CCustomizeInMeetingUIMgr::HasMeetingParts() const
{
    return customizedUIMgr_ || IsWindowHandle(m_hOwnerWnd) || videoMgr_ || shareMgr_ || strip_.HasArrows() ||
           toolbar_.GetToolbar();
}

void CCustomizeInMeetingUIMgr::TearDownMeetingUI()
{
    MoveTo(MeetingWindow_Over);
    ReleaseMeetingParts();
    // Its end unbinds the event hub (the attached flag is clear now).
    DestroyOwnWindow();
}

void CCustomizeInMeetingUIMgr::HoldMeetingWindow()
{
    MoveTo(MeetingWindow_Reconnecting);
    UpdateMeetingTitle();
    // The meeting comes back on this interface, and not every road that joined
    // it prepares the interface again (the signed-in join window does not): the
    // application object, which the toolbar's buttons and the texts' language
    // need, stays attached.
    CSDKDemoAppEvent* const app = app_;
    const bool attached = attached_;
    ReleaseMeetingParts();
    app_ = app;
    attached_ = attached;
}

void CCustomizeInMeetingUIMgr::ReleaseMeetingParts()
{
    strip_.MarkHidden();
    attached_ = false;
    if (customizedUIMgr_)
        customizedUIMgr_->DestroyAllVideoContainers();
    if (shareMgr_)
        shareMgr_->DestroyAll();
    if (customizedUIMgr_)
        customizedUIMgr_->DestroyAllShareRenders();
    DestroyChildWindows();
    videoMgr_.reset();
    shareMgr_.reset();
    if (customizedUIMgr_)
        DestroyCustomizedUIMgr(customizedUIMgr_);
    ForgetMeetingParts();
}

void CCustomizeInMeetingUIMgr::EnterWaitingRoom()
{
    if (!customizedUIMgr_ || !IsWindowHandle(m_hOwnerWnd)) {
        ReportMissingWindow();
        return;
    }
    MoveTo(MeetingWindow_Waiting);
    DestroyChildWindows();
    if (videoMgr_)
        videoMgr_->ReleaseAll();
    // The wall starts again without the strip, as the toolbar made at admission does.
    strip_.MarkHidden();
    if (SetUpVideoContainer())
        ApplyPreviewLayout();
    UpdateMeetingTitle();
}

void CCustomizeInMeetingUIMgr::DestroyChildWindows()
{
    toolbar_.DestroyToolbar();
    if (userList_)
        userList_->ClearUsers();
    userList_.reset();
    strip_.DropArrows();
    panels_.DestroyAll();
}

// ---- owner window ------------------------------------------------------------------

void CCustomizeInMeetingUIMgr::HandleOwnerResize(const RECT& client)
{
    RECT area = client;
    area.bottom -= CToolbarBottomMgr::kHeight;
    strip_.KeepContainerRoom(area);
    if (videoMgr_)
        videoMgr_->SetContainerRect(area);
    if (IsInMeeting()) {
        toolbar_.UpdatePosition();
        panels_.FitToMeetingWindow();
    }
    strip_.PlaceArrowsOverStrip(area);
    HandleOwnerMove();
}

void CCustomizeInMeetingUIMgr::HandleOwnerMove()
{
    panels_.FollowMeetingWindow();
}

// Without its toolbar (waiting room, reconnecting) the window is the user's
// only way out of the meeting.
void CCustomizeInMeetingUIMgr::HandleOwnerClose()
{
    // The toolbar's Leave button is the way out; a toolbar whose window could
    // not be made shows none, so closing leaves then too.
    const CToolbarBottom* toolbar = toolbar_.GetToolbar();
    if (!toolbar || !IsWindowHandle(toolbar->GetHWND()))
        LeaveMeetingUnderWay();
}

void CCustomizeInMeetingUIMgr::HandleOwnerDestroy()
{
    ForgetInMeetingMessageOwner(m_hOwnerWnd);
    // A reconnect that lost its window has nothing left to hold.
    if (state_ == MeetingWindow_Reconnecting)
        MoveTo(MeetingWindow_None);
    DestroyChildWindows();
    if (attached_) {
        if (!toolbar_.GetParentWindow()) {
            toolbar_.SetButtonSink(app_);
            toolbar_.AttachToParent(m_hOwnerWnd);
        }
        toolbar_.LeaveMeeting();
    } else {
        hub_.Unbind();
    }
}

void CCustomizeInMeetingUIMgr::ForwardWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (shareMgr_)
        shareMgr_->HandleRenderWindowMessage(message, wParam, lParam);
}

// ---- SDK customised-UI objects -------------------------------------------------------

void CCustomizeInMeetingUIMgr::HandleVideoContainerDestroyed(ICustomizedVideoContainer*) {}

void CCustomizeInMeetingUIMgr::HandleShareRenderDestroyed(ShareRender* render)
{
    if (shareMgr_)
        shareMgr_->HandleShareRenderDestroyed(render);
}

// The SDK asks for the elements again (the container changed its size): the
// arrows follow the page count that the new size gives.
void CCustomizeInMeetingUIMgr::HandleVideoLayoutChange()
{
    RelayoutVideo();
    strip_.PlaceArrowWindows();
}

void CCustomizeInMeetingUIMgr::HandleRenderElementDestroyed(IVideoRenderElement* element)
{
    if (videoMgr_)
        videoMgr_->ForgetElement(element);
}

// A click on the video wall is no click on a share: only the share render's
// messages take remote control.
void CCustomizeInMeetingUIMgr::HandleContainerWindowMessage(UINT, WPARAM, LPARAM) {}

void CCustomizeInMeetingUIMgr::HandleShareRenderWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    ForwardWindowMessage(message, wParam, lParam);
}

// ---- in-meeting events -------------------------------------------------------------

void CCustomizeInMeetingUIMgr::HandleUserJoin(IList<unsigned int>* userIds, const wchar_t*)
{
    if (!IsInMeeting() || !userIds || !meetingService_ || !userList_)
        return;
    IMeetingParticipantsController* participants = SDKInterfaceWrap::GetInst().GetMeetingParticipantsController();
    for (int i = 0; participants && i < userIds->GetCount(); ++i) {
        if (IUserInfo* user = participants->GetUserInfo(userIds->GetItem(i)))
            userList_->AddUser(user);
    }
    if (videoMgr_)
        videoMgr_->RefreshStrip();
    strip_.PlaceArrowWindows();
    panels_.HandleParticipantsChanged(ParticipantChange_Joined);
    if (shareMgr_)
        shareMgr_->RefreshShareToolbarUsers();
}

void CCustomizeInMeetingUIMgr::HandleUserLeft(IList<unsigned int>* userIds, const wchar_t*)
{
    if (!IsInMeeting() || !userIds || !meetingService_ || !userList_)
        return;
    for (int i = 0; i < userIds->GetCount(); ++i)
        userList_->RemoveUser(userIds->GetItem(i));
    if (videoMgr_)
        videoMgr_->RefreshStrip();
    strip_.PlaceArrowWindows();
    panels_.HandleParticipantsChanged(ParticipantChange_Left);
    // Whom the share toolbar can give control follows the leaves too.
    if (shareMgr_)
        shareMgr_->RefreshShareToolbarUsers();
}

// Whoever hosts now, the leave button says what it will do.
void CCustomizeInMeetingUIMgr::HandleHostChange(unsigned int)
{
    toolbar_.RefreshLeaveButton();
}

void CCustomizeInMeetingUIMgr::HandleUserAudioStatus(unsigned int, unsigned int)
{
    panels_.HandleParticipantsChanged(ParticipantChange_Changed);
    IUserInfo* own = LocalUser();
    if (!own)
        return;
    toolbar_.UpdateButtonState(ToolbarButton_Audio,
                               own->IsAudioMuted() ? ToolbarButtonState_Toggled : ToolbarButtonState_Normal);
}

void CCustomizeInMeetingUIMgr::HandleUserVideoStatus(unsigned int, VideoStatus)
{
    panels_.HandleParticipantsChanged(ParticipantChange_Changed);
    IUserInfo* own = LocalUser();
    if (!own)
        return;
    toolbar_.UpdateButtonState(ToolbarButton_Video,
                               own->IsVideoOn() ? ToolbarButtonState_Normal : ToolbarButtonState_Toggled);
}

// Heard for the whole meeting, whichever window is open.
void CCustomizeInMeetingUIMgr::HandleHostRequestStartVideo(IVideoStartRequest* request)
{
    CUtilWnd::HandleStartVideoRequest(request, app_ ? app_->GetLanguageID() : UILanguage_Chinese);
}

void CCustomizeInMeetingUIMgr::HandleUserNameChange(unsigned int, const wchar_t*)
{
    RefreshParticipants();
}

void CCustomizeInMeetingUIMgr::HandleRemoteControlStatus(RemoteControlStatus status, unsigned int userId)
{
    if (shareMgr_)
        shareMgr_->HandleRemoteControlStatus(status, userId);
}

void CCustomizeInMeetingUIMgr::HandleSharingStatus(SharingStatus status, unsigned int userId)
{
    if (shareMgr_)
        shareMgr_->HandleSharingStatus(status, userId);
}

void CCustomizeInMeetingUIMgr::HandleShareAnnotationEvent(ShareRender*, int) {}

// ---- toolbar requests and the gallery strip -------------------------------------------

void CCustomizeInMeetingUIMgr::ToggleChatWindow()
{
    if (IsInMeeting())
        panels_.ToggleChatWindow();
}

void CCustomizeInMeetingUIMgr::ToggleShare()
{
    if (!shareMgr_)
        return;
    shareMgr_->ToggleShare();
    RefreshShareButton();
}

void CCustomizeInMeetingUIMgr::ToggleParticipantsWindow()
{
    if (IsInMeeting())
        panels_.ToggleParticipantsWindow();
}

void CCustomizeInMeetingUIMgr::ToggleCameraControlWindow()
{
    if (IsInMeeting())
        panels_.ToggleCameraControlWindow();
}

void CCustomizeInMeetingUIMgr::ShowMoreMenu(int x, int y)
{
    if (IsInMeeting())
        panels_.ShowMoreMenu(x, y);
}

void CCustomizeInMeetingUIMgr::ToggleGalleryStrip()
{
    if (!videoMgr_)
        return;
    const bool shown = strip_.Toggle();
    toolbar_.SetGalleryShown(shown);
    videoMgr_->SetStripShown(shown);
    RelayoutVideo();
    ReportVideoRefusal();
    strip_.ShowOrHideArrows();
}

void CCustomizeInMeetingUIMgr::TurnGalleryPage(int direction)
{
    strip_.TurnPage(direction);
}
