#include "settings/SDKFeatureCustomSettingsWorkFlow.h"

using namespace ZOVIDER;

namespace {

// A place, not a size: the rectangle starts and ends at the point, so that
// its right and bottom are never before its left and top.
RECT PositionAt(int left, int top)
{
    return RECT{left, top, left, top};
}

}  // namespace

SDKResult CSDKFeatureCustomSettingsWorkFlow::SetPrimaryWindowPosition(int left, int top)
{
    return ForwardCall(configuration_, &IMeetingConfiguration::SetPrimaryWindowPosition, PositionAt(left, top));
}

SDKResult CSDKFeatureCustomSettingsWorkFlow::SetFloatingVideoWindowPosition(int left, int top)
{
    return ForwardCall(configuration_, &IMeetingConfiguration::SetFloatingVideoWindowPosition, PositionAt(left, top));
}

SDKResult CSDKFeatureCustomSettingsWorkFlow::PresetEmailAndUserName(const wchar_t* email, const wchar_t* userName)
{
    return ForwardCall(static_cast<IMeetingJoinConfiguration*>(configuration_),
                       &IMeetingJoinConfiguration::PresetEmailAndUserName, email, userName);
}

SDKResult CSDKFeatureCustomSettingsWorkFlow::ShowChatDialog(bool show)
{
    if (!show)
        return AskMeetingWindow(&IMeetingUIController::HideChatDialog);
    const ChatDialogParam param{};
    return AskMeetingWindow(&IMeetingUIController::ShowChatDialog, param);
}

SDKResult CSDKFeatureCustomSettingsWorkFlow::ShowParticipantsWindow(bool show)
{
    HWND window = nullptr;
    return AskMeetingWindow(&IMeetingUIController::ShowParticipantsWindow, show, window);
}
