#include <cwchar>
#include <string>
#include <vector>

#include "CoreState.h"
#include "Services.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

void WriteCallLogLine(const std::wstring& entry)
{
    const ScopedFileHandle& file = TheCore().callLogFile;
    if (!file)
        return;
    const std::string line = WideToUtf8(entry) + "\n";
    DWORD written = 0;
    WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// What a host may call while the SDK is not initialised: the start and the
// customised resources, which are given before InitSDK.
bool CallableWithoutSdk(const wchar_t* name)
{
    for (const wchar_t* call : {L"InitSDK", L"RetrieveCustomizedResourceHelper", L"AddCustomizedPictureResource",
                                L"AddCustomizedURLResource"}) {
        if (wcscmp(name, call) == 0)
            return true;
    }
    return false;
}

void AppendToCallLog(std::wstring entry)
{
    WriteCallLogLine(entry);
    TheCore().callLog.push_back(std::move(entry));
}

// Follows the entry of the call at fault; a real SDK would have been reached
// through a freed object there.
void LogCallAfterCleanUp(const std::wstring& call, const wchar_t* gone)
{
    std::wstring entry = L"CallAfterCleanUp(call=" + call;
    if (gone) {
        entry += L", gone=";
        entry += gone;
    }
    AppendToCallLog(entry + L')');
}

// The name of the call logged last: the one whose object was found destroyed.
std::wstring LastCallName()
{
    const std::vector<std::wstring>& log = TheCore().callLog;
    return log.empty() ? std::wstring() : log.back().substr(0, log.back().find(L'('));
}

}  // namespace

// The file holds the whole log from its first line on, kept up to date call by call.
void OpenCallLogFile(const std::wstring& path)
{
    Core& core = TheCore();
    if (core.callLogFile || path.empty())
        return;
    core.callLogFile.Reset(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    for (const std::wstring& entry : core.callLog)
        WriteCallLogLine(entry);
}

// A test that runs the host as a program of its own names the call log's
// file in the scenario or, when the scenario is not its own, in the
// environment variable TALVERO_SDK_CALL_LOG.
std::wstring CallLogFilePath(const std::wstring& fromScenario)
{
    if (!fromScenario.empty())
        return fromScenario;
    wchar_t named[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"TALVERO_SDK_CALL_LOG", named, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(named, length) : std::wstring();
}

CallArg Str(const wchar_t* key, const wchar_t* text)
{
    return {key, text ? std::wstring(text) : std::wstring(L"null")};
}

CallArg Num(const wchar_t* key, long long value)
{
    return {key, std::to_wstring(value)};
}

CallArg Unsigned(const wchar_t* key, unsigned long long value)
{
    return {key, std::to_wstring(value)};
}

CallArg Flag(const wchar_t* key, bool value)
{
    return {key, value ? L"true" : L"false"};
}

CallArg Ptr(const wchar_t* key, const void* value)
{
    return {key, value ? L"object" : L"null"};
}

CallArg Secret(const wchar_t* key, const wchar_t* text)
{
    if (!text)
        return {key, L"null"};
    return {key, L"<" + std::to_wstring(wcslen(text)) + L" chars>"};
}

void LogCall(const wchar_t* name, std::initializer_list<CallArg> args)
{
    std::wstring entry = name;
    entry += L'(';
    bool first = true;
    for (const CallArg& arg : args) {
        if (!first)
            entry += L", ";
        first = false;
        entry += arg.first;
        entry += L'=';
        entry += arg.second;
    }
    entry += L')';
    AppendToCallLog(std::move(entry));
    if (TheCore().cleanedUp && !CallableWithoutSdk(name))
        LogCallAfterCleanUp(name, nullptr);
}

const std::vector<std::wstring>& CallLogEntries()
{
    return TheCore().callLog;
}

void ClearCallLog()
{
    TheCore().callLog.clear();
}

void EndCallLog()
{
    TheCore().cleanedUp = false;
    TheCore().callLogFile.Reset();
}

SDKResult CheckOpen(bool open, LastErrorType type, const wchar_t* service)
{
    if (!Initialised())
        return Refuse(type, SDKERR_UNINITIALIZED, L"the SDK is not initialised");
    if (!open) {
        LogCallAfterCleanUp(LastCallName(), service);
        return Refuse(type, SDKERR_OBJECT_DESTROYED, std::wstring(L"the ") + service + L" was destroyed");
    }
    return SDKERR_SUCCESS;
}

}  // namespace ZOVIDER::sim
