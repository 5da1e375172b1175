#include "app/Configuration.h"

#include <shlobj.h>

namespace {

constexpr wchar_t kSection[] = L"Service";
constexpr wchar_t kLanguageKey[] = L"LanguageID";
constexpr LANGID kEnglishUnitedStates = 0x0409;

}  // namespace

std::wstring GetAppDataFolder()
{
    // A fresh profile may not have the folder yet; the system makes it then.
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {};
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(folder, shortPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return shortPath;
}

std::wstring GetConfigFilePath()
{
    return GetAppDataFolder() + L"\\ZoviDER\\config.ini";
}

int ReadLanguageID(const std::wstring& configFile)
{
    return static_cast<int>(GetPrivateProfileIntW(kSection, kLanguageKey, 0, configFile.c_str()));
}

bool WriteLanguageID(const std::wstring& configFile, const std::wstring& value)
{
    const size_t slash = configFile.find_last_of(L"\\/");
    if (slash != std::wstring::npos && slash > 0)
        CreateDirectoryW(configFile.substr(0, slash).c_str(), nullptr);
    if (!WritePrivateProfileStringW(kSection, kLanguageKey, value.c_str(), configFile.c_str()))
        return false;
    const int written = static_cast<int>(wcstoul(value.c_str(), nullptr, 10));
    if (ReadLanguageID(configFile) == written)
        return true;
    // The system writes the whole file again as it read it, and a file it
    // cannot read back after that (white space before a UTF-16 byte-order
    // mark loses the white space and becomes UTF-16) would lose the language
    // at every start. Such a file is put aside and made anew.
    const std::wstring aside = configFile + L".unreadable";
    if (!MoveFileExW(configFile.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING))
        return false;
    return WritePrivateProfileStringW(kSection, kLanguageKey, value.c_str(), configFile.c_str()) &&
           ReadLanguageID(configFile) == written;
}

UILanguage LanguageForSystem(LANGID systemLanguage)
{
    return systemLanguage == kEnglishUnitedStates ? UILanguage_English : UILanguage_Chinese;
}

UILanguage ChooseLanguageAtStart(const std::wstring& configFile, LANGID systemLanguage)
{
    const int stored = ReadLanguageID(configFile);
    if (stored == UILanguage_Chinese || stored == UILanguage_English)
        return static_cast<UILanguage>(stored);
    const UILanguage language = LanguageForSystem(systemLanguage);
    // A file that cannot be written is tried again at the next start.
    WriteLanguageID(configFile, language == UILanguage_English ? L"2" : L"1");
    return language;
}
