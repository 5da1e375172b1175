// The test harness's own tests: they run under Wine like every other test and
// show that its pieces do what later tests rely on.
#include <windows.h>
#include <windowsx.h>
#include <wininet.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
// Its own copy, beside the toolkit's in the same executable.
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
// File names are UTF-8, so that a build folder of any name can be read back.
#define STBI_WINDOWS_UTF8
#include <stb/stb_image.h>

#include <shellapi.h>
#include <shlobj.h>

#include <duilib/Toolkit.h>

#include "support/ChildProcess.h"
#include "support/FolderPicker.h"
#include "support/HttpsRecorder.h"
#include "support/MessageBoxWatcher.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/ShellOpenRecorder.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"
#include "support/WindowInput.h"

using namespace talvero::test;

namespace {

// A plain top-level window of a class of the test's own, painted in one colour.
class TestWindow {
public:
    // A second registration of a name that is already registered fails, and the window is then
    // created from the existing class. This object is passed as the creation parameter so that
    // Proc can find it.
    TestWindow(const wchar_t* className, const wchar_t* title, COLORREF colour, int w = 320, int h = 200)
        : colour_(colour)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = className;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        RegisterClassW(&wc);
        // A popup has no frame, so the window rectangle is the client area: it sits at (100, 120)
        // and is exactly w by h.
        hwnd_ = CreateWindowExW(0, className, title, WS_POPUP | WS_VISIBLE, 100, 120, w, h, nullptr, nullptr,
                                wc.hInstance, this);
    }
    ~TestWindow()
    {
        // Checks that the window still exists before destroying it, in case the test has already
        // done so.
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
    }
    HWND hwnd() const { return hwnd_; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        // WM_NCCREATE arrives before any paint and carries the creation parameter, so the object
        // pointer is stored there for WM_PAINT to read.
        if (msg == WM_NCCREATE)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        if (msg == WM_PAINT) {
            auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            // A brush is made for each paint and deleted straight away, so none outlives the call.
            HBRUSH brush = CreateSolidBrush(self->colour_);
            RECT r;
            GetClientRect(hwnd, &r);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    HWND hwnd_ = nullptr;
    COLORREF colour_;
};

// Timer callbacks cannot capture variables, so the answer comes back through a global that each
// test resets.
int g_answered = 0;
void CALLBACK ShowBoxOnTimer(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    // The timer is killed first because the box's modal loop dispatches timer messages, and a live
    // timer would show another box on every tick.
    KillTimer(hwnd, id);
    g_answered = MessageBoxW(hwnd, L"from a handler", L"caption", MB_OK);
}

bool g_timerSeen = false;
void CALLBACK NoteTimer(HWND, UINT, UINT_PTR, DWORD)
{
    g_timerSeen = true;
}

}  // namespace

TEST(WindowFind, FindsATopLevelWindowByClassTitleAndProcess)
{
    TestWindow window(L"TalveroSupportFind", L"Find me \u4e2d\u6587", RGB(200, 200, 200));
    ASSERT_NE(window.hwnd(), nullptr);

    EXPECT_EQ(FindTopLevelWindow(L"TalveroSupportFind"), window.hwnd());
    EXPECT_EQ(FindTopLevelWindow(nullptr, L"Find me \u4e2d\u6587"), window.hwnd());
    WindowQuery q;
    q.className = L"TalveroSupportFind";
    q.processId = GetCurrentProcessId();
    q.visibleOnly = true;
    EXPECT_EQ(WaitForTopLevelWindow(q, 1000), window.hwnd());
    // A process ID other than this one's; the window must then not match.
    q.processId = GetCurrentProcessId() + 4;
    EXPECT_EQ(FindTopLevelWindow(q), nullptr);
    EXPECT_EQ(FindTopLevelWindow(L"TalveroSupportFind", L"another title"), nullptr);

    EXPECT_EQ(WindowText(window.hwnd()), L"Find me \u4e2d\u6587");
    EXPECT_EQ(WindowClassName(window.hwnd()), L"TalveroSupportFind");
    EXPECT_TRUE(WindowStyle(window.hwnd()) & WS_POPUP);
    // Matches the position and size given to CreateWindowExW, since a popup has no frame.
    const RECT r = WindowRect(window.hwnd());
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(WindowSize(window.hwnd()).cx, 320);
    EXPECT_EQ(WindowSize(window.hwnd()).cy, 200);
}

TEST(WindowFind, WaitingForAMissingWindowFailsTheTestClearly)
{
    WindowQuery q;
    q.className = L"TalveroNoSuchClass";
    // The wait must return null and report what it was looking for.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(WaitForTopLevelWindow(q, 100), nullptr),
                            "waiting for: a top-level window of class \"TalveroNoSuchClass\"");
}

TEST(MessageBoxWatcher, RecordsCaptionTextAndButtonsAndPressesTheChosenOne)
{
    MessageBoxWatcher watcher(IDCANCEL);
    // MessageBoxW returns the button that the watcher pressed.
    const int result = MessageBoxW(nullptr, L"Join Meeting Failed\n\u52a0\u5165\u623f\u95f4\u5931\u8d25",
                                   L"\u9e6d\u6c40\u00b7\u4e91\u4f1a\u8bae", MB_OKCANCEL);
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(watcher.Count(), 1u);
    const RecordedMessageBox& box = watcher.Boxes()[0];
    EXPECT_EQ(box.caption, L"\u9e6d\u6c40\u00b7\u4e91\u4f1a\u8bae");
    EXPECT_EQ(box.text, L"Join Meeting Failed\n\u52a0\u5165\u623f\u95f4\u5931\u8d25");
    // MB_OKCANCEL has two buttons.
    ASSERT_EQ(box.buttons.size(), 2u);
    EXPECT_EQ(box.answer, IDCANCEL);
}

TEST(MessageBoxWatcher, QueuedAnswersComeFirstThenTheDefaultButton)
{
    MessageBoxWatcher watcher;  // default button
    watcher.QueueAnswers({IDNO});
    // The queued IDNO answers the first box only. The second then gets its default button, No,
    // because of MB_DEFBUTTON2; the third gets Yes and the fourth OK.
    EXPECT_EQ(MessageBoxW(nullptr, L"first", L"t", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, L"second", L"t", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, L"third", L"t", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, L"fourth", L"t", MB_OK), IDOK);
    ASSERT_EQ(watcher.Count(), 4u);
    EXPECT_EQ(watcher.Boxes()[3].text, L"fourth");
    EXPECT_EQ(watcher.Boxes()[3].buttons.size(), 1u);
}

TEST(MessageBoxWatcher, AnswersABoxShownFromAMessageHandlerWhilePumping)
{
    MessageBoxWatcher watcher(IDOK);
    TestWindow window(L"TalveroSupportBoxOwner", L"owner", RGB(0, 0, 0));
    g_answered = 0;
    // The lambda reads the global through this reference.
    int& answered = g_answered;
    // The box is shown from a timer handler dispatched by PumpUntil, as the
    // program's own handlers show theirs from its message loop.
    SetTimer(window.hwnd(), 1, 10, ShowBoxOnTimer);
    // PumpUntil dispatches the timer. Its handler blocks in the box's modal loop until the watcher
    // presses OK, and only then sets the answer.
    ASSERT_TRUE(PumpUntil([&] { return answered != 0; }, 5000, "the message box shown from the timer"));
    EXPECT_EQ(answered, IDOK);
    EXPECT_EQ(watcher.Count(), 1u);
}

namespace {

// The shell's folder picker as the settings window opens it; the folder chosen, or "".
std::wstring PickWithTheShell(const wchar_t* title)
{
    wchar_t path[MAX_PATH] = {};
    BROWSEINFOW browse{};
    browse.pszDisplayName = path;
    browse.lpszTitle = title;
    browse.ulFlags = BIF_RETURNFSANCESTORS;
    LPITEMIDLIST chosen = SHBrowseForFolderW(&browse);
    // A cancelled picker returns null.
    if (!chosen)
        return L"";
    // Gives "?" when the chosen item has no file-system path, which keeps a cancel ("") distinct
    // from a choice that yields no path.
    const bool isPath = SHGetPathFromIDListW(chosen, path);
    CoTaskMemFree(chosen);
    return isPath ? path : L"?";
}

}  // namespace

TEST(FolderPickerWatcher, ChoosesTheFolderItIsGivenOrCancelsAndLeavesMessageBoxesToTheirWatcher)
{
    const std::wstring folder = MakePickerDir(L"chosen");
    MessageBoxWatcher boxes(IDOK);
    FolderPickerWatcher pickers(folder);
    const std::wstring picked = PickWithTheShell(L"Pick one:");
    // Compared without regard to case, as Windows paths are.
    EXPECT_EQ(_wcsicmp(picked.c_str(), folder.c_str()), 0) << Utf8(picked) << " for " << Utf8(folder);
    pickers.SetAnswer(L"");
    EXPECT_EQ(PickWithTheShell(L"Pick another:"), L"");
    EXPECT_EQ(pickers.Titles(), (std::vector<std::wstring>{L"Pick one:", L"Pick another:"}));
    // The pickers did not count as message boxes; the next lines show a real box still reaches its
    // own watcher.
    EXPECT_EQ(boxes.Count(), 0u);
    MessageBoxW(nullptr, L"after the pickers", L"box", MB_OK);
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(pickers.Count(), 2u);
}

TEST(DialogWatcher, OneWatcherOfAKindAThreadAndTheOtherKindBesideItOnTheSameHook)
{
    FolderPickerWatcher pickers;
    // Only one watcher of each kind may exist on a thread; a second one throws.
    EXPECT_THROW(FolderPickerWatcher{}, std::logic_error);
    {
        MessageBoxWatcher boxes(IDOK);
        EXPECT_THROW(MessageBoxWatcher{IDCANCEL}, std::logic_error);
        EXPECT_EQ(MessageBoxW(nullptr, L"first", L"t", MB_OKCANCEL), IDOK);
        EXPECT_EQ(boxes.Count(), 1u);
    }
    // The box watcher's going left the picker watcher its hook; the next box watcher is heard.
    MessageBoxWatcher boxes(IDCANCEL);
    EXPECT_EQ(MessageBoxW(nullptr, L"second", L"t", MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"second");
    EXPECT_EQ(pickers.Count(), 0u);
}

namespace {

// The mouse messages a window had, as "down 90,50", in order.
std::vector<std::string> g_mouse;

LRESULT CALLBACK RecordMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Only the three messages a click produces are recorded; the coordinates are read as signed
    // values.
    const char* name = msg == WM_MOUSEMOVE     ? "move"
                       : msg == WM_LBUTTONDOWN ? "down"
                       : msg == WM_LBUTTONUP   ? "up"
                                               : nullptr;
    if (name)
        g_mouse.push_back(std::string(name) + " " + std::to_string(GET_X_LPARAM(lp)) + "," +
                          std::to_string(GET_Y_LPARAM(lp)));
    return DefWindowProcW(hwnd, msg, wp, lp);
}

class HeardNotifications : public DuiLib::INotifyUI {
public:
    void HandleNotification(DuiLib::UiNotification& msg) override
    {
        // Records the type and the sender's name, or "null" when there is no sender.
        heard.push_back(msg.type + L" " + (msg.sender ? msg.sender->GetName() : L"null"));
    }
    std::vector<std::wstring> heard;
};

}  // namespace

TEST(WindowInput, AUserClickIsTheMouseAtTheControlsCentreAndANotificationReachesEveryReceiverOfItsWindow)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordMouse;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TalveroSupportClicks";
    RegisterClassW(&wc);
    const HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"clicks", WS_POPUP | WS_VISIBLE, 100, 120, 200, 100,
                                      nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    DuiLib::WindowUiManager manager;
    manager.BindToWindow(hwnd);
    // A 50-wide control sits before the button, so the button spans x 50..130 and y 0..40, with
    // its centre at (90, 20).
    ASSERT_TRUE(manager.AttachRootControl(
        manager.BuildLayoutFromText("<Window size=\"200,100\"><HorizontalLayout><Control width=\"50\"/>"
                                    "<Button name=\"ok\" width=\"80\" height=\"40\"/></HorizontalLayout></Window>")));
    DuiLib::CControlUI* ok = manager.FindControl(L"ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetPos().left, 50);
    EXPECT_EQ(ok->GetPos().right, 130);
    EXPECT_EQ(ok->GetPos().bottom, 40);

    g_mouse.clear();
    UserClick(ok);
    // The sent route means all three messages were handled before UserClick returned.
    EXPECT_EQ(g_mouse, (std::vector<std::string>{"move 90,20", "down 90,20", "up 90,20"})) << "handled on return";
    g_mouse.clear();
    UserClick(hwnd, POINT{7, 9}, ClickInput::Posted);
    EXPECT_TRUE(g_mouse.empty()) << "posted, not handled yet";
    // The result is not checked here; the comparison on the next line catches a timeout.
    PumpUntil([] { return g_mouse.size() == 3; }, 5000, "the posted click");
    EXPECT_EQ(g_mouse, (std::vector<std::string>{"move 7,9", "down 7,9", "up 7,9"}));

    HeardNotifications first;
    HeardNotifications second;
    manager.AddNotifyReceiver(&first);
    manager.AddNotifyReceiver(&second);
    // The manager sends the notification at once, so both receivers have it in the order of the
    // calls.
    Notify(ok);
    Notify(ok, L"itemclick");
    const std::vector<std::wstring> both = {L"click ok", L"itemclick ok"};
    EXPECT_EQ(first.heard, both);
    EXPECT_EQ(second.heard, both);
    DestroyWindow(hwnd);
}

TEST(WindowInput, AClickOrANotificationWithoutItsControlFailsTheTestAndDoesNothing)
{
    g_mouse.clear();
    EXPECT_NONFATAL_FAILURE(UserClick(static_cast<const DuiLib::CControlUI*>(nullptr)), "no control to click");
    // The negative point fails the test before the null window is ever used.
    EXPECT_NONFATAL_FAILURE(UserClick(static_cast<HWND>(nullptr), POINT{-1, -1}), "the layout lacks the control");
    EXPECT_NONFATAL_FAILURE(Notify(nullptr), "no control to notify of");
    // A control that was never attached has no manager.
    DuiLib::CButtonUI alone;
    EXPECT_NONFATAL_FAILURE(Notify(&alone), "the control is in no window");
    EXPECT_TRUE(g_mouse.empty());
}

TEST(ShellOpenRecorder, RecordsTheCallsInsteadOfOpeningAndPutsTheShellBack)
{
    {
        ShellOpenRecorder opened;
        const HINSTANCE result = ShellExecuteW(nullptr, L"open", L"https://example.test/page", L"", L"", SW_SHOW);
        // With the recorder in place the call opens nothing and returns 42, the recorder's answer
        // when none has been set.
        EXPECT_EQ(reinterpret_cast<INT_PTR>(result), 42);
        ASSERT_EQ(opened.Calls().size(), 1u);
        EXPECT_EQ(opened.Calls()[0].verb, L"open");
        EXPECT_EQ(opened.Calls()[0].file, L"https://example.test/page");
        EXPECT_EQ(opened.Calls()[0].parameters, L"");
        EXPECT_EQ(opened.Calls()[0].show, SW_SHOW);
        opened.SetAnswer(SE_ERR_NOASSOC);
        EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"x", nullptr, nullptr, SW_SHOW)),
                  SE_ERR_NOASSOC);
    }
    // The shell itself again: a file that is not there is not found.
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", L"Z:\\no-such-folder\\no-such-file.none", nullptr, nullptr, SW_HIDE);
    // Once the recorder's scope has ended, the shell runs again; values of 32 or less mean the
    // call failed.
    EXPECT_LE(reinterpret_cast<INT_PTR>(result), 32);
}

TEST(PumpUntil, ReturnsOnceTheConditionHoldsAndDispatchesMessages)
{
    TestWindow window(L"TalveroSupportPump", L"pump", RGB(0, 0, 0));
    g_timerSeen = false;
    bool& seen = g_timerSeen;
    const UINT_PTR id = SetTimer(window.hwnd(), 7, 20, NoteTimer);
    ASSERT_NE(id, 0u);
    // Only a dispatched message can run NoteTimer, so this shows that PumpUntil dispatches.
    EXPECT_TRUE(PumpUntil([&] { return seen; }, 5000, "the window timer"));
    KillTimer(window.hwnd(), 7);
}

TEST(PumpUntil, TimeoutFailsTheTestWithWhatItWaitedFor)
{
    // After 50 ms it returns false and reports the wait's description.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(PumpUntil([] { return false; }, 50, "something that never happens")),
                            "timed out after 50 ms waiting for: something that never happens");
}

TEST(PumpUntil, RemembersAQuitMessageWithoutEndingTheTest)
{
    // Clears any quit a previous test left behind, so only this test's message counts.
    ForgetQuit();
    PostQuitMessage(3);
    // Pumping takes the WM_QUIT message and remembers its code, 3, without ending anything.
    PumpFor(20);
    EXPECT_TRUE(QuitReceived());
    EXPECT_EQ(QuitExitCode(), 3);
    ForgetQuit();
    EXPECT_FALSE(QuitReceived());
}

namespace {

struct HttpResult {
    // Set only once a request handle was obtained; error holds GetLastError from the step that
    // failed.
    bool sent = false;
    DWORD error = 0;
    DWORD status = 0;
    std::string body;
};

// One HTTPS GET through WinINet with the default certificate checks.
HttpResult Get(const std::string& url)
{
    HttpResult result;
    // Connects directly, with no proxy.
    HINTERNET session = InternetOpenW(L"TalveroTest", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!session) {
        result.error = GetLastError();
        return result;
    }
    HINTERNET request = InternetOpenUrlW(session, Wide(url).c_str(), nullptr, 0,
                                         INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_SECURE, 0);
    if (!request) {
        result.error = GetLastError();
        InternetCloseHandle(session);
        return result;
    }
    result.sent = true;
    DWORD size = sizeof(result.status);
    // With the number flag the status is written as a DWORD; if the query fails, it stays 0.
    HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &result.status, &size, nullptr);
    char buffer[4096];
    DWORD read = 0;
    // Stops when a read fails or returns 0 bytes, which marks the end of the body.
    while (InternetReadFile(request, buffer, sizeof(buffer), &read) && read)
        result.body.append(buffer, read);
    InternetCloseHandle(request);
    InternetCloseHandle(session);
    return result;
}

}  // namespace

class HttpsRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // A failed start stops the test before its body runs.
        ASSERT_TRUE(recorder.Start(&error)) << error;
    }
    HttpsRecorder recorder;
};

TEST_F(HttpsRecorderTest, AnHttpsGetReachesTheRecorderWithItsCertificateChecked)
{
    recorder.SetRoutes({{"/msdk.gif", 200, "{\"ok\":true}"}, {"/missing", 404, "gone"}});

    const HttpResult ok = Get(HttpsRecorder::BaseUrl() + "/msdk.gif?k=1&id=ab&s=cd&bu=1&token=x%3D");
    ASSERT_TRUE(ok.sent) << "WinINet error " << ok.error;
    EXPECT_EQ(ok.status, 200u);
    EXPECT_EQ(ok.body, "{\"ok\":true}");

    // Routes match by prefix: "/missing" also answers "/missing/page".
    const HttpResult missing = Get(HttpsRecorder::BaseUrl("api.talvero.test") + "/missing/page");
    ASSERT_TRUE(missing.sent) << "WinINet error " << missing.error;
    EXPECT_EQ(missing.status, 404u);

    // The recorder may record a request after the client has its reply, so the test waits for both
    // to arrive.
    ASSERT_TRUE(recorder.WaitForRequests(2, 2000));
    const auto requests = recorder.Requests();
    EXPECT_EQ(requests[0].line, "GET /msdk.gif?k=1&id=ab&s=cd&bu=1&token=x%3D HTTP/1.1");
    EXPECT_EQ(requests[0].target, "/msdk.gif?k=1&id=ab&s=cd&bu=1&token=x%3D");
    // The default base URL names this host; the second request chose another one.
    EXPECT_EQ(requests[0].host, "report.talvero.test");
    EXPECT_EQ(requests[1].host, "api.talvero.test");
}

TEST_F(HttpsRecorderTest, AHostNameTheCertificateDoesNotNameIsRefused)
{
    const HttpResult r = Get("https://notincert.talvero.test/msdk.gif");
    EXPECT_FALSE(r.sent);
    // The handshake fails on the name, so no request is ever made and nothing is recorded.
    EXPECT_EQ(r.error, static_cast<DWORD>(ERROR_INTERNET_SEC_CERT_CN_INVALID));
    EXPECT_TRUE(recorder.Requests().empty());
}

TEST_F(HttpsRecorderTest, ADroppedConnectionIsAFailureAndTheServerGoesOn)
{
    recorder.SetRoutes({{"/drop", 200, "", "text/plain", 0, true}, {"/", 200, "fine"}});
    const HttpResult dropped = Get(HttpsRecorder::BaseUrl() + "/drop");
    // A dropped connection shows up either as no request handle or as no status.
    EXPECT_TRUE(!dropped.sent || dropped.status == 0) << "status " << dropped.status;
    // The "/" route answers "/next"; a reply shows the server outlived the dropped connection.
    const HttpResult next = Get(HttpsRecorder::BaseUrl() + "/next");
    ASSERT_TRUE(next.sent) << "WinINet error " << next.error;
    EXPECT_EQ(next.body, "fine");
}

TEST(HttpsRecorderRestart, AStoppedRecorderFreesThePortForTheNextOne)
{
    // Each recorder is destroyed at the end of its round, before the next one starts.
    for (int i = 0; i < 2; ++i) {
        HttpsRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Start(&error)) << "start " << i << ": " << error;
        recorder.SetRoutes({{"/", 200, std::to_string(i)}});
        EXPECT_EQ(Get(HttpsRecorder::BaseUrl() + "/").body, std::to_string(i));
    }
}

TEST(Screenshot, SavesWhatTheScreenShowsOfAWindow)
{
    TestWindow window(L"TalveroSupportShot", L"shot", RGB(220, 30, 40), 160, 90);
    ShowWindow(window.hwnd(), SW_SHOW);
    const std::wstring path = SaveWindowScreenshot(window.hwnd(), L"support-red-window.png");
    ASSERT_FALSE(path.empty());

    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels gives packed RGB whatever the file holds.
    unsigned char* pixels = stbi_load(Utf8(path).c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "cannot read " << Utf8(path);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 90);
    // For 160 by 90, the centre is row 45, column 80: (45 * 160 + 80) * 3 = 21840 bytes in.
    const unsigned char* centre = pixels + (static_cast<size_t>(h / 2) * w + w / 2) * 3;
    EXPECT_EQ(centre[0], 220);
    EXPECT_EQ(centre[1], 30);
    EXPECT_EQ(centre[2], 40);
    stbi_image_free(pixels);
}

TEST(ChildProcess, StartsAProgramWithItsEnvironmentAndReportsItsExitCode)
{
    // The window probe exits with 1 when no window of the class appears.
    ChildProcess child;
    // The probe waits for no time at all for a class that does not exist, so it has to exit with
    // 1.
    ASSERT_TRUE(child.Start(BinDir() + L"\\talvero_window_probe.exe", L"--wait 0 --class TalveroNoSuchClass",
                            {{L"TALVERO_SUPPORT_TEST", L"1"}}));
    DWORD code = 0;
    ASSERT_TRUE(child.WaitForExit(20000, &code));
    EXPECT_EQ(code, 1u);
    EXPECT_FALSE(child.Running());
}

TEST(TestPaths, ATestsFolderIsFreshPerTagShortWhateverTheTestsNameAndNamedInTheIndex)
{
    const std::wstring first = MakeTempDir(L"a");
    ASSERT_NE(GetFileAttributesW(first.c_str()), INVALID_FILE_ATTRIBUTES);
    // Leaves a file behind to show that asking again empties the folder.
    std::ofstream((first + L"\\left.txt").c_str()) << "from before";
    // Asked again, the same folder, empty.
    EXPECT_EQ(MakeTempDir(L"a"), first);
    EXPECT_EQ(GetFileAttributesW((first + L"\\left.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    const std::wstring second = MakeTempDir(L"b");
    EXPECT_NE(second, first);

    const size_t slash = first.find_last_of(L'\\');
    const std::wstring folder = first.substr(0, slash);
    const std::wstring name = first.substr(slash + 1);
    EXPECT_EQ(second.substr(0, slash), folder);
    // Eight hexadecimal digits stand for this test's long name.
    EXPECT_EQ(name.size(), 10u) << Utf8(name);
    EXPECT_EQ(name.find_first_not_of(L"0123456789abcdef"), 8u) << Utf8(name);
    EXPECT_EQ(name.substr(8), L"-a");

    std::ifstream in((folder + L"\\folders.txt").c_str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::string test = "TestPaths.ATestsFolderIsFreshPerTagShortWhateverTheTestsNameAndNamedInTheIndex";
    // Making the same folder twice adds only one index line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Utf8(name) + " " + test), 1) << "once, though made twice";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Utf8(second.substr(slash + 1)) + " " + test), 1);
}
