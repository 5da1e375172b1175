// Every failure road of the SDK that reaches the meeting window's panels.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingPanelsHarness.h"
#include "meeting/CameraControlWindow.h"
#include "meeting/SDKMeetingChatUIMgr.h"
#include "meeting/UtilWnd.h"
#include "support/TestPaths.h"

using namespace ZOVIDER;
using namespace inmeetingtest;

namespace {

// Every road of the panels that the SDK can refuse: a refused call, a result
// that is no success, a controller or object that is not there. Each ends in
// a box that says so, never in a crash, a hang or a window left waiting.
TEST_F(MeetingPanels, FailureSweepEveryRefusalEndsInAClearMessage)
{
    // As host, every host-only action below can be reached.
    BecomeHost();
    struct Road {
        const char* what;
        const wchar_t* failCall;  // refused with SDKERR_SERVICE_FAILED, once
        std::function<void()> act;
        std::wstring expected;  // the start of the last box's text
    };
    // The prefix of the box shown for an SDK error code.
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
             // Toggled only when hidden, since toggling a shown chat would close it.
             if (!Panels().IsChatShown())
                 manager->ToggleChatWindow();
             Panels().GetChatWindow()->GetInput()->SetText(L"x");
             Notify(Panels().GetChatWindow()->GetInput(), L"return");
         },
         L"The message was not sent (error 5)."},
        {"local recording start refused", L"StartLocal", [&] { ClickMenuRow(OpenMoreMenu(), L"Local Record"); },
         L"Local recording did not start."},
        {"recording permission query refused", L"MayStartRecording",
         [&] { ClickMenuRow(OpenMoreMenu(), L"Local Record"); },
         L"you can not start local recording, please apply to the host"},
        {"no caption url", L"GetThirdPartyUrl",
         [&] {
             CCloseCaptionUIMgr* cc = OpenCaptionWindow();
             Notify(cc->GetControl(L"copy_btn"));
         },
         sdkError},
        {"caption refused", L"SendCaption",
         [&] {
             CCloseCaptionUIMgr* cc = OpenCaptionWindow();
             auto* input = cc->GetControl(L"input_cc_content");
             input->SetText(L"refused");
             Notify(input, L"return");
         },
         sdkError},
        {"caption right refused", L"SetSenderRight",
         [&] {
             CCloseCaptionUIMgr* cc = OpenCaptionWindow();
             cc->SelectSender(UserId(L"Mia"));
             Notify(cc->GetControl(L"assign_btn"));
         },
         sdkError},
        {"camera check refused", L"CanControlCamera",
         [&] {
             // As with the chat, toggled only when hidden.
             if (!Panels().IsCameraShown())
                 manager->ToggleCameraControlWindow();
             Notify(Panels().GetCameraWindow()->GetManager().FindControl(L"btn_check"));
         },
         L"Error"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        WaitForEvents();
        boxes.Clear();
        // Refused once, then cleared, so a refusal the road never used cannot carry over to the
        // next road.
        SimFailCall(road.failCall, SDKERR_SERVICE_FAILED, 1);
        road.act();
        SimFailCall(road.failCall, SDKERR_SERVICE_FAILED, 0);
        ASSERT_GE(boxes.Count(), 1u);
        // rfind at 0 checks that the text starts with the prefix.
        EXPECT_EQ(LastBoxText().rfind(road.expected, 0), 0u) << talvero::test::Utf8(LastBoxText());
        EXPECT_EQ(boxes.Boxes().back().caption.empty(), false);
        // && binds tighter than ?:, so the dialog is read only when both the menu and its features
        // popup exist.
        if (CUtilWnd* dialog = Panels().GetMoreMenu() && Panels().GetMoreMenu()->GetMoreFeatures()
                                   ? Panels().GetMoreMenu()->GetMoreFeatures()->GetActionDialog()
                                   : nullptr) {
            EXPECT_FALSE(IsWindowVisible(dialog->GetHWND())) << "the dialog is not left waiting";
        }
    }
    EXPECT_TRUE(manager->IsInMeeting());
}

// The meeting without the SDK's chat, caption, video, audio and camera
// controllers: every panel still opens, and each of its actions says why it
// cannot be done.
class MeetingPanelsWithoutControllers : public MeetingPanels {
protected:
    // Each controller getter is set to fail with a count of −1 before the fixture's init runs, so
    // the panels are built without these controllers.
    void BeforeInit() override
    {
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
        std::wstring expected;  // the start of the last box's text; empty: any box
    };
    // An empty prefix matches any box text, so those roads need only show some box.
    const std::vector<Road> roads = {
        {"chat without its controller",
         [&] {
             manager->ToggleChatWindow();
             // An ASSERT here returns only from the lambda, and the loop's box check then fails
             // that road.
             ASSERT_NE(Panels().GetChatWindow(), nullptr);
             Panels().GetChatWindow()->GetInput()->SetText(L"x");
             Notify(Panels().GetChatWindow()->GetInput(), L"return");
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
             // Reuses the caption window the road before opened, so these roads depend on their
             // order. Granting the privilege lets the input be sent even though the caption
             // controller is missing.
             CCloseCaptionUIMgr* cc = OpenMoreMenu()->GetCaptionWindow();
             ASSERT_NE(cc, nullptr);
             cc->HandleCCPrivilege(true);
             cc->GetControl(L"input_cc_content")->SetText(L"x");
             Notify(cc->GetControl(L"input_cc_content"), L"return");
         },
         L""},
        {"history saved without the controller",
         [&] { Notify(OpenMoreMenu()->GetCaptionWindow()->GetControl(L"save_cc_btn")); }, L""},
        {"camera without its controller",
         [&] {
             manager->ToggleCameraControlWindow();
             ASSERT_NE(Panels().GetCameraWindow(), nullptr);
             Notify(Panels().GetCameraWindow()->GetManager().FindControl(L"btn_left"));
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
    // Neither the chat nor the caption text reached the SDK.
    EXPECT_TRUE(CallsStartingWith(L"PostChat").empty());
    EXPECT_TRUE(CallsStartingWith(L"SendCaption").empty());
    EXPECT_TRUE(manager->IsInMeeting());
}

}  // namespace
