#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include <zovider/zovider_sdk.h>

#include "app/SDKDemoAppEvent.h"
#include "meeting/GalleryStrip.h"
#include "meeting/share/CustomizeUIShareMgr.h"
#include "meeting/CustomizeUIVideoMgr.h"
#include "meeting/CustomizedUIOwnWnd.h"
#include "meeting/InMeetingPanels.h"
#include "meeting/SDKCustomUIWorkFlow.h"
#include "meeting/SDKInMeetingServiceCustomUIEvent.h"
#include "meeting/SDKUserList.h"
#include "meeting/ToolbarBottomMgr.h"

// Where the customised meeting's interface is; the meeting status moves it.
enum MeetingWindowState {
    // No meeting yet, prepared afresh, or a set-up that failed and took its window with it.
    MeetingWindow_None,
    // Status 1: the meeting window with the video wall and the own preview.
    MeetingWindow_Connecting,
    // Status 3: the whole interface (toolbar, panels, participants), also when
    // a part could not be had and the meeting is being left.
    MeetingWindow_InMeeting,
    // Status 11: the window and the wall again, without the toolbar.
    MeetingWindow_Waiting,
    // Status 5: only the window, with its caption and a way out, until the
    // meeting is back or over.
    MeetingWindow_Reconnecting,
    // Status 4, 6 or 7: torn down.
    MeetingWindow_Over,
};

// The meeting window's caption: "deva_dud_ared_ud -- " with the waiting-room
// or the reconnecting text, in the other states with the meeting number when
// it is known; at most 63 characters.
std::wstring MeetingWindowTitle(MeetingWindowState state, UINT64 meetingNumber, UILanguage language);

// The centre of the customised meeting interface, one per process from the
// first join or start in customised-UI mode to the end of the run. It hears
// the meeting through its event hub and builds the meeting as the status
// changes: at 1 the meeting window (1660 x 740 client) with the video
// container and the local preview; at 3 the share render, the page arrows,
// the active speaker, the bottom toolbar, the participant store and the
// caption; at 11 the waiting room's window again; at 5 everything but the
// meeting window, which waits for the meeting to come back; at 4, 6 and 7 it
// tears everything down. Where that leaves the interface is one
// MeetingWindowState, which only MoveTo changes. Whenever the toolbar is not
// up (waiting room, reconnecting), closing the meeting window leaves the
// meeting; a meeting that gets no window at all is told so and left. The
// application object passes the toolbar's requests on to it.
class CCustomizeInMeetingUIMgr : public ICutomizedUIOwnWndInterface,
                                 public ZOVIDER::ICustomizedUIMgrEvent,
                                 public ZOVIDER::ICustomizedVideoContainerEvent,
                                 public ZOVIDER::ICustomizedShareRenderEvent,
                                 public ISDKInMeetingServiceCustomUIEvent {
public:
    static constexpr int kClientWidth = 1660;
    static constexpr int kClientHeight = 740;

    CCustomizeInMeetingUIMgr();
    ~CCustomizeInMeetingUIMgr() override;
    CCustomizeInMeetingUIMgr(const CCustomizeInMeetingUIMgr&) = delete;
    CCustomizeInMeetingUIMgr& operator=(const CCustomizeInMeetingUIMgr&) = delete;

    // ---- the application object's requests ----
    // Before a later join or start: whatever a meeting left is torn down, and
    // the manager starts afresh.
    void ResetInMeetingUI();
    void AttachApp(CSDKDemoAppEvent* app);
    void RaiseMeetingWindow();
    void ToggleChatWindow();
    void ToggleShare();
    void ToggleGalleryStrip();
    void ToggleParticipantsWindow();
    void ToggleCameraControlWindow();
    void ShowMoreMenu(int x, int y);
    // 0 the previous page, 1 the next page, any other value the page again.
    void TurnGalleryPage(int direction);

    // ---- what the meeting's parts ask (the panels, the gallery strip, the
    // video and share managers, the arrows, the share toolbar) ----
    CSDKDemoAppEvent* GetApp() const { return app_; }
    ZOVIDER::ICustomizedUIMgr* GetCustomizedUIMgr() const { return customizedUIMgr_; }
    CSDKUserList* GetUserList() const { return userList_.get(); }
    // Null while the meeting has no video wall.
    CCustomizeUIVideoMgr* GetVideoMgr() const { return videoMgr_.get(); }
    CToolbarBottomMgr& GetToolbarMgr() { return toolbar_; }
    void RefreshShareButton();
    void RefreshParticipants();

    // ---- where the meeting is; the tests ask for its parts too ----
    MeetingWindowState GetState() const { return state_; }
    // Status 3 built the interface and no later status took it down.
    bool IsInMeeting() const { return state_ == MeetingWindow_InMeeting; }
    CCustomizeUIShareMgr* GetShareMgr() const { return shareMgr_.get(); }
    CArrowWindow* GetUpArrow() const { return strip_.GetUpArrow(); }
    CArrowWindow* GetDownArrow() const { return strip_.GetDownArrow(); }
    bool IsGalleryStripShown() const { return strip_.IsShown(); }
    CInMeetingPanels& GetPanels() { return panels_; }

    // ICutomizedUIOwnWndInterface
    void HandleOwnerResize(const RECT& client) override;
    void HandleOwnerDestroy() override;
    void HandleOwnerMove() override;
    void HandleOwnerClose() override;
    void ForwardWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // ZOVIDER::ICustomizedUIMgrEvent
    void HandleVideoContainerDestroyed(ZOVIDER::ICustomizedVideoContainer* container) override;
    void HandleShareRenderDestroyed(ZOVIDER::ShareRender* render) override;

    // ZOVIDER::ICustomizedVideoContainerEvent
    void OnRenderUserChanged(ZOVIDER::IVideoRenderElement*, unsigned int) override {}
    void OnRenderDataTypeChanged(ZOVIDER::IVideoRenderElement*, int) override {}
    void HandleVideoLayoutChange() override;
    void HandleRenderElementDestroyed(ZOVIDER::IVideoRenderElement* element) override;
    void HandleContainerWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContainerDestroyed(ZOVIDER::ICustomizedVideoContainer*) override {}

    // ZOVIDER::ICustomizedShareRenderEvent
    void OnSharedUserChanged(unsigned int) override {}
    void OnShareContentSizeChanged(int, int) override {}
    void HandleShareRenderWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ISDKInMeetingServiceCustomUIEvent
    void SetMeetingService(ZOVIDER::IMeetingService* service) override { meetingService_ = service; }
    void HandleMeetingStatus(unsigned int status, int result) override;
    void HandleUserJoin(ZOVIDER::IList<unsigned int>* userIds, const wchar_t* userListText) override;
    void HandleUserLeft(ZOVIDER::IList<unsigned int>* userIds, const wchar_t* userListText) override;
    void HandleHostChange(unsigned int userId) override;
    void HandleRemoteControlStatus(ZOVIDER::RemoteControlStatus status, unsigned int userId) override;
    void HandleSharingStatus(ZOVIDER::SharingStatus status, unsigned int userId) override;
    void HandleRecordingStatus(ZOVIDER::RecordingStatus) override {}
    void HandleUserAudioStatus(unsigned int userId, unsigned int status) override;
    void HandleUserVideoStatus(unsigned int userId, ZOVIDER::VideoStatus status) override;
    void HandleHostRequestStartVideo(ZOVIDER::IVideoStartRequest* request) override;
    void HandleAnnotationObjectEvent(ZOVIDER::ICustomizedAnnotationObject*) override {}
    void HandleShareAnnotationEvent(ZOVIDER::ShareRender* render, int status) override;
    void HandleUserNameChange(unsigned int userId, const wchar_t* userName) override;

protected:
    // The video manager of a meeting; a test puts one that cannot be had.
    virtual std::unique_ptr<CCustomizeUIVideoMgr> MakeVideoManager();

private:
    // The one place the state changes.
    void MoveTo(MeetingWindowState next);
    // Status 1, 11 or 3 built the interface (or 3 found a part missing and
    // left): a status 1 then makes nothing new.
    bool IsSetUp() const;
    // Forgets every part, the application and what was said once a meeting;
    // frees what is still held. The state, the attached flag and the meeting
    // window stay.
    void ForgetMeetingParts();
    void CreateUserList();
    void ConnectMeetingUI();
    // The customised-UI manager, the meeting window and its video container;
    // false when any could not be had.
    bool CreateMeetingUI();
    // What a failed set-up made goes again, the meeting window included.
    void UndoFailedSetUp();
    bool SetUpVideoContainer();
    void ApplyPreviewLayout();
    void StartInMeetingUI();
    // Leaves the meeting at once, so that its end brings the login window
    // back; the box is posted after the status's fan-out.
    void ReportMissingWindow();
    // The wall could not have what it asked for: said once a meeting.
    void ReportVideoRefusal();
    bool SetUpShareManager();
    void SetUpToolbar();
    void RefreshToolbarButtons();
    void RelayoutVideo();
    void FillUserList();
    // The caption of the state the interface is in.
    void UpdateMeetingTitle();
    // Goes by what exists, so the meeting window never outlives the meeting.
    void TearDownMeetingUI();
    // Everything of the meeting but its window.
    void ReleaseMeetingParts();
    // Status 5: the window stays, with its caption and a way out, until the
    // meeting is back or over.
    void HoldMeetingWindow();
    bool HasMeetingParts() const;
    void EnterWaitingRoom();
    void DestroyChildWindows();
    ZOVIDER::IUserInfo* LocalUser() const;

    ZOVIDER::IMeetingService* meetingService_ = nullptr;
    CSDKDemoAppEvent* app_ = nullptr;
    CSDKCustomUIWorkFlow hub_;
    ZOVIDER::ICustomizedUIMgr* customizedUIMgr_ = nullptr;
    std::unique_ptr<CCustomizeUIVideoMgr> videoMgr_;
    std::unique_ptr<CCustomizeUIShareMgr> shareMgr_;
    CToolbarBottomMgr toolbar_;
    CGalleryStrip strip_{*this};
    std::unique_ptr<CSDKUserList> userList_;
    MeetingWindowState state_ = MeetingWindow_None;
    // AttachApp ran and no tear-down followed: the meeting window's end
    // leaves the meeting through the toolbar, else it unbinds the hub.
    bool attached_ = false;
    // Each said once a meeting.
    bool missingWindowTold_ = false;
    bool videoRefusalTold_ = false;
    RECT previewRect_{};
    // Last: its windows go before everything they ask for.
    CInMeetingPanels panels_{*this};
};
