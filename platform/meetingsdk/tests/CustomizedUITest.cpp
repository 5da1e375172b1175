// Customised-UI mode: no meeting window of the SDK, the manager, its video
// container (a real child window) with elements of the three kinds, share
// renders, the container's events, and the failure switches.

#include "SdkFixture.h"

#include "support/PumpUntil.h"
#include "support/Screenshot.h"

namespace sdktest {
namespace {

// The simulation numbers a meeting's users from here, the own user first.
constexpr unsigned int kFirstUserId = 16778241;

const char kScenario[] = R"({
  "appKey": "key", "appSecret": "secret",
  "meetings": [
    {"number": 111222333, "topic": "Wall", "hostName": "Mia",
     "participants": [{"name": "Mia", "host": true, "present": true, "videoOn": true},
                      {"name": "Bob", "present": true}]},
    {"number": 444555666, "topic": "Lobby", "waitingRoom": true}
  ]
})";

// What the host's container sink hears.
class ContainerEvents : public ICustomizedVideoContainerEvent {
public:
    // Records the user id as text, for example "user 16778242", so a test can compare the whole
    // event sequence with one vector.
    void OnRenderUserChanged(IVideoRenderElement*, unsigned int userId) override
    {
        events.push_back("user " + std::to_string(userId));
    }
    // Data-type changes are not recorded, so they never appear in events.
    void OnRenderDataTypeChanged(IVideoRenderElement*, int) override {}
    void HandleVideoLayoutChange() override { events.push_back("layout"); }
    // Records the element's type number; a normal element destroyed by bulk container destruction
    // shows up as "element gone 3".
    void HandleRenderElementDestroyed(IVideoRenderElement* element) override
    {
        events.push_back("element gone " + std::to_string(element->GetElementType()));
    }
    void HandleContainerWindowMessage(UINT message, WPARAM, LPARAM) override
    {
        events.push_back("message " + std::to_string(message));
    }
    void OnContainerDestroyed(ICustomizedVideoContainer*) override {}
    std::vector<std::string> events;
};

// Records the manager's destruction reports in arrival order; the resize test expects the
// container's report before the share render's.
class ManagerEvents : public ICustomizedUIMgrEvent {
public:
    void HandleVideoContainerDestroyed(ICustomizedVideoContainer*) override { events.push_back("container gone"); }
    void HandleShareRenderDestroyed(ShareRender*) override { events.push_back("render gone"); }
    std::vector<std::string> events;
};

class CustomizedUI : public SdkTest {
protected:
    // The scenario is loaded before the customized authentication; any failed ASSERT here ends the
    // test before it runs. The host is a visible top-level window with WS_CLIPCHILDREN, so the
    // SDK's child windows paint without being drawn over.
    void SetUp() override
    {
        SdkTest::SetUp();
        ASSERT_EQ(SimLoadScenario(Wide(kScenario).c_str()), SDKERR_SUCCESS) << Narrow(SimScenarioError());
        ASSERT_NO_FATAL_FAILURE(AuthenticateCustomized());
        host = CreateWindowExW(0, L"Static", L"host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20, 960,
                               540, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(host, nullptr);
    }
    // DestroyWindow also destroys any child windows still left under host.
    void TearDown() override
    {
        SdkTest::TearDown();
        DestroyWindow(host);
    }
    // Joins the "Wall" meeting and blocks until the status reaches in-meeting.
    void JoinWall()
    {
        ASSERT_EQ(Meeting()->Join(JoinRequest(111222333)), SDKERR_SUCCESS);
        WaitForStatus(MEETING_STATUS_IN_MEETING);
    }
    // Uses EXPECT rather than ASSERT because it returns a value; the caller receives whatever the
    // call left in manager.
    ICustomizedUIMgr* MakeManager()
    {
        ICustomizedUIMgr* manager = nullptr;
        EXPECT_EQ(CreateCustomizedUIMgr(&manager), SDKERR_SUCCESS);
        return manager;
    }
    // Searches the participant list by display name, and the first match wins. It returns 0 when
    // the list is null or no name matches; tests use that 0 as the "no user rendered" value.
    unsigned int UserIdOf(const wchar_t* name)
    {
        IList<unsigned int>* ids = Meeting()->GetParticipantsController()->GetParticipantsList();
        for (int i = 0; ids && i < ids->GetCount(); ++i) {
            IUserInfo* user = Meeting()->GetParticipantsController()->GetUserInfo(ids->GetItem(i));
            if (user && std::wstring(user->GetUserName()) == name)
                return user->GetUserId();
        }
        return 0;
    }

    // Parent for every container and share render in the test; it is created anew for each test.
    HWND host = nullptr;
};

TEST_F(CustomizedUI, NoMeetingWindowOfTheSdkAndNullHandlesFromItsController)
{
    JoinWall();
    // Both handles start as a non-null 1, so the checks below prove the call writes null into them
    // instead of leaving them untouched.
    HWND first = reinterpret_cast<HWND>(1), second = reinterpret_cast<HWND>(1);
    EXPECT_EQ(Meeting()->GetMeetingUIController()->GetMeetingUIWindowHandles(first, second), SDKERR_SUCCESS);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(FindWindowW(L"TalveroSimMeetingWindow", nullptr), nullptr);
    // Participants already in the meeting are listed at once, without a join event.
    EXPECT_EQ(Meeting()->GetParticipantsController()->GetParticipantsList()->GetCount(), 3);
    EXPECT_EQ(recorder.Count("joined "), 0u);
}

TEST_F(CustomizedUI, OnlyInCustomizedModeAndOnlyWhileTheSdkRuns)
{
    ICustomizedUIMgr* manager = MakeManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(DestroyCustomizedUIMgr(manager), SDKERR_SUCCESS);
    // A second destroy still reports success, while the kept pointer answers OBJECT_DESTROYED to
    // any further call.
    EXPECT_EQ(DestroyCustomizedUIMgr(manager), SDKERR_SUCCESS) << "a second destruction is harmless";
    EXPECT_EQ(manager->DestroyAllVideoContainers(), SDKERR_OBJECT_DESTROYED);

    // Reinitialises without AuthenticateCustomized, so the SDK runs in standard mode, where a
    // manager is refused.
    SimReset();
    ResetHandles();
    InitSdk();
    // Seeded non-null, so the check below shows that a refused create writes nullptr.
    ICustomizedUIMgr* standard = reinterpret_cast<ICustomizedUIMgr*>(1);
    EXPECT_EQ(CreateCustomizedUIMgr(&standard), SDKERR_WRONG_USAGE);
    EXPECT_EQ(standard, nullptr);
    EXPECT_EQ(GetDoroLastError()->GetErrorType(), LAST_ERROR_SYSTEM);
}

TEST_F(CustomizedUI, ContainerIsAChildWindowWhoseElementsRenderTheirKinds)
{
    JoinWall();
    ICustomizedUIMgr* manager = MakeManager();
    ICustomizedVideoContainer* container = nullptr;
    // A null parent window is rejected before any container is made.
    EXPECT_EQ(manager->CreateVideoContainer(&container, nullptr, RECT{0, 0, 10, 10}), SDKERR_INVALID_PARAMETER);
    ASSERT_EQ(manager->CreateVideoContainer(&container, host, RECT{0, 0, 940, 500}), SDKERR_SUCCESS);
    ASSERT_NE(container, nullptr);
    ContainerEvents events;
    container->SetEventSink(&events);
    // The container is located as a direct child of host by the simulation's window class.
    HWND window = FindWindowExW(host, nullptr, L"TalveroSimVideoContainer", nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window)) << "shown by Show only";
    container->Show();
    EXPECT_TRUE(IsWindowVisible(window));

    // Four slots, so the index equals the element type 1 to 3; slot 0 serves only the refused
    // VIDEO_ELEMENT_NONE.
    IVideoRenderElement* made[4] = {};
    for (int kind = 1; kind <= 3; ++kind) {
        ASSERT_EQ(container->CreateVideoElement(&made[kind], static_cast<VideoRenderElementType>(kind)),
                  SDKERR_SUCCESS);
        EXPECT_EQ(made[kind]->GetElementType(), kind);
    }
    EXPECT_EQ(container->CreateVideoElement(&made[0], VIDEO_ELEMENT_NONE), SDKERR_INVALID_PARAMETER);
    // These casts rely on the loop's check that type 1 is a preview, 2 an active-speaker and 3 a
    // normal element.
    auto* preview = static_cast<IPreviewVideoRenderElement*>(made[1]);
    auto* speaker = static_cast<IActiveVideoRenderElement*>(made[2]);
    auto* normal = static_cast<INormalVideoRenderElement*>(made[3]);
    preview->SetRect({0, 0, 300, 250});
    preview->Start();
    EXPECT_EQ(preview->GetRenderedUser(), 0u) << "in the meeting the other videos take over";
    speaker->SetRect({300, 0, 620, 250});
    speaker->Start();
    // The active-speaker element shows Mia, the host and the only participant with video on.
    EXPECT_EQ(speaker->GetRenderedUser(), UserIdOf(L"Mia"));

    // A subscription shows at once; its event comes later.
    normal->SetRect({620, 0, 940, 250});
    ASSERT_EQ(normal->Subscribe(UserIdOf(L"Bob")), SDKERR_SUCCESS);
    EXPECT_EQ(normal->GetRenderedUser(), UserIdOf(L"Bob"));
    EXPECT_TRUE(events.events.empty());
    // An unknown user id is refused and leaves the current subscription in place.
    EXPECT_EQ(normal->Subscribe(424242), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(normal->GetRenderedUser(), UserIdOf(L"Bob"));
    // Pumps messages for up to 3000 ms until the sink has heard the asynchronous render-user
    // event.
    talvero::test::PumpUntil([&] { return !events.events.empty(); }, 3000, "the render user's event");
    EXPECT_EQ(events.events, std::vector<std::string>{"user " + std::to_string(UserIdOf(L"Bob"))});
    // UpdateWindow forces the pending paint, and the short pump lets the element windows finish
    // painting before the screenshot and the pixel reads.
    UpdateWindow(window);
    talvero::test::PumpFor(50);
    talvero::test::SaveWindowScreenshot(host, L"sdk-video-container.png");

    // Each painted its own colour: the empty preview, the active speaker and Bob differ.
    HDC dc = GetDC(window);
    // Each sample point lies inside one element's rectangle at y=200: x=20 in the preview (0 to
    // 300), x=320 in the speaker (300 to 620) and x=640 in Bob's element (620 to 940).
    const COLORREF a = GetPixel(dc, 20, 200), b = GetPixel(dc, 320, 200), c = GetPixel(dc, 640, 200);
    ReleaseDC(window, dc);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);

    // Unsubscribing a user the element is not showing is refused.
    EXPECT_EQ(normal->Unsubscribe(UserIdOf(L"Mia")), SDKERR_INVALID_PARAMETER);
    EXPECT_EQ(normal->Unsubscribe(UserIdOf(L"Bob")), SDKERR_SUCCESS);
    EXPECT_EQ(normal->GetRenderedUser(), 0u);
    ASSERT_EQ(container->DestroyVideoElement(normal), SDKERR_SUCCESS);
    EXPECT_EQ(normal->Show(), SDKERR_OBJECT_DESTROYED) << "a kept pointer answers";
    // The destroyed element is no longer part of the container, so a second destroy is an invalid
    // parameter.
    EXPECT_EQ(container->DestroyVideoElement(normal), SDKERR_INVALID_PARAMETER);
    ASSERT_EQ(manager->DestroyVideoContainer(container), SDKERR_SUCCESS);
    // Destroying the container removes its window, and every element still in it answers
    // OBJECT_DESTROYED.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(preview->Start(), SDKERR_OBJECT_DESTROYED);
    DestroyCustomizedUIMgr(manager);
}

TEST_F(CustomizedUI, PreviewShowsTheOwnCameraUntilTheMeetingIsOn)
{
    ASSERT_EQ(Meeting()->Join(JoinRequest(444555666)), SDKERR_SUCCESS);
    // A waiting room keeps the user out of the meeting, which is the state where the preview shows
    // the own camera.
    WaitForStatus(MEETING_STATUS_IN_WAITING_ROOM);
    ICustomizedUIMgr* manager = MakeManager();
    ICustomizedVideoContainer* container = nullptr;
    ASSERT_EQ(manager->CreateVideoContainer(&container, host, RECT{0, 0, 940, 500}), SDKERR_SUCCESS);
    IVideoRenderElement* made = nullptr;
    ASSERT_EQ(container->CreateVideoElement(&made, VIDEO_ELEMENT_PREVIEW), SDKERR_SUCCESS);
    auto* preview = static_cast<IPreviewVideoRenderElement*>(made);
    EXPECT_EQ(preview->GetRenderedUser(), 0u) << "until it starts";
    preview->SetRect({0, 0, 940, 500});
    preview->Start();
    // kFirstUserId is the own user's id, because the simulation numbers the own user first.
    EXPECT_EQ(preview->GetRenderedUser(), kFirstUserId) << "the own user";
    container->Show();
    talvero::test::PumpFor(50);
    talvero::test::SaveWindowScreenshot(host, L"sdk-video-container-preview.png");
    // Admission from the waiting room is injected; once the meeting is on, the preview stops
    // rendering a user.
    ASSERT_EQ(SimInject(L"{\"event\":\"admit\"}"), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_IN_MEETING);
    EXPECT_EQ(preview->GetRenderedUser(), 0u);
    DestroyCustomizedUIMgr(manager);
}

TEST_F(CustomizedUI, ResizeAsksForALayoutAndBulkDestructionIsReportedLater)
{
    JoinWall();
    ICustomizedUIMgr* manager = MakeManager();
    ManagerEvents managerEvents;
    manager->SetEventSink(&managerEvents);
    ICustomizedVideoContainer* container = nullptr;
    ASSERT_EQ(manager->CreateVideoContainer(&container, host, RECT{0, 0, 600, 400}), SDKERR_SUCCESS);
    ContainerEvents events;
    container->SetEventSink(&events);
    // The first SetRect repeats the creation size, 600 by 400, and produces no event; only the
    // change to 500 by 300 requests a layout.
    container->SetRect({0, 0, 600, 400});
    container->SetRect({0, 0, 500, 300});
    EXPECT_TRUE(events.events.empty()) << "nothing from inside the call";
    talvero::test::PumpUntil([&] { return !events.events.empty(); }, 3000, "the layout request");
    EXPECT_EQ(events.events, std::vector<std::string>{"layout"}) << "only a new size asks";

    events.events.clear();
    IVideoRenderElement* element = nullptr;
    container->CreateVideoElement(&element, VIDEO_ELEMENT_NORMAL);
    ShareRender* render = nullptr;
    ASSERT_EQ(manager->CreateShareRender(&render, host, RECT{20, 20, 980, 560}), SDKERR_SUCCESS);
    // Bulk destruction invalidates the objects at once, as the element check shows, but both sinks
    // hear about it only after messages are pumped.
    ASSERT_EQ(manager->DestroyAllVideoContainers(), SDKERR_SUCCESS);
    ASSERT_EQ(manager->DestroyAllShareRenders(), SDKERR_SUCCESS);
    EXPECT_EQ(element->Show(), SDKERR_OBJECT_DESTROYED);
    talvero::test::PumpUntil([&] { return managerEvents.events.size() == 2; }, 3000, "the reports");
    EXPECT_EQ(events.events, std::vector<std::string>{"element gone 3"});
    EXPECT_EQ(managerEvents.events, (std::vector<std::string>{"container gone", "render gone"}));

    // A manager destroyed meanwhile tells nothing more.
    ASSERT_EQ(manager->CreateVideoContainer(&container, host, RECT{0, 0, 600, 400}), SDKERR_SUCCESS);
    manager->DestroyAllVideoContainers();
    DestroyCustomizedUIMgr(manager);
    talvero::test::PumpFor(100);
    EXPECT_EQ(managerEvents.events.size(), 2u);
}

TEST_F(CustomizedUI, ShareRenderIsAWindowOfTheParentThatShowsTheViewedUser)
{
    JoinWall();
    ICustomizedUIMgr* manager = MakeManager();
    ShareRender* render = nullptr;
    EXPECT_EQ(manager->CreateShareRender(&render, nullptr, RECT{0, 0, 800, 600}), SDKERR_INVALID_PARAMETER);
    // The client size comes from the rectangle: right 900 minus left 100 gives 800, and bottom 700
    // minus top 100 gives 600.
    ASSERT_EQ(manager->CreateShareRender(&render, host, RECT{100, 100, 900, 700}), SDKERR_SUCCESS);
    HWND window = FindWindowExW(host, nullptr, L"TalveroSimShareRender", nullptr);
    ASSERT_NE(window, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    render->SetViewedUser(UserIdOf(L"Bob"));
    EXPECT_EQ(render->GetViewedUser(), UserIdOf(L"Bob"));
    render->Show();
    EXPECT_TRUE(IsWindowVisible(window));
    // SetRect resizes the window itself: the new client width is 400 minus 0.
    render->SetRect({0, 0, 400, 300});
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 400);
    ASSERT_EQ(manager->DestroyShareRender(render), SDKERR_SUCCESS);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(render->Show(), SDKERR_OBJECT_DESTROYED);
    // Once destroyed, the render is unknown to the manager, so a second destroy is an invalid
    // parameter.
    EXPECT_EQ(manager->DestroyShareRender(render), SDKERR_INVALID_PARAMETER);
    DestroyCustomizedUIMgr(manager);
}

TEST_F(CustomizedUI, EveryCreateCallHasAFailureSwitch)
{
    JoinWall();
    ICustomizedUIMgr* manager = MakeManager();
    ICustomizedVideoContainer* container = nullptr;
    ASSERT_EQ(manager->CreateVideoContainer(&container, host, RECT{0, 0, 600, 400}), SDKERR_SUCCESS);
    struct Case {
        const wchar_t* call;
        // Each create call is wrapped to return its result together with the written pointer as
        // const void*, so one loop checks all four kinds of object.
        std::function<std::pair<SDKResult, const void*>()> create;
    };
    const Case cases[] = {
        {L"CreateCustomizedUIMgr",
         [] {
             ICustomizedUIMgr* made = nullptr;
             SDKResult result = CreateCustomizedUIMgr(&made);
             return std::pair<SDKResult, const void*>(result, made);
         }},
        {L"CreateVideoContainer",
         [&] {
             ICustomizedVideoContainer* made = nullptr;
             SDKResult result = manager->CreateVideoContainer(&made, host, RECT{0, 0, 10, 10});
             return std::pair<SDKResult, const void*>(result, made);
         }},
        {L"CreateVideoElement",
         [&] {
             IVideoRenderElement* made = nullptr;
             SDKResult result = container->CreateVideoElement(&made, VIDEO_ELEMENT_NORMAL);
             return std::pair<SDKResult, const void*>(result, made);
         }},
        {L"CreateShareRender",
         [&] {
             ShareRender* made = nullptr;
             SDKResult result = manager->CreateShareRender(&made, host, RECT{0, 0, 10, 10});
             return std::pair<SDKResult, const void*>(result, made);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.call));
        // The switch fails exactly one call with SERVICE_FAILED; the repeated create then proves
        // the next call succeeds and returns an object.
        SimFailCall(c.call, SDKERR_SERVICE_FAILED, 1);
        auto [refused, none] = c.create();
        EXPECT_EQ(refused, SDKERR_SERVICE_FAILED);
        EXPECT_EQ(none, nullptr);
        auto [made, object] = c.create();
        EXPECT_EQ(made, SDKERR_SUCCESS) << "only the next call";
        EXPECT_NE(object, nullptr);
    }
    DestroyCustomizedUIMgr(manager);
}

}  // namespace
}  // namespace sdktest
