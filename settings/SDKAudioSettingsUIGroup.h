#pragma once

#include "settings/FlagBoxes.h"
#include "settings/SDKAudioSettingsWorkFlow.h"
#include "settings/SettingsPageGroup.h"

// What the test buttons of the Audio page show (UpdateTestButtons).
enum AudioTestButtonState {
    AudioTestButtonState_SpeakerTestStarted = 0,
    AudioTestButtonState_SpeakerTestStopped = 1,
    AudioTestButtonState_MicRecording = 2,
    AudioTestButtonState_MicPlayback = 3,
    AudioTestButtonState_MicTestStopped = 4,
};

// The Audio page: the speaker and the microphone chosen from the SDK's
// devices and tested (a test sound; a recording played back) with their
// levels shown, both volumes, and nine options of audio. The buttons of a
// row show its test's state: "Test Speaker" or "Stop"; "Test Mic",
// "Recording" or "playing".
class CSDKAudioSettingsUIGroup : public CSettingsPageGroup, public CSDKAudioSettingsUIEvent {
public:
    CSDKAudioSettingsUIGroup();

    void HandlePageNotification(DuiLib::UiNotification& msg) override;
    void ReleasePage() override;
    void RestoreValues() override;
    // The volumes and options from the SDK.
    void RefreshPage();
    void UpdateTestButtons(int state);

    // CSDKAudioSettingsUIEvent
    void ShowLevels(unsigned int micLevel, unsigned int speakerLevel) override;
    void ShowNoDevice(bool isMicrophone) override;
    void ShowTestStatus(int status, bool& handled) override;
    void ReloadVolumes() override;
    void ReloadMicList(ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* mics) override;
    void ReloadSpeakerList(ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* speakers) override;

private:
    void LookUpControls(DuiLib::WindowUiManager& manager) override;
    bool HasSDKObject() const override { return workflow_.HasContext(); }
    std::vector<DuiLib::CControlUI*> PageControls() const override;
    const wchar_t* UnavailableText() const override;
    void FillControls() override;
    void OnShowPage() override;
    void OnHidePage() override { StopAudioTests(); }

    // notify: the combo's "itemselect" follows, which selects the device in the SDK.
    void FillSpeakerList(bool notify = true);
    void FillMicList(bool notify = true);
    // The device chosen in the combo, selected in the SDK: its id, or null
    // when there is none or the SDK refused it (a test then takes the SDK's choice).
    const wchar_t* SelectSpeaker();
    const wchar_t* SelectMic();
    void StopAudioTests();
    // Whether a row's buttons show a test under way.
    bool TestRunning() const;
    void TestSpeaker();
    void TestMic();
    void PlayRecording();
    void OnClick(DuiLib::CControlUI* sender);
    void OnAutoAdjustMicClicked();
    void OnMicOriginalInputClicked();
    void ShowVolume(DuiLib::CSliderUI* slider, float volume);

    ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* speakers_ = nullptr;
    ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* mics_ = nullptr;
    CSDKAudioSettingsWorkFlow workflow_;
    // The boxes that write their flag and do nothing else; the three that
    // depend on the raw input of the microphone are shown with it.
    CFlagBoxes<CSDKAudioSettingsWorkFlow> plainBoxes_;
    CFlagBoxes<CSDKAudioSettingsWorkFlow> rawInputBoxes_;
    DuiLib::CCheckBoxUI* chk_auto_join_audio_ = nullptr;
    DuiLib::CCheckBoxUI* chk_auto_adjust_mic_ = nullptr;
    DuiLib::CCheckBoxUI* chk_mic_original_input_ = nullptr;
    DuiLib::CComboUI* combo_test_speaker_ = nullptr;
    DuiLib::CComboUI* combo_test_mic_ = nullptr;
    DuiLib::CButtonUI* btn_test_speaker_ = nullptr;
    DuiLib::CButtonUI* btn_stop_ = nullptr;
    DuiLib::CButtonUI* btn_test_mic_ = nullptr;
    DuiLib::CButtonUI* btn_recording_ = nullptr;
    DuiLib::CButtonUI* btn_playing_ = nullptr;
    DuiLib::CSliderUI* slider_speaker_volume_ = nullptr;
    DuiLib::CSliderUI* slider_mic_volume_ = nullptr;
    DuiLib::CProgressUI* progress_speaker_output_level_ = nullptr;
    DuiLib::CProgressUI* progress_mic_input_level_ = nullptr;
};
