/*
 * Checks the decision helpers behind the meeting pages and the logged-in controller: meeting
 * number parsing and its error texts, how each status code maps to active, over and a page step,
 * the join and start report payload, the request fillers, and CLoggedInControllerState. Each test
 * drives a helper with a table of inputs and compares every output column, so a new case is one
 * more row. The controller tests build a fresh state per row and switch its mode before feeding
 * statuses, because a Ready state follows statuses while the Joined case leaves its state as it
 * was. SameText and the operator== let EXPECT_EQ compare vectors of container steps by text rather
 * than by pointer.
 */
#include <cstring>
#include <cwchar>

#include <gtest/gtest.h>

#include "login/LoggedInControllerState.h"
#include "login/MeetingServiceFlow.h"
#include "sdk/SDKWindowOptions.h"

using namespace ZOVIDER;

// ParseMeetingNumber trims surrounding white space, tab and ideographic space U+3000 included,
// then accepts only ASCII or full-width digits, even mixed, whose value fits UINT64 and is not
// zero. Leading zeros are fine, so "0042" gives 42, but "000" is Invalid. Only blank input is
// Empty, and one past UINT64 max (18446744073709551615 + 1) is Invalid rather than wrapping.
TEST(MeetingSteps, MeetingNumbersAreDigitsOfANonZero64BitNumber)
{
    // Each row holds the input text, the expected check and the number expected in the out
    // parameter afterwards, which is 0 for every row that is not Valid.
    const struct {
        const wchar_t* text;
        MeetingNumberCheck check;
        UINT64 number;
    } cases[] = {
        {L"123456789", MeetingNumberCheck::Valid, 123456789},
        {L"  0042 \t", MeetingNumberCheck::Valid, 42},
        {L"\x3000"
         L"5551234\x3000",
         MeetingNumberCheck::Valid, 5551234},
        {L"18446744073709551615", MeetingNumberCheck::Valid, 18446744073709551615ull},
        {L"", MeetingNumberCheck::Empty, 0},
        {L"   ", MeetingNumberCheck::Empty, 0},
        {L"18446744073709551616", MeetingNumberCheck::Invalid, 0},
        {L"99999999999999999999999", MeetingNumberCheck::Invalid, 0},
        {L"0", MeetingNumberCheck::Invalid, 0},
        {L"000", MeetingNumberCheck::Invalid, 0},
        {L"123abc", MeetingNumberCheck::Invalid, 0},
        {L"abc123", MeetingNumberCheck::Invalid, 0},
        {L"-5", MeetingNumberCheck::Invalid, 0},
        {L"+5", MeetingNumberCheck::Invalid, 0},
        {L"123 456", MeetingNumberCheck::Invalid, 0},
        // Full-width digits, as a Chinese input method types them, count as
        // the digits they are; other scripts' digits do not.
        {L"１２３", MeetingNumberCheck::Valid, 123},
        {L"\x3000"
         L"１２３４５６７８９\x3000",
         MeetingNumberCheck::Valid, 123456789},
        {L"１2３", MeetingNumberCheck::Valid, 123},
        {L"１８４４６７４４０７３７０９５５１６１５", MeetingNumberCheck::Valid, 18446744073709551615ull},
        {L"１８４４６７４４０７３７０９５５１６１６", MeetingNumberCheck::Invalid, 0},
        {L"０", MeetingNumberCheck::Invalid, 0},
        {L"００４２", MeetingNumberCheck::Valid, 42},
        {L"－５", MeetingNumberCheck::Invalid, 0},
        {L"１２　３", MeetingNumberCheck::Invalid, 0},
        {L"\x0663\x0664", MeetingNumberCheck::Invalid, 0},  // Arabic-Indic
        {L"\xFF0F", MeetingNumberCheck::Invalid, 0},        // the full-width character before zero
        {L"\xFF1A", MeetingNumberCheck::Invalid, 0},        // and after nine
    };
    for (const auto& c : cases) {
        // Starts at 0 so a row that is not Valid proves no partial value is left behind, such as
        // 123 from "123abc".
        UINT64 number = 0;
        // The input text is printed with any failure so the failing row is named.
        EXPECT_EQ(ParseMeetingNumber(c.text, number), c.check) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(number, c.number) << testing::PrintToString(std::wstring(c.text));
    }
    // Each non-Valid check has one text per UI language, and Valid has none, so it gives nullptr.
    EXPECT_STREQ(MeetingNumberErrorText(MeetingNumberCheck::Empty, UILanguage_English), L"Meeting Id Can Not Empty");
    EXPECT_STREQ(MeetingNumberErrorText(MeetingNumberCheck::Empty, UILanguage_Chinese), L"会议号不能为空!");
    EXPECT_STREQ(MeetingNumberErrorText(MeetingNumberCheck::Invalid, UILanguage_English), L"Invalid Meeting ID");
    EXPECT_STREQ(MeetingNumberErrorText(MeetingNumberCheck::Invalid, UILanguage_Chinese), L"会议号无效!");
    EXPECT_EQ(MeetingNumberErrorText(MeetingNumberCheck::Valid, UILanguage_English), nullptr);
}

// A page acts on its own meeting's statuses only. 4 is the end as 7 is (no 7
// may follow it), and 6 once the meeting was on ends the meeting before the
// failure is told.
TEST(MeetingSteps, StatusesAndWhatAPageDoesWithThem)
{
    using Step = MeetingStatusStep;
    // The columns beforeOn, once and customizedOnce are PageStatusStep with (false, false),
    // (false, true) and (true, true). Across these columns only status 6 depends on the second
    // flag, and only status 5 depends on the first, which turns it into PrepareCustomizedUI.
    const struct {
        unsigned status;
        bool active, over;
        Step beforeOn, once, customizedOnce;
    } cases[] = {
        {0, false, false, Step::None, Step::None, Step::None},
        {1, true, false, Step::None, Step::None, Step::None},
        {3, true, false, Step::MeetingOn, Step::MeetingOn, Step::MeetingOn},
        {4, true, true, Step::MeetingOver, Step::MeetingOver, Step::MeetingOver},
        {5, true, false, Step::None, Step::None, Step::PrepareCustomizedUI},
        {6, false, true, Step::MeetingFailed, Step::MeetingOverAndFailed, Step::MeetingOverAndFailed},
        {7, false, true, Step::MeetingOver, Step::MeetingOver, Step::MeetingOver},
        {11, true, false, Step::None, Step::None, Step::None},
        {12, true, false, Step::None, Step::None, Step::None},
    };
    // Active and over meet only at 4. Codes 1, 3, 5, 11 and 12 are active and not over, 6 and 7
    // are over and not active, and 0 is neither.
    for (const auto& c : cases) {
        const auto status = static_cast<MeetingStatusCode>(c.status);
        EXPECT_EQ(IsMeetingStatusActive(status), c.active) << c.status;
        EXPECT_EQ(IsMeetingOver(status), c.over) << c.status;
        EXPECT_EQ(PageStatusStep(status, false, false), c.beforeOn) << c.status;
        EXPECT_EQ(PageStatusStep(status, false, true), c.once) << c.status;
        EXPECT_EQ(PageStatusStep(status, true, true), c.customizedOnce) << c.status;
    }
}

TEST(MeetingSteps, TheJoinAndStartReportNamesTheMeeting)
{
    // Json is a fixed one-line object with the meeting number as a decimal string, followed by a
    // newline; the other three values do not change with the number.
    EXPECT_EQ(MeetingReportPayload(123).Json(),
              "{\"aid\":\"123\",\"appid\":\"rid_iruv\",\"cv\":\"3.0\",\"pf\":\"6\"}\n");
    // The encoded form is checked as a literal for 123 and for 0, so any change to field order,
    // spacing or the trailing newline shows here too.
    EXPECT_EQ(MeetingReportPayload(123).Base64(),
              "eyJhaWQiOiIxMjMiLCJhcHBpZCI6InJpZF9pcnV2IiwiY3YiOiIzLjAiLCJwZiI6IjYifQo=");
    EXPECT_EQ(MeetingReportPayload(0).Base64(), "eyJhaWQiOiIwIiwiYXBwaWQiOiJyaWRfaXJ1diIsImN2IjoiMy4wIiwicGYiOiI2In0K");
    // UINT64 max comes out as its full unsigned decimal, so the number is never written as signed.
    EXPECT_EQ(MeetingReportPayload(18446744073709551615ull).Json(),
              "{\"aid\":\"18446744073709551615\",\"appid\":\"rid_iruv\",\"cv\":\"3.0\",\"pf\":\"6\"}\n");
}

TEST(MeetingSteps, RecordsStartZeroedForAUserWithoutLogin)
{
    // Filled with 0xAB first so any field the fillers leave alone would read as non-zero garbage;
    // the checks then prove the fillers clear every other field themselves.
    MeetingJoinRequest join;
    std::memset(&join, 0xAB, sizeof(join));
    // FillJoinRequest copies the four given values and clears the rest: null pointers, false off
    // flags and a zero reserved44.
    FillJoinRequest(join, USER_TYPE_SIGNED_IN, 77, L"n", L"p");
    EXPECT_EQ(join.userType, USER_TYPE_SIGNED_IN);
    EXPECT_EQ(join.meetingNumber, 77u);
    EXPECT_STREQ(join.userName, L"n");
    EXPECT_STREQ(join.password, L"p");
    EXPECT_EQ(join.vanityId, nullptr);
    EXPECT_EQ(join.parentWindow, nullptr);
    EXPECT_EQ(join.customerKey, nullptr);
    EXPECT_EQ(join.webinarToken, nullptr);
    EXPECT_FALSE(join.videoOff);
    EXPECT_FALSE(join.audioOff);
    EXPECT_EQ(join.reserved44, 0u);

    MeetingStartRequest start;
    std::memset(&start, 0xAB, sizeof(start));
    // InitMeetingParam takes no values from the caller: it picks USER_TYPE_WITHOUT_LOGIN and
    // zeroes the withoutLogin part of param.
    InitMeetingParam(start);
    EXPECT_EQ(start.userType, USER_TYPE_WITHOUT_LOGIN);
    EXPECT_EQ(start.param.withoutLogin.userId, nullptr);
    EXPECT_EQ(start.param.withoutLogin.meetingNumber, 0u);
    EXPECT_EQ(start.param.withoutLogin.reserved44, 0u);

    // InitFourFlagOption returns settings options with all four hide flags set.
    const SettingsDialogOptions all = InitFourFlagOption();
    EXPECT_TRUE(all.hideGeneralPage && all.hideAudioPage && all.hideVideoPage && all.hideRecordingPage);
}

namespace {

// Equal when both pointers are the same, which covers two nulls, or when both are non-null with
// equal text; one null and one non-null are unequal.
bool SameText(const wchar_t* a, const wchar_t* b)
{
    return a == b || (a && b && wcscmp(a, b) == 0);
}

}  // namespace

// Lets EXPECT_EQ compare vectors of container steps. container and moveOnto are compared by text,
// since the expected rows hold literals that need not be the same pointers as the state's.
bool operator==(const LoggedInContainerStep& a, const LoggedInContainerStep& b)
{
    return SameText(a.container, b.container) && a.visible == b.visible && SameText(a.moveOnto, b.moveOnto);
}

namespace {

using State = CLoggedInControllerState;
using Step = State::StatusStep;

}  // namespace

// Each row switches a fresh state into one mode. StartedElsewhere and Joined put it in a meeting
// with the matching pressed kind, only Ready enables the start buttons, and an unknown mode such
// as 9 acts like NoChange.
TEST(LoggedInControllerState, ModesSetTheFlagsAndTheButtons)
{
    const struct {
        int mode;
        bool ready, inMeeting, refresh, hideLogout;
        LoggedInPressedKind kind;
    } cases[] = {
        {LoggedInMode_StartedElsewhere, false, true, true, true, LoggedInPressed_StartedElsewhere},
        {LoggedInMode_NoChange, false, false, false, false, LoggedInPressed_None},
        {LoggedInMode_Joined, false, true, true, true, LoggedInPressed_Join},
        {LoggedInMode_Ready, true, false, false, true, LoggedInPressed_None},
        {LoggedInMode_MeetingOver, false, false, true, true, LoggedInPressed_None},
        {9, false, false, false, false, LoggedInPressed_None},
    };
    for (const auto& c : cases) {
        State state;
        // The returned ModeSwitch says whether to refresh the buttons and hide logout. NoChange
        // and 9 ask for neither, and every other mode here hides logout.
        const State::ModeSwitch change = state.SwitchLoggedInMode(c.mode);
        EXPECT_EQ(state.IsReady(), c.ready) << c.mode;
        EXPECT_EQ(state.IsInMeeting(), c.inMeeting) << c.mode;
        EXPECT_EQ(change.refreshButtons, c.refresh) << c.mode;
        EXPECT_EQ(change.hideLogout, c.hideLogout) << c.mode;
        EXPECT_EQ(state.PressedKind(), c.kind) << c.mode;
        EXPECT_EQ(state.StartButtonsEnabled(), c.ready) << c.mode;
    }
}

// A Joined state ignores the ended status and stays in the meeting, so closing its window leaves
// the meeting rather than ending it.
TEST(LoggedInControllerState, OnlyAReadyControllerFollowsTheMeeting)
{
    State joined;
    joined.SwitchLoggedInMode(LoggedInMode_Joined);
    EXPECT_EQ(joined.HandleMeetingStatus(MEETING_STATUS_ENDED, false), Step::None);
    EXPECT_TRUE(joined.IsInMeeting());
    EXPECT_EQ(joined.OnWindowClose(), State::CloseStep::LeaveMeeting);

    State ready;
    ready.SwitchLoggedInMode(LoggedInMode_Ready);
    ready.SetPressedKind(LoggedInPressed_VideoMeeting);
    // With a pressed kind set, OnStartResult(0) returns false and turns the start buttons off;
    // IsStarting then stays true through status 1.
    EXPECT_FALSE(ready.OnStartResult(0));
    EXPECT_FALSE(ready.StartButtonsEnabled());
    // A run of statuses fed in order: 3 moves the state from starting to in meeting, 5 and 11
    // change nothing, and both 4 and the later 7 report MeetingOver, so a repeated end is still
    // answered.
    const struct {
        unsigned status;
        Step step;
        bool inMeeting, starting;
    } sequence[] = {
        {1, Step::None, false, true},  {3, Step::MeetingOn, true, false},    {5, Step::None, true, false},
        {11, Step::None, true, false}, {4, Step::MeetingOver, false, false}, {7, Step::MeetingOver, false, false},
    };
    for (const auto& s : sequence) {
        EXPECT_EQ(ready.HandleMeetingStatus(static_cast<MeetingStatusCode>(s.status), false), s.step) << s.status;
        EXPECT_EQ(ready.IsInMeeting(), s.inMeeting) << s.status;
        EXPECT_EQ(ready.IsStarting(), s.starting) << s.status;
    }
    // Ending the meeting clears the pressed kind.
    EXPECT_EQ(ready.PressedKind(), LoggedInPressed_None);
    // With the customized flag set, REPREPARE_UI still yields PrepareCustomizedUI after the
    // meeting ended, and FAILED then yields MeetingOver.
    EXPECT_EQ(ready.HandleMeetingStatus(MEETING_STATUS_REPREPARE_UI, true), Step::PrepareCustomizedUI);
    EXPECT_EQ(ready.HandleMeetingStatus(MEETING_STATUS_FAILED, false), Step::MeetingOver);
    // Once out of the meeting, closing the window asks for no meeting step.
    EXPECT_EQ(ready.OnWindowClose(), State::CloseStep::None);
}

// Closing ends the meeting for the video, audio-only and started-elsewhere kinds, and leaves it
// for join, direct share and no pressed kind.
TEST(LoggedInControllerState, ClosingEndsOwnMeetingsAndLeavesOthers)
{
    const struct {
        LoggedInPressedKind kind;
        State::CloseStep step;
    } cases[] = {
        {LoggedInPressed_VideoMeeting, State::CloseStep::EndMeeting},
        {LoggedInPressed_AudioOnlyMeeting, State::CloseStep::EndMeeting},
        {LoggedInPressed_StartedElsewhere, State::CloseStep::EndMeeting},
        {LoggedInPressed_Join, State::CloseStep::LeaveMeeting},
        {LoggedInPressed_DirectShare, State::CloseStep::LeaveMeeting},
        {LoggedInPressed_None, State::CloseStep::LeaveMeeting},
    };
    for (const auto& c : cases) {
        State state;
        state.SwitchLoggedInMode(LoggedInMode_Ready);
        state.SetPressedKind(c.kind);
        // The in-meeting status puts the state in a meeting, so closing has a meeting to end or
        // leave.
        state.HandleMeetingStatus(MEETING_STATUS_IN_MEETING, false);
        EXPECT_EQ(state.OnWindowClose(), c.step) << c.kind;
    }
}

// For a start or join kind, the pressed cell is hidden and its return cell is shown and moved onto
// it; StartedElsewhere uses the video pair. Direct share hides both of its cells and moves stop
// onto start, and no pressed kind yields no steps.
TEST(LoggedInControllerState, TheReturnCellTakesThePlaceOfThePressedCell)
{
    using Steps = std::vector<LoggedInContainerStep>;
    const struct {
        LoggedInPressedKind kind;
        Steps steps;
    } cases[] = {
        {LoggedInPressed_VideoMeeting,
         {{L"container_startVideoMeeting", false, nullptr},
          {L"container_returnToMeeting_Video", true, L"container_startVideoMeeting"}}},
        {LoggedInPressed_StartedElsewhere,
         {{L"container_startVideoMeeting", false, nullptr},
          {L"container_returnToMeeting_Video", true, L"container_startVideoMeeting"}}},
        {LoggedInPressed_AudioOnlyMeeting,
         {{L"container_startAudioOnlyMeeting", false, nullptr},
          {L"container_returnToMeeting_Audio", true, L"container_startAudioOnlyMeeting"}}},
        {LoggedInPressed_Join,
         {{L"container_joinMeetingOnly", false, nullptr},
          {L"container_returnToMeeting_JoinOnly", true, L"container_joinMeetingOnly"}}},
        {LoggedInPressed_DirectShare,
         {{L"container_directShare_stop", false, L"container_directShare_start"},
          {L"container_directShare_start", false, nullptr}}},
        {LoggedInPressed_None, {}},
    };
    for (const auto& c : cases) {
        State state;
        state.SwitchLoggedInMode(LoggedInMode_Ready);
        state.SetPressedKind(c.kind);
        state.HandleMeetingStatus(MEETING_STATUS_IN_MEETING, false);
        EXPECT_EQ(state.SwapContainers(), c.steps) << c.kind;
    }

    // After MeetingOver, every return cell and the share stop cell are hidden, the three start and
    // join cells are shown and the share start cell stays hidden, in this order.
    State over;
    over.SwitchLoggedInMode(LoggedInMode_MeetingOver);
    EXPECT_EQ(over.SwapContainers(), (Steps{{L"container_returnToMeeting_Video", false, nullptr},
                                            {L"container_returnToMeeting_Audio", false, nullptr},
                                            {L"container_returnToMeeting_JoinOnly", false, nullptr},
                                            {L"container_directShare_stop", false, nullptr},
                                            {L"container_startVideoMeeting", true, nullptr},
                                            {L"container_startAudioOnlyMeeting", true, nullptr},
                                            {L"container_joinMeetingOnly", true, nullptr},
                                            {L"container_directShare_start", false, nullptr}}));
}
