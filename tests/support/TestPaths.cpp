#include "support/TestPaths.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <cwchar>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace talvero::test {

std::wstring BinDir()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/"));
}

std::wstring WinePathOf(const std::string& unixPath)
{
    std::wstring out = L"Z:";
    for (wchar_t c : Wide(unixPath))
        out += (c == L'/') ? L'\\' : c;
    return out;
}

std::string UnixPathOf(const std::wstring& winePath)
{
    if (winePath.size() < 2 || (winePath[0] != L'Z' && winePath[0] != L'z') || winePath[1] != L':')
        return {};
    std::wstring rest = winePath.substr(2);
    for (wchar_t& c : rest)
        if (c == L'\\')
            c = L'/';
    return Utf8(rest);
}

std::wstring SourceDir()
{
    return WinePathOf(TALVERO_SOURCE_DIR_UNIX);
}
std::wstring BuildDir()
{
    return WinePathOf(TALVERO_BUILD_DIR_UNIX);
}

std::wstring ScreenshotDir()
{
    const std::wstring dir = BuildDir() + L"\\screenshots";
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

namespace {

// A short name for a test, the same in every run: 8 hexadecimal digits of its
// name's 32-bit FNV-1a hash. A folder named after the whole test would take
// most of MAX_PATH from a checkout deep in the file system.
std::wstring ShortNameOf(const std::string& testName)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : testName) {
        hash ^= c;
        hash *= 16777619u;
    }
    wchar_t text[9];
    swprintf(text, 9, L"%08x", hash);
    return text;
}

// <folder>\folders.txt tells which test made which folder of it: a line
// "<folder name> <test>" for each, from this run of the entry only.
void NameInIndex(const std::wstring& folder, const std::wstring& name, const std::string& testName)
{
    static std::set<std::wstring> indexes;
    static std::set<std::wstring> named;
    const bool first = indexes.insert(folder).second;
    if (!named.insert(folder + L"\\" + name).second)
        return;
    std::ofstream index((folder + L"\\folders.txt").c_str(), first ? std::ios::trunc : std::ios::app);
    index << Utf8(name) << ' ' << testName << '\n';
}

// <base>\<ctest entry>\<short name of the test>-<tag>, made fresh and empty.
std::wstring MakeFreshDir(std::wstring base, const std::wstring& tag)
{
    CreateDirectoryW(base.c_str(), nullptr);
    // A folder per ctest entry: entries run side by side, and two entries of
    // one executable (other locales) run the same tests.
    wchar_t entry[128] = {};
    const DWORD length = GetEnvironmentVariableW(L"TALVERO_TEST_NAME", entry, 128);
    if (length > 0 && length < 128) {
        base += L"\\" + std::wstring(entry, length);
        CreateDirectoryW(base.c_str(), nullptr);
    }
    std::string testName = "global";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        testName = std::string(info->test_suite_name()) + "." + info->name();
    const std::wstring name = ShortNameOf(testName) + L"-" + tag;
    NameInIndex(base, name, testName);
    const std::wstring dir = base + L"\\" + name;
    RemoveTree(dir);
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

}  // namespace

std::wstring MakeTempDir(const std::wstring& tag)
{
    return MakeFreshDir(BuildDir() + L"\\test-tmp", tag);
}

std::wstring MakePickerDir(const std::wstring& tag)
{
    return MakeFreshDir(L"C:\\Talvero tests", tag);
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

bool RemoveTree(const std::wstring& path)
{
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    std::wstring from = path;
    from.push_back(L'\0');  // the list of names ends with an empty one
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace talvero::test
