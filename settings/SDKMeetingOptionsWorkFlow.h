#pragma once

#include <zovider/zovider_sdk.h>

#include "settings/SettingsWorkFlow.h"

// What the two customisation workflows share: the SDK's meeting service and
// its meeting configuration object and meeting UI controller, taken once
// when the page is made. The pages only write options; nothing is read back.
class CSDKMeetingOptionsWorkFlow {
public:
    CSDKMeetingOptionsWorkFlow();
    virtual ~CSDKMeetingOptionsWorkFlow() = default;
    CSDKMeetingOptionsWorkFlow(const CSDKMeetingOptionsWorkFlow&) = delete;
    CSDKMeetingOptionsWorkFlow& operator=(const CSDKMeetingOptionsWorkFlow&) = delete;

    // 0 when both objects are there, 7 otherwise.
    ZOVIDER::SDKResult InitResult() const;
    bool HasObjects() const { return InitResult() == ZOVIDER::SDKERR_SUCCESS; }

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
