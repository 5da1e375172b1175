// The scenario file: where it comes from and how a bad one is reported.

#include "SdkFixture.h"

#include "support/TestPaths.h"

#include <fstream>
#include <string>
#include <vector>

namespace sdktest {
namespace {

// Adds to the shared fixture a way to write a scenario file and start the SDK with the file named
// in the TALVERO_SDK_SCENARIO environment variable.
class Scenario : public SdkTest {
protected:
    void TearDown() override
    {
        // Removes the variable from the process before the base TearDown resets the simulation, so
        // no later test starts from this test's file.
        SetEnvironmentVariableW(L"TALVERO_SDK_SCENARIO", nullptr);
        SdkTest::TearDown();
    }

    // Writes the text unchanged (binary mode, so no newline translation) into a new temporary
    // folder and returns the path.
    std::wstring WriteScenario(const char* text)
    {
        // Named outside every ANSI code page, as a user's or an installation's folder may be.
        std::wstring path = talvero::test::MakeTempDir(L"scenario") + L"\\scenario \u00dcn\u00ef \u9e6d.json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before InitSDK reads it.
        std::ofstream(path.c_str(), std::ios::binary) << text;
        return path;
    }

    // Points the variable at the path and runs InitSDK with only the web domain set, returning its
    // result.
    SDKResult InitWithScenarioFile(const std::wstring& path)
    {
        SetEnvironmentVariableW(L"TALVERO_SDK_SCENARIO", path.c_str());
        InitParam param = {};
        param.webDomain = L"https://meet.example";
        return InitSDK(param);
    }

    std::wstring LastErrorText() const { return GetDoroLastError()->GetErrorDescription(); }
};

TEST_F(Scenario, FileNamedByTheVariableIsUsed)
{
    std::wstring path = WriteScenario(R"({"appKey": "file-key", "appSecret": "file-secret",
        "accounts": [{"email": "zoe@talvero.example", "password": "pw", "displayName": "Zoe"}]})");
    // On failure the simulation's scenario error is printed, so a broken file shows why it was
    // refused.
    ASSERT_EQ(InitWithScenarioFile(path), SDKERR_SUCCESS) << Narrow(SimScenarioError());
    ASSERT_EQ(Auth()->AuthenticateWithKeySecret({L"file-key", L"file-secret"}), SDKERR_SUCCESS);
    WaitFor("auth 0");
    AccountLoginRequest request = {};
    request.loginType = LOGIN_TYPE_EMAIL;
    // The file lists the address in lower case; signing in with upper case shows that the address
    // is matched ignoring case.
    request.param.email.email = L"ZOE@talvero.example";
    request.param.email.password = L"pw";
    ASSERT_EQ(Auth()->Login(request), SDKERR_SUCCESS);
    // The login event carries the display name from the file, "Zoe".
    WaitFor("login 2 Zoe 0");
}

TEST_F(Scenario, BadFilesStopInitWithWhereAndWhy)
{
    struct Case {
        const char* text;  // null: no file at all
        const wchar_t* expected;
    };
    for (const Case& c :
         {Case{"{\n  \"appKey\": ,\n}", L"line 2, column 13: "},
          Case{"{\"accounts\": [{\"email\": 5}]}", L"accounts[0].email: expected a string"},
          Case{"{\"meetings\": [{\"number\": 7, \"topik\": \"x\"}]}", L"meetings[0].topik: unknown member"},
          Case{"[1, 2]", L"the scenario: expected an object"}, Case{nullptr, L"cannot be read"}}) {
        SCOPED_TRACE(c.text ? c.text : "missing file");
        // The missing-file case names a file in a freshly made empty folder.
        std::wstring path = c.text ? WriteScenario(c.text) : talvero::test::MakeTempDir(L"none") + L"\\missing.json";
        // A bad or missing file must fail init outright rather than fall back to a default
        // scenario.
        EXPECT_EQ(InitWithScenarioFile(path), SDKERR_INVALID_SCENARIO) << "the default is not used instead";
        std::wstring error = SimScenarioError();
        // The message must name the file and the reason, and the same reason must reach the last
        // error's text under the system type.
        EXPECT_NE(error.find(path), std::wstring::npos) << Narrow(error.c_str());
        EXPECT_NE(error.find(c.expected), std::wstring::npos) << Narrow(error.c_str());
        EXPECT_EQ(GetDoroLastError()->GetErrorType(), LAST_ERROR_SYSTEM);
        EXPECT_NE(LastErrorText().find(c.expected), std::wstring::npos);
        IAuthService* auth = nullptr;
        // A refused init leaves the SDK uninitialised, so creating a service still fails.
        EXPECT_EQ(CreateAuthService(&auth), SDKERR_UNINITIALIZED);
    }
}

// "too large to hold" is for a number no numeric type can keep, "out of range" for one that parses
// but falls outside its field's bounds.
TEST_F(Scenario, NumbersTooLargeToHoldOrOutOfTheirFieldsRangeStopInitWithTheMemberAndWhy)
{
    // 400 digits is far beyond 1.8e308, the largest double, as is 1e400, so neither fits even as a
    // floating number. 18446744073709551616 is 2^64, one past the largest UINT64.
    const std::string digits400(400, '7');
    struct Case {
        std::string text;
        std::vector<const wchar_t*> expected;  // words of the error
    };
    // The ranges shown: durationMinutes 1 to 2147483647; eventDelayMs and joinAfterMs 0 to
    // 4294967295, where 4294967296 is one past; admitAfterMs from -1, where 2147483648 is one past
    // 2^31−1.
    const Case cases[] = {
        {R"({"eventDelayMs": 1e400})", {L"line 1, column ", L"eventDelayMs: ", L"too large to hold"}},
        {R"({"accounts": [{"email": "a@b.example", "personalMeetingNumber": )" + digits400 + "}]}",
         {L"line 1, column ", L"accounts[0].personalMeetingNumber: ", L"too large to hold"}},
        {R"({"meetings": [{"number": 18446744073709551616}]})", {L"meetings[0].number: ", L"too large to hold"}},
        {"{\n  \"meetings\": [{\"number\": 7,\n    \"durationMinutes\": -1e400}]}",
         {L"line 3, column ", L"meetings[0].durationMinutes: ", L"too large to hold"}},
        {R"({"meetings": [{"number": 7, "durationMinutes": 0}]})",
         {L"meetings[0].durationMinutes: out of range", L"1 to 2147483647"}},
        {R"({"eventDelayMs": 4294967296})", {L"eventDelayMs: out of range", L"0 to 4294967295"}},
        {R"({"accounts": [{"email": "a@b.example", "personalMeetingNumber": 0}]})",
         {L"accounts[0].personalMeetingNumber: out of range"}},
        {R"({"meetings": [{"number": 0}]})", {L"meetings[0].number: out of range"}},
        {R"({"meetings": [{"number": 7, "participants": [{"name": "Mia", "joinAfterMs": -5}]}]})",
         {L"meetings[0].participants[0].joinAfterMs: out of range"}},
        {R"({"meetings": [{"number": 7, "participants": [{"name": "Mia", "joinAfterMs": 4294967296}]}]})",
         {L"meetings[0].participants[0].joinAfterMs: out of range"}},
        {R"({"meetings": [{"number": 7, "admitAfterMs": -2}]})",
         {L"meetings[0].admitAfterMs: out of range", L"-1 to "}},
        {R"({"meetings": [{"number": 7, "admitAfterMs": 2147483648}]})", {L"meetings[0].admitAfterMs: out of range"}},
        {R"({"accounts": [{"email": "a@b.example", "meetings": [{"number": 8, "startTime": -1}]}]})",
         {L"accounts[0].meetings[0].startTime: out of range"}},
    };
    for (const Case& c : cases) {
        // Only the first 80 characters go into the trace, so the 400-digit case does not flood the
        // output.
        SCOPED_TRACE(c.text.substr(0, 80));
        std::wstring path = WriteScenario(c.text.c_str());
        EXPECT_EQ(InitWithScenarioFile(path), SDKERR_INVALID_SCENARIO);
        std::wstring error = SimScenarioError();
        EXPECT_NE(error.find(path), std::wstring::npos) << Narrow(error.c_str());
        for (const wchar_t* words : c.expected) {
            EXPECT_NE(error.find(words), std::wstring::npos) << Narrow(words) << " in " << Narrow(error.c_str());
            EXPECT_NE(LastErrorText().find(words), std::wstring::npos) << Narrow(words);
        }
        IAuthService* auth = nullptr;
        EXPECT_EQ(CreateAuthService(&auth), SDKERR_UNINITIALIZED);
    }
}

// Each field at its bound is accepted: 18446744073709551615 is the largest UINT64,
// 9223372036854775807 the largest INT64, 2147483647 the largest int, 4294967295 the largest
// UINT32, and 0 and -1 are the lowest allowed delays. eventDelayMs is a single top-level member,
// so its upper bound needs a second load.
TEST_F(Scenario, NumbersAtTheEndsOfTheirFieldsRangeAreKept)
{
    EXPECT_EQ(SimLoadScenario(LR"({"eventDelayMs": 0, "accounts": [{"email": "a@b.example",
        "personalMeetingNumber": 18446744073709551615, "meetings": [{"number": 1, "startTime": 9223372036854775807,
        "durationMinutes": 2147483647}]}], "meetings": [{"number": 2, "admitAfterMs": 2147483647, "durationMinutes": 1,
        "participants": [{"name": "Mia", "joinAfterMs": 4294967295}]}, {"number": 3, "admitAfterMs": -1}]})"),
              SDKERR_SUCCESS)
        << Narrow(SimScenarioError());
    EXPECT_EQ(SimLoadScenario(L"{\"eventDelayMs\": 4294967295}"), SDKERR_SUCCESS) << Narrow(SimScenarioError());
}

TEST_F(Scenario, TextLoadedByTheTestReplacesTheFileUntilReset)
{
    // Loaded text is checked the same way a file is, and a refused text reports its error through
    // SimScenarioError.
    EXPECT_EQ(SimLoadScenario(L"{\"appKey\": true}"), SDKERR_INVALID_SCENARIO);
    EXPECT_NE(std::wstring(SimScenarioError()).find(L"appKey: expected a string"), std::wstring::npos);
    ASSERT_EQ(SimLoadScenario(L"{\"appKey\": \"k\", \"appSecret\": \"s\"}"), SDKERR_SUCCESS);
    // The named file does not exist, yet init succeeds: the text loaded above takes the file's
    // place, and its key "k" and secret "s" then authenticate.
    ASSERT_EQ(InitWithScenarioFile(talvero::test::MakeTempDir(L"unused") + L"\\missing.json"), SDKERR_SUCCESS);
    ASSERT_EQ(Auth()->AuthenticateWithKeySecret({L"k", L"s"}), SDKERR_SUCCESS);
    WaitFor("auth 0");
}

}  // namespace
}  // namespace sdktest
