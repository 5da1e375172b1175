#pragma once

#include <string>
#include <string_view>

#include <duilib/Toolkit.h>

// A layout may lack any named control (an older or customised file), and the
// SDK answers null for a text it does not have: these let a window write to a
// control or read a text without a test at every use.

inline void SetVisible(DuiLib::CControlUI* control, bool visible)
{
    if (control)
        control->SetVisible(visible);
}

inline void SetText(DuiLib::CControlUI* control, std::wstring_view text)
{
    if (control)
        control->SetText(text);
}

// Sets a box from a value and notifies as a click would (the "selectchanged"
// it sends reaches every handler of the window, which ignore it).
inline void SetChecked(DuiLib::CCheckBoxUI* box, bool checked)
{
    if (box)
        box->SetCheckBoxChecked(checked, true);
}

inline std::wstring TextOf(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

inline std::wstring TextOf(const DuiLib::CControlUI* control)
{
    return control ? control->GetText() : std::wstring();
}
