// Gallery pages of the input and list controls, in English and Chinese,
// saved as screenshots (build/x86_64/screenshots/toolkit-gallery-*.png).

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"

using namespace DuiLib;
using toolkit_test::TestWindow;

namespace {

// Opens each input and list gallery layout once with English and once with Chinese text, fills the
// list named list_files with six rows, focuses the notes box with part of it selected, and saves a
// screenshot of the window. Where a page has a combo named combo_time, its drop-down is opened and
// a second shot is saved under the same name with "-open" before the extension. FillFileRows and
// both lookups skip layouts that lack their control, so one loop serves all eight pages.
void FillFileRows(TestWindow& window, bool chinese)
{
    auto* list = window.manager.FindControlOf<CListUI>(L"list_files");
    // Pages without this list are left unfilled.
    if (!list)
        return;
    // Each row pairs an English and a Chinese name; chinese picks column 1, otherwise column 0.
    const wchar_t* names[][2] = {{L"Beach", L"海滩"},  {L"Office", L"办公室"},  {L"Library", L"图书馆"},
                                 {L"Garden", L"花园"}, {L"Night sky", L"夜空"}, {L"Mountains", L"山景"}};
    for (int i = 0; i < 6; ++i) {
        auto row = std::make_unique<CListTextElementUI>();
        row->SetFixedHeight(24);
        // Add takes ownership of the row and returns a pointer to it, which is used to fill both
        // columns after insertion.
        auto* added = list->Add(std::move(row));
        added->SetText(0, names[i][chinese ? 1 : 0]);
        // File names run from background_1.jpg to background_6.jpg, from the loop index plus one.
        added->SetText(1, L"C:\\Users\\Public\\Pictures\\background_" + std::to_wstring(i + 1) + L".jpg");
    }
    // The second row is selected so each shot shows the selected look.
    list->SelectItem(1, false, false);
}

}  // namespace

TEST(Gallery, InputAndListPagesInBothLanguages)
{
    const struct {
        UINT layout;
        const wchar_t* shot;
        bool chinese;
    } pages[] = {
        {2041, L"toolkit-gallery-edits-en.png", false},   {2042, L"toolkit-gallery-edits-zh.png", true},
        {2051, L"toolkit-gallery-choices-en.png", false}, {2052, L"toolkit-gallery-choices-zh.png", true},
        {2061, L"toolkit-gallery-pickers-en.png", false}, {2062, L"toolkit-gallery-pickers-zh.png", true},
        {2071, L"toolkit-gallery-lists-en.png", false},   {2072, L"toolkit-gallery-lists-zh.png", true},
    };
    for (const auto& page : pages) {
        TestWindow window(page.layout);
        HWND hwnd = window.Create(nullptr, 40, 40);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_NE(window.manager.GetRoot(), nullptr);
        // The cursor goes to the screen corner so no control under it shows a hover look in the
        // shot.
        SetCursorPos(1, 1);
        FillFileRows(window, page.chinese);
        if (auto* notes = window.manager.FindControlOf<CRichEditUI>(L"edit_notes")) {
            notes->SetFocus();
            // English selects positions 2 to 12 and Chinese 0 to 3, so each shot shows selected
            // text in the notes box.
            notes->SetSel(page.chinese ? 0 : 2, page.chinese ? 3 : 12);
        }
        // Pumping for 100 ms lets the window handle its pending messages before the capture.
        talvero::test::PumpFor(100);
        EXPECT_FALSE(talvero::test::SaveWindowScreenshot(hwnd, page.shot).empty());
        // The combo's drop-down, open over its window.
        if (auto* combo = window.manager.FindControlOf<CComboUI>(L"combo_time")) {
            ASSERT_TRUE(combo->ShowDropDown());
            talvero::test::PumpFor(100);
            std::wstring open = page.shot;
            // Inserting at size() - 4 goes before ".png": toolkit-gallery-edits-en.png becomes
            // toolkit-gallery-edits-en-open.png.
            open.insert(open.size() - 4, L"-open");
            EXPECT_FALSE(talvero::test::SaveWindowScreenshot(hwnd, open).empty());
            // The drop-down is closed before the window goes out of scope and the next page
            // begins.
            combo->CloseDropDown();
        }
    }
}
