/*
 * Gives the Audio page one way into the SDK's audio setting context and its device test. The
 * constructor takes both objects' event handlers. Device lists, device choice, volumes and the
 * nine options are forwarded to the context, while the speaker and microphone tests are forwarded
 * to the device test. Events from either object are passed on to the page's
 * CSDKAudioSettingsUIEvent, if one is set. ReleaseEvents gives both handlers back before the
 * object itself is destroyed.
 */
#include "settings/SDKAudioSettingsWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

// Members are initialised in declaration order, so settingService_ is already set when context_ is
// read from it; a null service leaves context_ null and the constructor returns early.
CSDKAudioSettingsWorkFlow::CSDKAudioSettingsWorkFlow()
    : settingService_(SDKInterfaceWrap::GetInst().GetSettingService()),
      context_(settingService_ ? settingService_->GetAudioSettings() : nullptr)
{
    // A context that takes no handler would test without telling the levels: no test then.
    if (!context_ || contextEvents_.Take(context_, this) != SDKERR_SUCCESS)
        return;
    // A test whose events do not come would never end its recording: without
    // the handler taken there is no test.
    ITestAudioDeviceHelper* deviceTest = context_->GetTestAudioDeviceHelper();
    // deviceTest_ is set only when its handler was taken, so HasDeviceTest is false otherwise and
    // the five test calls below go to a null helper.
    if (testEvents_.Take(deviceTest, this) == SDKERR_SUCCESS)
        deviceTest_ = deviceTest;
}

IList<IDeviceInfo*>* CSDKAudioSettingsWorkFlow::GetMicList()
{
    // The list comes straight from the context; the page keeps the same pointer in mics_, and a
    // later list arrives through OnMicListChanged.
    return ForwardGet(context_, &IAudioSettingContext::GetMicList);
}

SDKResult CSDKAudioSettingsWorkFlow::SelectMic(const wchar_t* deviceId, const wchar_t* deviceName)
{
    return ForwardCall(context_, &IAudioSettingContext::SelectMic, deviceId, deviceName);
}

IList<IDeviceInfo*>* CSDKAudioSettingsWorkFlow::GetSpeakerList()
{
    return ForwardGet(context_, &IAudioSettingContext::GetSpeakerList);
}

SDKResult CSDKAudioSettingsWorkFlow::SelectSpeaker(const wchar_t* deviceId, const wchar_t* deviceName)
{
    return ForwardCall(context_, &IAudioSettingContext::SelectSpeaker, deviceId, deviceName);
}

SDKResult CSDKAudioSettingsWorkFlow::EnableAutoJoinAudio(bool on)
{
    return ForwardCall(context_, &IAudioSettingContext::EnableAutoJoinAudio, on);
}

bool CSDKAudioSettingsWorkFlow::IsAutoJoinAudioOn()
{
    return ForwardGet(context_, &IAudioSettingContext::IsAutoJoinAudioOn);
}

SDKResult CSDKAudioSettingsWorkFlow::EnableAutoAdjustMic(bool on)
{
    return ForwardCall(context_, &IAudioSettingContext::EnableAutoAdjustMic, on);
}

bool CSDKAudioSettingsWorkFlow::IsAutoAdjustMicOn()
{
    return ForwardGet(context_, &IAudioSettingContext::IsAutoAdjustMicOn);
}

SDKResult CSDKAudioSettingsWorkFlow::EnableStereoAudio(bool on)
{
    return ForwardCall(context_, &IAudioSettingContext::EnableStereoAudio, on);
}

bool CSDKAudioSettingsWorkFlow::IsStereoAudioOn()
{
    return ForwardGet(context_, &IAudioSettingContext::IsStereoAudioOn);
}

SDKResult CSDKAudioSettingsWorkFlow::EnableMicOriginalInput(bool on)
{
    return ForwardCall(context_, &IAudioSettingContext::EnableMicOriginalInput, on);
}

bool CSDKAudioSettingsWorkFlow::IsMicOriginalInputOn()
{
    return ForwardGet(context_, &IAudioSettingContext::IsMicOriginalInputOn);
}

SDKResult CSDKAudioSettingsWorkFlow::EnableHoldSpaceKeyToSpeak(bool on)
{
    return ForwardCall(context_, &IAudioSettingContext::EnableHoldSpaceKeyToSpeak, on);
}

bool CSDKAudioSettingsWorkFlow::IsHoldSpaceKeyToSpeakOn()
{
    return ForwardGet(context_, &IAudioSettingContext::IsHoldSpaceKeyToSpeakOn);
}

SDKResult CSDKAudioSettingsWorkFlow::EnableAlwaysMuteMicOnVoipJoin(bool on)
{
    return ForwardCall(context_, &IAudioSettingContext::EnableAlwaysMuteMicOnVoipJoin, on);
}

bool CSDKAudioSettingsWorkFlow::IsAlwaysMuteMicOnVoipJoinOn()
{
    return ForwardGet(context_, &IAudioSettingContext::IsAlwaysMuteMicOnVoipJoinOn);
}

SDKResult CSDKAudioSettingsWorkFlow::EnablePromptOnOtherAudioJoin(bool on)
{
    return ForwardCall(context_, &IAudioSettingContext::EnablePromptOnOtherAudioJoin, on);
}

bool CSDKAudioSettingsWorkFlow::IsPromptOnOtherAudioJoinOn()
{
    return ForwardGet(context_, &IAudioSettingContext::IsPromptOnOtherAudioJoinOn);
}

SDKResult CSDKAudioSettingsWorkFlow::SetMicVolume(float volume)
{
    return ForwardCall(context_, &IAudioSettingContext::SetMicVolume, volume);
}

float CSDKAudioSettingsWorkFlow::GetMicVolume()
{
    // ForwardFill starts from 0.0f and returns whatever the context writes into it, so the
    // header's 0 covers both an absent context and a call that fills nothing.
    return ForwardFill(context_, &IAudioSettingContext::GetMicVolume, 0.0f);
}

SDKResult CSDKAudioSettingsWorkFlow::SetSpeakerVolume(float volume)
{
    return ForwardCall(context_, &IAudioSettingContext::SetSpeakerVolume, volume);
}

float CSDKAudioSettingsWorkFlow::GetSpeakerVolume()
{
    return ForwardFill(context_, &IAudioSettingContext::GetSpeakerVolume, 0.0f);
}

SDKResult CSDKAudioSettingsWorkFlow::EnableEchoCancellation(bool on)
{
    return ForwardCall(context_, &IAudioSettingContext::EnableEchoCancellation, on);
}

bool CSDKAudioSettingsWorkFlow::IsEchoCancellationOn()
{
    return ForwardGet(context_, &IAudioSettingContext::IsEchoCancellationOn);
}

SDKResult CSDKAudioSettingsWorkFlow::EnableHighFidelityMusicMode(bool on)
{
    return ForwardCall(context_, &IAudioSettingContext::EnableHighFidelityMusicMode, on);
}

bool CSDKAudioSettingsWorkFlow::IsHighFidelityMusicModeOn()
{
    return ForwardGet(context_, &IAudioSettingContext::IsHighFidelityMusicModeOn);
}

// Tests go to deviceTest_, not context_: they work only when the constructor took the test's
// handler, because the test's levels and status reach the page only through that handler.
SDKResult CSDKAudioSettingsWorkFlow::StartMicTest(const wchar_t* deviceId)
{
    return ForwardCall(deviceTest_, &ITestAudioDeviceHelper::StartMicTest, deviceId);
}

SDKResult CSDKAudioSettingsWorkFlow::StopMicTest()
{
    return ForwardCall(deviceTest_, &ITestAudioDeviceHelper::StopMicTest);
}

SDKResult CSDKAudioSettingsWorkFlow::PlayMicRecording()
{
    return ForwardCall(deviceTest_, &ITestAudioDeviceHelper::PlayMicRecording);
}

SDKResult CSDKAudioSettingsWorkFlow::StartSpeakerTest(const wchar_t* deviceId)
{
    return ForwardCall(deviceTest_, &ITestAudioDeviceHelper::StartSpeakerTest, deviceId);
}

SDKResult CSDKAudioSettingsWorkFlow::StopSpeakerTest()
{
    return ForwardCall(deviceTest_, &ITestAudioDeviceHelper::StopSpeakerTest);
}

// Each event handler checks uiEvent_, so events that arrive before SetUIEvent, or after it was set
// to null, are dropped without effect.
void CSDKAudioSettingsWorkFlow::OnAudioLevels(unsigned int micLevel, unsigned int speakerLevel)
{
    if (uiEvent_)
        uiEvent_->ShowLevels(micLevel, speakerLevel);
}

void CSDKAudioSettingsWorkFlow::OnNoAudioDevice(bool isMicrophone)
{
    if (uiEvent_)
        uiEvent_->ShowNoDevice(isMicrophone);
}

// handled is passed by reference to the page unchanged; the SDK reads whatever the page leaves in
// it.
void CSDKAudioSettingsWorkFlow::OnAudioTestStatus(int status, bool& handled)
{
    if (uiEvent_)
        uiEvent_->ShowTestStatus(status, handled);
}

void CSDKAudioSettingsWorkFlow::OnAudioVolumeChanged()
{
    if (uiEvent_)
        uiEvent_->ReloadVolumes();
}

void CSDKAudioSettingsWorkFlow::OnMicListChanged(IList<IDeviceInfo*>* mics)
{
    if (uiEvent_)
        uiEvent_->ReloadMicList(mics);
}

void CSDKAudioSettingsWorkFlow::OnSpeakerListChanged(IList<IDeviceInfo*>* speakers)
{
    if (uiEvent_)
        uiEvent_->ReloadSpeakerList(speakers);
}

// Both holds are given back here, ahead of this object's destruction, so a new window's workflow
// can take the context's and the test's handlers while this object still exists.
void CSDKAudioSettingsWorkFlow::ReleaseEvents()
{
    contextEvents_.Release();
    testEvents_.Release();
}
