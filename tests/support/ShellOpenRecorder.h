#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace talvero::test {

// While it lives, the test executable's calls of the shell's ShellExecuteW
// are recorded instead of made: no browser or file window starts. The code
// under test calls ShellExecuteW itself; its import in the test executable
// is pointed at the recorder. One recorder at a time.
class ShellOpenRecorder {
public:
    struct Call {
        HWND owner = nullptr;
        std::wstring verb;
        std::wstring file;
        std::wstring parameters;
        std::wstring directory;
        int show = 0;
    };

    // answer: what each call returns (above 32: success).
    explicit ShellOpenRecorder(INT_PTR answer = 42);
    ~ShellOpenRecorder();
    ShellOpenRecorder(const ShellOpenRecorder&) = delete;
    ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

    const std::vector<Call>& Calls() const { return calls_; }
    void SetAnswer(INT_PTR answer) { answer_ = answer; }

private:
    static HINSTANCE WINAPI Record(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                   INT show);

    void** slot_ = nullptr;
    void* original_ = nullptr;
    INT_PTR answer_;
    std::vector<Call> calls_;
};

}  // namespace talvero::test
