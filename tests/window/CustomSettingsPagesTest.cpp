/*
 * Tests the settings window's two customisation pages, driving real clicks and typing and reading
 * the simulated SDK's call log. The CustomSettingsPages fixture adds three helpers: joining an
 * open meeting, typing into an edit, and clicking one control while asserting the single
 * non-getter call it makes. The tests check that each box starts at its default and flips on a
 * click, and that typed window positions are checked against the virtual screen before anything is
 * sent. They also check that choices outlive the window and feed the pre-join steps, that refused
 * changes put the box back, and that a missing SDK object disables only the controls that need it.
 * The last test builds the feature page from a text layout with a RecordingPageHost, so no window
 * is involved.
 */
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "SettingsHarness.h"
#include "sdk/MeetingOptionChoices.h"
#include "sdk/SDKWindowOptions.h"
#include "support/CustomisationBoxes.h"
#include "support/TestPaths.h"
#include "support/WindowInput.h"

using namespace settingstest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

// Builds on SettingsWindowTest, which supplies Open, Click, Find, Checked, the call log and the
// message-box recorder used below.
class CustomSettingsPages : public SettingsWindowTest {
protected:
    void JoinOpenMeeting()
    {
        // A user without login joins flowtest::kOpenMeeting as Ann with an empty password; the
        // tests that need a running meeting call this first.
        MeetingJoinRequest request{};
        request.userType = USER_TYPE_WITHOUT_LOGIN;
        request.meetingNumber = flowtest::kOpenMeeting;
        request.userName = L"Ann";
        request.password = L"";
        // An ASSERT here leaves only this helper, so callers check HasFailure afterwards before
        // going on.
        ASSERT_EQ(sdk.GetMeetingService()->Join(request), 0u);
        WaitForMeetingStatus(MEETING_STATUS_IN_MEETING);
    }
    void Type(const wchar_t* edit, const std::wstring& text)
    {
        // The edit is emptied first so the typed text replaces what is there instead of being
        // added to it.
        Find<DuiLib::CRichEditUI>(edit)->SetText(L"");
        // The click focuses the edit, so the keystrokes SendText gives the window land in this
        // field.
        Click(edit);
        SendText(window->GetHWND(), text);
    }
    // One click on a box or button of a sub-page and the one call it makes.
    void ExpectOneCall(const wchar_t* subTab, const wchar_t* control, const std::wstring& call)
    {
        SCOPED_TRACE(Utf8(control));
        Click(subTab);
        // The log is cleared after the sub-tab click, so only calls made by the control's own
        // click are compared.
        ForgetCalls();
        Click(control);
        std::vector<std::wstring> calls;
        for (const std::wstring& entry : NewCalls()) {
            // Calls whose names start with Get are dropped, so getters the page makes on the way
            // do not count; exactly one other call must remain.
            if (!entry.starts_with(L"Get"))
                calls.push_back(entry);
        }
        EXPECT_EQ(calls, std::vector<std::wstring>{call});
    }
};

using BoxCase = CustomisationBox;

// In the order of the clicks: the second box of a full-screen pair sends the first's state too.
const BoxCase kFeatureBoxes[] = {
    {L"tabbtn_Feature_Meeting_Window", L"chk_double-click_switch_full_screen_mode", true,
     L"Configuration.EnableDoubleClickFullScreen(value=false)"},
    {L"tabbtn_Feature_Share", L"chk_grab_share_without_prompt", false,
     L"Configuration.StartNewShareWithoutPrompt(value=true)"},
    {L"tabbtn_Feature_Share", L"chk_share_IOS_device", false, L"Configuration.AllowShareIosDevice(value=true)"},
    {L"tabbtn_Feature_Share", L"chk_share_white_board", true, L"Configuration.AllowShareWhiteboard(value=false)"},
    {L"tabbtn_Feature_Share", L"chk_multi_share", true, L"Configuration.ForbidMultiShare(value=false)"},
    {L"tabbtn_Feature_Share", L"chk_remote_control_copy_and_paste", false,
     L"Configuration.ForbidCopyPasteInRemoteControl(value=true)"},
    {L"tabbtn_Feature_Audio", L"chk_auto_adjust_speaker_volume", true,
     L"Configuration.AutoAdjustSpeakerVolumeOnJoin(value=false)"},
    {L"tabbtn_Feature_Audio", L"chk_auto_adjust_mic_volume", true,
     L"Configuration.AutoAdjustMicVolumeOnJoin(value=false)"},
    {L"tabbtn_Feature_Video", L"chk_force_to_enable_video_when_join", false,
     L"Configuration.ForceVideoOnWhenJoin(value=true)"},
    {L"tabbtn_Feature_Video", L"chk_force_to_turn_off_video_when_join", false,
     L"Configuration.ForceVideoOffWhenJoin(value=true)"},
    {L"tabbtn_Feature_Other_Functions", L"chk_participants_list", false, L"ShowParticipantsWindow(value=true)"},
    {L"tabbtn_Feature_Other_Functions", L"chk_chat_dialog", false,
     L"ShowChatDialog(parentWindow=null, left=0, top=0, right=0, bottom=0, style=0)"},
    {L"tabbtn_Feature_Other_Functions", L"chk_claim_host", true, L"Configuration.AllowClaimHost(value=false)"},
    {L"tabbtn_Feature_Other_Functions", L"chk_split_screen_ability", false,
     L"Configuration.AllowSplitScreen(value=true)"},
    {L"tabbtn_Feature_Other_Functions", L"chk_switch_split_screen", false, L"SwitchSplitScreen(value=true)"},
    {L"tabbtn_Feature_Other_Functions", L"chk_enter_full_screen_for_first_view", std::nullopt,
     L"EnterFullScreen(firstView=true, secondView=false)"},
    {L"tabbtn_Feature_Other_Functions", L"chk_enter_full_screen_for_second_view", std::nullopt,
     L"EnterFullScreen(firstView=true, secondView=true)"},
    {L"tabbtn_Feature_Other_Functions", L"chk_exit_full_screen_for_first_view", std::nullopt,
     L"ExitFullScreen(firstView=true, secondView=false)"},
    {L"tabbtn_Feature_Other_Functions", L"chk_exit_full_screen_for_second_view", std::nullopt,
     L"ExitFullScreen(firstView=true, secondView=true)"},
    {L"tabbtn_Feature_Other_Functions", L"chk_auto_end_other_meeting_when_start_meeting", false,
     L"Configuration.SetAutoEndOtherMeetingOnStart(value=true)"},
};

// The boxes that command the running meeting's window: true only while that meeting lasts.
const wchar_t* const kCommandBoxes[] = {
    L"chk_participants_list",
    L"chk_chat_dialog",
    L"chk_switch_split_screen",
    L"chk_enter_full_screen_for_first_view",
    L"chk_enter_full_screen_for_second_view",
    L"chk_exit_full_screen_for_first_view",
    L"chk_exit_full_screen_for_second_view",
};

// The boxes of the two tables write to the meeting configuration, or else to the UI controller.
bool WritesConfiguration(const BoxCase& c)
{
    // For example, "Configuration.AllowSplitScreen(value=true)" counts as a configuration call,
    // while "SwitchSplitScreen(value=true)" and "ShowChatDialog(...)" go to the UI controller.
    return std::wstring(c.call).starts_with(L"Configuration.");
}

// A page made without the window: only what the page reports is recorded.
class RecordingPageHost : public CSettingsPageHost {
public:
    // Page switches, error texts and failures are accepted and ignored; only refusals are kept.
    void SetCurrentPage(DuiLib::CControlUI*) override {}
    // English is fixed, so any text the page builds through this host is in English.
    UILanguage Language() const override { return UILanguage_English; }
    void ShowErrorMessage(const wchar_t*) override {}
    // Each refusal adds its code in order, so a test can compare the whole list, as the last test
    // does with a single SDKERR_WRONG_USAGE.
    void ReportRefusedChange(CSettingsPageGroup&, SDKResult code) override { refused.push_back(code); }
    void ReportFailure(std::wstring) override {}

    std::vector<SDKResult> refused;
};

}  // namespace

TEST_F(CustomSettingsPages, EachOfThe36InterfaceBoxesStartsAtItsDefaultAndMakesItsOneCall)
{
    // The count is pinned so that a box added to or removed from kUICustomBoxes shows up here.
    ASSERT_EQ(std::size(kUICustomBoxes), 36u);
    Open(SettingsPage_UICustom);
    // Opening the page only reads: no configuration write and no Show call may appear in the log.
    EXPECT_TRUE(Calls({L"Configuration.", L"Show"}).empty()) << "nothing is written when the page opens";
    for (const BoxCase& c : kUICustomBoxes) {
        Click(c.subTab);
        // Every UI box has a default; dereferencing byDefault relies on that, unlike the feature
        // table, where the full-screen boxes have none.
        EXPECT_EQ(Checked(c.box), *c.byDefault) << Utf8(c.box);
        ExpectOneCall(c.subTab, c.box, c.call);
        // After its one call the box shows the opposite of its default, matching the value the
        // call sent.
        EXPECT_EQ(Checked(c.box), !*c.byDefault) << Utf8(c.box);
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(CustomSettingsPages, EachFeatureBoxAndButtonMakesItsOneCallDuringAMeeting)
{
    // The feature page's meeting-window commands only succeed while a meeting runs.
    JoinOpenMeeting();
    ASSERT_FALSE(HasFailure());
    Open(SettingsPage_FeatureCustom);
    // The split-screen switch is disabled until the ability box allows it; in table order,
    // chk_split_screen_ability is clicked before chk_switch_split_screen.
    EXPECT_FALSE(Find(L"chk_switch_split_screen")->IsEnabled());
    for (const BoxCase& c : kFeatureBoxes) {
        Click(c.subTab);
        // A set optional is the expected start state; boxes without one, the full-screen boxes,
        // must start unchecked.
        if (c.byDefault)
            EXPECT_EQ(Checked(c.box), *c.byDefault) << Utf8(c.box);
        else
            EXPECT_FALSE(Checked(c.box)) << Utf8(c.box);
        ExpectOneCall(c.subTab, c.box, c.call);
    }
    EXPECT_TRUE(Find(L"chk_switch_split_screen")->IsEnabled());
    // A second click withdraws the ability (value=false) and disables the switch again.
    ExpectOneCall(L"tabbtn_Feature_Other_Functions", L"chk_split_screen_ability",
                  L"Configuration.AllowSplitScreen(value=false)");
    EXPECT_FALSE(Find(L"chk_switch_split_screen")->IsEnabled());
    // The loop left the chat dialog shown, so clicking the box again hides it.
    ExpectOneCall(L"tabbtn_Feature_Other_Functions", L"chk_chat_dialog", L"HideChatDialog()");

    ExpectOneCall(L"tabbtn_Feature_Meeting_Window", L"btn_confirm_back_to_meeting", L"BackToMeeting()");
    Type(L"edit_window_left", L"120");
    // Spaces around the number are accepted: " 40 " is sent as top=40.
    Type(L"edit_window_top", L" 40 ");
    ExpectOneCall(L"tabbtn_Feature_Meeting_Window", L"btn_confirm_meeting_window_pos",
                  L"Configuration.SetPrimaryWindowPosition(left=120, top=40, right=120, bottom=40)");
    // A leading plus sign is accepted: "+8" is sent as left=8.
    Type(L"edit_sharing_window_left", L"+8");
    Type(L"edit_sharing_window_top", L"0");
    ExpectOneCall(L"tabbtn_Feature_Meeting_Window", L"btn_confirm_sharing_floating_video_window_pos",
                  L"Configuration.SetFloatingVideoWindowPosition(left=8, top=0, right=8, bottom=0)");
    Type(L"edit_floating_video_window_left", L"300");
    Type(L"edit_floating_video_window_top", L"200");
    // Moving the floating video window is a UI controller command, so it takes only left and top.
    ExpectOneCall(L"tabbtn_Feature_Meeting_Window", L"btn_confirm_move_floating_video_window_pos",
                  L"MoveFloatingVideoWindow(left=300, top=200)");
    ExpectOneCall(L"tabbtn_Feature_Video", L"btn_confirm_video_wall_mode", L"ShowVideoWall()");
    ExpectOneCall(L"tabbtn_Feature_Video", L"btn_current_speaker_mode", L"ShowActiveSpeaker()");
    ExpectOneCall(L"tabbtn_Feature_Video", L"btn_switch_to_previous_page", L"TurnVideoWallPage(previousPage=true)");
    ExpectOneCall(L"tabbtn_Feature_Video", L"btn_switch_to_next_page", L"TurnVideoWallPage(previousPage=false)");
    Click(L"tabbtn_Feature_Other_Functions");
    Type(L"edit_pre_set_email", L"ann@talvero.test");
    Type(L"edit_pre_set_username", L"Ann Lee");
    // The email and user name typed in the two edits go out in one call.
    ExpectOneCall(L"tabbtn_Feature_Other_Functions", L"btn_confirm_pre_set_information",
                  L"Configuration.PresetEmailAndUserName(email=ann@talvero.test, userName=Ann Lee)");
    EXPECT_EQ(boxes.Count(), 0u);
    // Leaving the meeting keeps its window commands out of the tests that follow.
    LeaveRunningMeeting();
}

TEST_F(CustomSettingsPages, CoordinatesThatAreNoWholeNumberOnTheScreensAreRefusedInThePageAndNothingIsSent)
{
    Open(SettingsPage_FeatureCustom);
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    // The virtual screen spans every monitor; its right edge is inclusive, so a single 1920-pixel
    // monitor at x 0 gives the range 0 to 1919.
    const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1;
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1;
    // The messages name the real bounds of the test machine, so the expected text is built from
    // the same metrics.
    const std::wstring leftError = L"The left coordinate must be a whole number from " + std::to_wstring(left) +
                                   L" to " + std::to_wstring(right) + L".";
    const std::wstring topError = L"The top coordinate must be a whole number from " + std::to_wstring(top) + L" to " +
                                  std::to_wstring(bottom) + L".";
    struct Case {
        std::wstring left;
        std::wstring top;
        std::wstring error;
    };
    // clang-format off
    const Case cases[] = {
        {L"120", L"abc", topError},
        {L"", L"40", leftError},
        {L"12x", L"40", leftError},
        {L"-1", L"40", leftError},
        {L"99999999999", L"40", leftError},
        {L"120", std::to_wstring(bottom + 1), topError},
        {L"- 5", L"40", leftError},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case is traced by its two inputs, so a failing comparison shows which pair was
        // typed.
        SCOPED_TRACE(Utf8(c.left) + " / " + Utf8(c.top));
        Type(L"edit_window_left", c.left);
        Type(L"edit_window_top", c.top);
        ForgetCalls();
        // The values are checked before anything is sent: the log must stay free of configuration
        // calls, and the error label must name the faulty field.
        Click(L"btn_confirm_meeting_window_pos");
        EXPECT_TRUE(Calls({L"Configuration."}).empty());
        EXPECT_TRUE(Shown(L"text_window_position_error"));
        EXPECT_EQ(Find(L"text_window_position_error")->GetText(), c.error);
    }
    Screenshot(L"settings-feature-position-error.png");
    // A good place takes the error away; the other places keep their own labels.
    Type(L"edit_window_left", std::to_wstring(right));
    Type(L"edit_window_top", L"0");
    ForgetCalls();
    Click(L"btn_confirm_meeting_window_pos");
    EXPECT_EQ(Calls({L"Configuration."}),
              std::vector<std::wstring>{L"Configuration.SetPrimaryWindowPosition(left=" + std::to_wstring(right) +
                                        L", top=0, right=" + std::to_wstring(right) + L", bottom=0)"});
    // The accepted value hides the meeting window's error, and the sharing window's label, which
    // belongs to another position, stays hidden.
    EXPECT_FALSE(Shown(L"text_window_position_error"));
    EXPECT_FALSE(Shown(L"text_sharing_window_position_error"));

    // The meeting ID field takes 19 characters.
    Type(L"edit_set_meeting_ID", L"1234567890123456789012345");
    // Of the 25 digits typed, only the first 19 are kept.
    EXPECT_EQ(Find(L"edit_set_meeting_ID")->GetText(), L"1234567890123456789");
}

TEST_F(CustomSettingsPages, ALaterWindowShowsWhatWasSetAndTheJoinStepsApplyTheUsersButtonChoices)
{
    Open(SettingsPage_UICustom);
    // Three UI boxes are flipped and one feature option and a window position are set; Close ends
    // this window before a new one is opened to read them back.
    Click(L"chk_bottom_toolbar");
    Click(L"chk_invite_button");
    Click(L"chk_meetinginfo_button");
    window->SwitchToPage(SettingsPage_FeatureCustom);
    Click(L"tabbtn_Feature_Other_Functions");
    Click(L"chk_split_screen_ability");
    Click(L"tabbtn_Feature_Meeting_Window");
    Type(L"edit_window_left", L"15");
    Type(L"edit_window_top", L"25");
    Click(L"btn_confirm_meeting_window_pos");
    Close();

    Open(SettingsPage_UICustom);
    // The two clicked boxes now show checked; chk_meetinginfo_button shows unchecked after its
    // click, and the unclicked tool-tip box shows checked.
    EXPECT_TRUE(Checked(L"chk_bottom_toolbar"));
    EXPECT_TRUE(Checked(L"chk_invite_button"));
    EXPECT_FALSE(Checked(L"chk_meetinginfo_button"));
    EXPECT_TRUE(Checked(L"chk_tool-tip"));
    window->SwitchToPage(SettingsPage_FeatureCustom);
    EXPECT_TRUE(Checked(L"chk_split_screen_ability"));
    // The stored split-screen ability also enables its switch in the new window.
    EXPECT_TRUE(Find(L"chk_switch_split_screen")->IsEnabled());
    EXPECT_EQ(Find(L"edit_window_left")->GetText(), L"15");
    EXPECT_EQ(Find(L"edit_window_top")->GetText(), L"25");

    // Every join or start from now on shows the INVITE button and the meeting information.
    ForgetCalls();
    // The pre-join step applies the stored choices: automatic audio defaults to true, and the
    // three window options take the values the stored boxes give.
    PreJoinOptions(true);
    // The prefix filter keeps only these calls, so other pre-join calls can be added without
    // breaking the comparison.
    EXPECT_EQ(Calls({L"Configuration.SetMeetingWindowOption", L"EnableAutoJoinAudio"}),
              (std::vector<std::wstring>{L"EnableAutoJoinAudio(value=true)",
                                         L"Configuration.SetMeetingWindowOptionA(value=false)",
                                         L"Configuration.SetMeetingWindowOptionB(value=true)",
                                         L"Configuration.SetMeetingWindowOptionC(value=false)"}));
    // The audio page's choice goes the same way.
    UserMeetingOptionChoices().autoJoinAudio = false;
    ForgetCalls();
    PreJoinOptions(true);
    EXPECT_EQ(Calls({L"EnableAutoJoinAudio"}), std::vector<std::wstring>{L"EnableAutoJoinAudio(value=false)"});
}

TEST_F(CustomSettingsPages, ARefusedOptionOrCommandPutsTheBoxBackSaysWhyAndIsNotKept)
{
    Open(SettingsPage_UICustom);
    // The failure is set before the click, so clicking chk_invite_button, which sends
    // SetMeetingWindowOptionB, is refused with SDKERR_NO_PERMISSION, reported as error 6.
    SimFailCall(L"SetMeetingWindowOptionB", SDKERR_NO_PERMISSION, 1);
    Click(L"chk_invite_button");
    WaitForBoxes(1);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"error");
    EXPECT_EQ(boxes.Boxes()[0].text, L"The SDK refused the change (error 6).\nSetMeetingWindowOptionB was refused");
    // The box goes back to unchecked, and no showInviteButton choice is stored.
    EXPECT_FALSE(Checked(L"chk_invite_button"));
    EXPECT_FALSE(UserMeetingOptionChoices().showInviteButton.has_value());

    // Outside a meeting the meeting window's commands are refused.
    window->SwitchToPage(SettingsPage_FeatureCustom);
    Click(L"tabbtn_Feature_Other_Functions");
    // Showing the chat dialog outside a meeting is refused with error 11, and the box goes back.
    Click(L"chk_chat_dialog");
    WaitForBoxes(2);
    EXPECT_EQ(boxes.Boxes()[1].text, L"The SDK refused the change (error 11).\nShowChatDialog: not in a meeting");
    EXPECT_FALSE(Checked(L"chk_chat_dialog"));
    Click(L"tabbtn_Feature_Meeting_Window");
    // The back-to-meeting button is refused in the same way; with no box to undo, only the message
    // is checked.
    Click(L"btn_confirm_back_to_meeting");
    WaitForBoxes(3);
    EXPECT_EQ(boxes.Boxes()[2].text, L"The SDK refused the change (error 11).\nno meeting window");

    Close();
    Open(SettingsPage_UICustom);
    // In a new window the refused choice is still absent.
    EXPECT_FALSE(Checked(L"chk_invite_button"));
}

TEST_F(CustomSettingsPages, ARefusedFullScreenBoxGoesBackSoThatTheNextClickAsksTheSameAgain)
{
    // The partner box stays unchecked: each click sends its own view only.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"chk_enter_full_screen_for_first_view", L"EnterFullScreen(firstView=true, secondView=false)"},
        {L"chk_enter_full_screen_for_second_view", L"EnterFullScreen(firstView=false, secondView=true)"},
        {L"chk_exit_full_screen_for_first_view", L"ExitFullScreen(firstView=true, secondView=false)"},
        {L"chk_exit_full_screen_for_second_view", L"ExitFullScreen(firstView=false, secondView=true)"},
    };
    // Outside a meeting the meeting window refuses them.
    Open(SettingsPage_FeatureCustom);
    // Message boxes pile up over the loop, so the expected count rises by one with each click.
    size_t shown = 0;
    for (const auto& [box, call] : cases) {
        // The command name is the part before the opening parenthesis, for example
        // EnterFullScreen, which the refusal text repeats.
        const std::wstring command = std::wstring(call).substr(0, std::wstring(call).find(L'('));
        // Clicking twice shows that the refused box was put back: the second click sends the same
        // call again instead of an unchecking one.
        for (int click = 0; click < 2; ++click) {
            ExpectOneCall(L"tabbtn_Feature_Other_Functions", box, call);
            WaitForBoxes(++shown);
            EXPECT_EQ(boxes.Boxes().back().text,
                      L"The SDK refused the change (error 11).\n" + command + L": not in a meeting");
            // After each refusal the box is unchecked, so the partner box still reads false on the
            // next call.
            EXPECT_FALSE(Checked(box)) << Utf8(box);
        }
    }
}

TEST_F(CustomSettingsPages, ALaterWindowShowsTheOptionsSetButNoCommandToAMeetingThatIsOver)
{
    JoinOpenMeeting();
    ASSERT_FALSE(HasFailure());
    Open(SettingsPage_FeatureCustom);
    Click(L"tabbtn_Feature_Other_Functions");
    // The ability is allowed first, because chk_switch_split_screen in kCommandBoxes stays
    // disabled until then.
    Click(L"chk_split_screen_ability");
    for (const wchar_t* command : kCommandBoxes) {
        Click(command);
        EXPECT_TRUE(Checked(command)) << Utf8(command);
    }
    // Taking the chat dialog back is refused: the box stays as the meeting has it.
    SimFailCall(L"HideChatDialog", SDKERR_SERVICE_FAILED, 1);
    Click(L"chk_chat_dialog");
    WaitForBoxes(1);
    EXPECT_TRUE(Checked(L"chk_chat_dialog"));
    LeaveRunningMeeting();
    Close();

    // After the meeting is over the stored option is still checked, but every command box is back
    // to unchecked.
    Open(SettingsPage_FeatureCustom);
    EXPECT_TRUE(Checked(L"chk_split_screen_ability"));
    for (const wchar_t* command : kCommandBoxes)
        EXPECT_FALSE(Checked(command)) << Utf8(command);
}

TEST_F(CustomSettingsPages, WithoutOneOfItsTwoSDKObjectsAPageOffersWhatTheOtherTakesAndNamesWhatIsMissing)
{
    struct Control {
        const wchar_t* name;
        // true for controls that need the meeting configuration, false for those that need the UI
        // controller.
        bool configuration;  // else the UI controller's
    };
    const Control featureControls[] = {
        {L"edit_window_left", true},
        {L"btn_confirm_meeting_window_pos", true},
        {L"edit_sharing_window_top", true},
        {L"btn_confirm_pre_set_information", true},
        {L"edit_pre_set_email", true},
        {L"btn_confirm_back_to_meeting", false},
        {L"edit_floating_video_window_left", false},
        {L"btn_confirm_move_floating_video_window_pos", false},
        {L"btn_confirm_video_wall_mode", false},
        {L"btn_switch_to_next_page", false},
    };
    struct Case {
        const wchar_t* getter;
        const wchar_t* english;
        const wchar_t* chinese;
    };
    const Case cases[] = {
        {L"GetMeetingConfiguration",
         L"The SDK offers no meeting configuration now: the options it holds cannot be changed here.",
         L"SDK 目前不提供会议配置：此处无法更改其中的选项。"},
        {L"GetMeetingUIController",
         L"The SDK offers no meeting UI controller now: what it sets in the meeting window cannot be changed here.",
         L"SDK 目前不提供会议界面控制器：此处无法更改由它控制的会议窗口功能。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.getter));
        // When the UI controller getter fails, the configuration is still there, and the other way
        // round.
        const bool hasConfiguration = c.getter != std::wstring(L"GetMeetingConfiguration");
        // The getter fails with SDKERR_SERVICE_FAILED for the whole case, so both pages open with
        // that object missing.
        SimFailCall(c.getter, SDKERR_SERVICE_FAILED, -1);
        Open(SettingsPage_UICustom);
        // The page stays available with one object missing and shows a label naming what is
        // absent.
        EXPECT_TRUE(window->Page(SettingsPage_UICustom)->IsAvailable());
        EXPECT_TRUE(Shown(L"text_ui_custom_unavailable"));
        EXPECT_EQ(Find(L"text_ui_custom_unavailable")->GetText(), c.english);
        // Each box the page offers makes its call.
        for (const BoxCase& box : kUICustomBoxes) {
            // A box is offered only when the object its call needs is present: configuration boxes
            // when the configuration is there, UI controller boxes otherwise; each offered box is
            // clicked to prove its call still goes out.
            const bool offered = WritesConfiguration(box) == hasConfiguration;
            EXPECT_EQ(Find(box.box)->IsEnabled(), offered) << Utf8(box.box);
            if (offered)
                ExpectOneCall(box.subTab, box.box, box.call);
        }
        window->SwitchToPage(SettingsPage_FeatureCustom);
        EXPECT_TRUE(Shown(L"text_feature_custom_unavailable"));
        EXPECT_EQ(Find(L"text_feature_custom_unavailable")->GetText(), c.english);
        for (const BoxCase& box : kFeatureBoxes) {
            // The split-screen switch waits for the ability, which is not allowed yet.
            const bool offered =
                WritesConfiguration(box) == hasConfiguration && box.box != std::wstring(L"chk_switch_split_screen");
            EXPECT_EQ(Find(box.box)->IsEnabled(), offered) << Utf8(box.box);
        }
        for (const Control& control : featureControls)
            EXPECT_EQ(Find(control.name)->IsEnabled(), control.configuration == hasConfiguration) << Utf8(control.name);
        // The meeting ID edit needs neither object and is enabled in both cases.
        EXPECT_TRUE(Find(L"edit_set_meeting_ID")->IsEnabled());
        Screenshot(std::wstring(L"settings-feature-custom-without-") + c.getter + L".png");
        EXPECT_EQ(boxes.Count(), 0u);

        // Reopening in Chinese shows the same notice in that language.
        Open(SettingsPage_UICustom, UILanguage_Chinese);
        EXPECT_EQ(Find(L"text_ui_custom_unavailable")->GetText(), c.chinese);
        // Passing 0 for the same getter ends the failure, so the next case lacks only its own
        // object.
        SimFailCall(c.getter, SDKERR_SERVICE_FAILED, 0);
    }
}

TEST_F(CustomSettingsPages, AFullScreenBoxWithoutItsPartnerIsDisabledAndAClickOnItIsNotTaken)
{
    // A layout of the page without the second-view box of entering full screen.
    DuiLib::WindowUiManager manager;
    // The layout holds one enter box without its second-view partner and both exit boxes.
    ASSERT_TRUE(manager.AttachRootControl(
        manager.BuildLayoutFromText("<Window><VerticalLayout name=\"panel_Feature_Custom_Settings\">"
                                    "<CheckBox name=\"chk_enter_full_screen_for_first_view\"/>"
                                    "<CheckBox name=\"chk_exit_full_screen_for_first_view\"/>"
                                    "<CheckBox name=\"chk_exit_full_screen_for_second_view\"/>"
                                    "</VerticalLayout></Window>")));
    RecordingPageHost host;
    CSDKFeatureCustomSettingsUIGroup page;
    // The page is set up on this manager and the recording host alone, with no settings window.
    page.InitPage(manager, &host);
    auto* alone = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_enter_full_screen_for_first_view");
    ASSERT_NE(alone, nullptr);
    // An enter box whose partner is missing is disabled, while the complete exit pair stays
    // enabled.
    EXPECT_FALSE(alone->IsEnabled());
    EXPECT_TRUE(manager.FindControl(L"chk_exit_full_screen_for_first_view")->IsEnabled());
    EXPECT_TRUE(manager.FindControl(L"chk_exit_full_screen_for_second_view")->IsEnabled());

    // The click as the toolkit would report it, were the box enabled: nothing is sent, and nothing taken.
    ForgetCalls();
    // The click notification is built by hand, because the toolkit would not deliver a click to a
    // disabled box.
    DuiLib::UiNotification click;
    click.type = L"click";
    click.sender = alone;
    page.HandlePageNotification(click);
    EXPECT_TRUE(Calls({L"EnterFullScreen"}).empty());
    // The page sends no EnterFullScreen call and reports exactly one refusal, SDKERR_WRONG_USAGE.
    EXPECT_EQ(host.refused, std::vector<SDKResult>{SDKERR_WRONG_USAGE});
}
