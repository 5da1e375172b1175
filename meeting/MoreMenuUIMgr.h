#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "common/WindowSlot.h"
#include "meeting/CustomizedUIRecordMgr.h"
#include "meeting/InMeetingPanelHost.h"
#include "resources/ResourceIds.h"

class CCloseCaptionUIMgr;
class CInvitationUIMgr;
class CMoreFeaturesUIMgr;

// The toolbar's More menu, a dark popup that opens upward from the point the
// toolbar gives: local and cloud recording, the invitation, closed captions,
// the camera control and the More features popup. Its recording rows follow
// the recordings as the SDK reports them, also one that ends by itself.
class CMoreMenuUIMgr : public CProgramWindow<CSDKDemoAppEvent>, public IRecordingStateListener {
public:
    static constexpr int kWidth = 122;
    static constexpr int kRowHeight = 27;

    CMoreMenuUIMgr(int x, int y, IInMeetingPanelHost* owner);
    // Where the windows it holds are known.
    ~CMoreMenuUIMgr() override;

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void ShowMenuAt(int x, int y);
    void HideMoreFeatures();
    // The caption window's participants again.
    void RefreshCloseCaption();
    void ShowMoreFeatures();
    // The row's work, as a click on it does it.
    void RunRow(const std::wstring& row);

    // IRecordingStateListener
    void HandleRecordingOn(bool cloud, bool on) override;

    DuiLib::CListUI* GetList() const { return menu_list_; }
    DuiLib::CControlUI* GetRow(const wchar_t* name) const;
    CMoreFeaturesUIMgr* GetMoreFeatures() const { return moreFeatures_.Get(); }
    CCloseCaptionUIMgr* GetCaptionWindow() const { return captionWindow_.Get(); }
    CInvitationUIMgr* GetInvitationWindow() const { return invitationWindow_.Get(); }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    void ShowInvitation();
    void ShowCaptionWindow();
    // Each answers whether the menu may close now.
    bool StartLocalRecording();
    bool StartCloudRecording();
    bool StopLocalRecording();
    bool StopCloudRecording();
    void SetRecordingRows(bool localOn, bool cloudOn);

    DuiLib::CListUI* menu_list_ = nullptr;
    int x_;
    int y_;
    int width_ = kWidth;
    int height_ = 0;
    IInMeetingPanelHost* owner_;
    WindowSlot<CCloseCaptionUIMgr> captionWindow_;
    WindowSlot<CInvitationUIMgr> invitationWindow_;
    WindowSlot<CMoreFeaturesUIMgr> moreFeatures_;
    DuiLib::CControlUI* localRecord_ = nullptr;
    DuiLib::CControlUI* cloudRecord_ = nullptr;
    DuiLib::CControlUI* stopRecord_ = nullptr;
    DuiLib::CControlUI* stopCloudRecord_ = nullptr;
    bool localOn_ = false;
    bool cloudOn_ = false;
};
