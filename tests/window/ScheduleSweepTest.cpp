/*
 * Sweeps failures of the simulated meeting SDK through the schedule window and checks that each
 * one ends on a page of the window with the expected message boxes. Each ScheduleCase pairs an
 * action with a sweep::Switch that arranges the failure and names the call it must reach, and
 * BoxText builders render each expected "caption|text" in the window's language. For each language
 * and case, the failure is arranged before or after the window opens, Walk drives the action and
 * waits for events, and a ModalScript closes the invitation when a case schedules successfully.
 * Each case then lifts its failures and closes the window, so the next case starts fresh.
 */
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "FailureSweep.h"
#include "ScheduleHarness.h"
#include "schedule/ScheduleErrorText.h"
#include "support/ModalScript.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"

using namespace scheduletest;
using namespace talvero::test;
using namespace ZOVIDER;
using sweep::Outcome;
using sweep::Refuse;

namespace {

// Which operation a case drives once the window is open. Open drives none, so its failure must
// already be in place when the window opens.
enum class Action { Open, Schedule, Edit, Delete };

// A box as "caption|text" in the window's language.
using BoxText = std::function<std::wstring(UILanguage)>;

// One row of the sweep: the action, the failure switch with its name, arrangement and the call it
// must reach, the boxes expected in order, and the page the window must end on.
struct ScheduleCase {
    Action action;
    sweep::Switch failure;  // its boxes unused: the window's boxes carry captions of two kinds
    // Rendered per language when checked, so one table serves both languages.
    std::vector<BoxText> boxes;
    const wchar_t* page;  // the page shown at the end
    // Set before the window opens: the window's first items are made then.
    bool beforeOpen = false;
    // The meeting is scheduled: its invitation runs modally until it is closed.
    bool invitation = false;
};

// Caption of boxes built from the window's own error texts. In English it differs from
// MessageCaption; in Chinese both are the same text.
std::wstring Caption(UILanguage language)
{
    return IsEnglish(language) ? L"Talvero" : L"鹭汀·云会议";
}

// Caption of boxes that carry the SDK's last error, and of the delete event's box.
std::wstring MessageCaption(UILanguage language)
{
    return IsEnglish(language) ? L"Ostrel·Cloud Meeting" : L"鹭汀·云会议";
}

BoxText ErrorBox(int code)
{
    // ErrorBox(ScheduleError_EditFailed), for example, gives this caption, a bar, and the window's
    // edit-failure text in the case's language.
    return [code](UILanguage language) { return Caption(language) + L"|" + GetScheduleErrorText(code, language); };
}

// The SDK's last error, as the window tells it.
BoxText LastErrorBox(int code, const wchar_t* description)
{
    return [=](UILanguage language) {
        // Only the caption follows the language here. The labels are the same in both languages,
        // and the code is written in decimal.
        return MessageCaption(language) + L"|错误类型: 系统原因\n错误码: " + std::to_wstring(code) + L"\n错误描述: " +
               description;
    };
}

BoxText DeleteEventBox()
{
    return [](UILanguage language) {
        // Unlike the last-error boxes, the delete event's box carries no code.
        return MessageCaption(language) + L"|" + (IsEnglish(language) ? L"Failed to delete meeting" : L"删除会议失败");
    };
}

class ScheduleSweepTest : public ScheduleWindowTest {
protected:
    // Drives one action through the window and then waits for the SDK's events, so the outcome of
    // a call that fails later has arrived before the checks run.
    void Walk(Action action)
    {
        switch (action) {
        case Action::Open:
            // Returns before WaitForEvents, because the test body already let the opening settle.
            return;
        case Action::Schedule:
            Click(L"switch_to_edit_page_btn");
            // A duration of 1 hour and 0 minutes, entered on the new-meeting form before Save.
            ControlOf<DuiLib::CRichEditUI>(L"meeting_hours")->SetText(L"1");
            ControlOf<DuiLib::CRichEditUI>(L"meeting_min")->SetText(L"0");
            Click(L"btn_schedule");
            break;
        case Action::Edit:
            // Loading kOpen shows the form in edit mode, so Save edits that meeting instead of
            // scheduling a new one.
            Group().LoadMeetingForEdit(kOpen);
            Click(L"btn_schedule");
            break;
        case Action::Delete:
            // Deleting goes straight through the group, with no form involved.
            Group().RemoveMeeting(kOpen);
            break;
        }
        WaitForEvents();
    }
};

}  // namespace

// Listing, scheduling, editing and deleting end, whatever the pre-meeting
// service does, on a page of the window with the failure's message, never on
// the waiting page.
TEST_F(ScheduleSweepTest, EveryFailureEndsOnAPageWithItsMessage)
{
    // The list page and the form page. A case passes only if the window ends on its own page, not
    // on the waiting page.
    const wchar_t* list = L"edit_meeting_panel";
    const wchar_t* form = L"schedule_meeting_panel";
    // Refuse cases fail the named call itself; Outcome cases give the result its later event
    // carries, and their boxes hold the SDK's last error with code 0. "no schedule item" sets
    // beforeOpen. The two cases with invitation set schedule successfully and end on the list with
    // no box. In the stale-last-error case the error is set by hand, there is no call to reach,
    // and no box is expected.
    const ScheduleCase cases[] = {
        {Action::Open,
         {"list refused", Refuse(L"ListMeeting", 1), L"ListMeeting", {}},
         {LastErrorBox(5, L"ListMeeting was refused")},
         list},
        {Action::Open,
         {"list fails later", Outcome(L"ListMeeting", 0), L"ListMeeting", {}},
         {LastErrorBox(0, L"listing the meetings failed")},
         list},
        {Action::Open, {"meetings not found", Refuse(L"FindMeetingItem"), L"FindMeetingItem", {}}, {}, list},
        {Action::Schedule,
         {"no schedule item", Refuse(L"CreateScheduleItem", 2), L"CreateScheduleItem", {}},
         {ErrorBox(ScheduleError_ScheduleFailed)},
         form,
         true},
        {Action::Schedule,
         {"schedule refused", Refuse(L"ScheduleMeeting", 1), L"ScheduleMeeting", {}},
         {ErrorBox(ScheduleError_ScheduleFailed)},
         form},
        {Action::Schedule,
         {"schedule fails later", Outcome(L"ScheduleMeeting", 0), L"ScheduleMeeting", {}},
         {LastErrorBox(0, L"scheduling the meeting failed")},
         form},
        {Action::Schedule,
         {"topic refused", Refuse(L"SetTopic", 1), L"ScheduleItem.SetTopic", {}},
         {ErrorBox(ScheduleError_ScheduleFailed)},
         form},
        // The item keeps the audio type it has: the meeting is scheduled.
        {Action::Schedule,
         {"audio type check refused", Refuse(L"CheckAudioType"), L"ScheduleItem.CheckAudioType", {}},
         {},
         list,
         false,
         true},
        {Action::Schedule,
         {"stale last error", [] { SimSetLastError(4, 5, L"left over"); }, nullptr, {}},
         {},
         list,
         false,
         true},
        {Action::Edit,
         {"no edit item", Refuse(L"CreateEditItem", 1), L"CreateEditItem", {}},
         {ErrorBox(ScheduleError_EditFailed)},
         form},
        {Action::Edit,
         {"edit refused", Refuse(L"EditMeeting", 1), L"EditMeeting", {}},
         {ErrorBox(ScheduleError_EditFailed)},
         form},
        {Action::Edit,
         {"edit fails later", Outcome(L"EditMeeting", 0), L"EditMeeting", {}},
         {LastErrorBox(0, L"editing the meeting failed")},
         form},
        {Action::Delete,
         {"delete refused", Refuse(L"DeleteMeeting", 1), L"DeleteMeeting", {}},
         {ErrorBox(ScheduleError_DeleteFailed)},
         list},
        {Action::Delete,
         {"delete fails later", Outcome(L"DeleteMeeting", 0), L"DeleteMeeting", {}},
         {DeleteEventBox()},
         list},
    };
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        for (const ScheduleCase& c : cases) {
            // Labels every message of this iteration with the failure's name and the language.
            SCOPED_TRACE(std::string(c.failure.name) + (IsEnglish(language) ? " (English)" : " (Chinese)"));
            // Cleared first, so Reached sees only this case's calls.
            SimClearCallLog();
            // Open cases must fail while the window opens. beforeOpen cases need the failure in
            // place when the window makes its first items.
            if (c.action == Action::Open || c.beforeOpen)
                c.failure.arrange();
            Open(language);
            ASSERT_FALSE(HasFatalFailure());
            // Lets the opening's requests and events finish before the action starts.
            PumpUntilSettled();
            if (c.action != Action::Open) {
                // For the other actions the opening itself must raise no box, so any box taken
                // later belongs to the case.
                EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{});
                if (!c.beforeOpen)
                    c.failure.arrange();
                ModalScript script;
                // A case that schedules its meeting opens the invitation modally, so a step closes
                // it while Walk's waiting pumps.
                if (c.invitation) {
                    script.Then(
                        "the invitation",
                        [&] {
                            CMeetingInvitedMgr* shown = Group().GetInvitationWindow();
                            return shown && shown->GetHWND() && IsWindowVisible(shown->GetHWND());
                        },
                        [&] { PostMessageW(Group().GetInvitationWindow()->GetHWND(), WM_CLOSE, 0, 0); });
                }
                Walk(c.action);
                ASSERT_FALSE(HasFatalFailure());
                // If the check fails, Waiting names the step that never ran.
                EXPECT_TRUE(script.Done()) << script.Waiting();
            }
            // The arranged call must have been made, so a failure that was never hit cannot pass
            // as handled.
            EXPECT_TRUE(sweep::Reached(c.failure.reached));
            std::vector<std::wstring> expected;
            // Renders the expected boxes in this iteration's language; they are compared in order
            // with the boxes taken.
            for (const BoxText& box : c.boxes)
                expected.push_back(box(language));
            EXPECT_EQ(TakeBoxes(), expected);
            // Whatever failed, the window must not be left on its waiting page or disabled.
            EXPECT_FALSE(window->IsWaiting());
            EXPECT_EQ(ShownPage(), c.page);
            EXPECT_TRUE(IsWindowEnabled(window->GetHWND()));
            // What the case left behind goes with it.
            for (const wchar_t* call :
                 {L"ListMeeting", L"FindMeetingItem", L"CreateScheduleItem", L"ScheduleMeeting", L"SetTopic",
                  L"CheckAudioType", L"CreateEditItem", L"EditMeeting", L"DeleteMeeting"})
                SimFailCall(call, 0, 0);
            // The next case opens a new window.
            Close();
        }
    }
}
