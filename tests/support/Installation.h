#pragma once

#include <string>

namespace talvero::test {

// A value of the build's Talvero.ini beside the test executables (section "Talvero").
std::wstring InstallationSetting(const wchar_t* key);
// A scenario of the simulated SDK that accepts the installation's key and
// secret, with further members ("meetings":[...], "eventDelayMs":..., ...).
std::string InstallationScenario(const std::string& members = "");

}  // namespace talvero::test
