/*
 * Exercises the window helpers for the clipboard, centring and foreground against real Win32
 * windows made on the test's thread. TestWindow wraps a window of a class whose procedure is
 * DefWindowProcW, so each test owns plain windows that are destroyed when their objects leave
 * scope. The clipboard tests read the result back through ClipboardUnicodeText, and one holds the
 * clipboard open on this thread while a second thread tries to copy. The centring test compares
 * client and frame rectangles with the screen metrics. The foreground tests first put another
 * window in front, so that any change of foreground can be seen.
 */
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "common/WindowUtils.h"
#include "support/PumpUntil.h"
#include "support/TestText.h"

using talvero::test::ClipboardUnicodeText;
using talvero::test::PumpUntil;

namespace {

constexpr wchar_t kClass[] = L"TalveroUtilsTestWindow";

// Runs on every TestWindow construction; once the class exists, RegisterClassW fails and the
// result is ignored, so the first registration stays in use.
void RegisterTestClass()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
}

// A plain top-level window of the test, destroyed with the object.
class TestWindow {
public:
    explicit TestWindow(DWORD style, HWND parent = nullptr)
    {
        RegisterTestClass();
        // Fixed 200 by 120 frame at (50, 50); the parent is used only when a child window is made.
        hwnd_ = CreateWindowExW(0, kClass, L"utils", style, 50, 50, 200, 120, parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    }
    // Destroying in the destructor means a temporary TestWindow yields a handle that no longer
    // names a window, which the last centring check relies on.
    ~TestWindow() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_;
};

// Thread procedure: writes the copy's result into the bool the caller passes, from a thread that
// does not own the open clipboard.
DWORD WINAPI CopyOnOtherThread(void* copied)
{
    *static_cast<bool*>(copied) = CopyTextToClipboard(L"after", nullptr);
    return 0;
}

}  // namespace

TEST(CopyTextToClipboard, PutsTheTextThereAsUnicode)
{
    const struct {
        const wchar_t* text;
    } cases[] = {{L"https://join.talvero.example/meeting/j/123"}, {L"会议邀请 Meeting"}, {L""}};
    for (const auto& c : cases) {
        EXPECT_TRUE(CopyTextToClipboard(c.text, nullptr)) << c.text;
        EXPECT_EQ(ClipboardUnicodeText(), c.text);
    }
    // A known text goes in first, so after the null copy fails the test can see that the clipboard
    // was left as it was.
    ASSERT_TRUE(CopyTextToClipboard(L"kept", nullptr));
    EXPECT_FALSE(CopyTextToClipboard(nullptr, nullptr));
    EXPECT_EQ(ClipboardUnicodeText(), L"kept");
}

TEST(CopyTextToClipboard, FailsWhileAnotherWindowHoldsTheClipboard)
{
    TestWindow holder(WS_POPUP);
    ASSERT_TRUE(CopyTextToClipboard(L"before", nullptr));
    ASSERT_TRUE(OpenClipboard(holder.hwnd()));
    // Another thread cannot open the clipboard while this one holds it open.
    bool copied = true;
    // copied starts as true, so the expectation below passes only if the other thread's copy
    // reports false.
    HANDLE thread = CreateThread(nullptr, 0, CopyOnOtherThread, &copied, 0, nullptr);
    // Joining the thread before CloseClipboard keeps its attempt inside the time the clipboard is
    // held.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseClipboard();
    EXPECT_FALSE(copied);
    EXPECT_EQ(ClipboardUnicodeText(), L"before");
}

TEST(CentreWindowForClientSize, GivesTheClientItsSizeCentresTheFrameAndShowsAsAsked)
{
    // With neither SWP_SHOWWINDOW nor SWP_HIDEWINDOW in flags, the expected visibility follows
    // WS_VISIBLE in the style.
    const struct {
        const char* what;
        DWORD style;
        UINT flags;
        bool visible;
    } cases[] = {
        {"shown", WS_POPUP | WS_CAPTION | WS_SYSMENU, SWP_SHOWWINDOW, true},
        {"left hidden", WS_POPUP | WS_CAPTION, 0, false},
        {"left shown", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, true},
        {"hidden", WS_POPUP | WS_CAPTION | WS_VISIBLE, SWP_HIDEWINDOW, false},
        {"shown without activation", WS_POPUP | WS_CAPTION, SWP_SHOWWINDOW | SWP_NOACTIVATE, true},
        {"a frame without a caption", WS_POPUP | WS_THICKFRAME, SWP_SHOWWINDOW, true},
    };
    for (const auto& c : cases) {
        // A fresh visible window is put in front for each case, so the no-activation case can
        // check that it stays active.
        TestWindow other(WS_POPUP | WS_VISIBLE);
        SetForegroundWindow(other.hwnd());
        TestWindow window(c.style);
        ASSERT_TRUE(CentreWindowForClientSize(window.hwnd(), 300, 170, c.flags)) << c.what;
        RECT client{}, outer{};
        GetClientRect(window.hwnd(), &client);
        GetWindowRect(window.hwnd(), &outer);
        EXPECT_EQ(client.right - client.left, 300) << c.what;
        EXPECT_EQ(client.bottom - client.top, 170) << c.what;
        // The expected left is half of what the screen leaves beside the frame, using integer
        // division: a 1920-pixel screen and a 316-pixel frame give (1920 - 316) / 2 = 802. The
        // frame width comes from the window itself, because it depends on the style.
        EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2) << c.what;
        EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2) << c.what;
        EXPECT_EQ(IsWindowVisible(window.hwnd()) != FALSE, c.visible) << c.what;
        if (c.flags & SWP_NOACTIVATE) {
            EXPECT_EQ(GetActiveWindow(), other.hwnd()) << c.what;
        }
    }
    // The temporary dies at the end of this statement, so gone names a destroyed window and the
    // call with the default flags must fail.
    HWND gone = TestWindow(WS_POPUP).hwnd();
    EXPECT_FALSE(CentreWindowForClientSize(gone, 300, 170));
}

TEST(BringWindowToForeground, LeavesHiddenChildAndNullWindowsAlone)
{
    // A null window must simply return.
    BringWindowToForeground(nullptr, true);

    TestWindow hidden(WS_POPUP);
    BringWindowToForeground(hidden.hwnd(), true);
    EXPECT_FALSE(IsWindowVisible(hidden.hwnd()));
    EXPECT_NE(GetForegroundWindow(), hidden.hwnd());

    TestWindow parent(WS_POPUP | WS_VISIBLE);
    TestWindow child(WS_CHILD | WS_VISIBLE, parent.hwnd());
    TestWindow other(WS_POPUP | WS_VISIBLE);
    // Another window is put in front first; bringing a child forward is expected to leave that
    // window in the foreground.
    SetForegroundWindow(other.hwnd());
    BringWindowToForeground(child.hwnd(), true);
    EXPECT_EQ(GetForegroundWindow(), other.hwnd());
}

TEST(BringWindowToForeground, RestoresAMinimisedWindowAndRaisesIt)
{
    TestWindow window(WS_POPUP | WS_VISIBLE);
    TestWindow other(WS_POPUP | WS_VISIBLE);
    ShowWindow(window.hwnd(), SW_MINIMIZE);
    SetForegroundWindow(other.hwnd());
    // Waits up to 5000 ms until the system reports the other window in front, so the call below
    // starts from a known state with the target still minimised.
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.hwnd(); }, 5000, "the other window in front"));
    BringWindowToForeground(window.hwnd(), false);
    EXPECT_FALSE(IsIconic(window.hwnd()));
    EXPECT_EQ(GetForegroundWindow(), window.hwnd());
}
