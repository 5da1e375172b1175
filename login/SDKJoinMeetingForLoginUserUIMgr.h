#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/InstallSettings.h"
#include "common/PostedMessageBoxes.h"
#include "common/ProgramWindow.h"
#include "login/SDKJoinMeetingForLoginUserFlow.h"
#include "resources/ResourceIds.h"

class CSDKJoinMeetingForLoginUserUIMgr;

// The join window's controls and its answers to the meeting status.
class CSDKJoinMeetingForLoginUserUIGroup : public CSDKJoinMeetingForLoginUserFlowUIEvent {
public:
    explicit CSDKJoinMeetingForLoginUserUIGroup(const CInstallSettings& settings) : flow_(settings) {}

    void Init(DuiLib::WindowUiManager& manager, CSDKJoinMeetingForLoginUserUIMgr* window);
    // Cuts the flow's link and leaves the meeting-service pool (the window's end).
    void Uninit();
    void HandleClick(DuiLib::UiNotification& msg);
    void OnJoinClicked();
    void HandleMeetingStatus(MeetingStatusCode status, int result) override;

private:
    void ShowJoinFailed() const;

    DuiLib::CControlUI* panel_join_meeting_ = nullptr;
    DuiLib::CRichEditUI* edit_meeting_number_ = nullptr;
    DuiLib::CRichEditUI* edit_screen_name_ = nullptr;
    DuiLib::CRichEditUI* edit_meeting_password_ = nullptr;
    DuiLib::CControlUI* btn_join_meeeting_ = nullptr;
    CSDKJoinMeetingForLoginUserUIMgr* window_ = nullptr;
    CSDKJoinMeetingForLoginUserFlow flow_;
};

// "Join meeting": a signed-in user joins by number, password and name. The
// application object makes a new one each time the logged-in controller asks.
class CSDKJoinMeetingForLoginUserUIMgr : public CProgramWindow<CSDKDemoAppEvent> {
public:
    explicit CSDKJoinMeetingForLoginUserUIMgr(const CInstallSettings& settings = CInstallSettings::Get());

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;
    // A box of this window, shown after the click or the SDK's event that
    // asks for it, one at a time.
    void ShowMessage(const wchar_t* text);

private:
    void OnLayoutBuilt() override;
    void OnWindowEnd() override;

    CSDKJoinMeetingForLoginUserUIGroup group_;
    CPostedMessageBoxes boxes_{kPostedBoxWindowClass, PostedBoxMessage, [this](int) { return m_hWnd; }};
};
