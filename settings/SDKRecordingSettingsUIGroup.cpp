/*
 * Runs the Recording page: four flag boxes handled by boxes_, two further boxes for the video
 * thumbnail while sharing and for placing video next to the share, a label with the recording
 * folder, and buttons to open it, change it and open the cloud recordings page. Filling and
 * restoring both refresh the boxes from the SDK and read the folder again, keeping a copy in
 * recordingFolder_ that the open button uses. The placing box is shown only while the thumbnail
 * option is on, which RefreshPage and OnThumbnailClicked both keep.
 */
#include "settings/SDKRecordingSettingsUIGroup.h"

#include "common/ControlHelpers.h"
#include "common/StringHelpers.h"
#include "common/WebAddress.h"
#include "settings/ShellSteps.h"

using namespace ZOVIDER;
using WorkFlow = CSDKRecordingSettingsWorkFlow;

CSDKRecordingSettingsUIGroup::CSDKRecordingSettingsUIGroup()
    : CSettingsPageGroup(L"panel_Recording_Settings", L"text_recording_unavailable"),
      boxes_(
          workflow_,
          {
              {L"chk_multi_audio_stream_record", &WorkFlow::IsMultiAudioStreamRecordingOn,
               &WorkFlow::EnableMultiAudioStreamRecording},
              {L"chk_add_timestamp_watermark", &WorkFlow::IsTimestampWatermarkOn, &WorkFlow::EnableTimestampWatermark},
              {L"chk_optimize_for_3rd_party_video_editor", &WorkFlow::IsOptimizeForVideoEditorOn,
               &WorkFlow::EnableOptimizeForVideoEditor},
              {L"chk_select_record_file_location_after_meeting", &WorkFlow::IsSelectFileLocationAfterMeetingOn,
               &WorkFlow::EnableSelectFileLocationAfterMeeting},
          })
{
}

// Any control missing from the layout stays null; the later code checks the placing box, the cloud
// button and the folder label before using them.
void CSDKRecordingSettingsUIGroup::LookUpControls(DuiLib::WindowUiManager& manager)
{
    btn_open_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_open");
    btn_change_save_location_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_change_save_location");
    btn_cloud_recording_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_cloud_recording");
    boxes_.LookUp(manager);
    chk_show_video_thumbnail_when_share_ =
        manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_show_video_thumbnail_when_share");
    chk_place_video_next_to_share_in_record_ =
        manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_place_video_next_to_share_in_record");
    text_recording_file_address_ = manager.FindControlOf<DuiLib::CLabelUI>(L"text_recording_file_address");
}

std::vector<DuiLib::CControlUI*> CSDKRecordingSettingsUIGroup::PageControls() const
{
    std::vector<DuiLib::CControlUI*> controls = {btn_open_, btn_change_save_location_, btn_cloud_recording_,
                                                 chk_show_video_thumbnail_when_share_,
                                                 chk_place_video_next_to_share_in_record_};
    boxes_.AppendControls(controls);
    return controls;
}

const wchar_t* CSDKRecordingSettingsUIGroup::UnavailableText() const
{
    return IsEnglish(Language())
               ? L"The SDK offers no recording settings now: this page can neither show nor change them."
               : L"SDK 目前不提供录制设置：本页无法显示或更改这些设置。";
}

// Same two steps as RestoreValues: options from the SDK first, then the folder label.
void CSDKRecordingSettingsUIGroup::FillControls()
{
    RefreshPage();
    ReadRecordingFolder();
}

void CSDKRecordingSettingsUIGroup::RestoreValues()
{
    RefreshPage();
    ReadRecordingFolder();
}

void CSDKRecordingSettingsUIGroup::RefreshPage()
{
    boxes_.Refresh();
    SetChecked(chk_show_video_thumbnail_when_share_, workflow_.IsVideoThumbnailWhenSharingOn());
    // The placing box follows the thumbnail option: with the thumbnail off it is hidden, though
    // its check still shows the SDK's placing option.
    if (chk_place_video_next_to_share_in_record_) {
        chk_place_video_next_to_share_in_record_->SetVisible(workflow_.IsVideoThumbnailWhenSharingOn());
        SetChecked(chk_place_video_next_to_share_in_record_, workflow_.IsPlaceVideoNextToShareOn());
    }
    if (btn_cloud_recording_) {
        // can starts false, so a failed capability query leaves the button disabled; when can is
        // true the access query's result replaces the first one. For example, capability true but
        // access failing gives a result other than SDKERR_SUCCESS and a disabled button.
        bool can = false;
        SDKResult result = workflow_.CanGetCloudRecordingManageUrl(can);
        if (can)
            result = workflow_.QueryCloudRecordingAccess();
        btn_cloud_recording_->SetEnabled(IsAvailable() && can && result == SDKERR_SUCCESS);
    }
}

void CSDKRecordingSettingsUIGroup::ReadRecordingFolder()
{
    // A copy: the SDK's text lasts only until its next change.
    const wchar_t* folder = workflow_.GetRecordingFolder();
    recordingFolder_ = TextOf(folder);
    // With no folder from the SDK the label keeps its earlier text.
    if (folder && text_recording_file_address_)
        text_recording_file_address_->SetText(recordingFolder_);
}

void CSDKRecordingSettingsUIGroup::HandlePageNotification(DuiLib::UiNotification& msg)
{
    // A null sender matches no control, so it is dropped before the comparisons.
    if (msg.type != L"click" || !IsAvailable() || !msg.sender)
        return;
    // Flag boxes are asked first; only a click they do not handle reaches the named controls
    // below.
    if (auto result = boxes_.HandleClick(msg.sender)) {
        Accepted(*result);
    } else if (msg.sender == chk_place_video_next_to_share_in_record_) {
        Accepted(workflow_.EnablePlaceVideoNextToShare(StateAfterClick(chk_place_video_next_to_share_in_record_)));
    } else if (msg.sender == chk_show_video_thumbnail_when_share_) {
        OnThumbnailClicked();
    } else if (msg.sender == btn_open_) {
        OpenRecordingFolder();
    } else if (msg.sender == btn_change_save_location_) {
        ChangeRecordingFolder();
    } else if (msg.sender == btn_cloud_recording_) {
        OpenCloudRecordingPage();
    }
}

void CSDKRecordingSettingsUIGroup::OnThumbnailClicked()
{
    const bool shown = StateAfterClick(chk_show_video_thumbnail_when_share_);
    // Stop if the SDK refuses the thumbnail change or the placing box is absent; the thumbnail
    // box's own check is not reset here.
    if (!Accepted(workflow_.EnableVideoThumbnailWhenSharing(shown)) || !chk_place_video_next_to_share_in_record_)
        return;
    // Turning the thumbnail on only reveals the placing box, leaving its check as the SDK has it.
    if (shown) {
        chk_place_video_next_to_share_in_record_->SetVisible(true);
        return;
    }
    // Without the thumbnail there is no video to place next to the share.
    if (workflow_.IsPlaceVideoNextToShareOn()) {
        // If the SDK refuses to turn placing off, the box stays visible and checked, matching the
        // SDK.
        if (!Accepted(workflow_.EnablePlaceVideoNextToShare(false)))
            return;
        SetChecked(chk_place_video_next_to_share_in_record_, false);
    }
    chk_place_video_next_to_share_in_record_->SetVisible(false);
}

void CSDKRecordingSettingsUIGroup::OpenRecordingFolder()
{
    // Nothing happens without a folder or without a window to show errors in.
    if (recordingFolder_.empty() || !window_)
        return;
    // Only a folder that exists is opened: the SDK's text could name
    // anything, and the shell's "open" of a program runs it.
    const bool english = IsEnglish(Language());
    // IsolatedText is used only for the message; the check and the shell call use the folder as
    // kept.
    const std::wstring folder = IsolatedText(recordingFolder_);
    if (!IsExistingFolder(recordingFolder_)) {
        window_->ShowErrorMessage(
            (english ? L"The recording folder \"" + folder + L"\" does not exist, so it cannot be opened."
                     : L"录制文件夹“" + folder + L"”不存在，无法打开。")
                .c_str());
        return;
    }
    if (!OpenWithShell(recordingFolder_))
        window_->ShowErrorMessage((english ? L"The recording folder \"" + folder + L"\" could not be opened."
                                           : L"无法打开录制文件夹“" + folder + L"”。")
                                      .c_str());
}

void CSDKRecordingSettingsUIGroup::ChangeRecordingFolder()
{
    std::wstring folder;
    const bool english = IsEnglish(Language());
    switch (PickFolder(english ? L"Select the folder directory from below:" : L"请从下方选择文件夹：", folder)) {
    case FolderPick::Cancelled:
        return;
    case FolderPick::NotAFolder:
        if (window_)
            window_->ShowErrorMessage(
                english ? L"The item chosen is no folder on a disk. Choose a folder to keep recordings in."
                        : L"所选项目不是磁盘上的文件夹。请选择用于保存录制文件的文件夹。");
        return;
    case FolderPick::Chosen:
        break;
    }
    // After the SDK takes the new folder it is read back, so the label and the open button use the
    // SDK's text rather than the picked one.
    if (Accepted(workflow_.SetRecordingFolder(folder.c_str())))
        ReadRecordingFolder();
}

void CSDKRecordingSettingsUIGroup::OpenCloudRecordingPage()
{
    // The address is fetched anew on each click, not kept from RefreshPage's queries.
    cloudRecordingUrl_ = TextOf(workflow_.GetCloudRecordingManageUrl());
    if (cloudRecordingUrl_.empty() || !window_)
        return;
    const bool english = IsEnglish(Language());
    // Only an address IsSecureWebAddress accepts goes to the shell; any other is shown, isolated,
    // in the error and left unopened.
    if (!IsSecureWebAddress(cloudRecordingUrl_.c_str())) {
        const std::wstring address = IsolatedText(cloudRecordingUrl_);
        window_->ShowErrorMessage((english
                                       ? L"The address of the cloud recordings, \"" + address +
                                             L"\", is not a secure web address (https://), so it is not opened."
                                       : L"云录制的地址“" + address + L"”不是安全的网址（https://），因此不会打开。")
                                      .c_str());
        return;
    }
    // A shell failure is reported without the address.
    if (!OpenWithShell(cloudRecordingUrl_))
        window_->ShowErrorMessage(english ? L"The page of the cloud recordings could not be opened."
                                          : L"无法打开云录制页面。");
}
