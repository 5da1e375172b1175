#pragma once

#include <windows.h>

#include <memory>

#include <zovider/zovider_sdk.h>

#include "common/WindowSlot.h"
#include "meeting/InMeetingPanelHost.h"

class CCustomizeInMeetingUIMgr;
class CSDKMeetingChatUIMgr;
class CParticipantUIMgr;
class CameraControlWindow;
class CMoreMenuUIMgr;
class ClosedCaptionDisplayUI;

// The meeting window's panels: chat, participants, the camera control, the
// More menu (with what it opens) and the caption overlay. The in-meeting
// manager passes its toolbar's requests, the participant events and the
// window's moves on to them, and tears them down with its other windows.
class CInMeetingPanels : public IInMeetingPanelHost {
public:
    explicit CInMeetingPanels(CCustomizeInMeetingUIMgr& manager);
    ~CInMeetingPanels();
    CInMeetingPanels(const CInMeetingPanels&) = delete;
    CInMeetingPanels& operator=(const CInMeetingPanels&) = delete;

    void ToggleChatWindow();
    void ToggleParticipantsWindow();
    void ShowMoreMenu(int x, int y);
    bool HideMoreMenuIfVisible();

    // The meeting's participants changed (ParticipantChange of the panel).
    void HandleParticipantsChanged(int change);
    // The meeting window moved or was resized.
    void FollowMeetingWindow();
    // The meeting window was resized: the participant panel keeps within its video area.
    void FitToMeetingWindow();
    // Every panel destroyed and forgotten, the caption overlay too.
    void DestroyAll();
    // A meeting is on: the recording events reach the program.
    void HandleMeetingStarted();

    bool IsChatShown() const { return chatShown_; }
    bool IsCameraShown() const { return cameraShown_; }
    CSDKMeetingChatUIMgr* GetChatWindow() const { return chat_.Get(); }
    CParticipantUIMgr* GetParticipantWindow() const { return participants_.Get(); }
    CameraControlWindow* GetCameraWindow() const { return camera_.Get(); }
    CMoreMenuUIMgr* GetMoreMenu() const { return moreMenu_.Get(); }
    ClosedCaptionDisplayUI* GetCaptionDisplay() const { return captionDisplay_.Get(); }

    // IInMeetingPanelHost
    CSDKDemoAppEvent* GetApp() const override;
    CSDKUserList* GetUserList() const override;
    HWND GetMeetingWindow() const override;
    void ToggleCameraControlWindow() override;
    void ToggleExistingChatWindow() override;
    ClosedCaptionDisplayUI* CreateCaptionDisplay() override;
    void DestroyCaptionDisplay() override;
    void RefreshParticipants() override;
    void TellNotOpened() const override;

private:
    void CreateChatWindow();
    void CreateParticipantsWindow();
    void CreateCameraWindow();
    void PlaceParticipantsWindow();

    CCustomizeInMeetingUIMgr& manager_;
    WindowSlot<CSDKMeetingChatUIMgr> chat_;
    WindowSlot<CParticipantUIMgr> participants_;
    WindowSlot<CameraControlWindow> camera_;
    WindowSlot<CMoreMenuUIMgr> moreMenu_;
    WindowSlot<ClosedCaptionDisplayUI> captionDisplay_;
    bool chatShown_ = false;
    bool participantsShown_ = false;
    bool cameraShown_ = false;
};
