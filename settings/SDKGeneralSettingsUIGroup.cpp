/*
 * Builds the General page from six check boxes, each binding a control name to a getter and a
 * setter of the workflow. The flag boxes do the reading, lookup and click work, while this class
 * supplies the page's controls, its unavailable text and the routing of clicks.
 */
#include "settings/SDKGeneralSettingsUIGroup.h"

using WorkFlow = CSDKGeneralSettingsWorkFlow;

// In the order of the SDK's context, the order in which the page reads them.
CSDKGeneralSettingsUIGroup::CSDKGeneralSettingsUIGroup()
    : CSettingsPageGroup(L"panel_General_Settings", L"text_general_unavailable"),
      boxes_(workflow_,
             {
                 {L"chk_use_dual_screen", &WorkFlow::IsDualScreenModeOn, &WorkFlow::EnableDualScreenMode},
                 {L"chk_use_aero_mode", &WorkFlow::IsAeroModeInSharingOn, &WorkFlow::EnableAeroModeInSharing},
                 {L"chk_full_screen_start_join_meeting", &WorkFlow::IsAutoFullScreenOnJoinOn,
                  &WorkFlow::EnableAutoFullScreenOnJoin},
                 {L"chk_use_split_screen_mode", &WorkFlow::IsSplitScreenModeOn, &WorkFlow::EnableSplitScreenMode},
                 {L"chk_use_display_reminder_window_when_exit", &WorkFlow::IsReminderOnLeaveOn,
                  &WorkFlow::EnableReminderOnLeave},
                 {L"chk_show_my_meeting_elapse_time", &WorkFlow::IsShowMeetingElapsedTimeOn,
                  &WorkFlow::EnableShowMeetingElapsedTime},
             })
{
}

std::vector<DuiLib::CControlUI*> CSDKGeneralSettingsUIGroup::PageControls() const
{
    std::vector<DuiLib::CControlUI*> controls;
    boxes_.AppendControls(controls);
    return controls;
}

const wchar_t* CSDKGeneralSettingsUIGroup::UnavailableText() const
{
    return IsEnglish(Language())
               ? L"The SDK offers no general settings now: this page can neither show nor change them."
               : L"SDK 目前不提供常规设置：本页无法显示或更改这些设置。";
}

void CSDKGeneralSettingsUIGroup::HandlePageNotification(DuiLib::UiNotification& msg)
{
    // Clicks only, and only while the SDK context exists; other notifications, and clicks on an
    // unavailable page, change nothing.
    if (msg.type != L"click" || !IsAvailable())
        return;
    // A click outside the six boxes yields no result and is dropped; a box's SDK result goes to
    // Accepted.
    if (auto result = boxes_.HandleClick(msg.sender))
        Accepted(*result);
}
