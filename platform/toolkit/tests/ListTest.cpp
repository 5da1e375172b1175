// Lists: the header and its columns, rows owned and deleted, selection and
// its notifications, clicks, and the right-click menu.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "TestWindow.h"

using namespace DuiLib;
using namespace toolkit_test;

namespace {

const char* kLists = R"(<Window size="400,300"><HorizontalLayout>
  <List name="meetings" width="200" vscrollbar="true" itemhotbkcolor="#FFF8F8F8">
    <ListHeader height="24">
      <ListHeaderItem name="column_name" text="Name" width="120"/>
      <ListHeaderItem name="column_path" text="Path" width="200"/>
    </ListHeader>
  </List>
  <List name="menu" header="hidden" menu="true"/>
</HorizontalLayout></Window>)";

// A row that counts its deletions, as the program's own row classes are made.
class CountedRow : public CListContainerElementUI {
public:
    explicit CountedRow(int& deleted) : m_deleted(deleted)
    {
        SetFixedHeight(30);
        Add(std::make_unique<CLabelUI>())->SetName(L"row_label");
    }
    ~CountedRow() override { ++m_deleted; }

private:
    int& m_deleted;
};

std::unique_ptr<CListLabelElementUI> LabelRow(const wchar_t* text)
{
    auto row = std::make_unique<CListLabelElementUI>();
    row->SetName(text);
    row->SetText(text);
    row->SetFixedHeight(25);
    return row;
}

}  // namespace

TEST(List, HeaderColumnsAreNoRows)
{
    TestWindow window(kLists);
    ASSERT_NE(window.Create(), nullptr);
    auto* list = window.manager.FindControlOf<CListUI>(L"meetings");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetHeader()->GetCount(), 2);
    auto* row = list->Add(std::make_unique<CListTextElementUI>());
    row->SetText(0, L"Notes");
    row->SetText(1, L"C:\\notes.txt");
    EXPECT_EQ(row->GetText(), L"Notes");
    EXPECT_EQ(row->GetText(1), L"C:\\notes.txt");
    EXPECT_EQ(row->GetText(5), L"");
    // Column widths set in code move the columns the text rows draw in.
    window.manager.FindControl(L"column_name")->SetFixedWidth(80);
    window.manager.UpdateLayout();
    const auto& columns = list->GetListInfo().columns;
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].second - columns[0].first, 80);
    EXPECT_EQ(columns[1].first, columns[0].second);
    // The columns are wider than the list: the rows scroll sideways with the header.
    EXPECT_EQ(row->GetWidth(), 280);
    EXPECT_FALSE(window.manager.FindControlOf<CListUI>(L"menu")->GetHeader()->IsOwnVisible());
}

TEST(List, RowsAreOwnedAndMaintenanceSendsNothing)
{
    TestWindow window(kLists);
    ASSERT_NE(window.Create(), nullptr);
    auto* list = window.manager.FindControlOf<CListUI>(L"meetings");
    ASSERT_NE(list, nullptr);
    window.notes.clear();
    int deleted = 0;
    for (int i = 0; i < 5; ++i)
        list->Add(std::make_unique<CountedRow>(deleted));
    EXPECT_EQ(list->GetCount(), 5);
    list->SelectItem(3, false, false);
    CControlUI* fourth = list->GetItemAt(3);
    EXPECT_TRUE(list->RemoveAt(1));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(list->GetCount(), 4);
    // The selection follows its row.
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(list->GetItemAt(2), fourth);
    EXPECT_EQ(AsListItem(fourth)->GetIndex(), 2);
    EXPECT_FALSE(list->RemoveAt(7));
    // Controls in rows are found by name; removed rows take their names along.
    EXPECT_NE(window.manager.FindControl(L"row_label"), nullptr);
    list->RemoveAll();
    EXPECT_EQ(deleted, 5);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(window.manager.FindControl(L"row_label"), nullptr);
    EXPECT_TRUE(window.notes.empty());
}

// A control the container refuses is freed by the add itself, whatever the
// container: nobody is left holding a control that belongs nowhere.
TEST(List, ARefusedAddFreesTheControl)
{
    int deleted = 0;
    TestWindow window(kLists);
    ASSERT_NE(window.Create(), nullptr);
    auto* list = window.manager.FindControlOf<CListUI>(L"meetings");
    ASSERT_NE(list, nullptr);
    CComboUI combo;
    CTabLayoutUI tabs;
    CVerticalLayoutUI box;
    for (CContainerUI* container : std::initializer_list<CContainerUI*>{list, &combo, &tabs, &box}) {
        SCOPED_TRACE(container->GetClass());
        const int before = deleted;
        EXPECT_EQ(container->AddAt(std::make_unique<CountedRow>(deleted), 1), nullptr);
        EXPECT_EQ(container->AddAt(std::make_unique<CountedRow>(deleted), -1), nullptr);
        EXPECT_EQ(container->Add(std::unique_ptr<CountedRow>()), nullptr);
        EXPECT_EQ(deleted, before + 2);
        EXPECT_EQ(container->GetCount(), 0);
        CountedRow* added = container->AddAt(std::make_unique<CountedRow>(deleted), 0);
        EXPECT_EQ(container->GetItemAt(0), added);
        EXPECT_EQ(deleted, before + 2);
    }
}

TEST(List, ClicksSelectAndNotify)
{
    TestWindow window(kLists);
    HWND hwnd = window.Create();
    auto* list = window.manager.FindControlOf<CListUI>(L"menu");
    ASSERT_NE(list, nullptr);
    for (const wchar_t* text : {L"Invite", L"CC", L"More"})
        list->Add(LabelRow(text));
    window.manager.UpdateLayout();
    window.notes.clear();
    Click(hwnd, CentreOf(list->GetItemAt(1)));
    EXPECT_EQ(list->GetCurSel(), 1);
    SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(CentreOf(list->GetItemAt(2))));
    MouseUp(hwnd, CentreOf(list->GetItemAt(2)));
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(
        window.NoteTypes({L"mouseenter", L"windowinit", L"setfocus"}),
        (std::vector<std::wstring>{L"itemselect:menu", L"itemclick:CC", L"itemselect:menu", L"itemactivate:More"}));
    // The keyboard moves the selection of the focused list.
    window.notes.clear();
    KeyDown(hwnd, VK_UP);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(window.NoteTypes(), (std::vector<std::wstring>{L"itemselect:menu"}));
    // A disabled row is neither selected nor clicked.
    list->GetItemAt(0)->SetEnabled(false);
    window.notes.clear();
    Click(hwnd, CentreOf(list->GetItemAt(0)));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(window.NoteTypes({L"mouseenter", L"windowinit", L"setfocus"}).empty());
}

TEST(List, RightClickSelectsTheRowUnderTheCursorThenSendsMenu)
{
    TestWindow window(kLists);
    HWND hwnd = window.Create();
    auto* list = window.manager.FindControlOf<CListUI>(L"meetings");
    ASSERT_NE(list, nullptr);
    int deleted = 0;
    for (int i = 0; i < 3; ++i)
        list->Add(std::make_unique<CountedRow>(deleted));
    list->SetAttribute(L"menu", L"true");
    window.manager.UpdateLayout();
    int selectionAtMenu = -1;
    window.onNotify = [&](UiNotification& msg) {
        if (msg.type == L"menu")
            selectionAtMenu = list->GetCurSel();
    };
    window.notes.clear();
    // The press lands on a label inside the row; the release becomes
    // WM_CONTEXTMENU in the default window procedure.
    const POINT pt = CentreOf(list->GetItemAt(2));
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, PointParam(pt));
    SendMessageW(hwnd, WM_RBUTTONUP, 0, PointParam(pt));
    EXPECT_EQ(selectionAtMenu, 2);
    EXPECT_EQ(window.NoteTypes({L"mouseenter", L"windowinit", L"setfocus"}),
              (std::vector<std::wstring>{L"itemselect:meetings", L"menu:meetings"}));

    // With the menu switched off a right-click only selects.
    list->SetAttribute(L"menu", L"false");
    window.notes.clear();
    const POINT first = CentreOf(list->GetItemAt(0));
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, PointParam(first));
    SendMessageW(hwnd, WM_RBUTTONUP, 0, PointParam(first));
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(window.NoteTypes({L"mouseenter", L"windowinit", L"setfocus"}),
              (std::vector<std::wstring>{L"itemselect:meetings"}));
}

TEST(List, SelectingARowScrollsItIntoView)
{
    TestWindow window(kLists);
    ASSERT_NE(window.Create(), nullptr);
    auto* list = window.manager.FindControlOf<CListUI>(L"meetings");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 40; ++i)
        list->Add(LabelRow(L"row"));
    // Before any layout, too: the next layout brings the row into view.
    list->SelectItem(39, false, false);
    window.manager.UpdateLayout();
    EXPECT_GT(list->GetScrollRange().cy, 0);
    EXPECT_EQ(list->GetScrollPos().cy, list->GetScrollRange().cy);
    list->SelectItem(0, false, false);
    EXPECT_EQ(list->GetScrollPos().cy, 0);
}

// Rows replaced in one go (emptied and filled again) leave the list where
// the user scrolled it, as far as the new rows reach; an emptied list that is
// laid out so is back at the top.
TEST(List, RowsReplacedKeepTheScrollPositionAsFarAsTheNewRowsReach)
{
    TestWindow window(kLists);
    ASSERT_NE(window.Create(), nullptr);
    auto* list = window.manager.FindControlOf<CListUI>(L"meetings");
    ASSERT_NE(list, nullptr);
    auto fill = [&](int rows) {
        list->RemoveAll();
        for (int i = 0; i < rows; ++i)
            list->Add(LabelRow(L"row"));
        window.manager.UpdateLayout();
    };
    fill(40);
    const int range = list->GetScrollRange().cy;
    ASSERT_GT(range, 200);
    list->SetScrollPos(SIZE{0, 200});
    ASSERT_EQ(list->GetScrollPos().cy, 200);

    const struct {
        int rows;
        int expected;  // -1: the end of the new range
    } steps[] = {{40, 200}, {41, 200}, {15, -1}, {0, 0}, {40, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.rows);
        fill(step.rows);
        EXPECT_EQ(list->GetScrollPos().cy, step.expected < 0 ? list->GetScrollRange().cy : step.expected);
    }
    // A row selected meanwhile is still brought into view.
    fill(40);
    list->SetScrollPos(SIZE{0, 200});
    list->RemoveAll();
    for (int i = 0; i < 40; ++i)
        list->Add(LabelRow(L"row"));
    list->SelectItem(0, false, false);
    window.manager.UpdateLayout();
    EXPECT_EQ(list->GetScrollPos().cy, 0);
}
