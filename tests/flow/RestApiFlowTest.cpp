/*
 * Tests the REST-API user workflow against the fixture's recorded HTTPS server and simulated SDK.
 * Fetching credentials makes web-API requests that carry a JWT built from the key and secret.
 * Starting a meeting turns those credentials into a without-login start request. SetUp builds a
 * fresh workflow from the fixture's settings and points its UI events at a status recorder. Each
 * test then checks the requests the recorder saw, the SDK calls logged and the usage reports sent.
 */
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "support/FlowFixture.h"
#include "login/SDKRestAPIUserWorkFlow.h"
#include "login/SDKWithoutLoginStartJoinMeetingFlow.h"
#include "support/ReferenceHmac.h"
#include "support/TestText.h"

using namespace ZOVIDER;
using namespace flowtest;
using talvero::test::Base64UrlDecode;
using talvero::test::HttpsRecorder;

namespace {

constexpr wchar_t kKey[] = L"restKey-0123456789";
constexpr wchar_t kSecret[] = L"restSecret-0123456789";
constexpr char kStartReport[] = "eyJhaWQiOiI1NTUwMDAxMTExIiwiYXBwaWQiOiJyaWRfaXJ1diIsImN2IjoiMy4wIiwicGYiOiI2In0K";

class RestApiFlowTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        // The workflow is built only after the base SetUp, since it takes the fixture's
        // Settings(). SetUIEvent hands it the address of page, which lives as long as the fixture.
        workflow = std::make_unique<CSDKRestAPIUserWorkFlow>(Settings());
        workflow->SetUIEvent(&page);
    }
    void TearDown() override
    {
        // The workflow is destroyed before the base TearDown, so it never outlives the fixture
        // state or the page it was given.
        workflow.reset();
        FlowTest::TearDown();
    }

    // Keeps only the requests to the web-API host, in the order they were made, so requests to
    // other hosts cannot shift the indexes the tests read.
    std::vector<HttpsRecorder::Request> ApiRequests() const
    {
        std::vector<HttpsRecorder::Request> api;
        for (const auto& request : recorder.Requests()) {
            if (request.host == "api.talvero.test")
                api.push_back(request);
        }
        return api;
    }

    StatusRecorder<CSDKRestAPIUserUIEvent> page;
    std::unique_ptr<CSDKRestAPIUserWorkFlow> workflow;
};

}  // namespace

TEST_F(RestApiFlowTest, StartsThePersonalMeetingWithTheFetchedCredentials)
{
    AnswerRestApiUser();
    RestApiUserCredentials credentials;
    ASSERT_TRUE(workflow->FetchUserCredentials(kKey, kSecret, kEmail, credentials));
    EXPECT_EQ(credentials.userId, L"KdYKjnimT4KSd2W");
    EXPECT_EQ(credentials.userAccessToken, L"uak-1");
    EXPECT_EQ(credentials.personalMeetingNumber, kPersonalMeeting);

    // Token, UAK and user information, each with a JWT whose issuer is the key.
    const auto api = ApiRequests();
    // Exactly three requests are made: the token, the token with type=uak, then the user
    // information. All three carry the same JWT in access_token.
    ASSERT_EQ(api.size(), 3u);
    const std::string prefix = kRestApiUserPath + "/token?access_token=";
    ASSERT_TRUE(api[0].target.starts_with(prefix));
    const std::string jwt = api[0].target.substr(prefix.size());
    EXPECT_EQ(api[1].target, prefix + jwt + "&type=uak");
    EXPECT_EQ(api[2].target, kRestApiUserPath + "?access_token=" + jwt);
    // A JWT is header.payload.signature, and the claims are the Base64url payload between the two
    // dots.
    const size_t dot1 = jwt.find('.');
    const size_t dot2 = jwt.find('.', dot1 + 1);
    ASSERT_NE(dot2, std::string::npos);
    const auto claims = nlohmann::json::parse(Base64UrlDecode(jwt.substr(dot1 + 1, dot2 - dot1 - 1)), nullptr, false);
    ASSERT_TRUE(claims.is_object());
    EXPECT_EQ(claims.value("iss", ""), "restKey-0123456789");
    // exp must be a JSON string of epoch seconds, because value with a string default throws on a
    // number. The lifetime must be at most an hour and at least 3500 s, which leaves 100 s of
    // slack for a slow run.
    const int64_t lifetime = std::stoll(claims.value("exp", "0")) - static_cast<int64_t>(time(nullptr));
    EXPECT_GT(lifetime, 3500);
    EXPECT_LE(lifetime, 3600);

    const std::wstring screenName = L"Ann on the road";
    ASSERT_EQ(workflow->StartMeetingForRestAPIUser(RestApiStartRequest(credentials, screenName)), 0u);
    // The log shows the token only by its length: uak-1 is five characters, hence <5 chars>.
    EXPECT_EQ(Calls({L"EnableAutoJoinAudio", L"Start"}),
              std::vector<std::wstring>{L"Start(userType=101, userId=KdYKjnimT4KSd2W, userAccessToken=<5 chars>, "
                                        L"userName=Ann on the road, meetingNumber=5550001111)"});
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, "289005");
    // The report payload must match the expected constant byte for byte.
    EXPECT_EQ(reports[0].payload, kStartReport);

    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_EQ(page.statuses, (std::vector<unsigned>{1, 3}));
    EXPECT_EQ(sdk.GetMeetingService()->GetMeetingInfo()->GetMeetingNumber(), kPersonalMeeting);
}

TEST_F(RestApiFlowTest, AKeyAndSecretOutsideAsciiSignAsUtf8)
{
    AnswerRestApiUser();
    RestApiUserCredentials credentials;
    // The key and secret mix a Latin accent with CJK characters, so the signer must turn wide text
    // into UTF-8 bytes.
    ASSERT_TRUE(
        workflow->FetchUserCredentials(L"cl\u00e9-\u4f1a\u8bae", L"s\u00e9cret-\u79d8\u5bc6", kEmail, credentials));
    const auto api = ApiRequests();
    ASSERT_FALSE(api.empty());
    const std::string prefix = kRestApiUserPath + "/token?access_token=";
    ASSERT_TRUE(api[0].target.starts_with(prefix));
    const std::string jwt = api[0].target.substr(prefix.size());
    const size_t dot1 = jwt.find('.');
    const size_t dot2 = jwt.find('.', dot1 + 1);
    ASSERT_NE(dot2, std::string::npos);
    const auto claims = nlohmann::json::parse(Base64UrlDecode(jwt.substr(dot1 + 1, dot2 - dot1 - 1)), nullptr, false);
    ASSERT_TRUE(claims.is_object());
    // The issuer is the key's UTF-8 bytes: é is C3 A9, and each CJK character takes three bytes.
    EXPECT_EQ(claims.value("iss", ""), "cl\xC3\xA9-\xE4\xBC\x9A\xE8\xAE\xAE");
    // The literal is split after \xA9 because c is a hex digit and would otherwise run on into
    // that escape. The expected signature is HMAC-SHA256, keyed with the UTF-8 secret, over
    // everything before the second dot.
    const auto mac = talvero::test::ReferenceHmacSha256("s\xC3\xA9"
                                                        "cret-\xE7\xA7\x98\xE5\xAF\x86",
                                                        jwt.substr(0, dot2));
    EXPECT_EQ(Base64UrlDecode(jwt.substr(dot2 + 1)), std::string(mac.begin(), mac.end()));
}

TEST_F(RestApiFlowTest, TheRecordHoldsEachFieldWhereTheSdkReadsIt)
{
    const RestApiUserCredentials credentials{L"user-7", L"uak-7", 987654321};
    const std::wstring name = L"Bo";
    // The request holds pointers into credentials and name rather than copies, as the c_str
    // comparisons show, so both must outlive the request.
    const MeetingStartRequest request = RestApiStartRequest(credentials, name);
    EXPECT_EQ(request.userType, USER_TYPE_WITHOUT_LOGIN);
    EXPECT_EQ(request.param.withoutLogin.userId, credentials.userId.c_str());
    EXPECT_EQ(request.param.withoutLogin.userAccessToken, credentials.userAccessToken.c_str());
    EXPECT_EQ(request.param.withoutLogin.userName, name.c_str());
    EXPECT_EQ(request.param.withoutLogin.vanityId, nullptr);
    EXPECT_EQ(request.param.withoutLogin.meetingNumber, 987654321u);
    EXPECT_EQ(request.param.withoutLogin.customerKey, nullptr);
    EXPECT_EQ(request.param.withoutLogin.parentWindow, nullptr);
    EXPECT_FALSE(request.param.withoutLogin.videoOff);
    EXPECT_FALSE(request.param.withoutLogin.audioOff);
}

TEST_F(RestApiFlowTest, KeysThatDoNotFitOrAFailingWebApiFetchNothing)
{
    // Every web-API request is answered with 404, so even keys that fit end in failure. What tells
    // the cases apart is how many requests were made.
    AnswerRestApiUser(404);
    RestApiUserCredentials credentials;
    // 63 characters is the longest key or secret that fits. One more is rejected before any
    // request, and so is an empty key.
    const std::wstring longest(63, L'k');
    const struct {
        std::wstring key, secret;
        size_t requests;  // the web-API requests made
    } cases[] = {
        {longest + L"k", kSecret, 0},
        {kKey, longest + L"s", 0},
        {L"", kSecret, 0},
        {longest, longest, 3},                      // fits; the user information is not found
        {std::wstring(63, L'\u4f1a'), kSecret, 3},  // 63 characters fit, however many bytes they take
    };
    // Requests are cleared for each case, so each count covers that case alone. The sizes streamed
    // on a failure name the failing case.
    for (const auto& c : cases) {
        ClearRequests();
        EXPECT_FALSE(workflow->FetchUserCredentials(c.key, c.secret, kEmail, credentials)) << c.key.size();
        EXPECT_EQ(ApiRequests().size(), c.requests) << c.key.size() << " " << c.secret.size();
    }
}

TEST_F(RestApiFlowTest, NoStartWhileAMeetingIsUnderWay)
{
    // A join without login puts a meeting under way first. The call log and requests are then
    // cleared, so only what the start does is checked.
    CSDKWithoutLoginStartJoinMeetingFlow join(Settings());
    MeetingJoinRequest request;
    FillJoinRequest(request, USER_TYPE_WITHOUT_LOGIN, kOpenMeeting, L"Ann", L"");
    ASSERT_EQ(join.JoinMeetingWithoutLogin(request), 0u);
    WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    SimClearCallLog();
    ClearRequests();

    const RestApiUserCredentials credentials{L"KdYKjnimT4KSd2W", L"uak-1", kPersonalMeeting};
    // The start is refused with SDKERR_MEETING_IN_PROGRESS before any Start or configuration call
    // reaches the SDK and before any report is sent.
    EXPECT_EQ(workflow->StartMeetingForRestAPIUser(RestApiStartRequest(credentials, L"Ann")),
              SDKERR_MEETING_IN_PROGRESS);
    EXPECT_TRUE(Calls({L"Start", L"Configuration."}).empty());
    EXPECT_TRUE(Reports().empty());
}
