// Mouse, keyboard, focus, notifications, the caption band, tooltips and timers.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "TestWindow.h"

#include <commctrl.h>
#include "support/PumpUntil.h"

using namespace DuiLib;
using namespace toolkit_test;

namespace {

// Tests the window manager's input handling on small layouts: clicks, keys, tab order, hover, the
// context menu, the caption band's hit test, tooltips and control timers. Most tests build kPanel,
// a 360 by 120 window with a 30-pixel caption band over a title row, a row of four buttons (one
// disabled) with a label, and a filler control. They drive it with the mouse and key helpers and
// compare the notifications TestWindow records, read through NoteTypes as type:sender. Receiver
// turns a lambda into a listener a test can add in order, ShiftKey holds Shift down for one scope,
// and TickingUI records the ids of the timer events it gets.
const char* kPanel = R"(<Window size="360,120" caption="0,0,0,30">
  <VerticalLayout>
    <HorizontalLayout height="30"><Label name="title"/><Button name="close" width="30"/></HorizontalLayout>
    <HorizontalLayout height="40" childpadding="10">
      <Button name="b1" width="60"/><Label name="label" width="60"/><Button name="b2" width="60"/>
      <Button name="b3" width="60" enabled="false"/><Button name="b4" width="60"/>
    </HorizontalLayout>
    <Control name="rest"/>
  </VerticalLayout>
</Window>)";

// The manager is given a raw pointer, so each test keeps its Receiver alive on the stack for as
// long as it stays registered.
class Receiver : public INotifyUI {
public:
    explicit Receiver(std::function<void(UiNotification&)> handle) : m_handle(std::move(handle)) {}
    void HandleNotification(UiNotification& msg) override { m_handle(msg); }

private:
    std::function<void(UiNotification&)> m_handle;
};

// Sets the Shift entry of the thread's keyboard state to 0x80, the high bit that marks a key down,
// for the object's lifetime, so a plain VK_TAB press reads as Shift+Tab.
class ShiftKey {
public:
    ShiftKey() { Set(0x80); }
    ~ShiftKey() { Set(0); }

private:
    static void Set(BYTE state)
    {
        // The whole 256-entry state is read and written back so that only the Shift entry changes.
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = state;
        SetKeyboardState(keys);
    }
};

}  // namespace

TEST(Input, ClickReachesEveryReceiverInTheOrderTheyWereAdded)
{
    TestWindow window(kPanel);
    ASSERT_NE(window.Create(), nullptr);
    std::vector<std::wstring> log;
    Receiver first([&](UiNotification& msg) {
        if (msg.type == L"click")
            log.push_back(L"first:" + msg.sender->GetName());
    });
    Receiver second([&](UiNotification& msg) {
        if (msg.type == L"click")
            log.push_back(L"second:" + msg.sender->GetName());
    });
    // These receivers come after the window's own, which was registered at creation, so they hear
    // each click after it does.
    window.manager.AddNotifyReceiver(&first);
    window.manager.AddNotifyReceiver(&second);
    Click(window.GetHWND(), CentreOf(window.Find(L"b1")));
    EXPECT_EQ(log, (std::vector<std::wstring>{L"first:b1", L"second:b1"}));
    // The window itself was added first, when it was created.
    EXPECT_EQ(window.NoteTypes(), (std::vector<std::wstring>{L"setfocus:b1", L"click:b1"}));

    // Only second stays registered for the next click.
    window.manager.RemoveNotifyReceiver(&first);
    log.clear();
    Click(window.GetHWND(), CentreOf(window.Find(L"b2")));
    EXPECT_EQ(log, (std::vector<std::wstring>{L"second:b2"}));
}

TEST(Input, ClickNeedsPressAndReleaseOverAnEnabledButton)
{
    TestWindow window(kPanel);
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    const POINT b1 = CentreOf(window.Find(L"b1"));
    const POINT label = CentreOf(window.Find(L"label"));

    // Released elsewhere: no click; back over the button before the release: a click.
    MouseDown(hwnd, b1);
    MouseMove(hwnd, label);
    // With the mouse held and moved off, b1 stays the pushed control.
    EXPECT_EQ(window.manager.GetPushedControl(), window.Find(L"b1"));
    MouseUp(hwnd, label);
    MouseDown(hwnd, b1);
    MouseMove(hwnd, label);
    MouseMove(hwnd, b1);
    MouseUp(hwnd, b1);
    // A disabled button neither clicks nor takes the focus; a label takes no click.
    Click(hwnd, CentreOf(window.Find(L"b3")));
    Click(hwnd, label);
    // Only one click in all: the first press was released over the label, the second came back
    // over b1; setfocus:b1 appears once, from the first press.
    EXPECT_EQ(window.NoteTypes(), (std::vector<std::wstring>{L"setfocus:b1", L"click:b1"}));
    EXPECT_EQ(window.manager.GetFocus(), window.Find(L"b1"));
}

TEST(Input, AButtonShownJustNowTakesAClickBeforeAnyPaint)
{
    TestWindow window(R"(<Window size="200,100"><VerticalLayout>
      <Button name="opener" height="40"/><Button name="shown" height="40" visible="false"/>
    </VerticalLayout></Window>)");
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    // The window is pumped so its first paints are done before the swap.
    talvero::test::PumpFor(50);
    // The opener gives way to the new button in the same place, and the
    // click comes before the window has painted the change.
    window.Find(L"opener")->SetVisible(false);
    window.Find(L"shown")->SetVisible(true);
    // (100, 20) lies in the first 40-pixel row, where opener was, so the hit must find the newly
    // shown button.
    Click(hwnd, POINT{100, 20});
    EXPECT_EQ(window.NoteTypes(), (std::vector<std::wstring>{L"setfocus:shown", L"click:shown"}));
}

TEST(Input, SpaceOrEnterClicksTheFocusedButton)
{
    TestWindow window(kPanel);
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    window.manager.SetFocus(window.Find(L"b2"));
    // Space and Enter each click b2 and "A" does nothing, giving the two click notes.
    KeyDown(hwnd, VK_SPACE);
    KeyDown(hwnd, VK_RETURN);
    KeyDown(hwnd, 'A');
    window.Find(L"b2")->SetEnabled(false);  // a disabled button loses the focus
    // After the disable, Space gives no click, and the notes show only killfocus.
    KeyDown(hwnd, VK_SPACE);
    EXPECT_EQ(window.NoteTypes(),
              (std::vector<std::wstring>{L"setfocus:b2", L"click:b2", L"click:b2", L"killfocus:b2"}));
    EXPECT_EQ(window.manager.GetFocus(), nullptr);
}

TEST(Input, TabMovesTheFocusAlongTheTabStops)
{
    TestWindow window(kPanel);
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    std::vector<std::wstring> order;
    // Five Tabs starting with no control focused.
    for (int i = 0; i < 5; ++i) {
        KeyDown(hwnd, VK_TAB);
        order.push_back(window.manager.GetFocus() ? window.manager.GetFocus()->GetName() : L"none");
    }
    // The label and the disabled button are no tab stops; the order wraps around.
    EXPECT_EQ(order, (std::vector<std::wstring>{L"close", L"b1", L"b2", L"b4", L"close"}));
    {
        ShiftKey shift;
        KeyDown(hwnd, VK_TAB);
    }
    // Shift+Tab from close goes back and wraps to b4.
    EXPECT_EQ(window.manager.GetFocus(), window.Find(L"b4"));
    const auto types = window.NoteTypes();
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types[0], L"setfocus:close");
    EXPECT_EQ(types[1], L"killfocus:close");
    EXPECT_EQ(types[2], L"setfocus:b1");
}

TEST(Input, HoverMakesAControlHotAndTheWindowHearsTheMouseLeave)
{
    TestWindow window(kPanel);
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    bool left = false;
    // The hook only watches for WM_MOUSELEAVE and passes every message on.
    window.onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT&) {
        left = left || message == WM_MOUSELEAVE;
        return false;
    };
    const POINT b1 = CentreOf(window.Find(L"b1"));
    POINT screen = b1;
    ClientToScreen(hwnd, &screen);
    // The real cursor is put over b1 too, so that moving it off the window later gives a
    // WM_MOUSELEAVE.
    SetCursorPos(screen.x, screen.y);
    MouseMove(hwnd, b1);
    EXPECT_EQ(window.manager.GetHotControl(), window.Find(L"b1"));
    EXPECT_EQ(static_cast<CButtonUI*>(window.Find(L"b1"))->GetButtonState() & UISTATE_HOT, UISTATE_HOT);
    ASSERT_FALSE(window.notes.empty());
    EXPECT_EQ(window.notes.back().type, L"mouseenter");
    EXPECT_EQ(window.notes.back().sender, L"b1");
    SetCursorPos(5, 5);  // off the window
    // Waits up to 5000 ms for the leave message.
    talvero::test::PumpUntil([&] { return left; }, 5000, "WM_MOUSELEAVE after the manager tracked the mouse");
    EXPECT_EQ(window.manager.GetHotControl(), nullptr);
    EXPECT_EQ(static_cast<CButtonUI*>(window.Find(L"b1"))->GetButtonState() & UISTATE_HOT, 0u);
}

TEST(Input, AReceiverMayDestroyTheWindowInClick)
{
    TestWindow window(kPanel);
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    int later = 0;
    Receiver after([&](UiNotification& msg) { later += msg.type == L"click"; });
    window.manager.AddNotifyReceiver(&after);
    // onNotify runs for the window's own receiver, added first, so after is called later in the
    // same dispatch.
    window.onNotify = [&](UiNotification& msg) {
        if (msg.type == L"click")
            DestroyWindow(window.GetHWND());
    };
    Click(hwnd, CentreOf(window.Find(L"b1")));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(window.GetHWND(), nullptr);
    EXPECT_EQ(later, 1);  // the sender still exists, so the others hear it too
    // The manager of a destroyed window takes further messages calmly.
    LRESULT result = 0;
    // A false return means the message went unhandled.
    EXPECT_FALSE(window.manager.HandleWindowMessage(WM_PAINT, 0, 0, result));
}

TEST(Input, AReceiverMayDeleteTheWindowObjectInClick)
{
    // The window is on the heap so a receiver can delete it during dispatch.
    auto* window = new TestWindow(kPanel);
    HWND hwnd = window->Create();
    ASSERT_NE(hwnd, nullptr);
    int later = 0;
    Receiver killer([&](UiNotification& msg) {
        if (msg.type == L"click") {
            delete window;
            window = nullptr;
        }
    });
    Receiver after([&](UiNotification& msg) { later += msg.type == L"click"; });
    // killer is added before after, so after would be reached only if dispatch went on past the
    // deletion.
    window->manager.AddNotifyReceiver(&killer);
    window->manager.AddNotifyReceiver(&after);
    Click(hwnd, CentreOf(window->Find(L"b1")));
    // A null pointer shows killer ran.
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(later, 0);  // the receivers after the one that deleted the window hear nothing more
}

// A click's handler may open a modal window or a message box: the mouse is
// free by then, or that window's first click would go to this one.
TEST(Input, AClickIsHandledWithTheMouseReleased)
{
    TestWindow window(kPanel);
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    // Starting at hwnd rather than null, so a click that never fires fails the null check.
    HWND captureInClick = hwnd;
    window.onNotify = [&](UiNotification& msg) {
        if (msg.type == L"click")
            captureInClick = GetCapture();
    };
    const POINT b1 = CentreOf(window.Find(L"b1"));
    MouseMove(hwnd, b1);
    MouseDown(hwnd, b1);
    EXPECT_EQ(GetCapture(), hwnd) << "a pressed button keeps the mouse";
    MouseUp(hwnd, b1);
    EXPECT_EQ(captureInClick, nullptr);
    EXPECT_EQ(window.NoteTypes(), (std::vector<std::wstring>{L"setfocus:b1", L"click:b1"}));
}

TEST(Input, RightClickOnAControlThatUsesMenusSendsMenu)
{
    TestWindow window(kPanel);
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    // Only rest gets menu="true"; the label keeps its default and must stay silent.
    window.Find(L"rest")->SetAttribute(L"menu", L"true");
    for (const wchar_t* name : {L"label", L"rest"}) {
        POINT pt = CentreOf(window.Find(name));
        ClientToScreen(hwnd, &pt);
        // WM_CONTEXTMENU carries screen coordinates, hence the conversion.
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
    }
    EXPECT_EQ(window.NoteTypes(), (std::vector<std::wstring>{L"menu:rest"}));
}

TEST(Input, CaptionBandDragsExceptOverInputControls)
{
    // Worked cases with "1,1,1,32": x 0 is outside and x 1 inside, y 31 inside and y 32 outside.
    // At y 31 the point lies in the button row below: x 20 is over b1 (0 to 60), so client, while
    // x 100 is over the label (70 to 130), so caption.
    const struct {
        const char* caption;
        POINT pt;
        LRESULT expected;
    } cases[] = {
        {"0,0,0,30", {20, 15}, HTCAPTION},  // over the title label
        {"0,0,0,30", {345, 15}, HTCLIENT},  // over the close button
        {"0,0,0,30", {20, 50}, HTCLIENT},   // below the band
        {"1,1,1,32", {0, 10}, HTCLIENT},    // left of the band
        {"1,1,1,32", {1, 10}, HTCAPTION},
        {"1,1,1,32", {100, 31}, HTCAPTION},  // the band's last row, over the label of the row below
        {"1,1,1,32", {20, 31}, HTCLIENT},    // ... and over a button there
        {"1,1,1,32", {20, 32}, HTCLIENT},
        {"0,0,0,0", {20, 10}, HTCLIENT},  // no band
    };
    for (const auto& c : cases) {
        std::string xml = kPanel;
        // The caption value "0,0,0,30" occurs once in kPanel; its 8 characters are replaced by the
        // row's band.
        xml.replace(xml.find("0,0,0,30"), 8, c.caption);
        TestWindow window(xml);
        HWND hwnd = window.Create();
        ASSERT_NE(hwnd, nullptr);
        POINT screen = c.pt;
        ClientToScreen(hwnd, &screen);
        // WM_NCHITTEST takes screen coordinates, so the client point was converted.
        EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), c.expected)
            << c.caption << " at " << c.pt.x << "," << c.pt.y;
    }
}

TEST(Input, TooltipShowsOnHoverAndHidesOnLeavingTheControl)
{
    TestWindow window(R"(<Window size="200,100"><VerticalLayout>
        <Button name="b" height="40" tooltip="Copy the invitation link"/><Label name="l"/></VerticalLayout></Window>)");
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    const POINT pt = CentreOf(window.Find(L"b"));
    MouseMove(hwnd, pt);
    // WM_MOUSEHOVER is sent directly instead of waiting for the system's hover delay.
    SendMessageW(hwnd, WM_MOUSEHOVER, 0, PointParam(pt));
    HWND tip = window.manager.GetTooltipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tip));
    wchar_t text[80] = L"";
    TTTOOLINFOW tool{};
    // The query names tool id 1 on hwnd; TTM_GETTEXTW fills text with up to 80 characters.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = hwnd;
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"Copy the invitation link");
    MouseMove(hwnd, CentreOf(window.Find(L"l")));
    // Moving onto the label must hide the tip.
    EXPECT_FALSE(IsWindowVisible(tip));
}

namespace {

// Records each timer event's wParam, which the test expects to be the control's own timer id (7 or
// 9), and hands every other event to CControlUI.
class TickingUI : public CControlUI {
public:
    void HandleEvent(UiEvent& event) override
    {
        if (event.type == UiEventType::Timer) {
            ticks.push_back(event.wParam);
            return;
        }
        CControlUI::HandleEvent(event);
    }
    std::vector<WPARAM> ticks;
};

}  // namespace

TEST(Input, ControlTimersUseTheToolkitsIdRange)
{
    TestWindow window("<Window size=\"100,100\"><VerticalLayout name=\"root\"/></Window>");
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    auto* root = window.manager.FindControlOf<CContainerUI>(L"root");
    auto* ticking = root->Add(std::make_unique<TickingUI>());
    ASSERT_NE(ticking, nullptr);
    std::map<WPARAM, UINT_PTR> windowIds;  // control's id -> id of the window timer
    // WM_TIMER's wParam is the window timer id; the hook hands it to the manager and, when a new
    // tick arrives, maps the control's id to that window id.
    window.onMessage = [&](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message != WM_TIMER)
            return false;
        const size_t before = ticking->ticks.size();
        if (!window.manager.HandleWindowMessage(message, wParam, 0, result))
            return false;
        if (ticking->ticks.size() > before)
            windowIds[ticking->ticks.back()] = wParam;
        return true;
    };
    // Both timers fire every 10 ms.
    ASSERT_TRUE(window.manager.SetTimer(ticking, 7, 10));
    ASSERT_TRUE(window.manager.SetTimer(ticking, 9, 10));
    talvero::test::PumpUntil([&] { return windowIds.count(7) && windowIds.count(9); }, 5000, "both control timers");
    // Every window timer id must fall in the manager's range from kFirstTimerId, kTimerIdCount
    // wide.
    for (const auto& [own, id] : windowIds) {
        EXPECT_GE(id, WindowUiManager::kFirstTimerId) << own;
        EXPECT_LT(id, WindowUiManager::kFirstTimerId + WindowUiManager::kTimerIdCount) << own;
    }
    EXPECT_NE(windowIds[7], windowIds[9]);
    // Killed timers and the timers of a deleted control are gone from the window.
    EXPECT_TRUE(window.manager.KillTimer(ticking, 7));
    // The Win32 KillTimer failing shows the manager already killed the window timer.
    EXPECT_FALSE(KillTimer(hwnd, windowIds[7]));
    // Removing the control must also end its remaining timer 9.
    EXPECT_TRUE(root->Remove(ticking));
    EXPECT_FALSE(KillTimer(hwnd, windowIds[9]));
}
