// The meeting window's panels in a Chinese run.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zovider/sim_control.h>

#include "MeetingPanelsHarness.h"
#include "meeting/CameraControlWindow.h"
#include "meeting/ParticipantUIMgr.h"
#include "meeting/SDKMeetingChatUIMgr.h"
#include "meeting/UtilWnd.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/WindowFind.h"

using namespace ZOVIDER;
using namespace inmeetingtest;
using talvero::test::WindowText;

namespace {

// A Chinese run: the panels' own rows and buttons in Chinese, the system's
// fixed texts as they are.
class MeetingPanelsInChinese : public MeetingPanels {
protected:
    // Runs the whole fixture in Chinese.
    MeetingPanelsInChinese() : MeetingPanels(UILanguage_Chinese) {}
};

TEST_F(MeetingPanelsInChinese, MenusAndDialogSpeakChinese)
{
    CMoreMenuUIMgr* menu = OpenMoreMenu();
    ASSERT_NE(menu, nullptr);
    // The first row's text is Chinese while its name stays English, so tests find rows by the same
    // names in both languages.
    EXPECT_EQ(RowTexts(menu->GetList())[0], L"本地录制");
    EXPECT_EQ(RowNames(menu->GetList())[0], L"Local Record");
    CMoreFeaturesUIMgr* features = OpenMoreFeatures();
    EXPECT_EQ(RowTexts(features->GetList()), (std::vector<std::wstring>{L"设为主持人", L"收回主持人", L"举手"}));
    // The dialog's title and OK button are in Chinese.
    ClickFeature(L"Make Host");
    CUtilWnd* dialog = features->GetActionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog->GetHWND()), L"设为主持人");
    EXPECT_EQ(dialog->GetOkButton()->GetText(), L"确定");
    talvero::test::SaveScreenScreenshot(L"panels-more-menu-zh.png");
    manager->ToggleChatWindow();
    EXPECT_EQ(Panels().GetChatWindow()->GetRecipients()->GetItemAt(0)->GetText(), L"所有人");
    boxes.Clear();
    // Pressing return with nothing typed shows a box with the same caption as in the English run.
    Notify(Panels().GetChatWindow()->GetInput(), L"return");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");
    boxes.Clear();
    // The same refused reclaim as in the English run, now with its Chinese message.
    RunAction(L"Reclaim Host", UserId(L"Mia"));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"您现在不能收回主持人。");
}

// The caption window's own layout and texts, the recording boxes, the chat's
// and the camera control's words in a Chinese run; the assign button still
// toggles by its Chinese text.
TEST_F(MeetingPanelsInChinese, CaptionWindowRecordingBoxesChatAndCameraSpeakChinese)
{
    BecomeHost();
    CCloseCaptionUIMgr* cc = OpenCaptionWindow();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(IsWindowVisible(cc->GetHWND()));
    EXPECT_EQ(WindowText(cc->GetHWND()), L"字幕 - 进行中");
    // The caption window is 415 wide in client area.
    EXPECT_EQ(talvero::test::ClientRect(cc->GetHWND()).right, 415);
    EXPECT_EQ(cc->GetControl(L"copy_btn")->GetText(), L"使用第三方字幕服务");
    EXPECT_EQ(cc->GetControl(L"save_cc_btn")->GetText(), L"保存字幕记录");
    auto* senders = DuiLib::ControlAs<DuiLib::CComboUI>(cc->GetControl(L"cc_sender_list"));
    ASSERT_FALSE(RowTexts(senders).empty());
    EXPECT_EQ(RowTexts(senders)[0], L"主持人和我");
    WaitForEvents();
    const unsigned int secondBob = UserId(L"Bob", 1);
    ASSERT_TRUE(cc->SelectSender(secondBob));
    boxes.Clear();
    // The first click changes the button's text, and the second sends grant=false: the button
    // decides what to send by its Chinese text.
    EXPECT_EQ(cc->GetControl(L"assign_btn")->GetText(), L"指定");
    Notify(cc->GetControl(L"assign_btn"));
    EXPECT_EQ(cc->GetControl(L"assign_btn")->GetText(), L"收回");
    Notify(cc->GetControl(L"assign_btn"));
    EXPECT_EQ(CallsStartingWith(L"SetSenderRight(userId=" + std::to_wstring(secondBob) + L", grant=false)").size(), 1u);
    EXPECT_EQ(cc->GetControl(L"assign_btn")->GetText(), L"指定");
    EXPECT_EQ(boxes.Count(), 0u) << talvero::test::Utf8(LastBoxText());
    auto* input = DuiLib::ControlAs<DuiLib::CRichEditUI>(cc->GetControl(L"input_cc_content"));
    // 126 characters is one over the 125 the message allows, so the text is refused with a box.
    input->SetText(std::wstring(126, L'x'));
    Notify(input, L"return");
    EXPECT_EQ(LastBoxText(), L"输入的字数过多，每条字幕最多 125 个字符！");
    input->SetText(L"");
    talvero::test::SaveWindowScreenshot(cc->GetHWND(), L"panels-captions-zh.png");

    boxes.Clear();
    // SimInject returns 0 when it accepts an event; each event shows its own box once events are
    // handled, in the order injected.
    ASSERT_EQ(SimInject(L"{\"event\":\"recordingStatus\",\"which\":\"local\",\"status\":2}"), 0u);
    ASSERT_EQ(SimInject(L"{\"event\":\"recordPermission\",\"granted\":false}"), 0u);
    WaitForEvents();
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"磁盘已满，录制无法继续");
    EXPECT_EQ(boxes.Boxes()[1].text, L"您现在不能录制。");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"鹭汀·云会议");

    ClickToolbar(L"btn_chat");
    CSDKMeetingChatUIMgr* chat = Panels().GetChatWindow();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->GetManager().FindControl(L"send_to_label")->GetText(), L"发送给：");
    chat->GetInput()->SetText(L"大家好");
    Notify(chat->GetInput(), L"return");
    // The history line names the recipient, then the message on its own line.
    EXPECT_EQ(chat->GetHistory()->GetText(), L"我发送给所有人：\n大家好\n");

    ClickMenuRow(OpenMoreMenu(), L"Camera Control");
    CameraControlWindow* camera = Panels().GetCameraWindow();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(WindowText(camera->GetHWND()), L"摄像头控制");
    EXPECT_EQ(camera->GetManager().FindControl(L"btn_zoom_in")->GetText(), L"放大");
    // The title is padded with two leading spaces, and the count is shown in parentheses.
    EXPECT_EQ(CParticipantUIMgr::TitleFor(3, UILanguage_Chinese), L"  参会者 (3)");
    CRecordPermissionMenu permission(UILanguage_Chinese);
    EXPECT_EQ(permission.ItemText(), L"允许录制");
}

}  // namespace
