// The setting service: whether it is offered, the settings dialog (a simple
// window of the SDK), the settings-UI options, and its contexts (each in a
// file of its own).

#include "Services.h"
#include "SettingContexts.h"
#include "Simulation.h"

namespace ZOVIDER::sim {

namespace {

// The window class name, registered by Show each time it builds a window; any registration after
// the first fails, and the existing class is used.
const wchar_t kDialogClass[] = L"TalveroSimSettingsDialog";
// Control id of the Close button; WindowProc matches it against the low word of WM_COMMAND.
const int kCloseId = 1;

// Both calls only log their arguments and succeed once the SDK is initialised; nothing is kept, so
// the options never change the dialog.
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

// The SDK's settings dialog: a small window of its own.
class SettingsDialog {
public:
    // Builds the window only when none exists, so a later call's position, owner or language
    // leaves an existing window as it is; only param.show acts on every call. If the window cannot
    // be made, it returns without showing anything.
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
            // The language is read once, when the window is built, and the title and texts keep it
            // for the window's life.
            bool chinese = Init().language == SDK_LANGUAGE_CHINESE;
            const int width = 480, height = 320;
            int x = param.left, y = param.top;
            // Centring ignores left and top: on a 1920x1080 screen, x = (1920-480)/2 = 720 and y =
            // (1080-320)/2 = 380.
            if (param.center) {
                x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
                y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
            }
            window_ = CreateWindowExW(0, kDialogClass, chinese ? L"设置" : L"Settings",
                                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, x, y, width, height, param.ownerWindow,
                                      nullptr, ModuleInstance(), nullptr);
            if (!window_)
                return;
            HWND text = CreateWindowExW(
                0, L"STATIC",
                chinese ? L"会议的音频、视频和录制设置。" : L"Audio, video and recording settings of meetings.",
                WS_CHILD | WS_VISIBLE, 24, 24, width - 48, 40, window_, nullptr, ModuleInstance(), nullptr);
            // Placed from the window size: at (340, 230) in a 480x320 window, 100 by 30.
            HWND close =
                CreateWindowExW(0, L"BUTTON", chinese ? L"关闭" : L"Close", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                                width - 140, height - 90, 100, 30, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseId)), ModuleInstance(), nullptr);
            // A stock font, so neither control owns it and nothing has to free it.
            HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
            SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            SendMessageW(close, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        // With show false, the window is only built, or stays as it was.
        if (param.show) {
            ShowWindow(window_, SW_SHOWNORMAL);
            SetForegroundWindow(window_);
        }
    }

    // window_ is cleared before DestroyWindow, so the member is already null while the window is
    // being destroyed, and the next Show builds a fresh window.
    void Close()
    {
        if (window_) {
            HWND window = window_;
            window_ = nullptr;
            DestroyWindow(window);
        }
    }

private:
    // Both the Close button and the caption's close only hide the window. It lives on until Close,
    // so the next Show brings back the same window.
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
    IGeneralSettingContext* GetGeneralSettings() override
    {
        // A context is handed out only while the service is open and the scenario offers it.
        // OfferObject logs the call and may still withhold the context for the test. Each call
        // returns the same process-wide object.
        return OfferObject(L"GetGeneralSettings", open && CurrentScenario().settings.general.offered,
                           GeneralSettings());
    }
    IAudioSettingContext* GetAudioSettings() override
    {
        return OfferObject(L"GetAudioSettings", open && CurrentScenario().settings.audio.offered, AudioSettings());
    }
    IVideoSettingContext* GetVideoSettings() override
    {
        return OfferObject(L"GetVideoSettings", open && CurrentScenario().settings.video.offered, VideoSettings());
    }
    IShareSettingContext* GetShareSettings() override
    {
        return OfferObject(L"GetShareSettings", open && CurrentScenario().settings.share.offered, ShareSettings());
    }
    IVirtualBGSettingContext* GetVirtualBGSettings() override
    {
        return OfferObject(L"GetVirtualBGSettings", open && CurrentScenario().settings.virtualBackground.offered,
                           VirtualBGSettings());
    }
    IRecordingSettingContext* GetRecordingSettings() override
    {
        return OfferObject(L"GetRecordingSettings", open && CurrentScenario().settings.recording.offered,
                           RecordingSettings());
    }
    // The settings UI has no switch in the scenario; it depends only on the service being open.
    ISettingsUI* GetSettingsUI() override { return OfferObject(L"GetSettingsUI", open, settingsUI_); }
    SDKResult ShowSettingsDialog(const SettingDialogParam& param) override
    {
        LogCall(L"ShowSettingsDialog",
                {Ptr(L"ownerWindow", param.ownerWindow), Num(L"top", param.top), Num(L"left", param.left),
                 Ptr(L"dialogWindow", param.dialogWindow), Flag(L"show", param.show), Flag(L"center", param.center),
                 Num(L"tabPage", param.tabPage)});
        // The call is logged before any check, so refused calls still appear in the log. The
        // closed service is checked before the test's refusal.
        if (SDKResult refused = CheckOpen(open, LAST_ERROR_SYSTEM, L"setting service"))
            return refused;
        if (auto refused = RefusedByTest(L"ShowSettingsDialog", LAST_ERROR_SYSTEM))
            return *refused;
        dialog_.Show(param);
        return SDKERR_SUCCESS;
    }

    // Unlike DestroySetting, this also closes the dialog and forgets startedFor, so after clean-up
    // a late-starting service refuses again.
    void ShutDown()
    {
        open = false;
        dialog_.Close();
        startedFor = nullptr;
    }

    // Answers 0 when the service is offered to this request, else the refusal.
    SDKResult Offer()
    {
        // An override set by SimSetSettingServiceOffer wins over the scenario until it is cleared.
        switch (override_ ? *override_ : CurrentScenario().settings.offer) {
        case SettingServiceOffer::Offered:
            return SDKERR_SUCCESS;
        case SettingServiceOffer::None:
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_SERVICE_FAILED, L"the SDK offers no setting service");
        // Late start: the first request for each signed-in account is refused as "starting", and
        // that account is recorded. Example: with A signed in, Create fails and the next Create
        // succeeds; after switching to B, one Create fails again.
        case SettingServiceOffer::LateStart:
            break;
        }
        const ScenarioAccount* account = SignedInAccount();
        if (!account)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_NOT_LOGGED_IN, L"the setting service needs a signed-in user");
        if (account != startedFor) {
            startedFor = account;
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_SERVICE_FAILED, L"the setting service is starting");
        }
        return SDKERR_SUCCESS;
    }

    // nullopt hands the choice back to the scenario.
    void Override(std::optional<SettingServiceOffer> offer) { override_ = offer; }

    // Set by CreateSetting and cleared by DestroySetting and ShutDown; every context call checks
    // it through CheckSettingCall.
    bool open = false;
    // The account for which the late-starting service has started.
    const ScenarioAccount* startedFor = nullptr;

private:
    SettingsUI settingsUI_;
    SettingsDialog dialog_;
    std::optional<SettingServiceOffer> override_;
};

// Allocated once and never freed, so the pointer CreateSetting gives out stays valid for the whole
// process.
SettingService& TheSetting()
{
    static SettingService* service = new SettingService;
    return *service;
}

}  // namespace

bool SettingServiceOpen()
{
    return TheSetting().open;
}

// The shared gate for every context call: first the open service, then the test's refusal, each
// setting the last error.
SDKResult CheckSettingCall(const wchar_t* call)
{
    if (SDKResult refused = CheckOpen(TheSetting().open, LAST_ERROR_SYSTEM, L"setting service"))
        return refused;
    if (auto refused = RefusedByTest(call, LAST_ERROR_SYSTEM))
        return *refused;
    return SDKERR_SUCCESS;
}

// The flag is logged before the check, so refused calls are logged too. It is stored only when the
// call is accepted.
SDKResult StoreFlag(const wchar_t* call, bool& stored, bool on)
{
    LogCall(call, {Flag(L"value", on)});
    if (SDKResult refused = CheckSettingCall(call))
        return refused;
    stored = on;
    return SDKERR_SUCCESS;
}

// Each accepted Create reopens the same object. The values kept by the contexts survive a Destroy
// followed by a new Create.
SDKResult CreateSetting(ISettingService** service)
{
    if (SDKResult refused = TheSetting().Offer())
        return refused;
    TheSetting().open = true;
    *service = &TheSetting();
    return SDKERR_SUCCESS;
}

// Only the singleton's own pointer is accepted. Destroying it again still succeeds. The dialog and
// the stored values stay until clean-up or a reset.
SDKResult DestroySetting(ISettingService* service)
{
    if (service != &TheSetting())
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER, L"not the setting service");
    TheSetting().open = false;
    EndAudioTests();
    EndCameraPreview();
    return SDKERR_SUCCESS;
}

// The service closes first, then every context returns to the scenario's values, which also ends
// the device tests and the preview.
void ShutDownSetting()
{
    TheSetting().ShutDown();
    ResetSettings();
}

// Clearing startedFor makes a late-starting service refuse once more for the next account that
// asks.
void ResetSettings()
{
    const ScenarioSettings& settings = CurrentScenario().settings;
    ResetGeneralSettings(settings.general);
    ResetShareSettings(settings.share);
    ResetRecordingSettings(settings.recording);
    ResetAudioSettings(settings.audio);
    ResetVideoSettings(settings.video);
    ResetVirtualBGSettings(settings.virtualBackground);
    TheSetting().startedFor = nullptr;
}

void OverrideSettingServiceOffer(SettingServiceOffer offer)
{
    TheSetting().Override(offer);
}

void ClearSettingOverrides()
{
    TheSetting().Override(std::nullopt);
}

}  // namespace ZOVIDER::sim
