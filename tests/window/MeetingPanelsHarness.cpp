/*
 * Shared fixture for the meeting-panel tests that run on InMeetingTest. It builds the scenario
 * text, with or without a setting service that starts late. SetUp joins as a guest, waits for five
 * users, points the SDK's recording folder at a temporary one when a setting service exists, and
 * clears the call log. The helpers find a user by name and position, make the own user host
 * through an injected event, and open the More menu, its features popup and the caption window,
 * reusing any that are already shown. Rows are clicked by handing the panel an "itemclick"
 * notification directly.
 */
#include "MeetingPanelsHarness.h"

#include <zovider/sim_control.h>

#include "meeting/UtilWnd.h"
#include "support/PumpUntil.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"

using namespace ZOVIDER;
using talvero::test::PumpUntil;
using talvero::test::PumpUntilSettled;

namespace inmeetingtest {

namespace {

// A JSON member fragment, not a whole object: Scenario wraps it between the keys and the closing
// brace. Four participants are listed; the own guest joining makes five.
const wchar_t kMeetings[] = LR"("meetings": [
    {"number": 111222333, "topic": "Panels", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true, "present": true, "videoOn": true},
                      {"name": "Bob", "present": true, "videoOn": true, "audioMuted": false},
                      {"name": "Bob", "present": true, "handRaised": true},
                      {"name": "Everyone", "present": true}]}
  ])";

// The scenario lives as long as the tests that point at it.
const wchar_t* Scenario(bool lateSettingService)
{
    // Both strings are function statics: built once, alive until exit. The pointer returned by
    // c_str stays valid for as long as any fixture keeps it.
    static const std::wstring offered =
        L"{\"appKey\": \"key\", \"appSecret\": \"secret\", " + std::wstring(kMeetings) + L"}";
    static const std::wstring late =
        L"{\"appKey\": \"key\", \"appSecret\": \"secret\", \"settingService\": \"lateStart\", " +
        std::wstring(kMeetings) + L"}";
    // Only the presence of the settingService key differs between the two scenarios.
    return lateSettingService ? late.c_str() : offered.c_str();
}

}  // namespace

// rfind(prefix, 0) == 0 is a starts-with test, and the log order is kept. For example, the prefix
// "Leave(" matches "Leave(command=1)" but not "AutoLeave(...)".
std::vector<std::wstring> CallsStartingWith(const std::wstring& prefix)
{
    std::vector<std::wstring> found;
    for (const std::wstring& entry : talvero::test::SimCallLogEntries())
        if (entry.rfind(prefix, 0) == 0)
            found.push_back(entry);
    return found;
}

// A null list yields an empty vector, because the null check sits in the loop condition.
std::vector<std::wstring> RowNames(DuiLib::CContainerUI* list)
{
    std::vector<std::wstring> names;
    for (int i = 0; list && i < list->GetCount(); ++i)
        names.push_back(list->GetItemAt(i)->GetName());
    return names;
}

std::vector<std::wstring> RowTexts(DuiLib::CContainerUI* list)
{
    std::vector<std::wstring> texts;
    for (int i = 0; list && i < list->GetCount(); ++i)
        texts.push_back(list->GetItemAt(i)->GetText());
    return texts;
}

// The scenario pointer is one of the two statics above, so it outlives the fixture.
MeetingPanels::MeetingPanels(UILanguage language, bool lateSettingService)
    : InMeetingTest({.scenario = Scenario(lateSettingService), .language = language}),
      lateSettingService_(lateSettingService)
{
}

void MeetingPanels::SetUp()
{
    // ASSERT_NO_FATAL_FAILURE carries a fatal failure of the base SetUp out of this one, so no
    // step below runs on a broken start.
    ASSERT_NO_FATAL_FAILURE(InMeetingTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(JoinAndWaitForTheMeeting());
    // The user list must exist before its count is read on the next line.
    ASSERT_TRUE(manager->IsInMeeting() && manager->GetUserList());
    // Five is the four scenario participants plus the own guest. The wait's result is not
    // asserted; a shortfall shows up in the tests' own counts.
    PumpUntil([&] { return manager->GetUserList()->GetCount() == 5; }, 5000, "five participants");
    if (lateSettingService_) {
        // With the late-starting service a guest gets none, so no recording folder is set and
        // recordingFolder stays empty.
        ASSERT_EQ(sdk.GetSettingService(), nullptr) << "a guest gets no setting service that starts late";
    } else {
        recordingFolder = talvero::test::MakeTempDir(L"panels-recording");
        ISettingService* settings = sdk.GetSettingService();
        ASSERT_NE(settings, nullptr);
        // A return of 0 is success. The temporary folder lets tests match the folder in StartLocal
        // calls and find saved files.
        ASSERT_EQ(settings->GetRecordingSettings()->SetRecordingFolder(recordingFolder.c_str()), 0u);
    }
    // Cleared last, so the tests' call-log checks see none of the join's calls.
    SimClearCallLog();
}

// Walks the store in order and counts matches of name. nth-- is compared before it is decremented:
// with nth 1 the first match turns it to 0 and is skipped, and the second match returns its id.
unsigned int MeetingPanels::UserId(const wchar_t* name, int nth)
{
    CSDKUserList* store = manager->GetUserList();
    for (int i = 0; store && i < store->GetCount(); ++i) {
        IUserInfo* user = store->GetItem(static_cast<unsigned int>(i));
        if (user && std::wstring(user->GetUserName()) == name && nth-- == 0)
            return user->GetUserId();
    }
    // A missing name is a non-fatal failure returning 0, so the caller's later checks fail instead
    // of crashing.
    ADD_FAILURE() << "no participant " << talvero::test::Utf8(name);
    return 0;
}

void MeetingPanels::BecomeHost()
{
    // Makes the simulated SDK report that the own user became host.
    ASSERT_EQ(SimInject(L"{\"event\":\"hostChanged\",\"self\":true}"), 0u);
    PumpUntil(
        [&] {
            // The user the controller returns for id 0, which this fixture treats as the own user.
            // The wait also needs the simulator's queue empty, so no part of the change is still
            // undelivered.
            IUserInfo* own = sdk.GetMeetingParticipantsController()->GetUserInfo(0);
            return own && own->IsHost() && SimPendingEvents() == 0;
        },
        5000, "the host role");
    // Lets the panels finish rebuilding for the host role, such as the features popup growing its
    // rows, before the caller goes on.
    PumpUntilSettled();
}

CMoreMenuUIMgr* MeetingPanels::OpenMoreMenu()
{
    // ShowMoreMenu is called only when the menu is missing or hidden, so an open menu is reused as
    // it stands.
    if (!Panels().GetMoreMenu() || !IsWindowVisible(Panels().GetMoreMenu()->GetHWND()))
        manager->ShowMoreMenu(300, 700);
    return Panels().GetMoreMenu();
}

void MeetingPanels::ClickMenuRow(CMoreMenuUIMgr* menu, const wchar_t* row)
{
    ASSERT_NE(menu, nullptr);
    DuiLib::CControlUI* control = menu->GetRow(row);
    ASSERT_NE(control, nullptr) << talvero::test::Utf8(row);
    // The notification a list sends when a row is clicked, delivered straight to the handler, so
    // its effect has happened by the time this returns.
    Notify(control, L"itemclick");
}

CCloseCaptionUIMgr* MeetingPanels::OpenCaptionWindow()
{
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    // A participant without the caption right gets the window object but hidden, so callers check
    // visibility themselves.
    ClickMenuRow(menu, L"CC");
    return menu->GetCaptionWindow();
}

CMoreFeaturesUIMgr* MeetingPanels::OpenMoreFeatures()
{
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    // The features popup hangs off the menu; it is shown only when missing or hidden, as in
    // OpenMoreMenu.
    if (!menu->GetMoreFeatures() || !IsWindowVisible(menu->GetMoreFeatures()->GetHWND()))
        menu->ShowMoreFeatures();
    return menu->GetMoreFeatures();
}

void MeetingPanels::ClickFeature(const wchar_t* row)
{
    CMoreFeaturesUIMgr* features = OpenMoreFeatures();
    ASSERT_NE(features, nullptr);
    DuiLib::CControlUI* control = nullptr;
    // Matches by name, not by shown text, so lookups work in either UI language. With duplicate
    // names the last match wins.
    for (int i = 0; i < features->GetList()->GetCount(); ++i)
        if (features->GetList()->GetItemAt(i)->GetName() == row)
            control = features->GetList()->GetItemAt(i);
    ASSERT_NE(control, nullptr) << talvero::test::Utf8(row);
    Notify(control, L"itemclick");
}

void MeetingPanels::RunAction(const wchar_t* row, unsigned int userId, const wchar_t* newName)
{
    // Opening a participant action makes or reuses the menu's single action dialog, set to that
    // action.
    ClickFeature(row);
    CUtilWnd* dialog = Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog();
    ASSERT_NE(dialog, nullptr);
    // Fails when the id is not among the dialog's users, such as after that user left.
    ASSERT_TRUE(dialog->SelectUser(userId));
    if (newName)
        dialog->GetRenameEdit()->SetText(newName);
    // OK is what sends the action to the SDK; a rename text is set just before it.
    Notify(dialog->GetOkButton());
}

// Waits until the simulated SDK has delivered every pending event and the resulting UI work is
// done.
void MeetingPanels::WaitForEvents()
{
    PumpUntilSettled();
}

}  // namespace inmeetingtest
