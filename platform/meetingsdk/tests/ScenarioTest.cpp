// The scenario file: where it comes from and how a bad one is reported.

#include "SdkFixture.h"

#include "support/TestPaths.h"

#include <fstream>

namespace sdktest {
namespace {

class Scenario : public SdkTest {
protected:
    void TearDown() override
    {
        SetEnvironmentVariableW(L"TALVERO_SDK_SCENARIO", nullptr);
        SdkTest::TearDown();
    }

    std::wstring WriteScenario(const char* text)
    {
        std::wstring path = talvero::test::MakeTempDir(L"scenario") + L"\\scenario.json";
        std::ofstream(talvero::test::UnixPathOf(path), std::ios::binary) << text;
        return path;
    }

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
    ASSERT_EQ(InitWithScenarioFile(path), SDKERR_SUCCESS) << Narrow(SimScenarioError());
    ASSERT_EQ(Auth()->AuthenticateWithKeySecret({L"file-key", L"file-secret"}), SDKERR_SUCCESS);
    WaitFor("auth 0");
    AccountLoginRequest request = {};
    request.loginType = LOGIN_TYPE_EMAIL;
    request.param.email.email = L"ZOE@talvero.example";
    request.param.email.password = L"pw";
    ASSERT_EQ(Auth()->Login(request), SDKERR_SUCCESS);
    WaitFor("login 2 Zoe 0");
}

TEST_F(Scenario, BadFilesStopInitWithWhereAndWhy)
{
    struct Case {
        const char* text;  // null: no file at all
        const wchar_t* expected;
    };
    for (const Case& c : {Case{"{\n  \"appKey\": ,\n}", L"line 2, column 13: "},
                          Case{"{\"accounts\": [{\"email\": 5}]}", L"accounts[0].email: expected a string"},
                          Case{"{\"meetings\": [{\"number\": 7, \"topik\": \"x\"}]}", L"meetings[0].topik: unknown member"},
                          Case{"[1, 2]", L"the scenario: expected an object"},
                          Case{nullptr, L"cannot be read"}}) {
        SCOPED_TRACE(c.text ? c.text : "missing file");
        std::wstring path = c.text ? WriteScenario(c.text) : talvero::test::MakeTempDir(L"none") + L"\\missing.json";
        EXPECT_EQ(InitWithScenarioFile(path), SDKERR_INVALID_SCENARIO) << "the default is not used instead";
        std::wstring error = SimScenarioError();
        EXPECT_NE(error.find(path), std::wstring::npos) << Narrow(error.c_str());
        EXPECT_NE(error.find(c.expected), std::wstring::npos) << Narrow(error.c_str());
        EXPECT_EQ(GetDoroLastError()->GetErrorType(), LAST_ERROR_SYSTEM);
        EXPECT_NE(LastErrorText().find(c.expected), std::wstring::npos);
        IAuthService* auth = nullptr;
        EXPECT_EQ(CreateAuthService(&auth), SDKERR_UNINITIALIZED);
    }
}

TEST_F(Scenario, TextLoadedByTheTestReplacesTheFileUntilReset)
{
    EXPECT_EQ(SimLoadScenario(L"{\"appKey\": true}"), SDKERR_INVALID_SCENARIO);
    EXPECT_NE(std::wstring(SimScenarioError()).find(L"appKey: expected a string"), std::wstring::npos);
    ASSERT_EQ(SimLoadScenario(L"{\"appKey\": \"k\", \"appSecret\": \"s\"}"), SDKERR_SUCCESS);
    ASSERT_EQ(InitWithScenarioFile(talvero::test::MakeTempDir(L"unused") + L"\\missing.json"), SDKERR_SUCCESS);
    ASSERT_EQ(Auth()->AuthenticateWithKeySecret({L"k", L"s"}), SDKERR_SUCCESS);
    WaitFor("auth 0");
}

}  // namespace
}  // namespace sdktest
