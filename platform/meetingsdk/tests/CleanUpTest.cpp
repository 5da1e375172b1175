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

}  // namespace
}  // namespace sdktest
