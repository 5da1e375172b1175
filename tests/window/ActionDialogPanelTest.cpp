// The participant action dialog and the host's request to start the own
// video, with the texts of the boxes the dialog and the recording show.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingPanelsHarness.h"
#include "meeting/CustomizedUIRecordMgr.h"
#include "meeting/UtilWnd.h"

using namespace ZOVIDER;
using namespace inmeetingtest;

namespace {

TEST_F(MeetingPanels, TheHostsVideoRequestAsksFirstAndVideoChangesAreToldOnce)
{
    BecomeHost();
    ClickFeature(L"Mute Audio");  // the dialog hears the video from now on
    // Lets the events from the click arrive before the boxes are cleared, so the counts below
    // cover only the request.
    WaitForEvents();
    boxes.Clear();
    // The first request's question box is answered No; a two-button box, one decline and no accept
    // are expected.
    boxes.QueueAnswers({IDNO});
    ASSERT_EQ(SimInject(L"{\"event\":\"hostRequestsVideo\"}"), 0u);
    WaitForEvents();
    ASSERT_GE(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].buttons.size(), 2u);
    EXPECT_EQ(CallsStartingWith(L"VideoRequest.Decline").size(), 1u);
    EXPECT_TRUE(CallsStartingWith(L"VideoRequest.Accept").empty());
    boxes.Clear();
    boxes.QueueAnswers({IDYES});
    ASSERT_EQ(SimInject(L"{\"event\":\"hostRequestsVideo\"}"), 0u);
    WaitForEvents();
    EXPECT_EQ(CallsStartingWith(L"VideoRequest.Accept").size(), 1u);
    // The decline count is still one after a Yes, so the earlier answer is not sent again.
    EXPECT_EQ(CallsStartingWith(L"VideoRequest.Decline").size(), 1u) << "the first answer only";
    std::vector<std::wstring> texts;
    for (const auto& box : boxes.Boxes())
        texts.push_back(box.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Host request you start video and you accept."), texts.end());

    boxes.Clear();
    // The same video-off state is injected twice, but only one box is expected, so a repeated
    // state is reported once.
    ASSERT_EQ(SimInject(L"{\"event\":\"participantVideo\",\"name\":\"Mia\",\"videoOn\":false}"), 0u);
    ASSERT_EQ(SimInject(L"{\"event\":\"participantVideo\",\"name\":\"Mia\",\"videoOn\":false}"), 0u);
    WaitForEvents();
    EXPECT_EQ(boxes.Count(), 1u);
    // The box text places four spaces between the id and the status.
    EXPECT_EQ(LastBoxText(), L"user id: " + std::to_wstring(UserId(L"Mia")) + L"    video status: VIDEO_OFF");
}

// The meeting hears the host's request to start the own video, whether the
// participant action dialog was never opened, is open or was closed: the
// user is asked, Yes starts the video and No declines.
TEST_F(MeetingPanels, TheHostsVideoRequestIsAskedWhetherOrNotTheActionDialogIsOpen)
{
    // Each case pairs a setup of the action dialog's state with the answer given to the question
    // box.
    const struct {
        const char* what;
        std::function<void()> dialog;
        int answer;
    } cases[] = {
        {"no dialog yet, declined", [] {}, IDNO},
        {"no dialog yet, accepted", [] {}, IDYES},
        {"the dialog open, accepted", [&] { ClickFeature(L"Make Host"); }, IDYES},
        {"the dialog closed again, accepted",
         [&] {
             // The ASSERTs inside this lambda return from the lambda only, not from the test.
             CUtilWnd* dialog = Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog();
             ASSERT_NE(dialog, nullptr);
             SendMessageW(dialog->GetHWND(), WM_CLOSE, 0, 0);
             ASSERT_FALSE(IsWindowVisible(dialog->GetHWND()));
         },
         IDYES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Video is stopped at the start of every case, so the video state read afterwards reflects
        // only this case's answer.
        ASSERT_EQ(sdk.GetMeetingVideoController()->StopVideo(), 0u);
        c.dialog();
        WaitForEvents();
        boxes.Clear();
        // Boxes and the call log are cleared after the setup, so its own calls and boxes are not
        // counted.
        SimClearCallLog();
        boxes.QueueAnswers({c.answer});
        ASSERT_EQ(SimInject(L"{\"event\":\"hostRequestsVideo\"}"), 0u);
        WaitForEvents();
        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"The host asks you to start your video. Start it now?");
        EXPECT_EQ(boxes.Boxes()[0].buttons.size(), 2u);
        const bool yes = c.answer == IDYES;
        EXPECT_EQ(CallsStartingWith(L"VideoRequest.Accept").size(), yes ? 1u : 0u);
        EXPECT_EQ(CallsStartingWith(L"VideoRequest.Decline").size(), yes ? 0u : 1u);
        // The user at index 0 is expected to have video on exactly when the answer was Yes.
        EXPECT_EQ(sdk.GetMeetingParticipantsController()->GetUserInfo(0)->IsVideoOn(), yes);
        std::vector<std::wstring> texts;
        for (const auto& box : boxes.Boxes())
            texts.push_back(box.text);
        // Counted rather than found, so a second confirmation box would fail the check.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Host request you start video and you accept."), yes ? 1 : 0);
    }
}

TEST(ActionDialogText, LongNamesAreCutToTheBoxesBound)
{
    const std::wstring name(400, L'n');
    // A 400-character name yields exactly 259 characters in all, while a short name keeps the full
    // layout shown below.
    EXPECT_EQ(CUtilWnd::VideoStatusText(name.c_str(), 7, VIDEO_STATUS_ON).size(), 259u);
    EXPECT_EQ(CUtilWnd::VideoStatusText(L"Mia", 7, VIDEO_STATUS_ON),
              L"user name: Mia    user id: 7    video status: VIDEO_ON");
    // A 600-character text yields exactly 255 characters; a null text with false gives only the
    // result number.
    EXPECT_EQ(CustomizedUIRecordMgr::ConversionText(true, 0, std::wstring(600, L'p').c_str()).size(), 255u);
    EXPECT_EQ(CustomizedUIRecordMgr::ConversionText(false, 3, nullptr), L"iResult=3");
    // An unlisted status value, and a stop when the flag is true, both give an empty text.
    EXPECT_EQ(CustomizedUIRecordMgr::RecordingStateText(static_cast<RecordingStatus>(9), false), L"");
    EXPECT_EQ(CustomizedUIRecordMgr::RecordingStateText(RECORDING_STATUS_STOPPED, true), L"");
    EXPECT_EQ(CustomizedUIRecordMgr::RecordingStateText(RECORDING_STATUS_STOPPED, false), L"recording stop");
}

}  // namespace
