// The window class: binding, registration, deletion while the window lives,
// modal loops, sizes and icons.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "TestWindow.h"

using namespace DuiLib;

namespace {

// Stands in for a real toolkit window. It takes its class name, class style and superclassed
// system class from the constructor, and it records every message it gets, in order, so the tests
// can check what the base class does around creation, closing, modal loops and destruction.
class ProbeWindow : public CWindowWnd {
public:
    // The three pointers are stored, not copied, so they must live as long as the object. String
    // literals do. A null super registers a class of the toolkit's own, and a name such as L"EDIT"
    // makes the window a superclass of that class.
    explicit ProbeWindow(const wchar_t* className = L"DuiLibProbe", UINT classStyle = CS_DBLCLKS,
                         const wchar_t* super = nullptr)
        : m_class(className), m_style(classStyle), m_super(super)
    {
    }

    const wchar_t* WindowClassName() const override { return m_class; }
    const wchar_t* SuperclassedClassName() const override { return m_super; }
    UINT WindowClassStyle() const override { return m_style; }

    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before any handling, so messages that are handled here still appear in the
        // list.
        messages.push_back(message);
        // The handle is read during WM_CREATE, which shows whether the object is bound to its
        // window before CreateNativeWindow returns.
        if (message == WM_CREATE)
            hwndAtCreate = GetHWND();
        // Hiding and returning 0 keeps WM_CLOSE from its default handling, which would destroy the
        // window.
        if (message == WM_CLOSE && hideOnClose) {
            ShowWindow(GetHWND(), SW_HIDE);
            return 0;
        }
        // Only the sixteen codes WM_APP to WM_APP+15 go to onPosted, as an offset. For example,
        // WM_APP+1 calls onPosted(1). Without onPosted they fall through to the original
        // procedure.
        if (message >= WM_APP && message < WM_APP + 16 && onPosted) {
            onPosted(message - WM_APP);
            return 0;
        }
        return CallOriginalWindowProc(message, wParam, lParam);
    }

    // Stores the handle the base class reports. The tests also expect GetHWND to be null by then.
    void AfterWindowDestroyed(HWND hwnd) override { destroyed = hwnd; }

    HWND Create(HWND owner = nullptr, DWORD style = WS_POPUP | WS_VISIBLE)
    {
        // A fixed 200 by 100 window at (100, 100), unlike TestWindow, whose size comes from its
        // layout.
        return CreateNativeWindow(owner, L"probe", style, 0, 100, 100, 200, 100);
    }

    std::vector<UINT> messages;
    HWND hwndAtCreate = nullptr;
    HWND destroyed = nullptr;
    bool hideOnClose = false;
    std::function<void(UINT)> onPosted;

private:
    const wchar_t* m_class;
    UINT m_style;
    const wchar_t* m_super;
};

// Returns messages.size() when the message is absent. Comparing an index with the size with
// EXPECT_LT therefore asserts the message arrived. With WM_NCCREATE at 0 and WM_CREATE at 2, the
// order check passes as 0 < 2.
size_t IndexOf(const std::vector<UINT>& messages, UINT message)
{
    for (size_t i = 0; i < messages.size(); ++i) {
        if (messages[i] == message)
            return i;
    }
    return messages.size();
}

}  // namespace

TEST(Window, ObjectIsBoundBeforeCreateAndToldAfterDestroy)
{
    ProbeWindow window;
    // The window is created at the system's default position and size.
    HWND hwnd = window.CreateNativeWindow(nullptr, L"probe", 0x96C80000, WS_EX_WINDOWEDGE, CW_USEDEFAULT, CW_USEDEFAULT,
                                          CW_USEDEFAULT, CW_USEDEFAULT);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(window.GetHWND(), hwnd);
    EXPECT_EQ(window.hwndAtCreate, hwnd);
    // WM_NCCREATE must reach the object before WM_CREATE. The next check only asks that WM_CREATE
    // was seen at all.
    EXPECT_LT(IndexOf(window.messages, WM_NCCREATE), IndexOf(window.messages, WM_CREATE));
    EXPECT_LT(IndexOf(window.messages, WM_CREATE), window.messages.size());
    // WM_CLOSE's default handling destroys the window; the object is told and stays.
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(window.destroyed, hwnd);
    EXPECT_EQ(window.GetHWND(), nullptr);
    // WM_NCDESTROY is the last message the object sees.
    EXPECT_EQ(window.messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(Window, FirstRegistrationOfAClassNameWins)
{
    ProbeWindow first(L"DuiLibShared", CS_DBLCLKS);
    // Same class name as first but with more class styles. The check below expects the second
    // window to carry only the first object's CS_DBLCLKS, so registering an existing name keeps
    // the earlier class.
    ProbeWindow second(L"DuiLibShared", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS);
    ASSERT_NE(first.Create(), nullptr);
    ASSERT_NE(second.Create(), nullptr);
    EXPECT_EQ(GetClassLongPtrW(second.GetHWND(), GCL_STYLE), static_cast<LONG_PTR>(CS_DBLCLKS));
    DestroyWindow(first.GetHWND());
    DestroyWindow(second.GetHWND());
}

TEST(Window, SuperclassedWindowsUseTheSystemClassProcedure)
{
    // Class style 0 with EDIT as the superclassed class. Setting the text and a positive
    // EM_GETLIMITTEXT only work if unhandled messages reach the system edit procedure through
    // CallOriginalWindowProc.
    ProbeWindow edit(L"DuiLibEdit", 0, L"EDIT");
    HWND hwnd = edit.Create(nullptr, WS_POPUP | WS_BORDER);
    ASSERT_NE(hwnd, nullptr);
    SetWindowTextW(hwnd, L"typed");
    EXPECT_GT(SendMessageW(hwnd, EM_GETLIMITTEXT, 0, 0), 0);
    wchar_t text[16] = L"";
    GetWindowTextW(hwnd, text, 16);
    EXPECT_STREQ(text, L"typed");
    DestroyWindow(hwnd);
}

TEST(Window, DeletingTheObjectDetachesItsLivingWindow)
{
    // Runs once with a toolkit class and once with an EDIT superclass.
    for (const wchar_t* super : {static_cast<const wchar_t*>(nullptr), L"EDIT"}) {
        // The object's memory is wiped after its destructor, so a message that
        // still reached it would crash here.
        alignas(ProbeWindow) unsigned char storage[sizeof(ProbeWindow)];
        // Placement new into local storage, so the object's memory can be overwritten after its
        // destructor while the window still exists.
        auto* window = new (storage) ProbeWindow(super ? L"DuiLibEdit" : L"DuiLibProbe", 0, super);
        HWND hwnd = window->Create(nullptr, WS_POPUP | WS_VISIBLE | WS_BORDER);
        ASSERT_NE(hwnd, nullptr);
        window->~ProbeWindow();
        std::memset(storage, 0xCD, sizeof(storage));

        // The destructor leaves the window alive. Messages, text changes and a repaint must then
        // be handled without the object.
        EXPECT_TRUE(IsWindow(hwnd));
        SendMessageW(hwnd, WM_APP, 0, 0);
        SetWindowTextW(hwnd, L"after");
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        wchar_t text[16] = L"";
        GetWindowTextW(hwnd, text, 16);
        EXPECT_STREQ(text, L"after");
        if (super) {
            EXPECT_GT(SendMessageW(hwnd, EM_GETLIMITTEXT, 0, 0), 0);  // the edit still works
        }
        // DestroyWindow succeeds here, which shows the handle was still valid after the object
        // went.
        EXPECT_TRUE(DestroyWindow(hwnd));
        EXPECT_FALSE(IsWindow(hwnd));
    }
}

TEST(Window, NestedModalLoopsEndOnQuitAndPassItOn)
{
    // The outer loop's posted message opens the inner modal window. The inner one's message calls
    // PostQuitMessage(7). The quit ends the inner loop first and then the outer one, as the
    // expected order of events shows.
    ProbeWindow owner;
    ProbeWindow outer;
    ProbeWindow inner;
    ASSERT_NE(owner.Create(), nullptr);
    std::vector<std::string> events;
    bool disabledInside = false;
    outer.onPosted = [&](UINT) {
        // Created without WS_VISIBLE. The check inside expects ShowWindowModal to show it.
        ASSERT_NE(inner.Create(outer.GetHWND(), WS_POPUP), nullptr);
        PostMessageW(inner.GetHWND(), WM_APP, 0, 0);
        events.push_back("inner runs");
        inner.ShowWindowModal();
        events.push_back("inner returned");
    };
    inner.onPosted = [&](UINT) {
        disabledInside =
            !IsWindowEnabled(owner.GetHWND()) && !IsWindowEnabled(outer.GetHWND()) && IsWindowVisible(inner.GetHWND());
        PostQuitMessage(7);
    };
    ASSERT_NE(outer.Create(owner.GetHWND(), WS_POPUP), nullptr);
    PostMessageW(outer.GetHWND(), WM_APP, 0, 0);
    outer.ShowWindowModal();
    events.push_back("outer returned");

    EXPECT_EQ(events, (std::vector<std::string>{"inner runs", "inner returned", "outer returned"}));
    EXPECT_TRUE(disabledInside);
    // Both loops give their owners back on the way out.
    EXPECT_TRUE(IsWindowEnabled(owner.GetHWND()));
    EXPECT_TRUE(IsWindowEnabled(outer.GetHWND()));
    EXPECT_TRUE(IsWindow(inner.GetHWND()));  // quitting ends the loops, not the windows
    MSG msg{};
    // WM_QUIT with code 7 is still queued after both loops return, and it is removed here.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    DestroyWindow(inner.GetHWND());
    DestroyWindow(outer.GetHWND());
    DestroyWindow(owner.GetHWND());
}

TEST(Window, ModalOwnerIsBackAtCloseEvenWhenTheWindowOnlyHides)
{
    ProbeWindow owner;
    ProbeWindow notice;
    // With hideOnClose, Close only hides the window, so the modal loop keeps running until the
    // window is destroyed.
    notice.hideOnClose = true;
    ASSERT_NE(owner.Create(), nullptr);
    ASSERT_NE(notice.Create(owner.GetHWND(), WS_POPUP), nullptr);
    bool disabledWhileShown = false;
    bool enabledAfterClose = false;
    bool hiddenAfterClose = false;
    notice.onPosted = [&](UINT which) {
        if (which == 0) {
            disabledWhileShown = !IsWindowEnabled(owner.GetHWND());
            // Close(42) both supplies ShowWindowModal's return value and re-enables the owner,
            // before the window is gone.
            notice.Close(42);
            // Runs the second step inside the same loop, after the close.
            PostMessageW(notice.GetHWND(), WM_APP + 1, 0, 0);
        } else {
            // The loop still runs while the window exists, hidden.
            enabledAfterClose = IsWindowEnabled(owner.GetHWND()) != FALSE;
            hiddenAfterClose = !IsWindowVisible(notice.GetHWND());
            DestroyWindow(notice.GetHWND());
        }
    };
    PostMessageW(notice.GetHWND(), WM_APP, 0, 0);
    // The value passed to Close is returned only after the window is destroyed.
    EXPECT_EQ(notice.ShowWindowModal(), 42u);
    EXPECT_TRUE(disabledWhileShown);
    EXPECT_TRUE(enabledAfterClose);
    EXPECT_TRUE(hiddenAfterClose);
    EXPECT_EQ(notice.GetHWND(), nullptr);
    DestroyWindow(owner.GetHWND());
}

TEST(Window, ModalWindowDestroyedWithoutCloseGivesTheOwnerBack)
{
    ProbeWindow owner;
    ProbeWindow modal;
    ASSERT_NE(owner.Create(), nullptr);
    ASSERT_NE(modal.Create(owner.GetHWND(), WS_POPUP), nullptr);
    // Ends the loop by destroying the window without a Close. ShowWindowModal then returns 0 and
    // the owner is enabled again.
    modal.onPosted = [&](UINT) { DestroyWindow(modal.GetHWND()); };
    PostMessageW(modal.GetHWND(), WM_APP, 0, 0);
    EXPECT_EQ(modal.ShowWindowModal(), 0u);
    EXPECT_TRUE(IsWindowEnabled(owner.GetHWND()));
    DestroyWindow(owner.GetHWND());
}

TEST(Window, ClientSizeKeepsThePositionWhateverTheFrame)
{
    // A bare pop-up, a full overlapped frame and a pop-up with a caption. The client area must
    // come out at 460 by 300 in each, with the window's top-left corner unchanged.
    for (DWORD style : {static_cast<DWORD>(WS_POPUP | WS_VISIBLE), static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_VISIBLE),
                        static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE)}) {
        ProbeWindow window;
        HWND hwnd = window.Create(nullptr, style);
        ASSERT_NE(hwnd, nullptr);
        RECT before{};
        GetWindowRect(hwnd, &before);
        window.ResizeClientArea(460, 300);
        RECT client{}, after{};
        GetClientRect(hwnd, &client);
        GetWindowRect(hwnd, &after);
        EXPECT_EQ(client.right, 460) << std::hex << style;
        EXPECT_EQ(client.bottom, 300) << std::hex << style;
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        DestroyWindow(hwnd);
    }
}

TEST(Window, AttachingTheRootGivesTheWindowTheLayoutSize)
{
    const char* layout = "<Window size=\"600,400\"><VerticalLayout/></Window>";
    for (DWORD style : {static_cast<DWORD>(WS_POPUP | WS_VISIBLE),
                        static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE)}) {
        toolkit_test::TestWindow window(layout);
        // TestWindow::Create passes a size of 0 by 0. The client size below can only come from the
        // layout's size attribute, applied when the root is attached.
        HWND hwnd = window.Create(nullptr, 30, 40, style);
        ASSERT_NE(hwnd, nullptr);
        RECT client{}, where{};
        GetClientRect(hwnd, &client);
        GetWindowRect(hwnd, &where);
        EXPECT_EQ(client.right, 600) << std::hex << style;
        EXPECT_EQ(client.bottom, 400) << std::hex << style;
        // The frame is added outside the client area, so the window keeps the position given to
        // Create.
        EXPECT_EQ(where.left, 30);
        EXPECT_EQ(where.top, 40);
        EXPECT_EQ(window.manager.GetRoot()->GetPos().right, 600);
    }
}

TEST(Window, ShowHideAndIcon)
{
    ProbeWindow window;
    HWND hwnd = window.Create(nullptr, WS_POPUP);
    ASSERT_NE(hwnd, nullptr);
    // The call is checked with both values of its second argument. Each must leave the window
    // visible.
    window.ShowOrHideWindow(true, false);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    window.ShowOrHideWindow(false);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    window.ShowOrHideWindow(true, true);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // Both the big and the small icon must be set from the one resource.
    window.SetWindowIconFromResource(123);
    EXPECT_NE(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), 0);
    DestroyWindow(hwnd);
}

namespace {

// A control that runs a step in the middle of its window's paint.
class PaintHookUI : public CControlUI {
public:
    // Paints the control as usual, then runs onPaint, so a test can act in the middle of its
    // window's paint.
    void DoPaint(HDC hdc, const RECT& rcPaint) override
    {
        CControlUI::DoPaint(hdc, rcPaint);
        if (onPaint)
            onPaint();
    }
    std::function<void()> onPaint;
};

// A 32-bit bitmap that a window prints its client area into.
class Canvas {
public:
    // A memory DC with a DIB section selected into it. m_bits points straight at the pixels, one
    // DWORD each.
    Canvas(int width, int height) : m_width(width), m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~Canvas()
    {
        // The original bitmap is selected back first, because GDI does not delete a bitmap still
        // selected into a DC.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // WM_PRINTCLIENT asks the window to paint its client area into the canvas's DC.
    void Print(HWND hwnd) { SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), PRF_CLIENT); }
    // 0xRRGGBB
    DWORD At(int x, int y) const
    {
        // Flushes pending GDI drawing so the bits hold what was printed.
        GdiFlush();
        // Rows are top-down, so the index is y * width + x. For (95, 55) on the 100-wide canvas
        // that is 5595. The mask drops the top byte.
        return m_bits[y * m_width + x] & 0xFFFFFF;
    }

private:
    int m_width;
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

}  // namespace

TEST(Window, AWindowPaintedDuringAnotherOnesPaintLeavesItsPixelsAlone)
{
    toolkit_test::TestWindow outer(
        R"(<Window size="100,60"><VerticalLayout name="root" bkcolor="#FFFF0000"/></Window>)");
    toolkit_test::TestWindow inner(R"(<Window size="80,40"><VerticalLayout bkcolor="#FF00FF00"/></Window>)");
    HWND outerHwnd = outer.Create(nullptr, 60, 60);
    HWND innerHwnd = inner.Create(nullptr, 300, 60);
    ASSERT_NE(outerHwnd, nullptr);
    ASSERT_NE(innerHwnd, nullptr);
    // Add returns the new control as PaintHookUI, so its onPaint can be set.
    auto* hook = outer.manager.FindControlOf<CContainerUI>(L"root")->Add(std::make_unique<PaintHookUI>());
    ASSERT_NE(hook, nullptr);
    Canvas outerPixels(100, 60), innerPixels(80, 40);
    int nested = 0;
    hook->onPaint = [&] {
        ++nested;
        // Prints the inner window while the outer one is still painting.
        innerPixels.Print(innerHwnd);
    };
    // Twice: the buffers in use the first time are free again for the second.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        outerPixels.Print(outerHwnd);
        // One nested print per outer print.
        EXPECT_EQ(nested, round + 1);
        // Opposite corners of each canvas must keep their own window's colour.
        EXPECT_EQ(outerPixels.At(10, 10), 0xFF0000u);
        EXPECT_EQ(outerPixels.At(95, 55), 0xFF0000u);
        EXPECT_EQ(innerPixels.At(10, 10), 0x00FF00u);
        EXPECT_EQ(innerPixels.At(75, 35), 0x00FF00u);
    }
}
