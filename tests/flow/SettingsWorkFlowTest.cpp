#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "FlowFixture.h"
#include "settings/SettingsWorkFlow.h"

using namespace flowtest;
using namespace ZOVIDER;

namespace {

using SettingsWorkFlowTest = FlowTest;

class AudioListener : public IAudioSettingContextEvent {
public:
    void OnMicListChanged(IList<IDeviceInfo*>*) override {}
    void OnSpeakerListChanged(IList<IDeviceInfo*>*) override {}
    void OnDefaultMicChanged(const wchar_t*, const wchar_t*) override {}
    void OnDefaultSpeakerChanged(const wchar_t*, const wchar_t*) override {}
};

}  // namespace

TEST_F(SettingsWorkFlowTest, AWorkflowThatGoesGivesItsPlaceAsEventHandlerBack)
{
    IAudioSettingContext* audio = sdk.GetSettingService()->GetAudioSettings();
    ASSERT_NE(audio, nullptr);
    AudioListener listener;
    SimClearCallLog();
    {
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
        EXPECT_EQ(hold.Take(nullptr, &listener), SDKERR_HOST_OBJECT_MISSING);
        EXPECT_FALSE(hold.IsHeld());
    }
    EXPECT_TRUE(Calls({L"AudioSettings.SetEventSink"}).empty());
}
