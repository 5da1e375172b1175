// Clean-up: pending events dropped, windows gone, kept pointers answer errors,
// and every call on what went is marked in the call log.

#include "SdkFixture.h"

#include "support/PumpUntil.h"

namespace sdktest {
namespace {

using CleanUp = SdkTest;

TEST_F(CleanUp, DropsPendingEvents)
{
    // Joining queues meeting events, so some are pending when the cleanup runs.
    Authenticate();
    IMeetingService* meeting = Meeting();
    ASSERT_EQ(meeting->Join(JoinRequest(246810)), SDKERR_SUCCESS);
    ASSERT_GT(SimPendingEvents(), 0);
    DestroyMeetingService(meeting);
    EXPECT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    EXPECT_EQ(SimPendingEvents(), 0);
    // Pumping messages for 50 ms shows that no dropped status arrives later.
    talvero::test::PumpFor(50);
    EXPECT_TRUE(Statuses().empty());

    // Pointers kept by the host answer instead of acting.
    EXPECT_EQ(meeting->Join(JoinRequest(1)), SDKERR_UNINITIALIZED);
    EXPECT_EQ(meeting->GetMeetingInfo(), nullptr);
    EXPECT_EQ(Auth()->GetAccountInfo(), nullptr);
    // Destroying a null manager still succeeds after cleanup, while a second cleanup does not.
    EXPECT_EQ(DestroyCustomizedUIMgr(nullptr), SDKERR_SUCCESS);
    EXPECT_NE(CleanUPSDK(), SDKERR_SUCCESS);
}

TEST_F(CleanUp, FromInsideAnEventHandlerClosesTheMeetingWindow)
{
    Authenticate();
    HWND window = nullptr;
    // On the first status, the handler takes the meeting window's handle and then tears everything
    // down from inside the event.
    recorder.onStatus = [&](MeetingStatusCode status) {
        if (status != MEETING_STATUS_CONNECTING)
            return;
        HWND second = nullptr;
        recorder.meeting->GetMeetingUIController()->GetMeetingUIWindowHandles(window, second);
        DestroyMeetingService(recorder.meeting);
        CleanUPSDK();
    };
    ASSERT_EQ(Meeting()->Join(JoinRequest(246810)), SDKERR_SUCCESS);
    WaitForStatus(MEETING_STATUS_CONNECTING);
    talvero::test::PumpFor(50);
    EXPECT_NE(window, nullptr);
    // The meeting window must be gone, and only the one status delivered before the teardown is
    // recorded.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Statuses().size(), 1u) << "status 3 was dropped";
}

TEST_F(CleanUp, AfterCleanUpTheSdkStartsAfresh)
{
    SignIn();
    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    ResetHandles();
    InitSdk();
    // A fresh InitSdk brings back an idle login, and joining needs authentication again.
    EXPECT_EQ(Auth()->GetLoginStatus(), LOGIN_STATUS_IDLE);
    EXPECT_EQ(Meeting()->Join(JoinRequest(1234)), SDKERR_UNAUTHENTICATED) << "authentication is needed again";
}

// The lines that mark a host's call into what it had let go.
std::vector<std::wstring> CallsAfterCleanUp(const std::vector<std::wstring>& log)
{
    std::vector<std::wstring> marked;
    for (const std::wstring& entry : log) {
        // Only entries that begin with this prefix count as marks.
        if (entry.starts_with(L"CallAfterCleanUp("))
            marked.push_back(entry);
    }
    return marked;
}

TEST_F(CleanUp, ACallOnAnObjectOfADestroyedServiceOrAfterCleanUpIsLoggedAsSuch)
{
    Authenticate();
    ISettingService* settings = nullptr;
    ASSERT_EQ(CreateSettingService(&settings), SDKERR_SUCCESS);
    IAudioSettingContext* audio = settings->GetAudioSettings();
    ASSERT_NE(audio, nullptr);
    ITestAudioDeviceHelper* test = audio->GetTestAudioDeviceHelper();
    ASSERT_NE(test, nullptr);
    ASSERT_EQ(test->StartSpeakerTest(nullptr), SDKERR_SUCCESS);
    IMeetingService* meeting = Meeting();
    ASSERT_NE(meeting->GetMeetingUIController(), nullptr);
    EXPECT_TRUE(CallsAfterCleanUp(CallLog()).empty()) << "nothing has gone yet";

    ASSERT_EQ(DestroySettingService(settings), SDKERR_SUCCESS);
    // A helper of a destroyed service answers SDKERR_OBJECT_DESTROYED, and its mark names what
    // went.
    EXPECT_EQ(test->StopSpeakerTest(), SDKERR_OBJECT_DESTROYED);
    EXPECT_EQ(CallsAfterCleanUp(CallLog()),
              std::vector<std::wstring>{L"CallAfterCleanUp(call=StopSpeakerTest, gone=setting service)"});

    DestroyMeetingService(meeting);
    ASSERT_EQ(CleanUPSDK(), SDKERR_SUCCESS);
    SimClearCallLog();
    EXPECT_EQ(test->SetEventSink(nullptr), SDKERR_SUCCESS);  // a handler given back is always taken
    EXPECT_EQ(meeting->Leave(LEAVE_MEETING), SDKERR_UNINITIALIZED);
    EXPECT_EQ(DestroyCustomizedUIMgr(nullptr), SDKERR_SUCCESS);
    // After CleanUPSDK the marks carry no "gone" part.
    EXPECT_EQ(
        CallsAfterCleanUp(CallLog()),
        (std::vector<std::wstring>{L"CallAfterCleanUp(call=AudioTest.SetEventSink)", L"CallAfterCleanUp(call=Leave)",
                                   L"CallAfterCleanUp(call=DestroyCustomizedUIMgr)"}));
    // Each mark follows the entry of its call.
    const std::vector<std::wstring> log = CallLog();
    // Three calls, each followed by its mark, give six entries: the calls at 0, 2 and 4 and the
    // marks after them.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_TRUE(log[0].starts_with(L"AudioTest.SetEventSink("));
    EXPECT_TRUE(log[2].starts_with(L"Leave("));

    // A new start is no fault, nor are the resources given before it.
    SimClearCallLog();
    ICustomizedResourceHelper* resources = nullptr;
    ASSERT_EQ(RetrieveCustomizedResourceHelper(&resources), SDKERR_SUCCESS);
    // Resource calls made before InitSdk belong to the new start and leave no mark.
    resources->AddCustomizedURLResource(CUSTOMIZED_URL_SUPPORT, L"");
    ResetHandles();
    InitSdk();
    ASSERT_NE(Meeting(), nullptr);
    EXPECT_TRUE(CallsAfterCleanUp(CallLog()).empty());
}

// What a customised-UI host keeps: a share render with its annotation
// controller and object, the own share's annotation, a video container with
// its element.
struct Kept {
    ICustomizedUIMgr* manager = nullptr;
    ShareRender* render = nullptr;
    IAnnotationController* annotations = nullptr;
    ICustomizedAnnotationController* controller = nullptr;
    ICustomizedAnnotationObject* annotation = nullptr;
    ICustomizedAnnotationController* ownController = nullptr;
    ICustomizedAnnotationObject* ownAnnotation = nullptr;
    ICustomizedVideoContainer* container = nullptr;
    INormalVideoRenderElement* element = nullptr;
};

TEST_F(CleanUp, ACallOnWhatWentWithARenderAContainerOrTheirManagerIsLoggedAsSuch)
{
    HWND host =
        CreateWindowExW(0, L"Static", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    // Alone: only the render and the container went. WithManager: the manager went with them.
    // WithSdk: the whole SDK was cleaned up.
    enum class Went { Alone, WithManager, WithSdk };
    const struct {
        const char* name;
        Went went;
        void (*destroy)(Kept&);
    } roads[] = {
        {"DestroyShareRender, DestroyVideoContainer", Went::Alone,
         [](Kept& kept) {
             kept.manager->DestroyShareRender(kept.render);
             kept.manager->DestroyVideoContainer(kept.container);
         }},
        {"DestroyAllShareRenders, DestroyAllVideoContainers", Went::Alone,
         [](Kept& kept) {
             kept.manager->DestroyAllShareRenders();
             kept.manager->DestroyAllVideoContainers();
         }},
        {"DestroyCustomizedUIMgr", Went::WithManager, [](Kept& kept) { DestroyCustomizedUIMgr(kept.manager); }},
        {"CleanUPSDK", Went::WithSdk, [](Kept&) { CleanUPSDK(); }},
    };
    // answer: of a getter; the operations answer SDKERR_OBJECT_DESTROYED (after
    // CleanUPSDK SDKERR_UNINITIALIZED).
    constexpr long long kRefused = -1;
    const struct {
        const wchar_t* call;
        // What the mark names when the render or the container went; null for
        // the own share's annotation, which stays then and answers live.
        const wchar_t* gone;
        bool goesWithManager;  // the mark names the manager when it went
        long long (*make)(Kept&);
        long long answer;
        // Expected only when the object stays, that is, on an Alone road for the own share's
        // annotation.
        long long live = 0;
    } calls[] = {
        {L"GetCustomizedAnnotationController", L"share render", true,
         [](Kept& kept) {
             return static_cast<long long>(kept.annotations->GetCustomizedAnnotationController(kept.render) != nullptr);
         },
         0},
        {L"MakeAnnotationObject", L"share render", true,
         [](Kept& kept) {
             // Preset to a non-null value to check that a refusal writes null back.
             auto* made = reinterpret_cast<ICustomizedAnnotationObject*>(1);
             const SDKResult result = kept.controller->MakeAnnotationObject(kept.render, &made);
             EXPECT_EQ(made, nullptr);
             return static_cast<long long>(result);
         },
         kRefused},
        {L"FreeAnnotationObject", L"share render", true,
         [](Kept& kept) { return static_cast<long long>(kept.controller->FreeAnnotationObject(kept.annotation)); },
         kRefused},
        {L"CustomizedAnnotation.SetEventSink", L"share render", true,
         [](Kept& kept) { return static_cast<long long>(kept.controller->SetEventSink(nullptr)); }, kRefused},
        {L"Annotation.SelectTool", L"share render", true,
         [](Kept& kept) { return static_cast<long long>(kept.annotation->SelectTool(ANNOTATION_TOOL_PEN)); }, kRefused},
        {L"Annotation.AnnotationDisabled", L"share render", true,
         [](Kept& kept) { return static_cast<long long>(kept.annotation->AnnotationDisabled()); }, 1},
        {L"FreeAnnotationObject", nullptr, true,
         [](Kept& kept) {
             return static_cast<long long>(kept.ownController->FreeAnnotationObject(kept.ownAnnotation));
         },
         kRefused, SDKERR_SUCCESS},
        {L"Annotation.SetPenColor", nullptr, true,
         [](Kept& kept) { return static_cast<long long>(kept.ownAnnotation->SetPenColor(RGB(0, 0, 255))); }, kRefused,
         SDKERR_NOT_IN_MEETING},
        {L"ShareRender.GetViewedUser", L"share render", true,
         [](Kept& kept) { return static_cast<long long>(kept.render->GetViewedUser()); }, 0},
        {L"Container.SetRect", L"video container", true,
         [](Kept& kept) {
             return static_cast<long long>(kept.container->SetRect({0, 0, 320, 240}));
         },
         kRefused},
        {L"Element.Subscribe", L"render element", false,
         [](Kept& kept) { return static_cast<long long>(kept.element->Subscribe(1)); }, kRefused},
        {L"Element.GetRenderedUser", L"render element", false,
         [](Kept& kept) { return static_cast<long long>(kept.element->GetRenderedUser()); }, 0},
        {L"Element.GetElementType", L"render element", false,
         [](Kept& kept) { return static_cast<long long>(kept.element->GetElementType()); }, VIDEO_ELEMENT_NORMAL},
    };
    // Four roads times thirteen calls gives 52 runs, each from a freshly reset simulation.
    for (const auto& road : roads) {
        for (const auto& call : calls) {
            SCOPED_TRACE(std::string(road.name) + ", then " + Narrow(call.call));
            SimReset();
            ResetHandles();
            InitSdk(OPTIONAL_FEATURE_CUSTOMIZED_UI);
            Kept kept;
            ASSERT_EQ(CreateCustomizedUIMgr(&kept.manager), SDKERR_SUCCESS);
            ASSERT_EQ(kept.manager->CreateShareRender(&kept.render, host, RECT{0, 0, 640, 480}), SDKERR_SUCCESS);
            kept.annotations = Meeting()->GetAnnotationController();
            ASSERT_NE(kept.annotations, nullptr);
            kept.controller = kept.annotations->GetCustomizedAnnotationController(kept.render);
            ASSERT_NE(kept.controller, nullptr);
            ASSERT_EQ(kept.controller->MakeAnnotationObject(kept.render, &kept.annotation), SDKERR_SUCCESS);
            kept.ownController = kept.annotations->GetCustomizedAnnotationController(nullptr);
            ASSERT_NE(kept.ownController, nullptr);
            ASSERT_EQ(kept.ownController->MakeAnnotationObject(nullptr, &kept.ownAnnotation), SDKERR_SUCCESS);
            ASSERT_EQ(kept.manager->CreateVideoContainer(&kept.container, host, RECT{0, 0, 640, 480}), SDKERR_SUCCESS);
            IVideoRenderElement* element = nullptr;
            ASSERT_EQ(kept.container->CreateVideoElement(&element, VIDEO_ELEMENT_NORMAL), SDKERR_SUCCESS);
            kept.element = static_cast<INormalVideoRenderElement*>(element);
            // The destroy calls themselves leave no mark. The log is then cleared so that it holds
            // only the call under test.
            road.destroy(kept);
            ASSERT_TRUE(CallsAfterCleanUp(CallLog()).empty());
            SimClearCallLog();

            // Example: the DestroyShareRender road with FreeAnnotationObject on the own controller
            // stays and expects SDKERR_SUCCESS. Annotation.SelectTool after CleanUPSDK expects
            // SDKERR_UNINITIALIZED. Annotation.AnnotationDisabled expects 1 on every road.
            const bool stays = road.went == Went::Alone && !call.gone;
            const long long expected = stays                        ? call.live
                                       : call.answer != kRefused    ? call.answer
                                       : road.went == Went::WithSdk ? static_cast<long long>(SDKERR_UNINITIALIZED)
                                                                    : static_cast<long long>(SDKERR_OBJECT_DESTROYED);
            EXPECT_EQ(call.make(kept), expected);
            std::vector<std::wstring> marks;
            if (!stays) {
                std::wstring mark = L"CallAfterCleanUp(call=" + std::wstring(call.call);
                if (road.went != Went::WithSdk)
                    mark +=
                        std::wstring(L", gone=") +
                        (road.went == Went::WithManager && call.goesWithManager ? L"customised-UI manager" : call.gone);
                marks.push_back(mark + L")");
            }
            // The call's entry, then its mark.
            const std::vector<std::wstring> log = CallLog();
            EXPECT_TRUE(!log.empty() && log[0].starts_with(std::wstring(call.call) + L"("));
            EXPECT_EQ(CallsAfterCleanUp(log), marks);
            // One entry for the call, plus one mark unless the object stayed.
            EXPECT_EQ(log.size(), 1 + marks.size());
        }
    }
    // The host window outlives all 52 runs and is only destroyed here.
    DestroyWindow(host);
}

}  // namespace
}  // namespace sdktest
