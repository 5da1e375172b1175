/*
 * Builds each test's meeting over a freshly reset simulated SDK. SetUp loads the scenario, runs
 * the test's early switches, starts the SDK and subscribes the status log. That log, the
 * application object and the manager hold pointers to one another. TearDown unhooks those pointers
 * before freeing the manager, then ends the subscription and cleans up the SDK. Joins and waits
 * pump messages until enough statuses are counted.
 */
#include "InMeetingHarness.h"

#include <algorithm>
#include <string>

#include <zovider/sim_control.h>

#include "resources/ResourceIds.h"
#include "support/PumpUntil.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using talvero::test::PumpUntil;

namespace inmeetingtest {

void StatusLog::OnMeetingStatusChanged(MeetingStatusCode status, int)
{
    heard.push_back(status);
    // On re-prepare the manager's in-meeting UI is reset and the application attached again, as
    // the join flows do. This is skipped while the test has no manager.
    if (status == MEETING_STATUS_REPREPARE_UI && manager) {
        manager->ResetInMeetingUI();
        manager->AttachApp(app);
    }
    if (then)
        then(status);
}

size_t StatusLog::Heard(unsigned int status) const
{
    return static_cast<size_t>(std::count(heard.begin(), heard.end(), status));
}

std::vector<HWND> MeetingWindows()
{
    talvero::test::WindowQuery query;
    query.className = kMeetingWindowClass;
    query.processId = GetCurrentProcessId();
    return talvero::test::FindTopLevelWindows(query);
}

void InMeetingTest::SetUp()
{
    DuiLib::WindowUiManager::SetInstance(GetModuleHandleW(nullptr));
    SimReset();
    ASSERT_NE(options_.scenario, nullptr);
    ASSERT_EQ(SimLoadScenario(options_.scenario), 0u) << talvero::test::Utf8(SimScenarioError());
    BeforeInit();
    ASSERT_TRUE(InitCustomizedSdk());
    // A test that sets up again starts its log afresh.
    statuses.heard.clear();
    statusesEvents_ = sdk.Subscribe<IMeetingServiceEvent>(&statuses);
    statuses.app = &app;
    if (options_.manager)
        UseManager();
}

void InMeetingTest::TearDown()
{
    // The pointers are cleared first, so the status log and the application object can no longer
    // reach the manager once it is freed.
    statuses.manager = nullptr;
    app.manager = nullptr;
    manager.reset();
    statusesEvents_.Reset();
    sdk.Cleanup();
    SimReset();
}

void InMeetingTest::UseManager(std::unique_ptr<CCustomizeInMeetingUIMgr> made)
{
    manager = std::move(made);
    manager->AttachApp(&app);
    app.manager = statuses.manager = manager.get();
}

void InMeetingTest::Join(UINT64 number)
{
    MeetingJoinRequest request{};
    request.userType = USER_TYPE_WITHOUT_LOGIN;
    request.meetingNumber = number;
    request.userName = L"Ann";
    ASSERT_EQ(sdk.GetMeetingService()->Join(request), 0u);
}

bool InMeetingTest::WaitForStatus(unsigned int status, size_t times)
{
    // The count runs from SetUp, not from this call, so waiting for a second meeting passes times
    // as 2. PumpUntil gives up after 5000 ms.
    return PumpUntil([&] { return Heard(status) >= times; }, 5000, "meeting status " + std::to_string(status));
}

void InMeetingTest::JoinAndWaitForTheMeeting(UINT64 number)
{
    // Reading the count before joining means an earlier meeting's arrival cannot satisfy the wait.
    const size_t before = Heard(MEETING_STATUS_IN_MEETING);
    ASSERT_NO_FATAL_FAILURE(Join(number));
    ASSERT_TRUE(WaitForStatus(MEETING_STATUS_IN_MEETING, before + 1));
}

DuiLib::CControlUI* InMeetingTest::ToolbarButton(const wchar_t* name)
{
    return Toolbar() ? Toolbar()->GetManager().FindControl(name) : nullptr;
}

void InMeetingTest::ClickToolbar(const wchar_t* name)
{
    ASSERT_NE(Toolbar(), nullptr);
    DuiLib::CControlUI* button = ToolbarButton(name);
    ASSERT_NE(button, nullptr) << talvero::test::Utf8(name);
    Notify(button);
}

}  // namespace inmeetingtest
