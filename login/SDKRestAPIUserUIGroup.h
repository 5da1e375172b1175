#pragma once

#include <duilib/Toolkit.h>

#include "common/InstallSettings.h"
#include "login/SDKRestAPIUserWorkFlow.h"

class CSDKLoginUIMgr;

// Starting the personal meeting of a REST-API user from key, secret, e-mail
// and screen name, on a panel of its own that only some login layouts hold.
class CSDKRestAPIUserUIGroup : public CSDKRestAPIUserUIEvent {
public:
    explicit CSDKRestAPIUserUIGroup(const CInstallSettings& settings) : flow_(settings) {}

    // The key and secret edits take 63 characters; the secret is never shown.
    void Init(DuiLib::WindowUiManager& manager, CSDKLoginUIMgr* loginWindow);
    // At the login window's end: the flow leaves the meeting-service pool.
    void Uninit();
    void HidePanel();
    void ShowTab();
    // btn_login counts only while this group's panel shows: the SSO panel has one too.
    void HandleClick(const DuiLib::UiNotification& msg);
    // Every failure, a meeting already under way included, ends the waiting
    // with "Rest API start meeting failed".
    void DoStart();

    void HandleMeetingStatus(MeetingStatusCode status, int result) override;

private:
    bool StartMeeting(const std::wstring& key, const std::wstring& secret, const std::wstring& email,
                      const std::wstring& screenName);

    DuiLib::CControlUI* panel_ = nullptr;
    DuiLib::CRichEditUI* key_ = nullptr;
    DuiLib::CRichEditUI* secret_ = nullptr;
    DuiLib::CControlUI* email_ = nullptr;
    DuiLib::CControlUI* screenName_ = nullptr;
    DuiLib::CControlUI* rememberMe_ = nullptr;
    DuiLib::CControlUI* loginButton_ = nullptr;
    CSDKLoginUIMgr* loginWindow_ = nullptr;
    CSDKRestAPIUserWorkFlow flow_;
};
