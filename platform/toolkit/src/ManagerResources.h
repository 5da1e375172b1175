#pragma once
// What the manager keeps out of its public header: the fonts, the tooltip and
// the image DC of a window (WindowUiManager::Resources), for the Manager*.cpp
// files that reach them.

#include <windows.h>

#include <platform/ScopedHandle.h>

#include "duilib/Manager.h"
#include "FontCache.h"
#include "TooltipHost.h"

namespace DuiLib {

// They go in the reverse order of these members, the order they always went
// in: the tooltip, the fonts with the DC they are measured in, the image DC.
struct WindowUiManager::Resources {
    ScopedMemoryDC imageDc{CreateCompatibleDC(nullptr)};
    FontCache fonts;
    TooltipHost tooltip;
};

}  // namespace DuiLib
