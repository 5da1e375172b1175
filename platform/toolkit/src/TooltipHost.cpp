/*
 * A tracking tooltip pop-up for one owner window, made on the first Show, with a single tool of id
 * 1 tied to the owner. Show sets the text, positions the tip and activates tracking; Hide
 * deactivates it; Destroy removes the pop-up and clears the handle.
 */
#include "TooltipHost.h"

#include <commctrl.h>

#include "CommonControls.h"
#include "duilib/Manager.h"

namespace DuiLib {
namespace {

// The window has one tool, tracked by hand.
TTTOOLINFOW ToolOf(HWND owner)
{
    TTTOOLINFOW tool{};
    // The V2 size of the structure is used rather than sizeof.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = owner;
    tool.uId = 1;
    return tool;
}

}  // namespace

bool TooltipHost::Create(HWND owner)
{
    // Without the classes the window below is not made, which says so.
    LoadCommonControlClasses(ICC_WIN95_CLASSES);
    m_window = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                               WindowUiManager::GetInstance(), nullptr);
    if (!m_window)
        return false;
    TTTOOLINFOW tool = ToolOf(owner);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    // The tool starts with empty text; Show sets the real text each time.
    wchar_t empty[] = L"";
    tool.lpszText = empty;
    SendMessageW(m_window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A maximum tip width makes long tips wrap onto several lines, at 400 pixels here.
    SendMessageW(m_window, TTM_SETMAXTIPWIDTH, 0, 400);
    return true;
}

bool TooltipHost::Show(HWND owner, std::wstring text, POINT pt)
{
    if (!m_window && !Create(owner))
        return false;
    TTTOOLINFOW tool = ToolOf(owner);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    // The text is taken by value, so its buffer lives until the synchronous message is sent.
    tool.lpszText = text.data();
    SendMessageW(m_window, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT screen = pt;
    ClientToScreen(owner, &screen);
    // The point is turned into screen coordinates and the tip is placed 2 pixels right of it and
    // 20 below.
    SendMessageW(m_window, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x + 2, screen.y + 20));
    SendMessageW(m_window, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    return true;
}

void TooltipHost::Hide(HWND owner)
{
    if (!m_window)
        return;
    TTTOOLINFOW tool = ToolOf(owner);
    SendMessageW(m_window, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void TooltipHost::Destroy()
{
    // The owner's end may have taken the pop-up with it already.
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    // The handle is cleared either way, so the next Show makes a new pop-up.
    m_window = nullptr;
}

}  // namespace DuiLib
