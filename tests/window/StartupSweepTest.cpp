/*
 * Sweeps each start-up failure the simulated SDK can be made to show, in both UI languages, and
 * checks that start-up still ends on the login window's first page. Each StartupCase pairs a
 * sweep::Switch with two flags. The Switch holds a case name, a step that arranges the failure,
 * the call-log prefix that must be reached and the box texts expected. The flags say whether the
 * SDK must end ready and whether the splash's network wait has to be run out by hand. For every
 * case the loop arranges the failure, starts the app and pumps until the login window shows and
 * settles. It then checks the reached call, the boxes and their captions, and the window states.
 * The fixture is torn down and set up again after each case so no boxes or simulator state reach
 * the next one.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "AppHarness.h"
#include "FailureSweep.h"
#include "login/SDKInitAuthUIMgr.h"
#include "login/SDKLoginUIMgr.h"
#include "sdk/SDKInitAuthWorkFlow.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"

using namespace talvero::test;
using sweep::Outcome;
using sweep::Refuse;

namespace {

using StartupSweepTest = AppTest;

// One start-up failure and what the end of start-up must look like after it.
struct StartupCase {
    sweep::Switch failure;
    // What app->IsSDKReady() must report once the login window is up: false where init or
    // authentication fails, true where only a later helper or setting is refused.
    bool sdkReady;
    // The network never reports: the splash's wait runs out.
    bool waitRunsOut = false;
};

}  // namespace

// Whatever fails behind the splash, start-up ends on the login window's first
// page with the failure's message, never on a splash left waiting.
TEST_F(StartupSweepTest, EveryFailureEndsOnTheLoginWindowWithItsMessage)
{
    // Each Text pairs the English and the Chinese wording; a refused InitSDK expects both of these
    // boxes, in this order.
    const sweep::Text initFailed5{L"Init SDK Failed-5", L"SDK初始化失败-5"};
    const sweep::Text initFailed{L"Init SDK Failed", L"初始化SDK失败, Code:10001"};
    const sweep::Text authRefused{L"SDK Auth Failed", L"SDK认证失败"};
    // The third member of each Switch is the call-log prefix that must appear, or nullptr where
    // the case names no call. An empty text list means start-up must show no box at all.
    const StartupCase cases[] = {
        {{"init refused", Refuse(L"InitSDK", 1), L"InitSDK(", {initFailed5, initFailed}}, false},
        {{"no auth service", Refuse(L"CreateAuthService"), L"CreateAuthService", {authRefused}}, false},
        {{"auth refused", Refuse(L"AuthenticateWithKeySecret", 1), L"AuthenticateWithKeySecret(", {authRefused}},
         false},
        {{"auth result: wrong key",
          Outcome(L"AuthenticateWithKeySecret", 2),
          L"AuthenticateWithKeySecret(",
          {{L"AppKey or Appsecret is Error", L"应用AppKey或Appsecret错误"}}},
         false},
        {{"auth result: network timeout",
          Outcome(L"AuthenticateWithKeySecret", 9),
          L"AuthenticateWithKeySecret(",
          {{L"Network timeout, please exit and restart", L"网络超时，请退出重新启动"}}},
         false},
        {{"auth result: unknown code",
          Outcome(L"AuthenticateWithKeySecret", 42),
          L"AuthenticateWithKeySecret(",
          {{L"SDK Auth Failed", L"认证失败"}}},
         false},
        {{"silent network helper",
          [] { ASSERT_EQ(ZOVIDER::SimLoadScenario(Wide(InstallationScenario("\"networkReady\":false")).c_str()), 0u); },
          nullptr,
          {initFailed5}},
         false,
         true},
        // A helper that cannot be had or will not take the handler never
        // reports either: start-up goes on as without one.
        {{"no network helper", Refuse(L"CreateNetworkConnectionHelper"), L"CreateNetworkConnectionHelper", {}}, true},
        {{"network handler refused",
          Refuse(L"RegisterNetworkConnectionHandler"),
          L"RegisterNetworkConnectionHandler",
          {}},
         true},
        {{"no customised-resource helper",
          Refuse(L"RetrieveCustomizedResourceHelper"),
          L"RetrieveCustomizedResourceHelper",
          {}},
         true},
        {{"no setting service", Refuse(L"CreateSettingService"), L"CreateSettingService", {}}, true},
        {{"no recording settings", Refuse(L"GetRecordingSettings"), L"GetRecordingSettings", {}}, true},
        {{"recording folder refused", Refuse(L"SetRecordingFolder"), L"SetRecordingFolder(", {}}, true},
        {{"no settings UI object", Refuse(L"GetSettingsUI"), L"GetSettingsUI", {}}, true},
        {{"settings UI flag refused", Refuse(L"SetSettingsUIFlag"), L"SetSettingsUIFlag(", {}}, true},
        {{"no meeting service", Refuse(L"CreateMeetingService"), L"CreateMeetingService", {}}, true},
        {{"no meeting configuration", Refuse(L"GetMeetingConfiguration"), L"GetMeetingConfiguration", {}}, true},
        {{"stale last error", [] { ZOVIDER::SimSetLastError(4, 5, L"left over"); }, nullptr, {}}, true},
    };
    // The whole table runs once per language, so each failure is checked against both wordings.
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        for (const StartupCase& c : cases) {
            // The trace names the case and the language, so a failed expectation points at the
            // exact pair.
            SCOPED_TRACE(std::string(c.failure.name) + (IsEnglish(language) ? " (English)" : " (Chinese)"));
            c.failure.arrange();
            Start(language, "", false);
            // Start reports its problems through gtest assertions, so a failure inside it is
            // caught here before the case goes on.
            ASSERT_FALSE(HasFailure());
            // Only the silent-helper case sets this, because there the network never reports.
            if (c.waitRunsOut) {
                // Time passes without a word of the network: the splash waits on.
                PumpFor(300);
                // After 300 ms of pumping the splash must still be up, showing that nothing but
                // the timer ends the wait.
                ASSERT_TRUE(IsWindowVisible(StartupHwnd())) << "the splash waits for the network";
                // Posting the wait's own timer message ends the wait at once, instead of letting
                // its full length run.
                PostMessageW(StartupHwnd(), WM_TIMER, kNetworkWaitTimerId, 0);
            }
            // The login window must both exist and be visible within 10 seconds.
            ASSERT_TRUE(
                PumpUntil([&] { return LoginHwnd() && IsWindowVisible(LoginHwnd()); }, 10000, "the login window"));
            // Settling lets any box raised after the login window appears be recorded before the
            // boxes are compared.
            PumpUntilSettled();
            EXPECT_TRUE(sweep::Reached(c.failure.reached));
            // ExpectedBoxes picks the case's texts in the current language, so both the order and
            // the wording of the boxes are checked.
            EXPECT_EQ(sweep::BoxTexts(boxes), sweep::ExpectedBoxes(c.failure, language));
            for (const RecordedMessageBox& box : boxes.Boxes())
                EXPECT_EQ(box.caption, ProductTitle(language));
            EXPECT_FALSE(IsWindowVisible(StartupHwnd()));
            EXPECT_TRUE(IsWindowEnabled(LoginHwnd()));
            // Whatever failed, the login window opens on its first page.
            EXPECT_EQ(app->GetLoginWindow()->GetCurrentPage(), LoginPage_First);
            EXPECT_EQ(app->IsSDKReady(), c.sdkReady);
            // Boxes are cleared before the fixture is rebuilt so that the next case starts with an
            // empty record.
            boxes.Clear();
            // TearDown then SetUp gives each case a fresh app inside this single test.
            TearDown();
            SetUp();
        }
    }
}
