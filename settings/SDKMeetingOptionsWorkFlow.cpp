/*
 * Takes the meeting service once and, when it exists, its configuration and UI controller; Has and
 * the two setters work on these pointers, and without the service both stay null.
 */
#include "settings/SDKMeetingOptionsWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

CSDKMeetingOptionsWorkFlow::CSDKMeetingOptionsWorkFlow()
    : meetingService_(SDKInterfaceWrap::GetInst().GetMeetingService())
{
    if (meetingService_) {
        configuration_ = meetingService_->GetMeetingConfiguration();
        uiController_ = meetingService_->GetMeetingUIController();
    }
}

bool CSDKMeetingOptionsWorkFlow::Has(MeetingObject object) const
{
    // Any object other than Configuration is the UI controller.
    return object == MeetingObject::Configuration ? configuration_ != nullptr : uiController_ != nullptr;
}

SDKResult CSDKMeetingOptionsWorkFlow::SetOption(SDKResult (IMeetingConfiguration::*option)(bool), bool value)
{
    return ForwardCall(configuration_, option, value);
}

SDKResult CSDKMeetingOptionsWorkFlow::SetJoinOption(SDKResult (IMeetingJoinConfiguration::*option)(bool), bool value)
{
    return ForwardCall(static_cast<IMeetingJoinConfiguration*>(configuration_), option, value);
}
