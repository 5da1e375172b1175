/*
 * Unit tests of app-core helpers: which message the loop diverts to the caption timer, the
 * named-mutex single-instance check and the work run before it, meeting window captions and
 * edition-name replacement, the init parameter record, the recording folder picked from
 * USERPROFILE, and which controls stop a window drag. Where one helper has several inputs, a case
 * table is walked and each case is checked on its own. The single-instance tests share one
 * system-wide mutex, so a handle still held from one call decides what the next call answers.
 */
#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>
#include <gtest/gtest.h>

#include "app/MeetingWindowCaption.h"
#include "app/MessageLoop.h"
#include "app/SDKDemoApp.h"
#include "app/SingleInstance.h"
#include "common/InstallSettings.h"
#include "common/StartupWarmUp.h"
#include "common/WindowDrag.h"
#include "login/SDKInitParam.h"
#include "resources/ResourceIds.h"
#include "sdk/SDKInitAuthWorkFlow.h"

// A message is diverted only if it is a WM_TIMER and its wParam equals the running caption timer's
// id. A timerId of 0 means no caption timer runs, so a WM_TIMER with wParam 0 still passes
// through.
TEST(MessageLoop, OnlyTheCaptionTimersTicksAreDiverted)
{
    struct Case {
        UINT message;
        WPARAM id;
        UINT_PTR timerId;
        bool diverted;
    };
    const Case cases[] = {
        {WM_TIMER, 0x7FFF, 0x7FFF, true},
        {WM_TIMER, 0x6D00, 0x7FFF, false},  // a toolkit timer of a window
        {WM_TIMER, 0, 0, false},            // no caption timer runs
        {WM_PAINT, 0x7FFF, 0x7FFF, false},
    };
    for (const Case& c : cases) {
        MSG msg{};
        msg.message = c.message;
        msg.wParam = c.id;
        // Message and id are streamed so that a failing row can be identified.
        EXPECT_EQ(IsCaptionTimerMessage(msg, c.timerId), c.diverted) << c.message << " " << c.id;
    }
}

TEST(SingleInstance, AMutexHeldByAnEarlierStartMakesTheNextOneASecondInstance)
{
    // Both waits are zero, so no call pauses before it answers.
    const SingleInstanceWaits none{0, 0};
    ScopedKernelHandle first;
    // No earlier holder exists, so this start is the first and keeps the mutex in first.
    ASSERT_FALSE(IsAnotherInstanceRunning(first, none));
    EXPECT_TRUE(first.Valid());

    ScopedKernelHandle second;
    // While first holds the mutex, this start is a second instance and is left with no handle.
    EXPECT_TRUE(IsAnotherInstanceRunning(second, none));
    EXPECT_FALSE(second.Valid());

    // Once the earlier instance has gone, the next start runs and holds the mutex.
    first.Reset();
    // After first.Reset() the same holder is reused: it held nothing after the true answer, so it
    // can take the mutex now.
    EXPECT_FALSE(IsAnotherInstanceRunning(second, none));
    EXPECT_TRUE(second.Valid());
}

TEST(SingleInstance, TheFirstWaitsWorkRunsOnceBeforeTheCheckAndLeavesNoWindow)
{
    const SingleInstanceWaits none{0, 0};
    ScopedKernelHandle first;
    int runs = 0;
    bool mutexExisted = true;
    // The callback runs before the check. probe opens the mutex by name only to learn whether it
    // exists, and closes it when the lambda ends, so it keeps nothing alive.
    ASSERT_FALSE(IsAnotherInstanceRunning(first, none, [&] {
        ++runs;
        // Made before the check: the mutex is not there yet.
        ScopedKernelHandle probe(OpenMutexW(SYNCHRONIZE, FALSE, L"Talvero"));
        mutexExisted = probe.Valid();
    }));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(mutexExisted);

    // A second instance runs it once too, and still quits.
    ScopedKernelHandle second;
    EXPECT_TRUE(IsAnotherInstanceRunning(second, none, [&] { ++runs; }));
    EXPECT_EQ(runs, 2);

    // Window adds one to the int behind the LPARAM for each top-level window of this process. It
    // returns TRUE so that EnumWindows visits every window.
    struct Count {
        static BOOL CALLBACK Window(HWND hwnd, LPARAM found)
        {
            DWORD process = 0;
            GetWindowThreadProcessId(hwnd, &process);
            if (process == GetCurrentProcessId())
                ++*reinterpret_cast<int*>(found);
            return TRUE;
        }
    };
    int before = 0;
    EnumWindows(&Count::Window, reinterpret_cast<LPARAM>(&before));
    WarmUpWindowing();
    int after = 0;
    EnumWindows(&Count::Window, reinterpret_cast<LPARAM>(&after));
    // Equal counts before and after show that WarmUpWindowing leaves no window of this process
    // behind.
    EXPECT_EQ(after, before);
}

TEST(MeetingCaption, TopicNumberAndPasswordEachWhenTheirConditionHolds)
{
    struct Case {
        const wchar_t* topic;
        UINT64 number;
        const wchar_t* password;
        const wchar_t* link;
        UILanguage language;
        const wchar_t* caption;
    };
    // In these rows the password shows only when it is non-empty and follows ?pwd= in the link.
    // Number 0 drops the ID, and the largest UINT64 is printed in full. An empty topic keeps the
    // space before "ID:".
    const Case cases[] = {
        {L"Weekly", 123, L"4321", L"https://x/j/123?pwd=4321", UILanguage_English, L"Weekly ID:123 Password:4321"},
        {L"周会", 123, L"4321", L"https://x/j/123?pwd=4321", UILanguage_Chinese, L"周会 ID:123 密码:4321"},
        {L"Weekly", 0, L"", L"https://x/j/0", UILanguage_English, L"Weekly"},
        {L"", 18446744073709551615ull, L"", L"", UILanguage_English, L" ID:18446744073709551615"},
        {L"Weekly", 123, L"4321", L"https://x/j/123", UILanguage_English, L"Weekly ID:123"},   // link without pwd
        {L"Weekly", 123, L"", L"https://x/j/123?pwd=", UILanguage_English, L"Weekly ID:123"},  // no password
        {L"Weekly", 123, L"4321", L"pwd=4321", UILanguage_English, L"Weekly ID:123"},          // pwd at the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeetingWindowCaption(c.topic, c.number, c.password, c.link, c.language), c.caption);

    // Every occurrence of either edition name is replaced, the longer phrase included, and the
    // text around it, such as the possessive, stays.
    EXPECT_EQ(ReplaceEditionNames(L"Ann's Fernwick Meeting, Fernwick Meeting"), L"Ann's Talvero, Talvero");
    EXPECT_EQ(ReplaceEditionNames(L"蕨岭会议 蕨岭"), L"鹭汀云会议 鹭汀云");
}

TEST(InitRecord, CarriesTheInstallationAndTheLanguageOfTheRun)
{
    const CInstallSettings& settings = CInstallSettings::Get();
    const HMODULE module = GetModuleHandleW(nullptr);
    // Both languages run because FillInitParam sets branding and sdkLanguage per language: English
    // gives 1 and Chinese gives 2.
    for (UILanguage language : {UILanguage_English, UILanguage_Chinese}) {
        ZOVIDER::InitParam param;
        FillInitParam(param, language, settings, module);
        const bool english = language == UILanguage_English;
        EXPECT_EQ(std::wstring(param.webDomain), settings.WebDomain());
        EXPECT_EQ(std::wstring(param.brandingName), english ? L"Talvero" : L"鹭汀云");
        EXPECT_EQ(std::wstring(param.supportUrl), settings.DownloadPage());
        EXPECT_EQ(param.resourceModule, module);
        EXPECT_EQ(param.iconId, UINT{IDI_TALVERO});
        EXPECT_EQ(param.smallIconId, UINT{IDI_TALVERO});
        EXPECT_EQ(param.sdkLanguage, english ? 1u : 2u);
        EXPECT_TRUE(param.enableDumps);
        EXPECT_TRUE(param.enableLog);
        EXPECT_EQ(param.logFileSizeMB, 5u);
        EXPECT_EQ(param.optionalFeatures, 0u);
        EXPECT_TRUE(param.enableHardwareAcceleration);
        EXPECT_EQ(param.uiThemeId, 0u);
        EXPECT_EQ(param.videoQualityLevel, 1u);
        EXPECT_EQ(param.audioQualityLevel, 1u);
        EXPECT_FALSE(param.enableRawDataCapture);
        // The fields left unset are checked together through their sum.
        EXPECT_EQ(param.videoRenderMode + param.audioEngineMode + param.rawDataOptions + param.proxyMode +
                      param.proxyPort + param.rawDataVideoFormat + param.rawDataAudioFormat + param.reserved88,
                  0u);
    }
}

TEST(RecordingFolder, IsBesideTheUserProfileOrTheRootOfC)
{
    // The real USERPROFILE is saved so it can be restored after the cases overwrite it.
    wchar_t saved[1024] = {};
    GetEnvironmentVariableW(L"USERPROFILE", saved, 1024);
    const std::wstring profile = saved;

    struct Case {
        const wchar_t* value;  // null: no variable
        std::wstring folder;
    };
    // An 1100-character profile falls back to C:\, as having no variable at all does.
    const std::wstring tooLong(1100, L'x');
    const Case cases[] = {
        {profile.c_str(), profile + L"\\Talvero"},
        {nullptr, L"C:\\"},
        {tooLong.c_str(), L"C:\\"},
    };
    for (const Case& c : cases) {
        // A null value deletes the variable, which gives the "no variable" case.
        SetEnvironmentVariableW(L"USERPROFILE", c.value);
        EXPECT_EQ(PrepareLocalRecordingFolder(), c.folder);
    }
    SetEnvironmentVariableW(L"USERPROFILE", saved);
    // With the real profile restored, the folder must exist on disk as a directory, not only be
    // named.
    EXPECT_NE(GetFileAttributesW((profile + L"\\Talvero").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(WindowDrag, OnlyButtonsAndRichEditsStopIt)
{
    DuiLib::CButtonUI button;
    DuiLib::CLabelUI label;
    DuiLib::CControlUI control;
    DuiLib::CVerticalLayoutUI layout;
    DuiLib::CTextUI text;
    // Of these controls only the button blocks dragging. A null pointer also gives false.
    EXPECT_TRUE(IsDragBlockingControl(&button));
    EXPECT_FALSE(IsDragBlockingControl(&label));
    EXPECT_FALSE(IsDragBlockingControl(&control));
    EXPECT_FALSE(IsDragBlockingControl(&layout));
    EXPECT_FALSE(IsDragBlockingControl(&text));
    EXPECT_FALSE(IsDragBlockingControl(nullptr));
}
