// Laying the tree out in the client area when it asks for it.

#include "duilib/Manager.h"

#include "duilib/Common.h"

namespace DuiLib {

// ---- layout ---------------------------------------------------------------------------------------

void WindowUiManager::NeedUpdate()
{
    // Building a layout asks for this once per attribute: one request is enough.
    if (m_updateNeeded)
        return;
    m_updateNeeded = true;
    if (m_hwnd && m_root && !m_destroying)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

void WindowUiManager::UpdateLayout()
{
    if (!m_root || !m_hwnd || m_destroying)
        return;
    RECT client{};
    if (!GetClientRect(m_hwnd, &client) || IsRectEmptyish(client))
        return;
    // A resize handler may ask for another pass; a few are enough to settle.
    for (int pass = 0; pass < 4; ++pass) {
        if (!m_updateNeeded && !m_root->IsUpdateNeeded() && SameRect(m_root->GetPos(), client))
            break;
        m_updateNeeded = false;
        m_root->SetPos(client, false);
        if (!m_root)
            return;
    }
    m_updateNeeded = false;
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

}  // namespace DuiLib
