// Recording from the More menu: its rows follow what the SDK did and the
// recording's status events, the folder it goes into, the recording
// manager's boxes and the recording's layout.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingPanelsHarness.h"
#include "sdk/SDKInitAuthWorkFlow.h"
#include "support/PumpUntil.h"
#include "support/TestPaths.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using talvero::test::PumpUntil;

namespace {

// The rows change only when the SDK call succeeds: a start disables both start rows and enables
// Stop, a refused stop leaves every row as it was and keeps the menu open, and a successful stop
// flips the rows back.
TEST_F(MeetingPanels, LocalRecordingRowsFollowOnlyWhatTheSdkDid)
{
    BecomeHost();
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    boxes.Clear();
    ClickMenuRow(menu, L"Local Record");
    EXPECT_EQ(CallsStartingWith(L"StartLocal(").size(), 1u);
    EXPECT_FALSE(IsWindowVisible(menu->GetHWND()));
    EXPECT_FALSE(menu->GetRow(L"Local Record")->IsEnabled());
    EXPECT_FALSE(menu->GetRow(L"Cloud Record")->IsEnabled());
    EXPECT_TRUE(menu->GetRow(L"Stop Record")->IsEnabled());
    PumpUntil([&] { return boxes.Count() >= 1; }, 5000, "the recording's status box");
    EXPECT_EQ(boxes.Boxes()[0].text, L"recording start");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");

    // A refused stop changes no row and is told.
    OpenMoreMenu();
    // StopLocal is made to fail once, so the first stop below is refused and the retry succeeds.
    SimFailCall(L"StopLocal", SDKERR_SERVICE_FAILED, 1);
    ClickMenuRow(menu, L"Stop Record");
    EXPECT_EQ(LastBoxText(), L"Local recording did not stop.");
    EXPECT_TRUE(menu->GetRow(L"Stop Record")->IsEnabled());
    EXPECT_TRUE(IsWindowVisible(menu->GetHWND())) << "open for another try";
    boxes.Clear();
    ClickMenuRow(menu, L"Stop Record");
    EXPECT_TRUE(menu->GetRow(L"Local Record")->IsEnabled());
    EXPECT_FALSE(menu->GetRow(L"Stop Record")->IsEnabled());
    // Two boxes follow the successful stop: the stop status, then the conversion result, whose
    // text is a fixed prefix followed by a path, so only the prefix is compared, with rfind at
    // position 0.
    PumpUntil([&] { return boxes.Count() >= 2; }, 5000, "the stop and the conversion");
    EXPECT_EQ(boxes.Boxes()[0].text, L"recording stop");
    EXPECT_EQ(boxes.Boxes()[1].text.rfind(L"convert to mp4 success->", 0), 0u)
        << talvero::test::Utf8(boxes.Boxes()[1].text);
}

// The recording goes into the SDK's folder, and into the per-user folder when
// the SDK has none to give.
TEST_F(MeetingPanels, LocalRecordingGoesIntoTheSDKsFolderOrElseThePerUserFolder)
{
    BecomeHost();
    const struct {
        const char* what;
        // Names the SDK call that is made to fail for this case.
        const wchar_t* withheld;  // null: nothing
        std::wstring folder;
    } cases[] = {
        {"the SDK's folder", nullptr, recordingFolder},
        {"no recording settings", L"GetRecordingSettings", PrepareLocalRecordingFolder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WaitForEvents();
        boxes.Clear();
        SimClearCallLog();
        // The withheld call fails for the whole click, and the failure is lifted right after it,
        // so the stop and the later cases see the call working.
        if (c.withheld)
            SimFailCall(c.withheld, SDKERR_SERVICE_FAILED, -1);
        ClickMenuRow(OpenMoreMenu(), L"Local Record");
        if (c.withheld)
            SimFailCall(c.withheld, SDKERR_SERVICE_FAILED, 0);
        const std::vector<std::wstring> started = CallsStartingWith(L"StartLocal(");
        ASSERT_EQ(started.size(), 1u);
        // ends_with checks only the trailing folder argument of the logged start call.
        EXPECT_TRUE(started[0].ends_with(L", folder=" + c.folder + L")")) << talvero::test::Utf8(started[0]);
        EXPECT_TRUE(OpenMoreMenu()->GetRow(L"Stop Record")->IsEnabled());
        for (const auto& box : boxes.Boxes())
            EXPECT_NE(box.text, L"Local recording did not start.");
        ClickMenuRow(OpenMoreMenu(), L"Stop Record");
        // Each case stops the recording and waits for Local Record to be enabled again, so the
        // next case starts from a stopped recording.
        PumpUntil([&] { return OpenMoreMenu()->GetRow(L"Local Record")->IsEnabled(); }, 5000, "the recording stopped");
    }
}

// A recording that starts or ends without the menu (the disk is full, the
// host stops it) sets the rows as its status events tell.
TEST_F(MeetingPanels, RecordingRowsFollowTheStatusEventsOfEitherRecording)
{
    BecomeHost();
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    ClickMenuRow(menu, L"Local Record");
    WaitForEvents();
    // rows() gives the enabled state of the four rows as '1' or '0', in the order Local, Cloud,
    // Stop, Stop Cloud; after the local start it reads "0010", with only Stop enabled.
    auto rows = [&] {
        std::wstring enabled;
        for (const wchar_t* row : {L"Local Record", L"Cloud Record", L"Stop Record", L"Stop Cloud Record"})
            enabled += menu->GetRow(row)->IsEnabled() ? L'1' : L'0';
        return enabled;
    };
    ASSERT_EQ(rows(), L"0010");
    const struct {
        const wchar_t* event;
        const wchar_t* rows;  // Local, Cloud, Stop, Stop Cloud enabled
    } steps[] = {
        {L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":1}", L"1100"},
        {L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":0}", L"0001"},
        {L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":3}", L"0001"},
        {L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":1}", L"1100"},
        {L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":0}", L"0010"},
    };
    // Each step acts on the rows the previous step left: status 1 on either recording gives
    // "1100", cloud statuses 0 and 3 give "0001" with only Stop Cloud enabled, and local status 0
    // returns to "0010".
    for (const auto& step : steps) {
        SCOPED_TRACE(talvero::test::Utf8(step.event));
        ASSERT_EQ(SimInject(step.event), 0u);
        WaitForEvents();
        EXPECT_EQ(rows(), step.rows);
    }
}

// As a guest, without BecomeHost, both starts are refused with a box; the cloud refusal keeps the
// menu open, and the local refusal leaves its row enabled and never calls StartLocal.
TEST_F(MeetingPanels, CloudRecordingRefusedForAGuestAndAFailedStartChangesNoRow)
{
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    boxes.Clear();
    ClickMenuRow(menu, L"Cloud Record");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"you can not start could recording");
    // The cloud refusal box carries a different caption from the one the recording manager's boxes
    // use.
    EXPECT_EQ(boxes.Boxes()[0].caption, L"winsdk demo");
    EXPECT_TRUE(IsWindowVisible(menu->GetHWND()));
    ClickMenuRow(menu, L"Local Record");
    EXPECT_EQ(LastBoxText(), L"you can not start local recording, please apply to the host");
    EXPECT_TRUE(menu->GetRow(L"Local Record")->IsEnabled());
    EXPECT_TRUE(CallsStartingWith(L"StartLocal(").empty());
}

// The recording controller's events as the recording manager shows them.
TEST_F(MeetingPanels, RecordingEventsShowTheirBoxesAndAnUnknownStatusNone)
{
    // Each event is injected on its own with the boxes cleared first; an empty list means the
    // event shows no box, as for local status 9 and cloud status 1.
    const struct {
        const wchar_t* event;
        std::vector<std::wstring> boxes;
    } cases[] = {
        {L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":2}", {L"recording diskfull"}},
        {L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":9}", {}},
        {L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":1}", {}},
        {L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":4}", {L"recording connecting"}},
        {L"{\"event\":\"conversionDone\",\"success\":false,\"result\":3,\"path\":\"x\"}", {L"iResult=3"}},
        {L"{\"event\":\"recordPermission\",\"granted\":true}", {L"you can record now."}},
        {L"{\"event\":\"recordPermission\",\"granted\":false}", {L"you can not record now."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(talvero::test::Utf8(c.event));
        boxes.Clear();
        ASSERT_EQ(SimInject(c.event), 0u);
        WaitForEvents();
        std::vector<std::wstring> texts;
        for (const auto& box : boxes.Boxes()) {
            texts.push_back(box.text);
            // Every box the recording manager shows here carries the same caption.
            EXPECT_EQ(box.caption, L"鹭汀·云会议");
        }
        EXPECT_EQ(texts, c.boxes);
    }
}

// The layout of a local recording: the first offered of the fixed order, at most five videos.
TEST_F(MeetingPanels, RecordingLayoutTakesTheFirstOfferedLayoutAndFiveVideosAtMost)
{
    // From this offer the handler must pick layout 4 and not 2, make 9 the main video, and use the
    // active source.
    ASSERT_EQ(SimInject(L"{\"event\":\"recordingLayout\",\"layouts\":6,\"videoSources\":[1,2,3,4,5,6,7],"
                        L"\"mainVideoCandidates\":[9],\"share\":false,\"active\":true}"),
              0u);
    WaitForEvents();
    EXPECT_EQ(CallsStartingWith(L"RecordingLayout.SelectLayout(layout=4)").size(), 1u);
    EXPECT_TRUE(CallsStartingWith(L"RecordingLayout.SelectLayout(layout=2)").empty());
    EXPECT_EQ(CallsStartingWith(L"RecordingLayout.SetMainVideoSource(userId=9)").size(), 1u);
    // Seven sources are offered, but only five are added.
    EXPECT_EQ(CallsStartingWith(L"RecordingLayout.AddVideoSource").size(), 5u);
    EXPECT_EQ(CallsStartingWith(L"RecordingLayout.UseActiveSource").size(), 1u);
}

}  // namespace
