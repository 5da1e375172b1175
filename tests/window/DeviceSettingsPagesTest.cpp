/*
 * Exercises the settings window's audio, video and virtual-background pages against a simulated
 * SDK. Tests drive controls by clicks and combo or list selections, then check what the pages show
 * and which SDK calls the simulator logged. The DevicePages fixture adds helpers over the
 * SettingsWindowTest harness: call-log queries that match entries by prefix since the last
 * ForgetCalls, readers for combos, progress bars, the camera preview child window and the
 * background list, and a temp-file writer. Modal file dialogs block the test thread, so their
 * steps are queued on a ModalScript before a posted click and run from inside the dialog's own
 * loop. Failures are provoked with SimFailCall and SimInject, and message boxes are read from the
 * harness's boxes recorder.
 */
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "SettingsHarness.h"
#include "support/FolderPicker.h"
#include "support/ModalScript.h"
#include "support/PumpUntil.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"
#include "support/WindowInput.h"

using namespace settingstest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

class DevicePages : public SettingsWindowTest {
protected:
    // Whether an entry of the call log since the last ForgetCalls starts with call.
    bool Called(const std::wstring& call) const
    {
        const std::vector<std::wstring> calls = NewCalls();
        // rfind with position 0 can only match at the start, so this is a starts-with test. For
        // example, "StopSpeakerTest" matches "StopSpeakerTest()" and any argument list, and
        // "SetMicVolume(volume=" matches whatever volume follows.
        return std::any_of(calls.begin(), calls.end(), [&](const std::wstring& c) { return c.rfind(call, 0) == 0; });
    }
    // Uses the same prefix rule as Called but counts matches. For example, the video test checks
    // that "StartPreview" appears once, whatever device id each entry carries.
    size_t CountCalls(const std::wstring& call) const
    {
        const std::vector<std::wstring> calls = NewCalls();
        return static_cast<size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const std::wstring& c) { return c.rfind(call, 0) == 0; }));
    }
    void WaitForCall(const std::wstring& call)
    {
        // Pumps messages until the call shows up, for up to 5000 ms. The failure text names the
        // call, converted to UTF-8 for gtest's narrow message.
        PumpUntil([&] { return Called(call); }, 5000, "the call " + Utf8(call));
    }
    std::wstring SelectedText(const wchar_t* combo)
    {
        auto* c = Find<DuiLib::CComboUI>(combo);
        return c && c->GetCurSel() >= 0 ? c->GetItemAt(c->GetCurSel())->GetText() : L"<none>";
    }
    // Returns the combo's item texts in list order, or an empty list when the combo is absent. The
    // camera test relies on the empty list to see that a device list was emptied.
    std::vector<std::wstring> Items(const wchar_t* combo)
    {
        std::vector<std::wstring> items;
        if (auto* c = Find<DuiLib::CComboUI>(combo)) {
            for (int i = 0; i < c->GetCount(); ++i)
                items.push_back(c->GetItemAt(i)->GetText());
        }
        return items;
    }
    int Value(const wchar_t* name)
    {
        auto* progress = Find<DuiLib::CProgressUI>(name);
        // -1 marks a missing bar, kept apart from the 0 that both level bars must show once a test
        // ends.
        return progress ? progress->GetValue() : -1;
    }
    // A click at a fraction of the slider's width, where the user puts the thumb.
    void ClickSliderAt(const wchar_t* name, double fraction)
    {
        DuiLib::CControlUI* slider = Find(name);
        ASSERT_NE(slider, nullptr);
        // The layout is updated first so GetPos gives the slider's current rectangle, not a stale
        // one from before the page showed.
        Manager().UpdateLayout();
        const RECT rc = slider->GetPos();
        // x is left plus width times fraction, truncated, and y is the vertical middle. For
        // example, a slider spanning 100..300 clicked at 0.25 is hit at x = 150.
        UserClick(window->GetHWND(),
                  POINT{rc.left + static_cast<LONG>((rc.right - rc.left) * fraction), (rc.top + rc.bottom) / 2});
    }
    // Returns the first child of the settings window with the simulator's preview class, or null
    // when the SDK has no preview window there.
    HWND Preview() { return FindWindowExW(window->GetHWND(), nullptr, L"TalveroSimCameraPreview", nullptr); }
    std::wstring PreviewText()
    {
        // The buffer is zeroed, so a null window or a failed read gives an empty string, and
        // titles are cut at 127 characters.
        wchar_t text[128] = {};
        GetWindowTextW(Preview(), text, 128);
        return text;
    }
    std::vector<std::wstring> Rows()
    {
        std::vector<std::wstring> rows;
        if (auto* list = Find<DuiLib::CListUI>(L"lst_VBGImages")) {
            for (int i = 0; i < list->GetCount(); ++i) {
                // The cast relies on every list item being a text element. Columns 0 and 1 are
                // joined as "name|path", for example "Waves|C:\bg\waves.mp4".
                auto* row = static_cast<DuiLib::CListTextElementUI*>(list->GetItemAt(i));
                rows.push_back(std::wstring(row->GetText(0)) + L"|" + row->GetText(1));
            }
        }
        return rows;
    }
    std::wstring WriteFileNamed(const std::wstring& name)
    {
        // Each call asks MakeTempDir for the "files" directory and puts the file there under the
        // given name.
        const std::wstring path = MakeTempDir(L"files") + L"\\" + name;
        // CREATE_ALWAYS overwrites a file left from an earlier call. A failed open is only
        // recorded by EXPECT_NE, and the path is returned either way.
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(file, "picture", 7, &written, nullptr);
        CloseHandle(file);
        return path;
    }
};

// Carries the wanted title into EnumThreadWindows through its LPARAM and the matching window back
// out. found stays null when nothing matches.
struct DialogSearch {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<DialogSearch*>(lParam);
    wchar_t text[128] = {};
    GetWindowTextW(hwnd, text, 128);
    // Only a visible window whose whole title equals the wanted one matches. Returning FALSE ends
    // the enumeration at the first match, and TRUE goes on to the next window.
    if (IsWindowVisible(hwnd) && std::wstring(text) == search->title) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The file dialog of this thread with the title given.
HWND FindFileDialog(const wchar_t* title)
{
    DialogSearch search{title, nullptr};
    // The file dialog runs modally on the test thread, so it is among this thread's top-level
    // windows.
    EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Reads the next file dialog's filters and cancels it, from inside its modal loop.
void ReadAndCancelFileDialog(ModalScript& script, std::shared_ptr<std::vector<std::wstring>> filters)
{
    // The handle lives in a shared_ptr because both step lambdas keep running inside the script
    // after this function returns. The wait predicate stores the found window there as a side
    // effect, and the action reads it.
    auto dialog = std::make_shared<HWND>();
    script.Then(
        "the file dialog \"Choose a background image\"",
        [dialog] { return (*dialog = FindFileDialog(L"Choose a background image")) != nullptr; },
        [dialog, filters] {
            // "Files of type" (cmb1) lists the filters' descriptions.
            HWND types = GetDlgItem(*dialog, 0x470);
            // CB_GETCOUNT gives CB_ERR, a negative value, when the control is absent, and then the
            // loop does nothing.
            const int count = static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                wchar_t text[128] = {};
                // An entry of 128 characters or more is not read. It is still pushed as an empty
                // string, so the filters keep their positions.
                if (SendMessageW(types, CB_GETLBTEXTLEN, i, 0) < 128)
                    SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                filters->push_back(text);
            }
            // Posting IDCANCEL lets the action return before the dialog closes in its own loop.
            // The next step waits for that close.
            PostMessageW(*dialog, WM_COMMAND, IDCANCEL, 0);
        });
    // This step is done only once the handle no longer names a window, so script.Done() means the
    // dialog is gone, after at most 5000 ms.
    script.Then(
        "the file dialog closed", [dialog] { return !IsWindow(*dialog); }, [] {}, 5000);
}

// Answers the next file dialog with path, typed into its name field, and Open.
void AnswerFileDialog(ModalScript& script, const std::wstring& path)
{
    auto dialog = std::make_shared<HWND>();
    script.Then(
        "the file dialog \"Choose a background image\"",
        [dialog] { return (*dialog = FindFileDialog(L"Choose a background image")) != nullptr; },
        [dialog, path] {
            // The name field (cmb13) is an editable combo box, with its edit inside.
            HWND field = GetDlgItem(*dialog, 0x47C);
            // Walks from the name field to its ComboBox child and then to that child's Edit. When
            // no edit is found, the text goes to the field itself.
            HWND edit = FindWindowExW(FindWindowExW(field, nullptr, L"ComboBox", nullptr), nullptr, L"Edit", nullptr);
            SendText(edit ? edit : field, path);
            // A WM_COMMAND carrying IDOK, BN_CLICKED and the OK button's handle reads to the
            // dialog like a press of its Open button.
            PostMessageW(*dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(*dialog, IDOK)));
        });
    // Waits up to 10000 ms for the dialog to close after Open.
    script.Then(
        "the file dialog closed", [dialog] { return !IsWindow(*dialog); }, [] {}, 10000);
}

}  // namespace

TEST_F(DevicePages, AudioCombosListTheDevicesWithTheSelectedOneAndAChangeSelectsItAndStopsTheTests)
{
    ISettingService* service = SDKInterfaceWrap::GetInst().GetSettingService();
    // Choosing the headset microphone before Open makes it the SDK's choice, so the page must show
    // it selected rather than the first item.
    ASSERT_EQ(service->GetAudioSettings()->SelectMic(L"mic-headset", L"Headset Microphone"), 0u);
    Open(SettingsPage_Audio);
    EXPECT_EQ(Items(L"combo_test_mic"), (std::vector<std::wstring>{L"Desk Microphone", L"Headset Microphone"}));
    EXPECT_EQ(Items(L"combo_test_speaker"), (std::vector<std::wstring>{L"Desk Speakers", L"Headset"}));
    EXPECT_EQ(SelectedText(L"combo_test_mic"), L"Headset Microphone");
    EXPECT_EQ(SelectedText(L"combo_test_speaker"), L"Desk Speakers");

    // The speaker test: Stop shows, the output level moves, Stop gives the button back.
    Click(L"btn_test_speaker");
    EXPECT_TRUE(Called(L"StartSpeakerTest(deviceId=speaker-desk)"));
    EXPECT_TRUE(Shown(L"btn_stop"));
    EXPECT_FALSE(Shown(L"btn_test_speaker"));
    // Waiting for a level above 2 shows the speaker test's levels reach the bar, not just a single
    // stray value.
    PumpUntil([&] { return Value(L"progress_speaker_output_level") > 2; }, 5000, "the output level to move");
    Screenshot(L"settings-audio-page-speaker-test.png");
    Click(L"btn_stop");
    EXPECT_TRUE(Called(L"StopSpeakerTest"));
    EXPECT_TRUE(Shown(L"btn_test_speaker"));
    EXPECT_FALSE(Shown(L"btn_stop"));

    // Another microphone while the speaker test runs: the test stops, the SDK is told id and name.
    Click(L"btn_test_speaker");
    // The log is cleared after the test starts, so the checks below see only the calls caused by
    // the microphone change.
    ForgetCalls();
    // The last argument, true, makes the page react as it would to a user's choice. Later
    // selections that pass false only move the highlight.
    Find<DuiLib::CComboUI>(L"combo_test_mic")->SelectItem(0, false, true);
    EXPECT_TRUE(Called(L"StopSpeakerTest"));
    EXPECT_TRUE(Called(L"SelectMic(deviceId=mic-desk, deviceName=Desk Microphone)"));
    EXPECT_TRUE(Shown(L"btn_test_speaker"));
    // After the stop, the same change must not restart the speaker test on the new device.
    EXPECT_FALSE(Called(L"StartSpeakerTest")) << "the test is not started again";

    // A device-list change refills the combo and stops the test.
    Click(L"btn_test_speaker");
    ASSERT_TRUE(Shown(L"btn_stop"));
    ForgetCalls();
    // The injected list makes USB Speakers the selected device and keeps Desk Speakers second.
    // SimInject returns 0 when the simulator accepted the event.
    ASSERT_EQ(SimInject(LR"({"event":"speakerList","devices":[{"id":"sp-usb","name":"USB Speakers","selected":true},)"
                        LR"({"id":"speaker-desk","name":"Desk Speakers"}]})"),
              0u);
    // Waits for both the new size and the new first item, because the refill comes through the
    // SDK's callback and not at once.
    PumpUntil(
        [&] { return Items(L"combo_test_speaker").size() == 2 && Items(L"combo_test_speaker")[0] == L"USB Speakers"; },
        5000, "the new speakers");
    EXPECT_EQ(SelectedText(L"combo_test_speaker"), L"USB Speakers");
    EXPECT_TRUE(Called(L"StopSpeakerTest"));
    EXPECT_TRUE(Shown(L"btn_test_speaker"));
    EXPECT_FALSE(Shown(L"btn_stop"));
}

TEST_F(DevicePages, TheMicrophoneTestRecordsPlaysBackAndEndsOnTestMicAndTestSpeakerStopsIt)
{
    // A 600 ms recording lets the simulated test move from recording to playing to done well
    // within the 5000 ms waits.
    RestartSdk(R"("settings":{"audio":{"recordMs":600}})");
    Open(SettingsPage_Audio);
    Click(L"btn_test_mic");
    EXPECT_TRUE(Called(L"StartMicTest(deviceId=mic-desk)"));
    EXPECT_TRUE(Shown(L"btn_recording"));
    EXPECT_FALSE(Shown(L"btn_test_mic"));
    PumpUntil([&] { return Value(L"progress_mic_input_level") > 0; }, 5000, "the input level to move");
    // Status 2: the recording plays by itself.
    PumpUntil([&] { return Shown(L"btn_playing"); }, 5000, "\"playing\"");
    EXPECT_TRUE(Called(L"PlayMicRecording"));
    EXPECT_FALSE(Shown(L"btn_recording"));
    // Status 0 after the playback: Test Mic again.
    PumpUntil([&] { return Shown(L"btn_test_mic"); }, 5000, "\"Test Mic\" after the playback");
    EXPECT_FALSE(Shown(L"btn_playing"));

    // Test Speaker during a microphone test ends it first.
    Click(L"btn_test_mic");
    ASSERT_TRUE(Shown(L"btn_recording"));
    ForgetCalls();
    Click(L"btn_test_speaker");
    // A single snapshot of the log is taken so the two positions below can be compared.
    const std::vector<std::wstring> calls = NewCalls();
    // StopMicTest() is matched exactly, and the speaker start by prefix because it carries a
    // device id.
    const auto stop = std::find(calls.begin(), calls.end(), L"StopMicTest()");
    const auto start = std::find_if(calls.begin(), calls.end(),
                                    [](const std::wstring& c) { return c.rfind(L"StartSpeakerTest", 0) == 0; });
    // Both iterators come from the same vector, so < checks that the microphone test was stopped
    // before the speaker test began.
    EXPECT_TRUE(stop != calls.end() && start != calls.end() && stop < start);
    EXPECT_TRUE(Shown(L"btn_test_mic"));
    EXPECT_TRUE(Shown(L"btn_stop"));
    // Leaving the page ends the tests.
    ForgetCalls();
    // Both tests are running here, so leaving for the video page must stop each of them.
    window->SwitchToPage(SettingsPage_Video);
    EXPECT_TRUE(Called(L"StopSpeakerTest"));
    EXPECT_TRUE(Called(L"StopMicTest()"));
}

// However a test ends, both level bars go back to zero and stay there, also
// when a level the SDK sent before the end arrives after it.
TEST_F(DevicePages, BothLevelBarsGoBackToZeroWhenATestEnds)
{
    // A 1000 ms recording leaves time for the playback's output level to be seen in the playback
    // roads.
    RestartSdk(R"("settings":{"audio":{"recordMs":1000}})");
    Open(SettingsPage_Audio);
    // The cast reaches the audio page's event handler so ShowLevels can be called directly, the
    // way a late SDK level report would arrive.
    auto* audio = dynamic_cast<CSDKAudioSettingsUIEvent*>(window->Page(SettingsPage_Audio));
    ASSERT_NE(audio, nullptr);
    auto speakerTest = [&] {
        Click(L"btn_test_speaker");
        PumpUntil([&] { return Value(L"progress_speaker_output_level") > 0; }, 5000, "the output level to move");
    };
    auto micPlayback = [&] {
        Click(L"btn_test_mic");
        PumpUntil([&] { return Value(L"progress_mic_input_level") > 0; }, 5000, "the input level to move");
        PumpUntil([&] { return Shown(L"btn_playing") && Value(L"progress_speaker_output_level") > 0; }, 5000,
                  "the playback's output level");
    };
    // Each road pairs a way to start a test with a way to end it. The roads run one after another
    // on the same page, so each starts from where the last one ended.
    const struct {
        const char* what;
        std::function<void()> start;
        std::function<void()> end;
    } roads[] = {
        {"Stop pressed", speakerTest, [&] { Click(L"btn_stop"); }},
        {"the page left during the speaker test", speakerTest,
         [&] {
             window->SwitchToPage(SettingsPage_Video);
             window->SwitchToPage(SettingsPage_Audio);
         }},
        {"another speaker chosen", speakerTest,
         [&] { Find<DuiLib::CComboUI>(L"combo_test_speaker")->SelectItem(1, false, true); }},
        {"the playback over", micPlayback,
         [&] { PumpUntil([&] { return Shown(L"btn_test_mic"); }, 5000, "\"Test Mic\" after the playback"); }},
        {"\"playing\" pressed", micPlayback, [&] { Click(L"btn_playing"); }},
        {"the microphone recording ended by Test Speaker",
         [&] {
             Click(L"btn_test_mic");
             PumpUntil([&] { return Value(L"progress_mic_input_level") > 0; }, 5000, "the input level to move");
         },
         [&] {
             Click(L"btn_test_speaker");
             Click(L"btn_stop");
         }},
    };
    for (const auto& road : roads) {
        // Names the road in every failure reported inside this iteration.
        SCOPED_TRACE(road.what);
        road.start();
        road.end();
        // Lets pending SDK callbacks and messages finish before the bars are read, so a late reset
        // or level has already landed.
        PumpUntilSettled();
        EXPECT_EQ(Value(L"progress_mic_input_level"), 0);
        EXPECT_EQ(Value(L"progress_speaker_output_level"), 0);
        // A level that was on its way when the test ended.
        audio->ShowLevels(6, 7);
        EXPECT_EQ(Value(L"progress_mic_input_level"), 0);
        EXPECT_EQ(Value(L"progress_speaker_output_level"), 0);
    }
    // The next test shows its levels again.
    Click(L"btn_test_speaker");
    // With a new speaker test running, the same kind of call shows 7 on the speaker bar. This
    // shows the dropping depends on no test running and does not last forever.
    audio->ShowLevels(0, 7);
    EXPECT_EQ(Value(L"progress_speaker_output_level"), 7);
}

TEST_F(DevicePages, AudioSlidersWriteTheirValuesAndRawInputAndAutoAdjustGovernTheirControls)
{
    // The sim starts with raw input off and auto adjust off. Echo cancellation and stereo are on,
    // so the checkbox states below can be traced to these values.
    RestartSdk(R"("settings":{"audio":{"micVolume":40,"speakerVolume":200,"autoAdjustMic":false,)"
               R"("micOriginalInput":false,"echoCancellation":true,"stereoAudio":true}})");
    Open(SettingsPage_Audio);
    EXPECT_EQ(Find<DuiLib::CSliderUI>(L"slider_mic_volume")->GetValue(), 40);
    EXPECT_EQ(Find<DuiLib::CSliderUI>(L"slider_speaker_volume")->GetValue(), 200);
    EXPECT_TRUE(Find(L"slider_mic_volume")->IsEnabled());
    ForgetCalls();
    // The exact new values are not predicted. They are read back and must differ from 200 and 40,
    // and each must appear in the matching Set call.
    ClickSliderAt(L"slider_speaker_volume", 0.25);
    ClickSliderAt(L"slider_mic_volume", 0.75);
    const int speaker = Find<DuiLib::CSliderUI>(L"slider_speaker_volume")->GetValue();
    const int mic = Find<DuiLib::CSliderUI>(L"slider_mic_volume")->GetValue();
    EXPECT_NE(speaker, 200);
    EXPECT_NE(mic, 40);
    EXPECT_TRUE(Called(L"SetSpeakerVolume(volume=" + std::to_wstring(speaker)));
    EXPECT_TRUE(Called(L"SetMicVolume(volume=" + std::to_wstring(mic)));

    // A volume changed outside the program shows.
    ASSERT_EQ(SimInject(LR"({"event":"audioVolume","mic":11,"speaker":22})"), 0u);
    Click(L"btn_test_speaker");  // the volume event comes through the device test
    // Waits for the mic slider first, then checks the speaker slider, which came in the same
    // event.
    PumpUntil([&] { return Find<DuiLib::CSliderUI>(L"slider_mic_volume")->GetValue() == 11; }, 5000, "the new volume");
    EXPECT_EQ(Find<DuiLib::CSliderUI>(L"slider_speaker_volume")->GetValue(), 22);

    // Raw input shows and hides its three options.
    for (const wchar_t* box : {L"chk_echo_cancellation", L"chk_music_mode", L"chk_stereo_audio"})
        EXPECT_FALSE(Shown(box)) << Utf8(box);
    Click(L"chk_mic_original_input");
    EXPECT_TRUE(Called(L"EnableMicOriginalInput(value=true)"));
    for (const wchar_t* box : {L"chk_echo_cancellation", L"chk_music_mode", L"chk_stereo_audio"})
        EXPECT_TRUE(Shown(box)) << Utf8(box);
    // The boxes show the sim's echo-cancellation and stereo values. The music-mode box was not set
    // in the sim and shows unchecked.
    EXPECT_TRUE(Checked(L"chk_echo_cancellation"));
    EXPECT_FALSE(Checked(L"chk_music_mode"));
    EXPECT_TRUE(Checked(L"chk_stereo_audio"));
    Click(L"chk_mic_original_input");
    for (const wchar_t* box : {L"chk_echo_cancellation", L"chk_music_mode", L"chk_stereo_audio"})
        EXPECT_FALSE(Shown(box)) << Utf8(box);

    // Automatic adjustment takes the microphone slider away from the user.
    Click(L"chk_auto_adjust_mic");
    EXPECT_TRUE(Called(L"EnableAutoAdjustMic(value=true)"));
    // With automatic adjustment on, the page disables the mic slider so the user cannot fight the
    // SDK's level.
    EXPECT_FALSE(Find(L"slider_mic_volume")->IsEnabled());

    // Each plain box writes the state it takes.
    Click(L"chk_mic_original_input");
    struct Case {
        const wchar_t* box;
        const wchar_t* written;
    };
    // Each click must produce exactly that one call and nothing else. The echo and stereo boxes
    // start checked, so their clicks write false.
    const Case cases[] = {
        {L"chk_auto_join_audio", L"EnableAutoJoinAudio(value=true)"},
        {L"chk_hold_Space_key_to_speak", L"EnableHoldSpaceKeyToSpeak(value=true)"},
        {L"chk_mute_mic_when_join_voip", L"EnableAlwaysMuteMicOnVoipJoin(value=true)"},
        {L"chk_suppress_audio_notify", L"EnablePromptOnOtherAudioJoin(value=false)"},
        {L"chk_echo_cancellation", L"EnableEchoCancellation(value=false)"},
        {L"chk_music_mode", L"EnableHighFidelityMusicMode(value=true)"},
        {L"chk_stereo_audio", L"EnableStereoAudio(value=false)"},
    };
    for (const Case& c : cases) {
        ForgetCalls();
        Click(c.box);
        EXPECT_EQ(NewCalls(), std::vector<std::wstring>{c.written}) << Utf8(c.box);
    }
}

TEST_F(DevicePages, VideoPreviewShowsTheSelectedCameraInItsRectangleAndFollowsTheCombo)
{
    ISettingService* service = SDKInterfaceWrap::GetInst().GetSettingService();
    // The second camera is the SDK's choice: the page chooses it and previews it.
    IList<IDeviceInfo*>* cameras = service->GetVideoSettings()->GetCameraList();
    ASSERT_EQ(cameras->GetCount(), 2);
    ITestVideoDeviceHelper* helper = service->GetVideoSettings()->GetTestVideoDeviceHelper();
    RECT r{0, 0, 1, 1};
    helper->SetPreviewWindow(GetDesktopWindow(), r);
    helper->StartPreview(L"camera-usb");
    helper->StopPreview();

    Open(SettingsPage_Video);
    EXPECT_EQ(SelectedText(L"combo_test_camera"), L"USB Camera");
    const std::vector<std::wstring> calls = NewCalls();
    const auto place = std::find_if(calls.begin(), calls.end(),
                                    [](const std::wstring& c) { return c.rfind(L"SetPreviewWindow", 0) == 0; });
    const auto start = std::find(calls.begin(), calls.end(), L"StartPreview(deviceId=camera-usb)");
    ASSERT_TRUE(place != calls.end() && start != calls.end());
    // The preview window must be placed before the preview starts, so the SDK draws into the right
    // rectangle from its first frame.
    EXPECT_LT(place, start) << "the preview is placed before it starts";
    // The rectangle is in the window's client coordinates: 480 wide and 270 high, a 16:9 area.
    EXPECT_NE(place->find(L"left=155, top=0, right=635, bottom=270"), std::wstring::npos) << Utf8(*place);
    EXPECT_EQ(CountCalls(L"StartPreview"), 1u) << "it starts once";
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Preview()));
    EXPECT_EQ(PreviewText(), L"USB Camera");
    RECT inWindow{};
    GetWindowRect(Preview(), &inWindow);
    // MapWindowPoints turns the two corners of the screen rectangle into the settings window's
    // client coordinates, so they can be compared with the rectangle handed to the SDK.
    MapWindowPoints(nullptr, window->GetHWND(), reinterpret_cast<POINT*>(&inWindow), 2);
    EXPECT_EQ(inWindow.left, 155);
    EXPECT_EQ(inWindow.top, 0);
    EXPECT_EQ(inWindow.right, 635);
    EXPECT_EQ(inWindow.bottom, 270);
    Screenshot(L"settings-video-page.png");

    ForgetCalls();
    // Choosing another camera stops the current preview and starts one on the new device, and the
    // preview window's title follows.
    Find<DuiLib::CComboUI>(L"combo_test_camera")->SelectItem(0, false, true);
    EXPECT_TRUE(Called(L"StopPreview"));
    EXPECT_TRUE(Called(L"StartPreview(deviceId=camera-integrated)"));
    EXPECT_EQ(PreviewText(), L"Integrated Camera");

    ForgetCalls();
    Click(L"btn_test_video_rotate");
    // Rotate must produce exactly one call, with rotation 1.
    EXPECT_EQ(NewCalls(), std::vector<std::wstring>{L"RotatePreview(rotation=1)"});

    // Leaving the page takes the preview away.
    window->SwitchToPage(SettingsPage_General);
    // The preview may be destroyed or only hidden. Either way it must not stay visible over the
    // General page.
    EXPECT_TRUE(Preview() == nullptr || !IsWindowVisible(Preview()));
}

// The SDK draws the picture where the page's layout puts the preview area
// when the page shows: a notice above the area moves both down.
TEST_F(DevicePages, ThePreviewIsDrawnWhereThePagesLayoutPutsItsArea)
{
    Open(SettingsPage_Video);
    ASSERT_NE(Preview(), nullptr);
    // Before the notice, the preview window is 270 high, the same height as the rectangle in the
    // other video test.
    EXPECT_EQ(WindowRect(Preview()).bottom - WindowRect(Preview()).top, 270);
    Find(L"text_video_unavailable")->SetVisible(true);
    // Leaving and coming back makes the page show again, so it lays out with the notice and places
    // the preview anew.
    window->SwitchToPage(SettingsPage_General);
    window->SwitchToPage(SettingsPage_Video);
    const RECT area = Find(L"container_video_preview")->GetPos();
    EXPECT_GT(area.top, 0);
    RECT at = WindowRect(Preview());
    MapWindowPoints(nullptr, window->GetHWND(), reinterpret_cast<POINT*>(&at), 2);
    // The preview sits 23 to the right of the area's left edge and is 480 by 270. For example, an
    // area at left 132, as the earlier left of 155 implies, and top 40 gives 155..635 by 40..310.
    EXPECT_EQ(at.left, area.left + 23);
    EXPECT_EQ(at.top, area.top);
    EXPECT_EQ(at.right, area.left + 23 + 480);
    EXPECT_EQ(at.bottom, area.top + 270);
    // The moved preview must still end above the camera combo, which shows the whole page moved
    // down rather than overlapping.
    EXPECT_LT(at.bottom, Find(L"combo_test_camera")->GetPos().top);
    Screenshot(L"settings-video-preview-below-notice.png");
}

TEST_F(DevicePages, HDWithOriginalSizeSwitchesTo16By9AndRestartsThePreviewAndEveryBoxWrites)
{
    // Wide-screen capture off selects original size. Turning HD on must then switch the capture to
    // 16:9.
    RestartSdk(R"("settings":{"video":{"wideScreenCapture":false,"hdVideo":false}})");
    Open(SettingsPage_Video);
    EXPECT_TRUE(Checked(L"chk_original_size"));
    EXPECT_FALSE(Checked(L"chk_16v9_video_mode"));
    ForgetCalls();
    Click(L"chk_HD_video");
    // The order is wide-screen on, HD on, then a preview restart on the integrated camera. It is
    // checked exactly after filtering.
    const std::vector<std::wstring> expected = {L"EnableWideScreenCapture(value=true)", L"EnableHDVideo(value=true)",
                                                L"StopPreview()", L"StartPreview(deviceId=camera-integrated)"};
    std::vector<std::wstring> got;
    // Only the Enable calls and the preview stops and starts are kept, so other calls the page
    // makes around the switch do not break the order check.
    for (const std::wstring& call : NewCalls()) {
        if (call.rfind(L"Enable", 0) == 0 || call.rfind(L"StopPreview", 0) == 0 || call.rfind(L"StartPreview", 0) == 0)
            got.push_back(call);
    }
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(Checked(L"chk_16v9_video_mode"));
    EXPECT_FALSE(Checked(L"chk_original_size"));
    EXPECT_TRUE(Checked(L"chk_HD_video"));

    // 16:9 chosen again writes true again; the pair acts as options.
    ForgetCalls();
    // Clicking an already chosen 16:9 box writes true again and leaves it chosen. The two boxes
    // act as a pair of options, not as toggles.
    Click(L"chk_16v9_video_mode");
    EXPECT_EQ(NewCalls(), std::vector<std::wstring>{L"EnableWideScreenCapture(value=true)"});
    Click(L"chk_original_size");
    EXPECT_TRUE(Called(L"EnableWideScreenCapture(value=false)"));
    EXPECT_TRUE(Checked(L"chk_original_size"));
    EXPECT_FALSE(Checked(L"chk_16v9_video_mode"));

    struct Case {
        const wchar_t* box;
        const wchar_t* written;
    };
    // Each value is what one click writes, starting from the sim's defaults. Called matches by
    // prefix, so hardware encode is checked with its kind argument.
    const Case cases[] = {
        {L"chk_temporal_denoise", L"EnableTemporalDenoise(value=false)"},
        {L"chk_video_mirror_effect", L"EnableMirrorEffect(value=true)"},
        {L"chk_hardware_encode", L"EnableHardwareAcceleration(value=false, kind=1)"},
        {L"chk_face_beauty_effect", L"EnableFaceBeauty(value=true)"},
        {L"chk_always_show_name_on_video", L"EnableAlwaysShowNameOnVideo(value=true)"},
        {L"chk_auto_turn_off_video_when_join", L"EnableVideoOffOnJoin(value=true)"},
        {L"chk_hide_no_video_users_on_wall_view", L"EnableHideNoVideoUsers(value=true)"},
        {L"chk_spotlight_self", L"EnableSpotlightSelf(value=true)"},
        {L"chk_49videoes_in_gallary_view", L"Enable49VideosPerScreen(value=true)"},
    };
    for (const Case& c : cases) {
        ForgetCalls();
        Click(c.box);
        EXPECT_TRUE(Called(c.written)) << Utf8(c.box);
    }
    // A new window reads what the SDK keeps now.
    Open(SettingsPage_Video);
    EXPECT_TRUE(Checked(L"chk_video_mirror_effect"));
    EXPECT_FALSE(Checked(L"chk_hardware_encode"));
    EXPECT_TRUE(Checked(L"chk_49videoes_in_gallary_view"));
}

TEST_F(DevicePages, TheVideoPageHearsItsDeviceTestAfterTheVirtualBackgroundPageShowed)
{
    Open(SettingsPage_VirtualBackground);
    window->SwitchToPage(SettingsPage_Video);
    // Boxes from opening the pages are dropped, so the first box recorded is the one caused by the
    // emptied list.
    boxes.Clear();
    ASSERT_EQ(SimInject(LR"({"event":"cameraList","devices":[]})"), 0u);
    // The list empties; the preview on no camera reports that there is none.
    PumpUntil([&] { return Items(L"combo_test_camera").empty(); }, 5000, "the emptied camera list");
    WaitForBoxes(1);
    ASSERT_GE(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"No camera is found!");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"error");
}

// The device tests speak inside the SDK's callbacks: each box comes after its
// callback, owned by the window, and of events that come back to back none
// opens a box inside another; each state is told, in the order they came (the
// SDK may report one state more than once).
TEST_F(DevicePages, DeviceTestEventsAreToldByTheWindowOneAfterTheOther)
{
    const struct {
        const char* what;
        int page;
        std::vector<const wchar_t*> events;
        std::vector<std::wstring> told;
    } cases[] = {
        {"the microphone test's status twice",
         SettingsPage_Audio,
         {LR"({"event":"audioTestStatus","status":1})", LR"({"event":"audioTestStatus","status":1})"},
         {L"Now you can play the recorded sound! or stop testing!"}},
        {"the previewed camera changed, then none left",
         SettingsPage_Video,
         {LR"({"event":"cameraList","devices":[{"id":"camera-new","name":"New Camera","selected":true}]})",
          LR"({"event":"cameraList","devices":[]})"},
         {L"Video device is changed!", L"No camera is found!"}},
    };
    // Each case opens its page fresh, clears the boxes, then injects all its events before
    // pumping. This makes the events arrive back to back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.page);
        boxes.Clear();
        for (const wchar_t* event : c.events)
            ASSERT_EQ(SimInject(event), 0u);
        PumpUntilSettled();
        std::vector<std::wstring> told;
        for (const RecordedMessageBox& box : boxes.Boxes()) {
            // Repeated texts next to each other count once, since the SDK may repeat a state.
            // Different states must keep their order.
            if (told.empty() || told.back() != box.text)
                told.push_back(box.text);
            EXPECT_EQ(box.owner, window->GetHWND()) << Utf8(box.text);
            // open equal to 1 means this box was the only one open when it appeared.
            EXPECT_EQ(box.open, 1) << "a box inside another: " << Utf8(box.text);
            EXPECT_EQ(box.caption, L"error");
        }
        EXPECT_EQ(told, c.told);
        // Closing between cases makes the next Open build a new window.
        Close();
    }
}

TEST_F(DevicePages, BackgroundsAreListedUsedAndRemovedAndTheListIsTheSDKsAfterEachChange)
{
    // One video is set in the sim, and one image is added through the SDK before Open. The list
    // must then show the video, the SDK's None entry and the image, in that order.
    RestartSdk(R"("settings":{"virtualBackground":{"videos":[{"name":"Waves","path":"C:\\bg\\waves.mp4"}]}})");
    const std::wstring beach = WriteFileNamed(L"beach.png");
    IVirtualBGSettingContext* backgrounds = SDKInterfaceWrap::GetInst().GetSettingService()->GetVirtualBGSettings();
    ASSERT_EQ(backgrounds->AddBGImage(beach.c_str()), 0u);
    Open(SettingsPage_VirtualBackground);
    // Videos first, then the SDK's own entry and the images.
    EXPECT_EQ(Rows(),
              (std::vector<std::wstring>{L"Waves|C:\\bg\\waves.mp4", L"None|No file is used", L"beach|" + beach}));
    EXPECT_TRUE(Find(L"chk_have_green_background")->IsEnabled());
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Preview()));
    Screenshot(L"settings-virtual-background-page.png");

    // Choosing the row puts it behind the user.
    ForgetCalls();
    Find<DuiLib::CListUI>(L"lst_VBGImages")->SelectItem(2, false, true);
    // Selecting row 2, the image, with the event must hand its name and path to the SDK.
    EXPECT_TRUE(Called(L"UseBGImage(name=beach, path=" + beach + L")"));

    // Removed: gone from the rows at once, never handed to the SDK again.
    ForgetCalls();
    Click(L"btn_RemoveImage");
    EXPECT_TRUE(Called(L"RemoveBGImage(name=beach"));
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Waves|C:\\bg\\waves.mp4", L"None|No file is used"}));
    ForgetCalls();
    // The selection is gone with the removed row. A second Remove must not name the removed image
    // to the SDK again.
    Click(L"btn_RemoveImage");
    EXPECT_FALSE(Called(L"RemoveBGImage(name=beach")) << "the removed entry is not handed to the SDK again";

    // The user's first row can be removed; the SDK's own "None" cannot.
    Find<DuiLib::CListUI>(L"lst_VBGImages")->SelectItem(0, false, false);
    ForgetCalls();
    Click(L"btn_RemoveImage");
    EXPECT_TRUE(Called(L"RemoveBGVideo(name=Waves"));
    EXPECT_EQ(Rows(), std::vector<std::wstring>{L"None|No file is used"});
    boxes.Clear();
    Find<DuiLib::CListUI>(L"lst_VBGImages")->SelectItem(0, false, false);
    ForgetCalls();
    // The None entry must make no Remove call. A box must appear instead, and the row must stay.
    Click(L"btn_RemoveImage");
    EXPECT_FALSE(Called(L"Remove"));
    WaitForBoxes(1);
    EXPECT_EQ(Rows(), std::vector<std::wstring>{L"None|No file is used"});

    // The file dialogs: their title and filters; cancelled, nothing changes and nothing is said.
    struct Case {
        const wchar_t* button;
        std::vector<std::wstring> filters;
    };
    const Case cases[] = {
        {L"btn_AddImage", {L"Picture files", L"PNG(*.png)", L"JPEG(*.jpg; *.jpe; *.jpeg)", L"BMP(*.bmp)"}},
        {L"btn_AddVideo", {L"Video files", L"MP4(*.mp4)", L"MOV(*.mov)"}},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        ForgetCalls();
        auto filters = std::make_shared<std::vector<std::wstring>>();
        // The steps are queued before the click. The posted click opens the dialog inside
        // PumpUntil's message loop, and the script's steps then run from inside the dialog's modal
        // loop.
        ModalScript script;
        ReadAndCancelFileDialog(script, filters);
        Manager().UpdateLayout();
        // A posted click returns at once, so the test thread is free to pump while the dialog is
        // open.
        UserClick(Find(c.button), ClickInput::Posted);
        PumpUntil([&] { return script.Done(); }, 20000, "the file dialog of " + Utf8(c.button));
        PumpUntilSettled();
        // The filters are read in the dialog's order, the combined entry first. A cancel must
        // leave no box, no AddBG call and unchanged rows.
        EXPECT_EQ(*filters, c.filters) << Utf8(c.button);
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_FALSE(Called(L"AddBG"));
        EXPECT_EQ(Rows(), std::vector<std::wstring>{L"None|No file is used"});
    }
}

TEST_F(DevicePages, TheGreenScreenBoxIsOfferedByCapabilityAndPickColorFollowsIt)
{
    // Green screen is set in the sim, but the computer cannot do virtual backgrounds. The box must
    // be disabled and unchecked, showing nothing the SDK cannot do.
    RestartSdk(R"("settings":{"virtualBackground":{"supported":false,"greenScreen":true}})");
    Open(SettingsPage_VirtualBackground);
    EXPECT_FALSE(Find(L"chk_have_green_background")->IsEnabled());
    EXPECT_FALSE(Checked(L"chk_have_green_background")) << "no state the SDK does not have";
    EXPECT_FALSE(Find(L"btn_PickColor")->IsEnabled());

    RestartSdk(R"("settings":{"virtualBackground":{"supported":true,"greenScreen":false}})");
    Open(SettingsPage_VirtualBackground);
    EXPECT_TRUE(Find(L"chk_have_green_background")->IsEnabled());
    // Pick Color stays disabled until the green-screen box is checked.
    EXPECT_FALSE(Find(L"btn_PickColor")->IsEnabled());
    ForgetCalls();
    Click(L"chk_have_green_background");
    EXPECT_TRUE(Called(L"SetGreenScreenUsed(value=true)"));
    EXPECT_TRUE(Checked(L"chk_have_green_background"));
    EXPECT_TRUE(Find(L"btn_PickColor")->IsEnabled());
    ForgetCalls();
    Click(L"btn_PickColor");
    // With the box checked, Pick Color must make exactly one call.
    EXPECT_EQ(NewCalls(), std::vector<std::wstring>{L"BeginPickKeyColor()"});
}

// Every failure of the SDK that reaches these pages ends in a message or a
// notice that says what failed: no crash, no hang, no window left waiting.
TEST_F(DevicePages, FailureSweepEveryRefusalOrMissingObjectEndsInAClearMessage)
{
    // The action done after Open: nothing, a click, selecting the combo's second item, or
    // injecting an event.
    enum Act { None, ClickIt, SelectOther, InjectIt };
    struct Case {
        const char* scenario;     // further members of the scenario; null: the tests' own
        const wchar_t* failCall;  // refused once just before the action; null: none
        int page;
        Act act;
        const wchar_t* target;    // the control, or the event to inject
        const wchar_t* message;   // the start of the message box; null: none
        const wchar_t* notice;    // the start of the page's notice; null: none shown
        bool beforeOpen = false;  // failCall refused from before the window is made, every time
    };
    const Case cases[] = {
        // Calls refused.
        {nullptr, L"StartSpeakerTest", SettingsPage_Audio, ClickIt, L"btn_test_speaker",
         L"The speaker test could not start (error 6).", nullptr},
        {nullptr, L"StartMicTest", SettingsPage_Audio, ClickIt, L"btn_test_mic",
         L"The microphone test could not start (error 6).", nullptr},
        {nullptr, L"SelectMic", SettingsPage_Audio, SelectOther, L"combo_test_mic",
         L"The SDK refused the change (error 6).", nullptr},
        {nullptr, L"EnableAutoJoinAudio", SettingsPage_Audio, ClickIt, L"chk_auto_join_audio",
         L"The SDK refused the change (error 6).", nullptr},
        {nullptr, L"RotatePreview", SettingsPage_Video, ClickIt, L"btn_test_video_rotate",
         L"The camera preview could not be turned (error 6).", nullptr},
        {nullptr, L"EnableHDVideo", SettingsPage_Video, ClickIt, L"chk_HD_video",
         L"The SDK refused the change (error 6).", nullptr},
        {nullptr, L"StartPreview", SettingsPage_Video, None, nullptr, L"The camera preview could not start (error 6).",
         nullptr, true},
        {nullptr, L"SetPreviewWindow", SettingsPage_VirtualBackground, None, nullptr,
         L"The camera preview could not be placed (error 6).", nullptr, true},
        {nullptr, L"SetGreenScreenUsed", SettingsPage_VirtualBackground, ClickIt, L"chk_have_green_background",
         L"The SDK refused the change (error 6).", nullptr},
        // Devices missing: the SDK says so through its events.
        {R"("settings":{"audio":{"speakers":[]}})", nullptr, SettingsPage_Audio, ClickIt, L"btn_test_speaker",
         L"No speaker is found!", nullptr},
        {R"("settings":{"audio":{"mics":[]}})", nullptr, SettingsPage_Audio, ClickIt, L"btn_test_mic",
         L"No mic is found!", nullptr},
        {R"("settings":{"video":{"cameras":[]}})", nullptr, SettingsPage_Video, None, nullptr, L"No camera is found!",
         nullptr},
        // Objects missing.
        {R"("settings":{"audio":{"offered":false}})", nullptr, SettingsPage_Audio, ClickIt, L"btn_test_speaker",
         nullptr, L"The SDK offers no audio settings now"},
        {R"("settings":{"video":{"offered":false}})", nullptr, SettingsPage_Video, ClickIt, L"chk_HD_video", nullptr,
         L"The SDK offers no video settings now"},
        {R"("settings":{"virtualBackground":{"offered":false}})", nullptr, SettingsPage_VirtualBackground, ClickIt,
         L"btn_RemoveImage", nullptr, L"The SDK offers no virtual-background settings now"},
        {R"("settings":{"virtualBackground":{"supported":false}})", nullptr, SettingsPage_VirtualBackground, None,
         nullptr, nullptr, L"This computer cannot put a virtual background behind you"},
        // Objects and handlers withheld from the making of the window on.
        {nullptr, L"GetTestAudioDeviceHelper", SettingsPage_Audio, ClickIt, L"btn_test_mic", nullptr,
         L"The SDK offers no device test now", true},
        {nullptr, L"AudioTest.SetEventSink", SettingsPage_Audio, ClickIt, L"btn_test_mic", nullptr,
         L"The SDK offers no device test now", true},
        {nullptr, L"AudioSettings.SetEventSink", SettingsPage_Audio, ClickIt, L"btn_test_speaker", nullptr,
         L"The SDK offers no device test now", true},
        {nullptr, L"GetTestVideoDeviceHelper", SettingsPage_Video, ClickIt, L"btn_test_video_rotate", nullptr,
         L"The SDK offers no camera test now", true},
        {nullptr, L"GetVirtualBGSettings", SettingsPage_VirtualBackground, ClickIt, L"btn_AddImage", nullptr,
         L"The SDK offers no virtual-background settings now", true},
        {nullptr, L"GetAudioSettings", SettingsPage_Audio, ClickIt, L"chk_auto_join_audio", nullptr,
         L"The SDK offers no audio settings now", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scenario ? c.scenario : "") + " " + Utf8(c.failCall ? c.failCall : L"") + " " +
                     Utf8(c.target ? c.target : L""));
        // Every case starts from a restarted SDK, with the scenario's settings or empty ones.
        RestartSdk(c.scenario ? c.scenario : R"("settings":{})");
        boxes.Clear();
        // Count -1 refuses the call from before the window is made, every time. Count 1, set after
        // Open, refuses only the call the action makes.
        if (c.failCall && c.beforeOpen)
            SimFailCall(c.failCall, SDKERR_NO_PERMISSION, -1);
        Open(c.page);
        if (c.failCall && !c.beforeOpen)
            SimFailCall(c.failCall, SDKERR_NO_PERMISSION, 1);
        if (c.act == ClickIt)
            Click(c.target);
        else if (c.act == SelectOther)
            Find<DuiLib::CComboUI>(c.target)->SelectItem(1, false, true);
        // A case with a message waits for one box and checks its start and its error caption. A
        // case without one lets everything settle and expects no box.
        if (c.message) {
            WaitForBoxes(1);
            ASSERT_GE(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].caption, L"error");
            EXPECT_EQ(boxes.Boxes()[0].text.rfind(c.message, 0), 0u) << Utf8(boxes.Boxes()[0].text);
        } else {
            PumpUntilSettled();
            EXPECT_EQ(boxes.Count(), 0u);
        }
        if (c.notice) {
            // Each page has its own notice control, chosen by the case's page.
            std::wstring name = c.page == SettingsPage_Audio   ? L"text_audio_unavailable"
                                : c.page == SettingsPage_Video ? L"text_video_unavailable"
                                                               : L"text_virtual_background_unavailable";
            EXPECT_TRUE(Shown(name.c_str()));
            EXPECT_EQ(Find(name.c_str())->GetText().rfind(c.notice, 0), 0u) << Utf8(Find(name.c_str())->GetText());
        }
        // The window still answers and closes.
        EXPECT_NE(SendMessageTimeoutW(window->GetHWND(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr), 0);
        Close();
    }
}

TEST_F(DevicePages, ABackgroundsNameTurnsNothingOfTheMessagesItIsSetInto)
{
    // The name begins with U+202E, the right-to-left override. The row must show the name
    // unchanged.
    RestartSdk(R"("settings":{"virtualBackground":{"videos":[{"name":"\u202Eevil","path":"C:\\bg\\evil.mp4"}]}})");
    Open(SettingsPage_VirtualBackground);
    // Its row shows it alone, as it stands.
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"\u202Eevil|C:\\bg\\evil.mp4", L"None|No file is used"}));
    // The expected texts wrap the name in U+2068 and U+2069 isolate marks and close the override
    // with U+202C. The override then ends inside the quotes, and the rest of the sentence keeps
    // its direction.
    const struct {
        const wchar_t* refused;
        std::function<void()> ask;
        std::wstring said;
    } cases[] = {
        {L"UseBGVideo", [&] { Find<DuiLib::CListUI>(L"lst_VBGImages")->SelectItem(0, false, true); },
         L"The SDK did not put \"\u2068\u202Eevil\u202C\u2069\" behind you (error 6)."},
        {L"RemoveBGVideo", [&] { Click(L"btn_RemoveImage"); },
         L"The SDK did not remove \"\u2068\u202Eevil\u202C\u2069\" (error 6)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.refused));
        boxes.Clear();
        // The refusal applies once, so only the call the case asks for fails.
        SimFailCall(c.refused, SDKERR_NO_PERMISSION, 1);
        c.ask();
        WaitForBoxes(1);
        EXPECT_EQ(boxes.Boxes()[0].text.rfind(c.said, 0), 0u) << Utf8(boxes.Boxes()[0].text);
    }
}

TEST_F(DevicePages, AFileChosenInTheDialogIsAddedShownAndUsedAndARefusedOneChangesNothing)
{
    // The file dialog lists the shell's folders, the desktop at their top.
    CreateDesktopFolder();
    Open(SettingsPage_VirtualBackground);
    const std::wstring beach = WriteFileNamed(L"beach.png");
    struct Case {
        const wchar_t* refused;
        const wchar_t* message;
        std::vector<std::wstring> rows;
    };
    // The refused case runs first and must leave only None. The accepted case then adds the same
    // file after None.
    const Case cases[] = {
        {L"AddBGImage", L"The SDK did not add \"", {L"None|No file is used"}},
        {nullptr, nullptr, {L"None|No file is used", L"beach|" + beach}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused ? "refused" : "taken");
        boxes.Clear();
        ForgetCalls();
        if (c.refused)
            SimFailCall(c.refused, SDKERR_NO_PERMISSION, 1);
        ModalScript script;
        AnswerFileDialog(script, beach);
        Manager().UpdateLayout();
        UserClick(Find(L"btn_AddImage"), ClickInput::Posted);
        PumpUntil([&] { return script.Done(); }, 20000, "the file dialog answered");
        // The page must hand the typed path to the SDK in both cases, whether or not the SDK takes
        // it.
        EXPECT_TRUE(Called(L"AddBGImage(filePath=" + beach + L")"));
        if (c.message) {
            WaitForBoxes(1);
            // The expected message is built from the start of the sentence, the full path and its
            // closing, so a refusal must name the file.
            EXPECT_EQ(boxes.Boxes()[0].text.rfind(c.message + beach + L"\" (error 6).", 0), 0u)
                << Utf8(boxes.Boxes()[0].text);
        } else {
            PumpUntilSettled();
            EXPECT_EQ(boxes.Count(), 0u);
        }
        EXPECT_EQ(Rows(), c.rows);
    }
    // The new row is used when chosen.
    ForgetCalls();
    // The added image is row 1, after None. Selecting it with the event must make the SDK use it.
    Find<DuiLib::CListUI>(L"lst_VBGImages")->SelectItem(1, false, true);
    EXPECT_TRUE(Called(L"UseBGImage(name=beach, path=" + beach + L")"));
}
