// Every refusal answers a code other than 0 and 7 and sets the last error.

#include "SdkFixture.h"

namespace sdktest {
namespace {

using Refusal = SdkTest;

// One refusal: a label for the trace, the steps that bring the SDK into the needed state, the call
// that must be refused, and the result code and last-error type that call must leave.
struct Case {
    const char* what;
    std::function<void()> prepare;
    std::function<SDKResult()> call;
    SDKResult code;
    LastErrorType type;
};

TEST_F(Refusal, EachRefusalSetsTheLastError)
{
    auto nothing = [] {};
    auto init = [this] { InitSdk(); };
    auto authenticate = [this] { Authenticate(); };
    auto signIn = [this] { SignIn(); };
    // Authenticates, joins meeting 321321321 as a guest named Ann, and waits until the recorder
    // has seen the in-meeting status, so the case's call runs inside a meeting.
    auto inMeeting = [this] {
        Authenticate();
        ASSERT_EQ(Meeting()->Join(JoinRequest(321321321)), SDKERR_SUCCESS);
        WaitForStatus(MEETING_STATUS_IN_MEETING);
    };
    auto login = [this](const wchar_t* email, const wchar_t* password) {
        AccountLoginRequest request = {};
        request.loginType = LOGIN_TYPE_EMAIL;
        request.param.email.email = email;
        request.param.email.password = password;
        return Auth()->Login(request);
    };
    // Only the without-login user type fills the withoutLogin members; for any other type the
    // request stays zeroed, so a signed-in start carries no user data at all.
    auto start = [this](UINT32 userType, const wchar_t* userId, const wchar_t* token) {
        MeetingStartRequest request = {};
        request.userType = userType;
        if (userType == USER_TYPE_WITHOUT_LOGIN) {
            request.param.withoutLogin.userId = userId;
            request.param.withoutLogin.userAccessToken = token;
            request.param.withoutLogin.userName = L"Rita";
            request.param.withoutLogin.meetingNumber = 5;
        }
        return Meeting()->Start(request);
    };
    // Every case starts from a fresh simulation, because the loop resets it after each call, so
    // each prepare must build its whole state itself.
    const std::vector<Case> cases = {
        {"a service before init", nothing,
         [] {
             // No InitSDK has run in this case, so even creating a service is refused.
             IAuthService* s = nullptr;
             return CreateAuthService(&s);
         },
         SDKERR_UNINITIALIZED, LAST_ERROR_SYSTEM},
        {"a creator refused by the test",
         [this] {
             InitSdk();
             // Arms a refusal of the next CreateSettingService call only, after init, so that
             // creation is the call that fails.
             SimFailCall(L"CreateSettingService", 5, 1);
         },
         [] {
             ISettingService* s = nullptr;
             return CreateSettingService(&s);
         },
         SDKERR_SERVICE_FAILED, LAST_ERROR_SYSTEM},
        {"init refused by the test", [] { SimFailCall(L"InitSDK", 15, 1); },
         [] {
             // A zeroed InitParam: the refusal armed in prepare answers the call, not a check of
             // the parameters.
             InitParam p = {};
             return InitSDK(p);
         },
         SDKERR_INTERNAL_ERROR, LAST_ERROR_SYSTEM},
        {"authentication refused by the test",
         [this] {
             InitSdk();
             SimFailCall(L"AuthenticateWithKeySecret", 5, 1);
         },
         [this] {
             return Auth()->AuthenticateWithKeySecret({L"k", L"s"});
         },
         SDKERR_SERVICE_FAILED, LAST_ERROR_AUTH},
        {"login without authentication", init, [&] { return login(TEST_ACCOUNT_EMAIL, TEST_ACCOUNT_PASSWORD); },
         SDKERR_UNAUTHENTICATED, LAST_ERROR_LOGIN},
        {"login with an empty password", authenticate, [&] { return login(TEST_ACCOUNT_EMAIL, L""); },
         SDKERR_INVALID_PARAMETER, LAST_ERROR_LOGIN},
        {"second login", signIn, [&] { return login(TEST_ACCOUNT_EMAIL, TEST_ACCOUNT_PASSWORD); }, SDKERR_WRONG_USAGE,
         LAST_ERROR_LOGIN},
        {"log-out without a user", authenticate, [this] { return Auth()->LogOut(); }, SDKERR_NOT_LOGGED_IN,
         LAST_ERROR_LOGIN},
        {"join without authentication", init, [this] { return Meeting()->Join(JoinRequest(1234)); },
         SDKERR_UNAUTHENTICATED, LAST_ERROR_JOIN_MEETING},
        {"join of meeting 0", authenticate, [this] { return Meeting()->Join(JoinRequest(0)); },
         SDKERR_INVALID_PARAMETER, LAST_ERROR_JOIN_MEETING},
        {"signed-in join without a user", authenticate,
         [this] {
             // The guest request from JoinRequest, turned into a signed-in join while only
             // authenticated, with no account signed in.
             MeetingJoinRequest request = JoinRequest(1234);
             request.userType = USER_TYPE_SIGNED_IN;
             return Meeting()->Join(request);
         },
         SDKERR_NOT_LOGGED_IN, LAST_ERROR_JOIN_MEETING},
        {"join during a meeting", inMeeting, [this] { return Meeting()->Join(JoinRequest(1234)); },
         SDKERR_MEETING_IN_PROGRESS, LAST_ERROR_JOIN_MEETING},
        {"signed-in start without a user", authenticate, [&] { return start(USER_TYPE_SIGNED_IN, nullptr, nullptr); },
         SDKERR_NOT_LOGGED_IN, LAST_ERROR_JOIN_MEETING},
        {"web-API start without a token", authenticate, [&] { return start(USER_TYPE_WITHOUT_LOGIN, L"u", nullptr); },
         SDKERR_INVALID_PARAMETER, LAST_ERROR_JOIN_MEETING},
        {"leave outside a meeting", authenticate, [this] { return Meeting()->Leave(LEAVE_MEETING); },
         SDKERR_NOT_IN_MEETING, LAST_ERROR_JOIN_MEETING},
        {"end by an attendee", inMeeting, [this] { return Meeting()->Leave(END_MEETING); }, SDKERR_NO_PERMISSION,
         LAST_ERROR_JOIN_MEETING},
        {"back to a meeting that is not there", authenticate,
         [this] { return Meeting()->GetMeetingUIController()->BackToMeeting(); }, SDKERR_NOT_IN_MEETING,
         LAST_ERROR_SYSTEM},
        {"topic outside a meeting", authenticate,
         [this] { return Meeting()->GetMeetingUIController()->SetMeetingTopic(L"x"); }, SDKERR_NOT_IN_MEETING,
         LAST_ERROR_SYSTEM},
        {"chat outside a meeting", authenticate, [this] { return Meeting()->GetChatController()->PostChat(0, L"hi"); },
         SDKERR_NOT_IN_MEETING, LAST_ERROR_SYSTEM},
        {"list without a user", authenticate, [this] { return PreMeeting()->ListMeeting(); }, SDKERR_NOT_LOGGED_IN,
         LAST_ERROR_SYSTEM},
        {"delete of the personal meeting", signIn, [this] { return PreMeeting()->DeleteMeeting(5123456789ull); },
         SDKERR_WRONG_USAGE, LAST_ERROR_SYSTEM},
        {"delete of an unknown meeting", signIn, [this] { return PreMeeting()->DeleteMeeting(42); },
         SDKERR_INVALID_PARAMETER, LAST_ERROR_SYSTEM},
        {"schedule without a topic", signIn,
         [this] { return PreMeeting()->ScheduleMeeting(PreMeeting()->CreateScheduleItem()); }, SDKERR_INVALID_PARAMETER,
         LAST_ERROR_SYSTEM},
        {"a service kept after its destruction", init,
         [] {
             // The pointer is still used after DestroyMeetingService, and the case expects the
             // simulation to answer such a call with SDKERR_OBJECT_DESTROYED.
             IMeetingService* service = nullptr;
             CreateMeetingService(&service);
             DestroyMeetingService(service);
             return service->Leave(LEAVE_MEETING);
         },
         SDKERR_OBJECT_DESTROYED, LAST_ERROR_JOIN_MEETING},
        {"the customised UI outside customised-UI mode", init,
         [] {
             ICustomizedUIMgr* m = nullptr;
             // InitSdk ran with no optional features, so customised-UI mode is off and creating
             // its manager is wrong usage.
             return CreateCustomizedUIMgr(&m);
         },
         SDKERR_WRONG_USAGE, LAST_ERROR_SYSTEM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Clears the last error after prepare, so a value its own calls left cannot satisfy the
        // checks below; whatever is read afterwards comes only from the call.
        SimSetLastError(LAST_ERROR_NONE, 0, nullptr);
        SDKResult code = c.call();
        EXPECT_EQ(code, c.code);
        // Besides the expected code, no case may end in SDKERR_HOST_OBJECT_MISSING.
        EXPECT_NE(code, SDKERR_HOST_OBJECT_MISSING);
        const ISDKLastError* error = GetDoroLastError();
        // The last error must carry the same number that the call returned, and must have some
        // description text.
        EXPECT_EQ(error->GetErrorCode(), static_cast<int>(c.code));
        EXPECT_EQ(error->GetErrorType(), c.type);
        EXPECT_NE(error->GetErrorDescription(), nullptr);
        // SimReset drops the simulated state. Clearing the events keeps a later WaitFor, which
        // only looks for an exact match, from finding a stale "auth 0". ResetHandles makes Auth()
        // and Meeting() create services again in the next case instead of returning pointers from
        // before the reset.
        SimReset();
        recorder.events.clear();
        ResetHandles();
    }
}

// Signed in and inside a meeting, each getter must answer non-null, answer null exactly once after
// a one-call refusal is armed for it, set the last error to the armed code, and then answer
// non-null again.
TEST_F(Refusal, GettersWithheldByTheTestAnswerNull)
{
    SignIn();
    ASSERT_EQ(Meeting()->Join(JoinRequest(777888999)), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    // Each name is the call name SimFailCall refuses, paired with a call to that getter cast to a
    // plain pointer.
    const std::vector<std::pair<const wchar_t*, std::function<const void*()>>> getters = {
        {L"GetAccountInfo", [this] { return static_cast<const void*>(Auth()->GetAccountInfo()); }},
        {L"GetMeetingInfo", [this] { return static_cast<const void*>(Meeting()->GetMeetingInfo()); }},
        {L"GetOwnUserInfo",
         [this] { return static_cast<const void*>(Meeting()->GetParticipantsController()->GetOwnUserInfo()); }},
        {L"GetMeetingConfiguration", [this] { return static_cast<const void*>(Meeting()->GetMeetingConfiguration()); }},
        {L"CreateScheduleItem", [this] { return static_cast<const void*>(PreMeeting()->CreateScheduleItem()); }},
        {L"FindMeetingItem", [this] { return static_cast<const void*>(PreMeeting()->FindMeetingItem(5123456789ull)); }},
    };
    for (const auto& [name, get] : getters) {
        SCOPED_TRACE(Narrow(name));
        EXPECT_NE(get(), nullptr);
        // A count of 1 refuses only the next call to this name, which the third call below
        // confirms.
        SimFailCall(name, SDKERR_SERVICE_FAILED, 1);
        EXPECT_EQ(get(), nullptr);
        EXPECT_EQ(GetDoroLastError()->GetErrorCode(), static_cast<int>(SDKERR_SERVICE_FAILED));
        EXPECT_NE(get(), nullptr) << "only the next call";
    }
}

}  // namespace
}  // namespace sdktest
