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
    // with "Rest API start meeting failed". The login window goes on while the
    // web API answers; a click while it does is ignored.
    void DoStart();

    void HandleMeetingStatus(MeetingStatusCode status, int result) override;

private:
    // Fetches on a thread of its own while the window's messages are
    // dispatched; false when the window ended or the program quits before the
    // web API answered: nobody waits for the answer then.
    bool FetchWhileTheWindowGoesOn(const RestApiSignIn& signIn, RestApiUserCredentials& credentials, bool& fetched);
    bool StartMeeting(const RestApiUserCredentials& credentials, const std::wstring& screenName);

    DuiLib::CControlUI* panel_ = nullptr;
    DuiLib::CRichEditUI* key_ = nullptr;
    DuiLib::CRichEditUI* secret_ = nullptr;
    DuiLib::CControlUI* email_ = nullptr;
    DuiLib::CControlUI* screenName_ = nullptr;
    DuiLib::CControlUI* rememberMe_ = nullptr;
    DuiLib::CControlUI* loginButton_ = nullptr;
    CSDKLoginUIMgr* loginWindow_ = nullptr;
    CSDKRestAPIUserWorkFlow flow_;
    bool fetching_ = false;
};
