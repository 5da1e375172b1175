#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "FailureSweep.h"
#include "InMeetingHarness.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using namespace talvero::test;
using sweep::Refuse;

namespace {

const wchar_t kScenario[] = LR"({
  "appKey": "key", "appSecret": "secret",
  "meetings": [{"number": 111222333, "topic": "Wall", "hostName": "Mia",
                "participants": [{"name": "Mia", "host": true, "present": true, "videoOn": true}]}]
})";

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

class CustomizedMeetingSweepTest : public InMeetingTest {
protected:
    CustomizedMeetingSweepTest() : InMeetingTest({.scenario = kScenario}) {}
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
        ASSERT_NO_FATAL_FAILURE(JoinAndWaitForTheMeeting());
        PumpUntilSettled();
        EXPECT_EQ(IsWindow(manager->GetOwnerWindow()) != FALSE, c.interfaceBuilt);
        EXPECT_EQ(ToolbarButton(L"btn_audio") != nullptr, c.interfaceBuilt);
        const wchar_t* pressed = c.press == Press::Audio   ? L"btn_audio"
                                 : c.press == Press::Video ? L"btn_video"
                                 : c.press == Press::Leave ? L"btn_leavemeeting"
                                                           : nullptr;
        if (pressed) {
            ASSERT_NE(ToolbarButton(pressed), nullptr);
            const std::wstring label = ToolbarButton(pressed)->GetText();
            Notify(ToolbarButton(pressed));
            PumpUntilSettled();
            EXPECT_EQ(ToolbarButton(pressed)->GetText(), label);
            EXPECT_TRUE(ToolbarButton(pressed)->IsEnabled());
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
