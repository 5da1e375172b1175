/*
 * Drives the program's main window. Once the layout exists, OnLayoutBuilt looks up the controls,
 * sets up the four page groups and leaves the first page ready in a hidden window.
 * HandleNotification receives clicks and combo selections and sends them to page switches,
 * language choices or application requests; a click it does not match goes to every page group.
 * SwitchToPage holds the per-page visibility table and the loggedIn_ flag that decides where Back
 * from the join page leads. Sign-in outcomes arrive through loginResultHandler_, which holds this
 * window only from OnLayoutBuilt until OnWindowEnd.
 */
#include "login/SDKLoginUIMgr.h"

#include "common/ControlHelpers.h"
#include "common/StringHelpers.h"
#include "common/WindowUtils.h"
#include "login/InvitationUIMgr.h"
#include "login/LanguageChangeNoticeUI.h"
#include "sdk/SDKInterfaceWrap.h"

namespace {

// Every box of the window tells the outcome of what the user did last.
constexpr int kOutcomeBox = 1;

}  // namespace

// Only the join and REST-API groups take the installation settings; the e-mail and SSO groups are
// built without them.
CSDKLoginUIMgr::CSDKLoginUIMgr(const CInstallSettings& settings)
    : CProgramWindow({IDR_LAYOUT_LOGIN_EN, IDR_LAYOUT_LOGIN_ZH}, {.ownFrame = true, .dragByBackground = true}),
      joinGroup_(settings),
      restApiGroup_(settings)
{
}

CSDKLoginUIMgr::~CSDKLoginUIMgr() = default;

// Returning false passes a message on. WM_CLOSE and LanguageRestartMessage ask the application to
// exit and still fall through to the base handling. The tray, notice and language-not-saved
// messages are consumed here with result 0.
bool CSDKLoginUIMgr::OnOwnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CLOSE:
    case LanguageRestartMessage:
        if (app_)
            app_->ExitApp();
        return false;
    case TrayIconMessage:
        tray_.HandleIconMessage(lParam);
        result = 0;
        return true;
    case ShowLanguageNoticeMessage:
        RunLanguageNotice();
        result = 0;
        return true;
    case LanguageNotSavedMessage:
        // The box names the application's language file path when the application is set, and an
        // empty path otherwise.
        boxes_.Post(LanguageNotSavedText(Language(), app_ ? app_->GetLanguageFilePath() : std::wstring()),
                    ProductTitle(Language()));
        result = 0;
        return true;
    default:
        return false;
    }
}

// Also posted by the application when it quits: what the pages hold of the
// SDK goes before its clean-up.
void CSDKLoginUIMgr::OnWindowEnd()
{
    // What waits would speak for a window that is gone.
    boxes_.DropWaiting();
    joinGroup_.Uninit();
    ssoGroup_.Uninit();
    restApiGroup_.Uninit();
    // This leaves the auth-event pool, so no sign-in outcome reaches the window once it has ended.
    loginResultHandler_.SetUIMgr(nullptr);
    notice_.Drop();
    invitation_.Drop();
}

// The groups must find their controls before the HideControls and HidePanel calls below. Every
// page and button pointer must be found before SwitchToPage(LoginPage_First) runs its table.
void CSDKLoginUIMgr::OnLayoutBuilt()
{
    emailGroup_.Init(manager_, this);
    ssoGroup_.Init(manager_, this);
    joinGroup_.Init(manager_, this);
    restApiGroup_.Init(manager_, this);
    // Placed, not shown: the window shows when start-up is over.
    CentreWindowOnPrimaryScreen(m_hWnd, false);
    if (auto* languages = manager_.FindControlOf<DuiLib::CComboUI>(L"language_select"))
        languages->SelectItem(IsEnglish(Language()) ? 1 : 0);

    waiting_.Bind(manager_);
    edit_meeting_panel_ = manager_.FindControl(L"edit_meeting_panel");
    btn_ch_select_ = manager_.FindControl(L"btn_ch_select");
    btn_en_select_ = manager_.FindControl(L"btn_en_select");
    btn_lan_ = manager_.FindControl(L"btn_lan");
    btn_arrow_ = manager_.FindControl(L"btn_arrow");
    page_lan_setting_ = manager_.FindControl(L"page_lan_setting");
    SetVisible(edit_meeting_panel_, false);
    // currentPage_ is still LoginPage_First at this point, so this call changes only the waiting
    // panel and leaves the pages alone.
    ShowWaiting(L"", false);
    SetVisible(page_lan_setting_, false);

    // From here on, HandleLoginSucceeded and HandleLoginFailed can be called for this window.
    loginResultHandler_.SetUIMgr(this);
    emailGroup_.HideControls();
    ssoGroup_.HidePanel();
    joinGroup_.HidePanel();
    restApiGroup_.HidePanel();

    page_init_ = manager_.FindControl(L"page_init");
    email_join_page_ = manager_.FindControl(L"email_join_page");
    meeting_start_page_ = manager_.FindControl(L"meeting_start_page");
    meeting_join_page_ = manager_.FindControl(L"meeting_join_page");
    btn_back_arrow_ = manager_.FindControl(L"btn_back_arrow");
    btn_back_ = manager_.FindControl(L"btn_back");
    bottom_phone_ = manager_.FindControl(L"bottom_phone");
    bottom_ver_ = manager_.FindControl(L"bottom_ver");
    btn_setting_ = manager_.FindControl(L"btn_setting");
    logo_phone_ = manager_.FindControl(L"logo_phone");
    panel_Login_Content_ = manager_.FindControl(L"panel_Login_Content");
    email_join_page_web_domain_ = manager_.FindControl(L"email_join_page_web_domain");
    email_join_page_web_pwd_ = manager_.FindControl(L"email_join_page_web_pwd");
    meeting_join_page_room_id_ = manager_.FindControl(L"meeting_join_page_room_id");
    meeting_join_page_user_nick_ = manager_.FindControl(L"meeting_join_page_user_nick");
    meeting_join_page_room_pwd_ = manager_.FindControl(L"meeting_join_page_room_pwd");
    SetVisible(email_join_page_, false);
    SetVisible(meeting_start_page_, false);
    SetVisible(meeting_join_page_, false);
    SwitchToPage(LoginPage_First);

    tray_.AddIcon();
    if (btn_lan_)
        btn_lan_->SetText(IsEnglish(Language()) ? L"English" : L"简体中文");
    ShowWindow(m_hWnd, SW_HIDE);
}

// Any value other than the four pages gives null.
DuiLib::CControlUI* CSDKLoginUIMgr::PageContainer(unsigned int page) const
{
    switch (page) {
    case LoginPage_First:
        return page_init_;
    case LoginPage_Email:
        return email_join_page_;
    case LoginPage_Start:
        return meeting_start_page_;
    case LoginPage_Join:
        return meeting_join_page_;
    default:
        return nullptr;
    }
}

// currentPage_ is stored even for a value past LoginPage_Join, but for such a value no control is
// shown or hidden and loggedIn_ keeps its value.
void CSDKLoginUIMgr::SwitchToPage(unsigned int page)
{
    currentPage_ = page;
    if (page > LoginPage_Join)
        return;
    // Per page: 1 shown, 0 hidden, -1 left as it is. A page shows the same
    // whichever page came before: the start page also follows the first page
    // (an automatic sign-in, or one the user went back from).
    struct Row {
        DuiLib::CControlUI* control;
        int visible[4];
    };
    // clang-format off
    const Row rows[] = {
        {page_init_, {1, 0, 0, 0}},
        {email_join_page_, {0, 1, 0, 0}},
        {meeting_start_page_, {0, 0, 1, 0}},
        {meeting_join_page_, {0, 0, 0, 1}},
        {btn_setting_, {1, -1, 1, 0}},
        {btn_back_, {0, 1, 0, 1}},
        {btn_back_arrow_, {0, 1, 0, 1}},
        {page_lan_setting_, {1, 0, 0, 0}},
        {bottom_phone_, {0, 1, 0, 0}},
        {bottom_ver_, {1, 0, 0, 0}},
        {logo_phone_, {0, 1, 0, 1}},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Example: for LoginPage_Email (column 1) the table shows email_join_page_, btn_back_,
        // btn_back_arrow_, bottom_phone_ and logo_phone_. It hides the other rows and leaves
        // btn_setting_ as it was, because that cell is -1.
        if (row.visible[page] >= 0)
            SetVisible(row.control, row.visible[page] == 1);
    }
    // The e-mail group's own controls are shown only when the page container was found.
    if (page == LoginPage_Email && email_join_page_)
        emailGroup_.ShowControls();
    // The start page sets loggedIn_ and the first and e-mail pages clear it. The join page keeps
    // it, so Back from the join page returns to whichever of the start or first page led there.
    if (page == LoginPage_Start)
        loggedIn_ = true;
    else if (page != LoginPage_Join)
        loggedIn_ = false;
}

void CSDKLoginUIMgr::SwitchLoginTab(unsigned int tab)
{
    // The SSO and REST-API panels share btn_login: only one of them may show.
    switch (tab) {
    case LoginTab_Email:
        emailGroup_.ShowControls();
        SwitchToPage(LoginPage_Email);
        break;
    case LoginTab_RestAPI:
        ssoGroup_.HidePanel();
        restApiGroup_.ShowTab();
        break;
    case LoginTab_SSO:
        restApiGroup_.HidePanel();
        ssoGroup_.ShowTab();
        break;
    case LoginTab_JoinOnly:
        SwitchToPage(LoginPage_Join);
        break;
    default:
        break;
    }
}

void CSDKLoginUIMgr::ShowWaiting(const wchar_t* text, bool show)
{
    // The page gives way to the waiting panel only when all three page containers were found and
    // the current page is not the first page.
    if (email_join_page_ && meeting_start_page_ && meeting_join_page_ && currentPage_ != LoginPage_First)
        SetVisible(PageContainer(currentPage_), !show);
    waiting_.Show(text, show);
}

void CSDKLoginUIMgr::SetInMeeting(bool inMeeting)
{
    inMeeting_ = inMeeting;
    // Leaving a meeting hides an open invitation window; entering one changes nothing else.
    if (!inMeeting && invitation_)
        invitation_->ShowOrHideWindow(false);
}

void CSDKLoginUIMgr::FillJoinInfo(const std::string& meetingNumber, const std::string& password,
                                  const std::string& userName)
{
    // If any of the three fields is missing, nothing is filled, so the page never holds half a
    // link's details.
    if (!meeting_join_page_room_id_ || !meeting_join_page_room_pwd_ || !meeting_join_page_user_nick_)
        return;
    meeting_join_page_room_id_->SetText(Utf8ToWString(meetingNumber));
    meeting_join_page_room_pwd_->SetText(Utf8ToWString(password));
    meeting_join_page_user_nick_->SetText(Utf8ToWString(userName));
}

// Unlike FillJoinInfo, each field found is set and the join then runs with whatever the page
// holds; the user-name field is left as typed.
void CSDKLoginUIMgr::JoinMeetingDirectly(const std::wstring& meetingNumber, const std::wstring& password)
{
    SwitchToPage(LoginPage_Join);
    if (meeting_join_page_room_id_)
        meeting_join_page_room_id_->SetText(meetingNumber);
    if (meeting_join_page_room_pwd_)
        meeting_join_page_room_pwd_->SetText(password);
    joinGroup_.DoJoin();
}

bool CSDKLoginUIMgr::LogOut()
{
    return emailGroup_.LogOut();
}

void CSDKLoginUIMgr::ShowAutoLoginWaiting()
{
    ZOVIDER::IAuthService* auth = SDKInterfaceWrap::GetInst().GetAuthService();
    // The waiting text shows whenever an auth service exists and reports any status other than
    // idle.
    if (auth && auth->GetLoginStatus() != ZOVIDER::LOGIN_STATUS_IDLE)
        ShowWaiting(L"auto login...", true);
}

void CSDKLoginUIMgr::RestoreLoginPage()
{
    SetVisible(panel_Login_Content_, true);
    ShowWaiting(L"", false);
}

void CSDKLoginUIMgr::ShowLoginFailed(int reason)
{
    RestoreLoginPage();
    // An unknown reason gets the text of reason 0 from the shared table.
    const std::wstring text = GetLoginFailText(reason);
    ShowMessage(text.c_str());
}

void CSDKLoginUIMgr::ShowMessage(const wchar_t* text)
{
    // A null text posts nothing. Every outcome uses the same box number, kOutcomeBox, which is how
    // a newer outcome takes the place of one still waiting.
    if (text)
        boxes_.Post(text, ProductTitle(Language()), kOutcomeBox);
}

std::wstring CSDKLoginUIMgr::GetLoginFailText(int reason) const
{
    return ::GetLoginFailText(reason, Language());
}

void CSDKLoginUIMgr::HandleLoginSucceeded()
{
    if (app_)
        app_->ShowLoggedInUI(LoggedInMode_Ready);
}

void CSDKLoginUIMgr::HandleLoginFailed(ZOVIDER::LoginFailReason reason)
{
    if (app_)
        app_->OnLoginFailed(reason);
}

void CSDKLoginUIMgr::ShowLanguageNotice(UILanguage language)
{
    // If the notice cannot be opened, a box in the current language says so and nothing is posted,
    // so RunLanguageNotice never runs for it.
    if (!notice_.Open(WindowFor<LanguageChangeNoticeUI>(app_), m_hWnd,
                      IsEnglish(Language()) ? L"Talvero" : L"鹭汀云会议", kPopupWindowStyle, WS_EX_WINDOWEDGE)) {
        ShowWindowNotOpened(m_hWnd, Language(),
                            L"The language notice could not be opened; the language stays as it is.",
                            L"无法打开语言切换提示，语言保持不变。");
        return;
    }
    notice_->SetNotifyWindow(m_hWnd);
    notice_->SetChosenLanguage(language);
    notice_->SetWindowIconFromResource(IDI_TALVERO);
    // The notice is posted rather than run here, so its modal loop starts from the message loop
    // after the current click handler has returned.
    PostMessageW(m_hWnd, ShowLanguageNoticeMessage, 0, 0);
}

void CSDKLoginUIMgr::RunLanguageNotice()
{
    // Does nothing when the slot holds no notice.
    if (notice_)
        notice_->ShowWindowModal();
}

void CSDKLoginUIMgr::ShowInvitationWindow()
{
    // The window is made only once and kept in invitation_; later calls just refresh and show it.
    // If it cannot be made, a box says so and nothing is shown.
    if (!invitation_) {
        CInvitationUIMgr* made = invitation_.OpenHeld(WindowFor<CInvitationUIMgr>(app_), m_hWnd, L"Invite",
                                                      kPopupWindowStyle, WS_EX_WINDOWEDGE);
        if (!made) {
            ShowWindowNotOpened(m_hWnd, Language(), L"The Webinar Information window could not be opened.",
                                L"无法打开会议信息窗口。");
            return;
        }
        made->SetWindowIconFromResource(IDI_TALVERO);
    }
    invitation_->RefreshInvitationInfo();
    invitation_->ShowOrHideWindow(true);
}

void CSDKLoginUIMgr::OnLanguageSelected(DuiLib::CControlUI* combo)
{
    // The combo's text is compared, not its index. A choice equal to the current language opens no
    // notice.
    const std::wstring chosen = combo->GetText();
    if (chosen == L"English" && !IsEnglish(Language()))
        ShowLanguageNotice(UILanguage_English);
    else if (chosen == L"简体中文" && IsEnglish(Language()))
        ShowLanguageNotice(UILanguage_Chinese);
}

void CSDKLoginUIMgr::ToggleLanguagePanel()
{
    if (!edit_meeting_panel_)
        return;
    // A second press closes the panel. Opening it points the arrow down and marks the current
    // language: btn_en_select_ for English, btn_ch_select_ otherwise.
    if (edit_meeting_panel_->IsOwnVisible()) {
        HideLanguagePanel();
        return;
    }
    edit_meeting_panel_->SetVisible(true);
    if (btn_arrow_)
        btn_arrow_->SetBkImage(L"down_arrow.png");
    const bool english = IsEnglish(Language());
    SetVisible(btn_en_select_, english);
    SetVisible(btn_ch_select_, !english);
}

void CSDKLoginUIMgr::HideLanguagePanel()
{
    SetVisible(edit_meeting_panel_, false);
    if (btn_arrow_)
        btn_arrow_->SetBkImage(L"up_arrow.png");
}

// An itemselect is acted on only for the language combo, and it goes no further than that. A click
// on anything other than btn_lan, btn_ch or btn_en first closes the language panel and is then
// still routed by the chain below.
void CSDKLoginUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (!msg.sender)
        return;
    const std::wstring name = msg.sender->GetName();
    if (msg.type == L"itemselect" && name == L"language_select")
        OnLanguageSelected(msg.sender);
    if (msg.type != L"click")
        return;

    if (name == L"btn_lan") {
        ToggleLanguagePanel();
    } else if (name == L"btn_ch" || name == L"btn_en") {
        // The panel is hidden whether or not the language changes. A different language only opens
        // the notice.
        const UILanguage wanted = name == L"btn_en" ? UILanguage_English : UILanguage_Chinese;
        if (wanted != Language())
            ShowLanguageNotice(wanted);
        SetVisible(edit_meeting_panel_, false);
    } else {
        HideLanguagePanel();
    }

    if (name == L"tabbtn_login_with_email")
        SwitchLoginTab(LoginTab_Email);
    else if (name == L"tabbtn_login_with_RestAPI")
        SwitchLoginTab(LoginTab_RestAPI);
    else if (name == L"tabbtn_login_with_SSO")
        SwitchLoginTab(LoginTab_SSO);
    else if (name == L"tabbtn_JoinMeetingOnly")
        SwitchLoginTab(LoginTab_JoinOnly);
    else if (name == L"btn_close") {
        if (app_)
            app_->ExitApp();
    } else if (name == L"btn_min")
        SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else if (name == L"page_init_join_meeting") {
        joinGroup_.ClearJoinFields();
        SwitchToPage(LoginPage_Join);
    } else if (name == L"page_init_user_login") {
        SetText(email_join_page_web_domain_, L"");
        SetText(email_join_page_web_pwd_, L"");
        SwitchToPage(LoginPage_Email);
    } else if (name == L"btn_back") {
        // On the join page, Back leads to the start page when loggedIn_ is set and to the first
        // page otherwise. On the first and start pages it does nothing.
        if (currentPage_ == LoginPage_Email)
            SwitchToPage(LoginPage_First);
        else if (currentPage_ == LoginPage_Join)
            SwitchToPage(loggedIn_ ? LoginPage_Start : LoginPage_First);
    } else if (name == L"meeting_start_page_join_meeting") {
        joinGroup_.ClearJoinFields();
        SwitchToPage(LoginPage_Join);
        if (app_)
            app_->CloseScheduleMeetingUI(false);
    } else if (name == L"btn_setting") {
        if (app_)
            app_->SwitchUI(AppUIState_OpenSettings);
    } else if (name == L"meeting_start_page_start_meeting") {
        if (app_) {
            app_->CloseScheduleMeetingUI(false);
            app_->SwitchUI(AppUIState_StartInstantMeeting);
        }
    } else if (name == L"meeting_start_page_book_meeting") {
        if (app_)
            app_->ShowScheduleMeetingUI();
    } else {
        // Every group is offered the unmatched click; the e-mail group acts only when the sender
        // is its Log In button.
        emailGroup_.HandleClick(msg);
        ssoGroup_.HandleClick(msg);
        joinGroup_.HandleClick(msg);
        restApiGroup_.HandleClick(msg);
    }
}
