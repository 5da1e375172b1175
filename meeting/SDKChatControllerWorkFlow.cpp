/*
 * Gives the chat window the SDK's chat controller and forwards chat events to the window's sink.
 * Bind subscribes only once both the chat and participants controllers are found.
 */
#include "meeting/SDKChatControllerWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

void CSDKChatControllerWorkFlow::Bind()
{
    // An active subscription means an earlier Bind succeeded, so repeat calls do nothing.
    if (chatEvents_.IsActive())
        return;
    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    if (!chat_)
        chat_ = sdk.GetMeetingChatController();
    if (!participants_)
        participants_ = sdk.GetMeetingParticipantsController();
    // If either controller is missing, no subscription is made and a later Bind retries.
    if (chat_ && participants_)
        chatEvents_ = sdk.Subscribe<IMeetingChatCtrlEvent>(this);
}

void CSDKChatControllerWorkFlow::Unbind()
{
    chatEvents_.Reset();
    chat_ = nullptr;
    participants_ = nullptr;
}

void CSDKChatControllerWorkFlow::SetUIEvent(IMeetingChatCtrlEventWrap* sink)
{
    // A null sink keeps the current one.
    if (sink)
        sink_ = sink;
}

SDKResult CSDKChatControllerWorkFlow::PostChat(unsigned int receiverId, const wchar_t* text)
{
    return chat_ ? chat_->PostChat(receiverId, text) : SDKERR_HOST_OBJECT_MISSING;
}

void CSDKChatControllerWorkFlow::OnChatMessageReceived(IChatMessageInfo* message, const wchar_t* formattedText)
{
    if (sink_)
        sink_->HandleChatMessage(message, formattedText);
}

void CSDKChatControllerWorkFlow::OnChatPrivilegeChanged(unsigned int privilege)
{
    if (sink_)
        sink_->HandleChatPrivilegeChanged(privilege);
}
