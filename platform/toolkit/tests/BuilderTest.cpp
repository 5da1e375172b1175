// Building control trees from layouts, and finding controls in them.

#include <gtest/gtest.h>

#include <memory>

#include "TestWindow.h"

using namespace DuiLib;
using toolkit_test::TestWindow;

namespace {

// A row kind the toolkit does not know, made by the window's builder callback.
class RowUI : public CContainerUI {
public:
    // Reports the tag as its class name, so it can be told apart from the built-in containers.
    const wchar_t* GetClass() const override { return L"PUserItem"; }
};

// Records every tag it is asked about in asked. It makes a RowUI only for the exact,
// case-sensitive tag PUserItem and gives nullptr for any other tag.
class RowMaker : public IDialogBuilderCallback {
public:
    std::unique_ptr<CControlUI> CreateCustomControl(const wchar_t* tag) override
    {
        asked.emplace_back(tag);
        if (std::wstring_view(tag) != L"PUserItem")
            return nullptr;
        return std::make_unique<RowUI>();
    }
    std::vector<std::wstring> asked;
};

// Wraps a layout body in a 300×200 Window element, so a test can pass just the control tree.
std::string InWindow(const std::string& body)
{
    return "<Window size=\"300,200\">" + body + "</Window>";
}

}  // namespace

TEST(Builder, ClassNamesAreTheTagsAsLayoutsWriteThem)
{
    // Each built-in tag must make a control whose class is exactly that tag. Its GetInterface must
    // answer both for the tag and for the base kind Control.
    const wchar_t* tags[] = {L"Control",   L"Label",      L"Text",           L"Button",
                             L"Progress",  L"Container",  L"VerticalLayout", L"HorizontalLayout",
                             L"TabLayout", L"ChildLayout"};
    for (const wchar_t* tag : tags) {
        std::unique_ptr<CControlUI> control(CreateBuiltInControl(tag));
        ASSERT_NE(control, nullptr) << testing::PrintToString(std::wstring(tag));
        EXPECT_EQ(std::wstring(control->GetClass()), tag);
        EXPECT_EQ(control->GetInterface(tag), control.get());
        EXPECT_EQ(control->GetInterface(L"Control"), control.get());
    }
    // Lookup is exact: a lower-case tag, or the name with a UI suffix, makes no control.
    EXPECT_EQ(CreateBuiltInControl(L"button"), nullptr);
    EXPECT_EQ(CreateBuiltInControl(L"ButtonUI"), nullptr);

    // The kind check answers for the control's own kind and the kinds it is built on.
    CButtonUI button;
    CLabelUI label;
    CVerticalLayoutUI layout;
    EXPECT_EQ(button.GetInterface(L"Label"), &button);
    EXPECT_EQ(label.GetInterface(L"Button"), nullptr);
    // IContainer is answered by a layout but not by a label.
    EXPECT_EQ(layout.GetInterface(L"IContainer"), &layout);
    EXPECT_EQ(label.GetInterface(L"IContainer"), nullptr);
}

TEST(Builder, WindowElementSetsTheWindowUp)
{
    // Font, Default and the Window attributes are children or settings of Window and come before
    // the control tree.
    TestWindow window(
        "<Window size=\"600,400\" caption=\"0,0,0,32\" mininfo=\"300,200\" disabledfontcolor=\"#FF808080\">"
        "<Font id=\"4\" name=\"Segoe UI\" size=\"14\" bold=\"true\"/>"
        "<Font name=\"Segoe UI\" size=\"20\"/>"
        "<Default name=\"Button\" value=\"height=&quot;30&quot; width=&quot;100&quot; bkcolor=&quot;#FF179FF5&quot;\"/>"
        "<VerticalLayout><Button name=\"plain\"/><Button name=\"own\" width=\"60\"/><Label name=\"l\" font=\"4\"/>"
        "</VerticalLayout></Window>");
    // The control size of 600×400 must come out as the client area, and 10,10 as the outer
    // window's screen position.
    ASSERT_NE(window.Create(nullptr, 10, 10), nullptr);
    RECT rc{};
    GetClientRect(window.GetHWND(), &rc);
    EXPECT_EQ(rc.right, 600);
    EXPECT_EQ(rc.bottom, 400);
    RECT where{};
    GetWindowRect(window.GetHWND(), &where);
    EXPECT_EQ(where.left, 10);
    EXPECT_EQ(where.top, 10);

    WindowUiManager& pm = window.manager;
    EXPECT_EQ(pm.GetInitSize().cx, 600);
    EXPECT_EQ(pm.GetCaptionRect().bottom, 32);
    EXPECT_EQ(pm.GetMinInfo().cx, 300);
    // disabledfontcolor is kept as ARGB, so #FF808080 reads back as 0xFF808080.
    EXPECT_EQ(pm.GetDefaultDisabledColor(), 0xFF808080u);
    EXPECT_TRUE(pm.HasFont(4));
    EXPECT_TRUE(pm.HasFont(1));  // the second Font element, without an id, is font 1
    EXPECT_EQ(pm.GetFontMetrics(4).tmWeight, FW_BOLD);
    // Font 4 is bold and must be a different handle from what GetFont(-1) gives.
    EXPECT_NE(pm.GetFont(4), pm.GetFont(-1));

    // Default attributes come first; the element's own override them.
    auto* plain = pm.FindControlOf<CButtonUI>(L"plain");
    auto* own = pm.FindControlOf<CButtonUI>(L"own");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(own, nullptr);
    // plain takes its width, height and colour from the Default for Button. own sets width 60,
    // which wins over the default 100.
    EXPECT_EQ(plain->GetFixedWidth(), 100);
    EXPECT_EQ(plain->GetFixedHeight(), 30);
    EXPECT_EQ(plain->GetBkColor(), 0xFF179FF5u);
    EXPECT_EQ(own->GetFixedWidth(), 60);
    EXPECT_EQ(pm.FindControlOf<CLabelUI>(L"l")->GetFont(), 4);
}

TEST(Builder, BadInputGivesNoTreeAndNoCrash)
{
    // A manager without a window is enough to build with. Each bad input must return nullptr
    // rather than a partial tree.
    WindowUiManager pm;
    EXPECT_EQ(pm.BuildLayoutFromText(""), nullptr);
    EXPECT_EQ(pm.BuildLayoutFromText("not a layout"), nullptr);
    // The VerticalLayout here is never closed. The next line's Window holds only a Font and no
    // control, and it also gives nullptr.
    EXPECT_EQ(pm.BuildLayoutFromText("<Window><VerticalLayout></Window>"), nullptr);
    EXPECT_EQ(pm.BuildLayoutFromText("<Window size=\"1,1\"><Font name=\"x\"/></Window>"), nullptr);
    // 9999 names no layout resource, and attaching a null root returns false.
    EXPECT_EQ(pm.BuildLayoutFromResource(9999), nullptr);
    EXPECT_FALSE(pm.AttachRootControl(nullptr));

    // Unknown tags are skipped with their children; unknown attributes are ignored.
    std::unique_ptr<CControlUI> root(pm.BuildLayoutFromText(
        "<VerticalLayout><Bogus name=\"x\"><Label name=\"inner\"/></Bogus>"
        "<Label name=\"after\" frobnicate=\"7\" width=\"abc\" bkcolor=\"#zz\" pos=\"1\"/></VerticalLayout>"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(pm.FindControl(L"x"), nullptr);
    EXPECT_EQ(pm.FindControl(L"inner"), nullptr);
    ASSERT_NE(pm.FindControl(L"after"), nullptr);
    // "abc" does not parse as a width, so the fixed width stays 0. The other odd attributes do not
    // stop the label being built.
    EXPECT_EQ(pm.FindControl(L"after")->GetFixedWidth(), 0);
}

TEST(Builder, TextIsUtf8WithChineseAndEntities)
{
    WindowUiManager pm;
    // The text starts with a UTF-8 byte-order mark and an XML declaration. Both must be passed
    // over, the Chinese text must arrive as wide characters, and the entities must be decoded.
    std::unique_ptr<CControlUI> root(pm.BuildLayoutFromText(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<VerticalLayout><Label name=\"t\" text=\"鹭汀•云会议\"/><Label name=\"e\" text=\"&lt;b&gt;x&amp;y&lt;/b&gt;\"/>"
        "</VerticalLayout>"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(pm.FindControl(L"t")->GetText(), L"鹭汀•云会议");
    EXPECT_EQ(pm.FindControl(L"e")->GetText(), L"<b>x&y</b>");
}

TEST(Builder, LayoutResourcesByNumberWhateverTheTypeCase)
{
    // Resources 3001 and 3002 are each loaded with the type written in lower and upper case. All
    // four loads must give the same layout, with a Window 200 wide.
    for (const auto& [id, type] :
         {std::pair<UINT, const wchar_t*>{3001, L"xml"}, {3001, L"XML"}, {3002, L"XML"}, {3002, L"xml"}}) {
        // Each case gets a fresh manager, so names and settings from one load cannot carry into
        // the next.
        WindowUiManager pm;
        std::unique_ptr<CControlUI> root(pm.BuildLayoutFromResource(id, type));
        ASSERT_NE(root, nullptr) << id << " " << testing::PrintToString(std::wstring(type));
        EXPECT_EQ(pm.FindControl(L"greeting")->GetText(), L"你好, Talvero");
        EXPECT_EQ(pm.GetInitSize().cx, 200);
    }
}

TEST(Builder, CustomTagsComeFromTheCallbackWithAttributesAndChildren)
{
    RowMaker maker;
    WindowUiManager pm;
    // Passing maker lets the builder ask about tags it does not know. The control it returns still
    // takes the element's attributes and children.
    std::unique_ptr<CControlUI> root(pm.BuildLayoutFromText(
        "<VerticalLayout><PUserItem name=\"row\" height=\"41\"><Label name=\"cell\" text=\"x\"/></PUserItem>"
        "<puseritem name=\"lower\"/></VerticalLayout>",
        &maker));
    ASSERT_NE(root, nullptr);
    // Both spellings reach the callback in document order.
    EXPECT_EQ(maker.asked, (std::vector<std::wstring>{L"PUserItem", L"puseritem"}));
    auto* row = pm.FindControlOf<RowUI>(L"row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetFixedHeight(), 41);
    EXPECT_EQ(row->GetCount(), 1);
    EXPECT_EQ(row->FindSubControl(L"cell"), pm.FindControl(L"cell"));
    // The lower-case tag got nullptr back, so that element makes no control and its name is not
    // found.
    EXPECT_EQ(pm.FindControl(L"lower"), nullptr);

    // A row layout whose root is the custom tag.
    std::unique_ptr<CControlUI> single(pm.BuildLayoutFromText("<PUserItem name=\"r2\"/>", &maker));
    EXPECT_NE(dynamic_cast<RowUI*>(single.get()), nullptr);
}

TEST(Builder, FindByNameAmongRowsBuiltLater)
{
    TestWindow window(
        InWindow("<VerticalLayout><Button name=\"switch_to_edit_page_btn\"/>"
                 "<VerticalLayout name=\"list\"/><Label name=\"dup\"/><Label name=\"dup\"/></VerticalLayout>"));
    ASSERT_NE(window.Create(), nullptr);
    WindowUiManager& pm = window.manager;
    // This button is in the window's own tree, and the rows built later reuse its name.
    CControlUI* own = pm.FindControl(L"switch_to_edit_page_btn");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(pm.FindControl(L"missing"), nullptr);
    EXPECT_EQ(pm.FindControl(L""), nullptr);
    // Two labels share the name dup, and lookup still returns one of them.
    EXPECT_NE(pm.FindControl(L"dup"), nullptr);

    // Rows built into the window's manager, with a Window root of their own.
    auto* list = pm.FindControlOf<CContainerUI>(L"list");
    ASSERT_NE(list, nullptr);
    // Each row is a whole layout with its own Window element, caption and font.
    const char* rowXml = "<Window size=\"10,10\" caption=\"0,0,0,5\"><Font id=\"7\" name=\"Segoe UI\" size=\"9\"/>"
                         "<HorizontalLayout height=\"41\"><Button name=\"switch_to_edit_page_btn\"/>"
                         "<Label name=\"meeting_topic\"/></HorizontalLayout></Window>";
    // Both rows come from the same text, so every name in them now appears three times counting
    // the window's own button.
    std::unique_ptr<CControlUI> built1 = pm.BuildLayoutFromText(rowXml);
    std::unique_ptr<CControlUI> built2 = pm.BuildLayoutFromText(rowXml);
    ASSERT_NE(built1, nullptr);
    CControlUI* row1 = list->Add(std::move(built1));
    CControlUI* row2 = list->Add(std::move(built2));
    ASSERT_NE(row1, nullptr);
    ASSERT_NE(row2, nullptr);
    EXPECT_EQ(pm.GetInitSize().cx, 300);  // the window keeps its own settings
    EXPECT_EQ(pm.GetCaptionRect().bottom, 0);
    EXPECT_TRUE(pm.HasFont(7));  // but gains the row's fonts
    // The window's own button is still the answer for its name after two rows add the same name.
    EXPECT_EQ(pm.FindControl(L"switch_to_edit_page_btn"), own);
    // FindSubControlByName searches only under the given control, which is how a row's own button
    // is reached.
    CControlUI* rowButton = WindowUiManager::FindSubControlByName(row2, L"switch_to_edit_page_btn");
    ASSERT_NE(rowButton, nullptr);
    EXPECT_NE(rowButton, own);
    EXPECT_EQ(rowButton->GetParent(), row2);
    // Adding to list set the row as the button's parent and gave the button this manager.
    EXPECT_EQ(rowButton->GetManager(), &pm);

    // Deleted rows leave the name lookup; the first remaining row answers.
    CControlUI* topic1 = WindowUiManager::FindSubControlByName(row1, L"meeting_topic");
    // With both rows present, the shared name gives the first row's label.
    EXPECT_EQ(pm.FindControl(L"meeting_topic"), topic1);
    list->RemoveAt(0);
    // Once row 1 is removed, the name moves to row 2's label.
    EXPECT_EQ(pm.FindControl(L"meeting_topic"), WindowUiManager::FindSubControlByName(row2, L"meeting_topic"));
    list->RemoveAll();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(pm.FindControl(L"meeting_topic"), nullptr);
    // RemoveAll drops the rows' names, and the window's own button still answers for its name.
    EXPECT_EQ(pm.FindControl(L"switch_to_edit_page_btn"), own);
}

TEST(Builder, FindByPointGivesTheDeepestVisibleControl)
{
    TestWindow window(
        InWindow("<VerticalLayout name=\"root\"><HorizontalLayout name=\"bar\" height=\"40\">"
                 "<Label name=\"title\"/><Button name=\"close\" width=\"40\"/></HorizontalLayout>"
                 "<Container name=\"body\"><Control name=\"spot\" float=\"true\" pos=\"10,10,30,30\"/>"
                 "<Label name=\"hidden\" visible=\"false\"/><Label name=\"ghost\" mouse=\"false\"/></Container>"
                 "</VerticalLayout>"));
    ASSERT_NE(window.Create(), nullptr);
    // Points are in client coordinates of the 300×200 window. The bar is 40 high, so y 10 and 20
    // fall in it, with title on the left and close filling the right 40. body starts at y 40, and
    // spot's 10,10–30,30 is taken inside it, so 15,55 lands on spot. At 100,100 the hidden label
    // and ghost, which has mouse off, are passed over for body.
    const struct {
        POINT pt;
        const wchar_t* name;
    } cases[] = {
        {{10, 10}, L"title"}, {{280, 20}, L"close"}, {{15, 55}, L"spot"}, {{100, 100}, L"body"}, {{299, 199}, L"body"},
    };
    for (const auto& c : cases) {
        CControlUI* found = window.manager.FindControl(c.pt);
        ASSERT_NE(found, nullptr) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(found->GetName(), c.name) << c.pt.x << "," << c.pt.y;
    }
    // x 300 is one past the right edge and x -1 one before the left, so neither finds a control.
    EXPECT_EQ(window.manager.FindControl(POINT{300, 10}), nullptr);
    EXPECT_EQ(window.manager.FindControl(POINT{-1, 10}), nullptr);
}

TEST(Builder, ChildLayoutBuildsItsResourceWhenItJoinsTheWindow)
{
    // xmlfile names resource 3001, the layout the resource test loads with its greeting label.
    TestWindow window(InWindow("<VerticalLayout><ChildLayout name=\"child\" xmlfile=\"3001\"/></VerticalLayout>"));
    ASSERT_NE(window.Create(), nullptr);
    auto* child = window.manager.FindControlOf<CChildLayoutUI>(L"child");
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->GetCount(), 1);
    EXPECT_EQ(window.Find(L"greeting")->GetText(), L"你好, Talvero");
    // The child's Window element does not change the host window's 300 width.
    EXPECT_EQ(window.manager.GetInitSize().cx, 300);
}
