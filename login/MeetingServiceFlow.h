#pragma once

#include <windows.h>

#include <zovider/zovider_sdk.h>

#include "common/UsageReport.h"
#include "sdk/EventSinkPool.h"
#include "sdk/MeetingRecords.h"

class CInstallSettings;

// What the flows that join or start meetings share: the usage report of a
// join or start and the flow base that hears the meeting service.

// The usage report of a join (289006) or start (289005) of meeting number.
ReportPayload MeetingReportPayload(UINT64 meetingNumber);
// Sends it to the installation's report endpoint in the background: the join
// or start does not wait for it, and its outcome does not matter.
void SendMeetingUsageReport(const CInstallSettings& settings, PingbackEvent event, UINT64 meetingNumber);

// The UI-event side of a flow that joins or starts meetings: the four
// meeting-service events, passed on unchanged.
class CMeetingFlowUIEvent {
public:
    virtual ~CMeetingFlowUIEvent() {}
    virtual void HandleMeetingStatus(MeetingStatusCode status, int result) = 0;
    virtual void HandleStatisticsWarning(int /*warningType*/) {}
    virtual void HandleMeetingNotice(unsigned int /*kind*/, int /*value*/, const wchar_t* /*text*/) {}
    virtual void HandleMeetingTopicChanged(const wchar_t* /*topic*/) {}
};

// A flow that joins or starts meetings. It takes the meeting service on first
// use and stays in the meeting pool until it leaves it or is destroyed, so a
// flow that is gone is never reached. Of the statuses it hears it
// passes on only those of its own meeting, from the SDK's acceptance of its
// join or start to the end of that meeting (4, 6 or 7): a meeting that
// another path started is not this flow's to follow or to report.
class CMeetingServiceFlow : public ZOVIDER::IMeetingServiceEvent {
public:
    explicit CMeetingServiceFlow(const CInstallSettings& settings);
    CMeetingServiceFlow(const CMeetingServiceFlow&) = delete;
    CMeetingServiceFlow& operator=(const CMeetingServiceFlow&) = delete;

    // False when there is no meeting service.
    bool BindMeetingService();
    // Out of the meeting-service pool before the owner goes: a window that is
    // being replaced hears no later meeting's status. A later
    // BindMeetingService joins again.
    void LeaveMeetingServicePool();

    // Whether the own meeting was on (status 3 came) when the status that is
    // being passed on came; a page reads it as it handles that status.
    bool MeetingWasOn() const { return wasOn_; }

    void OnMeetingStatusChanged(MeetingStatusCode status, int result) override;
    void OnStatisticsWarning(int warningType) override;
    void OnMeetingNotice(unsigned int kind, int value, const wchar_t* text) override;
    void OnMeetingTopicChanged(const wchar_t* topic) override;

protected:
    void SetMeetingUIEvent(CMeetingFlowUIEvent* uiEvent) { uiEvent_ = uiEvent; }
    // True when the bound service reports a meeting under way.
    bool MeetingActive() const;
    // The answer of the SDK to this flow's join or start; once it took it,
    // the statuses that follow are this flow's.
    ZOVIDER::SDKResult TakeMeetingIfAccepted(ZOVIDER::SDKResult result);

    const CInstallSettings& settings_;
    ZOVIDER::IMeetingService* meetingService_ = nullptr;

private:
    CMeetingFlowUIEvent* uiEvent_ = nullptr;
    PoolSubscription<ZOVIDER::IMeetingServiceEvent> meetingEvents_;
    bool ownMeeting_ = false;
    bool meetingOn_ = false;
    bool wasOn_ = false;
};
