/*
 * Runs the join and start flows against a server that accepts connections and never answers. It
 * shows that the SDK call does not wait for the usage report, and that a report or web-API request
 * gives up within kHttpsRequestLimitMs. Elapsed time is measured with GetTickCount64.
 * recorder.SilentConnections counts the connections the silent server holds, which tells the tests
 * how many requests actually went out.
 */
#include <functional>
#include <string>
#include <vector>

#include "common/HttpsClient.h"
#include "login/SDKJoinMeetingForLoginUserFlow.h"
#include "login/SDKLoggedInUIWorkFlow.h"
#include "login/SDKRestAPIUserWorkFlow.h"
#include "login/SDKWithoutLoginStartJoinMeetingFlow.h"
#include "support/FlowFixture.h"
#include "support/PumpUntil.h"

using namespace ZOVIDER;
using namespace flowtest;
using talvero::test::PumpUntil;

namespace {

// A server that takes the connection and never answers holds nobody: the
// usage report goes out on its own, and a web-API request gives up at its limit.
class SilentServerTest : public FlowTest {};

// Milliseconds since start on the tick count. The subtraction is unsigned, and start is always an
// earlier reading.
ULONGLONG MsSince(ULONGLONG start)
{
    return GetTickCount64() - start;
}

}  // namespace

TEST_F(SilentServerTest, EveryJoinAndStartReachesTheSdkAtOnceWhileItsReportWaitsForTheServer)
{
    // Signing in once serves all four cases.
    SignIn();
    CSDKWithoutLoginStartJoinMeetingFlow join(SilentSettings());
    CSDKJoinMeetingForLoginUserFlow signedInJoin(SilentSettings());
    CSDKLoggedInUIWorkFlow instant(SilentSettings());
    CSDKRestAPIUserWorkFlow restApi(SilentSettings());
    const RestApiUserCredentials credentials{L"KdYKjnimT4KSd2W", L"uak-1", kPersonalMeeting};
    const std::wstring screenName = L"Ann";

    const struct {
        const char* what;
        std::function<SDKResult()> go;
        const wchar_t* call;
    } cases[] = {
        {"a join without login",
         [&] {
             MeetingJoinRequest request;
             FillJoinRequest(request, USER_TYPE_WITHOUT_LOGIN, kMeeting, L"Ann", kMeetingPassword);
             return join.JoinMeetingWithoutLogin(request);
         },
         L"Join("},
        {"a signed-in join",
         [&] {
             MeetingJoinRequest request;
             FillJoinRequest(request, USER_TYPE_SIGNED_IN, kOpenMeeting, L"Ann", L"");
             return signedInJoin.JoinMeetingForLoggedInUser(request);
         },
         L"Join("},
        {"an instant meeting",
         [&] {
             MeetingStartRequest request;
             instant.PrepareInstantMeeting(request, true);
             return instant.StartMeetingForLoggedInUser(request);
         },
         L"Start("},
        {"a REST-API start",
         [&] { return restApi.StartMeetingForRestAPIUser(RestApiStartRequest(credentials, screenName)); }, L"Start("},
    };
    // The silent server keeps every connection, so its count only grows. The expected number is
    // therefore cumulative, one more report per case.
    size_t reports = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimClearCallLog();
        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(c.go(), SDKERR_SUCCESS);
        // The flow must return within a second, far below the request limit, so it cannot have
        // waited on the report.
        EXPECT_LT(MsSince(start), 1000u) << "the SDK's call waited for the report";
        EXPECT_EQ(Calls({c.call}).size(), 1u);
        // The report went out and the server holds it.
        ++reports;
        // Pumps until the silent server holds this case's report, which shows the report did go
        // out, just without an answer.
        EXPECT_TRUE(PumpUntil([&] { return recorder.SilentConnections() >= reports; }, 5000,
                              "the report at the silent server"));
        WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
        // Leaving the meeting lets the next case start or join anew.
        LeaveRunningMeeting();
    }
}

TEST_F(SilentServerTest, AReportGivenUpAtItsLimitLetsItsHolderGo)
{
    CSDKWithoutLoginStartJoinMeetingFlow join(SilentSettings());
    MeetingJoinRequest request;
    FillJoinRequest(request, USER_TYPE_WITHOUT_LOGIN, kOpenMeeting, L"Ann", L"");
    ULONGLONG start = 0;
    {
        // The holder sits in a block, and leaving the block must let go once the report is given
        // up at its limit, well before the silent server would close.
        CReportsInFlight holder;
        start = GetTickCount64();
        ASSERT_EQ(join.JoinMeetingWithoutLogin(request), SDKERR_SUCCESS);
        ASSERT_TRUE(
            PumpUntil([&] { return recorder.SilentConnections() == 1; }, 5000, "the report at the silent server"));
    }
    // The silent listener would hold the connection for 20 s, and WinINet tries twice.
    EXPECT_LT(MsSince(start), kHttpsRequestLimitMs + 1000u);
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
}

TEST_F(SilentServerTest, ASignInAgainstASilentApiServerFailsWithinItsLimit)
{
    CSDKRestAPIUserWorkFlow flow(SilentSettings());
    RestApiUserCredentials credentials;
    const ULONGLONG start = GetTickCount64();
    // Credentials are requested from the silent API server and must fail within the same bound.
    EXPECT_FALSE(flow.FetchUserCredentials(L"restKey-0123456789", L"restSecret-0123456789", kEmail, credentials));
    EXPECT_LT(MsSince(start), kHttpsRequestLimitMs + 1000u);
    // The first request was the one taken, and given up: the others were not made.
    EXPECT_EQ(recorder.SilentConnections(), 1u);
    // The credentials are left untouched on failure.
    EXPECT_TRUE(credentials.userId.empty());
}
