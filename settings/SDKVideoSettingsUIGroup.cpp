/*
 * Runs the Video page. It finds the page's controls, fills them from the SDK's video settings,
 * sends clicks back, and drives the camera preview that the SDK draws into the settings window.
 * Eight options go through plainBoxes_, which read and write one flag each; HD, hardware encoding
 * and the 16:9 and own-size pair are handled here. The page hears the workflow's events only
 * between FillControls and ReleasePage. The preview runs while the page shows: OnShowPage takes
 * back the device test events, fills the camera list, then places and starts the preview, and
 * OnHidePage stops it.
 */
#include "settings/SDKVideoSettingsUIGroup.h"

#include "settings/DeviceCombo.h"

using namespace ZOVIDER;
using WorkFlow = CSDKVideoSettingsWorkFlow;

namespace {

// "Turn 90 left": one quarter turn.
constexpr int kQuarterTurnLeft = 1;

}  // namespace

// workflow_ is declared before plainBoxes_, so it is built first and can be handed to the boxes.
// Each row pairs a box name with its getter and its setter.
CSDKVideoSettingsUIGroup::CSDKVideoSettingsUIGroup()
    : CSettingsPageGroup(L"panel_Video_Settings", L"text_video_unavailable"),
      plainBoxes_(
          workflow_,
          {
              {L"chk_video_mirror_effect", &WorkFlow::IsMirrorEffectOn, &WorkFlow::EnableMirrorEffect},
              {L"chk_face_beauty_effect", &WorkFlow::IsFaceBeautyOn, &WorkFlow::EnableFaceBeauty},
              {L"chk_always_show_name_on_video", &WorkFlow::IsAlwaysShowNameOnVideoOn,
               &WorkFlow::EnableAlwaysShowNameOnVideo},
              {L"chk_auto_turn_off_video_when_join", &WorkFlow::IsVideoOffOnJoinOn, &WorkFlow::EnableVideoOffOnJoin},
              {L"chk_spotlight_self", &WorkFlow::IsSpotlightSelfOn, &WorkFlow::EnableSpotlightSelf},
              {L"chk_49videoes_in_gallary_view", &WorkFlow::Is49VideosPerScreenOn, &WorkFlow::Enable49VideosPerScreen},
              {L"chk_hide_no_video_users_on_wall_view", &WorkFlow::IsHideNoVideoUsersOn,
               &WorkFlow::EnableHideNoVideoUsers},
              {L"chk_temporal_denoise", &WorkFlow::IsTemporalDenoiseOn, &WorkFlow::EnableTemporalDenoise},
          })
{
}

void CSDKVideoSettingsUIGroup::LookUpControls(DuiLib::WindowUiManager& manager)
{
    // The window handle is kept for SetPreviewWindow, because the SDK draws the preview into that
    // window.
    window_handle_ = manager.GetBoundWindowHandle();
    container_video_preview_ = manager.FindControl(L"container_video_preview");
    combo_test_camera_ = manager.FindControlOf<DuiLib::CComboUI>(L"combo_test_camera");
    plainBoxes_.LookUp(manager);
    chk_HD_video_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_HD_video");
    chk_16v9_video_mode_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_16v9_video_mode");
    chk_original_size_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_original_size");
    chk_hardware_encode_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_hardware_encode");
    btn_test_video_rotate_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_test_video_rotate");
}

std::vector<DuiLib::CControlUI*> CSDKVideoSettingsUIGroup::PageControls() const
{
    // The six controls handled by hand come first, followed by the eight plain boxes.
    std::vector<DuiLib::CControlUI*> controls = {combo_test_camera_, chk_HD_video_,        chk_16v9_video_mode_,
                                                 chk_original_size_, chk_hardware_encode_, btn_test_video_rotate_};
    plainBoxes_.AppendControls(controls);
    return controls;
}

const wchar_t* CSDKVideoSettingsUIGroup::UnavailableText() const
{
    return IsEnglish(Language()) ? L"The SDK offers no video settings now: this page can neither show nor change them."
                                 : L"SDK 目前不提供视频设置：本页无法显示或更改这些设置。";
}

void CSDKVideoSettingsUIGroup::FillControls()
{
    RefreshPage();
    // A missing device test disables turning and shows a notice only when the page is available.
    if (IsAvailable() && !workflow_.HasDeviceTest()) {
        if (btn_test_video_rotate_)
            btn_test_video_rotate_->SetEnabled(false);
        ShowNotice(IsEnglish(Language()) ? L"The SDK offers no camera test now: the camera cannot be previewed."
                                         : L"SDK 目前不提供摄像头测试：无法预览摄像头画面。");
    }
    // The page starts hearing the workflow's events only now, after its controls hold the SDK's
    // values. ReleasePage clears this again.
    workflow_.SetUIEvent(this);
}

void CSDKVideoSettingsUIGroup::RefreshPage()
{
    plainBoxes_.Refresh();
    // Without the context neither size is the SDK's: neither is chosen.
    const bool wide = workflow_.IsWideScreenCaptureOn();
    // Example: on an available page with wide capture on, 16:9 is checked and the own-size box is
    // cleared; with wide capture off it is the reverse. On an unavailable page both are cleared,
    // whatever wide reads.
    SetChecked(chk_16v9_video_mode_, IsAvailable() && wide);
    SetChecked(chk_original_size_, IsAvailable() && !wide);
    SetChecked(chk_hardware_encode_, workflow_.IsHardwareEncodingOn());
    SetChecked(chk_HD_video_, workflow_.IsHDVideoOn());
}

// The preview is placed before it starts, and starts once.
void CSDKVideoSettingsUIGroup::OnShowPage()
{
    // The device test has a single handler, which the Virtual background page can take. It is
    // taken back before this page's preview starts, so device events reach this page.
    workflow_.TakeDeviceTestEvents();
    FillCameraList();
    // A preview that could not be placed is not started.
    if (SetPreviewWindow())
        StartCameraPreview();
}

void CSDKVideoSettingsUIGroup::ReleasePage()
{
    // The page is unhooked first, so no event reaches it while the preview stops and the SDK's
    // events are given back.
    workflow_.SetUIEvent(nullptr);
    StopCameraPreview();
    workflow_.ReleaseEvents();
}

void CSDKVideoSettingsUIGroup::FillCameraList()
{
    if (!combo_test_camera_)
        return;
    // cameras_ is replaced by the SDK's current list, and StartCameraPreview reads the selected
    // device from it.
    cameras_ = workflow_.GetCameraList();
    // A negative index means no camera is marked as selected, and the combo's selection is then
    // left as it is.
    if (const int selected = FillDeviceCombo(*combo_test_camera_, cameras_); selected >= 0)
        combo_test_camera_->SelectItem(selected, false, false);
}

bool CSDKVideoSettingsUIGroup::SetPreviewWindow()
{
    if (!workflow_.HasDeviceTest())
        return false;
    return Succeeded(workflow_.SetPreviewWindow(window_handle_, CameraPreviewPlace(container_video_preview_)),
                     IsEnglish(Language()) ? L"The camera preview could not be placed" : L"无法放置摄像头预览");
}

void CSDKVideoSettingsUIGroup::StartCameraPreview()
{
    if (!combo_test_camera_ || !workflow_.HasDeviceTest())
        return;
    const wchar_t* camera = nullptr;
    // With nothing selected, camera stays null and the SDK chooses the camera. A selection that
    // maps to no device starts nothing.
    if (combo_test_camera_->GetCurSel() >= 0) {
        IDeviceInfo* device = SelectedDevice(combo_test_camera_, cameras_);
        if (!device)
            return;
        camera = device->GetDeviceId();
    }
    Succeeded(workflow_.StartPreview(camera),
              IsEnglish(Language()) ? L"The camera preview could not start" : L"无法开始摄像头预览");
}

void CSDKVideoSettingsUIGroup::StopCameraPreview()
{
    workflow_.StopPreview();
}

void CSDKVideoSettingsUIGroup::HandlePageNotification(DuiLib::UiNotification& msg)
{
    if (!IsAvailable() || !msg.sender)
        return;
    if (msg.type == L"click") {
        OnClick(msg.sender);
    } else if (msg.type == L"itemselect" && msg.sender == combo_test_camera_) {
        StopCameraPreview();
        StartCameraPreview();
    }
}

void CSDKVideoSettingsUIGroup::OnClick(DuiLib::CControlUI* sender)
{
    // The plain boxes are asked first, and only a click that none of them claims reaches the other
    // controls.
    if (auto result = plainBoxes_.HandleClick(sender)) {
        Accepted(*result);
    } else if (sender == chk_hardware_encode_) {
        // The SDK is asked for the state the box has after the click.
        Accepted(workflow_.EnableHardwareEncoding(StateAfterClick(chk_hardware_encode_)));
    } else if (sender == chk_16v9_video_mode_) {
        // The pair acts as options: the box clicked is the size chosen.
        Accepted(workflow_.EnableWideScreenCapture(true));
    } else if (sender == chk_original_size_) {
        // Clicking the own-size box always asks for wide capture off, whatever the box's state.
        Accepted(workflow_.EnableWideScreenCapture(false));
    } else if (sender == chk_HD_video_) {
        OnHDVideoClicked();
    } else if (sender == btn_test_video_rotate_) {
        // Each click asks the SDK for one more quarter turn left.
        Succeeded(workflow_.RotatePreview(kQuarterTurnLeft),
                  IsEnglish(Language()) ? L"The camera preview could not be turned" : L"无法旋转摄像头预览");
    }
}

void CSDKVideoSettingsUIGroup::OnHDVideoClicked()
{
    if (!chk_16v9_video_mode_)
        return;
    // Turning HD on first forces 16:9: the box is checked and wide capture is requested, and if
    // the SDK refuses that, HD is not set. Turning HD off leaves the size as it is.
    const bool on = StateAfterClick(chk_HD_video_);
    // HD video is 16:9.
    if (on) {
        SetChecked(chk_16v9_video_mode_, true);
        if (!Accepted(workflow_.EnableWideScreenCapture(true)))
            return;
    }
    if (!Accepted(workflow_.EnableHDVideo(on)))
        return;
    // The preview is restarted only after the SDK accepts the HD change.
    StopCameraPreview();
    StartCameraPreview();
}

void CSDKVideoSettingsUIGroup::ShowNoCamera()
{
    if (window_)
        window_->ShowErrorMessage(IsEnglish(Language()) ? L"No camera is found!" : L"未找到摄像头！");
    // After the message, the combo is refilled from the SDK's list.
    FillCameraList();
}

void CSDKVideoSettingsUIGroup::ShowDeviceChanged()
{
    if (window_)
        window_->ShowErrorMessage(IsEnglish(Language()) ? L"Video device is changed!" : L"视频设备已更改！");
}

void CSDKVideoSettingsUIGroup::ShowNoPreviewWindow()
{
    if (window_)
        window_->ShowErrorMessage(IsEnglish(Language()) ? L"No Window is used to show video preview!"
                                                        : L"没有用于显示视频预览的窗口！");
}

// The preview belongs to the page that shows: it starts again on the
// camera in use only while this page shows.
void CSDKVideoSettingsUIGroup::ReloadCameraList(IList<IDeviceInfo*>*)
{
    // The list the SDK passes is not used, because FillCameraList reads the list again from the
    // workflow. While the page is hidden, only the combo is refilled.
    const bool previewing = IsPageVisible();
    if (previewing)
        StopCameraPreview();
    FillCameraList();
    if (previewing)
        StartCameraPreview();
}
