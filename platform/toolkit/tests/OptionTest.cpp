// Check boxes and options: notification order and state, groups, and the
// class names the drag test reads.

#include <gtest/gtest.h>

#include "TestWindow.h"

using namespace DuiLib;
using namespace toolkit_test;

namespace {

// Two groups: options "tabs" and check boxes "mode". lone and chk belong to no group. tab_a and
// mode_1 start selected, and the last Control takes the remaining height.
const char* kChoices = R"(<Window size="360,160"><VerticalLayout>
  <HorizontalLayout height="30">
    <Option name="tab_a" text="A" width="60" group="tabs" selected="true"/>
    <Option name="tab_b" text="B" width="60" group="tabs"/>
    <Option name="tab_c" text="C" width="60" group="tabs"/>
    <Option name="lone" text="Lone" width="60"/>
  </HorizontalLayout>
  <HorizontalLayout height="30">
    <CheckBox name="chk" text="Remember me" width="120"/>
    <CheckBox name="mode_1" text="16:9" width="80" group="mode" selected="true"/>
    <CheckBox name="mode_2" text="Original" width="80" group="mode"/>
  </HorizontalLayout>
  <Control/>
</VerticalLayout></Window>)";

}  // namespace

TEST(Option, CheckBoxSendsClickBeforeItToggles)
{
    TestWindow window(kChoices);
    HWND hwnd = window.Create();
    auto* box = window.manager.FindControlOf<CCheckBoxUI>(L"chk");
    ASSERT_NE(box, nullptr);
    // Records the checked state seen inside each click notification, which shows whether the click
    // is sent before or after the toggle.
    std::vector<bool> stateAtClick;
    window.onNotify = [&](UiNotification& msg) {
        if (msg.type == L"click")
            stateAtClick.push_back(box->IsCheckBoxChecked());
    };
    window.notes.clear();
    Click(hwnd, CentreOf(box));
    EXPECT_TRUE(box->IsCheckBoxChecked());
    Click(hwnd, CentreOf(box));
    EXPECT_FALSE(box->IsCheckBoxChecked());
    // false then true: each click notification sees the state from before its own toggle.
    EXPECT_EQ(stateAtClick, (std::vector<bool>{false, true}));
    // Each expected entry pairs a notification type with the name of the control that sent it.
    EXPECT_EQ(window.NoteTypes({L"mouseenter", L"windowinit", L"setfocus"}),
              (std::vector<std::wstring>{L"click:chk", L"selectchanged:chk", L"click:chk", L"selectchanged:chk"}));

    // From code, with and without the notification; setting the same state sends nothing.
    window.notes.clear();
    // The second argument chooses whether to notify. The first call checks silently, the second
    // finds the box already checked and sends nothing, and only the third, a real change with
    // notify set, is recorded.
    box->SetCheckBoxChecked(true, false);
    box->SetCheckBoxChecked(true, true);
    box->SetCheckBoxChecked(false, true);
    EXPECT_FALSE(box->IsCheckBoxChecked());
    EXPECT_EQ(window.NoteTypes(), (std::vector<std::wstring>{L"selectchanged:chk"}));
}

TEST(Option, SelectingOneOfAGroupClearsTheOthers)
{
    TestWindow window(kChoices);
    HWND hwnd = window.Create();
    auto* a = window.manager.FindControlOf<COptionUI>(L"tab_a");
    auto* b = window.manager.FindControlOf<COptionUI>(L"tab_b");
    auto* c = window.manager.FindControlOf<COptionUI>(L"tab_c");
    auto* lone = window.manager.FindControlOf<COptionUI>(L"lone");
    ASSERT_TRUE(a && b && c && lone);
    EXPECT_TRUE(a->IsSelected());
    window.notes.clear();
    // Selecting b clears a, the other member of tabs, and a's selectchanged comes before b's.
    Click(hwnd, CentreOf(b));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    // A click on the selected option of a group still clicks and keeps it selected.
    Click(hwnd, CentreOf(b));
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(
        window.NoteTypes({L"mouseenter", L"windowinit", L"setfocus", L"killfocus"}),
        (std::vector<std::wstring>{L"click:tab_b", L"selectchanged:tab_a", L"selectchanged:tab_b", L"click:tab_b"}));

    // From code without notification; an option without a group toggles and touches nobody.
    window.notes.clear();
    // A silent selection still keeps the group exclusive: b is cleared with no notification.
    c->SetOptionSelected(true, false);
    EXPECT_TRUE(c->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    // Activate acts as a click from code. lone is in no group, so it becomes selected without
    // clearing c.
    lone->Activate();
    EXPECT_TRUE(lone->IsSelected());
    EXPECT_TRUE(c->IsSelected());
    EXPECT_EQ(window.NoteTypes(), (std::vector<std::wstring>{L"click:lone", L"selectchanged:lone"}));

    // Grouped check boxes are exclusive as well.
    auto* mode1 = window.manager.FindControlOf<CCheckBoxUI>(L"mode_1");
    auto* mode2 = window.manager.FindControlOf<CCheckBoxUI>(L"mode_2");
    ASSERT_TRUE(mode1 && mode2);
    // Checking mode_2 with notify set clears mode_1, the other member of mode.
    mode2->SetCheckBoxChecked(true, true);
    EXPECT_FALSE(mode1->IsCheckBoxChecked());
    EXPECT_TRUE(mode2->IsCheckBoxChecked());
}

TEST(Option, GroupsBelongToOneWindowAndForgetDeletedOptions)
{
    TestWindow first(kChoices);
    TestWindow second(kChoices);
    ASSERT_NE(first.Create(), nullptr);
    ASSERT_NE(second.Create(nullptr, 420, 60), nullptr);
    auto* firstB = first.manager.FindControlOf<COptionUI>(L"tab_b");
    auto* secondA = second.manager.FindControlOf<COptionUI>(L"tab_a");
    // Both windows load the same group name, yet selecting b in the first leaves a in the second
    // selected.
    firstB->SetOptionSelected(true);
    EXPECT_TRUE(secondA->IsSelected());
    // An option removed from its window leaves the group.
    auto* row = static_cast<CContainerUI*>(first.manager.FindControl(L"tab_c")->GetParent());
    // After tab_c is removed, the next selection in the group must still work and clear firstB
    // without reaching the removed option.
    row->Remove(first.manager.FindControl(L"tab_c"));
    first.manager.FindControlOf<COptionUI>(L"tab_a")->SetOptionSelected(true);
    EXPECT_FALSE(firstB->IsSelected());
}

TEST(Option, ClassNamesAreTheTags)
{
    TestWindow window(R"(<Window size="300,200"><VerticalLayout>
      <CheckBox name="k"/><Option name="o"/><Combo name="c"/><RichEdit name="r"/><Edit name="e"/>
      <List name="l"/><DateTime name="d"/><GifAnim name="g"/><Slider name="s"/>
    </VerticalLayout></Window>)");
    ASSERT_NE(window.Create(), nullptr);
    const struct {
        const wchar_t* name;
        const wchar_t* kind;
    } expected[] = {{L"k", L"CheckBox"}, {L"o", L"Option"},   {L"c", L"Combo"},   {L"r", L"RichEdit"}, {L"e", L"Edit"},
                    {L"l", L"List"},     {L"d", L"DateTime"}, {L"g", L"GifAnim"}, {L"s", L"Slider"}};
    for (const auto& e : expected) {
        CControlUI* control = window.Find(e.name);
        ASSERT_NE(control, nullptr) << testing::PrintToString(std::wstring(e.name));
        // GetClass returns the tag the control was made from, and GetInterface accepts that same
        // name. EXPECT_STREQ compares the text, not the pointers.
        EXPECT_STREQ(control->GetClass(), e.kind);
        EXPECT_NE(control->GetInterface(e.kind), nullptr);
    }
}
