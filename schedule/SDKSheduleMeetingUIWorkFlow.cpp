/*
 * Wraps the SDK's pre-meeting service for the schedule window. Each call looks the service up
 * again, subscribes this object to its events while one exists, and forgets the schedule and edit
 * items if a different service, or none, is now returned. The schedule item is made on
 * construction and can be renewed, and an edit item is made per meeting number; each replacement
 * destroys the old item through the service first. Service results are forwarded to sink_ only
 * while it is set, and ReleaseItems, also run by the destructor when items are held, destroys the
 * items and clears sink_.
 */
#include "schedule/SDKSheduleMeetingUIWorkFlow.h"

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

// The thin wrappers' answer when the object they need is missing.
constexpr SDKResult kMissing = static_cast<SDKResult>(7);

}  // namespace

CSDKSheduleMeetingUIWorkFlow::CSDKSheduleMeetingUIWorkFlow()
{
    // An item is made only when a service exists now; otherwise InitWorkFlow can be called again
    // later.
    InitWorkFlow();
}

CSDKSheduleMeetingUIWorkFlow::~CSDKSheduleMeetingUIWorkFlow()
{
    if (scheduleItem_ || editItem_)
        ReleaseItems();
}

void CSDKSheduleMeetingUIWorkFlow::LeavePreMeetingServicePool()
{
    // Resetting the subscription stops events from the service; Service() subscribes again on its
    // next call.
    preMeetingEvents_.Reset();
}

IPreMeetingService* CSDKSheduleMeetingUIWorkFlow::Service()
{
    IPreMeetingService* service = SDKInterfaceWrap::GetInst().GetPreMeetingService();
    // Forgetting comes before any use, so an item made by a service that is gone is never passed
    // to the current one.
    ForgetItemsOfAnotherService(service);
    // Listening whenever there is a service: an item the service refused once
    // must not leave later results unheard.
    if (service && !preMeetingEvents_.IsActive())
        preMeetingEvents_ = SDKInterfaceWrap::GetInst().Subscribe<IPreMeetingServiceEvent>(this);
    return service;
}

void CSDKSheduleMeetingUIWorkFlow::ForgetItemsOfAnotherService(IPreMeetingService* service)
{
    if (service == itemsService_)
        return;
    // The service that made them is gone, and its items with it.
    scheduleItem_ = nullptr;
    editItem_ = nullptr;
    itemsService_ = service;
}

bool CSDKSheduleMeetingUIWorkFlow::InitWorkFlow()
{
    IPreMeetingService* service = Service();
    // An existing schedule item is kept; the result says whether one is held.
    if (service && !scheduleItem_)
        scheduleItem_ = service->CreateScheduleItem();
    return scheduleItem_ != nullptr;
}

ScheduleItem* CSDKSheduleMeetingUIWorkFlow::RenewScheduleItem()
{
    IPreMeetingService* service = Service();
    // The old item is destroyed only when it belongs to the current service, since Service() has
    // already forgotten any other; without a service the item becomes null.
    if (service && scheduleItem_)
        service->DestroyScheduleItem(scheduleItem_);
    scheduleItem_ = service ? service->CreateScheduleItem() : nullptr;
    return scheduleItem_;
}

ScheduleItem* CSDKSheduleMeetingUIWorkFlow::CreateEditItem(UINT64 meetingNumber)
{
    IPreMeetingService* service = Service();
    // Any earlier edit item is destroyed before one is made for meetingNumber.
    if (service && editItem_)
        service->DestroyEditItem(editItem_);
    editItem_ = service ? service->CreateEditItem(meetingNumber) : nullptr;
    return editItem_;
}

ScheduleItem* CSDKSheduleMeetingUIWorkFlow::GetScheduleItem()
{
    // Unlike Service(), the getters only forget stale items and never subscribe.
    ForgetItemsOfAnotherService(SDKInterfaceWrap::GetInst().GetPreMeetingService());
    return scheduleItem_;
}

ScheduleItem* CSDKSheduleMeetingUIWorkFlow::GetEditItem()
{
    ForgetItemsOfAnotherService(SDKInterfaceWrap::GetInst().GetPreMeetingService());
    return editItem_;
}

SDKResult CSDKSheduleMeetingUIWorkFlow::SubmitScheduleItem()
{
    IPreMeetingService* service = Service();
    // A missing service or item gives kMissing instead of an SDK call.
    if (!service || !scheduleItem_)
        return kMissing;
    return service->ScheduleMeeting(scheduleItem_);
}

SDKResult CSDKSheduleMeetingUIWorkFlow::SubmitEditItem()
{
    IPreMeetingService* service = Service();
    if (!service || !editItem_)
        return kMissing;
    return service->EditMeeting(editItem_);
}

SDKResult CSDKSheduleMeetingUIWorkFlow::DeleteMeetingById(UINT64 meetingNumber)
{
    IPreMeetingService* service = Service();
    return service ? service->DeleteMeeting(meetingNumber) : kMissing;
}

SDKResult CSDKSheduleMeetingUIWorkFlow::RequestMeetingList()
{
    IPreMeetingService* service = Service();
    return service ? service->ListMeeting() : kMissing;
}

MeetingItem* CSDKSheduleMeetingUIWorkFlow::FindMeetingItem(UINT64 meetingNumber)
{
    IPreMeetingService* service = Service();
    return service ? service->FindMeetingItem(meetingNumber) : nullptr;
}

bool CSDKSheduleMeetingUIWorkFlow::ReleaseItems()
{
    // Without a service held, its items went with it.
    IPreMeetingService* service = SDKInterfaceWrap::GetInst().GetHeldPreMeetingService();
    ForgetItemsOfAnotherService(service);
    // With no service held, the items have already been forgotten above, and sink_ is kept.
    if (!service)
        return false;
    if (scheduleItem_)
        service->DestroyScheduleItem(scheduleItem_);
    if (editItem_)
        service->DestroyEditItem(editItem_);
    scheduleItem_ = nullptr;
    editItem_ = nullptr;
    sink_ = nullptr;
    return true;
}

void CSDKSheduleMeetingUIWorkFlow::OnMeetingListResult(int result, IList<UINT64>* meetingNumbers)
{
    // Results that arrive while sink_ is null are dropped.
    if (sink_)
        sink_->HandleListMeetingResult(result, meetingNumbers);
}

void CSDKSheduleMeetingUIWorkFlow::OnScheduleOrEditResult(int result, UINT64 meetingNumber)
{
    // Schedule and edit results both reach HandleScheduleResult.
    if (sink_)
        sink_->HandleScheduleResult(result, meetingNumber);
}

void CSDKSheduleMeetingUIWorkFlow::OnDeleteMeetingResult(int result)
{
    if (sink_)
        sink_->HandleDeleteResult(result);
}

void CSDKSheduleMeetingUIWorkFlow::OnMeetingTextResult(int result, UINT64 meetingNumber, const wchar_t* text)
{
    if (sink_)
        sink_->HandleMeetingTextResult(result, meetingNumber, text);
}
