/*
 * Declares the settings side of the SDK. ISettingService hands out one context per area (general,
 * audio, video, share, virtual background, recording) plus the settings-dialog UI object, and any
 * of them may be null. Most contexts pair an Enable setter that answers an SDKResult with an Is
 * getter that reads the state back. The audio and video contexts give lists of IDeviceInfo whose
 * ids feed the Select, test and preview calls. The test helpers and contexts report through event
 * sinks the host registers; those events arrive later on the InitSDK thread. The 32-bit asserts at
 * the end pin the two dialog records.
 */
#pragma once

// The setting service: the SDK's settings dialog and the setting contexts.

#include "sdk_types.h"

namespace ZOVIDER {

// Parameters of ISettingService::ShowSettingsDialog.
struct SettingDialogParam {
    HWND ownerWindow;  // null: no owner
    // top and left place the dialog only when center is false. Note that top comes before left,
    // unlike the order in RECT.
    int top;
    int left;
    HWND dialogWindow;  // null
    // show and center fill two bytes at offset 16, followed by two padding bytes, so tabPage sits
    // at 20.
    bool show;
    bool center;  // true: centred, top and left ignored
    int tabPage;  // 0: the first page
};

// Pages of the settings dialog to leave out (passed by value).
struct SettingsDialogOptions {
    // Each flag is one byte, so the whole record fits one 4-byte word. Adding a field breaks the
    // size assert below.
    bool hideGeneralPage;
    bool hideAudioPage;
    bool hideVideoPage;
    bool hideRecordingPage;
};

// Reached through ISettingService::GetSettingsUI, which may answer null.
class ISettingsUI {
public:
    // Takes the record by value, so the host's own copy may be reused or discarded as soon as the
    // call returns.
    virtual SDKResult SetSettingsDialogOptions(SettingsDialogOptions options) = 0;
    // true: the settings dialog opens from the meeting window too.
    virtual SDKResult SetSettingsUIFlag(bool on) = 0;

protected:
    virtual ~ISettingsUI() {}
};

// A camera, microphone or speaker; valid while its list is.
class IDeviceInfo {
public:
    // This id is what SelectMic, SelectSpeaker, StartMicTest, StartSpeakerTest and StartPreview
    // take. Copy it if it must outlive the list, since the device object lives only as long as its
    // list.
    virtual const wchar_t* GetDeviceId() = 0;
    virtual const wchar_t* GetDeviceName() = 0;
    // Lets the host find the current device by scanning the list instead of tracking its own
    // choice.
    virtual bool IsSelectedDevice() = 0;

protected:
    virtual ~IDeviceInfo() {}
};

// Every setter here has a getter that reads the same flag back. The getters answer a plain bool
// and have no way to report an error.
class IGeneralSettingContext {
public:
    virtual SDKResult EnableDualScreenMode(bool on) = 0;
    virtual bool IsDualScreenModeOn() = 0;
    virtual SDKResult EnableAeroModeInSharing(bool on) = 0;
    virtual bool IsAeroModeInSharingOn() = 0;
    virtual SDKResult EnableAutoFullScreenOnJoin(bool on) = 0;
    virtual bool IsAutoFullScreenOnJoinOn() = 0;
    virtual SDKResult EnableSplitScreenMode(bool on) = 0;
    virtual bool IsSplitScreenModeOn() = 0;
    virtual SDKResult EnableReminderOnLeave(bool on) = 0;
    virtual bool IsReminderOnLeaveOn() = 0;
    virtual SDKResult EnableShowMeetingElapsedTime(bool on) = 0;
    virtual bool IsShowMeetingElapsedTimeOn() = 0;

protected:
    virtual ~IGeneralSettingContext() {}
};

// ---- audio ---------------------------------------------------------------

class ITestAudioDeviceHelperEvent {
public:
    virtual ~ITestAudioDeviceHelperEvent() {}
    virtual void OnAudioLevels(unsigned int micLevel, unsigned int speakerLevel) = 0;
    // The helper has only microphone and speaker tests, so false refers to the speaker side.
    virtual void OnNoAudioDevice(bool isMicrophone) = 0;
    // status 0: test stopped, 1: recording done, 2: recording ready to play.
    virtual void OnAudioTestStatus(int status, bool& handled) = 0;
    virtual void OnAudioVolumeChanged() = 0;
};

// Obtained from IAudioSettingContext::GetTestAudioDeviceHelper. Register the sink before starting
// a test: its events come later on the InitSDK thread, never from inside the Start call.
class ITestAudioDeviceHelper {
public:
    virtual SDKResult SetEventSink(ITestAudioDeviceHelperEvent* sink) = 0;
    // deviceId is the GetDeviceId text of an entry in GetMicList.
    virtual SDKResult StartMicTest(const wchar_t* deviceId) = 0;
    virtual SDKResult StopMicTest() = 0;
    // Plays what the microphone test recorded, so it belongs after StartMicTest. OnAudioTestStatus
    // with status 2 says a recording is ready.
    virtual SDKResult PlayMicRecording() = 0;
    virtual SDKResult StartSpeakerTest(const wchar_t* deviceId) = 0;
    virtual SDKResult StopSpeakerTest() = 0;

protected:
    virtual ~ITestAudioDeviceHelper() {}
};

class IAudioSettingContextEvent {
public:
    virtual ~IAudioSettingContextEvent() {}
    // The list is an event argument and lives during the event only. Copy any ids or names before
    // returning.
    virtual void OnMicListChanged(IList<IDeviceInfo*>* mics) = 0;
    virtual void OnSpeakerListChanged(IList<IDeviceInfo*>* speakers) = 0;
    // Both texts are valid only during the event.
    virtual void OnDefaultMicChanged(const wchar_t* deviceId, const wchar_t* deviceName) = 0;
    virtual void OnDefaultSpeakerChanged(const wchar_t* deviceId, const wchar_t* deviceName) = 0;
};

// The Select calls take the id and name of an entry from GetMicList or GetSpeakerList.
class IAudioSettingContext {
public:
    virtual IList<IDeviceInfo*>* GetMicList() = 0;
    // The SDK copies both texts before returning, so temporary buffers may be passed.
    virtual SDKResult SelectMic(const wchar_t* deviceId, const wchar_t* deviceName) = 0;
    virtual IList<IDeviceInfo*>* GetSpeakerList() = 0;
    virtual SDKResult SelectSpeaker(const wchar_t* deviceId, const wchar_t* deviceName) = 0;
    // Join the computer audio on joining a meeting.
    virtual SDKResult EnableAutoJoinAudio(bool on) = 0;
    virtual bool IsAutoJoinAudioOn() = 0;
    virtual SDKResult EnableAutoAdjustMic(bool on) = 0;
    virtual bool IsAutoAdjustMicOn() = 0;
    virtual SDKResult EnableStereoAudio(bool on) = 0;
    virtual bool IsStereoAudioOn() = 0;
    // Raw microphone input: sound enhancement off.
    virtual SDKResult EnableMicOriginalInput(bool on) = 0;
    virtual bool IsMicOriginalInputOn() = 0;
    virtual SDKResult EnableHoldSpaceKeyToSpeak(bool on) = 0;
    virtual bool IsHoldSpaceKeyToSpeakOn() = 0;
    virtual SDKResult EnableAlwaysMuteMicOnVoipJoin(bool on) = 0;
    virtual bool IsAlwaysMuteMicOnVoipJoinOn() = 0;
    virtual SDKResult EnablePromptOnOtherAudioJoin(bool on) = 0;
    virtual bool IsPromptOnOtherAudioJoinOn() = 0;
    virtual ITestAudioDeviceHelper* GetTestAudioDeviceHelper() = 0;
    // GetMicVolume writes into the caller's float and answers an SDKResult. Check that result
    // before trusting the value.
    virtual SDKResult SetMicVolume(const float& volume) = 0;
    virtual SDKResult GetMicVolume(float& volume) = 0;
    virtual SDKResult SetSpeakerVolume(const float& volume) = 0;
    virtual SDKResult GetSpeakerVolume(float& volume) = 0;
    // Receives the list and default-device changes declared in IAudioSettingContextEvent.
    virtual SDKResult SetEventSink(IAudioSettingContextEvent* sink) = 0;
    virtual SDKResult EnableEchoCancellation(bool on) = 0;
    virtual bool IsEchoCancellationOn() = 0;
    virtual SDKResult EnableHighFidelityMusicMode(bool on) = 0;
    virtual bool IsHighFidelityMusicModeOn() = 0;

protected:
    virtual ~IAudioSettingContext() {}
};

// ---- video ---------------------------------------------------------------

class ITestVideoDeviceHelperEvent {
public:
    virtual ~ITestVideoDeviceHelperEvent() {}
    virtual void OnNoVideoDevice() = 0;
    virtual void OnVideoDeviceChanged() = 0;
    virtual void OnNoPreviewWindow() = 0;
};

// Obtained from IVideoSettingContext::GetTestVideoDeviceHelper. The preview draws into the window
// given to SetPreviewWindow.
class ITestVideoDeviceHelper {
public:
    virtual SDKResult SetEventSink(ITestVideoDeviceHelperEvent* sink) = 0;
    // rect: client coordinates of window.
    virtual SDKResult SetPreviewWindow(HWND window, const RECT& rect) = 0;
    // deviceId null: the SDK's choice.
    virtual SDKResult StartPreview(const wchar_t* deviceId) = 0;
    virtual SDKResult StopPreview() = 0;
    // 1: a quarter turn to the left.
    virtual SDKResult RotatePreview(int rotation) = 0;

protected:
    virtual ~ITestVideoDeviceHelper() {}
};

class IVideoSettingContextEvent {
public:
    virtual ~IVideoSettingContextEvent() {}
    virtual void OnCameraListChanged(IList<IDeviceInfo*>* cameras) = 0;
    // Only the id is passed, unlike the audio default-device events, which also pass a name. The
    // name can be looked up in GetCameraList.
    virtual void OnDefaultCameraChanged(const wchar_t* deviceId) = 0;
};

class IVideoSettingContext {
public:
    virtual IList<IDeviceInfo*>* GetCameraList() = 0;
    virtual SDKResult EnableMirrorEffect(bool on) = 0;
    virtual bool IsMirrorEffectOn() = 0;
    virtual SDKResult EnableFaceBeauty(bool on) = 0;
    virtual bool IsFaceBeautyOn() = 0;
    virtual SDKResult EnableHDVideo(bool on) = 0;
    virtual bool IsHDVideoOn() = 0;
    virtual SDKResult EnableTemporalDenoise(bool on) = 0;
    virtual bool IsTemporalDenoiseOn() = 0;
    virtual SDKResult EnableAlwaysShowNameOnVideo(bool on) = 0;
    virtual bool IsAlwaysShowNameOnVideoOn() = 0;
    virtual SDKResult EnableVideoOffOnJoin(bool on) = 0;
    virtual bool IsVideoOffOnJoinOn() = 0;
    // true: 16:9 capture; false: the camera's own size.
    virtual SDKResult EnableWideScreenCapture(bool on) = 0;
    virtual bool IsWideScreenCaptureOn() = 0;
    virtual SDKResult EnableSpotlightSelf(bool on) = 0;
    virtual bool IsSpotlightSelfOn() = 0;
    // kind 1: video encoding.
    virtual SDKResult EnableHardwareAcceleration(bool on, int kind) = 0;
    // Pass the same kind that was given to EnableHardwareAcceleration; each kind is a separate
    // setting.
    virtual bool IsHardwareAccelerationOn(int kind) = 0;
    virtual SDKResult Enable49VideosPerScreen(bool on) = 0;
    virtual bool Is49VideosPerScreenOn() = 0;
    virtual SDKResult EnableHideNoVideoUsers(bool on) = 0;
    virtual bool IsHideNoVideoUsersOn() = 0;
    virtual ITestVideoDeviceHelper* GetTestVideoDeviceHelper() = 0;
    virtual SDKResult SetEventSink(IVideoSettingContextEvent* sink) = 0;

protected:
    virtual ~IVideoSettingContext() {}
};

// ---- share ---------------------------------------------------------------

enum ShareWindowSize : int {
    // The values start at 1, so 0 is not a window size.
    SHARE_WINDOW_FULL_SCREEN = 1,
    SHARE_WINDOW_MAXIMIZED = 2,
    SHARE_WINDOW_CURRENT_SIZE = 3,
};

class IShareSettingContext {
public:
    // Takes an int rather than the enum, so any integer compiles. Pass a ShareWindowSize value
    // such as SHARE_WINDOW_MAXIMIZED (2).
    virtual SDKResult SetViewShareWindowSize(int size) = 0;  // ShareWindowSize
    virtual int GetViewShareWindowSize() = 0;
    virtual SDKResult EnableTcpConnectionWhenSharing(bool on) = 0;
    virtual bool IsTcpConnectionWhenSharingOn() = 0;
    virtual bool IsHardwareScreenShareOffered() = 0;
    virtual SDKResult EnableHardwareScreenShare(bool on) = 0;
    // Unlike most getters, this one answers an SDKResult and writes the state through its
    // reference. IsHardwareScreenShareOffered tells whether the option exists at all.
    virtual SDKResult IsHardwareScreenShareOn(bool& on) = 0;
    virtual SDKResult EnableRemoteControlAllApps(bool on) = 0;
    virtual bool IsRemoteControlAllAppsOn() = 0;
    virtual SDKResult EnableGreenBorder(bool on) = 0;
    virtual bool IsGreenBorderOn() = 0;
    virtual bool IsFrameRateLimitOn() = 0;
    virtual SDKResult EnableFrameRateLimit(bool on) = 0;
    // 1 to 7.
    virtual int GetFrameRateLimit() = 0;
    // Pairs with GetFrameRateLimit, whose values run from 1 to 7. EnableFrameRateLimit switches
    // the limit on or off separately from its value.
    virtual SDKResult SetFrameRateLimit(int value) = 0;
    virtual SDKResult EnableAnnotationHardwareAcceleration(bool on) = 0;
    virtual bool IsAnnotationHardwareAccelerationOn() = 0;
    // 0 to 4.
    virtual SDKResult SetScreenCaptureMode(int mode) = 0;
    // Writes the mode through its reference. Read mode only when the SDKResult is 0.
    virtual SDKResult GetScreenCaptureMode(int& mode) = 0;

protected:
    virtual ~IShareSettingContext() {}
};

// ---- virtual background --------------------------------------------------

class IVirtualBGItem {
public:
    virtual const wchar_t* GetFilePath() = 0;
    virtual const wchar_t* GetName() = 0;

protected:
    virtual ~IVirtualBGItem() {}
};

// The Remove and Use calls take an item from GetBGImageList or GetBGVideoList: image items go with
// the image calls, video items with the video calls.
class IVirtualBGSettingContext {
public:
    virtual bool IsVirtualBGSupported() = 0;
    virtual bool IsGreenScreenUsed() = 0;
    virtual SDKResult SetGreenScreenUsed(bool used) = 0;
    // The SDK copies filePath before returning.
    virtual SDKResult AddBGImage(const wchar_t* filePath) = 0;
    virtual SDKResult RemoveBGImage(IVirtualBGItem* item) = 0;
    // The list and its items belong to the SDK, so never delete them.
    virtual IList<IVirtualBGItem*>* GetBGImageList() = 0;
    virtual SDKResult UseBGImage(IVirtualBGItem* item) = 0;
    // Picks the key colour from the video.
    virtual SDKResult BeginPickKeyColor() = 0;
    virtual SDKResult AddBGVideo(const wchar_t* filePath) = 0;
    virtual SDKResult RemoveBGVideo(IVirtualBGItem* item) = 0;
    virtual IList<IVirtualBGItem*>* GetBGVideoList() = 0;
    virtual SDKResult UseBGVideo(IVirtualBGItem* item) = 0;

protected:
    virtual ~IVirtualBGSettingContext() {}
};

// ---- recording -----------------------------------------------------------

class IRecordingSettingContext {
public:
    // The SDK copies the folder text before returning.
    virtual SDKResult SetRecordingFolder(const wchar_t* folder) = 0;
    // Null when none is set.
    virtual const wchar_t* GetRecordingFolder() = 0;
    // 0 when the account has cloud recording.
    virtual SDKResult QueryCloudRecordingAccess() = 0;
    virtual const wchar_t* GetCloudRecordingManageUrl() = 0;
    // Writes through can and answers an SDKResult. Consult it before asking for
    // GetCloudRecordingManageUrl.
    virtual SDKResult CanGetCloudRecordingManageUrl(bool& can) = 0;
    virtual SDKResult EnableSelectFileLocationAfterMeeting(bool on) = 0;
    virtual bool IsSelectFileLocationAfterMeetingOn() = 0;
    virtual SDKResult EnableMultiAudioStreamRecording(bool on) = 0;
    virtual bool IsMultiAudioStreamRecordingOn() = 0;
    virtual SDKResult EnableTimestampWatermark(bool on) = 0;
    virtual bool IsTimestampWatermarkOn() = 0;
    virtual SDKResult EnableOptimizeForVideoEditor(bool on) = 0;
    virtual bool IsOptimizeForVideoEditorOn() = 0;
    virtual SDKResult EnableVideoThumbnailWhenSharing(bool on) = 0;
    virtual bool IsVideoThumbnailWhenSharingOn() = 0;
    virtual SDKResult EnablePlaceVideoNextToShare(bool on) = 0;
    virtual bool IsPlaceVideoNextToShareOn() = 0;

protected:
    virtual ~IRecordingSettingContext() {}
};

// Check each context for null before using it. The objects belong to the SDK, and their protected
// destructors prevent the host from deleting them.
class ISettingService {
public:
    // Each context is null when the SDK offers none.
    virtual IGeneralSettingContext* GetGeneralSettings() = 0;
    virtual IAudioSettingContext* GetAudioSettings() = 0;
    virtual IVideoSettingContext* GetVideoSettings() = 0;
    virtual IShareSettingContext* GetShareSettings() = 0;
    virtual IVirtualBGSettingContext* GetVirtualBGSettings() = 0;
    virtual IRecordingSettingContext* GetRecordingSettings() = 0;
    virtual ISettingsUI* GetSettingsUI() = 0;
    // Zero-initialise the record before filling it. A zeroed record gives no owner, tabPage 0 and
    // center false, so top and left then place the dialog.
    virtual SDKResult ShowSettingsDialog(const SettingDialogParam& param) = 0;

protected:
    virtual ~ISettingService() {}
};

#if ZOVIDER_LAYOUT_32
// With 4-byte HWND and int fields the offsets are 0 owner, 4 top, 8 left, 12 dialog, 16 show, 17
// center and 20 tabPage, for 24 bytes in all.
static_assert(sizeof(SettingDialogParam) == 24);
static_assert(offsetof(SettingDialogParam, show) == 16);
static_assert(offsetof(SettingDialogParam, tabPage) == 20);
static_assert(sizeof(SettingsDialogOptions) == 4, "four one-byte flags");
#endif

}  // namespace ZOVIDER
