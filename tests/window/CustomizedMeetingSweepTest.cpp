#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "AppHarness.h"
#include "FailureSweep.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "resources/ResourceIds.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using namespace talvero::test;
using sweep::Refuse;

namespace {

const wchar_t kScenario[] = LR"({
  "appKey": "key", "appSecret": "secret",
  "meetings": [{"number": 111222333, "topic": "Wall", "hostName": "Mia",
                "participants": [{"name": "Mia", "host": true, "present": true, "videoOn": true}]}]
})";

class StatusLog : public IMeetingServiceEvent {
public:
    void OnMeetingStatusChanged(MeetingStatusCode status, int) override { heard.push_back(status); }
    void OnStatisticsWarning(int) override {}
    void OnMeetingNotice(unsigned int, int, const wchar_t*) override {}
    void OnMeetingTopicChanged(const wchar_t*) override {}
    bool Heard(unsigned int status) const { return std::find(heard.begin(), heard.end(), status) != heard.end(); }
    std::vector<unsigned int> heard;
};

std::vector<HWND> MeetingWindows()
{
    WindowQuery query;
    query.className = kMeetingWindowClass;
    query.processId = GetCurrentProcessId();
    return FindTopLevelWindows(query);
}

// What the user does once the meeting is on.
enum class Press { Nothing, Audio, Video, Leave };

struct MeetingCase {
    sweep::Switch failure;  // set before the join
    bool interfaceBuilt;
    // Refused or withheld, a press leaves its button as it was, enabled, and says why.
    Press press;
    // Without a meeting window the program leaves the meeting by itself once
    // the user has read why; otherwise the far side ends it.
    bool programLeaves = false;
};

class CustomizedMeetingSweepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DuiLib::WindowUiManager::SetInstance(GetModuleHandleW(nullptr));
        SimReset();
        ASSERT_EQ(SimLoadScenario(kScenario), 0u) << Utf8(SimScenarioError());
        ASSERT_TRUE(InitCustomizedSdk());
        sdk.ListenMeetingServiceEvent(&statuses);
        manager = std::make_unique<CCustomizeInMeetingUIMgr>();
        manager->AttachApp(&app);
    }
    void TearDown() override
    {
        manager.reset();
        sdk.UnListenMeetingServiceEvent(&statuses);
        sdk.Cleanup();
        SimReset();
    }
    DuiLib::CControlUI* Button(const wchar_t* name)
    {
        CToolbarBottom* toolbar = manager->GetToolbarMgr().GetToolbar();
        return toolbar ? toolbar->GetManager().FindControl(name) : nullptr;
    }

    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    MessageBoxWatcher boxes{IDOK};
    FakeApp app{UILanguage_English};
    StatusLog statuses;
    std::unique_ptr<CCustomizeInMeetingUIMgr> manager;
};

}  // namespace

// Whatever the SDK withholds or refuses, the customised meeting neither
// crashes nor outlives the meeting: its windows go when the meeting ends, a
// refused press says why, a wall without its video says so with the SDK's
// code, and a meeting without its window says so and is left.
// The toolbar's messages come in the application's language, English here.
TEST_F(CustomizedMeetingSweepTest, EveryFailureLeavesNothingBehindWhenTheMeetingEnds)
{
    const MeetingCase cases[] = {
        {{"no customised-UI manager",
          Refuse(L"CreateCustomizedUIMgr", 1),
          L"CreateCustomizedUIMgr",
          {{L"The meeting window could not be opened, so you will leave the meeting.", nullptr}}},
         false,
         Press::Nothing,
         true},
        {{"no video container",
          Refuse(L"CreateVideoContainer", 1),
          L"CreateVideoContainer",
          {{L"The video could not be shown (error 5).", nullptr}}},
         true,
         Press::Nothing},
        {{"no video element",
          Refuse(L"CreateVideoElement"),
          L"CreateVideoElement",
          {{L"The video could not be shown (error 5).", nullptr}}},
         true,
         Press::Nothing},
        {{"no share render", Refuse(L"CreateShareRender"), L"CreateShareRender", {}}, true, Press::Nothing},
        {{"no audio controller",
          Refuse(L"GetAudioController"),
          L"GetAudioController",
          {{L"Your microphone could not be muted (error 7).", nullptr}}},
         true,
         Press::Audio},
        {{"mute refused",
          Refuse(L"MuteAudio"),
          L"MuteAudio",
          {{L"Your microphone could not be muted (error 5).", nullptr}}},
         true,
         Press::Audio},
        {{"video stop refused",
          Refuse(L"StopVideo"),
          L"StopVideo",
          {{L"Your video could not be stopped (error 5).", nullptr}}},
         true,
         Press::Video},
        {{"leave refused", Refuse(L"Leave", 1), L"Leave(", {{L"The meeting could not be left (error 5).", nullptr}}},
         true,
         Press::Leave},
        {{"stale last error", [] { SimSetLastError(3, 5, L"left over"); }, nullptr, {}}, true, Press::Nothing},
    };
    for (const MeetingCase& c : cases) {
        SCOPED_TRACE(c.failure.name);
        // The application attaches itself for every meeting; the end of one lets it go.
        manager->AttachApp(&app);
        statuses.heard.clear();
        SimClearCallLog();
        c.failure.arrange();
        MeetingJoinRequest request{};
        request.userType = USER_TYPE_WITHOUT_LOGIN;
        request.meetingNumber = 111222333;
        request.userName = L"Ann";
        ASSERT_EQ(sdk.GetMeetingService()->Join(request), 0u);
        ASSERT_TRUE(PumpUntil([&] { return statuses.Heard(MEETING_STATUS_IN_MEETING); }, 5000, "the meeting"));
        PumpUntilSettled();
        EXPECT_EQ(IsWindow(manager->GetOwnerWindow()) != FALSE, c.interfaceBuilt);
        EXPECT_EQ(Button(L"btn_audio") != nullptr, c.interfaceBuilt);
        const wchar_t* pressed = c.press == Press::Audio   ? L"btn_audio"
                                 : c.press == Press::Video ? L"btn_video"
                                 : c.press == Press::Leave ? L"btn_leavemeeting"
                                                           : nullptr;
        if (pressed) {
            ASSERT_NE(Button(pressed), nullptr);
            const std::wstring label = Button(pressed)->GetText();
            NotifyClick(*manager->GetToolbarMgr().GetToolbar(), Button(pressed));
            PumpUntilSettled();
            EXPECT_EQ(Button(pressed)->GetText(), label);
            EXPECT_TRUE(Button(pressed)->IsEnabled());
        }
        EXPECT_TRUE(sweep::Reached(c.failure.reached));
        if (c.programLeaves) {
            ASSERT_TRUE(PumpUntil([&] { return statuses.Heard(MEETING_STATUS_ENDED); }, 5000, "the program's leave"));
            EXPECT_TRUE(sweep::Reached(L"Leave(command=0)"));
        } else {
            // The meeting ends from the far side: nothing of it stays.
            ASSERT_EQ(SimInject(L"{\"event\":\"hostEndsMeeting\"}"), 0u);
            ASSERT_TRUE(PumpUntil([&] { return statuses.Heard(MEETING_STATUS_ENDED); }, 5000, "the end"));
        }
        PumpUntilSettled();
        EXPECT_EQ(sweep::BoxTexts(boxes), sweep::ExpectedBoxes(c.failure, UILanguage_English));
        EXPECT_EQ(manager->GetOwnerWindow(), nullptr);
        EXPECT_TRUE(MeetingWindows().empty());
        for (const wchar_t* call :
             {L"CreateVideoElement", L"CreateShareRender", L"GetAudioController", L"MuteAudio", L"StopVideo"})
            SimFailCall(call, 0, 0);
        boxes.Clear();
    }
}
