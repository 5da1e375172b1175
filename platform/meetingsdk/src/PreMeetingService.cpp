// The pre-meeting service: each account's store of meetings (its personal
// meeting and the scheduled ones), the schedule and edit items.

#include <algorithm>
#include <climits>
#include <ctime>
#include <map>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "EventMembers.h"
#include "Services.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

// This is the first number NewNumber tries; it climbs past every number already in use.
const UINT64 kFirstNewMeetingNumber = 8612345001ull;
// The only countries AddSelectedCountry accepts; every schedule item also lists them as its
// available countries.
const wchar_t* const kDialInCountries[] = {L"China",   L"United States", L"United Kingdom",
                                           L"Germany", L"Japan",         L"Singapore"};

// The text is turned into UTF-8 bytes and RFC 3986 unreserved characters are kept. Every other
// byte becomes %XX in upper-case hex, so "a b" gives "a%20b".
std::wstring PercentEncoded(const std::wstring& text)
{
    std::wstring encoded;
    for (char c : WideToUtf8(text)) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            encoded += static_cast<wchar_t>(byte);
        } else {
            wchar_t hex[4];
            // The buffer of 4 fits exactly the three characters of "%XX" plus the terminator.
            swprintf(hex, 4, L"%%%02X", byte);
            encoded += hex;
        }
    }
    return encoded;
}

class StringList final : public IList<const wchar_t*> {
public:
    int GetCount() override { return static_cast<int>(items.size()); }
    const wchar_t* GetItem(int index) override
    {
        // An index outside 0 to count-1 yields null.
        return index >= 0 && index < GetCount() ? items[static_cast<size_t>(index)].c_str() : nullptr;
    }

    std::vector<std::wstring> items;
};

class NumberList final : public IList<UINT64> {
public:
    int GetCount() override { return static_cast<int>(numbers.size()); }
    UINT64 GetItem(int index) override
    {
        // An index out of range yields 0 and not a meeting number.
        return index >= 0 && index < GetCount() ? numbers[static_cast<size_t>(index)] : 0;
    }

    std::vector<UINT64> numbers;
};

class AlternativeHost final : public IAlternativeHostInfo {
public:
    explicit AlternativeHost(std::wstring email) : email_(std::move(email)) {}
    const wchar_t* GetEmail() override { return email_.c_str(); }

private:
    std::wstring email_;
};

class AlternativeHostList final : public IList<IAlternativeHostInfo*> {
public:
    int GetCount() override { return static_cast<int>(hosts_.size()); }
    IAlternativeHostInfo* GetItem(int index) override
    {
        return index >= 0 && index < GetCount() ? hosts_[static_cast<size_t>(index)].get() : nullptr;
    }

    // An entry without an address stays a null entry.
    void Assign(const std::vector<std::optional<std::wstring>>& emails)
    {
        hosts_.clear();
        for (const auto& email : emails)
            hosts_.push_back(email ? std::make_unique<AlternativeHost>(*email) : nullptr);
    }

private:
    std::vector<std::unique_ptr<AlternativeHost>> hosts_;
};

// Everything a meeting of the store holds.
struct MeetingData {
    INT64 startTime = 0;
    int durationMinutes = 60;
    bool recurring = false;
    bool hostVideo = true;
    bool attendeeVideo = false;
    int audioType = MEETING_AUDIO_BOTH;
    std::wstring topic;
    bool passwordOn = false;
    std::wstring password;
    bool joinBeforeHost = false;
    bool muteOnEntry = false;
    bool usePersonalNumber = false;
    bool autoRecord = false;
    bool waitingRoom = false;
    bool publicList = false;
    bool interpretation = false;
    std::vector<std::optional<std::wstring>> alternativeHosts;
    std::vector<std::wstring> dialInCountries;
    bool tollFree = false;
};

// A single object plays the meeting item and its video, audio and options views; each Get returns
// this.
class StoredMeeting final : public MeetingItem,
                            public IMeetingItemVideo,
                            public IMeetingItemAudio,
                            public IMeetingItemOptions {
public:
    StoredMeeting(UINT64 number, bool personal, const MeetingData& data) : number_(number), personal_(personal)
    {
        Assign(data);
    }

    void Assign(const MeetingData& data)
    {
        data_ = data;
        // The join link is rebuilt on every Assign, and it carries the password only while
        // passwordOn is set.
        joinLink_ = JoinLink(number_, data_.passwordOn ? data_.password : L"");
        hosts_.Assign(data_.alternativeHosts);
    }

    const MeetingData& Data() const { return data_; }
    // Empty while the password is off, even if one is kept.
    std::wstring Password() const { return data_.passwordOn ? data_.password : L""; }

    INT64 GetStartTime() override { return data_.startTime; }
    int GetDurationMinutes() override { return data_.durationMinutes; }
    bool IsRecurring() override { return data_.recurring; }
    bool IsPersonalMeeting() override { return personal_; }
    UINT64 GetMeetingNumber() override { return number_; }
    const wchar_t* GetJoinLink() override { return joinLink_.c_str(); }
    IMeetingItemVideo* GetVideo() override { return this; }
    IMeetingItemAudio* GetAudio() override { return this; }
    IMeetingItemOptions* GetOptions() override { return this; }

    bool IsHostVideoOn() override { return data_.hostVideo; }
    bool IsAttendeeVideoOn() override { return data_.attendeeVideo; }

    SDKResult GetAudioType(int& audioType) override
    {
        audioType = data_.audioType;
        return SDKERR_SUCCESS;
    }

    const wchar_t* GetTopic() override { return data_.topic.c_str(); }
    bool IsPasswordOn(bool& locked) override { return Unlocked(locked, data_.passwordOn); }
    const wchar_t* GetPassword() override { return data_.password.c_str(); }
    bool IsJoinBeforeHostOn(bool& locked) override { return Unlocked(locked, data_.joinBeforeHost); }
    bool IsMuteOnEntryOn(bool& locked) override { return Unlocked(locked, data_.muteOnEntry); }
    bool IsPersonalMeetingNumberUsed(bool& locked) override { return Unlocked(locked, data_.usePersonalNumber); }
    bool IsAutoRecordOn(bool& locked, int& recordType) override
    {
        // The record type is always reported as local.
        recordType = AUTO_RECORD_LOCAL;
        return Unlocked(locked, data_.autoRecord);
    }
    bool IsWaitingRoomOn(bool& locked) override { return Unlocked(locked, data_.waitingRoom); }
    bool IsPublicListOn(bool& locked) override { return Unlocked(locked, data_.publicList); }
    bool IsLanguageInterpretationOn(bool& locked) override { return Unlocked(locked, data_.interpretation); }
    IList<IAlternativeHostInfo*>* GetAlternativeHosts() override { return &hosts_; }

private:
    static bool Unlocked(bool& locked, bool value)
    {
        // No option of a stored meeting is ever reported locked.
        locked = false;
        return value;
    }

    UINT64 number_;
    bool personal_;
    MeetingData data_;
    std::wstring joinLink_;
    AlternativeHostList hosts_;
};

// A schedule or edit item. Every write is logged with the item's id.
class SimScheduleItem final : public ScheduleItem,
                              public IScheduleItemVideo,
                              public IScheduleItemAudio,
                              public IDialInEditor,
                              public IScheduleItemOptions,
                              public IScheduleItemPermissions,
                              public IScheduleItemDialIn,
                              public IDialInInfo {
public:
    // editedNumber is 0 for a new schedule item and the meeting's number for an edit item.
    // ScheduleMeeting and EditMeeting each accept only their own kind.
    SimScheduleItem(int id, UINT64 editedNumber, const MeetingData& data)
        : id_(id), editedNumber_(editedNumber), data_(data)
    {
        for (const wchar_t* country : kDialInCountries)
            available_.items.push_back(country);
    }

    int Id() const { return id_; }
    UINT64 EditedNumber() const { return editedNumber_; }
    const MeetingData& Data() const { return data_; }

    SDKResult SetStartTime(INT64 startTime) override
    {
        return Write(L"SetStartTime", Num(L"value", startTime), data_.startTime, startTime);
    }
    SDKResult SetDurationMinutes(int minutes) override
    {
        // A value of zero or less is refused before the call is logged, and the duration keeps its
        // value.
        if (minutes <= 0)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"a meeting lasts a minute at least");
        return Write(L"SetDurationMinutes", Num(L"value", minutes), data_.durationMinutes, minutes);
    }
    SDKResult SetRecurring(bool recurring) override
    {
        return Write(L"SetRecurring", Flag(L"value", recurring), data_.recurring, recurring);
    }
    IScheduleItemVideo* GetVideo() override { return this; }
    IScheduleItemAudio* GetAudio() override { return this; }
    IScheduleItemOptions* GetOptions() override { return this; }
    IScheduleItemPermissions* GetPermissions() override { return this; }
    IScheduleItemDialIn* GetDialIn() override { return this; }

    SDKResult SetHostVideoOn(bool on) override
    {
        return Write(L"SetHostVideoOn", Flag(L"value", on), data_.hostVideo, on);
    }
    SDKResult SetAttendeeVideoOn(bool on) override
    {
        return Write(L"SetAttendeeVideoOn", Flag(L"value", on), data_.attendeeVideo, on);
    }

    SDKResult CheckAudioType(int audioType) override
    {
        // It is logged and may be refused by the test under its own name. SetAudioType runs it
        // first, so that refusal also blocks SetAudioType.
        Log(L"CheckAudioType", Num(L"value", audioType));
        if (auto refused = RefusedByTest(L"CheckAudioType", LAST_ERROR_SYSTEM))
            return *refused;
        if (audioType != MEETING_AUDIO_TELEPHONE && audioType != MEETING_AUDIO_COMPUTER &&
            audioType != MEETING_AUDIO_BOTH)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"unknown audio type");
        return SDKERR_SUCCESS;
    }
    SDKResult SetAudioType(int audioType) override
    {
        if (SDKResult refused = CheckAudioType(audioType))
            return refused;
        return Write(L"SetAudioType", Num(L"value", audioType), data_.audioType, audioType);
    }
    IDialInEditor* GetDialInEditor() override { return this; }

    SDKResult AddSelectedCountry(const wchar_t* country) override
    {
        Log(L"AddSelectedCountry", Str(L"value", country));
        std::wstring name = Text(country);
        bool known = false;
        // The name must equal one of kDialInCountries exactly, case included.
        for (const wchar_t* available : kDialInCountries)
            known = known || name == available;
        if (!known)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no dial-in numbers for that country");
        // Erasing before appending keeps each country once and moves a re-added one to the end.
        // For example, adding Japan to [Japan, China] gives [China, Japan].
        std::erase(data_.dialInCountries, name);
        data_.dialInCountries.push_back(name);
        return SDKERR_SUCCESS;
    }
    SDKResult RemoveSelectedCountry(const wchar_t* country) override
    {
        Log(L"RemoveSelectedCountry", Str(L"value", country));
        // Removing a country that is not selected still succeeds.
        std::erase(data_.dialInCountries, Text(country));
        return SDKERR_SUCCESS;
    }
    SDKResult SetTollFreeIncluded(bool included) override
    {
        return Write(L"SetTollFreeIncluded", Flag(L"value", included), data_.tollFree, included);
    }

    SDKResult SetTopic(const wchar_t* topic) override
    {
        return Write(L"SetTopic", Str(L"value", topic), data_.topic, Text(topic));
    }
    SDKResult SetPasswordOn(bool on) override
    {
        return Write(L"SetPasswordOn", Flag(L"value", on), data_.passwordOn, on);
    }
    SDKResult SetPassword(const wchar_t* password) override
    {
        return Write(L"SetPassword", Str(L"value", password), data_.password, Text(password));
    }
    SDKResult SetJoinBeforeHost(bool on) override
    {
        return Write(L"SetJoinBeforeHost", Flag(L"value", on), data_.joinBeforeHost, on);
    }
    SDKResult SetMuteOnEntry(bool on) override
    {
        return Write(L"SetMuteOnEntry", Flag(L"value", on), data_.muteOnEntry, on);
    }
    SDKResult SetUsePersonalMeetingNumber(bool on) override
    {
        return Write(L"SetUsePersonalMeetingNumber", Flag(L"value", on), data_.usePersonalNumber, on);
    }
    SDKResult SetAutoRecord(bool on) override
    {
        return Write(L"SetAutoRecord", Flag(L"value", on), data_.autoRecord, on);
    }
    SDKResult SetWaitingRoom(bool on) override
    {
        return Write(L"SetWaitingRoom", Flag(L"value", on), data_.waitingRoom, on);
    }
    SDKResult SetPublicList(bool on) override
    {
        return Write(L"SetPublicList", Flag(L"value", on), data_.publicList, on);
    }
    SDKResult SetLanguageInterpretation(bool on) override
    {
        return Write(L"SetLanguageInterpretation", Flag(L"value", on), data_.interpretation, on);
    }
    SDKResult SetAlternativeHosts(IList<IAlternativeHostInfo*>* hosts) override
    {
        std::vector<std::optional<std::wstring>> emails;
        std::wstring joined;
        for (int i = 0; hosts && i < hosts->GetCount(); ++i) {
            IAlternativeHostInfo* host = hosts->GetItem(i);
            // A null entry is taken as an empty address, so each stored entry holds a value.
            emails.push_back(host ? Text(host->GetEmail()) : std::wstring());
            // The log value joins the addresses with ';'. For example, a and b give "a;b".
            joined += (i ? L";" : L"") + *emails.back();
        }
        return Write(L"SetAlternativeHosts", {L"value", joined}, data_.alternativeHosts, emails);
    }

    unsigned char CanSetPassword(bool& allowed) override { return Allow(L"CanSetPassword", allowed); }
    unsigned char CanSetJoinBeforeHost(bool& allowed) override { return Allow(L"CanSetJoinBeforeHost", allowed); }
    unsigned char CanSetMuteOnEntry(bool& allowed) override { return Allow(L"CanSetMuteOnEntry", allowed); }
    unsigned char CanUsePersonalMeetingNumber(bool& allowed) override
    {
        return Allow(L"CanUsePersonalMeetingNumber", allowed);
    }
    unsigned char CanSetAutoRecord(bool& allowed, int& recordType) override
    {
        recordType = AUTO_RECORD_LOCAL;
        return Allow(L"CanSetAutoRecord", allowed);
    }
    unsigned char CanSetWaitingRoom(bool& allowed) override { return Allow(L"CanSetWaitingRoom", allowed); }
    unsigned char CanSetPublicList(bool& allowed) override { return Allow(L"CanSetPublicList", allowed); }
    unsigned char CanSetLanguageInterpretation(bool& allowed) override
    {
        return Allow(L"CanSetLanguageInterpretation", allowed);
    }
    const wchar_t* GetPublicListUrl() override
    {
        // The URL is rebuilt on every call, so the returned pointer is valid until the next call.
        publicListUrl_ = Init().webDomain + L"/public";
        return publicListUrl_.c_str();
    }

    IDialInInfo* GetDialInInfo() override { return this; }
    IList<const wchar_t*>* GetAvailableCountries() override { return &available_; }
    IList<const wchar_t*>* GetSelectedCountries() override
    {
        // The list is refreshed from the item's data on each call.
        selected_.items = data_.dialInCountries;
        return &selected_;
    }
    bool IsTollFreeIncluded() override { return data_.tollFree; }

private:
    void Log(const wchar_t* name, CallArg value)
    {
        // Every item call is logged as ScheduleItem.<name> with the item's id.
        LogCall((std::wstring(L"ScheduleItem.") + name).c_str(), {Num(L"item", id_), value});
    }

    // A test refuses a write with SimFailCall("SetTopic", ...): the item keeps its value.
    template <typename Field, typename Value>
    SDKResult Write(const wchar_t* name, CallArg logged, Field& field, Value value)
    {
        Log(name, logged);
        if (auto refused = RefusedByTest(name, LAST_ERROR_SYSTEM))
            return *refused;
        // The value is written only after the log and the test check, so a refused write leaves
        // the field as it was.
        field = std::move(value);
        return SDKERR_SUCCESS;
    }

    // The simulated accounts may set every option. A test makes a query fail
    // with SimFailCall("CanSetPassword", ...), or answer 0 with the option
    // not allowed with SimSetOutcome("CanSetPassword", 0, ...).
    unsigned char Allow(const wchar_t* name, bool& allowed)
    {
        LogCall((std::wstring(L"ScheduleItem.") + name).c_str(), {Num(L"item", id_)});
        if (auto refused = RefusedByTest(name, LAST_ERROR_SYSTEM)) {
            allowed = false;
            // A refusal reports its result code as the return value and not allowed. Otherwise 0
            // is returned, and the option is allowed unless a test outcome of 0 says no.
            return static_cast<unsigned char>(*refused);
        }
        allowed = TakeOutcome(name).value_or(1) != 0;
        return 0;
    }

    int id_;
    UINT64 editedNumber_;
    MeetingData data_;
    StringList available_;
    StringList selected_;
    std::wstring publicListUrl_;
};

struct AccountStore {
    std::vector<std::unique_ptr<StoredMeeting>> meetings;  // the personal meeting first
    // Deleted meetings move here instead of being freed, so a MeetingItem pointer from
    // FindMeetingItem stays valid.
    std::vector<std::unique_ptr<StoredMeeting>> deleted;   // kept: the host may still hold them

    // The search is linear and finds only live meetings, not deleted ones.
    StoredMeeting* Find(UINT64 number)
    {
        for (auto& meeting : meetings)
            if (meeting->GetMeetingNumber() == number)
                return meeting.get();
        return nullptr;
    }
};

MeetingData FromScenario(const ScenarioMeeting& meeting)
{
    MeetingData data;
    data.topic = meeting.topic;
    data.startTime = meeting.startTime;
    data.durationMinutes = meeting.durationMinutes;
    data.passwordOn = !meeting.password.empty();
    data.password = meeting.password;
    data.waitingRoom = meeting.waitingRoom;
    data.recurring = meeting.recurring;
    data.audioType = meeting.audioType;
    data.hostVideo = meeting.hostVideo;
    data.attendeeVideo = meeting.attendeeVideo;
    data.joinBeforeHost = meeting.joinBeforeHost;
    data.muteOnEntry = meeting.muteOnEntry;
    data.usePersonalNumber = meeting.usePersonalMeetingNumber;
    data.autoRecord = meeting.autoRecord;
    data.publicList = meeting.publicList;
    data.interpretation = meeting.languageInterpretation;
    for (size_t i = 0; i < meeting.alternativeHosts.size(); ++i) {
        // The null-flag list may be shorter than the host list; hosts past its end are real
        // addresses.
        const bool none = i < meeting.nullAlternativeHosts.size() && meeting.nullAlternativeHosts[i];
        data.alternativeHosts.push_back(none ? std::nullopt : std::optional<std::wstring>(meeting.alternativeHosts[i]));
    }
    data.dialInCountries = meeting.dialInCountries;
    data.tollFree = meeting.tollFree;
    return data;
}

// The service is process-wide. Every query and action first passes CheckCall: it must be open, not
// refused by the test, and have a signed-in user. Results of schedule, edit, delete and list
// arrive later through posted events that recheck open.
class PreMeetingService final : public IPreMeetingService {
public:
    SDKResult SetEventSink(IPreMeetingServiceEvent* sink) override
    {
        LogCall(L"PreMeeting.SetEventSink", {Ptr(L"sink", sink)});
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_SYSTEM, L"pre-meeting service"))
            return refused;
        // A null sink is accepted; queued results then reach no one.
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    ScheduleItem* CreateScheduleItem() override
    {
        LogCall(L"CreateScheduleItem");
        if (!Usable(L"CreateScheduleItem"))
            return nullptr;
        MeetingData data;
        // The start is rounded up to the next full hour. For example, t = 7250 gives (7250 / 3600
        // + 1) * 3600 = 10800.
        data.startTime = (static_cast<INT64>(time(nullptr)) / 3600 + 1) * 3600;
        return Keep(std::make_unique<SimScheduleItem>(++itemCount_, 0, data));
    }

    void DestroyScheduleItem(ScheduleItem* item) override { Release(L"DestroyScheduleItem", item); }

    // ---- for the test control ----

    int ItemsMade() const { return itemCount_; }
    int ItemsDestroyed() const { return destroyedCount_; }

    // A text event as the service would send it for a meeting.
    void SendMeetingText(int result, UINT64 meetingNumber, std::optional<std::wstring> text)
    {
        // The text pointer is valid only during the callback; a nullopt text is sent as null.
        PostEvent([this, result, meetingNumber, text] {
            if (open && sink_)
                sink_->OnMeetingTextResult(result, meetingNumber, text ? text->c_str() : nullptr);
        });
    }

    ScheduleItem* CreateEditItem(UINT64 meetingNumber) override
    {
        LogCall(L"CreateEditItem", {Unsigned(L"meetingNumber", meetingNumber)});
        if (!Usable(L"CreateEditItem"))
            return nullptr;
        StoredMeeting* stored = Store()->Find(meetingNumber);
        if (!stored) {
            // The refusal is recorded as the last error, and the caller gets only null.
            Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such meeting");
            return nullptr;
        }
        // The item starts from a copy of the stored meeting's data, so item writes leave the
        // meeting unchanged until EditMeeting's event.
        return Keep(std::make_unique<SimScheduleItem>(++itemCount_, meetingNumber, stored->Data()));
    }

    void DestroyEditItem(ScheduleItem* item) override { Release(L"DestroyEditItem", item); }

    SDKResult ScheduleMeeting(ScheduleItem* item) override
    {
        SimScheduleItem* own = Owned(item);
        LogCall(L"ScheduleMeeting", {Num(L"item", own ? own->Id() : 0)});
        if (SDKResult refused = CheckCall(L"ScheduleMeeting"))
            return refused;
        if (!own || own->EditedNumber() != 0)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not a schedule item of this service");
        if (own->Data().topic.empty())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"a meeting needs a topic");
        // The number is reserved when the call is made, so a second schedule before delivery gets
        // another number. It stays reserved even if the outcome fails.
        UINT64 number = NextMeetingNumber();
        reserved_.push_back(number);
        // The account is captured now, so the meeting lands in the store of the account signed in
        // at the call, even if sign-in changes before delivery.
        const ScenarioAccount* account = SignedInAccount();
        MeetingData data = own->Data();
        // A test outcome replaces the result; a failure stores nothing and reports number 0.
        int result = TakeOutcome(L"ScheduleMeeting").value_or(PREMEETING_RESULT_SUCCESS);
        PostEvent([this, account, number, data, result] {
            if (!open)
                return;
            if (result == PREMEETING_RESULT_SUCCESS)
                StoreOf(account).meetings.push_back(std::make_unique<StoredMeeting>(number, false, data));
            else
                SetLastError(LAST_ERROR_SYSTEM, result, L"scheduling the meeting failed");
            if (sink_)
                sink_->OnScheduleOrEditResult(result, result == PREMEETING_RESULT_SUCCESS ? number : 0);
        });
        return SDKERR_SUCCESS;
    }

    SDKResult EditMeeting(ScheduleItem* item) override
    {
        SimScheduleItem* own = Owned(item);
        LogCall(L"EditMeeting", {Num(L"item", own ? own->Id() : 0)});
        if (SDKResult refused = CheckCall(L"EditMeeting"))
            return refused;
        if (!own || own->EditedNumber() == 0)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not an edit item of this service");
        // Both checks use the store of the account signed in now. The meeting must exist and must
        // not be the personal meeting.
        StoredMeeting* stored = Store()->Find(own->EditedNumber());
        if (!stored)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"the meeting no longer exists");
        if (stored->IsPersonalMeeting())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the personal meeting cannot be edited");
        UINT64 number = own->EditedNumber();
        const ScenarioAccount* account = SignedInAccount();
        MeetingData data = own->Data();
        int result = TakeOutcome(L"EditMeeting").value_or(PREMEETING_RESULT_SUCCESS);
        PostEvent([this, account, number, data, result] {
            if (!open)
                return;
            // The meeting is looked up again at delivery, since a delete may have removed it in
            // the meantime.
            StoredMeeting* target = StoreOf(account).Find(number);
            if (result == PREMEETING_RESULT_SUCCESS && target)
                target->Assign(data);
            else
                SetLastError(LAST_ERROR_SYSTEM, result, L"editing the meeting failed");
            if (sink_)
                sink_->OnScheduleOrEditResult(result, number);
        });
        return SDKERR_SUCCESS;
    }

    SDKResult DeleteMeeting(UINT64 meetingNumber) override
    {
        LogCall(L"DeleteMeeting", {Unsigned(L"meetingNumber", meetingNumber)});
        if (SDKResult refused = CheckCall(L"DeleteMeeting"))
            return refused;
        StoredMeeting* stored = Store()->Find(meetingNumber);
        if (!stored)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such meeting");
        if (stored->IsPersonalMeeting())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the personal meeting cannot be deleted");
        const ScenarioAccount* account = SignedInAccount();
        int result = TakeOutcome(L"DeleteMeeting").value_or(PREMEETING_RESULT_SUCCESS);
        PostEvent([this, account, meetingNumber, result] {
            if (!open)
                return;
            AccountStore& store = StoreOf(account);
            if (result == PREMEETING_RESULT_SUCCESS) {
                // Only the first match is moved to deleted, and the erase happens after the move,
                // so the iterator is not used after erase.
                for (auto it = store.meetings.begin(); it != store.meetings.end(); ++it)
                    if ((*it)->GetMeetingNumber() == meetingNumber) {
                        store.deleted.push_back(std::move(*it));
                        store.meetings.erase(it);
                        break;
                    }
            } else {
                SetLastError(LAST_ERROR_SYSTEM, result, L"deleting the meeting failed");
            }
            if (sink_)
                sink_->OnDeleteMeetingResult(result);
        });
        return SDKERR_SUCCESS;
    }

    SDKResult ListMeeting() override
    {
        LogCall(L"ListMeeting");
        if (SDKResult refused = CheckCall(L"ListMeeting"))
            return refused;
        const ScenarioAccount* account = SignedInAccount();
        int result = TakeOutcome(L"ListMeeting").value_or(PREMEETING_RESULT_SUCCESS);
        PostEvent([this, account, result] {
            if (!open)
                return;
            // The list lives inside the event, so the pointer the sink gets is valid only during
            // OnMeetingListResult.
            NumberList list;
            if (result == PREMEETING_RESULT_SUCCESS) {
                for (auto& meeting : StoreOf(account).meetings)
                    list.numbers.push_back(meeting->GetMeetingNumber());
                // The account's listedUnknownNumbers are appended after its stored meetings.
                // FindMeetingItem does not find these numbers.
                if (account)
                    for (UINT64 unknown : account->listedUnknownNumbers)
                        list.numbers.push_back(unknown);
            } else
                SetLastError(LAST_ERROR_SYSTEM, result, L"listing the meetings failed");
            if (sink_)
                sink_->OnMeetingListResult(result, result == PREMEETING_RESULT_SUCCESS ? &list : nullptr);
        });
        return SDKERR_SUCCESS;
    }

    MeetingItem* FindMeetingItem(UINT64 meetingNumber) override
    {
        LogCall(L"FindMeetingItem", {Unsigned(L"meetingNumber", meetingNumber)});
        if (!Usable(L"FindMeetingItem"))
            return nullptr;
        // This returns the stored meeting itself, owned by the service. A later edit changes what
        // it reports.
        return Store()->Find(meetingNumber);
    }

    // ---- for the meeting service ----

    bool FindAny(UINT64 number, KnownMeeting& known)
    {
        // Every scenario account's store is searched, and any store not yet built is built on the
        // way. The first account holding the number wins.
        for (const ScenarioAccount& account : CurrentScenario().accounts) {
            if (StoredMeeting* meeting = StoreOf(&account).Find(number)) {
                known.number = number;
                known.topic = meeting->Data().topic;
                known.password = meeting->Password();
                known.hostName = account.displayName;
                known.waitingRoom = meeting->Data().waitingRoom;
                known.owner = &account;
                return true;
            }
        }
        return false;
    }

    UINT64 NewNumber()
    {
        KnownMeeting ignored;
        while (true) {
            // Numbers climb from nextNumber_ and are never handed out twice, skipping any in a
            // store, reserved, or in the scenario's meeting list.
            UINT64 number = nextNumber_++;
            bool used =
                FindAny(number, ignored) || std::find(reserved_.begin(), reserved_.end(), number) != reserved_.end();
            for (const ScenarioMeeting& meeting : CurrentScenario().meetings)
                used = used || meeting.number == number;
            if (!used)
                return number;
        }
    }

    void Reset()
    {
        // The stores are dropped and rebuilt from the scenario on next use; numbering starts again
        // at kFirstNewMeetingNumber.
        stores_.clear();
        reserved_.clear();
        nextNumber_ = kFirstNewMeetingNumber;
        // Items of the run before are no longer this service's, but a host
        // that kept one must not reach freed memory.
        for (auto& item : items_)
            stale_.push_back(std::move(item));
        // The item counters restart too, so ItemsMade and ItemsDestroyed count only this run.
        items_.clear();
        itemCount_ = 0;
        destroyedCount_ = 0;
    }

    void Close()
    {
        open = false;
        sink_ = nullptr;
    }

    bool open = false;

private:
    bool Usable(const wchar_t* call) { return CheckCall(call) == SDKERR_SUCCESS; }

    // The checks run in order (open, test refusal, signed-in), so a closed service reports closed
    // before any test refusal.
    SDKResult CheckCall(const wchar_t* call)
    {
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_SYSTEM, L"pre-meeting service"))
            return refused;
        if (auto refused = RefusedByTest(call, LAST_ERROR_SYSTEM))
            return *refused;
        if (!SignedInAccount())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_LOGGED_IN, L"scheduling needs a signed-in user");
        return SDKERR_SUCCESS;
    }

    AccountStore* Store() { return &StoreOf(SignedInAccount()); }

    // Made from the scenario on first use.
    AccountStore& StoreOf(const ScenarioAccount* account)
    {
        auto found = stores_.find(account);
        if (found != stores_.end())
            return found->second;
        // The store is inserted before it is filled, so a nested lookup through NewNumber finds it
        // instead of building it again.
        AccountStore& store = stores_[account];
        // A null account gets an empty store without a personal meeting.
        if (!account)
            return store;
        MeetingData personal;
        personal.topic = account->displayName + L"'s Personal Meeting Room";
        personal.passwordOn = !account->personalMeetingPassword.empty();
        personal.password = account->personalMeetingPassword;
        personal.startTime = static_cast<INT64>(time(nullptr));
        // The personal meeting uses the account's own number when it is nonzero, and a fresh
        // number otherwise. It always sits first in the store.
        UINT64 personalNumber = account->personalMeetingNumber ? account->personalMeetingNumber : NewNumber();
        store.meetings.push_back(std::make_unique<StoredMeeting>(personalNumber, true, personal));
        for (const ScenarioMeeting& meeting : account->meetings)
            store.meetings.push_back(std::make_unique<StoredMeeting>(meeting.number, false, FromScenario(meeting)));
        return store;
    }

    ScheduleItem* Keep(std::unique_ptr<SimScheduleItem> item)
    {
        items_.push_back(std::move(item));
        return items_.back().get();
    }

    // Only items this service made and still holds match; anything else, including a stale item,
    // gives null.
    SimScheduleItem* Owned(ScheduleItem* item)
    {
        for (auto& own : items_)
            if (own.get() == item)
                return own.get();
        return nullptr;
    }

    void Release(const wchar_t* call, ScheduleItem* item)
    {
        SimScheduleItem* own = Owned(item);
        LogCall(call, {Num(L"item", own ? own->Id() : 0)});
        // Unknown pointers are only logged, with item 0, and are neither freed nor counted.
        if (!own)
            return;
        // Destroying an item frees it at once; either destroy call frees either kind of item.
        std::erase_if(items_, [own](const std::unique_ptr<SimScheduleItem>& kept) { return kept.get() == own; });
        ++destroyedCount_;
    }

    IPreMeetingServiceEvent* sink_ = nullptr;
    std::map<const ScenarioAccount*, AccountStore> stores_;
    std::vector<std::unique_ptr<SimScheduleItem>> items_;
    std::vector<std::unique_ptr<SimScheduleItem>> stale_;
    std::vector<UINT64> reserved_;
    UINT64 nextNumber_ = kFirstNewMeetingNumber;
    int itemCount_ = 0;
    int destroyedCount_ = 0;
};

PreMeetingService& ThePreMeeting()
{
    // It is allocated once and never deleted, so posted events that capture this stay valid until
    // the process ends.
    static PreMeetingService* service = new PreMeetingService;
    return *service;
}

}  // namespace

SDKResult CreatePreMeeting(IPreMeetingService** service)
{
    // Every call hands out the same service and reopens it; the stores are kept across a close.
    ThePreMeeting().open = true;
    *service = &ThePreMeeting();
    return SDKERR_SUCCESS;
}

SDKResult DestroyPreMeeting(IPreMeetingService* service)
{
    // Only the pointer CreatePreMeeting hands out is accepted.
    if (service != &ThePreMeeting())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not the pre-meeting service");
    ThePreMeeting().Close();
    return SDKERR_SUCCESS;
}

bool FindStoredMeeting(UINT64 number, KnownMeeting& meeting)
{
    return ThePreMeeting().FindAny(number, meeting);
}

std::wstring JoinLink(UINT64 number, const std::wstring& password)
{
    // The link has the form <webDomain>/j/<number>, plus ?pwd= and the encoded password when one
    // is given.
    std::wstring link = Init().webDomain + L"/j/" + std::to_wstring(number);
    if (!password.empty())
        link += L"?pwd=" + PercentEncoded(password);
    return link;
}

UINT64 NextMeetingNumber()
{
    return ThePreMeeting().NewNumber();
}

int ScheduleItemsMade()
{
    return ThePreMeeting().ItemsMade();
}

int ScheduleItemsDestroyed()
{
    return ThePreMeeting().ItemsDestroyed();
}

bool InjectPreMeetingEvent(const std::string& name, const nlohmann::json& event)
{
    // Only meetingText is handled here; any other name returns false for another injector.
    if (name != "meetingText")
        return false;
    const int result = IntOf(event, "result", PREMEETING_RESULT_SUCCESS);
    // If NumberOf yields no value for the bounds 0 to LLONG_MAX, the number sent is 0.
    const auto number = static_cast<UINT64>(NumberOf(event, "meetingNumber", 0, LLONG_MAX).value_or(0));
    // "text": null sends a null text.
    auto text = event.find("text");
    std::optional<std::wstring> sent;
    // A missing text key and a non-null value both send TextOf's result; only an explicit null
    // sends none.
    if (text == event.end() || !text->is_null())
        sent = TextOf(event, "text");
    ThePreMeeting().SendMeetingText(result, number, sent);
    return true;
}

void ResetPreMeeting()
{
    ThePreMeeting().Reset();
}

void ShutDownPreMeeting()
{
    ThePreMeeting().Close();
}

}  // namespace ZOVIDER::sim
