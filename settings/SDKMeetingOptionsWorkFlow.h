#pragma once

#include <zovider/zovider_sdk.h>

#include "settings/SettingsWorkFlow.h"

// The two objects of the SDK's meeting service that the customisation pages work on.
enum class MeetingObject { Configuration, UIController };

// What the two customisation workflows share: the SDK's meeting service and
// its meeting configuration object and meeting UI controller, taken once
// when the page is made. The pages only write options; nothing is read back.
class CSDKMeetingOptionsWorkFlow {
public:
    CSDKMeetingOptionsWorkFlow();
    virtual ~CSDKMeetingOptionsWorkFlow() = default;
    CSDKMeetingOptionsWorkFlow(const CSDKMeetingOptionsWorkFlow&) = delete;
    CSDKMeetingOptionsWorkFlow& operator=(const CSDKMeetingOptionsWorkFlow&) = delete;

    bool Has(MeetingObject object) const;
    // Either object is enough for a page to offer what that object takes.
    bool HasAnyObject() const { return configuration_ || uiController_; }

    // A flag option of the meeting configuration; 7 without it.
    ZOVIDER::SDKResult SetOption(ZOVIDER::SDKResult (ZOVIDER::IMeetingConfiguration::*option)(bool), bool value);
    // A flag option of joining, on the configuration's second interface; 7 without it.
    ZOVIDER::SDKResult SetJoinOption(ZOVIDER::SDKResult (ZOVIDER::IMeetingJoinConfiguration::*option)(bool),
                                     bool value);
    // A call of the meeting UI controller; 7 without it.
    template <typename... Params, typename... Args>
    ZOVIDER::SDKResult AskMeetingWindow(ZOVIDER::SDKResult (ZOVIDER::IMeetingUIController::*call)(Params...),
                                        Args&&... args)
    {
        return ForwardCall(uiController_, call, std::forward<Args>(args)...);
    }

protected:
    ZOVIDER::IMeetingService* meetingService_ = nullptr;
    ZOVIDER::IMeetingConfiguration* configuration_ = nullptr;
    ZOVIDER::IMeetingUIController* uiController_ = nullptr;
};
