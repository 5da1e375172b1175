/*
 * Bind looks up the panel's controls in the layout; Show then touches only those found, so before
 * Bind, or without them, it does nothing.
 */
#include "common/WaitingPanel.h"

void CWaitingPanel::Bind(DuiLib::WindowUiManager& manager)
{
    waiting_ = manager.FindControl(L"waiting");
    label_ = manager.FindControl(L"waiting_label");
    animation_ = manager.FindControlOf<DuiLib::CGifAnimUI>(L"gif_waiting");
}

void CWaitingPanel::Show(const wchar_t* text, bool show)
{
    if (text && label_)
        label_->SetText(text);
    if (waiting_)
        waiting_->SetVisible(show);
    if (!animation_)
        return;
    if (show)
        animation_->PlayGif();
    else
        animation_->StopGif();
}
