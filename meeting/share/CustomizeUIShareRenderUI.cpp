/*
 * Forwards the render window's resize, destroy and move events to its share manager, and skips
 * each one when no manager is set.
 */
#include "meeting/share/CustomizeUIShareRenderUI.h"

#include "meeting/share/CustomizeUIShareMgr.h"

void CCustomizeUIShareRenderUI::HandleOwnerResize(const RECT& client)
{
    if (shareManager_)
        shareManager_->SetRenderRect(client);
}

void CCustomizeUIShareRenderUI::HandleOwnerDestroy()
{
    if (shareManager_)
        shareManager_->HandleRenderWindowDestroyed();
}

void CCustomizeUIShareRenderUI::HandleOwnerMove()
{
    if (shareManager_)
        shareManager_->NotifyRenderMoved();
}
