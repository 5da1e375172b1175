// The tooltip of the control under the mouse.

#include "duilib/Manager.h"

#include "ManagerResources.h"

namespace DuiLib {

// ---- tooltips ------------------------------------------------------------------------------------

void WindowUiManager::ShowTooltip(CControlUI* control, POINT pt)
{
    if (!control || control->GetToolTip().empty() || !m_hwnd)
        return;
    // The owner is recorded only when the tooltip host reports the tooltip shown, so HideTooltip
    // calls Hide only after a shown tooltip.
    if (m_resources->tooltip.Show(m_hwnd, control->GetToolTip(), pt))
        m_tooltipOwner = control;
}

void WindowUiManager::HideTooltip()
{
    if (m_tooltipOwner)
        m_resources->tooltip.Hide(m_hwnd);
    m_tooltipOwner = nullptr;
}

HWND WindowUiManager::GetTooltipWindow() const
{
    return m_resources->tooltip.Window();
}

}  // namespace DuiLib
