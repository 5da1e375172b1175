// Time from process start to the first page of the login window, and the
// peak working set then, beside a bare Win32 window program started the same
// way. Prints medians of several runs; run by scripts/bench.
//   startup_bench.exe talvero <runs>   Talvero.exe of a bench installation beside this program
//   startup_bench.exe bare <runs>      this program as a bare window ("window" mode)

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The single-instance test of every start waits this long; it is not start-up work.
constexpr double kSingleInstanceWaitMs = 1000.0;

std::wstring Folder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Search {
    DWORD processId;
    bool talvero;
    HWND found;
};

// Talvero's login window has a caption band at its top; the splash has none.
bool IsLoginWindow(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    DWORD_PTR hit = 0;
    SendMessageTimeoutW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(r.left + 100, r.top + 10), SMTO_ABORTIFHUNG, 1000, &hit);
    return hit == HTCAPTION;
}

BOOL CALLBACK FindShownWindow(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->processId || !IsWindowVisible(hwnd))
        return TRUE;
    if (search->talvero && !IsLoginWindow(hwnd))
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

struct Sample {
    double shownMs = 0;
    double peakMb = 0;
    bool ok = false;
};

Sample StartOnce(const std::wstring& exe, const std::wstring& arguments, bool talvero)
{
    Sample sample;
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    const Clock::time_point start = Clock::now();
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return sample;
    Search search{pi.dwProcessId, talvero, nullptr};
    while (!search.found && WaitForSingleObject(pi.hProcess, 1) == WAIT_TIMEOUT &&
           Clock::now() - start < std::chrono::seconds(60))
        EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&search));
    sample.shownMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (search.found && GetProcessMemoryInfo(pi.hProcess, &counters, sizeof(counters))) {
        sample.peakMb = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
        sample.ok = true;
    }
    if (search.found)
        PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return sample;
}

int Measure(bool talvero, int runs)
{
    const std::wstring exe = talvero ? Folder() + L"bench-install\\Talvero.exe" : Folder() + L"startup_bench.exe";
    std::vector<double> shown;
    std::vector<double> peak;
    for (int i = 0; i < runs; ++i) {
        const Sample sample = StartOnce(exe, talvero ? L"" : L"window", talvero);
        if (!sample.ok) {
            std::fprintf(stderr, "run %d: no window was shown\n", i + 1);
            return 1;
        }
        shown.push_back(sample.shownMs - (talvero ? kSingleInstanceWaitMs : 0.0));
        peak.push_back(sample.peakMb);
    }
    std::printf("%s runs=%d first_page_ms=%.1f peak_working_set_mb=%.1f\n", talvero ? "talvero" : "bare", runs,
                Median(shown), Median(peak));
    return 0;
}

LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int RunBareWindow()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"StartupBenchBare";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(WS_EX_WINDOWEDGE, wc.lpszClassName, L"bare", WS_POPUP | WS_VISIBLE, 100, 100, 600,
                                400, nullptr, nullptr, wc.hInstance, nullptr);
    if (!hwnd)
        return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (mode == "window")
        return RunBareWindow();
    if (mode == "talvero" || mode == "bare")
        return Measure(mode == "talvero", runs);
    std::fprintf(stderr, "usage: startup_bench talvero|bare [runs]\n");
    return 2;
}
