#pragma once

#include <string>
#include <vector>

#include <zovider/zovider_sdk.h>

#include "sdk/EventSinkPool.h"

// The four events of the pre-meeting service, as the schedule window's
// controller hears them. Result 1 is success in every one.
class CSDKSheduleMeetingUIEvent {
public:
    virtual void HandleListMeetingResult(int result, ZOVIDER::IList<UINT64>* meetingNumbers) = 0;
    virtual void HandleScheduleResult(int result, UINT64 meetingNumber) = 0;
    virtual void HandleDeleteResult(int result) = 0;
    virtual void HandleMeetingTextResult(int result, UINT64 meetingNumber, const wchar_t* text) = 0;

protected:
    ~CSDKSheduleMeetingUIEvent() = default;
};

// An alternative host handed to a meeting item: the address it was made with.
class TAlternativeHostInfo : public ZOVIDER::IAlternativeHostInfo {
public:
    explicit TAlternativeHostInfo(std::wstring email) : email_(std::move(email)) {}
    const wchar_t* GetEmail() override { return email_.c_str(); }

private:
    std::wstring email_;
};

// A list of elements it does not own, as the SDK reads lists.
template <typename T>
class TListImpl : public ZOVIDER::IList<T> {
public:
    int GetCount() override { return static_cast<int>(items_.size()); }
    T GetItem(int index) override
    {
        return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : T{};
    }
    void Add(T item) { items_.push_back(item); }

private:
    std::vector<T> items_;
};

// The schedule window's one road to the SDK's pre-meeting service: the
// schedule item (for new meetings) and the edit item (for one existing
// meeting) it asks the service for, the service's calls, and its events,
// handed on unchanged to the UI-event sink.
//
// The service is taken from the access point at every use, never kept, so
// that nothing reaches a service the SDK's clean-up destroyed; items made by
// a service that has gone since are forgotten, not handed back to another.
// The workflow listens to the service's events from the first time there is
// a service until its window ends (or it is destroyed).
class CSDKSheduleMeetingUIWorkFlow : public ZOVIDER::IPreMeetingServiceEvent {
public:
    CSDKSheduleMeetingUIWorkFlow();
    ~CSDKSheduleMeetingUIWorkFlow() override;
    CSDKSheduleMeetingUIWorkFlow(const CSDKSheduleMeetingUIWorkFlow&) = delete;
    CSDKSheduleMeetingUIWorkFlow& operator=(const CSDKSheduleMeetingUIWorkFlow&) = delete;

    // True when a schedule item exists afterwards.
    bool InitWorkFlow();
    // The current schedule item goes back to the service and a new one
    // comes; null when there is no service or it gives none.
    ZOVIDER::ScheduleItem* RenewScheduleItem();
    // The current edit item goes back to the service and one for the meeting
    // comes; null when there is no service or it gives none.
    ZOVIDER::ScheduleItem* CreateEditItem(UINT64 meetingNumber);
    // The items as they are now: null once the service that made them has gone.
    ZOVIDER::ScheduleItem* GetScheduleItem();
    ZOVIDER::ScheduleItem* GetEditItem();

    // The SDK's result of the call; 7 when the service or the item it needs is missing.
    ZOVIDER::SDKResult SubmitScheduleItem();
    ZOVIDER::SDKResult SubmitEditItem();
    ZOVIDER::SDKResult DeleteMeetingById(UINT64 meetingNumber);
    ZOVIDER::SDKResult RequestMeetingList();
    ZOVIDER::MeetingItem* FindMeetingItem(UINT64 meetingNumber);

    // Null drops the events from now on.
    void SetUIEvent(CSDKSheduleMeetingUIEvent* sink) { sink_ = sink; }
    // Both items back to the service, the sink cleared; false, with nothing
    // changed, when there is no service.
    bool ReleaseItems();
    // Out of the pre-meeting pool (the window is going); the next use of the service joins it again.
    void LeavePreMeetingServicePool();
    bool IsListening() const { return preMeetingEvents_.IsActive(); }

    // ZOVIDER::IPreMeetingServiceEvent
    void OnMeetingListResult(int result, ZOVIDER::IList<UINT64>* meetingNumbers) override;
    void OnScheduleOrEditResult(int result, UINT64 meetingNumber) override;
    void OnDeleteMeetingResult(int result) override;
    void OnMeetingTextResult(int result, UINT64 meetingNumber, const wchar_t* text) override;

private:
    // The service now, listened to; items of a service that has gone are forgotten.
    ZOVIDER::IPreMeetingService* Service();
    void ForgetItemsOfAnotherService(ZOVIDER::IPreMeetingService* service);

    ZOVIDER::ScheduleItem* scheduleItem_ = nullptr;
    ZOVIDER::ScheduleItem* editItem_ = nullptr;
    CSDKSheduleMeetingUIEvent* sink_ = nullptr;
    // The service that made the items (compared only, never called).
    ZOVIDER::IPreMeetingService* itemsService_ = nullptr;
    PoolSubscription<ZOVIDER::IPreMeetingServiceEvent> preMeetingEvents_;
};
