/*
 * Tests the login window on its own against a FakeApp that records each call it receives as text.
 * Make builds the app and a window, optionally with the panelled layout, and creates its native
 * window. Helpers find controls by name, read their text and own visibility, and send clicks. The
 * tests cover which containers each page shows, the back button, the waiting panel, the app calls
 * each button makes, the language panel and combo, the tray menu and its commands, login failure
 * texts and boxes, and filling the join page from link text. Tests that loop over languages or
 * cases call TearDown themselves between Makes.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppHarness.h"
#include "login/SDKLoginUIMgr.h"
#include "support/MessageBoxWatcher.h"
#include "support/SimSettle.h"
#include "support/TestLayouts.h"
#include "support/TestPaths.h"

using namespace talvero::test;

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;

// The login window with the optional controls that the shipped layouts leave out.
class PanelsLoginWindow : public CSDKLoginUIMgr {
public:
    // Selects the layout with the optional controls, such as the language_select combo that the
    // last test reads.
    UINT GetLayoutResourceId() const override { return kLoginLayoutWithPanels; }
};

// The login window on its own, with an application object that records what it is asked.
class LoginWindowTest : public ::testing::Test {
protected:
    // The app is built first because SetApp hands its pointer to the window.
    void Make(UILanguage language, bool withPanels = false)
    {
        fake = std::make_unique<FakeApp>(language);
        if (withPanels)
            window = std::make_unique<PanelsLoginWindow>();
        else
            window = std::make_unique<CSDKLoginUIMgr>();
        window->SetApp(fake.get());
        // A failure here only returns from Make; the test's next control lookups then fail on
        // their own.
        ASSERT_NE(window->CreateNativeWindow(nullptr, ProductTitle(language), kStyle, WS_EX_WINDOWEDGE), nullptr);
    }
    // Destroys only the native window; the next Make replaces the unique_ptrs, or the fixture
    // frees them.
    void TearDown() override
    {
        if (window && window->GetHWND())
            DestroyWindow(window->GetHWND());
    }

    // A missing control reads as "<missing>", which fails the comparison instead of crashing.
    std::wstring Text(const wchar_t* name) { return Control(name) ? Control(name)->GetText() : L"<missing>"; }
    DuiLib::CControlUI* Control(const wchar_t* name) { return window->GetManager().FindControl(name); }
    // Reads the control's own visible flag, so a parent's state does not change the result.
    bool Shown(const wchar_t* name) { return Control(name) && Control(name)->IsOwnVisible(); }
    void Click(const wchar_t* name)
    {
        DuiLib::CControlUI* control = Control(name);
        // Names the missing control in the failure message.
        ASSERT_NE(control, nullptr) << Utf8(name);
        Notify(control);
    }

    std::unique_ptr<FakeApp> fake;
    std::unique_ptr<CSDKLoginUIMgr> window;
};

struct MenuItem {
    UINT id;
    std::wstring text;
    bool operator==(const MenuItem& other) const { return id == other.id && text == other.text; }
};

// Reads the items by position; text longer than 63 characters is cut by the 64-wide buffer.
std::vector<MenuItem> ItemsOf(HMENU menu)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        items.push_back({GetMenuItemID(menu, i), text});
    }
    return items;
}

// Ends a pop-up menu that the test failed to answer, so that nothing hangs.
void CALLBACK EndStrayMenu(HWND, UINT, UINT_PTR, DWORD)
{
    EndMenu();
}

}  // namespace

TEST_F(LoginWindowTest, StartsOnTheFirstPage)
{
    Make(UILanguage_English);
    EXPECT_EQ(window->GetCurrentPage(), LoginPage_First);
    EXPECT_FALSE(Shown(L"edit_meeting_panel"));
    EXPECT_FALSE(Shown(L"waiting"));
    // The language button shows the name of the current language.
    EXPECT_EQ(Control(L"btn_lan")->GetText(), L"English");
}

TEST_F(LoginWindowTest, EachPageShowsItsControlsWhicheverPageCameBefore)
{
    Make(UILanguage_English);
    // shown holds one flag for each entry of names, in the order the comment lists them.
    struct Step {
        unsigned int page;
        // page_init, email_join_page, meeting_start_page, meeting_join_page, btn_setting, btn_back,
        // btn_back_arrow, page_lan_setting, bottom_phone, bottom_ver
        std::vector<bool> shown;
        bool loggedIn;
    };
    // The steps run in order on one window, so each checks a page reached from the one before it.
    // The loggedIn column shows the start page setting the login, the join page keeping it and the
    // first page clearing it.
    const Step steps[] = {
        {LoginPage_First, {1, 0, 0, 0, 1, 0, 0, 1, 0, 1}, false},
        {LoginPage_Email, {0, 1, 0, 0, 1, 1, 1, 0, 1, 0}, false},  // btn_setting stays
        {LoginPage_Join, {0, 0, 0, 1, 0, 1, 1, 0, 0, 0}, false},
        {LoginPage_Start, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0}, true},
        {LoginPage_Join, {0, 0, 0, 1, 0, 1, 1, 0, 0, 0}, true},  // the login is kept
        {LoginPage_First, {1, 0, 0, 0, 1, 0, 0, 1, 0, 1}, false},
        // Straight from the first page (a sign-in that ends there): the start page as always.
        {LoginPage_Start, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0}, true},
        {LoginPage_First, {1, 0, 0, 0, 1, 0, 0, 1, 0, 1}, false},
        {7, {1, 0, 0, 0, 1, 0, 0, 1, 0, 1}, false},  // no such page: only recorded
    };
    const wchar_t* names[] = {L"page_init",    L"email_join_page", L"meeting_start_page", L"meeting_join_page",
                              L"btn_setting",  L"btn_back",        L"btn_back_arrow",     L"page_lan_setting",
                              L"bottom_phone", L"bottom_ver"};
    for (const Step& step : steps) {
        window->SwitchToPage(step.page);
        SCOPED_TRACE(step.page);
        // Even page 7, which has no containers, is recorded as current.
        EXPECT_EQ(window->GetCurrentPage(), step.page);
        for (size_t i = 0; i < std::size(names); ++i)
            EXPECT_EQ(Shown(names[i]), step.shown[i]) << Utf8(names[i]);
        EXPECT_EQ(window->IsLoggedIn(), step.loggedIn);
    }
}

TEST_F(LoginWindowTest, BackReturnsToTheStartPageAfterALoginAndToTheFirstPageBefore)
{
    Make(UILanguage_English);
    struct Case {
        std::vector<unsigned int> pages;
        unsigned int after;
    };
    // The cases share one window: the second and third start where the previous back click left
    // it, on the first page, and the third returns to the start page because the start page marked
    // the window logged in.
    for (const Case& c : {Case{{LoginPage_Join}, LoginPage_First}, Case{{LoginPage_Email}, LoginPage_First},
                          Case{{LoginPage_Start, LoginPage_Join}, LoginPage_Start}}) {
        for (unsigned int page : c.pages)
            window->SwitchToPage(page);
        Click(L"btn_back");
        EXPECT_EQ(window->GetCurrentPage(), c.after);
    }
}

TEST_F(LoginWindowTest, TheWaitingPanelTakesThePlaceOfEveryPageButTheFirst)
{
    Make(UILanguage_English);
    // On the first page, the waiting panel shows beside page_init rather than in its place.
    window->ShowWaiting(L"auto login...", true);
    EXPECT_TRUE(Shown(L"page_init"));
    EXPECT_TRUE(Shown(L"waiting"));
    EXPECT_EQ(Control(L"waiting_label")->GetText(), L"auto login...");
    window->ShowWaiting(nullptr, false);
    EXPECT_FALSE(Shown(L"waiting"));

    const std::pair<unsigned int, const wchar_t*> pages[] = {{LoginPage_Email, L"email_join_page"},
                                                             {LoginPage_Start, L"meeting_start_page"},
                                                             {LoginPage_Join, L"meeting_join_page"}};
    // Every other page's container hides while the panel waits and comes back afterwards; the
    // label keeps its last text after the panel hides.
    for (auto [page, container] : pages) {
        window->SwitchToPage(page);
        window->ShowWaiting(L"Joining Meeting...", true);
        EXPECT_FALSE(Shown(container)) << Utf8(container);
        EXPECT_TRUE(Shown(L"waiting"));
        window->ShowWaiting(nullptr, false);
        EXPECT_TRUE(Shown(container)) << Utf8(container);
        EXPECT_EQ(Control(L"waiting_label")->GetText(), L"Joining Meeting...");
    }
}

TEST_F(LoginWindowTest, ButtonsAskTheApplicationForWhatTheyOpen)
{
    Make(UILanguage_English);
    // calls are the app calls expected, in order; pageAfter is the page the click must leave the
    // window on.
    struct Case {
        unsigned int page;
        const wchar_t* button;
        std::vector<std::wstring> calls;
        unsigned int pageAfter;
    };
    const Case cases[] = {
        {LoginPage_First, L"btn_close", {L"ExitApp"}, LoginPage_First},
        {LoginPage_First, L"btn_setting", {L"SwitchUI(1)"}, LoginPage_First},
        {LoginPage_First, L"page_init_join_meeting", {}, LoginPage_Join},
        {LoginPage_First, L"page_init_user_login", {}, LoginPage_Email},
        {LoginPage_Start, L"meeting_start_page_join_meeting", {L"CloseScheduleMeetingUI(false)"}, LoginPage_Join},
        {LoginPage_Start,
         L"meeting_start_page_start_meeting",
         {L"CloseScheduleMeetingUI(false)", L"SwitchUI(3)"},
         LoginPage_Start},
        {LoginPage_Start, L"meeting_start_page_book_meeting", {L"ShowScheduleMeetingUI"}, LoginPage_Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.button));
        window->SwitchToPage(c.page);
        // Cleared for each case, so earlier clicks do not count; the page_init buttons change the
        // page without asking the app anything.
        fake->calls.clear();
        Click(c.button);
        EXPECT_EQ(fake->calls, c.calls);
        EXPECT_EQ(window->GetCurrentPage(), c.pageAfter);
    }
}

TEST_F(LoginWindowTest, TheLanguagePanelOpensWithTheCurrentLanguageMarked)
{
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        Make(language);
        const bool english = language == UILanguage_English;
        // The first click opens the panel with down_arrow.png and the second closes it with
        // up_arrow.png; only the current language's tick is shown.
        Click(L"btn_lan");
        EXPECT_TRUE(Shown(L"edit_meeting_panel"));
        EXPECT_EQ(Control(L"btn_arrow")->GetBkImage(), L"down_arrow.png");
        EXPECT_EQ(Shown(L"btn_en_select"), english);
        EXPECT_EQ(Shown(L"btn_ch_select"), !english);
        Click(L"btn_lan");
        EXPECT_FALSE(Shown(L"edit_meeting_panel"));
        EXPECT_EQ(Control(L"btn_arrow")->GetBkImage(), L"up_arrow.png");
        // The language already in use opens no notice.
        Click(L"btn_lan");
        Click(english ? L"btn_en" : L"btn_ch");
        EXPECT_FALSE(Shown(L"edit_meeting_panel"));
        EXPECT_TRUE(fake->calls.empty());
        // Destroys this language's window before the next Make.
        TearDown();
    }
}

TEST_F(LoginWindowTest, TheTrayMenuOffersWhatTheStateAllows)
{
    struct Case {
        UILanguage language;
        bool loggedIn;
        bool inMeeting;
        std::vector<MenuItem> items;
    };
    // 1126 is always listed, 1128 whenever in a meeting whether signed in or not, and 1127 only
    // when signed in and not in a meeting.
    const Case cases[] = {
        {UILanguage_English, false, false, {{1126, L"System Settings"}}},
        {UILanguage_English, true, false, {{1126, L"System Settings"}, {1127, L"Log Out"}}},
        {UILanguage_English, true, true, {{1126, L"System Settings"}, {1128, L"Webinar Information"}}},
        {UILanguage_Chinese, false, true, {{1126, L"系统设置"}, {1128, L"会议信息"}}},
        {UILanguage_Chinese, true, false, {{1126, L"系统设置"}, {1127, L"退出账号"}}},
    };
    for (const Case& c : cases) {
        Make(c.language);
        // The start page marks the window logged in, as the page test shows; the first page clears
        // that.
        window->SwitchToPage(c.loggedIn ? LoginPage_Start : LoginPage_First);
        window->SetInMeeting(c.inMeeting);
        const ScopedMenu menu = window->GetTray().BuildMenu();
        ASSERT_TRUE(menu.Valid());
        EXPECT_EQ(ItemsOf(menu.Get()), c.items) << c.loggedIn << c.inMeeting;
        TearDown();
    }
}

TEST_F(LoginWindowTest, ARightClickOnTheTrayIconTracksTheMenuAndRunsTheChosenCommand)
{
    Make(UILanguage_English);
    ASSERT_TRUE(window->GetTray().HasIcon());
    // The menu's own loop reads the keys: the first item, chosen.
    PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_DOWN, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_RETURN, 0);
    // A 10000 ms guard: EndStrayMenu ends the menu if the keys are never read, so the SendMessage
    // cannot hang.
    const UINT_PTR guard = SetTimer(nullptr, 0, 10000, EndStrayMenu);
    // SendMessage runs the tray handler synchronously, so the menu and its command finish before
    // the next line.
    SendMessageW(window->GetHWND(), TrayIconMessage, 0, WM_RBUTTONDOWN);
    KillTimer(nullptr, guard);
    // The first item is System Settings, which the menu test shows as command 1126.
    EXPECT_EQ(fake->calls, std::vector<std::wstring>{L"ShowSettingsUI(0)"});
}

TEST_F(LoginWindowTest, TrayCommandsOpenTheSettingsAndLogOutOnlyWhenTheSDKTakesIt)
{
    Make(UILanguage_English);
    // The settings command asks the app for ShowSettingsUI(0) without needing a login.
    window->GetTray().RunCommand(TrayMenu_Settings);
    EXPECT_EQ(fake->calls, std::vector<std::wstring>{L"ShowSettingsUI(0)"});
    window->SwitchToPage(LoginPage_Start);
    // Without a signed-in e-mail login the SDK takes no log-out: the page stays.
    window->GetTray().RunCommand(TrayMenu_LogOut);
    EXPECT_EQ(window->GetCurrentPage(), LoginPage_Start);
}

TEST_F(LoginWindowTest, LoginFailuresShowTheirReasonsInTheirLanguage)
{
    struct Case {
        int reason;
        const wchar_t* english;
        const wchar_t* chinese;
    };
    const wchar_t* fallbackEn = L"Login failed, please check whether the email or password is normal";
    const wchar_t* fallbackZh = L"登录失败,请检查邮箱或密码是否正常";
    // Reasons 0, 11, 99, 100 and 101 all give the same fallback text; 7 has no translation, so
    // both languages give the English text.
    const Case cases[] = {
        {0, fallbackEn, fallbackZh},
        {3, L"Wrong password", L"密码错误"},
        {7, L"SMS code error", L"SMS code error"},
        {10, L"Invalid login token", L"登录Token失效"},
        {11, fallbackEn, fallbackZh},
        {99, fallbackEn, fallbackZh},
        {100, fallbackEn, fallbackZh},
        {101, fallbackEn, fallbackZh},
    };
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        Make(language);
        for (const Case& c : cases)
            EXPECT_EQ(window->GetLoginFailText(c.reason), language == UILanguage_English ? c.english : c.chinese)
                << c.reason;
        MessageBoxWatcher boxes(IDOK);
        // Reason 2 is not in the table; it is checked through the box it shows instead.
        window->ShowLoginFailed(2);
        // The box appears while messages are pumped; the watcher answers it with IDOK and records
        // its caption and text.
        PumpUntilSettled();
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, ProductTitle(language));
        EXPECT_EQ(boxes.Boxes()[0].text, language == UILanguage_English ? L"Account does not exist" : L"账户不存在");
        TearDown();
    }
}

TEST_F(LoginWindowTest, TheJoinPageIsFilledFromALinkAndEmptiedForANewJoin)
{
    Make(UILanguage_English);
    // The link's texts are UTF-8: none goes through the ANSI code page.
    window->FillJoinInfo("12345\xC2\xB2", "p\xC3\xA9", "你好\xF0\x9F\x98\x80");
    // Each expected text holds the input's characters as UTF-16, including the character outside
    // the basic plane in the nickname.
    EXPECT_EQ(Text(L"meeting_join_page_room_id"), L"12345\u00B2");
    EXPECT_EQ(Text(L"meeting_join_page_room_pwd"), L"p\u00E9");
    EXPECT_EQ(Text(L"meeting_join_page_user_nick"), L"你好\U0001F600");
    EXPECT_EQ(window->GetCurrentPage(), LoginPage_First);  // nothing is joined or shown

    // Opening the join page from the first page empties all three edits, even ones filled from a
    // link.
    Click(L"page_init_join_meeting");
    for (const wchar_t* edit :
         {L"meeting_join_page_room_id", L"meeting_join_page_room_pwd", L"meeting_join_page_user_nick"})
        EXPECT_EQ(Text(edit), L"") << Utf8(edit);
}

TEST_F(LoginWindowTest, TheLanguageComboStartsOnTheLanguageOfTheRun)
{
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        Make(language, true);
        auto* combo = window->GetManager().FindControlOf<DuiLib::CComboUI>(L"language_select");
        ASSERT_NE(combo, nullptr);
        // In the panelled layout's list, index 1 is English and index 0 is Chinese.
        EXPECT_EQ(combo->GetCurSel(), language == UILanguage_English ? 1 : 0);
        TearDown();
    }
}
