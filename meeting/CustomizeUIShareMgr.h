#pragma once

#include <windows.h>

#include <memory>

#include <zovider/zovider_sdk.h>

#include "meeting/CustomizeUIShareRenderUI.h"

class CCustomizeInMeetingUIMgr;

// The SDK objects of sharing in one meeting: the meeting service's share
// controller and the share render, with thin calls that answer 7 when the
// object they need is missing.
class CShareCtrlWrap {
public:
    bool HasMeetingService();
    ZOVIDER::IMeetingShareController* GetShareController();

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

// Sharing during one meeting: the share render and the window it draws a
// received share into, and who is viewed. The share picker, the sharer's
// toolbar, the viewer's options and the remote-control prompts come with the
// share windows.
class CCustomizeUIShareMgr : public CShareCtrlWrap {
public:
    CCustomizeUIShareMgr() = default;
    ~CCustomizeUIShareMgr();
    CCustomizeUIShareMgr(const CCustomizeUIShareMgr&) = delete;
    CCustomizeUIShareMgr& operator=(const CCustomizeUIShareMgr&) = delete;

    void Init(CCustomizeInMeetingUIMgr* owner);
    void Reset();
    void SetUpShareRender(ZOVIDER::ICustomizedUIMgr* manager);
    // The first participant who already shares, if any, is shown.
    void ViewFirstSharingUser();
    // The own share is stopped while it is on.
    void ToggleShare();
    bool IsSharing() const { return sharing_; }
    bool IsViewing() const { return viewing_; }
    void HandleSharingStatus(ZOVIDER::SharingStatus status, unsigned int userId);
    // The SDK destroyed the render by itself.
    void HandleShareRenderDestroyed();
    void HandleRenderWindowDestroyed();
    // Meeting over: the windows go (the SDK destroys the renders).
    void DestroyAll();
    // The meeting's interface could not be made: the render goes too.
    void ReleaseAll();

    ZOVIDER::ShareRender* GetShareRender() const { return shareRender_; }
    HWND GetRenderWindow() const { return renderWindow_ ? renderWindow_->GetOwnerWindow() : nullptr; }

private:
    void CreateRenderWindow();
    void DestroyRenderWindow();
    void ReleaseShareRender();
    unsigned int GetFirstSharingUser();
    void ViewShareOfUser(unsigned int userId);
    ZOVIDER::SDKResult StopShare();

    CCustomizeInMeetingUIMgr* owner_ = nullptr;
    ZOVIDER::ShareRender* shareRender_ = nullptr;
    std::unique_ptr<CCustomizeUIShareRenderUI> renderWindow_;
    bool sharing_ = false;
    bool viewing_ = false;
    bool pickerClosed_ = false;
};
