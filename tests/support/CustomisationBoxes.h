/*
 * A table for tests of the settings window's interface customisation page. Each entry pairs one
 * box, found by its sub-page tab and its own name, with its starting state and the text of the SDK
 * call a click on it makes. Entries are grouped by sub-page in tab order. The array is an inline
 * constant of plain aggregates, so every file that includes the header shares one definition.
 */
#pragma once

#include <optional>

namespace talvero::test {

// A box (or button) of the settings window's customisation pages: the tab of
// its sub-page, whether it starts checked (nullopt: it follows another box),
// and the one SDK call a click on it makes.
struct CustomisationBox {
    // Like the other strings here, this points to a string literal that lasts the whole run, so
    // the struct owns nothing and copying an entry copies only pointers; entries that share a tab
    // sit next to each other.
    const wchar_t* subTab;
    // The control's name within the sub-page that subTab opens.
    const wchar_t* box;
    // true means the box starts checked and false means it starts unchecked; every entry in
    // kUICustomBoxes gives a value.
    std::optional<bool> byDefault;
    // The call is written out with its arguments, so entries for one method differ only there: the
    // three invite tabs are ShowInviteDialogTab with tab=0, 1 and 2, in table order.
    const wchar_t* call;
};

// The 36 boxes of the interface customisation page, sub-page by sub-page.
inline const CustomisationBox kUICustomBoxes[] = {
    {L"tabbtn_UI_Meeting_Window", L"chk_bottom_toolbar", false, L"Configuration.ShowBottomToolbar(value=false)"},
    {L"tabbtn_UI_Meeting_Window", L"chk_tool-tip", true, L"Configuration.ShowMeetingToolTips(value=false)"},
    {L"tabbtn_UI_Meeting_Window", L"chk_always_display_task-bar_icon", false,
     L"Configuration.AlwaysShowTaskbarIcon(value=true)"},
    {L"tabbtn_UI_Meeting_Window", L"chk_leave_meeting_button", true,
     L"Configuration.ShowLeaveButtonInHostDialog(value=false)"},
    {L"tabbtn_UI_Meeting_Window", L"chk_chat_button_and_menu_item", false, L"Configuration.HideChatButton(value=true)"},
    {L"tabbtn_UI_Meeting_Window", L"chk_record_button_and_menu_item", false,
     L"Configuration.HideRecordButton(value=true)"},
    // The two buttons the join steps set too start as the join steps apply them.
    {L"tabbtn_UI_Meeting_Window", L"chk_invite_button", false, L"Configuration.SetMeetingWindowOptionB(value=true)"},
    {L"tabbtn_UI_Meeting_Window", L"chk_enter_or_exit_the_full_screen_buttons", true,
     L"Configuration.ShowFullScreenButtons(value=false)"},
    {L"tabbtn_UI_Meeting_Window", L"chk_recation_button", false, L"Configuration.HideReactionButton(value=true)"},
    {L"tabbtn_UI_Meeting_Window", L"chk_meetinginfo_button", true,
     L"Configuration.SetMeetingWindowOptionA(value=false)"},
    {L"tabbtn_UI_Share", L"chk_sharing_toolbar", false, L"Configuration.ShowSharingToolbarBeforeSharing(value=true)"},
    {L"tabbtn_UI_Share", L"chk_floating_sharing_toolbar", false, L"ShowFloatingShareToolbar(value=true)"},
    {L"tabbtn_UI_Share", L"chk_floating_video_window", true,
     L"Configuration.ShowFloatingVideoWhileSharing(value=false)"},
    {L"tabbtn_UI_Share", L"chk_ios_device_introduction_window", true,
     L"Configuration.ShowIosShareIntroduction(value=false)"},
    {L"tabbtn_UI_Share", L"chk_share_computer_sound_check-box", true,
     L"Configuration.ShowShareComputerSoundBox(value=false)"},
    {L"tabbtn_UI_Share", L"chk_optimize_for_full_screen_video_clip_check-box", true,
     L"Configuration.ShowOptimizeVideoClipBox(value=false)"},
    {L"tabbtn_UI_Share", L"chk_switch_to_single_participant_share_dialog_box", true,
     L"Configuration.ShowSwitchToSingleShareDialog(value=false)"},
    {L"tabbtn_UI_Share", L"chk_green_frame_when_sharing", true, L"ShowGreenFrameWhenSharing(value=false)"},
    {L"tabbtn_UI_Share", L"chk_approve_remote_control_dlg", true,
     L"Configuration.ShowRemoteControlRequestDialog(value=false)"},
    {L"tabbtn_UI_Share", L"chk_decline_remote_control_response_dlg", true,
     L"Configuration.ShowRemoteControlRefusedDialog(value=false)"},
    {L"tabbtn_UI_Join_Meeting", L"chk_meeting_wrong_password_dialog", false,
     L"Configuration.HideWrongPasswordDialog(value=true)"},
    {L"tabbtn_UI_Join_Meeting", L"chk_waiting_for_host_dialog", false,
     L"Configuration.HideWaitingForHostDialog(value=true)"},
    {L"tabbtn_UI_Join_Meeting", L"chk_input_meeting_password_dialog", true,
     L"Configuration.ShowPasswordDialog(value=false)"},
    {L"tabbtn_UI_Join_Meeting", L"chk_input_meeting_screen_name_dialog", true,
     L"Configuration.ShowScreenNameDialog(value=false)"},
    {L"tabbtn_UI_Join_Meeting", L"chk_select_join_audio_dialog", false,
     L"Configuration.HideSelectJoinAudioDialog(value=true)"},
    {L"tabbtn_UI_Join_Meeting", L"chk_phone_call_tab", true, L"Configuration.ShowPhoneCallTab(value=false)"},
    {L"tabbtn_UI_Join_Meeting", L"chk_call_me_tab", true, L"Configuration.ShowCallMeTab(value=false)"},
    {L"tabbtn_UI_Invite", L"chk_invite_by_email_tab", true, L"Configuration.ShowInviteDialogTab(tab=0, value=false)"},
    {L"tabbtn_UI_Invite", L"chk_invite_by_phone_tab", true, L"Configuration.ShowInviteDialogTab(tab=1, value=false)"},
    {L"tabbtn_UI_Invite", L"chk_invite_a_room_system_tab", true,
     L"Configuration.ShowInviteDialogTab(tab=2, value=false)"},
    {L"tabbtn_UI_Invite", L"chk_dial_in_sub-tab", true, L"Configuration.ShowInviteDialogSubTab(subTab=0, value=false)"},
    {L"tabbtn_UI_Invite", L"chk_call_out_sub-tab", true,
     L"Configuration.ShowInviteDialogSubTab(subTab=1, value=false)"},
    {L"tabbtn_UI_Others", L"chk_upgrade_free_meeting_button", false, L"Configuration.HideUpgradeButton(value=true)"},
    {L"tabbtn_UI_Others", L"chk_remaining_meeting_time_button", false,
     L"Configuration.HideRemainingTimeButton(value=true)"},
    {L"tabbtn_UI_Others", L"chk_setting_dialog_topmost_attribute", false,
     L"Configuration.RemoveSettingsDialogTopmost(value=true)"},
    {L"tabbtn_UI_Others", L"chk_full_phone_number_for_phone_user", false,
     L"Configuration.HideFullPhoneNumber(value=true)"},
};

}  // namespace talvero::test
