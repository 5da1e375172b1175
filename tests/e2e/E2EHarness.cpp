#include "E2EHarness.h"

#include <shlobj.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "support/PumpUntil.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"
#include "support/WindowInput.h"

using namespace talvero::test;

namespace e2e {

namespace {

// Every program a test starts runs with Wine's heap checks added to what the
// run asks of Wine: freed blocks are filled and held back from reuse, so a
// call through a freed object faults in Talvero.exe, which has the C
// runtime's heap, as it does in the test builds' own checked heap. The test
// process itself started without them; its children take its environment.
[[maybe_unused]] const bool g_programHeapChecks = [] {
    wchar_t debug[256] = {};
    const DWORD length = GetEnvironmentVariableW(L"WINEDEBUG", debug, 256);
    const std::wstring asked = length > 0 && length < 256 ? std::wstring(debug, length) + L"," : L"";
    return SetEnvironmentVariableW(L"WINEDEBUG", (asked + L"warn+heap").c_str()) != 0;
}();

}  // namespace

std::wstring MakeInstallation(const std::wstring& tag)
{
    const std::wstring dir = MakeTempDir(tag);
    for (const wchar_t* name : {L"Talvero.exe", L"sdk.dll", L"Talvero.ini", L"system_notification_icon.png",
                                L"check.png", L"no_checkout.png"})
        EXPECT_TRUE(CopyFileW((BinDir() + L"\\" + name).c_str(), (dir + L"\\" + name).c_str(), FALSE)) << Utf8(name);
    WritePrivateProfileStringW(L"Talvero", L"ReportEndpoint", L"https://report.talvero.test/msdk.gif",
                               (dir + L"\\Talvero.ini").c_str());
    return dir;
}

namespace {

std::wstring ConfigFolder()
{
    wchar_t folder[MAX_PATH] = {};
    EXPECT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder)));
    wchar_t shortPath[MAX_PATH] = {};
    EXPECT_NE(GetShortPathNameW(folder, shortPath, MAX_PATH), 0u);
    return std::wstring(shortPath) + L"\\ZoviDER";
}

}  // namespace

std::wstring LanguageFile()
{
    return ConfigFolder() + L"\\config.ini";
}

void WriteLanguage(const wchar_t* id)
{
    CreateDirectoryW(ConfigFolder().c_str(), nullptr);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Service", L"LanguageID", id, LanguageFile().c_str()));
}

std::wstring ReadLanguage()
{
    wchar_t value[16] = {};
    GetPrivateProfileStringW(L"Service", L"LanguageID", L"", value, 16, LanguageFile().c_str());
    return value;
}

std::wstring WriteScenario(const std::wstring& dir, const std::string& json)
{
    const std::wstring path = dir + L"\\scenario.json";
    std::ofstream(path.c_str(), std::ios::binary) << json;
    return path;
}

std::vector<std::string> CallLogUtf8Lines(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::wstring> CallLogLines(const std::wstring& path)
{
    std::vector<std::wstring> lines;
    for (const std::string& line : CallLogUtf8Lines(path))
        lines.push_back(Wide(line));
    return lines;
}

size_t CallLogCount(const std::wstring& path, const std::string& prefix)
{
    size_t count = 0;
    for (const std::string& call : CallLogUtf8Lines(path))
        count += call.rfind(prefix, 0) == 0;
    return count;
}

void ExpectNothingCalledAfterCleanUp(const std::wstring& path, std::initializer_list<const char*> letGoFirst)
{
    const std::vector<std::string> log = CallLogUtf8Lines(path);
    std::vector<std::string> afterCleanUp;
    for (const std::string& call : log) {
        if (call.starts_with("CallAfterCleanUp("))
            afterCleanUp.push_back(call);
    }
    EXPECT_EQ(afterCleanUp, std::vector<std::string>{});
    const auto cleanUp =
        std::find_if(log.begin(), log.end(), [](const std::string& c) { return c.starts_with("CleanUPSDK("); });
    ASSERT_NE(cleanUp, log.end()) << "the SDK was cleaned up";
    EXPECT_EQ(std::count_if(cleanUp, log.end(), [](const std::string& c) { return c.starts_with("CleanUPSDK("); }), 1);
    for (const char* call : letGoFirst)
        EXPECT_NE(std::find_if(log.begin(), cleanUp, [call](const std::string& c) { return c.starts_with(call); }),
                  cleanUp)
            << call << " before CleanUPSDK";
}

void ExpectLeftOnceBeforeCleanUp(const std::vector<std::string>& log, const std::string& leave)
{
    const auto starting = [](const char* prefix) {
        return [prefix](const std::string& call) { return call.starts_with(prefix); };
    };
    ASSERT_EQ(std::count_if(log.begin(), log.end(), starting("Leave(")), 1) << "the meeting left once";
    const auto left = std::find_if(log.begin(), log.end(), starting("Leave("));
    EXPECT_EQ(*left, leave) << "how the meeting was left";
    EXPECT_NE(std::find_if(left, log.end(), starting("CleanUPSDK(")), log.end()) << "the SDK cleaned up after";
}

int EndTheSession(const ChildProcess& app, bool ends)
{
    WindowQuery query;
    query.processId = app.Id();
    // Asked and told in one round each, as Windows does: a window that an
    // earlier one's end destroyed is told nothing.
    const std::vector<HWND> windows = FindTopLevelWindows(query);
    int refusals = 0;
    for (HWND window : windows) {
        DWORD_PTR answer = TRUE;
        if (SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, kProgramStepMs, &answer)) {
            refusals += answer == FALSE;
        } else {
            EXPECT_FALSE(IsWindow(window)) << "a window of the program did not answer the question";
        }
    }
    for (HWND window : windows) {
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(window, WM_ENDSESSION, ends, 0, SMTO_NORMAL, kProgramStepMs, &answer)) {
            EXPECT_FALSE(IsWindow(window)) << "a window of the program did not answer the end";
        }
    }
    return refusals;
}

HWND VisibleWindowOf(const ChildProcess& app, const wchar_t* className)
{
    WindowQuery q;
    q.className = className;
    q.processId = app.Id();
    q.visibleOnly = true;
    return FindTopLevelWindow(q);
}

std::vector<HWND> WindowsOf(const ChildProcess& app)
{
    WindowQuery q;
    q.className = kWindowClass;
    q.processId = app.Id();
    return FindTopLevelWindows(q);
}

bool IsLoginWindow(HWND window)
{
    const RECT r = WindowRect(window);
    DWORD_PTR hit = 0;
    SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(r.left + 100, r.top + 10), SMTO_ABORTIFHUNG, 5000, &hit);
    return hit == HTCAPTION;
}

HWND WaitForLoginWindow(const ChildProcess& app)
{
    // The program makes its login window visible while the splash still shows
    // and hides it at once; the window is there for the user once it shows alone.
    HWND login = nullptr;
    PumpUntil(
        [&] {
            login = nullptr;
            int others = 0;
            for (HWND w : WindowsOf(app)) {
                if (!IsWindowVisible(w))
                    continue;
                if (IsLoginWindow(w))
                    login = w;
                else
                    ++others;
            }
            return login != nullptr && others == 0;
        },
        30000, "the login window alone");
    // The end of start-up switches the login window's page a second time, on
    // a message the program posted behind the first switch: a click before it
    // is handled would be undone by it.
    if (SimEventWindowOf(app))
        WaitUntilSettled(app);
    else
        PumpFor(500);  // without the SDK (its start failed) nothing tells that the program is idle: a time
    return login;
}

HWND WaitForVisibleWindowOf(const ChildProcess& app, const wchar_t* className, const wchar_t* title)
{
    WindowQuery q;
    q.className = className;
    q.title = title;
    q.processId = app.Id();
    q.visibleOnly = true;
    return WaitForTopLevelWindow(q, kProgramStepMs);
}

HWND WaitForNewWindowOf(const ChildProcess& app, const std::vector<HWND>& before)
{
    HWND found = nullptr;
    PumpUntil(
        [&] {
            for (HWND w : WindowsOf(app))
                if (std::find(before.begin(), before.end(), w) == before.end())
                    found = w;
            return found != nullptr;
        },
        kProgramStepMs, "a new window of the program");
    // The window is there as soon as it is made, while the program is still in
    // the handler that made it (turning the login window to its next page, say):
    // a message sent to it is answered only once that handler is over.
    DWORD_PTR answer = 0;
    if (found)
        SendMessageTimeoutW(found, WM_NULL, 0, 0, SMTO_NORMAL, kProgramStepMs, &answer);
    return found;
}

HWND SimEventWindowOf(const ChildProcess& app)
{
    HWND pump = nullptr;
    while ((pump = FindWindowExW(HWND_MESSAGE, pump, ZOVIDER::kSimEventWindowClass, nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(pump, &process);
        if (process == app.Id())
            return pump;
    }
    return nullptr;
}

namespace {

bool WaitUntilPumpSettled(HWND pump, DWORD timeoutMs)
{
    const std::string any = "{}";
    COPYDATASTRUCT data{ZOVIDER::SIM_CONTROL_SETTLED, static_cast<DWORD>(any.size()), const_cast<char*>(any.data())};
    return pump && PumpUntil(
                       [&] {
                           DWORD_PTR answer = 0;
                           return SendMessageTimeoutW(pump, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                                      SMTO_NORMAL, timeoutMs, &answer) &&
                                  answer == ZOVIDER::SIM_SETTLED;
                       },
                       timeoutMs, "the program settled: the SDK's events delivered, its posted work done");
}

}  // namespace

bool WaitUntilSettled(const ChildProcess& app, DWORD timeoutMs)
{
    const HWND pump = SimEventWindowOf(app);
    EXPECT_NE(pump, nullptr) << "the SDK's event window in the program";
    return WaitUntilPumpSettled(pump, timeoutMs);
}

void ProgramTest::SetUp()
{
    std::string error;
    ASSERT_TRUE(recorder.Start(&error)) << error;
    recorder.SetRoutes({{"/msdk.gif", 200, "GIF89a"}});
}

void ProgramTest::MakeProgramInstallation(const wchar_t* tag, bool customizedUI)
{
    dir = MakeInstallation(tag);
    callLog = dir + L"\\calls.log";
    if (customizedUI) {
        ASSERT_TRUE(WritePrivateProfileStringW(L"Talvero", L"CustomizedUI", L"1", (dir + L"\\Talvero.ini").c_str()));
    }
}

void ProgramTest::StartProgram(const std::string& members, const std::wstring& arguments,
                               const std::vector<std::pair<std::wstring, std::wstring>>& environment)
{
    WriteLanguage(L"2");
    std::vector<std::pair<std::wstring, std::wstring>> variables = {
        {L"TALVERO_SDK_SCENARIO", WriteScenario(dir, InstallationScenario(members))},
        {L"TALVERO_SDK_CALL_LOG", callLog}};
    variables.insert(variables.end(), environment.begin(), environment.end());
    ASSERT_TRUE(app.Start(dir + L"\\Talvero.exe", arguments, variables));
    login = WaitForLoginWindow(app);
    ASSERT_NE(login, nullptr);
}

void InMeetingProgramTest::TearDown()
{
    if (login && IsWindow(login)) {
        PostMessageW(login, WM_CLOSE, 0, 0);
        DWORD code = 1;
        EXPECT_TRUE(app.WaitForExit(15000, &code));
        EXPECT_EQ(code, 0u);
    }
}

void InMeetingProgramTest::StartInMeetingProgram(const wchar_t* tag, const std::string& members)
{
    ASSERT_NO_FATAL_FAILURE(MakeProgramInstallation(tag, true));
    StartProgram("\"testControlWindow\":true," + members);
}

void InMeetingProgramTest::TypeTheJoin(const std::wstring& number, const std::wstring& password)
{
    UserClick(login, map.CentreOf(L"page_init", L"page_init_join_meeting"));
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_room_id", number);
    TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_user_nick", L"Ann");
    if (!password.empty())
        TypeInto(login, map, L"meeting_join_page", L"meeting_join_page_room_pwd", password);
    UserClick(login, map.CentreOf(L"meeting_join_page", L"meeting_join_page_to_meeting"));
}

HWND InMeetingProgramTest::JoinByHand(const std::wstring& number, const std::wstring& password)
{
    TypeTheJoin(number, password);
    meeting = WaitForVisibleWindowOf(app, kMeetingWindowClass, (L"deva_dud_ared_ud -- meeting ID " + number).c_str());
    return meeting;
}

HWND InMeetingProgramTest::Toolbar() const
{
    return FindWindowExW(meeting, nullptr, kMainWindowClass, kToolbarTitle);
}

void InMeetingProgramTest::ClickToolbar(const wchar_t* button, std::source_location caller)
{
    const HWND toolbar = Toolbar();
    ASSERT_NE(toolbar, nullptr) << Utf8(button);
    // The toolbar's layout at the toolbar's size tells where its buttons are.
    UserClick(toolbar, CentreIn(toolbar, IDR_LAYOUT_TOOLBAR_BOTTOM, button), ClickInput::Sent, caller);
}

bool InMeetingProgramTest::WaitFor(const std::function<bool()>& done, const std::string& what)
{
    return PumpUntil(done, waitMs, what);
}

bool InMeetingProgramTest::WaitForCall(const std::string& prefix, size_t times)
{
    return WaitFor([&] { return CallCount(prefix) >= times; }, "the SDK call " + prefix);
}

void InMeetingProgramTest::Inject(const std::string& event)
{
    Control(ZOVIDER::SIM_CONTROL_INJECT, event);
}

void InMeetingProgramTest::Control(ULONG_PTR kind, const std::string& json)
{
    const HWND pump = SimEventWindowOf(app);
    ASSERT_NE(pump, nullptr) << "the SDK's event window";
    COPYDATASTRUCT data{kind, static_cast<DWORD>(json.size()), const_cast<char*>(json.data())};
    DWORD_PTR taken = FALSE;
    SendMessageTimeoutW(pump, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 15000, &taken);
    ASSERT_TRUE(taken) << json;
}

void ChooseTrayMenuItem(const ChildProcess& app, HWND login, int item)
{
    PostMessageW(login, kTrayIconMessage, 0, WM_RBUTTONDOWN);
    const HWND menu = WaitForVisibleWindowOf(app, L"#32768");
    ASSERT_NE(menu, nullptr);
    // The menu reads the keyboard in its own loop on the program's UI thread.
    const DWORD thread = GetWindowThreadProcessId(menu, nullptr);
    for (int i = 0; i < item; ++i)
        PostThreadMessageW(thread, WM_KEYDOWN, VK_DOWN, 0);
    PostThreadMessageW(thread, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(menu); }, 10000, "the tray menu to close"));
    // The command runs once the menu has returned, before the program reads this message.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(login, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
}

std::vector<std::wstring> AnswerMessageBoxes(const ChildProcess& app, size_t count)
{
    std::vector<std::wstring> texts;
    while (texts.size() < count) {
        HWND box = nullptr;
        if (!PumpUntil([&] { return (box = VisibleWindowOf(app, L"#32770")) != nullptr; }, 30000, "a message box"))
            break;
        // The window system tells the program of a box's opening in events of
        // its own, taken in once the program is idle. A box answered before
        // that leaves them for after its end, when the one that lost the focus
        // to the box is active again: the loss would cancel the press of the
        // next click there. A user reads the box first; the test waits until
        // the program is idle with it. (Before the SDK is loaded there is no
        // one to ask.)
        const HWND pump = SimEventWindowOf(app);
        if (pump)
            WaitUntilPumpSettled(pump, kProgramStepMs);
        wchar_t text[512] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 512);
        texts.push_back(WindowText(box) + L"|" + text);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        // Gone, not only hidden: the box's loop has ended, and the owner is active again.
        PumpUntil([&] { return !IsWindow(box); }, 10000, "the message box to close");
        if (pump)
            WaitUntilPumpSettled(pump, kProgramStepMs);
    }
    return texts;
}

namespace {

// The page containers of the login layouts, stacked in one place.
constexpr const wchar_t* kPages[] = {L"page_init", L"email_join_page", L"meeting_start_page", L"meeting_join_page",
                                     L"waiting"};

}  // namespace

std::vector<const wchar_t*> LoginPages()
{
    return std::vector<const wchar_t*>(std::begin(kPages), std::end(kPages));
}

std::vector<const wchar_t*> SchedulePages()
{
    return {L"schedule_meeting_panel", L"show_schedule_meeting_info", L"edit_meeting_panel", L"waiting_panel"};
}

LoginLayoutMap::LoginLayoutMap(UINT layoutId, SIZE client, std::vector<const wchar_t*> pages) : pages_(std::move(pages))
{
    DuiLib::WindowUiManager::SetInstance(GetModuleHandleW(nullptr));
    // The login window draws without a frame: its client area is its 600 x 400.
    window_ =
        CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, client.cx, client.cy, nullptr, nullptr, nullptr, nullptr);
    manager_.BindToWindow(window_);
    EXPECT_TRUE(manager_.AttachRootControl(manager_.BuildLayoutFromResource(layoutId, L"xml")))
        << "layout " << layoutId;
    // Attaching gave the window the layout's size; the program's window has its own.
    SetWindowPos(window_, nullptr, 0, 0, client.cx, client.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LoginLayoutMap::SetShown(const wchar_t* control, bool shown)
{
    DuiLib::CControlUI* found = manager_.FindControl(control);
    ASSERT_NE(found, nullptr) << Utf8(control);
    found->SetVisible(shown);
}

LoginLayoutMap::~LoginLayoutMap()
{
    if (window_)
        DestroyWindow(window_);
}

POINT LoginLayoutMap::CentreOf(const wchar_t* page, const wchar_t* control)
{
    for (const wchar_t* name : pages_) {
        if (DuiLib::CControlUI* container = manager_.FindControl(name))
            container->SetVisible(std::wstring_view(name) == page);
    }
    manager_.NeedUpdate();
    manager_.UpdateLayout();
    const DuiLib::CControlUI* found = manager_.FindControl(control);
    if (!found)
        return POINT{-1, -1};
    const RECT r = found->GetPos();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void TypeInto(HWND login, LoginLayoutMap& map, const wchar_t* page, const wchar_t* edit, const std::wstring& text,
              std::source_location caller)
{
    UserClick(login, map.CentreOf(page, edit), ClickInput::Sent, caller);
    SendText(login, text);
}

POINT CentreIn(HWND window, UINT layout, const wchar_t* control)
{
    if (!window) {
        ADD_FAILURE() << "no window to find " << Utf8(control) << " in";
        return POINT{-1, -1};
    }
    const RECT client = ClientRect(window);
    LoginLayoutMap windowMap(layout, {client.right, client.bottom});
    return windowMap.CentreOf(L"", control);
}

}  // namespace e2e
