/*
 * Keeps the logged-in controller's state: which button started the current meeting, whether a
 * meeting is on or starting, and whether the controller is ready. Mode switches, start results and
 * meeting statuses update these flags. Each update returns a step for the window to carry out
 * rather than touching any control. SwapContainers and OnWindowClose turn the same flags into the
 * container layout and the close action.
 */
#include "login/LoggedInControllerState.h"

using namespace ZOVIDER;

namespace {

constexpr wchar_t kStartVideo[] = L"container_startVideoMeeting";
constexpr wchar_t kReturnVideo[] = L"container_returnToMeeting_Video";
constexpr wchar_t kStartAudio[] = L"container_startAudioOnlyMeeting";
constexpr wchar_t kReturnAudio[] = L"container_returnToMeeting_Audio";
constexpr wchar_t kJoinOnly[] = L"container_joinMeetingOnly";
constexpr wchar_t kReturnJoin[] = L"container_returnToMeeting_JoinOnly";
constexpr wchar_t kShareStart[] = L"container_directShare_start";
constexpr wchar_t kShareStop[] = L"container_directShare_stop";

}  // namespace

CLoggedInControllerState::ModeSwitch CLoggedInControllerState::SwitchLoggedInMode(int mode)
{
    // Every mode but Ready clears ready_, so HandleMeetingStatus then ignores statuses until the
    // next Ready.
    ready_ = mode == LoggedInMode_Ready;
    ModeSwitch change;
    switch (mode) {
    case LoggedInMode_StartedElsewhere:
    case LoggedInMode_Joined:
        pressedKind_ = mode == LoggedInMode_Joined ? LoggedInPressed_Join : LoggedInPressed_StartedElsewhere;
        inMeeting_ = true;
        // {refreshButtons, hideLogout}, both set.
        change = {true, true};
        break;
    case LoggedInMode_Ready:
        // Ready hides logout but asks for no button refresh.
        change.hideLogout = true;
        break;
    case LoggedInMode_MeetingOver:
        inMeeting_ = false;
        starting_ = false;
        change = {true, true};
        break;
    // NoChange and unknown modes return no flags, though ready_ has already been cleared above.
    default:
        break;
    }
    return change;
}

bool CLoggedInControllerState::OnStartResult(SDKResult result)
{
    inMeeting_ = false;
    // A failed start also clears the pressed kind, so OnWindowClose and SwapContainers act as if
    // no button had been pressed.
    starting_ = result == SDKERR_SUCCESS;
    if (!starting_)
        pressedKind_ = LoggedInPressed_None;
    return !starting_;
}

CLoggedInControllerState::StatusStep CLoggedInControllerState::HandleMeetingStatus(MeetingStatusCode status,
                                                                                   bool customizedUIMode)
{
    // A controller that is not ready changes no flag here.
    if (!ready_)
        return StatusStep::None;
    switch (status) {
    case MEETING_STATUS_CONNECTING:
        inMeeting_ = false;
        starting_ = true;
        return StatusStep::None;
    case MEETING_STATUS_IN_MEETING:
        inMeeting_ = true;
        starting_ = false;
        return StatusStep::MeetingOn;
    case MEETING_STATUS_DISCONNECTING:
    case MEETING_STATUS_FAILED:
    case MEETING_STATUS_ENDED:
        inMeeting_ = false;
        starting_ = false;
        pressedKind_ = LoggedInPressed_None;
        return StatusStep::MeetingOver;
    // The customised in-meeting UI is prepared only in customised-UI mode; otherwise this status
    // is ignored.
    case MEETING_STATUS_REPREPARE_UI:
        return customizedUIMode ? StatusStep::PrepareCustomizedUI : StatusStep::None;
    default:
        return StatusStep::None;
    }
}

CLoggedInControllerState::CloseStep CLoggedInControllerState::OnWindowClose() const
{
    if (!inMeeting_)
        return CloseStep::None;
    // Meetings started from this controller (video, audio, or elsewhere) are ended; Join,
    // DirectShare or no pressed kind only leave.
    switch (pressedKind_) {
    case LoggedInPressed_VideoMeeting:
    case LoggedInPressed_AudioOnlyMeeting:
    case LoggedInPressed_StartedElsewhere:
        return CloseStep::EndMeeting;
    default:
        return CloseStep::LeaveMeeting;
    }
}

std::vector<LoggedInContainerStep> CLoggedInControllerState::SwapContainers() const
{
    if (!inMeeting_) {
        // Outside a meeting, eight steps: every return cell and share-stop are hidden, and the
        // three start cells are shown, with share-start hidden.
        return {{kReturnVideo, false, nullptr}, {kReturnAudio, false, nullptr}, {kReturnJoin, false, nullptr},
                {kShareStop, false, nullptr},   {kStartVideo, true, nullptr},   {kStartAudio, true, nullptr},
                {kJoinOnly, true, nullptr},     {kShareStart, false, nullptr}};
    }
    switch (pressedKind_) {
    case LoggedInPressed_VideoMeeting:
    case LoggedInPressed_StartedElsewhere:
        return {{kStartVideo, false, nullptr}, {kReturnVideo, true, kStartVideo}};
    case LoggedInPressed_AudioOnlyMeeting:
        return {{kStartAudio, false, nullptr}, {kReturnAudio, true, kStartAudio}};
    case LoggedInPressed_Join:
        return {{kJoinOnly, false, nullptr}, {kReturnJoin, true, kJoinOnly}};
    case LoggedInPressed_DirectShare:
        // Share-stop takes share-start's rectangle but stays hidden, like share-start itself.
        return {{kShareStop, false, kShareStart}, {kShareStart, false, nullptr}};
    default:
        // In a meeting with no pressed kind, an empty list leaves the containers as they are.
        return {};
    }
}

const wchar_t* StartMeetingErrorText(UILanguage language)
{
    return language == UILanguage_English ? L"Join Meeting Error!" : L"加入会议失败!";
}
