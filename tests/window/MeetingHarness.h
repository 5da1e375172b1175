#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "AppHarness.h"

// The application of one test with a scenario of its own: Ann's account and
// two meetings hosted by Mia, of which 111222333 has the password "4321".
namespace meetingtest {

constexpr wchar_t kEmail[] = L"ann@talvero.test";
constexpr wchar_t kPassword[] = L"secret 1";
constexpr UINT64 kMeeting = 111222333;
constexpr wchar_t kMeetingPassword[] = L"4321";
constexpr UINT64 kOtherMeeting = 444555666;

class MeetingAppTest : public AppTest {
protected:
    // Loads the scenario, then starts the application as AppTest::Start does;
    // with customizedUI the SDK is in customised-UI mode (initialised before
    // the start-up, which authenticates it).
    void StartWithScenario(UILanguage language, bool customizedUI = false);
    void TearDown() override;

    // Ann signed in through the SDK, not through the login page; the login
    // window hears the result as after its own sign-in.
    void SignIn();
    // Joined as a guest through the SDK, until the meeting is on.
    void JoinMeeting(UINT64 number, const wchar_t* password, const wchar_t* name = L"Ann");
    // Pumps until the SDK reports the status.
    void WaitForMeetingStatus(ZOVIDER::MeetingStatusCode status);
    // Leaves the meeting under way and waits until it has ended.
    void LeaveMeeting();
};

// The text of a named control, or "<missing>".
std::wstring ControlText(DuiLib::WindowUiManager& manager, const wchar_t* name);
bool ControlShown(DuiLib::WindowUiManager& manager, const wchar_t* name);

}  // namespace meetingtest
