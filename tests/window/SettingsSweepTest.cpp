#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "AppHarness.h"
#include "FailureSweep.h"
#include "settings/SDKSettingsUIMgr.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"

using namespace talvero::test;
using namespace ZOVIDER;
using sweep::Refuse;

namespace {

using SettingsSweepTest = AppTest;

struct SettingsCase {
    sweep::Switch failure;  // set after start-up, before "Settings"
    bool serviceAtPress;    // the SDK's service is there when "Settings" is pressed
    std::vector<int> unavailable;
};

const int kPages[] = {SettingsPage_General, SettingsPage_Share, SettingsPage_Recording, SettingsPage_UICustom,
                      SettingsPage_FeatureCustom};

}  // namespace

// "Settings" ends, whatever the SDK's setting service does, in a settings
// window: the SDK's, or the program's own with every page it can fill and
// the others saying why, never in nothing.
TEST_F(SettingsSweepTest, EveryFailureEndsInASettingsWindowWithItsPages)
{
    const SettingsCase cases[] = {
        {{"service withheld at the press", [] {}, L"CreateSettingService", {}}, false, {}},
        {{"no service at all",
          [] { SimSetSettingServiceOffer(SIM_SETTING_SERVICE_NONE); },
          L"CreateSettingService",
          {}},
         false,
         {SettingsPage_General, SettingsPage_Share, SettingsPage_Recording}},
        {{"no general settings", Refuse(L"GetGeneralSettings"), L"GetGeneralSettings", {}},
         false,
         {SettingsPage_General}},
        {{"no share settings", Refuse(L"GetShareSettings"), L"GetShareSettings", {}}, false, {SettingsPage_Share}},
        {{"no recording settings", Refuse(L"GetRecordingSettings"), L"GetRecordingSettings", {}},
         false,
         {SettingsPage_Recording}},
        {{"stale last error", [] { SimSetLastError(4, 5, L"left over"); }, nullptr, {}}, false, {}},
        // The SDK's own dialog refused: the program's window answers instead.
        {{"settings dialog refused", Refuse(L"ShowSettingsDialog", 1), L"ShowSettingsDialog", {}}, true, {}},
    };
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        for (const SettingsCase& c : cases) {
            SCOPED_TRACE(std::string(c.failure.name) + (IsEnglish(language) ? " (English)" : " (Chinese)"));
            // Withheld from start-up on, then from the press only, so that the pages find it.
            if (!c.serviceAtPress)
                SimFailCall(L"CreateSettingService", SDKERR_SERVICE_FAILED, -1);
            Start(language);
            ASSERT_FALSE(HasFatalFailure());
            SimClearCallLog();
            c.failure.arrange();
            if (!c.serviceAtPress)
                SimFailCall(L"CreateSettingService", SDKERR_SERVICE_FAILED, 1);
            app->ShowSettingsUI(SettingsPage_General);
            PumpUntilSettled();
            EXPECT_TRUE(sweep::Reached(c.failure.reached));
            EXPECT_EQ(sweep::BoxTexts(boxes), std::vector<std::wstring>{});
            CSDKSettingsUIMgr* window = app->GetSettingsWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(IsWindowVisible(window->GetHWND()));
            EXPECT_TRUE(IsWindowEnabled(window->GetHWND()));
            for (int page : kPages) {
                window->SwitchToPage(page);
                PumpUntilSettled();
                const bool unavailable =
                    std::find(c.unavailable.begin(), c.unavailable.end(), page) != c.unavailable.end();
                EXPECT_EQ(window->Page(page)->IsAvailable(), !unavailable) << page;
            }
            EXPECT_EQ(sweep::BoxTexts(boxes), std::vector<std::wstring>{});
            DestroyWindow(window->GetHWND());
            PumpUntilSettled();
            boxes.Clear();
            TearDown();
            SetUp();
        }
    }
}
