#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include <duilib/Toolkit.h>
#include <gtest/gtest.h>
#include <zovider/zovider_sdk.h>

#include "AppHarness.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/ToolbarBottom.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/MessageBoxWatcher.h"

// The customised meeting interface of one test, built in the test process over
// the simulated SDK in customised-UI mode: the SDK started with the test's
// scenario and authenticated, the in-meeting manager, an application object
// that hands the toolbar's panel requests on to it, and every meeting status
// written down. Each test starts from a fresh simulation.
namespace inmeetingtest {

// The meeting every scenario of these tests holds, hosted by Mia.
constexpr UINT64 kMeeting = 111222333;

// The application object as the toolbar reaches it: the panel requests go to
// the in-meeting manager.
class ForwardingApp : public FakeApp {
public:
    explicit ForwardingApp(UILanguage language = UILanguage_English) : FakeApp(language) {}
    void ToggleChatWindow() override { Forward(&CCustomizeInMeetingUIMgr::ToggleChatWindow); }
    void ToggleShare() override { Forward(&CCustomizeInMeetingUIMgr::ToggleShare); }
    void ToggleGalleryStrip() override { Forward(&CCustomizeInMeetingUIMgr::ToggleGalleryStrip); }
    void ToggleParticipantsWindow() override { Forward(&CCustomizeInMeetingUIMgr::ToggleParticipantsWindow); }
    void ToggleCameraControlWindow() override { Forward(&CCustomizeInMeetingUIMgr::ToggleCameraControlWindow); }
    void ShowMoreMenu(int x, int y) override
    {
        if (manager)
            manager->ShowMoreMenu(x, y);
    }

    CCustomizeInMeetingUIMgr* manager = nullptr;

private:
    void Forward(void (CCustomizeInMeetingUIMgr::*request)())
    {
        if (manager)
            (manager->*request)();
    }
};

// Every meeting status after the in-meeting manager heard it; on 5 it does
// what the join flows do (the manager is prepared again).
class StatusLog : public ZOVIDER::IMeetingServiceEvent {
public:
    void OnMeetingStatusChanged(ZOVIDER::MeetingStatusCode status, int) override;
    void OnStatisticsWarning(int) override {}
    void OnMeetingNotice(unsigned int, int, const wchar_t*) override {}
    void OnMeetingTopicChanged(const wchar_t*) override {}
    // How often the status came so far.
    size_t Heard(unsigned int status) const;

    std::vector<unsigned int> heard;
    CCustomizeInMeetingUIMgr* manager = nullptr;
    CSDKDemoAppEvent* app = nullptr;
    // Runs as each status arrives, before the next event: what a status left can be read there.
    std::function<void(unsigned int)> then;
};

// The windows of the meeting window's class in this process.
std::vector<HWND> MeetingWindows();

class InMeetingTest : public ::testing::Test {
protected:
    struct Options {
        // The simulation's scenario, with the tests' application key and secret.
        const wchar_t* scenario = nullptr;
        UILanguage language = UILanguage_English;
        // Made in SetUp; without it the test makes its own (UseManager) or uses the application's.
        bool manager = true;
    };
    explicit InMeetingTest(Options options) : app(options.language), options_(options) {}

    void SetUp() override;
    void TearDown() override;
    // Runs after the scenario is loaded and before the SDK starts, for
    // switches of the simulation that hold from the start.
    virtual void BeforeInit() {}

    // The manager the test goes on with, attached to the application object
    // and prepared again by the status log.
    void UseManager(std::unique_ptr<CCustomizeInMeetingUIMgr> made = std::make_unique<CCustomizeInMeetingUIMgr>());
    // Joins the meeting as the guest Ann.
    void Join(UINT64 number = kMeeting);
    // Pumps until the status has come times times in all.
    bool WaitForStatus(unsigned int status, size_t times = 1);
    // Joins and pumps until the meeting is on, once more than before.
    void JoinAndWaitForTheMeeting(UINT64 number = kMeeting);
    size_t Heard(unsigned int status) const { return statuses.Heard(status); }

    HWND MeetingWindow() const { return manager->GetOwnerWindow(); }
    CToolbarBottom* Toolbar() { return manager->GetToolbarMgr().GetToolbar(); }
    DuiLib::CControlUI* ToolbarButton(const wchar_t* name);
    // The toolbar button's click notification.
    void ClickToolbar(const wchar_t* name);

    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    talvero::test::MessageBoxWatcher boxes{IDOK};
    ForwardingApp app;
    StatusLog statuses;
    std::unique_ptr<CCustomizeInMeetingUIMgr> manager;

private:
    Options options_;
    PoolSubscription<ZOVIDER::IMeetingServiceEvent> statusesEvents_;
};

}  // namespace inmeetingtest
