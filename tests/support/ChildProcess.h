#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace talvero::test {

// A Windows program started by a test (Talvero.exe, usually); killed when the
// object goes if it still runs.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // exe: full path; arguments: the command line after the program's name;
    // environment: variables set (or, with an empty value, removed) on top of
    // the test's own environment; outputFile: where the program's standard
    // output and error go (made anew), when not the test's own.
    bool Start(const std::wstring& exe, const std::wstring& arguments = L"",
               const std::vector<std::pair<std::wstring, std::wstring>>& environment = {},
               const std::wstring& workingDir = L"", const std::wstring& outputFile = L"");
    bool Running() const;
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }
    // Pumps the test's messages while it waits; false on timeout.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr);
    void Kill();

private:
    PROCESS_INFORMATION info_{};
};

}  // namespace talvero::test
