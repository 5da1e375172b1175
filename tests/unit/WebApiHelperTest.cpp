/*
 * Tests the web API client against a local HTTPS recorder that answers configured routes and keeps
 * every request it receives. Usage reports go out as GET requests whose target carries an event
 * number, a request id, a run id and a Base64 JSON payload; ParseReport splits such a target into
 * those parts. REST calls fetch the user's token, uak and user information from a host built from
 * the domain. The fixture starts the recorder before each test and builds a client with domain,
 * user id and JWT set. Each test sets routes, runs the client, then checks the recorded requests
 * or the parsed values.
 */
#include <windows.h>

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "common/InstallSettings.h"
#include "common/UsageReport.h"
#include "common/WebApiHelper.h"
#include "support/HttpsRecorder.h"

using talvero::test::HttpsRecorder;

namespace {

constexpr wchar_t kEndpoint[] = L"https://report.talvero.test/msdk.gif";
constexpr char kStartPayload[] = "{\"appid\":\"rid_iruv\",\"cv\":\"3.4.0\",\"pf\":\"6\"}\n";
// This is the Base64 of kStartPayload, the same pair used in the Base64Encode table.
constexpr char kStartPayloadBase64[] = "eyJhcHBpZCI6InJpZF9pcnV2IiwiY3YiOiIzLjQuMCIsInBmIjoiNiJ9Cg==";

// k is the decimal event number. id is 32 hex digits whose middle four are lowercase and the rest
// uppercase. s is 32 hex digits of either case, and bu is always 1. token takes everything left,
// so the payload is compared unchanged.
const std::regex kReportTarget(
    R"(/msdk\.gif\?k=(\d+)&id=([0-9A-F]{12}[0-9a-f]{4}[0-9A-F]{16})&s=([0-9A-Fa-f]{32})&bu=1&token=(.*))");

struct ReportRequest {
    std::string event, id, run, payload;
};

ReportRequest ParseReport(const HttpsRecorder::Request& request)
{
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.host, "report.talvero.test");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(request.target, m, kReportTarget)) << request.target;
    // On a failed match the failure is already recorded; an empty ReportRequest is returned so
    // that the later comparisons fail instead of reading groups that do not exist.
    if (m.empty())
        return {};
    return {m[1], m[2], m[3], m[4]};
}

class WebApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // Start reports its reason through the pointer, and a failed start ends the test before
        // any request is made.
        ASSERT_TRUE(recorder.Start(&error)) << error;
    }

    // A client for user "ann@example.com" of domain talvero.test (host api.talvero.test).
    CWebApiHelper UserClient()
    {
        CWebApiHelper client(kEndpoint);
        client.SetDomain(L"talvero.test");
        client.SetUserId(L"ann@example.com");
        client.SetJwt(L"h.p.s");
        return client;
    }

    // A new recorder for each test keeps the request counts limited to that test's own requests.
    HttpsRecorder recorder;
};

}  // namespace

TEST(ReportPayload, WritesCompactJsonInKeyOrderWithOneFinalLineFeed)
{
    // The keys are added out of order but written sorted, with no spaces and with a single
    // trailing line feed; Base64 encodes exactly that text.
    EXPECT_EQ(ReportPayload().Add("pf", "6").Add("appid", "rid_iruv").Add("cv", "3.4.0").Json(), kStartPayload);
    EXPECT_EQ(ReportPayload().Add("pf", "6").Add("appid", "rid_iruv").Add("cv", "3.4.0").Base64(), kStartPayloadBase64);
    EXPECT_EQ(ReportPayload().Add("pf", "6").Add("appid", "rid_iruv").Add("cv", "3.0").Add("aid", "123").Json(),
              "{\"aid\":\"123\",\"appid\":\"rid_iruv\",\"cv\":\"3.0\",\"pf\":\"6\"}\n");
    // A boolean is written bare, and an empty string stays "". Quote, backslash and line feed are
    // escaped, while '/' is not.
    EXPECT_EQ(ReportPayload().Add("un", true).Add("t", "").Add("rn", "a\"b\\c/d\n").Json(),
              "{\"rn\":\"a\\\"b\\\\c/d\\n\",\"t\":\"\",\"un\":true}\n");
    // Texts outside ASCII are written as \u escapes, as JsonCpp's writer does.
    EXPECT_EQ(ReportPayload().Add("rn", "\xE4\xBC\x9A\xF0\x9F\x98\x80").Json(), "{\"rn\":\"\\u4f1a\\ud83d\\ude00\"}\n");
    // A payload with no members still gives "{}" and the line feed.
    EXPECT_EQ(ReportPayload().Json(), "{}\n");
}

TEST_F(WebApiTest, TheStartReportArrivesByteForByte)
{
    recorder.SetRoutes({{"/msdk.gif", 200, "GIF89a"}});
    // The run id is empty until the process sends its first report. Other tests in the same
    // process may already have sent one, so the check that the id equals the run id is made only
    // when this is the first.
    const bool firstOfProcess = CWebApiHelper::RunId().empty();
    ASSERT_TRUE(CWebApiHelper(kEndpoint).SendPingback(
        PingbackEvent_ProgramStart,
        ReportPayload().Add("pf", "6").Add("appid", "rid_iruv").Add("cv", "3.4.0").Base64()));
    ASSERT_TRUE(CWebApiHelper(kEndpoint).SendPingback(PingbackEvent_MeetingScheduled, "a+b/c=="));

    const auto requests = recorder.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const ReportRequest start = ParseReport(requests[0]);
    // ProgramStart is sent as event 289004, and MeetingScheduled below as 289007.
    EXPECT_EQ(start.event, "289004");
    EXPECT_EQ(start.payload, kStartPayloadBase64);
    EXPECT_EQ(requests[0].target,
              "/msdk.gif?k=289004&id=" + start.id + "&s=" + start.run + "&bu=1&token=" + kStartPayloadBase64);
    if (firstOfProcess) {
        EXPECT_EQ(start.id, start.run);
    }

    const ReportRequest next = ParseReport(requests[1]);
    EXPECT_EQ(next.event, "289007");
    EXPECT_EQ(next.payload, "a+b/c==");  // inserted unchanged
    // Each report gets a fresh id, while the run id stays the same for the whole process.
    EXPECT_NE(next.id, start.id);
    EXPECT_EQ(next.run, start.run);
}

TEST_F(WebApiTest, AReportThatGetsNoAnswerFails)
{
    // The rows are a 404, a 500, a 200 with an empty body, and a 200 whose connection is dropped
    // (the last field).
    const struct {
        HttpsRecorder::Route route;
    } cases[] = {
        {{"/msdk.gif", 404, "gone"}},
        {{"/msdk.gif", 500, "broken"}},
        {{"/msdk.gif", 200, ""}},
        {{"/msdk.gif", 200, "", "text/plain", 0, true}},
    };
    for (const auto& c : cases) {
        recorder.SetRoutes({c.route});
        EXPECT_FALSE(CWebApiHelper(kEndpoint).SendPingback(PingbackEvent_MeetingJoin, "e30K")) << c.route.status;
    }
    // Names under .invalid never resolve, so this send fails without reaching any server.
    EXPECT_FALSE(CWebApiHelper(L"https://unknown.invalid/msdk.gif").SendPingback(PingbackEvent_MeetingJoin, "e30K"));
}

TEST_F(WebApiTest, AHostThatTakesTheRequestAndNeverAnswersFails)
{
    // The answers would come ten minutes later: only the client's own time-outs end the requests.
    recorder.SetRoutes({{"/", 200, "{\"token\":\"late\"}", "application/json", 600000}});
    CWebApiHelper client = UserClient();
    // The token request fails on its own time-out and leaves Token empty.
    EXPECT_FALSE(client.RequestRestApi(RestApiRequest_UserToken));
    EXPECT_EQ(client.Token(), L"");
    EXPECT_FALSE(CWebApiHelper(kEndpoint).SendPingback(PingbackEvent_MeetingJoin, "e30K"));
    // Both requests reached the recorder, so the failures came from waiting for answers, not from
    // failed connections.
    EXPECT_EQ(recorder.Requests().size(), 2u);
}

TEST_F(WebApiTest, FetchesTokenUakAndUserInformationInOrder)
{
    const std::string user = "/v2/users/ann@example.com";
    // A 5000-character token shows the token is kept whole, with no fixed-size cut.
    const std::string longToken(5000, 'T');
    recorder.SetRoutes({
        {user + "/token?access_token=h.p.s&type=uak", 200, "{\"token\":\"uak-1\"}"},
        {user + "/token?access_token=h.p.s", 200, "{\"token\":\"" + longToken + "\"}"},
        {user + "?access_token=h.p.s", 200,
         "{\"id\":\"KdYKjnimT4KSd2W\",\"first_name\":\"Ann\",\"last_name\":\"Lee\",\"pmi\":1234567890,"
         "\"use_pmi\":false}"},
    });
    CWebApiHelper client = UserClient();
    // FetchUserCredentials asks for the token, then the uak, then the user information, all on the
    // api host of the domain.
    ASSERT_TRUE(client.FetchUserCredentials());
    EXPECT_EQ(client.Token(), std::wstring(longToken.begin(), longToken.end()));
    EXPECT_EQ(client.Uak(), L"uak-1");
    EXPECT_EQ(client.AnsweredUserId(), L"KdYKjnimT4KSd2W");
    // The "pmi" number is read even though "use_pmi" is false.
    EXPECT_EQ(client.PersonalMeetingNumber(), 1234567890);

    const auto requests = recorder.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, user + "/token?access_token=h.p.s");
    EXPECT_EQ(requests[1].target, user + "/token?access_token=h.p.s&type=uak");
    EXPECT_EQ(requests[2].target, user + "?access_token=h.p.s");
    EXPECT_EQ(requests[0].host, "api.talvero.test");
    // The answers hold tokens: nothing of them is staged in a file.
    EXPECT_EQ(GetFileAttributesW((CInstallSettings::ExecutableFolder() + L"result.xml").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(WebApiTest, TokenAnswersThatAreNotAWholeTokenFail)
{
    // A token counts only when a 200 answer arrives whole as a JSON object with a non-empty string
    // member "token", with spaces allowed. On every failure Token stays empty. The last body holds
    // 2 << 20 = 2,097,152 letters.
    const struct {
        int status;
        std::string body;
        bool drop;
        bool ok;
        std::wstring token;
    } cases[] = {
        {200, "{\"token\":\"abc\"}", false, true, L"abc"},
        {200, "{ \"token\" : \"spaced\" }", false, true, L"spaced"},
        {200, "{\"token\":\"\"}", false, false, L""},  // 12 bytes, an empty token
        {200, "{}", false, false, L""},
        {200, "{\"token\":5}", false, false, L""},
        {200, "[\"abc\"]", false, false, L""},
        {200, "{\"tokens\":\"abc\"}", false, false, L""},
        {200, "{\"token\":\"abc\"", false, false, L""},
        {200, "<html><body>Sign in</body></html>", false, false, L""},
        {200, "", false, false, L""},
        {404, "{\"token\":\"abc\"}", false, false, L""},
        {500, "{\"token\":\"abc\"}", false, false, L""},
        {200, "{\"token\":\"abc\"}", true, false, L""},
        {200, "{\"token\":\"" + std::string(2 << 20, 'x') + "\"}", false, false, L""},  // larger than any answer
    };
    for (const auto& c : cases) {
        recorder.SetRoutes({{"/v2/users/", c.status, c.body, "application/json", 0, c.drop}});
        CWebApiHelper client = UserClient();
        // substr(0, 40) keeps the message short for the large row.
        EXPECT_EQ(client.RequestRestApi(RestApiRequest_UserToken), c.ok) << c.status << " " << c.body.substr(0, 40);
        EXPECT_EQ(client.Token(), c.token) << c.body.substr(0, 40);
    }
}

TEST(WebApiHelper, UserInformationIsReadAsJson)
{
    const std::string longId(40, 'i');
    // Success needs a top-level object with a string "id" and a whole "pmi" that fits a signed
    // 64-bit number: -3 passes, while 1.5 and 18446744073709551615 fail. A field read before a
    // failure can stay set, as the rows with only "id" or only "pmi" show. Forty ASCII letters
    // give 31, while 30 letters and one non-ASCII character give the 30 alone.
    const struct {
        std::string answer;
        bool ok;
        std::wstring userId;
        long long pmi;
    } cases[] = {
        {"{\"id\":\"u1\",\"first_name\":\"A\",\"pmi\":987654321012,\"use_pmi\":true}", true, L"u1", 987654321012},
        {"{\"id\":\"" + longId + "\",\"first_name\":\"A\",\"pmi\":5,\"use_pmi\":true}", true, std::wstring(31, L'i'),
         5},
        {"{\"id\":\"u1\",\"first_name\":\"A\"}", false, L"u1", 0},
        {"{\"pmi\":5,\"use_pmi\":true}", false, L"", 5},
        {"{\"id\":7,\"first_name\":\"A\",\"pmi\":\"x\",\"use_pmi\":1}", false, L"", 0},
        {"", false, L"", 0},
        // Any member order, spaces and line breaks.
        {"{\"pmi\":42,\"id\":\"u2\"}", true, L"u2", 42},
        {"{ \"use_pmi\" : false ,\n  \"pmi\" : 5550001111 ,\n  \"id\" : \"u3\" ,\n  \"first_name\" : \"A\" }", true,
         L"u3", 5550001111},
        // Escaped strings are decoded; a quotation mark or comma in a value ends nothing.
        {"{\"id\":\"a\\\"b,c\\\\d\",\"first_name\":\"x\\\",\\\"pmi\\\":1\",\"pmi\":7}", true, L"a\"b,c\\d", 7},
        {"{\"id\":\"\\u4f1a\\u8bae-\\ud83d\\ude00\",\"pmi\":8}", true, L"\u4f1a\u8bae-\U0001F600", 8},
        {"{\"id\":\"\xE4\xBC\x9A\",\"pmi\":9}", true, L"\u4f1a", 9},
        // Nested objects with their own "id" and "pmi" are not the user's.
        {"{\"account\":{\"id\":\"acc-9\",\"pmi\":1},\"id\":\"u4\",\"pmi\":10,\"group\":[{\"id\":\"g\"}]}", true, L"u4",
         10},
        {"{\"settings\":{\"id\":\"s1\",\"pmi\":11}}", false, L"", 0},
        // A long id outside ASCII is cut before the character that does not fit.
        {"{\"id\":\"" + std::string(30, 'i') + "\xE4\xBC\x9A\",\"pmi\":1}", true, std::wstring(30, L'i'), 1},
        // A number that is no whole 64-bit number, and answers that are no object.
        {"{\"id\":\"u5\",\"pmi\":1.5}", false, L"u5", 0},
        {"{\"id\":\"u5\",\"pmi\":18446744073709551615}", false, L"u5", 0},
        {"{\"id\":\"u5\",\"pmi\":-3}", true, L"u5", -3},
        {"[{\"id\":\"u6\",\"pmi\":1}]", false, L"", 0},
        {"{\"id\":\"u7\",\"pmi\":1", false, L"", 0},
        {"<html>\"id\":\"u8\",\"first_name\"</html>", false, L"", 0},
    };
    for (const auto& c : cases) {
        // A new client for each row keeps values from one row out of the next.
        CWebApiHelper client(kEndpoint);
        EXPECT_EQ(client.ParseUserInfoResult(c.answer), c.ok) << c.answer;
        EXPECT_EQ(client.AnsweredUserId(), c.userId) << c.answer;
        EXPECT_EQ(client.PersonalMeetingNumber(), c.pmi) << c.answer;
    }
}

TEST_F(WebApiTest, TheUserIdCannotChangeTheRequest)
{
    recorder.SetRoutes({{"/", 200, "{\"token\":\"t\"}"}});
    CWebApiHelper client = UserClient();
    // Each reserved or non-ASCII character is percent-encoded from its UTF-8 bytes with uppercase
    // hex, and space becomes %20. The id therefore stays one path segment and cannot add a query
    // or a fragment.
    client.SetUserId(L"a/b?c#d&e f%会");
    ASSERT_TRUE(client.RequestRestApi(RestApiRequest_Uak));
    const auto requests = recorder.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/v2/users/a%2Fb%3Fc%23d%26e%20f%25%E4%BC%9A/token?access_token=h.p.s&type=uak");
}

TEST_F(WebApiTest, NothingIsAskedWithoutDomainUserAndToken)
{
    recorder.SetRoutes({{"/", 200, "{\"token\":\"t\"}"}});
    // Each pass leaves out one of domain (0), user id (1) and JWT (2). The later SetJwt(nullptr)
    // must not clear a JWT already set, so in passes 0 and 1 only the missing domain or user id
    // can explain the failure.
    for (int missing = 0; missing < 3; ++missing) {
        CWebApiHelper client(kEndpoint);
        if (missing != 0)
            client.SetDomain(L"talvero.test");
        if (missing != 1)
            client.SetUserId(L"ann@example.com");
        if (missing != 2)
            client.SetJwt(L"h.p.s");
        client.SetJwt(nullptr);  // ignored
        EXPECT_FALSE(client.FetchUserCredentials()) << missing;
    }
    // No request reached the recorder, so the checks happen before any connection is made.
    EXPECT_TRUE(recorder.Requests().empty());
}
