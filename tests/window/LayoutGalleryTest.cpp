// Every window layout built by the toolkit and saved as a screenshot
// (build/x86_64/screenshots/layout-*.png) in each of its languages, with the
// pages and panels that code shows later made visible, to look at.

#include <windows.h>

#include <gtest/gtest.h>

#include <duilib/Toolkit.h>

#include <string>
#include <utility>
#include <vector>

#include "resources/ResourceIds.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestLayouts.h"

namespace {

// A bare window that builds one layout resource with no application behind it. manager is public
// so the test can find and change controls before the screenshot.
class LayoutWindow : public DuiLib::CWindowWnd {
public:
    explicit LayoutWindow(UINT layout) : m_layout(layout) {}
    ~LayoutWindow() override
    {
        // Each shot builds its own window, which goes when the loop iteration ends.
        if (GetHWND())
            DestroyWindow(GetHWND());
    }

    const wchar_t* WindowClassName() const override { return L"TalveroLayoutGallery"; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }

    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // On WM_CREATE the manager is bound to the new handle and its root is built from the
        // layout resource of type "xml". Returning 0 lets creation go on.
        if (message == WM_CREATE) {
            manager.BindToWindow(GetHWND());
            manager.AttachRootControl(manager.BuildLayoutFromResource(m_layout, L"xml"));
            return 0;
        }
        LRESULT result = 0;
        // All other messages go to the manager first; those it does not handle reach the original
        // window procedure.
        if (manager.HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CallOriginalWindowProc(message, wParam, lParam);
    }

    void SetTexts(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& texts)
    {
        // An ASSERT failure here returns only from this helper, so the test still goes on to the
        // screenshot.
        for (const auto& [name, text] : texts) {
            DuiLib::CControlUI* control = manager.FindControl(name);
            ASSERT_NE(control, nullptr);
            control->SetText(text);
        }
    }

    void Show(const std::vector<const wchar_t*>& names, bool visible)
    {
        for (const wchar_t* name : names) {
            DuiLib::CControlUI* control = manager.FindControl(name);
            ASSERT_NE(control, nullptr) << static_cast<const void*>(name);
            control->SetVisible(visible);
        }
    }

    DuiLib::WindowUiManager manager;

private:
    UINT m_layout;
};

// One screenshot of a layout: controls to show, controls to hide, and texts to write before
// saving.
struct Shot {
    const wchar_t* file;
    std::vector<const wchar_t*> show;
    std::vector<const wchar_t*> hide;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> texts = {};  // what code would write there
};

struct Gallery {
    UINT layout;
    const wchar_t* name;  // layout-<name>-<shot>.png
    SIZE client;          // the client size the window gives itself, {0, 0}: the layout's size
    std::vector<Shot> shots;
};

// Shared by the English and Chinese login layouts. Each shot reveals one page or panel and hides
// the ones that would cover it.
const std::vector<Shot> kLoginShots = {
    {L"first-page", {L"edit_meeting_panel"}, {}},
    {L"login-page",
     {L"email_join_page", L"btn_back", L"btn_back_arrow", L"bottom_phone"},
     {L"page_init", L"page_lan_setting", L"bottom_ver"}},
    {L"start-page", {L"meeting_start_page"}, {L"page_init", L"page_lan_setting", L"bottom_ver"}},
    {L"join-page",
     {L"meeting_join_page", L"btn_back", L"btn_back_arrow"},
     {L"page_init", L"page_lan_setting", L"bottom_ver", L"btn_setting"}},
    {L"waiting", {L"waiting"}, {L"page_init"}},
};

// Sample values written into the meeting-info labels before the shot.
const std::vector<std::pair<const wchar_t*, const wchar_t*>> kMeetingInfoTexts = {
    {L"meeting_number_label", L"123456789"},
    {L"meeting_host_label", L"Ann Lee"},
    {L"meeting_pwd_label", L"524811"},
    {L"meeting_inviteUrl_label1", L"https://join.talvero.example/meeting/"},
    {L"meeting_inviteUrl_label2", L"j/123456789?pwd=kT9wQ2xLmR4vB7nZ"},
    {L"meeting_joind_id_label", L"16778240"},
};

// Fifteen layouts making twenty-five shots. The arrow window is shot twice, each time with the
// other arrow hidden.
const Gallery kGalleries[] = {
    {IDR_LAYOUT_STARTUP_EN, L"startup-en", {0, 0}, {{L"window", {}, {}}}},
    {IDR_LAYOUT_STARTUP_ZH, L"startup-zh", {0, 0}, {{L"window", {}, {}}}},
    {IDR_LAYOUT_LOGIN_EN, L"login-en", {0, 0}, kLoginShots},
    {IDR_LAYOUT_LOGIN_ZH, L"login-zh", {0, 0}, kLoginShots},
    {talvero::test::kLoginLayoutWithPanels,
     L"login-panels-test",
     {0, 0},
     {{L"login-page", {L"email_join_page"}, {L"page_init"}}}},
    {IDR_LAYOUT_LOGGED_IN,
     L"logged-in",
     {0, 0},
     {{L"window", {}, {}},
      {L"in-meeting",
       {L"container_returnToMeeting_Video", L"container_directShare_stop"},
       {L"container_startVideoMeeting", L"btn_logout"}}}},
    {IDR_LAYOUT_MEETING_INFO_EN, L"meeting-info-en", {460, 300}, {{L"window", {}, {}, kMeetingInfoTexts}}},
    {IDR_LAYOUT_MEETING_INFO_ZH, L"meeting-info-zh", {460, 300}, {{L"window", {}, {}, kMeetingInfoTexts}}},
    {IDR_LAYOUT_LANGUAGE_NOTICE_EN, L"language-notice-en", {405, 253}, {{L"window", {}, {}}}},
    {IDR_LAYOUT_LANGUAGE_NOTICE_ZH, L"language-notice-zh", {405, 253}, {{L"window", {}, {}}}},
    {IDR_LAYOUT_JOIN_MEETING, L"join-meeting", {0, 0}, {{L"window", {}, {}}}},
    {IDR_LAYOUT_TOOLBAR_BOTTOM, L"toolbar-bottom", {1660, 53}, {{L"window", {}, {}}}},
    {IDR_LAYOUT_ARROW_WINDOW,
     L"arrow-window",
     {320, 25},
     {{L"up", {}, {L"btn_downarrow"}}, {L"down", {}, {L"btn_uparrow"}}}},
    {IDR_LAYOUT_MEETING_INVITE_EN,
     L"meeting-invite-en",
     {0, 0},
     {{L"window",
       {L"meeting_id", L"meeting_password", L"meeting_invite_url", L"meeting_join_id"},
       {},
       {{L"meeting_id", L"Meeting ID : 123456789"},
        {L"meeting_invite_url", L"Invite link : https://join.talvero.example/meeting/j/123456789\r\n..."},
        {L"meeting_password", L"Password : 524811"},
        {L"meeting_join_id", L"Attende ID : 16778240"}}}}},
    {IDR_LAYOUT_MEETING_INVITE_ZH,
     L"meeting-invite-zh",
     {0, 0},
     {{L"window",
       {L"meeting_id", L"meeting_password", L"meeting_invite_url", L"meeting_join_id"},
       {},
       {{L"meeting_id", L"会议号：123456789"},
        {L"meeting_invite_url", L"邀请链接：https://join.talvero.example/meeting/j/123456789\r\n..."},
        {L"meeting_password", L"密码：524811"},
        {L"meeting_join_id", L"参会者id：16778240"}}}}},
};

}  // namespace

TEST(LayoutGallery, EveryLayoutBuildsAndIsSavedAsAScreenshot)
{
    // Puts the pointer at the screen's top-left corner, outside the windows created at (40, 40).
    SetCursorPos(1, 1);
    for (const auto& gallery : kGalleries) {
        for (const auto& shot : gallery.shots) {
            SCOPED_TRACE(gallery.layout);
            LayoutWindow window(gallery.layout);
            // Created at (40, 40) with zero width and height; the size comes from the layout
            // unless gallery.client is set.
            HWND hwnd = window.CreateNativeWindow(nullptr, L"layout", WS_POPUP | WS_VISIBLE, 0, 40, 40, 0, 0);
            ASSERT_NE(hwnd, nullptr);
            ASSERT_NE(window.manager.GetRoot(), nullptr);
            // Only cx is tested: {0, 0} keeps the layout's size, and for example meeting-info is
            // given a 460×300 client area.
            if (gallery.client.cx)
                window.ResizeClientArea(gallery.client.cx, gallery.client.cy);
            // Show runs before hide, so a name in both lists would end up hidden.
            window.Show(shot.show, true);
            window.Show(shot.hide, false);
            window.SetTexts(shot.texts);
            // Sends WM_PAINT at once if anything is invalid, so the screenshot catches the painted
            // window.
            UpdateWindow(hwnd);
            // For example, layout-login-en-join-page.png.
            const std::wstring file = std::wstring(L"layout-") + gallery.name + L"-" + shot.file + L".png";
            // An empty result counts as a failed save.
            EXPECT_FALSE(talvero::test::SaveWindowScreenshot(hwnd, file).empty());
        }
    }
}
