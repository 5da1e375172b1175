/*
 * Builds a menu window of participant commands. It shows the host rows only while the own user is
 * host, and the common rows always. A clicked row is found by its English text. Rows with a
 * participant action open one shared action dialog, and the rest run at once through workflow_.
 * While the window is up it listens to participant events and rebuilds its rows on host and
 * co-host changes.
 */
#include "meeting/MoreFeaturesUIMgr.h"

#include "meeting/InMeetingMessage.h"
#include "meeting/MoreMenuRows.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

struct FeatureRow {
    MenuRowText text;
    ParticipantActionCode action;  // ParticipantAction_None: the row acts at once
};

const FeatureRow kHostRows[] = {
    {{L"Mute On Entry", L"入会时静音"}, ParticipantAction_None},
    {{L"Mute All", L"全体静音"}, ParticipantAction_None},
    {{L"Unmute All", L"全体解除静音"}, ParticipantAction_None},
    {{L"Stop Attendee Video", L"关闭参会者视频"}, ParticipantAction_StopAttendeeVideo},
    {{L"Start Attendee Video", L"请参会者开启视频"}, ParticipantAction_StartAttendeeVideo},
    {{L"Mute Audio", L"静音"}, ParticipantAction_MuteAudio},
    {{L"UnMute Audio", L"解除静音"}, ParticipantAction_UnMuteAudio},
    {{L"Expel User", L"移出会议"}, ParticipantAction_ExpelUser},
    {{L"Assign CoHost", L"设为联席主持人"}, ParticipantAction_AssignCoHost},
    {{L"Revoke CoHost", L"撤销联席主持人"}, ParticipantAction_RevokeCoHost},
    {{L"Lower All Hands", L"全部放下手"}, ParticipantAction_None},
    {{L"Lower Hand", L"放下手"}, ParticipantAction_LowerHand},
    {{L"Change User Name", L"改名"}, ParticipantAction_ChangeUserName},
};

const FeatureRow kEveryoneRows[] = {
    {{L"Make Host", L"设为主持人"}, ParticipantAction_MakeHost},
    {{L"Reclaim Host", L"收回主持人"}, ParticipantAction_ReclaimHost},
    {{L"Raise Hand", L"举手"}, ParticipantAction_None},
};

// Matches a clicked control's name against each row's English text, searching the host rows first,
// so the first match wins.
const FeatureRow* FindRow(const std::wstring& name)
{
    for (const FeatureRow& row : kHostRows)
        if (name == row.text.english)
            return &row;
    for (const FeatureRow& row : kEveryoneRows)
        if (name == row.text.english)
            return &row;
    return nullptr;
}

bool OwnUserIsHost()
{
    IMeetingParticipantsController* participants = SDKInterfaceWrap::GetInst().GetMeetingParticipantsController();
    // Returns false when the controller or the user info is missing, so such a user sees only the
    // common rows.
    IUserInfo* own = participants ? participants->GetUserInfo(0) : nullptr;
    return own && own->IsHost();
}

}  // namespace

CMoreFeaturesUIMgr::CMoreFeaturesUIMgr(int x, int y, IInMeetingPanelHost* owner)
    : CProgramWindow({IDR_LAYOUT_MORE_MENU, IDR_LAYOUT_MORE_MENU}, {.ownFrame = true}), x_(x), y_(y), owner_(owner)
{
    if (owner_)
        SetApp(owner_->GetApp());
}

// The participants' events are heard while the window is up.
void CMoreFeaturesUIMgr::OnWindowEnd()
{
    // Ends the participant subscription and closes the action dialog along with the menu window.
    participantsEvents_.Reset();
    actionDialog_.Drop();
}

bool CMoreFeaturesUIMgr::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    if (message == WM_INITMENU) {
        result = 0;
        return true;
    }
    return false;
}

void CMoreFeaturesUIMgr::OnLayoutBuilt()
{
    // Subscribing here ties the events to the window's life. The list must be found before
    // FillItems, and SizeAndPlace counts the rows after they are added.
    participantsEvents_ = SDKInterfaceWrap::GetInst().Subscribe<IMeetingParticipantsCtrlEvent>(this);
    menu_list_ = manager_.FindControlOf<DuiLib::CListUI>(L"menu_list");
    FillItems();
    SizeAndPlace(x_, y_);
}

void CMoreFeaturesUIMgr::FillItems()
{
    if (!menu_list_)
        return;
    const bool english = IsEnglish(Language());
    // A host gets the 13 host rows followed by the 3 common rows, 16 in all; anyone else gets 3.
    if (OwnUserIsHost()) {
        for (const FeatureRow& row : kHostRows)
            menu_list_->Add(MakeMenuRow(row.text, english, 20));
    }
    for (const FeatureRow& row : kEveryoneRows)
        menu_list_->Add(MakeMenuRow(row.text, english, 20));
    if (m_hWnd)
        UpdateWindow(m_hWnd);
}

void CMoreFeaturesUIMgr::SizeAndPlace(int x, int y)
{
    x_ = x;
    y_ = y;
    const int rows = menu_list_ ? menu_list_->GetCount() : 0;
    // The window grows upward from y: with 3 rows its top is y - (3 * kRowHeight + 2).
    // SWP_SHOWWINDOW shows it on every call.
    const int height = rows * kRowHeight + 2;
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, x, y - height, kWidth, height, SWP_SHOWWINDOW | SWP_NOZORDER);
}

void CMoreFeaturesUIMgr::RebuildRows()
{
    if (menu_list_)
        menu_list_->RemoveAll();
    FillItems();
    // Visibility is read before SizeAndPlace because that call shows the window, and a menu that
    // was hidden is hidden again.
    const bool shown = m_hWnd && IsWindowVisible(m_hWnd);
    SizeAndPlace(x_, y_);
    if (m_hWnd && !shown)
        ShowWindow(m_hWnd, SW_HIDE);
    if (m_hWnd)
        SendMessageW(m_hWnd, WM_PAINT, 0, 0);
    if (owner_)
        owner_->RefreshParticipants();
}

void CMoreFeaturesUIMgr::OnHostChanged(unsigned int)
{
    // FillItems checks again whether the own user is host, so the host rows appear or go.
    RebuildRows();
}

void CMoreFeaturesUIMgr::OnCoHostChanged(unsigned int, bool)
{
    RebuildRows();
}

void CMoreFeaturesUIMgr::OnHandStateChanged(unsigned int, bool)
{
    if (owner_)
        owner_->RefreshParticipants();
}

void CMoreFeaturesUIMgr::OnUserNameChanged(unsigned int, const wchar_t*)
{
    if (owner_)
        owner_->RefreshParticipants();
}

void CMoreFeaturesUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type == L"itemclick" && msg.sender)
        RunRow(msg.sender->GetName());
}

// Everybody's audio answers its result like every other action: a success shows nothing.
void CMoreFeaturesUIMgr::RunRow(const std::wstring& name)
{
    const FeatureRow* row = FindRow(name);
    if (!row)
        return;
    // A row with a participant action opens the dialog, titled in the display language, instead of
    // acting.
    if (row->action != ParticipantAction_None) {
        OpenActionDialog(IsEnglish(Language()) ? row->text.english : row->text.chinese, row->action);
        return;
    }
    SDKResult result = SDKERR_SUCCESS;
    if (name == L"Mute All") {
        // Mute All and Unmute All need an owner; without one the click does nothing and shows no
        // error.
        if (!owner_)
            return;
        result = workflow_.MuteAll();
    } else if (name == L"Unmute All") {
        if (!owner_)
            return;
        result = workflow_.UnmuteAll();
    } else if (name == L"Mute On Entry") {
        result = workflow_.SetMuteOnEntry(true);
    } else if (name == L"Lower All Hands") {
        result = workflow_.LowerAllHands();
    } else if (name == L"Raise Hand") {
        result = workflow_.RaiseHand();
    }
    // Only a failure shows anything: the SDK's own account of its last error.
    if (result != SDKERR_SUCCESS)
        ShowSdkLastError();
}

void CMoreFeaturesUIMgr::OpenActionDialog(const std::wstring& title, ParticipantActionCode action)
{
    if (actionDialog_.IsOpen()) {
        ShowWindow(actionDialog_->GetHWND(), SW_SHOW);
    } else {
        // Made with this menu window as its parent; if that fails, the user is told and nothing
        // else is set.
        if (!actionDialog_.Open([this] { return std::make_unique<CUtilWnd>(owner_); }, m_hWnd, L"", kPopupWindowStyle,
                                WS_EX_WINDOWEDGE)) {
            ShowInMeetingMessage(IsEnglish(Language()) ? L"The action window could not be opened."
                                                       : L"无法打开操作窗口。");
            return;
        }
        actionDialog_->SetWindowIconFromResource(IDI_TALVERO);
    }
    // Title, action and user list are set on every call, so a reused dialog switches to the newly
    // chosen action with a fresh list of users.
    SetWindowTextW(actionDialog_->GetHWND(), title.c_str());
    actionDialog_->SetActionType(action);
    actionDialog_->FillUserCombo();
}
