#pragma once

namespace talvero::test {

// Layouts of resources/test_layouts.rc, linked into the unit, window and flow
// tests only.

// The login window with every optional control it looks up (tab buttons,
// e-mail, SSO-token, REST-API and join-only panels, chk_remember_me, btn_login,
// language_select, logo_phone); otherwise as the English login layout.
constexpr int kLoginLayoutWithPanels = 9155;

}  // namespace talvero::test
