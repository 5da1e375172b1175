#pragma once
// A toolkit window for the tests: builds its layout on WM_CREATE (from XML
// text or a resource), records the notifications it gets, and passes every
// other message to its manager, as the program's windows do.

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <duilib/Toolkit.h>

namespace toolkit_test {

struct Note {
    std::wstring type;
    std::wstring sender;  // the sender's name
};

class TestWindow : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    explicit TestWindow(std::string xml, DuiLib::IDialogBuilderCallback* callback = nullptr)
        : m_xml(std::move(xml)), m_callback(callback)
    {
    }
    explicit TestWindow(UINT layoutResource) : m_resource(layoutResource) {}
    ~TestWindow() override
    {
        if (GetHWND())
            DestroyWindow(GetHWND());
    }

    const wchar_t* WindowClassName() const override { return L"DuiLibTestWindow"; }
    UINT WindowClassStyle() const override { return CS_DBLCLKS; }

    // A visible pop-up without frame at (x, y); the layout sets its size.
    HWND Create(HWND owner = nullptr, int x = 60, int y = 60, DWORD style = WS_POPUP | WS_VISIBLE)
    {
        return CreateNativeWindow(owner, L"toolkit test", style, 0, x, y, 0, 0);
    }

    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (onMessage && onMessage(message, wParam, lParam, result))
            return result;
        if (message == WM_CREATE) {
            manager.BindToWindow(m_hWnd);
            manager.AttachRootControl(m_resource ? manager.BuildLayoutFromResource(m_resource, L"xml", m_callback)
                                                 : manager.BuildLayoutFromText(m_xml, m_callback));
            manager.AddNotifyReceiver(this);
            return 0;
        }
        if (manager.HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CallOriginalWindowProc(message, wParam, lParam);
    }

    void HandleNotification(DuiLib::UiNotification& msg) override
    {
        notes.push_back(Note{msg.type, msg.sender ? msg.sender->GetName() : std::wstring()});
        if (onNotify)
            onNotify(msg);
    }

    DuiLib::CControlUI* Find(std::wstring_view name) { return manager.FindControl(name); }

    // Types of the notes, in order, leaving out the ones named.
    std::vector<std::wstring> NoteTypes(std::initializer_list<const wchar_t*> without = {L"mouseenter",
                                                                                         L"windowinit"}) const
    {
        std::vector<std::wstring> types;
        for (const Note& note : notes) {
            bool skip = false;
            for (const wchar_t* type : without)
                skip = skip || note.type == type;
            if (!skip)
                types.push_back(note.type + L":" + note.sender);
        }
        return types;
    }

    DuiLib::WindowUiManager manager;
    std::vector<Note> notes;
    std::function<void(DuiLib::UiNotification&)> onNotify;
    // Sees each message first; true ends its handling with result.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> onMessage;

private:
    std::string m_xml;
    UINT m_resource = 0;
    DuiLib::IDialogBuilderCallback* m_callback = nullptr;
};

inline POINT CentreOf(const DuiLib::CControlUI* control)
{
    const RECT& rc = control->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

inline LPARAM PointParam(POINT pt)
{
    return MAKELPARAM(pt.x, pt.y);
}

// The mouse as the system would report it, sent straight to the window.
inline void MouseMove(HWND hwnd, POINT pt)
{
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, PointParam(pt));
}
inline void MouseDown(HWND hwnd, POINT pt)
{
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt));
}
inline void MouseUp(HWND hwnd, POINT pt)
{
    SendMessageW(hwnd, WM_LBUTTONUP, 0, PointParam(pt));
}
inline void Click(HWND hwnd, POINT pt)
{
    MouseMove(hwnd, pt);
    MouseDown(hwnd, pt);
    MouseUp(hwnd, pt);
}

inline void KeyDown(HWND hwnd, WPARAM key)
{
    SendMessageW(hwnd, WM_KEYDOWN, key, 1);
}

}  // namespace toolkit_test
