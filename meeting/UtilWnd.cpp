/*
 * Runs one chosen action on one chosen participant, and while open, shows a notice for each
 * participant's video change. BuildControls makes the controls in code, since the layout resource
 * id is 0, and fills the combo with one row per user-list entry. Each row's tag holds that user's
 * id. SetActionType sets the action and widens the dialog for a rename. The OK click goes through
 * RunAction, which checks the chosen id against the user list, to RunOn, which calls the matching
 * CMoreFeaturesWorkFlow request. Showing or hiding the window subscribes to or drops the video
 * events, and closing only hides it.
 */
#include "meeting/UtilWnd.h"

#include <cwchar>

#include "common/StringHelpers.h"
#include "common/WindowUtils.h"
#include "meeting/InMeetingMessage.h"
#include "meeting/SDKUserList.h"
#include "sdk/SDKInterfaceWrap.h"
#include "sdk/SDKLastErrorHelper.h"

using namespace ZOVIDER;

namespace {

// The cap BoundedText puts on the text VideoStatusText builds, which the header states as its
// limit.
constexpr size_t kMaxVideoStatusText = 259;

}  // namespace

// The layout pair is zero and the window draws no frame of its own; the controls come from
// BuildControls once the layout is built.
CUtilWnd::CUtilWnd(IInMeetingPanelHost* owner) : CProgramWindow({0, 0}, {.ownFrame = false}), owner_(owner)
{
    // Without an owner, no app is set, and every user-list lookup later gets null and does
    // nothing.
    if (owner_)
        SetApp(owner_->GetApp());
}

// The dialog leaves the video pool with its window: the pool never calls a
// dialog that is gone.
void CUtilWnd::OnWindowEnd()
{
    HearVideo(false);
}

// Only the dialog the user has open tells of the video: a closed one would
// pop a box for every participant's video change.
void CUtilWnd::HearVideo(bool hear)
{
    // A second show, or a hide while not subscribed, changes nothing, so the pool never holds this
    // dialog twice.
    if (hear == videoEvents_.IsActive())
        return;
    if (hear)
        videoEvents_ = SDKInterfaceWrap::GetInst().Subscribe<IMeetingVideoCtrlEvent>(this);
    else
        videoEvents_.Reset();
}

void CUtilWnd::OnLayoutBuilt()
{
    // The controls must exist before the window is sized, and FillUserCombo inside BuildControls
    // needs combo_ already set.
    BuildControls();
    PlaceWindow(kNarrowWidth);
}

void CUtilWnd::BuildControls()
{
    auto root = std::make_unique<DuiLib::CHorizontalLayoutUI>();
    // The root starts narrow because action_ starts as None; SetActionType widens it for a rename.
    root->SetFixedWidth(kNarrowWidth);
    root->SetFixedHeight(kHeight);
    root->SetBkColor(0xFFFFFFFF);
    root->SetAttribute(L"inset", L"20,10,20,10");
    root->SetAttribute(L"childpadding", L"50");

    auto combo = std::make_unique<DuiLib::CComboUI>();
    combo->SetAttribute(L"bkcolor", L"#FFEAECEE");
    combo->SetAttribute(L"bordersize", L"1");
    combo->SetAttribute(L"bordercolor", L"#FFC0C0C0");
    combo->SetAttribute(L"itemhotbkcolor", L"#FFE9F5FF");
    combo->SetAttribute(L"textpadding", L"6,0,0,0");
    combo->SetFixedWidth(120);
    combo->SetFixedHeight(25);
    // The raw pointers to the controls the root now owns are kept for later lookups and for sender
    // comparisons on clicks.
    combo_ = root->Add(std::move(combo));

    auto panel = std::make_unique<DuiLib::CHorizontalLayoutUI>();
    panel->SetFixedWidth(200);
    panel->SetFixedHeight(kHeight);
    panel->SetBkColor(0xFFFFFFFF);
    auto label = std::make_unique<DuiLib::CLabelUI>();
    label->SetText(IsEnglish(Language()) ? L"Change to: " : L"改为：");
    label->SetFixedWidth(80);
    label->SetFixedHeight(20);
    rename_label_ = panel->Add(std::move(label));
    auto edit = std::make_unique<DuiLib::CRichEditUI>();
    edit->SetFixedWidth(120);
    edit->SetFixedHeight(20);
    edit->SetAttribute(L"bordersize", L"1");
    edit->SetAttribute(L"bordercolor", L"#FFC0C0C0");
    rename_edit_ = panel->Add(std::move(edit));
    // The rename panel stays hidden until SetActionType picks ChangeUserName.
    panel->SetVisible(false);
    rename_panel_ = root->Add(std::move(panel));

    auto ok = std::make_unique<DuiLib::CButtonUI>();
    ok->SetName(L"btn_ok");
    ok->SetText(IsEnglish(Language()) ? L"OK" : L"确定");
    ok->SetAttribute(L"bkcolor", L"#ff5274ff");
    ok->SetAttribute(L"textcolor", L"#FFFFFFFF");
    ok->SetFixedWidth(50);
    ok->SetFixedHeight(25);
    ok_button_ = root->Add(std::move(ok));

    // The raw pointer is taken before ownership moves to the manager, so SetActionType can resize
    // the root later.
    root_ = root.get();
    manager_.AttachRootControl(std::move(root));
    FillUserCombo();
}

void CUtilWnd::PlaceWindow(int clientWidth)
{
    CentreWindowForClientSize(m_hWnd, clientWidth, kHeight);
}

bool CUtilWnd::OnOwnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (message == WM_WINDOWPOSCHANGED) {
        // Only the show and hide bits matter; a move or resize alone leaves the subscription as it
        // is.
        const UINT flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
        if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
            HearVideo((flags & SWP_SHOWWINDOW) != 0);
        // Returning false lets the default handling of the position change go on.
        return false;
    }
    if (message == WM_CLOSE) {
        // Closing only hides the dialog, so its controls and chosen action stay for the next time
        // it is shown.
        ShowWindow(m_hWnd, SW_HIDE);
        result = 1;
        return true;
    }
    return false;
}

void CUtilWnd::SetActionType(ParticipantActionCode action)
{
    const bool wasRename = action_ == ParticipantAction_ChangeUserName;
    const bool isRename = action == ParticipantAction_ChangeUserName;
    // The width changes only when the rename state flips. For example, going from MuteAudio to
    // ChangeUserName moves from 260 to 510 and shows the panel, while going from MuteAudio to
    // ExpelUser keeps 260.
    if (isRename != wasRename && root_) {
        const int width = isRename ? kWideWidth : kNarrowWidth;
        root_->SetFixedWidth(width);
        if (rename_panel_)
            rename_panel_->SetVisible(isRename);
        // Before the window exists, only the layout width changes; PlaceWindow sizes the window
        // later.
        if (m_hWnd)
            ResizeClientArea(width, kHeight);
    }
    action_ = action;
}

void CUtilWnd::FillUserCombo()
{
    if (!combo_)
        return;
    // The combo is rebuilt from scratch, so users who left drop out and users who joined appear.
    combo_->RemoveAll();
    CSDKUserList* store = owner_ ? owner_->GetUserList() : nullptr;
    for (int i = 0; store && i < store->GetCount(); ++i) {
        IUserInfo* user = store->GetItem(static_cast<unsigned int>(i));
        if (!user)
            continue;
        auto row = std::make_unique<DuiLib::CListLabelElementUI>();
        // A user with no name gets an empty row, but its tag still carries the id RunAction acts
        // on.
        row->SetText(user->GetUserName() ? user->GetUserName() : L"");
        // The tag is what SelectUser and RunAction match on, so two users with the same name stay
        // apart.
        row->SetTag(user->GetUserId());
        combo_->Add(std::move(row));
    }
    combo_->SelectItem(0, false, true);
}

bool CUtilWnd::SelectUser(unsigned int userId)
{
    for (int i = 0; combo_ && i < combo_->GetCount(); ++i) {
        if (combo_->GetItemAt(i)->GetTag() == userId) {
            combo_->SelectItem(i, false, true);
            // Reports whether the selection actually took, not merely that a matching row exists.
            return combo_->GetCurSel() == i;
        }
    }
    return false;
}

void CUtilWnd::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type == L"click" && msg.sender && msg.sender == ok_button_)
        RunAction();
}

SDKResult CUtilWnd::RunOn(unsigned int userId, bool& skipped)
{
    // skipped is true when nothing was sent to the SDK or the SDK refused: the caller then shows
    // no last error, since its own box has already spoken or there is nothing to tell.
    skipped = false;
    switch (action_) {
    case ParticipantAction_StopAttendeeVideo:
        return workflow_.StopAttendeeVideo(userId);
    case ParticipantAction_StartAttendeeVideo:
        return workflow_.AskAttendeeStartVideo(userId);
    case ParticipantAction_MuteAudio:
        return workflow_.MuteAudio(userId, true);
    case ParticipantAction_UnMuteAudio:
        return workflow_.UnMuteAudio(userId);
    case ParticipantAction_ExpelUser:
        return workflow_.ExpelUser(userId);
    case ParticipantAction_MakeHost:
        return workflow_.MakeHost(userId);
    // ReclaimHost ignores the chosen user; its notAllowed result turns into a box rather than an
    // SDK error.
    case ParticipantAction_ReclaimHost: {
        bool notAllowed = false;
        const SDKResult result = workflow_.ReclaimHost(notAllowed);
        if (notAllowed) {
            skipped = true;
            ShowInMeetingMessage(IsEnglish(Language()) ? L"You cannot reclaim the host role now."
                                                       : L"您现在不能收回主持人。");
        }
        return result;
    }
    case ParticipantAction_AssignCoHost:
        return workflow_.AssignCoHost(userId);
    case ParticipantAction_RevokeCoHost:
        return workflow_.RevokeCoHost(userId);
    case ParticipantAction_LowerHand:
        return workflow_.LowerHand(userId);
    case ParticipantAction_ChangeUserName: {
        const std::wstring name = rename_edit_ ? rename_edit_->GetText() : std::wstring();
        // An empty name sends nothing; RunAction then keeps the dialog open so the user can type
        // one.
        if (name.empty()) {
            skipped = true;
            ShowInMeetingMessage(IsEnglish(Language()) ? L"Please input your name." : L"请输入名字。");
            return SDKERR_SUCCESS;
        }
        return workflow_.ChangeUserName(userId, name.c_str(), false);
    }
    default:
        skipped = true;
        return SDKERR_SUCCESS;
    }
}

// The chosen row's user id, not its name: the participant meant is the one acted on.
// A box of the action may let in an SDK event that drops the dialog (the waiting
// room, the meeting's end): its object stays until the click returns, without
// its window.
void CUtilWnd::RunAction()
{
    // With no rows, no row is chosen and the id stays 0, so the action is not run and the dialog
    // just hides.
    DuiLib::CControlUI* chosen = combo_ ? combo_->GetItemAt(combo_->GetCurSel()) : nullptr;
    CSDKUserList* store = owner_ ? owner_->GetUserList() : nullptr;
    const unsigned int userId = chosen ? static_cast<unsigned int>(chosen->GetTag()) : 0;
    // The id must still be in the user list, so a participant who left since the combo was filled
    // is not acted on.
    if (chosen && store && store->GetUserById(userId)) {
        bool skipped = false;
        const SDKResult result = RunOn(userId, skipped);
        if (!skipped && result != SDKERR_SUCCESS)
            ShowSdkLastError();
        // Only an empty rename keeps the dialog on screen; every other outcome, including an SDK
        // failure, hides it.
        if (skipped && action_ == ParticipantAction_ChangeUserName)
            return;
    }
    // m_hWnd is checked because a box shown by the action can let the window be destroyed while
    // this object lives on.
    if (m_hWnd)
        ShowWindow(m_hWnd, SW_HIDE);
}

std::wstring CUtilWnd::VideoStatusText(const wchar_t* userName, unsigned int userId, VideoStatus status,
                                       UILanguage language)
{
    const bool english = IsEnglish(language);
    // The name is passed through IsolatedText before it is joined into the text; a null name
    // becomes empty.
    const std::wstring name = IsolatedText(userName ? userName : L"");
    const std::wstring id = std::to_wstring(userId);
    std::wstring text;
    // Only the on text carries the name; the off text gives the id alone.
    if (status == VIDEO_STATUS_ON)
        text = english ? L"user name: " + name + L"    user id: " + id + L"    video status: VIDEO_ON"
                       : L"用户名：" + name + L"    用户 ID：" + id + L"    视频状态：已开启";
    else
        text =
            english ? L"user id: " + id + L"    video status: VIDEO_OFF" : L"用户 ID：" + id + L"    视频状态：已关闭";
    return BoundedText(text, kMaxVideoStatusText);
}

void CUtilWnd::OnUserVideoStatusChanged(unsigned int userId, VideoStatus status)
{
    // A repeat of the last user's last status is dropped. For example, user 5 ON then user 5 ON
    // again shows one box, but user 5 ON then user 6 ON shows two.
    if (static_cast<int>(status) == lastVideoStatus_ && userId == lastVideoUser_)
        return;
    lastVideoStatus_ = static_cast<int>(status);
    lastVideoUser_ = userId;
    CSDKUserList* store = owner_ ? owner_->GetUserList() : nullptr;
    IUserInfo* user = store ? store->GetUserById(userId) : nullptr;
    // A user missing from the list still gets a notice, with an empty name.
    PostInMeetingNotice(VideoStatusText(user ? user->GetUserName() : nullptr, userId, status, Language()), nullptr,
                        InMeetingNotice_VideoStatus, userId);
}

// The request stays the SDK's until it is answered or its meeting ends; the
// question goes with the meeting, so an answer never reaches a request of a
// meeting that is over.
void CUtilWnd::HandleStartVideoRequest(IVideoStartRequest* request, UILanguage language)
{
    // Nothing is asked for a null request, so the SDK gets neither accept nor decline from here.
    if (!request)
        return;
    const bool english = IsEnglish(language);
    // The answer comes later, through the lambda, which keeps only the request pointer and the
    // language choice.
    PostInMeetingQuestion(english ? L"The host asks you to start your video. Start it now?"
                                  : L"主持人请您开启视频。现在开启吗？",
                          ProductTitle(UILanguage_Chinese), InMeetingNotice_VideoRequest, request->GetSenderId(),
                          [request, english](bool yes) {
                              // A No declines outright and shows no message.
                              if (!yes) {
                                  request->Decline();
                                  return;
                              }
                              // A Yes shows one message either way: the acceptance, or the SDK's
                              // formatted last error when Accept fails.
                              if (request->Accept() == SDKERR_SUCCESS)
                                  PostInMeetingMessage(english ? L"Host request you start video and you accept."
                                                               : L"您已接受主持人的请求，视频已开启。",
                                                       nullptr, InMeetingNotice_VideoRequestAnswered);
                              else
                                  PostInMeetingMessage(CSDKLastErrorHelper::GetInstance().FormatLastError(), nullptr,
                                                       InMeetingNotice_VideoRequestAnswered);
                          });
}
