// The share setting context: how shares are viewed and sent.

#include "SettingContexts.h"

namespace ZOVIDER::sim {

namespace {

// A number setter: logged with its value, refused outside [lowest, highest].
SDKResult StoreNumber(const wchar_t* call, const wchar_t* key, int& stored, int value, int lowest, int highest)
{
    // The call is logged before any check, so refused and out-of-range calls still show in the
    // call log.
    LogCall(call, {Num(key, value)});
    // Any non-zero result from CheckSettingCall is passed back as it is, before the range is
    // looked at.
    if (SDKResult refused = CheckSettingCall(call))
        return refused;
    // The bounds are inclusive; SetFrameRateLimit(8) is refused with the text "SetFrameRateLimit:
    // value 8 is not from 1 to 7", and the stored value keeps what it had.
    if (value < lowest || value > highest)
        return Refuse(LAST_ERROR_SYSTEM, SDKERR_INVALID_PARAMETER,
                      std::wstring(call) + L": " + key + L" " + std::to_wstring(value) + L" is not from " +
                          std::to_wstring(lowest) + L" to " + std::to_wstring(highest));
    stored = value;
    return SDKERR_SUCCESS;
}

class ShareContext final : public IShareSettingContext {
public:
    SDKResult SetViewShareWindowSize(int size) override
    {
        // Accepts every value from the first constant to the second, so the range follows the
        // numeric order of these two constants.
        return StoreNumber(L"SetViewShareWindowSize", L"size", values.viewShareWindowSize, size,
                           SHARE_WINDOW_FULL_SCREEN, SHARE_WINDOW_CURRENT_SIZE);
    }
    int GetViewShareWindowSize() override { return ReadStored(L"GetViewShareWindowSize", values.viewShareWindowSize); }
    SDKResult EnableTcpConnectionWhenSharing(bool on) override
    {
        return StoreFlag(L"EnableTcpConnectionWhenSharing", values.tcpConnectionWhenSharing, on);
    }
    bool IsTcpConnectionWhenSharingOn() override
    {
        return ReadStored(L"IsTcpConnectionWhenSharingOn", values.tcpConnectionWhenSharing);
    }
    bool IsHardwareScreenShareOffered() override
    {
        return ReadStored(L"IsHardwareScreenShareOffered", values.hardwareScreenShareOffered);
    }
    SDKResult EnableHardwareScreenShare(bool on) override
    {
        LogCall(L"EnableHardwareScreenShare", {Flag(L"value", on)});
        if (SDKResult refused = CheckSettingCall(L"EnableHardwareScreenShare"))
            return refused;
        // Refused whenever hardware sharing is not offered, even when turning it off; the check
        // comes after the general setting check.
        if (!values.hardwareScreenShareOffered)
            return Refuse(LAST_ERROR_SYSTEM, SDKERR_WRONG_USAGE, L"this computer offers no hardware screen sharing");
        values.hardwareScreenShare = on;
        return SDKERR_SUCCESS;
    }
    SDKResult IsHardwareScreenShareOn(bool& on) override
    {
        LogCall(L"IsHardwareScreenShareOn");
        // Reported as on only when it is both offered and enabled; the out value is written even
        // when the SDK is not initialised, and the result then says so.
        on = values.hardwareScreenShareOffered && values.hardwareScreenShare;
        return Initialised() ? SDKERR_SUCCESS : SDKERR_UNINITIALIZED;
    }
    SDKResult EnableRemoteControlAllApps(bool on) override
    {
        return StoreFlag(L"EnableRemoteControlAllApps", values.remoteControlAllApps, on);
    }
    bool IsRemoteControlAllAppsOn() override
    {
        return ReadStored(L"IsRemoteControlAllAppsOn", values.remoteControlAllApps);
    }
    SDKResult EnableGreenBorder(bool on) override { return StoreFlag(L"EnableGreenBorder", values.greenBorder, on); }
    bool IsGreenBorderOn() override { return ReadStored(L"IsGreenBorderOn", values.greenBorder); }
    bool IsFrameRateLimitOn() override { return ReadStored(L"IsFrameRateLimitOn", values.frameRateLimit); }
    SDKResult EnableFrameRateLimit(bool on) override
    {
        return StoreFlag(L"EnableFrameRateLimit", values.frameRateLimit, on);
    }
    int GetFrameRateLimit() override { return ReadStored(L"GetFrameRateLimit", values.frameRateLimitValue); }
    SDKResult SetFrameRateLimit(int value) override
    {
        return StoreNumber(L"SetFrameRateLimit", L"value", values.frameRateLimitValue, value, 1, 7);
    }
    SDKResult EnableAnnotationHardwareAcceleration(bool on) override
    {
        return StoreFlag(L"EnableAnnotationHardwareAcceleration", values.annotationHardwareAcceleration, on);
    }
    bool IsAnnotationHardwareAccelerationOn() override
    {
        return ReadStored(L"IsAnnotationHardwareAccelerationOn", values.annotationHardwareAcceleration);
    }
    SDKResult SetScreenCaptureMode(int mode) override
    {
        return StoreNumber(L"SetScreenCaptureMode", L"mode", values.screenCaptureMode, mode, 0, 4);
    }
    SDKResult GetScreenCaptureMode(int& mode) override
    {
        LogCall(L"GetScreenCaptureMode");
        // As above, the mode is written before the init state decides the result.
        mode = values.screenCaptureMode;
        return Initialised() ? SDKERR_SUCCESS : SDKERR_UNINITIALIZED;
    }

    // Every getter and setter reads or writes these fields; ResetShareSettings replaces them all
    // at once.
    ScenarioShareSettings values;
};

ShareContext& TheShare()
{
    // Created on the first call and never deleted; every later call gets the same object.
    static ShareContext* context = new ShareContext;
    return *context;
}

}  // namespace

IShareSettingContext& ShareSettings()
{
    return TheShare();
}

void ResetShareSettings(const ScenarioShareSettings& values)
{
    // Overwrites every setting, the hardware offer included, without logging or any init check.
    TheShare().values = values;
}

}  // namespace ZOVIDER::sim
