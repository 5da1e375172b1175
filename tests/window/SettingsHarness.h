#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <duilib/Toolkit.h>

#include "support/FlowFixture.h"
#include "AppHarness.h"
#include "settings/SDKSettingsUIMgr.h"
#include "support/MessageBoxWatcher.h"
#include "support/TestPaths.h"

namespace settingstest {

// The settings window over the simulated SDK (initialised and authenticated
// by the flow fixture), made as the application makes it, with the user's
// clicks at its controls' places and every message box answered with OK.
// Each test starts from a fresh run: nothing kept of earlier settings windows.
class SettingsWindowTest : public flowtest::FlowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new window on page, shown, in the run's language; the call log starts with its making.
    void Open(int page = SettingsPage_General, UILanguage language = UILanguage_English);
    // The native window destroyed and the object deleted, as the application does.
    void Close();

    DuiLib::WindowUiManager& Manager() { return window->GetManager(); }
    template <class T = DuiLib::CControlUI>
    T* Find(const wchar_t* name)
    {
        T* control = Manager().FindControlOf<T>(name);
        EXPECT_NE(control, nullptr) << talvero::test::Utf8(name);
        return control;
    }
    // A left click at the centre of the control, as the user gives it.
    void Click(const wchar_t* name);
    bool Checked(const wchar_t* name);
    bool Shown(const wchar_t* name);
    // The entries of the call log since Open (or the last ForgetCalls), in order.
    std::vector<std::wstring> NewCalls() const;
    void ForgetCalls();
    // Pumps until the window has shown count message boxes in all.
    void WaitForBoxes(size_t count);
    void Screenshot(const std::wstring& name);

    talvero::test::MessageBoxWatcher boxes{IDOK};
    FakeApp app{UILanguage_English};
    FakeApp chineseApp{UILanguage_Chinese};
    std::unique_ptr<CSDKSettingsUIMgr> window;
};

}  // namespace settingstest
