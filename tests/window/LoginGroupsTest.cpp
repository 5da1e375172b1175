/*
 * Tests the login window's pages over the simulated SDK: the join page, e-mail sign-in, and the
 * SSO-token and REST-API panels of a test layout. Each test builds a fresh window with Make, which
 * closes any earlier one and attaches a FakeApp that records, in order, what the window asks of
 * the application. Controls are filled with SetText and pressed by sending their notifications,
 * and results are read from the simulated SDK's call log, the reports and web API requests caught
 * by the HTTPS recorder, the message boxes caught by the watcher, and the FakeApp's call list.
 * Some tests run a thread timer to prove that the window keeps dispatching messages while a web
 * request is pending.
 */
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppHarness.h"
#include "common/HttpsClient.h"
#include "support/FlowFixture.h"
#include "login/SDKLoginUIMgr.h"
#include "support/MessageBoxWatcher.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimSettle.h"
#include "support/TestLayouts.h"
#include "support/TestPaths.h"

using namespace ZOVIDER;
using namespace flowtest;
using namespace talvero::test;

namespace {

// A visible popup with a caption and system menu; Make also shows it without activation, so the
// test process does not take the focus.
constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
// {"aid":"111222333","appid":"rid_iruv","cv":"3.0","pf":"6"} and a line feed.
constexpr char kJoinReport[] = "eyJhaWQiOiIxMTEyMjIzMzMiLCJhcHBpZCI6InJpZF9pcnV2IiwiY3YiOiIzLjAiLCJwZiI6IjYifQo=";
// The same for Ann's personal meeting 5550001111.
constexpr char kStartReport[] = "eyJhaWQiOiI1NTUwMDAxMTExIiwiYXBwaWQiOiJyaWRfaXJ1diIsImN2IjoiMy4wIiwicGYiOiI2In0K";

// Lets a test pick its layout resource: 0 keeps the class's own layout, any other id, such as
// kLoginLayoutWithPanels, replaces it.
class LoginWindow : public CSDKLoginUIMgr {
public:
    LoginWindow(const CInstallSettings& settings, UINT layout) : CSDKLoginUIMgr(settings), layout_(layout) {}
    UINT GetLayoutResourceId() const override { return layout_ ? layout_ : CSDKLoginUIMgr::GetLayoutResourceId(); }

private:
    UINT layout_;
};

// The login window with its page groups over the simulated SDK (initialised and
// authenticated), an application object that records what it is asked, and an
// installation whose reports and web API go to the test's HTTPS recorder.
class LoginGroupsTest : public FlowTest {
protected:
    // The window is closed before the base teardown runs, so no login window outlives the fixture
    // it was built on.
    void TearDown() override
    {
        Close();
        FlowTest::TearDown();
    }

    // A null settings pointer means the fixture's Settings(). Close runs before the FakeApp is
    // replaced, so the old window is destroyed before the application object it points to is
    // freed.
    void Make(UILanguage language, UINT layout = 0, const CInstallSettings* settings = nullptr)
    {
        Close();
        fake = std::make_unique<FakeApp>(language);
        window = std::make_unique<LoginWindow>(settings ? *settings : Settings(), layout);
        window->SetApp(fake.get());
        // The ASSERT returns only from Make; a test goes on with a window object whose native
        // window failed to appear.
        ASSERT_NE(window->CreateNativeWindow(nullptr, ProductTitle(language), kStyle, WS_EX_WINDOWEDGE), nullptr);
        ShowWindow(window->GetHWND(), SW_SHOWNOACTIVATE);
    }
    // Destroys the native window only while it still exists, since a test may already have
    // destroyed it, and then frees the object.
    void Close()
    {
        if (window && window->GetHWND())
            DestroyWindow(window->GetHWND());
        window.reset();
    }

    DuiLib::CControlUI* Control(const wchar_t* name) { return window->GetManager().FindControl(name); }
    // A missing control yields "<missing>", so comparisons fail with a readable value instead of
    // dereferencing null.
    std::wstring Text(const wchar_t* name) { return Control(name) ? Control(name)->GetText() : L"<missing>"; }
    bool Shown(const wchar_t* name) { return Control(name) && Control(name)->IsVisible(); }
    void Type(const wchar_t* name, const std::wstring& text)
    {
        ASSERT_NE(Control(name), nullptr) << Utf8(name);
        Control(name)->SetText(text);
    }
    void Click(const wchar_t* name)
    {
        DuiLib::CControlUI* control = Control(name);
        ASSERT_NE(control, nullptr) << Utf8(name);
        Notify(control);
    }
    // Switches to the join page and types all three fields; the tests call it again after a
    // refusal to refill the page for the next try.
    void FillJoinPage(const std::wstring& number, const std::wstring& name, const std::wstring& password)
    {
        window->SwitchToPage(LoginPage_Join);
        Type(L"meeting_join_page_room_id", number);
        Type(L"meeting_join_page_user_nick", name);
        Type(L"meeting_join_page_room_pwd", password);
    }
    // Pumps messages for up to 5000 ms until the FakeApp has recorded a call matching the given
    // text.
    bool WaitForCall(const std::wstring& call)
    {
        return PumpUntil([&] { return FindCall(fake->calls, call) >= 0; }, 5000, Utf8(call));
    }
    // Keeps the FakeApp's calls that start with one of the prefixes, in the order they were
    // recorded, so a test can ignore calls it does not look at.
    std::vector<std::wstring> FakeCalls(std::initializer_list<const wchar_t*> prefixes) const
    {
        std::vector<std::wstring> calls;
        for (const std::wstring& call : fake->calls) {
            for (const wchar_t* prefix : prefixes) {
                if (call.starts_with(prefix))
                    calls.push_back(call);
            }
        }
        return calls;
    }

    // Ann's key, secret and e-mail on the REST-API panel (test layout), and its button.
    void StartFromTheRestApiPanel(const std::wstring& screenName)
    {
        window->SwitchLoginTab(LoginTab_Email);
        Click(L"tabbtn_login_with_RestAPI");
        Type(L"edit_restapi_key", L"restKey-0123456789");
        Type(L"edit_restapi_secret", L"restSecret-0123456789");
        Type(L"edit_restapi_email", L"ann@talvero.test");
        Type(L"edit_restapi_ScreenName", screenName);
        Click(L"btn_login");
    }

    // Records every message box the window opens and answers it with IDOK, so no box blocks the
    // test.
    MessageBoxWatcher boxes{IDOK};
    std::unique_ptr<FakeApp> fake;
    std::unique_ptr<LoginWindow> window;
};

}  // namespace

// ---- join page -------------------------------------------------------------

TEST_F(LoginGroupsTest, JoinGoesBehindTheWaitingPanelAndFollowsTheMeetingForTheApplication)
{
    // Each language gets its own window, and the logs are cleared, so every check below covers
    // this language's join only.
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        SCOPED_TRACE(language);
        Make(language);
        SimClearCallLog();
        ClearRequests();
        fake->calls.clear();
        // The spaces around the number are trimmed: the Join call below carries 111222333.
        FillJoinPage(L" 111222333 ", L"Ann Lee", L"4321");
        Click(L"meeting_join_page_to_meeting");

        // The page gives way to the waiting panel at once, and its three edits are emptied.
        EXPECT_TRUE(Shown(L"waiting"));
        EXPECT_FALSE(Shown(L"meeting_join_page"));
        EXPECT_EQ(Text(L"waiting_label"), language == UILanguage_English ? L"Joining Meeting..." : L"会议加入中...");
        for (const wchar_t* edit :
             {L"meeting_join_page_room_id", L"meeting_join_page_user_nick", L"meeting_join_page_room_pwd"})
            EXPECT_EQ(Text(edit), L"") << Utf8(edit);
        EXPECT_EQ(Calls({L"Join("}), std::vector<std::wstring>{L"Join(userType=101, meetingNumber=111222333, "
                                                               L"vanityId=null, userName=Ann Lee, password=4321, "
                                                               L"videoOff=false, audioOff=false)"});
        // Exactly one report must be sent for the join, matched on its event and its encoded
        // payload.
        const std::vector<Report> reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].event, "289006");
        EXPECT_EQ(reports[0].payload, kJoinReport);

        // Only once the meeting runs does the window ask the application for the logged-in UI and
        // a UI switch; leaving gives two other calls.
        WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
        EXPECT_TRUE(window->IsInMeeting());
        EXPECT_EQ(fake->calls, (std::vector<std::wstring>{L"ShowLoggedInUI(2)", L"SwitchUI(5)"}));
        fake->calls.clear();
        LeaveRunningMeeting();
        EXPECT_FALSE(window->IsInMeeting());
        EXPECT_EQ(fake->calls, (std::vector<std::wstring>{L"BackToLoginPage", L"SwitchUI(4)"}));
        EXPECT_EQ(boxes.Count(), 0u);
    }
}

// What a Chinese input method types in its full-width mode is the number it shows.
TEST_F(LoginGroupsTest, ANumberInFullWidthDigitsJoinsTheMeetingItShows)
{
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        SCOPED_TRACE(language);
        Make(language);
        SimClearCallLog();
        boxes.Clear();
        // Full-width digits followed by the full-width space \x3000 must give the same meeting
        // number as plain digits.
        FillJoinPage(L"１１１２２２３３３\x3000", L"Ann Lee", L"4321");
        Click(L"meeting_join_page_to_meeting");
        EXPECT_EQ(Calls({L"Join("}), std::vector<std::wstring>{L"Join(userType=101, meetingNumber=111222333, "
                                                               L"vanityId=null, userName=Ann Lee, password=4321, "
                                                               L"videoOff=false, audioOff=false)"});
        WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
        LeaveRunningMeeting();
        PumpUntilSettled();
        EXPECT_EQ(boxes.Count(), 0u);
    }
}

// Each number is refused before any Join call, and the page keeps what was typed. The last case is
// 18446744073709551616, which is 2^64, one past the largest unsigned 64-bit value, so it is
// refused like a malformed number.
TEST_F(LoginGroupsTest, ARefusedNumberKeepsEverythingTyped)
{
    struct Case {
        const wchar_t* number;
        const wchar_t* english;
        const wchar_t* chinese;
    };
    const Case cases[] = {
        {L"", L"Meeting Id Can Not Empty", L"会议号不能为空!"},
        {L" \t ", L"Meeting Id Can Not Empty", L"会议号不能为空!"},
        {L"123a45", L"Invalid Meeting ID", L"会议号无效!"},
        {L"-42", L"Invalid Meeting ID", L"会议号无效!"},
        {L"000", L"Invalid Meeting ID", L"会议号无效!"},
        {L"18446744073709551616", L"Invalid Meeting ID", L"会议号无效!"},
    };
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        Make(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(Utf8(c.number));
            boxes.Clear();
            FillJoinPage(c.number, L"Ann Lee", L"4321");
            Click(L"meeting_join_page_to_meeting");
            PumpUntilSettled();
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, language == UILanguage_English ? c.english : c.chinese);
            EXPECT_EQ(boxes.Boxes()[0].caption, ProductTitle(language));
            EXPECT_EQ(Text(L"meeting_join_page_room_id"), c.number);
            EXPECT_EQ(Text(L"meeting_join_page_user_nick"), L"Ann Lee");
            EXPECT_EQ(Text(L"meeting_join_page_room_pwd"), L"4321");
            // After the box, focus goes back to the number edit, so the user can correct it
            // straight away.
            EXPECT_EQ(window->GetManager().GetFocus(), Control(L"meeting_join_page_room_id"));
            EXPECT_FALSE(Shown(L"waiting"));
            EXPECT_TRUE(Shown(L"meeting_join_page"));
            // The waiting label still holds its layout text, which shows the waiting panel was
            // never prepared for this attempt.
            EXPECT_EQ(Text(L"waiting_label"), L"waiting to join meeting....");
        }
    }
    // Across both languages and every case, neither a Join call nor a report was made.
    EXPECT_TRUE(Calls({L"Join("}).empty());
    EXPECT_TRUE(Reports().empty());
}

// Two kinds of refusal: the SDK refuses the Join call itself, or the join is accepted and fails
// later through a meeting status.
TEST_F(LoginGroupsTest, AJoinRefusedAtOnceOrLaterBringsTheJoinPageBackWithItsMessage)
{
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        SCOPED_TRACE(language);
        Make(language);
        boxes.Clear();
        SimFailCall(L"Join", SDKERR_SERVICE_FAILED, 1);
        FillJoinPage(L"111222333", L"Ann", L"4321");
        Click(L"meeting_join_page_to_meeting");
        PumpUntilSettled();
        ASSERT_EQ(boxes.Count(), 1u);
        // The text of the immediate refusal carries the SDK error code and is the same in both
        // languages.
        EXPECT_EQ(boxes.Boxes()[0].text, L"加入房间失败！code:5");
        EXPECT_FALSE(Shown(L"waiting"));
        EXPECT_TRUE(Shown(L"meeting_join_page"));

        // A wrong password: status 6 comes later.
        FillJoinPage(L"111222333", L"Ann", L"1111");
        Click(L"meeting_join_page_to_meeting");
        EXPECT_TRUE(Shown(L"waiting"));
        WaitForMeetingStatus(MEETING_STATUS_FAILED);
        PumpUntilSettled();
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_EQ(boxes.Boxes()[1].text, language == UILanguage_English ? L"Join Meeting Failed" : L"加入会议失败!");
        EXPECT_FALSE(Shown(L"waiting"));
        EXPECT_TRUE(Shown(L"meeting_join_page"));
        EXPECT_EQ(window->GetCurrentPage(), LoginPage_Join);
        // A failed join never asks the application to switch its UI or show the logged-in UI.
        EXPECT_TRUE(FakeCalls({L"SwitchUI", L"ShowLoggedInUI"}).empty());
    }
}

// The login window's boxes are its own and come one at a time: a second Join
// while the first refusal is up brings no second box over it; the same text is
// not told again, another waits until the first is answered.
TEST_F(LoginGroupsTest, TheWindowsBoxesAreItsOwnAndComeOneAtATime)
{
    const struct {
        const char* what;
        const wchar_t* again;
        std::vector<std::wstring> texts;
    } cases[] = {
        {"the same refusal", L"", {L"Meeting Id Can Not Empty"}},
        {"another refusal", L"12ab", {L"Meeting Id Can Not Empty", L"Invalid Meeting ID"}},
    };
    Make(UILanguage_English);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        bool pressedAgain = false;
        // Runs while a box is up. The flag makes the second Join happen only once; inside it the
        // window must be disabled, because the box is modal to it.
        boxes.WhileUp([&](const RecordedMessageBox&) {
            if (pressedAgain)
                return;
            pressedAgain = true;
            EXPECT_FALSE(IsWindowEnabled(window->GetHWND())) << "the window waits for its box";
            FillJoinPage(c.again, L"Ann", L"");
            Click(L"meeting_join_page_to_meeting");
            PumpUntilSettled();
        });
        FillJoinPage(L"", L"Ann", L"");
        Click(L"meeting_join_page_to_meeting");
        // The box must not open inside the click's handler, only once messages are pumped
        // afterwards.
        EXPECT_EQ(boxes.Count(), 0u) << "shown after the click";
        PumpUntilSettled();
        // The hook is removed before checking, so later boxes do not run it.
        boxes.WhileUp(nullptr);
        std::vector<std::wstring> texts;
        for (const RecordedMessageBox& box : boxes.Boxes()) {
            texts.push_back(box.text);
            EXPECT_EQ(box.owner, window->GetHWND());
            // open counts the boxes up at the moment this one was shown; 1 means none lay over
            // another.
            EXPECT_EQ(box.open, 1) << "a box over another: " << Utf8(box.text);
            EXPECT_EQ(box.caption, L"Talvero");
        }
        EXPECT_EQ(texts, c.texts);
        // Once every box is answered, the window is enabled again.
        EXPECT_TRUE(IsWindowEnabled(window->GetHWND()));
    }
}

TEST_F(LoginGroupsTest, AListedMeetingIsJoinedWithTheNameOnThePage)
{
    Make(UILanguage_English);
    Type(L"meeting_join_page_user_nick", L"Ann Lee");
    // The number and password come from the call, the name from the join page's edit.
    window->JoinMeetingDirectly(L"111222333", L"4321");
    EXPECT_EQ(window->GetCurrentPage(), LoginPage_Join);
    EXPECT_TRUE(Shown(L"waiting"));
    EXPECT_EQ(Calls({L"Join("}), std::vector<std::wstring>{L"Join(userType=101, meetingNumber=111222333, "
                                                           L"vanityId=null, userName=Ann Lee, password=4321, "
                                                           L"videoOff=false, audioOff=false)"});
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
}

// ---- e-mail page, login result and log-out ---------------------------------

TEST_F(LoginGroupsTest, EmailLoginSendsTheAddressWithoutSpacesAndThePasswordAsTyped)
{
    Make(UILanguage_English);
    window->SwitchLoginTab(LoginTab_Email);
    EXPECT_EQ(window->GetCurrentPage(), LoginPage_Email);
    for (const wchar_t* control :
         {L"email_join_page_web_domain", L"email_join_page_web_pwd", L"email_join_page_to_room"})
        EXPECT_TRUE(Shown(control)) << Utf8(control);
    // Spaces inside and around the address are removed, while the password is sent as typed: "pa
    // ss word" is 10 characters, spaces included, which the log shows as <10 chars>.
    Type(L"email_join_page_web_domain", L" ann@talvero .test ");
    Type(L"email_join_page_web_pwd", L"pa ss word");
    Click(L"email_join_page_to_room");
    EXPECT_EQ(Calls({L"Login("}), std::vector<std::wstring>{L"Login(loginType=1, email=ann@talvero.test, "
                                                            L"password=<10 chars>, rememberMe=false)"});
    ASSERT_TRUE(WaitForCall(L"ShowLoggedInUI(3)"));
    EXPECT_EQ(boxes.Count(), 0u);

    // Log-out reaches the SDK; with nobody signed in any more it is refused.
    EXPECT_TRUE(window->LogOut());
    EXPECT_FALSE(window->LogOut());
    EXPECT_EQ(Calls({L"LogOut"}).size(), 2u);
    // The e-mail stays for the next sign-in; the password does not.
    EXPECT_EQ(Text(L"email_join_page_web_domain"), L" ann@talvero .test ");
    EXPECT_EQ(Text(L"email_join_page_web_pwd"), L"");

    // A failure reason goes to the application, which shows its text.
    Type(L"email_join_page_web_pwd", L"pa ss word");
    // The simulated SDK is told to answer the next login with a lock reason, which the window
    // passes to the application as OnLoginFailed.
    SimSetOutcome(L"Login", LOGIN_FAIL_ACCOUNT_LOCKED, 1);
    Click(L"email_join_page_to_room");
    ASSERT_TRUE(WaitForCall(L"OnLoginFailed(4)"));
}

TEST_F(LoginGroupsTest, EmailLoginRefusesEmptyFieldsAndShowsARefusalOfTheSDK)
{
    struct Case {
        const wchar_t* email;
        const wchar_t* password;
        bool refusedBySdk;
        const wchar_t* english;
        const wchar_t* chinese;
    };
    const Case cases[] = {
        {L"", L"pa ss word", false, L"E-mail or Password Is Empty!", L"邮箱或密码为空!"},
        {L"   ", L"pa ss word", false, L"E-mail or Password Is Empty!", L"邮箱或密码为空!"},
        {L"ann@talvero.test", L"", false, L"E-mail or Password Is Empty!", L"邮箱或密码为空!"},
        {L"ann@talvero.test", L"pa ss word", true, L"Sign Error!", L"登录失败!"},
    };
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        Make(language);
        window->SwitchLoginTab(LoginTab_Email);
        for (const Case& c : cases) {
            boxes.Clear();
            SimClearCallLog();
            // Only the last case gets past the window's own checks, so only there is the SDK made
            // to refuse.
            if (c.refusedBySdk)
                SimFailCall(L"Login", SDKERR_SERVICE_FAILED, 1);
            Type(L"email_join_page_web_domain", c.email);
            Type(L"email_join_page_web_pwd", c.password);
            Click(L"email_join_page_to_room");
            PumpUntilSettled();
            ASSERT_EQ(boxes.Count(), 1u) << Utf8(c.email);
            EXPECT_EQ(boxes.Boxes()[0].text, language == UILanguage_English ? c.english : c.chinese);
            // Empty or blank fields are refused before the SDK is asked, so only the SDK-refused
            // case has a Login call.
            EXPECT_EQ(Calls({L"Login("}).size(), c.refusedBySdk ? 1u : 0u);
        }
    }
    // An extra pump lets any late callback arrive before checking that the application was never
    // told of a login.
    PumpUntilSettled();
    EXPECT_TRUE(FakeCalls({L"ShowLoggedInUI", L"OnLoginFailed"}).empty());
}

// ---- SSO-token and REST-API panels (test layout) ---------------------------

TEST_F(LoginGroupsTest, TheTabsShowOnePanelAtATimeAndNameTheSharedButton)
{
    Make(UILanguage_English, kLoginLayoutWithPanels);
    window->SwitchLoginTab(LoginTab_Email);
    EXPECT_FALSE(Shown(L"panel_Login_With_SSO"));
    EXPECT_FALSE(Shown(L"panel_RestAPI_Without_Login"));
    EXPECT_FALSE(Shown(L"panel_Join_Meeting_Only"));

    Click(L"tabbtn_login_with_SSO");
    EXPECT_TRUE(Shown(L"panel_Login_With_SSO"));
    EXPECT_FALSE(Shown(L"panel_RestAPI_Without_Login"));
    EXPECT_TRUE(Shown(L"chk_remember_me"));
    // The shared button's text follows the chosen panel: "login" here, a start text for the
    // REST-API panel below.
    EXPECT_EQ(Text(L"btn_login"), L"login");
    EXPECT_FALSE(SaveWindowScreenshot(window->GetHWND(), L"login-panel-sso-en.png").empty());

    Click(L"tabbtn_login_with_RestAPI");
    EXPECT_FALSE(Shown(L"panel_Login_With_SSO"));
    EXPECT_TRUE(Shown(L"panel_RestAPI_Without_Login"));
    EXPECT_FALSE(Shown(L"chk_remember_me"));
    EXPECT_EQ(Text(L"btn_login"), L"Start an instance meeting");
    auto* secret = window->GetManager().FindControlOf<DuiLib::CRichEditUI>(L"edit_restapi_secret");
    auto* key = window->GetManager().FindControlOf<DuiLib::CRichEditUI>(L"edit_restapi_key");
    ASSERT_TRUE(secret && key);
    EXPECT_TRUE(secret->IsPasswordMode());
    // Both REST-API credential edits accept at most 63 characters, and the secret is masked.
    EXPECT_EQ(secret->GetMaxChar(), 63);
    EXPECT_EQ(key->GetMaxChar(), 63);
    EXPECT_FALSE(SaveWindowScreenshot(window->GetHWND(), L"login-panel-restapi-en.png").empty());

    Click(L"tabbtn_JoinMeetingOnly");
    EXPECT_EQ(window->GetCurrentPage(), LoginPage_Join);
}

TEST_F(LoginGroupsTest, SSOLoginSendsTheTokenAsTypedWithTheRememberMeBox)
{
    Make(UILanguage_English, kLoginLayoutWithPanels);
    window->SwitchLoginTab(LoginTab_Email);
    Type(L"edit_sso_token", L"sso-token-1");
    // The token is typed into a hidden panel, so the press must not log in.
    Click(L"btn_login");  // the SSO panel is hidden: nothing
    Click(L"tabbtn_login_with_SSO");
    Type(L"edit_sso_token", L"");
    Click(L"btn_login");  // empty: nothing
    EXPECT_TRUE(Calls({L"Login("}).empty());

    window->GetManager().FindControlOf<DuiLib::CCheckBoxUI>(L"chk_remember_me")->SetCheckBoxChecked(true, false);
    Type(L"edit_sso_token", L"sso-token-1");
    Click(L"btn_login");
    EXPECT_EQ(Calls({L"Login("}),
              std::vector<std::wstring>{L"Login(loginType=2, ssoToken=<11 chars>, rememberMe=true)"});
    EXPECT_TRUE(Shown(L"waiting"));
    EXPECT_EQ(Text(L"waiting_label"), L"waiting sso login...");
    ASSERT_TRUE(WaitForCall(L"ShowLoggedInUI(3)"));
}

TEST_F(LoginGroupsTest, RestApiStartsThePersonalMeetingWithTheFetchedCredentials)
{
    // The HTTPS recorder is set to answer the REST-API user requests, so the start can go through.
    AnswerRestApiUser();
    Make(UILanguage_English, kLoginLayoutWithPanels);
    StartFromTheRestApiPanel(L"Ann on the road");

    EXPECT_TRUE(Shown(L"waiting"));
    EXPECT_EQ(Text(L"waiting_label"), L"waiting to start meeting....");
    EXPECT_EQ(boxes.Count(), 0u);
    // The user token, the UAK and the user information, in that order.
    std::vector<std::string> api;
    // The query string is cut off, so only the paths and their order are compared.
    for (const HttpsRecorder::Request& request : recorder.Requests()) {
        if (request.host == "api.talvero.test")
            api.push_back(request.target.substr(0, request.target.find("?")));
    }
    // Two token requests and then the user information, as the comment above names them.
    EXPECT_EQ(api,
              (std::vector<std::string>{kRestApiUserPath + "/token", kRestApiUserPath + "/token", kRestApiUserPath}));
    EXPECT_EQ(Calls({L"Start("}), std::vector<std::wstring>{L"Start(userType=101, userId=KdYKjnimT4KSd2W, "
                                                            L"userAccessToken=<5 chars>, userName=Ann on the road, "
                                                            L"meetingNumber=5550001111)"});
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, "289005");
    EXPECT_EQ(reports[0].payload, kStartReport);

    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    // The window asks for the logged-in UI on the start and for the login UI after leaving.
    EXPECT_EQ(FakeCalls({L"ShowLoggedInUI", L"BackToLoginUI"}), std::vector<std::wstring>{L"ShowLoggedInUI(0)"});
    LeaveRunningMeeting();
    EXPECT_EQ(FakeCalls({L"ShowLoggedInUI", L"BackToLoginUI"}),
              (std::vector<std::wstring>{L"ShowLoggedInUI(0)", L"BackToLoginUI(1)"}));
}

TEST_F(LoginGroupsTest, EveryRestApiFailureEndsTheWaitingWithOneMessage)
{
    // Every web API path under /v2/ answers 404, so any REST-API start fails after its first
    // request.
    recorder.SetRoutes({{"/msdk.gif", 200, "GIF89a"}, {"/v2/", 404, "{}"}});
    Make(UILanguage_Chinese, kLoginLayoutWithPanels);
    window->SwitchLoginTab(LoginTab_Email);
    Click(L"tabbtn_login_with_RestAPI");
    Type(L"edit_restapi_email", L"ann@talvero.test");
    Type(L"edit_restapi_ScreenName", L"Ann");

    // Key or secret empty: nothing at all.
    Click(L"btn_login");
    EXPECT_FALSE(Shown(L"waiting"));
    EXPECT_EQ(boxes.Count(), 0u);

    Type(L"edit_restapi_key", L"restKey-0123456789");
    Type(L"edit_restapi_secret", L"restSecret-0123456789");
    Click(L"btn_login");  // the web API does not know the user
    PumpUntilSettled();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Rest API start meeting failed");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");
    EXPECT_FALSE(Shown(L"waiting"));

    // A meeting under way: no start, and the waiting ends as well.
    MeetingJoinRequest request;
    FillJoinRequest(request, USER_TYPE_WITHOUT_LOGIN, kOpenMeeting, L"Ann", L"");
    ASSERT_EQ(sdk.GetMeetingService()->Join(request), 0u);
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    // endsWith limits this route to the UAK request ending in &type=uak; the next route with the
    // same prefix answers the plain token request.
    HttpsRecorder::Route uak{kRestApiUserPath + "/token?access_token=", 200, "{\"token\":\"uak-1\"}"};
    uak.endsWith = "&type=uak";
    recorder.SetRoutes({{"/msdk.gif", 200, "GIF89a"},
                        uak,
                        {kRestApiUserPath + "/token?access_token=", 200, "{\"token\":\"t\"}"},
                        {kRestApiUserPath + "?access_token=", 200,
                         "{\"id\":\"KdYKjnimT4KSd2W\",\"pmi\":5550001111,\"use_pmi\":false}"}});
    SimClearCallLog();
    Click(L"btn_login");
    PumpUntilSettled();
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, L"Rest API start meeting failed");
    EXPECT_FALSE(Shown(L"waiting"));
    // Every request can now succeed, yet no Start call is made while the other meeting runs; the
    // failure is reported as a box instead.
    EXPECT_TRUE(Calls({L"Start("}).empty());
}

namespace {

// What a thread timer of the test runs on each tick: it ticks only while the thread dispatches.
std::function<void()> g_onTick;

// A thread timer made with a null window calls this from whichever message loop the thread is
// dispatching in, so each tick proves that a loop ran.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_onTick)
        g_onTick();
}

}  // namespace

// A web API that takes the connection and never answers costs the request's
// limit, then the failure's one message; meanwhile the window goes on.
TEST_F(LoginGroupsTest, ARestApiSignInAgainstASilentServerFailsWithItsTextWithinItsLimitWhileTheWindowGoesOn)
{
    // SilentSettings send the web API to a server that takes the connection and never answers.
    Make(UILanguage_English, kLoginLayoutWithPanels, &SilentSettings());
    int ticks = 0;
    int ticksWhileWaiting = 0;
    g_onTick = [&] {
        ++ticks;
        if (Shown(L"waiting"))
            ++ticksWhileWaiting;
    };
    // A 100 ms thread timer; its ticks show whether the thread kept dispatching while the click
    // waited.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, Tick);
    ASSERT_NE(timer, 0u);
    const ULONGLONG start = GetTickCount64();
    StartFromTheRestApiPanel(L"Ann");
    // Ticks counted while the click ran show that its handler pumped messages instead of blocking.
    const int ticksDuringTheClick = ticks;
    const bool answered =
        PumpUntil([&] { return boxes.Count() > 0; }, kHttpsRequestLimitMs + 30000, "the failure's message");
    const ULONGLONG spent = GetTickCount64() - start;
    KillTimer(nullptr, timer);
    g_onTick = nullptr;

    ASSERT_TRUE(answered);
    EXPECT_LT(spent, kHttpsRequestLimitMs + 1000u);
    EXPECT_GT(ticksDuringTheClick, 0) << "the window's thread dispatched nothing while the web API was asked";
    EXPECT_GT(ticksWhileWaiting, 0);
    PumpUntilSettled();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Rest API start meeting failed");
    EXPECT_FALSE(Shown(L"waiting"));
    EXPECT_TRUE(Calls({L"Start("}).empty());
    // The token's request was the one taken, and given up.
    EXPECT_EQ(recorder.SilentConnections(), 1u);
}

// Nobody waits for the web API's answer once the program quits or the window
// ends meanwhile: the wait ends at once, and nothing is told or started.
TEST_F(LoginGroupsTest, ARestApiSignInEndsItsWaitWhenTheProgramQuitsOrTheWindowEnds)
{
    const struct {
        const char* what;
        std::function<void()> end;
        bool quits;
    } cases[] = {
        {"the program quits", [] { PostQuitMessage(0); }, true},
        {"the window ends", [&] { DestroyWindow(window->GetHWND()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make(UILanguage_English, kLoginLayoutWithPanels, &SilentSettings());
        boxes.Clear();
        bool ended = false;
        // Ends the program or the window once, from a tick that comes while the waiting panel is
        // shown, that is, inside the click's wait.
        g_onTick = [&] {
            if (!ended && Shown(L"waiting")) {
                ended = true;
                c.end();
            }
        };
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, Tick);
        ASSERT_NE(timer, 0u);
        const ULONGLONG start = GetTickCount64();
        StartFromTheRestApiPanel(L"Ann");
        const ULONGLONG spent = GetTickCount64() - start;
        KillTimer(nullptr, timer);
        g_onTick = nullptr;
        EXPECT_TRUE(ended);
        // The click must return well before the request's limit, which proves the wait ended at
        // once.
        EXPECT_LT(spent, kHttpsRequestLimitMs) << "the click waited for the answer";
        // The quit is there again for the loops further out.
        MSG quit{};
        // The quit message is expected back in the queue only in the quitting case; PM_REMOVE
        // takes it out, so later pumping does not end.
        EXPECT_EQ(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, c.quits);
        PumpUntilSettled();
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_TRUE(Calls({L"Start("}).empty());
    }
}

// ---- one meeting, one flow ---------------------------------------------------

// Once the join page and the REST-API panel have each had a meeting, each
// hears only the meeting it joined or started: one box per failure, and a
// meeting that neither started is neither followed nor reported here.
TEST_F(LoginGroupsTest, AfterTheJoinPageAndTheRestApiPanelWereUsedEachFailureGivesOneBox)
{
    // The REST-API user is answered so both the page and the panel can reach a meeting before the
    // failing cases run.
    AnswerRestApiUser();
    Make(UILanguage_English, kLoginLayoutWithPanels);
    auto startFromThePanel = [&] { StartFromTheRestApiPanel(L"Ann"); };
    auto joinFromThePage = [&](const wchar_t* password) {
        FillJoinPage(L"111222333", L"Ann", password);
        Click(L"meeting_join_page_to_meeting");
    };
    auto joinThroughTheSdk = [&] {
        MeetingJoinRequest request;
        FillJoinRequest(request, USER_TYPE_WITHOUT_LOGIN, kOpenMeeting, L"Ann", L"");
        ASSERT_EQ(sdk.GetMeetingService()->Join(request), 0u);
    };
    // A meeting from each, to its end.
    joinFromThePage(L"4321");
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    LeaveRunningMeeting();
    startFromThePanel();
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    LeaveRunningMeeting();
    PumpUntilSettled();
    ASSERT_EQ(boxes.Count(), 0u);

    const struct {
        const char* what;
        std::function<void()> begin;
        // true: the meeting is reached and then made to fail by an injected status; false: the
        // join fails before the meeting is reached.
        bool failsOnceOn;  // else before: a wrong password
        std::vector<std::wstring> texts;
        std::vector<std::wstring> asked;
    } cases[] = {
        {"a wrong password on the join page", [&] { joinFromThePage(L"1111"); }, false, {L"Join Meeting Failed"}, {}},
        {"the join page's meeting failing",
         [&] { joinFromThePage(L"4321"); },
         true,
         {L"Join Meeting Failed"},
         {L"ShowLoggedInUI(2)", L"SwitchUI(5)", L"BackToLoginPage", L"SwitchUI(4)"}},
        {"the panel's meeting failing",
         startFromThePanel,
         true,
         {L"Rest API start meeting failed"},
         {L"ShowLoggedInUI(0)", L"BackToLoginUI(1)"}},
        {"a meeting neither started", joinThroughTheSdk, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        fake->calls.clear();
        c.begin();
        if (c.failsOnceOn) {
            WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
            // Injects a meeting-status event into the simulated SDK; 0 means it was accepted.
            ASSERT_EQ(SimInject(L"{\"event\":\"meetingStatus\",\"status\":6}"), 0u);
        }
        WaitForMeetingStatus(MEETING_STATUS_FAILED);
        PumpUntilSettled();
        std::vector<std::wstring> texts;
        for (const RecordedMessageBox& box : boxes.Boxes())
            texts.push_back(box.text);
        EXPECT_EQ(texts, c.texts);
        // Only the flow that made the meeting may ask the application anything; a meeting joined
        // directly through the SDK gives no calls.
        EXPECT_EQ(FakeCalls({L"ShowLoggedInUI", L"SwitchUI", L"BackToLogin"}), c.asked);
    }
}
