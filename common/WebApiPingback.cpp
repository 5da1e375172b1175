/*
 * Builds and sends usage reports. PingbackAddress makes a new report id from a fresh GUID, keeps
 * the first such id of the process as the run id in a function-local static, and joins the
 * endpoint, event id, both ids and the payload into one query address. SendReport writes that
 * address to the debugger output and fetches it with HttpsGet. SendPingback runs the two in turn
 * and sends nothing when no address could be made.
 */
#include "common/WebApiHelper.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <utility>

#include "common/HttpsClient.h"
#include "common/InstallSettings.h"
#include "common/StringHelpers.h"

namespace {

// A function-local static, so there is one run id for the whole process, shared by every helper
// object.
std::wstring& RunIdText()
{
    static std::wstring runId;
    return runId;
}

std::wstring FormatReportId(const GUID& guid)
{
    // The format gives 32 hex digits (8 + 4 + 4 + 8 × 2) with no dashes or braces, which fits in
    // 40 characters with its terminator.
    wchar_t text[40];
    swprintf(text, sizeof(text) / sizeof(text[0]), L"%08lX%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X",
             static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
             guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

}  // namespace

CWebApiHelper::CWebApiHelper() : CWebApiHelper(CInstallSettings::Get().ReportEndpoint()) {}

CWebApiHelper::CWebApiHelper(std::wstring reportEndpoint) : reportEndpoint_(std::move(reportEndpoint)) {}

bool CWebApiHelper::SendPingback(int eventId, const std::string& payload)
{
    const std::wstring address = PingbackAddress(eventId, payload);
    return !address.empty() && SendReport(address);
}

std::wstring CWebApiHelper::PingbackAddress(int eventId, const std::string& payload) const
{
    GUID guid;
    if (FAILED(CoCreateGuid(&guid))) {
        fprintf(stderr, "create guid error\n");
        return L"";
    }
    const std::wstring reportId = FormatReportId(guid);
    std::wstring& runId = RunIdText();
    // The first report of the process uses its own id as the run id, so that report carries the
    // same value in id and s.
    if (runId.empty())
        runId = reportId;

    const std::wstring address = reportEndpoint_ + L"?k=" + std::to_wstring(eventId) + L"&id=" + reportId + L"&s=" +
                                 runId + L"&bu=1&token=" + AnsiToWString(payload);
    return address;
}

bool CWebApiHelper::SendReport(const std::wstring& address)
{
    OutputDebugStringW((address + L"\n").c_str());
    return HttpsGet(address, nullptr);
}

const std::wstring& CWebApiHelper::RunId()
{
    return RunIdText();
}
