// Time from process start to the first page of the login window, and the
// peak working set then, beside a bare Win32 window program started the same
// way. Prints medians of several runs; run by scripts/bench.
//   startup_bench.exe talvero <runs>   Talvero.exe of a bench installation beside this program
//   startup_bench.exe bare <runs>      this program as a bare window ("window" mode)
//   startup_bench.exe both <runs>      the two in turn, one line each: on a shared
//                                      machine both see the same load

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

// The samples of one of the two programs.
class Subject {
public:
    explicit Subject(bool talvero)
        : talvero_(talvero), exe_(talvero ? Folder() + L"bench-install\\Talvero.exe" : Folder() + L"startup_bench.exe")
    {
    }

    bool RunOnce(int run)
    {
        const Sample sample = StartOnce(exe_, talvero_ ? L"" : L"window", talvero_);
        if (!sample.ok) {
            std::fprintf(stderr, "%s run %d: no window was shown\n", Name(), run);
            return false;
        }
        shown_.push_back(sample.shownMs - (talvero_ ? kSingleInstanceWaitMs : 0.0));
        peak_.push_back(sample.peakMb);
        return true;
    }

    void Print() const
    {
        std::printf("%s runs=%zu first_page_ms=%.1f peak_working_set_mb=%.1f\n", Name(), shown_.size(), Median(shown_),
                    Median(peak_));
    }

private:
    const char* Name() const { return talvero_ ? "talvero" : "bare"; }

    bool talvero_;
    std::wstring exe_;
    std::vector<double> shown_;
    std::vector<double> peak_;
};

int Measure(const std::vector<Subject*>& subjects, int runs)
{
    for (int i = 0; i < runs; ++i) {
        for (Subject* subject : subjects) {
            if (!subject->RunOnce(i + 1))
                return 1;
        }
    }
    for (const Subject* subject : subjects)
        subject->Print();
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
    HWND hwnd = CreateWindowExW(WS_EX_WINDOWEDGE, wc.lpszClassName, L"bare", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400,
                                nullptr, nullptr, wc.hInstance, nullptr);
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
    Subject talvero(true);
    Subject bare(false);
    if (mode == "talvero")
        return Measure({&talvero}, runs);
    if (mode == "bare")
        return Measure({&bare}, runs);
    if (mode == "both")
        return Measure({&talvero, &bare}, runs);
    std::fprintf(stderr, "usage: startup_bench talvero|bare|both [runs]\n");
    return 2;
}
