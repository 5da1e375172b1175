// Where the layouts put their children.

#include <gtest/gtest.h>

#include <memory>

#include "TestWindow.h"

using namespace DuiLib;
using toolkit_test::TestWindow;

namespace {

// One control's expected placement: the name it is found by and its rectangle as left, top, right,
// bottom.
struct Placed {
    const wchar_t* name;
    RECT rc;
};

// One scenario: a label printed with any failure, the root control's XML, and the placements
// checked. Controls not listed, such as unnamed spacers, are not checked.
struct LayoutCase {
    const char* what;
    const char* body;  // the root control, inside <Window size="200,300">
    std::vector<Placed> expected;
};

// Puts the root control inside a Window of the given width,height. The default 200x300 is the area
// every case below is measured against.
std::string WindowXml(const char* body, const char* size = "200,300")
{
    return std::string("<Window size=\"") + size + "\">" + body + "</Window>";
}

// Rectangles are compared as text so that a failing EXPECT_EQ prints all four edges, for example
// {0,50,200,175}.
std::string Show(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + "}";
}

}  // namespace

TEST(Layout, ContainersPlaceTheirChildren)
{
    // Worked numbers. Vertical: a takes 50, and b and c split the remaining 250, so 125 each.
    // Inset 10 and padding 5 put a at 15..185; then childpadding 5 starts b at 55. Spacers split
    // 300-100-40=160, so the logo starts at 80, with its left padding carrying it past the
    // parent's width. Horizontal: b and c would get 75 each, but c's minimum 100 leaves b 50.
    // Centring 100 of width starts at (200-100)/2=50, and a's 20 high sits at 140..160. Nested:
    // close's right padding 6 ends it at 194.
    const LayoutCase cases[] = {
        {"vertical: fixed heights first, the rest shared",
         "<VerticalLayout><Control name='a' height='50'/><Control name='b'/><Control name='c'/></VerticalLayout>",
         {{L"a", {0, 0, 200, 50}}, {L"b", {0, 50, 200, 175}}, {L"c", {0, 175, 200, 300}}}},
        {"vertical: inset, child padding, outer padding and fixed width",
         "<VerticalLayout inset='10,10,10,10' childpadding='5'><Control name='a' height='40' padding='5,0,5,0'/>"
         "<Control name='b' height='40' width='60'/></VerticalLayout>",
         {{L"a", {15, 10, 185, 50}}, {L"b", {10, 55, 70, 95}}}},
        {"vertical: a hidden child takes no space",
         "<VerticalLayout><Control name='a' height='50' visible='false'/><Control name='b' height='50'/></VerticalLayout>",
         {{L"b", {0, 0, 200, 50}}}},
        {"vertical: a logo between two spacers, 247 from the left",
         "<VerticalLayout><Control/><Control name='logo' width='100' height='100' padding='247,0,0,0'/>"
         "<Label name='title' height='40'/><Control/></VerticalLayout>",
         {{L"logo", {247, 80, 347, 180}}, {L"title", {0, 180, 200, 220}}}},
        {"horizontal: a flexible child keeps its minimum width",
         "<HorizontalLayout><Control name='a' width='50'/><Control name='b'/><Control name='c' minwidth='100'/></HorizontalLayout>",
         {{L"a", {0, 0, 50, 300}}, {L"b", {50, 0, 100, 300}}, {L"c", {100, 0, 200, 300}}}},
        {"horizontal: a flexible child stops at its maximum width",
         "<HorizontalLayout><Control name='a' maxwidth='30'/><Control name='b'/></HorizontalLayout>",
         {{L"a", {0, 0, 30, 300}}, {L"b", {30, 0, 200, 300}}}},
        {"horizontal: children centred both ways",
         "<HorizontalLayout childalign='center' childvalign='vcenter'><Control name='a' width='40' height='20'/>"
         "<Control name='b' width='60' height='40'/></HorizontalLayout>",
         {{L"a", {50, 140, 90, 160}}, {L"b", {90, 130, 150, 170}}}},
        {"horizontal: child padding and fixed heights",
         "<HorizontalLayout childpadding='10' inset='5,5,5,5'><Control name='a' width='20' height='20'/>"
         "<Control name='b' width='20'/></HorizontalLayout>",
         {{L"a", {5, 5, 25, 25}}, {L"b", {35, 5, 55, 295}}}},
        {"floating children sit at pos inside their parent",
         "<VerticalLayout inset='20,20,0,0'><Container name='box' height='100'>"
         "<Control name='f' float='true' pos='30,10,130,25'/><Control name='g' float='true' pos='5,50,0,0' width='10' height='10'/>"
         "</Container></VerticalLayout>",
         {{L"box", {20, 20, 200, 120}}, {L"f", {50, 30, 150, 45}}, {L"g", {25, 70, 35, 80}}}},
        {"a plain container puts every child over its inner rectangle",
         "<Container inset='2,2,2,2'><Control name='a' width='50' height='20'/><Control name='b'/></Container>",
         {{L"a", {2, 2, 52, 22}}, {L"b", {2, 2, 198, 298}}}},
        {"a tab layout shows the selected child over the whole area",
         "<TabLayout selectedid='1'><Control name='p0'/><Control name='p1'/></TabLayout>",
         {{L"p1", {0, 0, 200, 300}}}},
        {"nested layouts",
         "<VerticalLayout><HorizontalLayout name='bar' height='32'><Control/><Button name='close' width='20' height='20' "
         "padding='0,6,6,0'/></HorizontalLayout><Control name='body'/></VerticalLayout>",
         {{L"bar", {0, 0, 200, 32}}, {L"close", {174, 6, 194, 26}}, {L"body", {0, 32, 200, 300}}}},
    };
    // Each case builds its own window, so cases share no state. The ASSERTs stop the whole test at
    // the first window that fails to load or name that is not found.
    for (const LayoutCase& c : cases) {
        TestWindow window(WindowXml(c.body));
        ASSERT_NE(window.Create(), nullptr) << c.what;
        for (const Placed& p : c.expected) {
            CControlUI* control = window.Find(p.name);
            ASSERT_NE(control, nullptr) << c.what;
            // Nothing here forces a paint, so this relies on Create having laid the tree out
            // already.
            EXPECT_EQ(Show(control->GetPos()), Show(p.rc))
                << c.what << ": " << testing::PrintToString(std::wstring(p.name));
        }
    }
}

TEST(Layout, TabLayoutSelectsByIndex)
{
    TestWindow window(WindowXml("<TabLayout name='tabs' selectedid='1'><Control name='p0'/><Control name='p1'/>"
                                "<Control name='p2'/></TabLayout>"));
    ASSERT_NE(window.Create(), nullptr);
    auto* tabs = window.manager.FindControlOf<CTabLayoutUI>(L"tabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    // selectedid is a zero-based index, and only the selected page is visible.
    EXPECT_FALSE(window.Find(L"p0")->IsVisible());
    EXPECT_TRUE(window.Find(L"p1")->IsVisible());
    EXPECT_TRUE(tabs->SelectItem(2));
    EXPECT_FALSE(window.Find(L"p1")->IsVisible());
    EXPECT_TRUE(window.Find(L"p2")->IsVisible());
    // Index 3 is past the last of three pages, so SelectItem returns false and the selection stays
    // at 2.
    EXPECT_FALSE(tabs->SelectItem(3));
    EXPECT_EQ(tabs->GetCurSel(), 2);
}

TEST(Layout, ChangesAreLaidOutAtTheNextPaint)
{
    TestWindow window(WindowXml("<VerticalLayout><Control name='a' height='50'/><Control name='b'/></VerticalLayout>"));
    ASSERT_NE(window.Create(), nullptr);
    CControlUI* a = window.Find(L"a");
    CControlUI* b = window.Find(L"b");
    // The change alone does not move b. UpdateWindow forces the pending paint, which is when the
    // tree is laid out again, moving b down to start at 100.
    a->SetFixedHeight(100);
    UpdateWindow(window.GetHWND());
    EXPECT_EQ(Show(b->GetPos()), Show(RECT{0, 100, 200, 300}));
    // A hidden control gives up its space, so b fills from the top.
    a->SetVisible(false);
    UpdateWindow(window.GetHWND());
    EXPECT_EQ(Show(b->GetPos()), Show(RECT{0, 0, 200, 300}));
    // The window's new size lays the tree out at once.
    SetWindowPos(window.GetHWND(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // No UpdateWindow here: the resize itself must have relaid the tree.
    EXPECT_EQ(Show(b->GetPos()), Show(RECT{0, 0, 300, 200}));
}

TEST(Layout, ResizeEventFiresWhenTheControlIsPlaced)
{
    TestWindow window(
        WindowXml("<HorizontalLayout><Control name='a' width='50'/><Control name='row'/></HorizontalLayout>"));
    ASSERT_NE(window.Create(), nullptr);
    CControlUI* row = window.Find(L"row");
    std::vector<int> widths;
    // The address of owner is only the key that Detach uses to find the handler again.
    int owner = 0;
    row->OnSize.Attach(&owner, [&](CControlUI& control) {
        widths.push_back(control.GetWidth());
        return false;
    });
    // a grows from 50 to 80, so row shrinks from 150 to 120 at the next paint. Attaching alone
    // records nothing.
    window.Find(L"a")->SetFixedWidth(80);
    UpdateWindow(window.GetHWND());
    // After Detach, the change to 20 (row would be 180) must not reach the handler, so widths ends
    // with one entry.
    row->OnSize.Detach(&owner);
    window.Find(L"a")->SetFixedWidth(20);
    UpdateWindow(window.GetHWND());
    EXPECT_EQ(widths, std::vector<int>{120});
}

TEST(Layout, VerticalScrollingShowsABarWhileTheContentIsTaller)
{
    TestWindow window(WindowXml("<VerticalLayout name='list' vscrollbar='true'><Control name='r0' height='40'/>"
                                "<Control height='40'/><Control height='40'/><Control height='40'/>"
                                "<Control name='r4' height='40'/></VerticalLayout>",
                                "200,100"));
    ASSERT_NE(window.Create(), nullptr);
    auto* list = window.manager.FindControlOf<CContainerUI>(L"list");
    ASSERT_NE(list, nullptr);
    CScrollBarUI* bar = list->GetVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    // Range is content height minus visible height: 5×40−100=100.
    EXPECT_EQ(list->GetScrollRange().cy, 100);
    const int thick = bar->GetThickness();
    // The bar's thickness is taken from the rows' right edge rather than drawn over them.
    EXPECT_EQ(Show(window.Find(L"r0")->GetPos()), Show(RECT{0, 0, 200 - thick, 40}));
    EXPECT_EQ(Show(bar->GetPos()), Show(RECT{200 - thick, 0, 200, 100}));

    // Scrolling by 30 moves every child up 30, so r0 goes from 0..40 to -30..10.
    list->SetScrollPos(SIZE{0, 30});
    EXPECT_EQ(Show(window.Find(L"r0")->GetPos()), Show(RECT{0, -30, 200 - thick, 10}));
    // Positions past the range are clamped to it. r4's top of 160 minus 100 puts its bottom
    // exactly at the visible edge, 100.
    list->SetScrollPos(SIZE{0, 1000});
    EXPECT_EQ(list->GetScrollPos().cy, 100);
    EXPECT_EQ(window.Find(L"r4")->GetPos().bottom, 100);

    // The wheel over a row scrolls its container.
    const POINT inside{20, 50};
    // WM_MOUSEWHEEL carries screen coordinates, so the client point is converted first.
    POINT screen = inside;
    ClientToScreen(window.GetHWND(), &screen);
    // One notch of positive delta scrolls back toward the top, so the position drops below 100.
    SendMessageW(window.GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_LT(list->GetScrollPos().cy, 100);

    // Content that fits needs no bar.
    list->RemoveAt(4);
    list->RemoveAt(3);
    list->RemoveAt(2);
    UpdateWindow(window.GetHWND());
    EXPECT_EQ(list->GetScrollRange().cy, 0);
    EXPECT_EQ(Show(window.Find(L"r0")->GetPos()), Show(RECT{0, 0, 200, 40}));
}
