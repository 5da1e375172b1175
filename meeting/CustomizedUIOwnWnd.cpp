#include "meeting/CustomizedUIOwnWnd.h"

#include <duilib/Toolkit.h>
#include <platform/ScopedHandle.h>

#include "common/WindowUtils.h"
#include "resources/ResourceIds.h"

namespace {

// The window property that leads the window procedure back to its owner.
constexpr wchar_t kOwnerProperty[] = L"resize_cb";
constexpr DWORD kOwnWindowStyle = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;
constexpr COLORREF kOwnWindowBackground = RGB(51, 88, 168);

ICutomizedUIOwnWndInterface* OwnerOf(HWND window)
{
    return static_cast<ICutomizedUIOwnWndInterface*>(GetPropW(window, kOwnerProperty));
}

}  // namespace

// The class is registered once per process, with its background brush, which
// lives as long as the class; a later call finds it registered and makes no
// brush of its own.
static void RegisterOwnWindowClass(WNDPROC procedure)
{
    const HINSTANCE instance = DuiLib::WindowUiManager::GetInstance();
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    if (GetClassInfoExW(instance, kMeetingWindowClass, &known))
        return;
    static ScopedBrush background;
    background.Reset(CreateSolidBrush(kOwnWindowBackground));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_TALVERO));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_TALVERO), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(background.Get());
    windowClass.lpszClassName = kMeetingWindowClass;
    if (!RegisterClassExW(&windowClass))
        background.Reset();
}

SIZE ICutomizedUIOwnWndInterface::MinimumTrackSize() const
{
    return kOwnWindowMinimumTrackSize;
}

ICutomizedUIOwnWndInterface::~ICutomizedUIOwnWndInterface()
{
    DropOwnWindow();
}

HWND ICutomizedUIOwnWndInterface::CreateOwnWindow(int clientWidth, int clientHeight)
{
    if (m_hOwnerWnd && IsWindow(m_hOwnerWnd))
        return m_hOwnerWnd;
    RegisterOwnWindowClass(&ICutomizedUIOwnWndInterface::OwnWindowProc);
    const HWND window = CreateWindowExW(0, kMeetingWindowClass, kMeetingWindowClass, kOwnWindowStyle, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetDesktopWindow(), nullptr,
                                        DuiLib::WindowUiManager::GetInstance(), nullptr);
    if (!window) {
        m_hOwnerWnd = nullptr;
        return nullptr;
    }
    // Known before the window is placed: the owner hears that placing already.
    m_hOwnerWnd = window;
    SetPropW(window, kOwnerProperty, this);
    SetWindowLongW(window, GWL_STYLE, kOwnWindowStyle);
    CentreWindowForClientSize(window, clientWidth, clientHeight, SWP_NOOWNERZORDER);
    ShowWindow(window, SW_SHOW);
    return window;
}

void ICutomizedUIOwnWndInterface::DestroyOwnWindow()
{
    const HWND window = m_hOwnerWnd;
    if (window && IsWindow(window))
        DestroyWindow(window);
    m_hOwnerWnd = nullptr;
}

void ICutomizedUIOwnWndInterface::DropOwnWindow()
{
    if (m_hOwnerWnd && IsWindow(m_hOwnerWnd) && OwnerOf(m_hOwnerWnd) == this)
        RemovePropW(m_hOwnerWnd, kOwnerProperty);
    DestroyOwnWindow();
}

// Size, move and destruction reach the owner only while the window leads to
// one: moves and sizes come during creation already, before the property is
// set, and none after the owner let the window go. The end of the session
// gets the default answers (yes, then nothing): the program's windows quit it.
LRESULT CALLBACK ICutomizedUIOwnWndInterface::OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (ICutomizedUIOwnWndInterface* owner = OwnerOf(window)) {
            RECT client{};
            GetClientRect(window, &client);
            owner->HandleOwnerResize(client);
        }
        break;
    case WM_MOVE:
        if (ICutomizedUIOwnWndInterface* owner = OwnerOf(window))
            owner->HandleOwnerMove();
        break;
    case WM_DESTROY:
        if (ICutomizedUIOwnWndInterface* owner = OwnerOf(window)) {
            RemovePropW(window, kOwnerProperty);
            owner->HandleOwnerDestroy();
            if (owner->m_hOwnerWnd == window)
                owner->m_hOwnerWnd = nullptr;
        }
        break;
    case WM_GETMINMAXINFO: {
        // While the window is being made it has no owner yet: the meeting window's least size holds.
        const ICutomizedUIOwnWndInterface* owner = OwnerOf(window);
        const SIZE least = owner ? owner->MinimumTrackSize() : kOwnWindowMinimumTrackSize;
        if (least.cx <= 0 || least.cy <= 0)
            break;
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {least.cx, least.cy};
        return 1;
    }
    case WM_CLOSE:
        // The window goes with what it shows (the meeting ends, the share
        // stops), never by itself: the owner decides what a close means.
        if (ICutomizedUIOwnWndInterface* owner = OwnerOf(window))
            owner->HandleOwnerClose();
        return 1;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
