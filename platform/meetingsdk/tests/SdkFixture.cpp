/*
 * Shared helpers for the simulation's tests: text conversion, a recorder that turns every SDK
 * callback into one line of text, and a fixture that starts the SDK, creates services and waits
 * for events. Each service is created on first use and gets the recorder as its event sink, so
 * WaitFor and WaitForStatus find their events by polling the recorder's list through PumpUntil.
 * InitSDK must have run before Auth, Meeting or PreMeeting is first called, or their creation
 * check fails. The simulation is reset before and after every test, and ResetHandles must follow
 * any reset made in the middle of a test.
 */
#include "SdkFixture.h"

#include "support/PumpUntil.h"

namespace sdktest {

// Keeps ASCII code units and turns every other one into '?', each half of a surrogate pair
// included, so L"Ün" becomes "?n"; a null text gives an empty string.
std::string Narrow(const wchar_t* text)
{
    std::string narrow;
    for (const wchar_t* c = text; c && *c; ++c)
        narrow += *c < 128 ? static_cast<char>(*c) : '?';
    return narrow;
}

std::wstring Wide(const char* text)
{
    // With -1 as the length, the size returned includes the terminator; for "hi" that is 3, and
    // pop_back then leaves the two characters.
    int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

void AppendToFile(const std::wstring& path, const std::string& text)
{
    // OPEN_ALWAYS creates the file when it is missing, FILE_APPEND_DATA writes only at its end,
    // and both share flags let the SDK keep the file open at the same time.
    HANDLE out = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed open ends only this function, through the fatal assertion.
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(out);
}

bool EventRecorder::Has(const std::string& event) const
{
    return std::find(events.begin(), events.end(), event) != events.end();
}

size_t EventRecorder::Count(const std::string& prefix) const
{
    // Counts the events that start with the prefix; rfind from position 0 tests only the start.
    return std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

void EventRecorder::OnLoginResult(LoginStatus status, IAccountInfo* account, LoginFailReason reason)
{
    // "login <status> <display name> <reason>", with "null" when no account is given.
    events.push_back("login " + std::to_string(status) + " " + (account ? Narrow(account->GetDisplayName()) : "null") +
                     " " + std::to_string(reason));
}

void EventRecorder::OnMeetingStatusChanged(MeetingStatusCode status, int result)
{
    // Reads the service's own status while the callback runs; "?" before Meeting() has handed the
    // recorder a service.
    std::string now = meeting ? std::to_string(meeting->GetMeetingStatus()) : "?";
    events.push_back("status " + std::to_string(status) + " result " + std::to_string(result) + " now " + now);
    // The test's hook runs after the event is recorded, so it can already find it in the list.
    if (onStatus)
        onStatus(status);
}

void EventRecorder::OnMeetingListResult(int result, IList<UINT64>* numbers)
{
    std::string text = "list " + std::to_string(result);
    // A null list records just "list <result>".
    for (int i = 0; numbers && i < numbers->GetCount(); ++i)
        text += " " + std::to_string(numbers->GetItem(i));
    events.push_back(text);
}

void EventRecorder::OnScheduleOrEditResult(int result, UINT64 number)
{
    // The number reaches only the hook, not the text.
    events.push_back("schedule " + std::to_string(result));
    if (onSchedule)
        onSchedule(result, number);
}

void EventRecorder::OnParticipantsJoined(IList<unsigned int>* ids, const wchar_t* names)
{
    events.push_back("joined " + std::to_string(ids ? ids->GetCount() : 0) + " " + Narrow(names));
}

void EventRecorder::OnParticipantsLeft(IList<unsigned int>* ids, const wchar_t* names)
{
    events.push_back("left " + std::to_string(ids ? ids->GetCount() : 0) + " " + Narrow(names));
}

void EventRecorder::OnChatMessageReceived(IChatMessageInfo* message, const wchar_t*)
{
    events.push_back("chat " + Narrow(message->SenderName()) + ": " + Narrow(message->MessageText()));
}

void SdkTest::SetUp()
{
    // Every test starts from a fresh simulation.
    SimReset();
}

void SdkTest::TearDown()
{
    // The state is reset again at the end, so nothing set in the simulation carries over to the
    // next test.
    SimReset();
}

void SdkTest::InitSdk(unsigned int features)
{
    InitParam param = {};
    param.webDomain = L"https://meet.example";
    param.brandingName = L"Talvero";
    param.resourceModule = reinterpret_cast<HMODULE>(-1);
    param.iconId = param.smallIconId = 123;
    param.sdkLanguage = SDK_LANGUAGE_ENGLISH;
    param.optionalFeatures = features;
    // A failed init ends only InitSdk; the caller goes on unless it wraps the call, as
    // AuthenticateCustomized does with ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(InitSDK(param), SDKERR_SUCCESS);
}

IAuthService* SdkTest::Auth()
{
    // Created once and kept until ResetHandles; the sink is set only when creation returned a
    // service.
    if (!auth_) {
        EXPECT_EQ(CreateAuthService(&auth_), SDKERR_SUCCESS);
        if (auth_)
            auth_->SetEventSink(&recorder);
    }
    return auth_;
}

IMeetingService* SdkTest::Meeting()
{
    if (!meeting_) {
        EXPECT_EQ(CreateMeetingService(&meeting_), SDKERR_SUCCESS);
        if (meeting_) {
            meeting_->SetEventSink(&recorder);
            meeting_->GetParticipantsController()->SetEventSink(&recorder);
            meeting_->GetChatController()->SetEventSink(&recorder);
        }
        // The recorder gets the pointer even when creation failed, so its status lines then show
        // "?".
        recorder.meeting = meeting_;
    }
    return meeting_;
}

IPreMeetingService* SdkTest::PreMeeting()
{
    if (!preMeeting_) {
        EXPECT_EQ(CreatePreMeetingService(&preMeeting_), SDKERR_SUCCESS);
        if (preMeeting_)
            preMeeting_->SetEventSink(&recorder);
        recorder.preMeeting = preMeeting_;
    }
    return preMeeting_;
}

void SdkTest::Authenticate()
{
    InitSdk();
    ASSERT_EQ(Auth()->AuthenticateWithKeySecret({TEST_APP_KEY, TEST_APP_SECRET}), SDKERR_SUCCESS);
    WaitFor("auth 0");
}

void SdkTest::AuthenticateCustomized()
{
    ASSERT_NO_FATAL_FAILURE(InitSdk(OPTIONAL_FEATURE_CUSTOMIZED_UI));
    ASSERT_EQ(Auth()->AuthenticateWithKeySecret({L"key", L"secret"}), SDKERR_SUCCESS);
    WaitFor("auth 0");
}

void SdkTest::SignIn()
{
    Authenticate();
    AccountLoginRequest request = {};
    request.loginType = LOGIN_TYPE_EMAIL;
    request.param.email.email = TEST_ACCOUNT_EMAIL;
    request.param.email.password = TEST_ACCOUNT_PASSWORD;
    ASSERT_EQ(Auth()->Login(request), SDKERR_SUCCESS);
    WaitFor("login 2 Talvero User 0");
}

MeetingJoinRequest SdkTest::JoinRequest(UINT64 number, const wchar_t* name, const wchar_t* password)
{
    MeetingJoinRequest request = {};
    request.userType = USER_TYPE_WITHOUT_LOGIN;
    request.meetingNumber = number;
    request.userName = name;
    request.password = password;
    return request;
}

void SdkTest::WaitFor(const std::string& event)
{
    // Waits until an event equal to the text is recorded; the text also labels the wait when it
    // times out.
    talvero::test::PumpUntil([&] { return recorder.Has(event); }, 5000, event);
}

void SdkTest::WaitForStatus(MeetingStatusCode status)
{
    // The trailing space keeps a wait for status 1 from being satisfied by a "status 12 ..." line.
    std::string prefix = "status " + std::to_string(status) + " ";
    talvero::test::PumpUntil([&] { return recorder.Count(prefix) > 0; }, 5000, prefix);
}

std::vector<std::string> SdkTest::Statuses() const
{
    std::vector<std::string> statuses;
    for (const std::string& event : recorder.events)
        if (event.rfind("status ", 0) == 0)
            statuses.push_back(event);
    return statuses;
}

std::vector<std::wstring> SdkTest::CallLog() const
{
    std::vector<std::wstring> log;
    for (int i = 0; i < SimCallCount(); ++i) {
        // The first call, with no buffer, gives the length, which includes a terminator; the
        // second fills the string and pop_back removes that terminator.
        std::wstring entry(SimCallEntry(i, nullptr, 0), L'\0');
        SimCallEntry(i, entry.data(), static_cast<unsigned int>(entry.size()));
        entry.pop_back();
        log.push_back(entry);
    }
    return log;
}

void SdkTest::ResetHandles()
{
    // The pointers are only forgotten, not destroyed, so the next Auth, Meeting or PreMeeting
    // creates new services.
    auth_ = nullptr;
    meeting_ = nullptr;
    preMeeting_ = nullptr;
    recorder.meeting = nullptr;
    recorder.preMeeting = nullptr;
}

bool SdkTest::Called(const std::wstring& prefix) const
{
    // Rebuilds the whole call log on each call and reports whether any entry begins with the
    // prefix.
    for (const std::wstring& entry : CallLog())
        if (entry.rfind(prefix, 0) == 0)
            return true;
    return false;
}

}  // namespace sdktest
