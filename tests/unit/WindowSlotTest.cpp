#include <windows.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "common/WindowSlot.h"

namespace {

constexpr UINT kRunHandler = WM_APP + 1;

// A window that counts its living objects and its ends, and runs what the
// test gives it from its own handler of a click or of kRunHandler.
class CountedWindow : public DuiLib::CWindowWnd {
public:
    CountedWindow(int& alive, int& ended) : alive_(alive), ended_(ended) { ++alive_; }
    ~CountedWindow() override { --alive_; }

    const wchar_t* WindowClassName() const override { return L"TalveroWindowSlotTest"; }
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CREATE && failCreate)
            return -1;
        if ((message == WM_LBUTTONUP || message == kRunHandler) && onHandler) {
            onHandler();
            // Still reachable here: the object outlives its own handler.
            return alive_;
        }
        return CallOriginalWindowProc(message, wParam, lParam);
    }
    void AfterWindowDestroyed(HWND) override
    {
        ++ended_;
        if (onEnded)
            onEnded();
    }

    std::function<void()> onHandler;
    std::function<void()> onEnded;
    bool failCreate = false;

private:
    int& alive_;
    int& ended_;
};

struct WindowSlotTest : ::testing::Test {
    std::unique_ptr<CountedWindow> Make()
    {
        auto window = std::make_unique<CountedWindow>(alive, ended);
        EXPECT_NE(window->CreateNativeWindow(nullptr, L"slot", WS_POPUP, 0, 0, 0, 50, 50), nullptr);
        return window;
    }

    int alive = 0;
    int ended = 0;
};

}  // namespace

TEST_F(WindowSlotTest, AReplacedIdleWindowGoesAtOnceWithItsNativeWindow)
{
    {
        WindowSlot<CountedWindow> slot;
        const HWND first = slot.Replace(Make())->GetHWND();
        CountedWindow* second = slot.Replace(Make());
        EXPECT_FALSE(IsWindow(first));
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(slot.Get(), second);
        EXPECT_TRUE(IsWindow(second->GetHWND()));
        slot.Drop();
        EXPECT_FALSE(slot);
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(ended, 2);
        slot.Replace(Make());
    }
    EXPECT_EQ(alive, 0) << "the slot frees the window it holds";
    EXPECT_EQ(ended, 3) << "each window's end is told once";
}

TEST_F(WindowSlotTest, AWindowReplacedFromItsOwnClickLivesUntilTheClickIsHandled)
{
    WindowSlot<CountedWindow> slot;
    CountedWindow* first = slot.Replace(Make());
    const HWND hwnd = first->GetHWND();
    bool nativeGoneInHandler = false;
    first->onHandler = [&] {
        slot.Replace(Make());
        nativeGoneInHandler = !IsWindow(hwnd);
        // A second handler of the same window further in: the outermost frees it.
        EXPECT_EQ(alive, 2);
    };
    const LRESULT seenAlive = SendMessageW(hwnd, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(nativeGoneInHandler);
    EXPECT_EQ(seenAlive, 2) << "the handler ran on with its object";
    EXPECT_EQ(alive, 1) << "freed once its handler returned";
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(IsWindow(slot->GetHWND()));
}

TEST_F(WindowSlotTest, AWindowDroppedDuringItsModalLoopGoesAsTheLoopReturns)
{
    WindowSlot<CountedWindow> slot;
    CountedWindow* running = slot.Replace(Make());
    int aliveWhenDropped = -1;
    running->onHandler = [&] {
        slot.Drop();
        aliveWhenDropped = alive;
    };
    PostMessageW(running->GetHWND(), kRunHandler, 0, 0);
    running->ShowWindowModal();
    EXPECT_EQ(aliveWhenDropped, 1) << "kept while its loop runs";
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(ended, 1);
}

TEST_F(WindowSlotTest, AWindowThatEndsByItselfIsFreedOnceWithoutASecondDestroy)
{
    WindowSlot<CountedWindow> slot;
    CountedWindow* closing = slot.Replace(Make());
    closing->onEnded = [&] { slot.Drop(); };
    const HWND hwnd = closing->GetHWND();
    DestroyWindow(hwnd);
    EXPECT_FALSE(slot);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(ended, 1);
}

TEST_F(WindowSlotTest, AWindowDroppedWhileAnyHandlerRunsGoesAsTheOutermostReturns)
{
    // The handler of another window (a pop-up of the dropped one, whose code
    // goes on in its owner's after the call), and a message loop's dispatch
    // of an SDK event, which no window of the toolkit handles.
    WindowSlot<CountedWindow> owner;
    owner.Replace(Make());
    auto other = Make();
    int aliveInHandler = -1;
    other->onHandler = [&] {
        owner.Drop();
        aliveInHandler = alive;
    };
    SendMessageW(other->GetHWND(), kRunHandler, 0, 0);
    EXPECT_EQ(aliveInHandler, 2);
    EXPECT_EQ(alive, 1);

    owner.Replace(Make());
    {
        const DuiLib::HandlerScope dispatching;
        owner.Drop();
        {
            const DuiLib::HandlerScope inner;
        }
        EXPECT_EQ(alive, 2) << "an inner scope frees nothing";
    }
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(ended, 2);
}

TEST_F(WindowSlotTest, OpenHoldsAWindowOnlyOnceItsNativeWindowExists)
{
    WindowSlot<CountedWindow> slot;
    CountedWindow* opened = slot.Open(std::make_unique<CountedWindow>(alive, ended), nullptr, L"slot", WS_POPUP, 0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(slot.Get(), opened);
    EXPECT_TRUE(IsWindow(opened->GetHWND()));

    // A window whose WM_CREATE fails, and no window at all: nothing is held,
    // the one before is gone as Replace lets it go, and the failed one is freed.
    auto failing = std::make_unique<CountedWindow>(alive, ended);
    failing->failCreate = true;
    EXPECT_EQ(slot.Open(std::move(failing), nullptr, L"slot", WS_POPUP, 0), nullptr);
    EXPECT_FALSE(slot);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(slot.Open(nullptr, nullptr, L"slot", WS_POPUP, 0), nullptr);
    EXPECT_FALSE(slot);
}
