/*
 * Wraps the SDK's closed-caption controller for the caption window. `Bind` takes the controller
 * once, subscribes to its events and reads whether captions are supported; `Release` drops all of
 * that. Every query first checks `IsSupported`, and without support returns false, null or an
 * error code without calling the SDK. Controller events are passed to the sink only while one is
 * set.
 */
#include "meeting/CloseCaptionWorkflow.h"

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

void CCloseCaptionWorkflow::Bind()
{
    // A second `Bind` keeps the existing controller and subscription.
    if (controller_)
        return;
    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    controller_ = sdk.GetClosedCaptionController();
    if (!controller_)
        return;
    captionEvents_ = sdk.Subscribe<IClosedCaptionControllerEvent>(this);
    // Support is read once here; later calls do not ask it again.
    supported_ = controller_->CaptionSupported();
}

void CCloseCaptionWorkflow::Release()
{
    sink_ = nullptr;
    controller_ = nullptr;
    supported_ = false;
    captionEvents_.Reset();
}

bool CCloseCaptionWorkflow::MayGrantOthers()
{
    return IsSupported() && controller_->MayGrantOthers();
}

SDKResult CCloseCaptionWorkflow::SetSenderRight(unsigned int userId, bool grant)
{
    return IsSupported() ? controller_->SetSenderRight(userId, grant) : SDKERR_HOST_OBJECT_MISSING;
}

bool CCloseCaptionWorkflow::MayGrantTo(unsigned int userId)
{
    return IsSupported() && controller_->MayGrantTo(userId);
}

bool CCloseCaptionWorkflow::MaySendCaption()
{
    return IsSupported() && controller_->MaySendCaption();
}

SDKResult CCloseCaptionWorkflow::SendCaption(const wchar_t* text)
{
    return IsSupported() ? controller_->SendCaption(text) : SDKERR_HOST_OBJECT_MISSING;
}

bool CCloseCaptionWorkflow::MaySaveHistory()
{
    return IsSupported() && controller_->MaySaveHistory();
}

SDKResult CCloseCaptionWorkflow::SaveHistory()
{
    if (!IsSupported())
        return SDKERR_NO_PERMISSION;
    // Permission is checked before saving so that a refusal gets its own result code.
    if (!controller_->MaySaveHistory())
        return SDKERR_MEETING_IN_PROGRESS;
    return controller_->SaveHistory();
}

const wchar_t* CCloseCaptionWorkflow::GetHistoryFolder()
{
    return IsSupported() ? controller_->GetHistoryFolder() : nullptr;
}

UINT64 CCloseCaptionWorkflow::MeetingNumber()
{
    IMeetingService* service = SDKInterfaceWrap::GetInst().GetMeetingService();
    IMeetingInfo* info = service ? service->GetMeetingInfo() : nullptr;
    // Missing service or meeting info both give 0.
    return info ? info->GetMeetingNumber() : 0;
}

const wchar_t* CCloseCaptionWorkflow::GetThirdPartyUrl()
{
    return IsSupported() ? controller_->GetThirdPartyUrl() : nullptr;
}

void CCloseCaptionWorkflow::OnCaptionSendRightChanged(bool maySend)
{
    if (sink_)
        sink_->HandleCCPrivilege(maySend);
}

// The sender id is not passed on; the window sees only text and time.
void CCloseCaptionWorkflow::OnCaptionReceived(const wchar_t* text, unsigned int, INT64 time)
{
    if (sink_)
        sink_->HandleCaptionMessage(text, time);
}
