// The More features pop-up of the meeting window: its rows by the own role,
// the host's actions on a chosen participant, the hand, and the leave
// button through every host change.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingPanelsHarness.h"
#include "meeting/UtilWnd.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using talvero::test::WindowText;

namespace {

// A participant sees three rows in a popup 160 by 68. As host the list has 16 rows and the height
// is 16 × 22 + 2 = 354. The bottom edge stays put, so the popup grows upward.
TEST_F(MeetingPanels, MoreFeaturesFollowTheOwnRole)
{
    CMoreFeaturesUIMgr* features = OpenMoreFeatures();
    ASSERT_NE(features, nullptr);
    // RowNames gives the rows' names, which stay in English in every language, not their shown
    // texts.
    EXPECT_EQ(RowNames(features->GetList()), (std::vector<std::wstring>{L"Make Host", L"Reclaim Host", L"Raise Hand"}));
    EXPECT_EQ(talvero::test::WindowSize(features->GetHWND()).cy, 68);
    EXPECT_EQ(talvero::test::WindowSize(features->GetHWND()).cx, 160);
    const RECT before = talvero::test::WindowRect(features->GetHWND());
    BecomeHost();
    EXPECT_EQ(features->GetList()->GetCount(), 16);
    EXPECT_EQ(talvero::test::WindowSize(features->GetHWND()).cy, 16 * 22 + 2);
    EXPECT_EQ(talvero::test::WindowRect(features->GetHWND()).bottom, before.bottom) << "the anchor stays";
    talvero::test::SaveScreenScreenshot(L"panels-more-features.png");
}

// Every host change relabels the leave button, and a click sends what the
// label says: ending the meeting for everyone only under "End Meeting".
TEST_F(MeetingPanels, TheLeaveButtonFollowsEveryHostChangeAndDoesWhatItSays)
{
    // The changes build on each other in order: Mia can be given back the role only after she was
    // made host.
    const struct {
        const char* what;
        std::function<void()> change;
        const wchar_t* label;
        const wchar_t* sent;
    } steps[] = {
        {"a participant", [] {}, L"Leave Meeting", L"Leave(command=0)"},
        {"made host", [&] { BecomeHost(); }, L"End Meeting", L"Leave(command=1)"},
        {"handed the role on", [&] { RunAction(L"Make Host", UserId(L"Mia")); }, L"Leave Meeting", L"Leave(command=0)"},
        {"reclaimed it", [&] { RunAction(L"Reclaim Host", UserId(L"Mia")); }, L"End Meeting", L"Leave(command=1)"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Lets the host change arrive before the label is read.
        WaitForEvents();
        EXPECT_EQ(Toolbar()->GetManager().FindControl(L"btn_leavemeeting")->GetText(), step.label);
        // Refused, so that the meeting goes on to the next step.
        SimClearCallLog();
        // Refused once, so this one click is refused and the meeting goes on.
        SimFailCall(L"Leave", SDKERR_SERVICE_FAILED, 1);
        ClickToolbar(L"btn_leavemeeting");
        // Exactly one Leave call; its command follows the label shown.
        EXPECT_EQ(CallsStartingWith(L"Leave("), (std::vector<std::wstring>{step.sent}));
    }
    // Every Leave was refused, so the meeting is still running.
    EXPECT_TRUE(manager->IsInMeeting());
}

TEST_F(MeetingPanels, HostActionsReachTheChosenParticipantAndSuccessShowsNothing)
{
    BecomeHost();
    boxes.Clear();
    ClickFeature(L"Mute All");
    EXPECT_EQ(CallsStartingWith(L"MuteAudio(userId=0, allowUnmuteBySelf=true)").size(), 1u);
    ClickFeature(L"Unmute All");
    EXPECT_EQ(CallsStartingWith(L"UnMuteAudio(userId=0)").size(), 1u);
    ClickFeature(L"Mute On Entry");
    EXPECT_EQ(CallsStartingWith(L"SetMuteOnEntry(on=true)").size(), 1u);
    // None of the three successful host-wide actions shows a box.
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());

    const unsigned int secondBob = UserId(L"Bob", 1);
    RunAction(L"Expel User", secondBob);
    // Expel goes to the id picked with index 1; once its events arrive, that user is gone from the
    // user list.
    EXPECT_EQ(CallsStartingWith(L"ExpelUser(userId=" + std::to_wstring(secondBob) + L")").size(), 1u);
    CUtilWnd* dialog = Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog();
    EXPECT_FALSE(IsWindowVisible(dialog->GetHWND()));
    WaitForEvents();
    EXPECT_EQ(manager->GetUserList()->GetUserById(secondBob), nullptr);

    // Rename: the dialog widens, an empty name is refused, then the name goes.
    const unsigned int bob = UserId(L"Bob");
    ClickFeature(L"Change User Name");
    EXPECT_EQ(dialog->GetActionType(), ParticipantAction_ChangeUserName);
    // The rename dialog is 510 wide in client area; other actions shrink it back to 260.
    EXPECT_EQ(talvero::test::ClientRect(dialog->GetHWND()).right, 510);
    EXPECT_TRUE(dialog->GetRenamePanel()->IsVisible());
    EXPECT_EQ(WindowText(dialog->GetHWND()), L"Change User Name");
    talvero::test::SaveWindowScreenshot(dialog->GetHWND(), L"panels-action-dialog.png");
    ASSERT_TRUE(dialog->SelectUser(bob));
    // OK with no name shows a box, and no ChangeUserName call is made.
    Notify(dialog->GetOkButton());
    EXPECT_EQ(LastBoxText(), L"Please input your name.");
    EXPECT_TRUE(CallsStartingWith(L"ChangeUserName").empty());
    RunAction(L"Change User Name", bob, L"Robert");
    // Matched as a prefix, because the logged call may hold more arguments after the name.
    EXPECT_EQ(CallsStartingWith(L"ChangeUserName(userId=" + std::to_wstring(bob) + L", userName=Robert").size(), 1u);
    ClickFeature(L"Mute Audio");
    EXPECT_EQ(talvero::test::ClientRect(dialog->GetHWND()).right, 260);
    EXPECT_FALSE(dialog->GetRenamePanel()->IsVisible());

    // Handing the host role on rebuilds the popup for a participant.
    RunAction(L"Make Host", UserId(L"Mia"));
    WaitForEvents();
    EXPECT_EQ(RowNames(Panels().GetMoreMenu()->GetMoreFeatures()->GetList()),
              (std::vector<std::wstring>{L"Make Host", L"Reclaim Host", L"Raise Hand"}));
    boxes.Clear();
    RunAction(L"Reclaim Host", UserId(L"Mia"));
    WaitForEvents();
    EXPECT_EQ(CallsStartingWith(L"ReclaimHost").size(), 1u);
    EXPECT_EQ(boxes.Count(), 0u) << "a successful reclaim shows nothing: " << talvero::test::Utf8(LastBoxText());
    EXPECT_EQ(Panels().GetMoreMenu()->GetMoreFeatures()->GetList()->GetCount(), 16);
}

TEST_F(MeetingPanels, AParticipantRaisesTheHandAndCannotReclaimWhatItNeverHad)
{
    boxes.Clear();
    // Raising the hand shows no box, and the own user's flag is set only after events arrive.
    ClickFeature(L"Raise Hand");
    EXPECT_EQ(CallsStartingWith(L"RaiseHand").size(), 1u);
    EXPECT_EQ(boxes.Count(), 0u);
    WaitForEvents();
    EXPECT_TRUE(sdk.GetMeetingParticipantsController()->GetUserInfo(0)->IsHandRaised());
    // An earlier failure's account is no answer to this one.
    SimSetLastError(LAST_ERROR_SYSTEM, 5, L"an earlier failure");
    RunAction(L"Reclaim Host", UserId(L"Mia"));
    // The reclaim is refused before any ReclaimHost call reaches the SDK, and the dialog closes.
    EXPECT_TRUE(CallsStartingWith(L"ReclaimHost").empty());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"You cannot reclaim the host role now.");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");
    EXPECT_FALSE(IsWindowVisible(Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog()->GetHWND()));
}

}  // namespace
