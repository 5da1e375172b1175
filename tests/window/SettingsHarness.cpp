/*
 * Gives each settings-window test a window built as the application builds it, over the flow
 * fixture's simulated SDK, with helpers that click, read and inspect its controls by name. SetUp
 * and TearDown both reset the custom-setting memory and the user's meeting-option choices, so no
 * test sees what another left behind. Open closes any earlier window and clears the simulated call
 * log first, so NewCalls holds only what the new window and later actions did.
 */
#include "SettingsHarness.h"

#include "resources/ResourceIds.h"
#include "sdk/MeetingOptionChoices.h"
#include "settings/CustomSettingBoxes.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimCallLog.h"

using namespace talvero::test;

namespace settingstest {

namespace {

// A captioned, visible top-level popup with a system menu; the clip styles keep children and
// siblings from painting over one another.
constexpr DWORD kTopLevelStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;

// What a fresh run of the program starts with.
void ForgetTheRunsChoices()
{
    CCustomSettingsMemory::Get().ForgetAll();
    // A default-constructed value puts every meeting-option choice back to its starting state.
    UserMeetingOptionChoices() = MeetingOptionChoices{};
}

}  // namespace

void SettingsWindowTest::SetUp()
{
    FlowTest::SetUp();
    // The UI library gets this executable's module handle before any window is made.
    DuiLib::WindowUiManager::SetInstance(GetModuleHandleW(nullptr));
    ForgetTheRunsChoices();
}

void SettingsWindowTest::TearDown()
{
    // The window is destroyed before the base fixture tears down the simulated SDK it was made
    // over.
    Close();
    ForgetTheRunsChoices();
    FlowTest::TearDown();
}

void SettingsWindowTest::Open(int page, UILanguage language)
{
    Close();
    ZOVIDER::SimClearCallLog();
    window = std::make_unique<CSDKSettingsUIMgr>();
    window->SetApp(IsEnglish(language) ? &app : &chineseApp);
    // ASSERT in a void helper only returns from Open; the calling test continues unless it checks
    // for a fatal failure.
    ASSERT_NE(window->CreateNativeWindow(nullptr, L"Settings", kTopLevelStyle, WS_EX_WINDOWEDGE), nullptr);
    window->SetWindowIconFromResource(IDI_TALVERO);
    window->SwitchToPage(page);
    // UpdateWindow paints at once, so the chosen page is laid out before the test reads it.
    UpdateWindow(window->GetHWND());
}

void SettingsWindowTest::Close()
{
    if (!window)
        return;
    if (HWND hwnd = window->GetHWND())
        DestroyWindow(hwnd);
    window.reset();
}

void SettingsWindowTest::Click(const wchar_t* name)
{
    DuiLib::CControlUI* control = Find(name);
    ASSERT_NE(control, nullptr);
    // A page or sub-page shown by code is laid out at the next paint; the user sees it laid out.
    Manager().UpdateLayout();
    UserClick(control);
}

bool SettingsWindowTest::Checked(const wchar_t* name)
{
    auto* box = Find<DuiLib::CCheckBoxUI>(name);
    return box && box->IsCheckBoxChecked();
}

bool SettingsWindowTest::Shown(const wchar_t* name)
{
    DuiLib::CControlUI* control = Find(name);
    return control && control->IsVisible();
}

std::vector<std::wstring> SettingsWindowTest::NewCalls() const
{
    return SimCallLogEntries();
}

void SettingsWindowTest::ForgetCalls()
{
    ZOVIDER::SimClearCallLog();
}

void SettingsWindowTest::WaitForBoxes(size_t count)
{
    // Messages are pumped until the watcher has counted at least count boxes, with a limit of 5000
    // and a text naming the count.
    PumpUntil([&] { return boxes.Count() >= count; }, 5000, std::to_string(count) + " message boxes");
}

void SettingsWindowTest::Screenshot(const std::wstring& name)
{
    // Painted first so the image shows the current state rather than a pending repaint.
    UpdateWindow(window->GetHWND());
    SaveWindowScreenshot(window->GetHWND(), name);
}

}  // namespace settingstest
