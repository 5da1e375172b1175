#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "common/InstallSettings.h"
#include "common/ReportsInFlight.h"
#include "login/MeetingServiceFlow.h"
#include "sdk/SDKWindowOptions.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/HttpsRecorder.h"

namespace flowtest {

// The simulation's accounts and meetings of every flow test.
constexpr wchar_t kEmail[] = L"ann@talvero.test";
constexpr wchar_t kPassword[] = L"pa ss word";  // spaces are part of it
constexpr wchar_t kSSOToken[] = L"sso-token-1";
constexpr UINT64 kMeeting = 111222333;  // hosted by Mia, password "4321"
constexpr wchar_t kMeetingPassword[] = L"4321";
constexpr UINT64 kOpenMeeting = 444555666;       // no password
constexpr UINT64 kPersonalMeeting = 5550001111;  // Ann's

// A meeting-service UI event that writes down every status.
template <typename UIEvent>
class StatusRecorder : public UIEvent {
public:
    void HandleMeetingStatus(MeetingStatusCode status, int result) override
    {
        statuses.push_back(status);
        results.push_back(result);
    }
    std::vector<unsigned> statuses;
    std::vector<int> results;
};

// One usage report as the recorder got it.
struct Report {
    std::string event;
    std::string payload;
};

// The simulated SDK initialised with the test scenario and authenticated,
// settings of an installation whose report endpoint, API domain and invite
// hosts are the test hosts, the local HTTPS recorder, and the holder of the
// usage reports on their way, as the application holds it.
// Ann's path on the vendor's web API of the tests.
inline const std::string kRestApiUserPath = "/v2/users/ann@talvero.test";

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The simulation's scenario, loaded before InitSDK; a fixture with more
    // meetings gives its own, with the same application key and secret.
    virtual std::wstring ScenarioText() const;

    // InitSDK as the program does it, with the installation's web domain or
    // another; Authenticate as the start-up window does.
    void InitSdk(const wchar_t* webDomain = L"https://meeting.talvero.test");
    void Authenticate();
    // Ann signed in through the auth service.
    void SignIn();
    // The web API of the tests knows Ann: her user token, her UAK and her
    // information, this last answered with userInfoStatus.
    void AnswerRestApiUser(int userInfoStatus = 200);
    // Pumps until the meeting service reports status (fails the test on timeout).
    void WaitForMeetingStatus(MeetingStatusCode status);
    // Leaves a meeting under way and waits until it has ended.
    void LeaveRunningMeeting();
    // The SDK cleaned up and started again, initialised and authenticated,
    // over the tests' scenario with further members ("settings":{...}, ...).
    void RestartSdk(const std::string& members);

    // The SDK's call log, one "Name(arg=value, ...)" an entry.
    static std::vector<std::wstring> CallLog();
    // The entries that start with one of the prefixes, in order.
    static std::vector<std::wstring> Calls(std::initializer_list<const wchar_t*> prefixes);
    // The usage reports that reached the recorder, in order, once every
    // report sent so far is done.
    std::vector<Report> Reports();
    // The recorder forgets what it got, once every report sent so far is done.
    void ClearRequests();

    const CInstallSettings& Settings() const { return *settings_; }
    // The same installation with its report endpoint and API domain on the
    // recorder's silent listener, which takes connections and never answers.
    const CInstallSettings& SilentSettings() const { return *silentSettings_; }

    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    talvero::test::HttpsRecorder recorder;
    CReportsInFlight reportsInFlight;

private:
    std::unique_ptr<CInstallSettings> settings_;
    std::unique_ptr<CInstallSettings> silentSettings_;
    PoolSubscription<ZOVIDER::IMeetingServiceEvent> statusLogEvents_;
};

}  // namespace flowtest
