// The customised meeting interface with 20 other participants already in the
// meeting and the gallery strip on: the time from meeting status 3 until the
// whole wall (active speaker, the strip's first page, toolbar) has painted,
// and the time of one page turn until it has painted. Prints medians of
// several runs; run by scripts/bench.
//   meeting_bench.exe wall <runs>

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <duilib/Toolkit.h>
#include <zovider/sim_control.h>

#include "app/SDKDemoAppEvent.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/CustomizedSdk.h"

using namespace ZOVIDER;

namespace {

using Clock = std::chrono::steady_clock;

// The scenario's other participants; StripFull waits for kOthers + 1 users, since the own user is
// counted too.
constexpr int kOthers = 20;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Takes the vector by value, so sorting leaves the caller's samples unchanged. For an even count
// it returns the upper of the two middle values: {1, 2, 3, 4} gives 3. An empty vector gives 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Covers the whole process over all runs, the warm-up run included, since the peak is never reset;
// a failed query leaves it at 0 because counters starts zeroed.
double PeakWorkingSetMb()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Builds the simulation's JSON: one meeting numbered as in RunOnce's join request, with kOthers
// participants named Guest 1 to Guest 20, each present from the start with video on.
std::wstring Scenario()
{
    std::wstring participants;
    for (int i = 1; i <= kOthers; ++i)
        participants += std::wstring(i > 1 ? L"," : L"") + L"{\"name\":\"Guest " + std::to_wstring(i) +
                        L"\",\"present\":true,\"videoOn\":true}";
    return L"{\"appKey\":\"key\",\"appSecret\":\"secret\",\"meetings\":[{\"number\":222333444,\"topic\":\"Crowd\","
           L"\"participants\":[" +
           participants + L"]}]}";
}

// The application object as far as the in-meeting manager asks it.
class BenchApp : public CSDKDemoAppEvent {
public:
    void BackToLoginUI(int) override {}
    void ExitApp() override {}
    void ShowLoggedInUI(LoggedInMode) override {}
    void OnLoginFailed(int) override {}
    void BackToLoginPage() override {}
    void ShowSettingsUI(int) override {}
    void ShowScheduleMeetingUI() override {}
    void ShowJoinMeetingUI() override {}
    void ToggleChatWindow() override {}
    void ToggleShare() override {}
    void ToggleGalleryStrip() override {}
    void ToggleParticipantsWindow() override {}
    void CloseScheduleMeetingUI(bool) override {}
    void InitCustomizedInMeetingUI() override {}
    void RaiseMeetingWindow() override {}
    void ShowMoreMenu(int, int) override {}
    void ToggleCameraControlWindow() override {}
    void SwitchUI(AppUIState) override {}
    bool IsLaunchedByUrl() override { return false; }
    LaunchMode GetLaunchMode() override { return LaunchMode_Login; }
    std::string GetLaunchMeetingNumber() override { return {}; }
    std::string GetLaunchPassword() override { return {}; }
    std::string GetLaunchUserName() override { return {}; }
    bool IsSDKReady() override { return true; }
    void SetSDKReady(bool) override {}
    void JoinMeetingDirectly(std::wstring, std::wstring) override {}
    bool SetLanguageID(std::wstring) override { return true; }
    UILanguage GetLanguageID() override { return UILanguage_English; }
    std::wstring GetLanguageFilePath() override { return {}; }
    void QuitAtSessionEnd() override {}
};

// Notes when status 3 arrives; the strip is turned on while connecting, so
// the meeting comes up with it.
class BenchManager : public CCustomizeInMeetingUIMgr {
public:
    // For status 3 the time is taken before the base handler runs, so the handler's own work
    // counts. inMeeting is set only after it returns, so StripFull cannot pass while the base
    // handler is still setting up.
    void HandleMeetingStatus(unsigned int status, int result) override
    {
        if (status == MEETING_STATUS_IN_MEETING)
            inMeetingAt = Clock::now();
        CCustomizeInMeetingUIMgr::HandleMeetingStatus(status, result);
        // Checking IsGalleryStripShown first keeps a repeated connecting status from toggling the
        // strip off again.
        if (status == MEETING_STATUS_CONNECTING && !IsGalleryStripShown())
            ToggleGalleryStrip();
        if (status == MEETING_STATUS_IN_MEETING)
            inMeeting = true;
    }
    Clock::time_point inMeetingAt;
    bool inMeeting = false;
};

// Runs the loop until done() holds and nothing is left to deliver or paint.
bool PumpUntilSettled(bool (*done)(void*), void* context, DWORD timeoutMs)
{
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    MSG msg;
    while (GetTickCount64() < until) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Settled means the condition holds, the simulation has no event queued and the thread's
        // queue has no new input. Each pass dispatches all messages first, so a message posted
        // meanwhile keeps the loop going.
        if (done(context) && SimPendingEvents() == 0 && HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0)
            return true;
        // Sleeps at most 1 ms or until input arrives, so the loop neither spins nor lags; the
        // function returns false once the timeout passes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    return false;
}

// Done when the meeting is in, the user list holds all 21 users and every slot of the strip's
// current page renders a user; a slot whose rendered user is 0 counts as not yet filled.
bool StripFull(void* context)
{
    auto* manager = static_cast<BenchManager*>(context);
    CCustomizeUIVideoMgr* wall = manager->GetVideoMgr();
    if (!manager->inMeeting || !wall || wall->GetPerPage() < 1 || !manager->GetUserList() ||
        manager->GetUserList()->GetCount() != kOthers + 1)
        return false;
    for (int slot = 0; slot < wall->GetPerPage(); ++slot) {
        INormalVideoRenderElement* element = wall->GetStripElement(slot);
        if (!element || element->GetRenderedUser() == 0)
            return false;
    }
    return true;
}

// Used after the page turn, where only the message queue and the simulation need to drain.
bool Always(void*)
{
    return true;
}

// Everything the meeting window shows painted now.
void PaintAll(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

struct Sample {
    double wallMs = -1;
    double pageMs = -1;
};

// A sample left at -1 marks a failed run: the scenario did not load, the SDK did not start, the
// join was refused or the strip did not fill within 10 seconds. pageMs then stays -1 as well.
Sample RunOnce()
{
    Sample sample;
    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    SimReset();
    if (SimLoadScenario(Scenario().c_str()) != 0)
        return sample;
    // A nonzero result counts as failure here. The lambda pumps the loop for up to 5 seconds until
    // the auth waiter holds a result.
    if (talvero::test::StartCustomizedSdk(sdk, L"https://meeting.talvero.example", [](talvero::test::AuthWaiter& auth) {
            return PumpUntilSettled(
                [](void* waiter) { return !static_cast<talvero::test::AuthWaiter*>(waiter)->results.empty(); }, &auth,
                5000);
        }))
        return sample;

    BenchApp app;
    {
        // The inner block destroys the manager before sdk.Cleanup and SimReset, so the next run
        // starts without it.
        auto manager = std::make_unique<BenchManager>();
        manager->AttachApp(&app);
        MeetingJoinRequest request{};
        request.userType = USER_TYPE_WITHOUT_LOGIN;
        request.meetingNumber = 222333444;
        request.userName = L"Ann";
        if (sdk.GetMeetingService()->Join(request) == 0 && PumpUntilSettled(StripFull, manager.get(), 10000)) {
            // Forces pending paints before the time is taken, so the measurement ends with the
            // wall painted and not only laid out.
            PaintAll(manager->GetOwnerWindow());
            sample.wallMs = Ms(manager->inMeetingAt, Clock::now());
            const Clock::time_point turn = Clock::now();
            // The page turn is timed from just before this call, through draining the queues, to a
            // forced paint.
            manager->TurnGalleryPage(1);
            PumpUntilSettled(Always, nullptr, 5000);
            PaintAll(manager->GetOwnerWindow());
            sample.pageMs = Ms(turn, Clock::now());
        }
    }
    sdk.Cleanup();
    SimReset();
    return sample;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::string(argv[1]) != "wall") {
        std::fprintf(stderr, "usage: meeting_bench.exe wall <runs>\n");
        return 2;
    }
    // Runs default to 5; a zero, negative or non-numeric count becomes 1.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    DuiLib::WindowUiManager::SetInstance(GetModuleHandleW(nullptr));
    std::vector<double> wall, page;
    // Its sample is discarded, so one-time costs do not enter the medians.
    RunOnce();  // the first meeting window of the process registers classes and loads images
    for (int i = 0; i < runs; ++i) {
        const Sample sample = RunOnce();
        // A single failed run stops the benchmark with exit code 1, and no medians are printed.
        if (sample.wallMs < 0) {
            std::fprintf(stderr, "meeting_bench: the wall did not come up\n");
            return 1;
        }
        wall.push_back(sample.wallMs);
        page.push_back(sample.pageMs);
    }
    std::printf("wall participants=%d runs=%d status3_to_wall_ms=%.2f page_turn_ms=%.2f peak_working_set_mb=%.1f\n",
                kOthers + 1, runs, Median(wall), Median(page), PeakWorkingSetMb());
    return 0;
}
