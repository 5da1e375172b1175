// The meeting window's panels that hear the SDK, dropped while an outer
// handler runs.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingPanelsHarness.h"
#include "common/WindowSlot.h"
#include "meeting/SDKMeetingChatUIMgr.h"
#include "meeting/UtilWnd.h"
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
        const std::weak_ptr<void> object = slot->Watch();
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

}  // namespace
