// The list row "PUserItem" in both its halves: a meeting of the schedule
// list, and a participant of the participant window.

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/PUserItemEx.h"
#include "resources/ResourceIds.h"
#include "support/Screenshot.h"

namespace {

// A fixed user whose state the tests set through its public fields; its participant id is its user
// id, and it is never co-host, never the own user and never excluded from the gallery.
class FakeUser : public ZOVIDER::IUserInfo {
public:
    const wchar_t* GetUserName() override { return name.c_str(); }
    unsigned int GetUserId() override { return id; }
    unsigned int GetParticipantId() override { return id; }
    bool IsHost() override { return host; }
    bool IsCoHost() override { return false; }
    bool IsMySelf() override { return false; }
    bool IsVideoOn() override { return video; }
    bool IsAudioMuted() override { return muted; }
    bool IsHandRaised() override { return hand; }
    bool IsTelephoneAudio() override { return telephone; }
    bool IsExcludedFromGallery() override { return false; }

    // Each getter reads these fields at call time, so a test changes a field and then asks the row
    // to refresh to see the new state.
    std::wstring name;
    unsigned int id = 0;
    bool host = false, video = false, muted = false, hand = false, telephone = false;
};

// Serves two roles: rows look users up through it, and it is the builder callback for layouts, so
// a custom tag in a layout becomes a row only through CreateForTag.
class FakeParticipantWindow : public IParticipantRowOwner, public DuiLib::IDialogBuilderCallback {
public:
    ZOVIDER::IUserInfo* GetUserInfoByID(unsigned int userId) override
    {
        // An unknown id gives nullptr. The pointer into the map stays valid when more users are
        // added, because std::map never moves its elements.
        auto found = users.find(userId);
        return found == users.end() ? nullptr : &found->second;
    }
    std::unique_ptr<DuiLib::CControlUI> CreateCustomControl(const wchar_t* tag) override
    {
        return CPUserItemEx::CreateForTag(tag);
    }
    std::map<unsigned int, FakeUser> users;
};

// A window of the test whose manager paints what it holds.
class HostWindow : public DuiLib::CWindowWnd {
public:
    const wchar_t* WindowClassName() const override { return L"TalveroRowTest"; }
    // The manager is bound to the window in SetUp only after CreateNativeWindow returns, so
    // WM_CREATE always goes to the original procedure. A message the manager handles returns its
    // result; any other also falls through.
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (message != WM_CREATE && manager.HandleWindowMessage(message, wParam, lParam, result))
            return result;
        return CallOriginalWindowProc(message, wParam, lParam);
    }
    DuiLib::WindowUiManager manager;
};

// A list in a window of the test, to which rows are added as the windows add them.
class MeetingRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sets the module instance for the UI library before any window or layout is made.
        DuiLib::WindowUiManager::SetInstance(GetModuleHandleW(nullptr));
        // The width of 380 equals the default of width, so Layout keeps this size unless a test
        // lowers width first.
        hwnd = host.CreateNativeWindow(nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 100, 100, 380, 200);
        ASSERT_NE(hwnd, nullptr);
        manager.BindToWindow(hwnd);
        manager.AddFont(0, L"Segoe UI", 12, false, false, false, true);
        auto made = std::make_unique<DuiLib::CListUI>();
        // The list shows no header, only the rows the tests add.
        made->SetAttribute(L"header", L"hidden");
        made->SetBkColor(0xFFFFFFFF);
        // The raw pointer is kept before ownership moves to the manager, and stays valid while the
        // manager holds the list as its root.
        list = made.get();
        ASSERT_TRUE(manager.AttachRootControl(std::move(made)));
    }
    void TearDown() override
    {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }

    // Builds a row from a layout resource with owner as the callback. OwnedAs gives null when the
    // built root is no CPUserItemEx. EXPECT is used rather than ASSERT because gtest's ASSERT only
    // returns from void functions, so callers must check for null.
    CPUserItemEx* AddRow(UINT layout, int height)
    {
        auto row = DuiLib::OwnedAs<CPUserItemEx>(manager.BuildLayoutFromResource(layout, L"XML", &owner));
        EXPECT_NE(row, nullptr);
        if (!row)
            return nullptr;
        // Meeting rows get 78 and participant rows 41, the same height CreateForTag gives a row.
        row->SetFixedHeight(height);
        return list->Add(std::move(row));
    }
    DuiLib::CControlUI* Part(CPUserItemEx* row, const wchar_t* name)
    {
        // The search is limited to this row, so a part with the same name in another row is never
        // returned.
        return DuiLib::WindowUiManager::FindSubControlByName(row, name);
    }
    // The window is resized to width between two layout passes, so a lowered width takes effect
    // and the controls are placed at the new size.
    void Layout()
    {
        manager.UpdateLayout();
        SetWindowPos(hwnd, nullptr, 0, 0, width, 200, SWP_NOMOVE | SWP_NOZORDER);
        manager.UpdateLayout();
    }

    HostWindow host;
    HWND hwnd = nullptr;
    DuiLib::WindowUiManager& manager = host.manager;
    DuiLib::CListUI* list = nullptr;
    FakeParticipantWindow owner;
    int width = 380;
};

}  // namespace

TEST_F(MeetingRowTest, OnlyThePUserItemTagMakesARow)
{
    // The tag must match "PUserItem" exactly: lower case, the class name, an empty tag and another
    // control's tag all give null, as does null itself.
    for (const wchar_t* tag : {L"puseritem", L"PUserItemEx", L"", L"Label"}) {
        EXPECT_EQ(CPUserItemEx::CreateForTag(tag), nullptr) << testing::PrintToString(std::wstring(tag));
    }
    EXPECT_EQ(CPUserItemEx::CreateForTag(nullptr), nullptr);
    std::unique_ptr<DuiLib::CControlUI> row(CPUserItemEx::CreateForTag(L"PUserItem"));
    ASSERT_NE(DuiLib::ControlAs<CPUserItemEx>(row.get()), nullptr);
    EXPECT_EQ(row->GetFixedHeight(), 41);
}

TEST_F(MeetingRowTest, AMeetingRowShowsItsMeetingAndKeepsItsData)
{
    CPUserItemEx* row = AddRow(IDR_LAYOUT_MEETING_ROW_EN, 78);
    ASSERT_NE(row, nullptr);
    row->BindControls();
    // The largest unsigned 64-bit number checks that all 20 digits are shown unsigned.
    row->SetMeetingInfo(18446744073709551615ull, L"2030-06-14 09:00", L"Weekly sync", false, L"1234");
    Layout();
    EXPECT_EQ(Part(row, L"meeting_number")->GetText(), L"18446744073709551615");
    EXPECT_EQ(Part(row, L"meeting_topic")->GetText(), L"Weekly sync");
    EXPECT_EQ(Part(row, L"meeting_start_time")->GetText(), L"2030-06-14 09:00");
    EXPECT_EQ(row->GetMeetingPassword(), L"1234");
    EXPECT_FALSE(row->IsPersonalMeeting());
    // The getters return the layout's own buttons, found here by name.
    EXPECT_EQ(row->GetEnterButton(), Part(row, L"switch_to_edit_page_btn"));
    EXPECT_EQ(row->GetMenuButton(), Part(row, L"more_menu_btn"));
    EXPECT_FALSE(Part(row, L"panel_userInfo")->IsVisible());
    // A meeting row has no participant: placing it fits no name.
    EXPECT_FALSE(row->FitUserNameWidth());
    EXPECT_EQ(Part(row, L"lb_userName")->GetFixedWidth(), 0);
}

TEST_F(MeetingRowTest, AParticipantRowShowsTheNameHostMarkHandAudioAndVideo)
{
    // operator[] inserts the users, and the references stay valid for the whole test.
    FakeUser& bob = owner.users[7];
    bob.name = L"Bob";
    bob.id = 7;
    bob.host = true;
    bob.video = true;
    FakeUser& mia = owner.users[8];
    mia.name = L"Mia";
    mia.id = 8;

    // The second half of each pass changes Mia's flags, so they are set again at the start of each
    // language.
    for (UINT layout : {IDR_LAYOUT_MEETING_ROW_EN, IDR_LAYOUT_MEETING_ROW_ZH}) {
        mia.telephone = true;
        mia.muted = true;
        mia.hand = true;
        CPUserItemEx* host = AddRow(layout, 41);
        CPUserItemEx* phone = AddRow(layout, 41);
        ASSERT_TRUE(host && phone);
        // Each row is attached to owner before it gets an id, and reads its user through
        // GetUserInfoByID.
        host->AttachToParticipantWindow(&owner);
        host->SetUserId(7);
        phone->AttachToParticipantWindow(&owner);
        phone->SetUserId(8);
        Layout();
        EXPECT_TRUE(Part(host, L"panel_userInfo")->IsVisible());
        EXPECT_FALSE(Part(host, L"video_options")->IsVisible());
        EXPECT_EQ(host->GetUserId(), 7u);
        EXPECT_EQ(Part(host, L"lb_userName")->GetText(), L"Bob");
        EXPECT_EQ(Part(host, L"lb_userNameHostInfo")->GetText(), L"(Host)");
        EXPECT_TRUE(Part(host, L"lb_userNameHostInfo")->IsVisible());
        EXPECT_FALSE(Part(phone, L"lb_userNameHostInfo")->IsVisible());
        // The audio icon depends on both telephone and muted. Bob is neither, so he gets the plain
        // unmute icon, while Mia, muted on the phone, gets the phone mute icon. The video icon
        // follows video on or off.
        EXPECT_EQ(Part(host, L"lb_audioStatus")->GetBkImage(), L"res='icon_unmute24x24.png' restype='RAZOZARO' ");
        EXPECT_EQ(Part(host, L"lb_videoStatus")->GetBkImage(), L"res='btn_sendvideo24x24.png' restype='RAZOZARO' ");
        EXPECT_FALSE(Part(host, L"lb_raiseHand")->IsVisible());
        EXPECT_EQ(Part(phone, L"lb_audioStatus")->GetBkImage(), L"res='btn_mutePhone24x24.png' restype='RAZOZARO' ");
        EXPECT_EQ(Part(phone, L"lb_videoStatus")->GetBkImage(), L"res='btn_stopvideo24x24.png' restype='RAZOZARO' ");
        EXPECT_TRUE(Part(phone, L"lb_raiseHand")->IsVisible());
        talvero::test::SaveWindowScreenshot(hwnd, layout == IDR_LAYOUT_MEETING_ROW_EN
                                                      ? L"window-participant-rows-en.png"
                                                      : L"window-participant-rows-zh.png");

        // Unmuted by telephone, hand lowered.
        mia.muted = false;
        mia.hand = false;
        // The row shows the fake's new state only after Refresh.
        phone->Refresh();
        EXPECT_EQ(Part(phone, L"lb_audioStatus")->GetBkImage(), L"res='btn_unmutePhone24x24.png' restype='RAZOZARO' ");
        EXPECT_FALSE(Part(phone, L"lb_raiseHand")->IsVisible());
        mia.telephone = false;
        mia.muted = true;
        phone->Refresh();
        EXPECT_EQ(Part(phone, L"lb_audioStatus")->GetBkImage(), L"res='icon_mute24x24.png' restype='RAZOZARO' ");
        // Emptying the list deletes both rows, so host and phone must not be used after this; the
        // next language starts with two new rows.
        list->RemoveAll();
    }
}

TEST_F(MeetingRowTest, ANameKeepsToTheRoomLeftBesideTheHostMarkAndTheIcons)
{
    FakeUser& user = owner.users[3];
    user.id = 3;
    user.name = L"A participant with a long name that does not fit in a narrow window";
    CPUserItemEx* row = AddRow(IDR_LAYOUT_MEETING_ROW_EN, 41);
    ASSERT_NE(row, nullptr);
    row->AttachToParticipantWindow(&owner);
    row->SetUserId(3);
    // Lowered before Layout, so the long name must shrink to the room the narrow window leaves.
    width = 240;
    Layout();
    auto* name = DuiLib::ControlAs<DuiLib::CLabelUI>(Part(row, L"lb_userName"));
    // Two icons of 24 with 2 on their left, and 68: the rest of the row.
    const int plain = row->GetWidth() - 2 * 26 - 68;
    EXPECT_EQ(name->GetFixedWidth(), plain);

    user.host = true;
    // UpdateUserName recomputes the width once the host mark shows. Example: a row 200 wide leaves
    // 200 − 52 − 68 = 80; a mark 40 wide leaves 80 − 4 − 40 = 36 for the name.
    row->UpdateUserName();
    auto* mark = DuiLib::ControlAs<DuiLib::CLabelUI>(Part(row, L"lb_userNameHostInfo"));
    const int markWidth = manager.MeasureText(mark->GetText(), mark->GetFont(), mark->GetTextStyle()).cx;
    EXPECT_EQ(name->GetFixedWidth(), plain - 4 - markWidth);

    // A short name keeps its own width.
    user.name = L"Al";
    row->UpdateUserName();
    // A name shorter than the room left gets its measured text width, not the room.
    EXPECT_EQ(name->GetFixedWidth(), manager.MeasureText(L"Al", name->GetFont(), name->GetTextStyle()).cx);
    // An id nobody knows leaves the row as it was.
    row->SetUserId(99);
    // The unknown id is still stored, but the name text stays as it was.
    EXPECT_EQ(row->GetUserId(), 99u);
    EXPECT_EQ(name->GetText(), L"Al");
}
