#pragma once

#include <zovider/zovider_sdk.h>

#include "sdk/EventSinkPool.h"

// What the chat window hears of the SDK's chat.
class IMeetingChatCtrlEventWrap {
public:
    virtual void HandleChatMessage(ZOVIDER::IChatMessageInfo* message, const wchar_t* formattedText) = 0;
    virtual void HandleChatPrivilegeChanged(unsigned int privilege) = 0;

protected:
    ~IMeetingChatCtrlEventWrap() = default;
};

// The chat window's SDK side: the chat controller, and the chat events passed
// on to the window while it is bound to the chat pool.
class CSDKChatControllerWorkFlow : public ZOVIDER::IMeetingChatCtrlEvent {
public:
    CSDKChatControllerWorkFlow() = default;
    CSDKChatControllerWorkFlow(const CSDKChatControllerWorkFlow&) = delete;
    CSDKChatControllerWorkFlow& operator=(const CSDKChatControllerWorkFlow&) = delete;

    // The controllers taken and the chat pool joined, from the window's start
    // to its end (Unbind).
    void Bind();
    void Unbind();
    void SetUIEvent(IMeetingChatCtrlEventWrap* sink);
    // 0 = sent; 7 without a chat controller.
    ZOVIDER::SDKResult PostChat(unsigned int receiverId, const wchar_t* text);

    // ZOVIDER::IMeetingChatCtrlEvent
    void OnChatMessageReceived(ZOVIDER::IChatMessageInfo* message, const wchar_t* formattedText) override;
    void OnChatPrivilegeChanged(unsigned int privilege) override;

private:
    IMeetingChatCtrlEventWrap* sink_ = nullptr;
    PoolSubscription<ZOVIDER::IMeetingChatCtrlEvent> chatEvents_;
    ZOVIDER::IMeetingChatController* chat_ = nullptr;
    ZOVIDER::IMeetingParticipantsController* participants_ = nullptr;
};
