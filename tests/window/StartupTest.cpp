/*
 * Tests the start-up splash and its hand-off to the login window, all against the simulated SDK.
 * The cases cover a normal start in both languages, launch links, init and authentication
 * failures, the network wait, late or repeated SDK notifications, the manual authentication page
 * and the clean-up at exit. Most tests go through the AppTest fixture's Start and then read the
 * simulator's call log, the recorded message boxes and the window states. Others build a bare
 * CSDKInitAuthUIMgr on a FakeApp through CreateSplash, so the splash's calls back into the app
 * land in fake.calls. FreshSdk must run between such splashes within one test. Order and count are
 * proved by passing FindCall a start index.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "AppHarness.h"
#include "common/InstallSettings.h"
#include "login/AuthSDKUIGroup.h"
#include "login/InitSDKUIGroup.h"
#include "login/SDKInitAuthUIMgr.h"
#include "login/SDKLoginUIMgr.h"
#include "resources/ResourceIds.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/Screenshot.h"
#include "support/SimSettle.h"
#include "support/TestLayouts.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace talvero::test;

namespace {

// Reads USERPROFILE into a zero-filled buffer, so an unset variable gives an empty string; the
// recording folder is expected at this path plus \Talvero.
std::wstring UserProfile()
{
    wchar_t profile[1024] = {};
    GetEnvironmentVariableW(L"USERPROFILE", profile, 1024);
    return profile;
}

using StartupTest = AppTest;

// The splash with the manual-authentication page that the shipped layouts leave out.
class AuthPageWindow : public CSDKInitAuthUIMgr {
public:
    // Only the layout changes: the rest of the splash's behaviour is the shipped one.
    UINT GetLayoutResourceId() const override { return kStartupLayoutWithAuthPage; }
};

// A missing control yields "<missing>", so the comparison fails with a readable value rather than
// dereferencing null.
std::wstring RichEditText(DuiLib::WindowUiManager& manager, const wchar_t* name)
{
    DuiLib::CControlUI* control = manager.FindControl(name);
    return control ? control->GetText() : L"<missing>";
}

// A scenario whose network helper never reports unless the test says so.
void UseSilentNetwork()
{
    // A result of 0 means the scenario loaded; otherwise the simulator's error text is printed
    // with the failure.
    ASSERT_EQ(ZOVIDER::SimLoadScenario(Wide(InstallationScenario("\"networkReady\":false")).c_str()), 0u)
        << Utf8(ZOVIDER::SimScenarioError());
}

// Authentication results the SDK sends of its own accord, all delivered.
void InjectAuthResults(std::initializer_list<int> results)
{
    // Each result goes in as its own authResult JSON event.
    for (int result : results)
        ASSERT_EQ(
            ZOVIDER::SimInject((L"{\"event\":\"authResult\",\"result\":" + std::to_wstring(result) + L"}").c_str()),
            0u);
    // Waits up to 5 seconds until the simulator has delivered every injected event, then settles
    // so that the handlers' effects are in place.
    ASSERT_TRUE(PumpUntil([] { return ZOVIDER::SimPendingEvents() == 0; }, 5000, "the injected results"));
    PumpUntilSettled();
}

// The splash of a fake application, as Run makes it.
bool CreateSplash(CSDKInitAuthUIMgr& window, FakeApp& fake)
{
    // The app is set before the native window exists so the splash's calls back reach the fake
    // from the start.
    window.SetApp(&fake);
    return window.CreateNativeWindow(nullptr, L"Talvero", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_WINDOWEDGE) !=
           nullptr;
}

// Between the cases of a test: the last splash cleaned the SDK up.
void FreshSdk()
{
    // The wrapper is cleaned before the simulator is reset, so that both start the next case
    // together.
    SDKInterfaceWrap::GetInst().Cleanup();
    ZOVIDER::SimReset();
}

}  // namespace

// A normal start in each language: the right layouts, titles, login window geometry and button
// text, and the SDK calls in their order.
TEST_F(StartupTest, EndsOnTheFirstPageWithTheSDKReadyInEitherLanguage)
{
    struct Case {
        UILanguage language;
        const wchar_t* title;
        UINT splashLayout;
        UINT loginLayout;
        const wchar_t* initEntry;
        const wchar_t* languageButton;
        const wchar_t* shot;
    };
    // initEntry is the fragment of the InitSDK log entry carrying the branding for that language.
    const Case cases[] = {
        {UILanguage_English, L"Talvero", IDR_LAYOUT_STARTUP_EN, IDR_LAYOUT_LOGIN_EN,
         L"brandingName=Talvero, supportUrl=", L"English", L"en"},
        {UILanguage_Chinese, L"鹭汀·云会议", IDR_LAYOUT_STARTUP_ZH, IDR_LAYOUT_LOGIN_ZH,
         L"brandingName=鹭汀云, supportUrl=", L"简体中文", L"zh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.shot));
        Start(c.language);
        ASSERT_FALSE(HasFailure());
        CSDKLoginUIMgr* login = app->GetLoginWindow();
        EXPECT_FALSE(IsWindowVisible(StartupHwnd()));
        EXPECT_EQ(login->GetCurrentPage(), LoginPage_First);
        EXPECT_TRUE(app->IsSDKReady());
        EXPECT_FALSE(app->IsLaunchedByUrl());
        EXPECT_EQ(WindowText(LoginHwnd()), c.title);
        // The splash and the login window share the title.
        EXPECT_EQ(WindowText(StartupHwnd()), c.title);
        // The login window is drawn without a system caption.
        EXPECT_EQ(WindowStyle(LoginHwnd()) & WS_CAPTION, 0);
        const RECT r = WindowRect(LoginHwnd());
        // The login window is 600 by 400 and centred: on a 1920 by 1080 screen, left is (1920 -
        // 600) / 2 = 660 and top is (1080 - 400) / 2 = 340.
        EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 600) / 2);
        EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 400) / 2);
        EXPECT_EQ(r.right - r.left, 600);
        EXPECT_EQ(r.bottom - r.top, 400);
        EXPECT_EQ(app->GetStartupWindow()->GetLayoutResourceId(), c.splashLayout);
        EXPECT_EQ(login->GetLayoutResourceId(), c.loginLayout);
        EXPECT_EQ(login->GetManager().FindControl(L"btn_lan")->GetText(), c.languageButton);
        // A normal start raises no box.
        EXPECT_EQ(boxes.Count(), 0u);

        const std::vector<std::wstring> log = SimCallLogEntries();
        const int init = FindCall(log, L"InitSDK(");
        ASSERT_GE(init, 0);
        EXPECT_NE(log[init].find(c.initEntry), std::wstring::npos) << Utf8(log[init]);
        // The customised URL resource must be added before InitSDK is called.
        EXPECT_GT(init, FindCall(log, L"AddCustomizedURLResource(type=1, url=)"));
        // The third argument of FindCall is the index the search starts from, so the
        // authentication is looked for only after the init.
        const int auth = FindCall(log, L"AuthenticateWithKeySecret(appKey=" + CInstallSettings::Get().AppKey(), init);
        EXPECT_GT(auth, init);
        const int folder = FindCall(log, L"SetRecordingFolder(folder=" + UserProfile() + L"\\Talvero)", auth);
        EXPECT_GT(folder, auth);
        // The recording folder must also exist on disk, not only be passed to the SDK.
        EXPECT_NE(GetFileAttributesW((UserProfile() + L"\\Talvero").c_str()), INVALID_FILE_ATTRIBUTES);
        // The SDK's window options follow.
        int step = folder;
        // Each option is searched from the previous one's index, so the five must appear in
        // exactly this order after the folder.
        for (const wchar_t* option :
             {L"SetSettingsDialogOptions(hideGeneralPage=false, hideAudioPage=false, hideVideoPage=false, "
              L"hideRecordingPage=false)",
              L"SetSettingsUIFlag(value=true)", L"Configuration.SetMeetingWindowOptionA(value=true)",
              L"Configuration.SetMeetingWindowOptionB(value=false)",
              L"Configuration.SetMeetingWindowOptionC(value=false)"}) {
            const int at = FindCall(log, option, step);
            EXPECT_GT(at, step) << Utf8(option);
            step = at;
        }

        // Every page of the login window, and the waiting panel, to look at.
        for (unsigned int page = LoginPage_First; page <= LoginPage_Join; ++page) {
            login->SwitchToPage(page);
            SaveWindowScreenshot(LoginHwnd(),
                                 L"login-" + std::wstring(c.shot) + L"-page" + std::to_wstring(page) + L".png");
        }
        login->ShowWaiting(c.language == UILanguage_English ? L"Joining Meeting..." : L"会议加入中...", true);
        SaveWindowScreenshot(LoginHwnd(), L"login-" + std::wstring(c.shot) + L"-waiting.png");
        // TearDown ends this language's app before the next case's Start.
        TearDown();
    }
}

TEST_F(StartupTest, ALaunchLinkEndsOnTheLoginOrTheFilledJoinPage)
{
    struct Case {
        const char* link;
        LaunchMode mode;
        unsigned int page;
    };
    // The join link is quoted as it would be on a command line; the closing quote stays on the
    // decoded name, as the nickname check below asserts.
    const Case cases[] = {
        {"talvero://login", LaunchMode_Login, LoginPage_Email},
        {"\"talvero://join/123456789?pwd=abc&name=Ann%20Lee\"", LaunchMode_Join, LoginPage_Join},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        Start(UILanguage_English, c.link);
        ASSERT_FALSE(HasFailure());
        EXPECT_TRUE(app->IsLaunchedByUrl());
        EXPECT_EQ(app->GetLaunchMode(), c.mode);
        EXPECT_EQ(app->GetLoginWindow()->GetCurrentPage(), c.page);
        DuiLib::WindowUiManager& manager = app->GetLoginWindow()->GetManager();
        if (c.mode == LaunchMode_Join) {
            EXPECT_EQ(RichEditText(manager, L"meeting_join_page_room_id"), L"123456789");
            EXPECT_EQ(RichEditText(manager, L"meeting_join_page_room_pwd"), L"abc");
            // The %20 is decoded to a space and the trailing quote of the argument is kept.
            EXPECT_EQ(RichEditText(manager, L"meeting_join_page_user_nick"), L"Ann Lee\"");
        }
        EXPECT_FALSE(IsWindowVisible(StartupHwnd()));
        // A link only fills the page: it must not join by itself.
        EXPECT_EQ(FindCall(SimCallLogEntries(), L"Join("), -1);
        TearDown();
    }
}

// The name stands alone in its field, where its own override turns only
// itself, as it will wherever the meeting shows the name: the field and the
// SDK keep it as the link gave it.
TEST_F(StartupTest, ALaunchLinksNameIsShownAndJoinedWithAsItStands)
{
    // The percent-encoded name decodes to U+202E followed by "evil", as the field check below
    // shows.
    Start(UILanguage_English, "talvero://join/123456789?name=%E2%80%AEevil");
    ASSERT_FALSE(HasFailure());
    CSDKLoginUIMgr* login = app->GetLoginWindow();
    EXPECT_EQ(login->GetCurrentPage(), LoginPage_Join);
    DuiLib::WindowUiManager& manager = login->GetManager();
    EXPECT_EQ(RichEditText(manager, L"meeting_join_page_user_nick"), L"\u202Eevil");
    // The log is cleared so that the Join found below can only come from the click.
    ZOVIDER::SimClearCallLog();
    Notify(manager.FindControl(L"meeting_join_page_to_meeting"));
    // The name reaches the SDK exactly as the field holds it.
    EXPECT_GE(FindCall(SimCallLogEntries(),
                       L"Join(userType=101, meetingNumber=123456789, vanityId=null, userName=\u202Eevil, password="),
              0);
}

// A link typed or pasted with a Chinese input method in its full-width mode.
TEST_F(StartupTest, ALaunchLinkInFullWidthDigitsJoinsTheMeetingItShows)
{
    // Full-width digits as bytes in UTF-8; the field shows them as given, while the join must
    // carry the ASCII number.
    Start(UILanguage_Chinese, "talvero://join/\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x95"
                              "\xEF\xBC\x96\xEF\xBC\x97\xEF\xBC\x98\xEF\xBC\x99?name=Ann");
    ASSERT_FALSE(HasFailure());
    CSDKLoginUIMgr* login = app->GetLoginWindow();
    EXPECT_EQ(login->GetCurrentPage(), LoginPage_Join);
    DuiLib::WindowUiManager& manager = login->GetManager();
    EXPECT_EQ(RichEditText(manager, L"meeting_join_page_room_id"), L"１２３４５６７８９");
    ZOVIDER::SimClearCallLog();
    Notify(manager.FindControl(L"meeting_join_page_to_meeting"));
    // The meeting number sent to the SDK is 123456789 in plain digits.
    EXPECT_GE(
        FindCall(SimCallLogEntries(), L"Join(userType=101, meetingNumber=123456789, vanityId=null, userName=Ann, "), 0);
    PumpUntilSettled();
    // The conversion must raise no box; the first box's text is printed if one appears.
    EXPECT_EQ(boxes.Count(), 0u) << Utf8(boxes.Count() ? boxes.Boxes()[0].text : L"");
}

TEST_F(StartupTest, AFailedInitShowsTwoBoxesAndStillEndsOnTheLoginWindow)
{
    // InitSDK is refused by the simulator for this start.
    ZOVIDER::SimFailCall(L"InitSDK", 5, 1);
    Start(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    // A refused init shows two boxes: the specific one first, then the general one.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Talvero");
    EXPECT_EQ(boxes.Boxes()[0].text, L"Init SDK Failed-5");
    EXPECT_EQ(boxes.Boxes()[1].text, L"Init SDK Failed");
    EXPECT_FALSE(app->IsSDKReady());
    EXPECT_EQ(app->GetLoginWindow()->GetCurrentPage(), LoginPage_First);
}

TEST_F(StartupTest, AFailedAuthShowsItsTextAndStillEndsOnTheLoginWindow)
{
    struct Case {
        const char* name;
        void (*arrange)();
        UILanguage language;
        const wchar_t* box;
    };
    // The cases cover a refused request, a reported wrong-key result and an unknown result code,
    // which falls back to the general text.
    const Case cases[] = {
        {"refused", [] { ZOVIDER::SimFailCall(L"AuthenticateWithKeySecret", 5, 1); }, UILanguage_Chinese,
         L"SDK认证失败"},
        {"reported", [] { ZOVIDER::SimSetOutcome(L"AuthenticateWithKeySecret", 2, 1); }, UILanguage_English,
         L"AppKey or Appsecret is Error"},
        {"other code", [] { ZOVIDER::SimSetOutcome(L"AuthenticateWithKeySecret", 42, 1); }, UILanguage_Chinese,
         L"认证失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // The splash's box, told after the SDK's answer: the login window
        // comes once it is answered, not over it.
        boxes.WhileUp([&](const RecordedMessageBox&) {
            EXPECT_FALSE(LoginHwnd() && IsWindowVisible(LoginHwnd())) << "the login window came over the box";
        });
        Start(c.language);
        // The callback is removed before the checks so it cannot affect later boxes.
        boxes.WhileUp(nullptr);
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, ProductTitle(c.language));
        EXPECT_EQ(boxes.Boxes()[0].text, c.box);
        // The box is owned by the splash, not by the login window.
        EXPECT_EQ(boxes.Boxes()[0].owner, StartupHwnd());
        EXPECT_FALSE(app->IsSDKReady());
        // A failed authentication skips the later setup, so no recording folder is set.
        EXPECT_EQ(FindCall(SimCallLogEntries(), L"SetRecordingFolder("), -1);
        boxes.Clear();
        TearDown();
    }
}

// An empty key or secret is turned down before any SDK call, with the refusal's text.
TEST_F(StartupTest, AnEmptyKeyOrSecretEndsStartUpAsARefusedAuthentication)
{
    Start(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    CAuthSDKUIGroup& auth = app->GetStartupWindow()->GetAuthGroup();
    // The log is cleared after start-up, so the final check counts only the calls made by these
    // two attempts.
    ZOVIDER::SimClearCallLog();
    // One pair leaves the key empty and the other leaves the secret empty.
    for (auto [key, secret] : {std::pair<const wchar_t*, const wchar_t*>{L"", L"secret"}, {L"key", L""}}) {
        boxes.Clear();
        auth.AuthWithKey(key, secret);
        PumpUntilSettled();
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"SDK Auth Failed");
    }
    EXPECT_EQ(FindCall(SimCallLogEntries(), L"AuthenticateWithKeySecret("), -1);
    // The refusal leaves the login window as it was, still visible.
    EXPECT_TRUE(IsWindowVisible(LoginHwnd()));
}

TEST_F(StartupTest, ASecondNetworkNotificationStartsNoSecondAuthentication)
{
    Start(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    // A second networkReady arrives after start-up has already authenticated once.
    ASSERT_EQ(ZOVIDER::SimInject(L"{\"event\":\"networkReady\"}"), 0u);
    PumpUntilSettled();
    const std::vector<std::wstring> log = SimCallLogEntries();
    const int first = FindCall(log, L"AuthenticateWithKeySecret(");
    EXPECT_GE(first, 0);
    // Searching from just past the first match proves there is no second request.
    EXPECT_EQ(FindCall(log, L"AuthenticateWithKeySecret(", first + 1), -1);
}

// The splash is not destroyed by its close: its end cleans the SDK up, once,
// after the other windows have let go of it.
TEST_F(StartupTest, ClosingTheSplashEndsTheProgramAndCleansTheSDKUp)
{
    Start(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    ZOVIDER::SimClearCallLog();
    // SendMessageW returns after the close has been handled, so the next checks see its immediate
    // effect.
    SendMessageW(StartupHwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(StartupHwnd()));
    // The close hides the splash but does not clean the SDK up during the message itself.
    EXPECT_EQ(FindCall(SimCallLogEntries(), L"CleanUPSDK"), -1) << "not inside the close";
    PumpUntil(QuitReceived, 5000, "the quit");
    const std::vector<std::wstring> log = SimCallLogEntries();
    const int cleanUp = FindCall(log, L"CleanUPSDK");
    EXPECT_GE(cleanUp, 0);
    // The clean-up happens once after the quit, and only once.
    EXPECT_EQ(FindCall(log, L"CleanUPSDK", cleanUp + 1), -1);
}

// A network helper the SDK would not give at start-up is not asked for again
// by the clean-up, only to be let go.
TEST_F(StartupTest, TheCleanUpAsksForNoNetworkHelperThatWasNeverMade)
{
    // The network helper is refused at start-up.
    ZOVIDER::SimFailCall(L"CreateNetworkConnectionHelper", ZOVIDER::SDKERR_SERVICE_FAILED, -1);
    Start(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    app->ExitApp();
    PumpUntil(QuitReceived, 5000, "the quit");
    const std::vector<std::wstring> log = SimCallLogEntries();
    int asked = 0;
    // Counts every CreateNetworkConnectionHelper entry by searching again from just past each
    // match.
    for (int at = FindCall(log, L"CreateNetworkConnectionHelper"); at >= 0;
         at = FindCall(log, L"CreateNetworkConnectionHelper", at + 1))
        ++asked;
    EXPECT_EQ(asked, 1) << "once, by the start-up";
    EXPECT_GE(FindCall(log, L"CleanUPSDK"), 0);
}

TEST_F(StartupTest, TheManualPageAuthenticatesWithKeyAndSecretOrAJWTToken)
{
    // The network stays silent: start-up waits, and the page is how it goes on.
    UseSilentNetwork();
    // The splash is built by hand on a FakeApp with the layout that includes the manual page.
    FakeApp fake(UILanguage_English);
    AuthPageWindow window;
    ASSERT_TRUE(CreateSplash(window, fake));
    PumpUntilSettled();
    // No call has reached the app: with the network silent, start-up is still waiting.
    EXPECT_TRUE(fake.calls.empty());
    DuiLib::WindowUiManager& manager = window.GetManager();
    DuiLib::CControlUI* page = manager.FindControl(L"page_sdkauth");
    auto* key = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_sdk_key");
    auto* secret = manager.FindControlOf<DuiLib::CRichEditUI>(L"edit_sdk_secret");
    auto* jwt = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_jwttoken_auth");
    DuiLib::CControlUI* button = manager.FindControl(L"btn_auth");
    ASSERT_TRUE(page && key && secret && jwt && button);
    // The page is hidden by the layout and is shown here by hand.
    EXPECT_FALSE(page->IsOwnVisible());
    page->SetVisible(true);
    ZOVIDER::SimClearCallLog();
    // Looks for the text among all boxes recorded so far, not only the latest one.
    auto SawBox = [&](const wchar_t* text) {
        for (const RecordedMessageBox& box : boxes.Boxes())
            if (box.text == text)
                return true;
        return false;
    };

    key->SetText(L"key-1");
    secret->SetText(L"secret-1");
    button->Activate();
    // The log masks the secret by its length: "secret-1" has 8 characters.
    EXPECT_GE(FindCall(SimCallLogEntries(), L"AuthenticateWithKeySecret(appKey=key-1, appSecret=<8 chars>)"), 0);
    // A request that was accepted shows the waiting panel with its label and a playing animation.
    EXPECT_TRUE(manager.FindControl(L"waiting")->IsOwnVisible());
    EXPECT_EQ(RichEditText(manager, L"waiting_label"), L"waiting auth result...");
    EXPECT_TRUE(manager.FindControlOf<DuiLib::CGifAnimUI>(L"gif_waiting")->IsPlaying());

    // To JWT mode: the secret is kept aside and its box is of no use.
    jwt->Activate();
    ASSERT_TRUE(jwt->IsCheckBoxChecked());
    EXPECT_TRUE(secret->IsReadOnly());
    EXPECT_FALSE(secret->IsPasswordMode());
    EXPECT_EQ(secret->GetText(), L"");
    EXPECT_EQ(secret->GetPromptText(), L"No Use");
    EXPECT_EQ(key->GetPromptText(), L"JWT token");
    key->SetText(L"token-1");
    button->Activate();
    EXPECT_GE(FindCall(SimCallLogEntries(), L"AuthenticateWithJWT("), 0);
    // The next JWT request is refused by the simulator, and its refusal shows "SDK Auth Failed".
    ZOVIDER::SimFailCall(L"AuthenticateWithJWT", 5, 1);
    button->Activate();
    EXPECT_TRUE(PumpUntil([&] { return SawBox(L"SDK Auth Failed"); }, 5000, "the refusal's box"));

    // Back: the secret comes back as a password.
    jwt->Activate();
    ASSERT_FALSE(jwt->IsCheckBoxChecked());
    EXPECT_EQ(secret->GetText(), L"secret-1");
    EXPECT_TRUE(secret->IsPasswordMode());
    EXPECT_FALSE(secret->IsReadOnly());
    EXPECT_EQ(secret->GetPromptText(), L"sdk secret");
    EXPECT_EQ(key->GetPromptText(), L"sdk key");
    // A refused key-and-secret request from this page shows its own lower-case text.
    ZOVIDER::SimFailCall(L"AuthenticateWithKeySecret", 5, 1);
    button->Activate();
    EXPECT_TRUE(PumpUntil([&] { return SawBox(L"auth sdk failed"); }, 5000, "the refusal's box"));
    // The results come later: the first accepted request's ends start-up with
    // its text; the second's finds start-up over and changes nothing.
    PumpUntil([&] { return SawBox(L"AppKey or Appsecret is Error"); }, 10000, "the first request's result");
    PumpUntilSettled();
    EXPECT_FALSE(SawBox(L"JWT token authentication failed"));
    EXPECT_EQ(fake.calls, std::vector<std::wstring>{L"SwitchUI(7)"});
    // The splash was created outside the fixture, so the test destroys it.
    DestroyWindow(window.GetHWND());
}

TEST_F(StartupTest, ANetworkHelperThatNeverReportsEndsStartUpAsAFailedInit)
{
    struct Case {
        const char* name;
        bool silent;
        UILanguage language;
        std::vector<std::wstring> boxes;
        std::vector<std::wstring> calls;
    };
    // "reports" expects two SwitchUI(7) calls and no box; a silent network expects the
    // init-failure box in its language and one call.
    const Case cases[] = {
        {"silent", true, UILanguage_English, {L"Init SDK Failed-5"}, {L"SwitchUI(7)"}},
        {"silent, Chinese", true, UILanguage_Chinese, {L"SDK初始化失败-5"}, {L"SwitchUI(7)"}},
        // A network that reports in time leaves the wait nothing to end.
        {"reports", false, UILanguage_English, {}, {L"SwitchUI(7)", L"SwitchUI(7)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshSdk();
        if (c.silent)
            UseSilentNetwork();
        boxes.Clear();
        FakeApp fake(c.language);
        CSDKInitAuthUIMgr window;
        // Shortens the network wait to 200 ms so the test need not sit through its full length.
        window.GetInitGroup().SetNetworkWait(200);
        ASSERT_TRUE(CreateSplash(window, fake));
        // Waits until the fake has received as many calls as the case expects.
        ASSERT_TRUE(PumpUntil([&] { return fake.calls.size() == c.calls.size(); }, 10000, "the end of start-up"));
        PumpFor(400);  // past the network wait of 200 ms: the time is what is checked
        // A word of the network after the wait starts no authentication.
        ASSERT_EQ(ZOVIDER::SimInject(L"{\"event\":\"networkReady\"}"), 0u);
        PumpUntilSettled();
        EXPECT_EQ(fake.calls, c.calls);
        std::vector<std::wstring> texts;
        for (const RecordedMessageBox& box : boxes.Boxes()) {
            texts.push_back(box.text);
            EXPECT_EQ(box.caption, ProductTitle(c.language));
        }
        EXPECT_EQ(texts, c.boxes);
        const std::vector<std::wstring> log = SimCallLogEntries();
        const int auth = FindCall(log, L"AuthenticateWithKeySecret(");
        // An authentication is requested only when the network reported.
        EXPECT_EQ(auth >= 0, !c.silent);
        // When silent, auth is -1, so this search starts at 0 and covers the whole log, proving no
        // request at all.
        EXPECT_EQ(FindCall(log, L"AuthenticateWithKeySecret(", auth + 1), -1);
        DestroyWindow(window.GetHWND());
    }
}

TEST_F(StartupTest, AnAuthResultAfterStartUpEndedByAnyRoadChangesNothing)
{
    struct Case {
        const char* name;
        void (*arrange)();
        size_t boxes;  // those of start-up itself
        size_t calls;
    };
    // boxes and calls are the counts expected once start-up ends: an authenticated start makes two
    // calls and no box, every failure one call and one box.
    const Case cases[] = {
        {"authenticated", [] {}, 0, 2},
        {"reported failure", [] { ZOVIDER::SimSetOutcome(L"AuthenticateWithKeySecret", 2, 1); }, 1, 1},
        {"refused request", [] { ZOVIDER::SimFailCall(L"AuthenticateWithKeySecret", 5, 1); }, 1, 1},
        {"silent network", [] { UseSilentNetwork(); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshSdk();
        c.arrange();
        boxes.Clear();
        FakeApp fake(UILanguage_English);
        CSDKInitAuthUIMgr window;
        window.GetInitGroup().SetNetworkWait(200);
        ASSERT_TRUE(CreateSplash(window, fake));
        ASSERT_TRUE(PumpUntil([&] { return fake.calls.size() == c.calls; }, 10000, "the end of start-up"));
        PumpFor(300);  // past the network wait of 200 ms: the time is what is checked
        ASSERT_EQ(fake.calls.size(), c.calls);
        ASSERT_EQ(boxes.Count(), c.boxes);

        ZOVIDER::SimClearCallLog();
        // Results of 0, 2 and 6 arrive after start-up has ended.
        InjectAuthResults({0, 2, 6});
        EXPECT_EQ(fake.calls.size(), c.calls);
        EXPECT_EQ(boxes.Count(), c.boxes);
        const std::vector<std::wstring> log = SimCallLogEntries();
        // The prefix "AuthenticateWith" covers both the key-and-secret and the JWT requests.
        for (const wchar_t* call : {L"SetRecordingFolder(", L"SetSettingsUIFlag(", L"AuthenticateWith"})
            EXPECT_EQ(FindCall(log, call), -1) << Utf8(call);
        DestroyWindow(window.GetHWND());
    }
}

TEST_F(StartupTest, AnAuthResultDuringAMeetingOfASignedInUserChangesNothing)
{
    Start(UILanguage_English);
    ASSERT_FALSE(HasFailure());
    CSDKLoginUIMgr* login = app->GetLoginWindow();
    // The signed-in state is reached by calling the app directly, not through the login pages.
    app->ShowLoggedInUI(LoggedInMode_Ready);
    ASSERT_TRUE(login->IsLoggedIn());
    ZOVIDER::IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
    ASSERT_NE(meeting, nullptr);
    // The join goes straight to the SDK's meeting service, bypassing the login window.
    ZOVIDER::MeetingJoinRequest request{};
    request.userType = ZOVIDER::USER_TYPE_WITHOUT_LOGIN;
    request.meetingNumber = 123456789;
    request.userName = L"Ann";
    ASSERT_EQ(meeting->Join(request), 0u);
    // Waits up to 10 seconds for the simulator to report the meeting as on.
    ASSERT_TRUE(PumpUntil([&] { return meeting->GetMeetingStatus() == ZOVIDER::MEETING_STATUS_IN_MEETING; }, 10000,
                          "the meeting to be on"));
    // Switching the app to the meeting state hides the login window.
    app->SwitchUI(AppUIState_MeetingOn);
    ASSERT_FALSE(IsWindowVisible(LoginHwnd()));
    boxes.Clear();
    ZOVIDER::SimClearCallLog();

    // Results arriving in the middle of a meeting must raise no box, change no page or window and
    // leave the meeting on.
    InjectAuthResults({0, 2, 6});
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(login->IsLoggedIn());
    EXPECT_EQ(login->GetCurrentPage(), LoginPage_Start);
    EXPECT_TRUE(login->IsInMeeting());
    EXPECT_FALSE(IsWindowVisible(LoginHwnd()));
    EXPECT_FALSE(IsWindowVisible(StartupHwnd()));
    EXPECT_EQ(meeting->GetMeetingStatus(), ZOVIDER::MEETING_STATUS_IN_MEETING);
    const std::vector<std::wstring> log = SimCallLogEntries();
    EXPECT_EQ(FindCall(log, L"SetRecordingFolder("), -1);
    EXPECT_EQ(FindCall(log, L"SetSettingsUIFlag("), -1);
    // The meeting's own windows go with it.
    app->SwitchUI(AppUIState_MeetingOver);
}

// A plain test without the app fixture: the splash never gets a native window, and its auth group
// is initialised only to read the texts.
TEST(StartupWindow, AuthErrorTextsInBothLanguages)
{
    struct Case {
        int code;
        const wchar_t* english;
        const wchar_t* chinese;
    };
    // A code of 0 gives an empty text, and codes without their own text, such as 12 and -1, fall
    // back to the general failure text.
    const Case cases[] = {
        {0, L"", L""},
        {1, L"AppKey or Appsecret is Empty", L"应用AppKey或Appsecret为空"},
        {9, L"Network timeout, please exit and restart", L"网络超时，请退出重新启动"},
        {11, L"JWT token authentication failed", L"jwt token认证失败"},
        {12, L"SDK Auth Failed", L"认证失败"},
        {-1, L"SDK Auth Failed", L"认证失败"},
    };
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        FakeApp fake(language);
        CSDKInitAuthUIMgr window;
        window.SetApp(&fake);
        // Init links the group to the splash's manager and the splash, so that the texts follow
        // the fake app's language.
        window.GetAuthGroup().Init(window.GetManager(), &window);
        for (const Case& c : cases)
            EXPECT_EQ(window.GetAuthGroup().GetAuthErrorText(c.code),
                      language == UILanguage_English ? c.english : c.chinese)
                << c.code;
    }
}
