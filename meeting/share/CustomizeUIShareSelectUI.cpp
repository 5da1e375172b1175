/*
 * Builds and runs the share picker: it collects the desktop's top-level windows, keeps those that
 * IsShareableWindow admits, and lists each one with its title and its handle as text. A row click
 * or a list selection turns that row's handle text back into an HWND, which is held in
 * SelectedShareWindow. A button click hands the chosen kind and that window to the share manager's
 * StartShareOf. OnLayoutBuilt must run before the list methods, because it finds the controls they
 * use; each list method returns at once while the list control is missing.
 */
#include "meeting/share/CustomizeUIShareSelectUI.h"

#include <cwchar>
#include <vector>

#include "common/WindowUtils.h"
#include "meeting/share/CustomizeUIShareMgr.h"
#include "meeting/share/ShareNotices.h"

using ZOVIDER::SDKResult;

namespace {

// GetWindowTextW counts the terminator within its limit, so a longer title is cut to 255
// characters.
constexpr int kTitleChars = 256;  // at most 255 characters and the terminator
constexpr int kRowHeight = 24;
// Below the list: a gap, the buttons' row and a gap.
constexpr int kButtonBand = 50;

bool IsTaskBarWindow(HWND window)
{
    wchar_t className[64] = {};
    // If the class name cannot be read, the window is not treated as a task bar, and the other
    // checks decide.
    if (!GetClassNameW(window, className, 64))
        return false;
    // The last is the tray that Wine's X11 driver shows where the X display has none.
    return wcscmp(className, L"Shell_TrayWnd") == 0 || wcscmp(className, L"Shell_SecondaryTrayWnd") == 0 ||
           wcscmp(className, L"__winex11_standalone_tray") == 0;
}

bool HasArea(HWND window)
{
    RECT rect{};
    // A zero-size rectangle, an inverted rectangle and a rectangle that cannot be read all count
    // as having no area.
    return GetWindowRect(window, &rect) && rect.right - rect.left > 0 && rect.bottom - rect.top > 0;
}

// EnumWindows callback; windows carries the vector's address. It always returns TRUE, so the
// enumeration continues past rejected windows.
BOOL CALLBACK CollectShareableWindow(HWND window, LPARAM windows)
{
    if (IsShareableWindow(window) && IsWindow(window))
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

}  // namespace

bool IsShareableWindow(HWND window)
{
    // The cheap checks come first: null, dead, zero-size and hidden windows are rejected before
    // any class or process lookup.
    if (!window || !IsWindow(window) || !HasArea(window) || !IsWindowVisible(window))
        return false;
    // The desktop and the shell's window cover the screen (the desktop has its
    // own button); the task bar and its tray are the system's, no application.
    if (window == GetDesktopWindow() || window == GetShellWindow() || IsTaskBarWindow(window))
        return false;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Every window of this process is left out, the picker included.
    if (process == GetCurrentProcessId())
        return false;
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    // This test comes before the tool-window and owner tests, so an app window is offered even
    // when it is owned or also marked as a tool window.
    if (exStyle & WS_EX_APPWINDOW)
        return true;
    if (exStyle & WS_EX_TOOLWINDOW)
        return false;
    const HWND owner = GetWindow(window, GW_OWNER);
    if (!owner)
        return true;
    // An owned window is offered only when its owner is hidden or has no area.
    return !(IsWindowVisible(owner) && HasArea(owner));
}

CCustomizeUIShareSelectUI::CCustomizeUIShareSelectUI(CCustomizeUIShareMgr* shareManager)
    : CProgramWindow({IDR_LAYOUT_SHARE_SELECT, IDR_LAYOUT_SHARE_SELECT}, {.ownFrame = false}),
      shareManager_(shareManager)
{
    if (shareManager_)
        SetApp(shareManager_->GetApp());
}

void CCustomizeUIShareSelectUI::OnLayoutBuilt()
{
    PlaceWindow();
    share_applist_ = manager_.FindControlOf<DuiLib::CListUI>(L"share_applist");
    btn_share_desktop_ = manager_.FindControl(L"btn_share_desktop");
    btn_share_whiteboard_ = manager_.FindControl(L"btn_share_whiteboard");
    btn_share_selectedapp_ = manager_.FindControl(L"btn_share_selectedapp");
    SetTexts();
    LayoutAppList();
}

// The client area gets its size, the frame comes around it, and the whole is
// centred on the primary screen, shown without being activated.
void CCustomizeUIShareSelectUI::PlaceWindow()
{
    CentreWindowForClientSize(m_hWnd, kClientSize.cx, kClientSize.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CCustomizeUIShareSelectUI::SetTexts()
{
    const bool english = IsEnglish(Language());
    const struct {
        const wchar_t* name;
        const wchar_t* english;
        const wchar_t* chinese;
    } texts[] = {
        {L"column_app_name", L"App Name", L"应用名称"},
        {L"column_app_handle", L"App handle", L"窗口句柄"},
        {L"btn_share_desktop", L"Share Desktop", L"共享桌面"},
        {L"btn_share_whiteboard", L"Share Whiteboard", L"共享白板"},
        {L"btn_share_selectedapp", L"Share Selected App", L"共享所选应用"},
    };
    for (const auto& text : texts) {
        if (DuiLib::CControlUI* control = manager_.FindControl(text.name))
            control->SetText(english ? text.english : text.chinese);
    }
}

void CCustomizeUIShareSelectUI::LayoutAppList()
{
    RECT client{};
    if (!share_applist_ || !GetClientRect(m_hWnd, &client))
        return;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    share_applist_->SetFixedWidth(width);
    // The list leaves kButtonBand below it for the buttons. A client 100 pixels tall or less gets
    // no band. With kClientSize the list is 376 - 50 = 326 pixels tall.
    share_applist_->SetFixedHeight(height > 100 ? height - kButtonBand : height);
    if (DuiLib::CControlUI* name = manager_.FindControl(L"column_app_name"))
        name->SetFixedWidth((width / 6) * 5);
    if (DuiLib::CControlUI* handle = manager_.FindControl(L"column_app_handle"))
        handle->SetFixedWidth(width / 6);
}

void CCustomizeUIShareSelectUI::RefillAppList()
{
    if (!share_applist_)
        return;
    share_applist_->RemoveAll();
    // Tags restart at 0 so that each row's tag equals its list index, which SelectRow relies on
    // for item clicks.
    rowCounter_ = 0;
    // The row the list highlights is the one shared: nothing from an earlier list.
    SelectedShareWindow = nullptr;
    std::vector<HWND> windows;
    EnumWindows(CollectShareableWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows)
        AddAppRow(window);
}

void CCustomizeUIShareSelectUI::AddAppRow(HWND window)
{
    if (!share_applist_ || !window)
        return;
    wchar_t title[kTitleChars] = {};
    // An untitled window gets no row. rowCounter_ advances only for rows that are added, so tag i
    // stays row i.
    if (GetWindowTextW(window, title, kTitleChars) <= 0 || title[0] == L'\0')
        return;
    auto made = std::make_unique<DuiLib::CListTextElementUI>();
    made->SetTag(static_cast<UINT_PTR>(rowCounter_++));
    made->SetFixedHeight(kRowHeight);
    DuiLib::CListTextElementUI* row = share_applist_->Add(std::move(made));
    wchar_t handle[32] = {};
    // The row keeps its window only as this hex text; SelectRow reads it back with wcstoull in
    // base 16.
    swprintf(handle, 32, L"%p", static_cast<void*>(window));
    row->SetText(0, title);
    row->SetText(1, handle);
    // Each row is selected as it is added.
    share_applist_->SelectItem(share_applist_->GetItemIndex(row), false, true);
}

void CCustomizeUIShareSelectUI::SelectRow(int index)
{
    // The choice is cleared first, so a row that cannot be read leaves no window chosen instead of
    // the previous one.
    SelectedShareWindow = nullptr;
    auto* row = share_applist_ ? dynamic_cast<DuiLib::CListTextElementUI*>(share_applist_->GetItemAt(index)) : nullptr;
    if (!row)
        return;
    const std::wstring handle = row->GetText(1);
    if (handle.empty())
        return;
    // wcstoull stops at the first character that is not a hex digit and gives 0 when there are no
    // digits, which leaves the window null.
    SelectedShareWindow = reinterpret_cast<HWND>(static_cast<UINT_PTR>(wcstoull(handle.c_str(), nullptr, 16)));
}

void CCustomizeUIShareSelectUI::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type == L"click") {
        if (!shareManager_)
            return;
        ShareKind kind;
        // A click from any other control reaches the return below and starts nothing.
        if (msg.sender == btn_share_desktop_)
            kind = ShareKind_Monitor;
        else if (msg.sender == btn_share_whiteboard_)
            kind = ShareKind_Whiteboard;
        else if (msg.sender == btn_share_selectedapp_)
            kind = ShareKind_Window;
        else
            return;
        // A refusal is said: the picker stays for another choice.
        const SDKResult result = shareManager_->StartShareOf(kind, SelectedShareWindow);
        // SelectedShareWindow is passed for all three kinds. A failure posts a notice that carries
        // the result code.
        if (result != ZOVIDER::SDKERR_SUCCESS)
            PostShareFailure(ShareNotice_StartShareFailed, Language(), result);
    } else if (msg.type == L"itemactivate" || msg.type == L"itemclick") {
        // For item clicks the sender is the row, and its tag is its index; -1 stands in when there
        // is no sender.
        SelectRow(msg.sender ? static_cast<int>(msg.sender->GetTag()) : -1);
    } else if (msg.type == L"itemselect" && msg.sender == share_applist_) {
        // The list's own selection notice carries the new index in wParam.
        SelectRow(static_cast<int>(msg.wParam));
    }
}

bool CCustomizeUIShareSelectUI::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT&)
{
    // Closed by the user: the window goes its normal way, and the manager makes
    // a new picker for the next share.
    if (message == WM_CLOSE && shareManager_)
        shareManager_->HandlePickerClosed();
    // Returning false leaves WM_CLOSE to the default handling, so the window still closes after
    // the manager has been told.
    return false;
}
