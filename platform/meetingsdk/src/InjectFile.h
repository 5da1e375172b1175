#pragma once

// Far-side events from a file, for a test that runs the host as a program of
// its own: each line appended to the file named by the environment variable
// TALVERO_SDK_INJECT_FILE is taken as SimInject takes its argument.

#include <nlohmann/json_fwd.hpp>

namespace ZOVIDER::sim {

// SimInject's reading of one event (SimControl.cpp); false when it is not one.
bool InjectFarSideEvent(const nlohmann::json& event);

// From InitSDK to CleanUPSDK the file is read every 50 ms on the init thread.
void OpenInjectFile();
void CloseInjectFile();

}  // namespace ZOVIDER::sim
