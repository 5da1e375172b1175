/*
 * Runs the in-meeting chat window. It fills the recipient combo from the participant store the
 * owner shares, sends typed text through the chat workflow and appends sent and received messages
 * to a history box. The workflow is bound, with this window as its sink, once the layout is built,
 * and unbound when the window ends, which also drops the store. Own messages enter the history
 * when sent, so HeaderFor suppresses the service's copies of them.
 */
#include "meeting/SDKMeetingChatUIMgr.h"

#include "common/ControlHelpers.h"
#include "common/StringHelpers.h"
#include "common/WindowUtils.h"
#include "meeting/InMeetingMessage.h"
#include "meeting/SDKUserList.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

// The client size the window is centred for once its layout is built.
constexpr int kClientWidth = 380;
constexpr int kClientHeight = 500;
// The recipient row that sends to everyone is marked apart from the
// participants' rows, whose tags are user ids.
constexpr wchar_t kEveryoneRow[] = L"everyone";

}  // namespace

// Without an owner there is no app and no store, and the recipient list holds only the everyone
// row.
CSDKMeetingChatUIMgr::CSDKMeetingChatUIMgr(IInMeetingPanelHost* owner)
    : CProgramWindow({IDR_LAYOUT_CHAT, IDR_LAYOUT_CHAT_ZH}, {.ownFrame = false}), owner_(owner)
{
    if (owner_) {
        SetApp(owner_->GetApp());
        store_ = owner_->GetUserList();
    }
}

void CSDKMeetingChatUIMgr::OnLayoutBuilt()
{
    workflow_.Bind();
    workflow_.SetUIEvent(this);
    CentreWindowForClientSize(m_hWnd, kClientWidth, kClientHeight);
    // A control missing from the layout leaves its pointer null; the methods below check each
    // pointer before use.
    chat_to_who_ = manager_.FindControlOf<DuiLib::CComboUI>(L"chat_to_who");
    chat_input_content_edit_ = manager_.FindControlOf<DuiLib::CRichEditUI>(L"chat_input_content_edit");
    chat_show_content_edit_ = manager_.FindControlOf<DuiLib::CRichEditUI>(L"chat_show_content_edit");
}

bool CSDKMeetingChatUIMgr::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    // Close is consumed and handed to the owner's chat toggle, so the default close never runs.
    if (message == WM_CLOSE) {
        if (owner_)
            owner_->ToggleExistingChatWindow();
        result = 0;
        return true;
    }
    return false;
}

void CSDKMeetingChatUIMgr::OnWindowEnd()
{
    workflow_.Unbind();
    store_ = nullptr;
}

void CSDKMeetingChatUIMgr::RefreshRecipients()
{
    // The store is read from the owner again, since OnWindowEnd drops it.
    store_ = owner_ ? owner_->GetUserList() : nullptr;
    FillRecipientList();
}

void CSDKMeetingChatUIMgr::FillRecipientList()
{
    if (chat_to_who_) {
        // Row 0 is always the everyone row, marked by user data rather than a tag, and it is the
        // row selected at the end.
        chat_to_who_->RemoveAll();
        auto everyone = std::make_unique<DuiLib::CListLabelElementUI>();
        everyone->SetText(IsEnglish(Language()) ? L"Everyone" : L"所有人");
        everyone->SetUserData(kEveryoneRow);
        chat_to_who_->Add(std::move(everyone));
    }
    // Rows need both a store and a combo. Null entries and the own user get no row, and each row's
    // tag is the user id.
    for (int i = 0; store_ && chat_to_who_ && i < store_->GetCount(); ++i) {
        IUserInfo* user = store_->GetItem(static_cast<unsigned int>(i));
        if (!user || user->IsMySelf())
            continue;
        auto row = std::make_unique<DuiLib::CListLabelElementUI>();
        row->SetText(TextOf(user->GetUserName()));
        row->SetTag(user->GetUserId());
        chat_to_who_->Add(std::move(row));
    }
    if (chat_to_who_)
        chat_to_who_->SelectItem(0, false, true);
}

bool CSDKMeetingChatUIMgr::SelectRecipient(unsigned int userId)
{
    for (int i = 0; chat_to_who_ && i < chat_to_who_->GetCount(); ++i) {
        DuiLib::CControlUI* row = chat_to_who_->GetItemAt(i);
        const bool everyone = row->GetUserData() == kEveryoneRow;
        // Id 0 matches only the everyone row; any other id matches only a participant row with
        // that tag. For example, 42 matches the row tagged 42.
        if ((userId == 0 && everyone) || (userId != 0 && !everyone && row->GetTag() == userId))
            return chat_to_who_->SelectItem(i, false, true) || chat_to_who_->GetCurSel() == i;
    }
    return false;
}

void CSDKMeetingChatUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    // Only Return in the input box is handled; an empty input shows a prompt instead of sending.
    if (msg.type != L"return" || !msg.sender || msg.sender != chat_input_content_edit_)
        return;
    if (!chat_input_content_edit_->GetText().empty()) {
        SendChatMessage();
        return;
    }
    const UILanguage language = PanelLanguage(owner_);
    ShowInMeetingMessage(IsEnglish(language) ? L"Please input content !" : L"请输入内容！",
                         IsEnglish(language) ? L"Talvero" : L"鹭汀·云会议");
}

void CSDKMeetingChatUIMgr::SendChatMessage()
{
    if (!chat_input_content_edit_)
        return;
    const std::wstring text = chat_input_content_edit_->GetText();
    unsigned int receiver = 0;
    std::wstring receiverName;
    if (chat_to_who_) {
        // Receiver 0 means everyone; it stays 0 when no row or the everyone row is selected.
        DuiLib::CControlUI* chosen = chat_to_who_->GetItemAt(chat_to_who_->GetCurSel());
        if (chosen && chosen->GetUserData() != kEveryoneRow) {
            receiver = static_cast<unsigned int>(chosen->GetTag());
            receiverName = chosen->GetText();
        }
    }
    const SDKResult result = workflow_.PostChat(receiver, text.c_str());
    if (result != SDKERR_SUCCESS) {
        // The text stays in the input, so that nothing typed is lost.
        const UILanguage language = PanelLanguage(owner_);
        // The numeric result code is shown in the message.
        const std::wstring code = std::to_wstring(static_cast<int>(result));
        ShowInMeetingMessage(IsEnglish(language) ? L"The message was not sent (error " + code + L")."
                                                 : L"消息未能发送（错误 " + code + L"）。",
                             ProductTitle(language));
        return;
    }
    // Cleared only after a successful post.
    chat_input_content_edit_->SetText(L"");
    const bool english = IsEnglish(Language());
    if (receiver == 0) {
        AppendToHistory((english ? L"From Me send to Everyone:\n" : L"我发送给所有人：\n") + text + L"\n");
        return;
    }
    // The store's current name replaces the combo text; the combo text stays when the store lacks
    // the user.
    if (IUserInfo* user = store_ ? store_->GetUserById(receiver) : nullptr)
        receiverName = TextOf(user->GetUserName());
    const std::wstring shownName = IsolatedText(receiverName);
    AppendToHistory((english ? L"From Me send to " + shownName + L":\n" : L"我发送给 " + shownName + L"：\n") + text +
                    L"\n");
}

void CSDKMeetingChatUIMgr::AppendToHistory(const std::wstring& text)
{
    if (!chat_show_content_edit_)
        return;
    chat_show_content_edit_->SetSel(-1, -1);
    chat_show_content_edit_->AppendText(text);
}

bool CSDKMeetingChatUIMgr::IsOwnUser(unsigned int userId) const
{
    // The store answers first. Only for a user it lacks is the participants controller's own entry
    // compared by id.
    if (IUserInfo* user = store_ ? store_->GetUserById(userId) : nullptr)
        return user->IsMySelf();
    IMeetingParticipantsController* participants = SDKInterfaceWrap::GetInst().GetMeetingParticipantsController();
    IUserInfo* own = participants ? participants->GetUserInfo(0) : nullptr;
    return own && own->GetUserId() == userId;
}

// The own messages were put into the history when they were sent: the
// service's copy of them is not shown again. A sender the store does not
// know is named as the message names it.
std::wstring CSDKMeetingChatUIMgr::HeaderFor(IChatMessageInfo& message, bool& contentOnly)
{
    contentOnly = false;
    const unsigned int sender = message.SenderId();
    // An empty header with contentOnly false tells HandleChatMessage to drop the message.
    if (IsOwnUser(sender))
        return L"";
    IUserInfo* known = store_ ? store_->GetUserById(sender) : nullptr;
    // The name comes from the store when it knows the sender, else from the message itself.
    const std::wstring name = IsolatedText(known ? TextOf(known->GetUserName()) : TextOf(message.SenderName()));
    const bool english = IsEnglish(Language());
    if (message.ToEveryone())
        return english ? L"From " + name + L" send to Everyone :\n" : name + L" 发送给所有人：\n";
    if (message.ToEveryoneSecondary()) {
        // This branch and the private one name the sender as the message does, not as the store
        // does.
        const std::wstring own = IsolatedText(TextOf(message.SenderName()));
        return english ? L"From " + own + L" send to Everyone :\n" : own + L" 发送给所有人：\n";
    }
    // A message addressed to its own sender gets no header, only its content.
    if (message.ReceiverId() == sender) {
        contentOnly = true;
        return L"";
    }
    const std::wstring own = IsolatedText(TextOf(message.SenderName()));
    return english ? L"From " + own + L" send to Me :(Privately)\n" : own + L" 发送给我：（私聊）\n";
}

void CSDKMeetingChatUIMgr::HandleChatMessage(IChatMessageInfo* message, const wchar_t*)
{
    if (!message)
        return;
    bool contentOnly = false;
    const std::wstring header = HeaderFor(*message, contentOnly);
    // An empty header alone does not drop a message: contentOnly keeps those a sender addressed to
    // itself.
    if (header.empty() && !contentOnly)
        return;
    AppendToHistory(header + TextOf(message->MessageText()) + L"\n");
}
