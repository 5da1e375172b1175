// The setting service: the settings dialog (a simple window of the SDK), the
// settings-UI options, the recording context's folder and the audio
// context's auto-join flag.

#include "Services.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

const wchar_t kDialogClass[] = L"TalveroSimSettingsDialog";
const int kCloseId = 1;

SDKResult NotSimulated(const wchar_t* name)
{
    LogCall(name);
    return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_IMPLEMENTED, std::wstring(name) + L" is not simulated");
}

bool NotSimulatedFlag(const wchar_t* name)
{
    LogCall(name);
    return false;
}

class SettingsUI final : public ISettingsUI {
public:
    SDKResult SetSettingsDialogOptions(SettingsDialogOptions options) override
    {
        LogCall(L"SetSettingsDialogOptions",
                {Flag(L"hideGeneralPage", options.hideGeneralPage), Flag(L"hideAudioPage", options.hideAudioPage),
                 Flag(L"hideVideoPage", options.hideVideoPage), Flag(L"hideRecordingPage", options.hideRecordingPage)});
        return Initialised() ? SDKERR_SUCCESS : SDKERR_UNINITIALIZED;
    }

    SDKResult SetSettingsUIFlag(bool on) override
    {
        LogCall(L"SetSettingsUIFlag", {Flag(L"value", on)});
        return Initialised() ? SDKERR_SUCCESS : SDKERR_UNINITIALIZED;
    }
};

class RecordingContext final : public IRecordingSettingContext {
public:
    SDKResult SetRecordingFolder(const wchar_t* folder) override
    {
        LogCall(L"SetRecordingFolder", {Str(L"folder", folder)});
        if (!folder || !*folder)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"no recording folder");
        folder_ = folder;
        return SDKERR_SUCCESS;
    }
    const wchar_t* GetRecordingFolder() override { return folder_.empty() ? nullptr : folder_.c_str(); }
    SDKResult QueryCloudRecordingAccess() override { return NotSimulated(L"QueryCloudRecordingAccess"); }
    const wchar_t* GetCloudRecordingManageUrl() override { return nullptr; }
    SDKResult CanGetCloudRecordingManageUrl(bool& can) override
    {
        can = false;
        return NotSimulated(L"CanGetCloudRecordingManageUrl");
    }
    SDKResult EnableSelectFileLocationAfterMeeting(bool) override { return NotSimulated(L"EnableSelectFileLocationAfterMeeting"); }
    bool IsSelectFileLocationAfterMeetingOn() override { return NotSimulatedFlag(L"IsSelectFileLocationAfterMeetingOn"); }
    SDKResult EnableMultiAudioStreamRecording(bool) override { return NotSimulated(L"EnableMultiAudioStreamRecording"); }
    bool IsMultiAudioStreamRecordingOn() override { return NotSimulatedFlag(L"IsMultiAudioStreamRecordingOn"); }
    SDKResult EnableTimestampWatermark(bool) override { return NotSimulated(L"EnableTimestampWatermark"); }
    bool IsTimestampWatermarkOn() override { return NotSimulatedFlag(L"IsTimestampWatermarkOn"); }
    SDKResult EnableOptimizeForVideoEditor(bool) override { return NotSimulated(L"EnableOptimizeForVideoEditor"); }
    bool IsOptimizeForVideoEditorOn() override { return NotSimulatedFlag(L"IsOptimizeForVideoEditorOn"); }
    SDKResult EnableVideoThumbnailWhenSharing(bool) override { return NotSimulated(L"EnableVideoThumbnailWhenSharing"); }
    bool IsVideoThumbnailWhenSharingOn() override { return NotSimulatedFlag(L"IsVideoThumbnailWhenSharingOn"); }
    SDKResult EnablePlaceVideoNextToShare(bool) override { return NotSimulated(L"EnablePlaceVideoNextToShare"); }
    bool IsPlaceVideoNextToShareOn() override { return NotSimulatedFlag(L"IsPlaceVideoNextToShareOn"); }

    void Reset() { folder_.clear(); }

private:
    std::wstring folder_;
};

class AudioContext final : public IAudioSettingContext {
public:
    IList<IDeviceInfo*>* GetMicList() override { return nullptr; }
    SDKResult SelectMic(const wchar_t*, const wchar_t*) override { return NotSimulated(L"SelectMic"); }
    IList<IDeviceInfo*>* GetSpeakerList() override { return nullptr; }
    SDKResult SelectSpeaker(const wchar_t*, const wchar_t*) override { return NotSimulated(L"SelectSpeaker"); }
    SDKResult EnableAutoJoinAudio(bool on) override
    {
        LogCall(L"EnableAutoJoinAudio", {Flag(L"value", on)});
        autoJoin_ = on;
        return SDKERR_SUCCESS;
    }
    bool IsAutoJoinAudioOn() override { return autoJoin_; }
    SDKResult EnableAutoAdjustMic(bool) override { return NotSimulated(L"EnableAutoAdjustMic"); }
    bool IsAutoAdjustMicOn() override { return NotSimulatedFlag(L"IsAutoAdjustMicOn"); }
    SDKResult EnableStereoAudio(bool) override { return NotSimulated(L"EnableStereoAudio"); }
    bool IsStereoAudioOn() override { return NotSimulatedFlag(L"IsStereoAudioOn"); }
    SDKResult EnableMicOriginalInput(bool) override { return NotSimulated(L"EnableMicOriginalInput"); }
    bool IsMicOriginalInputOn() override { return NotSimulatedFlag(L"IsMicOriginalInputOn"); }
    SDKResult EnableHoldSpaceKeyToSpeak(bool) override { return NotSimulated(L"EnableHoldSpaceKeyToSpeak"); }
    bool IsHoldSpaceKeyToSpeakOn() override { return NotSimulatedFlag(L"IsHoldSpaceKeyToSpeakOn"); }
    SDKResult EnableAlwaysMuteMicOnVoipJoin(bool) override { return NotSimulated(L"EnableAlwaysMuteMicOnVoipJoin"); }
    bool IsAlwaysMuteMicOnVoipJoinOn() override { return NotSimulatedFlag(L"IsAlwaysMuteMicOnVoipJoinOn"); }
    SDKResult EnablePromptOnOtherAudioJoin(bool) override { return NotSimulated(L"EnablePromptOnOtherAudioJoin"); }
    bool IsPromptOnOtherAudioJoinOn() override { return NotSimulatedFlag(L"IsPromptOnOtherAudioJoinOn"); }
    ITestAudioDeviceHelper* GetTestAudioDeviceHelper() override { return nullptr; }
    SDKResult SetMicVolume(const float&) override { return NotSimulated(L"SetMicVolume"); }
    SDKResult GetMicVolume(float&) override { return NotSimulated(L"GetMicVolume"); }
    SDKResult SetSpeakerVolume(const float&) override { return NotSimulated(L"SetSpeakerVolume"); }
    SDKResult GetSpeakerVolume(float&) override { return NotSimulated(L"GetSpeakerVolume"); }
    SDKResult SetEventSink(IAudioSettingContextEvent* sink) override
    {
        LogCall(L"AudioSettings.SetEventSink", {Ptr(L"sink", sink)});
        return SDKERR_SUCCESS;
    }
    SDKResult EnableEchoCancellation(bool) override { return NotSimulated(L"EnableEchoCancellation"); }
    bool IsEchoCancellationOn() override { return NotSimulatedFlag(L"IsEchoCancellationOn"); }
    SDKResult EnableHighFidelityMusicMode(bool) override { return NotSimulated(L"EnableHighFidelityMusicMode"); }
    bool IsHighFidelityMusicModeOn() override { return NotSimulatedFlag(L"IsHighFidelityMusicModeOn"); }

    void Reset() { autoJoin_ = false; }

private:
    bool autoJoin_ = false;
};

// The SDK's settings dialog: a small window of its own.
class SettingsDialog {
public:
    void Show(const SettingDialogParam& param)
    {
        if (!window_) {
            WNDCLASSW windowClass = {};
            windowClass.lpfnWndProc = &SettingsDialog::WindowProc;
            windowClass.hInstance = ModuleInstance();
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            windowClass.lpszClassName = kDialogClass;
            RegisterClassW(&windowClass);  // a second registration fails harmlessly
            bool chinese = Init().language == SDK_LANGUAGE_CHINESE;
            const int width = 480, height = 320;
            int x = param.left, y = param.top;
            if (param.center) {
                x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
                y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
            }
            window_ = CreateWindowExW(0, kDialogClass, chinese ? L"设置" : L"Settings",
                                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, x, y, width, height, param.ownerWindow,
                                      nullptr, ModuleInstance(), nullptr);
            if (!window_)
                return;
            HWND text = CreateWindowExW(0, L"STATIC",
                                        chinese ? L"会议的音频、视频和录制设置。" : L"Audio, video and recording settings of meetings.",
                                        WS_CHILD | WS_VISIBLE, 24, 24, width - 48, 40, window_, nullptr, ModuleInstance(), nullptr);
            HWND close = CreateWindowExW(0, L"BUTTON", chinese ? L"关闭" : L"Close", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                                         width - 140, height - 90, 100, 30, window_,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseId)), ModuleInstance(), nullptr);
            HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
            SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            SendMessageW(close, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        if (param.show) {
            ShowWindow(window_, SW_SHOWNORMAL);
            SetForegroundWindow(window_);
        }
    }

    void Close()
    {
        if (window_) {
            HWND window = window_;
            window_ = nullptr;
            DestroyWindow(window);
        }
    }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND && LOWORD(wParam) == kCloseId) {
            ShowWindow(window, SW_HIDE);
            return 0;
        }
        if (message == WM_CLOSE) {
            ShowWindow(window, SW_HIDE);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
};

class SettingService final : public ISettingService {
public:
    IGeneralSettingContext* GetGeneralSettings() override { return NoObject<IGeneralSettingContext>(L"GetGeneralSettings"); }
    IAudioSettingContext* GetAudioSettings() override { return OfferObject(L"GetAudioSettings", open, audio_); }
    IVideoSettingContext* GetVideoSettings() override { return NoObject<IVideoSettingContext>(L"GetVideoSettings"); }
    IShareSettingContext* GetShareSettings() override { return NoObject<IShareSettingContext>(L"GetShareSettings"); }
    IVirtualBGSettingContext* GetVirtualBGSettings() override
    {
        return NoObject<IVirtualBGSettingContext>(L"GetVirtualBGSettings");
    }
    IRecordingSettingContext* GetRecordingSettings() override
    {
        return OfferObject(L"GetRecordingSettings", open, recording_);
    }
    ISettingsUI* GetSettingsUI() override { return OfferObject(L"GetSettingsUI", open, settingsUI_); }
    SDKResult ShowSettingsDialog(const SettingDialogParam& param) override
    {
        LogCall(L"ShowSettingsDialog", {Ptr(L"ownerWindow", param.ownerWindow), Num(L"top", param.top),
                                        Num(L"left", param.left), Ptr(L"dialogWindow", param.dialogWindow),
                                        Flag(L"show", param.show), Flag(L"center", param.center),
                                        Num(L"tabPage", param.tabPage)});
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_SYSTEM, L"setting service"))
            return refused;
        if (auto refused = RefusedByTest(L"ShowSettingsDialog", LAST_ERROR_SYSTEM))
            return *refused;
        dialog_.Show(param);
        return SDKERR_SUCCESS;
    }

    void ShutDown()
    {
        open = false;
        dialog_.Close();
        recording_.Reset();
        audio_.Reset();
    }

    bool open = false;

private:
    SettingsUI settingsUI_;
    RecordingContext recording_;
    AudioContext audio_;
    SettingsDialog dialog_;
};

SettingService& TheSetting()
{
    static SettingService* service = new SettingService;
    return *service;
}

}  // namespace

SDKResult CreateSetting(ISettingService** service)
{
    TheSetting().open = true;
    *service = &TheSetting();
    return SDKERR_SUCCESS;
}

SDKResult DestroySetting(ISettingService* service)
{
    if (service != &TheSetting())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not the setting service");
    TheSetting().open = false;
    return SDKERR_SUCCESS;
}

void ShutDownSetting()
{
    TheSetting().ShutDown();
}

}  // namespace ZOVIDER::sim
