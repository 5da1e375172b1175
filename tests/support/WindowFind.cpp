/*
 * Finds top-level windows: EnumWindows visits each one, and Visit keeps those that match every set
 * field of a WindowQuery, in enumeration order. FindTopLevelWindow takes the first match, and
 * WaitForTopLevelWindow repeats the search while it pumps messages, with Describe naming the
 * window in the failure message. The other functions read one property of a window.
 */
#include "support/WindowFind.h"

#include <string>

#include "support/PumpUntil.h"

namespace talvero::test {
namespace {

// Carries the query in and the matches out through the enumeration's LPARAM.
struct Search {
    const WindowQuery* query;
    std::vector<HWND> found;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    const WindowQuery& q = *search->query;
    // A null className or title, a zero processId and a false visibleOnly each match any window.
    if (q.visibleOnly && !IsWindowVisible(hwnd))
        return TRUE;
    if (q.processId) {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        if (pid != q.processId)
            return TRUE;
    }
    // The class name and the title must match whole and with case.
    if (q.className && WindowClassName(hwnd) != q.className)
        return TRUE;
    if (q.title && WindowText(hwnd) != q.title)
        return TRUE;
    search->found.push_back(hwnd);
    // Returns TRUE every time, so every top-level window is visited.
    return TRUE;
}

std::string Describe(const WindowQuery& q)
{
    auto narrow = [](const wchar_t* s) {
        std::string out;
        for (; s && *s; ++s)
            out += (*s < 128) ? static_cast<char>(*s) : '?';
        return out;
    };
    std::string d = "a top-level window";
    if (q.className)
        d += " of class \"" + narrow(q.className) + "\"";
    if (q.title)
        d += " titled \"" + narrow(q.title) + "\"";
    if (q.processId)
        d += " of process " + std::to_string(q.processId);
    if (q.visibleOnly)
        d += ", visible";
    return d;
}

}  // namespace

std::vector<HWND> FindTopLevelWindows(const WindowQuery& query)
{
    Search search{&query, {}};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindTopLevelWindow(const WindowQuery& query)
{
    auto found = FindTopLevelWindows(query);
    return found.empty() ? nullptr : found.front();
}

HWND FindTopLevelWindow(const wchar_t* className, const wchar_t* title)
{
    WindowQuery q;
    q.className = className;
    q.title = title;
    return FindTopLevelWindow(q);
}

HWND WaitForTopLevelWindow(const WindowQuery& query, DWORD timeoutMs)
{
    HWND hwnd = nullptr;
    // hwnd is assigned inside the condition, so it stays null when the wait times out.
    PumpUntil([&] { return (hwnd = FindTopLevelWindow(query)) != nullptr; }, timeoutMs, Describe(query));
    return hwnd;
}

std::wstring WindowText(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    // Leaves room for the terminator, then cuts the text to the length GetWindowTextW reports
    // copying.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), length + 1)));
    return text;
}

std::wstring WindowClassName(HWND hwnd)
{
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    return name;
}

LONG_PTR WindowStyle(HWND hwnd)
{
    return GetWindowLongPtrW(hwnd, GWL_STYLE);
}
LONG_PTR WindowExStyle(HWND hwnd)
{
    return GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
}

RECT WindowRect(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

RECT ClientRect(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

SIZE WindowSize(HWND hwnd)
{
    const RECT r = WindowRect(hwnd);
    // A window at (100, 50, 400, 250) gives a size of 300 by 200.
    return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace talvero::test
