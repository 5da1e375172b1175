// The audio, video and virtual-background setting contexts: the devices and
// their selection, the device tests with their events, the camera preview
// window, the backgrounds, and the switches that withhold or refuse them.

#include <fstream>
#include <functional>
#include <limits>
#include <utility>

#include "SdkFixture.h"
#include "support/PumpUntil.h"
#include "support/TestPaths.h"

namespace sdktest {
namespace {

using talvero::test::PumpFor;
using talvero::test::PumpUntil;

// Every event of the audio and video contexts and their device tests, as text.
class DeviceEvents : public ITestAudioDeviceHelperEvent,
                     public IAudioSettingContextEvent,
                     public ITestVideoDeviceHelperEvent,
                     public IVideoSettingContextEvent {
public:
    // Stored as "levels <mic> <speaker>"; tests match on prefixes such as "levels 0 " to pick out
    // events whose microphone level is zero.
    void OnAudioLevels(unsigned int mic, unsigned int speaker) override
    {
        events.push_back("levels " + std::to_string(mic) + " " + std::to_string(speaker));
    }
    void OnNoAudioDevice(bool microphone) override { events.push_back(microphone ? "no mic" : "no speaker"); }
    // Sets handled to true for every status and records it as "status <n>".
    void OnAudioTestStatus(int status, bool& handled) override
    {
        events.push_back("status " + std::to_string(status));
        handled = true;
    }
    void OnAudioVolumeChanged() override { events.push_back("volume"); }
    void OnMicListChanged(IList<IDeviceInfo*>* mics) override { events.push_back("mics " + Names(mics)); }
    void OnSpeakerListChanged(IList<IDeviceInfo*>* speakers) override
    {
        events.push_back("speakers " + Names(speakers));
    }
    // Changes of the default microphone and speaker are not recorded.
    void OnDefaultMicChanged(const wchar_t*, const wchar_t*) override {}
    void OnDefaultSpeakerChanged(const wchar_t*, const wchar_t*) override {}
    void OnNoVideoDevice() override { events.push_back("no camera"); }
    void OnVideoDeviceChanged() override { events.push_back("camera changed"); }
    void OnNoPreviewWindow() override { events.push_back("no window"); }
    void OnCameraListChanged(IList<IDeviceInfo*>* cameras) override { events.push_back("cameras " + Names(cameras)); }
    // Changes of the default camera are not recorded either.
    void OnDefaultCameraChanged(const wchar_t*) override {}

    // "a*,b": the names, the selected one starred.
    static std::string Names(IList<IDeviceInfo*>* devices)
    {
        std::string names;
        for (int i = 0; devices && i < devices->GetCount(); ++i) {
            IDeviceInfo* device = devices->GetItem(i);
            names += (i ? "," : "") + Narrow(device->GetDeviceId()) + (device->IsSelectedDevice() ? "*" : "");
        }
        return names;
    }
    size_t Count(const std::string& prefix) const
    {
        // rfind(prefix, 0) == 0 holds only when the event starts with prefix; Has, by contrast,
        // needs an exact match.
        return static_cast<size_t>(
            std::count_if(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
    bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    std::vector<std::string> events;
};

class DeviceSettings : public SdkTest {
protected:
    // Creates a setting service on every call and EXPECTs success; a failure is reported without
    // ending the test.
    ISettingService* Service()
    {
        ISettingService* service = nullptr;
        EXPECT_EQ(CreateSettingService(&service), SDKERR_SUCCESS);
        return service;
    }
    // members must be JSON members without the outer braces. For example, "\"settings\":{}"
    // becomes {"appKey":"…","appSecret":"…","settings":{}} with the test's key and secret.
    void LoadScenario(const std::string& members)
    {
        const std::string json = "{\"appKey\":\"" + Narrow(TEST_APP_KEY) + "\",\"appSecret\":\"" +
                                 Narrow(TEST_APP_SECRET) + "\"," + members + "}";
        ASSERT_EQ(SimLoadScenario(Wide(json.c_str()).c_str()), SDKERR_SUCCESS) << Narrow(SimScenarioError());
    }
    // Waits up to 5000 ms while pumping messages, and names the awaited event in any failure
    // message.
    void WaitForEvent(const std::string& event)
    {
        PumpUntil([&] { return events.Has(event); }, 5000, event);
    }
    // A window of the test to show the preview in.
    HWND MakeHost()
    {
        // The window is kept in host_ so TearDown can destroy it before the SDK is torn down.
        host_ = CreateWindowExW(0, L"Static", L"host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 400, nullptr,
                                nullptr, nullptr, nullptr);
        return host_;
    }
    // Returns the first child window of the simulation's preview class, or null when no preview is
    // shown.
    HWND PreviewOf(HWND host) { return FindWindowExW(host, nullptr, L"TalveroSimCameraPreview", nullptr); }
    void TearDown() override
    {
        if (host_)
            DestroyWindow(host_);
        SdkTest::TearDown();
    }

    // One sink shared by every context and device test, so all their events land in one ordered
    // list.
    DeviceEvents events;

private:
    HWND host_ = nullptr;
};

// Writes a seven-byte file named name in this test's temp folder; CREATE_ALWAYS replaces an
// earlier file of the same name. The path is returned even when writing failed, after the EXPECT
// has recorded the failure.
std::wstring WriteTestFile(const std::wstring& name)
{
    // One folder per test: making it again would empty it.
    static std::wstring folder, folderOf;
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A new folder is made only when the running test's name differs from the one the folder was
    // made for.
    if (folder.empty() || folderOf != Wide(test.c_str())) {
        folder = talvero::test::MakeTempDir(L"backgrounds");
        folderOf = Wide(test.c_str());
    }
    const std::wstring path = folder + L"\\" + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << "cannot write " << talvero::test::Utf8(path);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(file, "picture", 7, &written, nullptr);
        CloseHandle(file);
    }
    return path;
}

// A background entry the SDK never made, so removing it must be refused.
class ForeignEntry : public IVirtualBGItem {
public:
    const wchar_t* GetFilePath() override { return L"C:\\not\\the\\sdks.png"; }
    const wchar_t* GetName() override { return L"sdks"; }
};

TEST_F(DeviceSettings, TwoDevicesOfEachKindOneSelectedAndTheSelectionMoves)
{
    InitSdk();
    ISettingService* service = Service();
    IAudioSettingContext* audio = service->GetAudioSettings();
    IVideoSettingContext* video = service->GetVideoSettings();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(video, nullptr);
    // By default each kind has two devices, with the first one selected.
    EXPECT_EQ(DeviceEvents::Names(audio->GetMicList()), "mic-desk*,mic-headset");
    EXPECT_EQ(DeviceEvents::Names(audio->GetSpeakerList()), "speaker-desk*,speaker-headset");
    EXPECT_EQ(DeviceEvents::Names(video->GetCameraList()), "camera-integrated*,camera-usb");
    EXPECT_EQ(Narrow(audio->GetMicList()->GetItem(1)->GetDeviceName()), "Headset Microphone");
    // An index past the end of the list yields null.
    EXPECT_EQ(audio->GetMicList()->GetItem(2), nullptr);

    EXPECT_EQ(audio->SelectMic(L"mic-headset", L"Headset Microphone"), SDKERR_SUCCESS);
    EXPECT_EQ(audio->SelectSpeaker(L"speaker-headset", L"Headset"), SDKERR_SUCCESS);
    EXPECT_EQ(DeviceEvents::Names(audio->GetMicList()), "mic-desk,mic-headset*");
    EXPECT_EQ(DeviceEvents::Names(audio->GetSpeakerList()), "speaker-desk,speaker-headset*");
    // An unknown device id, or a null one, is refused and leaves the selection as it was.
    EXPECT_EQ(audio->SelectMic(L"mic-gone", L"Gone"), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(audio->SelectMic(nullptr, nullptr), SDKERR_INVALID_PARAMETER);
    // Called checks the simulation's call log, which records each argument as text.
    EXPECT_TRUE(Called(L"SelectMic(deviceId=mic-headset, deviceName=Headset Microphone)"));

    float volume = -1;
    EXPECT_EQ(audio->GetMicVolume(volume), SDKERR_SUCCESS);
    // 150 is the default microphone volume when the scenario gives none.
    EXPECT_EQ(volume, 150.0f);
    EXPECT_EQ(audio->SetSpeakerVolume(200.0f), SDKERR_SUCCESS);
    EXPECT_EQ(audio->GetSpeakerVolume(volume), SDKERR_SUCCESS);
    EXPECT_EQ(volume, 200.0f);
    EXPECT_TRUE(Called(L"SetSpeakerVolume(volume=200)"));
    // The range check accepts 200 and refuses -1 and 256; NaN, which fails every comparison, is
    // refused too.
    for (float wrong : {-1.0f, 256.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(audio->SetMicVolume(wrong), SDKERR_INVALID_PARAMETER) << wrong;
    // A refused getter fills nothing.
    SimFailCall(L"GetMicVolume", SDKERR_NO_PERMISSION, 1);
    volume = -1;
    EXPECT_EQ(audio->GetMicVolume(volume), SDKERR_NO_PERMISSION);
    EXPECT_EQ(volume, -1.0f);

    // A clean-up brings the scenario's devices back.
    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    InitSdk();
    EXPECT_EQ(DeviceEvents::Names(Service()->GetAudioSettings()->GetMicList()), "mic-desk*,mic-headset");
}

TEST_F(DeviceSettings, TheScenarioGivesDevicesValuesAndOffersAndRejectsWrongLists)
{
    // Speaker s2 is marked selected, mics is empty and camera c1 has no flag, so its name is
    // printed without a star.
    LoadScenario(
        R"("settings":{"audio":{"mics":[],"speakers":[{"id":"s1","name":"One"},{"id":"s2","name":"Two","selected":true}],
                                         "micVolume":7,"echoCancellation":false},
                               "video":{"cameras":[{"id":"c1","name":"Cam"}],"wideScreenCapture":false,"hdVideo":true},
                               "virtualBackground":{"offered":false}})");
    InitSdk();
    ISettingService* service = Service();
    IAudioSettingContext* audio = service->GetAudioSettings();
    EXPECT_EQ(audio->GetMicList()->GetCount(), 0);
    EXPECT_EQ(DeviceEvents::Names(audio->GetSpeakerList()), "s1,s2*");
    float volume = 0;
    audio->GetMicVolume(volume);
    EXPECT_EQ(volume, 7.0f);
    EXPECT_FALSE(audio->IsEchoCancellationOn());
    // Automatic microphone adjustment is on even though the scenario does not mention it.
    EXPECT_TRUE(audio->IsAutoAdjustMicOn());
    IVideoSettingContext* video = service->GetVideoSettings();
    EXPECT_EQ(DeviceEvents::Names(video->GetCameraList()), "c1");
    EXPECT_FALSE(video->IsWideScreenCaptureOn());
    EXPECT_TRUE(video->IsHDVideoOn());
    // Hardware acceleration for 1 reads as on, and enabling it for 3 is refused.
    EXPECT_TRUE(video->IsHardwareAccelerationOn(1));
    EXPECT_EQ(video->EnableHardwareAcceleration(true, 3), SDKERR_INVALID_PARAMETER);
    // With "offered": false the virtual-background context is withheld, and its getter returns
    // null.
    EXPECT_EQ(service->GetVirtualBGSettings(), nullptr);

    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    // Each of these scenarios must be refused with INVALID_SCENARIO and leave a non-empty error
    // text.
    for (const char* members :
         {R"("settings":{"audio":{"mics":[{"name":"no id"}]}})",
          R"("settings":{"audio":{"mics":[{"id":"a"},{"id":"a"}]}})",
          R"("settings":{"video":{"cameras":[{"id":"a","selected":true},{"id":"b","selected":true}]}})",
          R"("settings":{"audio":{"micVolume":256}})",
          R"("settings":{"virtualBackground":{"images":[{"path":"C:\\x.png"}]}})",
          R"("settings":{"video":{"colour":true}})"}) {
        const std::string json = std::string("{") + members + "}";
        EXPECT_EQ(SimLoadScenario(Wide(json.c_str()).c_str()), SDKERR_INVALID_SCENARIO) << members;
        EXPECT_FALSE(std::wstring(SimScenarioError()).empty());
    }
}

TEST_F(DeviceSettings, TheSpeakerTestReportsLevelsLaterUntilItIsStopped)
{
    InitSdk();
    IAudioSettingContext* audio = Service()->GetAudioSettings();
    ITestAudioDeviceHelper* test = audio->GetTestAudioDeviceHelper();
    ASSERT_NE(test, nullptr);
    ASSERT_EQ(test->SetEventSink(&events), SDKERR_SUCCESS);
    // The test takes a speaker by id, and its levels arrive only once messages are pumped.
    ASSERT_EQ(test->StartSpeakerTest(L"speaker-headset"), SDKERR_SUCCESS);
    EXPECT_TRUE(events.events.empty()) << "no event from inside the call";
    PumpUntil([&] { return events.Count("levels ") >= 5; }, 5000, "five levels");
    // Every level has a microphone level of 0; only the speaker's level moves, and it reaches 10
    // at least once.
    for (const std::string& event : events.events)
        EXPECT_EQ(event.rfind("levels 0 ", 0), 0u) << event;
    EXPECT_GT(events.Count("levels 0 10"), 0u);
    EXPECT_EQ(test->StopSpeakerTest(), SDKERR_SUCCESS);
    // The short pump drains events queued before the stop; the longer one then shows no new level
    // arrives.
    PumpFor(50);
    const size_t levels = events.Count("levels ");
    PumpFor(400);
    EXPECT_EQ(events.Count("levels "), levels) << "no level after the stop";
    EXPECT_TRUE(Called(L"StartSpeakerTest(deviceId=speaker-headset)"));

    EXPECT_EQ(test->StartSpeakerTest(L"speaker-gone"), SDKERR_INVALID_PARAMETER);
    SimFailCall(L"StartSpeakerTest", SDKERR_NO_PERMISSION, 1);
    // The failure switch refuses the call even with a null device id, and it affects only that one
    // call.
    EXPECT_EQ(test->StartSpeakerTest(nullptr), SDKERR_NO_PERMISSION);
    // A stop of nothing is no error.
    EXPECT_EQ(test->StopSpeakerTest(), SDKERR_SUCCESS);
}

TEST_F(DeviceSettings, TheMicrophoneTestRecordsReportsReadyPlaysBackAndEnds)
{
    // A 500 ms recording keeps the microphone test short enough for the waits below.
    LoadScenario(R"("settings":{"audio":{"recordMs":500}})");
    InitSdk();
    ITestAudioDeviceHelper* test = Service()->GetAudioSettings()->GetTestAudioDeviceHelper();
    test->SetEventSink(&events);
    // There is nothing to play back before the first recording.
    EXPECT_EQ(test->PlayMicRecording(), SDKERR_WRONG_USAGE) << "nothing recorded yet";
    ASSERT_EQ(test->StartMicTest(nullptr), SDKERR_SUCCESS);
    // Status 2 marks the end of the recording.
    WaitForEvent("status 2");
    // While recording the microphone's level moves, the speaker's stays.
    ASSERT_GE(events.Count("levels "), 3u);
    for (const std::string& event : events.events) {
        if (event != "status 2") {
            // While recording, every level ends in " 0": the speaker's level stays at zero.
            EXPECT_EQ(event.substr(event.size() - 2), " 0") << event;
        }
    }
    PumpFor(300);
    // After 300 more ms status 2 is still the last event, because playback begins only on
    // PlayMicRecording.
    EXPECT_EQ(events.events.back(), "status 2") << "the recording waits to be played";
    events.events.clear();
    ASSERT_EQ(test->PlayMicRecording(), SDKERR_SUCCESS);
    // Playback reports speaker levels with a zero microphone level, then status 0.
    WaitForEvent("status 0");
    ASSERT_GE(events.Count("levels 0 "), 3u);
    EXPECT_EQ(events.events.back(), "status 0");

    // Stopped while recording: nothing more comes.
    events.events.clear();
    ASSERT_EQ(test->StartMicTest(L"mic-headset"), SDKERR_SUCCESS);
    PumpUntil([&] { return events.Count("levels ") >= 1; }, 5000, "a level");
    EXPECT_EQ(test->StopMicTest(), SDKERR_SUCCESS);
    // 700 ms outlasts the 500 ms recording, so a status 2 would have arrived had the stop not
    // cancelled it.
    PumpFor(700);
    EXPECT_FALSE(events.Has("status 2"));
}

TEST_F(DeviceSettings, AnEmptyListSaysNoDeviceLaterAndListAndVolumeChangesComeFromTheControl)
{
    LoadScenario(R"("settings":{"audio":{"mics":[]},"video":{"cameras":[]}})");
    InitSdk();
    ISettingService* service = Service();
    IAudioSettingContext* audio = service->GetAudioSettings();
    ITestAudioDeviceHelper* test = audio->GetTestAudioDeviceHelper();
    ASSERT_EQ(audio->SetEventSink(&events), SDKERR_SUCCESS);
    ASSERT_EQ(test->SetEventSink(&events), SDKERR_SUCCESS);
    // With no microphone the start still succeeds, and "no mic" arrives later instead of levels.
    EXPECT_EQ(test->StartMicTest(nullptr), SDKERR_SUCCESS);
    EXPECT_TRUE(events.events.empty());
    WaitForEvent("no mic");
    PumpFor(300);
    EXPECT_EQ(events.Count("levels "), 0u);

    // A speaker under test that goes ends its test; the new list comes later.
    ASSERT_EQ(test->StartSpeakerTest(L"speaker-headset"), SDKERR_SUCCESS);
    // The old list is kept to show that a list already handed out still reads its old contents
    // after the change.
    IList<IDeviceInfo*>* before = audio->GetSpeakerList();
    ASSERT_EQ(
        SimInject(
            L"{\"event\":\"speakerList\",\"devices\":[{\"id\":\"usb\",\"name\":\"USB Speaker\",\"selected\":true}]}"),
        SDKERR_SUCCESS);
    // The getter reflects the injected list at once, while the sink hears "speakers usb*" only
    // later.
    EXPECT_EQ(DeviceEvents::Names(audio->GetSpeakerList()), "usb*");
    EXPECT_EQ(DeviceEvents::Names(before), "speaker-desk*,speaker-headset") << "a list kept reads as it was";
    WaitForEvent("speakers usb*");
    events.events.clear();
    // speaker-headset is missing from the new list, so its test has ended and no more levels
    // arrive.
    PumpFor(300);
    EXPECT_EQ(events.Count("levels "), 0u);
    ASSERT_EQ(SimInject(L"{\"event\":\"micList\",\"devices\":[{\"id\":\"m\",\"name\":\"Mic\"}]}"), SDKERR_SUCCESS);
    WaitForEvent("mics m");

    ASSERT_EQ(SimInject(L"{\"event\":\"audioVolume\",\"mic\":30,\"speaker\":40}"), SDKERR_SUCCESS);
    WaitForEvent("volume");
    float volume = 0;
    audio->GetSpeakerVolume(volume);
    // 40 is the speaker volume carried by the injected audioVolume event.
    EXPECT_EQ(volume, 40.0f);
    ASSERT_EQ(SimInject(L"{\"event\":\"audioTestStatus\",\"status\":1}"), SDKERR_SUCCESS);
    WaitForEvent("status 1");
    // Malformed injections are refused, among them a missing device list, a device without id, a
    // volume of 300, status 9 and devices that are not an array.
    for (const wchar_t* wrong :
         {L"{\"event\":\"micList\"}", L"{\"event\":\"micList\",\"devices\":[{\"name\":\"x\"}]}",
          L"{\"event\":\"audioVolume\"}", L"{\"event\":\"audioVolume\",\"mic\":300}",
          L"{\"event\":\"audioTestStatus\",\"status\":9}", L"{\"event\":\"cameraList\",\"devices\":7}"})
        EXPECT_EQ(SimInject(wrong), SDKERR_INVALID_PARAMETER) << Narrow(wrong);

    IVideoSettingContext* video = service->GetVideoSettings();
    ITestVideoDeviceHelper* preview = video->GetTestVideoDeviceHelper();
    preview->SetEventSink(&events);
    HWND host = MakeHost();
    ASSERT_EQ(preview->SetPreviewWindow(host, RECT{10, 0, 490, 270}), SDKERR_SUCCESS);
    EXPECT_EQ(preview->StartPreview(nullptr), SDKERR_SUCCESS);
    // With no camera the preview reports "no camera" later and creates no child window.
    WaitForEvent("no camera");
    EXPECT_EQ(PreviewOf(host), nullptr);
}

TEST_F(DeviceSettings, ThePreviewIsAChildWindowAtTheRectangleOnTheCameraAskedForAndTurns)
{
    InitSdk();
    IVideoSettingContext* video = Service()->GetVideoSettings();
    ITestVideoDeviceHelper* preview = video->GetTestVideoDeviceHelper();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(video->SetEventSink(&events), SDKERR_SUCCESS);
    ASSERT_EQ(preview->SetEventSink(&events), SDKERR_SUCCESS);
    // Without a window to show it in, the preview says so later.
    EXPECT_EQ(preview->StartPreview(nullptr), SDKERR_SUCCESS);
    WaitForEvent("no window");
    EXPECT_EQ(preview->SetPreviewWindow(nullptr, RECT{0, 0, 10, 10}), SDKERR_INVALID_PARAMETER);
    HWND host = MakeHost();
    // left and right are both 10, so the rectangle has zero width and is refused.
    EXPECT_EQ(preview->SetPreviewWindow(host, RECT{10, 10, 10, 100}), SDKERR_INVALID_PARAMETER);
    ASSERT_EQ(preview->SetPreviewWindow(host, RECT{155, 0, 635, 270}), SDKERR_SUCCESS);
    ASSERT_EQ(preview->StartPreview(L"camera-usb"), SDKERR_SUCCESS);
    HWND shown = PreviewOf(host);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(IsWindowVisible(shown));
    RECT place{};
    GetWindowRect(shown, &place);
    // GetWindowRect gives screen coordinates; mapping them into host's client coordinates lets the
    // four sides be compared with the rectangle passed in.
    MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 155);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.right, 635);
    EXPECT_EQ(place.bottom, 270);
    // Starting the preview on camera-usb also moves the selection to it.
    EXPECT_EQ(DeviceEvents::Names(video->GetCameraList()), "camera-integrated,camera-usb*");
    EXPECT_EQ(preview->StartPreview(L"camera-gone"), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(preview->RotatePreview(1), SDKERR_SUCCESS);
    // Rotation 1 is accepted and 4 is refused.
    EXPECT_EQ(preview->RotatePreview(4), SDKERR_INVALID_PARAMETER);
    EXPECT_TRUE(Called(L"RotatePreview(rotation=1)"));
    // The log records the window handle as "window=object", not as its value.
    EXPECT_TRUE(Called(L"SetPreviewWindow(window=object, left=155, top=0, right=635, bottom=270)"));
    PumpFor(250);
    UpdateWindow(shown);

    // The camera previewed goes: the preview goes on with the other, and says so.
    ASSERT_EQ(
        SimInject(
            L"{\"event\":\"cameraList\",\"devices\":[{\"id\":\"camera-integrated\",\"name\":\"Integrated Camera\"}]}"),
        SDKERR_SUCCESS);
    WaitForEvent("camera changed");
    EXPECT_TRUE(events.Has("cameras camera-integrated"));
    EXPECT_NE(PreviewOf(host), nullptr);
    // An empty camera list ends the preview and removes its window.
    ASSERT_EQ(SimInject(L"{\"event\":\"cameraList\",\"devices\":[]}"), SDKERR_SUCCESS);
    WaitForEvent("no camera");
    EXPECT_EQ(PreviewOf(host), nullptr);

    ASSERT_EQ(SimInject(L"{\"event\":\"cameraList\",\"devices\":[{\"id\":\"c\",\"name\":\"C\"}]}"), SDKERR_SUCCESS);
    ASSERT_EQ(preview->StartPreview(nullptr), SDKERR_SUCCESS);
    ASSERT_NE(PreviewOf(host), nullptr);
    EXPECT_EQ(preview->StopPreview(), SDKERR_SUCCESS);
    EXPECT_EQ(PreviewOf(host), nullptr);
    // The host's window going takes the preview with it.
    ASSERT_EQ(preview->StartPreview(nullptr), SDKERR_SUCCESS);
    DestroyWindow(host);
    EXPECT_EQ(preview->StartPreview(nullptr), SDKERR_SUCCESS);
    PumpUntil([&] { return events.Count("no window") == 2; }, 5000, "a second \"no window\"");
}

TEST_F(DeviceSettings, BackgroundsAreAddedFromFilesOfTheirKindRemovedAndUsed)
{
    InitSdk();
    IVirtualBGSettingContext* backgrounds = Service()->GetVirtualBGSettings();
    ASSERT_NE(backgrounds, nullptr);
    // The list starts with one entry of the SDK's own, with an empty name and an empty path.
    IList<IVirtualBGItem*>* images = backgrounds->GetBGImageList();
    ASSERT_EQ(images->GetCount(), 1);
    EXPECT_EQ(Narrow(images->GetItem(0)->GetName()), "");
    EXPECT_EQ(Narrow(images->GetItem(0)->GetFilePath()), "");
    EXPECT_EQ(backgrounds->GetBGVideoList()->GetCount(), 0);
    EXPECT_TRUE(backgrounds->IsVirtualBGSupported());

    // The type comes from the file extension, matched regardless of case ("Beach.PNG" counts as an
    // image), and each file must exist.
    const std::wstring beach = WriteTestFile(L"Beach.PNG");
    const std::wstring clip = WriteTestFile(L"waves.mov");
    const std::wstring notes = WriteTestFile(L"notes.txt");
    EXPECT_EQ(backgrounds->AddBGImage(beach.c_str()), SDKERR_SUCCESS);
    EXPECT_EQ(backgrounds->AddBGVideo(clip.c_str()), SDKERR_SUCCESS);
    EXPECT_EQ(backgrounds->AddBGImage(notes.c_str()), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(backgrounds->AddBGImage(clip.c_str()), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(backgrounds->AddBGVideo(beach.c_str()), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(backgrounds->AddBGImage((beach + L".gone.png").c_str()), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(backgrounds->AddBGImage(nullptr), SDKERR_INVALID_PARAMETER);
    ASSERT_EQ(images->GetCount(), 2);
    IVirtualBGItem* added = images->GetItem(1);
    // The entry's name is the file name without its extension: "Beach.PNG" gives "Beach", and its
    // path is the path passed in.
    EXPECT_EQ(Narrow(added->GetName()), "Beach");
    EXPECT_EQ(added->GetFilePath(), beach);
    EXPECT_EQ(Narrow(backgrounds->GetBGVideoList()->GetItem(0)->GetName()), "waves");

    EXPECT_EQ(backgrounds->UseBGImage(added), SDKERR_SUCCESS);
    EXPECT_TRUE(Called(L"UseBGImage(name=Beach, path=" + beach + L")"));
    // An image entry cannot be used as a video background.
    EXPECT_EQ(backgrounds->UseBGVideo(added), SDKERR_INVALID_PARAMETER) << "not an entry of the video list";
    EXPECT_EQ(backgrounds->RemoveBGImage(images->GetItem(0)), SDKERR_WRONG_USAGE) << "the SDK's own entry stays";
    ForeignEntry foreign;
    EXPECT_EQ(backgrounds->RemoveBGImage(&foreign), SDKERR_INVALID_PARAMETER);
    // An entry the SDK does not know is logged as "item=unknown".
    EXPECT_TRUE(Called(L"RemoveBGImage(item=unknown)"));
    EXPECT_EQ(backgrounds->RemoveBGImage(added), SDKERR_SUCCESS);
    // images is the list obtained earlier, and it shrinks in place after the removal.
    EXPECT_EQ(images->GetCount(), 1);
    // A removed entry the host kept is known as one, and read as it was.
    EXPECT_EQ(backgrounds->RemoveBGImage(added), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(backgrounds->UseBGImage(added), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(Narrow(added->GetName()), "Beach");

    // The key colour comes from a green screen.
    EXPECT_FALSE(backgrounds->IsGreenScreenUsed());
    // Picking a key colour is refused until the green screen is turned on.
    EXPECT_EQ(backgrounds->BeginPickKeyColor(), SDKERR_WRONG_USAGE);
    EXPECT_EQ(backgrounds->SetGreenScreenUsed(true), SDKERR_SUCCESS);
    EXPECT_TRUE(backgrounds->IsGreenScreenUsed());
    EXPECT_EQ(backgrounds->BeginPickKeyColor(), SDKERR_SUCCESS);
    EXPECT_TRUE(Called(L"BeginPickKeyColor()"));
}

TEST_F(DeviceSettings, WithoutTheCapabilityNoBackgroundIsTakenAndEachObjectCanBeWithheld)
{
    // Backgrounds are unsupported while the scenario still lists an image and a video; audio is
    // not offered at all.
    LoadScenario(R"("settings":{"virtualBackground":{"supported":false,
                                "images":[{"name":"Office","path":"C:\\office.jpg"}],"videos":[{"name":"Sea","path":"C:\\sea.mp4"}]},
                               "audio":{"offered":false}})");
    InitSdk();
    ISettingService* service = Service();
    EXPECT_EQ(service->GetAudioSettings(), nullptr);
    IVirtualBGSettingContext* backgrounds = service->GetVirtualBGSettings();
    EXPECT_FALSE(backgrounds->IsVirtualBGSupported());
    ASSERT_EQ(backgrounds->GetBGImageList()->GetCount(), 2);
    // Scenario images follow the SDK's own entry, so Office sits at index 1.
    EXPECT_EQ(Narrow(backgrounds->GetBGImageList()->GetItem(1)->GetName()), "Office");
    EXPECT_EQ(Narrow(backgrounds->GetBGVideoList()->GetItem(0)->GetFilePath()), "C:\\sea.mp4");
    // Without support every change is refused with WRONG_USAGE, even though the lists can still be
    // read.
    EXPECT_EQ(backgrounds->SetGreenScreenUsed(true), SDKERR_WRONG_USAGE);
    EXPECT_EQ(backgrounds->UseBGImage(backgrounds->GetBGImageList()->GetItem(1)), SDKERR_WRONG_USAGE);
    EXPECT_EQ(backgrounds->AddBGImage(WriteTestFile(L"a.png").c_str()), SDKERR_WRONG_USAGE);

    IVideoSettingContext* video = service->GetVideoSettings();
    const std::pair<const wchar_t*, std::function<const void*()>> getters[] = {
        {L"GetVideoSettings", [&] { return service->GetVideoSettings(); }},
        {L"GetVirtualBGSettings", [&] { return service->GetVirtualBGSettings(); }},
        {L"GetTestVideoDeviceHelper", [&] { return video->GetTestVideoDeviceHelper(); }},
        {L"GetCameraList", [&] { return video->GetCameraList(); }},
        {L"GetBGImageList", [&] { return backgrounds->GetBGImageList(); }},
    };
    // Each switched getter returns null once, and the next call returns the object again.
    for (const auto& [call, get] : getters) {
        SimFailCall(call, SDKERR_NO_PERMISSION, 1);
        EXPECT_EQ(get(), nullptr) << Narrow(call);
        EXPECT_NE(get(), nullptr) << Narrow(call) << " is withheld once only";
    }
    SimFailCall(L"EnableMirrorEffect", SDKERR_NO_PERMISSION, 1);
    // A refused setter leaves the mirror effect off.
    EXPECT_EQ(video->EnableMirrorEffect(true), SDKERR_NO_PERMISSION);
    EXPECT_FALSE(video->IsMirrorEffectOn());

    // A destroyed service takes no call of its contexts.
    ITestVideoDeviceHelper* preview = video->GetTestVideoDeviceHelper();
    ASSERT_EQ(DestroySettingService(service), SDKERR_SUCCESS);
    EXPECT_EQ(video->EnableMirrorEffect(true), SDKERR_OBJECT_DESTROYED);
    EXPECT_EQ(preview->StartPreview(nullptr), SDKERR_OBJECT_DESTROYED);
    // After destruction, getters on the contexts return null and methods return OBJECT_DESTROYED.
    EXPECT_EQ(video->GetCameraList(), nullptr);
}

}  // namespace
}  // namespace sdktest
