#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <zovider/zovider_sdk.h>

// What the own user shares (the picker's three buttons).
enum ShareKind {
    ShareKind_Monitor = 0,
    ShareKind_Whiteboard = 1,
    ShareKind_Window = 2,
};

// The SDK objects of sharing in one meeting: the meeting service's share
// controller and the share render, with thin calls that answer 7 when the
// object they need is missing.
class CShareCtrlWrap {
public:
    bool HasMeetingService();
    ZOVIDER::IMeetingShareController* GetShareController();
    // The own share of the first monitor, the whiteboard or a window (raised
    // first); 7 when the meeting cannot share now.
    ZOVIDER::SDKResult StartShare(ShareKind kind, HWND window);
    ZOVIDER::SDKResult StopShare();

    ZOVIDER::SDKResult SetRenderEvent(ZOVIDER::ICustomizedShareRenderEvent* sink);
    ZOVIDER::SDKResult ShowRender();
    ZOVIDER::SDKResult HideRender();
    ZOVIDER::SDKResult SetRenderUser(unsigned int userId);
    ZOVIDER::SDKResult SetRenderRect(const RECT& rect);
    ZOVIDER::SDKResult NotifyRenderMoved();

protected:
    ZOVIDER::ShareRender* render_ = nullptr;
    ZOVIDER::IMeetingService* meetingService_ = nullptr;
};

// The device names of the display monitors, in the order Windows lists them.
std::vector<std::wstring> MonitorDeviceNames();
