#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "AppHarness.h"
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
    ASSERT_FALSE(HasFailure());
    SimFailCall(L"CreateSettingService", SDKERR_SERVICE_FAILED, 1);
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
    EXPECT_EQ(FindCall(SimCallLogEntries(), L"ShowSettingsDialog("), -1);
    const std::vector<std::wstring> log = SimCallLogEntries();
    const int refused = FindCall(log, L"CreateSettingService()");
    EXPECT_GE(FindCall(log, L"CreateSettingService()", refused + 1), 0) << "the pages ask again";

    // The SDK offers its service now: the next "Settings" is the SDK's dialog.
    app->ShowSettingsUI(SettingsPage_General);
    EXPECT_GE(FindCall(SimCallLogEntries(), L"ShowSettingsDialog("), 0);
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

    const std::weak_ptr<void> firstObject = first->Watch();
    app->ShowSettingsUI(SettingsPage_FeatureCustom);
    CSDKSettingsUIMgr* second = app->GetSettingsWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(IsWindow(firstHwnd));
    EXPECT_TRUE(firstObject.expired()) << "the replaced window's object goes with it";

    // The user closes it: the object goes once the message is handled.
    const HWND secondHwnd = second->GetHWND();
    const std::weak_ptr<void> secondObject = second->Watch();
    PostMessageW(secondHwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(secondHwnd); }, 5000, "the settings window to close"));
    EXPECT_EQ(app->GetSettingsWindow(), nullptr);
    EXPECT_TRUE(secondObject.expired());

    app->ShowSettingsUI(SettingsPage_Share);
    const HWND third = app->GetSettingsWindow()->GetHWND();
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
            WindowRefusal refusal(CSDKSettingsUIMgr::Title(language));
            ASSERT_TRUE(refusal.IsHooked());
            app->ShowSettingsUI(SettingsPage_General);
        }
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, ProductTitle(language));
        EXPECT_EQ(boxes.Boxes()[0].text, text);
        EXPECT_EQ(app->GetSettingsWindow(), nullptr);
        // The next press makes the window.
        app->ShowSettingsUI(SettingsPage_General);
        ASSERT_NE(app->GetSettingsWindow(), nullptr);
        EXPECT_TRUE(IsWindowVisible(app->GetSettingsWindow()->GetHWND()));
        DestroyWindow(app->GetSettingsWindow()->GetHWND());
        boxes.Clear();
        TearDown();
        SetUp();
    }
}
