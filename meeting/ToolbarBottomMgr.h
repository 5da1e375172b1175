#pragma once

#include <windows.h>

#include <memory>

#include <zovider/zovider_sdk.h>

#include "app/SDKDemoAppEvent.h"
#include "common/WindowSlot.h"
#include "meeting/ToolbarBottom.h"

// Makes, places and destroys the meeting window's bottom toolbar and passes
// its panel buttons on to the application object.
class CToolbarBottomMgr {
public:
    static constexpr int kHeight = 53;

    CToolbarBottomMgr();
    ~CToolbarBottomMgr();
    CToolbarBottomMgr(const CToolbarBottomMgr&) = delete;
    CToolbarBottomMgr& operator=(const CToolbarBottomMgr&) = delete;

    void SetButtonSink(CSDKDemoAppEvent* sink) { buttonSink_ = sink; }
    CSDKDemoAppEvent* GetButtonSink() const { return buttonSink_; }
    HWND GetParentWindow() const { return parent_; }

    // False when the window is not one; else the toolbar is made in it (hidden).
    bool AttachToParent(HWND parent);
    bool CreateToolbar();
    void ShowToolbar();
    // Along the parent's bottom edge, as wide as its client area.
    void UpdatePosition();
    void DestroyToolbar();
    // Only while a meeting is under way.
    void UpdateButtonState(int type, int state);
    void SetChatShown(bool shown);
    void SetParticipantsShown(bool shown);
    void SetGalleryShown(bool shown);
    void SetSharing(bool sharing);
    void LeaveMeeting();
    bool IsLocalUserHost();
    // The host role moved: the leave button is labelled for the own role now.
    void RefreshLeaveButton();

    // The panel buttons' requests, each only with a button sink.
    void ToggleChatWindow();
    void ToggleGalleryStrip();
    void ToggleParticipantsWindow();
    void ToggleShare();
    void ShowMoreMenu(int x, int y);

    CToolbarBottom* GetToolbar() const { return toolbar_.Get(); }

private:
    ZOVIDER::IMeetingService* MeetingService();

    WindowSlot<CToolbarBottom> toolbar_;
    CSDKDemoAppEvent* buttonSink_ = nullptr;
    HWND parent_ = nullptr;
    ZOVIDER::IMeetingService* meetingService_ = nullptr;
};
