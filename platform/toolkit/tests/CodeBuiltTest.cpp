// Controls made in code and set up by attribute strings, as windows build
// dialogs and list entries without a layout.

#include <gtest/gtest.h>

#include "TestWindow.h"

using namespace DuiLib;
using namespace toolkit_test;

TEST(CodeBuilt, DialogRowAndCheckBoxesFromAttributeStrings)
{
    TestWindow window(R"(<Window size="520,120"><VerticalLayout name="picker"/></Window>)");
    HWND hwnd = window.Create();
    ASSERT_NE(hwnd, nullptr);
    auto* picker = window.manager.FindControlOf<CVerticalLayoutUI>(L"picker");
    ASSERT_NE(picker, nullptr);

    // A dialog row: combo, a hidden rename panel with a label and an edit, a button.
    auto row = std::make_unique<CHorizontalLayoutUI>();
    // ApplyAttributeList takes, in one string, the same name="value" pairs a layout element would
    // hold.
    row->ApplyAttributeList(
        L"width=\"260\" height=\"50\" bkcolor=\"0xFFFFFFFF\" inset=\"20,10,20,10\" childpadding=\"50\"");
    // Add returns the added control, so each child can be set up after the row owns it.
    auto* combo = row->Add(std::make_unique<CComboUI>());
    combo->ApplyAttributeList(L"name=\"users\" width=\"120\" height=\"25\" bkcolor=\"#FFEAECEE\" bordersize=\"1\" "
                              L"bordercolor=\"#FFC0C0C0\" itemhotbkcolor=\"#FFE9F5FF\" textpadding=\"6,0,0,0\"");
    auto* panel = row->Add(std::make_unique<CHorizontalLayoutUI>());
    // visible="false" keeps the panel, its label and its edit in the tree, but the check on ok's
    // position shows it takes no width.
    panel->ApplyAttributeList(L"width=\"200\" height=\"50\" visible=\"false\"");
    panel->Add(std::make_unique<CLabelUI>())->ApplyAttributeList(L"text=\"Change to: \" width=\"80\" height=\"20\"");
    panel->Add(std::make_unique<CRichEditUI>())
        ->ApplyAttributeList(L"name=\"rename\" width=\"120\" height=\"20\" bordersize=\"1\" bordercolor=\"#FFC0C0C0\"");
    auto* ok = row->Add(std::make_unique<CButtonUI>());
    ok->ApplyAttributeList(L"name=\"ok\" text=\"OK\" bkcolor=\"#ff5274ff\" width=\"50\" height=\"25\"");
    picker->Add(std::move(row));

    // A country check box as the dial-in picker makes them.
    auto madeBox = std::make_unique<CCheckBoxUI>();
    // SetAttribute sets the pairs one at a time, in list order, instead of parsing one attribute
    // string.
    for (const auto& [name, value] :
         {std::pair<const wchar_t*, const wchar_t*>{L"name", L"Canada"},
          {L"text", L"Canada"},
          {L"width", L"200"},
          {L"height", L"20"},
          {L"textpadding", L"25,0,0,0"},
          {L"align", L"left,singleline"},
          {L"normalimage", L"res='checkbox.png' restype='RAZOZARO' source='0,0,18,18' dest='2,2,20,20'"},
          {L"selectedimage", L"res='checkbox.png' restype='RAZOZARO' source='90,0,108,18' dest='2,2,20,20'"}})
        madeBox->SetAttribute(name, value);
    auto* box = picker->Add(std::move(madeBox));
    // Layout is brought up to date here, and the positions below are read right after.
    window.manager.UpdateLayout();

    EXPECT_EQ(window.manager.FindControl(L"users"), combo);
    EXPECT_EQ(combo->GetWidth(), 120);
    // 20 is the row's left inset. ok starts after combo's 120 width and one 50 child padding,
    // which gives 190.
    EXPECT_EQ(combo->GetPos().left, 20);
    EXPECT_EQ(ok->GetPos().left, 20 + 120 + 50);  // the hidden panel takes no room
    EXPECT_EQ(box->GetHeight(), 20);
    auto user = std::make_unique<CListLabelElementUI>();
    user->SetText(L"Ann");
    combo->Add(std::move(user));
    // With notify on, this sends itemselect:users. The click on the box then sends click and
    // selectchanged, each named Canada after the box.
    EXPECT_TRUE(combo->SelectItem(0, false, true));
    EXPECT_EQ(combo->GetText(), L"Ann");
    Click(hwnd, CentreOf(box));
    EXPECT_TRUE(box->IsCheckBoxChecked());
    // Setup, hover and focus notes are filtered out, so the three left show the order: the combo's
    // selection, then the box's click and its change of state.
    EXPECT_EQ(window.NoteTypes({L"mouseenter", L"windowinit", L"setfocus"}),
              (std::vector<std::wstring>{L"itemselect:users", L"click:Canada", L"selectchanged:Canada"}));
}
