/*
 * Checks the settings window's layout and behaviour through the SettingsWindowTest fixture. Open
 * shows the window at a page and language; Find, Shown, Click and Notify query and drive its
 * DuiLib controls; ForgetCalls and NewCalls capture the SDK calls made since the last reset; and
 * Screenshot saves pictures of pages. The tests cover tab and sub-tab switching, out-of-range
 * pages, pages without the setting or meeting service, the camera preview's clear area and the
 * Chinese layout. Tests needing another SDK state clean up the SDK, arm a refusal with
 * SimFailCall, then initialise and authenticate again before opening the window.
 */
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "SettingsHarness.h"
#include "resources/ResourceIds.h"
#include "support/PumpUntil.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace settingstest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

// One row per top-level tab: the tab's option control, the panel it shows, and the screenshot file
// for that page.
struct PageOfTab {
    const wchar_t* tab;
    const wchar_t* panel;
    const wchar_t* shot;
};

// The order matters: the preview test indexes this array by page number, so entry N must be the
// panel that page N opens.
const PageOfTab kPages[] = {
    {L"tabbtn_general_settings", L"panel_General_Settings", L"settings-general.png"},
    {L"tabbtn_audio_settings", L"panel_Audio_Settings", L"settings-audio.png"},
    {L"tabbtn_video_settings", L"panel_Video_Settings", L"settings-video.png"},
    {L"tabbtn_share_settings", L"panel_Share_Settings", L"settings-share.png"},
    {L"tabbtn_virtualBG_settings", L"panel_Virtual_background_Settings", L"settings-virtual-background.png"},
    {L"tabbtn_recording_settings", L"panel_Recording_Settings", L"settings-recording.png"},
    {L"tabbtn_ui_custom", L"panel_UI_Custom_Settings", L"settings-ui-custom.png"},
    {L"tabbtn_feature_custom", L"panel_Feature_Custom_Settings", L"settings-feature-custom.png"},
};

using SettingsWindow = SettingsWindowTest;

// The controls a user sees, with the control's place; a combo's rows show
// only in its drop-down, a window of their own.
void CollectShownControls(DuiLib::CControlUI* control, std::vector<DuiLib::CControlUI*>& shown)
{
    // A hidden control's children are hidden with it, so its whole subtree is skipped.
    if (!control || !control->IsVisible())
        return;
    shown.push_back(control);
    // Combo rows are not walked, because they appear only in the drop-down's own window and never
    // in this window's client area.
    if (control->GetClass() == std::wstring(L"Combo"))
        return;
    for (int i = 0; i < control->GetChildCount(); ++i)
        CollectShownControls(control->GetChildAt(i), shown);
}

bool Meet(const RECT& a, const RECT& b)
{
    RECT both{};
    // IntersectRect yields a result only when the rectangles overlap. Since right and bottom are
    // exclusive, rectangles that merely share an edge do not meet.
    return IntersectRect(&both, &a, &b) != FALSE;
}

std::string RectText(const RECT& r)
{
    // Formats as left,top,right,bottom, for example 10,20,110,70, for failure messages.
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

}  // namespace

TEST_F(SettingsWindow, OpensCentredAt657By714OnItsPageWithItsTabAndEachTabShowsItsPage)
{
    Open(SettingsPage_Share);
    const HWND hwnd = window->GetHWND();
    EXPECT_EQ(WindowText(hwnd), L"Settings");
    EXPECT_EQ(WindowClassName(hwnd), kMainWindowClass);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    const RECT client = ClientRect(hwnd);
    // The client area must be 657 by 714. Its origin is 0,0, so right and bottom are its width and
    // height.
    EXPECT_EQ(client.right, 657);
    EXPECT_EQ(client.bottom, 714);
    const RECT outer = WindowRect(hwnd);
    // The window is centred on the primary screen using integer division: a 1920-wide screen and a
    // 673-wide window give (1920-673)/2 = 623.
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);

    // The layout shows General and Feature Custom; the page asked for alone shows, with its tab.
    for (const PageOfTab& page : kPages)
        EXPECT_EQ(Shown(page.panel), page.panel == std::wstring(L"panel_Share_Settings")) << Utf8(page.panel);
    EXPECT_TRUE(Find<DuiLib::COptionUI>(L"tabbtn_share_settings")->IsSelected());
    EXPECT_FALSE(Find<DuiLib::COptionUI>(L"tabbtn_general_settings")->IsSelected());
    EXPECT_EQ(window->GetCurrentPage(), Find(L"panel_Share_Settings"));

    // Clicking each tab in turn must leave exactly its own panel shown. Comparing addresses picks
    // out the row being clicked.
    for (const PageOfTab& page : kPages) {
        Click(page.tab);
        for (const PageOfTab& other : kPages)
            EXPECT_EQ(Shown(other.panel), &other == &page) << Utf8(page.tab) << " " << Utf8(other.panel);
        EXPECT_TRUE(Find<DuiLib::COptionUI>(page.tab)->IsSelected());
        Screenshot(page.shot);
    }

    // The tab of the page shown: the page is neither hidden nor read again.
    ForgetCalls();
    Click(L"tabbtn_feature_custom");
    EXPECT_TRUE(Shown(L"panel_Feature_Custom_Settings"));
    Click(L"tabbtn_recording_settings");
    // front() is read only when the expectation fails, that is, only when the list is not empty.
    EXPECT_TRUE(NewCalls().empty()) << Utf8(NewCalls().front());
}

TEST_F(SettingsWindow, APageOutOfRangeShowsNoPageAndLeavesNoHiddenPageTakingClicks)
{
    Open(SettingsPage_General);
    ForgetCalls();
    // Asks for a page beyond the eight tabs in kPages. Every panel must hide, no tab may stay
    // selected, and the current page must be null.
    window->SwitchToPage(8);
    for (const PageOfTab& page : kPages) {
        EXPECT_FALSE(Shown(page.panel)) << Utf8(page.panel);
        EXPECT_FALSE(Find<DuiLib::COptionUI>(page.tab)->IsSelected()) << Utf8(page.tab);
    }
    EXPECT_EQ(window->GetCurrentPage(), nullptr);
    // The hidden General page's box, as a click on it would report it.
    auto* box = Find<DuiLib::CCheckBoxUI>(L"chk_use_dual_screen");
    // Notify delivers the control's notification directly, as a click would, so the hidden page's
    // handler must drop it without calling the SDK.
    Notify(box);
    EXPECT_TRUE(NewCalls().empty());
    // Its tab brings it back.
    Click(L"tabbtn_general_settings");
    EXPECT_TRUE(Shown(L"panel_General_Settings"));
    Click(L"chk_use_dual_screen");
    // Once shown, the same box works again: the click checks it and sends exactly one call.
    EXPECT_EQ(NewCalls(), std::vector<std::wstring>{L"EnableDualScreenMode(value=true)"});
}

TEST_F(SettingsWindow, EachSubPageOfTheCustomisationPagesShowsFromItsTab)
{
    struct SubPage {
        int page;
        const wchar_t* tab;
        const wchar_t* panel;
        const wchar_t* shot;
    };
    const SubPage subPages[] = {
        {SettingsPage_UICustom, L"tabbtn_UI_Meeting_Window", L"panel_UI_Meeting_Window",
         L"settings-ui-meeting-window.png"},
        {SettingsPage_UICustom, L"tabbtn_UI_Share", L"panel_UI_Share", L"settings-ui-share.png"},
        {SettingsPage_UICustom, L"tabbtn_UI_Join_Meeting", L"panel_UI_Join_Meeting", L"settings-ui-join-meeting.png"},
        {SettingsPage_UICustom, L"tabbtn_UI_Invite", L"panel_UI_Invite", L"settings-ui-invite.png"},
        {SettingsPage_UICustom, L"tabbtn_UI_Others", L"panel_UI_Others", L"settings-ui-others.png"},
        {SettingsPage_FeatureCustom, L"tabbtn_Feature_Meeting_Window", L"panel_Feature_Meeting_Window",
         L"settings-feature-meeting-window.png"},
        {SettingsPage_FeatureCustom, L"tabbtn_Feature_Share", L"panel_Feature_Share", L"settings-feature-share.png"},
        {SettingsPage_FeatureCustom, L"tabbtn_Feature_Audio", L"panel_Feature_Audio", L"settings-feature-audio.png"},
        {SettingsPage_FeatureCustom, L"tabbtn_Feature_Video", L"panel_Feature_Video", L"settings-feature-video.png"},
        {SettingsPage_FeatureCustom, L"tabbtn_Feature_Other_Functions", L"panel_Feature_Other_Functions",
         L"settings-feature-other-functions.png"},
    };
    Open(SettingsPage_UICustom);
    ForgetCalls();
    // The layout hides all five: the first showing shows the first.
    EXPECT_TRUE(Shown(L"panel_UI_Meeting_Window"));
    for (const SubPage& subPage : subPages) {
        // The parent page is shown first, because a sub-tab belongs to its page's panel and shows
        // only there.
        window->SwitchToPage(subPage.page);
        Click(subPage.tab);
        for (const SubPage& other : subPages) {
            // Only sub-pages of the same parent are compared; the other page's panels keep their
            // own state.
            if (other.page != subPage.page)
                continue;
            EXPECT_EQ(Shown(other.panel), &other == &subPage) << Utf8(subPage.tab) << " " << Utf8(other.panel);
        }
        Screenshot(subPage.shot);
    }
    // A click on the sub-tab shown writes nothing; the page keeps its sub-page while away.
    Click(L"tabbtn_Feature_Other_Functions");
    EXPECT_TRUE(NewCalls().empty());
    // Leaving the page and coming back keeps the sub-page last chosen instead of resetting to the
    // first.
    Click(L"tabbtn_general_settings");
    Click(L"tabbtn_feature_custom");
    EXPECT_TRUE(Shown(L"panel_Feature_Other_Functions"));
    EXPECT_FALSE(Shown(L"panel_Feature_Meeting_Window"));
}

TEST_F(SettingsWindow, WithoutTheSettingServiceTheSettingPagesAreDisabledSayWhyAndSendNothing)
{
    // The SDK is cleaned up and started again with every CreateSettingService call refused, so the
    // window opens with no setting service at all.
    sdk.Cleanup();
    SimFailCall(L"CreateSettingService", SDKERR_SERVICE_FAILED, -1);
    InitSdk();
    Authenticate();
    Open(SettingsPage_General);
    ForgetCalls();
    struct Page {
        int page;
        const wchar_t* notice;
        std::vector<const wchar_t*> controls;
        const wchar_t* shot;
    };
    const Page pages[] = {
        {SettingsPage_General,
         L"text_general_unavailable",
         {L"chk_use_dual_screen", L"chk_show_my_meeting_elapse_time"},
         L"settings-general-unavailable.png"},
        {SettingsPage_Share,
         L"text_share_unavailable",
         {L"chk_tcp_connection_when_sharing", L"chk_limit_frames", L"radio_maximize_win", L"combo_screen_capture_mode"},
         L"settings-share-unavailable.png"},
        {SettingsPage_Recording,
         L"text_recording_unavailable",
         {L"btn_open", L"btn_change_save_location", L"btn_cloud_recording", L"chk_multi_audio_stream_record",
          L"chk_show_video_thumbnail_when_share"},
         L"settings-recording-unavailable.png"},
    };
    for (const Page& page : pages) {
        window->SwitchToPage(page.page);
        EXPECT_TRUE(Shown(page.notice)) << Utf8(page.notice);
        // The notice explains the missing service; only its opening English words are checked.
        EXPECT_NE(Find(page.notice)->GetText().find(L"The SDK offers no"), std::wstring::npos);
        EXPECT_FALSE(window->Page(page.page)->IsAvailable());
        for (const wchar_t* name : page.controls) {
            EXPECT_FALSE(Find(name)->IsEnabled()) << Utf8(name);
            // Each disabled control is clicked anyway, and the NewCalls check below confirms no
            // click reached the SDK.
            Click(name);
        }
        Screenshot(page.shot);
    }
    // The capture mode reads as "Auto" when the SDK gives none; the frame rate reads as nothing.
    EXPECT_EQ(Find<DuiLib::CComboUI>(L"combo_LimitPSVValue")->GetText(), L"");
    for (const wchar_t* size : {L"radio_full_screen", L"radio_maximize_win", L"radio_cur_size"})
        EXPECT_FALSE(Find<DuiLib::COptionUI>(size)->IsSelected()) << Utf8(size);
    // With no value from the SDK, the capture-mode combo falls back to its first row, which reads
    // Auto.
    EXPECT_EQ(Find<DuiLib::CComboUI>(L"combo_screen_capture_mode")->GetCurSel(), 0);
    EXPECT_EQ(Find<DuiLib::CComboUI>(L"combo_screen_capture_mode")->GetText(), L"Auto");
    for (const std::wstring& call : NewCalls()) {
        // Any call beginning with Enable or Set would be a write; reads stay allowed.
        EXPECT_FALSE(call.starts_with(L"Enable") || call.starts_with(L"Set")) << Utf8(call);
    }
    // The missing service is reported in the page, never in a message box.
    EXPECT_EQ(boxes.Count(), 0u);
    // The customisation pages work on the meeting service, which is there.
    EXPECT_TRUE(window->Page(SettingsPage_UICustom)->IsAvailable());
    EXPECT_FALSE(Shown(L"text_ui_custom_unavailable"));
}

TEST_F(SettingsWindow, WithoutTheMeetingServiceTheCustomisationPagesAreDisabledAndSayWhy)
{
    sdk.Cleanup();
    // Here only the meeting service is refused, for every call.
    SimFailCall(L"CreateMeetingService", SDKERR_SERVICE_FAILED, -1);
    InitSdk();
    Authenticate();
    Open(SettingsPage_UICustom);
    ForgetCalls();
    EXPECT_TRUE(Shown(L"text_ui_custom_unavailable"));
    EXPECT_FALSE(Find(L"chk_bottom_toolbar")->IsEnabled());
    Click(L"chk_bottom_toolbar");
    // The click on the disabled box leaves it unchecked.
    EXPECT_FALSE(Checked(L"chk_bottom_toolbar"));
    // The sub-pages still switch.
    Click(L"tabbtn_UI_Others");
    EXPECT_TRUE(Shown(L"panel_UI_Others"));
    window->SwitchToPage(SettingsPage_FeatureCustom);
    EXPECT_TRUE(Shown(L"text_feature_custom_unavailable"));
    // No state is in force: no box shows one.
    EXPECT_FALSE(Checked(L"chk_double-click_switch_full_screen_mode"));
    for (const wchar_t* name :
         {L"btn_confirm_back_to_meeting", L"edit_window_left", L"chk_double-click_switch_full_screen_mode"}) {
        EXPECT_FALSE(Find(name)->IsEnabled()) << Utf8(name);
        Click(name);
    }
    Screenshot(L"settings-feature-custom-unavailable.png");
    // No call under Configuration. may be made while the meeting service is missing.
    for (const std::wstring& call : NewCalls())
        EXPECT_FALSE(call.starts_with(L"Configuration.")) << Utf8(call);
    EXPECT_EQ(boxes.Count(), 0u);
}

// The camera preview, the area the page keeps for it and the picture the SDK
// draws into the window, stays clear of every control, also while the page's
// notice takes room above it: on every page, without the setting service and
// with one that starts late, in both languages.
TEST_F(SettingsWindow, NoControlOfAnyPageLiesOverTheCameraPreview)
{
    // Each mode restarts the SDK with a scenario fragment: no setting service, or one that starts
    // late and needs a signed-in session.
    const struct {
        const char* what;
        const char* members;
        bool signIn;
    } modes[] = {
        {"no setting service", R"("settingService":"none")", false},
        {"a setting service that starts late", R"("settingService":"lateStart")", true},
    };
    const wchar_t* const areas[] = {L"container_video_preview", L"container_vb_video_preview"};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.what);
        // The window is closed before the SDK restarts, so no window holds services from the
        // previous run.
        Close();
        RestartSdk(mode.members);
        if (mode.signIn) {
            SignIn();
            // The first request after the sign-in starts the service; the window's find it.
            EXPECT_EQ(sdk.GetSettingService(), nullptr);
        }
        for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
            SCOPED_TRACE(IsEnglish(language) ? "English" : "Chinese");
            // Walks every page from General to Feature Custom. kPages[page] must be that page's
            // panel, which the assert two lines down checks.
            for (int page = SettingsPage_General; page <= SettingsPage_FeatureCustom; ++page) {
                SCOPED_TRACE(Utf8(kPages[page].panel));
                Open(page, language);
                ASSERT_TRUE(Shown(kPages[page].panel));
                // Lays out and paints now, so control positions and the SDK's picture window are
                // in place before they are measured.
                Manager().UpdateLayout();
                UpdateWindow(window->GetHWND());
                const RECT client = ClientRect(window->GetHWND());

                std::vector<DuiLib::CControlUI*> shown;
                CollectShownControls(Manager().GetRoot(), shown);
                std::vector<std::pair<std::string, RECT>> previews;
                std::vector<DuiLib::CControlUI*> areasShown;
                // Only visible preview areas count, and their rectangles join the list every
                // control is checked against.
                for (const wchar_t* name : areas) {
                    DuiLib::CControlUI* area = Manager().FindControl(name);
                    if (area && area->IsVisible()) {
                        previews.emplace_back(Utf8(name), area->GetPos());
                        areasShown.push_back(area);
                    }
                }
                // The SDK's picture is a child window of its own class, and it is checked only
                // when present and visible.
                if (HWND picture = FindWindowExW(window->GetHWND(), nullptr, L"TalveroSimCameraPreview", nullptr);
                    picture && IsWindowVisible(picture)) {
                    RECT at = WindowRect(picture);
                    // Converts the picture's screen rectangle into the window's client
                    // coordinates, which control positions use; the RECT is passed as two POINTs.
                    MapWindowPoints(nullptr, window->GetHWND(), reinterpret_cast<POINT*>(&at), 2);
                    // A visible picture needs exactly one visible area to sit in.
                    ASSERT_EQ(areasShown.size(), 1u) << "a picture without its area at " << RectText(at);
                    const RECT area = areasShown[0]->GetPos();
                    EXPECT_TRUE(at.left >= area.left && at.top >= area.top && at.right <= area.right &&
                                at.bottom <= area.bottom)
                        << "the picture at " << RectText(at) << " outside its area " << RectText(area);
                    previews.emplace_back("the SDK's picture", at);
                }
                for (DuiLib::CControlUI* control : shown) {
                    const RECT place = control->GetPos();
                    // Zero-size controls take no room and are skipped.
                    if (IsRectEmpty(&place))
                        continue;
                    // A control that is an area, or contains one, necessarily covers the preview
                    // and is left out.
                    const bool holdsAnArea = std::any_of(areasShown.begin(), areasShown.end(), [&](auto* area) {
                        return area == control || area->IsDescendantOf(control);
                    });
                    if (holdsAnArea)
                        continue;
                    for (const auto& [name, preview] : previews)
                        EXPECT_FALSE(Meet(place, preview))
                            << Utf8(control->GetName()) << " (" << Utf8(control->GetClass()) << ") at "
                            << RectText(place) << " meets " << name << " at " << RectText(preview);
                    // Nor is a control pushed out of the window by the notice.
                    EXPECT_LE(place.bottom, client.bottom)
                        << Utf8(control->GetName()) << " (" << Utf8(control->GetClass()) << ") at " << RectText(place);
                }
                // Screenshots are taken only for the two pages with a preview. For example, the
                // late mode in English names the file settings-preview-late-en- followed by the
                // page number.
                if (page == SettingsPage_Video || page == SettingsPage_VirtualBackground)
                    Screenshot(std::wstring(L"settings-preview-") + (mode.signIn ? L"late-" : L"none-") +
                               (IsEnglish(language) ? L"en-" : L"zh-") + std::to_wstring(page) + L".png");
            }
        }
    }
}

TEST_F(SettingsWindow, InAChineseRunTheTitleTabsPagesAndMessagesAreChinese)
{
    Open(SettingsPage_General, UILanguage_Chinese);
    EXPECT_EQ(WindowText(window->GetHWND()), L"设置");
    const std::pair<const wchar_t*, const wchar_t*> tabs[] = {
        {L"tabbtn_general_settings", L"常规"},       {L"tabbtn_audio_settings", L"音频"},
        {L"tabbtn_video_settings", L"视频"},         {L"tabbtn_share_settings", L"共享"},
        {L"tabbtn_virtualBG_settings", L"虚拟背景"}, {L"tabbtn_recording_settings", L"录制"},
        {L"tabbtn_ui_custom", L"界面定制"},          {L"tabbtn_feature_custom", L"功能定制"},
    };
    for (const auto& [tab, text] : tabs)
        EXPECT_EQ(Find(tab)->GetText(), text) << Utf8(tab);
    // The Chinese layout works as the English one: its tabs show their pages.
    for (const PageOfTab& page : kPages) {
        Click(page.tab);
        EXPECT_TRUE(Shown(page.panel)) << Utf8(page.panel);
        std::wstring shot = page.shot;
        // Inserts before the four-character extension, so settings-general.png becomes
        // settings-general-zh.png.
        Screenshot(shot.insert(shot.size() - 4, L"-zh"));
    }
    EXPECT_EQ(Find<DuiLib::CComboUI>(L"combo_screen_capture_mode")->GetText(), L"自动");
    Click(L"tabbtn_general_settings");
    EXPECT_TRUE(Shown(L"panel_General_Settings"));

    // A refused change is reported in Chinese; the SDK's own description stays as the SDK gives it.
    SimFailCall(L"EnableDualScreenMode", SDKERR_NO_PERMISSION, 1);
    Click(L"chk_use_dual_screen");
    // Waits for the message box to appear before counting.
    WaitForBoxes(1);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"错误");
    EXPECT_EQ(boxes.Boxes()[0].text, L"SDK 拒绝了此项更改（错误 6）。\nEnableDualScreenMode was refused");
    // The refused change is rolled back in the checkbox.
    EXPECT_FALSE(Checked(L"chk_use_dual_screen"));

    // A place off the screens is refused in the page, in Chinese.
    window->SwitchToPage(SettingsPage_FeatureCustom);
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    // The last valid left coordinate is one less than the virtual screen's far edge: with a left
    // of -1920 and a width of 3840, the range is -1920 to 1919.
    const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1;
    // abc is not an integer, so confirming must show the range error in the page.
    Find<DuiLib::CRichEditUI>(L"edit_window_left")->SetText(L"abc");
    Find<DuiLib::CRichEditUI>(L"edit_window_top")->SetText(L"40");
    Click(L"btn_confirm_meeting_window_pos");
    EXPECT_TRUE(Shown(L"text_window_position_error"));
    EXPECT_EQ(Find(L"text_window_position_error")->GetText(),
              L"左坐标必须是 " + std::to_wstring(left) + L" 到 " + std::to_wstring(right) + L" 之间的整数。");
    Screenshot(L"settings-feature-position-error-zh.png");

    // Without the setting service the pages say why, in Chinese.
    Close();
    sdk.Cleanup();
    SimFailCall(L"CreateSettingService", SDKERR_SERVICE_FAILED, -1);
    InitSdk();
    Authenticate();
    Open(SettingsPage_Recording, UILanguage_Chinese);
    EXPECT_TRUE(Shown(L"text_recording_unavailable"));
    EXPECT_EQ(Find(L"text_recording_unavailable")->GetText(), L"SDK 目前不提供录制设置：本页无法显示或更改这些设置。");
    Screenshot(L"settings-recording-unavailable-zh.png");
}
