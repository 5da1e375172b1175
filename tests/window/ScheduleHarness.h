#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <duilib/Toolkit.h>

#include "support/FlowFixture.h"
#include "AppHarness.h"
#include "common/PUserItemEx.h"
#include "schedule/SDKSheduleMeetingUIMgr.h"
#include "support/MessageBoxWatcher.h"

// The schedule window of one test, as the application object makes it but
// not run modally, over the flow tests' SDK with Ann signed in and a store of
// meetings of her own.
namespace scheduletest {

constexpr UINT64 kPersonal = 5550001111;
// Password "1234", recurring, telephone only, 45 minutes, three alternative
// hosts of which the second is missing, join before host on.
constexpr UINT64 kWeekly = 8612340001;
// No password, 90 minutes.
constexpr UINT64 kOpen = 8612340002;
// A password of two characters, which the form could not enter.
constexpr UINT64 kShortPassword = 8612340003;
// A start no local time can show.
constexpr UINT64 kBadTime = 8612340004;
constexpr UINT64 kLargest = 18446744073709551615ull;
// Listed by the service, found by nobody: 0 and 777.

// The start of kWeekly: 2030-06-14 09:00 local time.
INT64 WeeklyStart();

class ScheduleWindowTest : public flowtest::FlowTest {
protected:
    std::wstring ScenarioText() const override;
    void SetUp() override;
    void TearDown() override;

    // The window on its list page, its list filled; layout 0 is the shipped
    // one; the installation's settings unless settings are given.
    void Open(UILanguage language, UINT layout = 0, const CInstallSettings* settings = nullptr);
    // Pumps until the SDK has delivered every event it queued.
    void WaitForEvents();
    void Close();

    CSDKSheduleMeetingUIGroup& Group() { return window->GetGroup(); }
    DuiLib::WindowUiManager& Manager() { return window->GetManager(); }
    DuiLib::CControlUI* Control(const wchar_t* name);
    template <class T>
    T* ControlOf(const wchar_t* name)
    {
        return DuiLib::ControlAs<T>(Control(name));
    }
    std::wstring Text(const wchar_t* name);
    bool Shown(const wchar_t* name);
    // The control's click notification (the window need not be on top).
    void Click(const wchar_t* name);
    std::vector<CPUserItemEx*> Rows();
    CPUserItemEx* RowOf(UINT64 number);
    // The page shown now: its container's name, or "waiting_panel".
    std::wstring ShownPage();
    // The message boxes since the last call, as "caption|text", once those
    // posted meanwhile have come.
    std::vector<std::wstring> TakeBoxes();
    // Calls of the SDK since the last call that start with one of the prefixes.
    std::vector<std::wstring> TakeCalls(std::initializer_list<const wchar_t*> prefixes);

    talvero::test::MessageBoxWatcher boxes{IDOK};
    // The window's clock from its making on, when set; else the system's.
    std::function<SYSTEMTIME()> clock;
    std::unique_ptr<FakeApp> fake;
    std::unique_ptr<CSDKSheduleMeetingUIMgr> window;
};

// The schedule window with every optional control its controller looks up.
class FullScheduleWindow : public CSDKSheduleMeetingUIMgr {
public:
    using CSDKSheduleMeetingUIMgr::CSDKSheduleMeetingUIMgr;
    UINT GetLayoutResourceId() const override;
};

}  // namespace scheduletest
