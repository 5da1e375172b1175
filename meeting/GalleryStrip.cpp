/*
 * Tracks whether the gallery strip is shown and keeps its two arrow windows in step with the video
 * manager's pages. A toggle is followed by ShowOrHideArrows, which makes the arrows on first need
 * and places them. TurnPage lays the strip out on another page, then places the arrows again. Each
 * placement reads the strip area and page numbers afresh, so no page state is kept here.
 */
#include "meeting/GalleryStrip.h"

#include "common/TryMakeUnique.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/CustomizeUIVideoMgr.h"

namespace {

// While the gallery strip shows, the video container keeps at least this much room.
constexpr LONG kStripMinContainerWidth = 700;
constexpr LONG kStripMinContainerHeight = 280;

}  // namespace

void CGalleryStrip::Reset()
{
    DropArrows();
    shown_ = false;
}

void CGalleryStrip::DropArrows()
{
    upArrow_.Drop();
    downArrow_.Drop();
}

void CGalleryStrip::ShowOrHideArrows()
{
    if (shown_) {
        // Arrows are made only when both slots are empty; if making them fails, HasArrowWindows
        // stays false and PlaceArrowWindows does nothing.
        if (!upArrow_ && !downArrow_)
            CreateArrowWindows();
        PlaceArrowWindows();
    } else if (HasArrowWindows()) {
        ShowWindow(upArrow_->GetHWND(), SW_HIDE);
        ShowWindow(downArrow_->GetHWND(), SW_HIDE);
    }
}

bool CGalleryStrip::HasArrowWindows() const
{
    return upArrow_.IsOpen() && downArrow_.IsOpen();
}

void CGalleryStrip::TurnPage(int direction)
{
    CCustomizeUIVideoMgr* videoMgr = manager_.GetVideoMgr();
    if (!videoMgr)
        return;
    videoMgr->LayOutStrip(direction == ArrowKind_Up     ? VideoPage_Previous
                          : direction == ArrowKind_Down ? VideoPage_Next
                                                        : VideoPage_Refresh);
    // The page count or current page may have changed, so each arrow's state and visibility are
    // worked out again.
    PlaceArrowWindows();
}

void CGalleryStrip::CreateArrowWindows()
{
    const struct {
        WindowSlot<CArrowWindow>* arrow;
        ArrowKind kind;
    } arrows[] = {{&upArrow_, ArrowKind_Up}, {&downArrow_, ArrowKind_Down}};
    for (const auto& [arrow, kind] : arrows) {
        // A slot that already holds an arrow is kept, and a failed Open is skipped so the other
        // arrow is still tried.
        if (*arrow)
            continue;
        CArrowWindow* made =
            arrow->Open([this] { return TryMakeUnique<CArrowWindow>(&manager_); }, manager_.GetOwnerWindow(),
                        L"custom ui arrow window", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_TOPMOST);
        if (!made)
            continue;
        made->SetArrowKind(kind, false);
        ShowWindow(made->GetHWND(), SW_HIDE);
    }
}

void CGalleryStrip::PlaceArrowWindows()
{
    CCustomizeUIVideoMgr* videoMgr = manager_.GetVideoMgr();
    if (!shown_ || !videoMgr || !HasArrowWindows())
        return;
    const RECT strip = videoMgr->GetStripArea();
    const int width = strip.right - strip.left;
    const int pages = videoMgr->GetPageCount();
    const int current = videoMgr->GetCurrentPage();
    // With 3 pages on page 3, next is false (3 - 3 = 0) and previous is true; on page 1, previous
    // is false.
    const bool next = pages - current > 0;
    const bool previous = current > 1;
    downArrow_->SetArrowKind(ArrowKind_Down, next);
    upArrow_->SetArrowKind(ArrowKind_Up, previous);
    // A child window made later lies under those made before it, and the SDK
    // made its video container first: the arrows are lifted over it.
    SetWindowPos(upArrow_->GetHWND(), HWND_TOP, strip.left, 0, width, CArrowWindow::kHeight,
                 SWP_NOACTIVATE | (previous ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    SetWindowPos(downArrow_->GetHWND(), HWND_TOP, strip.left, strip.bottom - CArrowWindow::kHeight, width,
                 CArrowWindow::kHeight, SWP_NOACTIVATE | (next ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CGalleryStrip::KeepContainerRoom(RECT& area) const
{
    if (!shown_)
        return;
    // Only right and bottom grow: an area 500 wide becomes left + 700, while one 900 wide is left
    // alone.
    if (area.right - area.left <= kStripMinContainerWidth)
        area.right = area.left + kStripMinContainerWidth;
    if (area.bottom - area.top <= kStripMinContainerHeight)
        area.bottom = area.top + kStripMinContainerHeight;
}

void CGalleryStrip::PlaceArrowsOverStrip(const RECT& area)
{
    if (!shown_)
        return;
    for (CArrowWindow* arrow : {upArrow_.Get(), downArrow_.Get()}) {
        if (arrow)
            arrow->PlaceOverStrip(area.left, area.top, area.right, area.bottom);
    }
}
