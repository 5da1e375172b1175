// The setting service, the settings dialog and the recorded options.

#include "SdkFixture.h"

namespace sdktest {
namespace {

using Settings = SdkTest;

TEST_F(Settings, RefusedOnceThenAvailable)
{
    InitSdk();
    ISettingService* service = nullptr;
    // The count of 1 makes only the next CreateSettingService call fail, and that failed call must
    // also leave the out pointer null. The call after it succeeds again without any reset.
    SimFailCall(L"CreateSettingService", SDKERR_SERVICE_FAILED, 1);
    EXPECT_EQ(CreateSettingService(&service), SDKERR_SERVICE_FAILED);
    EXPECT_EQ(service, nullptr);
    EXPECT_EQ(CreateSettingService(&service), SDKERR_SUCCESS);
    ASSERT_NE(service, nullptr);

    // With a count of -1 the failure does not wear off. Each of the three calls below returns
    // SDKERR_NOT_IMPLEMENTED, even though a service was already handed out before.
    SimFailCall(L"CreateSettingService", SDKERR_NOT_IMPLEMENTED, -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CreateSettingService(&service), SDKERR_NOT_IMPLEMENTED);
}

TEST_F(Settings, RecordingFolderAutoJoinAndOptionsAreKeptOrLoggedInOrder)
{
    InitSdk();
    ISettingService* service = nullptr;
    ASSERT_EQ(CreateSettingService(&service), SDKERR_SUCCESS);
    IRecordingSettingContext* recording = service->GetRecordingSettings();
    ASSERT_NE(recording, nullptr);
    // No folder has been set yet, so the getter returns null.
    EXPECT_EQ(recording->GetRecordingFolder(), nullptr);
    // The folder must exist: the one of temporary files does.
    wchar_t folder[MAX_PATH] = {};
    // SetRecordingFolder is expected to succeed, so it is given the temporary folder, which is
    // sure to exist.
    GetTempPathW(MAX_PATH, folder);
    EXPECT_EQ(recording->SetRecordingFolder(folder), SDKERR_SUCCESS);
    // EXPECT_STREQ compares the text, so the getter may return its own copy of the path.
    EXPECT_STREQ(recording->GetRecordingFolder(), folder);
    IAudioSettingContext* audio = service->GetAudioSettings();
    ASSERT_NE(audio, nullptr);
    audio->EnableAutoJoinAudio(true);
    EXPECT_TRUE(audio->IsAutoJoinAudioOn());

    // The log is cleared so that the first four entries are exactly the settings UI calls. Each
    // GetSettingsUI() call is logged too, so the getter appears before each of the two setters.
    SimClearCallLog();
    service->GetSettingsUI()->SetSettingsDialogOptions({false, false, false, false});
    service->GetSettingsUI()->SetSettingsUIFlag(true);
    IMeetingConfiguration* configuration = Meeting()->GetMeetingConfiguration();
    configuration->SetMeetingWindowOptionA(true);
    configuration->SetMeetingWindowOptionB(false);
    configuration->SetMeetingWindowOptionC(false);
    configuration->SetAutoEndOtherMeetingOnStart(true);
    std::vector<std::wstring> expected = {
        L"GetSettingsUI()",
        L"SetSettingsDialogOptions(hideGeneralPage=false, hideAudioPage=false, hideVideoPage=false, hideRecordingPage=false)",
        L"GetSettingsUI()",
        L"SetSettingsUIFlag(value=true)",
    };
    std::vector<std::wstring> log = CallLog();
    // This guards the begin() + 4 slice below against a log shorter than the expected list.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::wstring>(log.begin(), log.begin() + 4), expected);
    // The configuration calls are picked out by their "Configuration." prefix rather than by
    // position, so other entries logged between them do not fail the test. Only their relative
    // order is checked.
    std::vector<std::wstring> options;
    for (const std::wstring& entry : log)
        if (entry.rfind(L"Configuration.", 0) == 0)
            options.push_back(entry);
    EXPECT_EQ(options, (std::vector<std::wstring>{L"Configuration.SetMeetingWindowOptionA(value=true)",
                                                  L"Configuration.SetMeetingWindowOptionB(value=false)",
                                                  L"Configuration.SetMeetingWindowOptionC(value=false)",
                                                  L"Configuration.SetAutoEndOtherMeetingOnStart(value=true)"}));
}

TEST_F(Settings, DialogIsAWindowOfTheSdkAtTheGivenPlace)
{
    InitSdk();
    ISettingService* service = nullptr;
    ASSERT_EQ(CreateSettingService(&service), SDKERR_SUCCESS);
    // The fields go in order: owner window, top, left, dialog window, show, center and tab page.
    // This is how the logged call below spells them out, with top before left.
    SettingDialogParam param = {nullptr, 300, 600, nullptr, true, false, 0};
    ASSERT_EQ(service->ShowSettingsDialog(param), SDKERR_SUCCESS);
    EXPECT_TRUE(Called(
        L"ShowSettingsDialog(ownerWindow=null, top=300, left=600, dialogWindow=null, show=true, center=false, tabPage=0)"));
    // The dialog is looked up by its window class and its "Settings" title.
    HWND dialog = FindWindowW(L"TalveroSimSettingsDialog", L"Settings");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    RECT rect = {};
    GetWindowRect(dialog, &rect);
    // With center false, the outer rectangle starts exactly at left=600 and top=300 from the
    // parameters.
    EXPECT_EQ(rect.left, 600);
    EXPECT_EQ(rect.top, 300);
    // Cleanup is expected to destroy the dialog, so the handle no longer names a window
    // afterwards.
    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
}  // namespace sdktest
