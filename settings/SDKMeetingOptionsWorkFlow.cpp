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

SDKResult CSDKMeetingOptionsWorkFlow::InitResult() const
{
    return configuration_ && uiController_ ? SDKERR_SUCCESS : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CSDKMeetingOptionsWorkFlow::SetOption(SDKResult (IMeetingConfiguration::*option)(bool), bool value)
{
    return ForwardCall(configuration_, option, value);
}

SDKResult CSDKMeetingOptionsWorkFlow::SetJoinOption(SDKResult (IMeetingJoinConfiguration::*option)(bool), bool value)
{
    return ForwardCall(static_cast<IMeetingJoinConfiguration*>(configuration_), option, value);
}
