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

// ---- in-meeting interface (customised-UI mode) ---------------------------------
// One layout for both languages each: the meeting window's bottom toolbar and
// the page arrows over its gallery strip.
#define IDR_LAYOUT_TOOLBAR_BOTTOM 129
#define IDR_LAYOUT_ARROW_WINDOW 133

// ---- settings window -----------------------------------------------------------
// One layout for both languages.
#define IDR_LAYOUT_SETTINGS 130

// ---- layouts that only the test executables link (test_layouts.rc) ---------
// The login window with every optional control it looks up (tab buttons,
// e-mail, SSO-token, REST-API and join-only panels, chk_remember_me, btn_login,
// language_select, logo_phone); otherwise as the English login layout.
#define IDR_TEST_LAYOUT_LOGIN_PANELS 9155
// The start-up splash with the manual-authentication page (page_sdkauth,
// edit_sdk_key, edit_sdk_secret, chk_jwttoken_auth, btn_auth) and the waiting
// panel (waiting, waiting_label, gif_waiting).
#define IDR_TEST_LAYOUT_STARTUP_AUTH 9154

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
// Settings window: a page shows the SDK's values again after a refused change
// and says why, once the notification of the change is over.
constexpr unsigned int SettingsRefusedMessage = 3130;

// ---- window classes ----------------------------------------------------------
// The toolkit windows: start-up, login, logged-in controller, join window, settings window.
constexpr wchar_t kMainWindowClass[] = L"dEDODazoVI";
// The pop-ups: language-change notice, in-meeting invitation window.
constexpr wchar_t kPopupWindowClass[] = L"Ostrel";
// The meeting-information window.
constexpr wchar_t kDemoWindowClass[] = L"CSDKDemoUI";
// The program's own meeting window and share window in customised-UI mode
// (plain Win32 windows, class and title alike).
constexpr wchar_t kMeetingWindowClass[] = L"deva_dud_ared_ud";

#endif  // RC_INVOKED
