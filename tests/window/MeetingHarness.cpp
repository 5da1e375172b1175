/*
 * Shared steps for the meeting tests. It loads a scenario with one account and two meetings, then
 * starts the application, in customised-interface mode after initialising the SDK first if asked.
 * Signing in, joining, leaving and waiting for a meeting status go straight through the SDK's
 * services. Tear-down destroys the extra windows the application made. Each step asserts, so a
 * failure returns only from that step and callers check HasFatalFailure. WaitForMeetingStatus also
 * waits until the simulation has no pending events, so after JoinMeeting or LeaveMeeting the
 * application has already handled the status change.
 */
#include "MeetingHarness.h"

#include <zovider/sim_control.h>

#include "app/SDKDemoApp.h"
#include "login/SDKJoinMeetingForLoginUserUIMgr.h"
#include "login/SDKLoggedInUIMgr.h"
#include "schedule/MeetingJoinedInvitedMgr.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/PumpUntil.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"

using namespace ZOVIDER;
using namespace talvero::test;

namespace meetingtest {

namespace {

// The first meeting has a password and a host participant; the second has neither a password nor
// participants.
constexpr char kScenarioMembers[] =
    "\"accounts\":[{\"email\":\"ann@talvero.test\",\"password\":\"secret 1\",\"displayName\":\"Ann\"}],"
    "\"meetings\":[{\"number\":111222333,\"topic\":\"Budget review\",\"password\":\"4321\",\"hostName\":\"Mia\","
    "\"participants\":[{\"name\":\"Mia\",\"host\":true}]},"
    "{\"number\":444555666,\"topic\":\"Open door\",\"hostName\":\"Mia\"}]";

}  // namespace

void MeetingAppTest::StartWithScenario(UILanguage language, bool customizedUI)
{
    ASSERT_EQ(SimLoadScenario(Wide(InstallationScenario(kScenarioMembers)).c_str()), 0u) << Utf8(SimScenarioError());
    if (customizedUI) {
        // The installation's settings keep the mode off: an SDK initialised
        // already is what the start-up finds and goes on with.
        InitParam param{};
        param.webDomain = L"https://meeting.talvero.test";
        param.resourceModule = reinterpret_cast<HMODULE>(-1);
        param.sdkLanguage = IsEnglish(language) ? SDK_LANGUAGE_ENGLISH : SDK_LANGUAGE_CHINESE;
        param.optionalFeatures = OPTIONAL_FEATURE_CUSTOMIZED_UI;
        // Init has to succeed before Start so that start-up finds the SDK already in customised
        // mode.
        ASSERT_EQ(SDKInterfaceWrap::GetInst().Init(param), 0u);
        ASSERT_TRUE(SDKInterfaceWrap::GetInst().IsCustomizedUIMode());
    }
    Start(language);
}

void MeetingAppTest::TearDown()
{
    // The windows an application made besides its start-up and login windows.
    if (app) {
        // Only windows that exist and have a handle are destroyed, and this happens before the
        // base tear-down.
        for (DuiLib::CWindowWnd* window : std::initializer_list<DuiLib::CWindowWnd*>{
                 app->GetLoggedInWindow(), app->GetJoinWindow(), app->GetInvitationWindow()}) {
            if (window && window->GetHWND())
                DestroyWindow(window->GetHWND());
        }
    }
    AppTest::TearDown();
}

void MeetingAppTest::SignIn()
{
    IAuthService* auth = SDKInterfaceWrap::GetInst().GetAuthService();
    ASSERT_NE(auth, nullptr);
    AccountLoginRequest request{};
    request.loginType = LOGIN_TYPE_EMAIL;
    request.param.email.email = kEmail;
    request.param.email.password = kPassword;
    // A zero result only means the request was accepted; success is the login status that is
    // awaited next.
    ASSERT_EQ(auth->Login(request), 0u);
    ASSERT_TRUE(PumpUntil([&] { return auth->GetLoginStatus() == LOGIN_STATUS_SUCCESS; }, 10000, "the login"));
    // Lets the application finish handling the login events before the caller goes on.
    PumpUntilSettled();
}

void MeetingAppTest::JoinMeeting(UINT64 number, const wchar_t* password, const wchar_t* name)
{
    IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
    ASSERT_NE(meeting, nullptr);
    MeetingJoinRequest request{};
    // Joins as a user without login, whether or not anyone is signed in.
    request.userType = USER_TYPE_WITHOUT_LOGIN;
    request.meetingNumber = number;
    request.userName = name;
    request.password = password;
    ASSERT_EQ(meeting->Join(request), 0u);
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
}

void MeetingAppTest::WaitForMeetingStatus(MeetingStatusCode status)
{
    IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
    ASSERT_NE(meeting, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return meeting->GetMeetingStatus() == status; }, 10000,
                          "meeting status " + std::to_string(status)));
    // The status's event comes after the status is in place.
    ASSERT_TRUE(PumpUntil([] { return SimPendingEvents() == 0; }, 10000, "the SDK's events"));
}

void MeetingAppTest::LeaveMeeting()
{
    IMeetingService* meeting = SDKInterfaceWrap::GetInst().GetMeetingService();
    ASSERT_NE(meeting, nullptr);
    ASSERT_EQ(meeting->Leave(LEAVE_MEETING), 0u);
    // Returns once the status is ended and the SDK's events for it have been handled.
    WaitForMeetingStatus(MEETING_STATUS_ENDED);
}

// Gives "<missing>" for an absent control, as the tests' own Text helper does.
std::wstring ControlText(DuiLib::WindowUiManager& manager, const wchar_t* name)
{
    DuiLib::CControlUI* control = manager.FindControl(name);
    return control ? control->GetText() : L"<missing>";
}

bool ControlShown(DuiLib::WindowUiManager& manager, const wchar_t* name)
{
    DuiLib::CControlUI* control = manager.FindControl(name);
    return control && control->IsVisible();
}

}  // namespace meetingtest
