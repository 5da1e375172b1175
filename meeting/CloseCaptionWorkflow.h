#pragma once

#include <zovider/zovider_sdk.h>

#include "sdk/EventSinkPool.h"

// What the caption window hears of the SDK's closed captions.
class IClosedCaptionWorkflowEvent {
public:
    virtual void HandleCCPrivilege(bool maySend) = 0;
    virtual void HandleCaptionMessage(const wchar_t* text, INT64 time) = 0;

protected:
    ~IClosedCaptionWorkflowEvent() = default;
};

// The caption window's SDK side: the closed-caption controller, asked only
// while it exists and supports captions, and its events passed on.
class CCloseCaptionWorkflow : public ZOVIDER::IClosedCaptionControllerEvent {
public:
    CCloseCaptionWorkflow() = default;
    CCloseCaptionWorkflow(const CCloseCaptionWorkflow&) = delete;
    CCloseCaptionWorkflow& operator=(const CCloseCaptionWorkflow&) = delete;

    void SetUIEvent(IClosedCaptionWorkflowEvent* sink) { sink_ = sink; }
    // The controller taken and its events heard, from the window's start to
    // its end (Release).
    void Bind();
    void Release();
    bool IsSupported() const { return controller_ && supported_; }

    bool MayGrantOthers();
    // 7 without a controller that supports captions.
    ZOVIDER::SDKResult SetSenderRight(unsigned int userId, bool grant);
    bool MayGrantTo(unsigned int userId);
    bool MaySendCaption();
    ZOVIDER::SDKResult SendCaption(const wchar_t* text);
    bool MaySaveHistory();
    // 6 without a controller that supports captions, 12 while saving is not allowed.
    ZOVIDER::SDKResult SaveHistory();
    // The folder the SDK saves the history in; null or empty when it has none.
    const wchar_t* GetHistoryFolder();
    // The number of the meeting under way; 0 when there is none.
    UINT64 MeetingNumber();
    const wchar_t* GetThirdPartyUrl();

    // ZOVIDER::IClosedCaptionControllerEvent
    void OnCaptionSendRightChanged(bool maySend) override;
    void OnCaptionReceived(const wchar_t* text, unsigned int senderId, INT64 time) override;

private:
    ZOVIDER::IClosedCaptionController* controller_ = nullptr;
    IClosedCaptionWorkflowEvent* sink_ = nullptr;
    bool supported_ = false;
    PoolSubscription<ZOVIDER::IClosedCaptionControllerEvent> captionEvents_;
};
