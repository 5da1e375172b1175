#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/CustomSettingBoxes.h"
#include "settings/SDKFeatureCustomSettingsWorkFlow.h"
#include "settings/SettingsPageGroup.h"
#include "settings/SubPageSwitcher.h"

// A screen coordinate typed into an edit: a whole number (blanks around it
// and a sign allowed) from lowest to highest; none for any other text.
std::optional<int> ParseCoordinate(const std::wstring& text, int lowest, int highest);

// The Feature Custom page: five sub-pages of switches and commands for the
// running meeting and the next join. Like UI Custom it keeps the options the
// user set in this run and shows them again in a later window; a command to
// a meeting is not kept, as its state ends with that meeting.
class CSDKFeatureCustomSettingsUIGroup : public CSettingsPageGroup {
public:
    CSDKFeatureCustomSettingsUIGroup();

    void HandlePageNotification(DuiLib::UiNotification& msg) override;
    void RestoreValues() override;
    void SwitchSubPage(int index) { subPages_.SwitchSubPage(index); }
    const CCustomBoxes& Boxes() const { return boxes_; }

private:
    // Two edits of a place, the label that says what is wrong with them and
    // the SDK call that takes the place.
    struct PlaceEdits {
        const wchar_t* leftName;
        const wchar_t* topName;
        const wchar_t* errorName;
        DuiLib::CRichEditUI* left = nullptr;
        DuiLib::CRichEditUI* top = nullptr;
        DuiLib::CLabelUI* error = nullptr;
    };

    void LookUpControls(DuiLib::WindowUiManager& manager) override;
    bool HasSDKObject() const override { return workflow_.HasAnyObject(); }
    std::vector<DuiLib::CControlUI*> PageControls() const override;
    // The edits and buttons whose values or commands go to object.
    std::vector<DuiLib::CControlUI*> ControlsOf(MeetingObject object) const;
    const wchar_t* UnavailableText() const override;
    void FillControls() override;
    void OnShowPage() override { subPages_.ShowFirstIfNone(); }

    void AddBoxes();
    bool HandleButton(const DuiLib::CControlUI* sender);
    // The place typed, checked against the screens; the error shown in the page when it is wrong.
    std::optional<POINT> ReadPlace(PlaceEdits& edits);
    void ConfirmPlace(PlaceEdits& edits, ZOVIDER::SDKResult (CSDKFeatureCustomSettingsWorkFlow::*place)(int, int));
    void ConfirmMove(PlaceEdits& edits);
    void ConfirmPresetInformation();
    void RememberTexts(std::initializer_list<DuiLib::CRichEditUI*> edits);
    void EnableSwitchSplitScreen(bool enabled);
    // The split-screen switch is offered while the ability box allows split screen.
    void FollowSplitScreenAbility();
    // The full-screen boxes act as a pair: first view and second view.
    std::pair<DuiLib::CCheckBoxUI*, DuiLib::CCheckBoxUI*> FullScreenPair(bool enter) const;
    ZOVIDER::SDKResult WriteFullScreen(bool enter, bool firstView, bool checked);

    CSubPageSwitcher subPages_;
    CSDKFeatureCustomSettingsWorkFlow workflow_;
    CCustomBoxes boxes_{workflow_};
    PlaceEdits meetingWindow_{L"edit_window_left", L"edit_window_top", L"text_window_position_error"};
    PlaceEdits sharingWindow_{L"edit_sharing_window_left", L"edit_sharing_window_top",
                              L"text_sharing_window_position_error"};
    PlaceEdits floatingWindow_{L"edit_floating_video_window_left", L"edit_floating_video_window_top",
                               L"text_floating_video_window_position_error"};
    DuiLib::CRichEditUI* edit_set_meeting_ID_ = nullptr;
    DuiLib::CRichEditUI* edit_pre_set_email_ = nullptr;
    DuiLib::CRichEditUI* edit_pre_set_username_ = nullptr;
    DuiLib::CButtonUI* btn_confirm_back_to_meeting_ = nullptr;
    DuiLib::CButtonUI* btn_confirm_meeting_window_pos_ = nullptr;
    DuiLib::CButtonUI* btn_confirm_sharing_floating_video_window_pos_ = nullptr;
    DuiLib::CButtonUI* btn_confirm_move_floating_video_window_pos_ = nullptr;
    DuiLib::CButtonUI* btn_confirm_video_wall_mode_ = nullptr;
    DuiLib::CButtonUI* btn_current_speaker_mode_ = nullptr;
    DuiLib::CButtonUI* btn_switch_to_previous_page_ = nullptr;
    DuiLib::CButtonUI* btn_switch_to_next_page_ = nullptr;
    DuiLib::CButtonUI* btn_confirm_pre_set_information_ = nullptr;
    DuiLib::CCheckBoxUI* chk_split_screen_ability_ = nullptr;
    DuiLib::CCheckBoxUI* chk_switch_split_screen_ = nullptr;
};
