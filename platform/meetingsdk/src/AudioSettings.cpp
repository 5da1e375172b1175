// The audio setting context: microphones and speakers, their volumes, nine
// options of audio, and the device test, which plays a test sound through the
// speaker or records from the microphone and plays the recording back,
// reporting the levels as it goes.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cwchar>
#include <optional>

#include "Devices.h"
#include "EventMembers.h"
#include "SettingContexts.h"

namespace ZOVIDER::sim {

namespace {

// The levels a test reports, one each tick, over and over (0 to 10).
const unsigned int kLevels[] = {2, 5, 8, 10, 7, 4, 6, 9, 3, 1};
// Each tick adds 100 ms to elapsedMs_. With the default recordMs_ of 2000, a recording ends on its
// 20th tick. A full pass through the ten levels takes 1000 ms.
const UINT kLevelIntervalMs = 100;
// Volumes are taken from 0 to 255 inclusive, the same range InjectAudioSettingsEvent asks NumberOf
// for on "audioVolume".
const float kHighestVolume = 255.0f;

// Formats the float with %g for the call log, so 150.0f logs as "150" and 0.5f as "0.5". swprintf
// writes at most 32 wide characters, the terminator included.
CallArg Volume(const wchar_t* key, float value)
{
    wchar_t text[32] = {};
    swprintf(text, 32, L"%g", static_cast<double>(value));
    return {key, text};
}

class AudioContext;

// The device test: one test at a time, a speaker test or a microphone test
// (recording, recorded, playing back).
class AudioTest final : public ITestAudioDeviceHelper {
public:
    // Speaker runs until it is stopped. A microphone test goes Recording, then Recorded, then
    // Playing, then back to Idle.
    enum class State { Idle, Speaker, Recording, Recorded, Playing };

    SDKResult SetEventSink(ITestAudioDeviceHelperEvent* sink) override
    {
        LogCall(L"AudioTest.SetEventSink", {Ptr(L"sink", sink)});
        // A handler given back is always taken: no event may reach it after this.
        if (SDKResult refused = sink ? CheckSettingCall(L"AudioTest.SetEventSink") : SDKERR_SUCCESS)
            return refused;
        // Send reads sink_ only when a posted event runs, so clearing it here also drops events
        // already queued.
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    // Defined after TheAudio, because it needs the context's microphone set.
    SDKResult StartMicTest(const wchar_t* deviceId) override;
    SDKResult StopMicTest() override
    {
        LogCall(L"StopMicTest");
        if (SDKResult refused = CheckSettingCall(L"StopMicTest"))
            return refused;
        // Any of the three microphone stages ends here, while a running speaker test is left
        // alone. When nothing runs, End only repeats the idle state.
        if (state_ != State::Speaker)
            End();
        return SDKERR_SUCCESS;
    }
    SDKResult PlayMicRecording() override
    {
        LogCall(L"PlayMicRecording");
        if (SDKResult refused = CheckSettingCall(L"PlayMicRecording"))
            return refused;
        // Playback starts only from Recording or Recorded. A second play while Playing is refused.
        if (state_ != State::Recording && state_ != State::Recorded)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"no recording of the microphone test to play");
        // A recording still going on ends where it is.
        Run(State::Playing);
        return SDKERR_SUCCESS;
    }
    SDKResult StartSpeakerTest(const wchar_t* deviceId) override;
    SDKResult StopSpeakerTest() override
    {
        LogCall(L"StopSpeakerTest");
        if (SDKResult refused = CheckSettingCall(L"StopSpeakerTest"))
            return refused;
        // Only a speaker test ends here; a microphone test carries on.
        if (state_ == State::Speaker)
            End();
        return SDKERR_SUCCESS;
    }

    // The device under test went: its test ends without a word, the list's change tells.
    void DeviceGone(bool microphone)
    {
        // Covers all three microphone stages, so losing the microphone also stops a playback in
        // progress.
        const bool micTest = state_ == State::Recording || state_ == State::Recorded || state_ == State::Playing;
        if ((microphone && micTest) || (!microphone && state_ == State::Speaker))
            End();
    }

    void Send(std::function<void(ITestAudioDeviceHelperEvent*)> call)
    {
        // Capturing this holds because the test is a member of the context that TheAudio allocates
        // and never deletes.
        PostEvent([this, call] {
            if (sink_)
                call(sink_);
        });
    }

    State CurrentState() const { return state_; }
    // Empty whenever the test is idle, because End clears it.
    const std::wstring& DeviceUnderTest() const { return device_; }

    // Drops the sink and takes the scenario's recording length. step_ is kept, so the level
    // sequence continues where it stopped.
    void Reset(DWORD recordMs)
    {
        End();
        sink_ = nullptr;
        recordMs_ = recordMs;
    }

    // Sends no status. Callers that need to report the end, such as playback finishing, send it
    // themselves after calling End.
    void End()
    {
        ticker_.Stop();
        state_ = State::Idle;
        device_.clear();
    }

private:
    // A test that finds no device says so later; the call itself is taken.
    SDKResult Begin(const wchar_t* call, DeviceSet& devices, const wchar_t* deviceId, bool microphone, State state);

    void Run(State state)
    {
        state_ = state;
        // Only the elapsed time restarts, so playback lasts recordMs_ again however early
        // PlayMicRecording cut the recording short.
        elapsedMs_ = 0;
        ticker_.Start(kLevelIntervalMs, [this] { Tick(); });
    }

    void Tick()
    {
        // step_ wraps over the ten entries. For example, step_ 12 gives kLevels[2], which is 8.
        const unsigned int level = kLevels[step_++ % (sizeof kLevels / sizeof kLevels[0])];
        // Counted before the checks below, so with recordMs_ 2000 the state changes on the tick
        // that brings elapsedMs_ to 2000.
        elapsedMs_ += kLevelIntervalMs;
        switch (state_) {
        case State::Speaker:
            // Speaker output goes in the second argument, with input reported as 0.
            Send([level](ITestAudioDeviceHelperEvent* sink) { sink->OnAudioLevels(0, level); });
            break;
        case State::Recording:
            // Recording reports the microphone input in the first argument.
            Send([level](ITestAudioDeviceHelperEvent* sink) { sink->OnAudioLevels(level, 0); });
            if (elapsedMs_ >= recordMs_) {
                // Recorded: it waits to be played back.
                ticker_.Stop();
                // The ticker is stopped and status 2 is sent. No more levels come until
                // PlayMicRecording starts the Playing stage.
                state_ = State::Recorded;
                SendStatus(2);
            }
            break;
        case State::Playing:
            Send([level](ITestAudioDeviceHelperEvent* sink) { sink->OnAudioLevels(0, level); });
            if (elapsedMs_ >= recordMs_) {
                // End runs before status 0 is posted, so the test is already idle when the sink
                // hears it finished.
                End();
                SendStatus(0);
            }
            break;
        case State::Idle:
        case State::Recorded:
            // These states start no ticker; a tick that still arrives just stops it.
            ticker_.Stop();
            break;
        }
    }

    void SendStatus(int status)
    {
        Send([status](ITestAudioDeviceHelperEvent* sink) {
            // The handled flag the sink may set is ignored.
            bool handled = false;
            sink->OnAudioTestStatus(status, handled);
        });
    }

    ITestAudioDeviceHelperEvent* sink_ = nullptr;
    State state_ = State::Idle;
    std::wstring device_;
    Ticker ticker_;
    // The recording and playback length in ms, used until Reset takes the scenario's value.
    DWORD recordMs_ = 2000;
    DWORD elapsedMs_ = 0;
    // The running index into kLevels; it is never reset, so it only grows.
    size_t step_ = 0;
};

// One instance, from TheAudio. Posted events capture this and pointers to its device lists,
// relying on it never being deleted.
class AudioContext final : public IAudioSettingContext {
public:
    IList<IDeviceInfo*>* GetMicList() override { return DeviceList(L"GetMicList", mics); }
    SDKResult SelectMic(const wchar_t* deviceId, const wchar_t* deviceName) override
    {
        return SelectDevice(L"SelectMic", mics, deviceId, deviceName, true);
    }
    IList<IDeviceInfo*>* GetSpeakerList() override { return DeviceList(L"GetSpeakerList", speakers); }
    SDKResult SelectSpeaker(const wchar_t* deviceId, const wchar_t* deviceName) override
    {
        return SelectDevice(L"SelectSpeaker", speakers, deviceId, deviceName, false);
    }
    SDKResult EnableAutoJoinAudio(bool on) override
    {
        return StoreFlag(L"EnableAutoJoinAudio", values.autoJoinAudio, on);
    }
    bool IsAutoJoinAudioOn() override { return ReadStored(L"IsAutoJoinAudioOn", values.autoJoinAudio); }
    SDKResult EnableAutoAdjustMic(bool on) override
    {
        return StoreFlag(L"EnableAutoAdjustMic", values.autoAdjustMic, on);
    }
    bool IsAutoAdjustMicOn() override { return ReadStored(L"IsAutoAdjustMicOn", values.autoAdjustMic); }
    SDKResult EnableStereoAudio(bool on) override { return StoreFlag(L"EnableStereoAudio", values.stereoAudio, on); }
    bool IsStereoAudioOn() override { return ReadStored(L"IsStereoAudioOn", values.stereoAudio); }
    SDKResult EnableMicOriginalInput(bool on) override
    {
        return StoreFlag(L"EnableMicOriginalInput", values.micOriginalInput, on);
    }
    bool IsMicOriginalInputOn() override { return ReadStored(L"IsMicOriginalInputOn", values.micOriginalInput); }
    SDKResult EnableHoldSpaceKeyToSpeak(bool on) override
    {
        return StoreFlag(L"EnableHoldSpaceKeyToSpeak", values.holdSpaceKeyToSpeak, on);
    }
    bool IsHoldSpaceKeyToSpeakOn() override
    {
        return ReadStored(L"IsHoldSpaceKeyToSpeakOn", values.holdSpaceKeyToSpeak);
    }
    SDKResult EnableAlwaysMuteMicOnVoipJoin(bool on) override
    {
        return StoreFlag(L"EnableAlwaysMuteMicOnVoipJoin", values.alwaysMuteMicOnVoipJoin, on);
    }
    bool IsAlwaysMuteMicOnVoipJoinOn() override
    {
        return ReadStored(L"IsAlwaysMuteMicOnVoipJoinOn", values.alwaysMuteMicOnVoipJoin);
    }
    SDKResult EnablePromptOnOtherAudioJoin(bool on) override
    {
        return StoreFlag(L"EnablePromptOnOtherAudioJoin", values.promptOnOtherAudioJoin, on);
    }
    bool IsPromptOnOtherAudioJoinOn() override
    {
        return ReadStored(L"IsPromptOnOtherAudioJoinOn", values.promptOnOtherAudioJoin);
    }
    ITestAudioDeviceHelper* GetTestAudioDeviceHelper() override
    {
        LogCall(L"GetTestAudioDeviceHelper");
        // Hands out the same embedded test object each time, or null while the setting service is
        // closed or the call is withheld.
        return SettingServiceOpen() && !Withheld(L"GetTestAudioDeviceHelper") ? &test : nullptr;
    }
    // The volume arrives by const reference and is passed on to StoreVolume by value.
    SDKResult SetMicVolume(const float& volume) override { return StoreVolume(L"SetMicVolume", micVolume, volume); }
    SDKResult GetMicVolume(float& volume) override { return ReadVolume(L"GetMicVolume", micVolume, volume); }
    SDKResult SetSpeakerVolume(const float& volume) override
    {
        return StoreVolume(L"SetSpeakerVolume", speakerVolume, volume);
    }
    SDKResult GetSpeakerVolume(float& volume) override
    {
        return ReadVolume(L"GetSpeakerVolume", speakerVolume, volume);
    }
    SDKResult SetEventSink(IAudioSettingContextEvent* sink) override
    {
        LogCall(L"AudioSettings.SetEventSink", {Ptr(L"sink", sink)});
        // A handler given back is always taken: no event may reach it after this.
        if (SDKResult refused = sink ? CheckSettingCall(L"AudioSettings.SetEventSink") : SDKERR_SUCCESS)
            return refused;
        sink_ = sink;
        return SDKERR_SUCCESS;
    }
    SDKResult EnableEchoCancellation(bool on) override
    {
        return StoreFlag(L"EnableEchoCancellation", values.echoCancellation, on);
    }
    bool IsEchoCancellationOn() override { return ReadStored(L"IsEchoCancellationOn", values.echoCancellation); }
    SDKResult EnableHighFidelityMusicMode(bool on) override
    {
        return StoreFlag(L"EnableHighFidelityMusicMode", values.highFidelityMusicMode, on);
    }
    bool IsHighFidelityMusicModeOn() override
    {
        return ReadStored(L"IsHighFidelityMusicModeOn", values.highFidelityMusicMode);
    }

    void Reset(const ScenarioAudioSettings& scenario)
    {
        // Copies the whole scenario block, including the speaker change schedule that
        // StartSpeakerTest reads, then clears the sink, the test count and the test state.
        values = scenario;
        mics.Replace(scenario.mics);
        speakers.Replace(scenario.speakers);
        micVolume = static_cast<float>(scenario.micVolume);
        speakerVolume = static_cast<float>(scenario.speakerVolume);
        sink_ = nullptr;
        speakerTestsStarted = 0;
        test.Reset(scenario.recordMs);
    }

    // Since InitSDK: the scenario's change of the speakers comes with one of them.
    int speakerTestsStarted = 0;

    // The devices of a kind changed: a device under test that went ends its
    // test, and a new list is reported.
    void ChangeDevices(bool microphone, const std::vector<ScenarioDevice>& devices)
    {
        DeviceSet& set = microphone ? mics : speakers;
        set.Replace(devices);
        // DeviceGone checks the kind itself. A speaker under test is never in the microphone set,
        // so a change of microphones does not end a speaker test.
        if (!test.DeviceUnderTest().empty() && !set.Find(test.DeviceUnderTest().c_str()))
            test.DeviceGone(microphone);
        // The list pointer is taken now, while the sink is read only when the event runs.
        SimDeviceList* list = set.Current();
        PostEvent([this, microphone, list] {
            if (!sink_)
                return;
            if (microphone)
                sink_->OnMicListChanged(list);
            else
                sink_->OnSpeakerListChanged(list);
        });
    }

    // The volumes changed outside the program (the system's mixer).
    void ChangeVolumes(std::optional<long long> mic, std::optional<long long> speaker)
    {
        if (mic)
            micVolume = static_cast<float>(*mic);
        if (speaker)
            speakerVolume = static_cast<float>(*speaker);
        // Volume changes are reported through the test helper's sink, not the context's own sink.
        test.Send([](ITestAudioDeviceHelperEvent* sink) { sink->OnAudioVolumeChanged(); });
    }

    ScenarioAudioSettings values;
    DeviceSet mics;
    DeviceSet speakers;
    // 150 holds only until Reset copies the scenario's volumes.
    float micVolume = 150.0f;
    float speakerVolume = 150.0f;
    AudioTest test;

private:
    IList<IDeviceInfo*>* DeviceList(const wchar_t* call, DeviceSet& devices)
    {
        LogCall(call);
        // Null while the setting service is closed or the call is withheld.
        return SettingServiceOpen() && !Withheld(call) ? devices.Current() : nullptr;
    }

    SDKResult SelectDevice(const wchar_t* call, DeviceSet& devices, const wchar_t* deviceId, const wchar_t* deviceName,
                           bool microphone)
    {
        LogCall(call, {Str(L"deviceId", deviceId), Str(L"deviceName", deviceName)});
        if (SDKResult refused = CheckSettingCall(call))
            return refused;
        SimDevice* device = devices.Find(deviceId);
        if (!device)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          std::wstring(microphone ? L"no microphone \"" : L"no speaker \"") + Text(deviceId) + L"\"");
        // The device in use changes: its test does not go on on another one.
        if (device->id != test.DeviceUnderTest())
            test.DeviceGone(microphone);
        devices.Select(*device);
        return SDKERR_SUCCESS;
    }

    SDKResult StoreVolume(const wchar_t* call, float& stored, float volume)
    {
        LogCall(call, {Volume(L"volume", volume)});
        if (SDKResult refused = CheckSettingCall(call))
            return refused;
        // NaN fails every comparison, so without isfinite it would pass the range check. For
        // example, 255 is accepted and 255.5 is refused.
        if (!std::isfinite(volume) || volume < 0.0f || volume > kHighestVolume)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          std::wstring(call) + L": the volume is not from 0 to 255");
        stored = volume;
        return SDKERR_SUCCESS;
    }

    SDKResult ReadVolume(const wchar_t* call, float stored, float& volume)
    {
        LogCall(call);
        if (SDKResult refused = CheckSettingCall(call))
            return refused;
        // Returns the stored float unchanged, such as 150 until a scenario or setter changes it.
        volume = stored;
        return SDKERR_SUCCESS;
    }

    IAudioSettingContextEvent* sink_ = nullptr;
};

AudioContext& TheAudio()
{
    // Allocated with new and never deleted, so the context outlives every posted event that
    // captured it.
    static AudioContext* context = new AudioContext;
    return *context;
}

SDKResult AudioTest::Begin(const wchar_t* call, DeviceSet& devices, const wchar_t* deviceId, bool microphone,
                           State state)
{
    LogCall(call, {Str(L"deviceId", deviceId)});
    if (SDKResult refused = CheckSettingCall(call))
        return refused;
    // With no device of this kind, any running test ends, even one of the other kind. The call
    // still succeeds, and OnNoAudioDevice is posted.
    if (devices.Empty()) {
        End();
        Send([microphone](ITestAudioDeviceHelperEvent* sink) { sink->OnNoAudioDevice(microphone); });
        return SDKERR_SUCCESS;
    }
    // A null id tests the device in use; a given id must name a device in the set.
    SimDevice* device = deviceId ? devices.Find(deviceId) : devices.InUse();
    if (!device)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                      std::wstring(microphone ? L"no microphone \"" : L"no speaker \"") + Text(deviceId) + L"\"");
    // One test at a time: a new one ends the one before.
    End();
    // Set after End, which clears device_ first.
    device_ = device->id;
    Run(state);
    return SDKERR_SUCCESS;
}

SDKResult AudioTest::StartMicTest(const wchar_t* deviceId)
{
    return Begin(L"StartMicTest", TheAudio().mics, deviceId, true, State::Recording);
}

SDKResult AudioTest::StartSpeakerTest(const wchar_t* deviceId)
{
    // Begin's result comes first, so only accepted starts count. The empty-set start also returns
    // success, so it counts too.
    const SDKResult result = Begin(L"StartSpeakerTest", TheAudio().speakers, deviceId, false, State::Speaker);
    AudioContext& audio = TheAudio();
    // The count passes the target only once per Reset, so at most one change is scheduled. For
    // example, speakersChangeOnTest 2 schedules the change on the second successful start. A
    // target of 0 never matches, because the count is at least 1 here.
    if (result == SDKERR_SUCCESS && ++audio.speakerTestsStarted == audio.values.speakersChangeOnTest &&
        audio.values.speakersChangeAfterMs > 0) {
        // The list is copied now, so the posted change uses the list as it stands at this start.
        const std::vector<ScenarioDevice> devices = audio.values.speakersChangeTo;
        PostEvent([devices] { TheAudio().ChangeDevices(false, devices); }, audio.values.speakersChangeAfterMs);
    }
    return result;
}

}  // namespace

IAudioSettingContext& AudioSettings()
{
    return TheAudio();
}

void ResetAudioSettings(const ScenarioAudioSettings& values)
{
    TheAudio().Reset(values);
}

void EndAudioTests()
{
    // Stops whatever test runs without sending a status, and keeps the sink.
    TheAudio().test.End();
}

bool InjectAudioSettingsEvent(const std::string& name, const nlohmann::json& event)
{
    if (name == "micList" || name == "speakerList") {
        std::vector<ScenarioDevice> devices;
        std::wstring error;
        // Without a readable "devices" list the event is not taken, and the error text is
        // discarded.
        if (!event.contains("devices") || !ReadDeviceList(event["devices"], "devices", devices, error))
            return false;
        TheAudio().ChangeDevices(name == "micList", devices);
        return true;
    }
    if (name == "audioVolume") {
        const std::optional<long long> mic = NumberOf(event, "mic", 0, 255);
        const std::optional<long long> speaker = NumberOf(event, "speaker", 0, 255);
        // At least one volume is needed. A volume left out keeps its current value.
        if (!mic && !speaker)
            return false;
        TheAudio().ChangeVolumes(mic, speaker);
        return true;
    }
    if (name == "audioTestStatus") {
        // Status 0 to 2, the range SendStatus uses: 2 when recording ends and 0 when playback
        // ends. It is sent whatever state the test is in.
        const std::optional<long long> given = NumberOf(event, "status", 0, 2);
        if (!given)
            return false;
        const int status = static_cast<int>(*given);
        TheAudio().test.Send([status](ITestAudioDeviceHelperEvent* sink) {
            bool handled = false;
            sink->OnAudioTestStatus(status, handled);
        });
        return true;
    }
    // Returning false leaves the name for the caller to handle elsewhere.
    return false;
}

}  // namespace ZOVIDER::sim
