// The schedule form: what its boxes let the user type, every check before a
// submission and every refusal of the SDK, with their texts in both languages.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "ScheduleHarness.h"
#include "common/WindowUtils.h"
#include "schedule/ScheduleErrorText.h"
#include "support/ModalScript.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/SimSettle.h"
#include "support/TestLayouts.h"
#include "support/TestPaths.h"

using namespace scheduletest;
using namespace talvero::test;
using namespace ZOVIDER;

namespace {

class ScheduleFormTest : public ScheduleWindowTest {
protected:
    // The new-meeting form, tomorrow at 10:00, one hour.
    void OpenForm(UILanguage language, UINT layout = 0)
    {
        Open(language, layout);
        // An ASSERT inside a void helper returns only from the helper, so every caller checks
        // HasFatalFailure again before using the form.
        ASSERT_FALSE(HasFatalFailure());
        // The edit page has to be showing before its controls are filled, so the button that
        // switches to it is clicked first.
        Click(L"switch_to_edit_page_btn");
        ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->SetTime(NextDay());
        // The start is tomorrow, so the past-start check passes; the hour and minute boxes are set
        // directly, bypassing the typing filter the first test exercises.
        ControlOf<DuiLib::CComboUI>(L"duration_hours")->SelectItem(20);
        ControlOf<DuiLib::CRichEditUI>(L"meeting_hours")->SetText(L"1");
        ControlOf<DuiLib::CRichEditUI>(L"meeting_min")->SetText(L"0");
    }
    // Adds one day through FILETIME rather than to wDay, so month and year ends roll over
    // correctly; the time of day is kept.
    static SYSTEMTIME NextDay()
    {
        FILETIME file{};
        SYSTEMTIME now{};
        GetLocalTime(&now);
        SystemTimeToFileTime(&now, &file);
        ULARGE_INTEGER value{{file.dwLowDateTime, file.dwHighDateTime}};
        // FILETIME counts 100-nanosecond ticks, so one day is 24 × 3600 × 10,000,000 =
        // 864,000,000,000 ticks.
        value.QuadPart += 24ull * 3600 * 10000000;
        file = FILETIME{value.LowPart, value.HighPart};
        SYSTEMTIME next{};
        FileTimeToSystemTime(&file, &next);
        return next;
    }
    void Focus(const wchar_t* name)
    {
        // Fails the test when the layout has no box by that name; the box is shown first, so a box
        // whose row is hidden still takes the typed characters.
        DuiLib::CControlUI* box = Control(name);
        ASSERT_NE(box, nullptr);
        box->SetVisible(true);
        Manager().SetFocus(box);
    }
    void Type(const std::wstring& text)
    {
        // Each character goes to the window as WM_CHAR with a repeat count of 1, so it passes
        // through the same per-character filter as a real keystroke.
        for (wchar_t c : text)
            SendMessageW(window->GetHWND(), WM_CHAR, c, 1);
    }
    void Key(UINT key)
    {
        // The key-up lParam carries a repeat count of 1 with the previous-state and transition
        // bits set, as a real key release does.
        SendMessageW(window->GetHWND(), WM_KEYDOWN, key, 1);
        SendMessageW(window->GetHWND(), WM_KEYUP, key, 0xC0000001);
    }
    // A key pressed with Ctrl held, as the edit reads the keyboard's state.
    void KeyWithCtrl(UINT key)
    {
        BYTE state[256] = {};
        GetKeyboardState(state);
        const BYTE before = state[VK_CONTROL];
        // The high bit marks Ctrl as down. The state read before is written back afterwards, so
        // later keys are not seen as Ctrl chords.
        state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
        // The control character for Ctrl with a letter is the letter's place in the alphabet: 'V'
        // - 'A' + 1 = 22.
        SendMessageW(window->GetHWND(), WM_CHAR, key - 'A' + 1, 1);
        Key(key);
        state[VK_CONTROL] = before;
        SetKeyboardState(state);
    }
    // Save with the service refusing the call: the checks passed when its
    // refusal is what the user hears.
    std::vector<std::wstring> SaveRefused()
    {
        // Only this one call fails. If the form's own checks stop the save first, the count is
        // still pending, so it is reset to success right after the click to keep it out of the
        // next case.
        SimFailCall(L"ScheduleMeeting", SDKERR_WRONG_USAGE, 1);
        Click(L"btn_schedule");
        SimFailCall(L"ScheduleMeeting", SDKERR_SUCCESS, 0);
        // Returns each box shown during the save as "caption|text" and clears them, so every call
        // starts from an empty record.
        return TakeBoxes();
    }
    // The form's own boxes use this caption; the SDK error boxes use MessageCaption, which differs
    // only in English.
    static std::wstring Caption(UILanguage language) { return IsEnglish(language) ? L"Talvero" : L"鹭汀·云会议"; }
    static std::wstring MessageCaption(UILanguage language)
    {
        return IsEnglish(language) ? L"Ostrel·Cloud Meeting" : L"鹭汀·云会议";
    }
    static std::wstring Box(UILanguage language, int code)
    {
        // The expected record of one form box: its caption, a bar, then the text the error table
        // gives for the code in that language.
        return Caption(language) + L"|" + GetScheduleErrorText(code, language);
    }
};

// Every bilingual test runs English first, then Chinese, on the same fixture, so the state left by
// the English pass carries into the Chinese one.
const UILanguage kLanguages[] = {UILanguage_English, UILanguage_Chinese};

}  // namespace

TEST_F(ScheduleFormTest, TheDurationAndPasswordBoxesKeepWhatMayBeTyped)
{
    OpenForm(UILanguage_English, kScheduleLayoutFull);
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const wchar_t* box;
        const wchar_t* before;
        bool selectAll;
        const wchar_t* typed;
        const wchar_t* after;
    };
    // SetText sets before without filtering; only typed carries through the box's filter. Hours
    // accept up to 23, minutes up to 60, and the password up to six digits, dropping spaces and
    // letters.
    const Case cases[] = {
        {L"meeting_hours", L"", false, L"7a5", L"7"},  // the letter dropped, 75 above 23
        {L"meeting_hours", L"", false, L"25", L"2"},
        {L"meeting_hours", L"", false, L"23", L"23"},
        {L"meeting_hours", L"", false, L"00", L"00"},
        {L"meeting_hours", L"12", false, L"3", L"12"},  // full: refused
        {L"meeting_hours", L"12", true, L"5", L"5"},    // a selection is replaced
        {L"meeting_min", L"", false, L"60", L"60"},
        {L"meeting_min", L"", false, L"61", L"6"},
        {L"meeting_min", L"", false, L"x9y", L"9"},
        {L"edit_set_meeting_pwd", L"", false, L"12 34", L"1234"},
        {L"edit_set_meeting_pwd", L"", false, L"1234567", L"123456"},
        {L"edit_set_meeting_pwd", L"123456", true, L"9", L"9"},
    };
    for (const Case& c : cases) {
        // Names the box, its starting text and the typed text, so a failing row of the table can
        // be told apart.
        SCOPED_TRACE(Utf8(std::wstring(c.box) + L" " + c.before + L" + " + c.typed));
        Focus(c.box);
        auto* box = ControlOf<DuiLib::CRichEditUI>(c.box);
        box->SetText(c.before);
        // Selecting everything makes the typed digit replace the text, so a full box still accepts
        // it.
        if (c.selectAll)
            box->SetSel(0, -1);
        Type(c.typed);
        EXPECT_EQ(box->GetText(), c.after);
    }

    // Editing keys pass through a full box.
    Focus(L"meeting_min");
    auto* minutes = ControlOf<DuiLib::CRichEditUI>(L"meeting_min");
    minutes->SetText(L"45");
    // A key-down of Backspace in a full two-digit box is not refused: 45 becomes 4.
    Key(VK_BACK);
    EXPECT_EQ(minutes->GetText(), L"4");
    // A backspace sent as a character, then 8, must end at 48, so control characters pass the
    // digit filter without upsetting what follows.
    Type(L"\x08");
    Type(L"8");
    EXPECT_EQ(minutes->GetText(), L"48");

    // Pasted text is kept to the box's digits, as much as it holds.
    struct Paste {
        const wchar_t* box;
        const wchar_t* clipboard;
        const wchar_t* after;
    };
    // Non-digits are dropped before the length cut: 12ab345678 becomes 12345678, then its first
    // six digits, 123456; 123 in the minutes box keeps 12.
    const Paste pastes[] = {
        {L"edit_set_meeting_pwd", L"12ab345678", L"123456"},
        {L"meeting_hours", L"1x9", L"19"},
        {L"meeting_min", L"123", L"12"},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(Utf8(p.clipboard));
        auto* box = ControlOf<DuiLib::CRichEditUI>(p.box);
        // The box is emptied first so the paste is measured alone; the focus is set again because
        // the loop above left it on another box.
        box->SetText(L"");
        ASSERT_TRUE(CopyTextToClipboard(p.clipboard, nullptr));
        Manager().SetFocus(box);
        KeyWithCtrl('V');
        EXPECT_EQ(box->GetText(), p.after);
    }
}

TEST_F(ScheduleFormTest, EveryCheckBeforeASubmissionHasItsTextInBothLanguages)
{
    struct Case {
        const char* what;
        const wchar_t* topic;
        const wchar_t* hours;
        const wchar_t* minutes;
        // Any negative offset is a start in the past: the loop below sets the first of the month a
        // year back rather than the day before.
        int dayOffset;  // from today; 1: tomorrow, -1: yesterday
        int code;       // -1: the checks pass
    };
    // The 200 and 201 pair brackets the topic limit; 200 Chinese characters also pass, so the
    // limit counts characters, not encoded bytes.
    const std::wstring long200(200, L'x');
    const std::wstring long201(201, L'x');
    const std::wstring wide200(200, L'会');
    const Case cases[] = {
        {"empty topic", L"", L"1", L"0", 1, ScheduleError_TopicEmpty},
        {"one character", L"a", L"1", L"0", 1, -1},
        {"200 characters", long200.c_str(), L"1", L"0", 1, -1},
        {"200 Chinese characters", wide200.c_str(), L"1", L"0", 1, -1},
        {"201 characters", long201.c_str(), L"1", L"0", 1, ScheduleError_TopicTooLong},
        {"24 hours", L"t", L"24", L"0", 1, ScheduleError_WrongDuration},
        {"61 minutes", L"t", L"1", L"61", 1, ScheduleError_WrongDuration},
        {"23 hours 60 minutes", L"t", L"23", L"60", 1, -1},
        {"yesterday", L"t", L"1", L"0", -1, ScheduleError_StartInThePast},
    };
    for (UILanguage language : kLanguages) {
        // One form per language; each case below overwrites the topic, hours, minutes and start,
        // so no case depends on the one before.
        OpenForm(language);
        ASSERT_FALSE(HasFatalFailure());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (IsEnglish(language) ? " (English)" : " (Chinese)"));
            ControlOf<DuiLib::CRichEditUI>(L"topic_text")->SetText(c.topic);
            ControlOf<DuiLib::CRichEditUI>(L"meeting_hours")->SetText(c.hours);
            ControlOf<DuiLib::CRichEditUI>(L"meeting_min")->SetText(c.minutes);
            SYSTEMTIME day = NextDay();
            if (c.dayOffset < 0) {
                GetLocalTime(&day);
                // The first of the month a year ago is in the past whatever today is, and the day
                // stays valid in every month.
                day.wDay = 1;
                day.wYear = static_cast<WORD>(day.wYear - 1);
            }
            ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->SetTime(day);
            const std::vector<std::wstring> heard = SaveRefused();
            // A case that passes the checks reaches the refused service call, so its box is the
            // schedule-failed text. This is how a pass is told apart from a refusal.
            const int code = c.code >= 0 ? c.code : ScheduleError_ScheduleFailed;
            EXPECT_EQ(heard, std::vector<std::wstring>{Box(language, code)});
        }
        // Hours and minutes both 0: a meeting of 45 minutes.
        ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->SetTime(NextDay());
        ControlOf<DuiLib::CRichEditUI>(L"topic_text")->SetText(L"t");
        ControlOf<DuiLib::CRichEditUI>(L"meeting_hours")->SetText(L"0");
        ControlOf<DuiLib::CRichEditUI>(L"meeting_min")->SetText(L"0");
        // Only the duration written during this save should be compared, so earlier writes are
        // cleared from the log.
        SimClearCallLog();
        SaveRefused();
        // When hours and minutes are both zero, the form writes 45 back into the minutes box and
        // passes 45 to the item. The log names the item by the count of items the simulator has
        // made.
        EXPECT_EQ(Text(L"meeting_min"), L"45");
        EXPECT_EQ(TakeCalls({L"ScheduleItem.SetDurationMinutes"}),
                  std::vector<std::wstring>{L"ScheduleItem.SetDurationMinutes(item=" +
                                            std::to_wstring(SimScheduleItemCount(SIM_ITEMS_MADE)) + L", value=45)"});
    }
}

TEST_F(ScheduleFormTest, AStartIsInThePastByTheFormsClockToTheMinute)
{
    OpenForm(UILanguage_English);
    ASSERT_FALSE(HasFatalFailure());
    SYSTEMTIME start{};
    start.wYear = 2030;
    start.wMonth = 6;
    start.wDay = 14;
    // The form's time of day is kept; only the date is set, so the start is this day at 10:00.
    ControlOf<DuiLib::CDateTimeUI>(L"DateTime")->SetTime(start);  // at 10:00, as the form was opened
    struct Case {
        WORD day, hour, minute;  // the form's clock, in June 2030
        int code;                // -1: the checks pass
    };
    // The check works to the minute: at 10:00 sharp the start is not yet past, at 10:01 it is, and
    // at midnight the next day it is too.
    const Case cases[] = {
        {14, 9, 59, -1},
        {14, 10, 0, -1},
        {14, 10, 1, ScheduleError_StartInThePast},
        {15, 0, 0, ScheduleError_StartInThePast},
        {13, 23, 59, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        SYSTEMTIME now = start;
        now.wDay = c.day;
        now.wHour = c.hour;
        now.wMinute = c.minute;
        // The form reads this clock, not the system's, so the fixed date stays in the future or
        // the past as each case sets.
        Group().SetClock([now] { return now; });
        const int code = c.code >= 0 ? c.code : ScheduleError_ScheduleFailed;
        EXPECT_EQ(SaveRefused(), std::vector<std::wstring>{Box(UILanguage_English, code)});
    }
}

TEST_F(ScheduleFormTest, TopicsWithLineBreaksOrNulsReachTheServiceAsTheBoxShowsThem)
{
    OpenForm(UILanguage_English);
    ASSERT_FALSE(HasFatalFailure());
    // The length is given explicitly, because the literal alone would end the string at its NUL.
    const std::wstring withNul(L"ab\0cd", 5);
    const struct {
        std::wstring typed;
        std::wstring sent;
    } cases[] = {{L"first\r\nsecond", L"first"}, {L"one\ntwo", L"one"}, {withNul, L"abcd"}};
    for (const auto& c : cases) {
        ControlOf<DuiLib::CRichEditUI>(L"topic_text")->SetText(c.typed);
        SimClearCallLog();
        SaveRefused();
        // Exactly one topic write per save; the test checks only its value, at the end of the log
        // line.
        const std::vector<std::wstring> topics = TakeCalls({L"ScheduleItem.SetTopic"});
        ASSERT_EQ(topics.size(), 1u);
        EXPECT_TRUE(topics[0].ends_with(L"value=" + c.sent + L")")) << Utf8(topics[0]);
    }
}

TEST_F(ScheduleFormTest, APasswordIsCheckedOnlyWhileItsRowShowsAndAnAccountThatMayNotSetOneIsTold)
{
    for (UILanguage language : kLanguages) {
        OpenForm(language, kScheduleLayoutFull);
        ASSERT_FALSE(HasFatalFailure());
        auto* box = ControlOf<DuiLib::CCheckBoxUI>(L"option_set_meeting_pwd");
        auto* password = ControlOf<DuiLib::CRichEditUI>(L"edit_set_meeting_pwd");
        // With the option checked and the row showing, an empty password and a three-digit one
        // both fail with the too-short text, and the item is never reached.
        box->SetCheckBoxChecked(true);
        for (const wchar_t* tooShort : {L"", L"123"}) {
            password->SetText(tooShort);
            EXPECT_EQ(SaveRefused(), std::vector<std::wstring>{Box(language, ScheduleError_PasswordTooShort)});
        }
        password->SetText(L"1234");
        SimClearCallLog();
        EXPECT_EQ(SaveRefused(), std::vector<std::wstring>{Box(language, ScheduleError_ScheduleFailed)});
        const std::vector<std::wstring> writes = TakeCalls({L"ScheduleItem.SetPassword"});
        // Two writes in order: the password switched on, then its value.
        ASSERT_EQ(writes.size(), 2u);
        EXPECT_TRUE(writes[0].ends_with(L"value=true)"));
        EXPECT_TRUE(writes[1].ends_with(L"value=1234)"));

        // Not allowed: said, and nothing is submitted.
        SimSetOutcome(L"CanSetPassword", 0, 1);
        Click(L"btn_schedule");
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{Box(language, ScheduleError_PasswordNotAllowed)});
        EXPECT_EQ(TakeCalls({L"ScheduleMeeting", L"ScheduleItem.SetPassword"}), std::vector<std::wstring>{});

        // The shipped row is hidden: its box is not the user's to fill. Only
        // the password this window put on the item for the meeting before
        // goes; what the item carries then is the SDK's, and stays.
        box->GetParent()->GetParent()->SetVisible(false);
        password->SetText(L"1");
        EXPECT_EQ(SaveRefused(), std::vector<std::wstring>{Box(language, ScheduleError_ScheduleFailed)});
        const std::vector<std::wstring> hidden = TakeCalls({L"ScheduleItem.SetPassword"});
        ASSERT_EQ(hidden.size(), 1u);
        // The first save with the row hidden writes only password-off, withdrawing what the
        // earlier save set; the second save writes no password at all.
        EXPECT_TRUE(hidden[0].ends_with(L"value=false)"));
        EXPECT_EQ(SaveRefused(), std::vector<std::wstring>{Box(language, ScheduleError_ScheduleFailed)});
        EXPECT_EQ(TakeCalls({L"ScheduleItem.SetPassword"}), std::vector<std::wstring>{});
    }
}

TEST_F(ScheduleFormTest, AWriteTheSdkRefusesStopsTheSubmissionWithItsMessage)
{
    OpenForm(UILanguage_English, kScheduleLayoutFull);
    ASSERT_FALSE(HasFatalFailure());
    ControlOf<DuiLib::CCheckBoxUI>(L"option_set_meeting_pwd")->SetCheckBoxChecked(true);
    ControlOf<DuiLib::CRichEditUI>(L"edit_set_meeting_pwd")->SetText(L"1234");
    ControlOf<DuiLib::CRichEditUI>(L"edit_set_alt_hosts")->SetText(L"bo@talvero.test");
    struct Case {
        std::wstring what;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    std::vector<Case> cases;
    // Each name is the item write made to fail in turn. The literals have static storage, so the
    // lambdas keep the pointer by value.
    for (const wchar_t* write :
         {L"SetStartTime", L"SetDurationMinutes", L"SetRecurring", L"SetHostVideoOn", L"SetAttendeeVideoOn",
          L"SetAudioType", L"SetPasswordOn", L"SetPassword", L"SetJoinBeforeHost", L"SetWaitingRoom", L"SetPublicList",
          L"SetLanguageInterpretation", L"SetMuteOnEntry", L"SetUsePersonalMeetingNumber", L"SetAutoRecord",
          L"SetAlternativeHosts"}) {
        // arrange and undo come in pairs: undo runs right after the click, so a failure the save
        // never reached does not carry into the next case.
        cases.push_back({write, [write] { SimFailCall(write, SDKERR_WRONG_USAGE, 1); },
                         [write] { SimFailCall(write, SDKERR_SUCCESS, 0); }});
    }
    // A start the local clock cannot convert has nothing to write.
    auto* date = ControlOf<DuiLib::CDateTimeUI>(L"DateTime");
    cases.push_back({L"a start in the year 3001",
                     [date] {
                         SYSTEMTIME distant = NextDay();
                         distant.wYear = 3001;
                         date->SetTime(distant);
                     },
                     [date] { date->SetTime(NextDay()); }});
    // The new-meeting pass runs first. The edit mode entered once stays for every case of the
    // second pass, because each failure leaves the mode as it was, as the last check requires.
    for (bool edit : {false, true}) {
        if (edit) {
            Group().LoadMeetingForEdit(kWeekly);
            ASSERT_TRUE(Group().IsEditMode());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(Utf8(c.what) + (edit ? " (edit)" : " (new meeting)"));
            SimClearCallLog();
            c.arrange();
            Click(L"btn_schedule");
            c.undo();
            // Any refused write, or a start that cannot be written, ends with the one failure box
            // for the current mode; the meeting is never submitted, and the waiting page is not
            // left up.
            EXPECT_EQ(TakeBoxes(),
                      std::vector<std::wstring>{
                          Box(UILanguage_English, edit ? ScheduleError_EditFailed : ScheduleError_ScheduleFailed)});
            EXPECT_EQ(TakeCalls({L"ScheduleMeeting", L"EditMeeting"}), std::vector<std::wstring>{});
            EXPECT_FALSE(window->IsWaiting());
            EXPECT_EQ(Group().IsEditMode(), edit);
        }
    }
}

TEST_F(ScheduleFormTest, AFailedEditKeepsTheFormOnTheMeetingAndSaveTriesTheSameMeetingAgain)
{
    OpenForm(UILanguage_English);
    ASSERT_FALSE(HasFatalFailure());
    Group().LoadMeetingForEdit(kOpen);
    ControlOf<DuiLib::CRichEditUI>(L"topic_text")->SetText(L"Open planning, moved");
    // The row count is taken before any save, so the last check can prove that no attempt,
    // including the successful one, added a meeting.
    const size_t rows = Rows().size();
    const struct {
        const char* what;
        std::function<void()> fail;
    } failures[] = {
        {"the call refused", [] { SimFailCall(L"EditMeeting", SDKERR_WRONG_USAGE, 1); }},
        {"the event with a failure", [] { SimSetOutcome(L"EditMeeting", 0, 1); }},
        {"none", [] {}},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        failure.fail();
        SimClearCallLog();
        ModalScript script;
        // Only the last case succeeds; it is recognised by its name.
        bool success = std::string(failure.what) == "none";
        if (success) {
            // A successful edit opens the invitation modally. The script waits for it to become
            // visible and posts WM_CLOSE, so the click can return; the failure cases add no step.
            script.Then(
                "the invitation of the edited meeting",
                [&] {
                    CMeetingInvitedMgr* shown = Group().GetInvitationWindow();
                    return shown && shown->GetHWND() && IsWindowVisible(shown->GetHWND());
                },
                [&] { PostMessageW(Group().GetInvitationWindow()->GetHWND(), WM_CLOSE, 0, 0); });
        }
        Click(L"btn_schedule");
        WaitForEvents();
        EXPECT_TRUE(PumpUntil([&] { return script.Done(); }, 10000, "the invitation to close"));
        const std::vector<std::wstring> calls = TakeCalls({L"ScheduleMeeting", L"EditMeeting"});
        // Each attempt, failed or not, makes exactly one EditMeeting call and never a
        // ScheduleMeeting call, so a retry edits the same meeting rather than creating a new one.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0].starts_with(L"EditMeeting(")) << Utf8(calls[0]);
        EXPECT_EQ(TakeBoxes().size(), success ? 0u : 1u);
        EXPECT_EQ(Group().IsEditMode(), !success);
        // After a failure the form stays on the meeting: same page, the Save label, and the topic
        // the user typed.
        if (!success) {
            EXPECT_EQ(ShownPage(), L"schedule_meeting_panel");
            EXPECT_EQ(Text(L"btn_schedule"), L"Save");
            EXPECT_EQ(Text(L"topic_text"), L"Open planning, moved");
        }
    }
    // After the final save succeeds, the workflow's item for the meeting carries the edited topic.
    EXPECT_STREQ(Group().Workflow().FindMeetingItem(kOpen)->GetOptions()->GetTopic(), L"Open planning, moved");
    EXPECT_EQ(Rows().size(), rows) << "no new meeting";
}

TEST_F(ScheduleFormTest, EveryRefusalOfTheServiceHasItsTextInBothLanguages)
{
    for (UILanguage language : kLanguages) {
        SCOPED_TRACE(IsEnglish(language) ? "English" : "Chinese");
        OpenForm(language);
        ASSERT_FALSE(HasFatalFailure());
        // The SDK error box text is the same in both languages; only its caption changes. Each use
        // adds the code, a line break and the description.
        const std::wstring message = MessageCaption(language) + L"|错误类型: 系统原因\n错误码: ";

        // The schedule event with a failure: the last error, the list page again.
        SimSetOutcome(L"ScheduleMeeting", 0, 1);
        Click(L"btn_schedule");
        WaitForEvents();
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{message + L"0\n错误描述: scheduling the meeting failed"});
        EXPECT_FALSE(window->IsWaiting());

        // Edit: the call refused, then the event with a failure.
        Group().LoadMeetingForEdit(kOpen);
        // A refused edit call shows the form's own text and leaves edit mode on. The edit is
        // loaded again before the next case so it starts from the same meeting.
        SimFailCall(L"EditMeeting", SDKERR_WRONG_USAGE, 1);
        Click(L"btn_schedule");
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{Box(language, ScheduleError_EditFailed)});
        EXPECT_TRUE(Group().IsEditMode()) << "a refused edit goes on";
        Group().LoadMeetingForEdit(kOpen);
        SimSetOutcome(L"EditMeeting", 0, 1);
        Click(L"btn_schedule");
        WaitForEvents();
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{message + L"0\n错误描述: editing the meeting failed"});

        // Delete: the call refused, then the event with a failure; the row stays.
        SimFailCall(L"DeleteMeeting", SDKERR_WRONG_USAGE, 1);
        // The delete is refused first, with the form's text; then it is accepted but its event
        // fails, with the text shown below. In both cases the row stays.
        Group().RemoveMeeting(kOpen);
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{Box(language, ScheduleError_DeleteFailed)});
        EXPECT_FALSE(window->IsWaiting());
        SimSetOutcome(L"DeleteMeeting", 0, 1);
        Group().RemoveMeeting(kOpen);
        WaitForEvents();
        EXPECT_EQ(TakeBoxes(),
                  std::vector<std::wstring>{MessageCaption(language) + L"|" +
                                            (IsEnglish(language) ? L"Failed to delete meeting" : L"删除会议失败")});
        EXPECT_NE(RowOf(kOpen), nullptr);

        // The list event with a failure keeps the rows there were.
        const size_t rows = Rows().size();
        // A failed list result shows the last error and must not empty the rows already listed.
        SimSetOutcome(L"ListMeeting", 0, 1);
        Group().Workflow().RequestMeetingList();
        WaitForEvents();
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{message + L"0\n错误描述: listing the meetings failed"});
        EXPECT_EQ(Rows().size(), rows);

        // The text event: its text added to the invitation page, or the last error.
        ControlOf<DuiLib::CRichEditUI>(L"schedule_meeting_info")->SetText(L"Invitation");
        // SimInject returns 0 when it accepts the event. A successful text event adds its text on
        // a new line after what the invitation box already holds.
        ASSERT_EQ(
            SimInject(
                L"{\"event\":\"meetingText\",\"result\":1,\"meetingNumber\":8612340001,\"text\":\"Dial in: 123\"}"),
            0u);
        WaitForEvents();
        EXPECT_EQ(Text(L"schedule_meeting_info"), L"Invitation\nDial in: 123");
        // A successful event with null text changes nothing.
        ASSERT_EQ(SimInject(L"{\"event\":\"meetingText\",\"result\":1,\"text\":null}"), 0u);
        WaitForEvents();
        EXPECT_EQ(Text(L"schedule_meeting_info"), L"Invitation\nDial in: 123");
        // The box shows the second number, 61, as its code, with the description given here.
        SimSetLastError(4, 61, L"no text for that meeting");
        ASSERT_EQ(SimInject(L"{\"event\":\"meetingText\",\"result\":0}"), 0u);
        WaitForEvents();
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{message + L"61\n错误描述: no text for that meeting"});
    }
}

// The service answers inside its callbacks, while the window runs modally:
// each answer's box comes after its callback, owned by the window so that it
// cannot fall behind it, and an answer that comes while a box is up waits for
// it rather than opening a box inside it.
TEST_F(ScheduleFormTest, TheServicesFailuresAreToldByTheWindowOneAfterTheOther)
{
    const struct {
        const char* what;
        std::function<void()> failTwice;
        std::wstring told;  // the end of each box's text
    } cases[] = {
        {"two list results",
         [&] {
             // Two list failures are queued and requested back to back, so their two results
             // arrive while the first box is still open.
             SimSetOutcome(L"ListMeeting", 0, 2);
             Group().Workflow().RequestMeetingList();
             Group().Workflow().RequestMeetingList();
         },
         L"listing the meetings failed"},
        {"two delete results",
         [&] {
             SimSetOutcome(L"DeleteMeeting", 0, 2);
             Group().RemoveMeeting(kOpen);
             Group().RemoveMeeting(kOpen);
         },
         L"Failed to delete meeting"},
        {"two text results",
         [&] {
             SimSetLastError(4, 61, L"no text for that meeting");
             // ASSERT inside the lambda returns only from the lambda; the count check below still
             // catches a missing box.
             for (int i = 0; i < 2; ++i)
                 ASSERT_EQ(SimInject(L"{\"event\":\"meetingText\",\"result\":0}"), 0u);
         },
         L"no text for that meeting"},
    };
    Open(UILanguage_English);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is cleared per case, so the count of two belongs to this case alone.
        boxes.Clear();
        c.failTwice();
        WaitForEvents();
        ASSERT_EQ(boxes.Count(), 2u);
        for (const RecordedMessageBox& box : boxes.Boxes()) {
            EXPECT_EQ(box.owner, window->GetHWND());
            // open is the number of boxes up when this one appeared; 1 means it did not open
            // inside the other box.
            EXPECT_EQ(box.open, 1) << "a box inside another";
            EXPECT_EQ(box.caption, MessageCaption(UILanguage_English));
            EXPECT_TRUE(box.text.ends_with(c.told)) << Utf8(box.text);
        }
    }
}

TEST_F(ScheduleFormTest, AListRequestRefusedWhenTheWindowOpensIsToldOnceItShows)
{
    for (UILanguage language : kLanguages) {
        // The list request made while the window opens is refused once; the box must wait until
        // the window shows rather than appear before it.
        SimFailCall(L"ListMeeting", SDKERR_WRONG_USAGE, 1);
        Open(language);
        ASSERT_FALSE(HasFatalFailure());
        // Pumps until nothing more happens, so the deferred box has come before the rows and boxes
        // are read.
        PumpUntilSettled();
        EXPECT_TRUE(Rows().empty());
        const std::vector<std::wstring> heard = TakeBoxes();
        ASSERT_EQ(heard.size(), 1u);
        // A refused list call shows the SDK error text with code 2; only its start is checked.
        EXPECT_TRUE(heard[0].starts_with(MessageCaption(language) + L"|错误类型: 系统原因\n错误码: 2\n"))
            << Utf8(heard[0]);
    }
}

TEST_F(ScheduleFormTest, WithoutItemsEachSubmissionSaysSoOnceAndSendsNothing)
{
    for (UILanguage language : kLanguages) {
        // The workflow's first item and the controller's renewal of it.
        SimFailCall(L"CreateScheduleItem", SDKERR_WRONG_USAGE, 2);
        OpenForm(language);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Group().GetScheduleItem(), nullptr);
        // Losing the item must not stop the workflow from hearing the service's results.
        EXPECT_TRUE(Group().Workflow().IsListening()) << "the service's results are still heard";
        SimClearCallLog();
        Click(L"btn_schedule");
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{Box(language, ScheduleError_ScheduleFailed)});
        // The ScheduleItem. entry matches item writes by their prefix, so no write of any kind was
        // made.
        EXPECT_EQ(TakeCalls({L"ScheduleMeeting", L"ScheduleItem."}), std::vector<std::wstring>{});

        // Edit mode has its own item. When making it fails, the edit-failed text is shown once and
        // nothing is sent.
        SimFailCall(L"CreateEditItem", SDKERR_WRONG_USAGE, 1);
        Group().LoadMeetingForEdit(kOpen);
        Click(L"btn_schedule");
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{Box(language, ScheduleError_EditFailed)});
        EXPECT_EQ(TakeCalls({L"EditMeeting", L"ScheduleItem."}), std::vector<std::wstring>{});
        EXPECT_TRUE(Group().IsEditMode()) << "a fill that failed sent nothing: the edit goes on";
    }
}

TEST_F(ScheduleFormTest, TheWaitingPageGivesUpSayingNoAnswerCameYetAndALateAnswerIsShownAsItComes)
{
    for (UILanguage language : kLanguages) {
        SCOPED_TRACE(IsEnglish(language) ? "English" : "Chinese");
        OpenForm(language);
        ASSERT_FALSE(HasFatalFailure());
        // The waiting page gives up after 300 ms, so the 5000 ms pumps below finish quickly.
        window->SetWaitingTimeout(300);
        window->ShowWaiting(true);
        EXPECT_EQ(ShownPage(), L"waiting_panel");
        SaveWindowScreenshot(window->GetHWND(), IsEnglish(language) ? L"window-schedule-waiting-en.png"
                                                                    : L"window-schedule-waiting-zh.png");
        // Without a request there is nothing to give up on: past the time of 300 ms, it waits on.
        PumpFor(500);
        EXPECT_TRUE(window->IsWaiting());
        window->ShowWaiting(false);
        EXPECT_EQ(ShownPage(), L"schedule_meeting_panel") << "the page under the waiting page comes back";

        // The service's answer is held back past the time: the window says
        // that none came yet, not that the request failed.
        const std::wstring noAnswer =
            Caption(language) + L"|" +
            (IsEnglish(language) ? L"No answer has come yet; the result will be shown when it arrives"
                                 : L"尚未收到结果，收到后将立即显示");
        const std::wstring stillWaiting =
            Caption(language) + L"|" +
            (IsEnglish(language) ? L"The earlier request is still waiting for an answer" : L"上一个请求仍在等待回复");
        // With the UI event sink detached, WaitForEvents lets the service answer without the group
        // hearing it. The sink is attached again, and the test pumps until the waiting page times
        // out.
        const auto holdBackTheAnswer = [&] {
            Group().Workflow().SetUIEvent(nullptr);
            WaitForEvents();
            Group().Workflow().SetUIEvent(&Group());
            PumpUntil([&] { return !window->IsWaiting(); }, 5000, "the waiting page to give up");
        };
        std::vector<UINT64> before;
        // The meeting numbers listed before the save; the one that appears after it is the meeting
        // the service scheduled.
        for (CPUserItemEx* row : Rows())
            before.push_back(row->GetMeetingNumber());
        Click(L"btn_schedule");
        // The group remembers which kind of submission still has no answer.
        EXPECT_EQ(Group().UnansweredSubmission(), ScheduleRequest::Schedule);
        holdBackTheAnswer();
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{noAnswer});
        EXPECT_EQ(ShownPage(), L"schedule_meeting_panel");

        // Save meanwhile would schedule the meeting twice: it sends nothing and says why.
        SimClearCallLog();
        // A second Save while the first has no answer sends nothing and says the earlier request
        // is still waiting, so the meeting is not scheduled twice.
        Click(L"btn_schedule");
        EXPECT_EQ(TakeCalls({L"ScheduleMeeting", L"ScheduleItem."}), std::vector<std::wstring>{});
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{stillWaiting});
        EXPECT_FALSE(window->IsWaiting());
        EXPECT_EQ(ShownPage(), L"schedule_meeting_panel");

        // The answer comes late: the meeting the service scheduled, with its
        // invitation and report, as if in time.
        Group().Workflow().RequestMeetingList();
        WaitForEvents();
        UINT64 scheduled = 0;
        for (CPUserItemEx* row : Rows()) {
            if (std::find(before.begin(), before.end(), row->GetMeetingNumber()) == before.end())
                scheduled = row->GetMeetingNumber();
        }
        ASSERT_NE(scheduled, 0u);
        // Clears the recorded requests, so the single report counted below comes from the late
        // answer alone.
        ClearRequests();
        std::wstring invitation;
        ModalScript script;
        script.Then(
            "the late invitation",
            [&] {
                CMeetingInvitedMgr* shown = Group().GetInvitationWindow();
                return shown && shown->GetHWND() && IsWindowVisible(shown->GetHWND());
            },
            [&] {
                invitation =
                    Group().GetInvitationWindow()->GetManager().FindControl(L"schedule_meeting_info")->GetText();
                PostMessageW(Group().GetInvitationWindow()->GetHWND(), WM_CLOSE, 0, 0);
            });
        // The late success is handed to the group directly. The invitation is modal, so the script
        // has closed it before this call returns, which is why Done is checked without pumping.
        Group().HandleScheduleResult(PREMEETING_RESULT_SUCCESS, scheduled);
        EXPECT_TRUE(script.Done());
        EXPECT_NE(invitation.find(std::to_wstring(scheduled)), std::wstring::npos) << Utf8(invitation);
        EXPECT_EQ(Reports().size(), 1u);
        // A late success ends like a timely one: the invitation with the meeting's number, one
        // report, and the page after a schedule.
        EXPECT_EQ(ShownPage(), L"edit_meeting_panel");
        EXPECT_EQ(Group().UnansweredSubmission(), ScheduleRequest::None);

        // An edit keeps its meeting past the time; its late failure is told
        // and Save edits the same meeting again.
        Group().LoadMeetingForEdit(kOpen);
        Click(L"btn_schedule");
        holdBackTheAnswer();
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{noAnswer});
        EXPECT_TRUE(Group().IsEditMode());
        SimClearCallLog();
        Click(L"btn_schedule");
        EXPECT_EQ(TakeCalls({L"EditMeeting"}), std::vector<std::wstring>{});
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{stillWaiting});
        SimSetLastError(4, 61, L"too late");
        // A late failure for the edited meeting shows the last error, code 61, and leaves the form
        // in edit mode on the form page.
        Group().HandleScheduleResult(0, kOpen);
        EXPECT_EQ(TakeBoxes(), std::vector<std::wstring>{MessageCaption(language) +
                                                         L"|错误类型: 系统原因\n错误码: 61\n错误描述: too late"});
        EXPECT_TRUE(Group().IsEditMode());
        EXPECT_EQ(ShownPage(), L"schedule_meeting_panel");
        SimClearCallLog();
        // The retry is refused so that no answer is left pending. It must call EditMeeting once
        // and ScheduleMeeting never.
        SimFailCall(L"EditMeeting", SDKERR_WRONG_USAGE, 1);
        Click(L"btn_schedule");
        const std::vector<std::wstring> retry = TakeCalls({L"ScheduleMeeting", L"EditMeeting"});
        ASSERT_EQ(retry.size(), 1u);
        EXPECT_TRUE(retry[0].starts_with(L"EditMeeting(")) << Utf8(retry[0]);
        // Drains the refusal box so the next language starts with no boxes recorded.
        TakeBoxes();
    }
}
