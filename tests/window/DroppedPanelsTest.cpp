// The meeting window's panels that hear the SDK, dropped while an outer
// handler runs or while a box of their own click is up.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingHarness.h"
#include "MeetingPanelsHarness.h"
#include "common/WindowSlot.h"
#include "meeting/SDKMeetingChatUIMgr.h"
#include "meeting/UtilWnd.h"
#include "support/PumpUntil.h"
#include "support/TestPaths.h"

using namespace ZOVIDER;
using namespace inmeetingtest;

namespace {

// The in-meeting windows that hear the SDK, each counting what reaches it in
// place of what it would do with it.
class HeardMoreFeatures : public CMoreFeaturesUIMgr {
public:
    HeardMoreFeatures(IInMeetingPanelHost* host, int& heard) : CMoreFeaturesUIMgr(0, 0, host), heard_(heard) {}
    void OnHostChanged(unsigned int) override { ++heard_; }
    void OnHandStateChanged(unsigned int, bool) override { ++heard_; }
    void OnUserNameChanged(unsigned int, const wchar_t*) override { ++heard_; }
    void OnCoHostChanged(unsigned int, bool) override { ++heard_; }

private:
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
        WindowSlot<CWindowBase> slot;
        slot.Replace([&] { return listening.make(&Panels(), heard); });
        ASSERT_NE(slot->CreateNativeWindow(nullptr, L"listening", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0), nullptr);
        auto inject = [&](int round) {
            for (const std::wstring& event : listening.events(round))
                ASSERT_EQ(SimInject(event.c_str()), 0u) << talvero::test::Utf8(event);
            WaitForEvents();
        };
        inject(0);
        ASSERT_GT(heard, 0) << "it hears while its window is up";
        heard = 0;
        const std::weak_ptr<void> object = slot->WatchLife();
        {
            const DuiLib::HandlerScope outer;
            slot.Drop();
            ASSERT_FALSE(object.expired());
            inject(1);
            EXPECT_EQ(heard, 0) << "heard after its window ended";
        }
        EXPECT_TRUE(object.expired());
    }
}

// A box that a panel's own click shows lets in an SDK event that drops the
// panel (the meeting puts the user in its waiting room, and the box stays
// over the meeting window): the click runs on to its end in the panel's
// object, without its window, and the object goes as the click returns.
TEST_F(MeetingPanels, APanelThatAnSDKEventDropsUnderTheBoxOfItsOwnClickLivesUntilTheClickReturns)
{
    struct Clicked {
        CWindowBase* window;
        DuiLib::CControlUI* control;
    };
    const struct {
        const char* what;
        std::function<Clicked()> open;
        const wchar_t* told;  // the start of the box's text
    } cases[] = {
        {"the More menu's local recording, which a guest may not start",
         [&] {
             CMoreMenuUIMgr* menu = OpenMoreMenu();
             return Clicked{menu, menu ? menu->GetRow(L"Local Record") : nullptr};
         },
         L"you can not start local recording"},
        {"the action dialog's host change, refused",
         [&] {
             ClickFeature(L"Make Host");
             CUtilWnd* dialog = Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog();
             if (!dialog || !dialog->SelectUser(UserId(L"Bob")))
                 return Clicked{};
             SimFailCall(L"MakeHost", SDKERR_SERVICE_FAILED, 1);
             return Clicked{dialog, dialog->GetOkButton()};
         },
         L"错误类型: "},
    };
    size_t admitted = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Clicked clicked = c.open();
        ASSERT_NE(clicked.window, nullptr);
        ASSERT_NE(clicked.control, nullptr);
        const HWND window = clicked.window->GetHWND();
        const std::weak_ptr<void> object = clicked.window->WatchLife();
        // Laid out, so that the click lands on the control.
        UpdateWindow(window);
        boxes.Clear();
        bool sent = false;
        bool keptWithoutItsWindow = false;
        // Answered once the panel is gone, or given up after a while rather than hanging.
        const ULONGLONG giveUp = GetTickCount64() + 5000;
        boxes.HoldAnswersUntil([&] {
            if (!sent)
                sent = SimInject(L"{\"event\":\"meetingStatus\",\"status\":11}") == 0;
            if (IsWindow(window) && GetTickCount64() < giveUp)
                return false;
            keptWithoutItsWindow = !IsWindow(window) && !object.expired();
            return true;
        });
        talvero::test::UserClick(clicked.control);
        boxes.HoldAnswersUntil(nullptr);

        EXPECT_TRUE(sent);
        EXPECT_TRUE(keptWithoutItsWindow) << "its object stays while its click's box is up";
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(object.expired()) << "freed as its click returned";
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text.rfind(c.told, 0), 0u) << talvero::test::Utf8(boxes.Boxes()[0].text);
        ASSERT_EQ(SimInject(L"{\"event\":\"admit\"}"), 0u);
        ASSERT_TRUE(WaitForStatus(MEETING_STATUS_IN_MEETING, ++admitted));
        talvero::test::PumpUntil([&] { return manager->GetUserList() && manager->GetUserList()->GetCount() == 5; },
                                 5000, "five participants");
    }
}

}  // namespace
