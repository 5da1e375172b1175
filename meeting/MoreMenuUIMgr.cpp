/*
 * Builds the More menu from kRows once its layout exists, registers itself as the recording
 * listener and places itself upward from the given point. A click reaches RunRow by the row's
 * name; each recording action reports whether the menu may hide, and the other rows hide it except
 * More Features. The invitation, caption and More features windows live in WindowSlots, opened on
 * first use, reused later and dropped in OnWindowEnd. The enabled state of the four recording rows
 * is kept in localOn_ and cloudOn_ through SetRecordingRows, fed by the menu's own clicks and by
 * HandleRecordingOn alike.
 */
#include "meeting/MoreMenuUIMgr.h"

#include <ctime>

#include "login/InvitationUIMgr.h"
#include "meeting/CloseCaptionUIMgr.h"
#include "meeting/CustomizedUIRecordMgr.h"
#include "meeting/InMeetingMessage.h"
#include "meeting/MoreFeaturesUIMgr.h"
#include "meeting/MoreMenuRows.h"

namespace {

// The order here is the row order; the English text doubles as the row's name that RunRow and
// GetRow match, so renaming one needs both changed.
const MenuRowText kRows[] = {
    {L"Local Record", L"本地录制"},
    {L"Cloud Record", L"云录制"},
    {L"Stop Record", L"停止录制"},
    {L"Stop Cloud Record", L"停止云录制"},
    {L"Invite", L"邀请"},
    {L"CC", L"字幕"},
    {L"Camera Control", L"摄像头控制"},
    {L"More Features", L"更多功能"},
};

// Tolerates null because GetRow answers nullptr when the list or the named row is missing.
void SetEnabled(DuiLib::CControlUI* row, bool enabled)
{
    if (row)
        row->SetEnabled(enabled);
}

// Seconds since the epoch, handed to the local recording start and stop calls.
INT64 Now()
{
    return static_cast<INT64>(time(nullptr));
}

}  // namespace

// The app is taken from the owner; with a null owner none is set.
CMoreMenuUIMgr::CMoreMenuUIMgr(int x, int y, IInMeetingPanelHost* owner)
    : CProgramWindow({IDR_LAYOUT_MORE_MENU, IDR_LAYOUT_MORE_MENU}, {.ownFrame = true}), x_(x), y_(y), owner_(owner)
{
    if (owner_)
        SetApp(owner_->GetApp());
}

CMoreMenuUIMgr::~CMoreMenuUIMgr() = default;

// The windows it opened end with it, the caption window while the host it
// tells still lives.
void CMoreMenuUIMgr::OnWindowEnd()
{
    // Cleared only while it still points at this menu, so a listener set by someone else is left
    // alone.
    CustomizedUIRecordMgr& recording = CustomizedUIRecordMgr::GetRecordMgr();
    if (recording.GetStateListener() == this)
        recording.SetStateListener(nullptr);
    captionWindow_.Drop();
    invitationWindow_.Drop();
    moreFeatures_.Drop();
}

bool CMoreMenuUIMgr::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    switch (message) {
    // Swallowed with result 0.
    case WM_INITMENU:
        result = 0;
        return true;
    // Any show or hide of the menu also hides the More features popup, so it never stands beside a
    // menu that moved or vanished.
    case WM_SHOWWINDOW:
        HideMoreFeatures();
        result = 0;
        return true;
    default:
        return false;
    }
}

void CMoreMenuUIMgr::OnLayoutBuilt()
{
    CustomizedUIRecordMgr::GetRecordMgr().SetStateListener(this);
    // If the layout lacks the list, no rows are added, GetRow finds nothing and every SetEnabled
    // below does nothing.
    menu_list_ = manager_.FindControlOf<DuiLib::CListUI>(L"menu_list");
    const bool english = IsEnglish(Language());
    for (const MenuRowText& row : kRows) {
        if (menu_list_)
            menu_list_->Add(MakeMenuRow(row, english, 25));
    }
    // Positioned before the row pointers are fetched; ShowMenuAt needs only the row count.
    ShowMenuAt(x_, y_);
    localRecord_ = GetRow(L"Local Record");
    cloudRecord_ = GetRow(L"Cloud Record");
    stopRecord_ = GetRow(L"Stop Record");
    stopCloudRecord_ = GetRow(L"Stop Cloud Record");
    // Only the stop rows start disabled; both start rows stay enabled until SetRecordingRows runs.
    SetEnabled(stopRecord_, false);
    SetEnabled(stopCloudRecord_, false);
}

DuiLib::CControlUI* CMoreMenuUIMgr::GetRow(const wchar_t* name) const
{
    for (int i = 0; menu_list_ && i < menu_list_->GetCount(); ++i) {
        if (menu_list_->GetItemAt(i)->GetName() == name)
            return menu_list_->GetItemAt(i);
    }
    return nullptr;
}

void CMoreMenuUIMgr::ShowMenuAt(int x, int y)
{
    x_ = x;
    y_ = y;
    width_ = kWidth;
    // Example: eight rows give 8 * 27 + 2 = 218, and the window top is set at y - 218, so the menu
    // grows upward from y.
    height_ = (menu_list_ ? menu_list_->GetCount() : 0) * kRowHeight + 2;
    // Before the window exists only the stored position and size change.
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, x, y - height_, width_, height_, SWP_SHOWWINDOW | SWP_NOZORDER);
}

void CMoreMenuUIMgr::HideMoreFeatures()
{
    // Hidden, not dropped, so the popup and its action dialog keep their state for the next
    // toggle.
    if (moreFeatures_.IsOpen())
        ShowWindow(moreFeatures_->GetHWND(), SW_HIDE);
}

void CMoreMenuUIMgr::RefreshCloseCaption()
{
    if (captionWindow_.IsOpen())
        captionWindow_->FillSenderList();
}

void CMoreMenuUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    // The sender's name is its English text, whatever language the row shows.
    if (msg.type == L"itemclick" && msg.sender)
        RunRow(msg.sender->GetName());
}

void CMoreMenuUIMgr::RunRow(const std::wstring& row)
{
    // Invite, CC and Camera Control always hide the menu, recording rows hide it only on success,
    // and an unknown name returns without hiding anything.
    bool close = true;
    if (row == L"Invite")
        ShowInvitation();
    else if (row == L"CC")
        ShowCaptionWindow();
    else if (row == L"Camera Control") {
        if (owner_)
            owner_->ToggleCameraControlWindow();
    } else if (row == L"More Features") {
        // Returns early so the menu stays up beside the popup it just toggled.
        ShowMoreFeatures();
        return;
    } else if (row == L"Local Record")
        close = StartLocalRecording();
    else if (row == L"Cloud Record")
        close = StartCloudRecording();
    else if (row == L"Stop Record")
        close = StopLocalRecording();
    else if (row == L"Stop Cloud Record")
        close = StopCloudRecording();
    else
        return;
    // A box of the row may have let in an SDK event that dropped the menu (the
    // waiting room, the meeting's end): its object stays until the click
    // returns, without its window.
    if (close && m_hWnd)
        ShowWindow(m_hWnd, SW_HIDE);
}

void CMoreMenuUIMgr::ShowInvitation()
{
    // An existing window is reused: its invitation info is refreshed before it is shown again.
    if (invitationWindow_.IsOpen()) {
        invitationWindow_->RefreshInvitationInfo();
        ShowWindow(invitationWindow_->GetHWND(), SW_SHOW);
        return;
    }
    // On failure the owner is told and nothing is kept; the next click tries to open it afresh.
    if (!invitationWindow_.Open(WindowFor<CInvitationUIMgr>(owner_ ? owner_->GetApp() : nullptr), m_hWnd, L"Invite",
                                kPopupWindowStyle, WS_EX_WINDOWEDGE)) {
        if (owner_)
            owner_->TellNotOpened();
        return;
    }
    invitationWindow_->SetWindowIconFromResource(IDI_TALVERO);
    invitationWindow_->RefreshInvitationInfo();
    ShowWindow(invitationWindow_->GetHWND(), SW_SHOW);
}

void CMoreMenuUIMgr::ShowCaptionWindow()
{
    if (captionWindow_.IsOpen()) {
        HWND window = captionWindow_->GetHWND();
        // A visible window is brought forward; a hidden one is shown only when the user may assign
        // others or holds the caption right, otherwise the message answers the click.
        if (IsWindowVisible(window)) {
            ShowWindow(window, SW_SHOW);
            SetForegroundWindow(window);
        } else if (captionWindow_->CanAssignOthers() || captionWindow_->HasCCPrivilege()) {
            ShowWindow(window, SW_SHOW);
        } else {
            ShowInMeetingMessage(IsEnglish(Language()) ? L"Closed captions open when the host lets you type them."
                                                       : L"主持人允许您输入字幕后，字幕窗口会打开。");
        }
        return;
    }
    if (!owner_)
        return;
    // Created without WS_VISIBLE so it appears only when the rights checked below allow; this
    // branch needs owner_, which the window is built with.
    if (!captionWindow_.Open([this] { return std::make_unique<CCloseCaptionUIMgr>(owner_); }, m_hWnd,
                             IsEnglish(Language()) ? L"Close Caption - in play" : L"字幕 - 进行中",
                             kPopupWindowStyle & ~WS_VISIBLE, WS_EX_WINDOWEDGE)) {
        owner_->TellNotOpened();
        return;
    }
    captionWindow_->SetWindowIconFromResource(IDI_TALVERO);
    const bool assignOthers = captionWindow_->CanAssignOthers();
    // The assign panel is hidden for users who cannot assign others, before the window is ever
    // shown.
    if (!assignOthers)
        captionWindow_->HideAssignPanel();
    if (assignOthers || captionWindow_->HasCCPrivilege()) {
        ShowWindow(captionWindow_->GetHWND(), SW_SHOW);
        return;
    }
    // The window opens by itself once the host gives the right; until then the click is answered.
    ShowInMeetingMessage(IsEnglish(Language()) ? L"Closed captions open when the host lets you type them."
                                               : L"主持人允许您输入字幕后，字幕窗口会打开。");
}

void CMoreMenuUIMgr::ShowMoreFeatures()
{
    // Placed 5 pixels right of the menu. Example: eight rows give height_ 218, so y = y_ + 200 -
    // 218 = y_ - 18.
    const int rows = menu_list_ ? menu_list_->GetCount() : 0;
    const int x = x_ + kWidth + 5;
    const int y = y_ + 25 * rows - height_;
    // An open popup toggles: visible means hide, hidden means place and show it at the newly
    // computed point.
    if (moreFeatures_.IsOpen()) {
        if (IsWindowVisible(moreFeatures_->GetHWND()))
            ShowWindow(moreFeatures_->GetHWND(), SW_HIDE);
        else
            moreFeatures_->SizeAndPlace(x, y);
        return;
    }
    if (!moreFeatures_.Open([&] { return std::make_unique<CMoreFeaturesUIMgr>(x, y, owner_); }, m_hWnd,
                            IsEnglish(Language()) ? L"More Features" : L"更多功能", kPopupWindowStyle,
                            WS_EX_WINDOWEDGE)) {
        if (owner_)
            owner_->TellNotOpened();
        return;
    }
    moreFeatures_->SetWindowIconFromResource(IDI_TALVERO);
}

// The rows switch only when the recording really started or stopped; a
// refusal of the SDK is told, and the menu stays open for another try.
bool CMoreMenuUIMgr::StartLocalRecording()
{
    const bool english = IsEnglish(Language());
    CustomizedUIRecordMgr& recording = CustomizedUIRecordMgr::GetRecordMgr();
    // The permission check runs before any attempt, so a refused user gets the apply-to-host
    // message rather than a failure.
    if (!recording.CanStartLocalRecording()) {
        ShowInMeetingMessage(english ? L"you can not start local recording, please apply to the host"
                                     : L"您现在不能开始本地录制，请向主持人申请。");
        return false;
    }
    INT64 now = Now();
    if (!recording.StartLocalRecording(now)) {
        ShowInMeetingMessage(english ? L"Local recording did not start." : L"本地录制未能开始。");
        return false;
    }
    // Only the local state flips; the cloud state is carried over unchanged.
    SetRecordingRows(true, cloudOn_);
    return true;
}

bool CMoreMenuUIMgr::StartCloudRecording()
{
    const bool english = IsEnglish(Language());
    CustomizedUIRecordMgr& recording = CustomizedUIRecordMgr::GetRecordMgr();
    if (!recording.CanStartCloudRecording()) {
        // The Chinese run's box has the Chinese product title as caption, as every other box.
        ShowInMeetingMessage(english ? L"you can not start could recording" : L"您现在不能开始云录制。",
                             english ? L"winsdk demo" : nullptr);
        return false;
    }
    if (!recording.StartCloudRecording()) {
        ShowInMeetingMessage(english ? L"Cloud recording did not start." : L"云录制未能开始。");
        return false;
    }
    // The local state is carried over unchanged.
    SetRecordingRows(localOn_, true);
    return true;
}

bool CMoreMenuUIMgr::StopLocalRecording()
{
    INT64 now = Now();
    if (!CustomizedUIRecordMgr::GetRecordMgr().StopLocalRecording(now)) {
        ShowInMeetingMessage(IsEnglish(Language()) ? L"Local recording did not stop." : L"本地录制未能停止。");
        return false;
    }
    SetRecordingRows(false, cloudOn_);
    return true;
}

bool CMoreMenuUIMgr::StopCloudRecording()
{
    if (!CustomizedUIRecordMgr::GetRecordMgr().StopCloudRecording()) {
        ShowInMeetingMessage(IsEnglish(Language()) ? L"Cloud recording did not stop." : L"云录制未能停止。");
        return false;
    }
    SetRecordingRows(localOn_, false);
    return true;
}

void CMoreMenuUIMgr::HandleRecordingOn(bool cloud, bool on)
{
    // Example: cloud true with on false gives SetRecordingRows(localOn_, false); cloud false with
    // on true gives SetRecordingRows(true, cloudOn_).
    SetRecordingRows(cloud ? localOn_ : on, cloud ? on : cloudOn_);
}

void CMoreMenuUIMgr::SetRecordingRows(bool localOn, bool cloudOn)
{
    localOn_ = localOn;
    cloudOn_ = cloudOn;
    // Example: local recording on, cloud off disables both start rows, enables Stop Record and
    // disables Stop Cloud Record.
    const bool idle = !localOn && !cloudOn;
    SetEnabled(localRecord_, idle);
    SetEnabled(cloudRecord_, idle);
    SetEnabled(stopRecord_, localOn);
    SetEnabled(stopCloudRecord_, cloudOn);
}
