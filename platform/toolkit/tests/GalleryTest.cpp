// A gallery window per control kind, in English and Chinese, saved as
// screenshots (build/x86_64/screenshots/toolkit-gallery-*.png) to look at.

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"

using namespace DuiLib;
using toolkit_test::TestWindow;

TEST(Gallery, EveryPageInBothLanguages)
{
    const struct {
        UINT layout;
        const wchar_t* shot;
        const wchar_t* hover;  // a control under the cursor, to show its hot look
    } pages[] = {
        {2001, L"toolkit-gallery-text-en.png", nullptr},
        {2002, L"toolkit-gallery-text-zh.png", nullptr},
        {2011, L"toolkit-gallery-buttons-en.png", L"btn_image"},
        {2012, L"toolkit-gallery-buttons-zh.png", L"btn_image"},
        {2021, L"toolkit-gallery-progress-en.png", nullptr},
        {2022, L"toolkit-gallery-progress-zh.png", nullptr},
        {2031, L"toolkit-gallery-layouts-en.png", nullptr},
        {2032, L"toolkit-gallery-layouts-zh.png", nullptr},
    };
    for (const auto& page : pages) {
        TestWindow window(page.layout);
        HWND hwnd = window.Create(nullptr, 40, 40);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_NE(window.manager.GetRoot(), nullptr);
        UpdateWindow(hwnd);
        // The first paint tells the window it is ready.
        ASSERT_FALSE(window.notes.empty());
        EXPECT_EQ(window.notes.front().type, L"windowinit");
        if (page.hover) {
            POINT pt = toolkit_test::CentreOf(window.Find(page.hover));
            ClientToScreen(hwnd, &pt);
            SetCursorPos(pt.x, pt.y);
            ScreenToClient(hwnd, &pt);
            toolkit_test::MouseMove(hwnd, pt);
        } else {
            SetCursorPos(1, 1);
        }
        talvero::test::PumpFor(150);
        EXPECT_FALSE(talvero::test::SaveWindowScreenshot(hwnd, page.shot).empty());
    }
}
