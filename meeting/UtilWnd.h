#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "meeting/InMeetingPanelHost.h"
#include "meeting/MoreFeaturesWorkFlow.h"
#include "resources/ResourceIds.h"
#include "sdk/EventSinkPool.h"

// The actions of the More features popup that apply to one participant.
enum ParticipantActionCode {
    ParticipantAction_None = 0,
    ParticipantAction_StopAttendeeVideo = 2,
    ParticipantAction_StartAttendeeVideo = 3,
    ParticipantAction_MuteAudio = 4,
    ParticipantAction_UnMuteAudio = 5,
    ParticipantAction_ExpelUser = 6,
    ParticipantAction_MakeHost = 7,
    ParticipantAction_ReclaimHost = 8,
    ParticipantAction_AssignCoHost = 9,
    ParticipantAction_RevokeCoHost = 10,
    ParticipantAction_LowerHand = 11,
    ParticipantAction_ChangeUserName = 12,
};

// The participant action dialog, built in code: a participant combo, the
// new name for a rename, and OK. The participant is kept by user id in its
// combo row. While it is open the dialog also tells of participants' video
// changes. The host's request to start the own video is the meeting's to
// hear, open dialog or not: the in-meeting manager passes it to
// HandleStartVideoRequest.
class CUtilWnd : public CProgramWindow<CSDKDemoAppEvent>, public ZOVIDER::IMeetingVideoCtrlEvent {
public:
    static constexpr int kNarrowWidth = 260;
    static constexpr int kWideWidth = 510;
    static constexpr int kHeight = 50;

    explicit CUtilWnd(IInMeetingPanelHost* owner);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void SetActionType(ParticipantActionCode action);
    ParticipantActionCode GetActionType() const { return action_; }
    void FillUserCombo();
    // Chooses the participant with that user id; false when the combo has none.
    bool SelectUser(unsigned int userId);
    // The OK button's work.
    void RunAction();

    DuiLib::CRichEditUI* GetRenameEdit() const { return rename_edit_; }
    DuiLib::CControlUI* GetRenamePanel() const { return rename_panel_; }
    DuiLib::CControlUI* GetOkButton() const { return ok_button_; }

    // ZOVIDER::IMeetingVideoCtrlEvent
    void OnUserVideoStatusChanged(unsigned int userId, ZOVIDER::VideoStatus status) override;
    void OnSpotlightChanged(unsigned int, bool) override {}
    void OnActiveVideoUserChanged(unsigned int) override {}
    void OnHostRequestStartVideo(ZOVIDER::IVideoStartRequest*) override {}
    void OnActiveSpeakerVideoChanged(unsigned int) override {}
    void OnCameraControlRequest(unsigned int) override {}

    // Asks the user, after the SDK's callback, before the camera starts at
    // another's word: Yes accepts the request, No declines it.
    static void HandleStartVideoRequest(ZOVIDER::IVideoStartRequest* request, UILanguage language);

    // The video-status box's text, at most 259 characters.
    static std::wstring VideoStatusText(const wchar_t* userName, unsigned int userId, ZOVIDER::VideoStatus status,
                                        UILanguage language = UILanguage_English);

private:
    UINT GetLayoutResourceId() const override { return 0; }
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    void BuildControls();
    void PlaceWindow(int clientWidth);
    void HearVideo(bool hear);
    ZOVIDER::SDKResult RunOn(unsigned int userId, bool& skipped);

    IInMeetingPanelHost* owner_;
    CMoreFeaturesWorkFlow workflow_;
    ParticipantActionCode action_ = ParticipantAction_None;
    DuiLib::CHorizontalLayoutUI* root_ = nullptr;
    DuiLib::CComboUI* combo_ = nullptr;
    DuiLib::CButtonUI* ok_button_ = nullptr;
    DuiLib::CLabelUI* rename_label_ = nullptr;
    DuiLib::CRichEditUI* rename_edit_ = nullptr;
    DuiLib::CHorizontalLayoutUI* rename_panel_ = nullptr;
    int lastVideoStatus_ = 1;
    unsigned int lastVideoUser_ = 0;
    PoolSubscription<ZOVIDER::IMeetingVideoCtrlEvent> videoEvents_;
};
