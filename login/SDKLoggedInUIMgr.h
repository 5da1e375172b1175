#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/InstallSettings.h"
#include "common/PostedMessageBoxes.h"
#include "common/ProgramWindow.h"
#include "login/LoggedInControllerState.h"
#include "login/SDKLoggedInUIWorkFlow.h"
#include "resources/ResourceIds.h"

// The signed-in user's controller: start a video or audio-only meeting, join,
// schedule, configure, share directly, log out. The application object makes
// a new one for every login and every meeting joined or started elsewhere and
// keeps it hidden; a controller made after a login (ready mode) follows the
// meetings started from the start page and switches the application's
// meeting-on and meeting-over states.
class CSDKLoggedInUIMgr : public CProgramWindow<CSDKDemoAppEvent>, public CSDKLoggedInFlowUIEvent {
public:
    explicit CSDKLoggedInUIMgr(const CInstallSettings& settings = CInstallSettings::Get());

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // The window shows itself at the end; the application hides it again.
    void SwitchLoggedInMode(int mode);
    void StartInstantMeeting(bool video);
    // What the window's close does to a meeting under way: one this user
    // started is ended for all, any other left.
    void LeaveMeetingAsClosing();

    // CSDKLoggedInFlowUIEvent
    void HandleMeetingStatus(MeetingStatusCode status, int result) override;

    const CLoggedInControllerState& State() const { return state_; }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    void RefreshButtons();
    void EnableStartButtons();
    void SwapContainers();
    void OnWindowClose();

    DuiLib::CControlUI* btn_startVideoMeeting_ = nullptr;
    DuiLib::CControlUI* btn_startAudioOnlyMeeting_ = nullptr;
    DuiLib::CControlUI* btn_joinMeeting_ = nullptr;
    DuiLib::CControlUI* btn_scheduleMeeting_ = nullptr;
    DuiLib::CControlUI* btn_direct_share_start_ = nullptr;
    DuiLib::CControlUI* btn_logout_ = nullptr;

    CSDKLoggedInUIWorkFlow workflow_;
    CLoggedInControllerState state_;
    // Its boxes have no owner: the window itself is never shown.
    CPostedMessageBoxes boxes_{kPostedBoxWindowClass, PostedBoxMessage, nullptr};
};
