// The recording controller: local recording into the recording folder and
// cloud recording, who may record (the host, and those the host lets record
// locally), the status events of both, the conversion of a local recording
// once it stops, and the SDK's question which layout a local recording takes.

#include <climits>
#include <cstdint>

#include "InMeeting.h"
#include "Services.h"
#include "SettingContexts.h"

namespace ZOVIDER::sim {

namespace {

bool IsExistingFolder(const wchar_t* path)
{
    // A null path skips the call and counts as no folder, so StartLocal refuses it as an invalid
    // parameter; a path to a plain file also fails, because the directory bit must be set.
    const DWORD attributes = path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

class RecordingController;

// The SDK's question for a layout: what it offers, and every answer logged.
class LayoutHelper final : public RecordingLayoutHelper {
public:
    unsigned int SupportedLayouts() override
    {
        LogCall(L"RecordingLayout.SupportedLayouts");
        return layouts;
    }
    SDKResult SelectLayout(unsigned int layout) override
    {
        LogCall(L"RecordingLayout.SelectLayout", {Unsigned(L"layout", layout)});
        // The layout must share a bit with the offered set and have exactly one bit set: with
        // layouts 6, layout 4 passes, layout 6 fails as two bits, and layout 0 fails the first
        // test.
        return (layouts & layout) && (layout & (layout - 1)) == 0
                   ? SDKERR_SUCCESS
                   : Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not one offered layout");
    }
    IList<unsigned int>* VideoSources() override
    {
        LogCall(L"RecordingLayout.VideoSources");
        // A null return stands for a missing list, which ReadIds sets from a null in the event; an
        // empty list is still returned as a list.
        return hasVideoSources ? &videoSources : nullptr;
    }
    IList<unsigned int>* MainVideoCandidates() override
    {
        LogCall(L"RecordingLayout.MainVideoCandidates");
        return hasMainCandidates ? &mainCandidates : nullptr;
    }
    bool HasShareSource() override
    {
        LogCall(L"RecordingLayout.HasShareSource");
        return share;
    }
    SDKResult AddShareSource() override
    {
        LogCall(L"RecordingLayout.AddShareSource");
        return share ? SDKERR_SUCCESS : Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"nobody shares");
    }
    // Any user id is accepted here; neither this call nor SetMainVideoSource checks it against the
    // lists above.
    SDKResult AddVideoSource(unsigned int userId) override
    {
        LogCall(L"RecordingLayout.AddVideoSource", {Unsigned(L"userId", userId)});
        return SDKERR_SUCCESS;
    }
    SDKResult SetMainVideoSource(unsigned int userId) override
    {
        LogCall(L"RecordingLayout.SetMainVideoSource", {Unsigned(L"userId", userId)});
        return SDKERR_SUCCESS;
    }
    bool HasActiveSource() override
    {
        LogCall(L"RecordingLayout.HasActiveSource");
        return active;
    }
    SDKResult UseActiveSource() override
    {
        LogCall(L"RecordingLayout.UseActiveSource");
        return active ? SDKERR_SUCCESS : Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"no active speaker");
    }

    // A bit set of offered layouts, filled from the event's "layouts"; at 0 SelectLayout refuses
    // every layout.
    unsigned int layouts = 0;
    IdList videoSources;
    IdList mainCandidates;
    bool hasVideoSources = true;
    bool hasMainCandidates = true;
    bool share = false;
    bool active = false;
};

// Keeps whether local and cloud recording are on and the local folder, checks each call against
// the meeting and permissions, and posts status events to the one sink set by SetEventSink.
class RecordingController final : public IMeetingRecordingController {
public:
    SDKResult SetEventSink(IMeetingRecordingCtrlEvent* sink) override
    {
        LogCall(L"Recording.SetEventSink", {Ptr(L"sink", sink)});
        sink_ = sink;
        return SDKERR_SUCCESS;
    }

    SDKResult StartLocal(INT64& startTime, const wchar_t* folder) override
    {
        LogCall(L"StartLocal", {Num(L"startTime", startTime), Str(L"folder", folder)});
        SimUser* own = nullptr;
        // Checks run in order: in a meeting, may record, not already recording, folder exists; the
        // first failure is returned and nothing changes.
        if (SDKResult refused = CheckInMeeting(L"StartLocal", own))
            return refused;
        if (!MayRecordLocally(*own))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"the own user may not record locally");
        if (localOn_)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the local recording is on already");
        if (!IsExistingFolder(folder))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"the recording folder does not exist");
        localOn_ = true;
        // Kept for Convert, which builds the MP4 path from it once the recording stops.
        localFolder_ = folder;
        TellLocal(RECORDING_STATUS_STARTED);
        return SDKERR_SUCCESS;
    }

    SDKResult StopLocal(INT64& stopTime) override
    {
        LogCall(L"StopLocal", {Num(L"stopTime", stopTime)});
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"StopLocal", own))
            return refused;
        if (!localOn_)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"no local recording is on");
        localOn_ = false;
        TellLocal(RECORDING_STATUS_STOPPED);
        // An outcome set for StopLocal, if TakeOutcome gives one, makes the conversion fail with
        // that result; without one it succeeds. StopLocal itself returns success either way.
        Convert(TakeOutcome(L"StopLocal").value_or(SDKERR_SUCCESS));
        return SDKERR_SUCCESS;
    }

    SDKResult MayStartRecording(bool cloud, unsigned int userId) override
    {
        LogCall(L"MayStartRecording", {Flag(L"cloud", cloud), Unsigned(L"userId", userId)});
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"MayStartRecording", own))
            return refused;
        SimUser* user = ActiveMeeting()->Find(userId);
        if (!user)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no such participant");
        // Cloud permission is asked for any participant, but MayRecordInTheCloud requires the self
        // flag, so only the own user can pass it.
        if (cloud)
            return MayRecordInTheCloud(*user);
        if (!MayRecordLocally(*user))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"the participant may not record locally");
        return SDKERR_SUCCESS;
    }

    SDKResult MayChangeLocalPermission() override
    {
        LogCall(L"MayChangeLocalPermission");
        SimUser* own = nullptr;
        // Only the host may change who records locally, so this reports the host check alone.
        return CheckHost(L"MayChangeLocalPermission", own);
    }

    SDKResult StartCloud() override
    {
        LogCall(L"StartCloud");
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"StartCloud", own))
            return refused;
        // Needs the own user to be host, cloud recording enabled in the recording settings and a
        // signed-in account.
        if (SDKResult refused = MayRecordInTheCloud(*own))
            return refused;
        if (cloudOn_)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the cloud recording is on already");
        cloudOn_ = true;
        TellCloud(RECORDING_STATUS_STARTED);
        return SDKERR_SUCCESS;
    }

    SDKResult StopCloud() override
    {
        LogCall(L"StopCloud");
        SimUser* own = nullptr;
        if (SDKResult refused = CheckInMeeting(L"StopCloud", own))
            return refused;
        if (!cloudOn_)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"no cloud recording is on");
        // Only the flag and the event change here; no conversion follows a cloud recording.
        cloudOn_ = false;
        TellCloud(RECORDING_STATUS_STOPPED);
        return SDKERR_SUCCESS;
    }

    SDKResult GrantLocalRecording(unsigned int userId) override
    {
        LogCall(L"GrantLocalRecording", {Unsigned(L"userId", userId)});
        return SetLocalPermission(L"GrantLocalRecording", userId, true);
    }

    SDKResult RevokeLocalRecording(unsigned int userId) override
    {
        LogCall(L"RevokeLocalRecording", {Unsigned(L"userId", userId)});
        return SetLocalPermission(L"RevokeLocalRecording", userId, false);
    }

    void TellLocal(RecordingStatus status)
    {
        // Posted rather than called, and sink_ is read when the event runs, so a sink set or
        // cleared in between decides who hears it.
        PostEvent([this, status] {
            if (sink_)
                sink_->HandleRecordingState(status);
        });
    }

    void TellCloud(RecordingStatus status)
    {
        PostEvent([this, status] {
            if (sink_)
                sink_->HandleOtherRecordingState(status);
        });
    }

    // Told as the far side's event is delivered.
    void TellPermissionNow(bool mayRecord)
    {
        // Called directly, not posted, because InjectRecordingEvent already runs it inside a
        // posted event after updating the own user.
        if (sink_)
            sink_->HandleRecordPermission(mayRecord);
    }

    void TellConversion(bool success, int result, const std::wstring& path)
    {
        PostEvent([this, success, result, path] {
            if (sink_)
                sink_->HandleConversionDone(success, result, path.empty() ? nullptr : path.c_str());
        });
    }

    void AskLayout(std::shared_ptr<LayoutHelper> helper)
    {
        // The lambda holds the shared pointer, so the helper lives at least until the sink has
        // been called with its raw pointer.
        PostEvent([this, helper] {
            if (sink_)
                sink_->HandleRecordingLayout(helper.get());
        });
    }

    void Close()
    {
        // Queued events still run after this, but find no sink and do nothing.
        sink_ = nullptr;
        localOn_ = cloudOn_ = false;
    }

private:
    // The host may always record locally; others only while their mayRecordLocally flag is set.
    static bool MayRecordLocally(const SimUser& user) { return user.host || user.mayRecordLocally; }

    // The host of a signed-in account that records in the cloud.
    static SDKResult MayRecordInTheCloud(const SimUser& user)
    {
        if (!user.self || !user.host)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"only the host records in the cloud");
        if (!RecordingSettingValues().cloudRecording || !SignedInAccount())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"the account records nothing in the cloud");
        return SDKERR_SUCCESS;
    }

    SDKResult SetLocalPermission(const wchar_t* call, unsigned int userId, bool allowed)
    {
        SimUser* own = nullptr;
        if (SDKResult refused = CheckHost(call, own))
            return refused;
        SimUser* user = nullptr;
        // The target must be another participant; a host target is then refused, since its
        // permission never depends on the flag.
        if (SDKResult refused = CheckOtherParticipant(*ActiveMeeting(), userId, user))
            return refused;
        if (user->host)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the host records anyway");
        // Grant and revoke both succeed when the flag already has that value.
        user->mayRecordLocally = allowed;
        return SDKERR_SUCCESS;
    }

    // The recording becomes an MP4 file in the folder: in progress, then done
    // (result 0) or failed with the result the test set.
    void Convert(SDKResult result)
    {
        Meeting* meeting = ActiveMeeting();
        const std::wstring path =
            localFolder_ + L"\\Recording " + std::to_wstring(meeting ? meeting->number : 0) + L".mp4";
        // Progress 50 is posted first in both cases; only a success adds progress 100 and a done
        // event with the path, while a failure reports its result with a null path.
        PostEvent([this] {
            if (sink_)
                sink_->HandleConversionProgress(50);
        });
        if (result == SDKERR_SUCCESS) {
            PostEvent([this] {
                if (sink_)
                    sink_->HandleConversionProgress(100);
            });
            TellConversion(true, 0, path);
        } else {
            TellConversion(false, static_cast<int>(result), L"");
        }
    }

    IMeetingRecordingCtrlEvent* sink_ = nullptr;
    bool localOn_ = false;
    bool cloudOn_ = false;
    std::wstring localFolder_;
};

RecordingController& TheRecording()
{
    // Allocated once on first use and not deleted in this file, so the events that capture this
    // controller still point to it after Close.
    static RecordingController* recording = new RecordingController;
    return *recording;
}

// "videoSources": a list of user ids, or null for a missing list.
void ReadIds(const nlohmann::json& event, const char* name, IdList& list, bool& present)
{
    auto it = event.find(name);
    // A missing key leaves present true with an empty list; only an explicit null makes it false,
    // which the helper reports as a missing list.
    present = it == event.end() || !it->is_null();
    if (it == event.end() || it->is_null())
        return;
    Require(it->is_array());
    for (const auto& id : *it) {
        // Each id must be an unsigned number that fits in unsigned int: 4294967295 passes,
        // 4294967296 fails Require.
        Require(id.is_number_unsigned() && id.get<std::uint64_t>() <= UINT_MAX);
        list.ids.push_back(static_cast<unsigned int>(id.get<std::uint64_t>()));
    }
}

}  // namespace

IMeetingRecordingController& RecordingControllerObject()
{
    return TheRecording();
}

void CloseRecordingController()
{
    // Clears the sink and both recording flags; the stored folder and participants' permissions
    // stay as they are.
    TheRecording().Close();
}

// {"event":"recordPermission","granted":true}: the host lets the own user
// record locally (false: no more). {"event":"recordingStatus","which":"local"
// or "cloud","status":N}: a status event of either recording, any number.
// {"event":"conversionDone","success":false,"result":3,"path":"..."}.
// {"event":"recordingLayout","layouts":6,"videoSources":[...],
// "mainVideoCandidates":[...],"share":false,"active":true}: the SDK asks which
// layout the local recording takes (null lists are missing lists).
bool InjectRecordingEvent(const std::string& name, const nlohmann::json& event)
{
    RecordingController& recording = TheRecording();
    // Returns true for each of the four known event names, except a recordingStatus with a bad
    // status or "which"; any other name gives false.
    if (name == "recordPermission") {
        const bool granted = FlagOf(event, "granted", true);
        PostEvent([&recording, granted] {
            Meeting* meeting = ActiveMeeting();
            // The own user is looked up as id 0 when the event runs; without a meeting or that
            // user the event is dropped and the sink hears nothing.
            SimUser* own = meeting ? meeting->Find(0) : nullptr;
            if (!own)
                return;
            own->mayRecordLocally = granted;
            recording.TellPermissionNow(granted);
        });
        return true;
    }
    if (name == "recordingStatus") {
        const std::string which = WordOf(event, "which", "local");
        // Any int is accepted and cast to the status type unchecked, so the sink can receive
        // values outside the named statuses.
        const std::optional<long long> status = NumberOf(event, "status", INT_MIN, INT_MAX);
        if (!status || (which != "local" && which != "cloud"))
            return false;
        const auto value = static_cast<RecordingStatus>(*status);
        if (which == "local")
            recording.TellLocal(value);
        else
            recording.TellCloud(value);
        return true;
    }
    if (name == "conversionDone") {
        // Missing fields default to success, result 0 and the path from TextOf; an empty path
        // reaches the sink as null.
        recording.TellConversion(FlagOf(event, "success", true), IntOf(event, "result", 0), TextOf(event, "path"));
        return true;
    }
    if (name == "recordingLayout") {
        auto helper = std::make_shared<LayoutHelper>();
        // A missing or out-of-range "layouts" gives 0 here, so SelectLayout then refuses every
        // layout.
        helper->layouts = static_cast<unsigned int>(NumberOf(event, "layouts", 0, UINT_MAX).value_or(0));
        ReadIds(event, "videoSources", helper->videoSources, helper->hasVideoSources);
        ReadIds(event, "mainVideoCandidates", helper->mainCandidates, helper->hasMainCandidates);
        helper->share = FlagOf(event, "share", false);
        helper->active = FlagOf(event, "active", false);
        recording.AskLayout(helper);
        return true;
    }
    return false;
}

}  // namespace ZOVIDER::sim
