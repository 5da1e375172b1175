/*
 * Drives the settings window's General, Share and Recording pages with simulated clicks and
 * checks, through the simulated SDK's call log, which setting calls each control makes and what it
 * shows of the SDK's values. State is seeded through the setting service before Open, because a
 * page reads the SDK as it is built; ForgetCalls before an action leaves only that action's writes
 * in Calls or NewCalls. Shell opens and folder pickers are recorded and answered by watchers, and
 * message boxes by the fixture, so error paths are checked by their text. A last plain test covers
 * IsExistingFolder on its own.
 */
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "SettingsHarness.h"
#include "sdk/SDKInitAuthWorkFlow.h"
#include "settings/ShellSteps.h"
#include "support/FolderPicker.h"
#include "support/ShellOpenRecorder.h"
#include "support/TestPaths.h"

using namespace settingstest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

using SettingsPages = SettingsWindowTest;

// Reaches the setting service through the SDK wrapper's single instance; it can be null, as the
// late-start test shows.
ISettingService* SettingService()
{
    return SDKInterfaceWrap::GetInst().GetSettingService();
}

}  // namespace

TEST_F(SettingsPages, GeneralBoxesShowTheSDKsFlagsAndWriteTheStateEachTakes)
{
    IGeneralSettingContext* general = SettingService()->GetGeneralSettings();
    // Dual-screen on and reminder-on-leave off here; with the other flags' starting values these
    // give the shown column below.
    general->EnableDualScreenMode(true);
    general->EnableReminderOnLeave(false);
    Open(SettingsPage_General);
    struct Case {
        const wchar_t* box;
        bool shown;
        const wchar_t* written;
    };
    // Each case names a box, the state it shows on opening, and the one write a click must make,
    // which is always the opposite of the shown state.
    const Case cases[] = {
        {L"chk_use_dual_screen", true, L"EnableDualScreenMode(value=false)"},
        {L"chk_full_screen_start_join_meeting", false, L"EnableAutoFullScreenOnJoin(value=true)"},
        {L"chk_use_aero_mode", false, L"EnableAeroModeInSharing(value=true)"},
        {L"chk_use_split_screen_mode", false, L"EnableSplitScreenMode(value=true)"},
        {L"chk_use_display_reminder_window_when_exit", false, L"EnableReminderOnLeave(value=true)"},
        {L"chk_show_my_meeting_elapse_time", true, L"EnableShowMeetingElapsedTime(value=false)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.box));
        EXPECT_EQ(Checked(c.box), c.shown);
        // Cleared per box so the comparison sees exactly this click's single write.
        ForgetCalls();
        Click(c.box);
        EXPECT_EQ(NewCalls(), std::vector<std::wstring>{c.written});
        EXPECT_EQ(Checked(c.box), !c.shown);
    }
    // A new window reads what the SDK keeps now.
    Open(SettingsPage_General);
    // Every box was flipped, so a new window showing the flipped states proves it reads the SDK
    // anew.
    for (const Case& c : cases)
        EXPECT_EQ(Checked(c.box), !c.shown) << Utf8(c.box);
}

TEST_F(SettingsPages, ShareControlsShowTheSDKsValuesWithoutWritingAndWriteEachChange)
{
    IShareSettingContext* share = SettingService()->GetShareSettings();
    // Non-default values are seeded before Open, so a page that only showed defaults would fail
    // the checks below.
    share->EnableTcpConnectionWhenSharing(true);
    share->EnableFrameRateLimit(true);
    share->SetFrameRateLimit(1);
    share->SetScreenCaptureMode(1);
    share->SetViewShareWindowSize(SHARE_WINDOW_MAXIMIZED);
    share->EnableHardwareScreenShare(false);
    Open(SettingsPage_Share);
    // Building the page may read the SDK but must not write; any call starting with Set or Enable
    // counts as a write.
    for (const std::wstring& call : NewCalls())
        EXPECT_FALSE(call.starts_with(L"Set") || call.starts_with(L"Enable")) << "read, not written: " << Utf8(call);
    auto* frameRate = Find<DuiLib::CComboUI>(L"combo_LimitPSVValue");
    auto* captureMode = Find<DuiLib::CComboUI>(L"combo_screen_capture_mode");
    EXPECT_TRUE(Checked(L"chk_tcp_connection_when_sharing"));
    EXPECT_TRUE(Checked(L"chk_limit_frames"));
    EXPECT_TRUE(frameRate->IsEnabled());
    EXPECT_EQ(frameRate->GetText(), L"1");
    // Mode 1 is the item with this text, which modeOfItem below places last.
    EXPECT_EQ(captureMode->GetText(), L"Legacy operating systems");
    EXPECT_TRUE(Find<DuiLib::COptionUI>(L"radio_maximize_win")->IsSelected());
    EXPECT_FALSE(Find<DuiLib::COptionUI>(L"radio_full_screen")->IsSelected());
    EXPECT_TRUE(Shown(L"chk_use_hardware_screen_sharing"));
    EXPECT_FALSE(Checked(L"chk_use_hardware_screen_sharing"));
    EXPECT_TRUE(Checked(L"chk_green_border"));
    EXPECT_TRUE(Checked(L"chk_use_hardware_acceleration_annotation"));
    EXPECT_FALSE(Checked(L"chk_romote_control"));

    // The frame-rate and capture-mode items and the SDK's values, both ways.
    const wchar_t* const rates[] = {L"15", L"10", L"8", L"6", L"4", L"2", L"1"};
    // Item i shows rates[i] and stands for the value 7 - i, so value 1 shows "1" and value 7 shows
    // "15"; a refresh only reads, so no SetFrameRateLimit is logged.
    for (int value = 1; value <= 7; ++value) {
        share->SetFrameRateLimit(value);
        ForgetCalls();
        window->SharePage().RefreshPage();
        EXPECT_EQ(frameRate->GetText(), rates[7 - value]) << value;
        EXPECT_TRUE(Calls({L"SetFrameRateLimit"}).empty());
    }
    // Item order differs from mode order: item 0 is mode 0, items 1 to 3 are modes 2 to 4, and
    // item 4 is mode 1.
    const int modeOfItem[] = {0, 2, 3, 4, 1};
    for (int item = 0; item < 5; ++item) {
        share->SetScreenCaptureMode(modeOfItem[item]);
        window->SharePage().RefreshPage();
        EXPECT_EQ(captureMode->GetCurSel(), item) << "mode " << modeOfItem[item];
    }
    // The user picks another item each time: the one shown first is "15".
    for (int item = 6; item >= 0; --item) {
        ForgetCalls();
        // The write expected is 7 - item: item 6 writes 1, item 0 writes 7.
        frameRate->SelectItem(item, false, true);
        EXPECT_EQ(Calls({L"SetFrameRateLimit"}),
                  std::vector<std::wstring>{L"SetFrameRateLimit(value=" + std::to_wstring(7 - item) + L")"});
    }
    // The one shown first is "Legacy operating systems".
    for (int item = 0; item < 5; ++item) {
        ForgetCalls();
        // Writes go through modeOfItem, so item 4 writes mode 1 and item 0 writes mode 0.
        captureMode->SelectItem(item, false, true);
        EXPECT_EQ(Calls({L"SetScreenCaptureMode"}),
                  std::vector<std::wstring>{L"SetScreenCaptureMode(mode=" + std::to_wstring(modeOfItem[item]) + L")"});
    }

    ForgetCalls();
    // Two clicks on the limit box write false then true, and disable then re-enable the rate
    // combo.
    Click(L"chk_limit_frames");
    EXPECT_FALSE(frameRate->IsEnabled());
    Click(L"chk_limit_frames");
    EXPECT_TRUE(frameRate->IsEnabled());
    // Clicking the radio that is already selected still writes the same size again, as the
    // expected list shows.
    Click(L"radio_cur_size");
    Click(L"radio_cur_size");
    Click(L"chk_tcp_connection_when_sharing");
    Click(L"chk_romote_control");
    Click(L"chk_green_border");
    Click(L"chk_use_hardware_screen_sharing");
    Click(L"chk_use_hardware_acceleration_annotation");
    // Only Enable and Set calls are compared, in click order, one per click.
    EXPECT_EQ(Calls({L"Enable", L"Set"}), (std::vector<std::wstring>{
                                              L"EnableFrameRateLimit(value=false)",
                                              L"EnableFrameRateLimit(value=true)",
                                              L"SetViewShareWindowSize(size=3)",
                                              L"SetViewShareWindowSize(size=3)",
                                              L"EnableTcpConnectionWhenSharing(value=false)",
                                              L"EnableRemoteControlAllApps(value=true)",
                                              L"EnableGreenBorder(value=false)",
                                              L"EnableHardwareScreenShare(value=true)",
                                              L"EnableAnnotationHardwareAcceleration(value=false)",
                                          }));
    EXPECT_TRUE(Find<DuiLib::COptionUI>(L"radio_cur_size")->IsSelected());
}

TEST_F(SettingsPages, HardwareScreenSharingThatIsNotOfferedIsNotShown)
{
    // The simulated SDK restarts reporting hardware screen share as not offered; the annotation
    // box stays shown, so only the one box depends on it.
    RestartSdk(R"("settings":{"share":{"hardwareScreenShareOffered":false}})");
    Open(SettingsPage_Share);
    EXPECT_FALSE(Shown(L"chk_use_hardware_screen_sharing"));
    EXPECT_TRUE(Shown(L"chk_use_hardware_acceleration_annotation"));
}

// A setting service that starts only after a sign-in gets the per-user
// recording folder as it comes, once: the Recording page shows that folder,
// and a folder the user chose stays.
TEST_F(SettingsPages, ALateSettingServiceGetsThePerUserRecordingFolderOnceAsItComes)
{
    RestartSdk(R"("settingService":"lateStart")");
    EXPECT_EQ(SettingService(), nullptr) << "nobody is signed in";
    SignIn();
    // Per the message, this request starts the service yet still returns null; the page opened
    // next reads from it.
    EXPECT_EQ(SettingService(), nullptr) << "the first request after the sign-in starts the service";
    Open(SettingsPage_Recording);
    // The per-user folder the page must show and set exactly once.
    const std::wstring folder = PrepareLocalRecordingFolder();
    EXPECT_EQ(Find(L"text_recording_file_address")->GetText(), folder);
    EXPECT_EQ(Calls({L"SetRecordingFolder"}), std::vector<std::wstring>{L"SetRecordingFolder(folder=" + folder + L")"});

    const std::wstring chosen = MakePickerDir(L"chosen");
    FolderPickerWatcher pickers(chosen);
    Click(L"btn_change_save_location");
    // A new window after the user's choice shows that choice and makes no SetRecordingFolder call,
    // so the per-user folder is not set over it.
    Open(SettingsPage_Recording);
    EXPECT_EQ(Find(L"text_recording_file_address")->GetText(), chosen);
    EXPECT_TRUE(Calls({L"SetRecordingFolder"}).empty());
}

TEST_F(SettingsPages, RecordingFolderShowsOpensOnlyWhenItExistsAndChangesWithThePicker)
{
    const std::wstring folder = MakeTempDir(L"recordings");
    const std::wstring chosen = MakePickerDir(L"chosen");
    // 0 is the result SetRecordingFolder gives on success.
    ASSERT_EQ(SettingService()->GetRecordingSettings()->SetRecordingFolder(folder.c_str()), 0u);
    Open(SettingsPage_Recording);
    EXPECT_EQ(Find(L"text_recording_file_address")->GetText(), folder);
    // The page keeps the folder it showed, read back through RecordingPage.
    EXPECT_EQ(window->RecordingPage().RecordingFolder(), folder);

    // Records each shell open with its owner, verb, file, parameters, directory and show mode, and
    // answers it.
    ShellOpenRecorder opened;
    ForgetCalls();
    Click(L"btn_open");
    ASSERT_EQ(opened.Calls().size(), 1u);
    EXPECT_EQ(opened.Calls()[0].owner, nullptr);
    EXPECT_EQ(opened.Calls()[0].verb, L"open");
    EXPECT_EQ(opened.Calls()[0].file, folder);
    EXPECT_EQ(opened.Calls()[0].parameters, L"");
    EXPECT_EQ(opened.Calls()[0].directory, L"");
    EXPECT_EQ(opened.Calls()[0].show, SW_SHOW);
    // The shell's failure is said, not passed over.
    opened.SetAnswer(SE_ERR_ACCESSDENIED);
    Click(L"btn_open");
    WaitForBoxes(1);
    EXPECT_EQ(boxes.Boxes()[0].text, L"The recording folder \"" + folder + L"\" could not be opened.");
    // Cleared so the next WaitForBoxes(1) waits for a new box.
    boxes.Clear();
    // A result above 32 counts as success, so later opens raise no box.
    opened.SetAnswer(42);

    FolderPickerWatcher pickers(chosen);
    Click(L"btn_change_save_location");
    // Exactly one picker appears, with this title.
    EXPECT_EQ(pickers.Titles(), std::vector<std::wstring>{L"Select the folder directory from below:"});
    EXPECT_EQ(Calls({L"SetRecordingFolder"}), std::vector<std::wstring>{L"SetRecordingFolder(folder=" + chosen + L")"});
    EXPECT_EQ(Find(L"text_recording_file_address")->GetText(), chosen);

    // Cancelled: nothing is set.
    pickers.SetAnswer(L"");
    ForgetCalls();
    Click(L"btn_change_save_location");
    // The second picker did appear; only the write is skipped.
    EXPECT_EQ(pickers.Count(), 2u);
    EXPECT_TRUE(Calls({L"SetRecordingFolder"}).empty());

    // A folder gone since it was read is not handed to the shell.
    ASSERT_TRUE(RemoveTree(chosen));
    // The folder is checked at the click, after the page read it: the shell stays at two calls and
    // only this one box appears.
    Click(L"btn_open");
    WaitForBoxes(1);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"error");
    EXPECT_EQ(boxes.Boxes()[0].text,
              L"The recording folder \"" + chosen + L"\" does not exist, so it cannot be opened.");
    EXPECT_EQ(opened.Calls().size(), 2u);
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(SettingsPages, ARecordingFolderNameTurnsNothingOfTheMessageItIsSetInto)
{
    // The name begins with U+202E, the right-to-left override, which would reverse the text after
    // it in a message.
    const std::wstring folder = MakeTempDir(L"\u202Erecordings");
    ASSERT_EQ(SettingService()->GetRecordingSettings()->SetRecordingFolder(folder.c_str()), 0u);
    Open(SettingsPage_Recording);
    // The page's own line shows it alone, as it stands.
    EXPECT_EQ(Find(L"text_recording_file_address")->GetText(), folder);
    // Removed so the click gives the does-not-exist message, which quotes the name.
    ASSERT_TRUE(RemoveTree(folder));
    Click(L"btn_open");
    WaitForBoxes(1);
    // The name is wrapped in the U+2068 and U+2069 isolates, and U+202C ends the override before
    // the closing isolate, so the text after the name keeps its own direction.
    EXPECT_EQ(boxes.Boxes()[0].text,
              L"The recording folder \"\u2068" + folder + L"\u202C\u2069\" does not exist, so it cannot be opened.");
}

TEST_F(SettingsPages, TheCloudRecordingPageOpensForASignedInAccountOnlyAtASecureAddress)
{
    ShellOpenRecorder opened;
    Open(SettingsPage_Recording);
    // Not signed in, so the cloud recording button is disabled.
    EXPECT_FALSE(Find(L"btn_cloud_recording")->IsEnabled());

    SignIn();
    Open(SettingsPage_Recording);
    ASSERT_TRUE(Find(L"btn_cloud_recording")->IsEnabled());
    Click(L"btn_cloud_recording");
    ASSERT_EQ(opened.Calls().size(), 1u);
    EXPECT_EQ(opened.Calls()[0].verb, L"open");
    // Without an override the simulated SDK gives this https address.
    EXPECT_EQ(opened.Calls()[0].file, L"https://meeting.talvero.test/recording");
    EXPECT_EQ(opened.Calls()[0].show, SW_SHOW);

    // An http address must raise a box and make no shell call, so the count stays at the one
    // earlier open.
    RestartSdk(R"("settings":{"recording":{"cloudRecordingUrl":"http://meeting.talvero.test/recording"}})");
    SignIn();
    Open(SettingsPage_Recording);
    Click(L"btn_cloud_recording");
    WaitForBoxes(1);
    EXPECT_EQ(boxes.Boxes()[0].text, L"The address of the cloud recordings, \"http://meeting.talvero.test/recording\", "
                                     L"is not a secure web address (https://), so it is not opened.");
    EXPECT_EQ(opened.Calls().size(), 1u);
}

TEST_F(SettingsPages, NoThumbnailWhileSharingTakesTheVideoBesideTheShareAway)
{
    IRecordingSettingContext* recording = SettingService()->GetRecordingSettings();
    // Thumbnails are on and video-next-to-share is set on, as the first checks show.
    recording->EnablePlaceVideoNextToShare(true);
    Open(SettingsPage_Recording);
    EXPECT_TRUE(Checked(L"chk_show_video_thumbnail_when_share"));
    EXPECT_TRUE(Shown(L"chk_place_video_next_to_share_in_record"));
    EXPECT_TRUE(Checked(L"chk_place_video_next_to_share_in_record"));
    ForgetCalls();
    // Turning thumbnails off also writes the dependent setting off, in that order, and hides its
    // box.
    Click(L"chk_show_video_thumbnail_when_share");
    EXPECT_EQ(Calls({L"Enable"}), (std::vector<std::wstring>{L"EnableVideoThumbnailWhenSharing(value=false)",
                                                             L"EnablePlaceVideoNextToShare(value=false)"}));
    EXPECT_FALSE(Shown(L"chk_place_video_next_to_share_in_record"));
    Click(L"chk_show_video_thumbnail_when_share");
    EXPECT_TRUE(Shown(L"chk_place_video_next_to_share_in_record"));
    // Turning thumbnails back on shows the box again but leaves it unchecked.
    EXPECT_FALSE(Checked(L"chk_place_video_next_to_share_in_record"));

    ForgetCalls();
    // Each box starts unchecked, so each click writes true: one call per box, in click order.
    for (const wchar_t* box : {L"chk_select_record_file_location_after_meeting", L"chk_multi_audio_stream_record",
                               L"chk_add_timestamp_watermark", L"chk_optimize_for_3rd_party_video_editor",
                               L"chk_place_video_next_to_share_in_record"})
        Click(box);
    EXPECT_EQ(Calls({L"Enable"}), (std::vector<std::wstring>{
                                      L"EnableSelectFileLocationAfterMeeting(value=true)",
                                      L"EnableMultiAudioStreamRecording(value=true)",
                                      L"EnableTimestampWatermark(value=true)",
                                      L"EnableOptimizeForVideoEditor(value=true)",
                                      L"EnablePlaceVideoNextToShare(value=true)",
                                  }));
}

TEST_F(SettingsPages, ARefusedChangePutsTheControlBackToTheSDKsValueAndSaysWhy)
{
    const std::wstring folder = MakeTempDir(L"kept");
    // This folder must still be there at the end, after a refused change.
    ASSERT_EQ(SettingService()->GetRecordingSettings()->SetRecordingFolder(folder.c_str()), 0u);
    struct Case {
        int page;
        const wchar_t* refused;
        const wchar_t* control;
    };
    // Each case fails one named SDK call with no-permission; clicking the control makes that call.
    const Case cases[] = {
        {SettingsPage_General, L"EnableDualScreenMode", L"chk_use_dual_screen"},
        {SettingsPage_Share, L"SetViewShareWindowSize", L"radio_cur_size"},
        {SettingsPage_Share, L"EnableFrameRateLimit", L"chk_limit_frames"},
        {SettingsPage_Recording, L"EnableVideoThumbnailWhenSharing", L"chk_show_video_thumbnail_when_share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.refused));
        Open(c.page);
        // Cleared per case so WaitForBoxes(1) waits for this case's box.
        boxes.Clear();
        SimFailCall(c.refused, SDKERR_NO_PERMISSION, 1);
        Click(c.control);
        WaitForBoxes(1);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, L"error");
        // The text carries the error number and the name of the refused call.
        EXPECT_EQ(boxes.Boxes()[0].text,
                  L"The SDK refused the change (error 6).\n" + std::wstring(c.refused) + L" was refused");
    }
    // The last window, opened on Recording, is read for all four controls; each shows the SDK's
    // unchanged value, so every refused click was put back.
    EXPECT_FALSE(Checked(L"chk_use_dual_screen"));
    EXPECT_TRUE(Find<DuiLib::COptionUI>(L"radio_full_screen")->IsSelected());
    EXPECT_FALSE(Find<DuiLib::COptionUI>(L"radio_cur_size")->IsSelected());
    EXPECT_FALSE(Checked(L"chk_limit_frames"));
    EXPECT_FALSE(Find(L"combo_LimitPSVValue")->IsEnabled());
    EXPECT_TRUE(Checked(L"chk_show_video_thumbnail_when_share"));

    // A combo goes back to the SDK's item, a folder the SDK refuses leaves the one it has.
    Open(SettingsPage_Share);
    boxes.Clear();
    SimFailCall(L"SetScreenCaptureMode", SDKERR_NO_PERMISSION, 1);
    // Item 2 differs from item 0, the SDK's item here, so selecting it makes the refused call; the
    // combo returns to item 0.
    Find<DuiLib::CComboUI>(L"combo_screen_capture_mode")->SelectItem(2, false, true);
    WaitForBoxes(1);
    EXPECT_EQ(Find<DuiLib::CComboUI>(L"combo_screen_capture_mode")->GetCurSel(), 0);

    Open(SettingsPage_Recording);
    boxes.Clear();
    FolderPickerWatcher pickers(MakePickerDir(L"refused"));
    SimFailCall(L"SetRecordingFolder", SDKERR_NO_PERMISSION, 1);
    Click(L"btn_change_save_location");
    WaitForBoxes(1);
    // The SDK refused the picked folder, so the page's line and its kept folder both stay at the
    // one set before.
    EXPECT_EQ(Find(L"text_recording_file_address")->GetText(), folder);
    EXPECT_EQ(window->RecordingPage().RecordingFolder(), folder);
}

TEST(SettingsShellSteps, OnlyAFolderThatExistsNowIsAnExistingFolder)
{
    EXPECT_TRUE(IsExistingFolder(MakeTempDir(L"there")));
    // A missing path, a file and the empty string are none of them existing folders.
    EXPECT_FALSE(IsExistingFolder(L"Z:\\no\\such\\folder"));
    EXPECT_FALSE(IsExistingFolder(BinDir() + L"\\window_tests.exe"));
    EXPECT_FALSE(IsExistingFolder(L""));
}
