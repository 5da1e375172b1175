#pragma once

// What the simulation's tests share: a fresh simulation per test, the start-up
// steps, and a recorder that implements the event interfaces.

#include <zovider/sim_control.h>
#include <zovider/zovider_sdk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace sdktest {

using namespace ZOVIDER;

std::string Narrow(const wchar_t* text);

// Every event it receives, as text, in order; statuses also with the status
// the service reported while the event ran ("status 3 result 0 now 3").
class EventRecorder : public INetworkConnectionHandler,
                      public IAuthServiceEvent,
                      public IMeetingServiceEvent,
                      public IPreMeetingServiceEvent,
                      public IMeetingParticipantsCtrlEvent,
                      public IMeetingChatCtrlEvent {
public:
    std::vector<std::string> events;
    IMeetingService* meeting = nullptr;
    IPreMeetingService* preMeeting = nullptr;
    std::function<void(MeetingStatusCode)> onStatus;
    std::function<void(int, UINT64)> onSchedule;

    bool Has(const std::string& event) const;
    size_t Count(const std::string& prefix) const;

    void OnNetworkReady() override { events.push_back("network ready"); }
    void OnNetworkLost() override { events.push_back("network lost"); }
    void OnProxyAuthNeeded(const wchar_t*) override {}

    void OnAuthResult(AuthResult result) override { events.push_back("auth " + std::to_string(result)); }
    void OnAccountNotice(unsigned int, const wchar_t*) override {}
    void OnLoginResult(LoginStatus status, IAccountInfo* account, LoginFailReason reason) override;
    void OnLogout() override { events.push_back("logout"); }
    void OnIdentityExpired() override {}
    void OnSessionWillExpire() override {}

    void OnMeetingStatusChanged(MeetingStatusCode status, int result) override;
    void OnStatisticsWarning(int) override {}
    void OnMeetingNotice(unsigned int, int, const wchar_t*) override {}
    void OnMeetingTopicChanged(const wchar_t*) override {}

    void OnMeetingListResult(int result, IList<UINT64>* numbers) override;
    void OnScheduleOrEditResult(int result, UINT64 number) override;
    void OnDeleteMeetingResult(int result) override { events.push_back("delete " + std::to_string(result)); }
    // "text <result> <number> <text>", "null" for a null text.
    void OnMeetingTextResult(int result, UINT64 number, const wchar_t* text) override
    {
        events.push_back("text " + std::to_string(result) + " " + std::to_string(number) + " " +
                         (text ? Narrow(text) : std::string("null")));
    }

    void OnParticipantsJoined(IList<unsigned int>* ids, const wchar_t* names) override;
    void OnParticipantsLeft(IList<unsigned int>* ids, const wchar_t* names) override;
    void OnHostChanged(unsigned int) override { events.push_back("host changed"); }
    void OnHandStateChanged(unsigned int, bool) override {}
    void OnUserNameChanged(unsigned int, const wchar_t*) override {}
    void OnCoHostChanged(unsigned int, bool) override {}

    void OnChatMessageReceived(IChatMessageInfo* message, const wchar_t*) override;
    void OnChatPrivilegeChanged(unsigned int) override {}
};

std::string Narrow(const wchar_t* text);
// ASCII or UTF-8 test texts as wide strings.
std::wstring Wide(const char* text);
// Appends text to the file, which it makes when there is none (as a test
// writes the file of far-side events the SDK reads).
void AppendToFile(const std::wstring& path, const std::string& text);

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // InitSDK with the web domain "https://meet.example".
    void InitSdk(unsigned int features = 0);
    IAuthService* Auth();
    IMeetingService* Meeting();
    IPreMeetingService* PreMeeting();
    // InitSDK, then the installation's key and secret, waiting for the result.
    void Authenticate();
    // InitSDK in customised-UI mode, then the key and secret of the tests'
    // own scenarios ("key", "secret"), waiting for the result.
    void AuthenticateCustomized();
    // Authenticate, then the built-in account's sign-in.
    void SignIn();
    MeetingJoinRequest JoinRequest(UINT64 number, const wchar_t* name = L"Ann", const wchar_t* password = L"");
    // Waits for the recorder's event (at most a few seconds).
    void WaitFor(const std::string& event);
    void WaitForStatus(MeetingStatusCode status);
    std::vector<std::string> Statuses() const;
    std::vector<std::wstring> CallLog() const;
    bool Called(const std::wstring& prefix) const;
    // Forgets the services (after SimReset).
    void ResetHandles();

    EventRecorder recorder;

private:
    IAuthService* auth_ = nullptr;
    IMeetingService* meeting_ = nullptr;
    IPreMeetingService* preMeeting_ = nullptr;
};

}  // namespace sdktest
