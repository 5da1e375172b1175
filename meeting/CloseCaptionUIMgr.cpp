/*
 * Builds the closed-caption window once its layout exists, then drives everything from its
 * controls and the workflow's events. Clicks and the Return key in the input box go to assigning
 * or reclaiming the send right, copying the outside services' address, saving the history and
 * sending a caption. The workflow passes on privilege changes and received captions: the privilege
 * sets `maySend_` and the window's visibility, and each caption is added to the history and shown
 * on the host's overlay. `store_` is read again from the host before the user list is used.
 * `OnWindowEnd` stops the events and has the host destroy the overlay.
 */
#include "meeting/CloseCaptionUIMgr.h"

#include <shellapi.h>

#include <ctime>

#include <platform/ScopedHandle.h>

#include "common/StringHelpers.h"
#include "common/WindowUtils.h"
#include "meeting/ClosedCaptionDisplayUI.h"
#include "meeting/InMeetingMessage.h"
#include "meeting/SDKUserList.h"
#include "sdk/SDKInitAuthWorkFlow.h"

using namespace ZOVIDER;

namespace {

// The client size the window is centred for on screen.
constexpr int kClientWidth = 415;
constexpr int kClientHeight = 470;
// User data that marks the "Host & me" row. `SelectSender` and `AssignOrReclaim` compare it to
// tell that row from participant rows, which carry a user id in their tag instead.
constexpr wchar_t kHostRow[] = L"host";

const wchar_t* HostAndMeText(UILanguage language)
{
    return IsEnglish(language) ? L"Host & me" : L"主持人和我";
}

const wchar_t* AssignText(UILanguage language)
{
    return IsEnglish(language) ? L"Assign" : L"指定";
}

const wchar_t* ReclaimText(UILanguage language)
{
    return IsEnglish(language) ? L"Reclaim" : L"收回";
}

void OpenFolder(const wchar_t* folder)
{
    ShellExecuteW(nullptr, L"open", nullptr, nullptr, folder, SW_SHOWNORMAL);
}

// The history's lines with Windows' line ends, in UTF-8, replacing any file of that name.
bool WriteHistoryFile(const std::wstring& path, const std::wstring& history)
{
    // Adds a carriage return only before a bare line feed. For example, "a\nb\r\nc" becomes
    // "a\r\nb\r\nc", and existing "\r\n" pairs are not doubled.
    std::wstring lines;
    for (size_t i = 0; i < history.size(); ++i) {
        if (history[i] == L'\n' && (i == 0 || history[i - 1] != L'\r'))
            lines += L'\r';
        lines += history[i];
    }
    const std::string bytes = WStringToUtf8(lines);
    // `CREATE_ALWAYS` truncates an existing file of that name, and share mode 0 keeps it from
    // other openers while it is written.
    ScopedFileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    // A short write counts as failure, as does a failed write.
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

}  // namespace

// Without an owner the window has no app and no user list, and `FillSenderList` then shows only
// the "Host & me" row.
CCloseCaptionUIMgr::CCloseCaptionUIMgr(IInMeetingPanelHost* owner)
    : CProgramWindow({IDR_LAYOUT_CLOSED_CAPTION, IDR_LAYOUT_CLOSED_CAPTION_ZH}, {.ownFrame = false}), owner_(owner)
{
    if (owner_) {
        SetApp(owner_->GetApp());
        store_ = owner_->GetUserList();
    }
}

// The overlay is the host's: it goes with this window, while the host lives.
void CCloseCaptionUIMgr::OnWindowEnd()
{
    // The sink is cleared before `Release`, so no privilege or caption event reaches a window that
    // is ending.
    maySend_ = false;
    store_ = nullptr;
    workflow_.SetUIEvent(nullptr);
    workflow_.Release();
    // The host is asked to destroy the overlay only when this window got one from it.
    if (display_ && owner_)
        owner_->DestroyCaptionDisplay();
    display_ = nullptr;
}

void CCloseCaptionUIMgr::OnLayoutBuilt()
{
    SetWindowIconFromResource(IDI_TALVERO);
    // The window is made hidden; `HandleCCPrivilege` shows it when the right arrives.
    CentreWindowForClientSize(m_hWnd, kClientWidth, kClientHeight, SWP_HIDEWINDOW);
    // `Bind` must come first: without a controller, every later question to the workflow answers
    // "not allowed" or null.
    workflow_.Bind();
    workflow_.SetUIEvent(this);
    assign_layout_ = manager_.FindControlOf<DuiLib::CHorizontalLayoutUI>(L"assign_layout");
    assign_btn_ = manager_.FindControlOf<DuiLib::CButtonUI>(L"assign_btn");
    copy_btn_ = manager_.FindControlOf<DuiLib::CButtonUI>(L"copy_btn");
    cc_sender_list_ = manager_.FindControlOf<DuiLib::CComboUI>(L"cc_sender_list");
    input_cc_content_ = manager_.FindControlOf<DuiLib::CRichEditUI>(L"input_cc_content");
    show_cc_content_ = manager_.FindControlOf<DuiLib::CRichEditUI>(L"show_cc_content");
    save_cc_layout_ = manager_.FindControlOf<DuiLib::CHorizontalLayoutUI>(L"save_cc_layout");
    save_cc_btn_ = manager_.FindControlOf<DuiLib::CButtonUI>(L"save_cc_btn");
    // The combo is filled before the host's right is set, so row 0 ("Host & me") is already
    // selected.
    FillSenderList();
    // A right given before this window existed was told to nobody: it is asked.
    maySend_ = workflow_.MaySendCaption();
    // Without a host in the list nobody is given the right: user 0 is the own user to the SDK.
    const unsigned int host = HostId();
    if (host != 0 && CanAssignOthers())
        workflow_.SetSenderRight(host, true);
    if (owner_)
        display_ = owner_->CreateCaptionDisplay();
}

// Closing only hides the window and hands focus back to the meeting window. `WM_DESTROY` is
// answered here with 0 rather than passed on.
bool CCloseCaptionUIMgr::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    if (message == WM_CLOSE) {
        ShowWindow(m_hWnd, SW_HIDE);
        if (HWND meeting = owner_ ? owner_->GetMeetingWindow() : nullptr)
            SetForegroundWindow(meeting);
        result = 0;
        return true;
    }
    if (message == WM_DESTROY) {
        result = 0;
        return true;
    }
    return false;
}

void CCloseCaptionUIMgr::HideAssignPanel()
{
    if (assign_layout_)
        assign_layout_->SetVisible(false);
}

// Row 0 is always "Host & me". The own user and null entries get no row, and a null name becomes
// an empty row text.
void CCloseCaptionUIMgr::FillSenderList()
{
    if (owner_)
        store_ = owner_->GetUserList();
    if (!cc_sender_list_)
        return;
    cc_sender_list_->RemoveAll();
    auto hostRow = std::make_unique<DuiLib::CListLabelElementUI>();
    hostRow->SetText(HostAndMeText(Language()));
    hostRow->SetUserData(kHostRow);
    cc_sender_list_->Add(std::move(hostRow));
    for (int i = 0; store_ && i < store_->GetCount(); ++i) {
        IUserInfo* user = store_->GetItem(static_cast<unsigned int>(i));
        if (!user || user->IsMySelf())
            continue;
        auto row = std::make_unique<DuiLib::CListLabelElementUI>();
        row->SetText(user->GetUserName() ? user->GetUserName() : L"");
        row->SetTag(user->GetUserId());
        cc_sender_list_->Add(std::move(row));
    }
    // Row 0 is selected first, so a lost assignee leaves the combo on "Host & me".
    cc_sender_list_->SelectItem(0, false, true);
    // The combo keeps showing who holds the right; one who left took it along.
    if (assignee_ != 0 && !SelectSender(assignee_))
        ShowAssignable();
}

void CCloseCaptionUIMgr::ShowAssignable()
{
    assignee_ = 0;
    if (assign_btn_ && cc_sender_list_) {
        assign_btn_->SetText(AssignText(Language()));
        cc_sender_list_->SetEnabled(true);
    }
}

// Returns true only when the combo really took the selection, not merely when a matching row
// exists.
bool CCloseCaptionUIMgr::SelectSender(unsigned int userId)
{
    for (int i = 0; cc_sender_list_ && i < cc_sender_list_->GetCount(); ++i) {
        DuiLib::CControlUI* row = cc_sender_list_->GetItemAt(i);
        const bool host = row->GetUserData() == kHostRow;
        if ((userId == 0 && host) || (userId != 0 && !host && row->GetTag() == userId)) {
            cc_sender_list_->SelectItem(i, false, true);
            return cc_sender_list_->GetCurSel() == i;
        }
    }
    return false;
}

unsigned int CCloseCaptionUIMgr::HostId() const
{
    unsigned int host = 0;
    for (int i = 0; store_ && i < store_->GetCount(); ++i) {
        IUserInfo* user = store_->GetItem(static_cast<unsigned int>(i));
        if (user && user->IsHost())
            host = user->GetUserId();
    }
    return host;
}

void CCloseCaptionUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    // Notifications without a sender are ignored before any comparison with the controls.
    if (!msg.sender)
        return;
    if (msg.type == L"click") {
        if (msg.sender == assign_btn_)
            AssignOrReclaim();
        else if (msg.sender == copy_btn_)
            CopyThirdPartyUrl();
        else if (msg.sender == save_cc_btn_)
            SaveHistory();
    } else if (msg.type == L"return" && msg.sender == input_cc_content_) {
        SendCaption();
    }
}

void CCloseCaptionUIMgr::AssignOrReclaim()
{
    if (!cc_sender_list_)
        return;
    // The user list is taken again from the host, since participants may have joined or left since
    // the last fill.
    store_ = owner_ ? owner_->GetUserList() : store_;
    DuiLib::CControlUI* chosen = cc_sender_list_->GetItemAt(cc_sender_list_->GetCurSel());
    const unsigned int host = HostId();
    // No selection counts as the host row.
    const bool toHost = !chosen || chosen->GetUserData() == kHostRow;
    // "Reclaim" shows while a participant holds the right given here.
    const bool reclaim = assignee_ != 0;
    // While a right is held, the target is `assignee_` whatever the combo shows. For example, with
    // the combo on a row tagged 42 and `assignee_` at 0, the target is 42 and the right is
    // granted. On success, because 42 is not the host, `assignee_` becomes 42, the button reads
    // "Reclaim" and the combo is locked. The next click revokes 42's right and `ShowAssignable`
    // resets both.
    const unsigned int target = reclaim ? assignee_ : toHost ? host : static_cast<unsigned int>(chosen->GetTag());
    if (target == 0) {
        // Nothing was asked of the SDK: its last error would tell of something else.
        ShowInMeetingMessage(IsEnglish(Language()) ? L"There is no host to give the closed captions to."
                                                   : L"会议中没有主持人，无法指定字幕发送者。");
        return;
    }
    // The SDK is asked about this user before any change, and its last error explains a refusal.
    if (!workflow_.MayGrantTo(target)) {
        ShowSdkLastError();
        return;
    }
    if (workflow_.SetSenderRight(target, !reclaim) != SDKERR_SUCCESS) {
        ShowSdkLastError();
        return;
    }
    if (reclaim) {
        ShowAssignable();
    } else if (assign_btn_ && target != host) {
        assignee_ = target;
        assign_btn_->SetText(ReclaimText(Language()));
        cc_sender_list_->SetEnabled(false);
    }
}

void CCloseCaptionUIMgr::CopyThirdPartyUrl()
{
    const wchar_t* url = workflow_.GetThirdPartyUrl();
    // A null address and a failed clipboard copy both fall back to the SDK's last error.
    if (url && CopyTextToClipboard(url, m_hWnd))
        ShowInMeetingMessage(IsEnglish(Language()) ? L"Url have been copied to clipboard." : L"链接已复制到剪贴板。");
    else
        ShowSdkLastError();
}

void CCloseCaptionUIMgr::SendCaption()
{
    // The checks run cheapest first: the locally known right, an empty box (which is silently
    // ignored), the length, then the SDK itself.
    if (!maySend_) {
        ShowInMeetingMessage(IsEnglish(Language()) ? L"You do not have priviledge to send CC."
                                                   : L"您没有发送字幕的权限。");
        return;
    }
    if (!input_cc_content_)
        return;
    const std::wstring text = input_cc_content_->GetText();
    if (text.empty())
        return;
    // The length counts `wchar_t` units, so a character outside the Basic Multilingual Plane
    // counts twice.
    if (text.size() > kMaxCaptionChars) {
        ShowInMeetingMessage(IsEnglish(Language()) ? L"You input too many characters!"
                                                   : L"输入的字数过多，每条字幕最多 125 个字符！");
        return;
    }
    if (!workflow_.MaySendCaption()) {
        ShowSdkLastError();
        return;
    }
    // The input is cleared only after a successful send, so failed text stays for another try.
    if (workflow_.SendCaption(text.c_str()) == SDKERR_SUCCESS)
        input_cc_content_->SetText(L"");
    else
        ShowSdkLastError();
}

void CCloseCaptionUIMgr::SaveHistory()
{
    // With no SDK folder, the shown history is written locally instead of asking the SDK to save.
    if (const wchar_t* folder = workflow_.GetHistoryFolder(); !folder || !*folder) {
        SaveShownHistory();
        return;
    }
    if (workflow_.SaveHistory() != SDKERR_SUCCESS) {
        ShowSdkLastError();
        return;
    }
    // The folder is read again after saving rather than reusing the pointer read before it.
    if (const wchar_t* folder = workflow_.GetHistoryFolder(); folder && *folder)
        OpenFolder(folder);
}

void CCloseCaptionUIMgr::SaveShownHistory()
{
    if (!workflow_.MaySaveHistory()) {
        ShowSdkLastError();
        return;
    }
    const std::wstring folder = PrepareLocalRecordingFolder();
    const UINT64 number = workflow_.MeetingNumber();
    // For meeting number 123456789 the name is "Closed captions 123456789.txt"; with no meeting
    // number it is "Closed captions.txt".
    const std::wstring name = number ? L"Closed captions " + std::to_wstring(number) + L".txt" : L"Closed captions.txt";
    // A backslash is added only when the folder does not already end with one.
    const std::wstring path = folder + (folder.ends_with(L'\\') ? L"" : L"\\") + name;
    // Without the history control, an empty file is written.
    if (!WriteHistoryFile(path, show_cc_content_ ? show_cc_content_->GetText() : std::wstring())) {
        ShowInMeetingMessage(IsEnglish(Language())
                                 ? L"The caption history could not be saved in " + IsolatedText(path) + L"."
                                 : L"字幕记录无法保存到 " + IsolatedText(path) + L"。");
        return;
    }
    OpenFolder(folder.c_str());
}

void CCloseCaptionUIMgr::HandleCCPrivilege(bool maySend)
{
    // The right is stored even before the window exists, so `OnLayoutBuilt` can still ask the SDK
    // and a later send can check it.
    maySend_ = maySend;
    if (!m_hWnd)
        return;
    // Losing the right hides the window only for a user who cannot assign others. A host keeps it,
    // for reclaiming.
    if (maySend)
        ShowOrHideWindow(true, true);
    else if (!CanAssignOthers())
        ShowWindow(m_hWnd, SW_HIDE);
}

std::wstring CCloseCaptionUIMgr::HistoryLine(const wchar_t* text, INT64 time)
{
    std::wstring when;
    const time_t seconds = static_cast<time_t>(time);
    struct tm local {};
    wchar_t formatted[80] = {};
    // The number itself is used when the time is negative, does not fit `time_t`, or cannot be
    // converted or formatted. For example, -5 gives "-5\t…\n\n".
    if (time >= 0 && static_cast<INT64>(seconds) == time && localtime_s(&local, &seconds) == 0 &&
        wcsftime(formatted, std::size(formatted), L"%Y-%m-%d %H:%M:%S", &local) > 0)
        when = formatted;
    else
        when = std::to_wstring(time);
    return when + L"\t" + IsolatedText(text ? text : L"") + L"\n\n";
}

void CCloseCaptionUIMgr::HandleCaptionMessage(const wchar_t* text, INT64 time)
{
    // The save row appears with the first caption that carries text, once this user may send.
    if (maySend_ && text && save_cc_layout_)
        save_cc_layout_->SetVisible(true);
    if (show_cc_content_) {
        show_cc_content_->SetSel(-1, -1);
        show_cc_content_->AppendText(HistoryLine(text, time));
    }
    if (display_)
        display_->ShowCaption(text);
    // Each caption brings the window to the front when it exists.
    if (m_hWnd)
        SetForegroundWindow(m_hWnd);
}
