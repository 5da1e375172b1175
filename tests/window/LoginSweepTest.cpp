/*
 * Drives the login window through each sign-in kind while a sweep switch makes one SDK call fail,
 * refuse or leave stale state behind, in both languages. For each case, Make builds new settings,
 * a LoginApp and a panelled window, the switch's arrange runs, and Walk fills and submits the
 * chosen tab. The test then pumps messages until the expected last app call appears and the
 * simulator settles. It compares the message boxes with the switch's expected texts, checks the
 * waiting panel and the window state, and leaves any meeting or sign-in so the next case starts
 * from neither.
 */
#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppHarness.h"
#include "FailureSweep.h"
#include "support/FlowFixture.h"
#include "login/SDKLoginUIMgr.h"
#include "sdk/MeetingRecords.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestLayouts.h"
#include "support/TestPaths.h"

using namespace ZOVIDER;
using namespace flowtest;
using namespace talvero::test;
using sweep::Outcome;
using sweep::Refuse;

namespace {

// A visible, captioned pop-up with a system menu: the style Make creates the native window with.
constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
// Path prefix shared by every REST API route that Walk installs; each route appends its query to
// it.
const std::string kUserPath = "/v2/users/ann@talvero.test";

// The login window with every sign-in panel.
class PanelsLoginWindow : public CSDKLoginUIMgr {
public:
    // Passes the settings on, so the window works with the endpoint and API domain that Make
    // wrote.
    explicit PanelsLoginWindow(const CInstallSettings& settings) : CSDKLoginUIMgr(settings) {}
    // Picks the layout that also holds the SSO and REST API tabs, whose controls Walk types into.
    UINT GetLayoutResourceId() const override { return kLoginLayoutWithPanels; }
};

// As the application object does it, a failed sign-in brings the login
// window back with the reason.
class LoginApp : public FakeApp {
public:
    using FakeApp::FakeApp;
    // Records the failure through FakeApp first, so that an ending such as OnLoginFailed(3)
    // appears in fake->calls, and then shows the message.
    void OnLoginFailed(int reason) override
    {
        FakeApp::OnLoginFailed(reason);
        // window stays null until Make wires it in.
        if (window)
            window->ShowLoginFailed(reason);
    }
    CSDKLoginUIMgr* window = nullptr;
};

enum class Kind { Email, SSO, RestApi };

// One row of the sweep: the tab Walk uses, the failure to arrange, and the app call that marks the
// end of the road.
struct LoginCase {
    Kind kind;
    sweep::Switch failure;
    // The fake application's last call when the road ends (empty: none).
    const wchar_t* ending;
    // Only the unreachable-report row sets this; Make then writes the closed-port endpoint.
    bool reportUnreachable = false;
};

class LoginSweepTest : public FlowTest {
protected:
    // Destroys the window and the fake before the base fixture's own tear-down runs.
    void TearDown() override
    {
        Close();
        FlowTest::TearDown();
    }

    // Runs once per case, so every case gets a new settings folder, app and window.
    void Make(UILanguage language, bool reportUnreachable)
    {
        Close();
        // The report endpoint is a closed port of this machine: the report cannot go out.
        const std::wstring folder = MakeTempDir(L"sweep-settings");
        // Binary mode keeps the \r\n line ends exactly as written, and the file is complete before
        // CInstallSettings is built on the folder.
        std::ofstream((folder + L"\\Talvero.ini").c_str(), std::ios::binary)
            << "[Talvero]\r\nReportEndpoint="
            << (reportUnreachable ? "https://127.0.0.1:9/msdk.gif" : "https://report.talvero.test/msdk.gif")
            << "\r\nApiDomain=talvero.test\r\n";
        settings = std::make_unique<CInstallSettings>(folder);
        fake = std::make_unique<LoginApp>(language);
        window = std::make_unique<PanelsLoginWindow>(*settings);
        // The app learns the window before the window learns the app, so a failure reported during
        // sign-in already has a window to show on.
        fake->window = window.get();
        window->SetApp(fake.get());
        // An ASSERT here only returns from Make, which is why the loop checks the window again
        // after calling it.
        ASSERT_NE(window->CreateNativeWindow(nullptr, ProductTitle(language), kStyle, WS_EX_WINDOWEDGE), nullptr);
    }
    void Close()
    {
        if (window && window->GetHWND())
            DestroyWindow(window->GetHWND());
        // The window goes before the fake because it holds the fake's pointer from SetApp.
        window.reset();
        fake.reset();
    }
    DuiLib::CControlUI* Control(const wchar_t* name) { return window->GetManager().FindControl(name); }
    void Type(const wchar_t* name, const std::wstring& text)
    {
        // A control missing from the layout becomes a test failure instead of a null dereference.
        ASSERT_NE(Control(name), nullptr);
        Control(name)->SetText(text);
    }
    void Click(const wchar_t* name)
    {
        ASSERT_NE(Control(name), nullptr);
        Notify(Control(name));
    }

    void Walk(Kind kind)
    {
        // Every kind starts from the e-mail page and then picks its own tab there.
        window->SwitchToPage(LoginPage_Email);
        switch (kind) {
        case Kind::Email:
            window->SwitchLoginTab(LoginTab_Email);
            Type(L"email_join_page_web_domain", kEmail);
            Type(L"email_join_page_web_pwd", kPassword);
            Click(L"email_join_page_to_room");
            break;
        case Kind::SSO:
            window->SwitchLoginTab(LoginTab_SSO);
            Type(L"edit_sso_token", kSSOToken);
            Click(L"btn_login");
            break;
        case Kind::RestApi: {
            // Shares its prefix with the plain token route below and is told apart only by
            // endsWith: a request ending in &type=uak gets uak-1, and any other token request gets
            // t.
            HttpsRecorder::Route uak{kUserPath + "/token?access_token=", 200, "{\"token\":\"uak-1\"}"};
            uak.endsWith = "&type=uak";
            recorder.SetRoutes({{"/msdk.gif", 200, "GIF89a"},
                                uak,
                                {kUserPath + "/token?access_token=", 200, "{\"token\":\"t\"}"},
                                {kUserPath + "?access_token=", 200,
                                 "{\"id\":\"KdYKjnimT4KSd2W\",\"pmi\":5550001111,\"use_pmi\":false}"}});
            window->SwitchLoginTab(LoginTab_RestAPI);
            Type(L"edit_restapi_key", L"restKey-0123456789");
            Type(L"edit_restapi_secret", L"restSecret-0123456789");
            Type(L"edit_restapi_email", L"ann@talvero.test");
            Type(L"edit_restapi_ScreenName", L"Ann");
            Click(L"btn_login");
            break;
        }
        }
    }

    // Answers every message box with OK, so no box blocks the pump.
    MessageBoxWatcher boxes{IDOK};
    std::unique_ptr<CInstallSettings> settings;
    std::unique_ptr<LoginApp> fake;
    std::unique_ptr<PanelsLoginWindow> window;
};

}  // namespace

// Every sign-in the login window offers ends, whatever the SDK does, in the
// signed-in user's page or in the login page again with the failure's
// message, never behind the waiting panel.
TEST_F(LoginSweepTest, EveryFailureEndsSignedInOrOnTheLoginPageWithItsMessage)
{
    const sweep::Text signError{L"Sign Error!", L"登录失败!"};
    const sweep::Text reason0{L"Login failed, please check whether the email or password is normal",
                              L"登录失败,请检查邮箱或密码是否正常"};
    const sweep::Text restFailed{L"Rest API start meeting failed", L"Rest API start meeting failed"};
    // Rows with a null ending expect the app to be asked nothing. Login outcomes end in
    // OnLoginFailed with the same reason; for example, 99 falls back to reason0's text. Rows
    // ending in ShowLoggedInUI are sign-ins that still succeed despite the switch.
    const LoginCase cases[] = {
        {Kind::Email, {"e-mail: login refused", Refuse(L"Login", 1), L"Login(", {signError}}, nullptr},
        {Kind::Email,
         {"e-mail: wrong password", Outcome(L"Login", 3), L"Login(", {{L"Wrong password", L"密码错误"}}},
         L"OnLoginFailed(3)"},
        {Kind::Email,
         {"e-mail: account locked", Outcome(L"Login", 4), L"Login(", {{L"Account locked", L"账户被锁定"}}},
         L"OnLoginFailed(4)"},
        {Kind::Email, {"e-mail: unknown reason", Outcome(L"Login", 99), L"Login(", {reason0}}, L"OnLoginFailed(99)"},
        {Kind::Email, {"e-mail: no account information", Refuse(L"GetAccountInfo"), nullptr, {}}, L"ShowLoggedInUI(3)"},
        {Kind::Email,
         {"e-mail: stale last error", [] { SimSetLastError(2, 5, L"left over"); }, nullptr, {}},
         L"ShowLoggedInUI(3)"},
        // A refusal at once says so, as the e-mail login does.
        {Kind::SSO, {"SSO: login refused", Refuse(L"Login", 1), L"Login(", {signError}}, nullptr},
        {Kind::SSO,
         {"SSO: invalid token", Outcome(L"Login", 10), L"Login(", {{L"Invalid login token", L"登录Token失效"}}},
         L"OnLoginFailed(10)"},
        {Kind::RestApi, {"REST API: start refused", Refuse(L"Start", 1), L"Start(", {restFailed}}, nullptr},
        {Kind::RestApi, {"REST API: start fails later", Outcome(L"Start", 8), L"Start(", {restFailed}}, nullptr},
        {Kind::RestApi,
         {"REST API: no meeting configuration", Refuse(L"GetMeetingConfiguration"), L"GetMeetingConfiguration", {}},
         L"ShowLoggedInUI(0)"},
        {Kind::RestApi, {"REST API: report endpoint unreachable", [] {}, L"Start(", {}}, L"ShowLoggedInUI(0)", true},
    };
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        for (const LoginCase& c : cases) {
            SCOPED_TRACE(std::string(c.failure.name) + (IsEnglish(language) ? " (English)" : " (Chinese)"));
            Make(language, c.reportUnreachable);
            // Re-checks what Make asserted, because Make's ASSERT cannot stop this loop.
            ASSERT_TRUE(window && window->GetHWND());
            // Clearing the call log and the box record before arrange and Walk keeps the calls and
            // boxes of earlier cases out of this case's checks.
            SimClearCallLog();
            boxes.Clear();
            c.failure.arrange();
            Walk(c.kind);
            // Rows with no ending go straight to settling. The others wait up to 10000 for the
            // named call, such as OnLoginFailed(4) for the locked account.
            if (c.ending) {
                ASSERT_TRUE(PumpUntil([&] { return FindCall(fake->calls, c.ending) >= 0; }, 10000, Utf8(c.ending)));
            }
            ASSERT_TRUE(PumpUntilSettled(10000));
            // The switch's third field names the call the failure needed to reach, such as
            // L"Start(" for both REST API start rows.
            EXPECT_TRUE(sweep::Reached(c.failure.reached));
            // The expected boxes are the switch's texts in this run's language; restFailed is the
            // same in both.
            EXPECT_EQ(sweep::BoxTexts(boxes), sweep::ExpectedBoxes(c.failure, language));
            for (const RecordedMessageBox& box : boxes.Boxes())
                EXPECT_EQ(box.caption, ProductTitle(language));
            // A failure leaves nothing waiting; a success goes on to the signed-in windows.
            const bool signedIn = c.ending && std::wstring(c.ending).starts_with(L"ShowLoggedInUI");
            // Only endings that start with ShowLoggedInUI count as signed in. "no account
            // information", ending in ShowLoggedInUI(3), skips this check, while "wrong password",
            // ending in OnLoginFailed(3), must leave the waiting panel hidden.
            if (!signedIn) {
                EXPECT_FALSE(Control(L"waiting")->IsVisible());
            }
            EXPECT_TRUE(IsWindowEnabled(window->GetHWND()));
            // A refusal is handled inside the window: the app is asked nothing at all.
            if (!c.ending) {
                EXPECT_EQ(fake->calls, std::vector<std::wstring>{});
            }
            // Leaves any meeting a REST API start left running, then logs out a successful login,
            // so the next case starts with neither.
            if (IMeetingService* meeting = sdk.GetMeetingService();
                meeting && IsMeetingStatusActive(meeting->GetMeetingStatus()))
                LeaveRunningMeeting();
            IAuthService* auth = sdk.GetAuthService();
            if (auth && auth->GetLoginStatus() == LOGIN_STATUS_SUCCESS)
                auth->LogOut();
            // Lets the clean-up's events drain before the next case clears the call log.
            PumpUntil([] { return SimPendingEvents() == 0; }, 5000, "the clean-up's events");
            SimFailCall(L"GetAccountInfo", 0, 0);
        }
    }
}
