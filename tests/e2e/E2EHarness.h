#pragma once

#include <windows.h>

#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include <duilib/Toolkit.h>
#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "resources/ResourceIds.h"
#include "support/ChildProcess.h"
#include "support/HttpsRecorder.h"
#include "support/Installation.h"
#include "support/WindowInput.h"

// What the end-to-end tests share: an installation folder of their own for
// Talvero.exe, the per-user configuration, scenarios of the simulated SDK, the
// program's windows and message boxes, and clicks and typing on its login window.

namespace e2e {

constexpr const wchar_t* kWindowClass = kMainWindowClass;
// The title of the meeting window's toolbar, a child window of it.
constexpr wchar_t kToolbarTitle[] = L"Doro SDK bottom toolbar";
// What the login window's tray icon sends it.
constexpr UINT kTrayIconMessage = TrayIconMessage;
// How long a step of the program may take before a test gives up: generous,
// since Wine on a loaded machine is slow and a pass never waits for it.
constexpr DWORD kProgramStepMs = 45000;

using talvero::test::InstallationScenario;
using talvero::test::InstallationSetting;
// A folder of its own with the program, sdk.dll, the images beside it and a
// Talvero.ini whose usage reports go to the test's HTTPS recorder.
std::wstring MakeInstallation(const std::wstring& tag);
// The per-user configuration file the program reads its language from, as the
// program names it (the short form of the application-data folder).
std::wstring LanguageFile();
// Writes the language ("1" or "2") into that file.
void WriteLanguage(const wchar_t* id);
// What that file holds now; empty when it holds nothing.
std::wstring ReadLanguage();
// scenario.json in dir; returns its path.
std::wstring WriteScenario(const std::wstring& dir, const std::string& json);
// The lines of the simulated SDK's call log (TALVERO_SDK_CALL_LOG or the
// scenario's "callLogFile"), a call each: as text, as the UTF-8 the SDK writes,
// and how many start with prefix.
std::vector<std::wstring> CallLogLines(const std::wstring& path);
std::vector<std::string> CallLogUtf8Lines(const std::wstring& path);
size_t CallLogCount(const std::wstring& path, const std::string& prefix);
// The program has quit: the SDK was cleaned up once, after the calls that
// start with each of letGoFirst, and nothing called it after its clean-up
// or reached an object it had destroyed (the simulated SDK's
// "CallAfterCleanUp(" lines).
void ExpectNothingCalledAfterCleanUp(const std::wstring& path, std::initializer_list<const char*> letGoFirst);
// The meeting was left once, by the call leave ("Leave(command=0)"), and the
// SDK cleaned up after it, in the call log's lines.
void ExpectLeftOnceBeforeCleanUp(const std::vector<std::string>& log, const std::string& leave);
// The end of the Windows session as Windows brings it to the program:
// WM_QUERYENDSESSION sent to each of its top-level windows, hidden ones too,
// then WM_ENDSESSION to each, wParam TRUE when the session ends and FALSE
// when it goes on (another program said no); lParam 0, a shutdown. Returns
// once the last window has answered, with how many answered no.
int EndTheSession(const talvero::test::ChildProcess& app, bool ends);

HWND VisibleWindowOf(const talvero::test::ChildProcess& app, const wchar_t* className = kWindowClass);
std::vector<HWND> WindowsOf(const talvero::test::ChildProcess& app);
// The login window has a caption band at its top that drags it; the splash has none.
bool IsLoginWindow(HWND window);
HWND WaitForLoginWindow(const talvero::test::ChildProcess& app);
// A visible top-level window of the program (and a test failure when none comes).
HWND WaitForVisibleWindowOf(const talvero::test::ChildProcess& app, const wchar_t* className,
                            const wchar_t* title = nullptr);
// A window of the program's own class that is none of those it had before,
// shown or not (a controller window the program keeps hidden), once the program
// is done with the handler that made it.
HWND WaitForNewWindowOf(const talvero::test::ChildProcess& app, const std::vector<HWND>& before);
// The simulated SDK's message-only window in the program (its test control), or null.
HWND SimEventWindowOf(const talvero::test::ChildProcess& app);
// Pumps until the simulated SDK in the program has delivered every event it
// queued and the program's UI thread has no posted message or paint waiting.
bool WaitUntilSettled(const talvero::test::ChildProcess& app, DWORD timeoutMs = kProgramStepMs);
// Chooses the item-th entry (from 1) of the menu that the login window's tray
// icon opens on a right click; returns once the program has run the command.
void ChooseTrayMenuItem(const talvero::test::ChildProcess& app, HWND login, int item);
// The message boxes of the program, in the order they come, as "caption|text";
// each is answered with OK once the program is idle with it, and is gone (the
// program idle again) before the next step.
std::vector<std::wstring> AnswerMessageBoxes(const talvero::test::ChildProcess& app, size_t count);

// Where the program's login window shows its controls: the same layout built
// in a window of the test, at the same size, showing the same page. Another
// window's layout (a notice) is mapped the same way at that window's client
// size, with a page name that the layout does not hold, and the schedule
// window's with its own pages.
// The page containers of the login window's layouts, and of the schedule window's.
std::vector<const wchar_t*> LoginPages();
std::vector<const wchar_t*> SchedulePages();

class LoginLayoutMap {
public:
    explicit LoginLayoutMap(UINT layoutId, SIZE client = {600, 400}, std::vector<const wchar_t*> pages = LoginPages());
    ~LoginLayoutMap();
    LoginLayoutMap(const LoginLayoutMap&) = delete;
    LoginLayoutMap& operator=(const LoginLayoutMap&) = delete;

    // The centre of control while the page container page shows (the other
    // pages and the waiting panel hidden); {-1, -1} when the layout lacks it.
    POINT CentreOf(const wchar_t* page, const wchar_t* control);
    // A control that the program's window shows or hides on its own (a panel a click opened).
    void SetShown(const wchar_t* control, bool shown);

private:
    HWND window_ = nullptr;
    DuiLib::WindowUiManager manager_;
    std::vector<const wchar_t*> pages_;
};

// A control of one of the program's windows is clicked where the test's map
// of the window's layout shows it: UserClick(window, map.CentreOf(page, name)).
// Text typed into an edit of the program's login window, clicked first.
void TypeInto(HWND login, LoginLayoutMap& map, const wchar_t* page, const wchar_t* edit, const std::wstring& text,
              std::source_location caller = std::source_location::current());
// The centre of a named control of one of the program's windows, by the
// window's own layout at its client size; {-1, -1} when there is none.
POINT CentreIn(HWND window, UINT layout, const wchar_t* control);

// What every end-to-end test starts with: the HTTPS recorder up, answering
// the program's usage reports; and, for most, the program started from an
// installation of its own, in English.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A new installation (MakeInstallation) in dir; customizedUI: its
    // Talvero.ini starts the SDK in customised-UI mode.
    void MakeProgramInstallation(const wchar_t* tag, bool customizedUI = false);
    // Talvero.exe of that installation in English, with a scenario of the
    // installation's key and members and the SDK's call log in callLog (and
    // more environment); returns once its login window is up.
    void StartProgram(const std::string& members, const std::wstring& arguments = L"",
                      const std::vector<std::pair<std::wstring, std::wstring>>& environment = {});

    talvero::test::HttpsRecorder recorder;
    talvero::test::ChildProcess app;
    HWND login = nullptr;
    std::wstring dir;
    std::wstring callLog;
};

// Talvero.exe in English in its own meeting window (customised-UI mode),
// joined from its login window as the user joins; the far side's events,
// refused calls and answers of the simulated SDK come through its test
// control. The program must quit with 0 when its login window is closed at
// the test's end.
class InMeetingProgramTest : public ProgramTest {
protected:
    void TearDown() override;

    // The program from an installation of its own (tag) over a scenario with
    // the members and the SDK's test control on.
    void StartInMeetingProgram(const wchar_t* tag, const std::string& members);
    // The login window's join page filled in as the user does (Ann, the
    // number, the password if any) and its button pressed.
    void TypeTheJoin(const std::wstring& number, const std::wstring& password = L"");
    // TypeTheJoin, then the meeting window of that number once it shows (null
    // with a test failure when none comes); it is `meeting` from then on.
    HWND JoinByHand(const std::wstring& number, const std::wstring& password = L"");

    // The meeting window's toolbar, and a click on one of its buttons.
    HWND Toolbar() const;
    void ClickToolbar(const wchar_t* button, std::source_location caller = std::source_location::current());

    bool WaitFor(const std::function<bool()>& done, const std::string& what);
    std::vector<std::string> Calls() const { return CallLogUtf8Lines(callLog); }
    size_t CallCount(const std::string& prefix) const { return CallLogCount(callLog, prefix); }
    bool WaitForCall(const std::string& prefix, size_t times = 1);

    // A far side's event, handed to the SDK in the program as SimInject takes
    // it; the SDK queues it and delivers it as it delivers every event of the
    // meeting. A refused event fails the test.
    void Inject(const std::string& event);
    // The next calls of a name refused, or the answers of a query, in the
    // program's SDK (SIM_CONTROL_FAIL_CALL, SIM_CONTROL_SET_OUTCOME of
    // zovider/sim_control.h, with the text they take).
    void Control(ULONG_PTR kind, const std::string& json);

    HWND meeting = nullptr;
    LoginLayoutMap map{IDR_LAYOUT_LOGIN_EN};
    // How long WaitFor waits.
    DWORD waitMs = 15000;
};

}  // namespace e2e
