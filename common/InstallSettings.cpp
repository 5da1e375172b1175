/*
 * Reads the installation's settings once, from an ini file in the executable's folder: key,
 * secret, several service addresses, a support phone number and a customized-UI switch. Get builds
 * the one instance on first use; a missing value reads as empty text, and readable_ holds only
 * when both key and secret have the expected form.
 */
#include "common/InstallSettings.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr wchar_t kFileName[] = L"Talvero.ini";
constexpr wchar_t kSection[] = L"Talvero";

std::wstring ReadValue(const std::wstring& file, const wchar_t* key)
{
    std::wstring value(256, L'\0');
    for (;;) {
        const DWORD got =
            GetPrivateProfileStringW(kSection, key, L"", value.data(), static_cast<DWORD>(value.size()), file.c_str());
        // The system cuts a value that does not fit to size - 1 characters.
        if (got + 1 < value.size()) {
            value.resize(got);
            return value;
        }
        value.resize(value.size() * 2);
    }
}

// The form the installation's key and secret have.
bool IsWholeKey(const std::wstring& key)
{
    constexpr size_t kKeyLength = 36;
    // Exactly 36 ASCII letters or digits; the 0x80 test keeps isalnum to the ASCII range.
    return key.size() == kKeyLength &&
           std::all_of(key.begin(), key.end(), [](wchar_t c) { return c < 0x80 && std::isalnum(static_cast<int>(c)); });
}

}  // namespace

const CInstallSettings& CInstallSettings::Get()
{
    static const CInstallSettings settings(ExecutableFolder());
    return settings;
}

CInstallSettings::CInstallSettings(const std::wstring& folder)
{
    file_ = folder;
    if (!file_.empty() && file_.back() != L'\\' && file_.back() != L'/')
        file_ += L'\\';
    file_ += kFileName;
    const std::wstring& file = file_;
    appKey_ = ReadValue(file, L"AppKey");
    appSecret_ = ReadValue(file, L"AppSecret");
    webDomain_ = ReadValue(file, L"WebDomain");
    downloadPage_ = ReadValue(file, L"DownloadPage");
    reportEndpoint_ = ReadValue(file, L"ReportEndpoint");
    apiDomain_ = ReadValue(file, L"ApiDomain");
    mainInviteHost_ = ReadValue(file, L"MainInviteHost");
    secondInviteHost_ = ReadValue(file, L"SecondInviteHost");
    supportPhone_ = ReadValue(file, L"SupportPhone");
    customizedUI_ = ReadValue(file, L"CustomizedUI") == L"1";
    readable_ = IsWholeKey(appKey_) && IsWholeKey(appSecret_);
}

std::wstring CInstallSettings::ExecutableFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (got == 0)
            return {};
        if (got < path.size()) {
            path.resize(got);
            break;
        }
        path.resize(path.size() * 2);
    }
    // With no backslash, find_last_of gives npos, npos + 1 wraps to 0, and the folder is empty;
    // otherwise the result keeps its trailing backslash.
    return path.substr(0, path.find_last_of(L'\\') + 1);
}
