// Sharing through Talvero.exe in its own meeting window: the picker and the
// own share of another program's window, the desktop and the whiteboard;
// remote control of the own share; a far-side share viewed with remote
// control; annotation of the own share. Far-side events reach the simulated
// SDK through its test control.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "E2EHarness.h"
#include "resources/ResourceIds.h"
#include "support/ChildProcess.h"
#include "support/HttpsRecorder.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"
#include "support/WindowInput.h"

using namespace talvero::test;
using namespace e2e;

namespace {

// The simulation numbers a meeting's users from 16778241, the own user first.
constexpr unsigned int kMiaId = 16778242;
constexpr unsigned int kBobId = 16778243;

class ShareTest : public InMeetingProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InMeetingProgramTest::SetUp());
        // Sets the harness's waitMs to 20000 before the program starts.
        waitMs = 20000;
        // The meeting the simulated server offers has number 111222333, is hosted by Mia, and has
        // Mia and Bob present. Once the own user joins, Mia and Bob get the ids kMiaId and kBobId.
        const std::string members =
            "\"meetings\":[{\"number\":111222333,\"topic\":\"Review\",\"hostName\":\"Mia\",\"participants\":["
            "{\"name\":\"Mia\",\"host\":true,\"present\":true},{\"name\":\"Bob\",\"present\":true}]}]";
        ASSERT_NO_FATAL_FAILURE(StartInMeetingProgram(L"share", members));
        // Joins by typing the same number as in the members list; a null window fails the set-up.
        ASSERT_NE(JoinByHand(L"111222333"), nullptr);
        // Tests begin only after the simulated SDK has logged CreateShareRender.
        ASSERT_TRUE(WaitForCall("CreateShareRender"));
    }
    // The picker gives its list the client height less the buttons' band (50),
    // which moves the buttons below where the bare layout has them.
    static void ClickInPicker(HWND picker, const wchar_t* button)
    {
        ASSERT_NE(picker, nullptr);
        const RECT client = ClientRect(picker);
        // Lays the picker's layout out at the picker's own client size, so the button centres
        // match its width.
        LoginLayoutMap pickerMap(IDR_LAYOUT_SHARE_SELECT, {client.right, client.bottom});
        POINT at = pickerMap.CentreOf(L"", button);
        // A negative x fails the test, and the failure message names the button.
        ASSERT_GE(at.x, 0) << Utf8(button);
        // Shifts the centre down by the picker's offset. With a client height of 400, the button
        // is clicked 400 - 50 - 306 = 44 pixels lower than the bare layout puts it.
        at.y += (client.bottom - 50) - 306;
        UserClick(picker, at);
    }
    // Null if no visible main-class window of the program with this title shows within the wait;
    // callers assert on it.
    HWND Picker() { return WaitForVisibleWindowOf(app, kMainWindowClass, L"Select an app to share"); }
    HWND ShareToolbar() { return WaitForVisibleWindowOf(app, kMainWindowClass, L"Share Toolbar"); }
    void ClickShareToolbar(const wchar_t* button)
    {
        const HWND toolbar = ShareToolbar();
        ASSERT_NE(toolbar, nullptr) << Utf8(button);
        UserClick(toolbar, CentreIn(toolbar, IDR_LAYOUT_SHARE_TOOLBAR, button));
    }
    bool Gone(const wchar_t* title)
    {
        return WaitFor(
            [&] {
                // FindWindowW looks at every top-level window of the class, not only the
                // program's. A title that matches no window counts as gone, and so does a hidden
                // one.
                const HWND window = FindWindowW(kMainWindowClass, title);
                return !window || !IsWindowVisible(window);
            },
            Utf8(title) + " gone");
    }
    // Shares the whiteboard through the main toolbar and the picker, and leaves the test with the
    // share toolbar shown.
    void ShareWhiteboard()
    {
        ClickToolbar(L"btn_share");
        ClickInPicker(Picker(), L"btn_share_whiteboard");
        ASSERT_TRUE(WaitForCall("ShareWhiteboard"));
        ASSERT_NE(ShareToolbar(), nullptr);
    }
};

TEST_F(ShareTest, ThePickerSharesAnotherProgramsWindowTheDesktopAndTheWhiteboard)
{
    ChildProcess target;
    // A separate helper program gives a top-level window of another process, titled Quarterly
    // plan.
    ASSERT_TRUE(target.Start(BinDir() + L"\\talvero_share_target.exe", L"--title \"Quarterly plan\""));
    HWND plan = nullptr;
    // The class and the title single out the helper's main window among its windows.
    ASSERT_TRUE(WaitFor([&] { return (plan = FindWindowW(L"TalveroShareTarget", L"Quarterly plan")) != nullptr; },
                        "the other program's window"));
    // The picker lists the windows shown.
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(plan) != FALSE; }, "the other program's window shown"));
    ClickToolbar(L"btn_share");
    const HWND picker = Picker();
    ASSERT_NE(picker, nullptr);
    // Waits for the program to settle so the screenshot shows the picker fully drawn.
    WaitUntilSettled(app);
    SaveWindowScreenshot(picker, L"e2e-share-picker.png");
    // The list selects each row as it adds it: the last row is shared as it comes.
    const std::string sharePlan =
        "ShareWindow(window=" + std::to_string(reinterpret_cast<UINT_PTR>(plan)) + ", title=Quarterly plan)";
    // The first row, below the header, is the other program's window.
    UserClick(picker, {120, 38});
    ClickInPicker(picker, L"btn_share_selectedapp");
    ASSERT_TRUE(WaitForCall(sharePlan));
    ClickShareToolbar(L"btn_stop_share");
    ASSERT_TRUE(WaitForCall("EndShare"));
    // The share toolbar must hide once the share has ended.
    EXPECT_TRUE(Gone(L"Share Toolbar"));
    // A press on the second row's place keeps the selection of the last row
    // added, which is that window too: the list holds it alone, none of the
    // program's own windows, the hidden, owned or tool windows of the other
    // program, nor the desktop's.
    ClickToolbar(L"btn_share");
    ASSERT_NE(Picker(), nullptr);
    WaitUntilSettled(app);
    // Picker() is looked up again at each use. The press lands at a fixed client point 24 pixels
    // below the first row's.
    UserClick(Picker(), {120, 62});
    ClickInPicker(Picker(), L"btn_share_selectedapp");
    // The count of 2 waits for the second matching log entry, since the first one comes from the
    // share above.
    ASSERT_TRUE(WaitForCall(sharePlan, 2));
    // Exactly two ShareWindow entries mean the second press shared no other window.
    EXPECT_EQ(CallCount("ShareWindow("), 2u);
    const HWND toolbar = ShareToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(Gone(L"Select an app to share"));
    SaveWindowScreenshot(toolbar, L"e2e-share-toolbar.png");
    UserClick(toolbar, CentreIn(toolbar, IDR_LAYOUT_SHARE_TOOLBAR, L"btn_stop_share"));
    // The EndShare count runs over the whole test: 2 here and 3 after the desktop share.
    ASSERT_TRUE(WaitForCall("EndShare", 2));
    EXPECT_TRUE(Gone(L"Share Toolbar"));

    ClickToolbar(L"btn_share");
    ClickInPicker(Picker(), L"btn_share_desktop");
    // The C++ escapes give the prefix \\.\DISPLAY, which matches a share of any display device.
    ASSERT_TRUE(WaitForCall("ShareMonitor(monitor=\\\\.\\DISPLAY"));
    ASSERT_NE(ShareToolbar(), nullptr);
    ClickToolbar(L"btn_share");  // the toolbar's own button stops it too
    ASSERT_TRUE(WaitForCall("EndShare", 3));
    EXPECT_TRUE(Gone(L"Share Toolbar"));

    ShareWhiteboard();
    target.Kill();
}

TEST_F(ShareTest, TheSharerGivesControlToTheChosenParticipantAndRevokesIt)
{
    ShareWhiteboard();
    const HWND toolbar = ShareToolbar();
    // Mia is the combo's first choice.
    UserClick(toolbar, CentreIn(toolbar, IDR_LAYOUT_SHARE_TOOLBAR, L"btn_give_control_to"));
    // The logged user id must be Mia's, the id the simulation gives the meeting's second user.
    ASSERT_TRUE(WaitForCall("GiveControlTo(userId=" + std::to_string(kMiaId) + ")"));
    // One box of the program is answered and returned as caption|text, with the program's Chinese
    // title as the caption.
    const std::vector<std::wstring> given = AnswerMessageBoxes(app, 1);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0], L"鹭汀·云会议|I am in the status of remote control Mia");
    // The stop button takes no choice of user, yet the notice must still name Mia.
    UserClick(toolbar, CentreIn(toolbar, IDR_LAYOUT_SHARE_TOOLBAR, L"btn_stop_remote_control"));
    ASSERT_TRUE(WaitForCall("RevokeControl"));
    const std::vector<std::wstring> revoked = AnswerMessageBoxes(app, 1);
    ASSERT_EQ(revoked.size(), 1u);
    EXPECT_EQ(revoked[0], L"鹭汀·云会议|I am out of the remote control Mia");
}

TEST_F(ShareTest, AFarShareIsViewedControlledAndTheNextShareAfterTheOwnOneDrawsAgain)
{
    // Mia starts sharing a window titled Budget on the far side. The program must then show its
    // View Options window and the render's meeting-class window.
    Inject("{\"event\":\"shareStart\",\"name\":\"Mia\",\"kind\":\"window\",\"title\":\"Budget\"}");
    const HWND options = WaitForVisibleWindowOf(app, kMainWindowClass, L"View Options");
    ASSERT_NE(options, nullptr);
    // The render window is found by its fixed title in the meeting window class.
    const HWND render = WaitForVisibleWindowOf(app, kMeetingWindowClass, L"deva_dud_ared_ud");
    ASSERT_NE(render, nullptr);
    // The render's client area must be 800 by 600.
    EXPECT_EQ(ClientRect(render).right, 800);
    EXPECT_EQ(ClientRect(render).bottom, 600);
    WaitUntilSettled(app);
    SaveWindowScreenshot(render, L"e2e-share-render.png");
    SaveWindowScreenshot(options, L"e2e-share-view-options.png");

    UserClick(options, CentreIn(options, IDR_LAYOUT_VIEW_OPTIONS, L"btn_request_remote_control"));
    // Requesting control logs Mia's user id; the grant arrives only when it is injected below.
    ASSERT_TRUE(WaitForCall("RequestControl(userId=" + std::to_string(kMiaId) + ")"));
    Inject("{\"event\":\"controlAnswer\",\"name\":\"Mia\",\"grant\":true}");
    const std::vector<std::wstring> granted = AnswerMessageBoxes(app, 1);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0], L"鹭汀·云会议|you can control Mia");
    // A click on the share takes control and is passed on.
    const HWND surface = GetWindow(render, GW_CHILD);
    ASSERT_NE(surface, nullptr);
    UserClick(surface, {200, 150});
    // The first click on the surface must enter control and log Mia's id.
    ASSERT_TRUE(WaitForCall("EnterControl(userId=" + std::to_string(kMiaId) + ")"));
    AnswerMessageBoxes(app, 1);  // "I am in the status of remote control"
    UserClick(surface, {220, 160});
    // The entry is matched without its closing parenthesis, so the click's coordinates do not
    // matter.
    ASSERT_TRUE(WaitForCall("RemoteControl.Click(userId=" + std::to_string(kMiaId)));
    SaveWindowScreenshot(render, L"e2e-share-render-in-control.png");
    UserClick(options, CentreIn(options, IDR_LAYOUT_VIEW_OPTIONS, L"btn_giveup_remote_control"));
    ASSERT_TRUE(WaitForCall("GiveUpControl(userId=" + std::to_string(kMiaId) + ")"));
    AnswerMessageBoxes(app, 1);

    // Mia's stop must hide both the render window and the View Options window.
    Inject("{\"event\":\"shareStop\",\"name\":\"Mia\"}");
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(render); }, "the share window hidden"));
    EXPECT_TRUE(Gone(L"View Options"));

    // The own share and its end; then Bob's share shows in a window the render draws into.
    ShareWhiteboard();
    ClickShareToolbar(L"btn_stop_share");
    ASSERT_TRUE(WaitForCall("EndShare"));
    // Bob's whiteboard share must make the render view Bob's id, even though an own share came
    // between.
    Inject("{\"event\":\"shareStart\",\"name\":\"Bob\",\"kind\":\"whiteboard\"}");
    ASSERT_TRUE(WaitForCall("ShareRender.SetViewedUser(userId=" + std::to_string(kBobId) + ")"));
    const HWND again = WaitForVisibleWindowOf(app, kMeetingWindowClass, L"deva_dud_ared_ud");
    ASSERT_NE(again, nullptr);
    const HWND drawn = GetWindow(again, GW_CHILD);
    ASSERT_NE(drawn, nullptr);
    // The meeting window may show a moment before the render's window in it.
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(drawn) != FALSE; }, "the render's window shown"));
    WaitUntilSettled(app);
    SaveWindowScreenshot(again, L"e2e-share-render-after-own-share.png");
}

TEST_F(ShareTest, AnnotationOfTheOwnShareSendsOneCallAPressAndNothingWhenDisabled)
{
    ShareWhiteboard();
    ClickShareToolbar(L"btn_annotate");
    const HWND bar = WaitForVisibleWindowOf(app, kMainWindowClass, L"Annotate Bar");
    ASSERT_NE(bar, nullptr);
    SaveWindowScreenshot(bar, L"e2e-annotate-bar.png");
    // One press. For buttons on the bar, popup and opener are null and layout is unused. Otherwise
    // opener is the bar button that opens the pop-up whose layout holds button.
    struct Press {
        const wchar_t* popup;  // title of the pop-up, or null for the bar
        UINT layout;
        const wchar_t* opener;
        const wchar_t* button;
        std::string call;
    };
    // Pop-up titles and button names are used as the layouts spell them. btn_clear_all is both the
    // opener and a button inside the Clear pop-up. The closing parenthesis in each expected call
    // keeps tool=1 from also counting tool=13 to tool=19, since counts match part of an entry, as
    // CallCount("Annotation.SelectTool(") relies on.
    std::vector<Press> presses = {
        {nullptr, 0, nullptr, L"btn_mouse", "Annotation.SelectTool(tool=0)"},
        {nullptr, 0, nullptr, L"btn_select", "Annotation.SelectTool(tool=13)"},
        {nullptr, 0, nullptr, L"btn_text", "Annotation.SelectTool(tool=12)"},
        {nullptr, 0, nullptr, L"btn_eraser", "Annotation.SelectTool(tool=11)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_crooked_line", "Annotation.SelectTool(tool=1)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_highlightLine", "Annotation.SelectTool(tool=2)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_autoLine_line", "Annotation.SelectTool(tool=3)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_autoRectangle", "Annotation.SelectTool(tool=4)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_autoEllipse_line", "Annotation.SelectTool(tool=5)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_autoArrow", "Annotation.SelectTool(tool=6)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_autoRectanglePiece", "Annotation.SelectTool(tool=7)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_autoEllipsePiece", "Annotation.SelectTool(tool=8)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_rectangleFill", "Annotation.SelectTool(tool=14)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_ellipsefill", "Annotation.SelectTool(tool=15)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_doubleArrow", "Annotation.SelectTool(tool=16)"},
        {L"Draw", IDR_LAYOUT_ANNOTATE_DRAW, L"btn_draw", L"btn_rhombus", "Annotation.SelectTool(tool=17)"},
        {L"Spolight", IDR_LAYOUT_ANNOTATE_SPOTLIGHT, L"btn_spotlight", L"btn_spolight",
         "Annotation.SelectTool(tool=9)"},
        {L"Spolight", IDR_LAYOUT_ANNOTATE_SPOTLIGHT, L"btn_spotlight", L"btn_arrow", "Annotation.SelectTool(tool=10)"},
        {L"Stamp", IDR_LAYOUT_ANNOTATE_STAMP, L"btn_stamp", L"btn_arrow", "Annotation.SelectTool(tool=18)"},
        {L"Stamp", IDR_LAYOUT_ANNOTATE_STAMP, L"btn_stamp", L"btn_check", "Annotation.SelectTool(tool=19)"},
        {L"Stamp", IDR_LAYOUT_ANNOTATE_STAMP, L"btn_stamp", L"btn_x", "Annotation.SelectTool(tool=20)"},
        {L"Stamp", IDR_LAYOUT_ANNOTATE_STAMP, L"btn_stamp", L"btn_star", "Annotation.SelectTool(tool=21)"},
        {L"Stamp", IDR_LAYOUT_ANNOTATE_STAMP, L"btn_stamp", L"btn_heart", "Annotation.SelectTool(tool=22)"},
        {L"Stamp", IDR_LAYOUT_ANNOTATE_STAMP, L"btn_stamp", L"btn_qm", "Annotation.SelectTool(tool=23)"},
        {L"Format", IDR_LAYOUT_ANNOTATE_FORMAT, L"btn_format", L"btn_line_thin", "Annotation.SetPenWidth(width=1)"},
        {L"Format", IDR_LAYOUT_ANNOTATE_FORMAT, L"btn_format", L"btn_line_thick", "Annotation.SetPenWidth(width=3)"},
        {L"Format", IDR_LAYOUT_ANNOTATE_FORMAT, L"btn_format", L"btn_line_thicker", "Annotation.SetPenWidth(width=5)"},
        {L"Format", IDR_LAYOUT_ANNOTATE_FORMAT, L"btn_format", L"btn_line_thickest", "Annotation.SetPenWidth(width=7)"},
        {nullptr, 0, nullptr, L"btn_undo", "Annotation.UndoDrawing"},
        {nullptr, 0, nullptr, L"btn_redo", "Annotation.RedoDrawing"},
        {L"Clear", IDR_LAYOUT_ANNOTATE_CLEAR, L"btn_clear_all", L"btn_clear_my", "Annotation.ClearDrawings(kind=1)"},
        {L"Clear", IDR_LAYOUT_ANNOTATE_CLEAR, L"btn_clear_all", L"btn_clear_viewer",
         "Annotation.ClearDrawings(kind=2)"},
        {L"Clear", IDR_LAYOUT_ANNOTATE_CLEAR, L"btn_clear_all", L"btn_clear_all", "Annotation.ClearDrawings(kind=0)"},
    };
    // The sixteen colours, red in the low byte.
    const int rgb[16][3] = {{255, 255, 0},   {255, 102, 0}, {255, 0, 0},    {96, 57, 19},
                            {246, 150, 121}, {236, 0, 140}, {146, 39, 143}, {0, 0, 0},
                            {0, 165, 255},   {0, 0, 255},   {0, 33, 87},    {149, 149, 149},
                            {137, 204, 0},   {0, 255, 0},   {0, 114, 54},   {255, 255, 255}};
    std::vector<std::wstring> colourButtons;
    // Reserving all sixteen up front keeps the vector from reallocating. A reallocation would move
    // the strings and leave the c_str pointers held by earlier presses dangling.
    colourButtons.reserve(16);
    for (int i = 0; i < 16; ++i) {
        colourButtons.push_back(L"btn_color" + std::to_wstring(i + 1));
        // The expected colour packs red, green and blue into one integer with red lowest: {255,
        // 102, 0} gives 255 + 256 * 102 = 26367.
        presses.push_back(
            {L"Format", IDR_LAYOUT_ANNOTATE_FORMAT, L"btn_format", colourButtons.back().c_str(),
             "Annotation.SetPenColor(color=" + std::to_string(rgb[i][0] + 256 * rgb[i][1] + 65536 * rgb[i][2]) + ")"});
    }
    // Title of the pop-up opened last, empty while none has been opened. A pop-up is opened only
    // when the next press needs a different one than this.
    std::wstring open;
    for (const Press& press : presses) {
        SCOPED_TRACE(press.call);
        HWND target = bar;
        UINT layout = IDR_LAYOUT_ANNOTATE_BAR;
        if (press.popup) {
            if (open != press.popup) {
                // Looked up before the next pop-up opens, so the test can check afterwards that
                // the old one hides.
                const HWND before = open.empty() ? nullptr : FindWindowW(kMainWindowClass, open.c_str());
                UserClick(bar, CentreIn(bar, IDR_LAYOUT_ANNOTATE_BAR, press.opener));
                ASSERT_NE(WaitForVisibleWindowOf(app, kMainWindowClass, press.popup), nullptr);
                // One pop-up at a time.
                if (before) {
                    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(before); }, "the other pop-up hidden"));
                }
                open = press.popup;
                WaitUntilSettled(app);
                // Each pop-up is screenshotted once, the first time it opens.
                SaveWindowScreenshot(FindWindowW(kMainWindowClass, press.popup),
                                     L"e2e-annotate-" + std::wstring(press.popup) + L".png");
            }
            target = FindWindowW(kMainWindowClass, press.popup);
            layout = press.layout;
        }
        // Waiting for the count before the click plus one requires a new log entry from this
        // click, not a match left by an earlier press.
        const size_t before = CallCount(press.call);
        UserClick(target, CentreIn(target, layout, press.button));
        EXPECT_TRUE(WaitForCall(press.call, before + 1));
    }
    UserClick(bar, CentreIn(bar, IDR_LAYOUT_ANNOTATE_BAR, L"btn_save"));
    // Saving must log StoreSnapshot and then SnapshotWritten.
    ASSERT_TRUE(WaitForCall("Annotation.StoreSnapshot(folder="));
    EXPECT_TRUE(WaitForCall("Annotation.SnapshotWritten(path="));
    for (const std::string& call : Calls()) {
        // rfind at position 0 tests that the entry starts with the prefix; every StoreSnapshot
        // entry must ask for format 1.
        if (call.rfind("Annotation.StoreSnapshot(", 0) == 0) {
            EXPECT_NE(call.find(", format=1)"), std::string::npos) << call;
        }
    }

    // Disabled: the notice, and no tool is sent.
    Inject("{\"event\":\"sharePermissions\",\"annotationDisabled\":true}");
    // The settle wait lets the program take in the disabled permission before the next click.
    WaitUntilSettled(app);
    // The tool count taken before the click must be unchanged after it: the press shows the notice
    // box and logs no SelectTool.
    const size_t tools = CallCount("Annotation.SelectTool(");
    UserClick(bar, CentreIn(bar, IDR_LAYOUT_ANNOTATE_BAR, L"btn_mouse"));
    const std::vector<std::wstring> notices = AnswerMessageBoxes(app, 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], L"鹭汀·云会议|IsAnnoataionDisable() true");
    EXPECT_EQ(CallCount("Annotation.SelectTool("), tools);
}

}  // namespace
