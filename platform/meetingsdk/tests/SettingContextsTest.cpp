// The general, share and recording setting contexts, the offer of the
// setting service, the meeting window's options and commands, and the
// scenario's refused calls and call-log file.

#include <fstream>
#include <sstream>

#include "SdkFixture.h"

namespace sdktest {
namespace {

// Adds helpers for creating a setting service, making a temporary folder, signing in and loading a
// scenario text.
class SettingContexts : public SdkTest {
protected:
    // Creates a new service on every call, without keeping it; null when creation is refused.
    ISettingService* Service()
    {
        ISettingService* service = nullptr;
        EXPECT_EQ(CreateSettingService(&service), SDKERR_SUCCESS);
        return service;
    }
    // CreateDirectoryW fails when the folder already exists, and its result is ignored, so an
    // existing folder is simply reused.
    std::wstring TempFolder(const wchar_t* name)
    {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        std::wstring folder = std::wstring(base) + name;
        CreateDirectoryW(folder.c_str(), nullptr);
        return folder;
    }
    // The account's sign-in on an authenticated SDK.
    void LogIn()
    {
        AccountLoginRequest request = {};
        request.loginType = LOGIN_TYPE_EMAIL;
        request.param.email.email = TEST_ACCOUNT_EMAIL;
        request.param.email.password = TEST_ACCOUNT_PASSWORD;
        ASSERT_EQ(Auth()->Login(request), SDKERR_SUCCESS);
        WaitFor("login 2 Talvero User 0");
    }
    // Wraps the members in a scenario that keeps the built-in key, secret and account, so
    // Authenticate, SignIn and LogIn still work. The members text goes after the accounts array
    // and its comma, so it must begin with a member and need no comma of its own.
    void LoadScenario(const std::string& members)
    {
        const std::string json = "{\"appKey\":\"" + Narrow(TEST_APP_KEY) + "\",\"appSecret\":\"" +
                                 Narrow(TEST_APP_SECRET) + "\",\"accounts\":[{\"email\":\"" +
                                 Narrow(TEST_ACCOUNT_EMAIL) + "\",\"password\":\"" + Narrow(TEST_ACCOUNT_PASSWORD) +
                                 "\",\"displayName\":\"Talvero User\"}]," + members + "}";
        ASSERT_EQ(SimLoadScenario(Wide(json.c_str()).c_str()), SDKERR_SUCCESS) << Narrow(SimScenarioError());
    }
};

// A flag of a context: its getter's value before and after the setter.
template <typename Context>
struct FlagCase {
    const char* name;
    SDKResult (Context::*set)(bool);
    bool (Context::*get)();
    bool byDefault;
};

TEST_F(SettingContexts, EveryGeneralAndRecordingFlagStartsPlausiblyAndKeepsWhatIsSet)
{
    InitSdk();
    ISettingService* service = Service();
    IGeneralSettingContext* general = service->GetGeneralSettings();
    ASSERT_NE(general, nullptr);
    const FlagCase<IGeneralSettingContext> generalCases[] = {
        {"dual screen", &IGeneralSettingContext::EnableDualScreenMode, &IGeneralSettingContext::IsDualScreenModeOn,
         false},
        {"aero", &IGeneralSettingContext::EnableAeroModeInSharing, &IGeneralSettingContext::IsAeroModeInSharingOn,
         false},
        {"full screen", &IGeneralSettingContext::EnableAutoFullScreenOnJoin,
         &IGeneralSettingContext::IsAutoFullScreenOnJoinOn, false},
        {"split screen", &IGeneralSettingContext::EnableSplitScreenMode, &IGeneralSettingContext::IsSplitScreenModeOn,
         false},
        {"reminder", &IGeneralSettingContext::EnableReminderOnLeave, &IGeneralSettingContext::IsReminderOnLeaveOn,
         true},
        {"elapsed time", &IGeneralSettingContext::EnableShowMeetingElapsedTime,
         &IGeneralSettingContext::IsShowMeetingElapsedTimeOn, true},
    };
    for (const auto& flag : generalCases) {
        SCOPED_TRACE(flag.name);
        // Each flag must read its default, accept the opposite value, and then read that value
        // back.
        EXPECT_EQ((general->*flag.get)(), flag.byDefault);
        EXPECT_EQ((general->*flag.set)(!flag.byDefault), SDKERR_SUCCESS);
        EXPECT_EQ((general->*flag.get)(), !flag.byDefault);
    }
    IRecordingSettingContext* recording = service->GetRecordingSettings();
    ASSERT_NE(recording, nullptr);
    const FlagCase<IRecordingSettingContext> recordingCases[] = {
        {"location", &IRecordingSettingContext::EnableSelectFileLocationAfterMeeting,
         &IRecordingSettingContext::IsSelectFileLocationAfterMeetingOn, false},
        {"multi-audio", &IRecordingSettingContext::EnableMultiAudioStreamRecording,
         &IRecordingSettingContext::IsMultiAudioStreamRecordingOn, false},
        {"watermark", &IRecordingSettingContext::EnableTimestampWatermark,
         &IRecordingSettingContext::IsTimestampWatermarkOn, false},
        {"editor", &IRecordingSettingContext::EnableOptimizeForVideoEditor,
         &IRecordingSettingContext::IsOptimizeForVideoEditorOn, false},
        {"place video", &IRecordingSettingContext::EnablePlaceVideoNextToShare,
         &IRecordingSettingContext::IsPlaceVideoNextToShareOn, false},
        {"thumbnail", &IRecordingSettingContext::EnableVideoThumbnailWhenSharing,
         &IRecordingSettingContext::IsVideoThumbnailWhenSharingOn, true},
    };
    for (const auto& flag : recordingCases) {
        SCOPED_TRACE(flag.name);
        EXPECT_EQ((recording->*flag.get)(), flag.byDefault);
        EXPECT_EQ((recording->*flag.set)(!flag.byDefault), SDKERR_SUCCESS);
        EXPECT_EQ((recording->*flag.get)(), !flag.byDefault);
    }
    // The log records setters with their argument and getters too.
    EXPECT_TRUE(Called(L"EnableDualScreenMode(value=true)"));
    EXPECT_TRUE(Called(L"IsDualScreenModeOn()"));

    // The video goes next to the share only beside its thumbnail.
    EXPECT_FALSE(recording->IsVideoThumbnailWhenSharingOn());
    EXPECT_EQ(recording->EnablePlaceVideoNextToShare(true), SDKERR_WRONG_USAGE);
    EXPECT_EQ(recording->EnablePlaceVideoNextToShare(false), SDKERR_SUCCESS);

    // A clean-up brings the scenario's values back.
    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    InitSdk();
    EXPECT_FALSE(Service()->GetGeneralSettings()->IsDualScreenModeOn());
}

TEST_F(SettingContexts, ShareNumbersAreCheckedAndTheOutValuesFilled)
{
    InitSdk();
    IShareSettingContext* share = Service()->GetShareSettings();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->GetViewShareWindowSize(), SHARE_WINDOW_FULL_SCREEN);
    EXPECT_EQ(share->GetFrameRateLimit(), 7);
    int mode = -1;
    EXPECT_EQ(share->GetScreenCaptureMode(mode), SDKERR_SUCCESS);
    EXPECT_EQ(mode, 0);
    bool hardware = false;
    EXPECT_EQ(share->IsHardwareScreenShareOn(hardware), SDKERR_SUCCESS);
    EXPECT_TRUE(hardware);
    EXPECT_TRUE(share->IsHardwareScreenShareOffered());

    // Valid ranges: window size 1 to 3, frame-rate limit 1 to 7, capture mode 0 to 4. Each setter
    // must refuse one below and one above its range and accept the top value.
    struct {
        SDKResult (IShareSettingContext::*set)(int);
        int lowest, highest;
    } const numbers[] = {{&IShareSettingContext::SetViewShareWindowSize, 1, 3},
                         {&IShareSettingContext::SetFrameRateLimit, 1, 7},
                         {&IShareSettingContext::SetScreenCaptureMode, 0, 4}};
    for (const auto& number : numbers) {
        EXPECT_EQ((share->*number.set)(number.lowest - 1), SDKERR_INVALID_PARAMETER);
        EXPECT_EQ((share->*number.set)(number.highest + 1), SDKERR_INVALID_PARAMETER);
        EXPECT_EQ((share->*number.set)(number.highest), SDKERR_SUCCESS);
    }
    EXPECT_EQ(share->GetViewShareWindowSize(), 3);
    EXPECT_EQ(share->GetFrameRateLimit(), 7);
    share->GetScreenCaptureMode(mode);
    EXPECT_EQ(mode, 4);
    // A refused setter is still logged, with the value it was given: 8 is one past the frame-rate
    // limit's top.
    EXPECT_TRUE(Called(L"SetFrameRateLimit(value=8)"));
    EXPECT_TRUE(Called(L"SetScreenCaptureMode(mode=4)"));
    EXPECT_EQ(share->EnableFrameRateLimit(true), SDKERR_SUCCESS);
    EXPECT_TRUE(share->IsFrameRateLimitOn());
}

TEST_F(SettingContexts, TheScenarioGivesTheValuesAndCanWithholdAContextOrHardwareSharing)
{
    // The scenario sets values different from the defaults above, withholds hardware sharing and
    // withholds the recording context altogether.
    LoadScenario(R"("settings":{"general":{"dualScreenMode":true,"reminderOnLeave":false},
                   "share":{"viewShareWindowSize":2,"frameRateLimitValue":1,"screenCaptureMode":3,
                            "hardwareScreenShareOffered":false},
                   "recording":{"offered":false}})");
    InitSdk();
    ISettingService* service = Service();
    EXPECT_TRUE(service->GetGeneralSettings()->IsDualScreenModeOn());
    EXPECT_FALSE(service->GetGeneralSettings()->IsReminderOnLeaveOn());
    IShareSettingContext* share = service->GetShareSettings();
    EXPECT_EQ(share->GetViewShareWindowSize(), 2);
    EXPECT_EQ(share->GetFrameRateLimit(), 1);
    int mode = 0;
    share->GetScreenCaptureMode(mode);
    EXPECT_EQ(mode, 3);
    bool hardware = true;
    share->IsHardwareScreenShareOn(hardware);
    EXPECT_FALSE(hardware);
    // Hardware sharing that is not offered reads as off and cannot be switched on.
    EXPECT_EQ(share->EnableHardwareScreenShare(true), SDKERR_WRONG_USAGE);
    EXPECT_EQ(service->GetRecordingSettings(), nullptr);

    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    // Each text is refused: a frame-rate limit of 8 is out of range, "dualScreen" is not a member,
    // "sometimes" is not an offer, and a refusal count of 0 is not allowed. The loads run after
    // CleanUPSDK, without an initialised SDK.
    for (const char* members :
         {R"("settings":{"share":{"frameRateLimitValue":8}})", R"("settings":{"general":{"dualScreen":true}})",
          R"("settingService":"sometimes")", R"("failCalls":[{"call":"EnableGreenBorder","count":0}])"}) {
        const std::string json = std::string("{") + members + "}";
        EXPECT_EQ(SimLoadScenario(Wide(json.c_str()).c_str()), SDKERR_INVALID_SCENARIO) << members;
        EXPECT_FALSE(std::wstring(SimScenarioError()).empty());
    }
}

TEST_F(SettingContexts, EverySetterAndContextCanBeRefusedAndADestroyedServiceTakesNoChange)
{
    InitSdk();
    ISettingService* service = Service();
    SimFailCall(L"EnableGreenBorder", SDKERR_SERVICE_FAILED, 1);
    EXPECT_EQ(service->GetShareSettings()->EnableGreenBorder(false), SDKERR_SERVICE_FAILED);
    // The refused call leaves the green border on, and only that one call was refused.
    EXPECT_TRUE(service->GetShareSettings()->IsGreenBorderOn());
    EXPECT_EQ(service->GetShareSettings()->EnableGreenBorder(false), SDKERR_SUCCESS);

    // A count of -1 refuses every call, so both calls return null.
    SimFailCall(L"GetGeneralSettings", SDKERR_SERVICE_FAILED, -1);
    EXPECT_EQ(service->GetGeneralSettings(), nullptr);
    EXPECT_EQ(service->GetGeneralSettings(), nullptr);

    // The context is taken before the service is destroyed; afterwards it refuses any change and
    // still reads the old value.
    IRecordingSettingContext* recording = service->GetRecordingSettings();
    ASSERT_EQ(DestroySettingService(service), SDKERR_SUCCESS);
    EXPECT_EQ(recording->EnableTimestampWatermark(true), SDKERR_OBJECT_DESTROYED);
    EXPECT_FALSE(recording->IsTimestampWatermarkOn());
}

TEST_F(SettingContexts, TheRecordingFolderMustExistAndTheCloudPageIsTheSignedInAccounts)
{
    Authenticate();
    IRecordingSettingContext* recording = Service()->GetRecordingSettings();
    const std::wstring folder = TempFolder(L"talvero-recordings");
    EXPECT_EQ(recording->SetRecordingFolder(folder.c_str()), SDKERR_SUCCESS);
    const std::wstring missing = folder + L"\\not-there";
    // A folder that does not exist and an empty path are both refused, and the folder set before
    // is kept; the first refusal's last error says that the folder does not exist.
    EXPECT_EQ(recording->SetRecordingFolder(missing.c_str()), SDKERR_INVALID_PARAMETER);
    EXPECT_NE(std::wstring(GetDoroLastError()->GetErrorDescription()).find(L"does not exist"), std::wstring::npos);
    EXPECT_EQ(recording->SetRecordingFolder(L""), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(std::wstring(recording->GetRecordingFolder()), folder);

    // Without a signed-in account the cloud page is not available: the check reports false, the
    // query is refused and the URL is null. After sign-in the URL is the web domain followed by
    // "/recording".
    bool can = true;
    EXPECT_EQ(recording->CanGetCloudRecordingManageUrl(can), SDKERR_SUCCESS);
    EXPECT_FALSE(can);
    EXPECT_EQ(recording->QueryCloudRecordingAccess(), SDKERR_NOT_LOGGED_IN);
    EXPECT_EQ(recording->GetCloudRecordingManageUrl(), nullptr);

    LogIn();
    EXPECT_EQ(recording->CanGetCloudRecordingManageUrl(can), SDKERR_SUCCESS);
    EXPECT_TRUE(can);
    EXPECT_EQ(recording->QueryCloudRecordingAccess(), SDKERR_SUCCESS);
    EXPECT_STREQ(recording->GetCloudRecordingManageUrl(), L"https://meet.example/recording");
}

TEST_F(SettingContexts, ACloudPageOfTheScenarioOrNoneAtAll)
{
    LoadScenario(R"("settings":{"recording":{"cloudRecordingUrl":"http://plain.example/rec"}})");
    SignIn();
    EXPECT_STREQ(Service()->GetRecordingSettings()->GetCloudRecordingManageUrl(), L"http://plain.example/rec");
    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    // Handles and events are cleared as well, so the second SignIn creates new services and waits
    // for new events rather than finding the old ones.
    ResetHandles();
    recorder.events.clear();
    LoadScenario(R"("settings":{"recording":{"cloudRecording":false}})");
    SignIn();
    IRecordingSettingContext* recording = Service()->GetRecordingSettings();
    // With cloud recording turned off in the scenario, a signed-in account is refused permission
    // and gets no URL.
    EXPECT_EQ(recording->QueryCloudRecordingAccess(), SDKERR_NO_PERMISSION);
    EXPECT_EQ(recording->GetCloudRecordingManageUrl(), nullptr);
}

TEST_F(SettingContexts, TheServiceIsOfferedAlwaysNeverOrFromTheSecondRequestAfterASignIn)
{
    LoadScenario(R"("settingService":"lateStart")");
    Authenticate();
    ISettingService* service = nullptr;
    // With "lateStart": refused before a sign-in, refused once more on the first request after it,
    // and offered from the second request on.
    EXPECT_EQ(CreateSettingService(&service), SDKERR_NOT_LOGGED_IN);
    EXPECT_EQ(service, nullptr);
    LogIn();
    EXPECT_EQ(CreateSettingService(&service), SDKERR_SERVICE_FAILED);
    EXPECT_EQ(service, nullptr);
    EXPECT_EQ(CreateSettingService(&service), SDKERR_SUCCESS);
    EXPECT_NE(service, nullptr);
    EXPECT_EQ(CreateSettingService(&service), SDKERR_SUCCESS);

    // The test's word holds over the scenario's until SimReset.
    SimSetSettingServiceOffer(SIM_SETTING_SERVICE_NONE);
    EXPECT_EQ(CreateSettingService(&service), SDKERR_SERVICE_FAILED);
    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    ResetHandles();
    InitSdk();
    // The offer set by the test survives CleanUPSDK and a new init.
    EXPECT_EQ(CreateSettingService(&service), SDKERR_SERVICE_FAILED);
    SimReset();
    ResetHandles();
    InitSdk();
    // Succeeding here without any sign-in shows that SimReset also dropped the loaded "lateStart"
    // scenario.
    EXPECT_EQ(CreateSettingService(&service), SDKERR_SUCCESS);
}

TEST_F(SettingContexts, TheScenarioRefusesCallsFromInitOnAndCopiesTheCallLogToAFile)
{
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    const std::wstring file = std::wstring(base) + L"talvero-sim-calls.log";
    DeleteFileW(file.c_str());
    // Narrow turns any non-ASCII character of the temporary path into '?'. Backslashes are doubled
    // so the path stays a valid JSON string, for example C:\Temp becomes C:\\Temp.
    std::string path = Narrow(file.c_str());
    std::string escaped;
    for (char c : path)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    LoadScenario(R"("failCalls":[{"call":"EnableGreenBorder","code":6,"count":2}],"callLogFile":")" + escaped + "\"");
    InitSdk();
    IShareSettingContext* share = Service()->GetShareSettings();
    // The count of 2 refuses the first two calls with the scenario's code, and the third goes
    // through.
    EXPECT_EQ(share->EnableGreenBorder(false), SDKERR_NO_PERMISSION);
    EXPECT_EQ(share->EnableGreenBorder(false), SDKERR_NO_PERMISSION);
    EXPECT_EQ(share->EnableGreenBorder(false), SDKERR_SUCCESS);
    // The file is read after CleanUPSDK, whose own entry it must contain.
    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);

    std::ifstream in(file.c_str(), std::ios::binary);
    std::stringstream lines;
    lines << in.rdbuf();
    const std::string text = lines.str();
    // The file must begin with the InitSDK entry and hold all three calls, the refused ones
    // included, one per line in order.
    EXPECT_EQ(text.rfind("InitSDK(webDomain=https://meet.example", 0), 0u) << text;
    EXPECT_NE(
        text.find("\nEnableGreenBorder(value=false)\nEnableGreenBorder(value=false)\nEnableGreenBorder(value=false)\n"),
        std::string::npos);
    EXPECT_NE(text.find("\nCleanUPSDK()\n"), std::string::npos);
    DeleteFileW(file.c_str());
}

TEST_F(SettingContexts, TheMeetingWindowsOptionsAreRecordedAndItsCommandsNeedAMeeting)
{
    Authenticate();
    IMeetingConfiguration* configuration = Meeting()->GetMeetingConfiguration();
    IMeetingUIController* ui = Meeting()->GetMeetingUIController();
    // The log is cleared so that only the calls below are compared.
    SimClearCallLog();
    EXPECT_EQ(configuration->SetPrimaryWindowPosition(RECT{120, 40, 120, 40}), SDKERR_SUCCESS);
    // A primary position whose right and bottom equal its left and top is accepted; a floating
    // position whose right and bottom are below its left and top is refused.
    EXPECT_EQ(configuration->SetFloatingVideoWindowPosition(RECT{120, 40, 0, 0}), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(configuration->ShowInviteDialogTab(INVITE_TAB_PHONE, false), SDKERR_SUCCESS);
    SimFailCall(L"HideChatButton", SDKERR_SERVICE_FAILED, 1);
    EXPECT_EQ(configuration->HideChatButton(true), SDKERR_SERVICE_FAILED);
    EXPECT_EQ(ui->ShowGreenFrameWhenSharing(false), SDKERR_SUCCESS);
    EXPECT_EQ(ui->EnterFullScreen(true, false), SDKERR_NOT_IN_MEETING);
    HWND participants = reinterpret_cast<HWND>(1);
    // Outside a meeting the window command is refused and the window handle it returns through its
    // argument is set to null.
    EXPECT_EQ(ui->ShowParticipantsWindow(true, participants), SDKERR_NOT_IN_MEETING);
    EXPECT_EQ(participants, nullptr);
    // Every call is logged, refused ones too. Configuration calls carry the "Configuration."
    // prefix, the tab is logged as its number, and the returned window handle is not logged.
    EXPECT_EQ(CallLog(), (std::vector<std::wstring>{
                             L"Configuration.SetPrimaryWindowPosition(left=120, top=40, right=120, bottom=40)",
                             L"Configuration.SetFloatingVideoWindowPosition(left=120, top=40, right=0, bottom=0)",
                             L"Configuration.ShowInviteDialogTab(tab=1, value=false)",
                             L"Configuration.HideChatButton(value=true)",
                             L"ShowGreenFrameWhenSharing(value=false)",
                             L"EnterFullScreen(firstView=true, secondView=false)",
                             L"ShowParticipantsWindow(value=true)",
                         }));

    ASSERT_EQ(Meeting()->Join(JoinRequest(123456789)), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    SimClearCallLog();
    // A zeroed dialog parameter is logged as a null parent window with zero coordinates and style.
    const ChatDialogParam chat{};
    EXPECT_EQ(ui->ShowChatDialog(chat), SDKERR_SUCCESS);
    EXPECT_EQ(ui->TurnVideoWallPage(true), SDKERR_SUCCESS);
    EXPECT_EQ(ui->MoveFloatingVideoWindow(-5, 300), SDKERR_SUCCESS);
    EXPECT_EQ(CallLog(), (std::vector<std::wstring>{
                             L"ShowChatDialog(parentWindow=null, left=0, top=0, right=0, bottom=0, style=0)",
                             L"TurnVideoWallPage(previousPage=true)",
                             L"MoveFloatingVideoWindow(left=-5, top=300)",
                         }));
}

}  // namespace
}  // namespace sdktest
