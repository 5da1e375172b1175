/*
 * Reads the build's Talvero.ini and builds the simulated SDK's scenario JSON from its key and
 * secret.
 */
#include "support/Installation.h"

#include <windows.h>

#include "support/TestPaths.h"

namespace talvero::test {

std::wstring InstallationSetting(const wchar_t* key)
{
    wchar_t value[256] = {};
    GetPrivateProfileStringW(L"Talvero", key, L"", value, 256, (BinDir() + L"\\Talvero.ini").c_str());
    return value;
}

std::string InstallationScenario(const std::string& members)
{
    // With members "\"eventDelayMs\":5" the result is
    // {"appKey":"K","appSecret":"S","eventDelayMs":5}; empty members add nothing.
    return "{\"appKey\":\"" + Utf8(InstallationSetting(L"AppKey")) + "\",\"appSecret\":\"" +
           Utf8(InstallationSetting(L"AppSecret")) + "\"" + (members.empty() ? "" : "," + members) + "}";
}

}  // namespace talvero::test
