/*
 * Starts a Windows program for a test and lets the test poll it, wait for it or kill it. The
 * program gets a quoted command line, the test's own environment with changes applied on top, an
 * optional working directory, and an optional file for its standard output and error. info_ is the
 * only state: Start fills it, Kill closes both of its handles and clears it. Start and the
 * destructor call Kill first, so each object owns at most one child at a time.
 */
#include "support/ChildProcess.h"

#include <map>

#include "platform/ScopedHandle.h"

#include "support/PumpUntil.h"

namespace talvero::test {
namespace {

// Compares names without regard to case, as Windows does, so a change to "Path" replaces an
// inherited "PATH" instead of adding a second entry.
struct Caseless {
    bool operator()(const std::wstring& a, const std::wstring& b) const { return _wcsicmp(a.c_str(), b.c_str()) < 0; }
};

std::wstring EnvironmentBlock(const std::vector<std::pair<std::wstring, std::wstring>>& changes)
{
    std::map<std::wstring, std::wstring, Caseless> vars;
    if (wchar_t* env = GetEnvironmentStringsW()) {
        for (const wchar_t* p = env; *p; p += wcslen(p) + 1) {
            const std::wstring entry = p;
            // Searching from index 1 skips a leading '=': "=C:=C:\dir" splits into the name "=C:"
            // and the value "C:\dir".
            const size_t eq = entry.find(L'=', 1);  // "=C:=C:\..." entries start with '='
            if (eq != std::wstring::npos)
                vars[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        FreeEnvironmentStringsW(env);
    }
    // An empty value means remove, so this cannot set a variable to the empty string.
    for (const auto& [name, value] : changes) {
        if (value.empty())
            vars.erase(name);
        else
            vars[name] = value;
    }
    std::wstring block;
    for (const auto& [name, value] : vars) {
        block += name + L"=" + value;
        block.push_back(L'\0');
    }
    // Each entry ends in a NUL, and this extra NUL ends the block, as CreateProcessW expects with
    // CREATE_UNICODE_ENVIRONMENT; the map's order sorts the entries by name without regard to
    // case.
    block.push_back(L'\0');
    return block;
}

}  // namespace

ChildProcess::~ChildProcess()
{
    Kill();
}

bool ChildProcess::Start(const std::wstring& exe, const std::wstring& arguments,
                         const std::vector<std::pair<std::wstring, std::wstring>>& environment,
                         const std::wstring& workingDir, const std::wstring& outputFile)
{
    Kill();
    // The quotes keep a path with spaces as the first token; the arguments are appended as they
    // are.
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    std::wstring env = EnvironmentBlock(environment);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    ScopedFileHandle output;
    if (!outputFile.empty()) {
        // The handle must be inheritable to reach the child, and handles are inherited only when
        // an output file was opened; the parent's copy closes when Start returns.
        SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
        output.Reset(CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!output)
            return false;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = output.Get();
        si.hStdError = output.Get();
    }
    // CreateProcessW may write into the command-line buffer, so it gets the string's mutable data.
    const BOOL ok = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, output ? TRUE : FALSE,
                                   CREATE_UNICODE_ENVIRONMENT, env.data(),
                                   workingDir.empty() ? nullptr : workingDir.c_str(), &si, &info_);
    if (!ok) {
        // Cleared so that Running, WaitForExit and Kill see no process.
        info_ = {};
        return false;
    }
    return true;
}

bool ChildProcess::Running() const
{
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ChildProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode)
{
    if (!info_.hProcess)
        return false;
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const ULONGLONG elapsed = GetTickCount64() - start;
        // The time left is clamped at zero: with timeoutMs 1000 and 1200 ms elapsed, left is 0 and
        // the next wait only polls.
        const DWORD left = elapsed >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - elapsed);
        const DWORD r = MsgWaitForMultipleObjects(1, &info_.hProcess, FALSE, left, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) {
            if (exitCode)
                GetExitCodeProcess(info_.hProcess, exitCode);
            return true;
        }
        // WAIT_OBJECT_0 + 1 means input is waiting, so messages are pumped and the wait resumes; a
        // timeout or a failure returns false.
        if (r != WAIT_OBJECT_0 + 1)
            return false;
        PumpFor(0);
    }
}

void ChildProcess::Kill()
{
    if (!info_.hProcess)
        return;
    if (Running()) {
        // Exit code 255, then up to five seconds for the process to end; the handles are closed
        // either way.
        TerminateProcess(info_.hProcess, 255);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
    info_ = {};
}

}  // namespace talvero::test
