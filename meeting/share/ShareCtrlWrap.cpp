/*
 * Wraps the SDK's meeting service and share render for the share code. The meeting service is
 * fetched once and cached; the share controller and the configuration are asked of it on each
 * call. A call that lacks its object answers SDKERR_HOST_OBJECT_MISSING instead of touching it.
 * Starting a share checks the meeting's state and the controller's permission before choosing
 * monitor, whiteboard or window.
 */
#include "meeting/share/ShareCtrlWrap.h"

#include "sdk/MeetingRecords.h"
#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

namespace {

BOOL CALLBACK CollectMonitorName(HMONITOR monitor, HDC, LPRECT, LPARAM names)
{
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    // A monitor whose info cannot be read is skipped, and TRUE keeps the enumeration going.
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(info.szDevice);
    return TRUE;
}

}  // namespace

std::vector<std::wstring> MonitorDeviceNames()
{
    std::vector<std::wstring> names;
    // A null DC and a null clip rectangle enumerate every display monitor.
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitorName, reinterpret_cast<LPARAM>(&names));
    return names;
}

// ---- the SDK objects ---------------------------------------------------------

bool CShareCtrlWrap::HasMeetingService()
{
    // The service is cached after the first non-null answer; a null answer is asked for again on
    // the next call.
    if (!meetingService_)
        meetingService_ = SDKInterfaceWrap::GetInst().GetMeetingService();
    return meetingService_ != nullptr;
}

IMeetingShareController* CShareCtrlWrap::GetShareController()
{
    return HasMeetingService() ? meetingService_->GetShareController() : nullptr;
}

SDKResult CShareCtrlWrap::StartShare(ShareKind kind, HWND window)
{
    if (!HasMeetingService() || !IsMeetingStatusActive(meetingService_->GetMeetingStatus()))
        return SDKERR_HOST_OBJECT_MISSING;
    IMeetingConfiguration* configuration = meetingService_->GetMeetingConfiguration();
    IMeetingShareController* share = GetShareController();
    if (!configuration || !share)
        return SDKERR_HOST_OBJECT_MISSING;
    // The flag is set before the permission check, so it stays set even when the share is then
    // refused.
    configuration->SetPreJoinConfigFlag(true);
    if (!share->MayStartShare())
        return SDKERR_HOST_OBJECT_MISSING;
    switch (kind) {
    case ShareKind_Monitor: {
        const std::vector<std::wstring> monitors = MonitorDeviceNames();
        // The first monitor in enumeration order is shared; when no monitor is listed, an empty
        // name goes to the SDK.
        return share->ShareMonitor(monitors.empty() ? L"" : monitors.front().c_str());
    }
    case ShareKind_Whiteboard:
        return share->ShareWhiteboard();
    case ShareKind_Window:
        if (!window || !IsWindow(window))
            return SDKERR_HOST_OBJECT_MISSING;
        // A minimized window is restored and then raised to the top of the Z order, keeping its
        // position and size, before the SDK is asked to share it.
        if (IsIconic(window))
            ShowWindow(window, SW_RESTORE);
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return share->ShareWindow(window);
    default:
        return SDKERR_HOST_OBJECT_MISSING;
    }
}

SDKResult CShareCtrlWrap::StopShare()
{
    // Stopping needs the same active meeting and a configuration, although it does not use the
    // configuration.
    if (!HasMeetingService() || !IsMeetingStatusActive(meetingService_->GetMeetingStatus()) ||
        !meetingService_->GetMeetingConfiguration())
        return SDKERR_HOST_OBJECT_MISSING;
    IMeetingShareController* share = GetShareController();
    return share ? share->EndShare() : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::SetRenderEvent(ICustomizedShareRenderEvent* sink)
{
    // These render calls forward to render_ and answer the missing-object code while render_ is
    // null.
    return render_ ? render_->SetEventSink(sink) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::ShowRender()
{
    return render_ ? render_->Show() : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::HideRender()
{
    return render_ ? render_->Hide() : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::SetRenderUser(unsigned int userId)
{
    return render_ ? render_->SetViewedUser(userId) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::SetRenderRect(const RECT& rect)
{
    return render_ ? render_->SetRect(rect) : SDKERR_HOST_OBJECT_MISSING;
}

SDKResult CShareCtrlWrap::NotifyRenderMoved()
{
    return render_ ? render_->ParentMoved() : SDKERR_HOST_OBJECT_MISSING;
}
