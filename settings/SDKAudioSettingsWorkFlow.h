#pragma once

#include <zovider/zovider_sdk.h>

#include "sdk/SDKEventSinkHold.h"
#include "settings/SettingsWorkFlow.h"

// What the Audio page hears of the SDK's audio context and device test.
class CSDKAudioSettingsUIEvent {
public:
    // Levels from 0 to 10 of the test under way.
    virtual void ShowLevels(unsigned int micLevel, unsigned int speakerLevel) = 0;
    // A test found no device: the microphone's (true) or the speaker's.
    virtual void ShowNoDevice(bool isMicrophone) = 0;
    // 0 the microphone test ended, 1 its recording is done, 2 it is ready to
    // be played; handled is set once the page has acted on it.
    virtual void ShowTestStatus(int status, bool& handled) = 0;
    // The volumes changed outside the program.
    virtual void ReloadVolumes() = 0;
    virtual void ReloadMicList(ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* mics) = 0;
    virtual void ReloadSpeakerList(ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* speakers) = 0;

protected:
    ~CSDKAudioSettingsUIEvent() = default;
};

// The Audio page's way to the SDK's audio setting context and its device
// test, taken once when the page is made. It is the event handler of both
// while it lives and passes their events on to the page.
class CSDKAudioSettingsWorkFlow : public ZOVIDER::ITestAudioDeviceHelperEvent,
                                  public ZOVIDER::IAudioSettingContextEvent {
public:
    CSDKAudioSettingsWorkFlow();
    CSDKAudioSettingsWorkFlow(const CSDKAudioSettingsWorkFlow&) = delete;
    CSDKAudioSettingsWorkFlow& operator=(const CSDKAudioSettingsWorkFlow&) = delete;

    // Null: the events go nowhere.
    void SetUIEvent(CSDKAudioSettingsUIEvent* event) { uiEvent_ = event; }
    // The window goes: the SDK's events are given back now, before a new
    // window's workflows take them (this object itself goes later).
    void ReleaseEvents();
    bool HasContext() const { return context_ != nullptr; }
    bool HasDeviceTest() const { return deviceTest_ != nullptr; }

    ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* GetMicList();
    ZOVIDER::SDKResult SelectMic(const wchar_t* deviceId, const wchar_t* deviceName);
    ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* GetSpeakerList();
    ZOVIDER::SDKResult SelectSpeaker(const wchar_t* deviceId, const wchar_t* deviceName);
    ZOVIDER::SDKResult EnableAutoJoinAudio(bool on);
    bool IsAutoJoinAudioOn();
    ZOVIDER::SDKResult EnableAutoAdjustMic(bool on);
    bool IsAutoAdjustMicOn();
    ZOVIDER::SDKResult EnableStereoAudio(bool on);
    bool IsStereoAudioOn();
    ZOVIDER::SDKResult EnableMicOriginalInput(bool on);
    bool IsMicOriginalInputOn();
    ZOVIDER::SDKResult EnableHoldSpaceKeyToSpeak(bool on);
    bool IsHoldSpaceKeyToSpeakOn();
    ZOVIDER::SDKResult EnableAlwaysMuteMicOnVoipJoin(bool on);
    bool IsAlwaysMuteMicOnVoipJoinOn();
    ZOVIDER::SDKResult EnablePromptOnOtherAudioJoin(bool on);
    bool IsPromptOnOtherAudioJoinOn();
    ZOVIDER::SDKResult SetMicVolume(float volume);
    // The volume the SDK fills; 0 when it fills none or without the context.
    float GetMicVolume();
    ZOVIDER::SDKResult SetSpeakerVolume(float volume);
    float GetSpeakerVolume();
    ZOVIDER::SDKResult EnableEchoCancellation(bool on);
    bool IsEchoCancellationOn();
    ZOVIDER::SDKResult EnableHighFidelityMusicMode(bool on);
    bool IsHighFidelityMusicModeOn();

    // The device test; null for the SDK's choice of device.
    ZOVIDER::SDKResult StartMicTest(const wchar_t* deviceId);
    ZOVIDER::SDKResult StopMicTest();
    ZOVIDER::SDKResult PlayMicRecording();
    ZOVIDER::SDKResult StartSpeakerTest(const wchar_t* deviceId);
    ZOVIDER::SDKResult StopSpeakerTest();

    // ZOVIDER::ITestAudioDeviceHelperEvent
    void OnAudioLevels(unsigned int micLevel, unsigned int speakerLevel) override;
    void OnNoAudioDevice(bool isMicrophone) override;
    void OnAudioTestStatus(int status, bool& handled) override;
    void OnAudioVolumeChanged() override;
    // ZOVIDER::IAudioSettingContextEvent
    void OnMicListChanged(ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* mics) override;
    void OnSpeakerListChanged(ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* speakers) override;
    void OnDefaultMicChanged(const wchar_t*, const wchar_t*) override {}
    void OnDefaultSpeakerChanged(const wchar_t*, const wchar_t*) override {}

private:
    CSDKAudioSettingsUIEvent* uiEvent_ = nullptr;
    ZOVIDER::ISettingService* settingService_ = nullptr;
    ZOVIDER::IAudioSettingContext* context_ = nullptr;
    ZOVIDER::ITestAudioDeviceHelper* deviceTest_ = nullptr;
    // Last: given back before the pointers above go.
    CSDKEventSinkHold<ZOVIDER::IAudioSettingContext, ZOVIDER::IAudioSettingContextEvent> contextEvents_;
    CSDKEventSinkHold<ZOVIDER::ITestAudioDeviceHelper, ZOVIDER::ITestAudioDeviceHelperEvent> testEvents_;
};
