// The meeting window's panels against the simulated SDK in customised-UI
// mode: participants and the recording-permission menu, chat, the More menu
// with recording and the participant actions, closed captions and their
// overlay, the far-end camera control, and every failure road of the SDK
// that reaches them.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "AppHarness.h"
#include "common/WindowSlot.h"
#include "login/InvitationUIMgr.h"
#include "meeting/CameraControlWindow.h"
#include "meeting/CloseCaptionUIMgr.h"
#include "meeting/ClosedCaptionDisplayUI.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/CustomizedUIRecordMgr.h"
#include "meeting/MoreFeaturesUIMgr.h"
#include "meeting/MoreMenuUIMgr.h"
#include "meeting/ParticipantUIMgr.h"
#include "meeting/SDKMeetingChatUIMgr.h"
#include "meeting/UtilWnd.h"
#include "resources/ResourceIds.h"
#include "sdk/SDKInitAuthWorkFlow.h"
#include "sdk/SDKInterfaceWrap.h"
#include "support/ModalScript.h"
#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/ShellOpenRecorder.h"
#include "support/SimCallLog.h"
#include "support/SimSettle.h"
#include "support/TestPaths.h"
#include "support/TestText.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using talvero::test::PumpFor;
using talvero::test::PumpUntil;
using talvero::test::PumpUntilSettled;
using talvero::test::WindowText;

namespace {

// Two participants called Bob and one called "Everyone": only the user id
// tells them apart.
const wchar_t kScenario[] = LR"({
  "appKey": "key", "appSecret": "secret",
  "meetings": [
    {"number": 111222333, "topic": "Panels", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true, "present": true, "videoOn": true},
                      {"name": "Bob", "present": true, "videoOn": true, "audioMuted": false},
                      {"name": "Bob", "present": true, "handRaised": true},
                      {"name": "Everyone", "present": true}]}
  ]
})";

// An application object whose toolbar requests (chat, participants, More menu, camera) go to the
// fixture's manager. The toolbar's clicks then reach the same manager as direct calls do.
class PanelApp : public FakeApp {
public:
    explicit PanelApp(UILanguage language = UILanguage_English) : FakeApp(language) {}
    void ToggleChatWindow() override
    {
        Forward([](CCustomizeInMeetingUIMgr& m) { m.ToggleChatWindow(); });
    }
    void ToggleParticipantsWindow() override
    {
        Forward([](CCustomizeInMeetingUIMgr& m) { m.ToggleParticipantsWindow(); });
    }
    void ShowMoreMenu(int x, int y) override
    {
        Forward([x, y](CCustomizeInMeetingUIMgr& m) { m.ShowMoreMenu(x, y); });
    }
    void ToggleCameraControlWindow() override
    {
        Forward([](CCustomizeInMeetingUIMgr& m) { m.ToggleCameraControlWindow(); });
    }
    // The flag is set in BeforeInit, before the SDK and the manager exist, so every panel is built
    // in Chinese from the start.
    UILanguage GetLanguageID() override { return chinese ? UILanguage_Chinese : FakeApp::GetLanguageID(); }
    // Not owned: it points into the fixture's unique_ptr, which SetUp sets and TearDown clears
    // before destroying the manager.
    CCustomizeInMeetingUIMgr* manager = nullptr;
    bool chinese = false;

private:
    // Before attach and after detach the manager is null, and requests are dropped instead of
    // reaching a missing or dying manager.
    void Forward(const std::function<void(CCustomizeInMeetingUIMgr&)>& request)
    {
        if (manager)
            request(*manager);
    }
};

std::vector<std::wstring> CallsStartingWith(const std::wstring& prefix)
{
    std::vector<std::wstring> found;
    for (const std::wstring& entry : talvero::test::SimCallLogEntries())
        if (entry.rfind(prefix, 0) == 0)
            found.push_back(entry);
    return found;
}

// Builds the notification a control would send and calls the receiver's handler directly. No
// message loop is involved, so the handler's work is done when this returns.
void Notify(DuiLib::INotifyUI& receiver, DuiLib::CControlUI* control, const wchar_t* type)
{
    DuiLib::UiNotification msg;
    msg.type = type;
    msg.sender = control;
    receiver.HandleNotification(msg);
}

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

// The file's own fixture: a customised-UI SDK, a manager made by the fixture itself, and hooks for
// subclasses to change the start.
class MeetingPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives the UI library this executable's module handle before any window is made.
        DuiLib::WindowUiManager::SetInstance(GetModuleHandleW(nullptr));
        SimReset();
        // The simulator's own error text is attached if the scenario does not load.
        ASSERT_EQ(SimLoadScenario(kScenario), 0u) << talvero::test::Utf8(SimScenarioError());
        // Subclasses act here, before the SDK is initialised: set the language, or make controller
        // getters fail for the whole test.
        BeforeInit();
        ASSERT_TRUE(InitCustomizedSdk());
        manager = std::make_unique<CCustomizeInMeetingUIMgr>();
        // Attached first; app.manager is set after, so requests forwarded from the toolbar find a
        // manager that already knows its app.
        manager->AttachApp(&app);
        app.manager = manager.get();
        MeetingJoinRequest request{};
        // A guest join without sign-in, which is why recording and host actions are refused until
        // BecomeHost.
        request.userType = USER_TYPE_WITHOUT_LOGIN;
        request.meetingNumber = 111222333;
        request.userName = L"Ann";
        ASSERT_EQ(sdk.GetMeetingService()->Join(request), 0u);
        // ASSERT because PumpUntil returns false on timeout; without the meeting and its user list
        // nothing below can run.
        ASSERT_TRUE(PumpUntil([&] { return manager->IsInMeeting() && manager->GetUserList(); }, 5000, "the meeting"));
        PumpUntil([&] { return manager->GetUserList()->GetCount() == 5; }, 5000, "five participants");
        recordingFolder = talvero::test::MakeTempDir(L"panels-recording");
        ISettingService* settings = sdk.GetSettingService();
        ASSERT_NE(settings, nullptr);
        // A return of 0 is success. The SDK's folder is the temporary one, so StartLocal calls and
        // saved files can be matched against it.
        ASSERT_EQ(settings->GetRecordingSettings()->SetRecordingFolder(recordingFolder.c_str()), 0u);
        // Cleared last, so each test's call checks see only its own calls.
        SimClearCallLog();
    }
    void TearDown() override
    {
        // Order matters: the app stops forwarding first, the manager and its windows go while the
        // SDK still exists, then the SDK is cleaned up and the simulator reset.
        app.manager = nullptr;
        manager.reset();
        sdk.Cleanup();
        SimReset();
    }

    virtual void BeforeInit() {}
    CInMeetingPanels& Panels() { return manager->GetPanels(); }
    // The store's user of that name, the n-th of them.
    unsigned int UserId(const wchar_t* name, int nth = 0)
    {
        CSDKUserList* store = manager->GetUserList();
        for (int i = 0; store && i < store->GetCount(); ++i) {
            IUserInfo* user = store->GetItem(static_cast<unsigned int>(i));
            if (user && std::wstring(user->GetUserName()) == name && nth-- == 0)
                return user->GetUserId();
        }
        ADD_FAILURE() << "no participant " << talvero::test::Utf8(name);
        return 0;
    }
    void BecomeHost()
    {
        ASSERT_EQ(SimInject(L"{\"event\":\"hostChanged\",\"self\":true}"), 0u);
        PumpUntil(
            [&] {
                // Asks for user 0, which this fixture reads as the own user. Also waits for the
                // simulator's queue to drain, then for the UI to settle, so host-only rows exist.
                IUserInfo* own = sdk.GetMeetingParticipantsController()->GetUserInfo(0);
                return own && own->IsHost() && SimPendingEvents() == 0;
            },
            5000, "the host role");
        PumpUntilSettled();
    }
    CToolbarBottom* Toolbar() { return manager->GetToolbarMgr().GetToolbar(); }
    // A click on a toolbar control found by name and handed to the toolbar's notification handler.
    // Asserting first keeps a missing toolbar or control from being dereferenced.
    void ClickToolbar(const wchar_t* name)
    {
        ASSERT_NE(Toolbar(), nullptr);
        DuiLib::CControlUI* button = Toolbar()->GetManager().FindControl(name);
        ASSERT_NE(button, nullptr) << talvero::test::Utf8(name);
        NotifyClick(*Toolbar(), button);
    }
    CMoreMenuUIMgr* OpenMoreMenu()
    {
        // Only shown when missing or hidden; showing an already open menu is avoided.
        if (!Panels().GetMoreMenu() || !IsWindowVisible(Panels().GetMoreMenu()->GetHWND()))
            manager->ShowMoreMenu(300, 700);
        return Panels().GetMoreMenu();
    }
    void ClickMenuRow(CMoreMenuUIMgr* menu, const wchar_t* row)
    {
        ASSERT_NE(menu, nullptr);
        DuiLib::CControlUI* control = menu->GetRow(row);
        ASSERT_NE(control, nullptr) << talvero::test::Utf8(row);
        Notify(*menu, control, L"itemclick");
    }
    CCloseCaptionUIMgr* OpenCaptionWindow()
    {
        CMoreMenuUIMgr* menu = OpenMoreMenu();
        ClickMenuRow(menu, L"CC");
        return menu->GetCaptionWindow();
    }
    CMoreFeaturesUIMgr* OpenMoreFeatures()
    {
        CMoreMenuUIMgr* menu = OpenMoreMenu();
        if (!menu->GetMoreFeatures() || !IsWindowVisible(menu->GetMoreFeatures()->GetHWND()))
            menu->ShowMoreFeatures();
        return menu->GetMoreFeatures();
    }
    void ClickFeature(const wchar_t* row)
    {
        CMoreFeaturesUIMgr* features = OpenMoreFeatures();
        ASSERT_NE(features, nullptr);
        DuiLib::CControlUI* control = nullptr;
        // By name, not text: Chinese runs keep the English names. A later duplicate overwrites an
        // earlier match.
        for (int i = 0; i < features->GetList()->GetCount(); ++i)
            if (features->GetList()->GetItemAt(i)->GetName() == row)
                control = features->GetList()->GetItemAt(i);
        ASSERT_NE(control, nullptr) << talvero::test::Utf8(row);
        Notify(*features, control, L"itemclick");
    }
    // The action dialog for the participant, OK pressed.
    void RunAction(const wchar_t* row, unsigned int userId, const wchar_t* newName = nullptr)
    {
        // Reuses or makes the menu's single action dialog. Its user is chosen by id, and OK sends
        // the action.
        ClickFeature(row);
        CUtilWnd* dialog = Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->SelectUser(userId));
        if (newName)
            dialog->GetRenameEdit()->SetText(newName);
        Notify(*dialog, dialog->GetOkButton(), L"click");
    }
    // "<no box>" keeps comparisons against an empty watcher readable.
    std::wstring LastBoxText() const { return boxes.Count() ? boxes.Boxes().back().text : L"<no box>"; }
    void WaitForEvents() { PumpUntilSettled(); }

    SDKInterfaceWrap& sdk = SDKInterfaceWrap::GetInst();
    // Records every message box the program shows (text, caption, buttons); QueueAnswers sets the
    // answers to later boxes.
    talvero::test::MessageBoxWatcher boxes{IDOK};
    PanelApp app;
    // Owned here, so TearDown decides when its windows go relative to the SDK cleanup.
    std::unique_ptr<CCustomizeInMeetingUIMgr> manager;
    // The SDK's recording folder for this test; caption history and local recordings are matched
    // against it.
    std::wstring recordingFolder;
};

// ---- participants -----------------------------------------------------------------

TEST_F(MeetingPanels, ParticipantPanelListsEveryoneWithMarksAndFollowsTheMeeting)
{
    // The toolbar click, not a direct call, so the button's relabelling is checked too.
    ClickToolbar(L"btn_participant");
    CParticipantUIMgr* panel = Panels().GetParticipantWindow();
    ASSERT_NE(panel, nullptr);
    HWND window = panel->GetHWND();
    EXPECT_TRUE(IsWindowVisible(window));
    // A child of the meeting window, not a popup of its own.
    EXPECT_EQ(talvero::test::WindowStyle(window) & WS_CHILD, WS_CHILD);
    EXPECT_EQ(GetParent(window), manager->GetOwnerWindow());
    EXPECT_EQ(WindowText(window), L"  Pariticipants (5)");
    RECT placed = talvero::test::WindowRect(window);
    // Converts the screen rectangle into the meeting window's client coordinates: the panel sits
    // at its top-left corner, 240 wide and at most 720 tall.
    MapWindowPoints(nullptr, manager->GetOwnerWindow(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right - placed.left, 240);
    EXPECT_LE(placed.bottom - placed.top, 720);
    EXPECT_EQ(Toolbar()->GetManager().FindControl(L"btn_participant")->GetText(), L"Hide Participant");

    DuiLib::CListUI* list = panel->GetList();
    ASSERT_EQ(list->GetCount(), 5);
    // Rows are cast to the participant item type so their user id can be read.
    auto row = [&](int i) { return DuiLib::ControlAs<CPUserItemEx>(list->GetItemAt(i)); };
    auto shown = [&](int i, const wchar_t* name) {
        // The search stays inside one row, so same-named controls in other rows do not match.
        DuiLib::CControlUI* c = DuiLib::WindowUiManager::FindSubControlByName(row(i), name);
        return c && c->IsVisible();
    };
    auto text = [&](int i, const wchar_t* name) {
        DuiLib::CControlUI* c = DuiLib::WindowUiManager::FindSubControlByName(row(i), name);
        return c ? c->GetText() : L"<missing>";
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(shown(i, L"panel_userInfo")) << i;
        // Each row shows only its user-info half.
        EXPECT_FALSE(shown(i, L"video_options")) << "the meeting half stays hidden, row " << i;
    }
    std::vector<std::wstring> names;
    for (int i = 0; i < 5; ++i)
        names.push_back(text(i, L"lb_userName"));
    // The own user comes first, then the scenario's order, both namesakes included.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Ann", L"Mia", L"Bob", L"Bob", L"Everyone"}));
    EXPECT_TRUE(shown(1, L"lb_userNameHostInfo")) << "Mia is the host";
    EXPECT_EQ(text(1, L"lb_userNameHostInfo"), L"(Host)");
    EXPECT_FALSE(shown(2, L"lb_userNameHostInfo"));
    // Row 3 is the second namesake, the one whose hand is raised in the scenario.
    EXPECT_TRUE(shown(3, L"lb_raiseHand")) << "the second Bob's hand";
    EXPECT_FALSE(shown(2, L"lb_raiseHand"));
    talvero::test::SaveWindowScreenshot(manager->GetOwnerWindow(), L"panels-participants.png");

    // A join adds one row at the end, a leave takes exactly the leaver's row.
    ASSERT_EQ(SimInject(L"{\"event\":\"participantJoin\",\"name\":\"Zoe\"}"), 0u);
    // The joiner is appended as row 5 and the title count follows.
    PumpUntil([&] { return list->GetCount() == 6; }, 5000, "Zoe's row");
    EXPECT_EQ(text(5, L"lb_userName"), L"Zoe");
    EXPECT_EQ(WindowText(window), L"  Pariticipants (6)");
    const unsigned int firstBob = UserId(L"Bob");
    // Removed by user id, not name, so exactly the first namesake leaves.
    ASSERT_EQ(SimInject((L"{\"event\":\"participantLeave\",\"userId\":" + std::to_wstring(firstBob) + L"}").c_str()),
              0u);
    PumpUntil([&] { return list->GetCount() == 5; }, 5000, "the first Bob's row gone");
    // UserId("Bob") now finds the survivor: row 2 holds the second namesake, and the joiner moved
    // up to index 4.
    EXPECT_EQ(row(2)->GetUserId(), UserId(L"Bob")) << "the second Bob stays";
    EXPECT_EQ(text(4, L"lb_userName"), L"Zoe");

    // A rename and a mute follow.
    ASSERT_EQ(SimInject(L"{\"event\":\"renamed\",\"name\":\"Zoe\",\"newName\":\"Zoey\"}"), 0u);
    PumpUntil([&] { return text(4, L"lb_userName") == L"Zoey"; }, 5000, "the new name");
    ASSERT_EQ(SimInject(L"{\"event\":\"participantAudio\",\"name\":\"Mia\",\"muted\":true}"), 0u);
    WaitForEvents();
    DuiLib::CControlUI* audio = DuiLib::WindowUiManager::FindSubControlByName(row(1), L"lb_audioStatus");
    ASSERT_NE(audio, nullptr);
    // The icon is compared only as different from the muted one, not against a fixed image name.
    const std::wstring mutedImage = audio->GetBkImage();
    ASSERT_EQ(SimInject(L"{\"event\":\"participantAudio\",\"name\":\"Mia\",\"muted\":false}"), 0u);
    WaitForEvents();
    EXPECT_NE(DuiLib::WindowUiManager::FindSubControlByName(row(1), L"lb_audioStatus")->GetBkImage(), mutedImage);

    ClickToolbar(L"btn_participant");
    // A second click hides the panel and relabels the button back.
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(Toolbar()->GetManager().FindControl(L"btn_participant")->GetText(), L"Show Participant");
}

TEST(ParticipantTitle, OneParticipantIsSingularAndMoreAreCounted)
{
    // Counts 0 and 1 both give the singular title; 2 and more add the count in brackets.
    EXPECT_EQ(CParticipantUIMgr::TitleFor(0), L"  Pariticipant");
    EXPECT_EQ(CParticipantUIMgr::TitleFor(1), L"  Pariticipant");
    EXPECT_EQ(CParticipantUIMgr::TitleFor(3), L"  Pariticipants (3)");
}

// Whatever the change, and whoever it is about, the panel stays scrolled
// where the user put it.
TEST_F(MeetingPanels, TheParticipantPanelKeepsItsScrollPositionWhenRowsChange)
{
    // Twenty joins give 25 rows, enough to scroll.
    for (int i = 0; i < 20; ++i) {
        const std::wstring join = L"{\"event\":\"participantJoin\",\"name\":\"Guest " + std::to_wstring(i) + L"\"}";
        ASSERT_EQ(SimInject(join.c_str()), 0u);
    }
    WaitForEvents();
    ClickToolbar(L"btn_participant");
    CParticipantUIMgr* panel = Panels().GetParticipantWindow();
    ASSERT_NE(panel, nullptr);
    DuiLib::CListUI* list = panel->GetList();
    ASSERT_EQ(list->GetCount(), 25);
    // Layout is forced so the scroll range exists before the position is set.
    panel->GetManager().UpdateLayout();
    // A range above 300 means that position 300 can really be reached.
    ASSERT_GT(list->GetScrollRange().cy, 300);

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a rename", [] { SimInject(LR"({"event":"renamed","name":"Guest 3","newName":"Guest Three"})"); }},
        {"a join", [] { SimInject(LR"({"event":"participantJoin","name":"Zoe"})"); }},
        {"a leave", [] { SimInject(LR"({"event":"participantLeave","name":"Zoe"})"); }},
        {"a microphone muted", [] { SimInject(LR"({"event":"participantAudio","name":"Guest 5","muted":true})"); }},
        {"a hand raised", [] { SimInject(LR"({"event":"handRaised","name":"Guest 7","raised":true})"); }},
        {"the panel hidden and shown again",
         [&] {
             ClickToolbar(L"btn_participant");
             ClickToolbar(L"btn_participant");
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Reset before every change, so each is judged from the same position.
        list->SetScrollPos(SIZE{0, 300});
        ASSERT_EQ(list->GetScrollPos().cy, 300);
        c.change();
        WaitForEvents();
        // Layout again, so a rebuild of rows would have shown in the position before it is read.
        panel->GetManager().UpdateLayout();
        EXPECT_EQ(list->GetScrollPos().cy, 300);
    }
    // The join and the leave cancel out: 25 rows.
    EXPECT_EQ(list->GetCount(), 25);
}

TEST_F(MeetingPanels, RightClickOnAParticipantGrantsAndRevokesLocalRecordingForTheRowUnderTheCursor)
{
    // Granting recording is a host right; without it the refusal test below applies.
    BecomeHost();
    ClickToolbar(L"btn_participant");
    CParticipantUIMgr* panel = Panels().GetParticipantWindow();
    ASSERT_NE(panel, nullptr);
    DuiLib::CListUI* list = panel->GetList();
    PumpUntil([&] { return list->GetCount() == 5; }, 3000, "the rows");
    // The second namesake, at list index 3 (own user, host, first namesake, second namesake).
    const unsigned int bob = UserId(L"Bob", 1);
    // The list's selection is on another row than the one right-clicked.
    list->SelectItem(1, false, false);
    // The centre of a row's rectangle, so the click falls clearly on that row.
    auto middleOf = [&](int index) {
        const RECT r = list->GetItemAt(index)->GetPos();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    // The popup menu runs its own modal loop. The script waits for a window of the system menu
    // class, reads the item text, ends the menu, and posts the permission command, which runs once
    // the loop is over.
    auto choose = [&](std::wstring& itemText) {
        talvero::test::ModalScript script;
        script.Then(
            "the pop-up menu", [] { return FindWindowW(L"#32768", nullptr) != nullptr; },
            [&] {
                itemText = panel->GetPermissionMenu()->ItemText();
                EndMenu();
                PostMessageW(panel->GetHWND(), WM_COMMAND, MAKEWPARAM(IDM_RECORD_PERMISSION, 0), 0);
            });
        panel->OpenPermissionMenuAt(middleOf(3));
        // Pumps until the script has acted, then until the SDK's answers are delivered.
        PumpUntil([&] { return script.Done(); }, 5000, "the menu's script");
        PumpUntilSettled();
    };
    std::wstring item;
    choose(item);
    // The first choice grants, so the item offers enabling; after the grant the same item offers
    // disabling.
    EXPECT_EQ(item, L"Enable Record");
    EXPECT_EQ(panel->GetPermissionMenu()->GetUserId(), bob) << "the row under the cursor, not the selected one";
    EXPECT_EQ(CallsStartingWith(L"GrantLocalRecording(userId=" + std::to_wstring(bob) + L")").size(), 1u);
    choose(item);
    EXPECT_EQ(item, L"Disable Record");
    EXPECT_EQ(CallsStartingWith(L"RevokeLocalRecording(userId=" + std::to_wstring(bob) + L")").size(), 1u);

    // The host's row offers nothing.
    SimClearCallLog();
    panel->OpenPermissionMenuAt(middleOf(0));
    // On the host's row the menu never asks whether recording may start, so nothing is offered.
    EXPECT_TRUE(CallsStartingWith(L"MayStartRecording").empty());
}

TEST_F(MeetingPanels, WithoutTheRightToChangePermissionsTheUserIsToldAndNothingChanges)
{
    ClickToolbar(L"btn_participant");
    CParticipantUIMgr* panel = Panels().GetParticipantWindow();
    ASSERT_NE(panel, nullptr);
    // The command without any earlier right-click returns 0 and makes no menu.
    ASSERT_EQ(SendMessageW(panel->GetHWND(), WM_COMMAND, MAKEWPARAM(IDM_RECORD_PERMISSION, 0), 0), 0);
    EXPECT_TRUE(panel->GetPermissionMenu() == nullptr) << "no menu before a right-click";
    // A menu made directly for a user, so the refusal path runs without the host role.
    CRecordPermissionMenu menu;
    menu.PrepareForUser(UserId(L"Bob"));
    boxes.Clear();
    // The menu's own id is handled (true) even when refused; any other id is not its own (false).
    EXPECT_TRUE(menu.HandleCommand(IDM_RECORD_PERMISSION));
    EXPECT_EQ(LastBoxText(), L"you have no right to change others recording permission");
    EXPECT_TRUE(CallsStartingWith(L"GrantLocalRecording").empty());
    EXPECT_FALSE(menu.HandleCommand(IDM_RECORD_PERMISSION + 1));
}

// ---- chat ---------------------------------------------------------------------------

TEST_F(MeetingPanels, ChatGoesToEveryoneOrToTheChosenOneOfTwoNamesakes)
{
    // The chat window opens from the toolbar like a user would open it.
    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(IsWindowVisible(chat->GetHWND()));
    EXPECT_EQ(WindowText(chat->GetHWND()), L"Windows app using doro win sdk");
    EXPECT_EQ(talvero::test::ClientRect(chat->GetHWND()).right, 380);
    // The first entry means everyone. The participant named "Everyone" is a separate entry, and
    // the own user is not listed.
    EXPECT_EQ(RowTexts(chat->GetRecipients()),
              (std::vector<std::wstring>{L"Everyone", L"Mia", L"Bob", L"Bob", L"Everyone"}));

    chat->GetInput()->SetText(L"hello all");
    // "return" from the input sends. receiverId 0 is the everyone entry, and the input is cleared.
    Notify(*chat, chat->GetInput(), L"return");
    EXPECT_EQ(CallsStartingWith(L"PostChat(receiverId=0, text=hello all)").size(), 1u);
    EXPECT_EQ(chat->GetInput()->GetText(), L"");

    const unsigned int secondBob = UserId(L"Bob", 1);
    // Chosen by user id, so the second namesake gets the message and the first does not.
    ASSERT_TRUE(chat->SelectRecipient(secondBob));
    chat->GetInput()->SetText(L"just you");
    Notify(*chat, chat->GetInput(), L"return");
    EXPECT_EQ(CallsStartingWith(L"PostChat(receiverId=" + std::to_wstring(secondBob) + L", text=just you)").size(), 1u);

    const unsigned int namedEveryone = UserId(L"Everyone");
    ASSERT_TRUE(chat->SelectRecipient(namedEveryone));
    chat->GetInput()->SetText(L"to the one called Everyone");
    Notify(*chat, chat->GetInput(), L"return");
    // The participant called "Everyone" gets its own id, not 0.
    EXPECT_EQ(CallsStartingWith(L"PostChat(receiverId=" + std::to_wstring(namedEveryone)).size(), 1u);
    WaitForEvents();
    // Own messages appear once: the copies the service echoes back are not added again.
    EXPECT_EQ(chat->GetHistory()->GetText(), L"From Me send to Everyone:\nhello all\n"
                                             L"From Me send to Bob:\njust you\n"
                                             L"From Me send to Everyone:\nto the one called Everyone\n")
        << "the service's copies of the own messages are not shown again";
    talvero::test::SaveWindowScreenshot(chat->GetHWND(), L"panels-chat.png");

    // Closing hides it and relabels the toolbar.
    SendMessageW(chat->GetHWND(), WM_CLOSE, 0, 0);
    // WM_CLOSE hides the chat but keeps the window, and the toolbar shows "Show Chat" again.
    EXPECT_TRUE(IsWindow(chat->GetHWND()));
    EXPECT_FALSE(IsWindowVisible(chat->GetHWND()));
    EXPECT_EQ(Toolbar()->GetManager().FindControl(L"btn_chat")->GetText(), L"Show Chat");
}

TEST_F(MeetingPanels, ReceivedChatShowsInEachOfItsFourFormsAndFromStrangersByTheirOwnName)
{
    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_NE(chat, nullptr);
    // Four kinds from a known sender, then two from a sender outside the list, who is shown by the
    // name the message carries.
    for (const wchar_t* event :
         {L"{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"one\",\"kind\":\"everyone\"}",
          L"{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"two\",\"kind\":\"secondary\"}",
          L"{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"three\",\"kind\":\"private\"}",
          L"{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"four\",\"kind\":\"self\"}",
          L"{\"event\":\"chatMessage\",\"fromUnknown\":\"Zed\",\"text\":\"five\",\"kind\":\"everyone\"}",
          L"{\"event\":\"chatMessage\",\"fromUnknown\":\"Zed\",\"text\":\"six\",\"kind\":\"private\"}"})
        ASSERT_EQ(SimInject(event), 0u) << talvero::test::Utf8(event);
    WaitForEvents();
    // "secondary" reads like "everyone", "private" adds "(Privately)", and "self" shows the text
    // with no header.
    EXPECT_EQ(chat->GetHistory()->GetText(), L"From Mia send to Everyone :\none\n"
                                             L"From Mia send to Everyone :\ntwo\n"
                                             L"From Mia send to Me :(Privately)\nthree\n"
                                             L"four\n"
                                             L"From Zed send to Everyone :\nfive\n"
                                             L"From Zed send to Me :(Privately)\nsix\n");
}

TEST_F(MeetingPanels, ANameWithARightToLeftOverrideTurnsNothingOfTheChatHeadersAroundIt)
{
    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_NE(chat, nullptr);
    // Set in as it stood, the override showed "From  : enoyrevE ot dnes".
    const std::wstring name = L"\u202Eevil";
    // The name as the header must hold it: inside a first-strong isolate, with a
    // pop-directional-formatting that ends the override before the isolate closes. The text after
    // the name then keeps its own direction.
    const std::wstring shown = L"\u2068\u202Eevil\u202C\u2069";
    ASSERT_EQ(SimInject((L"{\"event\":\"participantJoin\",\"name\":\"" + name + L"\"}").c_str()), 0u);
    for (const std::wstring kind : {L"everyone", L"secondary", L"private"}) {
        const std::wstring event = L"{\"event\":\"chatMessage\",\"from\":\"" + name + L"\",\"text\":\"" + kind +
                                   L"\",\"kind\":\"" + kind + L"\"}";
        ASSERT_EQ(SimInject(event.c_str()), 0u);
    }
    WaitForEvents();
    // The sender is chosen by the user id of that exact name.
    ASSERT_TRUE(chat->SelectRecipient(UserId(name.c_str())));
    chat->GetInput()->SetText(L"back");
    Notify(*chat, chat->GetInput(), L"return");
    EXPECT_EQ(
        CallsStartingWith(L"PostChat(receiverId=" + std::to_wstring(UserId(name.c_str())) + L", text=back)").size(),
        1u);
    // Incoming and outgoing headers wrap the name the same way.
    EXPECT_EQ(chat->GetHistory()->GetText(), L"From " + shown + L" send to Everyone :\neveryone\n" + L"From " + shown +
                                                 L" send to Everyone :\nsecondary\n" + L"From " + shown +
                                                 L" send to Me :(Privately)\nprivate\n" + L"From Me send to " + shown +
                                                 L":\nback\n");
}

TEST_F(MeetingPanels, EmptyChatIsRefusedInTheRunsLanguageAndARefusedSendKeepsTheText)
{
    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_NE(chat, nullptr);
    boxes.Clear();
    // Sending an empty input shows exactly one box.
    Notify(*chat, chat->GetInput(), L"return");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Please input content !");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Talvero");

    // Only the next PostChat fails, with the code shown in the message.
    SimFailCall(L"PostChat", SDKERR_SERVICE_FAILED, 1);
    chat->GetInput()->SetText(L"lost?");
    Notify(*chat, chat->GetInput(), L"return");
    EXPECT_EQ(LastBoxText(), L"The message was not sent (error 5).");
    // The refused text stays in the input for another try, and the history gets nothing.
    EXPECT_EQ(chat->GetInput()->GetText(), L"lost?");
    EXPECT_EQ(chat->GetHistory()->GetText(), L"");
}

TEST_F(MeetingPanels, ChatRecipientsFollowJoinsAndLeavesAndGoBackToEveryone)
{
    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    // The recipient about to leave is selected first.
    ASSERT_TRUE(chat->SelectRecipient(UserId(L"Mia")));
    ASSERT_EQ(SimInject(L"{\"event\":\"participantLeave\",\"name\":\"Mia\"}"), 0u);
    PumpUntil([&] { return chat->GetRecipients()->GetCount() == 4; }, 5000, "Mia gone from the recipients");
    // When the selected recipient leaves, the selection goes back to index 0, the everyone entry.
    EXPECT_EQ(chat->GetRecipients()->GetCurSel(), 0);
    ASSERT_EQ(SimInject(L"{\"event\":\"participantJoin\",\"name\":\"Zoe\"}"), 0u);
    PumpUntil([&] { return chat->GetRecipients()->GetCount() == 5; }, 5000, "Zoe among the recipients");
}

// ---- More menu ------------------------------------------------------------------------

TEST_F(MeetingPanels, MoreButtonShowsHidesAndShowsTheMenuAboveThePoint)
{
    ClickToolbar(L"btn_more");
    CMoreMenuUIMgr* menu = Panels().GetMoreMenu();
    ASSERT_NE(menu, nullptr);
    HWND window = menu->GetHWND();
    EXPECT_TRUE(IsWindowVisible(window));
    // The rows' names, which stay the same in every language.
    EXPECT_EQ(RowNames(menu->GetList()),
              (std::vector<std::wstring>{L"Local Record", L"Cloud Record", L"Stop Record", L"Stop Cloud Record",
                                         L"Invite", L"CC", L"Camera Control", L"More Features"}));
    EXPECT_EQ(talvero::test::WindowSize(window).cx, 122);
    EXPECT_EQ(talvero::test::WindowSize(window).cy, 218);
    const RECT toolbar = talvero::test::WindowRect(Toolbar()->GetHWND());
    // The menu's bottom edge meets the toolbar's top edge: it opens upward from its point.
    EXPECT_EQ(talvero::test::WindowRect(window).bottom, toolbar.top);
    // With nothing recording, both stop rows are disabled.
    EXPECT_FALSE(menu->GetRow(L"Stop Record")->IsEnabled());
    EXPECT_FALSE(menu->GetRow(L"Stop Cloud Record")->IsEnabled());
    talvero::test::SaveScreenScreenshot(L"panels-more-menu.png");
    ClickToolbar(L"btn_more");
    EXPECT_FALSE(IsWindowVisible(window));
    manager->ShowMoreMenu(500, 600);
    EXPECT_TRUE(IsWindowVisible(window));
    // ShowMoreMenu(x, y) puts the left edge at x and the bottom edge at y.
    EXPECT_EQ(talvero::test::WindowRect(window).left, 500);
    EXPECT_EQ(talvero::test::WindowRect(window).bottom, 600);
    // Hiding and showing keep the one menu object.
    EXPECT_EQ(Panels().GetMoreMenu(), menu) << "never made again";

    // The invitation opens once and is refreshed and shown again after that.
    ClickMenuRow(menu, L"Invite");
    CInvitationUIMgr* invitation = menu->GetInvitationWindow();
    ASSERT_NE(invitation, nullptr);
    EXPECT_TRUE(IsWindowVisible(invitation->GetHWND()));
    EXPECT_EQ(WindowText(invitation->GetHWND()), L"Invite");
    // The invitation is owned by the menu window, not by the meeting window.
    EXPECT_EQ(GetWindow(invitation->GetHWND(), GW_OWNER), window);
    // Choosing a row closes the menu.
    EXPECT_FALSE(IsWindowVisible(window)) << "the menu closes after the row";
    ShowWindow(invitation->GetHWND(), SW_HIDE);
    manager->ShowMoreMenu(500, 600);
    ClickMenuRow(menu, L"Invite");
    // A hidden invitation is shown again, not made anew.
    EXPECT_EQ(menu->GetInvitationWindow(), invitation);
    EXPECT_TRUE(IsWindowVisible(invitation->GetHWND()));
}

TEST_F(MeetingPanels, AWindowOfTheMoreMenuThatCannotBeMadeIsTold)
{
    BecomeHost();
    // For each menu window: the row that opens it, the title whose creation is refused, and how to
    // tell it was made.
    const struct {
        const wchar_t* row;
        const wchar_t* title;
        std::function<bool(CMoreMenuUIMgr&)> made;
    } windows[] = {
        {L"Invite", L"Invite", [](CMoreMenuUIMgr& m) { return m.GetInvitationWindow() != nullptr; }},
        {L"CC", L"Close Caption - in play", [](CMoreMenuUIMgr& m) { return m.GetCaptionWindow() != nullptr; }},
        {L"More Features", L"More Features", [](CMoreMenuUIMgr& m) { return m.GetMoreFeatures() != nullptr; }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(talvero::test::Utf8(window.row));
        CMoreMenuUIMgr* menu = OpenMoreMenu();
        boxes.Clear();
        {
            // While this object lives, the window with that title cannot be made. The inner block
            // ends the refusal before the retry.
            WindowRefusal refusal(window.title);
            ClickMenuRow(menu, window.row);
        }
        // A refused window leaves no object behind, so the next click tries again instead of
        // reusing a dead one.
        EXPECT_FALSE(window.made(*menu));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"The window could not be opened.");
        // The next click makes it.
        ClickMenuRow(OpenMoreMenu(), window.row);
        EXPECT_TRUE(window.made(*menu));
    }
}

TEST_F(MeetingPanels, LocalRecordingRowsFollowOnlyWhatTheSdkDid)
{
    BecomeHost();
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    boxes.Clear();
    // As host, the start is not refused, so one StartLocal goes to the SDK.
    ClickMenuRow(menu, L"Local Record");
    EXPECT_EQ(CallsStartingWith(L"StartLocal(").size(), 1u);
    EXPECT_FALSE(IsWindowVisible(menu->GetHWND()));
    // The rows change on the call's success, before the status box arrives: only Stop Record stays
    // enabled.
    EXPECT_FALSE(menu->GetRow(L"Local Record")->IsEnabled());
    EXPECT_FALSE(menu->GetRow(L"Cloud Record")->IsEnabled());
    EXPECT_TRUE(menu->GetRow(L"Stop Record")->IsEnabled());
    // The status box comes with a later SDK event, so it is waited for.
    PumpUntil([&] { return boxes.Count() >= 1; }, 5000, "the recording's status box");
    EXPECT_EQ(boxes.Boxes()[0].text, L"recording start");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");

    // A refused stop changes no row and is told.
    OpenMoreMenu();
    // Only this one stop is refused; the second click goes through.
    SimFailCall(L"StopLocal", SDKERR_SERVICE_FAILED, 1);
    ClickMenuRow(menu, L"Stop Record");
    EXPECT_EQ(LastBoxText(), L"Local recording did not stop.");
    EXPECT_TRUE(menu->GetRow(L"Stop Record")->IsEnabled());
    // After a refusal the menu stays open, and its rows are unchanged.
    EXPECT_TRUE(IsWindowVisible(menu->GetHWND())) << "open for another try";
    boxes.Clear();
    ClickMenuRow(menu, L"Stop Record");
    EXPECT_TRUE(menu->GetRow(L"Local Record")->IsEnabled());
    EXPECT_FALSE(menu->GetRow(L"Stop Record")->IsEnabled());
    // A successful stop brings two boxes: the stop, then the conversion result, whose text carries
    // the output path after the prefix.
    PumpUntil([&] { return boxes.Count() >= 2; }, 5000, "the stop and the conversion");
    EXPECT_EQ(boxes.Boxes()[0].text, L"recording stop");
    EXPECT_EQ(boxes.Boxes()[1].text.rfind(L"convert to mp4 success->", 0), 0u)
        << talvero::test::Utf8(boxes.Boxes()[1].text);
}

// The recording goes into the SDK's folder, and into the per-user folder when
// the SDK has none to give.
TEST_F(MeetingPanels, LocalRecordingGoesIntoTheSDKsFolderOrElseThePerUserFolder)
{
    BecomeHost();
    // withheld names a call that fails for the whole click (-1) and is restored with 0 right
    // after. folder is where StartLocal must point.
    const struct {
        const char* what;
        const wchar_t* withheld;  // null: nothing
        std::wstring folder;
    } cases[] = {
        {"the SDK's folder", nullptr, recordingFolder},
        {"no recording settings", L"GetRecordingSettings", PrepareLocalRecordingFolder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WaitForEvents();
        boxes.Clear();
        SimClearCallLog();
        if (c.withheld)
            SimFailCall(c.withheld, SDKERR_SERVICE_FAILED, -1);
        ClickMenuRow(OpenMoreMenu(), L"Local Record");
        if (c.withheld)
            SimFailCall(c.withheld, SDKERR_SERVICE_FAILED, 0);
        const std::vector<std::wstring> started = CallsStartingWith(L"StartLocal(");
        ASSERT_EQ(started.size(), 1u);
        // The folder is the last argument logged by StartLocal.
        EXPECT_TRUE(started[0].ends_with(L", folder=" + c.folder + L")")) << talvero::test::Utf8(started[0]);
        EXPECT_TRUE(OpenMoreMenu()->GetRow(L"Stop Record")->IsEnabled());
        for (const auto& box : boxes.Boxes())
            EXPECT_NE(box.text, L"Local recording did not start.");
        ClickMenuRow(OpenMoreMenu(), L"Stop Record");
        // Stopped and waited for, so the next case starts with Local Record enabled.
        PumpUntil([&] { return OpenMoreMenu()->GetRow(L"Local Record")->IsEnabled(); }, 5000, "the recording stopped");
    }
}

// A recording that starts or ends without the menu (the disk is full, the
// host stops it) sets the rows as its status events tell.
TEST_F(MeetingPanels, RecordingRowsFollowTheStatusEventsOfEitherRecording)
{
    BecomeHost();
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    ClickMenuRow(menu, L"Local Record");
    WaitForEvents();
    // The four rows' enabled states as digits in a fixed order. For example, "0010" after a start
    // means only Stop Record is enabled.
    auto rows = [&] {
        std::wstring enabled;
        for (const wchar_t* row : {L"Local Record", L"Cloud Record", L"Stop Record", L"Stop Cloud Record"})
            enabled += menu->GetRow(row)->IsEnabled() ? L'1' : L'0';
        return enabled;
    };
    ASSERT_EQ(rows(), L"0010");
    const struct {
        const wchar_t* event;
        const wchar_t* rows;  // Local, Cloud, Stop, Stop Cloud enabled
    } steps[] = {
        {L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":1}", L"1100"},
        {L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":0}", L"0001"},
        {L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":3}", L"0001"},
        {L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":1}", L"1100"},
        {L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":0}", L"0010"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(talvero::test::Utf8(step.event));
        ASSERT_EQ(SimInject(step.event), 0u);
        WaitForEvents();
        EXPECT_EQ(rows(), step.rows);
    }
}

TEST_F(MeetingPanels, CloudRecordingRefusedForAGuestAndAFailedStartChangesNoRow)
{
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    boxes.Clear();
    // A guest is refused cloud recording with a box of its own caption, and the menu stays open.
    ClickMenuRow(menu, L"Cloud Record");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"you can not start could recording");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"winsdk demo");
    EXPECT_TRUE(IsWindowVisible(menu->GetHWND()));
    ClickMenuRow(menu, L"Local Record");
    EXPECT_EQ(LastBoxText(), L"you can not start local recording, please apply to the host");
    EXPECT_TRUE(menu->GetRow(L"Local Record")->IsEnabled());
    // Local recording is refused before the SDK is asked to start, so StartLocal never appears.
    EXPECT_TRUE(CallsStartingWith(L"StartLocal(").empty());
}

TEST_F(MeetingPanels, MoreFeaturesFollowTheOwnRole)
{
    CMoreFeaturesUIMgr* features = OpenMoreFeatures();
    ASSERT_NE(features, nullptr);
    // A guest gets three rows.
    EXPECT_EQ(RowNames(features->GetList()), (std::vector<std::wstring>{L"Make Host", L"Reclaim Host", L"Raise Hand"}));
    EXPECT_EQ(talvero::test::WindowSize(features->GetHWND()).cy, 68);
    EXPECT_EQ(talvero::test::WindowSize(features->GetHWND()).cx, 160);
    const RECT before = talvero::test::WindowRect(features->GetHWND());
    BecomeHost();
    EXPECT_EQ(features->GetList()->GetCount(), 16);
    // As host there are 16 rows at 22 pixels each plus 2: 16×22+2 = 354 pixels tall.
    EXPECT_EQ(talvero::test::WindowSize(features->GetHWND()).cy, 16 * 22 + 2);
    // The popup grows upward: its bottom edge stays where it was.
    EXPECT_EQ(talvero::test::WindowRect(features->GetHWND()).bottom, before.bottom) << "the anchor stays";
    talvero::test::SaveScreenScreenshot(L"panels-more-features.png");
}

// Every host change relabels the leave button, and a click sends what the
// label says: ending the meeting for everyone only under "End Meeting".
TEST_F(MeetingPanels, TheLeaveButtonFollowsEveryHostChangeAndDoesWhatItSays)
{
    const struct {
        const char* what;
        std::function<void()> change;
        const wchar_t* label;
        const wchar_t* sent;
    } steps[] = {
        {"a participant", [] {}, L"Leave Meeting", L"Leave(command=0)"},
        {"made host", [&] { BecomeHost(); }, L"End Meeting", L"Leave(command=1)"},
        {"handed the role on", [&] { RunAction(L"Make Host", UserId(L"Mia")); }, L"Leave Meeting", L"Leave(command=0)"},
        {"reclaimed it", [&] { RunAction(L"Reclaim Host", UserId(L"Mia")); }, L"End Meeting", L"Leave(command=1)"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        WaitForEvents();
        EXPECT_EQ(Toolbar()->GetManager().FindControl(L"btn_leavemeeting")->GetText(), step.label);
        // Refused, so that the meeting goes on to the next step.
        SimClearCallLog();
        // The Leave call fails once, so the meeting goes on for the next step.
        SimFailCall(L"Leave", SDKERR_SERVICE_FAILED, 1);
        ClickToolbar(L"btn_leavemeeting");
        // Exactly one Leave call, carrying the command its label promised.
        EXPECT_EQ(CallsStartingWith(L"Leave("), (std::vector<std::wstring>{step.sent}));
    }
    EXPECT_TRUE(manager->IsInMeeting());
}

TEST_F(MeetingPanels, HostActionsReachTheChosenParticipantAndSuccessShowsNothing)
{
    BecomeHost();
    boxes.Clear();
    ClickFeature(L"Mute All");
    // Mute All sends user id 0 and lets everyone unmute themselves.
    EXPECT_EQ(CallsStartingWith(L"MuteAudio(userId=0, allowUnmuteBySelf=true)").size(), 1u);
    ClickFeature(L"Unmute All");
    EXPECT_EQ(CallsStartingWith(L"UnMuteAudio(userId=0)").size(), 1u);
    ClickFeature(L"Mute On Entry");
    EXPECT_EQ(CallsStartingWith(L"SetMuteOnEntry(on=true)").size(), 1u);
    // Successful actions show no box; the last box's text is printed if one came.
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());

    const unsigned int secondBob = UserId(L"Bob", 1);
    RunAction(L"Expel User", secondBob);
    EXPECT_EQ(CallsStartingWith(L"ExpelUser(userId=" + std::to_wstring(secondBob) + L")").size(), 1u);
    CUtilWnd* dialog = Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog();
    // OK hides the dialog after a successful action.
    EXPECT_FALSE(IsWindowVisible(dialog->GetHWND()));
    WaitForEvents();
    // The expelled user is gone from the store once the SDK's event has arrived.
    EXPECT_EQ(manager->GetUserList()->GetUserById(secondBob), nullptr);

    // Rename: the dialog widens, an empty name is refused, then the name goes.
    const unsigned int bob = UserId(L"Bob");
    ClickFeature(L"Change User Name");
    EXPECT_EQ(dialog->GetActionType(), ParticipantAction_ChangeUserName);
    // The rename action widens the same dialog to 510 and shows its rename panel.
    EXPECT_EQ(talvero::test::ClientRect(dialog->GetHWND()).right, 510);
    EXPECT_TRUE(dialog->GetRenamePanel()->IsVisible());
    EXPECT_EQ(WindowText(dialog->GetHWND()), L"Change User Name");
    talvero::test::SaveWindowScreenshot(dialog->GetHWND(), L"panels-action-dialog.png");
    ASSERT_TRUE(dialog->SelectUser(bob));
    // OK with no name typed is refused before any SDK call.
    Notify(*dialog, dialog->GetOkButton(), L"click");
    EXPECT_EQ(LastBoxText(), L"Please input your name.");
    EXPECT_TRUE(CallsStartingWith(L"ChangeUserName").empty());
    RunAction(L"Change User Name", bob, L"Robert");
    EXPECT_EQ(CallsStartingWith(L"ChangeUserName(userId=" + std::to_wstring(bob) + L", userName=Robert").size(), 1u);
    ClickFeature(L"Mute Audio");
    // A non-rename action shrinks the dialog back to 260 and hides the rename panel.
    EXPECT_EQ(talvero::test::ClientRect(dialog->GetHWND()).right, 260);
    EXPECT_FALSE(dialog->GetRenamePanel()->IsVisible());

    // Handing the host role on rebuilds the popup for a participant.
    RunAction(L"Make Host", UserId(L"Mia"));
    WaitForEvents();
    // Handing the role on rebuilds the popup with the three participant rows.
    EXPECT_EQ(RowNames(Panels().GetMoreMenu()->GetMoreFeatures()->GetList()),
              (std::vector<std::wstring>{L"Make Host", L"Reclaim Host", L"Raise Hand"}));
    boxes.Clear();
    RunAction(L"Reclaim Host", UserId(L"Mia"));
    WaitForEvents();
    EXPECT_EQ(CallsStartingWith(L"ReclaimHost").size(), 1u);
    EXPECT_EQ(boxes.Count(), 0u) << "a successful reclaim shows nothing: " << talvero::test::Utf8(LastBoxText());
    // Reclaiming brings back the 16 host rows without any box.
    EXPECT_EQ(Panels().GetMoreMenu()->GetMoreFeatures()->GetList()->GetCount(), 16);
}

TEST_F(MeetingPanels, AParticipantRaisesTheHandAndCannotReclaimWhatItNeverHad)
{
    boxes.Clear();
    ClickFeature(L"Raise Hand");
    EXPECT_EQ(CallsStartingWith(L"RaiseHand").size(), 1u);
    EXPECT_EQ(boxes.Count(), 0u);
    WaitForEvents();
    // The raised hand reaches the own user's info after the event.
    EXPECT_TRUE(sdk.GetMeetingParticipantsController()->GetUserInfo(0)->IsHandRaised());
    // An earlier failure's account is no answer to this one.
    SimSetLastError(LAST_ERROR_SYSTEM, 5, L"an earlier failure");
    // A participant who never held the role is refused before the SDK is called.
    RunAction(L"Reclaim Host", UserId(L"Mia"));
    EXPECT_TRUE(CallsStartingWith(L"ReclaimHost").empty());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"You cannot reclaim the host role now.");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");
    // After the refusal the dialog is not left visible.
    EXPECT_FALSE(IsWindowVisible(Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog()->GetHWND()));
}

TEST_F(MeetingPanels, TheHostsVideoRequestAsksFirstAndVideoChangesAreToldOnce)
{
    BecomeHost();
    ClickFeature(L"Mute Audio");  // the dialog hears the video from now on
    WaitForEvents();
    boxes.Clear();
    // The next box is answered No.
    boxes.QueueAnswers({IDNO});
    ASSERT_EQ(SimInject(L"{\"event\":\"hostRequestsVideo\"}"), 0u);
    WaitForEvents();
    ASSERT_GE(boxes.Count(), 1u);
    // The request box has two buttons.
    EXPECT_EQ(boxes.Boxes()[0].buttons.size(), 2u);
    EXPECT_EQ(CallsStartingWith(L"VideoRequest.Decline").size(), 1u);
    EXPECT_TRUE(CallsStartingWith(L"VideoRequest.Accept").empty());
    boxes.Clear();
    boxes.QueueAnswers({IDYES});
    ASSERT_EQ(SimInject(L"{\"event\":\"hostRequestsVideo\"}"), 0u);
    WaitForEvents();
    EXPECT_EQ(CallsStartingWith(L"VideoRequest.Accept").size(), 1u);
    // The Decline from the first round is still the only one: each request gets exactly one
    // answer.
    EXPECT_EQ(CallsStartingWith(L"VideoRequest.Decline").size(), 1u) << "the first answer only";
    std::vector<std::wstring> texts;
    for (const auto& box : boxes.Boxes())
        texts.push_back(box.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Host request you start video and you accept."), texts.end());

    boxes.Clear();
    // The same video state twice: only the first is a change, so one box.
    ASSERT_EQ(SimInject(L"{\"event\":\"participantVideo\",\"name\":\"Mia\",\"videoOn\":false}"), 0u);
    ASSERT_EQ(SimInject(L"{\"event\":\"participantVideo\",\"name\":\"Mia\",\"videoOn\":false}"), 0u);
    WaitForEvents();
    EXPECT_EQ(boxes.Count(), 1u);
    // Box text format: "user id: " and the id, four spaces, "video status: " and the state name.
    EXPECT_EQ(LastBoxText(), L"user id: " + std::to_wstring(UserId(L"Mia")) + L"    video status: VIDEO_OFF");
}

// The meeting hears the host's request to start the own video, whether the
// participant action dialog was never opened, is open or was closed: the
// user is asked, Yes starts the video and No declines.
TEST_F(MeetingPanels, TheHostsVideoRequestIsAskedWhetherOrNotTheActionDialogIsOpen)
{
    const struct {
        const char* what;
        std::function<void()> dialog;
        int answer;
    } cases[] = {
        {"no dialog yet, declined", [] {}, IDNO},
        {"no dialog yet, accepted", [] {}, IDYES},
        {"the dialog open, accepted", [&] { ClickFeature(L"Make Host"); }, IDYES},
        {"the dialog closed again, accepted",
         [&] {
             CUtilWnd* dialog = Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog();
             ASSERT_NE(dialog, nullptr);
             SendMessageW(dialog->GetHWND(), WM_CLOSE, 0, 0);
             ASSERT_FALSE(IsWindowVisible(dialog->GetHWND()));
         },
         IDYES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The own video is stopped first, so a Yes can be seen turning it on.
        ASSERT_EQ(sdk.GetMeetingVideoController()->StopVideo(), 0u);
        c.dialog();
        WaitForEvents();
        boxes.Clear();
        SimClearCallLog();
        boxes.QueueAnswers({c.answer});
        ASSERT_EQ(SimInject(L"{\"event\":\"hostRequestsVideo\"}"), 0u);
        WaitForEvents();
        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"The host asks you to start your video. Start it now?");
        EXPECT_EQ(boxes.Boxes()[0].buttons.size(), 2u);
        const bool yes = c.answer == IDYES;
        EXPECT_EQ(CallsStartingWith(L"VideoRequest.Accept").size(), yes ? 1u : 0u);
        EXPECT_EQ(CallsStartingWith(L"VideoRequest.Decline").size(), yes ? 0u : 1u);
        // The own video is on exactly when Yes was answered.
        EXPECT_EQ(sdk.GetMeetingParticipantsController()->GetUserInfo(0)->IsVideoOn(), yes);
        std::vector<std::wstring> texts;
        for (const auto& box : boxes.Boxes())
            texts.push_back(box.text);
        // The acceptance notice comes only after Yes, and only once.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Host request you start video and you accept."), yes ? 1 : 0);
    }
}

// The recording controller's events as the recording manager shows them.
TEST_F(MeetingPanels, RecordingEventsShowTheirBoxesAndAnUnknownStatusNone)
{
    // Each event and the exact box texts it must produce; an empty list means no box.
    const struct {
        const wchar_t* event;
        std::vector<std::wstring> boxes;
    } cases[] = {
        {L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":2}", {L"recording diskfull"}},
        {L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":9}", {}},
        {L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":1}", {}},
        {L"{\"event\":\"recordingStatus\",\"which\":\"cloud\",\"status\":4}", {L"recording connecting"}},
        {L"{\"event\":\"conversionDone\",\"success\":false,\"result\":3,\"path\":\"x\"}", {L"iResult=3"}},
        {L"{\"event\":\"recordPermission\",\"granted\":true}", {L"you can record now."}},
        {L"{\"event\":\"recordPermission\",\"granted\":false}", {L"you can not record now."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(talvero::test::Utf8(c.event));
        boxes.Clear();
        ASSERT_EQ(SimInject(c.event), 0u);
        WaitForEvents();
        std::vector<std::wstring> texts;
        for (const auto& box : boxes.Boxes()) {
            texts.push_back(box.text);
            // Every recording box uses the same caption.
            EXPECT_EQ(box.caption, L"鹭汀·云会议");
        }
        EXPECT_EQ(texts, c.boxes);
    }
}

// The layout of a local recording: the first offered of the fixed order, at most five videos.
TEST_F(MeetingPanels, RecordingLayoutTakesTheFirstOfferedLayoutAndFiveVideosAtMost)
{
    // The layouts value 6 offers layouts 2 and 4; layout 4 comes first in the fixed order, so it
    // is chosen. Of seven sources only five are added.
    ASSERT_EQ(SimInject(L"{\"event\":\"recordingLayout\",\"layouts\":6,\"videoSources\":[1,2,3,4,5,6,7],"
                        L"\"mainVideoCandidates\":[9],\"share\":false,\"active\":true}"),
              0u);
    WaitForEvents();
    EXPECT_EQ(CallsStartingWith(L"RecordingLayout.SelectLayout(layout=4)").size(), 1u);
    EXPECT_TRUE(CallsStartingWith(L"RecordingLayout.SelectLayout(layout=2)").empty());
    EXPECT_EQ(CallsStartingWith(L"RecordingLayout.SetMainVideoSource(userId=9)").size(), 1u);
    EXPECT_EQ(CallsStartingWith(L"RecordingLayout.AddVideoSource").size(), 5u);
    EXPECT_EQ(CallsStartingWith(L"RecordingLayout.UseActiveSource").size(), 1u);
}

// A Chinese run: the panels' own rows and buttons in Chinese, the system's
// fixed texts as they are.
class MeetingPanelsInChinese : public MeetingPanels {
protected:
    // Runs before the SDK and the manager are made, so every panel starts in Chinese.
    void BeforeInit() override { app.chinese = true; }
};

TEST_F(MeetingPanelsInChinese, MenusAndDialogSpeakChinese)
{
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(RowTexts(menu->GetList())[0], L"本地录制");
    // The shown text is Chinese, the row name stays English, so the shared helpers find rows by
    // name in both runs.
    EXPECT_EQ(RowNames(menu->GetList())[0], L"Local Record");
    CMoreFeaturesUIMgr* features = OpenMoreFeatures();
    EXPECT_EQ(RowTexts(features->GetList()), (std::vector<std::wstring>{L"设为主持人", L"收回主持人", L"举手"}));
    ClickFeature(L"Make Host");
    CUtilWnd* dialog = features->GetActionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog->GetHWND()), L"设为主持人");
    EXPECT_EQ(dialog->GetOkButton()->GetText(), L"确定");
    talvero::test::SaveScreenScreenshot(L"panels-more-menu-zh.png");
    manager->ToggleChatWindow();
    EXPECT_EQ(Panels().GetChatWindow()->GetRecipients()->GetItemAt(0)->GetText(), L"所有人");
    boxes.Clear();
    // Empty chat is refused in a box that still carries the program's caption.
    Notify(*Panels().GetChatWindow(), Panels().GetChatWindow()->GetInput(), L"return");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");
    boxes.Clear();
    RunAction(L"Reclaim Host", UserId(L"Mia"));
    ASSERT_EQ(boxes.Count(), 1u);
    // The reclaim refusal is in Chinese too.
    EXPECT_EQ(boxes.Boxes()[0].text, L"您现在不能收回主持人。");
}

// The caption window's own layout and texts, the recording boxes, the chat's
// and the camera control's words in a Chinese run; the assign button still
// toggles by its Chinese text.
TEST_F(MeetingPanelsInChinese, CaptionWindowRecordingBoxesChatAndCameraSpeakChinese)
{
    BecomeHost();
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    ClickMenuRow(menu, L"CC");
    CCloseCaptionUIMgr* cc = menu->GetCaptionWindow();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(IsWindowVisible(cc->GetHWND()));
    EXPECT_EQ(WindowText(cc->GetHWND()), L"字幕 - 进行中");
    EXPECT_EQ(talvero::test::ClientRect(cc->GetHWND()).right, 415);
    EXPECT_EQ(cc->GetControl(L"copy_btn")->GetText(), L"使用第三方字幕服务");
    EXPECT_EQ(cc->GetControl(L"save_cc_btn")->GetText(), L"保存字幕记录");
    auto* senders = DuiLib::ControlAs<DuiLib::CComboUI>(cc->GetControl(L"cc_sender_list"));
    ASSERT_FALSE(RowTexts(senders).empty());
    EXPECT_EQ(RowTexts(senders)[0], L"主持人和我");
    WaitForEvents();
    const unsigned int secondBob = UserId(L"Bob", 1);
    // The second namesake is chosen as the caption sender.
    ASSERT_TRUE(cc->SelectSender(secondBob));
    boxes.Clear();
    EXPECT_EQ(cc->GetControl(L"assign_btn")->GetText(), L"指定");
    // The assign button switches between giving and taking back by its own text. In a Chinese run
    // the texts are Chinese, and the toggle still works.
    NotifyClick(*cc, cc->GetControl(L"assign_btn"));
    EXPECT_EQ(cc->GetControl(L"assign_btn")->GetText(), L"收回");
    NotifyClick(*cc, cc->GetControl(L"assign_btn"));
    EXPECT_EQ(CallsStartingWith(L"SetSenderRight(userId=" + std::to_wstring(secondBob) + L", grant=false)").size(), 1u);
    EXPECT_EQ(cc->GetControl(L"assign_btn")->GetText(), L"指定");
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());
    auto* input = DuiLib::ControlAs<DuiLib::CRichEditUI>(cc->GetControl(L"input_cc_content"));
    input->SetText(std::wstring(126, L'x'));
    Notify(*cc, input, L"return");
    // The 125-character limit message is in Chinese.
    EXPECT_EQ(LastBoxText(), L"输入的字数过多，每条字幕最多 125 个字符！");
    input->SetText(L"");
    talvero::test::SaveWindowScreenshot(cc->GetHWND(), L"panels-captions-zh.png");

    boxes.Clear();
    ASSERT_EQ(SimInject(L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":2}"), 0u);
    ASSERT_EQ(SimInject(L"{\"event\":\"recordPermission\",\"granted\":false}"), 0u);
    WaitForEvents();
    // The disk-full status and the refused permission each give one Chinese box.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"磁盘已满，录制无法继续");
    EXPECT_EQ(boxes.Boxes()[1].text, L"您现在不能录制。");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");

    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->GetManager().FindControl(L"send_to_label")->GetText(), L"发送给：");
    chat->GetInput()->SetText(L"大家好");
    Notify(*chat, chat->GetInput(), L"return");
    // The own broadcast header is built from the Chinese words.
    EXPECT_EQ(chat->GetHistory()->GetText(), L"我发送给所有人：\n大家好\n");

    ClickMenuRow(OpenMoreMenu(), L"Camera Control");
    CameraControlWindow* camera = Panels().GetCameraWindow();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(WindowText(camera->GetHWND()), L"摄像头控制");
    EXPECT_EQ(camera->GetManager().FindControl(L"btn_zoom_in")->GetText(), L"放大");
    // The title helpers and the permission menu take the language as an argument.
    EXPECT_EQ(CParticipantUIMgr::TitleFor(3, UILanguage_Chinese), L"  参会者 (3)");
    CRecordPermissionMenu permission(UILanguage_Chinese);
    EXPECT_EQ(permission.ItemText(), L"允许录制");
}

TEST(ActionDialogText, LongNamesAreCutToTheBoxesBound)
{
    const std::wstring name(400, L'n');
    // The video text is cut to 259 characters, however long the name.
    EXPECT_EQ(CUtilWnd::VideoStatusText(name.c_str(), 7, VIDEO_STATUS_ON).size(), 259u);
    EXPECT_EQ(CUtilWnd::VideoStatusText(L"Mia", 7, VIDEO_STATUS_ON),
              L"user name: Mia    user id: 7    video status: VIDEO_ON");
    // The conversion text is cut to 255 characters, and a null path with a failure gives only the
    // result code.
    EXPECT_EQ(CustomizedUIRecordMgr::ConversionText(true, 0, std::wstring(600, L'p').c_str()).size(), 255u);
    EXPECT_EQ(CustomizedUIRecordMgr::ConversionText(false, 3, nullptr), L"iResult=3");
    // An unknown status gives no text, and so does a stopped status with the flag set; the stopped
    // status without it does.
    EXPECT_EQ(CustomizedUIRecordMgr::RecordingStateText(static_cast<RecordingStatus>(9), false), L"");
    EXPECT_EQ(CustomizedUIRecordMgr::RecordingStateText(RECORDING_STATUS_STOPPED, true), L"");
    EXPECT_EQ(CustomizedUIRecordMgr::RecordingStateText(RECORDING_STATUS_STOPPED, false), L"recording stop");
}

// ---- captions -----------------------------------------------------------------------

TEST_F(MeetingPanels, CaptionsAssignSendShowOnTheOverlayAndSaveTheHistory)
{
    BecomeHost();
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    ClickMenuRow(menu, L"CC");
    CCloseCaptionUIMgr* cc = menu->GetCaptionWindow();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(IsWindowVisible(cc->GetHWND()));
    EXPECT_EQ(WindowText(cc->GetHWND()), L"Close Caption - in play");
    EXPECT_EQ(talvero::test::ClientRect(cc->GetHWND()).right, 415);
    WaitForEvents();
    // The host can send captions without being given the right.
    EXPECT_TRUE(cc->HasCCPrivilege()) << "the host's own right";
    auto* senders = DuiLib::ControlAs<DuiLib::CComboUI>(cc->GetControl(L"cc_sender_list"));
    // The first sender entry covers the host and the own user; the rest are the participants,
    // namesakes included.
    EXPECT_EQ(RowTexts(senders), (std::vector<std::wstring>{L"Host & me", L"Mia", L"Bob", L"Bob", L"Everyone"}));

    // The right to one of the namesakes, and back.
    const unsigned int secondBob = UserId(L"Bob", 1);
    ASSERT_TRUE(cc->SelectSender(secondBob));
    boxes.Clear();
    NotifyClick(*cc, cc->GetControl(L"assign_btn"));
    EXPECT_EQ(CallsStartingWith(L"SetSenderRight(userId=" + std::to_wstring(secondBob) + L", grant=true)").size(), 1u);
    EXPECT_EQ(cc->GetControl(L"assign_btn")->GetText(), L"Reclaim");
    // While someone holds the right, the combo is disabled, so the holder cannot be changed
    // without reclaiming first.
    EXPECT_FALSE(senders->IsEnabled());
    NotifyClick(*cc, cc->GetControl(L"assign_btn"));
    EXPECT_EQ(CallsStartingWith(L"SetSenderRight(userId=" + std::to_wstring(secondBob) + L", grant=false)").size(), 1u);
    EXPECT_EQ(cc->GetControl(L"assign_btn")->GetText(), L"Assign");
    EXPECT_TRUE(senders->IsEnabled());
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());

    // A caption of 126 characters is refused, one of 125 goes.
    auto* input = DuiLib::ControlAs<DuiLib::CRichEditUI>(cc->GetControl(L"input_cc_content"));
    input->SetText(std::wstring(126, L'x'));
    // 126 characters is one over the limit: refused with a box and no call.
    Notify(*cc, input, L"return");
    EXPECT_EQ(LastBoxText(), L"You input too many characters!");
    input->SetText(std::wstring(125, L'x'));
    Notify(*cc, input, L"return");
    EXPECT_EQ(CallsStartingWith(L"SendCaption(").size(), 1u);
    // A sent caption clears the input.
    EXPECT_EQ(input->GetText(), L"");
    WaitForEvents();
    ClosedCaptionDisplayUI* overlay = Panels().GetCaptionDisplay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(cc->GetDisplay(), overlay);
    EXPECT_TRUE(IsWindowVisible(overlay->GetHWND()));
    // The overlay shows the caption sent.
    EXPECT_EQ(overlay->GetCaption(), std::wstring(125, L'x'));
    EXPECT_EQ(talvero::test::WindowExStyle(overlay->GetHWND()) & WS_EX_LAYERED, WS_EX_LAYERED);
    EXPECT_EQ(talvero::test::WindowSize(overlay->GetHWND()).cx, 400);
    EXPECT_EQ(talvero::test::WindowSize(overlay->GetHWND()).cy, 70);
    const RECT meeting = talvero::test::WindowRect(manager->GetOwnerWindow());
    const RECT strip = talvero::test::WindowRect(overlay->GetHWND());
    // Centred under the meeting window and 140 pixels above its bottom. For a window from x 0 to
    // 1280, (0+1280-400)/2 gives a left edge of 440.
    EXPECT_EQ(strip.left, (meeting.left + meeting.right - 400) / 2);
    EXPECT_EQ(strip.top, meeting.bottom - 140);
    talvero::test::SaveScreenScreenshot(L"panels-captions.png");
    EXPECT_TRUE(cc->GetControl(L"save_cc_layout")->IsVisible());
    const std::wstring history = cc->GetControl(L"show_cc_content")->GetText();
    // The history keeps each caption as a time, a tab, the text, and a blank line.
    EXPECT_NE(history.find(L"\t" + std::wstring(125, L'x') + L"\n\n"), std::wstring::npos);

    // A second caption a second later keeps the overlay until two seconds after
    // it: the times are what is checked here.
    PumpFor(1000);
    ASSERT_EQ(SimInject(L"{\"event\":\"caption\",\"text\":\"second\",\"from\":\"Mia\"}"), 0u);
    WaitForEvents();
    PumpFor(1400);
    EXPECT_TRUE(IsWindowVisible(overlay->GetHWND()));
    // The overlay hides within the next two seconds, about two seconds after the second caption.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(overlay->GetHWND()); }, 2000, "the overlay hidden"));

    // The history goes into the recording folder, which the shell opens.
    talvero::test::ShellOpenRecorder shell;
    NotifyClick(*cc, cc->GetControl(L"save_cc_btn"));
    ASSERT_EQ(shell.Calls().size(), 1u);
    EXPECT_EQ(shell.Calls()[0].verb, L"open");
    // Saving opens the recording folder, the one SetUp gave the SDK.
    EXPECT_EQ(shell.Calls()[0].directory, recordingFolder);
    WIN32_FIND_DATAW found{};
    // The saved file's name starts with "Closed captions" and ends in .txt.
    HANDLE search = FindFirstFileW((recordingFolder + L"\\Closed captions*.txt").c_str(), &found);
    EXPECT_NE(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);

    // Moving the meeting window takes the overlay along.
    SetWindowPos(manager->GetOwnerWindow(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const RECT moved = talvero::test::WindowRect(manager->GetOwnerWindow());
    // The overlay keeps its 140-pixel distance from the meeting window's bottom after a move.
    EXPECT_EQ(talvero::test::WindowRect(overlay->GetHWND()).top, moved.bottom - 140);

    // Closing hides; the meeting's end takes every panel.
    SendMessageW(cc->GetHWND(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(cc->GetHWND()));
    HWND ccWindow = cc->GetHWND(), overlayWindow = overlay->GetHWND();
    // The handles were taken before the leave, because the objects holding them go with the
    // meeting.
    sdk.GetMeetingService()->Leave(LEAVE_MEETING);
    PumpUntil([&] { return !manager->IsInMeeting(); }, 5000, "the meeting's end");
    PumpUntilSettled();
    EXPECT_FALSE(IsWindow(ccWindow));
    EXPECT_FALSE(IsWindow(overlayWindow));
    EXPECT_EQ(Panels().GetMoreMenu(), nullptr);
    // The meeting's end destroys the caption window, the overlay and the menu.
    EXPECT_EQ(Panels().GetCaptionDisplay(), nullptr);
}

TEST(CaptionHistory, ALineHasTheLocalTimeAndAnImpossibleTimeItsNumber)
{
    const std::wstring line = CCloseCaptionUIMgr::HistoryLine(L"hi", 0);
    // Time 0 comes out in local time, so only the length of a date and time is fixed, not the
    // digits.
    EXPECT_EQ(line.size(), std::wstring(L"1970-01-01 00:00:00\thi\n\n").size());
    EXPECT_EQ(line.substr(line.size() - 5), L"\thi\n\n");
    // A negative time, or one too large to format, is written as the raw number; a null text
    // leaves the field empty.
    EXPECT_EQ(CCloseCaptionUIMgr::HistoryLine(L"x", -5), L"-5\tx\n\n");
    EXPECT_EQ(CCloseCaptionUIMgr::HistoryLine(nullptr, 99999999999999LL), L"99999999999999\t\n\n");
}

TEST_F(MeetingPanels, AParticipantWithoutTheCaptionRightGetsNoWindowUntilTheHostGivesIt)
{
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    ClickMenuRow(menu, L"CC");
    CCloseCaptionUIMgr* cc = menu->GetCaptionWindow();
    ASSERT_NE(cc, nullptr);
    // Without the right, the CC row makes the window but keeps it hidden, without its assign
    // controls.
    EXPECT_FALSE(IsWindowVisible(cc->GetHWND()));
    EXPECT_FALSE(cc->GetControl(L"assign_layout")->IsVisible());
    EXPECT_TRUE(CallsStartingWith(L"SetSenderRight").empty()) << "no right given by a participant";
    ASSERT_EQ(SimInject(L"{\"event\":\"captionRight\",\"maySend\":true}"), 0u);
    WaitForEvents();
    EXPECT_TRUE(cc->HasCCPrivilege());
    // Receiving the right shows the window, and losing it hides it.
    EXPECT_TRUE(IsWindowVisible(cc->GetHWND()));
    ASSERT_EQ(SimInject(L"{\"event\":\"captionRight\",\"maySend\":false}"), 0u);
    WaitForEvents();
    EXPECT_FALSE(IsWindowVisible(cc->GetHWND()));
    auto* input = DuiLib::ControlAs<DuiLib::CRichEditUI>(cc->GetControl(L"input_cc_content"));
    input->SetText(L"no");
    // Sending after the right is gone is refused in a box.
    Notify(*cc, input, L"return");
    EXPECT_EQ(LastBoxText(), L"You do not have priviledge to send CC.");
}

TEST_F(MeetingPanels, ARightGivenBeforeTheCaptionWindowExistsOpensItAndKeepsItOpenable)
{
    // The right arrives before any caption window exists.
    ASSERT_EQ(SimInject(L"{\"event\":\"captionRight\",\"maySend\":true}"), 0u);
    WaitForEvents();
    boxes.Clear();
    CCloseCaptionUIMgr* cc = OpenCaptionWindow();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(cc->HasCCPrivilege());
    // The window opens visible at once, and no box is shown.
    EXPECT_TRUE(IsWindowVisible(cc->GetHWND()));
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());
    // Closed by the typist, it opens again from the menu.
    SendMessageW(cc->GetHWND(), WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindowVisible(cc->GetHWND()));
    // Closed and opened from the menu again, it is the same object.
    EXPECT_EQ(OpenCaptionWindow(), cc);
    EXPECT_TRUE(IsWindowVisible(cc->GetHWND()));
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());
}

// Joins and leaves refill the combo; the right goes back from the one it was given to.
TEST_F(MeetingPanels, TheCaptionRightIsTakenBackFromItsHolderWhateverTheComboShows)
{
    BecomeHost();
    CCloseCaptionUIMgr* cc = OpenCaptionWindow();
    ASSERT_NE(cc, nullptr);
    WaitForEvents();
    auto* senders = DuiLib::ControlAs<DuiLib::CComboUI>(cc->GetControl(L"cc_sender_list"));
    DuiLib::CControlUI* assign = cc->GetControl(L"assign_btn");
    const unsigned int secondBob = UserId(L"Bob", 1);
    ASSERT_TRUE(cc->SelectSender(secondBob));
    NotifyClick(*cc, assign);
    ASSERT_EQ(assign->GetText(), L"Reclaim");
    ASSERT_EQ(SimInject(L"{\"event\":\"participantJoin\",\"name\":\"Zoe\"}"), 0u);
    // The join refills the combo to six entries.
    PumpUntil([&] { return senders->GetCount() == 6; }, 5000, "Zoe among the senders");
    // After the refill the combo shows the holder again: the entry's tag is the user id.
    EXPECT_EQ(senders->GetItemAt(senders->GetCurSel())->GetTag(), secondBob) << "the combo shows the holder";
    SimClearCallLog();
    NotifyClick(*cc, assign);
    EXPECT_EQ(CallsStartingWith(L"SetSenderRight("),
              (std::vector<std::wstring>{L"SetSenderRight(userId=" + std::to_wstring(secondBob) + L", grant=false)"}));
    EXPECT_EQ(assign->GetText(), L"Assign");
    EXPECT_TRUE(senders->IsEnabled());

    // A holder who leaves takes the right along: the window is free to give it again.
    ASSERT_TRUE(cc->SelectSender(secondBob));
    NotifyClick(*cc, assign);
    ASSERT_EQ(assign->GetText(), L"Reclaim");
    const std::wstring leave = L"{\"event\":\"participantLeave\",\"userId\":" + std::to_wstring(secondBob) + L"}";
    ASSERT_EQ(SimInject(leave.c_str()), 0u);
    // When the holder leaves, the button resets and the combo is enabled again.
    PumpUntil([&] { return senders->GetCount() == 5; }, 5000, "the holder gone from the senders");
    EXPECT_EQ(assign->GetText(), L"Assign");
    EXPECT_TRUE(senders->IsEnabled());
}

TEST_F(MeetingPanels, ACaptionAssignmentWithoutAHostIsRefusedInTheProgramsOwnWords)
{
    // The host leaves, so nobody can be given the captions.
    ASSERT_EQ(SimInject(L"{\"event\":\"participantLeave\",\"name\":\"Mia\"}"), 0u);
    WaitForEvents();
    CCloseCaptionUIMgr* cc = OpenCaptionWindow();
    ASSERT_NE(cc, nullptr);
    // The entry whose tag is 0.
    ASSERT_TRUE(cc->SelectSender(0));
    // A stale system error is planted; the box must use the program's own words.
    SimSetLastError(LAST_ERROR_SYSTEM, 5, L"an earlier failure");
    boxes.Clear();
    SimClearCallLog();
    NotifyClick(*cc, cc->GetControl(L"assign_btn"));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"There is no host to give the closed captions to.");
    EXPECT_TRUE(CallsStartingWith(L"SetSenderRight").empty());
}

// ---- camera -------------------------------------------------------------------------

TEST_F(MeetingPanels, CameraButtonsSendBeginContinueAndEndAndTheCheckTellsTheRight)
{
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    ClickMenuRow(menu, L"Camera Control");
    CameraControlWindow* camera = Panels().GetCameraWindow();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(IsWindowVisible(camera->GetHWND()));
    EXPECT_EQ(GetParent(camera->GetHWND()), manager->GetOwnerWindow());
    EXPECT_EQ(WindowText(camera->GetHWND()), L"Camera Controller");
    talvero::test::SaveWindowScreenshot(manager->GetOwnerWindow(), L"panels-camera.png");
    const struct {
        const wchar_t* button;
        const wchar_t* kind;
    } moves[] = {{L"btn_left", L"TurnLeft"}, {L"btn_right", L"TurnRight"}, {L"btn_up", L"TurnUp"},
                 {L"btn_down", L"TurnDown"}, {L"btn_zoom_in", L"ZoomIn"},  {L"btn_zoom_out", L"ZoomOut"}};
    boxes.Clear();
    for (const auto& move : moves) {
        SimClearCallLog();
        NotifyClick(*camera, camera->GetManager().FindControl(move.button));
        const std::vector<std::wstring> calls = CallsStartingWith(L"Camera.");
        ASSERT_EQ(calls.size(), 3u) << talvero::test::Utf8(move.button);
        // Each button sends Begin, Continue and End of its move, in that order.
        EXPECT_EQ(calls[0].rfind(std::wstring(L"Camera.Begin") + move.kind, 0), 0u);
        EXPECT_EQ(calls[1].rfind(std::wstring(L"Camera.Continue") + move.kind, 0), 0u);
        EXPECT_EQ(calls[2].rfind(std::wstring(L"Camera.End") + move.kind, 0), 0u);
    }
    EXPECT_EQ(boxes.Count(), 0u);
    // CanControlCamera answers 1, then 0 below, then fails once; each gives its own text.
    SimSetOutcome(L"CanControlCamera", 1, 1);
    NotifyClick(*camera, camera->GetManager().FindControl(L"btn_check"));
    EXPECT_EQ(LastBoxText(), L"Can control camera");
    SimSetOutcome(L"CanControlCamera", 0, 1);
    NotifyClick(*camera, camera->GetManager().FindControl(L"btn_check"));
    EXPECT_EQ(LastBoxText(), L"Can't control camera");
    SimFailCall(L"CanControlCamera", SDKERR_SERVICE_FAILED, 1);
    NotifyClick(*camera, camera->GetManager().FindControl(L"btn_check"));
    EXPECT_EQ(LastBoxText(), L"Error");
    manager->ToggleCameraControlWindow();
    // Toggling from the manager hides the camera window.
    EXPECT_FALSE(IsWindowVisible(camera->GetHWND()));
}

// ---- failure sweep ----------------------------------------------------------------------

// Every road of the panels that the SDK can refuse: a refused call, a result
// that is no success, a controller or object that is not there. Each ends in
// a box that says so, never in a crash, a hang or a window left waiting.
TEST_F(MeetingPanels, FailureSweepEveryRefusalEndsInAClearMessage)
{
    BecomeHost();
    struct Road {
        const char* what;
        // Fails once for this road and is lifted after it, so an unused failure cannot reach the
        // next road.
        const wchar_t* failCall;  // refused with SDKERR_SERVICE_FAILED, once
        std::function<void()> act;
        // Matched as a prefix, because SDK error boxes add their error details after it.
        std::wstring expected;  // the start of the last box's text
    };
    // The prefix shared by boxes that report an SDK error.
    const std::wstring sdkError = L"错误类型: ";
    const std::vector<Road> roads = {
        {"mute all refused", L"MuteAudio", [&] { ClickFeature(L"Mute All"); }, sdkError},
        {"unmute all refused", L"UnMuteAudio", [&] { ClickFeature(L"Unmute All"); }, sdkError},
        {"mute on entry refused", L"SetMuteOnEntry", [&] { ClickFeature(L"Mute On Entry"); }, sdkError},
        {"lower all hands refused", L"LowerAllHands", [&] { ClickFeature(L"Lower All Hands"); }, sdkError},
        {"expel refused", L"ExpelUser", [&] { RunAction(L"Expel User", UserId(L"Bob")); }, sdkError},
        {"make host refused", L"MakeHost", [&] { RunAction(L"Make Host", UserId(L"Bob")); }, sdkError},
        {"co-host check refused", L"CanBeCoHost", [&] { RunAction(L"Assign CoHost", UserId(L"Bob")); }, sdkError},
        {"rename refused", L"ChangeUserName", [&] { RunAction(L"Change User Name", UserId(L"Bob"), L"B"); }, sdkError},
        {"stop video check refused", L"CanStopAttendeeVideo",
         [&] { RunAction(L"Stop Attendee Video", UserId(L"Bob")); }, sdkError},
        {"lower hand refused", L"LowerHand", [&] { RunAction(L"Lower Hand", UserId(L"Bob", 1)); }, sdkError},
        {"chat refused", L"PostChat",
         [&] {
             if (!Panels().IsChatShown())
                 manager->ToggleChatWindow();
             Panels().GetChatWindow()->GetInput()->SetText(L"x");
             Notify(*Panels().GetChatWindow(), Panels().GetChatWindow()->GetInput(), L"return");
         },
         L"The message was not sent (error 5)."},
        {"local recording start refused", L"StartLocal", [&] { ClickMenuRow(OpenMoreMenu(), L"Local Record"); },
         L"Local recording did not start."},
        {"recording permission query refused", L"MayStartRecording",
         [&] { ClickMenuRow(OpenMoreMenu(), L"Local Record"); },
         L"you can not start local recording, please apply to the host"},
        {"no caption url", L"GetThirdPartyUrl",
         [&] {
             CMoreMenuUIMgr* menu = OpenMoreMenu();
             ClickMenuRow(menu, L"CC");
             NotifyClick(*menu->GetCaptionWindow(), menu->GetCaptionWindow()->GetControl(L"copy_btn"));
         },
         sdkError},
        {"caption refused", L"SendCaption",
         [&] {
             CMoreMenuUIMgr* menu = OpenMoreMenu();
             ClickMenuRow(menu, L"CC");
             auto* input = menu->GetCaptionWindow()->GetControl(L"input_cc_content");
             input->SetText(L"refused");
             Notify(*menu->GetCaptionWindow(), input, L"return");
         },
         sdkError},
        {"caption right refused", L"SetSenderRight",
         [&] {
             CMoreMenuUIMgr* menu = OpenMoreMenu();
             ClickMenuRow(menu, L"CC");
             menu->GetCaptionWindow()->SelectSender(UserId(L"Mia"));
             NotifyClick(*menu->GetCaptionWindow(), menu->GetCaptionWindow()->GetControl(L"assign_btn"));
         },
         sdkError},
        {"camera check refused", L"CanControlCamera",
         [&] {
             if (!Panels().IsCameraShown())
                 manager->ToggleCameraControlWindow();
             NotifyClick(*Panels().GetCameraWindow(),
                         Panels().GetCameraWindow()->GetManager().FindControl(L"btn_check"));
         },
         L"Error"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        // Settles leftover events first, so no box from the previous road is counted here.
        WaitForEvents();
        boxes.Clear();
        SimFailCall(road.failCall, SDKERR_SERVICE_FAILED, 1);
        road.act();
        SimFailCall(road.failCall, SDKERR_SERVICE_FAILED, 0);
        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_EQ(LastBoxText().rfind(road.expected, 0), 0u) << talvero::test::Utf8(LastBoxText());
        // Every refusal box carries a caption.
        EXPECT_EQ(boxes.Boxes().back().caption.empty(), false);
        // The dialog is checked only when the menu, its features popup and the dialog all exist.
        if (CUtilWnd* dialog = Panels().GetMoreMenu() && Panels().GetMoreMenu()->GetMoreFeatures()
                                   ? Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog()
                                   : nullptr) {
            EXPECT_FALSE(IsWindowVisible(dialog->GetHWND())) << "the dialog is not left waiting";
        }
    }
    // No refusal ended the meeting.
    EXPECT_TRUE(manager->IsInMeeting());
}

// The meeting without the SDK's chat, caption, video, audio and camera
// controllers: every panel still opens, and each of its actions says why it
// cannot be done.
class MeetingPanelsWithoutControllers : public MeetingPanels {
protected:
    void BeforeInit() override
    {
        // With -1 these getters fail for the whole test, from before the SDK starts.
        for (const wchar_t* call : {L"GetChatController", L"GetClosedCaptionController", L"GetVideoController",
                                    L"GetAudioController", L"GetCameraController"})
            SimFailCall(call, SDKERR_SERVICE_FAILED, -1);
    }
};

TEST_F(MeetingPanelsWithoutControllers, FailureSweepMissingControllersEachEndInAMessage)
{
    BecomeHost();
    struct Road {
        const char* what;
        std::function<void()> act;
        // An empty expected text matches any box, because every text starts with the empty string.
        std::wstring expected;  // the start of the last box's text; empty: any box
    };
    const std::vector<Road> roads = {
        {"chat without its controller",
         [&] {
             manager->ToggleChatWindow();
             ASSERT_NE(Panels().GetChatWindow(), nullptr);
             Panels().GetChatWindow()->GetInput()->SetText(L"x");
             Notify(*Panels().GetChatWindow(), Panels().GetChatWindow()->GetInput(), L"return");
         },
         L"The message was not sent (error 7)."},
        {"mute all without the audio controller", [&] { ClickFeature(L"Mute All"); }, L""},
        {"mute one without the audio controller", [&] { RunAction(L"Mute Audio", UserId(L"Bob")); }, L""},
        {"attendee video without the video controller", [&] { RunAction(L"Stop Attendee Video", UserId(L"Bob")); },
         L""},
        {"captions without their controller", [&] { ClickMenuRow(OpenMoreMenu(), L"CC"); },
         L"Closed captions open when the host lets you type them."},
        {"caption sent without the controller",
         [&] {
             CCloseCaptionUIMgr* cc = OpenMoreMenu()->GetCaptionWindow();
             ASSERT_NE(cc, nullptr);
             // The right is forced on, so the send path runs as far as the missing controller.
             cc->HandleCCPrivilege(true);
             cc->GetControl(L"input_cc_content")->SetText(L"x");
             Notify(*cc, cc->GetControl(L"input_cc_content"), L"return");
         },
         L""},
        {"history saved without the controller",
         [&] {
             NotifyClick(*OpenMoreMenu()->GetCaptionWindow(),
                         OpenMoreMenu()->GetCaptionWindow()->GetControl(L"save_cc_btn"));
         },
         L""},
        {"camera without its controller",
         [&] {
             manager->ToggleCameraControlWindow();
             ASSERT_NE(Panels().GetCameraWindow(), nullptr);
             NotifyClick(*Panels().GetCameraWindow(),
                         Panels().GetCameraWindow()->GetManager().FindControl(L"btn_left"));
         },
         L"There is no camera to control now."},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        WaitForEvents();
        boxes.Clear();
        road.act();
        ASSERT_GE(boxes.Count(), 1u);
        EXPECT_EQ(LastBoxText().rfind(road.expected, 0), 0u) << talvero::test::Utf8(LastBoxText());
    }
    // No chat message or caption reached the SDK.
    EXPECT_TRUE(CallsStartingWith(L"PostChat").empty());
    EXPECT_TRUE(CallsStartingWith(L"SendCaption").empty());
    EXPECT_TRUE(manager->IsInMeeting());
}

// ---- a dropped window hears nothing more -------------------------------------------

// The in-meeting windows that hear the SDK, each counting what reaches it in
// place of what it would do with it.
class HeardMoreFeatures : public CMoreFeaturesUIMgr {
public:
    // Each handler counts instead of acting, so the test sees only whether an event reached the
    // object. This popup is placed at (0, 0).
    HeardMoreFeatures(IInMeetingPanelHost* host, int& heard) : CMoreFeaturesUIMgr(0, 0, host), heard_(heard) {}
    void OnHostChanged(unsigned int) override { ++heard_; }
    void OnHandStateChanged(unsigned int, bool) override { ++heard_; }
    void OnUserNameChanged(unsigned int, const wchar_t*) override { ++heard_; }
    void OnCoHostChanged(unsigned int, bool) override { ++heard_; }

private:
    // A reference to the test's counter, which outlives the window object.
    int& heard_;
};

class HeardCaptions : public CCloseCaptionUIMgr {
public:
    HeardCaptions(IInMeetingPanelHost* host, int& heard) : CCloseCaptionUIMgr(host), heard_(heard) {}
    void HandleCCPrivilege(bool) override { ++heard_; }
    void HandleCaptionMessage(const wchar_t*, INT64) override { ++heard_; }

private:
    int& heard_;
};

class HeardChat : public CSDKMeetingChatUIMgr {
public:
    HeardChat(IInMeetingPanelHost* host, int& heard) : CSDKMeetingChatUIMgr(host), heard_(heard) {}
    void HandleChatMessage(IChatMessageInfo*, const wchar_t*) override { ++heard_; }

private:
    int& heard_;
};

class HeardActionDialog : public CUtilWnd {
public:
    HeardActionDialog(IInMeetingPanelHost* host, int& heard) : CUtilWnd(host), heard_(heard) {}
    void OnUserVideoStatusChanged(unsigned int, VideoStatus) override { ++heard_; }

private:
    int& heard_;
};

class HeardMoreMenu : public CMoreMenuUIMgr {
public:
    HeardMoreMenu(IInMeetingPanelHost* host, int& heard) : CMoreMenuUIMgr(300, 700, host), heard_(heard) {}
    void HandleRecordingOn(bool, bool) override { ++heard_; }

private:
    int& heard_;
};

// An outer handler (a posted in-meeting box, the schedule window's modal
// loop) keeps a dropped window's object until it returns: the window's native
// end already took it out of everything the SDK reaches, so the events that
// come meanwhile find nothing of it, and its object goes as the handler returns.
TEST_F(MeetingPanels, AWindowDroppedWhileAnOuterHandlerRunsHearsNoFurtherSDKEvent)
{
    // Host, so the host-only events of the features popup reach it.
    BecomeHost();
    const std::wstring everyone = std::to_wstring(UserId(L"Everyone"));
    const std::wstring bob = std::to_wstring(UserId(L"Bob"));
    struct Listening {
        const char* window;
        std::function<std::unique_ptr<CWindowBase>(IInMeetingPanelHost*, int&)> make;
        // The events it hears, the first time (0) and again (1): each changes something, so the SDK tells it.
        std::function<std::vector<std::wstring>(int)> events;
    };
    const std::vector<Listening> windows = {
        {"More features",
         [](IInMeetingPanelHost* host, int& heard) { return std::make_unique<HeardMoreFeatures>(host, heard); },
         [&](int round) {
             return std::vector<std::wstring>{L"{\"event\":\"renamed\",\"userId\":" + everyone +
                                                  L",\"newName\":\"All " + std::to_wstring(round) + L"\"}",
                                              L"{\"event\":\"handRaised\",\"userId\":" + bob + L",\"raised\":" +
                                                  (round ? L"false" : L"true") + L"}",
                                              L"{\"event\":\"coHostChanged\",\"userId\":" + bob + L",\"coHost\":" +
                                                  (round ? L"false" : L"true") + L"}"};
         }},
        {"the caption window",
         [](IInMeetingPanelHost* host, int& heard) { return std::make_unique<HeardCaptions>(host, heard); },
         [](int round) {
             return std::vector<std::wstring>{
                 std::wstring(L"{\"event\":\"captionRight\",\"maySend\":") + (round ? L"false" : L"true") + L"}",
                 L"{\"event\":\"caption\",\"text\":\"line " + std::to_wstring(round) + L"\"}"};
         }},
        {"chat", [](IInMeetingPanelHost* host, int& heard) { return std::make_unique<HeardChat>(host, heard); },
         [](int round) {
             return std::vector<std::wstring>{L"{\"event\":\"chatMessage\",\"from\":\"Mia\",\"text\":\"hi " +
                                              std::to_wstring(round) + L"\"}"};
         }},
        {"the participant action dialog",
         [](IInMeetingPanelHost* host, int& heard) { return std::make_unique<HeardActionDialog>(host, heard); },
         [&](int round) {
             return std::vector<std::wstring>{L"{\"event\":\"participantVideo\",\"userId\":" + bob + L",\"videoOn\":" +
                                              (round ? L"true" : L"false") + L"}"};
         }},
        {"the More menu",
         [](IInMeetingPanelHost* host, int& heard) { return std::make_unique<HeardMoreMenu>(host, heard); },
         [](int round) {
             return std::vector<std::wstring>{
                 std::wstring(L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":") +
                 (round ? L"1" : L"0") + L"}"};
         }},
    };
    for (const Listening& listening : windows) {
        SCOPED_TRACE(listening.window);
        int heard = 0;
        // The slot owns the window object; Drop ends its native window.
        WindowSlot<CWindowBase> slot;
        slot.Replace(listening.make(&Panels(), heard));
        // A visible captioned popup, so the object is up and listening as the real panels are.
        ASSERT_NE(slot->CreateNativeWindow(nullptr, L"listening", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0), nullptr);
        auto inject = [&](int round) {
            for (const std::wstring& event : listening.events(round))
                ASSERT_EQ(SimInject(event.c_str()), 0u) << talvero::test::Utf8(event);
            WaitForEvents();
        };
        inject(0);
        // Round 0 proves that the object hears these events while its window is up.
        ASSERT_GT(heard, 0) << "it hears while its window is up";
        heard = 0;
        // Expires when the window object is destroyed.
        const std::weak_ptr<void> object = slot->Watch();
        {
            // Stands for a handler still running further up the stack, which keeps a dropped
            // object alive until it returns.
            const DuiLib::HandlerScope outer;
            slot.Drop();
            // The object still exists after Drop, but the events of round 1 must not reach it.
            ASSERT_FALSE(object.expired());
            inject(1);
            EXPECT_EQ(heard, 0) << "heard after its window ended";
        }
        // Once the outer handler's scope ends, the object is gone.
        EXPECT_TRUE(object.expired());
    }
}

}  // namespace
