/*
 * Tests the language-change notice both on its own and as run modally by the login window. A fake
 * application logs each SetLanguageID request and returns a success flag the test can set. The
 * notice reports its outcome by posting messages to a message-only window, which the test reads
 * back with PeekMessage. When the login window runs the notice, clicks are posted so they wait
 * behind the message that starts the modal loop, and a timer destroys the notice if that loop
 * never ends. Cases cover OK and Cancel in both languages, a language that cannot be stored, and
 * opening the notice from the login window's language buttons or its combo box.
 */
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppHarness.h"
#include "MeetingHarness.h"
#include "login/LanguageChangeNoticeUI.h"
#include "login/SDKLoginUIMgr.h"
#include "resources/ResourceIds.h"
#include "support/MessageBoxWatcher.h"
#include "support/PumpUntil.h"
#include "support/SimSettle.h"
#include "support/Screenshot.h"
#include "support/TestLayouts.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace meetingtest;
using namespace talvero::test;

namespace {

// A visible popup with caption and system menu, used for both the notice and the login window.
constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;

// Closes a notice whose modal loop the test failed to end, so that nothing hangs.
HWND g_runningNotice = nullptr;
// Timer callback for a notice whose modal loop never ended. IsWindow is false for a handle already
// destroyed or null, so a notice that closed on time is left alone.
void CALLBACK CloseStrayNotice(HWND, UINT, UINT_PTR, DWORD)
{
    if (IsWindow(g_runningNotice))
        DestroyWindow(g_runningNotice);
}

// Also writes down the language it is asked to store, and answers whether it was stored.
class LanguageApp : public FakeApp {
public:
    using FakeApp::FakeApp;
    // Records each request as "SetLanguageID(<id>)" so tests can compare the exact calls, and
    // answers with writes.
    bool SetLanguageID(std::wstring id) override
    {
        calls.push_back(L"SetLanguageID(" + id + L")");
        return writes;
    }
    // Set to false by tests to make storing the language fail.
    bool writes = true;
};

// Loads the test layout that carries the language_select combo in place of the language buttons.
class PanelsLoginWindow : public CSDKLoginUIMgr {
public:
    UINT GetLayoutResourceId() const override { return kLoginLayoutWithPanels; }
};

// Receives what the notice posts to the login window.
class NotifyWindow {
public:
    // A STATIC window with HWND_MESSAGE as parent is message-only: it can take posted messages but
    // is never shown.
    NotifyWindow() : hwnd_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
    }
    ~NotifyWindow() { DestroyWindow(hwnd_); }
    HWND Get() const { return hwnd_; }
    bool TookRestartMessage() { return Took(LanguageRestartMessage); }
    bool TookNotSavedMessage() { return Took(LanguageNotSavedMessage); }

private:
    // Removes at most one matching message. A second call returns true only if the message was
    // posted again.
    bool Took(UINT message)
    {
        MSG msg{};
        return PeekMessageW(&msg, hwnd_, message, message, PM_REMOVE) != FALSE;
    }

    HWND hwnd_;
};

class LanguageNoticeTest : public ::testing::Test {
protected:
    // Destroys whichever native windows are still open. Tests also call this by hand between loop
    // iterations before building new windows.
    void TearDown() override
    {
        if (notice && notice->GetHWND())
            DestroyWindow(notice->GetHWND());
        if (login && login->GetHWND())
            DestroyWindow(login->GetHWND());
    }
    // Builds a fresh application each time, so settings such as writes must be changed after this
    // call.
    void MakeNotice(UILanguage appLanguage, UILanguage chosen)
    {
        app = std::make_unique<LanguageApp>(appLanguage);
        notice = std::make_unique<LanguageChangeNoticeUI>();
        notice->SetApp(app.get());
        ASSERT_NE(notice->CreateNativeWindow(nullptr, L"Talvero", kStyle, WS_EX_WINDOWEDGE), nullptr);
        notice->SetNotifyWindow(restart.Get());
        notice->SetChosenLanguage(chosen);
    }
    void MakeLogin(UILanguage language, bool withCombo = false)
    {
        app = std::make_unique<LanguageApp>(language);
        login = withCombo ? std::make_unique<PanelsLoginWindow>() : std::make_unique<CSDKLoginUIMgr>();
        login->SetApp(app.get());
        ASSERT_NE(login->CreateNativeWindow(nullptr, ProductTitle(language), kStyle, WS_EX_WINDOWEDGE), nullptr);
        ShowWindow(login->GetHWND(), SW_SHOWNORMAL);
    }

    // A press on the notice the login window runs modally: the click waits
    // behind the message that starts the loop, and the loop ends with the notice.
    static void PressInRunningNotice(LanguageChangeNoticeUI& shown, const wchar_t* button)
    {
        // The handle is kept so IsWindow can still be asked after the window is destroyed.
        const HWND hwnd = shown.GetHWND();
        UserClick(shown.GetManager().FindControl(button), ClickInput::Posted);
        g_runningNotice = hwnd;
        // The 10 s guard fires before the 15 s wait runs out, so a notice that never closes is
        // destroyed and its loop ends instead of hanging the test. The timer is killed either way.
        const UINT_PTR guard = SetTimer(nullptr, 0, 10000, CloseStrayNotice);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }, 15000, "the notice to close"));
        KillTimer(nullptr, guard);
    }

    NotifyWindow restart;
    std::unique_ptr<LanguageApp> app;
    std::unique_ptr<LanguageChangeNoticeUI> notice;
    std::unique_ptr<CSDKLoginUIMgr> login;
};

}  // namespace

TEST_F(LanguageNoticeTest, OkStoresTheOtherLanguageAndAsksForTheRestartCancelChangesNothing)
{
    struct Case {
        UILanguage appLanguage;
        UILanguage chosen;
        const wchar_t* button;
        std::vector<std::wstring> calls;
        bool restart;
    };
    // Choosing the language already in use stores nothing and asks for no restart, and Cancel
    // never stores.
    const Case cases[] = {
        {UILanguage_Chinese, UILanguage_English, L"btn_ok", {L"SetLanguageID(2)"}, true},
        {UILanguage_English, UILanguage_Chinese, L"btn_ok", {L"SetLanguageID(1)"}, true},
        {UILanguage_Chinese, UILanguage_Chinese, L"btn_ok", {}, false},
        {UILanguage_Chinese, UILanguage_English, L"btn_cancel", {}, false},
        {UILanguage_English, UILanguage_Chinese, L"btn_cancel", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.button) + " " + std::to_string(c.appLanguage) + "->" + std::to_string(c.chosen));
        MakeNotice(c.appLanguage, c.chosen);
        ASSERT_FALSE(HasFailure());
        const HWND hwnd = notice->GetHWND();
        // The layout follows the application's current language, not the one chosen.
        EXPECT_EQ(notice->GetLayoutResourceId(), c.appLanguage == UILanguage_English
                                                     ? UINT{IDR_LAYOUT_LANGUAGE_NOTICE_EN}
                                                     : UINT{IDR_LAYOUT_LANGUAGE_NOTICE_ZH});
        const RECT r = WindowRect(hwnd);
        // The window sits 225 left of and 150 above the screen centre. For example, a 1920×1080
        // screen gives left 735 and top 390, with a fixed 405×253 size.
        EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 225);
        EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 150);
        EXPECT_EQ(r.right - r.left, 405);
        EXPECT_EQ(r.bottom - r.top, 253);
        EXPECT_NE(WindowExStyle(hwnd) & WS_EX_TOPMOST, 0);
        EXPECT_NE(WindowExStyle(hwnd) & WS_EX_TOOLWINDOW, 0);
        // c.button is a pointer, so it is compared as a wstring.
        if (c.button == std::wstring(L"btn_cancel")) {
            const std::wstring shot = c.appLanguage == UILanguage_English ? L"window-language-notice-en.png"
                                                                          : L"window-language-notice-zh.png";
            EXPECT_FALSE(SaveWindowScreenshot(hwnd, shot).empty());
        }

        UserClick(notice->GetManager().FindControl(c.button));
        EXPECT_EQ(app->calls, c.calls);
        // Each Took call consumes the message, so the restart and not-saved results are read
        // exactly once.
        EXPECT_EQ(restart.TookRestartMessage(), c.restart);
        EXPECT_FALSE(restart.TookNotSavedMessage());
        // Closed, the window goes, so the loop that runs it modally ends.
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }, 5000, "the notice to go"));
        // The object is freed only after its window is gone.
        notice.reset();
    }
}

TEST_F(LanguageNoticeTest, ALanguageThatCannotBeStoredIsReportedAndTheProgramKeepsRunning)
{
    for (const UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        SCOPED_TRACE(std::to_string(language));
        const UILanguage other = language == UILanguage_English ? UILanguage_Chinese : UILanguage_English;
        MessageBoxWatcher boxes(IDOK);
        MakeNotice(language, other);
        ASSERT_FALSE(HasFailure());
        // Set after MakeNotice, which replaces the application.
        app->writes = false;
        const HWND hwnd = notice->GetHWND();
        UserClick(notice->GetManager().FindControl(L"btn_ok"));
        // Storing is tried once, and its failure shows no restart request.
        EXPECT_EQ(app->calls.size(), 1u);
        EXPECT_FALSE(restart.TookRestartMessage());
        // The box is the notify window's: the notice, topmost, is going.
        EXPECT_TRUE(restart.TookNotSavedMessage());
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }, 5000, "the notice to go"));
        notice.reset();
        // On its own the notice shows no box; it only posts the not-saved message.
        EXPECT_EQ(boxes.Count(), 0u);

        // Run by the login window: the login window's box, once the notice has gone.
        MakeLogin(language);
        ASSERT_FALSE(HasFailure());
        // Set again because MakeLogin built a new application.
        app->writes = false;
        login->ShowLanguageNotice(other);
        LanguageChangeNoticeUI* shown = login->GetLanguageNotice();
        ASSERT_NE(shown, nullptr);
        const HWND shownHwnd = shown->GetHWND();
        // Runs while each box is up: the notice must already be destroyed by then, so the box is
        // not hidden behind the topmost notice.
        boxes.WhileUp(
            [&](const RecordedMessageBox&) { EXPECT_FALSE(IsWindow(shownHwnd)) << "the notice stands over the box"; });
        PressInRunningNotice(*shown, L"btn_ok");
        PumpUntilSettled();
        boxes.WhileUp(nullptr);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, LanguageNotSavedText(language, app->GetLanguageFilePath()));
        // The language file's path stands on a line of its own between two line breaks.
        EXPECT_NE(boxes.Boxes()[0].text.find(L"\n" + app->GetLanguageFilePath() + L"\n"), std::wstring::npos)
            << "the box names the file";
        EXPECT_EQ(boxes.Boxes()[0].caption, ProductTitle(language));
        // Owned by the login window, which must be enabled again once the modal loop is over.
        EXPECT_EQ(boxes.Boxes()[0].owner, login->GetHWND());
        EXPECT_TRUE(IsWindowEnabled(login->GetHWND()));
        // Destroys the login window before the next language's half.
        TearDown();
    }
}

TEST_F(LanguageNoticeTest, TheLoginWindowOpensItForTheOtherLanguageAndRunsItModally)
{
    struct Case {
        UILanguage language;
        bool withCombo;
        const wchar_t* title;
        UILanguage chosen;
    };
    // The title follows the login window's language. The third case opens the notice through the
    // combo instead of the buttons.
    const Case cases[] = {
        {UILanguage_Chinese, false, L"鹭汀云会议", UILanguage_English},
        {UILanguage_English, false, L"Talvero", UILanguage_Chinese},
        {UILanguage_Chinese, true, L"鹭汀云会议", UILanguage_English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.title) + (c.withCombo ? " combo" : ""));
        MakeLogin(c.language, c.withCombo);
        ASSERT_FALSE(HasFailure());
        const HWND loginHwnd = login->GetHWND();
        DuiLib::WindowUiManager& manager = login->GetManager();
        if (c.withCombo) {
            auto* combo = manager.FindControlOf<DuiLib::CComboUI>(L"language_select");
            ASSERT_NE(combo, nullptr);
            // Index 1 chooses English and index 0 chooses Chinese.
            combo->SelectItem(c.chosen == UILanguage_English ? 1 : 0);
        } else {
            UserClick(manager.FindControl(L"btn_lan"));
            // Lays out the controls btn_lan revealed before one of them is clicked.
            manager.UpdateLayout();
            UserClick(manager.FindControl(c.chosen == UILanguage_English ? L"btn_en" : L"btn_ch"));
            // Choosing a language hides the meeting edit panel.
            EXPECT_FALSE(ControlShown(manager, L"edit_meeting_panel"));
        }
        LanguageChangeNoticeUI* shown = login->GetLanguageNotice();
        ASSERT_NE(shown, nullptr);
        const HWND hwnd = shown->GetHWND();
        EXPECT_EQ(WindowText(hwnd), c.title);
        EXPECT_EQ(WindowClassName(hwnd), kPopupWindowClass);
        // Owned by the login window, which disables it while the notice runs modally.
        EXPECT_EQ(GetWindow(hwnd, GW_OWNER), loginHwnd);
        EXPECT_EQ(shown->GetChosenLanguage(), c.chosen);

        // Its modal loop starts with the posted message; Cancel, waiting behind it, ends it.
        PressInRunningNotice(*shown, L"btn_cancel");
        // Enabled again once Cancel has ended the modal loop, with no language stored.
        EXPECT_TRUE(IsWindowEnabled(loginHwnd));
        EXPECT_TRUE(app->calls.empty());
        TearDown();
    }
}
