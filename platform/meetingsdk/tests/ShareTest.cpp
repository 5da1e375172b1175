// Sharing, remote control and annotation: the own share of a monitor, the
// whiteboard or a window, far-side shares and their requests from the test
// control, both sides of remote control, the annotation objects with their
// strokes and snapshots, the permission switches, and far-side events read
// from a file.

#include "SdkFixture.h"

#include <fstream>

#include "support/PumpUntil.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"

namespace sdktest {
namespace {

// The tests assume user ids are handed out from this value: the own user first, then the
// scenario's participants in listed order. Events print ids relative to it, so 0 is the own user,
// 1 is Mia and 2 is Bob.
constexpr unsigned int kFirstUserId = 16778241;
constexpr unsigned int kOwn = kFirstUserId;
constexpr unsigned int kMia = kFirstUserId + 1;
constexpr unsigned int kBob = kFirstUserId + 2;

// The single meeting here is the one Start joins. Mia is its host, and both Mia and Bob are
// present from the start.
const char kScenario[] = R"({
  "appKey": "key", "appSecret": "secret",
  "meetings": [
    {"number": 111222333, "topic": "Shares", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true, "present": true}, {"name": "Bob", "present": true}]}
  ]
})";

// What the share and remote-control handlers hear, with the sharing users
// the controller reports while the event runs.
class ShareEvents : public IMeetingShareCtrlEvent, public IMeetingRemoteCtrlEvent {
public:
    // Each entry records the status number, the relative user, and the users the controller lists
    // as sharing at the moment of the callback. For example, "share 0 0 sharing 0" shows the own
    // user already in the list when its own status 0 arrives. After a share ends, nothing follows
    // "sharing".
    void OnSharingStatus(SharingStatus status, unsigned int userId) override
    {
        std::string sharing;
        // share is null until Start fills it in, and SharingUsers returns null while nobody
        // shares, so both cases yield an empty list.
        IList<unsigned int>* users = share ? share->SharingUsers() : nullptr;
        for (int i = 0; users && i < users->GetCount(); ++i)
            sharing += " " + std::to_string(users->GetItem(i) - kFirstUserId);
        events.push_back("share " + std::to_string(status) + " " + std::to_string(userId - kFirstUserId) + " sharing" +
                         sharing);
    }
    // These events are not checked by any test, so they are ignored.
    void OnShareLockChanged(bool) override {}
    void OnShareContentChanged(unsigned int) override {}
    void OnMultiShareChanged(bool) override {}
    // Remote-control events keep only the status number and the relative user, for example "remote
    // 6 2" for Bob.
    void OnRemoteControlStatus(RemoteControlStatus status, unsigned int userId) override
    {
        events.push_back("remote " + std::to_string(status) + " " + std::to_string(userId - kFirstUserId));
    }
    // Entries are kept in order of arrival until Heard takes them out.
    std::vector<std::string> events;
    IMeetingShareController* share = nullptr;
};

class Sharing : public SdkTest {
protected:
    // The scenario is loaded before each test. If it is refused, SimScenarioError's text goes into
    // the failure message.
    void SetUp() override
    {
        SdkTest::SetUp();
        ASSERT_EQ(SimLoadScenario(Wide(kScenario).c_str()), SDKERR_SUCCESS) << Narrow(SimScenarioError());
    }
    void Start()
    {
        // Authentication comes first; the controllers are fetched and the sinks set before
        // joining, so events from the start of the meeting already reach the recorder.
        ASSERT_NO_FATAL_FAILURE(AuthenticateCustomized());
        share = Meeting()->GetShareController();
        remote = Meeting()->GetRemoteController();
        ASSERT_NE(share, nullptr);
        ASSERT_NE(remote, nullptr);
        // This must be set before the sinks are registered, so OnSharingStatus can read the
        // sharing users from the first event on.
        events.share = share;
        share->SetEventSink(&events);
        remote->SetEventSink(&events);
        ASSERT_EQ(Meeting()->Join(JoinRequest(111222333)), SDKERR_SUCCESS);
        // Every test begins inside meeting 111222333 once this wait returns.
        WaitForStatus(MEETING_STATUS_IN_MEETING);
    }
    void TearDown() override
    {
        // The window exists only if a test called Host. It is destroyed before the fixture's own
        // teardown runs.
        if (host)
            DestroyWindow(host);
        SdkTest::TearDown();
    }
    // If the simulator refuses the JSON, the test fails at once with the JSON text in the message.
    void Inject(const std::string& json) { ASSERT_EQ(SimInject(Wide(json.c_str()).c_str()), SDKERR_SUCCESS) << json; }
    void Settle()
    {
        // Events are delivered while messages are pumped. This waits until the simulator has none
        // pending, and gives up at the 5000 limit with the named reason.
        talvero::test::PumpUntil([] { return SimPendingEvents() == 0; }, 5000, "the SDK's events");
    }
    // The events since the last look.
    std::vector<std::string> Heard()
    {
        Settle();
        // A moved-from vector is valid but has unspecified contents, so it is cleared to make the
        // next round start empty.
        std::vector<std::string> heard = std::move(events.events);
        events.events.clear();
        return heard;
    }
    // The LPARAM carries the address of the caller's wstring. Returning FALSE stops the
    // enumeration after the first monitor, so only that monitor's device name is stored.
    static BOOL CALLBACK TakeFirstMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM name)
    {
        MONITORINFOEXW info{};
        info.cbSize = sizeof info;
        GetMonitorInfoW(monitor, &info);
        *reinterpret_cast<std::wstring*>(name) = info.szDevice;
        return FALSE;
    }
    // If no monitor is enumerated, the name stays empty.
    static std::wstring FirstMonitor()
    {
        std::wstring name;
        EnumDisplayMonitors(nullptr, nullptr, TakeFirstMonitor, reinterpret_cast<LPARAM>(&name));
        return name;
    }
    HWND Host()
    {
        // The window is made on first use and reused afterwards. Its title "Quarterly plan" is
        // what ShareWindow logs, and share renders are placed inside it.
        if (!host)
            host = CreateWindowExW(0, L"Static", L"Quarterly plan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 840, 660,
                                   nullptr, nullptr, nullptr, nullptr);
        return host;
    }

    IMeetingShareController* share = nullptr;
    IMeetingRemoteController* remote = nullptr;
    ShareEvents events;
    HWND host = nullptr;
};

TEST_F(Sharing, TheOwnShareStartsAndEndsWithItsEventsLaterAndOneShareAtATime)
{
    Start();
    // Before anyone shares, the list of sharing users is null rather than empty.
    EXPECT_TRUE(share->MayStartShare());
    EXPECT_EQ(share->SharingUsers(), nullptr) << "nobody shares yet";
    // An empty monitor name, an unknown display name and a null window are each refused before
    // anything starts.
    EXPECT_EQ(share->ShareMonitor(L""), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(share->ShareMonitor(L"\\\\.\\NO-SUCH-DISPLAY"), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(share->ShareWindow(nullptr), SDKERR_INVALID_PARAMETER);
    ASSERT_EQ(share->ShareMonitor(FirstMonitor().c_str()), SDKERR_SUCCESS);
    // Events never arrive from inside the call. They wait until Heard pumps messages.
    EXPECT_TRUE(events.events.empty()) << "never from inside the call";
    IList<unsigned int>* users = share->SharingUsers();
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->GetItem(0), kOwn) << "in place before the event";
    // The share event, status 0, comes before the remote-control status 1 for the own user.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"share 0 0 sharing 0", "remote 1 0"}));
    // A second own share is refused while the first one runs.
    EXPECT_EQ(share->ShareWhiteboard(), SDKERR_WRONG_USAGE) << "one own share at a time";
    ASSERT_EQ(share->EndShare(), SDKERR_SUCCESS);
    // The empty list after "sharing" shows the own user was removed before status 1 arrived.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"share 1 0 sharing"}));
    EXPECT_EQ(share->EndShare(), SDKERR_WRONG_USAGE) << "nothing shared";

    ASSERT_EQ(share->ShareWindow(Host()), SDKERR_SUCCESS);
    // The window share logs the handle as a number, together with the window's title.
    EXPECT_TRUE(Called(L"ShareWindow(window=" + std::to_wstring(reinterpret_cast<UINT_PTR>(Host())) +
                       L", title=Quarterly plan)"));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"share 0 0 sharing 0", "remote 1 0"}));
    ASSERT_EQ(share->EndShare(), SDKERR_SUCCESS);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"share 1 0 sharing"}));
    ASSERT_EQ(share->ShareWhiteboard(), SDKERR_SUCCESS);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"share 0 0 sharing 0", "remote 1 0"}));

    // The meeting's end takes the share with it; the next meeting starts afresh.
    ASSERT_EQ(Meeting()->Leave(LEAVE_MEETING), SDKERR_SUCCESS);
    // Once the meeting has ended, the sharing list is null again, starting a share is not allowed,
    // and a new share reports SDKERR_NOT_IN_MEETING.
    WaitForStatus(MEETING_STATUS_ENDED);
    EXPECT_EQ(share->SharingUsers(), nullptr);
    EXPECT_FALSE(share->MayStartShare());
    EXPECT_EQ(share->ShareWhiteboard(), SDKERR_NOT_IN_MEETING);
}

TEST_F(Sharing, PermissionSwitchesRefuseWhatTheyForbid)
{
    Start();
    ASSERT_EQ(share->ShareWhiteboard(), SDKERR_SUCCESS);
    // Bob's request is queued while the own whiteboard runs. Then all three switches are turned
    // off at once.
    Inject(R"({"event":"requestControl","name":"Bob"})");
    Inject(R"({"event":"sharePermissions","mayStartShare":false,"mayGrantTo":false,"canEnterControl":false})");
    Heard();
    EXPECT_FALSE(share->MayStartShare());
    // Bob's pending request cannot be granted while mayGrantTo is false.
    EXPECT_EQ(remote->GiveControlTo(kBob), SDKERR_NO_PERMISSION);
    ASSERT_EQ(share->EndShare(), SDKERR_SUCCESS);
    // The running share still ends normally, but a new one is refused.
    EXPECT_EQ(share->ShareWhiteboard(), SDKERR_NO_PERMISSION);
    Inject(R"({"event":"shareStart","name":"Mia"})");
    // Only mayStartShare is switched back on. The other two switches keep their false values, as
    // the refused CanEnterControl below shows.
    Inject(R"({"event":"sharePermissions","mayStartShare":true})");
    Settle();
    // Asking Mia for control still works, and so does her grant. Only entering control is blocked.
    ASSERT_EQ(remote->RequestControl(kMia), SDKERR_SUCCESS);
    Inject(R"({"event":"controlAnswer","name":"Mia","grant":true})");
    Heard();
    EXPECT_EQ(remote->CanEnterControl(kMia), SDKERR_NO_PERMISSION) << "granted, but not allowed here";
    // With mayStartShare on again, the own whiteboard starts alongside Mia's share.
    EXPECT_EQ(share->ShareWhiteboard(), SDKERR_SUCCESS);
    // Unknown switches and values are refused whole.
    EXPECT_EQ(SimInject(L"{\"event\":\"sharePermissions\",\"mayFly\":true}"), SDKERR_INVALID_PARAMETER);
    // mayAnnotate is a known switch, but the number 1 is not accepted as its value.
    EXPECT_EQ(SimInject(L"{\"event\":\"sharePermissions\",\"mayAnnotate\":1}"), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(SimInject(L"{\"event\":\"shareStart\"}"), SDKERR_INVALID_PARAMETER) << "nobody named";
    // The share kind must be one the simulator knows.
    EXPECT_EQ(SimInject(L"{\"event\":\"shareStart\",\"name\":\"Bob\",\"kind\":\"movie\"}"), SDKERR_INVALID_PARAMETER);
}

TEST_F(Sharing, AViewerAsksTheSharerControlsByClickAndGivesUp)
{
    Start();
    // Bob's whiteboard share arrives with status 2, and he is the only sharer.
    Inject(R"({"event":"shareStart","name":"Bob","kind":"whiteboard"})");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"share 2 2 sharing 2"}));
    EXPECT_EQ(remote->CanEnterControl(kBob), SDKERR_NO_PERMISSION) << "not granted";
    EXPECT_EQ(remote->EnterControl(kBob), SDKERR_NO_PERMISSION);
    // Control can only be requested from a user who shares something.
    EXPECT_EQ(remote->RequestControl(kMia), SDKERR_INVALID_PARAMETER) << "Mia shares nothing";
    ASSERT_EQ(remote->RequestControl(kBob), SDKERR_SUCCESS);
    Inject(R"({"event":"controlAnswer","name":"Bob","grant":false})");
    // The request itself gives status 6, and the refusal gives 7.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"remote 6 2", "remote 7 2"}));
    ASSERT_EQ(remote->RequestControl(kBob), SDKERR_SUCCESS);
    Inject(R"({"event":"controlAnswer","name":"Bob","grant":true})");
    // The grant answer gives status 2. After that, further requests are wrong usage until control
    // is given up.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"remote 6 2", "remote 2 2"}));
    EXPECT_EQ(remote->RequestControl(kBob), SDKERR_WRONG_USAGE) << "granted already";
    EXPECT_EQ(remote->CanEnterControl(kBob), SDKERR_SUCCESS);

    // Clicks on a render of Bob's share reach his screen only while in control.
    ICustomizedUIMgr* manager = nullptr;
    ASSERT_EQ(CreateCustomizedUIMgr(&manager), SDKERR_SUCCESS);
    ShareRender* render = nullptr;
    // The render is a child window of Host, 800 by 600 in size.
    ASSERT_EQ(manager->CreateShareRender(&render, Host(), RECT{0, 0, 800, 600}), SDKERR_SUCCESS);
    render->SetViewedUser(kBob);
    render->Show();
    const HWND window = FindWindowExW(Host(), nullptr, L"TalveroSimShareRender", nullptr);
    ASSERT_NE(window, nullptr);
    // This click comes before EnterControl, so nothing is forwarded to Bob.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 120));
    EXPECT_FALSE(Called(L"RemoteControl.Click"));
    ASSERT_EQ(remote->EnterControl(kBob), SDKERR_SUCCESS);
    // Entering a second time succeeds but adds no event: the list below holds a single 4.
    EXPECT_EQ(remote->EnterControl(kBob), SDKERR_SUCCESS) << "in control already: nothing more";
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 220));
    // The forwarded click carries Bob's full id and the coordinates packed by MAKELPARAM.
    EXPECT_TRUE(Called(L"RemoteControl.Click(userId=" + std::to_wstring(kBob) + L", x=300, y=220)"));
    talvero::test::SaveWindowScreenshot(Host(), L"sdk-share-render-in-control.png");
    ASSERT_EQ(remote->GiveUpControl(kBob), SDKERR_SUCCESS);
    EXPECT_EQ(remote->GiveUpControl(kBob), SDKERR_WRONG_USAGE);
    // Entering gives status 4 and giving up gives 5.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"remote 4 2", "remote 5 2"}));

    // Granted again and in control: the end of the share ends the control first.
    ASSERT_EQ(remote->RequestControl(kBob), SDKERR_SUCCESS);
    // The grant is renewed, because giving up control ended the earlier one.
    Inject(R"({"event":"controlAnswer","name":"Bob","grant":true})");
    Settle();
    ASSERT_EQ(remote->EnterControl(kBob), SDKERR_SUCCESS);
    // Control ends first (status 5), and only then does Bob's share stop with status 3.
    Inject(R"({"event":"shareStop","name":"Bob"})");
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"remote 6 2", "remote 2 2", "remote 4 2", "remote 5 2", "share 3 2 sharing"}));
    // Once the share has stopped, Bob is no longer a valid target, so the result is
    // SDKERR_INVALID_PARAMETER rather than SDKERR_NO_PERMISSION.
    EXPECT_EQ(remote->CanEnterControl(kBob), SDKERR_INVALID_PARAMETER);

    // A sharer who takes control back, and one who leaves while sharing.
    Inject(R"({"event":"shareStart","name":"Mia"})");
    Settle();
    ASSERT_EQ(remote->RequestControl(kMia), SDKERR_SUCCESS);
    Inject(R"({"event":"controlAnswer","name":"Mia","grant":true})");
    // Mia's revocation gives status 3.
    Inject(R"({"event":"revokeControl","name":"Mia"})");
    Inject(R"({"event":"shareStart","name":"Bob"})");
    // Bob leaves while sharing. His share-stop event arrives with only Mia still listed as
    // sharing.
    Inject(R"({"event":"participantLeave","name":"Bob"})");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"share 2 1 sharing 1", "remote 6 1", "remote 2 1", "remote 3 1",
                                                 "share 2 2 sharing 1 2", "share 3 2 sharing 1"}));
    // The fixture's recorder shows the participant leaving only after the share has ended.
    EXPECT_EQ(recorder.events.back(), "left 1 Bob") << "the share ends before the participant leaves";
    DestroyCustomizedUIMgr(manager);
}

TEST_F(Sharing, TheSharerGivesControlToARequesterRevokesItAndItEndsWithTheShare)
{
    Start();
    // Control can only be given while the own user shares something.
    EXPECT_EQ(remote->GiveControlTo(kBob), SDKERR_WRONG_USAGE) << "nothing shared";
    ASSERT_EQ(share->ShareWhiteboard(), SDKERR_SUCCESS);
    EXPECT_EQ(remote->RevokeControl(), SDKERR_WRONG_USAGE) << "nobody controls";
    EXPECT_EQ(remote->DeclineControlRequest(kBob), SDKERR_WRONG_USAGE) << "nobody asked";
    // Neither the own user nor an id outside the meeting can take control.
    EXPECT_EQ(remote->GiveControlTo(kOwn), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(remote->GiveControlTo(12345), SDKERR_INVALID_PARAMETER);
    Inject(R"({"event":"requestControl","name":"Bob"})");
    Inject(R"({"event":"requestControl","name":"Mia"})");
    // The request events are drained so that only the handover events are compared below.
    Heard();
    ASSERT_EQ(remote->DeclineControlRequest(kMia), SDKERR_SUCCESS);
    // Declining Mia does not stop control being given to her later. Giving it to Mia while Bob
    // holds it first ends Bob's control.
    ASSERT_EQ(remote->GiveControlTo(kBob), SDKERR_SUCCESS);
    ASSERT_EQ(remote->GiveControlTo(kMia), SDKERR_SUCCESS) << "the control passes on";
    ASSERT_EQ(remote->RevokeControl(), SDKERR_SUCCESS);
    // Bob gets 4 then 5 when control passes on, and Mia gets 4, then 5 on revocation.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"remote 4 2", "remote 5 2", "remote 4 1", "remote 5 1"}));
    ASSERT_EQ(remote->GiveControlTo(kBob), SDKERR_SUCCESS);
    ASSERT_EQ(share->EndShare(), SDKERR_SUCCESS);
    // Ending the share first ends Bob's control, and then the own share-end event arrives.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"remote 4 2", "remote 5 2", "share 1 0 sharing"}));
    // A controlAnswer without a grant value is refused.
    EXPECT_EQ(SimInject(L"{\"event\":\"controlAnswer\",\"name\":\"Bob\"}"), SDKERR_INVALID_PARAMETER) << "no answer";
}

// The sink only gives SetEventSink a target, so both of its methods do nothing.
class AnnotationEvents : public ICustomizedAnnotationControllerEvent {
public:
    void OnAnnotationObjectDestroyed(ICustomizedAnnotationObject*) override {}
    void OnAnnotationStatusChanged(ShareRender*, int) override {}
};

TEST_F(Sharing, AnnotationCallsAreLoggedWithTheirValuesAndLeaveStrokesOnTheShare)
{
    Start();
    IAnnotationController* annotation = Meeting()->GetAnnotationController();
    ASSERT_NE(annotation, nullptr);
    // With a null render, the controller works on the own share.
    ICustomizedAnnotationController* controller = annotation->GetCustomizedAnnotationController(nullptr);
    ASSERT_NE(controller, nullptr);
    AnnotationEvents sink;
    EXPECT_EQ(controller->SetEventSink(&sink), SDKERR_SUCCESS);
    EXPECT_EQ(controller->MakeAnnotationObject(nullptr, nullptr), SDKERR_INVALID_PARAMETER);
    ICustomizedAnnotationObject* own = nullptr;
    ASSERT_EQ(controller->MakeAnnotationObject(nullptr, &own), SDKERR_SUCCESS);
    bool may = true;
    // The answer comes back through the reference. The call succeeds, but the value is false while
    // nothing is shared.
    EXPECT_EQ(own->MayAnnotate(may), SDKERR_SUCCESS);
    EXPECT_FALSE(may) << "nothing shared to annotate";
    EXPECT_EQ(own->SelectTool(ANNOTATION_TOOL_PEN), SDKERR_WRONG_USAGE);

    ASSERT_EQ(share->ShareWhiteboard(), SDKERR_SUCCESS);
    EXPECT_EQ(own->MayAnnotate(may), SDKERR_SUCCESS);
    EXPECT_TRUE(may);
    EXPECT_FALSE(own->AnnotationDisabled());
    // A COLORREF packs blue highest: 255*65536 + 165*256 + 0 = 16753920, which is the value logged
    // below.
    EXPECT_EQ(own->SetPenColor(RGB(0, 165, 255)), SDKERR_SUCCESS);
    EXPECT_EQ(own->SetPenWidth(5), SDKERR_SUCCESS);
    EXPECT_EQ(own->SetPenWidth(0), SDKERR_INVALID_PARAMETER);
    // Nothing has been drawn yet, so there is nothing to undo.
    EXPECT_EQ(own->UndoDrawing(), SDKERR_WRONG_USAGE) << "nothing drawn";
    // Selecting a tool draws a stroke here. This is why the undo after it succeeds where the one
    // before it failed.
    EXPECT_EQ(own->SelectTool(ANNOTATION_TOOL_RHOMBUS), SDKERR_SUCCESS);
    // The value 24 is not a tool the controller accepts. Rhombus is logged as 17.
    EXPECT_EQ(own->SelectTool(static_cast<AnnotationTool>(24)), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(own->UndoDrawing(), SDKERR_SUCCESS);
    EXPECT_EQ(own->RedoDrawing(), SDKERR_SUCCESS);
    // The only undone stroke has already been redone, so a second redo has nothing to bring back.
    EXPECT_EQ(own->RedoDrawing(), SDKERR_WRONG_USAGE);
    EXPECT_EQ(own->ClearDrawings(ANNOTATION_CLEAR_VIEWERS), SDKERR_SUCCESS);
    // The value 3 is refused as a clear kind. ANNOTATION_CLEAR_VIEWERS is logged as 2.
    EXPECT_EQ(own->ClearDrawings(static_cast<AnnotationClearKind>(3)), SDKERR_INVALID_PARAMETER);
    EXPECT_TRUE(Called(L"Annotation.SetPenColor(color=16753920)"));
    EXPECT_TRUE(Called(L"Annotation.SetPenWidth(width=5)"));
    EXPECT_TRUE(Called(L"Annotation.SelectTool(tool=17)"));
    EXPECT_TRUE(Called(L"Annotation.ClearDrawings(kind=2)"));

    // The snapshot goes into an existing folder only, as a file of its own.
    const std::wstring folder = talvero::test::MakeTempDir(L"snapshots");
    EXPECT_EQ(own->MaySaveSnapshot(), SDKERR_SUCCESS);
    // A folder that does not exist is refused.
    EXPECT_EQ(own->StoreSnapshot((folder + L"\\missing").c_str(), SNAPSHOT_FORMAT_PDF), SDKERR_INVALID_PARAMETER);
    ASSERT_EQ(own->StoreSnapshot(folder.c_str(), SNAPSHOT_FORMAT_PDF), SDKERR_SUCCESS);
    // The second snapshot gets a new numbered name instead of overwriting the first one.
    ASSERT_EQ(own->StoreSnapshot(folder.c_str(), SNAPSHOT_FORMAT_PDF), SDKERR_SUCCESS);
    EXPECT_NE(GetFileAttributesW((folder + L"\\Annotation 2.pdf").c_str()), INVALID_FILE_ATTRIBUTES);
    // The first file must start with the 8-byte header of a PDF.
    std::ifstream pdf((folder + L"\\Annotation 1.pdf").c_str(), std::ios::binary);
    std::string head(8, '\0');
    pdf.read(head.data(), 8);
    EXPECT_EQ(head, "%PDF-1.4");

    // The switches: disabled refuses every mark, the snapshot may be forbidden.
    Inject(R"({"event":"sharePermissions","annotationDisabled":true,"maySaveSnapshot":false})");
    Settle();
    EXPECT_TRUE(own->AnnotationDisabled());
    // With annotation disabled, every tool is refused with SDKERR_NO_PERMISSION.
    EXPECT_EQ(own->SelectTool(ANNOTATION_TOOL_PEN), SDKERR_NO_PERMISSION);
    EXPECT_EQ(own->MaySaveSnapshot(), SDKERR_NO_PERMISSION);
    EXPECT_EQ(own->StoreSnapshot(folder.c_str(), SNAPSHOT_FORMAT_PDF), SDKERR_NO_PERMISSION);
    // Lifting the disable while mayAnnotate is false still leaves annotating forbidden.
    Inject(R"({"event":"sharePermissions","annotationDisabled":false,"mayAnnotate":false})");
    Settle();
    EXPECT_EQ(own->MayAnnotate(may), SDKERR_SUCCESS);
    EXPECT_FALSE(may);

    ASSERT_EQ(controller->FreeAnnotationObject(own), SDKERR_SUCCESS);
    // A second free reports SDKERR_OBJECT_DESTROYED and is logged as a call after cleanup. Later
    // calls on the object report the same result.
    EXPECT_EQ(controller->FreeAnnotationObject(own), SDKERR_OBJECT_DESTROYED);
    EXPECT_TRUE(Called(L"CallAfterCleanUp(call=FreeAnnotationObject, gone=annotation object)"));
    EXPECT_EQ(own->SetPenWidth(3), SDKERR_OBJECT_DESTROYED);
}

TEST_F(Sharing, AViewersMarksShowOnTheRenderOfTheShareTheyAnnotate)
{
    Start();
    // Two far-side shares are running: Bob's whiteboard and Mia's window titled "Quarterly plan".
    Inject(R"({"event":"shareStart","name":"Bob","kind":"whiteboard"})");
    Inject(R"({"event":"shareStart","name":"Mia","kind":"window","title":"Quarterly plan"})");
    Settle();
    ICustomizedUIMgr* manager = nullptr;
    ASSERT_EQ(CreateCustomizedUIMgr(&manager), SDKERR_SUCCESS);
    ShareRender* render = nullptr;
    ASSERT_EQ(manager->CreateShareRender(&render, Host(), RECT{0, 0, 800, 600}), SDKERR_SUCCESS);
    render->SetViewedUser(kBob);
    render->Show();
    IAnnotationController* annotation = Meeting()->GetAnnotationController();
    // Each render has one controller. Asking again with the same render returns the same one, and
    // null gives a different one.
    ICustomizedAnnotationController* controller = annotation->GetCustomizedAnnotationController(render);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(annotation->GetCustomizedAnnotationController(render), controller);
    EXPECT_NE(annotation->GetCustomizedAnnotationController(nullptr), controller) << "each render has its own";
    ICustomizedAnnotationObject* marks = nullptr;
    // A render's controller only makes objects for that render.
    EXPECT_EQ(controller->MakeAnnotationObject(nullptr, &marks), SDKERR_INVALID_PARAMETER) << "the render's only";
    ASSERT_EQ(controller->MakeAnnotationObject(render, &marks), SDKERR_SUCCESS);
    const AnnotationTool tools[] = {ANNOTATION_TOOL_PEN,
                                    ANNOTATION_TOOL_HIGHLIGHTER,
                                    ANNOTATION_TOOL_LINE,
                                    ANNOTATION_TOOL_RECTANGLE,
                                    ANNOTATION_TOOL_ELLIPSE,
                                    ANNOTATION_TOOL_ARROW,
                                    ANNOTATION_TOOL_RECTANGLE_PIECE,
                                    ANNOTATION_TOOL_ELLIPSE_PIECE,
                                    ANNOTATION_TOOL_TEXT,
                                    ANNOTATION_TOOL_RECTANGLE_FILL,
                                    ANNOTATION_TOOL_ELLIPSE_FILL,
                                    ANNOTATION_TOOL_DOUBLE_ARROW,
                                    ANNOTATION_TOOL_RHOMBUS,
                                    ANNOTATION_TOOL_STAMP_ARROW,
                                    ANNOTATION_TOOL_STAMP_CHECK,
                                    ANNOTATION_TOOL_STAMP_CROSS,
                                    ANNOTATION_TOOL_STAMP_STAR,
                                    ANNOTATION_TOOL_STAMP_HEART,
                                    ANNOTATION_TOOL_STAMP_QUESTION};
    int colour = 0;
    for (AnnotationTool tool : tools) {
        // colour is raised before the test, so the first tool gets the pink and the tools then
        // alternate with the green.
        marks->SetPenColor(++colour % 2 ? RGB(236, 0, 140) : RGB(0, 114, 54));
        // Each of the 19 tools leaves a mark on Bob's whiteboard.
        ASSERT_EQ(marks->SelectTool(tool), SDKERR_SUCCESS) << tool;
    }
    talvero::test::SaveWindowScreenshot(Host(), L"sdk-share-render-whiteboard.png");
    // Only the own marks are cleared. The sharer's line stays.
    EXPECT_EQ(marks->ClearDrawings(ANNOTATION_CLEAR_OWN), SDKERR_SUCCESS) << "the sharer's first line stays";
    talvero::test::SaveWindowScreenshot(Host(), L"sdk-share-render-whiteboard-cleared.png");
    // The object follows the render to the next share it shows.
    render->SetViewedUser(kMia);
    // After the render switches to Mia, the same object draws on her window share.
    ASSERT_EQ(marks->SelectTool(ANNOTATION_TOOL_STAMP_STAR), SDKERR_SUCCESS);
    talvero::test::SaveWindowScreenshot(Host(), L"sdk-share-render-window.png");
    render->SetViewedUser(kOwn);
    // The render now shows the own user, who shares nothing, so drawing is wrong usage.
    EXPECT_EQ(marks->SelectTool(ANNOTATION_TOOL_PEN), SDKERR_WRONG_USAGE) << "the own user shares nothing";
    ASSERT_EQ(manager->DestroyShareRender(render), SDKERR_SUCCESS);
    ICustomizedAnnotationObject* late = nullptr;
    // Destroying the render also destroys its controller, which now answers
    // SDKERR_OBJECT_DESTROYED.
    EXPECT_EQ(controller->MakeAnnotationObject(render, &late), SDKERR_OBJECT_DESTROYED) << "it went with its render";
    DestroyCustomizedUIMgr(manager);
}

TEST_F(Sharing, FarSideEventsComeFromTheNamedFileLineByLine)
{
    const std::wstring file = talvero::test::MakeTempDir(L"inject") + L"\\events.txt";
    // The file is removed so the test starts with no old lines.
    DeleteFileW(file.c_str());
    // The variable is only needed up to Start. After it is cleared, the file is still followed.
    ASSERT_TRUE(SetEnvironmentVariableW(L"TALVERO_SDK_INJECT_FILE", file.c_str()));
    Start();
    SetEnvironmentVariableW(L"TALVERO_SDK_INJECT_FILE", nullptr);
    // The file now holds a valid line, a line that is not an event, and an unfinished fragment
    // with no line end.
    AppendToFile(file, "{\"event\":\"shareStart\",\"name\":\"Bob\"}\nnot an event\n{\"event\":\"shareSt");
    talvero::test::PumpUntil([&] { return !events.events.empty(); }, 5000, "the first line's event");
    // The extra pumping gives the other two lines time to produce events, which they must not.
    talvero::test::PumpFor(200);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"share 2 2 sharing 2"})) << "an unfinished line waits";
    // The bad line is logged as refused and skipped, so the lines after it are still read.
    EXPECT_TRUE(Called(L"InjectFile.Refused(line=not an event)"));
    // Completing the fragment makes a shareStop line. The line ends with \r\n, which is accepted.
    AppendToFile(file, "op\",\"name\":\"Bob\"}\r\n");
    talvero::test::PumpUntil([&] { return !events.events.empty(); }, 5000, "the completed line's event");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"share 3 2 sharing"}));
}

}  // namespace
}  // namespace sdktest
