/*
 * Builds and fills one list row that shows either a scheduled meeting or a participant, using
 * controls found by name in the row's layout. A meeting row only takes SetMeetingInfo. A
 * participant row needs AttachToParticipantWindow, which binds the controls, and then SetUserId,
 * which looks the participant up through the owner and fills in name, audio, video and hand. Each
 * update ends in FitUserNameWidth, which also runs whenever the row's OnSize fires, so the name
 * label narrows to leave its icons room.
 */
#include "common/PUserItemEx.h"

#include "common/ControlHelpers.h"

namespace {

// The room a name keeps free beside its icons.
constexpr int kNameReserve = 68;

// The pixel width the label's text needs in its own font and style, as the window's manager
// measures it.
int TextWidthOf(DuiLib::WindowUiManager& manager, DuiLib::CLabelUI& label)
{
    return manager.MeasureText(label.GetText(), label.GetFont(), label.GetTextStyle()).cx;
}

}  // namespace

std::unique_ptr<DuiLib::CControlUI> CPUserItemEx::CreateForTag(const wchar_t* tag)
{
    if (!tag || std::wstring_view(tag) != kTag)
        return nullptr;
    return std::make_unique<CPUserItemEx>();
}

CPUserItemEx::CPUserItemEx()
{
    SetFixedHeight(41);
}

CPUserItemEx::~CPUserItemEx()
{
    // Detached here so the resize handler, which captures this, cannot run on a deleted row.
    OnSize.Detach(this);
}

void CPUserItemEx::BindControls()
{
    const auto find = [this](const wchar_t* name) { return DuiLib::WindowUiManager::FindSubControlByName(this, name); };
    switch_to_edit_page_btn_ = find(L"switch_to_edit_page_btn");
    more_menu_btn_ = find(L"more_menu_btn");
    panel_userInfo_ = find(L"panel_userInfo");
    lb_userName_ = DuiLib::ControlAs<DuiLib::CLabelUI>(find(L"lb_userName"));
    lb_userNameHostInfo_ = DuiLib::ControlAs<DuiLib::CLabelUI>(find(L"lb_userNameHostInfo"));
    lb_videoStatus_ = find(L"lb_videoStatus");
    lb_audioStatus_ = find(L"lb_audioStatus");
    ctrl_bottom_line_ = find(L"ctrl_bottom_line");
    lb_raiseHand_ = find(L"lb_raiseHand");
    meeting_number_ = find(L"meeting_number");
    meeting_topic_ = find(L"meeting_topic");
    meeting_start_time_ = find(L"meeting_start_time");
    video_options_ = find(L"video_options");
    // Detached first so that a second BindControls replaces the resize handler instead of adding
    // one.
    OnSize.Detach(this);
    OnSize.Attach(this, [this](DuiLib::CControlUI&) { return FitUserNameWidth(); });
}

void CPUserItemEx::SetMeetingInfo(UINT64 meetingNumber, const std::wstring& startText, const std::wstring& topic,
                                  bool personal, const std::wstring& password)
{
    meetingNumber_ = meetingNumber;
    personal_ = personal;
    password_ = password;
    // The row is a control itself: its own SetText and SetVisible would hide the helpers.
    ::SetText(meeting_number_, std::to_wstring(meetingNumber));
    ::SetText(meeting_topic_, topic);
    ::SetText(meeting_start_time_, startText);
}

void CPUserItemEx::AttachToParticipantWindow(IParticipantRowOwner* owner)
{
    owner_ = owner;
    BindControls();
    // The layout keeps the participant's half hidden behind the meeting's.
    ::SetVisible(panel_userInfo_, true);
    ::SetVisible(video_options_, false);
}

void CPUserItemEx::SetUserId(unsigned int userId)
{
    userId_ = userId;
    if (!owner_)
        return;
    // A null record clears userInfo_, after which every update and the width fit do nothing until
    // a known id is set.
    userInfo_ = owner_->GetUserInfoByID(userId);
    if (!userInfo_)
        return;
    // Refresh does not redo the name, so it runs here, once per id.
    UpdateUserName();
    Refresh();
}

void CPUserItemEx::Refresh()
{
    if (!userInfo_)
        return;
    UpdateAudioStatus();
    UpdateVideoStatus();
    UpdateRaiseHand();
    FitUserNameWidth();
}

void CPUserItemEx::UpdateUserName()
{
    if (!userInfo_ || !lb_userName_ || !lb_userNameHostInfo_)
        return;
    const wchar_t* name = userInfo_->GetUserName();
    lb_userName_->SetText(name ? name : L"");
    if (userInfo_->IsHost()) {
        lb_userNameHostInfo_->SetText(L"(Host)");
        lb_userNameHostInfo_->SetVisible(true);
    } else {
        lb_userNameHostInfo_->SetVisible(false);
    }
    FitUserNameWidth();
}

void CPUserItemEx::UpdateAudioStatus()
{
    if (!userInfo_ || !lb_audioStatus_)
        return;
    const bool muted = userInfo_->IsAudioMuted();
    const wchar_t* image = nullptr;
    // Phone participants get the phone icons; the muted flag then picks one of each pair.
    if (userInfo_->IsTelephoneAudio())
        image = muted ? L"res='btn_mutePhone24x24.png' restype='RAZOZARO' "
                      : L"res='btn_unmutePhone24x24.png' restype='RAZOZARO' ";
    else
        image =
            muted ? L"res='icon_mute24x24.png' restype='RAZOZARO' " : L"res='icon_unmute24x24.png' restype='RAZOZARO' ";
    lb_audioStatus_->SetBkImage(image);
    lb_audioStatus_->SetVisible(true);
    FitUserNameWidth();
}

void CPUserItemEx::UpdateVideoStatus()
{
    if (!userInfo_ || !lb_videoStatus_)
        return;
    lb_videoStatus_->SetBkImage(userInfo_->IsVideoOn() ? L"res='btn_sendvideo24x24.png' restype='RAZOZARO' "
                                                       : L"res='btn_stopvideo24x24.png' restype='RAZOZARO' ");
    lb_videoStatus_->SetVisible(true);
    FitUserNameWidth();
}

void CPUserItemEx::UpdateRaiseHand()
{
    if (!userInfo_ || !lb_raiseHand_)
        return;
    // Unlike the audio and video icons, the hand label is hidden when no hand is raised.
    lb_raiseHand_->SetVisible(userInfo_->IsHandRaised());
}

bool CPUserItemEx::FitUserNameWidth()
{
    // Unbound controls, no participant, or a row not yet in a window's manager leave the width
    // unchanged.
    if (!lb_userName_ || !lb_userNameHostInfo_ || !lb_videoStatus_ || !lb_audioStatus_ || !userInfo_ || !m_manager)
        return false;
    const int rowWidth = GetWidth();
    const int nameWidth = TextWidthOf(*m_manager, *lb_userName_);
    int used = 0;
    if (lb_userNameHostInfo_->IsOwnVisible()) {
        const RECT padding = lb_userNameHostInfo_->GetTextPadding();
        used += padding.left + padding.right + TextWidthOf(*m_manager, *lb_userNameHostInfo_);
    }
    for (DuiLib::CControlUI* icon : {lb_audioStatus_, lb_videoStatus_}) {
        if (icon->IsOwnVisible())
            used += icon->GetPadding().left + icon->GetPadding().right + icon->GetFixedWidth();
    }
    // Example: in a row 300 wide, a visible host mark of 40 with padding 4 on each side uses 48,
    // and two 24-pixel icons with 2 on each side add 56. That leaves 300 - 104 - 68 = 128: a name
    // of 90 keeps 90, and one of 200 is cut to 128.
    const int available = rowWidth - used - kNameReserve;
    const int width = nameWidth < available ? nameWidth : available;
    // A fixed width of 0 would let the label take the rest of the row: a row
    // narrower than its icons leaves the name one pixel.
    const int fitted = width > 1 ? width : 1;
    if (lb_userName_->GetFixedWidth() != fitted)
        lb_userName_->SetFixedWidth(fitted);
    return false;
}
