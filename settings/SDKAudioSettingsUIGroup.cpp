/*
 * The Audio page of the settings window shows and writes the SDK's audio settings through its
 * workflow, lists speakers and microphones, and runs the speaker and microphone tests. Test
 * progress is shown by moving buttons onto one another's places. Two CFlagBoxes drive three plain
 * flags and three raw-input flags, and the raw-input flags are shown only while original
 * microphone input is on. Notifications arrive through HandlePageNotification. Once FillControls
 * has made the page the workflow's UI event handler, workflow events arrive through the Show and
 * Reload methods, until ReleasePage clears that handler.
 */
#include "settings/SDKAudioSettingsUIGroup.h"

#include "sdk/MeetingOptionChoices.h"
#include "settings/DeviceCombo.h"

using namespace ZOVIDER;
using WorkFlow = CSDKAudioSettingsWorkFlow;

CSDKAudioSettingsUIGroup::CSDKAudioSettingsUIGroup()
    : CSettingsPageGroup(L"panel_Audio_Settings", L"text_audio_unavailable"),
      plainBoxes_(workflow_,
                  {
                      {L"chk_hold_Space_key_to_speak", &WorkFlow::IsHoldSpaceKeyToSpeakOn,
                       &WorkFlow::EnableHoldSpaceKeyToSpeak},
                      {L"chk_mute_mic_when_join_voip", &WorkFlow::IsAlwaysMuteMicOnVoipJoinOn,
                       &WorkFlow::EnableAlwaysMuteMicOnVoipJoin},
                      {L"chk_suppress_audio_notify", &WorkFlow::IsPromptOnOtherAudioJoinOn,
                       &WorkFlow::EnablePromptOnOtherAudioJoin},
                  }),
      rawInputBoxes_(
          workflow_,
          {
              {L"chk_echo_cancellation", &WorkFlow::IsEchoCancellationOn, &WorkFlow::EnableEchoCancellation},
              {L"chk_music_mode", &WorkFlow::IsHighFidelityMusicModeOn, &WorkFlow::EnableHighFidelityMusicMode},
              {L"chk_stereo_audio", &WorkFlow::IsStereoAudioOn, &WorkFlow::EnableStereoAudio},
          })
{
}

void CSDKAudioSettingsUIGroup::LookUpControls(DuiLib::WindowUiManager& manager)
{
    plainBoxes_.LookUp(manager);
    rawInputBoxes_.LookUp(manager);
    chk_auto_join_audio_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_auto_join_audio");
    chk_auto_adjust_mic_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_auto_adjust_mic");
    chk_mic_original_input_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_mic_original_input");
    combo_test_speaker_ = manager.FindControlOf<DuiLib::CComboUI>(L"combo_test_speaker");
    combo_test_mic_ = manager.FindControlOf<DuiLib::CComboUI>(L"combo_test_mic");
    btn_test_speaker_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_test_speaker");
    btn_stop_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_stop");
    btn_test_mic_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_test_mic");
    btn_recording_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_recording");
    btn_playing_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_playing");
    slider_speaker_volume_ = manager.FindControlOf<DuiLib::CSliderUI>(L"slider_speaker_volume");
    slider_mic_volume_ = manager.FindControlOf<DuiLib::CSliderUI>(L"slider_mic_volume");
    progress_speaker_output_level_ = manager.FindControlOf<DuiLib::CProgressUI>(L"progress_speaker_output_level");
    progress_mic_input_level_ = manager.FindControlOf<DuiLib::CProgressUI>(L"progress_mic_input_level");
}

std::vector<DuiLib::CControlUI*> CSDKAudioSettingsUIGroup::PageControls() const
{
    // The two level bars are not part of this list.
    std::vector<DuiLib::CControlUI*> controls = {
        chk_auto_join_audio_,
        chk_auto_adjust_mic_,
        chk_mic_original_input_,
        combo_test_speaker_,
        combo_test_mic_,
        btn_test_speaker_,
        btn_stop_,
        btn_test_mic_,
        btn_recording_,
        btn_playing_,
        slider_speaker_volume_,
        slider_mic_volume_,
    };
    plainBoxes_.AppendControls(controls);
    rawInputBoxes_.AppendControls(controls);
    return controls;
}

const wchar_t* CSDKAudioSettingsUIGroup::UnavailableText() const
{
    return IsEnglish(Language()) ? L"The SDK offers no audio settings now: this page can neither show nor change them."
                                 : L"SDK 目前不提供音频设置：本页无法显示或更改这些设置。";
}

void CSDKAudioSettingsUIGroup::FillControls()
{
    RefreshPage();
    // Only on an available page are the test buttons disabled and this notice shown.
    if (IsAvailable() && !workflow_.HasDeviceTest()) {
        for (DuiLib::CControlUI* button : {btn_test_speaker_, btn_stop_, btn_test_mic_, btn_recording_, btn_playing_}) {
            if (button)
                button->SetEnabled(false);
        }
        ShowNotice(IsEnglish(Language())
                       ? L"The SDK offers no device test now: the speaker and the microphone cannot be tested."
                       : L"SDK 目前不提供设备测试：无法测试扬声器和麦克风。");
    }
    // Set after the controls are filled, so events from the workflow meet a filled page.
    workflow_.SetUIEvent(this);
}

void CSDKAudioSettingsUIGroup::RestoreValues()
{
    // The lists are filled without "itemselect": a refused choice of a device is not made again.
    RefreshPage();
    // Passing false rebuilds the lists without itemselect, so HandlePageNotification neither stops
    // tests nor selects the device again.
    FillSpeakerList(false);
    FillMicList(false);
}

void CSDKAudioSettingsUIGroup::ShowVolume(DuiLib::CSliderUI* slider, float volume)
{
    // The slider's own minimum and maximum bound the value.
    if (slider)
        slider->SetValue(SliderValueOfVolume(volume, slider->GetMinValue(), slider->GetMaxValue()));
}

void CSDKAudioSettingsUIGroup::RefreshPage()
{
    ShowVolume(slider_speaker_volume_, workflow_.GetSpeakerVolume());
    ShowVolume(slider_mic_volume_, workflow_.GetMicVolume());
    SetChecked(chk_auto_join_audio_, workflow_.IsAutoJoinAudioOn());
    SetChecked(chk_mic_original_input_, workflow_.IsMicOriginalInputOn());
    plainBoxes_.Refresh();
    // The raw-input boxes are shown or hidden by the original-input state read just above, then
    // filled.
    rawInputBoxes_.ShowBoxes(workflow_.IsMicOriginalInputOn());
    rawInputBoxes_.Refresh();
    const bool autoAdjust = workflow_.IsAutoAdjustMicOn();
    SetChecked(chk_auto_adjust_mic_, autoAdjust);
    // The slider stays enabled only while the SDK does not adjust the microphone and the page is
    // available.
    if (slider_mic_volume_)
        slider_mic_volume_->SetEnabled(!autoAdjust && IsAvailable());
}

void CSDKAudioSettingsUIGroup::OnShowPage()
{
    // Called with the default notify, unlike RestoreValues, which passes false.
    FillSpeakerList();
    FillMicList();
}

void CSDKAudioSettingsUIGroup::ReleasePage()
{
    // The page stops being the UI event handler before the tests stop; the workflow lets go of its
    // events last.
    workflow_.SetUIEvent(nullptr);
    StopAudioTests();
    workflow_.ReleaseEvents();
}

void CSDKAudioSettingsUIGroup::FillSpeakerList(bool notify)
{
    if (!combo_test_speaker_)
        return;
    // The list is kept because SelectedDevice later maps the combo's index back into it, so the
    // combo and this list must come from the same fill.
    speakers_ = workflow_.GetSpeakerList();
    // A result of -1 (no list, or no item added) leaves the combo without a selection.
    if (const int selected = FillDeviceCombo(*combo_test_speaker_, speakers_); selected >= 0)
        combo_test_speaker_->SelectItem(selected, notify, notify);
}

void CSDKAudioSettingsUIGroup::FillMicList(bool notify)
{
    if (!combo_test_mic_)
        return;
    mics_ = workflow_.GetMicList();
    if (const int selected = FillDeviceCombo(*combo_test_mic_, mics_); selected >= 0)
        combo_test_mic_->SelectItem(selected, notify, notify);
}

const wchar_t* CSDKAudioSettingsUIGroup::SelectSpeaker()
{
    IDeviceInfo* device = SelectedDevice(combo_test_speaker_, speakers_);
    // The device must be accepted by the SDK before its id is handed on; otherwise null is
    // answered.
    if (!device || !Accepted(workflow_.SelectSpeaker(device->GetDeviceId(), device->GetDeviceName())))
        return nullptr;
    return device->GetDeviceId();
}

const wchar_t* CSDKAudioSettingsUIGroup::SelectMic()
{
    IDeviceInfo* device = SelectedDevice(combo_test_mic_, mics_);
    if (!device || !Accepted(workflow_.SelectMic(device->GetDeviceId(), device->GetDeviceName())))
        return nullptr;
    return device->GetDeviceId();
}

void CSDKAudioSettingsUIGroup::StopAudioTests()
{
    // Both tests are stopped, each with its buttons reset, so the row shows no test whatever was
    // running.
    workflow_.StopSpeakerTest();
    UpdateTestButtons(AudioTestButtonState_SpeakerTestStopped);
    workflow_.StopMicTest();
    UpdateTestButtons(AudioTestButtonState_MicTestStopped);
}

namespace {

// The button shown takes the place of the one it replaces.
void MoveOnto(DuiLib::CControlUI* from, DuiLib::CControlUI* to)
{
    // The shown button takes the hidden one's position, so a pair shares one place in the layout.
    const RECT place = from->GetPos();
    from->SetVisible(false);
    to->SetPos(place, true);
    to->SetVisible(true);
}

}  // namespace

void CSDKAudioSettingsUIGroup::UpdateTestButtons(int state)
{
    switch (state) {
    case AudioTestButtonState_SpeakerTestStarted:
        if (btn_test_speaker_ && btn_stop_)
            MoveOnto(btn_test_speaker_, btn_stop_);
        break;
    case AudioTestButtonState_SpeakerTestStopped:
        // Only while Stop is showing; otherwise nothing moves.
        if (btn_test_speaker_ && btn_stop_ && btn_stop_->IsOwnVisible())
            MoveOnto(btn_stop_, btn_test_speaker_);
        break;
    case AudioTestButtonState_MicRecording:
        // The microphone test moves from Test Mic to Recording, and then from Recording to
        // Playing. Each step starts only from the button of the step before.
        if (btn_recording_ && btn_test_mic_ && btn_test_mic_->IsOwnVisible())
            MoveOnto(btn_test_mic_, btn_recording_);
        break;
    case AudioTestButtonState_MicPlayback:
        if (btn_playing_ && btn_recording_ && btn_recording_->IsOwnVisible())
            MoveOnto(btn_recording_, btn_playing_);
        break;
    case AudioTestButtonState_MicTestStopped:
        if (!btn_test_mic_)
            break;
        // Whichever of Playing or Recording is shown gives its place back to Test Mic, with
        // Playing checked first; with neither, nothing moves.
        if (btn_playing_ && btn_playing_->IsOwnVisible())
            MoveOnto(btn_playing_, btn_test_mic_);
        else if (btn_recording_ && btn_recording_->IsOwnVisible())
            MoveOnto(btn_recording_, btn_test_mic_);
        break;
    default:
        break;
    }
    // A test that ended leaves no level behind.
    if (!TestRunning())
        ShowLevels(0, 0);
}

bool CSDKAudioSettingsUIGroup::TestRunning() const
{
    // A test runs while Stop is shown, or while Test Mic is hidden because Recording or Playing
    // has taken its place.
    return (btn_stop_ && btn_stop_->IsOwnVisible()) || (btn_test_mic_ && !btn_test_mic_->IsOwnVisible());
}

// The buttons show a test only once the SDK has started it.
void CSDKAudioSettingsUIGroup::TestSpeaker()
{
    // The two tests exclude each other, so the microphone test ends before the speaker test
    // starts.
    workflow_.StopMicTest();
    UpdateTestButtons(AudioTestButtonState_MicTestStopped);
    // A null speaker, when none could be selected, is passed to the SDK as it is.
    const wchar_t* speaker = SelectSpeaker();
    if (Succeeded(workflow_.StartSpeakerTest(speaker),
                  IsEnglish(Language()) ? L"The speaker test could not start" : L"无法开始测试扬声器"))
        UpdateTestButtons(AudioTestButtonState_SpeakerTestStarted);
}

void CSDKAudioSettingsUIGroup::TestMic()
{
    workflow_.StopSpeakerTest();
    UpdateTestButtons(AudioTestButtonState_SpeakerTestStopped);
    const wchar_t* mic = SelectMic();
    if (Succeeded(workflow_.StartMicTest(mic),
                  IsEnglish(Language()) ? L"The microphone test could not start" : L"无法开始测试麦克风"))
        UpdateTestButtons(AudioTestButtonState_MicRecording);
}

void CSDKAudioSettingsUIGroup::PlayRecording()
{
    // Reached from the Recording button or from status 2 of ShowTestStatus.
    if (Succeeded(workflow_.PlayMicRecording(), IsEnglish(Language())
                                                    ? L"The recording of the microphone could not be played"
                                                    : L"无法播放麦克风的录音"))
        UpdateTestButtons(AudioTestButtonState_MicPlayback);
}

void CSDKAudioSettingsUIGroup::HandlePageNotification(DuiLib::UiNotification& msg)
{
    // On an unavailable page no notification changes anything.
    if (!IsAvailable() || !msg.sender)
        return;
    if (msg.type == L"click") {
        OnClick(msg.sender);
    } else if (msg.type == L"valuechanged") {
        // The slider's whole value goes to the SDK as a float; for example, 40 becomes 40.0f.
        if (msg.sender == slider_speaker_volume_)
            Accepted(workflow_.SetSpeakerVolume(static_cast<float>(slider_speaker_volume_->GetValue())));
        else if (msg.sender == slider_mic_volume_)
            Accepted(workflow_.SetMicVolume(static_cast<float>(slider_mic_volume_->GetValue())));
    } else if (msg.type == L"itemselect") {
        if (msg.sender == combo_test_speaker_) {
            // A newly chosen device ends any test first, then is selected with the SDK.
            StopAudioTests();
            SelectSpeaker();
        } else if (msg.sender == combo_test_mic_) {
            StopAudioTests();
            SelectMic();
        }
    }
}

void CSDKAudioSettingsUIGroup::OnClick(DuiLib::CControlUI* sender)
{
    // The flag boxes are asked first; a sender not among them falls through to the buttons and the
    // remaining boxes.
    if (auto result = plainBoxes_.HandleClick(sender)) {
        Accepted(*result);
    } else if (auto rawResult = rawInputBoxes_.HandleClick(sender)) {
        Accepted(*rawResult);
    } else if (sender == btn_test_speaker_) {
        TestSpeaker();
    } else if (sender == btn_stop_) {
        workflow_.StopSpeakerTest();
        UpdateTestButtons(AudioTestButtonState_SpeakerTestStopped);
    } else if (sender == btn_test_mic_) {
        TestMic();
    } else if (sender == btn_recording_) {
        PlayRecording();
    } else if (sender == btn_playing_) {
        workflow_.StopMicTest();
        UpdateTestButtons(AudioTestButtonState_MicTestStopped);
    } else if (sender == chk_auto_join_audio_) {
        // StateAfterClick gives the state the box is about to take, not the one it shows now.
        const bool on = StateAfterClick(chk_auto_join_audio_);
        // The join steps set this option too: from now on they set the user's choice.
        if (Accepted(workflow_.EnableAutoJoinAudio(on)))
            UserMeetingOptionChoices().autoJoinAudio = on;
    } else if (sender == chk_auto_adjust_mic_) {
        OnAutoAdjustMicClicked();
    } else if (sender == chk_mic_original_input_) {
        OnMicOriginalInputClicked();
    }
}

void CSDKAudioSettingsUIGroup::OnAutoAdjustMicClicked()
{
    if (!slider_mic_volume_)
        return;
    const bool on = StateAfterClick(chk_auto_adjust_mic_);
    // The slider follows the clicked state before the SDK's answer is known.
    slider_mic_volume_->SetEnabled(!on);
    Accepted(workflow_.EnableAutoAdjustMic(on));
}

void CSDKAudioSettingsUIGroup::OnMicOriginalInputClicked()
{
    const bool on = StateAfterClick(chk_mic_original_input_);
    // When the SDK refuses, the raw-input boxes keep their visibility.
    if (!Accepted(workflow_.EnableMicOriginalInput(on)))
        return;
    // The enhancements the raw input turns off are offered with it.
    rawInputBoxes_.ShowBoxes(on);
    // Filled only when shown; hidden boxes are left as they were.
    if (on)
        rawInputBoxes_.Refresh();
}

void CSDKAudioSettingsUIGroup::ShowLevels(unsigned int micLevel, unsigned int speakerLevel)
{
    // A level the SDK sent before the test ended arrives after it.
    if (!TestRunning())
        micLevel = speakerLevel = 0;
    // Levels of 0 empty both bars, as UpdateTestButtons asks for when no test runs.
    if (progress_mic_input_level_)
        progress_mic_input_level_->SetValue(micLevel);
    if (progress_speaker_output_level_)
        progress_speaker_output_level_->SetValue(speakerLevel);
}

void CSDKAudioSettingsUIGroup::ShowNoDevice(bool isMicrophone)
{
    // Without the device there is no test: the row says so before the message does.
    UpdateTestButtons(isMicrophone ? AudioTestButtonState_MicTestStopped : AudioTestButtonState_SpeakerTestStopped);
    // The message needs the window; without it only the buttons are reset.
    if (window_)
        window_->ShowErrorMessage(IsEnglish(Language()) ? (isMicrophone ? L"No mic is found!" : L"No speaker is found!")
                                                        : (isMicrophone ? L"未找到麦克风！" : L"未找到扬声器！"));
}

void CSDKAudioSettingsUIGroup::ShowTestStatus(int status, bool& handled)
{
    switch (status) {
    // Status 0 resets the microphone row only while Test Mic is hidden; 1 shows a message; 2
    // starts playback.
    case 0:
        // Without the Test Mic button, the call returns before handled is set, so handled keeps
        // its value.
        if (!btn_test_mic_)
            return;
        if (!btn_test_mic_->IsOwnVisible())
            UpdateTestButtons(AudioTestButtonState_MicTestStopped);
        break;
    case 1:
        if (window_)
            window_->ShowErrorMessage(IsEnglish(Language()) ? L"Now you can play the recorded sound! or stop testing!"
                                                            : L"现在可以播放录下的声音，或停止测试。");
        break;
    case 2:
        PlayRecording();
        break;
    default:
        break;
    }
    // Any other status, unknown ones included, still counts as handled.
    handled = true;
}

void CSDKAudioSettingsUIGroup::ReloadVolumes()
{
    // Only the sliders are reloaded; the other controls keep what the page shows.
    ShowVolume(slider_speaker_volume_, workflow_.GetSpeakerVolume());
    ShowVolume(slider_mic_volume_, workflow_.GetMicVolume());
}

void CSDKAudioSettingsUIGroup::ReloadMicList(IList<IDeviceInfo*>*)
{
    // The list the event carries is not used: the test ends and the list is asked for afresh,
    // which replaces the kept list and the combo.
    workflow_.StopMicTest();
    UpdateTestButtons(AudioTestButtonState_MicTestStopped);
    FillMicList();
}

void CSDKAudioSettingsUIGroup::ReloadSpeakerList(IList<IDeviceInfo*>*)
{
    workflow_.StopSpeakerTest();
    UpdateTestButtons(AudioTestButtonState_SpeakerTestStopped);
    FillSpeakerList();
}
