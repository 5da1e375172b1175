#pragma once
// Every resource id of the program, and the private window messages and window
// class names other processes and the tests see: the resource scripts, the
// code and the tests all take them from here. The resource compiler reads the
// first half only.

// ---- icon ------------------------------------------------------------------
#define IDI_TALVERO 123

// ---- window layouts (resources of type XML), one per window and language ---
#define IDR_LAYOUT_STARTUP_EN 154
#define IDR_LAYOUT_STARTUP_ZH 124
#define IDR_LAYOUT_LOGIN_EN 155
#define IDR_LAYOUT_LOGIN_ZH 125
// One layout for both languages.
#define IDR_LAYOUT_LOGGED_IN 126
#define IDR_LAYOUT_MEETING_INFO_EN 161
#define IDR_LAYOUT_MEETING_INFO_ZH 140
#define IDR_LAYOUT_LANGUAGE_NOTICE_EN 164
#define IDR_LAYOUT_LANGUAGE_NOTICE_ZH 163
// One layout for both languages.
#define IDR_LAYOUT_JOIN_MEETING 132
#define IDR_LAYOUT_MEETING_INVITE_EN 159
#define IDR_LAYOUT_MEETING_INVITE_ZH 153

// ---- scheduling ----------------------------------------------------------------
#define IDR_LAYOUT_SCHEDULE_EN 160
#define IDR_LAYOUT_SCHEDULE_ZH 128
// The list row "PUserItem" of the schedule list and the participant window.
#define IDR_LAYOUT_MEETING_ROW_EN 162
#define IDR_LAYOUT_MEETING_ROW_ZH 134
#define IDR_LAYOUT_ITEM_MENU_EN 156
#define IDR_LAYOUT_ITEM_MENU_ZH 150
#define IDR_LAYOUT_DELETE_CONFIRM_EN 158
#define IDR_LAYOUT_DELETE_CONFIRM_ZH 152
#define IDR_LAYOUT_SCHEDULED_INVITATION_EN 157
#define IDR_LAYOUT_SCHEDULED_INVITATION_ZH 151
#define IDR_LAYOUT_INTERPRETATION_NOTICE_EN 168
#define IDR_LAYOUT_INTERPRETATION_NOTICE_ZH 167
// One layout for both languages.
#define IDR_LAYOUT_DIAL_IN_COUNTRY 141

// ---- in-meeting interface (customised-UI mode) ---------------------------------
// One layout for both languages each: the meeting window's bottom toolbar and
// the page arrows over its gallery strip.
#define IDR_LAYOUT_TOOLBAR_BOTTOM 129
#define IDR_LAYOUT_ARROW_WINDOW 133
// The chat window, the closed-caption window and the far-end camera control,
// one layout per language each.
#define IDR_LAYOUT_CHAT 131
#define IDR_LAYOUT_CHAT_ZH 171
#define IDR_LAYOUT_CLOSED_CAPTION 138
#define IDR_LAYOUT_CLOSED_CAPTION_ZH 172
#define IDR_LAYOUT_CAMERA_CONTROL 139
#define IDR_LAYOUT_CAMERA_CONTROL_ZH 173
// One layout for both languages each (their rows are filled in the run's
// language): the participant panel (its rows are the "PUserItem" layouts
// above), the More menu and its More features popup.
#define IDR_LAYOUT_PARTICIPANTS 135
#define IDR_LAYOUT_MORE_MENU 137
// One layout for both languages each: the share picker, the sharer's share
// toolbar, the viewer's view options, the annotation bar and its pop-ups.
#define IDR_LAYOUT_SHARE_SELECT 136
#define IDR_LAYOUT_SHARE_TOOLBAR 142
#define IDR_LAYOUT_VIEW_OPTIONS 143
#define IDR_LAYOUT_ANNOTATE_BAR 144
#define IDR_LAYOUT_ANNOTATE_FORMAT 145
#define IDR_LAYOUT_ANNOTATE_DRAW 146
#define IDR_LAYOUT_ANNOTATE_STAMP 147
#define IDR_LAYOUT_ANNOTATE_SPOTLIGHT 148
#define IDR_LAYOUT_ANNOTATE_CLEAR 149

// ---- settings window -----------------------------------------------------------
// One layout per language, control for control the same.
#define IDR_LAYOUT_SETTINGS 130
#define IDR_LAYOUT_SETTINGS_ZH 176

// ---- layouts that only the test executables link (test_layouts.rc) ---------
// The login window with every optional control it looks up (tab buttons,
// e-mail, SSO-token, REST-API and join-only panels, chk_remember_me, btn_login,
// language_select, logo_phone); otherwise as the English login layout.
#define IDR_TEST_LAYOUT_LOGIN_PANELS 9155
// The start-up splash with the manual-authentication page (page_sdkauth,
// edit_sdk_key, edit_sdk_secret, chk_jwttoken_auth, btn_auth) and the waiting
// panel (waiting, waiting_label, gif_waiting).
#define IDR_TEST_LAYOUT_STARTUP_AUTH 9154
// The schedule window with every optional control its controller looks up
// (start_time, duration_mins, the host, attendee and audio options,
// option_use_PMI, input_meeting_id, btn_edit_meeting, btn_delete_meeting,
// dial_in_country_lb, edit_dial_in_country_btn, recurring_meeting,
// recurring_meeting_panel, option_enable_meeting_to_public,
// view_public_list_btn, edit_set_alt_hosts) and its password row shown;
// otherwise as the English schedule layout.
#define IDR_TEST_LAYOUT_SCHEDULE_FULL 9160

#ifndef RC_INVOKED

// ---- private window messages ------------------------------------------------
// Start-up window: authenticate the SDK now.
constexpr unsigned int StartAuthMessage = 1224;
// Start-up window: start-up is over.
constexpr unsigned int InitAuthFinishedMessage = 1225;
// Login window: the tray icon's callback.
constexpr unsigned int TrayIconMessage = 1125;
// Login and start-up windows: quit after a language change.
constexpr unsigned int LanguageRestartMessage = 3027;
// Login window: show the language-change notice.
constexpr unsigned int ShowLanguageNoticeMessage = 3028;
// Login window: the language chosen in the notice could not be stored.
constexpr unsigned int LanguageNotSavedMessage = 3029;
// Settings window: a page shows the SDK's values again after a refused change
// and says why, once the notification of the change is over.
constexpr unsigned int SettingsRefusedMessage = 3130;
// Schedule window: its list request was refused when it was made.
constexpr unsigned int ScheduleListRefusedMessage = 3101;
// Schedule window: an invitation window could not be made.
constexpr unsigned int ScheduleInvitationFailedMessage = 3102;
// Share toolbar and annotation bar: show a notice (wParam: ShareNotice) once
// the click that asked for it is over.
constexpr unsigned int ShareNoticeMessage = 3151;
// In-meeting notices: show the next box that waits, once the SDK's event or
// the click that asked for it is over.
constexpr unsigned int InMeetingNoticeMessage = 3152;
// A window's posted boxes (the login window's, the logged-in controller's):
// show the next box that waits, once the SDK's event or the click that asked
// for it is over.
constexpr unsigned int PostedBoxMessage = 3153;

// ---- menu commands -------------------------------------------------------------
// The participant panel's pop-up menu: allow or stop a participant's local recording.
constexpr unsigned int IDM_RECORD_PERMISSION = 40001;

// ---- window classes ----------------------------------------------------------
// The toolkit windows: start-up, login, logged-in controller, join window,
// settings window, schedule window and dial-in country picker.
constexpr wchar_t kMainWindowClass[] = L"dEDODazoVI";
// The pop-ups: language-change notice, in-meeting invitation window, the
// schedule window's item menu, delete confirmation, invitation and
// interpretation notice.
constexpr wchar_t kPopupWindowClass[] = L"Ostrel";
// The meeting-information window and the meeting's caption overlay.
constexpr wchar_t kDemoWindowClass[] = L"CSDKDemoUI";
// The program's own meeting window and share window in customised-UI mode
// (plain Win32 windows, class and title alike).
constexpr wchar_t kMeetingWindowClass[] = L"deva_dud_ared_ud";
// The message-only window that shows the in-meeting notices after the click
// or event that asked for them.
constexpr wchar_t kInMeetingNoticeWindowClass[] = L"TalveroInMeetingNotices";
// The message-only windows that show a window's posted boxes after the click
// or event that asked for them.
constexpr wchar_t kPostedBoxWindowClass[] = L"TalveroPostedBoxes";

#endif  // RC_INVOKED
