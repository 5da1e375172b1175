/*
 * Keeps five sub-page panels and their sub-tabs, found by name in a window's UI manager, with at
 * most one panel visible at a time. LookUp must run first: until then every pointer is null, so
 * ShowFirstIfNone shows nothing and HandleClick returns false.
 */
#include "settings/SubPageSwitcher.h"

void CSubPageSwitcher::LookUp(DuiLib::WindowUiManager& manager)
{
    for (int i = 0; i < kSubPages; ++i) {
        panels_[i] = manager.FindControl(panelNames_[i]);
        tabs_[i] = manager.FindControlOf<DuiLib::COptionUI>(tabNames_[i]);
    }
}

void CSubPageSwitcher::ShowFirstIfNone()
{
    if (current_ < 0)
        SwitchSubPage(0);
}

void CSubPageSwitcher::SwitchSubPage(int index)
{
    for (DuiLib::CControlUI* panel : panels_) {
        if (panel)
            panel->SetVisible(false);
    }
    // current_ keeps its old value when the index is out of range or its panel is missing, so a
    // later ShowFirstIfNone can still show the first sub-page.
    if (index < 0 || index >= kSubPages || !panels_[index])
        return;
    panels_[index]->SetVisible(true);
    if (tabs_[index])
        tabs_[index]->SetOptionSelected(true, false);
    current_ = index;
}

bool CSubPageSwitcher::HandleClick(const DuiLib::CControlUI* sender)
{
    for (int i = 0; i < kSubPages; ++i) {
        if (!tabs_[i] || sender != tabs_[i])
            continue;
        if (i != current_)
            SwitchSubPage(i);
        return true;
    }
    return false;
}
