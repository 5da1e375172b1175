#include "CommonControls.h"

#include <commctrl.h>

namespace DuiLib {

bool LoadCommonControlClasses(DWORD classes)
{
    using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // Loaded once and never freed: the classes it registers live as long as the process.
    // The executable's manifest picks the library's version, as it would for an import.
    static const InitFunction init = [] {
        HMODULE library = LoadLibraryW(L"comctl32.dll");
        return library ? reinterpret_cast<InitFunction>(
                             reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControlsEx")))
                       : nullptr;
    }();
    if (!init)
        return false;
    const INITCOMMONCONTROLSEX request{sizeof(request), classes};
    return init(&request) != FALSE;
}

}  // namespace DuiLib
