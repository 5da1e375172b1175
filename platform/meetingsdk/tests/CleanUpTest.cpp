// Clean-up: pending events dropped, windows gone, kept pointers answer errors.

#include "SdkFixture.h"

#include "support/PumpUntil.h"

namespace sdktest {
namespace {

using CleanUp = SdkTest;

TEST_F(CleanUp, DropsPendingEvents)
{
    Authenticate();
    IMeetingService* meeting = Meeting();
    ASSERT_EQ(meeting->Join(JoinRequest(246810)), SDKERR_SUCCESS);
    ASSERT_GT(SimPendingEvents(), 0);
    DestroyMeetingService(meeting);
    EXPECT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    EXPECT_EQ(SimPendingEvents(), 0);
    talvero::test::PumpFor(50);
    EXPECT_TRUE(Statuses().empty());

    // Pointers kept by the host answer instead of acting.
    EXPECT_EQ(meeting->Join(JoinRequest(1)), SDKERR_UNINITIALIZED);
    EXPECT_EQ(meeting->GetMeetingInfo(), nullptr);
    EXPECT_EQ(Auth()->GetAccountInfo(), nullptr);
    EXPECT_EQ(DestroyCustomizedUIMgr(nullptr), SDKERR_SUCCESS);
    EXPECT_NE(CleanUPSDK(), SDKERR_SUCCESS);
}

TEST_F(CleanUp, FromInsideAnEventHandlerClosesTheMeetingWindow)
{
    Authenticate();
    HWND window = nullptr;
    recorder.onStatus = [&](MeetingStatusCode status) {
        if (status != MEETING_STATUS_CONNECTING)
            return;
        HWND second = nullptr;
        recorder.meeting->GetMeetingUIController()->GetMeetingUIWindowHandles(window, second);
        DestroyMeetingService(recorder.meeting);
        CleanUPSDK();
    };
    ASSERT_EQ(Meeting()->Join(JoinRequest(246810)), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_CONNECTING);
    talvero::test::PumpFor(50);
    EXPECT_NE(window, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Statuses().size(), 1u) << "status 3 was dropped";
}

TEST_F(CleanUp, AfterCleanUpTheSdkStartsAfresh)
{
    SignIn();
    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    ResetHandles();
    InitSdk();
    EXPECT_EQ(Auth()->GetLoginStatus(), LOGIN_STATUS_IDLE);
    EXPECT_EQ(Meeting()->Join(JoinRequest(1234)), SDKERR_UNAUTHENTICATED) << "authentication is needed again";
}

// The lines that mark a host's call into what it had let go.
std::vector<std::wstring> CallsAfterCleanUp(const std::vector<std::wstring>& log)
{
    std::vector<std::wstring> marked;
    for (const std::wstring& entry : log) {
        if (entry.starts_with(L"CallAfterCleanUp("))
            marked.push_back(entry);
    }
    return marked;
}

TEST_F(CleanUp, ACallOnAnObjectOfADestroyedServiceOrAfterCleanUpIsLoggedAsSuch)
{
    Authenticate();
    ISettingService* settings = nullptr;
    ASSERT_EQ(CreateSettingService(&settings), SDKERR_SUCCESS);
    IAudioSettingContext* audio = settings->GetAudioSettings();
    ASSERT_NE(audio, nullptr);
    ITestAudioDeviceHelper* test = audio->GetTestAudioDeviceHelper();
    ASSERT_NE(test, nullptr);
    ASSERT_EQ(test->StartSpeakerTest(nullptr), SDKERR_SUCCESS);
    IMeetingService* meeting = Meeting();
    ASSERT_NE(meeting->GetMeetingUIController(), nullptr);
    EXPECT_TRUE(CallsAfterCleanUp(CallLog()).empty()) << "nothing has gone yet";

    ASSERT_EQ(DestroySettingService(settings), SDKERR_SUCCESS);
    EXPECT_EQ(test->StopSpeakerTest(), SDKERR_OBJECT_DESTROYED);
    EXPECT_EQ(CallsAfterCleanUp(CallLog()),
              std::vector<std::wstring>{L"CallAfterCleanUp(call=StopSpeakerTest, gone=setting service)"});

    DestroyMeetingService(meeting);
    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    SimClearCallLog();
    EXPECT_EQ(test->SetEventSink(nullptr), SDKERR_SUCCESS);  // a handler given back is always taken
    EXPECT_EQ(meeting->Leave(LEAVE_MEETING), SDKERR_UNINITIALIZED);
    EXPECT_EQ(DestroyCustomizedUIMgr(nullptr), SDKERR_SUCCESS);
    EXPECT_EQ(
        CallsAfterCleanUp(CallLog()),
        (std::vector<std::wstring>{L"CallAfterCleanUp(call=AudioTest.SetEventSink)", L"CallAfterCleanUp(call=Leave)",
                                   L"CallAfterCleanUp(call=DestroyCustomizedUIMgr)"}));
    // Each mark follows the entry of its call.
    const std::vector<std::wstring> log = CallLog();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_TRUE(log[0].starts_with(L"AudioTest.SetEventSink("));
    EXPECT_TRUE(log[2].starts_with(L"Leave("));

    // A new start is no fault, nor are the resources given before it.
    SimClearCallLog();
    ICustomizedResourceHelper* resources = nullptr;
    ASSERT_EQ(RetrieveCustomizedResourceHelper(&resources), SDKERR_SUCCESS);
    resources->AddCustomizedURLResource(CUSTOMIZED_URL_SUPPORT, L"");
    ResetHandles();
    InitSdk();
    ASSERT_NE(Meeting(), nullptr);
    EXPECT_TRUE(CallsAfterCleanUp(CallLog()).empty());
}

}  // namespace
}  // namespace sdktest
