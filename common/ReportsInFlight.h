#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/BackgroundCall.h"
#include "common/UsageReport.h"

// The usage reports of the run that are on their way. Each goes out on a
// thread of its own, so that a report server that is slow, or takes the
// connection and never answers, never holds the user; its request gives up
// at its own limit (kHttpsRequestLimitMs). The application holds the one of
// the run: reports go out through the newest holder that lives (a test may
// hold one too), and a holder that goes waits for those it sent that are
// still out, so the process ends once each is done or given up, at most that
// limit after the last one started. Used on the thread that holds it.
class CReportsInFlight {
public:
    CReportsInFlight();
    ~CReportsInFlight();
    CReportsInFlight(const CReportsInFlight&) = delete;
    CReportsInFlight& operator=(const CReportsInFlight&) = delete;

    // The report of event, whose payload is the base64 of its JSON, to
    // endpoint: its address is made here (the run's ids, in the order the
    // reports are made) and it goes out through the holder of the run's
    // reports, the caller going on at once. With no holder it is not sent.
    static void Send(const std::wstring& endpoint, PingbackEvent event, const std::string& payload);
    // Waits until every report sent so far is done or given up.
    void WaitForAll();

private:
    void Start(const std::wstring& address);

    std::vector<std::unique_ptr<CBackgroundCall>> reports_;
};
