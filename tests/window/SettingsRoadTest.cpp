/*
 * Drives the app's "Settings" entry point end to end against the simulated SDK. Each test starts
 * the app in a language, presses "Settings" through ShowSettingsUI or SwitchUI, and then checks
 * which window answers, its pages, the SDK calls the simulator logged, and when the window's
 * object is freed. SimFailCall arms refusals before Start, and SimClearCallLog runs just before
 * the action whose calls a test inspects. Tests that loop over cases call TearDown and SetUp
 * themselves, so each case starts from a fresh app.
 */
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "AppHarness.h"
#include "MeetingHarness.h"
#include "resources/ResourceIds.h"
#include "settings/SDKSettingsUIMgr.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace talvero::test;
using namespace ZOVIDER;

namespace {

using SettingsRoadTest = AppTest;

}  // namespace

TEST_F(SettingsRoadTest, WithoutTheSDKsServiceAtTheMomentOfSettingsTheOwnWindowOpensAndItsPagesFindTheService)
{
    // Withheld from start-up on; then from the press of "Settings" only.
    SimFailCall(L"CreateSettingService", SDKERR_SERVICE_FAILED, -1);
    Start(UILanguage_Chinese);
    // Stops here if Start reported any failure, since every later check needs a running app.
    ASSERT_FALSE(HasFailure());
    // Rearmed with a count of 1 after start-up, so only the press's own request is refused and the
    // pages' later requests get the service, as the log check below expects.
    SimFailCall(L"CreateSettingService", SDKERR_SERVICE_FAILED, 1);
    // Cleared so the log below holds only the calls made from this press on.
    SimClearCallLog();
    app->ShowSettingsUI(SettingsPage_Recording);
    CSDKSettingsUIMgr* window = app->GetSettingsWindow();
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // In the run's language, as its layout.
    EXPECT_EQ(WindowText(hwnd), L"设置");
    EXPECT_EQ(window->GetManager().FindControl(L"tabbtn_recording_settings")->GetText(), L"录制");
    EXPECT_EQ(window->GetCurrentPage(), window->GetManager().FindControl(L"panel_Recording_Settings"));
    EXPECT_TRUE(window->Page(SettingsPage_General)->IsAvailable());
    EXPECT_TRUE(window->Page(SettingsPage_Recording)->IsAvailable());
    // With the service refused at the press, the SDK's dialog is never asked for, and the
    // program's own window answers instead.
    EXPECT_EQ(FindCall(SimCallLogEntries(), L"ShowSettingsDialog("), -1);
    const std::vector<std::wstring> log = SimCallLogEntries();
    // FindCall returns the index of the first matching entry, or -1. The next search starts one
    // past the refused call, so a match there is a later, separate request from the pages.
    const int refused = FindCall(log, L"CreateSettingService()");
    EXPECT_GE(FindCall(log, L"CreateSettingService()", refused + 1), 0) << "the pages ask again";

    // The SDK offers its service now: the next "Settings" is the SDK's dialog.
    app->ShowSettingsUI(SettingsPage_General);
    EXPECT_GE(FindCall(SimCallLogEntries(), L"ShowSettingsDialog("), 0);
    // The SDK's dialog neither replaces nor closes the program's window: the same object stays
    // registered.
    EXPECT_EQ(app->GetSettingsWindow(), window);
}

TEST_F(SettingsRoadTest, ANewSettingsWindowReplacesTheOldWhoseObjectIsFreedAndTheLoginRoadClosesIt)
{
    SimFailCall(L"CreateSettingService", SDKERR_SERVICE_FAILED, -1);
    Start(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    app->SwitchUI(AppUIState_OpenSettings);
    CSDKSettingsUIMgr* first = app->GetSettingsWindow();
    ASSERT_NE(first, nullptr);
    const HWND firstHwnd = first->GetHWND();
    EXPECT_EQ(first->GetCurrentPage(), first->GetManager().FindControl(L"panel_General_Settings"));
    EXPECT_FALSE(first->Page(SettingsPage_General)->IsAvailable());

    // WatchLife hands out a weak_ptr tied to the window object's life, so expired() tells whether
    // the object was freed without touching a dangling pointer.
    const std::weak_ptr<void> firstObject = first->WatchLife();
    app->ShowSettingsUI(SettingsPage_FeatureCustom);
    CSDKSettingsUIMgr* second = app->GetSettingsWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The replacement happens inside the ShowSettingsUI call, so the old native window is already
    // gone when it returns.
    EXPECT_FALSE(IsWindow(firstHwnd));
    EXPECT_TRUE(firstObject.expired()) << "the replaced window's object goes with it";

    // The user closes it: the object goes once the message is handled.
    const HWND secondHwnd = second->GetHWND();
    const std::weak_ptr<void> secondObject = second->WatchLife();
    // Posted, not sent, so the close runs only when the message loop handles it. PumpUntil pumps
    // messages until the window is gone or 5000 ms pass.
    PostMessageW(secondHwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(secondHwnd); }, 5000, "the settings window to close"));
    EXPECT_EQ(app->GetSettingsWindow(), nullptr);
    EXPECT_TRUE(secondObject.expired());

    app->ShowSettingsUI(SettingsPage_Share);
    const HWND third = app->GetSettingsWindow()->GetHWND();
    // Going back to login closes an open settings window and clears the app's pointer to it.
    app->BackToLoginUI(BackToLogin_Plain);
    EXPECT_FALSE(IsWindow(third));
    EXPECT_EQ(app->GetSettingsWindow(), nullptr);
}

TEST_F(SettingsRoadTest, ASettingsWindowThatCannotBeMadeIsSaidInTheRunsLanguageAndNoneIsKept)
{
    const std::pair<UILanguage, const wchar_t*> runs[] = {
        {UILanguage_English, L"The settings window could not be opened."},
        {UILanguage_Chinese, L"无法打开设置窗口。"},
    };
    for (const auto& [language, text] : runs) {
        SCOPED_TRACE(IsEnglish(language) ? "English" : "Chinese");
        SimFailCall(L"CreateSettingService", SDKERR_SERVICE_FAILED, -1);
        Start(language);
        ASSERT_FALSE(HasFailure());
        {
            // The hook refuses windows with this language's settings title only while this block
            // lasts. Leaving the block unhooks it, which is why the second press below succeeds.
            WindowRefusal refusal(CSDKSettingsUIMgr::Title(language));
            ASSERT_TRUE(refusal.IsHooked());
            app->ShowSettingsUI(SettingsPage_General);
        }
        // Exactly one message box, captioned with the product title, reports the refusal.
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, ProductTitle(language));
        EXPECT_EQ(boxes.Boxes()[0].text, text);
        EXPECT_EQ(app->GetSettingsWindow(), nullptr);
        // The next press makes the window.
        app->ShowSettingsUI(SettingsPage_General);
        ASSERT_NE(app->GetSettingsWindow(), nullptr);
        EXPECT_TRUE(IsWindowVisible(app->GetSettingsWindow()->GetHWND()));
        // The window is destroyed and the harness restarted by hand, so the next language starts
        // from a fresh app with no message boxes left.
        DestroyWindow(app->GetSettingsWindow()->GetHWND());
        boxes.Clear();
        TearDown();
        SetUp();
    }
}

// A settings window takes its pages' SDK handlers (the audio context's, the
// device tests') as it is made, and gives them back as its native window
// ends. Settings chosen again while the own window is open: the one before
// ends first, so the new window keeps what it took, and its microphone test
// shows its levels, goes on to the playback and ends, and a device change shows.
TEST_F(SettingsRoadTest, SettingsChosenAgainWhileTheOwnWindowIsOpenLeavesTheNewWindowItsHandlers)
{
    const struct {
        const char* how;
        bool inHandler;
    } presses[] = {
        {"asked for at once", false},
        // As a click or the tray's menu asks: the window before is freed once that handler returns.
        {"asked for from a handler", true},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.how);
        // A nonzero result means the scenario was rejected, and the simulator's error text is
        // printed.
        ASSERT_EQ(SimLoadScenario(Wide(InstallationScenario(R"("settings":{"audio":{"recordMs":600}})")).c_str()), 0u)
            << Utf8(SimScenarioError());
        // Every SDK dialog request is refused, so each press ends in the program's own window.
        SimFailCall(L"ShowSettingsDialog", SDKERR_SERVICE_FAILED, -1);
        Start(UILanguage_English);
        ASSERT_FALSE(HasFailure());
        app->ShowSettingsUI(SettingsPage_Audio);
        CSDKSettingsUIMgr* first = app->GetSettingsWindow();
        ASSERT_NE(first, nullptr);
        const HWND firstHwnd = first->GetHWND();
        SimClearCallLog();
        {
            // Empty when the press is made directly. Otherwise the scope lasts until the closing
            // brace, and the first window is freed only as it ends.
            std::unique_ptr<DuiLib::HandlerScope> handler;
            if (press.inHandler)
                handler = std::make_unique<DuiLib::HandlerScope>();
            app->ShowSettingsUI(SettingsPage_Audio);
        }
        CSDKSettingsUIMgr* second = app->GetSettingsWindow();
        ASSERT_NE(second, nullptr);
        // Either way, the first native window is gone once the press's scope has ended.
        EXPECT_FALSE(IsWindow(firstHwnd));
        EXPECT_TRUE(second->Page(SettingsPage_Audio)->IsAvailable());

        const std::vector<std::wstring> log = SimCallLogEntries();
        // For each SDK object the new window must have set its sink, and no null sink may follow.
        // A null after the taking would mean the old window's release came later and undid it.
        for (const std::wstring object : {L"AudioSettings", L"AudioTest", L"VideoSettings", L"VideoTest"}) {
            SCOPED_TRACE(Utf8(object));
            const int taken = FindCall(log, object + L".SetEventSink(sink=object)");
            ASSERT_GE(taken, 0) << "the new window takes the handler";
            EXPECT_EQ(FindCall(log, object + L".SetEventSink(sink=null)", taken + 1), -1)
                << "given back after the new window took it";
        }

        DuiLib::WindowUiManager& manager = second->GetManager();
        auto shown = [&](const wchar_t* name) {
            DuiLib::CControlUI* control = manager.FindControl(name);
            return control && control->IsVisible();
        };
        auto micLevel = [&] {
            auto* level = manager.FindControlOf<DuiLib::CProgressUI>(L"progress_mic_input_level");
            return level ? level->GetValue() : -1;
        };
        // Lays the controls out so they have positions before the simulated user click.
        manager.UpdateLayout();
        UserClick(manager.FindControl(L"btn_test_mic"));
        EXPECT_TRUE(shown(L"btn_recording"));
        // The test runs in stages: a level above 0 while recording, then the playback button, then
        // "Test Mic" again when the test ends. Each stage waits up to 5000 ms.
        PumpUntil([&] { return micLevel() > 0; }, 5000, "the microphone's level");
        PumpUntil([&] { return shown(L"btn_playing"); }, 5000, "the playback");
        PumpUntil([&] { return shown(L"btn_test_mic"); }, 5000, "\"Test Mic\" after the playback");

        // Injects a one-device speaker list as a device-change event; 0 means the simulator
        // accepted it.
        ASSERT_EQ(
            SimInject(LR"({"event":"speakerList","devices":[{"id":"sp-usb","name":"USB Speakers","selected":true}]})"),
            0u);
        auto* speakers = manager.FindControlOf<DuiLib::CComboUI>(L"combo_test_speaker");
        ASSERT_NE(speakers, nullptr);
        // The combo shows the new list once it holds that single device.
        PumpUntil([&] { return speakers->GetCount() == 1; }, 5000, "the new list of speakers");
        TearDown();
        SetUp();
    }
}
