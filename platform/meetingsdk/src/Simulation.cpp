#include "Simulation.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>

#include <platform/ScopedHandle.h>

#include "InjectFile.h"
#include "MeetingModel.h"
#include "Services.h"
#include "ShareModel.h"
#include "TestControlWindow.h"

namespace ZOVIDER::sim {

namespace {

const wchar_t kPumpClass[] = L"TalveroSimEventPump";
const UINT kDeliverMessage = WM_APP + 1;
const UINT_PTR kDelayTimer = 1;

struct Override {
    std::wstring call;
    long long value;
    int remaining;  // -1: every call
};

class LastErrorRecord final : public ISDKLastError {
public:
    LastErrorType GetErrorType() const override { return type; }
    int GetErrorCode() const override { return code; }
    const wchar_t* GetErrorDescription() const override { return hasDescription ? description.c_str() : nullptr; }

    LastErrorType type = LAST_ERROR_NONE;
    int code = 0;
    bool hasDescription = false;
    std::wstring description;
};

// The hidden window through which every event reaches the init thread. Its
// messages are posted to a window, so nested modal loops dispatch them too.
// Events wait in the order of the time they are due, those due at the same
// time in the order they were made: an event held back for later keeps back
// nothing that is due before it.
class EventPump {
public:
    bool Start()
    {
        if (window_)
            return true;
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &EventPump::WindowProc;
        windowClass.hInstance = ModuleInstance();
        windowClass.lpszClassName = kPumpClass;
        RegisterClassW(&windowClass);  // a second registration fails harmlessly
        window_ = CreateWindowExW(0, kPumpClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(), nullptr);
        return window_ != nullptr;
    }

    // Drops every event not yet delivered.
    void Stop()
    {
        queue_.clear();
        posted_ = false;
        if (window_) {
            HWND window = window_;
            window_ = nullptr;
            DestroyWindow(window);
        }
    }

    void Post(std::function<void()> deliver, DWORD delayMs)
    {
        if (!window_)
            return;
        queue_.emplace(Due{GetTickCount64() + delayMs, ++made_}, std::move(deliver));
        Arm();
    }

    int Pending() const { return static_cast<int>(queue_.size()); }

private:
    struct Due {
        ULONGLONG atMs;
        unsigned long long made;
        bool operator<(const Due& other) const { return atMs != other.atMs ? atMs < other.atMs : made < other.made; }
    };

    // A message for the first event once it is due, the timer until then. A
    // message on its way arms again when it arrives.
    void Arm()
    {
        if (posted_ || !window_)
            return;
        if (queue_.empty()) {
            KillTimer(window_, kDelayTimer);
            return;
        }
        const ULONGLONG now = GetTickCount64();
        const ULONGLONG due = queue_.begin()->first.atMs;
        if (due <= now) {
            KillTimer(window_, kDelayTimer);
            posted_ = PostMessageW(window_, kDeliverMessage, 0, 0) != FALSE;
        } else {
            SetTimer(window_, kDelayTimer, static_cast<UINT>(std::min<ULONGLONG>(due - now, USER_TIMER_MAXIMUM)), nullptr);
        }
    }

    // The next event is armed before this one is delivered, so a handler that
    // runs a modal loop still receives the following events, in order.
    void DeliverFirst(bool byMessage)
    {
        if (byMessage)
            posted_ = false;
        else
            KillTimer(window_, kDelayTimer);
        if (queue_.empty() || queue_.begin()->first.atMs > GetTickCount64()) {
            Arm();
            return;
        }
        std::function<void()> deliver = std::move(queue_.begin()->second);
        queue_.erase(queue_.begin());
        Arm();
        deliver();
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::map<Due, std::function<void()>> queue_;
    unsigned long long made_ = 0;
    bool posted_ = false;  // a delivery message is on its way
};

// Leaked on purpose: the host may clean the SDK up from its own static
// destructors, after this DLL's statics would be gone.
struct Core {
    InitState init;
    Scenario scenario = DefaultScenario();
    bool explicitScenario = false;
    std::wstring scenarioError;
    std::vector<std::wstring> callLog;
    std::vector<Override> failures;
    std::vector<Override> outcomes;
    LastErrorRecord lastError;
    EventPump pump;
    // The scenario's copy of the call log, for a host in another process.
    ScopedFileHandle callLogFile;
    // From CleanUPSDK to the next InitSDK: every call but these is a fault of the host.
    bool cleanedUp = false;
};

Core& TheCore()
{
    static Core* core = new Core;
    return *core;
}

void WriteCallLogLine(const std::wstring& entry)
{
    const ScopedFileHandle& file = TheCore().callLogFile;
    if (!file)
        return;
    const std::string line = WideToUtf8(entry) + "\n";
    DWORD written = 0;
    WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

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

LRESULT CALLBACK EventPump::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == kDeliverMessage || (message == WM_TIMER && wParam == kDelayTimer)) && window == TheCore().pump.window_) {
        TheCore().pump.DeliverFirst(message == kDeliverMessage);
        return 0;
    }
    if (message == WM_COPYDATA)
        return HandleTestControlData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<long long> Take(std::vector<Override>& overrides, const wchar_t* call)
{
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (it->call != call)
            continue;
        long long value = it->value;
        if (it->remaining > 0 && --it->remaining == 0)
            overrides.erase(it);
        return value;
    }
    return std::nullopt;
}

void Put(std::vector<Override>& overrides, const wchar_t* call, long long value, int count)
{
    std::wstring name = Text(call);
    std::erase_if(overrides, [&](const Override& o) { return o.call == name; });
    if (count != 0)
        overrides.push_back({name, value, count < 0 ? -1 : count});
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

std::wstring Text(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

std::wstring Utf8ToWide(const std::string& text)
{
    if (text.empty())
        return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string WideToUtf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr, nullptr);
    return narrow;
}

HINSTANCE ModuleInstance()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ModuleInstance), &module);
    return module;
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

void SetFailure(const wchar_t* call, SDKResult code, int count)
{
    Put(TheCore().failures, call, code, count);
}

void SetOutcome(const wchar_t* call, int result, int count)
{
    Put(TheCore().outcomes, call, result, count);
}

std::optional<SDKResult> TakeFailure(const wchar_t* call)
{
    if (auto value = Take(TheCore().failures, call))
        return static_cast<SDKResult>(*value);
    return std::nullopt;
}

std::optional<int> TakeOutcome(const wchar_t* call)
{
    if (auto value = Take(TheCore().outcomes, call))
        return static_cast<int>(*value);
    return std::nullopt;
}

void ClearOverrides()
{
    TheCore().failures.clear();
    TheCore().outcomes.clear();
}

void SetLastError(LastErrorType type, int code, const std::wstring& description)
{
    LastErrorRecord& error = TheCore().lastError;
    error.type = type;
    error.code = code;
    error.hasDescription = !description.empty();
    error.description = description;
}

const ISDKLastError* LastErrorObject()
{
    return &TheCore().lastError;
}

SDKResult Refuse(LastErrorType type, SDKResult code, const std::wstring& description)
{
    SetLastError(type, static_cast<int>(code), description);
    return code;
}

std::optional<SDKResult> RefusedByTest(const wchar_t* call, LastErrorType type)
{
    std::optional<SDKResult> code = TakeFailure(call);
    if (code)
        Refuse(type, *code, std::wstring(call) + L" was refused");
    return code;
}

bool Withheld(const wchar_t* call)
{
    return RefusedByTest(call, LAST_ERROR_SYSTEM).has_value();
}

void PostEvent(std::function<void()> deliver)
{
    PostEvent(std::move(deliver), TheCore().scenario.eventDelayMs);
}

void PostEvent(std::function<void()> deliver, DWORD delayMs)
{
    TheCore().pump.Post(std::move(deliver), delayMs);
}

int PendingEventCount()
{
    return TheCore().pump.Pending();
}

InitState& Init()
{
    return TheCore().init;
}

bool Initialised()
{
    return TheCore().init.initialised;
}

Scenario& CurrentScenario()
{
    return TheCore().scenario;
}

SDKResult Initialise(const InitParam& param)
{
    Core& core = TheCore();
    if (core.init.initialised)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the SDK is already initialised");
    if (!core.explicitScenario) {
        Scenario scenario;
        std::wstring error;
        if (!LoadStartupScenario(scenario, error)) {
            core.scenarioError = error;
            OutputDebugStringW((L"sdk.dll: scenario " + error + L"\n").c_str());
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_SCENARIO, L"scenario " + error);
        }
        core.scenario = std::move(scenario);
        core.scenarioError.clear();
    }
    if (!core.pump.Start())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INTERNAL_ERROR, L"the SDK's message window cannot be created");
    InitState& init = core.init;
    init.webDomain = Text(param.webDomain);
    while (!init.webDomain.empty() && init.webDomain.back() == L'/')
        init.webDomain.pop_back();
    init.brandingName = Text(param.brandingName);
    init.supportUrl = Text(param.supportUrl);
    init.language = param.sdkLanguage == SDK_LANGUAGE_CHINESE ? SDK_LANGUAGE_CHINESE : SDK_LANGUAGE_ENGLISH;
    init.resourceModule = param.resourceModule;
    init.iconId = param.iconId;
    init.customizedUI = (param.optionalFeatures & OPTIONAL_FEATURE_CUSTOMIZED_UI) != 0;
    init.initialised = true;
    core.cleanedUp = false;
    ResetServices();
    for (const ScenarioFailure& failure : core.scenario.failCalls)
        SetFailure(failure.call.c_str(), static_cast<SDKResult>(failure.code), failure.count);
    OpenCallLogFile(CallLogFilePath(core.scenario.callLogFile));
    OpenInjectFile();
    return SDKERR_SUCCESS;
}

void CleanUp()
{
    Core& core = TheCore();
    ShutDownServices();
    core.pump.Stop();
    core.init = InitState{};
    core.cleanedUp = true;
    // Kept open: what the host calls after the clean-up is what the file is there to show.
    CloseInjectFile();
}

void EndCallLog()
{
    TheCore().cleanedUp = false;
    TheCore().callLogFile.Reset();
}

SDKResult LoadScenarioText(const wchar_t* json)
{
    Core& core = TheCore();
    if (core.init.initialised) {
        core.scenarioError = L"the scenario changes only while the SDK is not initialised";
        return SDKERR_WRONG_USAGE;
    }
    if (!json) {
        ForgetExplicitScenario();
        return SDKERR_SUCCESS;
    }
    Scenario scenario;
    std::wstring error;
    if (!ParseScenario(WideToUtf8(json), scenario, error)) {
        core.scenarioError = L"scenario text: " + error;
        return SDKERR_INVALID_SCENARIO;
    }
    core.scenario = std::move(scenario);
    core.explicitScenario = true;
    core.scenarioError.clear();
    ResetServices();
    return SDKERR_SUCCESS;
}

void ForgetExplicitScenario()
{
    TheCore().explicitScenario = false;
    TheCore().scenarioError.clear();
}

const std::wstring& ScenarioError()
{
    return TheCore().scenarioError;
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

void ResetServices()
{
    ResetPreMeeting();
    ResetSettings();
    ResetSharing();
}

void ShutDownServices()
{
    ShutDownCustomizedUI();
    ShutDownMeeting();
    ShutDownPreMeeting();
    ShutDownSetting();
    ShutDownNetworkHelper();
    ShutDownAuth();
}

}  // namespace ZOVIDER::sim
