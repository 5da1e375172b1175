/*
 * Runs the custom feature page of the meeting window. Checkboxes write configuration or join
 * options, or send meeting-window commands, through workflow_. The position edits are checked
 * against the virtual desktop before a position is set or the floating window is moved. A click is
 * passed first to the sub-page tabs, then to the buttons and then to the boxes. FillControls
 * disables the controls of any SDK object the workflow lacks. Confirmed edit texts are kept in
 * CCustomSettingsMemory and filled back in the next time the page is filled.
 */
#include "settings/SDKFeatureCustomSettingsUIGroup.h"

#include <cwctype>

#include "common/ControlHelpers.h"

using namespace ZOVIDER;
using Config = IMeetingConfiguration;
using JoinConfig = IMeetingJoinConfiguration;
using WorkFlow = CSDKFeatureCustomSettingsWorkFlow;

namespace {

// The meeting ID field of the page holds at most this many characters.
constexpr int kMeetingIdMaxChars = 19;

// Both ends are inclusive: lowest and highest are themselves valid coordinates.
struct CoordinateRange {
    int lowest;
    int highest;
};

// The desktop of all screens: a window placed outside it could not be reached.
CoordinateRange HorizontalRange()
{
    // The virtual screen can begin left of or above the primary screen. For example,
    // SM_XVIRTUALSCREEN -1920 with a width of 3840 gives the range -1920 to 1919.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    return {left, left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1};
}

CoordinateRange VerticalRange()
{
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {top, top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1};
}

// left picks the word for the message; the range's two ends are printed as they are, so the user
// sees the same bounds that ParseCoordinate used.
std::wstring CoordinateError(bool left, CoordinateRange range, UILanguage language)
{
    const std::wstring lowest = std::to_wstring(range.lowest);
    const std::wstring highest = std::to_wstring(range.highest);
    if (IsEnglish(language))
        return std::wstring(L"The ") + (left ? L"left" : L"top") + L" coordinate must be a whole number from " +
               lowest + L" to " + highest + L".";
    return std::wstring(left ? L"左坐标" : L"上坐标") + L"必须是 " + lowest + L" 到 " + highest + L" 之间的整数。";
}

}  // namespace

// Accepts surrounding whitespace, one optional sign and decimal digits only. For example, " -25 "
// within -1920..1919 gives -25; "+", "", "1.5", "--5" and "12a" give nullopt.
std::optional<int> ParseCoordinate(const std::wstring& text, int lowest, int highest)
{
    size_t at = 0;
    size_t end = text.size();
    while (at < end && std::iswspace(text[at]))
        ++at;
    while (end > at && std::iswspace(text[end - 1]))
        --end;
    bool negative = false;
    // Only one sign is consumed; a second sign fails the digit test below.
    if (at < end && (text[at] == L'+' || text[at] == L'-'))
        negative = text[at++] == L'-';
    // A text that is blank, or only a sign, has no digits and is refused.
    if (at == end)
        return std::nullopt;
    long long value = 0;
    for (; at < end; ++at) {
        if (text[at] < L'0' || text[at] > L'9')
            return std::nullopt;
        value = value * 10 + (text[at] - L'0');
        // The cap is checked after every digit, so value stays below about 2.2e10 and value * 10
        // never overflows long long. A longer number is refused before the range test.
        if (value > 0x7FFFFFFFLL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // The bounds compare inclusively, so exactly lowest or highest is accepted.
    if (value < lowest || value > highest)
        return std::nullopt;
    return static_cast<int>(value);
}

// The two name lists pair by position: each tab button shows the panel at the same index.
CSDKFeatureCustomSettingsUIGroup::CSDKFeatureCustomSettingsUIGroup()
    : CSettingsPageGroup(L"panel_Feature_Custom_Settings", L"text_feature_custom_unavailable"),
      subPages_({L"panel_Feature_Meeting_Window", L"panel_Feature_Share", L"panel_Feature_Audio",
                 L"panel_Feature_Video", L"panel_Feature_Other_Functions"},
                {L"tabbtn_Feature_Meeting_Window", L"tabbtn_Feature_Share", L"tabbtn_Feature_Audio",
                 L"tabbtn_Feature_Video", L"tabbtn_Feature_Other_Functions"})
{
    // The boxes are only described here by control name; LookUpControls finds their controls
    // later.
    AddBoxes();
}

void CSDKFeatureCustomSettingsUIGroup::AddBoxes()
{
    // option and joinOption turn a member pointer of the configuration or join configuration into
    // the bool handler that a box calls with its new checked state.
    const auto option = [this](SDKResult (Config::*set)(bool)) {
        return [this, set](bool checked) { return workflow_.SetOption(set, checked); };
    };
    const auto joinOption = [this](SDKResult (JoinConfig::*set)(bool)) {
        return [this, set](bool checked) { return workflow_.SetJoinOption(set, checked); };
    };
    boxes_.Add({L"chk_double-click_switch_full_screen_mode", true, option(&Config::EnableDoubleClickFullScreen)});
    boxes_.Add({L"chk_grab_share_without_prompt", false, option(&Config::StartNewShareWithoutPrompt)});
    boxes_.Add({L"chk_share_IOS_device", false, option(&Config::AllowShareIosDevice)});
    boxes_.Add({L"chk_share_white_board", true, option(&Config::AllowShareWhiteboard)});
    boxes_.Add({L"chk_multi_share", true, option(&Config::ForbidMultiShare)});
    boxes_.Add({L"chk_remote_control_copy_and_paste", false, option(&Config::ForbidCopyPasteInRemoteControl)});
    boxes_.Add({L"chk_auto_adjust_speaker_volume", true, option(&Config::AutoAdjustSpeakerVolumeOnJoin)});
    boxes_.Add({L"chk_auto_adjust_mic_volume", true, option(&Config::AutoAdjustMicVolumeOnJoin)});
    boxes_.Add({L"chk_force_to_enable_video_when_join", false, joinOption(&JoinConfig::ForceVideoOnWhenJoin)});
    boxes_.Add({L"chk_force_to_turn_off_video_when_join", false, joinOption(&JoinConfig::ForceVideoOffWhenJoin)});
    // Boxes marked BoxTarget::MeetingCommand go to the meeting window through the workflow rather
    // than writing a configuration option.
    boxes_.Add({L"chk_participants_list", false, [this](bool show) { return workflow_.ShowParticipantsWindow(show); },
                BoxTarget::MeetingCommand});
    boxes_.Add({L"chk_chat_dialog", false, [this](bool show) { return workflow_.ShowChatDialog(show); },
                BoxTarget::MeetingCommand});
    boxes_.Add({L"chk_claim_host", true, option(&Config::AllowClaimHost)});
    // The switch box is enabled or disabled before the option is written, so it follows the click
    // at once; if the SDK refuses, RestoreValues puts the box back and syncs the switch again.
    boxes_.Add({L"chk_split_screen_ability", false, [this](bool allow) {
                    EnableSwitchSplitScreen(allow);
                    return workflow_.SetOption(&Config::AllowSplitScreen, allow);
                }});
    boxes_.Add({L"chk_switch_split_screen", false,
                [this](bool on) { return workflow_.AskMeetingWindow(&IMeetingUIController::SwitchSplitScreen, on); },
                BoxTarget::MeetingCommand});
    // The four full-screen boxes share WriteFullScreen: the first argument picks enter or exit,
    // the second picks which view this box stands for.
    boxes_.Add({L"chk_enter_full_screen_for_first_view", std::nullopt,
                [this](bool checked) { return WriteFullScreen(true, true, checked); }, BoxTarget::MeetingCommand});
    boxes_.Add({L"chk_enter_full_screen_for_second_view", std::nullopt,
                [this](bool checked) { return WriteFullScreen(true, false, checked); }, BoxTarget::MeetingCommand});
    boxes_.Add({L"chk_exit_full_screen_for_first_view", std::nullopt,
                [this](bool checked) { return WriteFullScreen(false, true, checked); }, BoxTarget::MeetingCommand});
    boxes_.Add({L"chk_exit_full_screen_for_second_view", std::nullopt,
                [this](bool checked) { return WriteFullScreen(false, false, checked); }, BoxTarget::MeetingCommand});
    boxes_.Add({L"chk_auto_end_other_meeting_when_start_meeting", false,
                joinOption(&JoinConfig::SetAutoEndOtherMeetingOnStart)});
}

// Either pointer is null when its control was not found; WriteFullScreen and FillControls both
// check for that.
std::pair<DuiLib::CCheckBoxUI*, DuiLib::CCheckBoxUI*> CSDKFeatureCustomSettingsUIGroup::FullScreenPair(bool enter) const
{
    if (enter)
        return {boxes_.Find(L"chk_enter_full_screen_for_first_view"),
                boxes_.Find(L"chk_enter_full_screen_for_second_view")};
    return {boxes_.Find(L"chk_exit_full_screen_for_first_view"), boxes_.Find(L"chk_exit_full_screen_for_second_view")};
}

SDKResult CSDKFeatureCustomSettingsUIGroup::WriteFullScreen(bool enter, bool firstView, bool checked)
{
    const auto [firstBox, secondBox] = FullScreenPair(enter);
    // A box without its partner is disabled: the command needs both views' states.
    if (!firstBox || !secondBox)
        return SDKERR_WRONG_USAGE;
    // The clicked box supplies its new state and its partner supplies its current one. For
    // example, checking the first enter box while the second is unchecked calls
    // EnterFullScreen(true, false).
    const bool firstState = firstView ? checked : firstBox->IsCheckBoxChecked();
    const bool secondState = firstView ? secondBox->IsCheckBoxChecked() : checked;
    return workflow_.AskMeetingWindow(enter ? &IMeetingUIController::EnterFullScreen
                                            : &IMeetingUIController::ExitFullScreen,
                                      firstState, secondState);
}

void CSDKFeatureCustomSettingsUIGroup::LookUpControls(DuiLib::WindowUiManager& manager)
{
    subPages_.LookUp(manager);
    // Each position group takes its controls by the names it holds itself, so the three groups
    // differ only in those names.
    for (PlaceEdits* edits : {&meetingWindow_, &sharingWindow_, &floatingWindow_}) {
        edits->left = manager.FindControlOf<DuiLib::CRichEditUI>(edits->leftName);
        edits->top = manager.FindControlOf<DuiLib::CRichEditUI>(edits->topName);
        edits->error = manager.FindControlOf<DuiLib::CLabelUI>(edits->errorName);
    }
    edit_set_meeting_ID_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_set_meeting_ID");
    edit_pre_set_email_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_pre_set_email");
    edit_pre_set_username_ = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_pre_set_username");
    btn_confirm_back_to_meeting_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_confirm_back_to_meeting");
    btn_confirm_meeting_window_pos_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_confirm_meeting_window_pos");
    btn_confirm_sharing_floating_video_window_pos_ =
        manager.FindControlOf<DuiLib::CButtonUI>(L"btn_confirm_sharing_floating_video_window_pos");
    btn_confirm_move_floating_video_window_pos_ =
        manager.FindControlOf<DuiLib::CButtonUI>(L"btn_confirm_move_floating_video_window_pos");
    btn_confirm_video_wall_mode_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_confirm_video_wall_mode");
    btn_current_speaker_mode_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_current_speaker_mode");
    btn_switch_to_previous_page_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_switch_to_previous_page");
    btn_switch_to_next_page_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_switch_to_next_page");
    btn_confirm_pre_set_information_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_confirm_pre_set_information");
    boxes_.LookUp(manager);
    // Find works only after boxes_.LookUp above has run, which is why these two come last.
    chk_split_screen_ability_ = boxes_.Find(L"chk_split_screen_ability");
    chk_switch_split_screen_ = boxes_.Find(L"chk_switch_split_screen");
}

// The split follows the SDK object each control needs: FillControls disables one group when the
// workflow lacks that object, and PageControls joins both groups.
std::vector<DuiLib::CControlUI*> CSDKFeatureCustomSettingsUIGroup::ControlsOf(MeetingObject object) const
{
    if (object == MeetingObject::Configuration)
        return {meetingWindow_.left, meetingWindow_.top,     btn_confirm_meeting_window_pos_,
                sharingWindow_.left, sharingWindow_.top,     btn_confirm_sharing_floating_video_window_pos_,
                edit_pre_set_email_, edit_pre_set_username_, btn_confirm_pre_set_information_};
    return {floatingWindow_.left,         floatingWindow_.top,          btn_confirm_move_floating_video_window_pos_,
            btn_confirm_back_to_meeting_, btn_confirm_video_wall_mode_, btn_current_speaker_mode_,
            btn_switch_to_previous_page_, btn_switch_to_next_page_};
}

std::vector<DuiLib::CControlUI*> CSDKFeatureCustomSettingsUIGroup::PageControls() const
{
    std::vector<DuiLib::CControlUI*> controls = ControlsOf(MeetingObject::Configuration);
    const std::vector<DuiLib::CControlUI*> commands = ControlsOf(MeetingObject::UIController);
    controls.insert(controls.end(), commands.begin(), commands.end());
    controls.push_back(edit_set_meeting_ID_);
    boxes_.AppendControls(controls);
    return controls;
}

const wchar_t* CSDKFeatureCustomSettingsUIGroup::UnavailableText() const
{
    return IsEnglish(Language())
               ? L"The SDK offers no options or commands of its meeting window now: this page cannot change them."
               : L"SDK 目前不提供其会议窗口的选项或命令：本页无法更改这些设置。";
}

void CSDKFeatureCustomSettingsUIGroup::FillControls()
{
    // The length limit is set even when the page is unavailable, before the early return.
    if (edit_set_meeting_ID_)
        edit_set_meeting_ID_->SetMaxChar(kMeetingIdMaxChars);
    // Without either SDK object the page is disabled whole and says so.
    if (!IsAvailable())
        return;
    boxes_.Fill();
    // Only the object the workflow lacks loses its controls; the other group stays usable.
    for (MeetingObject object : {MeetingObject::Configuration, MeetingObject::UIController}) {
        if (workflow_.Has(object))
            continue;
        for (DuiLib::CControlUI* control : ControlsOf(object)) {
            if (control)
                control->SetEnabled(false);
        }
    }
    if (const wchar_t* missing = MissingMeetingObjectText(workflow_, Language()))
        ShowNotice(missing);
    for (bool enter : {true, false}) {
        // Each box of a pair sends the other's state too: alone it cannot act.
        const auto [first, second] = FullScreenPair(enter);
        if (first && !second)
            first->SetEnabled(false);
        if (second && !first)
            second->SetEnabled(false);
    }
    // Runs after boxes_.Fill so the switch box follows the ability box's filled state.
    FollowSplitScreenAbility();
    for (DuiLib::CRichEditUI* edit :
         {meetingWindow_.left, meetingWindow_.top, sharingWindow_.left, sharingWindow_.top, floatingWindow_.left,
          floatingWindow_.top, edit_pre_set_email_, edit_pre_set_username_}) {
        if (!edit)
            continue;
        // Only texts stored by RememberTexts come back, looked up by the edit's control name, so
        // only confirmed entries reappear.
        if (auto kept = CCustomSettingsMemory::Get().Text(edit->GetName()))
            edit->SetText(*kept);
    }
}

void CSDKFeatureCustomSettingsUIGroup::RestoreValues()
{
    // Putting back a refused box can change the ability box, so the switch box is synced
    // afterwards.
    boxes_.PutBackRefused();
    FollowSplitScreenAbility();
}

void CSDKFeatureCustomSettingsUIGroup::FollowSplitScreenAbility()
{
    if (chk_split_screen_ability_)
        EnableSwitchSplitScreen(chk_split_screen_ability_->IsCheckBoxChecked());
}

void CSDKFeatureCustomSettingsUIGroup::EnableSwitchSplitScreen(bool enabled)
{
    // The switch is a command of the UI controller; whether it is offered follows the ability.
    if (chk_switch_split_screen_)
        chk_switch_split_screen_->SetEnabled(enabled && workflow_.Has(MeetingObject::UIController));
}

void CSDKFeatureCustomSettingsUIGroup::HandlePageNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click" || !msg.sender)
        return;
    // Tab clicks are handled even on an unavailable page so the user can move between sub-pages;
    // every other click stops there.
    if (subPages_.HandleClick(msg.sender) || !IsAvailable())
        return;
    if (HandleButton(msg.sender))
        return;
    // boxes_.HandleClick gives a result only for a click on one of its boxes; other senders give
    // none and nothing is reported.
    if (auto result = boxes_.HandleClick(msg.sender))
        Accepted(*result);
}

bool CSDKFeatureCustomSettingsUIGroup::HandleButton(const DuiLib::CControlUI* sender)
{
    // Each button maps to a single call; Accepted reports the SDK result, and its bool tells the
    // confirm methods whether to remember texts.
    if (sender == btn_confirm_back_to_meeting_)
        Accepted(workflow_.AskMeetingWindow(&IMeetingUIController::BackToMeeting));
    else if (sender == btn_confirm_meeting_window_pos_)
        ConfirmPlace(meetingWindow_, &WorkFlow::SetPrimaryWindowPosition);
    else if (sender == btn_confirm_sharing_floating_video_window_pos_)
        ConfirmPlace(sharingWindow_, &WorkFlow::SetFloatingVideoWindowPosition);
    else if (sender == btn_confirm_move_floating_video_window_pos_)
        ConfirmMove(floatingWindow_);
    else if (sender == btn_confirm_video_wall_mode_)
        Accepted(workflow_.AskMeetingWindow(&IMeetingUIController::ShowVideoWall));
    else if (sender == btn_current_speaker_mode_)
        Accepted(workflow_.AskMeetingWindow(&IMeetingUIController::ShowActiveSpeaker));
    else if (sender == btn_switch_to_previous_page_)
        Accepted(workflow_.AskMeetingWindow(&IMeetingUIController::TurnVideoWallPage, true));
    else if (sender == btn_switch_to_next_page_)
        Accepted(workflow_.AskMeetingWindow(&IMeetingUIController::TurnVideoWallPage, false));
    else if (sender == btn_confirm_pre_set_information_)
        ConfirmPresetInformation();
    else
        return false;
    // true tells HandlePageNotification the click was a button's, so the boxes are not asked.
    return true;
}

// Both edits are parsed, but only the first failure is reported, left before top. With both valid,
// the error label is cleared and hidden.
std::optional<POINT> CSDKFeatureCustomSettingsUIGroup::ReadPlace(PlaceEdits& edits)
{
    const CoordinateRange horizontal = HorizontalRange();
    const CoordinateRange vertical = VerticalRange();
    const std::optional<int> left = ParseCoordinate(TextOf(edits.left), horizontal.lowest, horizontal.highest);
    const std::optional<int> top = ParseCoordinate(TextOf(edits.top), vertical.lowest, vertical.highest);
    std::wstring error;
    if (!left)
        error = CoordinateError(true, horizontal, Language());
    else if (!top)
        error = CoordinateError(false, vertical, Language());
    if (edits.error) {
        edits.error->SetText(error);
        edits.error->SetVisible(!error.empty());
    }
    if (!error.empty())
        return std::nullopt;
    // Reached only when both parses succeeded, so dereferencing is valid here.
    return POINT{*left, *top};
}

// place is the workflow setter for either the meeting window or the sharing window, called through
// a member pointer with the parsed x and y.
void CSDKFeatureCustomSettingsUIGroup::ConfirmPlace(PlaceEdits& edits, SDKResult (WorkFlow::*place)(int, int))
{
    if (!edits.left || !edits.top)
        return;
    const std::optional<POINT> at = ReadPlace(edits);
    // Texts are remembered only when the SDK accepted the position, so FillControls later restores
    // values that were confirmed.
    if (at && Accepted((workflow_.*place)(at->x, at->y)))
        RememberTexts({edits.left, edits.top});
}

void CSDKFeatureCustomSettingsUIGroup::ConfirmMove(PlaceEdits& edits)
{
    if (!edits.left || !edits.top)
        return;
    const std::optional<POINT> at = ReadPlace(edits);
    // The floating window is moved by a UI controller command, not by a configuration setter, so
    // this group follows the UIController object.
    if (at && Accepted(workflow_.AskMeetingWindow(&IMeetingUIController::MoveFloatingVideoWindow, at->x, at->y)))
        RememberTexts({edits.left, edits.top});
}

void CSDKFeatureCustomSettingsUIGroup::ConfirmPresetInformation()
{
    if (!edit_pre_set_email_ || !edit_pre_set_username_)
        return;
    // The texts are held in locals so their c_str pointers stay valid for the whole call.
    const std::wstring email = edit_pre_set_email_->GetText();
    const std::wstring userName = edit_pre_set_username_->GetText();
    if (Accepted(workflow_.PresetEmailAndUserName(email.c_str(), userName.c_str())))
        RememberTexts({edit_pre_set_email_, edit_pre_set_username_});
}

// Each edit must be non-null; every caller checks its edits before calling.
void CSDKFeatureCustomSettingsUIGroup::RememberTexts(std::initializer_list<DuiLib::CRichEditUI*> edits)
{
    for (DuiLib::CRichEditUI* edit : edits)
        CCustomSettingsMemory::Get().RememberText(edit->GetName(), edit->GetText());
}
