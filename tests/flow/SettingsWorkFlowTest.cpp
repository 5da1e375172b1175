/*
 * Tests two pieces of the settings code against the simulated SDK. CSDKEventSinkHold sets an event
 * sink on a settings object and clears it again when it goes. The Virtual background workflow
 * forwards its device test's events to whatever page was set as its UI event. The sink tests read
 * the SDK's call log, while the Virtual background test injects camera lists and records what the
 * page heard.
 */
#include <windows.h>

#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "support/FlowFixture.h"
#include "settings/SDKVirtualBGSettingsUIGroup.h"
#include "sdk/SDKEventSinkHold.h"
#include "settings/SettingsWorkFlow.h"
#include "support/PumpUntil.h"
#include "support/SimSettle.h"

using namespace flowtest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

using SettingsWorkFlowTest = FlowTest;

// A sink that ignores every event; only its address is handed over.
class AudioListener : public IAudioSettingContextEvent {
public:
    void OnMicListChanged(IList<IDeviceInfo*>*) override {}
    void OnSpeakerListChanged(IList<IDeviceInfo*>*) override {}
    void OnDefaultMicChanged(const wchar_t*, const wchar_t*) override {}
    void OnDefaultSpeakerChanged(const wchar_t*, const wchar_t*) override {}
};

// Writes down what the Virtual background page hears.
class HeardDeviceTest : public CSDKVirtualBGUIEvent {
public:
    void ShowNoCamera() override { heard.push_back(L"ShowNoCamera"); }
    void ShowDeviceChanged() override { heard.push_back(L"ShowDeviceChanged"); }
    void ShowNoPreviewWindow() override { heard.push_back(L"ShowNoPreviewWindow"); }
    std::vector<std::wstring> heard;
};

}  // namespace

TEST_F(SettingsWorkFlowTest, AWorkflowThatGoesGivesItsPlaceAsEventHandlerBack)
{
    IAudioSettingContext* audio = sdk.GetSettingService()->GetAudioSettings();
    ASSERT_NE(audio, nullptr);
    AudioListener listener;
    SimClearCallLog();
    {
        // Take sets the listener as the sink. Leaving the block clears it with a null sink, which
        // the log shows as the second call.
        CSDKEventSinkHold<IAudioSettingContext, IAudioSettingContextEvent> hold;
        EXPECT_EQ(hold.Take(audio, &listener), 0u);
        EXPECT_TRUE(hold.IsHeld());
    }
    EXPECT_EQ(Calls({L"AudioSettings.SetEventSink"}),
              (std::vector<std::wstring>{L"AudioSettings.SetEventSink(sink=object)",
                                         L"AudioSettings.SetEventSink(sink=null)"}));

    // Without the object nothing is held, and nothing is given back.
    SimClearCallLog();
    {
        CSDKEventSinkHold<IAudioSettingContext, IAudioSettingContextEvent> hold;
        // A null object is refused with SDKERR_HOST_OBJECT_MISSING, and no SetEventSink call is
        // made.
        EXPECT_EQ(hold.Take(nullptr, &listener), SDKERR_HOST_OBJECT_MISSING);
        EXPECT_FALSE(hold.IsHeld());
    }
    EXPECT_TRUE(Calls({L"AudioSettings.SetEventSink"}).empty());

    // An object that went first is forgotten: nothing is given back to it.
    SimClearCallLog();
    {
        CSDKEventSinkHold<IAudioSettingContext, IAudioSettingContextEvent> hold;
        EXPECT_EQ(hold.Take(audio, &listener), 0u);
        // After Forget the destructor leaves the object alone, so only the sink set by Take
        // appears in the log.
        hold.Forget();
        EXPECT_FALSE(hold.IsHeld());
    }
    EXPECT_EQ(Calls({L"AudioSettings.SetEventSink"}),
              std::vector<std::wstring>{L"AudioSettings.SetEventSink(sink=object)"});
}

TEST_F(SettingsWorkFlowTest, TheVirtualBackgroundWorkflowPassesItsDeviceTestsEventsToThePage)
{
    // The settings group must be a CSDKVirtualBGUIEvent so it can serve as the workflow's page.
    static_assert(std::is_base_of_v<CSDKVirtualBGUIEvent, CSDKVirtualBGSettingsUIGroup>);
    CSDKVirtualBGSettingsWorkFlow workflow;
    ASSERT_TRUE(workflow.HasDeviceTest());
    HeardDeviceTest page;
    workflow.SetUIEvent(&page);

    // No window to preview in; then the camera previewed goes for another, then every camera goes.
    ASSERT_EQ(workflow.StartPreview(), 0u);
    // The preview starts with no window set, so the first thing heard is ShowNoPreviewWindow.
    ASSERT_TRUE(PumpUntil([&] { return !page.heard.empty(); }, 5000, "the missing preview window"));
    // The flows have no screen: a window of messages only is the window the preview is placed in.
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(workflow.SetPreviewWindow(window, RECT{0, 0, 320, 180}), 0u);
    ASSERT_EQ(workflow.StartPreview(), 0u);
    // A list with another camera selected gives ShowDeviceChanged, and the empty list after it
    // gives ShowNoCamera.
    ASSERT_EQ(SimInject(LR"({"event":"cameraList","devices":[{"id":"cam-other","name":"Other","selected":true}]})"),
              0u);
    ASSERT_EQ(SimInject(LR"({"event":"cameraList","devices":[]})"), 0u);
    PumpUntil([&] { return page.heard.size() == 3; }, 5000, "the camera changed, then gone");
    EXPECT_EQ(page.heard, (std::vector<std::wstring>{L"ShowNoPreviewWindow", L"ShowDeviceChanged", L"ShowNoCamera"}));

    // A page that went hears nothing more.
    workflow.SetUIEvent(nullptr);
    // With the page removed, the preview still starts. Pumping until the simulator settles gives
    // any event time to arrive before the count is checked.
    ASSERT_EQ(workflow.StartPreview(), 0u);
    PumpUntilSettled();
    EXPECT_EQ(page.heard.size(), 3u);
    DestroyWindow(window);
}
