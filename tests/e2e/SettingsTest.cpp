/*
 * End-to-end tests that start the program against a scripted SDK scenario, open its Settings
 * window, click controls at positions taken from the settings layout, and compare the lines the
 * SDK appends to its call log. Each test passes Start a JSON fragment holding the scenario's
 * setting service, stored values and refused calls. It then signs in or not, opens the window, and
 * keeps SettingsMap's shown panels in step with the page the program shows, so computed centres
 * land on the right control. Checks take a Mark (the log's line count) before an action and read
 * only the lines after it with CallsSince. The settings handle, the two layout maps and the log
 * are shared by the helpers, so a page must be shown in the map before its controls are clicked.
 */
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "E2EHarness.h"
#include "resources/ResourceIds.h"
#include "support/ChildProcess.h"
#include "support/FolderPicker.h"
#include "support/HttpsRecorder.h"
#include "support/CustomisationBoxes.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"
#include "support/WindowInput.h"

using namespace talvero::test;
using namespace e2e;

namespace {

// The login layout passed to loginMap, so centres of login controls come from the English layout.
constexpr UINT kEnglishLoginLayout = IDR_LAYOUT_LOGIN_EN;
// Client size for the settings layout map; the first test expects the program's window to have
// exactly this client area.
constexpr SIZE kSettingsClient = {657, 714};
// Window class of the SDK's own settings dialog, which the first test waits for after the window
// is opened a second time.
constexpr wchar_t kSdkDialogClass[] = L"TalveroSimSettingsDialog";

// Top-level page panels. Show makes exactly the one equal to page visible and hides the others, so
// a page name that matches none hides them all.
const wchar_t* const kPagePanels[] = {
    L"panel_General_Settings",
    L"panel_Audio_Settings",
    L"panel_Video_Settings",
    L"panel_Share_Settings",
    L"panel_Virtual_background_Settings",
    L"panel_Recording_Settings",
    L"panel_UI_Custom_Settings",
    L"panel_Feature_Custom_Settings",
};
// Sub-page panels of the two customisation pages. A null subPage in Show hides all of them.
const wchar_t* const kSubPagePanels[] = {
    L"panel_UI_Meeting_Window", L"panel_UI_Share",
    L"panel_UI_Join_Meeting",   L"panel_UI_Invite",
    L"panel_UI_Others",         L"panel_Feature_Meeting_Window",
    L"panel_Feature_Share",     L"panel_Feature_Audio",
    L"panel_Feature_Video",     L"panel_Feature_Other_Functions",
};

// Where the program's settings window shows its controls: its layout in a
// window of the test, showing the same page and sub-page.
class SettingsMap {
public:
    // The settings layout, laid out at the same client size as the program's window, so centres
    // are in its client coordinates.
    SettingsMap() : map_(IDR_LAYOUT_SETTINGS, kSettingsClient) {}

    // The page (and sub-page) panels shown, and the notices the program shows.
    void Show(const wchar_t* page, const wchar_t* subPage = nullptr, std::initializer_list<const wchar_t*> also = {})
    {
        // Strings are compared by content, so page need not be the same pointer as the table
        // entry.
        for (const wchar_t* panel : kPagePanels)
            map_.SetShown(panel, std::wstring(panel) == page);
        // With subPage null every sub-page panel is hidden, as on pages that have none.
        for (const wchar_t* panel : kSubPagePanels)
            map_.SetShown(panel, subPage && std::wstring(panel) == subPage);
        // Extra controls, such as an unavailability notice, are shown on top of the page and shift
        // what lies below them in the layout.
        for (const wchar_t* control : also)
            map_.SetShown(control, true);
    }
    // A control the program shows or hides on its own.
    void SetShown(const wchar_t* control, bool shown) { map_.SetShown(control, shown); }
    // Centre of a control in the settings client area; callers must have called Show (or SetShown)
    // first so the layout matches the program.
    POINT CentreOf(const wchar_t* control)
    {
        // The empty page name makes the lookup search the whole settings layout rather than one
        // page.
        const POINT at = map_.CentreOf(L"", control);
        // A negative x fails the check with the control's name, but the point is still returned
        // and the click still happens.
        EXPECT_GE(at.x, 0) << Utf8(control);
        return at;
    }

private:
    // Layout map that holds the shown or hidden state of every panel and control between calls.
    LoginLayoutMap map_;
};

// Talvero.exe in English from an installation of its own, over a scenario
// that accepts its key and secret and copies the SDK's call log to a file.
class SettingsTest : public ProgramTest {
protected:
    // The base setup must succeed before the desktop folder is made; a fatal failure there returns
    // at once.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
        CreateDesktopFolder();
    }
    // Runs only while the login window exists, so a test that already quit the program skips it.
    void TearDown() override
    {
        // Closing the login window is taken as quitting: the program must exit within 15 s with
        // code 0.
        if (login && IsWindow(login)) {
            PostMessageW(login, WM_CLOSE, 0, 0);
            // Starts at 1 so a wait that fails without filling it cannot pass the code check.
            DWORD code = 1;
            EXPECT_TRUE(app.WaitForExit(15000, &code));
            EXPECT_EQ(code, 0u);
        }
    }

    // Builds an installation named "settings" and starts the program over a scenario with one
    // meeting (111222333, password 4321) and Ann's account.
    void Start(const std::string& members)
    {
        ASSERT_NO_FATAL_FAILURE(MakeProgramInstallation(L"settings"));
        // members is appended after a trailing comma, so it must be further JSON object members
        // such as "settingService":"none".
        StartProgram(
            "\"meetings\":[{\"number\":111222333,\"topic\":\"Budget review\",\"password\":\"4321\",\"hostName\":\"Mia\"}],"
            "\"accounts\":[{\"email\":\"ann@talvero.test\",\"password\":\"secret 1\",\"displayName\":\"Ann\"}]," +
            members);
    }

    // Signs in as Ann through the login page's email form; a failure ends the calling test's step
    // through ASSERT.
    void SignIn()
    {
        UserClick(login, loginMap.CentreOf(L"page_init", L"page_init_user_login"));
        TypeInto(login, loginMap, L"email_join_page", L"email_join_page_web_domain", L"ann@talvero.test");
        TypeInto(login, loginMap, L"email_join_page", L"email_join_page_web_pwd", L"secret 1");
        // Windows before the final click, so the new controller window can be told apart from the
        // existing ones.
        const std::vector<HWND> before = WindowsOf(app);
        UserClick(login, loginMap.CentreOf(L"email_join_page", L"email_join_page_to_room"));
        // The signed-in user's controller window, kept hidden, comes with the start page.
        ASSERT_NE(WaitForNewWindowOf(app, before), nullptr);
        // The start page's work goes on behind it: a click before it is done may be lost.
        ASSERT_TRUE(WaitUntilSettled(app));
    }

    // "Settings" at the bottom of the login window: the program's own window.
    HWND PressSettings()
    {
        // Settings is clicked in the login window; settings holds whatever the wait returns, and
        // callers assert it is not null.
        UserClick(login, loginMap.CentreOf(L"page_init", L"btn_setting"));
        settings = WaitForVisibleWindowOf(app, kWindowClass, L"Settings");
        return settings;
    }

    // The program over the members, Ann signed in, her settings window open.
    void OpenSettingsSignedIn(const std::string& members)
    {
        // Each step is wrapped so a fatal failure stops the rest; callers still check
        // HasFatalFailure because a failure here only returns from this helper.
        ASSERT_NO_FATAL_FAILURE(Start(members));
        ASSERT_NO_FATAL_FAILURE(SignIn());
        ASSERT_NE(PressSettings(), nullptr);
    }

    // The SDK's calls so far, one line each.
    std::vector<std::wstring> CallLog() const { return CallLogLines(callLog); }
    // The calls since mark (a count of lines) that start with one of the prefixes.
    std::vector<std::wstring> CallsSince(size_t mark, std::initializer_list<const wchar_t*> prefixes) const
    {
        // Lines from index mark on, in log order, each kept once even when several prefixes match
        // it, thanks to the break. An empty prefix matches every line, and a mark at or past the
        // end yields nothing.
        std::vector<std::wstring> calls;
        const std::vector<std::wstring> log = CallLog();
        for (size_t i = mark; i < log.size(); ++i) {
            for (const wchar_t* prefix : prefixes) {
                if (log[i].starts_with(prefix)) {
                    calls.push_back(log[i]);
                    break;
                }
            }
        }
        return calls;
    }
    // Line count at this moment; passing it to CallsSince limits a check to calls made after it.
    size_t Mark() const { return CallLog().size(); }

    // Clicks the centre that map gives, in the settings window's client coordinates, so map must
    // show the current page.
    void ClickSetting(const wchar_t* control) { UserClick(settings, map.CentreOf(control)); }
    // A click whose handler runs a modal loop (the folder picker): posted, so the test goes on.
    void PostClickSetting(const wchar_t* control) { UserClick(settings, map.CentreOf(control), ClickInput::Posted); }
    // One turn of the mouse wheel over a combo: the item above (up) or below.
    void TurnWheel(const wchar_t* combo, bool up)
    {
        // WM_MOUSEWHEEL carries screen coordinates, so the client centre is converted first.
        POINT at = map.CentreOf(combo);
        ClientToScreen(settings, &at);
        DWORD_PTR ignored = 0;
        // Sent, not posted, with a 30 s timeout: the handler has run before this returns, so the
        // calls it makes are already in the log. One notch is ±WHEEL_DELTA, 120.
        SendMessageTimeoutW(settings, WM_MOUSEWHEEL, MAKEWPARAM(0, up ? WHEEL_DELTA : -WHEEL_DELTA),
                            MAKELPARAM(at.x, at.y), SMTO_NORMAL, 30000, &ignored);
    }
    // Shows the panel in the map before the tab is clicked, so the tab and the page's controls are
    // located in the layout the program will show.
    void ShowPage(const wchar_t* tab, const wchar_t* panel, const wchar_t* subPage = nullptr,
                  std::initializer_list<const wchar_t*> also = {})
    {
        map.Show(panel, subPage, also);
        ClickSetting(tab);
    }
    // A click on each control, in order, and the one call each makes (calls
    // of the getters left out, and the meeting caption's, which its timer
    // makes every second while a meeting runs).
    void ExpectCalls(const std::vector<std::pair<const wchar_t*, std::wstring>>& clicks)
    {
        // For each pair, only calls made after this click count. Lines starting with Get, Is or
        // SetMeetingTopic( are dropped, and exactly one call must remain. Example: on a
        // dual-screen box showing off, the click must leave only
        // "EnableDualScreenMode(value=true)".
        for (const auto& [control, call] : clicks) {
            const size_t mark = Mark();
            ClickSetting(control);
            std::vector<std::wstring> made;
            // The empty prefix takes every line since the mark; the filtering below keeps only
            // writes.
            for (const std::wstring& entry : CallsSince(mark, {L""})) {
                if (!entry.starts_with(L"Get") && !entry.starts_with(L"Is") && !entry.starts_with(L"SetMeetingTopic("))
                    made.push_back(entry);
            }
            EXPECT_EQ(made, std::vector<std::wstring>{call}) << Utf8(control);
        }
    }
    // Asks the window to close and pumps up to 15 s until it is destroyed; settings keeps the old
    // handle, so later steps fetch a new one.
    void CloseSettings()
    {
        PostMessageW(settings, WM_CLOSE, 0, 0);
        // Copied so the wait keeps checking this window's handle.
        const HWND closing = settings;
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(closing); }, 15000, "the settings window to close"));
    }

    // Null until PressSettings, or a test, stores the window it waited for.
    HWND settings = nullptr;
    // Positions on the login window, used for sign-in, joining and reopening Settings.
    LoginLayoutMap loginMap{kEnglishLoginLayout};
    // Positions on the settings window; its shown panels must follow every page change.
    SettingsMap map;
};

}  // namespace

// The first opening uses the program's own window, centred, and each tab is visited in turn. The
// second opening goes to the SDK's dialog because the scenario's setting service starts late.
TEST_F(SettingsTest, ASignedInUsersSettingsOpensTheOwnWindowCentredOnGeneralAndEachTabShowsItsPage)
{
    OpenSettingsSignedIn(R"("settingService":"lateStart")");
    ASSERT_FALSE(HasFatalFailure());
    // Client area must be exactly 657 × 714, the size the layout map uses.
    const RECT client = ClientRect(settings);
    EXPECT_EQ(client.right, 657);
    EXPECT_EQ(client.bottom, 714);
    const RECT outer = WindowRect(settings);
    // Centred horizontally by integer division: with a 1920-wide screen and an outer width of 673,
    // left must be (1920 − 673) / 2 = 623.
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
    SaveWindowScreenshot(settings, L"e2e-settings-opened-en.png");

    // On General: its first box is where the page shows it.
    map.Show(L"panel_General_Settings");
    // Dual screen starts off, so this click writes true; the General entry at the end of the tabs
    // clicks it again and writes false.
    ExpectCalls({{L"chk_use_dual_screen", L"EnableDualScreenMode(value=true)"}});

    // One tab visit: the panel it shows, an optional sub-page, and at most one box to click with
    // the single call it must make.
    struct Tab {
        const wchar_t* tab;
        const wchar_t* panel;
        const wchar_t* subPage;
        const wchar_t* control;  // null: the page is only shown here; its own tests below click its boxes
        const wchar_t* call;
        const wchar_t* shot;
    };
    // General comes last, so its dual-screen box is clicked a second time and must write false
    // after the true above.
    const Tab tabs[] = {
        {L"tabbtn_audio_settings", L"panel_Audio_Settings", nullptr, nullptr, nullptr, L"e2e-settings-audio.png"},
        {L"tabbtn_video_settings", L"panel_Video_Settings", nullptr, nullptr, nullptr, L"e2e-settings-video.png"},
        {L"tabbtn_share_settings", L"panel_Share_Settings", nullptr, L"chk_green_border",
         L"EnableGreenBorder(value=false)", L"e2e-settings-share.png"},
        {L"tabbtn_virtualBG_settings", L"panel_Virtual_background_Settings", nullptr, nullptr, nullptr,
         L"e2e-settings-virtual-background.png"},
        {L"tabbtn_recording_settings", L"panel_Recording_Settings", nullptr, L"chk_multi_audio_stream_record",
         L"EnableMultiAudioStreamRecording(value=true)", L"e2e-settings-recording.png"},
        {L"tabbtn_ui_custom", L"panel_UI_Custom_Settings", L"panel_UI_Meeting_Window", L"chk_tool-tip",
         L"Configuration.ShowMeetingToolTips(value=false)", L"e2e-settings-ui-custom.png"},
        {L"tabbtn_feature_custom", L"panel_Feature_Custom_Settings", L"panel_Feature_Meeting_Window",
         L"chk_double-click_switch_full_screen_mode", L"Configuration.EnableDoubleClickFullScreen(value=false)",
         L"e2e-settings-feature-custom.png"},
        {L"tabbtn_general_settings", L"panel_General_Settings", nullptr, L"chk_use_dual_screen",
         L"EnableDualScreenMode(value=false)", L"e2e-settings-general.png"},
    };
    // Every tab is clicked and pictured; only entries with a control check a call.
    for (const Tab& tab : tabs) {
        ShowPage(tab.tab, tab.panel, tab.subPage);
        if (tab.control)
            ExpectCalls({{tab.control, tab.call}});
        SaveWindowScreenshot(settings, tab.shot);
    }

    // Closed and opened again: the SDK offers its setting service now, and its own dialog opens.
    CloseSettings();
    UserClick(login, loginMap.CentreOf(L"page_init", L"btn_setting"));
    const HWND dialog = WaitForVisibleWindowOf(app, kSdkDialogClass, L"Settings");
    ASSERT_NE(dialog, nullptr);
    // Over the whole log there must be exactly one ShowSettingsDialog call, and it carries
    // top=300, left=600.
    const std::vector<std::wstring> shown = CallsSince(0, {L"ShowSettingsDialog("});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(L"top=300, left=600"), std::wstring::npos);
}

// Stored values are read when the window opens, each box writes the opposite of what it shows, and
// a call the SDK refuses once is reported and undone.
TEST_F(SettingsTest, GeneralShareAndRecordingShowTheSDKsValuesWriteEachChangeAndTakeBackARefusedOne)
{
    // Folder the picker will answer with, prepared before the program starts.
    const std::wstring chosen = MakePickerDir(L"recordings");
    OpenSettingsSignedIn(R"("settingService":"lateStart",
             "settings":{"general":{"dualScreenMode":true,"aeroModeInSharing":true,"autoFullScreenOnJoin":true,
                                    "splitScreenMode":true,"reminderOnLeave":false,"showMeetingElapsedTime":false},
                         "share":{"viewShareWindowSize":2,"tcpConnectionWhenSharing":true,"remoteControlAllApps":true,
                                  "greenBorder":false,"frameRateLimit":true,"frameRateLimitValue":1,
                                  "annotationHardwareAcceleration":false,"hardwareScreenShare":false,
                                  "screenCaptureMode":1},
                         "recording":{"selectFileLocationAfterMeeting":true,"multiAudioStreamRecording":true,
                                      "timestampWatermark":true,"optimizeForVideoEditor":true,
                                      "placeVideoNextToShare":true}},
             "failCalls":[{"call":"EnableSplitScreenMode","code":6,"count":1}])");
    ASSERT_FALSE(HasFatalFailure());
    // The SDK's values were read, and nothing was written back while reading them.
    const std::vector<std::wstring> opened = CallsSince(0, {L"Is", L"Get", L"Set", L"Enable"});
    // Each listed getter must appear at least once among the reads.
    for (const wchar_t* read :
         {L"IsDualScreenModeOn()", L"IsFrameRateLimitOn()", L"GetFrameRateLimit()", L"GetScreenCaptureMode()",
          L"GetViewShareWindowSize()", L"GetRecordingFolder()", L"IsPlaceVideoNextToShareOn()"})
        EXPECT_NE(std::find(opened.begin(), opened.end(), read), opened.end()) << Utf8(read);
    // Opening must not write any of these values back.
    EXPECT_TRUE(CallsSince(0, {L"SetFrameRateLimit", L"SetScreenCaptureMode", L"EnableDualScreenMode"}).empty());

    // Each box writes the opposite of the SDK's value: what it showed.
    map.Show(L"panel_General_Settings");
    // Scenario values negated: dualScreenMode true becomes false, reminderOnLeave false becomes
    // true, and so on.
    ExpectCalls({
        {L"chk_use_dual_screen", L"EnableDualScreenMode(value=false)"},
        {L"chk_full_screen_start_join_meeting", L"EnableAutoFullScreenOnJoin(value=false)"},
        {L"chk_use_aero_mode", L"EnableAeroModeInSharing(value=false)"},
        {L"chk_use_display_reminder_window_when_exit", L"EnableReminderOnLeave(value=true)"},
        {L"chk_show_my_meeting_elapse_time", L"EnableShowMeetingElapsedTime(value=true)"},
    });
    // The refused change: the box goes back to the SDK's value, shown with the error...
    size_t mark = Mark();
    // Split screen is stored true, so the click asks for false; the scenario refuses
    // EnableSplitScreenMode once with code 6.
    ClickSetting(L"chk_use_split_screen_mode");
    // Exactly one message box is answered, and its kind and text must be this error.
    EXPECT_EQ(
        AnswerMessageBoxes(app, 1),
        std::vector<std::wstring>{L"error|The SDK refused the change (error 6).\nEnableSplitScreenMode was refused"});
    // The refused attempt is still logged, once, with value=false.
    EXPECT_EQ(CallsSince(mark, {L"EnableSplitScreenMode"}),
              std::vector<std::wstring>{L"EnableSplitScreenMode(value=false)"});
    // ... so the next click asks the same again, and this time the SDK takes it.
    ExpectCalls({{L"chk_use_split_screen_mode", L"EnableSplitScreenMode(value=false)"}});

    ShowPage(L"tabbtn_share_settings", L"panel_Share_Settings");
    ExpectCalls({
        {L"chk_tcp_connection_when_sharing", L"EnableTcpConnectionWhenSharing(value=false)"},
        {L"chk_romote_control", L"EnableRemoteControlAllApps(value=false)"},
        {L"chk_green_border", L"EnableGreenBorder(value=true)"},
        {L"chk_use_hardware_screen_sharing", L"EnableHardwareScreenShare(value=true)"},
        {L"chk_use_hardware_acceleration_annotation", L"EnableAnnotationHardwareAcceleration(value=true)"},
        {L"radio_full_screen", L"SetViewShareWindowSize(size=1)"},
        {L"radio_cur_size", L"SetViewShareWindowSize(size=3)"},
    });
    // The frame rate 1 shows as "1", the last item: the one above it is "2". The
    // capture mode 1 shows as "Legacy operating systems", the last item: the one
    // above it is "Advanced share without window filtering", mode 4.
    mark = Mark();
    // One notch up from the frame-rate item "1" gives "2", so SetFrameRateLimit(value=2).
    TurnWheel(L"combo_LimitPSVValue", true);
    // Two notches up from capture mode 1: the first gives mode 4, the second the item above it,
    // mode 3, in that order.
    TurnWheel(L"combo_screen_capture_mode", true);
    TurnWheel(L"combo_screen_capture_mode", true);
    EXPECT_EQ(CallsSince(mark, {L"SetFrameRateLimit", L"SetScreenCaptureMode"}),
              (std::vector<std::wstring>{L"SetFrameRateLimit(value=2)", L"SetScreenCaptureMode(mode=4)",
                                         L"SetScreenCaptureMode(mode=3)"}));
    // Frame-rate limiting is stored true, so the box writes false.
    ExpectCalls({{L"chk_limit_frames", L"EnableFrameRateLimit(value=false)"}});
    SaveWindowScreenshot(settings, L"e2e-settings-share-changed.png");

    ShowPage(L"tabbtn_recording_settings", L"panel_Recording_Settings");
    ExpectCalls({
        {L"chk_select_record_file_location_after_meeting", L"EnableSelectFileLocationAfterMeeting(value=false)"},
        {L"chk_multi_audio_stream_record", L"EnableMultiAudioStreamRecording(value=false)"},
        {L"chk_optimize_for_3rd_party_video_editor", L"EnableOptimizeForVideoEditor(value=false)"},
        {L"chk_add_timestamp_watermark", L"EnableTimestampWatermark(value=false)"},
        {L"chk_place_video_next_to_share_in_record", L"EnablePlaceVideoNextToShare(value=false)"},
    });
    mark = Mark();
    // Only lines starting with Enable are compared here, unlike ExpectCalls, which would count
    // every non-getter call this box makes.
    ClickSetting(L"chk_show_video_thumbnail_when_share");
    EXPECT_EQ(CallsSince(mark, {L"Enable"}),
              std::vector<std::wstring>{L"EnableVideoThumbnailWhenSharing(value=false)"});

    // The folder picker: its answer is the new folder, shown in the page.
    mark = Mark();
    // Posted, because the handler runs the picker's modal loop and a sent click would not return
    // until it closed.
    PostClickSetting(L"btn_change_save_location");
    // The picker is answered with chosen within 15 s; the returned text must be the picker's
    // prompt.
    EXPECT_EQ(AnswerFolderPickerOf(app.Handle(), app.Id(), chosen, 15000), L"Select the folder directory from below:");
    // The write can come after the picker closes, so it is waited for rather than read at once.
    EXPECT_TRUE(PumpUntil([&] { return !CallsSince(mark, {L"SetRecordingFolder"}).empty(); }, 15000, "the new folder"));
    EXPECT_EQ(CallsSince(mark, {L"SetRecordingFolder"}),
              std::vector<std::wstring>{L"SetRecordingFolder(folder=" + chosen + L")"});
    // The page shows the new folder by reading it back, so a GetRecordingFolder after the mark is
    // waited for.
    EXPECT_TRUE(
        PumpUntil([&] { return !CallsSince(mark, {L"GetRecordingFolder"}).empty(); }, 15000, "the folder read"));
    SaveWindowScreenshot(settings, L"e2e-settings-recording-folder.png");
}

// With no setting service, all 36 UI customisation boxes and the Feature Custom controls are
// clicked. A join is expected to apply the invite choice before its Join call.
TEST_F(SettingsTest, EveryCustomisationControlMakesItsOneCallAndAJoinAppliesTheUsersInviteChoice)
{
    // Without the SDK's setting service the own window opens every time.
    Start(R"("settingService":"none")");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(PressSettings(), nullptr);
    ShowPage(L"tabbtn_ui_custom", L"panel_UI_Custom_Settings", L"panel_UI_Meeting_Window");
    struct SubPage {
        const wchar_t* tab;
        const wchar_t* panel;
        std::vector<std::pair<const wchar_t*, std::wstring>> clicks;
    };
    // Counts boxes visited and also indexes the previous one, to detect where a sub-page starts.
    size_t boxes = 0;
    for (const CustomisationBox& box : kUICustomBoxes) {
        // A sub-page's first box: its tab opens the sub-page's panel.
        if (boxes == 0 || wcscmp(kUICustomBoxes[boxes - 1].subTab, box.subTab) != 0) {
            // Skipping the seven characters of "tabbtn_" turns a tab name tabbtn_X into the panel
            // name panel_X.
            map.Show(L"panel_UI_Custom_Settings", (L"panel_" + std::wstring(box.subTab + 7)).c_str());
            ClickSetting(box.subTab);
        }
        ExpectCalls({{box.box, box.call}});
        ++boxes;
    }
    // Every UI customisation box was clicked.
    EXPECT_EQ(boxes, 36u);
    CloseSettings();

    // A join: its steps show the INVITE button, as the user chose.
    UserClick(login, loginMap.CentreOf(L"page_init", L"page_init_join_meeting"));
    TypeInto(login, loginMap, L"meeting_join_page", L"meeting_join_page_room_id", L"111222333");
    TypeInto(login, loginMap, L"meeting_join_page", L"meeting_join_page_user_nick", L"Ann");
    TypeInto(login, loginMap, L"meeting_join_page", L"meeting_join_page_room_pwd", L"4321");
    // Mark before the join, so only the join's calls are read.
    const size_t beforeJoin = Mark();
    UserClick(login, loginMap.CentreOf(L"meeting_join_page", L"meeting_join_page_to_meeting"));
    const HWND meeting = WaitForVisibleWindowOf(app, L"TalveroSimMeetingWindow");
    ASSERT_NE(meeting, nullptr);
    // The meeting-window options and Join, in log order.
    const std::vector<std::wstring> joined =
        CallsSince(beforeJoin, {L"Configuration.SetMeetingWindowOption", L"Join("});
    ASSERT_GE(joined.size(), 4u);
    // The three options come first, in order A, B, C, with these values, and the fourth line must
    // be the Join.
    EXPECT_EQ(std::vector<std::wstring>(joined.begin(), joined.begin() + 3),
              (std::vector<std::wstring>{L"Configuration.SetMeetingWindowOptionA(value=false)",
                                         L"Configuration.SetMeetingWindowOptionB(value=true)",
                                         L"Configuration.SetMeetingWindowOptionC(value=false)"}));
    EXPECT_TRUE(joined[3].starts_with(L"Join("));

    // During the meeting, from the tray: every Feature Custom control. The
    // meeting window shows while the SDK still connects; the program takes the
    // meeting as joined at the next status, hiding the login window that owns
    // the tray menu and opening the meeting's windows, each of which would
    // close a menu opened before it.
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(login); }, kProgramStepMs,
                          "the login window hidden: the program in the meeting"));
    // Waits for the opening windows to settle too, since each new one would close a menu opened
    // before it.
    ASSERT_TRUE(WaitUntilSettled(app));
    // Item 1 of the tray menu opens Settings again, this time during the meeting.
    ChooseTrayMenuItem(app, login, 1);
    ASSERT_FALSE(HasFatalFailure());
    settings = WaitForVisibleWindowOf(app, kWindowClass, L"Settings");
    ASSERT_NE(settings, nullptr);
    // The Feature Custom page opens on its meeting-window sub-page.
    ShowPage(L"tabbtn_feature_custom", L"panel_Feature_Custom_Settings", L"panel_Feature_Meeting_Window");
    ExpectCalls(
        {{L"chk_double-click_switch_full_screen_mode", L"Configuration.EnableDoubleClickFullScreen(value=false)"},
         {L"btn_confirm_back_to_meeting", L"BackToMeeting()"}});
    // Raised so the clicks and typed text below reach its edits.
    BringWindowToTop(settings);
    // Each edit is clicked to take focus, then the text is typed into it.
    for (auto [edit, text] :
         {std::pair{L"edit_window_left", L"120"}, std::pair{L"edit_window_top", L"40"},
          std::pair{L"edit_sharing_window_left", L"8"}, std::pair{L"edit_sharing_window_top", L"16"},
          std::pair{L"edit_floating_video_window_left", L"300"},
          std::pair{L"edit_floating_video_window_top", L"200"}}) {
        UserClick(settings, map.CentreOf(edit));
        SendText(settings, text);
    }
    // Each button writes the numbers typed: for the two window positions right equals left and
    // bottom equals top, e.g. 120, 40, 120, 40.
    ExpectCalls({
        {L"btn_confirm_meeting_window_pos",
         L"Configuration.SetPrimaryWindowPosition(left=120, top=40, right=120, bottom=40)"},
        {L"btn_confirm_sharing_floating_video_window_pos",
         L"Configuration.SetFloatingVideoWindowPosition(left=8, top=16, right=8, bottom=16)"},
        {L"btn_confirm_move_floating_video_window_pos", L"MoveFloatingVideoWindow(left=300, top=200)"},
    });
    SaveWindowScreenshot(settings, L"e2e-settings-feature-meeting-window.png");
    // The other Feature Custom sub-pages: tab, panel and the single call each control must make,
    // in click order.
    const SubPage featureSubPages[] = {
        {L"tabbtn_Feature_Share",
         L"panel_Feature_Share",
         {{L"chk_grab_share_without_prompt", L"Configuration.StartNewShareWithoutPrompt(value=true)"},
          {L"chk_share_IOS_device", L"Configuration.AllowShareIosDevice(value=true)"},
          {L"chk_share_white_board", L"Configuration.AllowShareWhiteboard(value=false)"},
          {L"chk_multi_share", L"Configuration.ForbidMultiShare(value=false)"},
          {L"chk_remote_control_copy_and_paste", L"Configuration.ForbidCopyPasteInRemoteControl(value=true)"}}},
        {L"tabbtn_Feature_Audio",
         L"panel_Feature_Audio",
         {{L"chk_auto_adjust_speaker_volume", L"Configuration.AutoAdjustSpeakerVolumeOnJoin(value=false)"},
          {L"chk_auto_adjust_mic_volume", L"Configuration.AutoAdjustMicVolumeOnJoin(value=false)"}}},
        {L"tabbtn_Feature_Video",
         L"panel_Feature_Video",
         {{L"chk_force_to_enable_video_when_join", L"Configuration.ForceVideoOnWhenJoin(value=true)"},
          {L"chk_force_to_turn_off_video_when_join", L"Configuration.ForceVideoOffWhenJoin(value=true)"},
          {L"btn_confirm_video_wall_mode", L"ShowVideoWall()"},
          {L"btn_current_speaker_mode", L"ShowActiveSpeaker()"},
          {L"btn_switch_to_previous_page", L"TurnVideoWallPage(previousPage=true)"},
          {L"btn_switch_to_next_page", L"TurnVideoWallPage(previousPage=false)"}}},
        {L"tabbtn_Feature_Other_Functions",
         L"panel_Feature_Other_Functions",
         {{L"chk_participants_list", L"ShowParticipantsWindow(value=true)"},
          {L"chk_chat_dialog", L"ShowChatDialog(parentWindow=null, left=0, top=0, right=0, bottom=0, style=0)"},
          {L"chk_claim_host", L"Configuration.AllowClaimHost(value=false)"},
          {L"chk_split_screen_ability", L"Configuration.AllowSplitScreen(value=true)"},
          {L"chk_switch_split_screen", L"SwitchSplitScreen(value=true)"},
          {L"chk_enter_full_screen_for_first_view", L"EnterFullScreen(firstView=true, secondView=false)"},
          {L"chk_enter_full_screen_for_second_view", L"EnterFullScreen(firstView=true, secondView=true)"},
          {L"chk_exit_full_screen_for_first_view", L"ExitFullScreen(firstView=true, secondView=false)"},
          {L"chk_exit_full_screen_for_second_view", L"ExitFullScreen(firstView=true, secondView=true)"},
          {L"chk_auto_end_other_meeting_when_start_meeting",
           L"Configuration.SetAutoEndOtherMeetingOnStart(value=true)"}}},
    };
    // Each sub-page is shown in the map, opened by its tab, clicked through and pictured.
    for (const SubPage& subPage : featureSubPages) {
        map.Show(L"panel_Feature_Custom_Settings", subPage.panel);
        ClickSetting(subPage.tab);
        ExpectCalls(subPage.clicks);
        // The picture name drops "tabbtn_": tabbtn_Feature_Share gives
        // e2e-settings-Feature_Share.png.
        SaveWindowScreenshot(settings, L"e2e-settings-" + std::wstring(subPage.tab + 7) + L".png");
    }
    // Email and user name are typed before the confirm button writes them together.
    for (auto [edit, text] :
         {std::pair{L"edit_pre_set_email", L"ann@talvero.test"}, std::pair{L"edit_pre_set_username", L"Ann Lee"}}) {
        UserClick(settings, map.CentreOf(edit));
        SendText(settings, text);
    }
    ExpectCalls({{L"btn_confirm_pre_set_information",
                  L"Configuration.PresetEmailAndUserName(email=ann@talvero.test, userName=Ann Lee)"}});
    CloseSettings();

    // The meeting window's Leave button, found by class and text.
    const HWND leave = FindWindowExW(meeting, nullptr, L"Button", L"Leave");
    ASSERT_NE(leave, nullptr);
    // A posted BN_CLICKED on the button, so the test goes on pumping while the meeting ends.
    PostMessageW(meeting, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(leave), BN_CLICKED), reinterpret_cast<LPARAM>(leave));
    // Leaving must destroy the meeting window and show the login window again within 15 s.
    EXPECT_TRUE(
        PumpUntil([&] { return !IsWindow(meeting) && IsWindowVisible(login); }, 15000, "the login window back"));
}

// With no setting service, each settings page shows its notice, no control writes or queries
// anything, and a second opening makes a new window on General.
TEST_F(SettingsTest, WithoutAnySettingServiceThePagesSayItAndNoClickSendsAnything)
{
    Start(R"("settingService":"none")");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(PressSettings(), nullptr);
    // The first window's handle, to see it destroyed when Settings is pressed again.
    const HWND first = settings;
    // Mark before any page is clicked; every click below must add no write.
    const size_t mark = Mark();
    // One page: its tab and panel, the notice it shows, a few controls to click, and its picture.
    struct Page {
        const wchar_t* tab;
        const wchar_t* panel;
        const wchar_t* notice;
        std::vector<const wchar_t*> controls;
        const wchar_t* shot;
    };
    const Page pages[] = {
        {L"tabbtn_general_settings",
         L"panel_General_Settings",
         L"text_general_unavailable",
         {L"chk_use_dual_screen", L"chk_use_split_screen_mode", L"chk_show_my_meeting_elapse_time"},
         L"e2e-settings-general-unavailable.png"},
        {L"tabbtn_share_settings",
         L"panel_Share_Settings",
         L"text_share_unavailable",
         {L"chk_tcp_connection_when_sharing", L"chk_limit_frames", L"radio_cur_size", L"combo_screen_capture_mode"},
         L"e2e-settings-share-unavailable.png"},
        {L"tabbtn_recording_settings",
         L"panel_Recording_Settings",
         L"text_recording_unavailable",
         {L"btn_open", L"btn_change_save_location", L"btn_cloud_recording", L"chk_add_timestamp_watermark"},
         L"e2e-settings-recording-unavailable.png"},
    };
    for (const Page& page : pages) {
        // The notice is in the page: the controls sit below it.
        map.Show(page.panel, nullptr, {page.notice});
        ClickSetting(page.tab);
        for (const wchar_t* control : page.controls)
            ClickSetting(control);
        SaveWindowScreenshot(settings, page.shot);
    }
    // Lets late handlers run before the log is read.
    WaitUntilSettled(app);
    // No call with a writing or querying prefix since the mark.
    EXPECT_TRUE(CallsSince(mark, {L"Enable", L"Set", L"Query", L"Can"}).empty());
    // No dialog of class #32770 is visible, so no error box or folder picker came up.
    EXPECT_EQ(VisibleWindowOf(app, L"#32770"), nullptr) << "no message box, no folder picker";

    // Opened again: a new window, on General.
    UserClick(login, loginMap.CentreOf(L"page_init", L"btn_setting"));
    // Pressing Settings again must destroy the first window within 15 s.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(first); }, 15000, "the first settings window to go"));
    settings = WaitForVisibleWindowOf(app, kWindowClass, L"Settings");
    ASSERT_NE(settings, nullptr);
    SaveWindowScreenshot(settings, L"e2e-settings-reopened-unavailable.png");
    // Without a setting service the SDK's dialog is never asked for, over the whole log.
    EXPECT_TRUE(CallsSince(0, {L"ShowSettingsDialog("}).empty());
}

namespace {

// The calls made since mark that start with call.
bool HasCallSince(const std::vector<std::wstring>& calls, const std::wstring& call)
{
    // True when any line of calls begins with call; the mark is applied by the caller through
    // CallsSince.
    return std::any_of(calls.begin(), calls.end(), [&](const std::wstring& c) { return c.starts_with(call); });
}

HWND CameraPreviewOf(HWND settings)
{
    // First child of settings with the preview class, or null while the video or background page
    // has not made one.
    return FindWindowExW(settings, nullptr, L"TalveroSimCameraPreview", nullptr);
}

std::wstring TextOfWindow(HWND window)
{
    // Text past 127 characters is cut off, which is enough for a camera name.
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

}  // namespace

// The audio page picks the SDK's selected devices, runs speaker and microphone tests, writes
// volumes and options, and follows a device change made during a speaker test.
TEST_F(SettingsTest, AudioListsTheDevicesTestsSpeakerAndMicrophoneAndWritesVolumesAndOptions)
{
    OpenSettingsSignedIn(R"("settingService":"lateStart",
             "settings":{"audio":{"recordMs":800,"autoAdjustMic":false,"micOriginalInput":false,
                                  "mics":[{"id":"mic-desk","name":"Desk Microphone"},
                                          {"id":"mic-headset","name":"Headset Microphone","selected":true}],
                                  "speakersChangeAfterMs":1500,"speakersChangeOnTest":3,
                                  "speakersChangeTo":[{"id":"sp-usb","name":"USB Speakers","selected":true}]}})");
    ASSERT_FALSE(HasFatalFailure());
    // Raw input is stored off, so its three options are not in the page and must be hidden in the
    // map.
    map.SetShown(L"chk_echo_cancellation", false);
    map.SetShown(L"chk_music_mode", false);
    map.SetShown(L"chk_stereo_audio", false);
    size_t mark = Mark();
    ShowPage(L"tabbtn_audio_settings", L"panel_Audio_Settings");
    // Both combos chose the SDK's selected device, which the page selects.
    ASSERT_TRUE(PumpUntil([&] { return !CallsSince(mark, {L"SelectMic("}).empty(); }, kProgramStepMs, "SelectMic"));
    // Speaker first, then microphone; the headset is the scenario's selected microphone.
    EXPECT_EQ(CallsSince(mark, {L"SelectSpeaker(", L"SelectMic("}),
              (std::vector<std::wstring>{L"SelectSpeaker(deviceId=speaker-desk, deviceName=Desk Speakers)",
                                         L"SelectMic(deviceId=mic-headset, deviceName=Headset Microphone)"}));

    // Speaker test: Stop takes the button's place, the level moves, Stop gives it back.
    mark = Mark();
    ClickSetting(L"btn_test_speaker");
    // First start of the speaker test on the selected speaker.
    EXPECT_TRUE(HasCallSince(CallsSince(mark, {L"StartSpeakerTest("}), L"StartSpeakerTest(deviceId=speaker-desk)"));
    PumpFor(600);  // the level moves with time: pictured moving
    SaveWindowScreenshot(settings, L"e2e-settings-audio-speaker-test.png");
    mark = Mark();
    // The same button now stops the test, and only StopSpeakerTest may follow.
    ClickSetting(L"btn_test_speaker");  // Stop is there now
    EXPECT_EQ(CallsSince(mark, {L"Start", L"Stop"}), std::vector<std::wstring>{L"StopSpeakerTest()"});
    mark = Mark();
    // Second start.
    ClickSetting(L"btn_test_speaker");  // Test Speaker again
    EXPECT_EQ(CallsSince(mark, {L"StartSpeakerTest"}),
              std::vector<std::wstring>{L"StartSpeakerTest(deviceId=speaker-desk)"});
    // Stops the second run, so the next start at the speaker change below is the third.
    ClickSetting(L"btn_test_speaker");

    // Microphone test: Recording, then playing by itself, then Test Mic again.
    mark = Mark();
    ClickSetting(L"btn_test_mic");
    EXPECT_TRUE(HasCallSince(CallsSince(mark, {L"StartMicTest("}), L"StartMicTest(deviceId=mic-headset)"));
    PumpFor(300);  // some time into the recording: pictured recording
    SaveWindowScreenshot(settings, L"e2e-settings-audio-mic-test.png");
    // After the recording time the recording is played back without a click.
    EXPECT_TRUE(PumpUntil([&] { return !CallsSince(mark, {L"PlayMicRecording"}).empty(); }, kProgramStepMs,
                          "the recording played"));
    // Playback of the 800 ms recording ends on an SDK timer, so the test waits 2.5 s for the
    // button to return to Test Mic.
    PumpFor(2500);  // the playback of 800 ms ends with status 0, on a timer of the SDK: a time
    mark = Mark();
    ClickSetting(L"btn_test_mic");
    // The first test call after the click must be a new start, showing the button is Test Mic
    // again.
    EXPECT_EQ(CallsSince(mark, {L"StartMicTest", L"StopMicTest", L"PlayMicRecording"}).front(),
              L"StartMicTest(deviceId=mic-headset)")
        << "Test Mic is back";

    // Another microphone: the running test stops and the SDK is told id and name.
    mark = Mark();
    // One notch up from Headset Microphone, the second entry, selects Desk Microphone, after the
    // running test is stopped.
    TurnWheel(L"combo_test_mic", true);
    EXPECT_EQ(
        CallsSince(mark, {L"StopMicTest", L"SelectMic"}),
        (std::vector<std::wstring>{L"StopMicTest()", L"SelectMic(deviceId=mic-desk, deviceName=Desk Microphone)"}));

    // The volumes: a click on each slider writes its value.
    mark = Mark();
    // A click at a slider's centre moves it there; the written volume must begin with "12" for
    // both sliders.
    ClickSetting(L"slider_speaker_volume");
    ClickSetting(L"slider_mic_volume");
    const std::vector<std::wstring> volumes = CallsSince(mark, {L"SetSpeakerVolume(", L"SetMicVolume("});
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_TRUE(volumes[0].starts_with(L"SetSpeakerVolume(volume=12")) << Utf8(volumes[0]);
    EXPECT_TRUE(volumes[1].starts_with(L"SetMicVolume(volume=12")) << Utf8(volumes[1]);

    // Raw input shows its three options; turned off, they go and the rows below move up again.
    ExpectCalls({{L"chk_mic_original_input", L"EnableMicOriginalInput(value=true)"}});
    map.SetShown(L"chk_echo_cancellation", true);
    map.SetShown(L"chk_music_mode", true);
    map.SetShown(L"chk_stereo_audio", true);
    ExpectCalls({{L"chk_echo_cancellation", L"EnableEchoCancellation(value=false)"},
                 {L"chk_music_mode", L"EnableHighFidelityMusicMode(value=true)"},
                 {L"chk_stereo_audio", L"EnableStereoAudio(value=true)"},
                 {L"chk_mic_original_input", L"EnableMicOriginalInput(value=false)"}});
    // Raw input is off again, so the options are hidden and the boxes below are found higher up.
    map.SetShown(L"chk_echo_cancellation", false);
    map.SetShown(L"chk_music_mode", false);
    map.SetShown(L"chk_stereo_audio", false);
    ExpectCalls({{L"chk_hold_Space_key_to_speak", L"EnableHoldSpaceKeyToSpeak(value=true)"},
                 {L"chk_auto_join_audio", L"EnableAutoJoinAudio(value=true)"},
                 {L"chk_mute_mic_when_join_voip", L"EnableAlwaysMuteMicOnVoipJoin(value=true)"},
                 {L"chk_suppress_audio_notify", L"EnablePromptOnOtherAudioJoin(value=false)"},
                 {L"chk_auto_adjust_mic", L"EnableAutoAdjustMic(value=true)"}});

    // A change of the speakers while their test runs (the scenario's, after the third start)
    // refills the combo with the new selected one and stops the test.
    mark = Mark();
    // Third start of the speaker test: the scenario then changes the speakers to USB Speakers and
    // selects them.
    ClickSetting(L"btn_test_speaker");
    EXPECT_TRUE(PumpUntil([&] { return !CallsSince(mark, {L"SelectSpeaker(deviceId=sp-usb"}).empty(); }, kProgramStepMs,
                          "the new speaker selected"));
    // The change also stops the running test.
    EXPECT_TRUE(HasCallSince(CallsSince(mark, {L"StopSpeakerTest"}), L"StopSpeakerTest()"));
    mark = Mark();
    // The button says Test Speaker again, so a click starts a test on the new device.
    ClickSetting(L"btn_test_speaker");
    EXPECT_EQ(CallsSince(mark, {L"StartSpeakerTest", L"StopSpeakerTest"}),
              std::vector<std::wstring>{L"StartSpeakerTest(deviceId=sp-usb)"})
        << "the test stopped and Test Speaker is back";
    CloseSettings();
}

// Quitting while a speaker test and a camera preview run must stop both and clear both event sinks
// before the SDK is cleaned up.
TEST_F(SettingsTest, QuittingDuringASpeakerTestAndAPreviewStopsThemBeforeTheSDKIsCleanedUp)
{
    OpenSettingsSignedIn(R"("settingService":"lateStart")");
    ASSERT_FALSE(HasFatalFailure());
    map.SetShown(L"chk_echo_cancellation", false);
    map.SetShown(L"chk_music_mode", false);
    map.SetShown(L"chk_stereo_audio", false);
    ShowPage(L"tabbtn_audio_settings", L"panel_Audio_Settings");
    const size_t mark = Mark();
    ClickSetting(L"btn_test_speaker");
    // Exactly one speaker test start.
    ASSERT_EQ(CallsSince(mark, {L"StartSpeakerTest("}).size(), 1u);
    // The speaker test goes on behind the video page.
    ShowPage(L"tabbtn_video_settings", L"panel_Video_Settings");
    ASSERT_TRUE(PumpUntil([&] { return CameraPreviewOf(settings) != nullptr; }, kProgramStepMs, "the camera preview"));

    // Quitting by closing the login window; the program must exit with code 0.
    PostMessageW(login, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(app.WaitForExit(kProgramStepMs, &code));
    EXPECT_EQ(code, 0u);
    // These four calls must be in the log, and nothing may be called after the clean-up.
    ExpectNothingCalledAfterCleanUp(callLog, {"StopSpeakerTest()", "AudioTest.SetEventSink(sink=null)", "StopPreview()",
                                              "VideoTest.SetEventSink(sink=null)"});
}

// The video page previews the chosen camera, turns on 16:9 when HD is chosen at original size,
// rotates the preview and writes each box.
TEST_F(SettingsTest, VideoPreviewsTheChosenCameraSwitchesHDTo16By9RotatesAndEveryBoxWrites)
{
    OpenSettingsSignedIn(
        R"("settingService":"lateStart","settings":{"video":{"wideScreenCapture":false,"hdVideo":false}})");
    ASSERT_FALSE(HasFatalFailure());
    size_t mark = Mark();
    ShowPage(L"tabbtn_video_settings", L"panel_Video_Settings");
    ASSERT_TRUE(PumpUntil([&] { return CameraPreviewOf(settings) != nullptr; }, kProgramStepMs, "the camera preview"));
    // The preview's window is set before the preview starts, in that order.
    const std::vector<std::wstring> started = CallsSince(mark, {L"SetPreviewWindow(", L"StartPreview("});
    ASSERT_EQ(started.size(), 2u);
    // Preview rectangle in the page: 155 to 635 across and 0 to 270 down, i.e. 480 × 270, a 16:9
    // area.
    EXPECT_TRUE(started[0].ends_with(L"left=155, top=0, right=635, bottom=270)")) << Utf8(started[0]);
    EXPECT_EQ(started[1], L"StartPreview(deviceId=camera-integrated)");
    HWND preview = CameraPreviewOf(settings);
    EXPECT_TRUE(IsWindowVisible(preview));
    EXPECT_EQ(TextOfWindow(preview), L"Integrated Camera");
    RECT at = WindowRect(preview);
    // Converts the preview's screen rectangle into settings client coordinates to compare with the
    // layout.
    MapWindowPoints(nullptr, settings, reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(at.left, 155);
    EXPECT_EQ(at.top, 0);
    EXPECT_EQ(at.right - at.left, 480);
    EXPECT_EQ(at.bottom - at.top, 270);
    WaitUntilSettled(app);
    SaveWindowScreenshot(settings, L"e2e-settings-video-preview.png");

    // The other camera: the preview starts on it and the pattern names it.
    mark = Mark();
    // One notch down from the integrated camera selects the USB camera, stopping and restarting
    // the preview.
    TurnWheel(L"combo_test_camera", false);
    EXPECT_EQ(CallsSince(mark, {L"StopPreview", L"StartPreview"}),
              (std::vector<std::wstring>{L"StopPreview()", L"StartPreview(deviceId=camera-usb)"}));
    EXPECT_EQ(TextOfWindow(CameraPreviewOf(settings)), L"USB Camera");

    // HD with the original size chosen: 16:9 and HD written, the preview started again.
    mark = Mark();
    // Wide-screen capture is stored off, so choosing HD first writes 16:9, then HD, then restarts
    // the preview.
    ClickSetting(L"chk_HD_video");
    EXPECT_EQ(CallsSince(mark, {L"Enable", L"StopPreview", L"StartPreview"}),
              (std::vector<std::wstring>{L"EnableWideScreenCapture(value=true)", L"EnableHDVideo(value=true)",
                                         L"StopPreview()", L"StartPreview(deviceId=camera-usb)"}));
    WaitUntilSettled(app);
    SaveWindowScreenshot(settings, L"e2e-settings-video-hd.png");

    // Rotation is the first turn; the two size boxes then write off and on; the other boxes write
    // the opposite of the values they show.
    ExpectCalls({
        {L"btn_test_video_rotate", L"RotatePreview(rotation=1)"},
        {L"chk_original_size", L"EnableWideScreenCapture(value=false)"},
        {L"chk_16v9_video_mode", L"EnableWideScreenCapture(value=true)"},
        {L"chk_temporal_denoise", L"EnableTemporalDenoise(value=false)"},
        {L"chk_video_mirror_effect", L"EnableMirrorEffect(value=true)"},
        {L"chk_hardware_encode", L"EnableHardwareAcceleration(value=false, kind=1)"},
        {L"chk_face_beauty_effect", L"EnableFaceBeauty(value=true)"},
        {L"chk_always_show_name_on_video", L"EnableAlwaysShowNameOnVideo(value=true)"},
        {L"chk_auto_turn_off_video_when_join", L"EnableVideoOffOnJoin(value=true)"},
        {L"chk_hide_no_video_users_on_wall_view", L"EnableHideNoVideoUsers(value=true)"},
        {L"chk_spotlight_self", L"EnableSpotlightSelf(value=true)"},
        {L"chk_49videoes_in_gallary_view", L"Enable49VideosPerScreen(value=true)"},
    });
    WaitUntilSettled(app);
    SaveWindowScreenshot(settings, L"e2e-settings-video-rotated.png");
    CloseSettings();
}

// A background image is added through the file dialog. The first add is refused and leaves the
// list as it was, the second is taken, used and removed, and then the green screen box writes.
TEST_F(SettingsTest, VirtualBackgroundAddsAnImageFileUsesAndRemovesItAndARefusedAddChangesNothing)
{
    const std::wstring folder = MakeTempDir(L"backgrounds");
    const std::wstring beach = folder + L"\\beach.png";
    {
        // The image file is written and closed inside this block before the dialog names it.
        std::ofstream(beach.c_str(), std::ios::binary) << "picture";
    }
    OpenSettingsSignedIn(
        R"("settingService":"lateStart","settings":{"virtualBackground":{"supported":true,"greenScreen":false}},
             "failCalls":[{"call":"AddBGImage","code":6,"count":1}])");
    ASSERT_FALSE(HasFatalFailure());
    ShowPage(L"tabbtn_virtualBG_settings", L"panel_Virtual_background_Settings");
    ASSERT_TRUE(PumpUntil([&] { return CameraPreviewOf(settings) != nullptr; }, kProgramStepMs, "the camera preview"));

    // Rows of 24 pixels under the header of 26 at the top of the list (220 high).
    const POINT list = map.CentreOf(L"lst_VBGImages");
    // The list is 220 high, so its top is 110 above the centre; the 26-pixel header and half a
    // 24-pixel row follow. With a centre at y 400 the first row is at 328 and the second at 352.
    const POINT firstRow = {list.x, list.y - 110 + 26 + 12};
    const POINT secondRow = {firstRow.x, firstRow.y + 24};
    // "Add Image": the file dialog, answered with the file the test wrote.
    auto addImage = [&] {
        // Posted, since the handler runs the file dialog's modal loop.
        PostClickSetting(L"btn_AddImage");
        const HWND dialog = WaitForVisibleWindowOf(app, L"#32770", L"Choose a background image");
        ASSERT_NE(dialog, nullptr);
        HWND field = GetDlgItem(dialog, 0x47C);
        HWND edit = FindWindowExW(FindWindowExW(field, nullptr, L"ComboBox", nullptr), nullptr, L"Edit", nullptr);
        // Text goes to the Edit inside the field's ComboBox when there is one, otherwise to the
        // field itself.
        SendText(edit ? edit : field, beach);
        // OK is posted with the button's handle, as a click on it would send.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }, kProgramStepMs, "the file dialog to close"));
    };

    // Refused by the SDK: said so, and the list is as it was (only "None").
    size_t mark = Mark();
    // The scenario refuses AddBGImage once, with code 6.
    addImage();
    const std::vector<std::wstring> refused = AnswerMessageBoxes(app, 1);
    ASSERT_EQ(refused.size(), 1u);
    // The error names the file and the code.
    EXPECT_TRUE(refused[0].starts_with(L"error|The SDK did not add \"" + beach + L"\" (error 6).")) << Utf8(refused[0]);
    EXPECT_EQ(CallsSince(mark, {L"AddBG"}), std::vector<std::wstring>{L"AddBGImage(filePath=" + beach + L")"});
    mark = Mark();
    // Only the "None" row exists, so a click where a second row would be must not use any
    // background.
    UserClick(settings, secondRow);
    EXPECT_TRUE(CallsSince(mark, {L"UseBG"}).empty()) << "no second row";

    // Taken: the row appears and, chosen, is used.
    addImage();
    WaitUntilSettled(app);
    mark = Mark();
    UserClick(settings, secondRow);
    // The row is named after the file without its extension, with the full path.
    EXPECT_EQ(CallsSince(mark, {L"UseBG"}), std::vector<std::wstring>{L"UseBGImage(name=beach, path=" + beach + L")"});
    WaitUntilSettled(app);
    SaveWindowScreenshot(settings, L"e2e-settings-virtual-background.png");

    // Removed: the SDK removes it and the row goes.
    mark = Mark();
    ClickSetting(L"btn_RemoveImage");
    EXPECT_EQ(CallsSince(mark, {L"RemoveBG"}),
              std::vector<std::wstring>{L"RemoveBGImage(name=beach, path=" + beach + L")"});
    mark = Mark();
    UserClick(settings, secondRow);
    // After removal the second row is gone, so clicking there uses nothing.
    EXPECT_TRUE(CallsSince(mark, {L"UseBG"}).empty()) << "no row of the removed image";
    SaveWindowScreenshot(settings, L"e2e-settings-virtual-background-removed.png");
    UserClick(settings, firstRow);

    // The green screen by capability; Pick Color with it.
    ExpectCalls({{L"chk_have_green_background", L"SetGreenScreenUsed(value=true)"},
                 {L"btn_PickColor", L"BeginPickKeyColor()"}});
    CloseSettings();
}

// Without the virtual background capability, the page shows its notice and neither the
// green-screen box nor Pick Color writes to the SDK.
TEST_F(SettingsTest, WithoutTheCapabilityTheGreenScreenBoxWritesNothing)
{
    OpenSettingsSignedIn(
        R"("settingService":"lateStart","settings":{"virtualBackground":{"supported":false,"greenScreen":true}})");
    ASSERT_FALSE(HasFatalFailure());
    // The unavailability notice is shown in the map, so the boxes are located below it.
    map.Show(L"panel_Virtual_background_Settings", nullptr, {L"text_virtual_background_unavailable"});
    ClickSetting(L"tabbtn_virtualBG_settings");
    const size_t mark = Mark();
    ClickSetting(L"chk_have_green_background");
    ClickSetting(L"btn_PickColor");
    // No call to either function after the mark.
    EXPECT_TRUE(CallsSince(mark, {L"SetGreenScreenUsed", L"BeginPickKeyColor"}).empty());
    SaveWindowScreenshot(settings, L"e2e-settings-virtual-background-no-capability.png");
    CloseSettings();
}
