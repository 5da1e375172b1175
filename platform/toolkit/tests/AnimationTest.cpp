// The animated image, the slider, the level bar and the date box.

#include <gtest/gtest.h>

#include "Keys.h"
#include "TestWindow.h"

#include <commctrl.h>
#include "support/PumpUntil.h"

using namespace DuiLib;
using namespace toolkit_test;
using talvero::test::PumpUntil;

namespace {

// One layout is shared by every test here. It holds a row of three GIF controls: two with autoplay
// off, and one whose image file does not exist. Below them are a 0–255 slider that starts at 15
// with step 5, a 0–10 level bar and a date box.
const char* kWidgets = R"(<Window size="360,200"><VerticalLayout inset="10,10,10,10" childpadding="6">
  <HorizontalLayout height="24">
    <GifAnim name="idle" width="24" bkimage="count.gif" autoplay="false"/>
    <GifAnim name="auto" width="24" bkimage="count.gif"/>
    <GifAnim name="missing" width="24" bkimage="no_such.gif" autoplay="false"/>
  </HorizontalLayout>
  <Slider name="volume" height="24" min="0" max="255" value="15" step="5"/>
  <Progress name="level" height="10" min="0" max="10"/>
  <DateTime name="date" width="120" height="26"/>
  <Control/>
</VerticalLayout></Window>)";

}  // namespace

TEST(GifAnim, AllFramesWithTheirDelays)
{
    TestWindow window(kWidgets);
    ASSERT_NE(window.Create(), nullptr);
    auto* gif = window.manager.FindControlOf<CGifAnimUI>(L"idle");
    ASSERT_NE(gif, nullptr);
    // The frame count is asserted rather than expected, so the delay checks below run only when
    // all three frames are present.
    ASSERT_EQ(gif->GetFrameCount(), 3);
    EXPECT_EQ(gif->GetFrameDelay(0), 20);
    EXPECT_EQ(gif->GetFrameDelay(1), 50);
    EXPECT_EQ(gif->GetFrameDelay(2), 100);
    // Index 3 is one past the last of the three frames, and the expected delay there is 0, so an
    // index out of range must not fail.
    EXPECT_EQ(gif->GetFrameDelay(3), 0);
    // Not an image at all, or missing: no frames, and playing does nothing.
    auto* missing = window.manager.FindControlOf<CGifAnimUI>(L"missing");
    EXPECT_EQ(missing->GetFrameCount(), 0);
    missing->PlayGif();
    EXPECT_FALSE(missing->IsPlaying());
    // These eight bytes begin like a GIF but carry nothing after the signature. DecodeGifFrames is
    // called on them directly and must give an empty frame list.
    const uint8_t junk[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    EXPECT_TRUE(DecodeGifFrames(junk, sizeof(junk)).frames.empty());
}

TEST(GifAnim, PlaysStepsAndStopRewinds)
{
    TestWindow window(kWidgets);
    ASSERT_NE(window.Create(), nullptr);
    auto* idle = window.manager.FindControlOf<CGifAnimUI>(L"idle");
    auto* autoplay = window.manager.FindControlOf<CGifAnimUI>(L"auto");
    ASSERT_TRUE(idle && autoplay);
    // Only "auto" leaves autoplay unset, so it is already playing after Create, while "idle" waits
    // at frame 0 until PlayGif.
    EXPECT_TRUE(autoplay->IsPlaying());
    EXPECT_FALSE(idle->IsPlaying());
    EXPECT_EQ(idle->GetCurrentFrame(), 0);
    idle->PlayGif();
    // Each frame in turn, then the first again.
    std::vector<int> seen{idle->GetCurrentFrame()};
    ASSERT_TRUE(PumpUntil(
        [&] {
            if (idle->GetCurrentFrame() != seen.back())
                seen.push_back(idle->GetCurrentFrame());
            // Four entries are enough to see the wrap: with three frames the sequence must be 0,
            // 1, 2 and then 0 again.
            return seen.size() >= 4;
        },
        5000, "the GIF to step through its frames"));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    // Waiting for frame 1 stops the animation mid-loop, so the check after StopGif shows a rewind
    // to 0 rather than a stop that merely landed on 0.
    ASSERT_TRUE(PumpUntil([&] { return idle->GetCurrentFrame() == 1; }, 5000, "frame 1"));
    idle->StopGif();
    EXPECT_FALSE(idle->IsPlaying());
    EXPECT_EQ(idle->GetCurrentFrame(), 0);
}

TEST(Slider, ValuesClampAndUserChangesNotify)
{
    TestWindow window(kWidgets);
    HWND hwnd = window.Create();
    auto* slider = window.manager.FindControlOf<CSliderUI>(L"volume");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetValue(), 15);
    // Notes sent while the window was built are dropped, so the checks below count only what these
    // steps send.
    window.notes.clear();
    // From code: kept in range, no notification.
    slider->SetValue(300);
    EXPECT_EQ(slider->GetValue(), 255);
    slider->SetValue(-4);
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_TRUE(window.notes.empty());
    // Keys move by the step, but not past the ends.
    slider->SetFocus();
    window.notes.clear();
    // Starting from 0, Right and Right give 5 and 10, Left gives 5, and Down gives 0. That is four
    // changes, so Down steps down like Left does.
    Press(hwnd, L"{Right}{Right}{Left}{Down}");
    EXPECT_EQ(slider->GetValue(), 0);
    // 0 to 5, 10 and then 15 is three more changes, and End jumps to 255 for one more.
    Press(hwnd, L"{Right}{Right}{Right}");
    EXPECT_EQ(slider->GetValue(), 15);
    Press(hwnd, L"{End}");
    EXPECT_EQ(slider->GetValue(), 255);
    // Four changes, then three, then one make the 8 notes.
    EXPECT_EQ(window.NoteTypes().size(), 8u);  // one per change
    Press(hwnd, L"{End}");
    EXPECT_EQ(window.NoteTypes().size(), 8u);  // at the end already: no change, no notification
    // A press on the rail and a drag to the left end: one notification at the release.
    window.notes.clear();
    const RECT& rc = slider->GetPos();
    // The centre of the rail, which in a 0–255 range is about 128. EXPECT_NEAR allows 2 either way
    // for pixel rounding.
    const POINT middle{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    MouseDown(hwnd, middle);
    EXPECT_NEAR(slider->GetValue(), 128, 2);
    // The pointer goes 30 pixels past the left edge while the button is held, and no note is sent
    // yet.
    MouseMove(hwnd, POINT{rc.left - 30, middle.y});
    EXPECT_TRUE(window.notes.empty());
    MouseUp(hwnd, POINT{rc.left - 30, middle.y});
    // The release lands outside the rail but still gives 0. It sends one valuechanged that covers
    // both the jump at mouse-down and the drag.
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_EQ(window.NoteTypes(), (std::vector<std::wstring>{L"valuechanged:volume"}));
}

TEST(Progress, LevelValuesPassUnchangedAndTheBarClamps)
{
    TestWindow window(kWidgets);
    ASSERT_NE(window.Create(), nullptr);
    auto* level = window.manager.FindControlOf<CProgressUI>(L"level");
    ASSERT_NE(level, nullptr);
    const struct {
        long long given;
        int shown;
    } cases[] = {{5, 5}, {10, 10}, {11, 10}, {4294967295LL, 10}, {-1, 0}};
    for (const auto& c : cases) {
        level->SetValue(c.given);
        // Streaming c.given names the failing case in the test output.
        EXPECT_EQ(level->GetValue(), c.shown) << c.given;
    }
}

TEST(DateTime, HoldsAValueAndThePickedDateChangesIt)
{
    TestWindow window(kWidgets);
    HWND hwnd = window.Create();
    auto* date = window.manager.FindControlOf<CDateTimeUI>(L"date");
    ASSERT_NE(date, nullptr);
    // SYSTEMTIME fields run year, month, day of week, day, hour, minute, second and milliseconds.
    // This is 19 May 2021 at 11:30, with day of week left 0.
    SYSTEMTIME set{2021, 5, 0, 19, 11, 30, 0, 0};
    date->SetTime(set);
    date->UpdateText();
    // The text shows only the date as year-month-day, while the hour stays in the stored time.
    EXPECT_EQ(date->GetText(), L"2021-05-19");
    EXPECT_EQ(date->GetTime().wHour, 11);

    // A click opens the calendar; picking a day changes the date, not the time of day.
    window.notes.clear();
    Click(hwnd, CentreOf(date));
    HWND picker = date->GetPickerWindow();
    ASSERT_NE(picker, nullptr);
    // An MCN_SELECT notification is built by hand and sent to the picker as if it came from the
    // picker's first child window.
    NMSELCHANGE change{};
    change.nmhdr.hwndFrom = GetWindow(picker, GW_CHILD);
    change.nmhdr.code = MCN_SELECT;
    // 2 June 2021, with day of week 3 and the time fields 0. Start and end match, as for a
    // single-day pick.
    change.stSelStart = SYSTEMTIME{2021, 6, 3, 2, 0, 0, 0, 0};
    change.stSelEnd = change.stSelStart;
    SendMessageW(picker, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
    // The pick closes the picker. The 11:30 from before survives, so only the date part of the
    // pick is taken.
    EXPECT_EQ(date->GetPickerWindow(), nullptr);
    EXPECT_EQ(date->GetText(), L"2021-06-02");
    EXPECT_EQ(date->GetTime().wMonth, 6);
    EXPECT_EQ(date->GetTime().wDay, 2);
    EXPECT_EQ(date->GetTime().wHour, 11);
    EXPECT_EQ(date->GetTime().wMinute, 30);
    // Mouse, init and focus notes from the click are filtered out, so only the value change
    // remains.
    EXPECT_EQ(window.NoteTypes({L"mouseenter", L"windowinit", L"setfocus", L"killfocus"}),
              (std::vector<std::wstring>{L"valuechanged:date"}));
}
