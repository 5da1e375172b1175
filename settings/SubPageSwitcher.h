#pragma once

#include <array>

#include <duilib/Toolkit.h>

// The five sub-pages of a customisation page, each with its sub-tab: the
// first showing of the page shows the first, a sub-tab shows its own.
class CSubPageSwitcher {
public:
    static constexpr int kSubPages = 5;

    CSubPageSwitcher(std::array<const wchar_t*, kSubPages> panels, std::array<const wchar_t*, kSubPages> tabs)
        : panelNames_(panels), tabNames_(tabs)
    {
    }

    void LookUp(DuiLib::WindowUiManager& manager);
    // The page shows: the first sub-page when none has been current yet.
    void ShowFirstIfNone();
    // Hides every sub-page, then shows sub-page index (0 to 4) and selects
    // its tab; any other index leaves all five hidden.
    void SwitchSubPage(int index);
    // A click on the sub-tab of a sub-page that is not current shows it; true
    // when the click was on one of the sub-tabs.
    bool HandleClick(const DuiLib::CControlUI* sender);

private:
    std::array<const wchar_t*, kSubPages> panelNames_;
    std::array<const wchar_t*, kSubPages> tabNames_;
    std::array<DuiLib::CControlUI*, kSubPages> panels_{};
    std::array<DuiLib::COptionUI*, kSubPages> tabs_{};
    int current_ = -1;
};
