// The file of far-side events (see InjectFile.h). Lines are read as they are
// completed; a line that is no event is put in the call log as refused and
// skipped, so the test sees it and the lines after it still count.

#include "InjectFile.h"

#include <nlohmann/json.hpp>

#include <string>

#include <platform/ScopedHandle.h>

#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

const wchar_t kWatchClass[] = L"TalveroSimInjectFile";
const UINT_PTR kPollTimer = 1;
const UINT kPollMs = 50;

struct Watch {
    std::wstring path;
    HWND window = nullptr;
    LONGLONG offset = 0;
    std::string partial;  // an unfinished last line
};

Watch& TheWatch()
{
    static auto* watch = new Watch;
    return *watch;
}

std::wstring NamedFile()
{
    wchar_t named[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"TALVERO_SDK_INJECT_FILE", named, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(named, length) : std::wstring();
}

void TakeLine(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos)
        return;
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || !InjectFarSideEvent(event))
        LogCall(L"InjectFile.Refused", {Str(L"line", Utf8ToWide(line).c_str())});
}

// What was appended since the last look; the file may not exist yet.
void ReadNewLines()
{
    Watch& watch = TheWatch();
    ScopedFileHandle file(CreateFileW(watch.path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    LARGE_INTEGER at{};
    at.QuadPart = watch.offset;
    if (!SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN))
        return;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        watch.offset += read;
        watch.partial.append(buffer, read);
    }
    file.Reset();
    for (size_t end; (end = watch.partial.find('\n')) != std::string::npos;) {
        std::string line = watch.partial.substr(0, end);
        watch.partial.erase(0, end + 1);
        TakeLine(std::move(line));
    }
}

LRESULT CALLBACK WatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kPollTimer && window == TheWatch().window) {
        ReadNewLines();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void OpenInjectFile()
{
    Watch& watch = TheWatch();
    if (watch.window)
        return;
    watch = Watch{};
    watch.path = NamedFile();
    if (watch.path.empty())
        return;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = &WatchProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.lpszClassName = kWatchClass;
    RegisterClassW(&windowClass);  // a second registration fails harmlessly
    watch.window =
        CreateWindowExW(0, kWatchClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(), nullptr);
    if (watch.window)
        SetTimer(watch.window, kPollTimer, kPollMs, nullptr);
}

void CloseInjectFile()
{
    Watch& watch = TheWatch();
    if (watch.window) {
        KillTimer(watch.window, kPollTimer);
        DestroyWindow(watch.window);
    }
    watch = Watch{};
}

}  // namespace ZOVIDER::sim
