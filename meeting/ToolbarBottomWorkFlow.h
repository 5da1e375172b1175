#pragma once

#include <zovider/zovider_sdk.h>

// Which button of the meeting window's bottom toolbar; 3 and other values
// name none.
enum ToolbarButtonType {
    ToolbarButton_Audio = 1,
    ToolbarButton_Video = 2,
    ToolbarButton_Chat = 4,
    ToolbarButton_Participants = 5,
    ToolbarButton_Share = 6,
    ToolbarButton_Leave = 7,
    ToolbarButton_Gallery = 8,
};

// What SetButtonState does to a button. Toggled is the state after muting,
// stopping the video, showing a panel or starting the own share; Normal the
// opposite. Other values change nothing.
enum ToolbarButtonState {
    ToolbarButtonState_Enable = 0,
    ToolbarButtonState_Disable = 1,
    ToolbarButtonState_Toggled = 3,
    ToolbarButtonState_Normal = 4,
};

// How the toolbar hears what its SDK requests came to.
class CToolbarBottomWorkFlowUIEvent {
public:
    // on: the audio or video is on after the request.
    virtual void HandleButtonResult(int buttonType, ZOVIDER::SDKResult result, bool on) = 0;

protected:
    ~CToolbarBottomWorkFlowUIEvent() = default;
};

// The toolbar's requests to the SDK: the own audio and video, and leaving or
// (for the host) ending the meeting. Each answers an SDK result code, 7 when an
// object it needs is missing or no meeting is under way.
class CToolbarBottomWorkFlow {
public:
    CToolbarBottomWorkFlow() = default;
    CToolbarBottomWorkFlow(const CToolbarBottomWorkFlow&) = delete;
    CToolbarBottomWorkFlow& operator=(const CToolbarBottomWorkFlow&) = delete;
    virtual ~CToolbarBottomWorkFlow() = default;

    void SetUIEvent(CToolbarBottomWorkFlowUIEvent* uiEvent) { uiEvent_ = uiEvent; }

    ZOVIDER::SDKResult ToggleLocalAudio();
    ZOVIDER::SDKResult ToggleLocalVideo();
    // The host ends the meeting for everyone, anyone else leaves it.
    ZOVIDER::SDKResult LeaveOrEndMeeting();
    // Ends the meeting for everyone or only leaves it, as the caller says.
    ZOVIDER::SDKResult LeaveOrEndMeeting(bool endForAll);

private:
    // The meeting service while a meeting is under way, else null.
    ZOVIDER::IMeetingService* ActiveMeetingService();
    ZOVIDER::IUserInfo* LocalUser();
    void Report(int buttonType, ZOVIDER::SDKResult result, bool on);

    CToolbarBottomWorkFlowUIEvent* uiEvent_ = nullptr;
    ZOVIDER::IMeetingService* meetingService_ = nullptr;
};
