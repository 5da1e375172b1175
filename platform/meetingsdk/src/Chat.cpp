// The chat controller: messages to everyone or to one participant, each
// delivered back to the sender as the meeting service echoes it, and the far
// side's messages in their four forms.

#include "InMeeting.h"
#include "Services.h"

namespace ZOVIDER::sim {

namespace {

// Longer messages are refused by the meeting service.
constexpr size_t kMaxChatLength = 1024;

class ChatMessage final : public IChatMessageInfo {
public:
    unsigned int SenderId() override { return sender; }
    const wchar_t* SenderName() override { return senderName.c_str(); }
    unsigned int ReceiverId() override { return receiver; }
    const wchar_t* MessageText() override { return text.c_str(); }
    bool ToEveryone() override { return everyone; }
    bool ToEveryoneSecondary() override { return everyoneSecondary; }

    unsigned int sender = 0;
    std::wstring senderName;
    unsigned int receiver = 0;
    std::wstring text;
    bool everyone = false;
    bool everyoneSecondary = false;
};

class ChatController final : public IMeetingChatController {
public:
    SDKResult SetEventSink(IMeetingChatCtrlEvent* sink) override
    {
        LogCall(L"Chat.SetEventSink", {Ptr(L"sink", sink)});
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    SDKResult PostChat(unsigned int receiverId, const wchar_t* text) override
    {
        LogCall(L"PostChat", {Unsigned(L"receiverId", receiverId), Str(L"text", text)});
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"PostChat", own))
            return refused;
        const std::wstring message = Text(text);
        if (message.empty())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"empty chat message");
        if (message.size() > kMaxChatLength)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"a chat message has at most 1024 characters");
        if (receiverId != 0) {
            SimUser* receiver = nullptr;
            if (SDKResult refused = CheckOtherParticipant(*ActiveMeeting(), receiverId, receiver))
                return refused;
        }
        ChatMessage echo;
        echo.sender = own->id;
        echo.senderName = own->name;
        echo.receiver = receiverId;
        echo.text = message;
        echo.everyone = receiverId == 0;
        Deliver(echo);
        return SDKERR_SUCCESS;
    }

    // The message is valid during the event only, as the interface says.
    void Deliver(const ChatMessage& message)
    {
        PostEvent([this, message] {
            ChatMessage delivered = message;
            DeliverNow(delivered);
        });
    }

    void DeliverNow(ChatMessage& message)
    {
        if (sink_ && ActiveMeeting())
            sink_->OnChatMessageReceived(&message, message.text.c_str());
    }

    void Close() { sink_ = nullptr; }

private:
    IMeetingChatCtrlEvent* sink_ = nullptr;
};

ChatController& TheChat()
{
    static ChatController* chat = new ChatController;
    return *chat;
}

}  // namespace

IMeetingChatController& ChatControllerObject()
{
    return TheChat();
}

void CloseChatController()
{
    TheChat().Close();
}

// {"event":"chatMessage","from":"Bob","text":"hi","kind":"everyone"}: kind
// "everyone" (the default), "secondary" (to everyone from a client of another
// kind), "private" (to the own user) or "self" (the sender's note to itself);
// "toEveryone": false is "private". "fromUnknown": a sender the meeting does
// not list (a name, with a user id nobody has).
bool InjectChatEvent(const std::string& name, const nlohmann::json& event)
{
    if (name != "chatMessage")
        return false;
    const std::string kind = WordOf(event, "kind", FlagOf(event, "toEveryone", true) ? "everyone" : "private");
    if (kind != "everyone" && kind != "secondary" && kind != "private" && kind != "self")
        return false;
    const std::wstring from = TextOf(event, "from");
    const std::wstring unknown = TextOf(event, "fromUnknown");
    const std::wstring text = TextOf(event, "text");
    if (from.empty() == unknown.empty() || text.empty())
        return false;
    PostEvent([from, unknown, text, kind] {
        Meeting* meeting = ActiveMeeting();
        if (!meeting)
            return;
        ChatMessage message;
        if (unknown.empty()) {
            SimUser* sender = meeting->FindByName(from);
            if (!sender || sender->self)
                return;
            message.sender = sender->id;
            message.senderName = sender->name;
        } else {
            // Past every id the meeting has handed out.
            message.sender = kFirstUserId + static_cast<unsigned int>(meeting->users.size()) + 1000;
            message.senderName = unknown;
        }
        message.text = text;
        message.everyone = kind == "everyone";
        message.everyoneSecondary = kind == "secondary";
        message.receiver = kind == "private" ? meeting->Own().id : kind == "self" ? message.sender : 0;
        TheChat().DeliverNow(message);
    });
    return true;
}

}  // namespace ZOVIDER::sim
