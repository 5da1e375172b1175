/*
 * Runs sharing for one meeting on behalf of its in-meeting owner. The SDK's customized UI manager
 * makes the share render into a hidden render window, and a received share is shown by pointing
 * that render at a sharer. The picker, share toolbar and view options are window slots that open
 * on demand. Sharing-status events drive sharing_, viewing_ and the viewed user, while
 * remote-control events become posted notices or a posted question.
 */
#include "meeting/share/CustomizeUIShareMgr.h"

#include "common/StringHelpers.h"
#include "common/TryMakeUnique.h"
#include "meeting/CustomizeInMeetingUIMgr.h"
#include "meeting/InMeetingMessage.h"
#include "meeting/share/ShareNotices.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

struct RemoteControlPrompt {
    RemoteControlStatus status;
    const wchar_t* english;
    const wchar_t* chinese;
    // The texts that end in a blank, and the refusal, are followed by the participant's name.
    bool named;
};

// A status not listed here posts nothing, apart from the request, which is handled before this
// table is searched.
const RemoteControlPrompt kRemoteControlPrompts[] = {
    {REMOTE_CONTROL_GRANTED, L"you can control ", L"您可以远程控制 ", true},
    {REMOTE_CONTROL_REVOKED, L"you can't control ", L"您不能再远程控制 ", true},
    {REMOTE_CONTROL_IN_CONTROL, L"I am in the status of remote control ", L"远程控制进行中 ", true},
    {REMOTE_CONTROL_OUT_OF_CONTROL, L"I am out of the remote control ", L"远程控制已结束 ", true},
    {REMOTE_CONTROL_REQUEST_REFUSED, L"I have received a refused information of remote control from.",
     L"远程控制请求被拒绝：", true},
};

// The question for a participant's request for control of the own share,
// with the requester under it: Yes lets that participant control the screen,
// and two requesters' questions are told apart. A participant the meeting
// gives no name for is named by the user id.
std::wstring ControlRequestText(const std::wstring& name, unsigned int userId, bool english)
{
    // An empty name falls back to the id, so user 1042 in English reads "user id 1042". A real
    // name goes through IsolatedText.
    const std::wstring requester =
        name.empty() ? (english ? L"user id " : L"用户 ID ") + std::to_wstring(userId) : IsolatedText(name);
    return english ? L"you received an request for remote control. Accept?\n\nAsked by: " + requester
                   : L"您收到一个远程控制请求，是否接受？\n\n请求者：" + requester;
}

// Answers a participant's request for control of the own share. It reaches
// nothing of the share manager, which a reconnect may have taken while the
// question was open.
void AnswerControlRequest(unsigned int userId, bool accept, UILanguage language)
{
    IMeetingRemoteController* remote = SDKInterfaceWrap::GetInst().GetMeetingRemoteController();
    // A missing remote controller is turned into a failure code, so an accepted request still gets
    // a notice.
    const SDKResult result = !remote  ? SDKERR_HOST_OBJECT_MISSING
                             : accept ? remote->GiveControlTo(userId)
                                      : remote->DeclineControlRequest(userId);
    // A refused decline leaves nothing to do; a refused grant is said.
    if (result != SDKERR_SUCCESS && accept)
        PostShareFailure(ShareNotice_GiveControlFailed, language, result);
}

}  // namespace

// ---- the share manager ----------------------------------------------------------

CCustomizeUIShareMgr::~CCustomizeUIShareMgr()
{
    // Only the windows go here and the render is left to the SDK; only ReleaseAll also releases
    // it.
    DestroyAll();
}

CSDKDemoAppEvent* CCustomizeUIShareMgr::GetApp() const
{
    return owner_ ? owner_->GetApp() : nullptr;
}

CSDKUserList* CCustomizeUIShareMgr::GetUserList() const
{
    return owner_ ? owner_->GetUserList() : nullptr;
}

// The render pointer is forgotten without being destroyed; the render window and the flags are
// left untouched.
void CCustomizeUIShareMgr::Init(CCustomizeInMeetingUIMgr* owner)
{
    owner_ = owner;
    shareRender_ = nullptr;
    CloseShareSelect();
    shareToolbar_.Drop();
    viewOptions_.Drop();
}

void CCustomizeUIShareMgr::Reset()
{
    CloseShareSelect();
    DestroyRenderWindow();
    ReleaseShareRender();
    // This runs after DestroyRenderWindow, whose HandleRenderWindowDestroyed call set
    // pickerClosed_; it is cleared here because the picker is already closed.
    sharing_ = viewing_ = pickerClosed_ = false;
    render_ = nullptr;
}

bool CCustomizeUIShareMgr::CreateRenderWindow()
{
    // A live window is kept, so repeated calls keep the current render.
    const HWND existing = GetRenderWindow();
    if (existing && IsWindow(existing))
        return true;
    // This is recorded before the new window replaces the old one, because an earlier render is
    // bound to the old window.
    const bool hadRender = shareRender_ != nullptr;
    renderWindow_ = TryMakeUnique<CCustomizeUIShareRenderUI>(this);
    if (!renderWindow_)
        return false;
    const HWND window = renderWindow_->CreateOwnWindow(CCustomizeUIShareRenderUI::kClientWidth,
                                                       CCustomizeUIShareRenderUI::kClientHeight);
    if (!window) {
        renderWindow_.reset();
        return false;
    }
    ShowWindow(window, SW_HIDE);
    // The old render draws into the window that is gone.
    if (hadRender && owner_) {
        viewOptions_.Drop();  // it holds the old render
        ReleaseShareRender();
        // SetUpShareRender calls CreateRenderWindow again; that call finds the new live window and
        // returns at once, so there is no deeper recursion.
        SetUpShareRender(owner_->GetCustomizedUIMgr());
    }
    return true;
}

void CCustomizeUIShareMgr::DestroyRenderWindow()
{
    if (!renderWindow_)
        return;
    // The window's end tells this manager (HandleRenderWindowDestroyed), then
    // its object goes.
    renderWindow_->DestroyOwnWindow();
    renderWindow_.reset();
}

void CCustomizeUIShareMgr::ReleaseShareRender()
{
    if (shareRender_) {
        // Without an owner or a customized UI manager, the render is only forgotten, not destroyed
        // through the SDK.
        if (ICustomizedUIMgr* manager = owner_ ? owner_->GetCustomizedUIMgr() : nullptr)
            manager->DestroyShareRender(shareRender_);
    }
    shareRender_ = nullptr;
    render_ = nullptr;
}

void CCustomizeUIShareMgr::SetUpShareRender(ICustomizedUIMgr* manager)
{
    if (!owner_ || !CreateRenderWindow())
        return;
    const HWND window = GetRenderWindow();
    // An existing render is kept. A call with no manager still leaves the render window made.
    if (!manager || shareRender_)
        return;
    RECT screen{};
    GetWindowRect(window, &screen);
    // The render is sized to the window's screen rectangle. If the SDK leaves shareRender_ null,
    // no event sink is set.
    manager->CreateShareRender(&shareRender_, window, screen);
    if (!shareRender_)
        return;
    render_ = shareRender_;
    SetRenderEvent(static_cast<ICustomizedShareRenderEvent*>(owner_));
}

unsigned int CCustomizeUIShareMgr::GetFirstSharingUser()
{
    // 0 means no user: it is returned while the own share runs, so the own screen is never viewed,
    // and also when the SDK lists no sharer.
    if (sharing_)
        return 0;
    IMeetingShareController* share = GetShareController();
    IList<unsigned int>* users = share ? share->SharingUsers() : nullptr;
    return users && users->GetCount() > 0 ? users->GetItem(0) : 0;
}

void CCustomizeUIShareMgr::ViewFirstSharingUser()
{
    if (const unsigned int user = GetFirstSharingUser())
        ViewShareOfUser(user);
}

void CCustomizeUIShareMgr::ViewShareOfUser(unsigned int userId)
{
    if (userId == 0 || !CreateRenderWindow())
        return;
    const HWND window = GetRenderWindow();
    ShowWindow(window, SW_RESTORE);
    SetRenderUser(userId);
    ShowRender();
    RECT client{};
    // The render is fitted to the whole client area; if GetClientRect fails, the earlier rectangle
    // stays.
    if (GetClientRect(window, &client))
        SetRenderRect(client);
    viewing_ = true;
}

// The render window stays, hidden, for the next share to be viewed.
void CCustomizeUIShareMgr::StopViewing()
{
    viewing_ = false;
    SetRenderUser(0);
    HideRender();
    if (const HWND window = GetRenderWindow())
        ShowWindow(window, SW_HIDE);
}

SDKResult CCustomizeUIShareMgr::StartShareOf(ShareKind kind, HWND window)
{
    const SDKResult result = StartShare(kind, window);
    // A failed start leaves sharing_ false. A success sets it before the SDK's own-started status
    // arrives.
    sharing_ = result == SDKERR_SUCCESS;
    return result;
}

SDKResult CCustomizeUIShareMgr::StopOwnShare()
{
    const SDKResult result = StopShare();
    // On failure the flags and the view are untouched, so the toggle still shows sharing.
    if (result != SDKERR_SUCCESS)
        return result;
    sharing_ = false;
    StopViewing();
    return result;
}

UILanguage CCustomizeUIShareMgr::Language() const
{
    CSDKDemoAppEvent* app = GetApp();
    return app ? app->GetLanguageID() : UILanguage_English;
}

void CCustomizeUIShareMgr::ToggleShare()
{
    if (sharing_) {
        if (const SDKResult result = StopOwnShare())
            PostShareFailure(ShareNotice_StopShareFailed, Language(), result);
        return;
    }
    // Without the render nor the picker the button would do nothing at all.
    if (!shareRender_) {
        PostShareFailure(ShareNotice_SharingUnavailable, Language(), SDKERR_HOST_OBJECT_MISSING);
        return;
    }
    // A picker the user closed is replaced; OpenShareSelect drops the closed one first.
    if (!picker_ || pickerClosed_)
        OpenShareSelect();
    // Open may fail and leave the slot empty, so the slot is checked again after opening.
    if (!picker_.IsOpen()) {
        PostShareFailure(ShareNotice_SharingUnavailable, Language(), SDKERR_HOST_OBJECT_MISSING);
        return;
    }
    // The app list is refilled every time the picker is shown, not only when it is made.
    picker_->RefillAppList();
    picker_->ShowOrHideWindow(true, true);
}

void CCustomizeUIShareMgr::OpenShareSelect()
{
    if (picker_ && pickerClosed_)
        CloseShareSelect();
    if (picker_)
        return;
    if (!picker_.Open([this] { return TryMakeUnique<CCustomizeUIShareSelectUI>(this); }, nullptr,
                      TitleInOwnLanguage{L"Select an app to share", L"选择要共享的应用"}, kPopupWindowStyle,
                      WS_EX_WINDOWEDGE))
        return;
    picker_->SetWindowIconFromResource(IDI_TALVERO);
    ShowWindow(picker_->GetHWND(), SW_HIDE);
}

void CCustomizeUIShareMgr::CloseShareSelect()
{
    picker_.Drop();
    pickerClosed_ = false;
}

void CCustomizeUIShareMgr::ShowShareToolbar()
{
    if (!shareToolbar_) {
        if (!shareToolbar_.Open([this] { return TryMakeUnique<ShareToolbarWindow>(owner_); }, nullptr,
                                TitleInOwnLanguage{L"Share Toolbar", L"共享工具栏"}, WS_OVERLAPPED,
                                WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
            return;
    }
    shareToolbar_->UpdateUserList();
    shareToolbar_->ShowOrHideWindow(true, true);
}

void CCustomizeUIShareMgr::ShowViewOptions()
{
    if (!viewOptions_) {
        // The view options get the render as it is when they open; CreateRenderWindow and
        // HandleShareRenderDestroyed drop them when that render goes.
        if (!viewOptions_.Open([this] { return TryMakeUnique<ViewOptionsWindow>(shareRender_, GetApp()); }, nullptr,
                               TitleInOwnLanguage{L"View Options", L"查看选项"}, WS_OVERLAPPED,
                               WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
            return;
    }
    viewOptions_->ShowOrHideWindow(true, true);
}

void CCustomizeUIShareMgr::HandleSharingStatus(SharingStatus status, unsigned int userId)
{
    // Without a render, no status is acted on and the owner's share button is not refreshed.
    if (!shareRender_)
        return;
    switch (status) {
    case SHARING_STATUS_OWN_STARTED:
        sharing_ = true;
        CloseShareSelect();
        ShowShareToolbar();
        break;
    case SHARING_STATUS_OWN_ENDED:
        sharing_ = false;
        shareToolbar_.Drop();
        // After the own share ends, another participant's share that is already running is shown.
        ViewFirstSharingUser();
        break;
    case SHARING_STATUS_OTHER_STARTED:
        if (sharing_)
            break;
        // A render that is already on screen just switches user; otherwise the window is first
        // restored and fitted.
        if (viewing_)
            SetRenderUser(userId);
        else
            ViewShareOfUser(userId);
        ShowViewOptions();
        break;
    case SHARING_STATUS_OTHER_ENDED:
        if (sharing_)
            break;
        // When one sharer stops, the view moves to the next listed sharer, so a remaining user 7
        // gives ViewShareOfUser(7). With no sharer left, viewing stops and the options close.
        if (const unsigned int next = GetFirstSharingUser()) {
            ViewShareOfUser(next);
        } else {
            StopViewing();
            viewOptions_.Drop();
        }
        break;
    default:
        break;
    }
    if (owner_)
        owner_->RefreshShareButton();
}

std::wstring CCustomizeUIShareMgr::UserName(unsigned int userId) const
{
    IMeetingParticipantsController* participants = SDKInterfaceWrap::GetInst().GetMeetingParticipantsController();
    IUserInfo* user = participants && userId ? participants->GetUserInfo(userId) : nullptr;
    const wchar_t* name = user ? user->GetUserName() : nullptr;
    return name ? name : L"";
}

// Every box is posted: the meeting goes on while it is up, and its answer
// touches nothing of this manager.
void CCustomizeUIShareMgr::HandleRemoteControlStatus(RemoteControlStatus status, unsigned int userId)
{
    CSDKDemoAppEvent* app = GetApp();
    const bool english = app && IsEnglish(app->GetLanguageID());
    if (status == REMOTE_CONTROL_REQUEST_RECEIVED) {
        // The SDK keeps one request a participant: the question open for it
        // answers a repeat too.
        if (IsInMeetingQuestionOpen(InMeetingNotice_ControlRequest, userId))
            return;
        const UILanguage language = english ? UILanguage_English : UILanguage_Chinese;
        PostInMeetingQuestion(ControlRequestText(UserName(userId), userId, english), kChineseTitleCaption,
                              InMeetingNotice_ControlRequest, userId,
                              [userId, language](bool yes) { AnswerControlRequest(userId, yes, language); });
        return;
    }
    for (const RemoteControlPrompt& prompt : kRemoteControlPrompts) {
        if (prompt.status != status)
            continue;
        std::wstring text = english ? prompt.english : prompt.chinese;
        if (prompt.named) {
            const std::wstring name = IsolatedText(UserName(userId));
            // A space is added only when the text ends in neither a blank nor the full-width
            // colon, so the English refusal, which ends in '.', gets a space before the name. An
            // empty name adds nothing.
            if (!name.empty() && text.back() != L' ' && text.back() != L'：')
                text += L' ';
            text += name;
        }
        PostInMeetingNotice(text, kChineseTitleCaption, InMeetingNotice_RemoteControl, userId);
        return;
    }
}

void CCustomizeUIShareMgr::HandleRenderWindowMessage(UINT message, WPARAM, LPARAM)
{
    IMeetingRemoteController* remote = SDKInterfaceWrap::GetInst().GetMeetingRemoteController();
    if (!remote || !shareRender_ || message != WM_LBUTTONDOWN)
        return;
    const unsigned int user = shareRender_->GetViewedUser();
    // CanEnterControl is asked first, so a click where control is not allowed stays silent instead
    // of being reported.
    if (remote->CanEnterControl(user) != SDKERR_SUCCESS)
        return;
    if (const SDKResult result = remote->EnterControl(user))
        PostShareFailure(ShareNotice_EnterControlFailed, Language(), result);
}

void CCustomizeUIShareMgr::HandleShareRenderDestroyed(ShareRender* render)
{
    if (!render || render != shareRender_)
        return;
    CloseShareSelect();
    // The view options and their annotation bar would call the freed render;
    // its annotation objects went with it.
    if (viewOptions_)
        viewOptions_->ForgetAnnotationObjects();
    viewOptions_.Drop();
    // The window's end calls HandleRenderWindowDestroyed, which clears the flags and marks the
    // picker closed.
    DestroyRenderWindow();
    // The SDK already freed the render, so it is only forgotten here and never passed to
    // DestroyShareRender.
    shareRender_ = nullptr;
    render_ = nullptr;
}

void CCustomizeUIShareMgr::HandleRenderWindowDestroyed()
{
    // The window's end also ends the own share or view as this manager counts them, and the next
    // toggle builds a new picker.
    sharing_ = viewing_ = false;
    pickerClosed_ = true;
}

void CCustomizeUIShareMgr::RefreshShareToolbarUsers()
{
    if (shareToolbar_)
        shareToolbar_->UpdateUserList();
}

// The windows that hold the render go first: the annotation bars give their
// objects back while the render lives.
void CCustomizeUIShareMgr::DestroyAll()
{
    CloseShareSelect();
    shareToolbar_.Drop();
    viewOptions_.Drop();
    DestroyRenderWindow();
}

void CCustomizeUIShareMgr::ReleaseAll()
{
    DestroyAll();
    // The render is released after the windows for the same reason as the order in DestroyAll.
    ReleaseShareRender();
}
