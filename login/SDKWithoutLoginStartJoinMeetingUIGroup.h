#pragma once

#include <duilib/Toolkit.h>

#include "common/InstallSettings.h"
#include "login/SDKWithoutLoginStartJoinMeetingFlow.h"

class CSDKLoginUIMgr;

// The login window's join page: meeting number, display name and password of
// a user without login. It checks what was typed, hands the join to its flow
// and follows the meeting's status for the application object.
class CSDKWithoutLoginStartJoinMeetingUIGroup : public CSDKJoinMeetingOnlyFlowUIEvent {
public:
    explicit CSDKWithoutLoginStartJoinMeetingUIGroup(const CInstallSettings& settings) : flow_(settings) {}

    void Init(DuiLib::WindowUiManager& manager, CSDKLoginUIMgr* loginWindow);
    // At the login window's end: the flow leaves the meeting-service pool.
    void Uninit();
    void HidePanel();
    void HandleClick(const DuiLib::UiNotification& msg);
    void ClearJoinFields();
    // A number that is missing or not a meeting number is refused with a
    // message and everything typed stays; otherwise the edits are emptied and
    // the join goes to the SDK behind the waiting panel.
    void DoJoin();

    void HandleMeetingStatus(MeetingStatusCode status, int result) override;

private:
    // The login window back on its page, the meeting's windows and the caption timer gone.
    void EndMeeting();

    DuiLib::CControlUI* panel_ = nullptr;  // panel_Join_Meeting_Only
    DuiLib::CControlUI* number_ = nullptr;
    DuiLib::CControlUI* name_ = nullptr;
    DuiLib::CControlUI* password_ = nullptr;
    DuiLib::CControlUI* joinButton_ = nullptr;
    CSDKLoginUIMgr* loginWindow_ = nullptr;
    CSDKWithoutLoginStartJoinMeetingFlow flow_;
};
