// The recording setting context: where local recordings go, the page of the
// account's cloud recordings, and six options of recording.

#include "SettingContexts.h"
#include "Services.h"

namespace ZOVIDER::sim {

namespace {

bool IsExistingFolder(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

class RecordingContext final : public IRecordingSettingContext {
public:
    SDKResult SetRecordingFolder(const wchar_t* folder) override
    {
        LogCall(L"SetRecordingFolder", {Str(L"folder", folder)});
        if (SDKResult refused = CheckSettingCall(L"SetRecordingFolder"))
            return refused;
        if (!folder || !*folder)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no recording folder");
        // The folder has to exist when the call is made; only then is the text stored in
        // values.folder.
        if (!IsExistingFolder(folder))
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                          L"the folder \"" + std::wstring(folder) + L"\" does not exist");
        values.folder = folder;
        return SDKERR_SUCCESS;
    }
    // No CheckSettingCall here, so the getter answers even when setters would be refused; an empty
    // stored folder comes back as nullptr, and the pointer lasts until values.folder changes or
    // the values are reset.
    const wchar_t* GetRecordingFolder() override
    {
        LogCall(L"GetRecordingFolder");
        return values.folder.empty() ? nullptr : values.folder.c_str();
    }
    // The checks run in a fixed order: a refused setting call first, then a missing signed-in
    // account (SDKERR_NOT_LOGGED_IN), then no cloud recording (SDKERR_NO_PERMISSION), so signing
    // out takes precedence over the account's cloud flag.
    SDKResult QueryCloudRecordingAccess() override
    {
        LogCall(L"QueryCloudRecordingAccess");
        if (SDKResult refused = CheckSettingCall(L"QueryCloudRecordingAccess"))
            return refused;
        if (!SignedInAccount())
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_LOGGED_IN, L"cloud recordings need a signed-in account");
        if (!values.cloudRecording)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NO_PERMISSION, L"the account has no cloud recording");
        return SDKERR_SUCCESS;
    }
    const wchar_t* GetCloudRecordingManageUrl() override
    {
        LogCall(L"GetCloudRecordingManageUrl");
        // Uses the same test as CanGetCloudRecordingManageUrl, so the two calls agree on when a
        // page exists.
        if (!CloudPageAvailable())
            return nullptr;
        // Any cloudRecordingUrl in the scenario wins, even an empty one, which then gives nullptr
        // below; otherwise the page is the configured webDomain followed by "/recording". The text
        // is kept in url_ so the returned pointer stays valid after the call.
        url_ = values.hasCloudRecordingUrl ? values.cloudRecordingUrl : Init().webDomain + L"/recording";
        return url_.empty() ? nullptr : url_.c_str();
    }
    SDKResult CanGetCloudRecordingManageUrl(bool& can) override
    {
        LogCall(L"CanGetCloudRecordingManageUrl");
        // Set before any check, so a refused call still leaves the caller's flag false.
        can = false;
        if (SDKResult refused = CheckSettingCall(L"CanGetCloudRecordingManageUrl"))
            return refused;
        can = CloudPageAvailable();
        return SDKERR_SUCCESS;
    }
    SDKResult EnableSelectFileLocationAfterMeeting(bool on) override
    {
        return StoreFlag(L"EnableSelectFileLocationAfterMeeting", values.selectFileLocationAfterMeeting, on);
    }
    bool IsSelectFileLocationAfterMeetingOn() override
    {
        return ReadStored(L"IsSelectFileLocationAfterMeetingOn", values.selectFileLocationAfterMeeting);
    }
    SDKResult EnableMultiAudioStreamRecording(bool on) override
    {
        return StoreFlag(L"EnableMultiAudioStreamRecording", values.multiAudioStreamRecording, on);
    }
    bool IsMultiAudioStreamRecordingOn() override
    {
        return ReadStored(L"IsMultiAudioStreamRecordingOn", values.multiAudioStreamRecording);
    }
    SDKResult EnableTimestampWatermark(bool on) override
    {
        return StoreFlag(L"EnableTimestampWatermark", values.timestampWatermark, on);
    }
    bool IsTimestampWatermarkOn() override { return ReadStored(L"IsTimestampWatermarkOn", values.timestampWatermark); }
    SDKResult EnableOptimizeForVideoEditor(bool on) override
    {
        return StoreFlag(L"EnableOptimizeForVideoEditor", values.optimizeForVideoEditor, on);
    }
    bool IsOptimizeForVideoEditorOn() override
    {
        return ReadStored(L"IsOptimizeForVideoEditorOn", values.optimizeForVideoEditor);
    }
    SDKResult EnableVideoThumbnailWhenSharing(bool on) override
    {
        return StoreFlag(L"EnableVideoThumbnailWhenSharing", values.videoThumbnailWhenSharing, on);
    }
    bool IsVideoThumbnailWhenSharingOn() override
    {
        return ReadStored(L"IsVideoThumbnailWhenSharingOn", values.videoThumbnailWhenSharing);
    }
    // The video goes next to the share only in recordings that show its thumbnail.
    SDKResult EnablePlaceVideoNextToShare(bool on) override
    {
        // Turning the option on needs videoThumbnailWhenSharing, while turning it off is always
        // stored; only the on path returns SDKERR_WRONG_USAGE.
        LogCall(L"EnablePlaceVideoNextToShare", {Flag(L"value", on)});
        if (SDKResult refused = CheckSettingCall(L"EnablePlaceVideoNextToShare"))
            return refused;
        if (on && !values.videoThumbnailWhenSharing)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"the video thumbnail while sharing is off");
        values.placeVideoNextToShare = on;
        return SDKERR_SUCCESS;
    }
    bool IsPlaceVideoNextToShareOn() override
    {
        return ReadStored(L"IsPlaceVideoNextToShareOn", values.placeVideoNextToShare);
    }

    // Public so that RecordingSettingValues and ResetRecordingSettings can read and replace every
    // stored option at once.
    ScenarioRecordingSettings values;

private:
    // True only with cloud recording in the scenario and a signed-in account, both at the moment
    // of the call.
    bool CloudPageAvailable() const { return values.cloudRecording && SignedInAccount() != nullptr; }

    // Backing store for the pointer handed out by GetCloudRecordingManageUrl; rewritten on each
    // call.
    std::wstring url_;
};

// The context is created on first use and never deleted, so references handed out by the functions
// below stay valid for the rest of the process.
RecordingContext& TheRecording()
{
    static RecordingContext* context = new RecordingContext;
    return *context;
}

}  // namespace

IRecordingSettingContext& RecordingSettings()
{
    return TheRecording();
}

const ScenarioRecordingSettings& RecordingSettingValues()
{
    return TheRecording().values;
}

// Replaces every recording option in one assignment; url_ is not touched but is rebuilt on the
// next GetCloudRecordingManageUrl call.
void ResetRecordingSettings(const ScenarioRecordingSettings& values)
{
    TheRecording().values = values;
}

}  // namespace ZOVIDER::sim
