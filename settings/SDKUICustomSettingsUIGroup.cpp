/*
 * Builds the UI Custom page's check boxes, binds each one to a workflow call, and routes the
 * page's clicks to them. The constructor registers every box in page order with its default state
 * and a callback. Most callbacks come from AddOption or AddJoinOption, which wrap one meeting or
 * join configuration setter. A few boxes call the workflow directly, and two also record the
 * choice in the user's meeting option choices. LookUpControls finds the boxes and sub-page tabs by
 * name, so it must run before FillControls and before any click is handled. Tab clicks switch
 * sub-pages even when the page is unavailable, but box clicks need an SDK object.
 */
#include "settings/SDKUICustomSettingsUIGroup.h"

#include <utility>

#include "sdk/MeetingOptionChoices.h"

using namespace ZOVIDER;
using Config = IMeetingConfiguration;
using JoinConfig = IMeetingJoinConfiguration;

// boxes_ is built on workflow_, which the class declares before it, so the workflow exists before
// any box is added. The five sub-page panels are paired with their tab buttons by position.
CSDKUICustomSettingsUIGroup::CSDKUICustomSettingsUIGroup()
    : CSettingsPageGroup(L"panel_UI_Custom_Settings", L"text_ui_custom_unavailable"),
      subPages_({L"panel_UI_Meeting_Window", L"panel_UI_Share", L"panel_UI_Join_Meeting", L"panel_UI_Invite",
                 L"panel_UI_Others"},
                {L"tabbtn_UI_Meeting_Window", L"tabbtn_UI_Share", L"tabbtn_UI_Join_Meeting", L"tabbtn_UI_Invite",
                 L"tabbtn_UI_Others"})
{
    // The two boxes that read chosen start from its value when it was set in this run, else from
    // their fixed default. Their lambdas keep a reference to it, so later successful clicks update
    // that same object.
    MeetingOptionChoices& chosen = UserMeetingOptionChoices();
    // "Hide the toolbar": checking the box shows no toolbar.
    boxes_.Add({L"chk_bottom_toolbar", false,
                [this](bool hide) { return workflow_.SetOption(&Config::ShowBottomToolbar, !hide); }});
    // For these options the second argument is the box's default state, and a checked box passes
    // true to the setter. So checking a Hide... box hides the part and checking a Show... box
    // shows it.
    AddOption(L"chk_leave_meeting_button", true, &Config::ShowLeaveButtonInHostDialog);
    AddOption(L"chk_enter_or_exit_the_full_screen_buttons", true, &Config::ShowFullScreenButtons);
    AddOption(L"chk_always_display_task-bar_icon", false, &Config::AlwaysShowTaskbarIcon);
    AddOption(L"chk_tool-tip", true, &Config::ShowMeetingToolTips);
    AddOption(L"chk_chat_button_and_menu_item", false, &Config::HideChatButton);
    AddOption(L"chk_record_button_and_menu_item", false, &Config::HideRecordButton);
    // The join steps set this button too: the box shows what they apply,
    // and a choice made here is what they apply from now on.
    boxes_.Add({L"chk_invite_button", chosen.showInviteButton.value_or(false), [this, &chosen](bool show) {
                    // The choice is stored only when the SDK accepts it, so a refused set leaves
                    // unchanged what the join steps apply.
                    const SDKResult result = workflow_.SetOption(&Config::SetMeetingWindowOptionB, show);
                    if (result == SDKERR_SUCCESS)
                        chosen.showInviteButton = show;
                    return result;
                }});
    AddOption(L"chk_sharing_toolbar", false, &Config::ShowSharingToolbarBeforeSharing);
    AddOption(L"chk_floating_video_window", true, &Config::ShowFloatingVideoWhileSharing);
    AddOption(L"chk_ios_device_introduction_window", true, &Config::ShowIosShareIntroduction);
    AddOption(L"chk_share_computer_sound_check-box", true, &Config::ShowShareComputerSoundBox);
    AddOption(L"chk_optimize_for_full_screen_video_clip_check-box", true, &Config::ShowOptimizeVideoClipBox);
    AddOption(L"chk_switch_to_single_participant_share_dialog_box", true, &Config::ShowSwitchToSingleShareDialog);
    boxes_.Add({L"chk_floating_sharing_toolbar", false,
                [this](bool show) {
                    // These two options go to the meeting window's controller rather than to the
                    // configuration, and they are marked with their own target.
                    return workflow_.AskMeetingWindow(&IMeetingUIController::ShowFloatingShareToolbar, show);
                },
                BoxTarget::ControllerOption});
    boxes_.Add({L"chk_green_frame_when_sharing", true,
                [this](bool show) {
                    return workflow_.AskMeetingWindow(&IMeetingUIController::ShowGreenFrameWhenSharing, show);
                },
                BoxTarget::ControllerOption});
    AddOption(L"chk_approve_remote_control_dlg", true, &Config::ShowRemoteControlRequestDialog);
    AddOption(L"chk_decline_remote_control_response_dlg", true, &Config::ShowRemoteControlRefusedDialog);
    // Join options are set through the join configuration rather than the meeting configuration.
    AddJoinOption(L"chk_meeting_wrong_password_dialog", false, &JoinConfig::HideWrongPasswordDialog);
    AddJoinOption(L"chk_waiting_for_host_dialog", false, &JoinConfig::HideWaitingForHostDialog);
    AddJoinOption(L"chk_input_meeting_password_dialog", true, &JoinConfig::ShowPasswordDialog);
    AddJoinOption(L"chk_input_meeting_screen_name_dialog", true, &JoinConfig::ShowScreenNameDialog);
    AddJoinOption(L"chk_select_join_audio_dialog", false, &JoinConfig::HideSelectJoinAudioDialog);
    AddOption(L"chk_phone_call_tab", true, &Config::ShowPhoneCallTab);
    AddOption(L"chk_call_me_tab", true, &Config::ShowCallMeTab);
    const std::pair<const wchar_t*, InviteDialogTab> tabs[] = {
        {L"chk_invite_by_email_tab", INVITE_TAB_EMAIL},
        {L"chk_invite_by_phone_tab", INVITE_TAB_PHONE},
        {L"chk_invite_a_room_system_tab", INVITE_TAB_ROOM_SYSTEM}};
    // The tab is copied out of the table so that each lambda keeps its own value after the local
    // array ends.
    for (const auto& entry : tabs) {
        const InviteDialogTab tab = entry.second;
        boxes_.Add({entry.first, true, [this, tab](bool show) { return workflow_.ShowInviteDialogTab(tab, show); }});
    }
    const std::pair<const wchar_t*, InviteDialogSubTab> subTabs[] = {{L"chk_dial_in_sub-tab", INVITE_SUBTAB_DIAL_IN},
                                                                     {L"chk_call_out_sub-tab", INVITE_SUBTAB_CALL_OUT}};
    for (const auto& entry : subTabs) {
        const InviteDialogSubTab subTab = entry.second;
        boxes_.Add(
            {entry.first, true, [this, subTab](bool show) { return workflow_.ShowInviteDialogSubTab(subTab, show); }});
    }
    AddOption(L"chk_upgrade_free_meeting_button", false, &Config::HideUpgradeButton);
    AddOption(L"chk_remaining_meeting_time_button", false, &Config::HideRemainingTimeButton);
    AddOption(L"chk_setting_dialog_topmost_attribute", false, &Config::RemoveSettingsDialogTopmost);
    AddOption(L"chk_full_phone_number_for_phone_user", false, &Config::HideFullPhoneNumber);
    AddOption(L"chk_recation_button", false, &Config::HideReactionButton);
    // This box passes its checked state as hide, and it defaults to hidden when no choice was made
    // in this run. As with the invite button, the choice is kept only on success.
    boxes_.Add({L"chk_meetinginfo_button", chosen.hideMeetingInfoButton.value_or(true), [this, &chosen](bool hide) {
                    const SDKResult result = workflow_.SetOption(&Config::SetMeetingWindowOptionA, hide);
                    if (result == SDKERR_SUCCESS)
                        chosen.hideMeetingInfoButton = hide;
                    return result;
                }});
}

void CSDKUICustomSettingsUIGroup::AddOption(const wchar_t* name, bool byDefault,
                                            SDKResult (IMeetingConfiguration::*option)(bool))
{
    boxes_.Add({name, byDefault, [this, option](bool checked) { return workflow_.SetOption(option, checked); }});
}

void CSDKUICustomSettingsUIGroup::AddJoinOption(const wchar_t* name, bool byDefault,
                                                SDKResult (IMeetingJoinConfiguration::*option)(bool))
{
    boxes_.Add({name, byDefault, [this, option](bool checked) { return workflow_.SetJoinOption(option, checked); }});
}

void CSDKUICustomSettingsUIGroup::LookUpControls(DuiLib::WindowUiManager& manager)
{
    // Sub-pages and boxes are found by name here, and later calls on them use what this finds.
    subPages_.LookUp(manager);
    boxes_.LookUp(manager);
}

std::vector<DuiLib::CControlUI*> CSDKUICustomSettingsUIGroup::PageControls() const
{
    std::vector<DuiLib::CControlUI*> controls;
    // Only the boxes are listed; the sub-page tabs are not.
    boxes_.AppendControls(controls);
    return controls;
}

const wchar_t* CSDKUICustomSettingsUIGroup::UnavailableText() const
{
    return IsEnglish(Language()) ? L"The SDK offers no options of its meeting window now: this page cannot change them."
                                 : L"SDK 目前不提供其会议窗口的选项：本页无法更改这些设置。";
}

void CSDKUICustomSettingsUIGroup::FillControls()
{
    // Without either SDK object the page is disabled whole and says so.
    if (!IsAvailable())
        return;
    // The boxes get their remembered or default states. Then, if MissingMeetingObjectText returns
    // text for this workflow, that text is shown as a notice.
    boxes_.Fill();
    if (const wchar_t* missing = MissingMeetingObjectText(workflow_, Language()))
        ShowNotice(missing);
}

void CSDKUICustomSettingsUIGroup::HandlePageNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click" || !msg.sender)
        return;
    // A tab click is handled first and ends the handling even on an unavailable page, so the
    // sub-pages can still be browsed. Box clicks go on only when an SDK object exists.
    if (subPages_.HandleClick(msg.sender) || !IsAvailable())
        return;
    // HandleClick yields a result only when the sender is one of the boxes, and that result goes
    // to Accepted.
    if (auto result = boxes_.HandleClick(msg.sender))
        Accepted(*result);
}
