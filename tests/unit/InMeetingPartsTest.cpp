// The customised meeting interface's parts that need no meeting: the
// participant store, the meeting window's caption, the toolbar's icon strings,
// the event hub's forwarding, and the video wall's paging over a container of
// the test.

#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/CustomizeUIVideoMgr.h"
#include "meeting/SDKCustomUIWorkFlow.h"
#include "meeting/SDKUserList.h"
#include "meeting/ToolbarBottom.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

// A user with fixed answers: its id doubles as the participant id, video is on, audio is muted,
// and it is never host, co-host or self. Only the name, the id and exclusion from the gallery
// vary. This lets the store and the video wall run without a meeting.
class FakeUser : public IUserInfo {
public:
    // excluded defaults to false, so only the video wall's exclusion cases put a user out of the
    // gallery.
    FakeUser(unsigned int id, std::wstring name, bool excluded = false)
        : id_(id), name_(std::move(name)), excluded_(excluded)
    {
    }
    const wchar_t* GetUserName() override { return name_.c_str(); }
    unsigned int GetUserId() override { return id_; }
    unsigned int GetParticipantId() override { return id_; }
    bool IsHost() override { return false; }
    bool IsCoHost() override { return false; }
    bool IsMySelf() override { return false; }
    bool IsVideoOn() override { return true; }
    bool IsAudioMuted() override { return true; }
    bool IsHandRaised() override { return false; }
    bool IsTelephoneAudio() override { return false; }
    // The one flag the video wall tests vary, to keep a user out of every slot.
    bool IsExcludedFromGallery() override { return excluded_; }

private:
    unsigned int id_;
    std::wstring name_;
    bool excluded_;
};

// The store drops a null user and any later user with an id it already holds. It finds by id or by
// exact name, in the order of adding, and answers nullptr for an index at or past the count.
TEST(ParticipantStore, KeepsTheFirstOfAnIdAndFindsInTheOrderOfAdding)
{
    // bob and bobAgain share id 12, so the second is a duplicate. otherBob shares bob's name under
    // a new id, so the lookup by name has two users to choose from.
    FakeUser ann(11, L"Ann"), bob(12, L"Bob"), bobAgain(12, L"Robert"), otherBob(13, L"Bob");
    CSDKUserList store;
    store.AddUser(&ann);
    store.AddUser(nullptr);
    store.AddUser(&bob);
    store.AddUser(&bobAgain);
    store.AddUser(&otherBob);
    // Five adds give three users: ann, bob and otherBob. The null user and bobAgain were not kept.
    ASSERT_EQ(store.GetCount(), 3);
    EXPECT_EQ(store.GetUserById(12), &bob) << "the first of an id stays";
    EXPECT_EQ(store.GetUserByName(L"Bob"), &bob) << "the first of a name";
    // The name lookup is case sensitive.
    EXPECT_EQ(store.GetUserByName(L"bob"), nullptr);
    // The rejected adds leave no gap, so index 2 is the third kept user.
    EXPECT_EQ(store.GetItem(2), &otherBob);
    EXPECT_EQ(store.GetItem(3), nullptr) << "the count as index";

    // An id that is not held changes nothing, and can be added later.
    store.RemoveUser(99);
    EXPECT_EQ(store.GetCount(), 3);
    // Removing id 12 takes bob out, and the users after it move down: otherBob goes from index 2
    // to index 1.
    store.RemoveUser(12);
    EXPECT_EQ(store.GetCount(), 2);
    EXPECT_EQ(store.GetUserById(12), nullptr);
    EXPECT_EQ(store.GetItem(1), &otherBob);
    // With id 12 gone, bobAgain is no longer a duplicate and is kept.
    store.AddUser(&bobAgain);
    EXPECT_EQ(store.GetUserById(12), &bobAgain);
    store.ClearUsers();
    EXPECT_EQ(store.GetCount(), 0);
    // An empty store answers nullptr for index 0 instead of failing.
    EXPECT_EQ(store.GetItem(0), nullptr);
}

// The caption depends on the window state, the meeting number and the language, and it stays
// within 63 characters.
TEST(MeetingWindowTitle, NumberWaitingRoomReconnectingOrTheBareNameWithinSixtyThreeCharacters)
{
    struct Case {
        MeetingWindowState state;
        UINT64 number;
        UILanguage language;
        const wchar_t* title;
    };
    // In a meeting, the number shows only when it is non-zero. The waiting and reconnecting
    // captions ignore the number. The largest UINT64 checks that all 20 digits are shown.
    const Case cases[] = {
        {MeetingWindow_InMeeting, 111222333, UILanguage_English, L"deva_dud_ared_ud -- meeting ID 111222333"},
        {MeetingWindow_InMeeting, 111222333, UILanguage_Chinese, L"deva_dud_ared_ud -- 会议号 111222333"},
        {MeetingWindow_InMeeting, 0, UILanguage_English, L"deva_dud_ared_ud"},
        {MeetingWindow_Waiting, 111222333, UILanguage_English, L"deva_dud_ared_ud -- You are in waiting room now"},
        {MeetingWindow_Waiting, 0, UILanguage_Chinese, L"deva_dud_ared_ud -- 您正在等候室中"},
        {MeetingWindow_Reconnecting, 111222333, UILanguage_English,
         L"deva_dud_ared_ud -- Reconnecting, close this window to leave"},
        {MeetingWindow_Reconnecting, 0, UILanguage_Chinese, L"deva_dud_ared_ud -- 正在重新连接，关闭此窗口即离开会议"},
        {MeetingWindow_InMeeting, 18446744073709551615ull, UILanguage_English,
         L"deva_dud_ared_ud -- meeting ID 18446744073709551615"},
    };
    for (const Case& c : cases) {
        const std::wstring title = MeetingWindowTitle(c.state, c.number, c.language);
        EXPECT_EQ(title, c.title);
        // This holds even for the 20-digit case, the longest caption here.
        EXPECT_LE(title.size(), 63u);
    }
}

// The icon strip holds three 30-pixel frames side by side, at x 0, 30 and 60: the normal, hot and
// pushed looks. The icon is centred across the button's width. For width 95 the left edge is (95 -
// 30) / 2 = 32, by integer division, and the right edge is 62. Its rows are 4 to 34 in both cases
// here.
TEST(ToolbarIcon, CentredInTheButtonAndTakenFromTheStripsThreeLooks)
{
    const ToolbarIconImages icon = MakeToolbarIconImages(L"toolbar_btn_mute.png", 95);
    EXPECT_EQ(icon.fore, L"res='toolbar_btn_mute.png' restype='RAZOZARO' source='0,0,30,30' dest='32,4,62,34'");
    EXPECT_EQ(icon.hot, L"res='toolbar_btn_mute.png' restype='RAZOZARO' source='30,0,60,30' dest='32,4,62,34'");
    EXPECT_EQ(icon.pushed, L"res='toolbar_btn_mute.png' restype='RAZOZARO' source='60,0,90,30' dest='32,4,62,34'");
    // A button narrower than the icon is as wide as the icon.
    EXPECT_EQ(MakeToolbarIconImages(L"a.png", 10).fore,
              L"res='a.png' restype='RAZOZARO' source='0,0,30,30' dest='0,4,30,34'");
}

// ---- event hub --------------------------------------------------------------

class SinkRecorder : public ISDKInMeetingServiceCustomUIEvent {
public:
    // Each handler appends one tag to heard, so the log keeps the order of the calls the hub
    // forwards. The status tag also records the status value, so the forwarded value is checked
    // too.
    void SetMeetingService(IMeetingService*) override { heard.push_back("service"); }
    void HandleMeetingStatus(unsigned int status, int) override { heard.push_back("status " + std::to_string(status)); }
    void HandleUserJoin(IList<unsigned int>*, const wchar_t*) override { heard.push_back("join"); }
    void HandleUserLeft(IList<unsigned int>*, const wchar_t*) override { heard.push_back("left"); }
    void HandleHostChange(unsigned int) override { heard.push_back("host"); }
    void HandleRemoteControlStatus(RemoteControlStatus, unsigned int) override { heard.push_back("remote"); }
    void HandleSharingStatus(SharingStatus, unsigned int) override { heard.push_back("sharing"); }
    void HandleRecordingStatus(RecordingStatus) override { heard.push_back("recording"); }
    void HandleUserAudioStatus(unsigned int, unsigned int) override { heard.push_back("audio"); }
    void HandleUserVideoStatus(unsigned int, VideoStatus) override { heard.push_back("video"); }
    void HandleHostRequestStartVideo(IVideoStartRequest*) override { heard.push_back("video request"); }
    void HandleAnnotationObjectEvent(ICustomizedAnnotationObject*) override { heard.push_back("annotation"); }
    void HandleShareAnnotationEvent(ShareRender*, int) override { heard.push_back("share annotation"); }
    void HandleUserNameChange(unsigned int, const wchar_t*) override { heard.push_back("name"); }
    std::vector<std::string> heard;
};

// Every operation of the hub's thirteen interfaces, once.
void CallEveryEvent(CSDKCustomUIWorkFlow& hub)
{
    // A variable to pass to OnInviteButtonClicked; the test never reads it afterwards.
    bool handled = false;
    // The expected log shows this constant arriving at the sink as status 3.
    hub.OnMeetingStatusChanged(MEETING_STATUS_IN_MEETING, 0);
    hub.OnStatisticsWarning(1);
    hub.OnMeetingNotice(1, 2, L"x");
    hub.OnMeetingTopicChanged(L"t");
    hub.OnUserAudioStatusChanged(1, AUDIO_STATUS_MUTED);
    hub.OnActiveSpeakerChanged(1);
    hub.OnHostRequestedUnmute(1);
    // The recorder ignores its arguments, so these null lists and pointers are passed without
    // being dereferenced by the sink.
    hub.OnChatMessageReceived(nullptr, L"x");
    hub.OnChatPrivilegeChanged(1);
    hub.OnParticipantsJoined(nullptr, L"");
    hub.OnParticipantsLeft(nullptr, L"");
    hub.OnHostChanged(1);
    hub.OnHandStateChanged(1, true);
    hub.OnUserNameChanged(1, L"n");
    hub.OnCoHostChanged(1, true);
    hub.HandleConversionDone(true, 0, L"");
    hub.HandleConversionProgress(1);
    hub.HandleOtherRecordingState(RECORDING_STATUS_STARTED);
    hub.HandleRecordingState(RECORDING_STATUS_STARTED);
    hub.HandleRecordPermission(true);
    hub.HandleRecordingLayout(nullptr);
    hub.OnRemoteControlStatus(REMOTE_CONTROL_GRANTED, 1);
    hub.OnSharingStatus(SHARING_STATUS_OTHER_STARTED, 1);
    hub.OnShareLockChanged(true);
    hub.OnShareContentChanged(1);
    hub.OnMultiShareChanged(true);
    hub.OnUserVideoStatusChanged(1, VIDEO_STATUS_ON);
    hub.OnSpotlightChanged(1, true);
    hub.OnActiveVideoUserChanged(1);
    hub.OnHostRequestStartVideo(nullptr);
    hub.OnActiveSpeakerVideoChanged(1);
    hub.OnCameraControlRequest(1);
    hub.OnInviteButtonClicked(handled);
    hub.OnMeetingWindowClosed();
    hub.OnAudioLevels(1, 2);
    hub.OnNoVideoDevice();
    hub.OnCaptionReceived(L"c", 1, 0);
    hub.OnAnnotationObjectDestroyed(nullptr);
    hub.OnAnnotationStatusChanged(nullptr, 1);
}

// Calls made before Bind must reach nothing and must not fail. After Bind, the 39 calls of
// CallEveryEvent produce just 13 tags, in the order listed.
TEST(EventHub, PassesOnOnlyTheEventsTheInterfaceFollowsAndNothingBeforeItHasASink)
{
    CSDKCustomUIWorkFlow hub;
    CallEveryEvent(hub);  // no sink yet: nothing happens

    SinkRecorder sink;
    // The SDK is not running, so the hub has no meeting service to hand on.
    ASSERT_EQ(SDKInterfaceWrap::GetInst().GetMeetingService(), nullptr);
    hub.Bind(&sink);  // the SDK does not run here: only the sink is stored
    CallEveryEvent(hub);
    // No service tag appears, so a Bind with a null meeting service does not call
    // SetMeetingService on the sink.
    EXPECT_EQ(sink.heard,
              (std::vector<std::string>{"status 3", "audio", "join", "left", "host", "name", "recording", "remote",
                                        "sharing", "video", "video request", "annotation", "share annotation"}));
    // Without the SDK, the meeting number reads 0 and local audio and video read as off, even
    // after the events above.
    EXPECT_EQ(hub.GetMeetingNumber(), 0u);
    EXPECT_FALSE(hub.IsLocalAudioOn());
    EXPECT_FALSE(hub.IsLocalVideoOn());
}

// ---- video wall ---------------------------------------------------------------

class FakeElement : public INormalVideoRenderElement {
public:
    // Records the last rect, whether the element is shown, the subscribed user, and how many times
    // Subscribe was called.
    explicit FakeElement(VideoRenderElementType kind) : kind_(kind) {}
    VideoRenderElementType GetElementType() override { return kind_; }
    SDKResult SetRect(const RECT& r) override
    {
        rect = r;
        return 0;
    }
    SDKResult Show() override
    {
        shown = true;
        return 0;
    }
    SDKResult Hide() override
    {
        shown = false;
        return 0;
    }
    unsigned int GetRenderedUser() override { return user; }
    SDKResult Subscribe(unsigned int id) override
    {
        user = id;
        ++subscriptions;
        return 0;
    }
    SDKResult Unsubscribe(unsigned int id) override
    {
        // Clears the user only when the id matches, so unsubscribing someone else leaves the
        // current user in place.
        if (user == id)
            user = 0;
        return 0;
    }

    RECT rect{};
    // Starts as shown. The Shown helper also requires a non-zero user, so a fresh element that was
    // never subscribed is not counted.
    bool shown = true;
    unsigned int user = 0;
    int subscriptions = 0;

private:
    VideoRenderElementType kind_;
};

// Normal elements only: the strip is what is tested here.
class FakeContainer : public ICustomizedVideoContainer {
public:
    SDKResult SetEventSink(ICustomizedVideoContainerEvent*) override { return 0; }
    // Each new element is appended and owned by the vector, so its index is its creation order.
    // The tests use that index as the slot number.
    SDKResult CreateVideoElement(IVideoRenderElement** element, VideoRenderElementType kind) override
    {
        elements.push_back(std::make_unique<FakeElement>(kind));
        *element = elements.back().get();
        return 0;
    }
    // Destroying does nothing, so elements stay in the vector and keep their last state.
    SDKResult DestroyVideoElement(IVideoRenderElement*) override { return 0; }
    SDKResult Show() override { return 0; }
    SDKResult Hide() override { return 0; }
    SDKResult SetRect(const RECT&) override { return 0; }
    std::vector<std::unique_ptr<FakeElement>> elements;
};

class FakeUIManager : public ICustomizedUIMgr {
public:
    SDKResult SetEventSink(ICustomizedUIMgrEvent*) override { return 0; }
    // Always hands out the one member container, so the tests read every created element through
    // sdk.container.
    SDKResult CreateVideoContainer(ICustomizedVideoContainer** made, HWND, const RECT&) override
    {
        *made = &container;
        return 0;
    }
    SDKResult DestroyVideoContainer(ICustomizedVideoContainer*) override { return 0; }
    SDKResult DestroyAllVideoContainers() override { return 0; }
    SDKResult CreateShareRender(ShareRender**, HWND, const RECT&) override { return 1; }
    SDKResult DestroyShareRender(ShareRender*) override { return 0; }
    SDKResult DestroyAllShareRenders() override { return 0; }
    FakeContainer container;
};

// A video wall in a plain window of the given client height, over a store of
// users 1..count (the manager owns the store; the SDK is not running).
class VideoWall : public ::testing::Test {
protected:
    // Users 1 to count go into the owner's store before the wall is made. Then the wall is reset,
    // given a container over the whole window, has its strip shown and computes its areas, all
    // before any test lays out the strip.
    void Build(int clientHeight, int count, std::vector<unsigned int> excluded = {})
    {
        // A 1000-wide popup with no frame or caption, so its client area has the height asked for.
        window = CreateWindowExW(0, L"Static", L"wall", WS_POPUP, 0, 0, 1000, clientHeight, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(window, nullptr);
        for (int id = 1; id <= count; ++id) {
            const bool out = std::find(excluded.begin(), excluded.end(), id) != excluded.end();
            // Ids listed in excluded are marked out of the gallery.
            users.push_back(std::make_unique<FakeUser>(id, L"u" + std::to_wstring(id), out));
            // The store holds raw pointers to users owned by the fixture's users vector.
            owner.GetUserList()->AddUser(users.back().get());
        }
        wall = std::make_unique<CCustomizeUIVideoMgr>(&owner);
        wall->ResetState();
        wall->CreateContainer(&sdk, window, RECT{0, 0, 1000, clientHeight});
        wall->SetStripShown(true);
        wall->ComputeAreas();
    }
    void TearDown() override
    {
        if (window)
            DestroyWindow(window);
    }
    // The users the strip's shown elements render, top to bottom.
    std::vector<unsigned int> Shown() const
    {
        // Counts a slot only if it is shown and subscribed to a non-zero user. Sorting by the top
        // edge gives the on-screen order, whatever order the elements were made in.
        std::vector<std::pair<LONG, unsigned int>> placed;
        for (const auto& element : sdk.container.elements)
            if (element->shown && element->user)
                placed.push_back({element->rect.top, element->user});
        std::sort(placed.begin(), placed.end());
        std::vector<unsigned int> ids;
        for (const auto& [top, id] : placed)
            ids.push_back(id);
        return ids;
    }

    // Owns the participant store that the wall reads through GetUserList.
    CCustomizeInMeetingUIMgr owner;
    FakeUIManager sdk;
    std::vector<std::unique_ptr<FakeUser>> users;
    std::unique_ptr<CCustomizeUIVideoMgr> wall;
    HWND window = nullptr;
};

// The video area is the client height minus 53, and each slot is 180 high. Per page is that height
// divided by 180, at least 1 and at most 6. For example, 539 / 180 gives 2, 179 gives 0 and so 1,
// 1080 gives 6, and 1447 gives 8, which is held to 6.
TEST_F(VideoWall, PerPageFollowsTheVideoAreasHeight)
{
    struct Case {
        int clientHeight;
        int perPage;
    };
    // The toolbar band of 53 pixels is not part of the video area.
    for (const Case c : {Case{539 + 53, 2}, Case{179 + 53, 1}, Case{100, 1}, Case{1080 + 53, 6}, Case{1500, 6}}) {
        SCOPED_TRACE(c.clientHeight);
        // Each case starts over: the old window is destroyed, the users and store are emptied, and
        // the fake elements are cleared so that slot indexes start at 0 again.
        if (window)
            DestroyWindow(window);
        users.clear();
        owner.GetUserList()->ClearUsers();
        sdk.container.elements.clear();
        Build(c.clientHeight, 10);
        wall->LayOutStrip(VideoPage_Refresh);
        EXPECT_EQ(wall->GetPerPage(), c.perPage);
    }
}

TEST_F(VideoWall, PagesTurnWithinTheirEndsAndShortenWhenUsersLeave)
{
    // 540 / 180 gives 3 per page, and 7 users need 3 pages: 1-3, 4-6 and 7.
    Build(3 * 180 + 53, 7);  // 3 per page
    wall->LayOutStrip(VideoPage_Refresh);
    EXPECT_EQ(wall->GetPageCount(), 3);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{1, 2, 3}));
    const LONG height = (3 * 180) / 3;
    EXPECT_EQ(sdk.container.elements[1]->rect.top, height);
    // In this 1000-wide window, each slot is 320 wide.
    EXPECT_EQ(sdk.container.elements[1]->rect.right - sdk.container.elements[1]->rect.left, 320);

    wall->LayOutStrip(VideoPage_Previous);  // page 1 has no previous page
    EXPECT_EQ(wall->GetCurrentPage(), 1);
    wall->LayOutStrip(VideoPage_Next);
    wall->LayOutStrip(VideoPage_Next);
    EXPECT_EQ(wall->GetCurrentPage(), 3);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{7}));
    wall->LayOutStrip(VideoPage_Next);  // past the end
    EXPECT_EQ(wall->GetCurrentPage(), 3);

    // The seventh user leaves: page 3 is gone, page 2 shows.
    owner.GetUserList()->RemoveUser(7);
    wall->RefreshStrip();
    EXPECT_EQ(wall->GetPageCount(), 2);
    EXPECT_EQ(wall->GetCurrentPage(), 2);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{4, 5, 6}));
}

TEST_F(VideoWall, ALastPageLetsTheSlotsItDoesNotFillGo)
{
    // Five users at three per page: page 2 fills two of its three slots.
    Build(3 * 180 + 53, 5);
    wall->LayOutStrip(VideoPage_Refresh);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{1, 2, 3}));
    wall->LayOutStrip(VideoPage_Next);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{4, 5}));
    // The unused third slot is unsubscribed and hidden, not left showing user 3.
    EXPECT_EQ(sdk.container.elements[2]->user, 0u) << "the third slot let user 3 go";
    EXPECT_FALSE(sdk.container.elements[2]->shown);
}

TEST_F(VideoWall, UsersOutOfTheGalleryNeverGetASlot)
{
    // User 2 is out of the gallery. Page 1 skips it and fills its third slot with user 4. Page 2
    // still begins at the fourth user of the store, so user 4 shows on both pages.
    Build(3 * 180 + 53, 5, {2});
    // A user with id 0 is in the store as well; it takes no slot on either page.
    FakeUser nobody(0, L"no id");
    owner.GetUserList()->AddUser(&nobody);
    wall->LayOutStrip(VideoPage_Refresh);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{1, 3, 4}));
    wall->LayOutStrip(VideoPage_Next);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{4, 5}));
}

TEST_F(VideoWall, AShorterWindowHidesTheSlotsBeyondItsPage)
{
    // 900 / 180 gives 5 per page for 8 users.
    Build(5 * 180 + 53, 8);
    wall->LayOutStrip(VideoPage_Refresh);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{1, 2, 3, 4, 5}));
    // The new client height leaves a video area of 360, which is two slots of 180.
    SetWindowPos(window, nullptr, 0, 0, 1000, 2 * 180 + 53, SWP_NOMOVE | SWP_NOZORDER);
    wall->ComputeAreas();
    wall->LayOutStrip(VideoPage_Refresh);
    EXPECT_EQ(wall->GetPerPage(), 2);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{1, 2}));
    // Slots 2 to 5 lie beyond the new page of two, so each must be both hidden and unsubscribed.
    for (int slot = 2; slot < 6; ++slot) {
        EXPECT_FALSE(sdk.container.elements[slot]->shown) << slot;
        EXPECT_EQ(sdk.container.elements[slot]->user, 0u) << slot;
    }
}

TEST_F(VideoWall, AStripCountedBeforeAnyoneCameStartsAtTheFirstPage)
{
    // An empty store gives 0 pages, yet the current page reads 1, not 0.
    Build(3 * 180 + 53, 0);
    wall->LayOutStrip(VideoPage_Refresh);
    EXPECT_EQ(wall->GetPageCount(), 0);
    EXPECT_EQ(wall->GetCurrentPage(), 1);
    for (int id = 1; id <= 7; ++id) {
        users.push_back(std::make_unique<FakeUser>(id, L"u" + std::to_wstring(id)));
        owner.GetUserList()->AddUser(users.back().get());
    }
    // The page count is worked out again after users arrive, so page 1 shows the first three.
    wall->RefreshStrip();
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{1, 2, 3}));
    wall->LayOutStrip(VideoPage_Next);
    EXPECT_EQ(wall->GetCurrentPage(), 2);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{4, 5, 6})) << "the next page, not the first once more";
}

// Forgetting an element the wall does not hold changes no slot. Forgetting a slot's own element
// clears that slot alone.
TEST_F(VideoWall, ALateWordOfADestroyedElementKeepsItsSuccessor)
{
    Build(3 * 180 + 53, 3);
    wall->LayOutStrip(VideoPage_Refresh);
    // Made here and never handed out by the container, so it stands for word arriving late about
    // an element the wall no longer has.
    FakeElement gone(VIDEO_ELEMENT_NORMAL);
    wall->ForgetElement(&gone);
    EXPECT_NE(wall->GetStripElement(0), nullptr);
    wall->ForgetElement(sdk.container.elements[0].get());
    EXPECT_EQ(wall->GetStripElement(0), nullptr);
    EXPECT_NE(wall->GetStripElement(1), nullptr);
}

}  // namespace
