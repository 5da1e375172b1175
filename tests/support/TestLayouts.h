#pragma once

#include "resources/ResourceIds.h"

namespace talvero::test {

// Layouts of resources/test_layouts.rc, linked into the unit, window and flow
// tests only.

// The login window with every optional control it looks up (tab buttons,
// e-mail, SSO-token, REST-API and join-only panels, chk_remember_me, btn_login,
// language_select, logo_phone); otherwise as the English login layout.
constexpr int kLoginLayoutWithPanels = IDR_TEST_LAYOUT_LOGIN_PANELS;

// The start-up splash with the manual-authentication page (page_sdkauth,
// edit_sdk_key, edit_sdk_secret, chk_jwttoken_auth, btn_auth) and the waiting
// panel (waiting, waiting_label, gif_waiting).
constexpr int kStartupLayoutWithAuthPage = IDR_TEST_LAYOUT_STARTUP_AUTH;

// The schedule window with every optional control its controller looks up
// and its password row shown; otherwise as the English schedule layout.
constexpr unsigned int kScheduleLayoutFull = IDR_TEST_LAYOUT_SCHEDULE_FULL;

}  // namespace talvero::test
