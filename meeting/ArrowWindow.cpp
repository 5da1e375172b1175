/*
 * Shows a thin bar with one arrow that pages the gallery strip of the customized in-meeting UI.
 * After the layout is built, the bar gets its fixed height and its two buttons are found.
 * SetArrowKind decides which arrow shows, and PlaceOverStrip moves the bar to the strip's top or
 * bottom to match that arrow. Clicks on either arrow go to the owner's TurnGalleryPage.
 */
#include "meeting/ArrowWindow.h"

#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/CustomizeUIVideoMgr.h"

CArrowWindow::CArrowWindow(CCustomizeInMeetingUIMgr* owner)
    : CProgramWindow({IDR_LAYOUT_ARROW_WINDOW, IDR_LAYOUT_ARROW_WINDOW}, {.ownFrame = false}), owner_(owner)
{
    if (owner_)
        SetApp(owner_->GetApp());
}

// The bar stays an opaque child window: a layered child window is drawn
// only by Windows 8 and later, and then only once it has its attributes.
void CArrowWindow::OnLayoutBuilt()
{
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    // Only the height changes, to kHeight; the width from the layout is kept, and the window is
    // shown.
    SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, kHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    btn_uparrow_ = manager_.FindControl(L"btn_uparrow");
    btn_downarrow_ = manager_.FindControl(L"btn_downarrow");
}

void CArrowWindow::SetArrowKind(int kind, bool enabled)
{
    if (!btn_uparrow_ || !btn_downarrow_)
        return;
    // Only ArrowKind_Down picks the down arrow; any other value, such as 0, shows the up arrow.
    const bool down = kind == ArrowKind_Down;
    DuiLib::CControlUI* shown = down ? btn_downarrow_ : btn_uparrow_;
    DuiLib::CControlUI* hidden = down ? btn_uparrow_ : btn_downarrow_;
    hidden->SetEnabled(false);
    hidden->SetVisible(false);
    shown->SetEnabled(enabled);
    shown->SetVisible(true);
}

void CArrowWindow::PlaceOverStrip(int left, int /*top*/, int right, int bottom)
{
    const int stripLeft = right - left - CCustomizeUIVideoMgr::kStripWidth;
    const int width = left + CCustomizeUIVideoMgr::kStripWidth;
    if (btn_uparrow_ && btn_uparrow_->IsOwnVisible())
        MoveWindow(m_hWnd, stripLeft, 0, width, kHeight, TRUE);
    // With bottom at 600, the down-arrow bar lands at y 575 and covers the area's last 25 pixels.
    if (btn_downarrow_ && btn_downarrow_->IsOwnVisible())
        MoveWindow(m_hWnd, stripLeft, bottom - kHeight, width, kHeight, TRUE);
}

void CArrowWindow::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type != L"click" || !owner_)
        return;
    if (msg.sender == btn_uparrow_)
        owner_->TurnGalleryPage(ArrowKind_Up);
    else if (msg.sender == btn_downarrow_)
        owner_->TurnGalleryPage(ArrowKind_Down);
}
