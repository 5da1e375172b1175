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

// What the meeting window's caption tells besides the meeting number.
enum MeetingWindowState {
    MeetingWindow_InMeeting = 0,
    MeetingWindow_Waiting = 1,
    MeetingWindow_Reconnecting = 2,
};

// The meeting window's caption: "deva_dud_ared_ud -- " with the meeting
// number, the waiting-room or the reconnecting text, at most 63 characters.
std::wstring MeetingWindowTitle(MeetingWindowState state, UINT64 meetingNumber, UILanguage language);

// The centre of the customised meeting interface, one per process from the
// first join or start in customised-UI mode to the end of the run. It hears
// the meeting through its event hub and builds the meeting as the status
// changes: at 1 the meeting window (1660 x 740 client) with the video
// container and the local preview; at 3 the share render, the page arrows,
// the active speaker, the bottom toolbar, the participant store and the
// caption; at 11 the waiting room's window again; at 5 everything but the
// meeting window, which waits for the meeting to come back; at 4, 6 and 7 it
// tears everything down. Whenever the toolbar is not up (waiting room,
// reconnecting), closing the meeting window leaves the meeting; a meeting
// that gets no window at all is told so and left. The application object
// passes the toolbar's requests on to it.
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

    // ---- what the in-meeting windows ask ----
    CSDKDemoAppEvent* GetApp() const { return app_; }
    ZOVIDER::ICustomizedUIMgr* GetCustomizedUIMgr() const { return customizedUIMgr_; }
    CSDKUserList* GetUserList() const { return userList_.get(); }
    void RefreshShareButton();
    void RefreshParticipants();

    // ---- for the tests: the parts of the meeting ----
    CCustomizeUIVideoMgr* GetVideoMgr() const { return videoMgr_.get(); }
    CCustomizeUIShareMgr* GetShareMgr() const { return shareMgr_.get(); }
    CToolbarBottomMgr& GetToolbarMgr() { return toolbar_; }
    CArrowWindow* GetUpArrow() const { return strip_.GetUpArrow(); }
    CArrowWindow* GetDownArrow() const { return strip_.GetDownArrow(); }
    bool IsGalleryStripShown() const { return strip_.IsShown(); }
    bool IsInMeeting() const { return inMeeting_; }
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
    // Forgets every part and clears every flag but the attached one; frees
    // what is still held.
    void ClearState();
    void CreateUserList();
    void CreateMeetingUI();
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
    void SetUpShareManager();
    void SetUpToolbar();
    void RefreshToolbarButtons();
    void RelayoutVideo();
    void FillUserList();
    void UpdateMeetingTitle(MeetingWindowState state);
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
    bool inMeeting_ = false;
    bool uiCreated_ = false;
    bool chatShown_ = false;
    bool participantsShown_ = false;
    bool attached_ = false;
    bool cameraShown_ = false;
    // The meeting window stays through a reconnect.
    bool holdingWindow_ = false;
    // Each said once a meeting.
    bool missingWindowTold_ = false;
    bool videoRefusalTold_ = false;
    RECT previewRect_{};
    // Last: its windows go before everything they ask for.
    CInMeetingPanels panels_{*this};
};
