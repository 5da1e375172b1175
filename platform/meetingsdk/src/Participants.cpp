// The participants controller: the meeting's participants and the host's
// actions on them (expel, host and co-host roles, hands, names). Each action
// changes the meeting before the call returns; its event comes later.

#include "InMeeting.h"
#include "Services.h"

namespace ZOVIDER::sim {

namespace {

// Longer names are refused by the meeting service.
constexpr size_t kMaxUserNameLength = 64;

// Most actions check the caller's role and the target, change the shared meeting at once, and post
// the sink event through Tell. The InjectParticipantsEvent path calls the same setters with post
// false.
class ParticipantsController final : public IMeetingParticipantsController {
public:
    SDKResult SetEventSink(IMeetingParticipantsCtrlEvent* sink) override
    {
        LogCall(L"Participants.SetEventSink", {Ptr(L"sink", sink)});
        // No open or meeting check applies: the sink can be set or cleared at any time, and null
        // clears it.
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    IList<unsigned int>* GetParticipantsList() override
    {
        LogCall(L"GetParticipantsList");
        Meeting* meeting = ActiveMeeting();
        if (!meeting)
            return nullptr;
        // The same list object is refilled on each call, so an earlier returned pointer shows the
        // latest contents. Participants who are no longer present are left out.
        list_.ids.clear();
        for (auto& user : meeting->users)
            if (user->present)
                list_.ids.push_back(user->id);
        return &list_;
    }

    IUserInfo* GetUserInfo(unsigned int userId) override
    {
        LogCall(L"GetUserInfo", {Unsigned(L"userId", userId)});
        Meeting* meeting = ActiveMeeting();
        // The test's refusal is looked up under GetOwnUserInfo for id 0 and under GetUserInfo for
        // any other id.
        if (!meeting || Withheld(userId == 0 ? L"GetOwnUserInfo" : L"GetUserInfo"))
            return nullptr;
        return meeting->Find(userId);
    }

    // Refused by the test as "GetOwnUserInfo", like GetUserInfo(0).
    IUserInfo* GetOwnUserInfo() override { return GetUserInfo(0); }

    SDKResult ExpelUser(unsigned int userId) override
    {
        LogCall(L"ExpelUser", {Unsigned(L"userId", userId)});
        SimUser* user = nullptr;
        if (SDKResult refused = HostOn(L"ExpelUser", userId, user))
            return refused;
        // HostOn has already ensured the caller hosts and that the target is another present
        // participant. This step only stops the host being expelled.
        if (user->host)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the host cannot be expelled");
        // The participant stays in meeting->users but is marked absent with its hand lowered.
        // GetParticipantsList then drops it, and the posted event can still read its id and name.
        user->present = false;
        user->handRaised = false;
        ParticipantsChanged();
        SimUser* expelled = user;
        PostEvent([expelled] { NotifyParticipantsChanged(*expelled, false); });
        return SDKERR_SUCCESS;
    }

    SDKResult MakeHost(unsigned int userId) override
    {
        LogCall(L"MakeHost", {Unsigned(L"userId", userId)});
        SimUser* user = nullptr;
        if (SDKResult refused = HostOn(L"MakeHost", userId, user))
            return refused;
        Meeting& meeting = *ActiveMeeting();
        // Recording the old host's id is what lets CanReclaimHost and ReclaimHost succeed later
        // for the own user.
        meeting.handedOnBy = meeting.Own().id;
        HandHostTo(meeting, *user);
        return SDKERR_SUCCESS;
    }

    SDKResult CanReclaimHost(bool& canReclaim) override
    {
        LogCall(L"CanReclaimHost");
        // It is set false first, so a refused call leaves the caller with false.
        canReclaim = false;
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"CanReclaimHost", own))
            return refused;
        const bool allowed = !own->host && ActiveMeeting()->handedOnBy == own->id;
        // A test outcome overrides the computed answer: any nonzero value means yes, and 0 means
        // no.
        canReclaim = TakeOutcome(L"CanReclaimHost").value_or(allowed ? 1 : 0) != 0;
        return SDKERR_SUCCESS;
    }

    SDKResult ReclaimHost() override
    {
        LogCall(L"ReclaimHost");
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"ReclaimHost", own))
            return refused;
        Meeting& meeting = *ActiveMeeting();
        if (own->host)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the own user hosts the meeting already");
        if (meeting.handedOnBy != own->id)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"the own user never hosted this meeting");
        // Clearing the hand-off means a second ReclaimHost is refused until the host role is
        // handed on again.
        meeting.handedOnBy = 0;
        HandHostTo(meeting, *own);
        return SDKERR_SUCCESS;
    }

    SDKResult CanBeCoHost(unsigned int userId) override
    {
        LogCall(L"CanBeCoHost", {Unsigned(L"userId", userId)});
        SimUser* user = nullptr;
        if (SDKResult refused = HostOn(L"CanBeCoHost", userId, user))
            return refused;
        // Only a refusal is returned; success means the participant may be made co-host, and
        // nothing is changed.
        if (user->host || user->coHost)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the participant hosts or co-hosts already");
        if (user->telephoneAudio)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"a participant by telephone cannot co-host");
        return SDKERR_SUCCESS;
    }

    SDKResult AssignCoHost(unsigned int userId) override
    {
        LogCall(L"AssignCoHost", {Unsigned(L"userId", userId)});
        SimUser* user = nullptr;
        if (SDKResult refused = HostOn(L"AssignCoHost", userId, user))
            return refused;
        if (user->host || user->coHost || user->telephoneAudio)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the participant cannot become co-host");
        SetCoHost(*user, true);
        return SDKERR_SUCCESS;
    }

    SDKResult RevokeCoHost(unsigned int userId) override
    {
        LogCall(L"RevokeCoHost", {Unsigned(L"userId", userId)});
        SimUser* user = nullptr;
        if (SDKResult refused = HostOn(L"RevokeCoHost", userId, user))
            return refused;
        if (!user->coHost)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the participant is no co-host");
        SetCoHost(*user, false);
        return SDKERR_SUCCESS;
    }

    SDKResult LowerHand(unsigned int userId) override
    {
        LogCall(L"LowerHand", {Unsigned(L"userId", userId)});
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"LowerHand", own))
            return refused;
        SimUser* user = ActiveMeeting()->Find(userId);
        if (!user)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such participant");
        // Anyone may lower their own hand; lowering another's needs the host or a co-host.
        if (!user->self && !own->host && !own->coHost)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"only the host lowers another's hand");
        if (!user->handRaised)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the hand is not raised");
        SetHand(*user, false);
        return SDKERR_SUCCESS;
    }

    SDKResult LowerAllHands() override
    {
        LogCall(L"LowerAllHands");
        SimUser* own = nullptr;
        if (SDKResult refused = CheckHost(L"LowerAllHands", own))
            return refused;
        // Only present participants with a raised hand are changed, so each one gets exactly one
        // hand event.
        for (auto& user : ActiveMeeting()->users)
            if (user->present && user->handRaised)
                SetHand(*user, false);
        return SDKERR_SUCCESS;
    }

    SDKResult RaiseHand() override
    {
        LogCall(L"RaiseHand");
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"RaiseHand", own))
            return refused;
        if (own->host)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the host raises no hand");
        if (own->handRaised)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the hand is raised already");
        SetHand(*own, true);
        return SDKERR_SUCCESS;
    }

    SDKResult ChangeUserName(unsigned int userId, const wchar_t* userName, bool saveName) override
    {
        LogCall(L"ChangeUserName",
                {Unsigned(L"userId", userId), Str(L"userName", userName), Flag(L"saveName", saveName)});
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"ChangeUserName", own))
            return refused;
        SimUser* user = ActiveMeeting()->Find(userId);
        if (!user)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such participant");
        // Unlike LowerHand, a co-host may not rename another participant. saveName is only logged.
        if (!user->self && !own->host)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"only the host renames another participant");
        const std::wstring name = Text(userName);
        // The length is counted in wchar_t units. For example, 64 units are accepted and 65 are
        // refused, as is an empty or null name.
        if (name.empty() || name.size() > kMaxUserNameLength)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"a name has 1 to 64 characters");
        Rename(*user, name);
        return SDKERR_SUCCESS;
    }

    IMeetingParticipantsCtrlEvent* Sink() const { return sink_; }
    void Close() { sink_ = nullptr; }

    // The changes the host's actions and the far side make, each told
    // later (post true: an action, whose event comes after the call) or at
    // once (post false: a far-side event being delivered).
    void HandHostTo(Meeting& meeting, SimUser& user, bool post = true)
    {
        // The loop sets host on the new host only and clears it on everyone else, so the previous
        // host loses the role.
        for (auto& other : meeting.users)
            other->host = other.get() == &user;
        // The new host stops being co-host and has its hand lowered. No separate co-host or hand
        // event is sent for this.
        user.coHost = false;
        user.handRaised = false;
        meeting.hostName = user.name;
        // The host's name feeds the invite texts, so they are rebuilt whenever the host changes.
        meeting.UpdateInviteTexts();
        ParticipantsChanged();
        const unsigned int id = user.id;
        Tell([this, id] { sink_->OnHostChanged(id); }, post);
    }

    void SetCoHost(SimUser& user, bool coHost, bool post = true)
    {
        user.coHost = coHost;
        const unsigned int id = user.id;
        Tell([this, id, coHost] { sink_->OnCoHostChanged(id, coHost); }, post);
    }

    void SetHand(SimUser& user, bool raised, bool post = true)
    {
        user.handRaised = raised;
        const unsigned int id = user.id;
        Tell([this, id, raised] { sink_->OnHandStateChanged(id, raised); }, post);
    }

    void Rename(SimUser& user, const std::wstring& name, bool post = true)
    {
        user.name = name;
        Meeting* meeting = ActiveMeeting();
        // The host name and invite texts follow a rename only when the renamed user currently
        // hosts.
        if (meeting && user.host) {
            meeting->hostName = name;
            meeting->UpdateInviteTexts();
        }
        ParticipantsChanged();
        const unsigned int id = user.id;
        Tell([this, id, name] { sink_->OnUserNameChanged(id, name.c_str()); }, post);
    }

private:
    // The own user hosts the meeting and userId is another participant present.
    SDKResult HostOn(const wchar_t* call, unsigned int userId, SimUser*& user)
    {
        // It is cleared first, so every refused call leaves user null.
        user = nullptr;
        SimUser* own = nullptr;
        if (SDKResult refused = CheckHost(call, own))
            return refused;
        return CheckOtherParticipant(*ActiveMeeting(), userId, user);
    }

    void Tell(std::function<void()> tell, bool post)
    {
        auto deliver = [this, tell] {
            // The sink and the meeting are checked when the event runs, not when it is queued. An
            // event for a meeting that has ended, or after the sink is cleared, is dropped.
            if (sink_ && ActiveMeeting())
                tell();
        };
        // With post true the event waits for the event queue, so it arrives after the calling
        // method returns. With post false it fires at once, as it must inside an already delivered
        // far-side event.
        if (post)
            PostEvent(deliver);
        else
            deliver();
    }

    IMeetingParticipantsCtrlEvent* sink_ = nullptr;
    IdList list_;
};

ParticipantsController& TheParticipants()
{
    // It is allocated once and never deleted, so the controller outlives static destruction.
    static ParticipantsController* participants = new ParticipantsController;
    return *participants;
}

// A far-side change of a participant, made when the event is delivered.
void PostParticipantChange(const nlohmann::json& event, std::function<void(Meeting&, SimUser&)> change)
{
    // The participant is named in the event now but looked up at delivery. If the meeting has
    // ended or the participant is gone by then, the change is dropped.
    const NamedUser named = NamedUserOf(event);
    PostEvent([named, change] {
        Meeting* meeting = ActiveMeeting();
        SimUser* user = meeting ? named.In(*meeting) : nullptr;
        if (user)
            change(*meeting, *user);
    });
}

}  // namespace

IMeetingParticipantsController& ParticipantsControllerObject()
{
    return TheParticipants();
}

IMeetingParticipantsCtrlEvent* ParticipantsEventSink()
{
    return TheParticipants().Sink();
}

void NotifyParticipantsChanged(SimUser& user, bool joined)
{
    // Without a sink nothing is built or sent.
    IMeetingParticipantsCtrlEvent* sink = TheParticipants().Sink();
    if (!sink)
        return;
    // The one-id list lives on the stack and is valid only for the duration of the callback.
    IdList ids;
    ids.ids.push_back(user.id);
    if (joined)
        sink->OnParticipantsJoined(&ids, user.name.c_str());
    else
        sink->OnParticipantsLeft(&ids, user.name.c_str());
}

void CloseParticipantsController()
{
    TheParticipants().Close();
}

// The far side's own changes: another participant takes the host role, raises
// or lowers a hand, becomes co-host or renames itself. The change is made as
// the event goes out, and told as the host's actions tell theirs.
bool InjectParticipantsEvent(const std::string& name, const nlohmann::json& event)
{
    ParticipantsController& participants = TheParticipants();
    if (name == "hostChanged") {
        PostParticipantChange(event, [&participants](Meeting& meeting, SimUser& user) {
            // An event naming the current host changes nothing.
            if (!user.host)
                participants.HandHostTo(meeting, user, false);
        });
        return true;
    }
    if (name == "handRaised") {
        // If the flag is missing, it defaults to true: a raise or a co-host grant.
        const bool raised = FlagOf(event, "raised", true);
        PostParticipantChange(event, [&participants, raised](Meeting&, SimUser& user) {
            if (user.handRaised != raised)
                participants.SetHand(user, raised, false);
        });
        return true;
    }
    if (name == "coHostChanged") {
        const bool coHost = FlagOf(event, "coHost", true);
        PostParticipantChange(event, [&participants, coHost](Meeting&, SimUser& user) {
            // The host never becomes co-host, and a co-host event that matches the current state
            // is ignored.
            if (user.coHost != coHost && !user.host)
                participants.SetCoHost(user, coHost, false);
        });
        return true;
    }
    if (name == "renamed") {
        const std::wstring newName = TextOf(event, "newName");
        // A name that is empty or longer than 64 units makes the event unhandled, and nothing is
        // posted.
        if (newName.empty() || newName.size() > kMaxUserNameLength)
            return false;
        PostParticipantChange(
            event, [&participants, newName](Meeting&, SimUser& user) { participants.Rename(user, newName, false); });
        return true;
    }
    // Any other event name is left for another injector, which is signalled by false.
    return false;
}

}  // namespace ZOVIDER::sim
