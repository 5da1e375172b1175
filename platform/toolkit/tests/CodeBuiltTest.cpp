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
    auto* row = new CHorizontalLayoutUI();
    row->ApplyAttributeList(L"width=\"260\" height=\"50\" bkcolor=\"0xFFFFFFFF\" inset=\"20,10,20,10\" childpadding=\"50\"");
    auto* combo = new CComboUI();
    combo->ApplyAttributeList(L"name=\"users\" width=\"120\" height=\"25\" bkcolor=\"#FFEAECEE\" bordersize=\"1\" "
                              L"bordercolor=\"#FFC0C0C0\" itemhotbkcolor=\"#FFE9F5FF\" textpadding=\"6,0,0,0\"");
    auto* panel = new CHorizontalLayoutUI();
    panel->ApplyAttributeList(L"width=\"200\" height=\"50\" visible=\"false\"");
    auto* label = new CLabelUI();
    label->ApplyAttributeList(L"text=\"Change to: \" width=\"80\" height=\"20\"");
    auto* edit = new CRichEditUI();
    edit->ApplyAttributeList(L"name=\"rename\" width=\"120\" height=\"20\" bordersize=\"1\" bordercolor=\"#FFC0C0C0\"");
    panel->Add(label);
    panel->Add(edit);
    auto* ok = new CButtonUI();
    ok->ApplyAttributeList(L"name=\"ok\" text=\"OK\" bkcolor=\"#ff5274ff\" width=\"50\" height=\"25\"");
    row->Add(combo);
    row->Add(panel);
    row->Add(ok);
    picker->Add(row);

    // A country check box as the dial-in picker makes them.
    auto* box = new CCheckBoxUI();
    for (const auto& [name, value] : {std::pair<const wchar_t*, const wchar_t*>{L"name", L"Canada"},
                                      {L"text", L"Canada"},
                                      {L"width", L"200"},
                                      {L"height", L"20"},
                                      {L"textpadding", L"25,0,0,0"},
                                      {L"align", L"left,singleline"},
                                      {L"normalimage", L"res='checkbox.png' restype='RAZOZARO' source='0,0,18,18' dest='2,2,20,20'"},
                                      {L"selectedimage", L"res='checkbox.png' restype='RAZOZARO' source='90,0,108,18' dest='2,2,20,20'"}})
        box->SetAttribute(name, value);
    picker->Add(box);
    window.manager.UpdateLayout();

    EXPECT_EQ(window.manager.FindControl(L"users"), combo);
    EXPECT_EQ(combo->GetWidth(), 120);
    EXPECT_EQ(combo->GetPos().left, 20);
    EXPECT_EQ(ok->GetPos().left, 20 + 120 + 50);  // the hidden panel takes no room
    EXPECT_EQ(box->GetHeight(), 20);
    auto* user = new CListLabelElementUI();
    user->SetText(L"Ann");
    combo->Add(user);
    EXPECT_TRUE(combo->SelectItem(0, false, true));
    EXPECT_EQ(combo->GetText(), L"Ann");
    Click(hwnd, CentreOf(box));
    EXPECT_TRUE(box->IsCheckBoxChecked());
    EXPECT_EQ(window.NoteTypes({L"mouseenter", L"windowinit", L"setfocus"}),
              (std::vector<std::wstring>{L"itemselect:users", L"click:Canada", L"selectchanged:Canada"}));
}
