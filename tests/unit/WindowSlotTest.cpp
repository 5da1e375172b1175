#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ProgramWindow.h"
#include "common/WindowSlot.h"
#include "support/MessageBoxWatcher.h"
#include "support/PumpUntil.h"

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
            NoteItself();
            return alive_;
        }
        return CallOriginalWindowProc(message, wParam, lParam);
    }
    // A listener's handler of an SDK event; its code goes on after it as a
    // click's does.
    void HearEvent()
    {
        if (onHandler)
            onHandler();
        NoteItself();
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
    // Where the handlers above write what they find of their own window as
    // they go on: its class (a virtual call) and whether it has a native window.
    std::vector<std::wstring>* seenAfterHandler = nullptr;

private:
    void NoteItself()
    {
        if (seenAfterHandler)
            seenAfterHandler->push_back(std::wstring(WindowClassName()) + (m_hWnd ? L" with" : L" without") +
                                        L" its native window");
    }

    int& alive_;
    int& ended_;
};

// An SDK event: delivered later by whichever message loop runs on the thread,
// through no window of the toolkit's (a thread timer here, the SDK's hidden
// window there).
class SdkEvents {
public:
    ~SdkEvents() { pending_ = nullptr; }
    void Post(std::function<void()> event)
    {
        pending_ = std::move(event);
        SetTimer(nullptr, 0, 0, Deliver);
    }
    bool Delivered() const { return !pending_; }

private:
    static void CALLBACK Deliver(HWND, UINT, UINT_PTR timer, DWORD)
    {
        KillTimer(nullptr, timer);
        const std::function<void()> event = std::move(pending_);
        pending_ = nullptr;
        if (event)
            event();
    }
    // The timer's callback has no place for it: one event at a time, on the test's thread.
    inline static std::function<void()> pending_;
};

// A program window built in code that writes down its end, where a window
// gives back what it holds of the SDK.
class EndingWindow : public CWindowBase {
public:
    EndingWindow(std::wstring name, std::vector<std::wstring>& log)
        : CWindowBase({0, 0}, {.ownFrame = false}), name_(std::move(name)), log_(log)
    {
    }

    const wchar_t* WindowClassName() const override { return L"TalveroWindowSlotOrderTest"; }
    UILanguage Language() const override { return UILanguage_English; }
    void HandleNotification(DuiLib::UiNotification&) override {}

private:
    void OnWindowEnd() override { log_.push_back(name_ + L" ends"); }

    std::wstring name_;
    std::vector<std::wstring>& log_;
};

struct WindowSlotTest : ::testing::Test {
    std::unique_ptr<CountedWindow> Make()
    {
        auto window = std::make_unique<CountedWindow>(alive, ended);
        EXPECT_NE(window->CreateNativeWindow(nullptr, L"slot", WS_POPUP, 0, 0, 0, 50, 50), nullptr);
        return window;
    }
    // The maker a slot is given: a window with its native window.
    auto Made()
    {
        return [this] { return Make(); };
    }

    int alive = 0;
    int ended = 0;
};

}  // namespace

TEST_F(WindowSlotTest, AReplacedIdleWindowGoesAtOnceWithItsNativeWindow)
{
    {
        WindowSlot<CountedWindow> slot;
        const HWND first = slot.Replace(Made())->GetHWND();
        CountedWindow* second = slot.Replace(Made());
        EXPECT_FALSE(IsWindow(first));
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(slot.Get(), second);
        EXPECT_TRUE(IsWindow(second->GetHWND()));
        slot.Drop();
        EXPECT_FALSE(slot);
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(ended, 2);
        slot.Replace(Made());
    }
    EXPECT_EQ(alive, 0) << "the slot frees the window it holds";
    EXPECT_EQ(ended, 3) << "each window's end is told once";
}

TEST_F(WindowSlotTest, AWindowReplacedFromItsOwnClickLivesUntilTheClickIsHandled)
{
    WindowSlot<CountedWindow> slot;
    CountedWindow* first = slot.Replace(Made());
    const HWND hwnd = first->GetHWND();
    bool nativeGoneInHandler = false;
    first->onHandler = [&] {
        slot.Replace(Made());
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

// A window's own code goes on after its drop until its handler returns,
// whichever way the drop comes inside the handler: from the click itself,
// from an SDK event that a box of the click lets in while it is up, or from
// the SDK event that the window hears. The window finds its native window
// gone and its members as they were, so it needs no token of its own life
// over a call, a box or an event of its handler; the object is freed as the
// outermost handler returns.
TEST_F(WindowSlotTest, AWindowDroppedInsideItsOwnHandlerKeepsItsMembersUntilTheHandlerReturns)
{
    SdkEvents sdk;
    talvero::test::MessageBoxWatcher boxes(IDOK);
    const struct {
        const char* how;
        // Runs the window's handler, in which drop() drops the window.
        std::function<void(CountedWindow&, const std::function<void()>& drop)> handle;
    } roads[] = {
        {"its own click",
         [](CountedWindow& window, const std::function<void()>& drop) {
             window.onHandler = drop;
             SendMessageW(window.GetHWND(), WM_LBUTTONUP, 0, 0);
         }},
        {"an SDK event that a box of its click lets in",
         [&](CountedWindow& window, const std::function<void()>& drop) {
             window.onHandler = [&] {
                 sdk.Post(drop);
                 boxes.HoldAnswersUntil([&] { return sdk.Delivered(); });
                 MessageBoxW(nullptr, L"box", L"slot", MB_OK);
                 boxes.HoldAnswersUntil(nullptr);
             };
             SendMessageW(window.GetHWND(), WM_LBUTTONUP, 0, 0);
         }},
        {"the SDK event it hears",
         [&](CountedWindow& window, const std::function<void()>& drop) {
             window.onHandler = drop;
             sdk.Post([&window] { window.HearEvent(); });
             talvero::test::PumpUntil([&] { return sdk.Delivered(); }, 5000, "the SDK's event");
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.how);
        alive = ended = 0;
        std::vector<std::wstring> seen;
        WindowSlot<CountedWindow> slot;
        CountedWindow* window = slot.Replace(Made());
        window->seenAfterHandler = &seen;
        const HWND hwnd = window->GetHWND();
        int aliveAfterDrop = -1;
        road.handle(*window, [&] {
            slot.Drop();
            aliveAfterDrop = alive;
        });
        EXPECT_EQ(aliveAfterDrop, 1) << "kept while its handler runs";
        EXPECT_EQ(seen, (std::vector<std::wstring>{L"TalveroWindowSlotTest without its native window"}));
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_FALSE(slot);
        EXPECT_EQ(alive, 0) << "freed once its handler returned";
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(WindowSlotTest, AWindowDroppedDuringItsModalLoopGoesAsTheLoopReturns)
{
    WindowSlot<CountedWindow> slot;
    CountedWindow* running = slot.Replace(Made());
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
    CountedWindow* closing = slot.Replace(Made());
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
    owner.Replace(Made());
    auto other = Make();
    int aliveInHandler = -1;
    other->onHandler = [&] {
        owner.Drop();
        aliveInHandler = alive;
    };
    SendMessageW(other->GetHWND(), kRunHandler, 0, 0);
    EXPECT_EQ(aliveInHandler, 2);
    EXPECT_EQ(alive, 1);

    owner.Replace(Made());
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
    auto withoutNative = [this] { return std::make_unique<CountedWindow>(alive, ended); };
    CountedWindow* opened = slot.Open(withoutNative, nullptr, L"slot", WS_POPUP, 0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(slot.Get(), opened);
    EXPECT_TRUE(IsWindow(opened->GetHWND()));

    // A window whose WM_CREATE fails, and no window at all: nothing is held,
    // the one before is gone as Replace lets it go, and the failed one is freed.
    auto failing = [this] {
        auto window = std::make_unique<CountedWindow>(alive, ended);
        window->failCreate = true;
        return window;
    };
    EXPECT_EQ(slot.Open(failing, nullptr, L"slot", WS_POPUP, 0), nullptr);
    EXPECT_FALSE(slot);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(slot.Open([] { return std::unique_ptr<CountedWindow>(); }, nullptr, L"slot", WS_POPUP, 0), nullptr);
    EXPECT_FALSE(slot);
}

// The check before a held window is shown, filled or placed: held, and its
// native window there.
TEST_F(WindowSlotTest, IsOpenWhileAHeldWindowHasItsNativeWindow)
{
    WindowSlot<CountedWindow> slot;
    EXPECT_FALSE(slot.IsOpen()) << "nothing held";
    slot.Replace([this] { return std::make_unique<CountedWindow>(alive, ended); });
    EXPECT_FALSE(slot.IsOpen()) << "its native window not made yet";
    ASSERT_NE(slot->CreateNativeWindow(nullptr, L"slot", WS_POPUP, 0), nullptr);
    EXPECT_TRUE(slot.IsOpen());
    DestroyWindow(slot->GetHWND());
    EXPECT_TRUE(slot);
    EXPECT_FALSE(slot.IsOpen()) << "its native window ended by itself, the window still held";
    slot.Replace(Made());
    EXPECT_TRUE(slot.IsOpen());
    slot.Drop();
    EXPECT_FALSE(slot.IsOpen()) << "dropped";
}

// A window takes what it needs of the SDK as it is made (an SDK object's one
// event handler), and the one before gives its own back as it ends: so the
// one before ends first, whichever way the next comes, also while a handler
// runs and its object stays for a while.
TEST_F(WindowSlotTest, TheWindowBeforeEndsBeforeTheNextIsMade)
{
    std::vector<std::wstring> log;
    auto maker = [&](const std::wstring& name) {
        return [&log, name] {
            log.push_back(L"made " + name);
            return std::make_unique<EndingWindow>(name, log);
        };
    };
    using Slot = WindowSlot<EndingWindow>;
    const struct {
        const char* how;
        std::function<EndingWindow*(Slot&)> next;
    } roads[] = {
        {"Replace", [&](Slot& slot) { return slot.Replace(maker(L"next")); }},
        {"Hold", [&](Slot& slot) { return slot.Hold(maker(L"next")); }},
        {"Open", [&](Slot& slot) { return slot.Open(maker(L"next"), nullptr, L"slot", WS_POPUP, 0); }},
        {"OpenHeld", [&](Slot& slot) { return slot.OpenHeld(maker(L"next"), nullptr, L"slot", WS_POPUP, 0); }},
    };
    for (const bool inHandler : {false, true}) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(road.how) + (inHandler ? ", inside a handler" : ""));
            Slot slot;
            ASSERT_NE(slot.OpenHeld(maker(L"before"), nullptr, L"slot", WS_POPUP, 0), nullptr);
            log.clear();
            {
                std::unique_ptr<DuiLib::HandlerScope> handler;
                if (inHandler)
                    handler = std::make_unique<DuiLib::HandlerScope>();
                ASSERT_NE(road.next(slot), nullptr);
            }
            EXPECT_EQ(log, (std::vector<std::wstring>{L"before ends", L"made next"}));
            EXPECT_EQ(slot->Language(), UILanguage_English);
        }
    }
}

// Only the made window knows its own language, so a title in it is asked of
// the window, once the one before has ended.
TEST_F(WindowSlotTest, ANativeArgumentThatIsAFunctionOfTheWindowIsAskedOfTheMadeWindow)
{
    std::vector<std::wstring> log;
    WindowSlot<EndingWindow> slot;
    auto make = [&] {
        log.push_back(L"made");
        return std::make_unique<EndingWindow>(L"window", log);
    };
    slot.Open(make, nullptr, L"slot", WS_POPUP, 0);
    log.clear();
    const EndingWindow* seen = nullptr;
    EndingWindow* opened = slot.Open(
        make, nullptr,
        [&](const EndingWindow& made) {
            seen = &made;
            log.push_back(L"asked");
            return TitleInOwnLanguage{L"English title", L"中文标题"}(made);
        },
        WS_POPUP, 0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(seen, opened);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"window ends", L"made", L"asked"}));
    wchar_t title[32] = {};
    GetWindowTextW(opened->GetHWND(), title, 32);
    EXPECT_STREQ(title, L"English title");
}
