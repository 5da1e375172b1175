/*
 * Owns the meeting's panels in window slots and serves as their host, passing requests for the
 * application, the participant store and the meeting window on to the in-meeting manager. Each
 * panel is made on its first toggle, starts hidden, and is then shown or hidden by flipping a
 * flag. The toolbar is told the chat and participant states. A failed creation leaves the slot
 * empty and tells the user. DestroyAll drops every slot and clears the flags, and the destructor
 * runs it too.
 */
#include "meeting/InMeetingPanels.h"

#include <algorithm>

#include "common/TryMakeUnique.h"
#include "common/WindowUtils.h"
#include "meeting/CameraControlWindow.h"
#include "meeting/ClosedCaptionDisplayUI.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/CustomizedUIRecordMgr.h"
#include "meeting/InMeetingMessage.h"
#include "meeting/MoreMenuUIMgr.h"
#include "meeting/ParticipantUIMgr.h"
#include "meeting/SDKMeetingChatUIMgr.h"

namespace {

// The participant panel is never larger than 240 by 720, and a smaller video area shrinks it
// further.
constexpr int kParticipantsMaxWidth = 240;
constexpr int kParticipantsMaxHeight = 720;
constexpr DWORD kChildPanelStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION;

// The title of the chat window and the More menu.
const wchar_t* PopupTitle(UILanguage language)
{
    return IsEnglish(language) ? L"Windows app using doro win sdk" : L"使用 doro win sdk 的 Windows 应用";
}

}  // namespace

CInMeetingPanels::CInMeetingPanels(CCustomizeInMeetingUIMgr& manager) : manager_(manager) {}

CInMeetingPanels::~CInMeetingPanels()
{
    DestroyAll();
}

CSDKDemoAppEvent* CInMeetingPanels::GetApp() const
{
    return manager_.GetApp();
}

CSDKUserList* CInMeetingPanels::GetUserList() const
{
    return manager_.GetUserList();
}

HWND CInMeetingPanels::GetMeetingWindow() const
{
    return manager_.GetOwnerWindow();
}

void CInMeetingPanels::TellNotOpened() const
{
    const UILanguage language = PanelLanguage(this);
    ShowInMeetingMessage(IsEnglish(language) ? L"The window could not be opened." : L"无法打开该窗口。",
                         ProductTitle(language));
}

void CInMeetingPanels::HandleMeetingStarted()
{
    CustomizedUIRecordMgr& recording = CustomizedUIRecordMgr::GetRecordMgr();
    recording.SetLanguage(PanelLanguage(this));
    recording.AttachToMeeting();
}

// ---- chat -------------------------------------------------------------------------

void CInMeetingPanels::CreateChatWindow()
{
    // The chat window has no owner, so it opens as a separate popup, unlike the participant and
    // camera panels, which are children of the meeting window.
    if (!chat_.Open([this] { return TryMakeUnique<CSDKMeetingChatUIMgr>(this); }, nullptr,
                    PopupTitle(PanelLanguage(this)), kPopupWindowStyle, WS_EX_WINDOWEDGE))
        return;
    // It is made hidden, and the first ToggleChatWindow flips chatShown_ from false to true and
    // shows it.
    ShowWindow(chat_->GetHWND(), SW_HIDE);
    chat_->SetWindowIconFromResource(IDI_TALVERO);
    chat_->RefreshRecipients();
}

void CInMeetingPanels::ToggleChatWindow()
{
    // A failed creation is tried again on every toggle and reported each time, and chatShown_
    // stays unchanged.
    if (!chat_)
        CreateChatWindow();
    if (!chat_) {
        TellNotOpened();
        return;
    }
    chatShown_ = !chatShown_;
    if (!chatShown_) {
        ShowWindow(chat_->GetHWND(), SW_HIDE);
    } else {
        ShowWindow(chat_->GetHWND(), SW_SHOW);
        BringWindowToForeground(chat_->GetHWND(), false);
    }
    // The toolbar's chat button follows the flag on both the show path and the hide path.
    manager_.GetToolbarMgr().SetChatShown(chatShown_);
}

void CInMeetingPanels::ToggleExistingChatWindow()
{
    if (chat_)
        ToggleChatWindow();
}

// ---- participants -------------------------------------------------------------------

void CInMeetingPanels::CreateParticipantsWindow()
{
    if (!participants_.Open([this] { return TryMakeUnique<CParticipantUIMgr>(this); }, GetMeetingWindow(),
                            IsEnglish(PanelLanguage(this)) ? L"Participants" : L"参会者", kChildPanelStyle, 0))
        return;
    // The panel is filled once at creation with a full change, so it has rows the first time it
    // shows.
    participants_->UpdateUserList(ParticipantChange_Changed);
    ShowWindow(participants_->GetHWND(), SW_HIDE);
}

void CInMeetingPanels::ToggleParticipantsWindow()
{
    if (!participants_)
        CreateParticipantsWindow();
    if (!participants_) {
        TellNotOpened();
        return;
    }
    participantsShown_ = !participantsShown_;
    if (!participantsShown_)
        ShowWindow(participants_->GetHWND(), SW_HIDE);
    else
        PlaceParticipantsWindow();
    manager_.GetToolbarMgr().SetParticipantsShown(participantsShown_);
}

void CInMeetingPanels::PlaceParticipantsWindow()
{
    // Returns early when the panel is missing or hidden, or when there is no video manager, since
    // the size comes from the video area.
    if (!participants_.IsOpen() || !participantsShown_ || !manager_.GetVideoMgr())
        return;
    participants_->RefreshUserList();
    FitToMeetingWindow();
}

// Within the video area as the meeting window is now: a panel that reached
// into the toolbar would lie over its buttons, the one that closes it too.
void CInMeetingPanels::FitToMeetingWindow()
{
    CCustomizeUIVideoMgr* video = manager_.GetVideoMgr();
    if (!participants_.IsOpen() || !participantsShown_ || !video)
        return;
    // The areas are computed again first, so the size follows the window as it is now: a 1000 by
    // 500 area gives 240 by 500, and a 180 by 900 area gives 180 by 720.
    video->ComputeAreas();
    const RECT area = video->GetVideoArea();
    const int width = std::min<int>(area.right - area.left, kParticipantsMaxWidth);
    const int height = std::min<int>(area.bottom - area.top, kParticipantsMaxHeight);
    // Over the SDK's video container, which was made before it.
    SetWindowPos(participants_->GetHWND(), HWND_TOP, 0, 0, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CInMeetingPanels::RefreshParticipants()
{
    if (participants_.IsOpen())
        participants_->RefreshUserList();
}

void CInMeetingPanels::HandleParticipantsChanged(int change)
{
    if (participants_.IsOpen())
        participants_->UpdateUserList(change);
    // The participant panel sees every change, but only changes other than
    // ParticipantChange_Changed also refresh the chat recipients and the More menu's caption
    // entry.
    if (change == ParticipantChange_Changed)
        return;
    if (chat_.IsOpen())
        chat_->RefreshRecipients();
    if (moreMenu_)
        moreMenu_->RefreshCloseCaption();
}

// ---- camera -------------------------------------------------------------------------

void CInMeetingPanels::CreateCameraWindow()
{
    if (!camera_.Open([this] { return TryMakeUnique<CameraControlWindow>(this); }, GetMeetingWindow(),
                      IsEnglish(PanelLanguage(this)) ? L"Camera Controller" : L"摄像头控制", kChildPanelStyle, 0))
        return;
    ShowWindow(camera_->GetHWND(), SW_HIDE);
}

void CInMeetingPanels::ToggleCameraControlWindow()
{
    if (!camera_)
        CreateCameraWindow();
    if (!camera_) {
        TellNotOpened();
        return;
    }
    cameraShown_ = !cameraShown_;
    if (!cameraShown_) {
        ShowWindow(camera_->GetHWND(), SW_HIDE);
        return;
    }
    // Showing raises it to the top of the z-order without moving or resizing it, so it keeps any
    // place the user gave it.
    SetWindowPos(camera_->GetHWND(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    BringWindowToForeground(camera_->GetHWND(), false);
}

// ---- More menu ----------------------------------------------------------------------

void CInMeetingPanels::ShowMoreMenu(int x, int y)
{
    // The first call only makes the menu, which takes x and y itself, and then returns; later
    // calls hide a visible menu or show a hidden one at the new point.
    if (!moreMenu_) {
        if (!moreMenu_.Open([&] { return TryMakeUnique<CMoreMenuUIMgr>(x, y, this); }, GetMeetingWindow(),
                            PopupTitle(PanelLanguage(this)), kPopupWindowStyle, WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW)) {
            TellNotOpened();
            return;
        }
        moreMenu_->SetWindowIconFromResource(IDI_TALVERO);
        return;
    }
    if (!HideMoreMenuIfVisible())
        moreMenu_->ShowMenuAt(x, y);
}

bool CInMeetingPanels::HideMoreMenuIfVisible()
{
    // Returns true only when it actually hid the menu, which lets ShowMoreMenu treat a second
    // click as a close.
    if (!moreMenu_.IsOpen() || !IsWindowVisible(moreMenu_->GetHWND()))
        return false;
    ShowWindow(moreMenu_->GetHWND(), SW_HIDE);
    return true;
}

// ---- caption overlay ----------------------------------------------------------------

ClosedCaptionDisplayUI* CInMeetingPanels::CreateCaptionDisplay()
{
    if (captionDisplay_.IsOpen())
        return captionDisplay_.Get();
    HWND meeting = GetMeetingWindow();
    if (!meeting)
        return nullptr;
    const POINT at = ClosedCaptionDisplayUI::PlaceUnder(meeting);
    // Placed under the meeting window and made without WS_VISIBLE, so it stays hidden until shown;
    // the result is null when Open fails.
    return captionDisplay_.Open([at] { return TryMakeUnique<ClosedCaptionDisplayUI>(at.x, at.y); }, meeting,
                                L"ClosedCaption Display", kPopupWindowStyle & ~WS_VISIBLE,
                                WS_EX_LAYERED | WS_EX_WINDOWEDGE);
}

void CInMeetingPanels::DestroyCaptionDisplay()
{
    captionDisplay_.Drop();
}

// ---- the meeting window ---------------------------------------------------------------

void CInMeetingPanels::FollowMeetingWindow()
{
    // When the meeting window moves, a visible More menu hides, the caption overlay follows the
    // window and the menu's HideMoreFeatures runs.
    HideMoreMenuIfVisible();
    if (captionDisplay_)
        captionDisplay_->Reposition(GetMeetingWindow());
    if (moreMenu_)
        moreMenu_->HideMoreFeatures();
}

void CInMeetingPanels::DestroyAll()
{
    chat_.Drop();
    participants_.Drop();
    // The menu takes the caption window with it, and that its overlay.
    moreMenu_.Drop();
    camera_.Drop();
    captionDisplay_.Drop();
    // With the flags cleared, the next toggle of each panel makes and shows it again.
    chatShown_ = participantsShown_ = cameraShown_ = false;
}
