// The schedule window's workflow over the simulated pre-meeting service.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "support/FlowFixture.h"
#include "schedule/SDKSheduleMeetingUIWorkFlow.h"
#include "support/PumpUntil.h"

using namespace flowtest;
using namespace ZOVIDER;
using talvero::test::PumpUntil;

namespace {

// What the workflow hands on, as text.
class EventLog : public CSDKSheduleMeetingUIEvent {
public:
    // Writes "list", the result and each meeting number in the list's order. A null list gives
    // just the result.
    void HandleListMeetingResult(int result, IList<UINT64>* numbers) override
    {
        std::string text = "list " + std::to_string(result);
        for (int i = 0; numbers && i < numbers->GetCount(); ++i)
            text += " " + std::to_string(numbers->GetItem(i));
        events.push_back(text);
    }
    void HandleScheduleResult(int result, UINT64 number) override
    {
        events.push_back("schedule " + std::to_string(result) + " " + std::to_string(number));
    }
    void HandleDeleteResult(int result) override { events.push_back("delete " + std::to_string(result)); }
    // A null text is written as null, so a missing text can be told from an empty one.
    void HandleMeetingTextResult(int result, UINT64 number, const wchar_t* text) override
    {
        events.push_back("text " + std::to_string(result) + " " + std::to_string(number) + " " +
                         (text ? std::string(text, text + wcslen(text)) : "null"));
    }
    std::vector<std::string> events;
};

using ScheduleWorkflowTest = FlowTest;

// The result that each submit, delete and list call returns when the workflow has no pre-meeting
// service, as the first and last tests check.
constexpr SDKResult kMissing = static_cast<SDKResult>(7);

}  // namespace

TEST_F(ScheduleWorkflowTest, WithoutAPreMeetingServiceEveryCallSaysSoAndNothingListens)
{
    // Creating the pre-meeting service fails, so the workflow starts without one. It does not
    // listen, every call returns kMissing or null, and ReleaseItems has nothing to release.
    SimFailCall(L"CreatePreMeetingService", SDKERR_SERVICE_FAILED, -1);
    CSDKSheduleMeetingUIWorkFlow workflow;
    EXPECT_FALSE(workflow.InitWorkFlow());
    EXPECT_FALSE(workflow.IsListening());
    EXPECT_EQ(workflow.SubmitScheduleItem(), kMissing);
    EXPECT_EQ(workflow.SubmitEditItem(), kMissing);
    EXPECT_EQ(workflow.DeleteMeetingById(1), kMissing);
    EXPECT_EQ(workflow.RequestMeetingList(), kMissing);
    EXPECT_EQ(workflow.FindMeetingItem(kPersonalMeeting), nullptr);
    EXPECT_EQ(workflow.CreateEditItem(kPersonalMeeting), nullptr);
    EXPECT_EQ(workflow.RenewScheduleItem(), nullptr);
    EXPECT_FALSE(workflow.ReleaseItems());
    // Sets the call back to success before the test ends.
    SimFailCall(L"CreatePreMeetingService", SDKERR_SUCCESS, 0);
}

TEST_F(ScheduleWorkflowTest, ItsItemsComeAndGoThroughTheServiceAndItsEventsReachTheSinkUnchanged)
{
    SignIn();
    EventLog log;
    {
        // The workflow lives in this block, so its destructor has run before the final count of
        // items made and destroyed.
        CSDKSheduleMeetingUIWorkFlow workflow;
        ASSERT_NE(workflow.GetScheduleItem(), nullptr);
        EXPECT_TRUE(workflow.IsListening());
        // Renewing replaces the item made at construction. The balanced counts at the end show
        // that the replaced item is given back too.
        workflow.RenewScheduleItem();
        // Events before a sink is set are dropped.
        ASSERT_EQ(workflow.RequestMeetingList(), 0u);
        // Pumps until the simulator has no pending events, so the first list's result has been
        // delivered, and dropped, before the sink is set.
        PumpUntil([] { return SimPendingEvents() == 0; }, 5000, "the list");
        workflow.SetUIEvent(&log);
        ASSERT_EQ(workflow.RequestMeetingList(), 0u);
        // Injected events reach the sink in the order they were queued, between the list result
        // and the schedule result.
        ASSERT_EQ(SimInject(L"{\"event\":\"meetingText\",\"result\":1,\"meetingNumber\":7,\"text\":\"hi\"}"), 0u);
        ASSERT_EQ(SimInject(L"{\"event\":\"meetingText\",\"result\":0,\"text\":null}"), 0u);
        workflow.GetScheduleItem()->GetOptions()->SetTopic(L"Plan");
        ASSERT_EQ(workflow.SubmitScheduleItem(), 0u);
        // Nothing is delivered during the calls themselves; results arrive only when the message
        // loop is pumped.
        EXPECT_TRUE(log.events.empty()) << "events come after the call";
        PumpUntil([&] { return log.events.size() == 4; }, 5000, "four events");
        ASSERT_EQ(log.events.size(), 4u);
        EXPECT_EQ(log.events[0], "list 1 5550001111");
        EXPECT_EQ(log.events[1], "text 1 7 hi");
        EXPECT_EQ(log.events[2], "text 0 0 null");
        // The new meeting's number is read back from the schedule event text, after its fixed
        // prefix.
        const UINT64 number = std::stoull(log.events[3].substr(std::string("schedule 1 ").size()));
        EXPECT_EQ(log.events[3], "schedule 1 " + std::to_string(number));

        // One edit item at a time: the one before goes back first.
        ScheduleItem* first = workflow.CreateEditItem(number);
        ASSERT_NE(first, nullptr);
        SimClearCallLog();
        ScheduleItem* second = workflow.CreateEditItem(number);
        ASSERT_NE(second, nullptr);
        // Asking for a second edit item first destroys the one held, then creates the new one, in
        // that order.
        EXPECT_EQ(Calls({L"DestroyEditItem", L"CreateEditItem"}),
                  (std::vector<std::wstring>{L"DestroyEditItem(item=3)",
                                             L"CreateEditItem(meetingNumber=" + std::to_wstring(number) + L")"}));
        ASSERT_EQ(workflow.DeleteMeetingById(number), 0u);
        PumpUntil([&] { return log.events.size() == 5; }, 5000, "the delete");
        EXPECT_EQ(log.events.back(), "delete 1");

        // A second ReleaseItems still returns true but makes no Destroy call.
        EXPECT_TRUE(workflow.ReleaseItems());
        SimClearCallLog();
        EXPECT_TRUE(workflow.ReleaseItems());
        EXPECT_EQ(Calls({L"Destroy"}), std::vector<std::wstring>{}) << "nothing left to give back";
        // After the release the sink is detached too: the simulator drains the list result, but
        // the log stays at five.
        ASSERT_EQ(workflow.RequestMeetingList(), 0u);
        PumpUntil([] { return SimPendingEvents() == 0; }, 5000, "the list");
        EXPECT_EQ(log.events.size(), 5u) << "the sink went with the items";
    }
    // Every item the simulator made has been destroyed once the workflow is gone.
    EXPECT_EQ(SimScheduleItemCount(SIM_ITEMS_MADE), SimScheduleItemCount(SIM_ITEMS_DESTROYED));
}

TEST_F(ScheduleWorkflowTest, AFirstItemTheServiceRefusedLeavesTheWorkflowListening)
{
    SignIn();
    // CreateScheduleItem fails at construction, so the workflow has no item yet still listens.
    // RenewScheduleItem can then make one.
    SimFailCall(L"CreateScheduleItem", SDKERR_SERVICE_FAILED, 1);
    CSDKSheduleMeetingUIWorkFlow workflow;
    EXPECT_EQ(workflow.GetScheduleItem(), nullptr);
    EXPECT_TRUE(workflow.IsListening());
    EventLog log;
    workflow.SetUIEvent(&log);
    ASSERT_NE(workflow.RenewScheduleItem(), nullptr);
    workflow.GetScheduleItem()->GetOptions()->SetTopic(L"Plan");
    ASSERT_EQ(workflow.SubmitScheduleItem(), 0u);
    PumpUntil([&] { return !log.events.empty(); }, 5000, "the schedule result");
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(log.events[0].starts_with("schedule 1 "));
}

TEST_F(ScheduleWorkflowTest, ItemsOfAServiceTheSdksCleanUpDestroyedAreForgotten)
{
    SignIn();
    CSDKSheduleMeetingUIWorkFlow workflow;
    ASSERT_NE(workflow.GetScheduleItem(), nullptr);
    ASSERT_NE(workflow.CreateEditItem(kPersonalMeeting), nullptr);
    // Cleanup destroys the service and its items. The workflow forgets them, so submits return
    // kMissing, and ReleaseItems returns false without a Destroy call on objects already gone.
    ASSERT_EQ(sdk.Cleanup(), 0u);
    EXPECT_EQ(workflow.GetScheduleItem(), nullptr);
    EXPECT_EQ(workflow.GetEditItem(), nullptr);
    EXPECT_EQ(workflow.SubmitScheduleItem(), kMissing);
    EXPECT_EQ(workflow.SubmitEditItem(), kMissing);
    SimClearCallLog();
    EXPECT_FALSE(workflow.ReleaseItems());
    EXPECT_EQ(Calls({L"Destroy"}), std::vector<std::wstring>{});
}
