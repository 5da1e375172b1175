/*
 * Keeps a process-wide list of live holders, newest last, so that the static Send can route each
 * usage report to the newest one. That holder starts the report on a CBackgroundCall and keeps it
 * until the report is over or until the holder waits for it. A holder joins the list when it is
 * built, and leaves it before waiting on its own reports.
 */
#include "common/ReportsInFlight.h"

#include <windows.h>

#include <algorithm>

#include "common/WebApiHelper.h"

namespace {

// The holders that live, the newest last: the newest is the run's.
std::vector<CReportsInFlight*>& Holders()
{
    // A function-local static is built on first use, whatever order the program's other static
    // objects are made in.
    static std::vector<CReportsInFlight*> holders;
    return holders;
}

}  // namespace

CReportsInFlight::CReportsInFlight()
{
    Holders().push_back(this);
}

CReportsInFlight::~CReportsInFlight()
{
    // The holder leaves the list first, so no later Send can start a report on a holder that is
    // being destroyed.
    std::erase(Holders(), this);
    WaitForAll();
}

void CReportsInFlight::Send(const std::wstring& endpoint, PingbackEvent event, const std::string& payload)
{
    const std::wstring address = CWebApiHelper(endpoint).PingbackAddress(event, payload);
    if (address.empty())
        return;
    if (!Holders().empty())
        Holders().back()->Start(address);
    else
        OutputDebugStringW(L"usage report not sent: nobody holds the run's reports\n");
}

void CReportsInFlight::WaitForAll()
{
    for (const std::unique_ptr<CBackgroundCall>& report : reports_)
        report->Wait();
    reports_.clear();
}

void CReportsInFlight::Start(const std::wstring& address)
{
    // Calls that are over are dropped on each new send, so the list keeps only the reports still
    // out plus the new one.
    std::erase_if(reports_, [](const std::unique_ptr<CBackgroundCall>& report) { return report->IsOver(); });
    auto report = std::make_unique<CBackgroundCall>();
    // The address is captured by value, because the call runs on another thread after Start has
    // returned.
    report->Start([address] { return CWebApiHelper::SendReport(address); });
    reports_.push_back(std::move(report));
}
