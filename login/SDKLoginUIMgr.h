#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/InstallSettings.h"
#include "common/PostedMessageBoxes.h"
#include "common/ProgramWindow.h"
#include "common/WaitingPanel.h"
#include "common/WindowSlot.h"
#include "login/LoginTray.h"
#include "login/SDKLoginWithEmailFlow.h"
#include "login/SDKLoginWithEmailUIGroup.h"
#include "login/SDKLoginWithSSOUIGroup.h"
#include "login/SDKRestAPIUserUIGroup.h"
#include "login/SDKWithoutLoginStartJoinMeetingUIGroup.h"
#include "resources/ResourceIds.h"

// Pages of the login window.
enum LoginPage : unsigned int {
    LoginPage_First = 0,  // page_init
    LoginPage_Email = 1,  // email_join_page
    LoginPage_Start = 2,  // meeting_start_page, after login
    LoginPage_Join = 3,   // meeting_join_page
};

// Argument of SwitchLoginTab.
enum LoginTab : unsigned int {
    LoginTab_Email = 0,
    LoginTab_RestAPI = 1,
    LoginTab_SSO = 2,
    LoginTab_JoinOnly = 3,
};

class CInvitationUIMgr;
class LanguageChangeNoticeUI;

// The program's main window: first page, e-mail login page, start page and
// join page, a waiting panel that takes a page's place, the language panel,
// and the tray icon with its menu. The application object creates it hidden
// and shows and hides it; the window asks the application for every other window.
// Its page groups join, sign in and start meetings; the installation's
// settings tell them where usage reports and the web API go.
class CSDKLoginUIMgr : public CProgramWindow<CSDKDemoAppEvent>, public CSDKLoginResultUIEvent {
public:
    explicit CSDKLoginUIMgr(const CInstallSettings& settings = CInstallSettings::Get());
    ~CSDKLoginUIMgr() override;

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void SwitchToPage(unsigned int page);
    void SwitchLoginTab(unsigned int tab);
    // text: the waiting label's new text, or null to keep it. On pages 1 to 3
    // the page gives way to the waiting panel while it shows.
    void ShowWaiting(const wchar_t* text, bool show);
    void SetInMeeting(bool inMeeting);
    // Fills the join page from a launch link (UTF-8 texts); nothing is joined.
    void FillJoinInfo(const std::string& meetingNumber, const std::string& password, const std::string& userName);
    void JoinMeetingDirectly(const std::wstring& meetingNumber, const std::wstring& password);
    // True when the SDK accepted the log-out.
    bool LogOut();
    void ShowAutoLoginWaiting();
    void RestoreLoginPage();
    void ShowLoginFailed(int reason);
    // A box of this window, shown after the click or SDK event that asks for
    // it and one at a time: the newest outcome waits in place of an older
    // one, and the outcome the box up tells does not come again.
    void ShowMessage(const wchar_t* text);
    std::wstring GetLoginFailText(int reason) const;

    // CSDKLoginResultUIEvent: the outcome of a sign-in goes to the application.
    void HandleLoginSucceeded() override;
    void HandleLoginFailed(ZOVIDER::LoginFailReason reason) override;

    // A new language-change notice for language, owned by this window; it
    // runs modally once ShowLanguageNoticeMessage arrives.
    void ShowLanguageNotice(UILanguage language);
    LanguageChangeNoticeUI* GetLanguageNotice() const { return notice_.Get(); }
    // The meeting-information window ("Webinar Information"), refreshed and shown.
    void ShowInvitationWindow();
    CInvitationUIMgr* GetInvitationWindow() const { return invitation_.Get(); }

    unsigned int GetCurrentPage() const { return currentPage_; }
    bool IsInMeeting() const { return inMeeting_; }
    bool IsLoggedIn() const { return loggedIn_; }
    CLoginTray& GetTray() { return tray_; }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    void ToggleLanguagePanel();
    void HideLanguagePanel();
    void RunLanguageNotice();
    void OnLanguageSelected(DuiLib::CControlUI* combo);
    DuiLib::CControlUI* PageContainer(unsigned int page) const;

    CSDKLoginWithEmailUIGroup emailGroup_;
    CSDKLoginWithSSOUIGroup ssoGroup_;
    CSDKWithoutLoginStartJoinMeetingUIGroup joinGroup_;
    CSDKRestAPIUserUIGroup restApiGroup_;
    CSDKLoginCBHandler loginResultHandler_;
    CWaitingPanel waiting_;
    CPostedMessageBoxes boxes_{kPostedBoxWindowClass, PostedBoxMessage, [this](int) { return m_hWnd; }};

    DuiLib::CControlUI* page_init_ = nullptr;
    DuiLib::CControlUI* email_join_page_ = nullptr;
    DuiLib::CControlUI* meeting_start_page_ = nullptr;
    DuiLib::CControlUI* meeting_join_page_ = nullptr;
    DuiLib::CControlUI* edit_meeting_panel_ = nullptr;
    DuiLib::CControlUI* btn_ch_select_ = nullptr;
    DuiLib::CControlUI* btn_en_select_ = nullptr;
    DuiLib::CControlUI* btn_back_arrow_ = nullptr;
    DuiLib::CControlUI* btn_back_ = nullptr;
    DuiLib::CControlUI* page_lan_setting_ = nullptr;
    DuiLib::CControlUI* btn_lan_ = nullptr;
    DuiLib::CControlUI* btn_arrow_ = nullptr;
    DuiLib::CControlUI* bottom_phone_ = nullptr;
    DuiLib::CControlUI* bottom_ver_ = nullptr;
    DuiLib::CControlUI* btn_setting_ = nullptr;
    DuiLib::CControlUI* logo_phone_ = nullptr;
    DuiLib::CControlUI* panel_Login_Content_ = nullptr;
    DuiLib::CControlUI* email_join_page_web_domain_ = nullptr;
    DuiLib::CControlUI* email_join_page_web_pwd_ = nullptr;
    DuiLib::CControlUI* meeting_join_page_room_id_ = nullptr;
    DuiLib::CControlUI* meeting_join_page_user_nick_ = nullptr;
    DuiLib::CControlUI* meeting_join_page_room_pwd_ = nullptr;

    WindowSlot<LanguageChangeNoticeUI> notice_;
    WindowSlot<CInvitationUIMgr> invitation_;

    CLoginTray tray_{*this};
    unsigned int currentPage_ = LoginPage_First;
    bool inMeeting_ = false;
    bool loggedIn_ = false;
};
