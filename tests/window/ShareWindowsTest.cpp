// Sharing in the own meeting window against the simulated SDK: the picker and
// the own share, the share toolbar's remote control, a received share with its
// view options, the annotation bar and its pop-ups, and every failure of the
// SDK on the way ending in a notice.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "InMeetingHarness.h"
#include "MeetingHarness.h"
#include "meeting/annotate/AnnotateBarWindow.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/share/CustomizeUIShareMgr.h"
#include "meeting/SDKUserList.h"
#include "meeting/share/ShareNotices.h"
#include "resources/ResourceIds.h"
#include "sdk/SDKInitAuthWorkFlow.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/ChildProcess.h"
#include "support/MessageBoxWatcher.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/TestText.h"
#include "support/WindowFind.h"
#include "support/WindowInput.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using talvero::test::PumpUntil;
using talvero::test::PumpUntilSettled;
using talvero::test::Utf8;

namespace {

// Two participants of one name: remote control goes by id.
const wchar_t kScenario[] = LR"({
  "appKey": "key", "appSecret": "secret",
  "meetings": [
    {"number": 111222333, "topic": "Review", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true, "present": true},
                      {"name": "Bob", "present": true}, {"name": "Bob", "present": true}]}
  ]
})";

// Reads a fresh copy of the simulated SDK's call log on every call, so each count below sees the
// calls made up to that moment and nothing cached from before.
std::vector<std::wstring> Log()
{
    return talvero::test::SimCallLogEntries();
}

// Counts entries that begin with `prefix`; `rfind(prefix, 0) == 0` only tests position 0, so it is
// a prefix match. For example, "EndShare" matches both "EndShare" and "EndShare(...)", and
// "Annotation." matches every annotation entry. Expected strings can therefore stop before
// trailing arguments they do not care about.
size_t Count(const std::vector<std::wstring>& log, const std::wstring& prefix)
{
    return static_cast<size_t>(
        std::count_if(log.begin(), log.end(), [&](const std::wstring& e) { return e.rfind(prefix, 0) == 0; }));
}

// Counts matching entries over the whole log since it was last cleared, so repeated actions add up
// across one test: the second stop of a share expects `EndShare` at 2, not 1.
size_t Calls(const std::wstring& prefix)
{
    return Count(Log(), prefix);
}

// The entries logged since `from`.
std::vector<std::wstring> LogSince(size_t from)
{
    // Each call re-reads the log, so the result holds only what was logged after a size that was
    // taken earlier with `Log().size()`.
    std::vector<std::wstring> log = Log();
    // The start is clamped with `std::min`, so a `from` beyond the log's size gives an empty
    // result instead of running past the end. For example, `from` 10 against 4 entries erases all
    // 4.
    log.erase(log.begin(), log.begin() + static_cast<long>(std::min(from, log.size())));
    return log;
}

// The fixture puts every test in the scenario's meeting with the share manager up. Its helpers
// open the picker, start the own whiteboard share, click named controls only in visible windows,
// and inject simulated SDK events followed by a settle.
class ShareWindows : public InMeetingTest {
public:
    ShareWindows() : InMeetingTest({.scenario = kScenario}) {}
    // Runs the base setup, then the join; both are wrapped so a fatal failure in either stops the
    // test in setup. The failure sweep calls this again, after `TearDown`, once per road to get a
    // fresh meeting.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InMeetingTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(JoinMeeting());
    }
    // The sweep's roads reach the manager through the fixture.
    using InMeetingTest::manager;

    // Joined until the share manager is up.
    void JoinMeeting()
    {
        // The join must reach the in-meeting state before the share manager can be fetched; a null
        // manager here fails the setup.
        ASSERT_NO_FATAL_FAILURE(JoinAndWaitForTheMeeting());
        ASSERT_NE(Share(), nullptr);
    }
    // Fetched through `manager` on each call instead of being kept, so callers see whatever share
    // manager the meeting holds now, for example after `ResetInMeetingUI` and a new join.
    CCustomizeUIShareMgr* Share() const { return manager->GetShareMgr(); }
    // Looks up the id by position in the meeting's user list without a bounds check. The tests
    // rely on index 1 being Mia and indexes 2 and 3 being the two Bobs, since the scenario gives
    // two participants the same name.
    unsigned int IdAt(int index) const
    {
        return manager->GetUserList()->GetItem(static_cast<unsigned int>(index))->GetUserId();
    }
    unsigned int MiaId() const { return IdAt(1); }
    void Settle() { PumpUntilSettled(); }
    // `SimInject` returns 0 when the simulator accepts the event; the failure message carries the
    // event as UTF-8. The settle afterwards lets the app's handlers run before the caller checks
    // anything.
    void Inject(const std::wstring& event)
    {
        ASSERT_EQ(SimInject(event.c_str()), 0u) << Utf8(event);
        Settle();
    }
    // `ToggleShare` opens the picker only while nothing is shared; during an own share the same
    // call ends it, which several tests use. The helper asserts that the picker exists and is
    // visible.
    void OpenPicker()
    {
        manager->ToggleShare();
        ASSERT_NE(Share()->GetPicker(), nullptr);
        ASSERT_TRUE(IsWindowVisible(Share()->GetPicker()->GetHWND()));
    }
    // Asserts that the window is visible before clicking, so a click into a hidden window or
    // pop-up fails here, naming the control, instead of passing silently. The control is found by
    // its name in the window's own layout manager.
    void ClickIn(CProgramWindow<CSDKDemoAppEvent>& window, const wchar_t* name)
    {
        ASSERT_TRUE(IsWindowVisible(window.GetHWND())) << Utf8(name);
        UserClick(window.GetManager().FindControl(name));
    }
    // The own share of the whiteboard, up to its share toolbar.
    void ShareWhiteboard()
    {
        OpenPicker();
        ClickIn(*Share()->GetPicker(), L"btn_share_whiteboard");
        Settle();
        ASSERT_TRUE(Share()->IsSharing());
        ASSERT_NE(Share()->GetShareToolbar(), nullptr);
    }
    // Collects the texts of the message boxes the watcher caught, in the order they appeared, for
    // searches and failure messages.
    std::vector<std::wstring> BoxTexts() const
    {
        std::vector<std::wstring> texts;
        for (const auto& box : boxes.Boxes())
            texts.push_back(box.text);
        return texts;
    }
};

// Takes column 0 of each text row. Rows of any other type are skipped, and a null list gives an
// empty result through the loop condition.
std::vector<std::wstring> RowTitles(DuiLib::CListUI* list)
{
    std::vector<std::wstring> titles;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        if (auto* row = dynamic_cast<DuiLib::CListTextElementUI*>(list->GetItemAt(i)))
            titles.push_back(row->GetText(0));
    }
    return titles;
}

// Finds a top-level window of the helper program by its window class and exact title.
HWND FindTopLevel(const std::wstring& title)
{
    return FindWindowW(L"TalveroShareTarget", title.c_str());
}

TEST_F(ShareWindows, ThePickerOffersAnotherProgramsWindowAndSharesItTheDesktopAndTheWhiteboard)
{
    talvero::test::ChildProcess target;
    // The title carries this process's id, so windows left by another run cannot be taken for this
    // run's window.
    const std::wstring title = L"Plan " + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(target.Start(talvero::test::BinDir() + L"\\talvero_share_target.exe", L"--title \"" + title + L"\""));
    HWND planWindow = nullptr;
    // Waits for both the main window and its owned window to exist; otherwise the picker could
    // build its list before the owned window appears, and the check that owned windows are left
    // out would prove nothing.
    PumpUntil([&] { return (planWindow = FindTopLevel(title)) && FindTopLevel(title + L" owned"); }, 10000,
              "the other program's windows");

    OpenPicker();
    CCustomizeUIShareSelectUI* picker = Share()->GetPicker();
    EXPECT_EQ(talvero::test::WindowText(picker->GetHWND()), L"Select an app to share");
    EXPECT_EQ(talvero::test::WindowClassName(picker->GetHWND()), kMainWindowClass);
    const RECT client = talvero::test::ClientRect(picker->GetHWND());
    // The picker's client area is expected to be exactly 524 by 376.
    EXPECT_EQ(client.right, 524);
    EXPECT_EQ(client.bottom, 376);
    const std::vector<std::wstring> titles = RowTitles(picker->GetAppList());
    EXPECT_EQ(std::count(titles.begin(), titles.end(), title), 1) << "the other program's window";
    // Tool, owned, hidden and untitled windows of the helper program must never appear as rows;
    // the empty string covers untitled windows.
    for (const std::wstring& never : {title + L" tool", title + L" owned", title + L" hidden", std::wstring()})
        EXPECT_EQ(std::count(titles.begin(), titles.end(), never), 0) << Utf8(never);
    for (const std::wstring& row : titles) {
        EXPECT_NE(row, L"deva_dud_ared_ud -- meeting ID 111222333") << "none of the program's own";
        EXPECT_NE(row, L"Select an app to share");
    }
    // `IsShareableWindow` must reject the desktop, the shell window, a system tray of either class
    // if one exists on this machine, and the meeting's own owner window.
    EXPECT_FALSE(IsShareableWindow(GetDesktopWindow()));
    EXPECT_FALSE(IsShareableWindow(GetShellWindow()));
    for (const wchar_t* trayClass : {L"Shell_TrayWnd", L"__winex11_standalone_tray"}) {
        if (const HWND tray = FindWindowW(trayClass, nullptr)) {
            EXPECT_FALSE(IsShareableWindow(tray)) << "the system tray";
        }
    }
    EXPECT_FALSE(IsShareableWindow(manager->GetOwnerWindow()));
    talvero::test::SaveWindowScreenshot(picker->GetHWND(), L"share-picker.png");

    // The chosen row, by a click, is the window shared.
    const int index = static_cast<int>(std::find(titles.begin(), titles.end(), title) - titles.begin());
    DuiLib::CControlUI* row = picker->GetAppList()->GetItemAt(index);
    // Column 1 holds the window handle written with `%p`; formatting `planWindow` the same way
    // lets the two be compared as text.
    wchar_t handle[32];
    swprintf(handle, 32, L"%p", static_cast<void*>(planWindow));
    EXPECT_EQ(static_cast<DuiLib::CListTextElementUI*>(row)->GetText(1), handle);
    // Scrolled into view and settled first, so the simulated click lands on the row and not on
    // whatever covers its place.
    picker->GetAppList()->EnsureVisible(index);
    PumpUntilSettled();
    UserClick(row);
    EXPECT_EQ(picker->GetSelectedShareWindow(), planWindow);
    ClickIn(*picker, L"btn_share_selectedapp");
    Settle();
    // The logged call carries the handle as an integer and the title; the prefix ends after the
    // title, so any further arguments are ignored.
    EXPECT_EQ(
        Calls(L"ShareWindow(window=" + std::to_wstring(reinterpret_cast<UINT_PTR>(planWindow)) + L", title=" + title),
        1u);
    EXPECT_TRUE(Share()->IsSharing());
    EXPECT_EQ(Share()->GetPicker(), nullptr) << "the share closes the picker";
    ShareToolbarWindow* toolbar = Share()->GetShareToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(IsWindowVisible(toolbar->GetHWND()));
    EXPECT_EQ(talvero::test::WindowText(toolbar->GetHWND()), L"Share Toolbar");
    // The toolbar must be topmost and start at the left screen edge; the main toolbar's share
    // button must now read "Stop Share".
    EXPECT_TRUE(GetWindowLongW(toolbar->GetHWND(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(talvero::test::WindowRect(toolbar->GetHWND()).left, 0);
    talvero::test::SaveWindowScreenshot(toolbar->GetHWND(), L"share-toolbar.png");
    EXPECT_EQ(manager->GetToolbarMgr().GetToolbar()->GetManager().FindControl(L"btn_share")->GetText(), L"Stop Share");

    ClickIn(*toolbar, L"btn_stop_share");
    Settle();
    // One stop from the toolbar logs exactly one `EndShare`, and the share state and toolbar are
    // cleared with it.
    EXPECT_EQ(Calls(L"EndShare"), 1u);
    EXPECT_FALSE(Share()->IsSharing());
    EXPECT_EQ(Share()->GetShareToolbar(), nullptr);

    // The desktop is the first monitor; the toolbar's share button stops it.
    OpenPicker();
    ClickIn(*Share()->GetPicker(), L"btn_share_desktop");
    Settle();
    // The desktop share must name the first monitor in `MonitorDeviceNames`; an empty list would
    // make that check meaningless, so it is asserted first.
    const std::vector<std::wstring> monitors = MonitorDeviceNames();
    ASSERT_FALSE(monitors.empty());
    EXPECT_EQ(Calls(L"ShareMonitor(monitor=" + monitors.front() + L")"), 1u);
    EXPECT_TRUE(Share()->IsSharing());
    // Pressing share while sharing ends the share. `EndShare` counts 2 because the log still holds
    // the earlier stop from the toolbar.
    manager->ToggleShare();
    Settle();
    EXPECT_EQ(Calls(L"EndShare"), 2u);
    EXPECT_FALSE(Share()->IsSharing());

    ShareWhiteboard();
    EXPECT_EQ(Calls(L"ShareWhiteboard"), 1u);
    // Each start of a share logs one `MayStartShare`, and the pre-join option must have been set
    // exactly as many times, not just once.
    EXPECT_EQ(Calls(L"Configuration.SetPreJoinConfigFlag(value=true)"), Calls(L"MayStartShare"))
        << "the option is set before each share";
    // A clean run of all three shares raises no notice; if one does appear, the first box's text
    // is printed.
    EXPECT_TRUE(boxes.Boxes().empty()) << Utf8(BoxTexts().empty() ? L"" : BoxTexts().front());
}

// Pressing share while the picker is open keeps the same picker object. Once `WM_CLOSE` has
// destroyed its window, the next open must build a new window instead of reusing the dead handle.
TEST_F(ShareWindows, ClosingThePickerMakesANewOneWithAFreshList)
{
    OpenPicker();
    CCustomizeUIShareSelectUI* first = Share()->GetPicker();
    HWND firstWindow = first->GetHWND();
    // Pressed again while it is open: the same picker, shown again.
    manager->ToggleShare();
    EXPECT_EQ(Share()->GetPicker(), first);
    SendMessageW(firstWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(firstWindow));
    OpenPicker();
    EXPECT_NE(Share()->GetPicker()->GetHWND(), firstWindow);
}

// The remote-control combo of the own share lists participants by id, so the second of two
// same-named Bobs can be chosen. Revoking ignores the combo's current choice, and the combo's
// contents follow joins and leaves.
TEST_F(ShareWindows, TheShareToolbarGivesControlByIdAndRevokesWhoeverHoldsIt)
{
    ShareWhiteboard();
    ShareToolbarWindow* toolbar = Share()->GetShareToolbar();
    DuiLib::CComboUI* combo = toolbar->GetUserCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 3) << "Mia and the two Bobs, not the own user";
    EXPECT_EQ(combo->GetItemAt(0)->GetText(), L"Mia");
    // The second Bob is chosen: he, not the first of that name, gets control.
    const unsigned int secondBob = IdAt(3);
    // Index 2 in the combo is the second Bob, whose id is at user-list index 3; the combo leaves
    // out the own user.
    combo->SelectItem(2, false, true);
    EXPECT_EQ(toolbar->GetSelectedUserId(), secondBob);
    ClickIn(*toolbar, L"btn_give_control_to");
    Settle();
    EXPECT_EQ(Calls(L"GiveControlTo(userId=" + std::to_wstring(secondBob) + L")"), 1u);
    // The combo now shows Mia; the revoke takes control from Bob all the same.
    combo->SelectItem(0, false, true);
    ClickIn(*toolbar, L"btn_stop_remote_control");
    Settle();
    EXPECT_EQ(Calls(L"RevokeControl"), 1u);
    const std::vector<std::wstring> texts = BoxTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"I am out of the remote control Bob"), texts.end());

    // The combo follows joins and leaves and keeps the choice.
    combo->SelectItem(2, false, true);
    // A join grows the combo to 4, and the chosen item is still the second Bob, matched by id
    // rather than by position.
    Inject(L"{\"event\":\"participantJoin\",\"name\":\"Cy\"}");
    ASSERT_EQ(combo->GetCount(), 4);
    EXPECT_EQ(toolbar->GetSelectedUserId(), secondBob);
    Inject(L"{\"event\":\"participantLeave\",\"name\":\"Cy\"}");
    EXPECT_EQ(combo->GetCount(), 3);
    // One leave by name, then two by the id now at index 1. After Mia leaves, the first Bob moves
    // to index 1; after he leaves, the second Bob moves there too. The combo therefore goes 3, 2,
    // 1, 0.
    Inject(L"{\"event\":\"participantLeave\",\"name\":\"Mia\"}");
    Inject(L"{\"event\":\"participantLeave\",\"userId\":" + std::to_wstring(IdAt(1)) + L"}");
    Inject(L"{\"event\":\"participantLeave\",\"userId\":" + std::to_wstring(IdAt(1)) + L"}");
    EXPECT_EQ(combo->GetCount(), 0);
    boxes.Clear();
    // With an empty combo, giving control has no target and must end in a notice, not a call.
    ClickIn(*toolbar, L"btn_give_control_to");
    PumpUntil([&] { return boxes.Count() == 1; }, 3000, "the notice");
    EXPECT_EQ(boxes.Boxes()[0].text, L"no participant");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");
}

// The question for control of the own share names the requester under it,
// in the run's language and isolated from the sentence as every far-side
// name is: Yes lets that participant control the screen, No declines.
TEST_F(ShareWindows, ARequestForControlOfTheOwnShareNamesTheRequesterAndIsAnswered)
{
    // A fifth participant with a right-to-left name joins; the list count becomes 5, which puts
    // the newcomer at index 4, as the first case uses.
    Inject(L"{\"event\":\"participantJoin\",\"name\":\"\u05E2\u05D3\u05D9\"}");
    ASSERT_EQ(manager->GetUserList()->GetCount(), 5);
    ShareWhiteboard();
    // A second app object in Chinese shares the same manager; attaching it switches the language
    // of the question.
    ForwardingApp chinese{UILanguage_Chinese};
    chinese.manager = manager.get();
    const std::wstring question = L"you received an request for remote control. Accept?\n\nAsked by: ";
    const struct {
        const char* what;
        ForwardingApp* language;
        unsigned int requester;
        int answer;
        std::wstring text;
        const wchar_t* call;
    } cases[] = {
        {"a right-to-left name", &app, IdAt(4), IDNO, question + L"\u2068\u05E2\u05D3\u05D9\u2069",
         L"DeclineControlRequest"},
        {"the second Bob, in Chinese", &chinese, IdAt(3), IDNO, L"您收到一个远程控制请求，是否接受？\n\n请求者：Bob",
         L"DeclineControlRequest"},
        {"Mia", &app, MiaId(), IDYES, question + L"Mia", L"GiveControlTo"},
    };
    // Each case attaches its language, clears the boxes, queues the button answer and clears the
    // call log, so `Calls` counts only what this request caused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager->AttachApp(c.language);
        boxes.Clear();
        boxes.QueueAnswers({c.answer});
        SimClearCallLog();
        Inject(L"{\"event\":\"requestControl\",\"userId\":" + std::to_wstring(c.requester) + L"}");
        // A grant is followed by the notice of the control that it gave.
        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
        EXPECT_EQ(boxes.Boxes()[0].buttons.size(), 2u);
        EXPECT_EQ(Calls(std::wstring(c.call) + L"(userId=" + std::to_wstring(c.requester) + L")"), 1u);
    }
    // The default app is attached again, so later steps and teardown do not run with the Chinese
    // one.
    manager->AttachApp(&app);
}

// A received share shows an 800 by 600 render window and a view-options window. A click in that
// window only enters control after the sharer grants it. After an own share has ended, the next
// received share must render into the same kind of window.
TEST_F(ShareWindows, AReceivedShareWithViewOptionsRemoteControlAndTheRenderAfterTheOwnShare)
{
    const std::wstring mia = std::to_wstring(MiaId());
    Inject(L"{\"event\":\"shareStart\",\"userId\":" + mia + L",\"kind\":\"window\",\"title\":\"Budget\"}");
    const HWND window = Share()->GetRenderWindow();
    ASSERT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(talvero::test::ClientRect(window).right, 800);
    EXPECT_EQ(talvero::test::ClientRect(window).bottom, 600);
    EXPECT_EQ(Share()->GetShareRender()->GetViewedUser(), MiaId());
    ViewOptionsWindow* options = Share()->GetViewOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(IsWindowVisible(options->GetHWND()));
    EXPECT_EQ(talvero::test::WindowText(options->GetHWND()), L"View Options");
    talvero::test::SaveWindowScreenshot(window, L"share-render-window.png");
    talvero::test::SaveWindowScreenshot(options->GetHWND(), L"share-view-options.png");

    // A click on the video wall is no click on the share.
    manager->HandleContainerWindowMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(Calls(L"CanEnterControl"), 0u);
    // Before control is granted the click does nothing.
    manager->HandleShareRenderWindowMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
    // Before any grant, a click in the render window must not try to enter control.
    EXPECT_EQ(Calls(L"EnterControl"), 0u);

    ClickIn(*options, L"btn_request_remote_control");
    Settle();
    EXPECT_EQ(Calls(L"RequestControl(userId=" + mia + L")"), 1u);
    // The sharer's grant arrives as an event and produces a notice; only then does a click in the
    // render window enter control.
    Inject(L"{\"event\":\"controlAnswer\",\"userId\":" + mia + L",\"grant\":true}");
    EXPECT_NE(std::find(BoxTexts().begin(), BoxTexts().end(), L"you can control Mia"), BoxTexts().end());
    manager->HandleShareRenderWindowMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
    Settle();
    EXPECT_EQ(Calls(L"EnterControl(userId=" + mia + L")"), 1u);
    ClickIn(*options, L"btn_giveup_remote_control");
    Settle();
    EXPECT_EQ(Calls(L"GiveUpControl(userId=" + mia + L")"), 1u);

    // The sharer stopping hides the render window, destroys the view options and ends the viewing
    // state.
    Inject(L"{\"event\":\"shareStop\",\"userId\":" + mia + L"}");
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(Share()->GetViewOptions(), nullptr);
    EXPECT_FALSE(Share()->IsViewing());

    // The own share and its end leave the render window to the next share.
    ShareWhiteboard();
    // Pressing share again ends the own share before Bob's share arrives.
    manager->ToggleShare();
    Settle();
    EXPECT_FALSE(Share()->IsSharing());
    const std::wstring bob = std::to_wstring(IdAt(2));
    Inject(L"{\"event\":\"shareStart\",\"userId\":" + bob + L",\"kind\":\"whiteboard\"}");
    const HWND again = Share()->GetRenderWindow();
    ASSERT_TRUE(IsWindowVisible(again));
    EXPECT_EQ(Share()->GetShareRender()->GetViewedUser(), IdAt(2));
    HWND drawn = nullptr;
    // Walks the render window's direct children and keeps the last visible one; a received share
    // must leave at least one visible child to draw into.
    for (HWND child = GetWindow(again, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child))
            drawn = child;
    }
    EXPECT_NE(drawn, nullptr) << "the render draws into the window that shows";
    talvero::test::SaveWindowScreenshot(again, L"share-render-whiteboard.png");
}

// The SDK's report of a destroyed render: the current one takes what holds
// it along, one let go before changes nothing.
TEST_F(ShareWindows, ADestroyedRenderTakesTheViewOptionsAlongAndAnotherRendersEndNothing)
{
    // Sets up a received share whose view options hold an annotation bar with an object made by a
    // tool press, exactly one `MakeAnnotationObject`.
    Inject(L"{\"event\":\"shareStart\",\"userId\":" + std::to_wstring(MiaId()) + L",\"kind\":\"whiteboard\"}");
    ViewOptionsWindow* options = Share()->GetViewOptions();
    ASSERT_NE(options, nullptr);
    ClickIn(*options, L"btn_annotate");
    ASSERT_NE(options->GetAnnotateBar(), nullptr);
    ClickIn(*options->GetAnnotateBar(), L"btn_mouse");
    ASSERT_EQ(Calls(L"MakeAnnotationObject"), 1u);
    const HWND optionsWindow = options->GetHWND();
    const HWND barWindow = options->GetAnnotateBar()->GetHWND();
    ShareRender* render = Share()->GetShareRender();
    const HWND renderWindow = Share()->GetRenderWindow();

    ShareRender* other = nullptr;
    ICustomizedUIMgr* customized = manager->GetCustomizedUIMgr();
    // A second render is created on the same window and destroyed through the customised-UI
    // manager; its destroyed report must leave the current render, its options and its window
    // untouched.
    ASSERT_EQ(customized->CreateShareRender(&other, renderWindow, talvero::test::WindowRect(renderWindow)), 0u);
    ASSERT_EQ(customized->DestroyShareRender(other), 0u);
    manager->HandleShareRenderDestroyed(other);
    EXPECT_EQ(Share()->GetShareRender(), render);
    EXPECT_EQ(Share()->GetViewOptions(), options);
    EXPECT_TRUE(IsWindowVisible(renderWindow));

    // Destroying every render takes the current one too; the options, the bar and the render
    // window must all go with it.
    ASSERT_EQ(customized->DestroyAllShareRenders(), 0u);
    Settle();
    EXPECT_EQ(Share()->GetShareRender(), nullptr);
    EXPECT_EQ(Share()->GetViewOptions(), nullptr);
    EXPECT_FALSE(IsWindow(optionsWindow));
    EXPECT_FALSE(IsWindow(barWindow));
    EXPECT_FALSE(IsWindow(renderWindow));
    // No free is expected here, because the object belonged to the render that was destroyed, so
    // nothing is sent back for it.
    EXPECT_EQ(Calls(L"FreeAnnotationObject"), 0u) << "the bar's object went with its render";
}

// Every road that destroys a render or the customised-UI manager while an
// annotation bar has its object: the object goes back to the SDK first, while
// its render still lives.
TEST_F(ShareWindows, TheAnnotationBarsObjectGoesBackBeforeItsRenderIsDestroyed)
{
    const std::wstring mia = std::to_wstring(MiaId());
    // The bar of the share viewed now (else Mia's, started again), its object made by a press.
    auto annotateFarShare = [&] {
        if (!Share()->GetViewOptions()) {
            Inject(L"{\"event\":\"shareStop\",\"userId\":" + mia + L"}");
            Inject(L"{\"event\":\"shareStart\",\"userId\":" + mia + L",\"kind\":\"whiteboard\"}");
        }
        ViewOptionsWindow* options = Share()->GetViewOptions();
        ASSERT_NE(options, nullptr);
        ClickIn(*options, L"btn_annotate");
        ASSERT_NE(options->GetAnnotateBar(), nullptr);
        ClickIn(*options->GetAnnotateBar(), L"btn_mouse");
    };
    // An own whiteboard share, with the toolbar's bar holding an object made by a tool press.
    auto annotateOwnShare = [&] {
        ShareWhiteboard();
        ShareToolbarWindow* toolbar = Share()->GetShareToolbar();
        ClickIn(*toolbar, L"btn_annotate");
        ASSERT_NE(toolbar->GetAnnotateBar(), nullptr);
        ClickIn(*toolbar->GetAnnotateBar(), L"btn_mouse");
    };
    // `Heard` counts meeting-status callbacks; waiting until the ended count passes its earlier
    // value shows the end really arrived before the in-meeting UI is reset, the default app is
    // attached again and the meeting is joined again.
    auto endAndJoinAgain = [&] {
        const size_t ended = Heard(MEETING_STATUS_ENDED);
        Inject(L"{\"event\":\"hostEndsMeeting\"}");
        PumpUntil([&] { return Heard(MEETING_STATUS_ENDED) > ended; }, 5000, "the meeting's end");
        manager->ResetInMeetingUI();
        manager->AttachApp(&app);
        ASSERT_NO_FATAL_FAILURE(JoinMeeting());
    };
    struct Road {
        const char* what;
        std::function<void()> annotate;
        std::function<void()> destroy;
    };
    const std::vector<Road> roads = {
        {"a new render for a new render window", annotateFarShare,
         [&] {
             // The render window is destroyed directly; Bob's new share then needs a new render,
             // which is one road by which the old render is destroyed.
             DestroyWindow(Share()->GetRenderWindow());
             Inject(L"{\"event\":\"shareStart\",\"userId\":" + std::to_wstring(IdAt(2)) + L",\"kind\":\"whiteboard\"}");
         }},
        {"a reconnect", annotateFarShare,
         [&] {
             // A reconnect must bring the meeting back with a share manager still present.
             const size_t back = Heard(MEETING_STATUS_IN_MEETING);
             Inject(L"{\"event\":\"reconnect\"}");
             PumpUntil([&] { return Heard(MEETING_STATUS_IN_MEETING) > back; }, 5000, "the meeting back");
             ASSERT_NE(Share(), nullptr);
         }},
        {"the meeting's end, viewing", annotateFarShare, endAndJoinAgain},
        {"the meeting's end, sharing", annotateOwnShare, endAndJoinAgain},
    };
    // For each road, the log is read only after the object was made. The earliest destroying call
    // of any of the three kinds must come after the bar's `FreeAnnotationObject`, and no
    // `CallAfterCleanUp` entry may appear.
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        const size_t made = Calls(L"MakeAnnotationObject");
        ASSERT_NO_FATAL_FAILURE(road.annotate());
        ASSERT_EQ(Calls(L"MakeAnnotationObject"), made + 1);
        const size_t from = Log().size();
        ASSERT_NO_FATAL_FAILURE(road.destroy());
        Settle();
        const std::vector<std::wstring> log = LogSince(from);
        // Positions are indexes into `log`, negative when the call is absent, as the checks below
        // treat them.
        const int freed = FindCall(log, L"FreeAnnotationObject(");
        int destroyed = -1;
        // Keeps the earliest of the three kinds. For example, `DestroyShareRender` at 5 and
        // `DestroyCustomizedUIMgr` at 3 give 3, so the free must come before index 3.
        for (const wchar_t* call : {L"DestroyShareRender(", L"DestroyAllShareRenders", L"DestroyCustomizedUIMgr("}) {
            const int at = FindCall(log, call);
            if (at >= 0 && (destroyed < 0 || at < destroyed))
                destroyed = at;
        }
        ASSERT_GE(destroyed, 0) << "the road destroys a render";
        EXPECT_GE(freed, 0) << "the bar's object went back";
        EXPECT_LT(freed, destroyed) << "the object went back before its render";
        EXPECT_EQ(Count(log, L"CallAfterCleanUp("), 0u);
    }
}

// Every tool, colour, width, stamp, spotlight, clear kind, undo, redo and save is one SDK call.
TEST_F(ShareWindows, TheAnnotationBarAndItsPopupsSendOneCallEach)
{
    ShareWhiteboard();
    ShareToolbarWindow* toolbar = Share()->GetShareToolbar();
    ClickIn(*toolbar, L"btn_annotate");
    AnnotateBarWindow* bar = toolbar->GetAnnotateBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(IsWindowVisible(bar->GetHWND()));
    // The bar must open directly under the share toolbar, its top at the toolbar's bottom edge.
    EXPECT_EQ(talvero::test::WindowRect(bar->GetHWND()).top, talvero::test::WindowRect(toolbar->GetHWND()).bottom);
    // The arrow button is disabled on the own share; the viewed-share test expects it enabled
    // there.
    EXPECT_FALSE(bar->GetManager().FindControl(L"btn_arrow")->IsEnabled()) << "no arrow pointer on the own share";
    talvero::test::SaveWindowScreenshot(bar->GetHWND(), L"annotate-bar.png");

    struct Case {
        const wchar_t* popup;  // the bar's button that opens it, or null for the bar itself
        const wchar_t* button;
        std::wstring call;
    };
    // Each row names the button that opens a pop-up (or none), the button to press, and the exact
    // SDK call it must log. `btn_arrow` appears twice because the spotlight and stamp pop-ups each
    // have a control with that name.
    std::vector<Case> cases = {
        {nullptr, L"btn_mouse", L"Annotation.SelectTool(tool=0)"},
        {nullptr, L"btn_select", L"Annotation.SelectTool(tool=13)"},
        {nullptr, L"btn_text", L"Annotation.SelectTool(tool=12)"},
        {nullptr, L"btn_eraser", L"Annotation.SelectTool(tool=11)"},
        {L"btn_draw", L"btn_crooked_line", L"Annotation.SelectTool(tool=1)"},
        {L"btn_draw", L"btn_highlightLine", L"Annotation.SelectTool(tool=2)"},
        {L"btn_draw", L"btn_autoLine_line", L"Annotation.SelectTool(tool=3)"},
        {L"btn_draw", L"btn_autoRectangle", L"Annotation.SelectTool(tool=4)"},
        {L"btn_draw", L"btn_autoEllipse_line", L"Annotation.SelectTool(tool=5)"},
        {L"btn_draw", L"btn_autoArrow", L"Annotation.SelectTool(tool=6)"},
        {L"btn_draw", L"btn_autoRectanglePiece", L"Annotation.SelectTool(tool=7)"},
        {L"btn_draw", L"btn_autoEllipsePiece", L"Annotation.SelectTool(tool=8)"},
        {L"btn_draw", L"btn_rectangleFill", L"Annotation.SelectTool(tool=14)"},
        {L"btn_draw", L"btn_ellipsefill", L"Annotation.SelectTool(tool=15)"},
        {L"btn_draw", L"btn_doubleArrow", L"Annotation.SelectTool(tool=16)"},
        {L"btn_draw", L"btn_rhombus", L"Annotation.SelectTool(tool=17)"},
        {L"btn_spotlight", L"btn_spolight", L"Annotation.SelectTool(tool=9)"},
        {L"btn_spotlight", L"btn_arrow", L"Annotation.SelectTool(tool=10)"},
        {L"btn_stamp", L"btn_arrow", L"Annotation.SelectTool(tool=18)"},
        {L"btn_stamp", L"btn_check", L"Annotation.SelectTool(tool=19)"},
        {L"btn_stamp", L"btn_x", L"Annotation.SelectTool(tool=20)"},
        {L"btn_stamp", L"btn_star", L"Annotation.SelectTool(tool=21)"},
        {L"btn_stamp", L"btn_heart", L"Annotation.SelectTool(tool=22)"},
        {L"btn_stamp", L"btn_qm", L"Annotation.SelectTool(tool=23)"},
        {L"btn_format", L"btn_line_thin", L"Annotation.SetPenWidth(width=1)"},
        {L"btn_format", L"btn_line_thick", L"Annotation.SetPenWidth(width=3)"},
        {L"btn_format", L"btn_line_thicker", L"Annotation.SetPenWidth(width=5)"},
        {L"btn_format", L"btn_line_thickest", L"Annotation.SetPenWidth(width=7)"},
        {L"btn_clear_all", L"btn_clear_all", L"Annotation.ClearDrawings(kind=0)"},
        {L"btn_clear_all", L"btn_clear_my", L"Annotation.ClearDrawings(kind=1)"},
        {L"btn_clear_all", L"btn_clear_viewer", L"Annotation.ClearDrawings(kind=2)"},
        {nullptr, L"btn_undo", L"Annotation.UndoDrawing"},
        {nullptr, L"btn_redo", L"Annotation.RedoDrawing"},
    };
    // Sixteen colours for `btn_color1` to `btn_color16`, each packed as red + 256 × green + 65536
    // × blue. For example, the second, {255, 102, 0}, gives 255 + 26112 + 0 = 26367.
    const int rgb[16][3] = {{255, 255, 0},   {255, 102, 0}, {255, 0, 0},    {96, 57, 19},
                            {246, 150, 121}, {236, 0, 140}, {146, 39, 143}, {0, 0, 0},
                            {0, 165, 255},   {0, 0, 255},   {0, 33, 87},    {149, 149, 149},
                            {137, 204, 0},   {0, 255, 0},   {0, 114, 54},   {255, 255, 255}};
    std::vector<std::wstring> colourButtons;
    // A capacity of exactly 16 means the 16 pushes never reallocate, so each `c_str()` stored in
    // `cases` keeps pointing at its own string.
    colourButtons.reserve(16);  // the cases point into it
    for (int i = 0; i < 16; ++i) {
        colourButtons.push_back(L"btn_color" + std::to_wstring(i + 1));
        cases.push_back({L"btn_format", colourButtons.back().c_str(),
                         L"Annotation.SetPenColor(color=" +
                             std::to_wstring(rgb[i][0] + 256 * rgb[i][1] + 65536 * rgb[i][2]) + L")"});
    }

    // Starts empty, so the first pop-up case always clicks its opener.
    std::wstring open;  // the bar's button of the pop-up open now
    // Maps an opener to its pop-up getter; any other name, in practice only `btn_clear_all`, falls
    // through to the clear pop-up.
    auto popupOf = [&](const std::wstring& opener) -> CAnnotatePopupWindow* {
        if (opener == L"btn_draw")
            return bar->GetDrawPopup();
        if (opener == L"btn_stamp")
            return bar->GetStampPopup();
        if (opener == L"btn_spotlight")
            return bar->GetSpotlightPopup();
        if (opener == L"btn_format")
            return bar->GetFormatPopup();
        return bar->GetClearPopup();
    };
    // A pop-up stays open after a choice: consecutive cases with the same opener click straight
    // into it, and `ClickIn` would fail on a pop-up that had closed.
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.call));
        CProgramWindow<CSDKDemoAppEvent>* target = bar;
        if (c.popup) {
            if (open != c.popup) {
                ClickIn(*bar, c.popup);
                open = c.popup;
                CAnnotatePopupWindow* popup = popupOf(open);
                ASSERT_NE(popup, nullptr);
                ASSERT_TRUE(IsWindowVisible(popup->GetHWND()));
                // Only one pop-up is open at a time.
                for (const wchar_t* other :
                     {L"btn_draw", L"btn_stamp", L"btn_spotlight", L"btn_format", L"btn_clear_all"}) {
                    if (other != open && popupOf(other)) {
                        EXPECT_FALSE(IsWindowVisible(popupOf(other)->GetHWND())) << Utf8(other);
                    }
                }
                // `substr(4)` drops the leading "btn_", so "btn_draw" saves
                // "annotate-popup-draw.png".
                talvero::test::SaveWindowScreenshot(popup->GetHWND(), L"annotate-popup-" + open.substr(4) + L".png");
            }
            target = popupOf(open);
        }
        // Each click must log exactly one annotation call besides the `MayAnnotate` and
        // `AnnotationDisabled` queries. For example, MayAnnotate plus SelectTool(tool=11) gives 2
        // − 1 − 0 = 1, and that one must be the expected call.
        const size_t before = Log().size();
        ClickIn(*target, c.button);
        const std::vector<std::wstring> sent = LogSince(before);
        EXPECT_EQ(Count(sent, L"Annotation.") - Count(sent, L"Annotation.MayAnnotate") -
                      Count(sent, L"Annotation.AnnotationDisabled"),
                  1u);
        EXPECT_EQ(Count(sent, c.call), 1u);
    }
    // The popup's button pressed again closes it.
    ClickIn(*bar, open.c_str());
    EXPECT_FALSE(IsWindowVisible(popupOf(open)->GetHWND()));

    const size_t before = Log().size();
    ClickIn(*bar, L"btn_save");
    Settle();
    const std::vector<std::wstring> saved = LogSince(before);
    // The snapshot goes to the local recording folder with format 1, and the write must be
    // confirmed in the log without raising any notice.
    EXPECT_EQ(Count(saved, L"Annotation.StoreSnapshot(folder=" + LocalRecordingFolder() + L", format=1)"), 1u);
    EXPECT_EQ(Count(saved, L"Annotation.SnapshotWritten"), 1u);
    EXPECT_TRUE(boxes.Boxes().empty()) << Utf8(BoxTexts().empty() ? L"" : BoxTexts().front());

    // Annotate twice: the bar and its pop-ups hide.
    ClickIn(*bar, L"btn_draw");
    ClickIn(*toolbar, L"btn_annotate");
    EXPECT_FALSE(IsWindowVisible(bar->GetHWND()));
    EXPECT_FALSE(IsWindowVisible(bar->GetDrawPopup()->GetHWND()));

    // Disabled: the notice, and nothing is sent.
    Inject(L"{\"event\":\"sharePermissions\",\"annotationDisabled\":true}");
    ClickIn(*toolbar, L"btn_annotate");
    const size_t beforeDisabled = Log().size();
    ClickIn(*bar, L"btn_mouse");
    PumpUntil([&] { return boxes.Count() == 1; }, 3000, "the notice");
    EXPECT_EQ(boxes.Boxes()[0].text, L"IsAnnoataionDisable() true");
    EXPECT_EQ(Count(LogSince(beforeDisabled), L"Annotation.SelectTool"), 0u);
}

TEST_F(ShareWindows, OnAViewedShareClearTakesTheOwnMarksWithoutAPopup)
{
    // A received share started without a kind; its bar leaves select, spotlight and save off and
    // the arrow on, the reverse of the own share for the arrow.
    Inject(L"{\"event\":\"shareStart\",\"userId\":" + std::to_wstring(MiaId()) + L"}");
    ViewOptionsWindow* options = Share()->GetViewOptions();
    ASSERT_NE(options, nullptr);
    ClickIn(*options, L"btn_annotate");
    AnnotateBarWindow* bar = options->GetAnnotateBar();
    ASSERT_NE(bar, nullptr);
    for (const wchar_t* off : {L"btn_select", L"btn_spotlight", L"btn_save"})
        EXPECT_FALSE(bar->GetManager().FindControl(off)->IsEnabled()) << Utf8(off);
    EXPECT_TRUE(bar->GetManager().FindControl(L"btn_arrow")->IsEnabled());
    // On a viewed share, clear sends kind 1 at once, and no clear pop-up is ever created.
    ClickIn(*bar, L"btn_clear_all");
    EXPECT_EQ(Calls(L"Annotation.ClearDrawings(kind=1)"), 1u);
    EXPECT_EQ(bar->GetClearPopup(), nullptr);
}

// The SDK refusing or missing on the sharing road: each road ends in a notice,
// never in silence, a crash or a window left waiting.
TEST_F(ShareWindows, FailureSweepEveryRefusalEndsInANotice)
{
    // Each road prepares up to the failing step, arms the failure in the simulated SDK, acts, and
    // names the one notice it must end in.
    struct Road {
        const char* name;
        std::function<void(ShareWindows&)> prepare;  // up to the step that fails
        std::function<void()> fail;                  // the switch of the simulated SDK
        std::function<void(ShareWindows&)> act;
        std::wstring notice;
    };
    // Builds a failure arm for one call, refusing it with `SDKERR_NO_PERMISSION` unless another
    // code is given.
    auto refuse = [](const wchar_t* call, SDKResult code = SDKERR_NO_PERMISSION) {
        return [call, code] { SimFailCall(call, code, -1); };
    };
    auto pick = [](const wchar_t* button) {
        return [button](ShareWindows& t) {
            t.OpenPicker();
            t.ClickIn(*t.Share()->GetPicker(), button);
        };
    };
    auto share = [](ShareWindows& t) { t.ShareWhiteboard(); };
    auto view = [](ShareWindows& t) {
        t.Inject(L"{\"event\":\"shareStart\",\"userId\":" + std::to_wstring(t.MiaId()) + L"}");
        ASSERT_NE(t.Share()->GetViewOptions(), nullptr);
    };
    auto inToolbar = [](const wchar_t* button) {
        return [button](ShareWindows& t) { t.ClickIn(*t.Share()->GetShareToolbar(), button); };
    };
    auto inOptions = [](const wchar_t* button) {
        return [button](ShareWindows& t) { t.ClickIn(*t.Share()->GetViewOptions(), button); };
    };
    auto barOfToolbar = [](ShareWindows& t) {
        t.ShareWhiteboard();
        t.ClickIn(*t.Share()->GetShareToolbar(), L"btn_annotate");
    };
    auto inBar = [](const wchar_t* button) {
        return [button](ShareWindows& t) { t.ClickIn(*t.Share()->GetShareToolbar()->GetAnnotateBar(), button); };
    };
    // The draw button's own click goes through first; the refusal of `SelectTool` is armed only
    // afterwards, so it meets the pop-up's choice and not the opener.
    auto inDraw = [](ShareWindows& t) {
        AnnotateBarWindow* bar = t.Share()->GetShareToolbar()->GetAnnotateBar();
        SimFailCall(L"SelectTool", 0, 0);
        t.ClickIn(*bar, L"btn_draw");
        SimFailCall(L"SelectTool", SDKERR_NO_PERMISSION, -1);
        t.ClickIn(*bar->GetDrawPopup(), L"btn_crooked_line");
    };
    auto nothing = [](ShareWindows&) {};
    // Roads whose notice carries this fixed suffix are expected to show it instead of the SDK's
    // code.
    const std::wstring e7 = L" (error 7)";
    const std::vector<Road> roads = {
        {"share controller missing", nothing, refuse(L"GetShareController"), pick(L"btn_share_desktop"),
         L"The share could not be started." + e7},
        {"may not start", nothing, [] { SimInject(L"{\"event\":\"sharePermissions\",\"mayStartShare\":false}"); },
         pick(L"btn_share_whiteboard"), L"The share could not be started." + e7},
        {"monitor refused", nothing, refuse(L"ShareMonitor"), pick(L"btn_share_desktop"),
         L"The share could not be started. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"whiteboard refused", nothing, refuse(L"ShareWhiteboard"), pick(L"btn_share_whiteboard"),
         L"The share could not be started. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"no window chosen", nothing, [] {}, pick(L"btn_share_selectedapp"), L"The share could not be started." + e7},
        {"no share render", [](ShareWindows& t) { t.Share()->HandleShareRenderDestroyed(t.Share()->GetShareRender()); },
         [] {}, [](ShareWindows& t) { t.manager->ToggleShare(); }, L"Sharing is not available in this meeting." + e7},
        {"end refused from the toolbar", share, refuse(L"EndShare"), inToolbar(L"btn_stop_share"),
         L"The share could not be stopped. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"end refused from the share button", share, refuse(L"EndShare"),
         [](ShareWindows& t) { t.manager->ToggleShare(); },
         L"The share could not be stopped. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"may not grant", share, [] { SimInject(L"{\"event\":\"sharePermissions\",\"mayGrantTo\":false}"); },
         inToolbar(L"btn_give_control_to"),
         L"Remote control could not be given. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"remote controller missing", share, refuse(L"GetRemoteController"), inToolbar(L"btn_give_control_to"),
         L"Remote control could not be given." + e7},
        {"revoke refused", share, refuse(L"RevokeControl"), inToolbar(L"btn_stop_remote_control"),
         L"Remote control could not be revoked. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"request refused", view, refuse(L"RequestControl"), inOptions(L"btn_request_remote_control"),
         L"Remote control could not be requested. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"give up refused", view, refuse(L"GiveUpControl"), inOptions(L"btn_giveup_remote_control"),
         L"Remote control could not be given up. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"annotation controller missing", barOfToolbar, refuse(L"GetCustomizedAnnotationController"),
         inBar(L"btn_mouse"), L"Annotation is not available for this share." + e7},
        {"no annotation object", barOfToolbar, refuse(L"MakeAnnotationObject"), inBar(L"btn_mouse"),
         L"Annotation is not available for this share. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"may annotate fails", barOfToolbar, refuse(L"MayAnnotate"), inBar(L"btn_mouse"), L"CanDoAnnotation() error"},
        {"may not annotate", barOfToolbar, [] { SimInject(L"{\"event\":\"sharePermissions\",\"mayAnnotate\":false}"); },
         inBar(L"btn_mouse"), L"CanDoAnnotation() can not"},
        {"tool refused", barOfToolbar, refuse(L"SelectTool"), inBar(L"btn_eraser"),
         L"The annotation could not be changed. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"pop-up tool refused", barOfToolbar, [] {}, inDraw,
         L"The annotation could not be changed. (error " + std::to_wstring(SDKERR_NO_PERMISSION) + L")"},
        {"snapshot refused", barOfToolbar, refuse(L"StoreSnapshot"), inBar(L"btn_save"),
         L"The snapshot could not be saved in " + LocalRecordingFolder()},
    };
    // `TearDown` and `SetUp` give each road a fresh meeting; the first pass tears down the test's
    // own setup. Boxes are cleared after `prepare`, so only the act's notices count. The settle
    // after the wait lets a late second notice arrive and fail the exactly-one check.
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        TearDown();
        SetUp();
        road.prepare(*this);
        Settle();
        boxes.Clear();
        road.fail();
        Settle();
        road.act(*this);
        PumpUntil([&] { return boxes.Count() >= 1; }, 3000, std::string("the notice of ") + road.name);
        Settle();
        ASSERT_EQ(boxes.Count(), 1u) << road.name;
        EXPECT_EQ(boxes.Boxes()[0].text, road.notice);
        EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");
        // Nothing is left waiting: no share is taken for on, the meeting goes on.
        EXPECT_TRUE(IsWindow(manager->GetOwnerWindow()));
        SimFailCall(L"", 0, 0);
    }
}

}  // namespace

namespace {

// A Chinese app attached before the picker opens must title and label the picker, the share
// toolbar and a refusal in Chinese. The refusal text uses full-width brackets and punctuation. The
// failure is disarmed and the default app attached again at the end.
TEST_F(ShareWindows, AChineseRunTitlesAndLabelsTheSharingWindowsInChinese)
{
    ForwardingApp chinese{UILanguage_Chinese};
    chinese.manager = manager.get();
    manager->AttachApp(&chinese);
    OpenPicker();
    CCustomizeUIShareSelectUI* picker = Share()->GetPicker();
    EXPECT_EQ(talvero::test::WindowText(picker->GetHWND()), L"选择要共享的应用");
    EXPECT_EQ(meetingtest::ControlText(picker->GetManager(), L"btn_share_whiteboard"), L"共享白板");
    talvero::test::SaveWindowScreenshot(picker->GetHWND(), L"share-picker-zh.png");
    ClickIn(*picker, L"btn_share_whiteboard");
    Settle();
    ShareToolbarWindow* toolbar = Share()->GetShareToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(talvero::test::WindowText(toolbar->GetHWND()), L"共享工具栏");
    EXPECT_EQ(meetingtest::ControlText(toolbar->GetManager(), L"btn_stop_share"), L"停止共享");
    talvero::test::SaveWindowScreenshot(toolbar->GetHWND(), L"share-toolbar-zh.png");
    ClickIn(*toolbar, L"btn_annotate");
    ASSERT_NE(toolbar->GetAnnotateBar(), nullptr);
    talvero::test::SaveWindowScreenshot(toolbar->GetAnnotateBar()->GetHWND(), L"annotate-bar-zh.png");
    // A refusal is told in Chinese too.
    SimFailCall(L"EndShare", SDKERR_NO_PERMISSION, -1);
    ClickIn(*toolbar, L"btn_stop_share");
    PumpUntil([&] { return boxes.Count() == 1; }, 3000, "the notice");
    EXPECT_EQ(boxes.Boxes()[0].text, L"无法停止共享。（错误 " + std::to_wstring(SDKERR_NO_PERMISSION) + L"）");
    SimFailCall(L"EndShare", 0, 0);
    manager->AttachApp(&app);
}

}  // namespace
