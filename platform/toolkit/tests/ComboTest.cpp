// The combo: items from the layout and from code, selection with and without
// notification, its text, and the drop-down pop-up.

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "support/PumpUntil.h"

using namespace DuiLib;
using namespace toolkit_test;

namespace {

// hours has four items, and the third, 01:00, is selected in the layout. empty starts with none.
const char* kForm = R"(<Window size="300,220"><VerticalLayout inset="10,10,10,10">
  <Combo name="hours" height="26" dropboxsize="0,150" itemhotbkcolor="#FFE9F5FF">
    <ListLabelElement text="00:00"/>
    <ListLabelElement text="00:30"/>
    <ListLabelElement text="01:00" selected="true"/>
    <ListLabelElement text="01:30"/>
  </Combo>
  <Combo name="empty" height="26"/>
  <Control/>
</VerticalLayout></Window>)";

}  // namespace

TEST(Combo, ItemsWrittenInTheLayoutWithOneSelected)
{
    TestWindow window(kForm);
    ASSERT_NE(window.Create(), nullptr);
    auto* combo = window.manager.FindControlOf<CComboUI>(L"hours");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 4);
    // Indexes start at 0, so the third item is 2, and its text becomes the combo's text.
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetText(), L"01:00");
    EXPECT_EQ(combo->GetItemAt(3)->GetText(), L"01:30");
    EXPECT_STREQ(combo->GetItemAt(0)->GetClass(), L"ListLabelElement");
}

TEST(Combo, SelectionFromCodeNotifiesAtOnceOnlyWhenAsked)
{
    TestWindow window(kForm);
    ASSERT_NE(window.Create(), nullptr);
    auto* combo = window.manager.FindControlOf<CComboUI>(L"hours");
    ASSERT_NE(combo, nullptr);
    window.notes.clear();
    // Delivered before SelectItem returns, with the selection already made.
    int selectionSeen = -1;
    // The handler reads GetCurSel during delivery, so a 3 here shows the selection was stored
    // before itemselect went out.
    window.onNotify = [&](UiNotification& msg) {
        if (msg.type == L"itemselect")
            selectionSeen = combo->GetCurSel();
    };
    EXPECT_TRUE(combo->SelectItem(3, false, true));
    EXPECT_EQ(selectionSeen, 3);
    EXPECT_EQ(window.NoteTypes(), (std::vector<std::wstring>{L"itemselect:hours"}));
    // Item 0 is chosen silently. Asking again for item 0 with notify on sends nothing, because
    // nothing changes, so one note remains.
    EXPECT_TRUE(combo->SelectItem(0, false, false));
    EXPECT_TRUE(combo->SelectItem(0, false, true));  // already selected
    EXPECT_EQ(window.notes.size(), 1u);
    EXPECT_EQ(combo->GetText(), L"00:00");
    EXPECT_NE(window.manager.GetFocus(), combo);
    // The second argument makes the combo take focus as it selects.
    combo->SelectItem(1, true, false);
    EXPECT_EQ(window.manager.GetFocus(), combo);

    // Out of range, or in an empty combo: nothing changes and nothing is sent.
    window.notes.clear();
    // 4 is one past the last index and -1 is before the first. Both return false and leave
    // selection 1 in place.
    EXPECT_FALSE(combo->SelectItem(4, false, true));
    EXPECT_FALSE(combo->SelectItem(-1, false, true));
    auto* empty = window.manager.FindControlOf<CComboUI>(L"empty");
    EXPECT_FALSE(empty->SelectItem(0, false, true));
    EXPECT_EQ(combo->GetCurSel(), 1);
    // -1 is the combo's value for no selection.
    EXPECT_EQ(empty->GetCurSel(), -1);
    EXPECT_TRUE(window.notes.empty());
}

TEST(Combo, ItemsFromCodeAndTheShownText)
{
    TestWindow window(kForm);
    ASSERT_NE(window.Create(), nullptr);
    auto* combo = window.manager.FindControlOf<CComboUI>(L"empty");
    ASSERT_NE(combo, nullptr);
    window.notes.clear();
    for (const wchar_t* name : {L"Speaker", L"Headset"}) {
        auto item = std::make_unique<CListLabelElementUI>();
        item->SetText(name);
        combo->Add(std::move(item));
    }
    auto first = std::make_unique<CListLabelElementUI>();
    first->SetText(L"Default");
    // Default goes in front, giving Default, Speaker, Headset. Nothing is selected yet, so the
    // text stays empty.
    combo->AddAt(std::move(first), 0);
    EXPECT_EQ(combo->GetText(), L"");
    // Index 2 is Headset after that insertion.
    combo->SelectItem(2, false, false);
    EXPECT_EQ(combo->GetText(), L"Headset");
    // An item put in front keeps the same item selected.
    auto front = std::make_unique<CListLabelElementUI>();
    front->SetText(L"Front");
    combo->AddAt(std::move(front), 0);
    // Front at index 0 moves Headset from 2 to 3, and the selection index follows it.
    EXPECT_EQ(combo->GetCurSel(), 3);
    combo->SetText(L"");
    EXPECT_EQ(combo->GetText(), L"");
    combo->RemoveAll();
    EXPECT_EQ(combo->GetCount(), 0);
    // RemoveAll empties the list and resets the selection to -1.
    EXPECT_EQ(combo->GetCurSel(), -1);
    // Keeping the list up to date sends nothing.
    EXPECT_TRUE(window.notes.empty());
}

TEST(Combo, DropDownChoosesAnItemAndCloses)
{
    TestWindow window(kForm);
    HWND hwnd = window.Create();
    auto* combo = window.manager.FindControlOf<CComboUI>(L"hours");
    ASSERT_NE(combo, nullptr);
    window.notes.clear();
    // A click opens a separate drop-down window, and the checks below expect it placed just under
    // the combo.
    Click(hwnd, CentreOf(combo));
    HWND drop = combo->GetDropDownWindow();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(IsWindowVisible(drop));
    RECT comboScreen = combo->GetPos();
    // GetPos is in hwnd's client coordinates. Mapping both corners to the screen lets them be
    // compared with the drop-down's window rect.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&comboScreen), 2);
    RECT dropRect{};
    GetWindowRect(drop, &dropRect);
    EXPECT_EQ(dropRect.left, comboScreen.left);
    EXPECT_EQ(dropRect.top, comboScreen.bottom);
    // Row 1 of the drop-down, clicked.
    const int rowHeight = combo->GetItemAt(1)->EstimateSize(SIZE{}).cy;
    const POINT row1{20, 1 + rowHeight + rowHeight / 2};
    Click(drop, row1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    // The choice closes and destroys the drop-down, so its handle is no longer a window.
    EXPECT_EQ(combo->GetDropDownWindow(), nullptr);
    EXPECT_FALSE(IsWindow(drop));
    EXPECT_EQ(window.NoteTypes({L"mouseenter", L"windowinit", L"setfocus", L"killfocus"}),
              (std::vector<std::wstring>{L"itemselect:hours"}));

    // Escape closes without a choice; a disabled combo does not open.
    Click(hwnd, CentreOf(combo));
    ASSERT_NE(combo->GetDropDownWindow(), nullptr);
    // Escape is sent straight to the drop-down as a key-down, and the list closes with the
    // selection unchanged.
    SendMessageW(combo->GetDropDownWindow(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(combo->GetDropDownWindow(), nullptr);
    combo->SetEnabled(false);
    // A disabled combo opens nothing on a click, and the selection stays at 1.
    Click(hwnd, CentreOf(combo));
    EXPECT_EQ(combo->GetDropDownWindow(), nullptr);
    EXPECT_EQ(combo->GetCurSel(), 1);
}

TEST(Combo, InternVisibilityKeepsTheDropDownClosed)
{
    TestWindow window(kForm);
    ASSERT_NE(window.Create(), nullptr);
    auto* combo = window.manager.FindControlOf<CComboUI>(L"hours");
    ASSERT_NE(combo, nullptr);
    // ShowDropDown returns true when it opens the list.
    ASSERT_TRUE(combo->ShowDropDown());
    // SetInternVisible(false) closes the open drop-down, and ShowDropDown then returns false.
    combo->SetInternVisible(false);
    EXPECT_EQ(combo->GetDropDownWindow(), nullptr);
    EXPECT_FALSE(combo->ShowDropDown());
    // Selection still works, as page logic does while its page is hidden.
    combo->SetInternVisible(true);
    EXPECT_TRUE(combo->SelectItem(0, false, false));
    EXPECT_EQ(combo->GetText(), L"00:00");
}
