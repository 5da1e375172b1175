// Switching the interface language from the login window of a running
// program: the notice, OK ends the program with the new language stored for
// the next start, Cancel changes nothing, a language that cannot be stored is
// told naming the file.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <platform/ScopedHandle.h>

#include "E2EHarness.h"
#include "resources/ResourceIds.h"
#include "support/ChildProcess.h"
#include "support/HttpsRecorder.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace e2e;
using namespace talvero::test;

namespace {

// Resource ids of the Chinese login and notice layouts. LoginLayoutMap reads a layout to find the
// centre of a named control, so each click lands where the Chinese window places that button.
constexpr UINT kChineseLoginLayout = IDR_LAYOUT_LOGIN_ZH;
constexpr UINT kChineseNoticeLayout = IDR_LAYOUT_LANGUAGE_NOTICE_ZH;

class LanguageSwitchTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE ends SetUp here when the base setup failed, so no installation
        // is made on a broken harness.
        ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
        MakeProgramInstallation(L"language");
    }

    // A Chinese run on its first page, the language panel opened and "English"
    // chosen: the notice of the running program.
    HWND OpenTheNoticeForEnglish(ChildProcess& app)
    {
        // The tests pair "1" with the Chinese run: the login caption checked below is the Chinese
        // one. After OK chose English, "2" is read back.
        WriteLanguage(L"1");
        EXPECT_TRUE(app.Start(dir + L"\\Talvero.exe"));
        const HWND login = WaitForLoginWindow(app);
        // Callers ASSERT_NE on the result, so a login window that never shows stops the test
        // before any click.
        if (!login)
            return nullptr;
        EXPECT_EQ(WindowText(login), L"鹭汀·云会议");
        LoginLayoutMap map(kChineseLoginLayout);
        UserClick(login, map.CentreOf(L"page_init", L"btn_lan"));
        // The map cannot see the program open the panel, so it is told. Without this, btn_en's
        // centre would be worked out with the panel hidden.
        map.SetShown(L"edit_meeting_panel", true);
        UserClick(login, map.CentreOf(L"page_init", L"btn_en"));
        const HWND notice = WaitForVisibleWindowOf(app, kPopupWindowClass);
        if (notice) {
            EXPECT_EQ(WindowText(notice), L"鹭汀云会议");
            // The owner check ties the notice to this login window rather than to any other popup
            // of the process.
            EXPECT_EQ(GetWindow(notice, GW_OWNER), login);
        }
        return notice;
    }
};

}  // namespace

TEST_F(LanguageSwitchTest, OkEndsTheProgramAndTheNextStartIsInEnglish)
{
    ChildProcess app;
    const HWND notice = OpenTheNoticeForEnglish(app);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(SaveWindowScreenshot(notice, L"e2e-language-notice-zh.png").empty());
    const RECT client = ClientRect(notice);
    // The notice's layout is fitted to its client size (the client rect starts at 0,0, so right
    // and bottom are width and height). This makes the map's points match the window as shown.
    LoginLayoutMap map(kChineseNoticeLayout, {client.right, client.bottom});
    UserClick(notice, map.CentreOf(L"", L"btn_ok"));
    // Starts at 1 so that a wait which never fills in the exit code fails the check against 0.
    DWORD code = 1;
    ASSERT_TRUE(app.WaitForExit(15000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(ReadLanguage(), L"2");

    // A second process from the same installation reads the stored "2" and must come up with the
    // English caption.
    ChildProcess next;
    ASSERT_TRUE(next.Start(dir + L"\\Talvero.exe"));
    const HWND login = WaitForLoginWindow(next);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(WindowText(login), L"Talvero");
    PostMessageW(login, WM_CLOSE, 0, 0);
    ASSERT_TRUE(next.WaitForExit(15000, &code));
    EXPECT_EQ(code, 0u);
}

TEST_F(LanguageSwitchTest, CancelChangesNothing)
{
    ChildProcess app;
    const HWND notice = OpenTheNoticeForEnglish(app);
    ASSERT_NE(notice, nullptr);
    const HWND login = GetWindow(notice, GW_OWNER);
    const RECT client = ClientRect(notice);
    LoginLayoutMap map(kChineseNoticeLayout, {client.right, client.bottom});
    UserClick(notice, map.CentreOf(L"", L"btn_cancel"));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(notice); }, 10000, "the notice to go"));
    // Waits until the owner takes input again after the notice has gone.
    EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(login) != FALSE; }, 10000, "the login window to be enabled"));
    // Settling first means a late exit after Cancel would show up in the Running check.
    WaitUntilSettled(app);
    EXPECT_TRUE(app.Running());
    EXPECT_TRUE(IsWindowVisible(login));
    EXPECT_EQ(WindowText(login), L"鹭汀·云会议");
    EXPECT_EQ(ReadLanguage(), L"1");
    PostMessageW(login, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(app.WaitForExit(15000, &code));
    EXPECT_EQ(code, 0u);
}

TEST_F(LanguageSwitchTest, ALanguageThatCannotBeSavedIsToldNamingTheFileAndTheProgramGoesOn)
{
    ChildProcess app;
    const HWND notice = OpenTheNoticeForEnglish(app);
    ASSERT_NE(notice, nullptr);
    const HWND login = GetWindow(notice, GW_OWNER);
    // The file is opened next with FILE_SHARE_READ only. Any later open for writing then fails
    // with a sharing violation, so the program's save fails while the language file itself still
    // exists.
    const std::wstring file = LanguageFile();
    // Held open by another program that lets others only read it.
    const ScopedFileHandle reader(
        CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    const RECT client = ClientRect(notice);
    LoginLayoutMap map(kChineseNoticeLayout, {client.right, client.bottom});
    UserClick(notice, map.CentreOf(L"", L"btn_ok"));
    // Answers one message box and compares its "caption|text". The text must carry the full path
    // of the locked file.
    EXPECT_EQ(AnswerMessageBoxes(app, 1), std::vector<std::wstring>{L"鹭汀·云会议|无法将语言设置保存到文件：\n" + file +
                                                                    L"\n程序将继续以当前语言运行。"});
    WaitUntilSettled(app);
    EXPECT_TRUE(app.Running());
    // A failed save leaves the stored value as it was.
    EXPECT_EQ(ReadLanguage(), L"1");
    PostMessageW(login, WM_CLOSE, 0, 0);
    DWORD code = 1;
    ASSERT_TRUE(app.WaitForExit(15000, &code));
    EXPECT_EQ(code, 0u);
}
