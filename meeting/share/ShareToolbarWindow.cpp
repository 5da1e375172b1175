/*
 * Runs the sharer's toolbar. Once the layout is built it keeps pointers to its buttons and its
 * participant combo, sets their texts by language, and hides itself at the screen's corner. Clicks
 * become remote-controller or share-controller calls on the SDK, and a failed call posts a notice
 * with the result code. When no participant is chosen, the window posts ShareNoticeMessage to
 * itself and shows the box from OnOwnMessage. The annotation bar lives in a WindowSlot that
 * ToggleAnnotateBar manages and OnWindowEnd drops.
 */
#include "meeting/share/ShareToolbarWindow.h"

#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/share/ShareNotices.h"
#include "meeting/SDKUserList.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

// Each entry holds a control name, its English text and its Chinese text; a name missing from the
// layout is skipped.
const CAnnotatePopupWindow::ControlText kTexts[] = {
    {L"text_title", L"Share Toolbar", L"共享工具栏"},
    {L"btn_annotate", L"Annotate", L"批注"},
    {L"btn_give_control_to", L"Give Control To", L"授予控制权给"},
    {L"btn_stop_remote_control", L"Revoke Remote Control", L"收回远程控制"},
    {L"btn_stop_share", L"Stop Share", L"停止共享"},
};

}  // namespace

ShareToolbarWindow::ShareToolbarWindow(CCustomizeInMeetingUIMgr* owner)
    : CProgramWindow({IDR_LAYOUT_SHARE_TOOLBAR, IDR_LAYOUT_SHARE_TOOLBAR}, {.ownFrame = true}), owner_(owner)
{
    if (owner_)
        SetApp(owner_->GetApp());
}

void ShareToolbarWindow::OnWindowEnd()
{
    // The annotation bar is dropped when the toolbar's window ends.
    annotateBar_.Drop();
}

void ShareToolbarWindow::OnLayoutBuilt()
{
    btn_stop_share_ = manager_.FindControl(L"btn_stop_share");
    btn_annotate_ = manager_.FindControl(L"btn_annotate");
    btn_give_control_to_ = manager_.FindControl(L"btn_give_control_to");
    btn_stop_remote_control_ = manager_.FindControl(L"btn_stop_remote_control");
    cmb_users_ = manager_.FindControlOf<DuiLib::CComboUI>(L"cmb_users");
    const bool english = IsEnglish(Language());
    for (const auto& text : kTexts) {
        if (DuiLib::CControlUI* control = manager_.FindControl(text.name))
            control->SetText(english ? text.english : text.chinese);
    }
    // At the screen's top-left corner, hidden until its creator shows it.
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

// Each item carries its participant's id: two participants of one name are two choices.
void ShareToolbarWindow::UpdateUserList()
{
    CSDKUserList* users = owner_ ? owner_->GetUserList() : nullptr;
    if (!users || !cmb_users_)
        return;
    // The current choice is read before RemoveAll clears the items it lives in.
    const unsigned int chosen = GetSelectedUserId();
    cmb_users_->RemoveAll();
    // Index 0 is used unless the earlier participant is found. For example, with the own user, A
    // (id 5) and B (id 9), and B chosen, the combo holds A and B and keep becomes 1.
    int keep = 0;
    for (int i = 0; i < users->GetCount(); ++i) {
        IUserInfo* user = users->GetItem(static_cast<unsigned int>(i));
        // Null entries and the own user are skipped, so combo indexes need not match user-list
        // indexes.
        if (!user || user->IsMySelf())
            continue;
        auto item = std::make_unique<DuiLib::CListLabelElementUI>();
        // A user without a name still gets a row, with an empty label.
        item->SetText(user->GetUserName() ? user->GetUserName() : L"");
        item->SetTag(user->GetUserId());
        cmb_users_->Add(std::move(item));
        if (user->GetUserId() == chosen)
            keep = cmb_users_->GetCount() - 1;
    }
    cmb_users_->SelectItem(keep, false, true);
}

unsigned int ShareToolbarWindow::GetSelectedUserId() const
{
    CSDKUserList* users = owner_ ? owner_->GetUserList() : nullptr;
    if (!users || !cmb_users_)
        return 0;
    DuiLib::CControlUI* item = cmb_users_->GetItemAt(cmb_users_->GetCurSel());
    const unsigned int id = item ? static_cast<unsigned int>(item->GetTag()) : 0;
    // A tag of 0, or an id no longer in the user list, counts as no choice, so control is never
    // offered to a participant who has left.
    return id != 0 && users->GetUserById(id) ? id : 0;
}

void ShareToolbarWindow::ToggleAnnotateBar()
{
    ::ToggleAnnotateBar(annotateBar_, m_hWnd, nullptr, app_);
}

void ShareToolbarWindow::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click")
        return;
    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    SDKResult result = SDKERR_SUCCESS;
    // The give-control notice is the default; the other failing branches set their own.
    ShareNotice failure = ShareNotice_GiveControlFailed;
    if (msg.sender == btn_give_control_to_) {
        const unsigned int user = GetSelectedUserId();
        if (user == 0) {
            // The notice is posted to this window and shown from OnOwnMessage, so its modal box
            // runs after this click has been handled.
            PostMessageW(m_hWnd, ShareNoticeMessage, ShareNotice_NoParticipant, 0);
            return;
        }
        IMeetingRemoteController* remote = sdk.GetMeetingRemoteController();
        result = remote ? remote->GiveControlTo(user) : SDKERR_HOST_OBJECT_MISSING;
    } else if (msg.sender == btn_stop_remote_control_) {
        // Whoever holds the control loses it, whoever the combo shows now.
        IMeetingRemoteController* remote = sdk.GetMeetingRemoteController();
        result = remote ? remote->RevokeControl() : SDKERR_HOST_OBJECT_MISSING;
        failure = ShareNotice_RevokeControlFailed;
    } else if (msg.sender == btn_stop_share_) {
        IMeetingService* meeting = sdk.GetMeetingService();
        IMeetingShareController* share = meeting ? meeting->GetShareController() : nullptr;
        result = share ? share->EndShare() : SDKERR_HOST_OBJECT_MISSING;
        failure = ShareNotice_StopShareFailed;
    } else if (msg.sender == btn_annotate_) {
        ToggleAnnotateBar();
    }
    // The annotate button, and any click from an unlisted control, leave result at success and
    // post nothing.
    if (result != SDKERR_SUCCESS)
        PostShareFailure(failure, Language(), result);
}

bool ShareToolbarWindow::OnOwnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    // Every handled message answers 0.
    result = 0;
    if (message == WM_CLOSE) {
        // Closing only hides the toolbar; returning true keeps the default handling from
        // destroying it.
        ShowWindow(m_hWnd, SW_HIDE);
        return true;
    }
    if (message == ShareNoticeMessage) {
        // wParam carries the ShareNotice posted by HandleNotification; the box shows no detail.
        ShowShareNotice(m_hWnd, static_cast<ShareNotice>(wParam), Language());
        return true;
    }
    return false;
}
