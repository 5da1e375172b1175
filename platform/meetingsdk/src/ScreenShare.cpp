// Sharing and remote control of a share in the meeting under way: the share
// and remote-control controllers of the meeting service, what each
// participant shares, who may control whose screen, and the far side's share
// events (see sim_control.h).
//
// Seen from the own user, remote control has two sides. As the sharer: a far
// participant asks for control (8), the own user gives it (4: the own screen
// is controlled) and revokes it (5). As a viewer: the own user asks the sharer
// (6), who grants (2) or refuses (7) or takes it back (3); a granted viewer
// enters control (4), clicks on the share render reach the controlled screen,
// and giving up (or the end of the share) leaves it (5).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cwctype>
#include <optional>
#include <utility>
#include <vector>

#include "InMeeting.h"
#include "MeetingModel.h"
#include "Services.h"
#include "ShareModel.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

// The sharing state of one meeting; a new meeting starts afresh.
struct MeetingShares {
    // The meeting this state belongs to. State() compares it with ActiveMeeting() on every call
    // and wipes all other fields when they differ, including when the meeting becomes null.
    Meeting* meeting = nullptr;
    // Each user has at most one entry: StartFar reuses a far user's entry, and MayStart refuses a
    // second share of the own user.
    std::vector<SimShare> shares;  // in the order the shares started
    // The own share's side.
    unsigned int controller = 0;  // who controls the own screen
    // Far participants who asked to control the own share and were neither given control nor
    // declined. It is emptied when the own share ends, and an entry goes when its participant
    // leaves.
    std::vector<unsigned int> requestsReceived;
    // The viewer's side.
    std::vector<unsigned int> requestsSent;
    // Sharers who granted control to the own user. EnterControl and CanEnterControl refuse any
    // sharer not listed here.
    std::vector<unsigned int> grantedBy;
    // The sharer whose screen the own user controls now; 0 means none, because Resolve never
    // yields 0 for a real user.
    unsigned int inControlOf = 0;
    // Holds a meaningful point only while clicked is true.
    POINT lastClick{};
    // Cleared whenever control is entered or left, so LastRemoteClick never reports a click made
    // during an earlier spell of control.
    bool clicked = false;
};

// The state is allocated once and never freed. A change of meeting resets it: for example, leaving
// meeting A for meeting B drops A's shares, requests and grants before B's first call sees them.
MeetingShares& State()
{
    static auto* state = new MeetingShares;
    Meeting* meeting = ActiveMeeting();
    if (state->meeting != meeting) {
        *state = MeetingShares{};
        state->meeting = meeting;
    }
    return *state;
}

// Linear search; the lists hold a few participant ids at most.
bool Contains(const std::vector<unsigned int>& ids, unsigned int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Removes every copy of id and does nothing when id is absent, so callers may erase without
// checking first.
void Erase(std::vector<unsigned int>& ids, unsigned int id)
{
    std::erase(ids, id);
}

// The user id the events carry for user id 0.
unsigned int Resolve(unsigned int userId)
{
    Meeting* meeting = ActiveMeeting();
    SimUser* user = meeting ? meeting->Find(userId) : nullptr;
    return user ? user->id : 0;
}

// Passing 0 finds the own user's share. An unknown id resolves to 0 and matches nothing, even if a
// stale share carried that id.
SimShare* ShareOf(MeetingShares& state, unsigned int userId)
{
    const unsigned int id = Resolve(userId);
    for (SimShare& share : state.shares)
        if (id != 0 && share.userId == id)
            return &share;
    return nullptr;
}

// The present own user of the meeting under way, or the refusal.
SDKResult OwnUserPresent(const wchar_t* call, SimUser*& own)
{
    own = nullptr;
    if (SDKResult refused = CheckOpen(MeetingServiceOpen(), LAST_ERROR_SYSTEM, L"meeting service"))
        return refused;
    if (auto refused = RefusedByTest(call, LAST_ERROR_SYSTEM))
        return *refused;
    Meeting* meeting = ActiveMeeting();
    own = meeting ? meeting->Find(0) : nullptr;
    if (!own)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_IN_MEETING, L"not in a meeting");
    return SDKERR_SUCCESS;
}

// A present participant other than the own user.
SimUser* FarUser(unsigned int userId)
{
    Meeting* meeting = ActiveMeeting();
    SimUser* user = meeting && userId != 0 ? meeting->Find(userId) : nullptr;
    return user && !user->self ? user : nullptr;
}

// Returns TRUE so enumeration goes on past a monitor whose info cannot be read; such a monitor is
// simply left out of the list.
BOOL CALLBACK CollectMonitorName(HMONITOR monitor, HDC, LPRECT, LPARAM names)
{
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(info.szDevice);
    return TRUE;
}

// The names are the device names GetMonitorInfoW reports, in enumeration order; ShareMonitor
// matches against these.
std::vector<std::wstring> MonitorNames()
{
    std::vector<std::wstring> names;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitorName, reinterpret_cast<LPARAM>(&names));
    return names;
}

// Equal lengths are required first, then the characters are compared after towlower. For example,
// "display1" matches "DISPLAY1".
bool SameText(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(x) == std::towlower(y);
           });
}

// At most 255 characters are kept; a window without a title gives an empty string.
std::wstring WindowTitle(HWND window)
{
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return title;
}

class ShareController;
class RemoteController;
ShareController& TheShare();
RemoteController& TheRemote();

// Remote-control state lives in MeetingShares. Post queues a status through PostEvent, while Tell
// calls the sink at once and is used only from events that are already being delivered.
class RemoteController final : public IMeetingRemoteController {
public:
    SDKResult SetEventSink(IMeetingRemoteCtrlEvent* sink) override
    {
        LogCall(L"RemoteControl.SetEventSink", {Ptr(L"sink", sink)});
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    // Runs the same checks as EnterControl but changes nothing and sends no event.
    SDKResult CanEnterControl(unsigned int userId) override
    {
        LogCall(L"CanEnterControl", {Unsigned(L"userId", userId)});
        return MayControl(L"CanEnterControl", userId);
    }

    // Entering control of the sharer already controlled succeeds again without a second event.
    // Otherwise the new sharer replaces inControlOf, any earlier click is forgotten, the shares
    // are repainted, and status 4 is posted.
    SDKResult EnterControl(unsigned int userId) override
    {
        LogCall(L"EnterControl", {Unsigned(L"userId", userId)});
        if (SDKResult refused = MayControl(L"EnterControl", userId))
            return refused;
        MeetingShares& state = State();
        const unsigned int sharer = Resolve(userId);
        if (state.inControlOf == sharer)
            return SDKERR_SUCCESS;
        state.inControlOf = sharer;
        state.clicked = false;
        RepaintShares();
        Post(REMOTE_CONTROL_IN_CONTROL, sharer);
        return SDKERR_SUCCESS;
    }

    // Checks run in order: own user present, own share exists, target is a far participant, then
    // permission. A pending request from the target is dropped. If control moves from one
    // participant to another, for example from 7 to 9, it posts 5 for 7 and then 4 for 9.
    SDKResult GiveControlTo(unsigned int userId) override
    {
        LogCall(L"GiveControlTo", {Unsigned(L"userId", userId)});
        SimUser* own = nullptr;
        if (SDKResult refused = OwnUserPresent(L"GiveControlTo", own))
            return refused;
        MeetingShares& state = State();
        if (!ShareOf(state, 0))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"GiveControlTo: the own user shares nothing");
        SimUser* user = FarUser(userId);
        if (!user)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"GiveControlTo: no such participant");
        if (!Permissions().mayGrantTo)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"GiveControlTo: remote control may not be given");
        // The request is cleared even when the target already controls the screen and nothing else
        // changes.
        Erase(state.requestsReceived, user->id);
        if (state.controller == user->id)
            return SDKERR_SUCCESS;
        if (state.controller != 0)
            Post(REMOTE_CONTROL_OUT_OF_CONTROL, state.controller);
        state.controller = user->id;
        Post(REMOTE_CONTROL_IN_CONTROL, user->id);
        return SDKERR_SUCCESS;
    }

    // Only forgets the request; no status event is posted to the sink.
    SDKResult DeclineControlRequest(unsigned int userId) override
    {
        LogCall(L"DeclineControlRequest", {Unsigned(L"userId", userId)});
        SimUser* own = nullptr;
        if (SDKResult refused = OwnUserPresent(L"DeclineControlRequest", own))
            return refused;
        MeetingShares& state = State();
        if (!Contains(state.requestsReceived, Resolve(userId)))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE,
                          L"DeclineControlRequest: no request of that participant");
        Erase(state.requestsReceived, Resolve(userId));
        return SDKERR_SUCCESS;
    }

    // The controller is cleared before the event is posted, so a sink that asks again while
    // handling status 5 sees that nobody controls.
    SDKResult RevokeControl() override
    {
        LogCall(L"RevokeControl");
        SimUser* own = nullptr;
        if (SDKResult refused = OwnUserPresent(L"RevokeControl", own))
            return refused;
        MeetingShares& state = State();
        if (state.controller == 0)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"RevokeControl: nobody controls the own screen");
        const unsigned int controller = state.controller;
        state.controller = 0;
        Post(REMOTE_CONTROL_OUT_OF_CONTROL, controller);
        return SDKERR_SUCCESS;
    }

    // A repeated request keeps a single list entry but posts REQUEST_SENT (6) each time.
    SDKResult RequestControl(unsigned int userId) override
    {
        LogCall(L"RequestControl", {Unsigned(L"userId", userId)});
        SimUser* own = nullptr;
        if (SDKResult refused = OwnUserPresent(L"RequestControl", own))
            return refused;
        MeetingShares& state = State();
        SimUser* sharer = FarUser(userId);
        if (!sharer || !ShareOf(state, sharer->id))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          L"RequestControl: that participant shares nothing");
        // A sharer who has already granted control cannot be asked again until the grant ends.
        if (Contains(state.grantedBy, sharer->id))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"RequestControl: control is granted already");
        if (!Contains(state.requestsSent, sharer->id))
            state.requestsSent.push_back(sharer->id);
        Post(REMOTE_CONTROL_REQUEST_SENT, sharer->id);
        return SDKERR_SUCCESS;
    }

    // Works both while in control and while only granted; LeaveControlOf picks status 5 or 3
    // accordingly.
    SDKResult GiveUpControl(unsigned int userId) override
    {
        LogCall(L"GiveUpControl", {Unsigned(L"userId", userId)});
        SimUser* own = nullptr;
        if (SDKResult refused = OwnUserPresent(L"GiveUpControl", own))
            return refused;
        MeetingShares& state = State();
        const unsigned int sharer = Resolve(userId);
        if (sharer == 0 || !Contains(state.grantedBy, sharer))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"GiveUpControl: no control of that share to give up");
        LeaveControlOf(sharer);
        return SDKERR_SUCCESS;
    }

    // ---- for the share controller and the far side ----

    // The grant to control that share ends: out of control (5) when the own
    // user was in control, else it may no longer control (3).
    void LeaveControlOf(unsigned int sharer)
    {
        MeetingShares& state = State();
        Erase(state.grantedBy, sharer);
        Erase(state.requestsSent, sharer);
        if (state.inControlOf == sharer) {
            state.inControlOf = 0;
            state.clicked = false;
            RepaintShares();
            Post(REMOTE_CONTROL_OUT_OF_CONTROL, sharer);
        } else {
            Post(REMOTE_CONTROL_REVOKED, sharer);
        }
    }

    // The sink is read when the event runs, not when it is posted, so after Close a queued status
    // is dropped.
    void Post(RemoteControlStatus status, unsigned int userId)
    {
        PostEvent([this, status, userId] {
            if (sink_)
                sink_->OnRemoteControlStatus(status, userId);
        });
    }

    // Delivered at once, for far-side events that are being delivered already.
    void Tell(RemoteControlStatus status, unsigned int userId)
    {
        if (sink_)
            sink_->OnRemoteControlStatus(status, userId);
    }

    // Statuses still queued, and any later ones, reach no sink after this.
    void Close() { sink_ = nullptr; }

private:
    // Checks run in order: own user present, sharer present and sharing, grant given, then the
    // meeting-wide canEnterControl permission.
    SDKResult MayControl(const wchar_t* call, unsigned int userId)
    {
        SimUser* own = nullptr;
        if (SDKResult refused = OwnUserPresent(call, own))
            return refused;
        MeetingShares& state = State();
        SimUser* sharer = FarUser(userId);
        if (!sharer || !ShareOf(state, sharer->id))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          std::wstring(call) + L": that participant shares nothing");
        if (!Contains(state.grantedBy, sharer->id))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION,
                          std::wstring(call) + L": the sharer has not granted control");
        if (!Permissions().canEnterControl)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION,
                          std::wstring(call) + L": remote control is not allowed");
        return SDKERR_SUCCESS;
    }

    IMeetingRemoteCtrlEvent* sink_ = nullptr;
};

// Owns the sink for sharing statuses and keeps the list that SharingUsers returns. Remote-control
// side effects of a share starting or ending go through TheRemote.
class ShareController final : public IMeetingShareController {
public:
    SDKResult SetEventSink(IMeetingShareCtrlEvent* sink) override
    {
        LogCall(L"Share.SetEventSink", {Ptr(L"sink", sink)});
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    // Only asks whether the own user is in a meeting and sharing is allowed. Unlike MayStart, it
    // ignores the service check and ignores whether the own user already shares.
    bool MayStartShare() override
    {
        LogCall(L"MayStartShare");
        Meeting* meeting = ActiveMeeting();
        return meeting && meeting->Find(0) && Permissions().mayStartShare;
    }

    // The permission and existing-share checks come before the name check. The name must match a
    // monitor of this computer, ignoring case.
    SDKResult ShareMonitor(const wchar_t* monitorName) override
    {
        LogCall(L"ShareMonitor", {Str(L"monitor", monitorName)});
        SimUser* own = nullptr;
        if (SDKResult refused = MayStart(L"ShareMonitor", own))
            return refused;
        const std::wstring name = Text(monitorName);
        const std::vector<std::wstring> monitors = MonitorNames();
        if (std::none_of(monitors.begin(), monitors.end(), [&](const std::wstring& m) { return SameText(m, name); }))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"ShareMonitor: no monitor of that name");
        StartOwn(*own, ShareContent::Monitor, name);
        return SDKERR_SUCCESS;
    }

    SDKResult ShareWhiteboard() override
    {
        LogCall(L"ShareWhiteboard");
        SimUser* own = nullptr;
        if (SDKResult refused = MayStart(L"ShareWhiteboard", own))
            return refused;
        StartOwn(*own, ShareContent::Whiteboard, L"Whiteboard");
        return SDKERR_SUCCESS;
    }

    // The title is logged only for a live window. An invalid handle is refused only after MayStart
    // passes, so a permission refusal wins over a bad window.
    SDKResult ShareWindow(HWND window) override
    {
        LogCall(L"ShareWindow", {Unsigned(L"window", reinterpret_cast<UINT_PTR>(window)),
                                 Str(L"title", window && IsWindow(window) ? WindowTitle(window).c_str() : nullptr)});
        SimUser* own = nullptr;
        if (SDKResult refused = MayStart(L"ShareWindow", own))
            return refused;
        if (!window || !IsWindow(window))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"ShareWindow: not a window");
        StartOwn(*own, ShareContent::Window, WindowTitle(window));
        return SDKERR_SUCCESS;
    }

    // The end is posted rather than delivered at once, because this is the program's own call and
    // not a far-side event.
    SDKResult EndShare() override
    {
        LogCall(L"EndShare");
        SimUser* own = nullptr;
        if (SDKResult refused = OwnUserPresent(L"EndShare", own))
            return refused;
        if (!ShareOf(State(), 0))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"EndShare: the own user shares nothing");
        EndShareOf(own->id, false);
        return SDKERR_SUCCESS;
    }

    // The member list is refilled on each call, so the returned pointer stays the same and its
    // contents change with the next call. It returns nullptr when no present participant shares.
    // Shares are listed in the order they started.
    IList<unsigned int>* SharingUsers() override
    {
        LogCall(L"SharingUsers");
        sharing_.ids.clear();
        Meeting* meeting = ActiveMeeting();
        for (const SimShare& share : State().shares)
            if (meeting && meeting->Find(share.userId))
                sharing_.ids.push_back(share.userId);
        return sharing_.ids.empty() ? nullptr : &sharing_;
    }

    // ---- for the far side ----

    // A far participant's share starts, or shows something else.
    void StartFar(SimUser& user, ShareContent content, const std::wstring& title)
    {
        MeetingShares& state = State();
        SimShare* share = ShareOf(state, user.id);
        const bool started = !share;
        if (!share) {
            state.shares.push_back({});
            // The pointer is taken after push_back, because growing the vector can move the
            // existing elements.
            share = &state.shares.back();
            share->userId = user.id;
        }
        share->content = content;
        share->title = title;
        share->strokes.clear();
        share->undone.clear();
        // A whiteboard never starts empty; it begins with one stroke of the sharer, marked not own
        // and numbered from the share's serial counter.
        if (content == ShareContent::Whiteboard) {
            // The sharer's own first line, which "clear the viewers' drawings" keeps.
            Stroke first;
            first.tool = ANNOTATION_TOOL_PEN;
            first.colour = RGB(0x2D, 0x6C, 0xDF);
            first.own = false;
            first.serial = share->nextSerial++;
            share->strokes.push_back(first);
        }
        RepaintShares();
        if (started)
            Tell(SHARING_STATUS_OTHER_STARTED, user.id);
    }

    // A share ends: remote control of it ends first. atOnce: the event is being
    // delivered already, so the events go out at once.
    void EndShareOf(unsigned int userId, bool atOnce)
    {
        MeetingShares& state = State();
        Meeting* meeting = ActiveMeeting();
        // Own is decided by comparing against the meeting's own user id, because callers pass real
        // ids here, never 0.
        const bool own = meeting && meeting->Own().id == userId;
        if (own) {
            if (state.controller != 0) {
                const unsigned int controller = state.controller;
                state.controller = 0;
                TheRemoteTell(REMOTE_CONTROL_OUT_OF_CONTROL, controller, atOnce);
            }
            state.requestsReceived.clear();
        } else if (Contains(state.grantedBy, userId) || Contains(state.requestsSent, userId)) {
            Erase(state.grantedBy, userId);
            Erase(state.requestsSent, userId);
            if (state.inControlOf == userId) {
                state.inControlOf = 0;
                state.clicked = false;
                TheRemoteTell(REMOTE_CONTROL_OUT_OF_CONTROL, userId, atOnce);
            }
        }
        std::erase_if(state.shares, [&](const SimShare& share) { return share.userId == userId; });
        RepaintShares();
        const SharingStatus status = own ? SHARING_STATUS_OWN_ENDED : SHARING_STATUS_OTHER_ENDED;
        if (atOnce)
            Tell(status, userId);
        else
            Post(status, userId);
    }

    void Close() { sink_ = nullptr; }

private:
    // Declared here and defined after TheRemote(), whose class must be complete before its members
    // can be called.
    void TheRemoteTell(RemoteControlStatus status, unsigned int userId, bool now);

    // Checks run in order: own user present, sharing permission, then no own share already
    // running.
    SDKResult MayStart(const wchar_t* call, SimUser*& own)
    {
        if (SDKResult refused = OwnUserPresent(call, own))
            return refused;
        if (!Permissions().mayStartShare)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, std::wstring(call) + L": sharing is not allowed");
        if (ShareOf(State(), 0))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, std::wstring(call) + L": the own user shares already");
        return SDKERR_SUCCESS;
    }

    // The share is in place before its event: others may be asked for it at once.
    void StartOwn(SimUser& own, ShareContent content, const std::wstring& title)
    {
        SimShare share;
        share.userId = own.id;
        share.content = content;
        share.title = title;
        State().shares.push_back(std::move(share));
        RepaintShares();
        Post(SHARING_STATUS_OWN_STARTED, own.id);
        TheRemotePost(REMOTE_CONTROL_CAN_ENABLE, own.id);
    }

    void TheRemotePost(RemoteControlStatus status, unsigned int userId);

    void Post(SharingStatus status, unsigned int userId)
    {
        PostEvent([this, status, userId] {
            if (sink_)
                sink_->OnSharingStatus(status, userId);
        });
    }

    void Tell(SharingStatus status, unsigned int userId)
    {
        if (sink_)
            sink_->OnSharingStatus(status, userId);
    }

    IMeetingShareCtrlEvent* sink_ = nullptr;
    // Storage behind the pointer that SharingUsers hands out.
    IdList sharing_;
};

// Heap-allocated once and never deleted, so every call returns the same controller.
ShareController& TheShare()
{
    static ShareController* share = new ShareController;
    return *share;
}

RemoteController& TheRemote()
{
    static RemoteController* remote = new RemoteController;
    return *remote;
}

// now picks delivery at once through Tell, or queuing through Post.
void ShareController::TheRemoteTell(RemoteControlStatus status, unsigned int userId, bool now)
{
    if (now)
        TheRemote().Tell(status, userId);
    else
        TheRemote().Post(status, userId);
}

void ShareController::TheRemotePost(RemoteControlStatus status, unsigned int userId)
{
    TheRemote().Post(status, userId);
}

// A far participant present in the meeting under way.
SimUser* FarUserOf(const NamedUser& named)
{
    Meeting* meeting = ActiveMeeting();
    SimUser* user = meeting ? named.In(*meeting) : nullptr;
    return user && !user->self ? user : nullptr;
}

// A missing "kind" means window and "desktop" means the monitor. Any other word makes the injected
// event fail.
bool ReadContent(const nlohmann::json& event, ShareContent& content)
{
    const std::string value = WordOf(event, "kind", "window");
    if (value == "window")
        content = ShareContent::Window;
    else if (value == "desktop")
        content = ShareContent::Monitor;
    else if (value == "whiteboard")
        content = ShareContent::Whiteboard;
    else
        return false;
    return true;
}

// Every key other than "event" must name one of the switches, or the whole event is refused and
// nothing changes. Flags not mentioned keep their values. For example,
// {"event":"sharePermissions","mayStartShare":false} changes only mayStartShare.
bool ApplyPermissions(const nlohmann::json& event)
{
    struct Switch {
        const char* name;
        bool SharePermissions::*flag;
    };
    static const Switch switches[] = {
        {"mayStartShare", &SharePermissions::mayStartShare},
        {"canEnterControl", &SharePermissions::canEnterControl},
        {"mayGrantTo", &SharePermissions::mayGrantTo},
        {"mayAnnotate", &SharePermissions::mayAnnotate},
        {"annotationDisabled", &SharePermissions::annotationDisabled},
        {"maySaveSnapshot", &SharePermissions::maySaveSnapshot},
    };
    // The changes are collected first, so a bad key later in the event leaves every flag
    // untouched.
    std::vector<std::pair<bool SharePermissions::*, bool>> changes;
    for (const auto& [key, value] : event.items()) {
        if (key == "event")
            continue;
        auto it =
            std::find_if(std::begin(switches), std::end(switches), [&](const Switch& s) { return key == s.name; });
        if (it == std::end(switches))
            return false;
        // The value is read through FlagOf with false as the fallback.
        changes.emplace_back(it->flag, FlagOf(event, it->name, false));
    }
    // The flags change when the queued event runs, in order with other injected events, not at
    // injection time.
    PostEvent([changes] {
        for (const auto& [flag, on] : changes)
            Permissions().*flag = on;
    });
    return true;
}

}  // namespace

// A single permission set shared by all meetings; only ResetSharing puts it back to defaults.
SharePermissions& Permissions()
{
    static auto* permissions = new SharePermissions;
    return *permissions;
}

// Resets the permissions only; the per-meeting share state resets itself through State().
void ResetSharing()
{
    Permissions() = SharePermissions{};
}

// 0 finds the own user's share; an id that is not present finds nothing.
SimShare* FindShare(unsigned int userId)
{
    return ShareOf(State(), userId);
}

// The pointer, spotlight, eraser and select tools change no drawing. Any other tool draws only if
// it lies in the enum range above NONE up to STAMP_QUESTION, so this depends on the enum's order.
bool ToolDraws(AnnotationTool tool)
{
    switch (tool) {
    case ANNOTATION_TOOL_NONE:
    case ANNOTATION_TOOL_SPOTLIGHT:
    case ANNOTATION_TOOL_ARROW_POINTER:
    case ANNOTATION_TOOL_ERASER:
    case ANNOTATION_TOOL_SELECT:
        return false;
    default:
        return tool > ANNOTATION_TOOL_NONE && tool <= ANNOTATION_TOOL_STAMP_QUESTION;
    }
}

// 0 never counts, even while inControlOf is 0.
bool OwnUserControls(unsigned int sharerId)
{
    return sharerId != 0 && State().inControlOf == sharerId;
}

// A click is refused unless the own user is in control of that sharer. An accepted click is logged
// and replaces the previous one; only the latest click is kept.
bool PassRemoteClick(unsigned int sharerId, POINT point)
{
    if (!OwnUserControls(sharerId))
        return false;
    LogCall(L"RemoteControl.Click", {Unsigned(L"userId", sharerId), Num(L"x", point.x), Num(L"y", point.y)});
    MeetingShares& state = State();
    state.lastClick = point;
    state.clicked = true;
    return true;
}

// Fails when not in control of that sharer or when no click has been made since control began.
bool LastRemoteClick(unsigned int sharerId, POINT& point)
{
    MeetingShares& state = State();
    if (!OwnUserControls(sharerId) || !state.clicked)
        return false;
    point = state.lastClick;
    return true;
}

// The leaver's pending request is dropped. If they controlled the own screen, status 5 is
// delivered at once. If they were sharing, their share ends with its events delivered at once,
// since this runs within an event being delivered.
void ShareUserLeft(unsigned int userId)
{
    MeetingShares& state = State();
    Erase(state.requestsReceived, userId);
    if (state.controller == userId) {
        state.controller = 0;
        TheRemote().Tell(REMOTE_CONTROL_OUT_OF_CONTROL, userId);
    }
    if (ShareOf(state, userId))
        TheShare().EndShareOf(userId, true);
}

// Returns false at once for an unknown name, a bad kind, or a bad permission key. The actual work
// is queued, and it finds the user only when it runs, so an event naming someone absent then is
// silently ignored.
bool InjectShareEvent(const std::string& name, const nlohmann::json& event)
{
    if (name == "sharePermissions")
        return ApplyPermissions(event);
    // "sharePermissions" was handled above; only these names reach the queued handler.
    static const char* const kinds[] = {"shareStart", "shareStop", "requestControl", "controlAnswer", "revokeControl"};
    if (std::find(std::begin(kinds), std::end(kinds), name) == std::end(kinds))
        return false;
    const NamedUser named = NamedUserOf(event);
    ShareContent content = ShareContent::Window;
    if (name == "shareStart" && !ReadContent(event, content))
        return false;
    // A given title is used only for a window share; monitor and whiteboard shares replace it
    // below.
    const std::optional<std::wstring> givenTitle =
        event.contains("title") ? std::optional(TextOf(event, "title")) : std::nullopt;
    const bool grant = FlagOf(event, "grant", false);
    // A controlAnswer must carry an explicit grant; the key's presence is checked through Require.
    if (name == "controlAnswer")
        Require(event.contains("grant"));
    PostEvent([name, named, content, givenTitle, grant] {
        SimUser* user = FarUserOf(named);
        if (!user)
            return;
        MeetingShares& state = State();
        if (name == "shareStart") {
            // Without a title, a window share is named after the user: for a user called Ana it
            // becomes "Ana's window".
            std::wstring title = givenTitle.value_or(user->name + L"'s window");
            if (content == ShareContent::Monitor)
                title = L"\\\\.\\DISPLAY1";
            else if (content == ShareContent::Whiteboard)
                title = L"Whiteboard";
            TheShare().StartFar(*user, content, title);
        } else if (name == "shareStop") {
            if (ShareOf(state, user->id))
                TheShare().EndShareOf(user->id, true);
        } else if (name == "requestControl") {
            // Only the sharer can be asked.
            if (!ShareOf(state, 0) || state.controller == user->id)
                return;
            if (!Contains(state.requestsReceived, user->id))
                state.requestsReceived.push_back(user->id);
            TheRemote().Tell(REMOTE_CONTROL_REQUEST_RECEIVED, user->id);
        } else if (name == "controlAnswer") {
            // An answer counts only if the own user asked that sharer and the sharer still shares.
            if (!Contains(state.requestsSent, user->id) || !ShareOf(state, user->id))
                return;
            Erase(state.requestsSent, user->id);
            if (grant) {
                state.grantedBy.push_back(user->id);
                TheRemote().Tell(REMOTE_CONTROL_GRANTED, user->id);
            } else {
                TheRemote().Tell(REMOTE_CONTROL_REQUEST_REFUSED, user->id);
            }
        } else if (name == "revokeControl") {
            // Revoking while in control sends status 5 and then status 3; if the own user was only
            // granted, it sends 3 alone. A revoke with no grant does nothing.
            if (Contains(state.grantedBy, user->id)) {
                Erase(state.grantedBy, user->id);
                if (state.inControlOf == user->id) {
                    state.inControlOf = 0;
                    state.clicked = false;
                    RepaintShares();
                    TheRemote().Tell(REMOTE_CONTROL_OUT_OF_CONTROL, user->id);
                }
                TheRemote().Tell(REMOTE_CONTROL_REVOKED, user->id);
            }
        }
    });
    return true;
}

// Hands out the single share controller, the same object on every call.
IMeetingShareController& ShareControllerObject()
{
    return TheShare();
}

// Hands out the single remote controller, the same object on every call.
IMeetingRemoteController& RemoteControllerObject()
{
    return TheRemote();
}

// Drops both event sinks, so events still queued reach nobody, then closes the annotation side.
void CloseShareControllers()
{
    TheShare().Close();
    TheRemote().Close();
    CloseAnnotation();
}

}  // namespace ZOVIDER::sim
