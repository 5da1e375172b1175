#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include <zovider/zovider_sdk.h>

#include "app/SDKDemoAppEvent.h"
#include "common/WindowSlot.h"
#include "meeting/share/CustomizeUIShareRenderUI.h"
#include "meeting/share/CustomizeUIShareSelectUI.h"
#include "meeting/share/ShareCtrlWrap.h"
#include "meeting/share/ShareToolbarWindow.h"
#include "meeting/share/ViewOptionsWindow.h"

class CCustomizeInMeetingUIMgr;
class CSDKUserList;

// Sharing during one meeting: the share render and the window it draws a
// received share into, the picker of what to share, the sharer's share
// toolbar, the viewer's view options and the remote-control prompts.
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
    // The own share is stopped while it is on; else the picker opens.
    void ToggleShare();
    bool IsSharing() const { return sharing_; }
    bool IsViewing() const { return viewing_; }
    // The picker's buttons: the sharing flag follows the SDK's answer.
    ZOVIDER::SDKResult StartShareOf(ShareKind kind, HWND window);
    void HandleSharingStatus(ZOVIDER::SharingStatus status, unsigned int userId);
    void HandleRemoteControlStatus(ZOVIDER::RemoteControlStatus status, unsigned int userId);
    // A message of the share render's window: a click there takes remote control.
    void HandleRenderWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The SDK destroyed a render by itself: when it is this manager's, nothing
    // that holds it stays. A render let go earlier changes nothing.
    void HandleShareRenderDestroyed(ZOVIDER::ShareRender* render);
    void HandleRenderWindowDestroyed();
    // The participants changed: the share toolbar's choice of whom to give control follows.
    void RefreshShareToolbarUsers();
    // The user closed the picker: the next share button makes a new one.
    void HandlePickerClosed() { pickerClosed_ = true; }
    // Meeting over: the windows go (the SDK destroys the renders).
    void DestroyAll();
    // The meeting's interface could not be made: the render goes too.
    void ReleaseAll();

    CSDKDemoAppEvent* GetApp() const;
    UILanguage Language() const;
    CSDKUserList* GetUserList() const;
    ZOVIDER::ShareRender* GetShareRender() const { return shareRender_; }
    HWND GetRenderWindow() const { return renderWindow_ ? renderWindow_->GetOwnerWindow() : nullptr; }
    CCustomizeUIShareSelectUI* GetPicker() const { return picker_.Get(); }
    ShareToolbarWindow* GetShareToolbar() const { return shareToolbar_.Get(); }
    ViewOptionsWindow* GetViewOptions() const { return viewOptions_.Get(); }

private:
    // The render window, made (hidden) when there is none; a new window gets a
    // new share render, since the SDK draws only into the window it was given.
    bool CreateRenderWindow();
    void DestroyRenderWindow();
    void ReleaseShareRender();
    void OpenShareSelect();
    void CloseShareSelect();
    ZOVIDER::SDKResult StopOwnShare();
    unsigned int GetFirstSharingUser();
    void ViewShareOfUser(unsigned int userId);
    void StopViewing();
    void ShowShareToolbar();
    void ShowViewOptions();
    std::wstring UserName(unsigned int userId) const;

    CCustomizeInMeetingUIMgr* owner_ = nullptr;
    ZOVIDER::ShareRender* shareRender_ = nullptr;
    WindowSlot<CCustomizeUIShareSelectUI> picker_;
    std::unique_ptr<CCustomizeUIShareRenderUI> renderWindow_;
    WindowSlot<ShareToolbarWindow> shareToolbar_;
    WindowSlot<ViewOptionsWindow> viewOptions_;
    bool sharing_ = false;
    bool viewing_ = false;
    bool pickerClosed_ = false;
};
