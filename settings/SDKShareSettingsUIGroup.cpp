/*
 * Shows the share settings from CSDKShareSettingsWorkFlow in the page's controls and writes each
 * user change back through it. Four checkboxes are handed to a CFlagBoxes, which looks them up,
 * refreshes them and handles their clicks; the other controls are handled here. RefreshPage only
 * reads and serves as both FillControls and RestoreValues. Notifications go to OnClick or
 * OnItemSelect, and each SDK result they get goes to Accepted.
 */
#include "settings/SDKShareSettingsUIGroup.h"

#include <iterator>

using namespace ZOVIDER;
using WorkFlow = CSDKShareSettingsWorkFlow;

namespace {

// The items of combo_screen_capture_mode as the layout lists them: "Auto",
// "Share with window filtering", "Advanced share with window filtering",
// "Advanced share without window filtering", "Legacy operating systems".
constexpr int kCaptureModeOfItem[] = {0, 2, 3, 4, 1};
// The items of combo_LimitPSVValue, "15" down to "1" frames per second.
constexpr int kFrameRateItems = 7;

}  // namespace

// Each entry pairs a checkbox name with the workflow's getter and setter for it. workflow_ is
// declared before boxes_, so it is already built when passed here.
CSDKShareSettingsUIGroup::CSDKShareSettingsUIGroup()
    : CSettingsPageGroup(L"panel_Share_Settings", L"text_share_unavailable"),
      boxes_(workflow_,
             {
                 {L"chk_tcp_connection_when_sharing", &WorkFlow::IsTcpConnectionWhenSharingOn,
                  &WorkFlow::EnableTcpConnectionWhenSharing},
                 {L"chk_romote_control", &WorkFlow::IsRemoteControlAllAppsOn, &WorkFlow::EnableRemoteControlAllApps},
                 {L"chk_green_border", &WorkFlow::IsGreenBorderOn, &WorkFlow::EnableGreenBorder},
                 {L"chk_use_hardware_acceleration_annotation", &WorkFlow::IsAnnotationHardwareAccelerationOn,
                  &WorkFlow::EnableAnnotationHardwareAcceleration},
             })
{
}

// Item 4 ("Legacy operating systems") gives mode 1 and item 1 gives mode 2. An empty selection
// (-1) or any item from 5 up gives -1.
int CSDKShareSettingsUIGroup::CaptureModeOfItem(int item)
{
    return item >= 0 && item < static_cast<int>(std::size(kCaptureModeOfItem)) ? kCaptureModeOfItem[item] : -1;
}

// A linear search of the same table: ItemOfCaptureMode(1) is 4, and a mode the table lacks, such
// as 5, gives -1.
int CSDKShareSettingsUIGroup::ItemOfCaptureMode(int mode)
{
    for (int item = 0; item < static_cast<int>(std::size(kCaptureModeOfItem)); ++item) {
        if (kCaptureModeOfItem[item] == mode)
            return item;
    }
    return -1;
}

// Items run downwards: item 0 gives 7 and item 6 gives 1, while item 7 or a negative item gives
// -1.
int CSDKShareSettingsUIGroup::FrameRateOfItem(int item)
{
    return item >= 0 && item < kFrameRateItems ? kFrameRateItems - item : -1;
}

// The inverse of FrameRateOfItem: 7 gives item 0 and 1 gives item 6, while 0 or 8 gives -1.
int CSDKShareSettingsUIGroup::ItemOfFrameRate(int value)
{
    return value >= 1 && value <= kFrameRateItems ? kFrameRateItems - value : -1;
}

void CSDKShareSettingsUIGroup::LookUpControls(DuiLib::WindowUiManager& manager)
{
    // A control the layout lacks stays null, and the code below checks each one before use.
    boxes_.LookUp(manager);
    chk_limit_frames_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_limit_frames");
    combo_LimitPSVValue_ = manager.FindControlOf<DuiLib::CComboUI>(L"combo_LimitPSVValue");
    chk_use_hardware_screen_sharing_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_use_hardware_screen_sharing");
    radio_full_screen_ = manager.FindControlOf<DuiLib::COptionUI>(L"radio_full_screen");
    radio_maximize_win_ = manager.FindControlOf<DuiLib::COptionUI>(L"radio_maximize_win");
    radio_cur_size_ = manager.FindControlOf<DuiLib::COptionUI>(L"radio_cur_size");
    combo_screen_capture_mode_ = manager.FindControlOf<DuiLib::CComboUI>(L"combo_screen_capture_mode");
}

std::vector<DuiLib::CControlUI*> CSDKShareSettingsUIGroup::PageControls() const
{
    std::vector<DuiLib::CControlUI*> controls;
    boxes_.AppendControls(controls);
    controls.insert(controls.end(),
                    {chk_limit_frames_, combo_LimitPSVValue_, chk_use_hardware_screen_sharing_, radio_full_screen_,
                     radio_maximize_win_, radio_cur_size_, combo_screen_capture_mode_});
    return controls;
}

const wchar_t* CSDKShareSettingsUIGroup::UnavailableText() const
{
    return IsEnglish(Language()) ? L"The SDK offers no share settings now: this page can neither show nor change them."
                                 : L"SDK 目前不提供共享设置：本页无法显示或更改这些设置。";
}

void CSDKShareSettingsUIGroup::RefreshPage()
{
    boxes_.Refresh();
    // The combo is enabled only while the limit is on and the page is available.
    if (chk_limit_frames_) {
        const bool limited = workflow_.IsFrameRateLimitOn();
        SetChecked(chk_limit_frames_, limited);
        if (combo_LimitPSVValue_)
            combo_LimitPSVValue_->SetEnabled(limited && IsAvailable());
    }

    const bool offered = workflow_.IsHardwareScreenShareOffered();
    const bool hardware = workflow_.IsHardwareScreenShareOn();
    // When hardware sharing is not offered, the box is hidden and its check is left as it was, not
    // cleared.
    if (chk_use_hardware_screen_sharing_) {
        chk_use_hardware_screen_sharing_->SetVisible(offered);
        if (offered)
            SetChecked(chk_use_hardware_screen_sharing_, hardware);
    }

    // Without the context no size is the SDK's: none is chosen.
    ShowWindowSize(IsAvailable() ? workflow_.GetViewShareWindowSize() : 0);

    // The mode reads as "Auto" when the SDK gives none.
    const int mode = workflow_.GetScreenCaptureMode();
    if (combo_screen_capture_mode_) {
        combo_screen_capture_mode_->SetInternVisible(true);
        // A mode with no item, such as 5, keeps the combo's previous selection.
        if (const int item = ItemOfCaptureMode(mode); item >= 0)
            combo_screen_capture_mode_->SelectItem(item, false, false);
    }

    // Selected without "itemselect": reading the value writes nothing back.
    if (combo_LimitPSVValue_) {
        const int value = workflow_.GetFrameRateLimit();
        combo_LimitPSVValue_->SetInternVisible(true);
        // A 0 clears the shown text instead of choosing an item; a value outside 1 to 7 keeps the
        // previous selection.
        if (value == 0)
            combo_LimitPSVValue_->SetText(L"");
        else if (const int item = ItemOfFrameRate(value); item >= 0)
            combo_LimitPSVValue_->SelectItem(item, false, false);
    }
}

void CSDKShareSettingsUIGroup::ShowWindowSize(int size)
{
    // Options are chosen by position: 1 selects full screen, 2 maximised and 3 current size, while
    // 0 clears all three. This matches what OnClick sends only while the SHARE_WINDOW values are 1
    // to 3 in that order.
    DuiLib::COptionUI* const options[] = {radio_full_screen_, radio_maximize_win_, radio_cur_size_};
    for (int i = 0; i < 3; ++i) {
        if (options[i])
            options[i]->SetOptionSelected(size == i + 1, false);
    }
}

void CSDKShareSettingsUIGroup::HandlePageNotification(DuiLib::UiNotification& msg)
{
    // Nothing is written while the page is unavailable, and only clicks and item selections are
    // handled.
    if (!IsAvailable() || !msg.sender)
        return;
    if (msg.type == L"click")
        OnClick(msg.sender);
    else if (msg.type == L"itemselect")
        OnItemSelect(msg.sender);
}

void CSDKShareSettingsUIGroup::OnClick(DuiLib::CControlUI* sender)
{
    // boxes_ gives a result only for its own four boxes, so the other controls are tested after
    // it.
    if (auto result = boxes_.HandleClick(sender)) {
        Accepted(*result);
    } else if (sender == chk_use_hardware_screen_sharing_) {
        Accepted(workflow_.EnableHardwareScreenShare(StateAfterClick(chk_use_hardware_screen_sharing_)));
    } else if (sender == chk_limit_frames_) {
        const bool limited = StateAfterClick(chk_limit_frames_);
        // The combo follows the box at once, before the SDK answers.
        if (combo_LimitPSVValue_)
            combo_LimitPSVValue_->SetEnabled(limited);
        Accepted(workflow_.EnableFrameRateLimit(limited));
    } else if (sender == radio_full_screen_) {
        Accepted(workflow_.SetViewShareWindowSize(SHARE_WINDOW_FULL_SCREEN));
    } else if (sender == radio_maximize_win_) {
        Accepted(workflow_.SetViewShareWindowSize(SHARE_WINDOW_MAXIMIZED));
    } else if (sender == radio_cur_size_) {
        Accepted(workflow_.SetViewShareWindowSize(SHARE_WINDOW_CURRENT_SIZE));
    }
}

void CSDKShareSettingsUIGroup::OnItemSelect(DuiLib::CControlUI* sender)
{
    if (sender == combo_screen_capture_mode_) {
        // GetCurSel returns -1 when nothing is chosen, which maps to -1 and writes nothing.
        if (const int mode = CaptureModeOfItem(combo_screen_capture_mode_->GetCurSel()); mode >= 0)
            Accepted(workflow_.SetScreenCaptureMode(mode));
    } else if (sender == combo_LimitPSVValue_) {
        if (const int value = FrameRateOfItem(combo_LimitPSVValue_->GetCurSel()); value >= 0)
            Accepted(workflow_.SetFrameRateLimit(value));
    }
}
