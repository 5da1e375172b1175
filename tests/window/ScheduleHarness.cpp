/*
 * Builds and drives one schedule window per test over the simulated SDK. ScenarioText supplies a
 * single signed-in account that owns five meetings, each with an edge case such as a null
 * alternative host, a start no local time can show, or the largest 64-bit number. SetUp signs in
 * before any test calls Open. Open makes the window under a fake application and drains its first
 * events. The lookup helpers all read through window and give a placeholder or null once Close has
 * reset it. TakeBoxes and TakeCalls clear what they return, so each call reports only what
 * happened since the previous one.
 */
#include "ScheduleHarness.h"

#include <ctime>

#include <zovider/sim_control.h>

#include "support/PumpUntil.h"
#include "support/SimSettle.h"
#include "support/TestLayouts.h"
#include "support/TestPaths.h"

using namespace talvero::test;

namespace scheduletest {

namespace {

// The window is visible from creation and has a caption and system menu, so positions, activation
// and screenshots measure a real framed window.
constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;

}  // namespace

INT64 WeeklyStart()
{
    // tm_year counts from 1900 and tm_mon from zero; tm_isdst = -1 lets _mktime64 decide daylight
    // saving itself, so the result stays at the same wall-clock hour in any season.
    tm local{};
    local.tm_year = 2030 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 14;
    local.tm_hour = 9;
    local.tm_isdst = -1;
    // _mktime64 reads the fields as local time and returns seconds since the epoch; the scenario
    // adds 86400 to it for each day later.
    return _mktime64(&local);
}

std::wstring ScheduleWindowTest::ScenarioText() const
{
    const std::wstring weekly = std::to_wstring(WeeklyStart());
    // Raw literals keep the JSON quotes unescaped, and each start time is spliced in as decimal
    // seconds: for example, WeeklyStart() + 86400 is the same hour one day after the weekly
    // meeting. The last meeting's number is UINT64's maximum, and it reuses the weekly start.
    return LR"({
  "appKey": "FlowAppKey0123456789abcdefghijklmnop",
  "appSecret": "FlowAppSecret0123456789abcdefghijklm",
  "accounts": [{"email": "ann@talvero.test", "password": "pa ss word", "displayName": "Ann",
                "personalMeetingNumber": 5550001111,
                "meetings": [
                  {"number": 8612340001, "topic": "Weekly sync", "password": "1234", "startTime": )" +
           weekly + LR"(,
                   "durationMinutes": 45, "recurring": true, "audioType": 2, "joinBeforeHost": true,
                   "alternativeHosts": ["bo@talvero.test", null, "cy@talvero.test"], "dialInCountries": ["Japan"]},
                  {"number": 8612340002, "topic": "Open planning", "startTime": )" +
           std::to_wstring(WeeklyStart() + 86400) + LR"(, "durationMinutes": 90},
                  {"number": 8612340003, "topic": "Short password", "password": "12", "startTime": )" +
           std::to_wstring(WeeklyStart() + 2 * 86400) + LR"(},
                  {"number": 8612340004, "topic": "Far future", "startTime": 99999999999999},
                  {"number": 18446744073709551615, "topic": "Largest number", "startTime": )" +
           std::to_wstring(WeeklyStart()) + LR"(}
                ],
                "listedUnknownNumbers": [0, 777]}],
  "meetings": []
})";
}

void ScheduleWindowTest::SetUp()
{
    FlowTest::SetUp();
    // Stops after a fatal failure in the base setup, so SignIn never runs against a half-made
    // fixture.
    ASSERT_FALSE(HasFatalFailure());
    SignIn();
    ForgetQuit();
}

void ScheduleWindowTest::TearDown()
{
    // The window goes first, before the base fixture's own teardown runs.
    Close();
    FlowTest::TearDown();
}

void ScheduleWindowTest::Open(UILanguage language, UINT layout, const CInstallSettings* settings)
{
    // Any earlier window is destroyed first, so tests can call Open again, for example once per
    // language in a loop.
    Close();
    fake = std::make_unique<FakeApp>(language);
    // A null settings pointer falls back to the fixture's installation settings.
    const CInstallSettings& installation = settings ? *settings : Settings();
    if (layout == kScheduleLayoutFull)
        window = std::make_unique<FullScheduleWindow>(installation);
    else
        window = std::make_unique<CSDKSheduleMeetingUIMgr>(installation);
    window->SetOwner(fake.get());
    // The clock is handed to the group before the native window exists, so the window's first
    // reading of the time already uses it.
    if (clock)
        window->GetGroup().SetClock(clock);
    // An ASSERT inside a void helper only returns from Open, so callers check HasFatalFailure
    // afterwards.
    ASSERT_NE(window->CreateNativeWindow(nullptr, ProductTitle(language), kStyle, WS_EX_WINDOWEDGE), nullptr);
    window->SwitchToPage(SchedulePage_MeetingList);
    // Drains the SDK's queued events, so the meeting list is filled before Open returns.
    WaitForEvents();
}

void ScheduleWindowTest::WaitForEvents()
{
    PumpUntilSettled(10000);
}

void ScheduleWindowTest::Close()
{
    // DestroyWindow runs only when a native window was made; reset then deletes the controller in
    // either case.
    if (window && window->GetHWND())
        DestroyWindow(window->GetHWND());
    window.reset();
}

DuiLib::CControlUI* ScheduleWindowTest::Control(const wchar_t* name)
{
    // Returns null while no window is open, so Text and Shown report a missing control rather than
    // touching a reset pointer.
    return window ? Manager().FindControl(name) : nullptr;
}

std::wstring ScheduleWindowTest::Text(const wchar_t* name)
{
    DuiLib::CControlUI* control = Control(name);
    return control ? control->GetText() : L"<missing>";
}

bool ScheduleWindowTest::Shown(const wchar_t* name)
{
    DuiLib::CControlUI* control = Control(name);
    return control && control->IsVisible();
}

void ScheduleWindowTest::Click(const wchar_t* name)
{
    DuiLib::CControlUI* control = Control(name);
    ASSERT_NE(control, nullptr) << Utf8(name);
    Notify(control);
}

std::vector<CPUserItemEx*> ScheduleWindowTest::Rows()
{
    std::vector<CPUserItemEx*> rows;
    auto* list = ControlOf<DuiLib::CListUI>(L"meeting_id_list");
    // Items that are not CPUserItemEx are skipped, so the result holds only meeting rows in list
    // order; a missing list yields an empty vector.
    for (int i = 0; list && i < list->GetCount(); ++i) {
        if (auto* row = DuiLib::ControlAs<CPUserItemEx>(list->GetItemAt(i)))
            rows.push_back(row);
    }
    return rows;
}

CPUserItemEx* ScheduleWindowTest::RowOf(UINT64 number)
{
    for (CPUserItemEx* row : Rows()) {
        if (row->GetMeetingNumber() == number)
            return row;
    }
    return nullptr;
}

std::wstring ScheduleWindowTest::ShownPage()
{
    // The pages are checked in this order, and the first visible one wins.
    for (const wchar_t* page :
         {L"waiting_panel", L"schedule_meeting_panel", L"show_schedule_meeting_info", L"edit_meeting_panel"}) {
        if (Shown(page))
            return page;
    }
    return L"<none>";
}

std::vector<std::wstring> ScheduleWindowTest::TakeBoxes()
{
    // The window's boxes come after the click or the event that asked for them.
    WaitForEvents();
    std::vector<std::wstring> texts;
    // Each box becomes "caption|text"; Clear then empties the watcher, so the next call starts
    // fresh.
    for (const auto& box : boxes.Boxes())
        texts.push_back(box.caption + L"|" + box.text);
    boxes.Clear();
    return texts;
}

std::vector<std::wstring> ScheduleWindowTest::TakeCalls(std::initializer_list<const wchar_t*> prefixes)
{
    std::vector<std::wstring> calls = Calls(prefixes);
    // Clearing the SDK log after reading makes each call report only later calls; calls that match
    // no prefix are dropped as well.
    ZOVIDER::SimClearCallLog();
    return calls;
}

UINT FullScheduleWindow::GetLayoutResourceId() const
{
    // This subclass only swaps the layout resource, so it loads every optional control and keeps
    // the rest of the base window's behaviour.
    return kScheduleLayoutFull;
}

}  // namespace scheduletest
