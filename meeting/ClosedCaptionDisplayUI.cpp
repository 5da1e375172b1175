/*
 * Creates a caption overlay whose one label is made in code, placed at `x_`,`y_` and hidden.
 * `ShowCaption` sets the text, shows the overlay and restarts the hide timer; the timer message
 * hides it again. `Reposition` moves it under the meeting window.
 */
#include "meeting/ClosedCaptionDisplayUI.h"

namespace {

constexpr BYTE kAlpha = 180;
// How far above the meeting window's bottom the strip's top lies.
constexpr int kAboveBottom = 140;

}  // namespace

POINT ClosedCaptionDisplayUI::PlaceUnder(HWND meetingWindow)
{
    RECT meeting{};
    GetWindowRect(meetingWindow, &meeting);
    // Example: a meeting window spanning 100 to 900 horizontally with its bottom at 700 gives
    // (300, 560).
    return {(meeting.left + meeting.right - kWidth) / 2, meeting.bottom - kAboveBottom};
}

void ClosedCaptionDisplayUI::OnLayoutBuilt()
{
    auto label = std::make_unique<DuiLib::CLabelUI>();
    label->SetBkColor(0xFF191919);
    label->SetAttribute(L"textcolor", L"0xFFFFFFFF");
    label->SetAttribute(L"valign", L"top");
    label->SetAttribute(L"textpadding", L"4,4,4,4");
    label->SetAttribute(L"showhtml", L"true");
    label->SetAttribute(L"multiline", L"true");
    label_ = label.get();
    manager_.AttachRootControl(std::move(label));
    SetLayeredWindowAttributes(m_hWnd, 0, kAlpha, LWA_ALPHA);
    // Removing `WS_CAPTION` takes effect through the `SWP_FRAMECHANGED` in the next call.
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_CAPTION));
    SetWindowPos(m_hWnd, nullptr, x_, y_, kWidth, kHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_FRAMECHANGED);
}

bool ClosedCaptionDisplayUI::OnOwnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    // `WM_INITMENU` is consumed here, so it never reaches the default handling.
    if (message == WM_INITMENU) {
        result = 0;
        return true;
    }
    if (message == WM_TIMER && wParam == kHideTimer) {
        KillTimer(m_hWnd, kHideTimer);
        ShowWindow(m_hWnd, SW_HIDE);
        result = 0;
        return true;
    }
    return false;
}

void ClosedCaptionDisplayUI::ShowCaption(const wchar_t* text)
{
    if (!m_hWnd)
        return;
    if (label_)
        label_->SetText(text ? text : L"");
    if (!IsWindowVisible(m_hWnd))
        ShowOrHideWindow(true, true);
    // Setting the same timer id again replaces the pending one, so each new caption stays a full
    // two seconds.
    SetTimer(m_hWnd, kHideTimer, kShowMs, nullptr);
}

void ClosedCaptionDisplayUI::Reposition(HWND meetingWindow)
{
    // Does nothing before the overlay exists, after it is gone, or without a meeting window.
    if (!m_hWnd || !IsWindow(m_hWnd) || !meetingWindow)
        return;
    const POINT at = PlaceUnder(meetingWindow);
    x_ = at.x;
    y_ = at.y;
    MoveWindow(m_hWnd, x_, y_, kWidth, kHeight, TRUE);
}
