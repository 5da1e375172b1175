#pragma once

#include <windows.h>

#include <string>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "meeting/ToolbarBottomWorkFlow.h"
#include "resources/ResourceIds.h"

class CToolbarBottomMgr;

// The image strings of a toolbar button's 30 x 30 icon, taken from a strip of
// its three states (normal, hot, pushed) and centred in a button buttonWidth wide.
struct ToolbarIconImages {
    std::wstring fore;
    std::wstring hot;
    std::wstring pushed;
};
ToolbarIconImages MakeToolbarIconImages(const wchar_t* file, int buttonWidth);

// The 53-pixel toolbar along the bottom of the meeting window: participants,
// gallery, video, audio, share, chat, More and Leave (End for the host).
class CToolbarBottom : public CProgramWindow<CSDKDemoAppEvent>, public CToolbarBottomWorkFlowUIEvent {
public:
    explicit CToolbarBottom(CToolbarBottomMgr* owner);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // Labels, icons and enabled state of a button (ToolbarButtonType, ToolbarButtonState).
    void SetButtonState(int type, int state);
    // CToolbarBottomWorkFlowUIEvent
    void HandleButtonResult(int buttonType, ZOVIDER::SDKResult result, bool on) override;

    void SetChatShown(bool shown);
    // "End Meeting" for the host, "Leave Meeting" for anyone else: the click
    // does what the label says, whatever the role is by then.
    void ShowLeaveOrEnd(bool host);
    void SetParticipantsShown(bool shown) { participantsShown_ = shown; }
    void SetGalleryShown(bool shown) { galleryShown_ = shown; }
    void SetSharing(bool sharing) { sharing_ = sharing; }
    void SetParentWindow(HWND parent) { parent_ = parent; }
    HWND GetParentWindow() const { return parent_; }

    CToolbarBottomWorkFlow& GetWorkFlow() { return workflow_; }

private:
    void OnLayoutBuilt() override;
    // InitControls: the controls found and given their first labels.
    void InitControls();
    DuiLib::CControlUI* ButtonOf(int type) const;
    void SetIcon(DuiLib::CControlUI* button, const wchar_t* file);
    const wchar_t* Text(const wchar_t* english, const wchar_t* chinese) const;

    CToolbarBottomMgr* owner_;
    HWND parent_ = nullptr;
    DuiLib::CControlUI* container_buttons_bottom_ui_ = nullptr;
    DuiLib::CControlUI* btn_participant_ = nullptr;
    DuiLib::CControlUI* btn_audio_ = nullptr;
    DuiLib::CControlUI* btn_video_ = nullptr;
    DuiLib::CControlUI* btn_thumbnailvideo_ = nullptr;
    DuiLib::CControlUI* btn_chat_ = nullptr;
    DuiLib::CControlUI* btn_share_ = nullptr;
    DuiLib::CControlUI* btn_leavemeeting_ = nullptr;
    DuiLib::CControlUI* btn_more_ = nullptr;
    bool chatShown_ = false;
    bool participantsShown_ = false;
    bool galleryShown_ = false;
    bool sharing_ = false;
    bool endsMeeting_ = false;
    CToolbarBottomWorkFlow workflow_;
};
