/*
 * Runs the bottom toolbar's controls: once the layout is built it finds the buttons, labels them
 * in the current language, and turns clicks into requests. Audio and video go to the workflow it
 * owns, which answers through HandleButtonResult; the panel buttons go through the owning manager
 * to the application object, which is expected to set the shown flags before the label is read
 * back. All later label and icon changes pass through SetButtonState, keyed by button type.
 */
#include "meeting/ToolbarBottom.h"

#include <algorithm>

#include "common/UILanguage.h"
#include "meeting/InMeetingMessage.h"
#include "meeting/ToolbarBottomMgr.h"

using namespace ZOVIDER;

namespace {

constexpr int kIconSize = 30;

}  // namespace

ToolbarIconImages MakeToolbarIconImages(const wchar_t* file, int buttonWidth)
{
    // A button narrower than the icon is treated as the icon's width, so the offset never goes
    // negative.
    const int width = std::max(buttonWidth, kIconSize);
    const int x = (width - kIconSize) / 2;
    // The icon spans y 4 to 34; for an 80-wide button x is (80 - 30) / 2 = 25, giving
    // dest='25,4,55,34'.
    const std::wstring dest = L"dest='" + std::to_wstring(x) + L",4," + std::to_wstring(x + kIconSize) + L",34'";
    const std::wstring res = std::wstring(L"res='") + file + L"' restype='RAZOZARO' source='";
    // The strip holds the normal, hot and pushed looks in this order, as the
    // layout takes them.
    return {res + L"0,0,30,30' " + dest, res + L"30,0,60,30' " + dest, res + L"60,0,90,30' " + dest};
}

CToolbarBottom::CToolbarBottom(CToolbarBottomMgr* owner)
    : CProgramWindow({IDR_LAYOUT_TOOLBAR_BOTTOM, IDR_LAYOUT_TOOLBAR_BOTTOM}, {.ownFrame = false}), owner_(owner)
{
    // The sink is taken from the manager at construction; the manager also sets it again each time
    // it creates the toolbar.
    if (owner_)
        SetApp(owner_->GetButtonSink());
}

const wchar_t* CToolbarBottom::Text(const wchar_t* english, const wchar_t* chinese) const
{
    // The language is read on each call, so a label follows the language current when it is set.
    return IsEnglish(Language()) ? english : chinese;
}

void CToolbarBottom::OnLayoutBuilt()
{
    InitControls();
}

void CToolbarBottom::InitControls()
{
    RECT client{};
    // Without a client rectangle no control is looked up; the button pointers stay null and later
    // calls find no button and do nothing.
    if (!GetClientRect(m_hWnd, &client))
        return;
    // Under the meeting window's other children: it shares no place with them.
    SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    container_buttons_bottom_ui_ = manager_.FindControl(L"container_buttons_bottom_ui");
    btn_participant_ = manager_.FindControl(L"btn_participant");
    btn_audio_ = manager_.FindControl(L"btn_audio");
    btn_video_ = manager_.FindControl(L"btn_video");
    btn_thumbnailvideo_ = manager_.FindControl(L"btn_thumbnailvideo");
    btn_chat_ = manager_.FindControl(L"btn_chat");
    btn_share_ = manager_.FindControl(L"btn_share");
    btn_leavemeeting_ = manager_.FindControl(L"btn_leavemeeting");
    btn_more_ = manager_.FindControl(L"btn_more");
    const struct {
        DuiLib::CControlUI* button;
        const wchar_t* english;
        const wchar_t* chinese;
    } labels[] = {
        {btn_participant_, L"Show Participant", L"显示参会者"},
        {btn_thumbnailvideo_, L"Show Gallery", L"显示画廊"},
        {btn_audio_, L"Mute Audio", L"静音"},
        {btn_video_, L"Stop video", L"停止视频"},
        {btn_share_, L"Share", L"共享"},
        {btn_chat_, L"Show Chat", L"显示聊天"},
        {btn_more_, L"More", L"更多"},
    };
    for (const auto& label : labels) {
        if (label.button)
            label.button->SetText(Text(label.english, label.chinese));
    }
    // The leave label starts for the role held at this moment; the manager's RefreshLeaveButton
    // relabels it later.
    ShowLeaveOrEnd(owner_ && owner_->IsLocalUserHost());
    // Registered only after the buttons are found, so a workflow result can already find the
    // button it changes.
    workflow_.SetUIEvent(this);
}

void CToolbarBottom::ShowLeaveOrEnd(bool host)
{
    // The flag that the leave click passes on, so the action matches the label shown.
    endsMeeting_ = host;
    if (btn_leavemeeting_)
        btn_leavemeeting_->SetText(host ? Text(L"End Meeting", L"结束会议") : Text(L"Leave Meeting", L"离开会议"));
}

DuiLib::CControlUI* CToolbarBottom::ButtonOf(int type) const
{
    switch (type) {
    case ToolbarButton_Audio:
        return btn_audio_;
    case ToolbarButton_Video:
        return btn_video_;
    case ToolbarButton_Chat:
        return btn_chat_;
    case ToolbarButton_Participants:
        return btn_participant_;
    case ToolbarButton_Share:
        return btn_share_;
    case ToolbarButton_Leave:
        return btn_leavemeeting_;
    case ToolbarButton_Gallery:
        return btn_thumbnailvideo_;
    default:
        // Types without a button here, unknown values included, make SetButtonState and
        // HandleButtonResult return early.
        return nullptr;
    }
}

// The icon is centred in the button, which grows to its minimum width first.
void CToolbarBottom::SetIcon(DuiLib::CControlUI* button, const wchar_t* file)
{
    auto* images = DuiLib::ControlAs<DuiLib::CButtonUI>(button);
    if (!images)
        return;
    // E.g. fixed width 0 and minimum 60 give 60: the icon goes at x 15 and the button is fixed to
    // 60, so a later call computes the same offset.
    const int width = std::max({button->GetFixedWidth(), button->GetMinWidth(), kIconSize});
    const ToolbarIconImages icon = MakeToolbarIconImages(file, width);
    button->SetForeImage(icon.fore);
    images->SetHotForeImage(icon.hot);
    images->SetPushedForeImage(icon.pushed);
    button->SetFixedWidth(width);
}

void CToolbarBottom::SetButtonState(int type, int state)
{
    DuiLib::CControlUI* button = ButtonOf(type);
    if (!button)
        return;
    const bool toggled = state == ToolbarButtonState_Toggled;
    // Enable and Disable act only on the audio and video buttons and change no label; any state
    // other than these, Toggled and Normal is ignored.
    if (state == ToolbarButtonState_Enable || state == ToolbarButtonState_Disable) {
        if (type == ToolbarButton_Audio || type == ToolbarButton_Video)
            button->SetEnabled(state == ToolbarButtonState_Enable);
        return;
    }
    if (!toggled && state != ToolbarButtonState_Normal)
        return;
    switch (type) {
    case ToolbarButton_Audio:
        // For audio, Toggled means muted and for video it means stopped; each label offers the
        // opposite action.
        button->SetText(toggled ? Text(L"Unmute Audio", L"解除静音") : Text(L"Mute Audio", L"静音"));
        SetIcon(button, toggled ? L"toolbar_btn_unmute.png" : L"toolbar_btn_mute.png");
        break;
    case ToolbarButton_Video:
        button->SetText(toggled ? Text(L"Start Video", L"开启视频") : Text(L"Hide Video", L"停止视频"));
        SetIcon(button, toggled ? L"toolbar_btn_startVideo.png" : L"toolbar_btn_stopVideo.png");
        break;
    // Chat, participants, share and gallery change only their label, never their icon.
    case ToolbarButton_Chat:
        button->SetText(toggled ? Text(L"Hide Chat", L"隐藏聊天") : Text(L"Show Chat", L"显示聊天"));
        break;
    case ToolbarButton_Participants:
        button->SetText(toggled ? Text(L"Hide Participant", L"隐藏参会者") : Text(L"Show Participant", L"显示参会者"));
        break;
    case ToolbarButton_Share:
        button->SetText(toggled ? Text(L"Stop Share", L"停止共享") : Text(L"Share", L"共享"));
        break;
    case ToolbarButton_Gallery:
        button->SetText(toggled ? Text(L"Hide Gallery", L"隐藏画廊") : Text(L"Show Gallery", L"显示画廊"));
        break;
    default:
        break;
    }
}

namespace {

// What a refused switch of the own audio or video says; on is the state asked for.
std::wstring RefusedSwitchText(int buttonType, bool on, SDKResult result, UILanguage language)
{
    const bool english = IsEnglish(language);
    std::wstring text;
    if (buttonType == ToolbarButton_Audio)
        text = english ? (on ? L"Your microphone could not be unmuted" : L"Your microphone could not be muted")
                       : (on ? L"无法取消静音" : L"无法静音");
    else
        text = english ? (on ? L"Your video could not be started" : L"Your video could not be stopped")
                       : (on ? L"无法开启视频" : L"无法停止视频");
    const std::wstring code = std::to_wstring(result);
    // A refused unmute with result 2 reads "Your microphone could not be unmuted (error 2)." in
    // English.
    return english ? text + L" (error " + code + L")." : text + L"（错误 " + code + L"）。";
}

}  // namespace

// A refused switch leaves the button as it was, and the user learns why
// nothing changed.
void CToolbarBottom::HandleButtonResult(int buttonType, SDKResult result, bool on)
{
    if (!ButtonOf(buttonType))
        return;
    // A failure only re-enables the button and keeps its label and icon, as Enable sets no text; a
    // success maps on (unmuted, or video started) to Normal, whose labels offer to mute or stop,
    // and off to Toggled.
    if (result != SDKERR_SUCCESS) {
        SetButtonState(buttonType, ToolbarButtonState_Enable);
        ShowInMeetingMessage(RefusedSwitchText(buttonType, on, result, Language()));
    } else
        SetButtonState(buttonType, on ? ToolbarButtonState_Normal : ToolbarButtonState_Toggled);
}

void CToolbarBottom::SetChatShown(bool shown)
{
    // The flag is stored too, so the next chat click reads the state set here.
    chatShown_ = shown;
    SetButtonState(ToolbarButton_Chat, shown ? ToolbarButtonState_Toggled : ToolbarButtonState_Normal);
}

// The panel buttons ask the application object, whose answer sets the flag the
// label then follows.
void CToolbarBottom::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click")
        return;
    auto stateOf = [](bool shown) { return shown ? ToolbarButtonState_Toggled : ToolbarButtonState_Normal; };
    if (msg.sender == btn_audio_) {
        // The label changes only when the workflow reports back through HandleButtonResult.
        workflow_.ToggleLocalAudio();
    } else if (msg.sender == btn_video_) {
        workflow_.ToggleLocalVideo();
    } else if (msg.sender == btn_thumbnailvideo_) {
        if (owner_)
            owner_->ToggleGalleryStrip();
        // The flag read here is the one the application object sets through the manager during the
        // toggle; if it was not set, the label stays as it was.
        SetButtonState(ToolbarButton_Gallery, stateOf(galleryShown_));
    } else if (msg.sender == btn_participant_) {
        if (owner_)
            owner_->ToggleParticipantsWindow();
        SetButtonState(ToolbarButton_Participants, stateOf(participantsShown_));
    } else if (msg.sender == btn_chat_) {
        if (owner_)
            owner_->ToggleChatWindow();
        SetButtonState(ToolbarButton_Chat, stateOf(chatShown_));
    } else if (msg.sender == btn_share_) {
        if (owner_)
            owner_->ToggleShare();
        SetButtonState(ToolbarButton_Share, stateOf(sharing_));
    } else if (msg.sender == btn_leavemeeting_) {
        // Outside an active meeting the call reports success, so no message is shown.
        const SDKResult result = workflow_.LeaveOrEndMeeting(endsMeeting_);
        if (result != SDKERR_SUCCESS) {
            const std::wstring code = std::to_wstring(result);
            ShowInMeetingMessage(IsEnglish(Language()) ? L"The meeting could not be left (error " + code + L")."
                                                       : L"无法离开会议（错误 " + code + L"）。");
        }
    } else if (msg.sender == btn_more_ && owner_) {
        RECT window{};
        GetWindowRect(m_hWnd, &window);
        // The window's screen origin plus the button's client position puts the menu at the More
        // button's left edge and the toolbar's top edge, in screen coordinates.
        owner_->ShowMoreMenu(window.left + btn_more_->GetPos().left, window.top);
    }
}
