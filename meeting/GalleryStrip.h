#pragma once

#include <windows.h>

#include "common/WindowSlot.h"
#include "meeting/ArrowWindow.h"

class CCustomizeInMeetingUIMgr;

// The gallery strip beside the video wall: whether it shows, and the two
// arrow windows over it that turn its pages. The in-meeting manager turns it
// on and off at the toolbar's request, passes it the arrows' clicks, the
// wall's new layouts and the meeting window's resizes, and drops the arrows
// with its other windows. The wall itself stays the manager's.
class CGalleryStrip {
public:
    explicit CGalleryStrip(CCustomizeInMeetingUIMgr& manager) : manager_(manager) {}
    CGalleryStrip(const CGalleryStrip&) = delete;
    CGalleryStrip& operator=(const CGalleryStrip&) = delete;

    bool IsShown() const { return shown_; }
    // Shown when it was hidden and hidden when it was shown: the new state.
    bool Toggle()
    {
        shown_ = !shown_;
        return shown_;
    }
    // The wall goes or starts again without the strip; the arrows stay until dropped.
    void MarkHidden() { shown_ = false; }
    // Hidden, and without arrows.
    void Reset();

    // The arrows, made hidden where there are none.
    void CreateArrowWindows();
    // After a toggle: while the strip shows, the arrows (made when there are
    // none) are laid over it; else they hide.
    void ShowOrHideArrows();
    // The arrows over the strip as the wall's pages are now, each shown only
    // when there is a page to turn to.
    void PlaceArrowWindows();
    // ArrowKind_Up the previous page, ArrowKind_Down the next page, any other
    // value the page again.
    void TurnPage(int direction);
    // area: the meeting window's client area above the toolbar. While the
    // strip shows, the video container keeps at least its least room there.
    void KeepContainerRoom(RECT& area) const;
    // The meeting window was resized (area as above): the arrows keep to the strip.
    void PlaceArrowsOverStrip(const RECT& area);
    void DropArrows();

    bool HasArrows() const { return upArrow_ || downArrow_; }
    CArrowWindow* GetUpArrow() const { return upArrow_.Get(); }
    CArrowWindow* GetDownArrow() const { return downArrow_.Get(); }

private:
    // Both arrows, each with its native window.
    bool HasArrowWindows() const;

    CCustomizeInMeetingUIMgr& manager_;
    WindowSlot<CArrowWindow> upArrow_;
    WindowSlot<CArrowWindow> downArrow_;
    bool shown_ = false;
};
