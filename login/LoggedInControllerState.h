#pragma once

#include <vector>

#include <zovider/zovider_sdk.h>

#include "app/AppUIEnums.h"
#include "sdk/MeetingRecords.h"

// What the logged-in controller window remembers between its buttons and the
// meeting statuses, and which of its cells it shows. The window holds the
// controls and applies what this says.

enum LoggedInPressedKind {
    LoggedInPressed_None = 0,
    LoggedInPressed_VideoMeeting = 1,
    LoggedInPressed_AudioOnlyMeeting = 2,
    LoggedInPressed_Join = 3,
    LoggedInPressed_DirectShare = 4,
    LoggedInPressed_StartedElsewhere = 5,
};

// One container of the window: shown or hidden, first moved onto another container's rectangle when moveOnto is set.
struct LoggedInContainerStep {
    const wchar_t* container;
    bool visible;
    const wchar_t* moveOnto;
};

class CLoggedInControllerState {
public:
    struct ModeSwitch {
        bool refreshButtons = false;
        bool hideLogout = false;
    };
    // SwitchLoggedInMode's flags; the window refreshes its buttons and hides btn_logout as told, then shows itself.
    ModeSwitch SwitchLoggedInMode(int mode);

    void SetPressedKind(LoggedInPressedKind kind) { pressedKind_ = kind; }
    // After StartMeetingForLoggedInUser: true when the start failed and its message is to be shown.
    bool OnStartResult(ZOVIDER::SDKResult result);

    enum class StatusStep {
        None,
        MeetingOn,            // pin the input method, SwitchUI(5)
        MeetingOver,          // SwitchUI(4)
        PrepareCustomizedUI,  // InitCustomizedInMeetingUI
    };
    // Only a ready controller acts on meeting status; it then refreshes its buttons after the step.
    StatusStep HandleMeetingStatus(MeetingStatusCode status, bool customizedUIMode);

    enum class CloseStep { None, EndMeeting, LeaveMeeting };
    // WM_CLOSE: meetings this user started are ended for all, others left;
    // then, when ready, the application's BackToLoginUI(2).
    CloseStep OnWindowClose() const;

    // The five start buttons are enabled only now; btn_direct_share_start is always disabled and hidden.
    bool StartButtonsEnabled() const { return ready_ && !inMeeting_ && !starting_; }
    // SwapContainers: in a meeting, the return cell of the pressed kind takes its start cell's place.
    std::vector<LoggedInContainerStep> SwapContainers() const;

    bool IsReady() const { return ready_; }
    bool IsInMeeting() const { return inMeeting_; }
    bool IsStarting() const { return starting_; }
    LoggedInPressedKind PressedKind() const { return pressedKind_; }

private:
    LoggedInPressedKind pressedKind_ = LoggedInPressed_None;
    bool inMeeting_ = false;
    bool starting_ = false;
    bool ready_ = false;
};

// The Start-meeting failure of the controller, whose message boxes carry the
// Chinese title in both languages (kChineseTitleCaption).
const wchar_t* StartMeetingErrorText(UILanguage language);
