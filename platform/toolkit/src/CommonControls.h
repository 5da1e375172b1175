#pragma once
// The system's common controls (tooltips, the month calendar) on first use.
// Their library registers its classes and loads the theme engine as soon as
// it is mapped, which is a good part of a program's start under some loaders;
// most windows never show a tooltip or a calendar, so it is not imported but
// loaded the first time a control of it is made, and then kept.

#include <windows.h>

namespace DuiLib {

// Registers the window classes of the given ICC_* groups; false when the
// library or its registration is not there.
bool LoadCommonControlClasses(DWORD classes);

}  // namespace DuiLib
