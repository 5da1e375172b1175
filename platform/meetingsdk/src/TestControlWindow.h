#pragma once

#include <windows.h>

namespace ZOVIDER::sim {

// WM_COPYDATA of the event window: TRUE when the test control took it.
LRESULT HandleTestControlData(const COPYDATASTRUCT* data);

}  // namespace ZOVIDER::sim
