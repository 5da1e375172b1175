// The controls by name, finding them by name or point and among descendants,
// and forgetting a control that leaves the manager.

#include "duilib/Manager.h"

#include <algorithm>
#include <string>

namespace DuiLib {

// ---- finding controls -----------------------------------------------------------

void WindowUiManager::RegisterControlName(CControlUI* control)
{
    // Unnamed controls are never listed, and nothing is registered once teardown has begun.
    if (!control || control->GetName().empty() || m_destroying)
        return;
    // A name maps to a list because several controls may share it; operator[] creates the empty
    // list the first time a name is seen.
    auto& list = m_names[control->GetName()];
    // Registering the same control twice still leaves a single entry.
    if (std::find(list.begin(), list.end(), control) == list.end())
        list.push_back(control);
}

void WindowUiManager::UnregisterControlName(CControlUI* control)
{
    if (!control || control->GetName().empty() || m_destroying)
        return;
    auto it = m_names.find(control->GetName());
    if (it == m_names.end())
        return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
    // An emptied list is dropped, so m_names only holds names that some control still uses.
    if (list.empty())
        m_names.erase(it);
}

CControlUI* WindowUiManager::FindControl(std::wstring_view name) const
{
    if (name.empty())
        return nullptr;
    const auto it = m_names.find(std::wstring(name));
    // When controls share a name, the one registered first is returned.
    return it == m_names.end() || it->second.empty() ? nullptr : it->second.front();
}

CControlUI* WindowUiManager::FindControl(POINT pt) const
{
    return m_root ? m_root->FindControlAt(pt) : nullptr;
}

CControlUI* WindowUiManager::FindSubControlByName(const CControlUI* parent, std::wstring_view name)
{
    if (!parent || name.empty())
        return nullptr;
    // Depth-first, parent before children: a grandchild named X under child 0 is found before
    // child 1 named X. The parent passed in is never matched itself.
    for (int i = 0, n = parent->GetChildCount(); i < n; ++i) {
        CControlUI* child = parent->GetChildAt(i);
        if (!child)
            continue;
        if (child->GetName() == name)
            return child;
        if (CControlUI* found = FindSubControlByName(child, name))
            return found;
    }
    return nullptr;
}

void WindowUiManager::ReapControl(CControlUI* control)
{
    // Clears every pointer the manager keeps to this control, so later input or timers cannot
    // reach it.
    if (m_destroying || !control)
        return;
    UnregisterControlName(control);
    if (m_focus == control)
        m_focus = nullptr;
    if (m_lastFocus == control)
        m_lastFocus = nullptr;
    if (m_hot == control)
        m_hot = nullptr;
    if (m_pushed == control)
        m_pushed = nullptr;
    if (m_tooltipOwner == control)
        HideTooltip();
    KillTimers(control);
    // A root deleted from outside is forgotten, not deleted again.
    if (m_root.get() == control)
        (void)m_root.release();
}

}  // namespace DuiLib
