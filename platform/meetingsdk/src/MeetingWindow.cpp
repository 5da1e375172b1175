/*
 * A Win32 window that stands in for a meeting screen. It draws a header with the topic and meeting
 * number, a grid of participant tiles (or a waiting/connecting notice), and a bottom bar with
 * Leave and End buttons. Open creates the window and passes this object as the creation parameter;
 * WindowProc binds the two and forwards messages to OnMessage. The setters store state and
 * invalidate, so every change shows up through a double-buffered repaint. Leave, End and the close
 * box all report through the onLeave callback, with true only for End.
 */
#include "MeetingWindow.h"

#include "Painting.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

const wchar_t kWindowClass[] = L"TalveroSimMeetingWindow";
const int kLeaveId = 1001;
const int kEndId = 1002;
const int kButtonWidth = 120;
const int kButtonHeight = 34;
const int kBarHeight = 64;
const int kHeaderHeight = 56;

const COLORREF kBackground = RGB(0x23, 0x24, 0x28);
const COLORREF kTile = RGB(0x3A, 0x3C, 0x42);
const COLORREF kTileHost = RGB(0x2D, 0x5B, 0x9A);
const COLORREF kBar = RGB(0x18, 0x19, 0x1C);
const COLORREF kText = RGB(0xF2, 0xF2, 0xF2);
const COLORREF kDimText = RGB(0xA8, 0xAA, 0xB0);

// Grid of columns x rows that fits n tiles closest to the area's shape.
void GridFor(size_t n, int width, int height, int& columns, int& rows)
{
    // Columns grow to the smallest square grid that holds n. For example, n=5 stops at 3 because
    // 2*2=4 is less than 5, and rows=(5+2)/3=2.
    columns = 1;
    while (static_cast<size_t>(columns) * columns < n)
        ++columns;
    // A tall area drops one column and gains rows. With n=5, that gives 2 columns and (5+1)/2=3
    // rows.
    if (width < height && columns > 1)
        --columns;
    rows = static_cast<int>((n + columns - 1) / columns);
}

}  // namespace

bool MeetingWindow::Open(const std::wstring& topic, bool chinese, std::function<void(bool)> onLeave)
{
    // Reopening first tears down any earlier window and resets host_, waiting_, tiles and number.
    Close();
    chinese_ = chinese;
    topic_ = topic;
    onLeave_ = std::move(onLeave);
    WNDCLASSW windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &MeetingWindow::WindowProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);  // a second registration fails harmlessly

    font_.Reset(MakeFont(15, FW_NORMAL));
    titleFont_.Reset(MakeFont(20, FW_SEMIBOLD));
    // Passing this as lpParam lets WindowProc bind the object at WM_NCCREATE, before
    // CreateWindowExW returns.
    window_ = CreateWindowExW(0, kWindowClass, topic.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                              CW_USEDEFAULT, 960, 600, nullptr, nullptr, ModuleInstance(), this);
    if (!window_) {
        // Close frees the fonts created above, since no window will use them.
        Close();
        return false;
    }
    leaveButton_ = CreateWindowExW(0, L"BUTTON", chinese_ ? L"离开会议" : L"Leave",
                                   WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, kButtonWidth, kButtonHeight, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLeaveId)), ModuleInstance(), nullptr);
    // The End button is created hidden; SetHost alone decides whether it appears.
    endButton_ = CreateWindowExW(0, L"BUTTON", chinese_ ? L"结束会议" : L"End", WS_CHILD | BS_PUSHBUTTON, 0, 0,
                                 kButtonWidth, kButtonHeight, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEndId)), ModuleInstance(), nullptr);
    // FALSE skips a redraw because the buttons are not shown yet.
    SendMessageW(leaveButton_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    SendMessageW(endButton_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    // host_ was just reset by Close, so End stays hidden until a later SetHost(true).
    SetHost(host_);
    LayOutButtons();
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    return true;
}

void MeetingWindow::Close()
{
    if (window_) {
        HWND window = window_;
        window_ = nullptr;
        // The user data is cleared and window_ nulled before DestroyWindow. Messages sent during
        // destruction then fail WindowProc's check and reach DefWindowProcW instead of OnMessage.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    leaveButton_ = endButton_ = nullptr;
    font_.Reset();
    titleFont_.Reset();
    host_ = waiting_ = false;
    tiles_.clear();
    number_.clear();
}

void MeetingWindow::SetHost(bool host)
{
    host_ = host;
    if (endButton_)
        ShowWindow(endButton_, host && !waiting_ ? SW_SHOW : SW_HIDE);
}

void MeetingWindow::SetWaiting(bool waiting)
{
    waiting_ = waiting;
    // Waiting changes the End button's visibility, so it is reapplied here.
    SetHost(host_);
    if (window_)
        InvalidateRect(window_, nullptr, TRUE);
}

void MeetingWindow::SetHeader(const std::wstring& topic, const std::wstring& number)
{
    topic_ = topic;
    number_ = number;
    if (window_)
        InvalidateRect(window_, nullptr, TRUE);
}

void MeetingWindow::SetTiles(std::vector<Tile> tiles)
{
    tiles_ = std::move(tiles);
    if (window_)
        InvalidateRect(window_, nullptr, TRUE);
}

void MeetingWindow::Raise()
{
    if (!window_)
        return;
    // A minimized window is restored first, because SW_SHOW alone leaves it iconic.
    if (IsIconic(window_))
        ShowWindow(window_, SW_RESTORE);
    ShowWindow(window_, SW_SHOW);
    BringWindowToTop(window_);
    SetForegroundWindow(window_);
}

void MeetingWindow::LayOutButtons()
{
    RECT client;
    if (!window_ || !GetClientRect(window_, &client))
        return;
    // The buttons are centred vertically in the bar. With client.bottom=600,
    // y=600-64+(64-34)/2=551.
    int y = client.bottom - kBarHeight + (kBarHeight - kButtonHeight) / 2;
    int right = client.right - 24;
    MoveWindow(leaveButton_, right - kButtonWidth, y, kButtonWidth, kButtonHeight, TRUE);
    // End sits 12 px left of Leave and is moved even while hidden, so it is already placed when
    // shown.
    MoveWindow(endButton_, right - 2 * kButtonWidth - 12, y, kButtonWidth, kButtonHeight, TRUE);
}

void MeetingWindow::Paint(HDC dc, const RECT& client)
{
    Fill(dc, client, kBackground);
    SetBkMode(dc, TRANSPARENT);

    // Topic and meeting number share this band, left- and right-aligned, so long text can overlap.
    RECT header = {client.left + 24, client.top, client.right - 24, client.top + kHeaderHeight};
    {
        // The title font is selected only for this block; the scope restores the previous font on
        // exit.
        ScopedSelection title(dc, titleFont_.Get());
        SetTextColor(dc, kText);
        DrawTextW(dc, topic_.c_str(), -1, &header,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ScopedSelection text(dc, font_.Get());
    if (!number_.empty()) {
        std::wstring id = (chinese_ ? L"会议号 " : L"Meeting ID ") + number_;
        SetTextColor(dc, kDimText);
        DrawTextW(dc, id.c_str(), -1, &header, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }

    RECT bar = {client.left, client.bottom - kBarHeight, client.right, client.bottom};
    Fill(dc, bar, kBar);

    // The tile area lies between the header and the bar, with 16 px kept above the bar.
    RECT area = {client.left + 24, client.top + kHeaderHeight, client.right - 24, client.bottom - kBarHeight - 16};
    // Waiting takes precedence over any tiles. With no tiles and no waiting, the notice reads as
    // connecting.
    if (waiting_ || tiles_.empty()) {
        const wchar_t* notice =
            waiting_ ? (chinese_ ? L"请稍候，主持人即将允许您进入会议" : L"Please wait, the host will let you in soon")
                     : (chinese_ ? L"正在连接…" : L"Connecting…");
        SetTextColor(dc, kDimText);
        DrawTextW(dc, notice, -1, &area, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        return;
    }
    int columns = 1, rows = 1;
    GridFor(tiles_.size(), area.right - area.left, area.bottom - area.top, columns, rows);
    const int gap = 12;
    // For an area of 900x460 with 5 tiles (3x2): tileWidth=(900-24)/3=292 and
    // tileHeight=(460-12)/2=224. Division remainders are left as slack at the right and bottom.
    int tileWidth = (area.right - area.left - gap * (columns - 1)) / columns;
    int tileHeight = (area.bottom - area.top - gap * (rows - 1)) / rows;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        // Tiles fill row by row, left to right.
        int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        RECT tile = {area.left + column * (tileWidth + gap), area.top + row * (tileHeight + gap), 0, 0};
        tile.right = tile.left + tileWidth;
        tile.bottom = tile.top + tileHeight;
        Fill(dc, tile, tiles_[i].host ? kTileHost : kTile);
        std::wstring label = tiles_[i].name;
        if (tiles_[i].self)
            label += chinese_ ? L"（我）" : L" (me)";
        if (tiles_[i].host)
            label += chinese_ ? L"（主持人）" : L" (host)";
        // The name strip is the bottom 36 px of each tile, inset 12 px on each side.
        RECT name = {tile.left + 12, tile.bottom - 36, tile.right - 12, tile.bottom - 8};
        SetTextColor(dc, kText);
        DrawTextW(dc, label.c_str(), -1, &name, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
        // The initial stands where the video would be.
        std::wstring initial = tiles_[i].name.empty() ? L"?" : tiles_[i].name.substr(0, 1);
        // The big font lasts only for this iteration, so the next tile's label is drawn in font_
        // again.
        ScopedSelection big(dc, titleFont_.Get());
        RECT centre = {tile.left, tile.top, tile.right, tile.bottom - 36};
        DrawTextW(dc, initial.c_str(), -1, &centre, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
}

LRESULT MeetingWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        LayOutButtons();
        InvalidateRect(window_, nullptr, TRUE);
        return 0;
    // Returning 1 skips the erase because Paint fills the whole client area, which avoids a flash
    // before the blit.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        RECT client;
        GetClientRect(window_, &client);
        {
            // Drawn off screen, so resizing does not flicker.
            ScopedMemoryDC memory(CreateCompatibleDC(dc));
            // The bitmap is sized from right and bottom, since a client rect always starts at 0,0.
            ScopedBitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
            ScopedSelection selected(memory.Get(), bitmap.Get());
            Paint(memory.Get(), client);
            BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
        }
        EndPaint(window_, &paint);
        return 0;
    }
    case WM_COMMAND:
        // Both buttons share one path; the callback argument is true only for End.
        if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kLeaveId || LOWORD(wParam) == kEndId)) {
            // The meeting service may close this window from the callback.
            std::function<void(bool)> onLeave = onLeave_;
            if (onLeave)
                onLeave(LOWORD(wParam) == kEndId);
            return 0;
        }
        break;
    // Closing only notifies the callback. Returning 0 keeps DefWindowProcW from destroying the
    // window, so teardown happens through Close.
    case WM_CLOSE: {
        std::function<void(bool)> onLeave = onLeave_;
        if (onLeave)
            onLeave(false);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK MeetingWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE is the first message carrying lpCreateParams. Any message before it finds no
    // user data and goes to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MeetingWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // window_ is set here because CreateWindowExW has not yet returned, and OnMessage uses
        // window_.
        self->window_ = window;
    }
    auto* self = reinterpret_cast<MeetingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Matching window_ rejects messages for a window that Close has already detached.
    if (!self || self->window_ != window)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

}  // namespace ZOVIDER::sim
