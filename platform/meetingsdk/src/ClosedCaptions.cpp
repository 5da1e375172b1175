// The closed-caption controller: who may type captions (the host gives and
// takes the right), captions sent and received with their time, the meeting's
// caption history saved as a text file into the recording folder, and the
// address outside caption services post to.

#include <climits>
#include <ctime>

#include <platform/ScopedHandle.h>

#include "InMeeting.h"
#include "Services.h"
#include "SettingContexts.h"

namespace ZOVIDER::sim {

namespace {

// Longer captions are refused by the meeting service.
constexpr size_t kMaxCaptionLength = 125;

// time is in calendar seconds. sender is the name copied when the caption arrived, so the history
// is not tied to the participant.
struct Caption {
    INT64 time = 0;
    std::wstring sender;
    std::wstring text;
};

// The result is 19 characters, well within the 32-character buffer; when the time cannot be
// converted the buffer stays empty and so does the text.
std::wstring TimeText(INT64 time)
{
    const __time64_t value = time;
    std::tm local{};
    wchar_t text[32] = L"";
    if (_localtime64_s(&local, &value) == 0)
        wcsftime(text, 32, L"%Y-%m-%d %H:%M:%S", &local);
    return text;
}

bool IsExistingFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // False both for a missing path and for a path that names a file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

class ClosedCaptionController final : public IClosedCaptionController {
public:
    SDKResult SetEventSink(IClosedCaptionControllerEvent* sink) override
    {
        LogCall(L"ClosedCaption.SetEventSink", {Ptr(L"sink", sink)});
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    bool CaptionSupported() override
    {
        LogCall(L"CaptionSupported");
        // Supported whenever the meeting service is open, unless a test outcome says otherwise.
        return Permission(L"CaptionSupported", MeetingServiceOpen());
    }

    bool MayGrantOthers() override
    {
        LogCall(L"MayGrantOthers");
        SimUser* own = OwnUser();
        return Permission(L"MayGrantOthers", own && own->host);
    }

    SDKResult SetSenderRight(unsigned int userId, bool grant) override
    {
        LogCall(L"SetSenderRight", {Unsigned(L"userId", userId), Flag(L"grant", grant)});
        SimUser* own = nullptr;
        if (SDKResult refused = CheckHost(L"SetSenderRight", own))
            return refused;
        // userId 0 is treated as no participant here, although Find(0) yields the own user
        // elsewhere.
        SimUser* user = userId != 0 ? ActiveMeeting()->Find(userId) : nullptr;
        if (!user)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such participant");
        // No change, no event.
        if (user->captionRight == grant)
            return SDKERR_SUCCESS;
        user->captionRight = grant;
        // Only the own user's change is told to the sink; other participants' rights change
        // without notice.
        if (user->self)
            TellRight(grant);
        return SDKERR_SUCCESS;
    }

    bool MayGrantTo(unsigned int userId) override
    {
        LogCall(L"MayGrantTo", {Unsigned(L"userId", userId)});
        SimUser* own = OwnUser();
        // userId 0 is never allowed.
        const bool allowed = own && own->host && userId != 0 && ActiveMeeting()->Find(userId);
        return Permission(L"MayGrantTo", allowed);
    }

    bool MaySendCaption() override
    {
        LogCall(L"MaySendCaption");
        SimUser* own = OwnUser();
        return Permission(L"MaySendCaption", own && own->captionRight);
    }

    SDKResult SendCaption(const wchar_t* text) override
    {
        LogCall(L"SendCaption", {Str(L"text", text)});
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"SendCaption", own))
            return refused;
        // The right is checked before the text, so a user without the right gets NO_PERMISSION
        // even for empty text.
        if (!own->captionRight)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"the own user may not type captions");
        const std::wstring caption = Text(text);
        if (caption.empty())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"empty caption");
        if (caption.size() > kMaxCaptionLength)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"a caption has at most 125 characters");
        // The own caption takes the same path as others': it is stored and echoed to the sink,
        // stamped with the current time.
        Receive(*own, caption, static_cast<INT64>(std::time(nullptr)));
        return SDKERR_SUCCESS;
    }

    bool MaySaveHistory() override
    {
        LogCall(L"MaySaveHistory");
        return Permission(L"MaySaveHistory", OwnUser() && !History().empty());
    }

    SDKResult SaveHistory() override
    {
        LogCall(L"SaveHistory");
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"SaveHistory", own))
            return refused;
        // The folder's existence is checked before the history, so an empty history in a missing
        // folder reports the folder.
        const std::wstring& folder = RecordingSettingValues().folder;
        if (folder.empty() || !IsExistingFolder(folder))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"no recording folder to save the captions in");
        if (History().empty())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"no captions to save");
        return WriteHistory(folder);
    }

    const wchar_t* GetHistoryFolder() override
    {
        LogCall(L"GetHistoryFolder");
        const std::wstring& folder = RecordingSettingValues().folder;
        return folder.empty() ? nullptr : folder.c_str();
    }

    const wchar_t* GetThirdPartyUrl() override
    {
        LogCall(L"GetThirdPartyUrl");
        Meeting* meeting = ActiveMeeting();
        if (!meeting || Withheld(L"GetThirdPartyUrl"))
            return nullptr;
        // url_ keeps the text alive after returning; each call rebuilds it. For meeting 123 the
        // result is the web domain followed by "/closedcaption?id=123&lang=en-US".
        url_ = Init().webDomain + L"/closedcaption?id=" + std::to_wstring(meeting->number) + L"&lang=en-US";
        return url_.c_str();
    }

    // The own user's right changed: told later (post) or now.
    void TellRight(bool maySend, bool post = true)
    {
        // post false is for callers already running inside a posted event, so the notice needs no
        // second trip through the queue.
        Tell([this, maySend] { sink_->OnCaptionSendRightChanged(maySend); }, post);
    }

    // Everyone receives a caption, the sender too; the history keeps it.
    void Receive(SimUser& sender, const std::wstring& text, INT64 time, bool post = true)
    {
        // Stored at once, even when delivery to the sink is posted.
        History().push_back({time, sender.name, text});
        const unsigned int id = sender.id;
        // text is copied into the lambda, so the pointer given to the sink stays valid during the
        // callback.
        Tell([this, text, id, time] { sink_->OnCaptionReceived(text.c_str(), id, time); }, post);
    }

    void Close()
    {
        sink_ = nullptr;
        history_.clear();
        historyOf_ = nullptr;
    }

private:
    // Whether there is a sink and a meeting is decided when deliver runs, not when it is queued.
    void Tell(std::function<void()> tell, bool post)
    {
        auto deliver = [this, tell] {
            if (sink_ && ActiveMeeting())
                tell();
        };
        if (post)
            PostEvent(deliver);
        else
            deliver();
    }

    static SimUser* OwnUser()
    {
        Meeting* meeting = ActiveMeeting();
        return meeting ? meeting->Find(0) : nullptr;
    }

    // The answer of a query, unless the test sets it (SimSetOutcome, 0 or 1).
    static bool Permission(const wchar_t* call, bool allowed)
    {
        return TakeOutcome(call).value_or(allowed ? 1 : 0) != 0;
    }

    // The captions of the meeting under way.
    std::vector<Caption>& History()
    {
        Meeting* meeting = ActiveMeeting();
        // The history belongs to one meeting object: another meeting, or none, empties it before
        // use.
        if (meeting != historyOf_) {
            history_.clear();
            historyOf_ = meeting;
        }
        return history_;
    }

    SDKResult WriteHistory(const std::wstring& folder)
    {
        // For meeting 123 the file is "Closed captions 123.txt" in the folder; CREATE_ALWAYS
        // replaces an earlier save of the same meeting.
        const std::wstring path = folder + L"\\Closed captions " + std::to_wstring(ActiveMeeting()->number) + L".txt";
        ScopedFileHandle file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_SERVICE_FAILED,
                          L"the caption history cannot be written to " + path);
        std::string content;
        for (const Caption& caption : History())
            content += WideToUtf8(TimeText(caption.time) + L"\t" + caption.sender + L"\t" + caption.text) + "\r\n";
        DWORD written = 0;
        // A short write counts as a failure too; ScopedFileHandle closes the file on every return.
        if (!WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) ||
            written != content.size())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_SERVICE_FAILED,
                          L"the caption history cannot be written to " + path);
        return SDKERR_SUCCESS;
    }

    IClosedCaptionControllerEvent* sink_ = nullptr;
    std::vector<Caption> history_;
    // Only compared with the active meeting, never dereferenced.
    const Meeting* historyOf_ = nullptr;
    std::wstring url_;
};

ClosedCaptionController& TheCaptions()
{
    static ClosedCaptionController* captions = new ClosedCaptionController;
    return *captions;
}

}  // namespace

IClosedCaptionController& ClosedCaptionControllerObject()
{
    return TheCaptions();
}

void CloseCaptionController()
{
    TheCaptions().Close();
}

// {"event":"captionRight","maySend":true}: the host gives the own user the
// right to type captions (false takes it). {"event":"caption","text":"...",
// "from":"Mia","time":N}: a participant's caption (the host's when "from" is
// not given; "time" in calendar seconds, now when not given).
bool InjectCaptionEvent(const std::string& name, const nlohmann::json& event)
{
    if (name == "captionRight") {
        // When maySend is missing, the right is given.
        const bool maySend = FlagOf(event, "maySend", true);
        PostEvent([maySend] {
            Meeting* meeting = ActiveMeeting();
            SimUser* own = meeting ? meeting->Find(0) : nullptr;
            // Without an own user, or when nothing changes, no event reaches the sink.
            if (!own || own->captionRight == maySend)
                return;
            own->captionRight = maySend;
            // Already inside a posted event, so the notice goes out now.
            TheCaptions().TellRight(maySend, false);
        });
        return true;
    }
    if (name == "caption") {
        const std::wstring text = TextOf(event, "text");
        const std::wstring from = TextOf(event, "from");
        // No value means the caption is stamped with the time it is received.
        const std::optional<long long> time = NumberOf(event, "time", LLONG_MIN, LLONG_MAX);
        if (text.empty())
            return false;
        PostEvent([text, from, time] {
            Meeting* meeting = ActiveMeeting();
            if (!meeting)
                return;
            SimUser* sender = nullptr;
            // The last present participant that matches wins: the host when from is empty,
            // otherwise one with that name. When nobody matches, the caption is dropped, although
            // the inject call has already returned true.
            for (auto& user : meeting->users)
                if (user->present && (from.empty() ? user->host : user->name == from))
                    sender = user.get();
            if (sender)
                TheCaptions().Receive(*sender, text, time ? *time : static_cast<INT64>(std::time(nullptr)), false);
        });
        return true;
    }
    return false;
}

}  // namespace ZOVIDER::sim
