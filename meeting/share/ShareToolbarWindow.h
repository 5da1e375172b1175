#pragma once

#include <windows.h>

#include <memory>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "common/WindowSlot.h"
#include "meeting/annotate/AnnotateBarWindow.h"
#include "resources/ResourceIds.h"

class CCustomizeInMeetingUIMgr;

// The sharer's small always-on-top window while the own share is on: it
// gives remote control of the shared screen to the participant chosen in its
// combo, takes it back, opens the annotation bar and stops the share.
class ShareToolbarWindow : public CProgramWindow<CSDKDemoAppEvent> {
public:
    explicit ShareToolbarWindow(CCustomizeInMeetingUIMgr* owner);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // The participants but the own user, by name; the one chosen before stays
    // chosen while still in the meeting, else the first.
    void UpdateUserList();
    // The participant the combo shows, by id; 0 when none (or gone).
    unsigned int GetSelectedUserId() const;
    void ToggleAnnotateBar();

    DuiLib::CComboUI* GetUserCombo() const { return cmb_users_; }
    AnnotateBarWindow* GetAnnotateBar() const { return annotateBar_.Get(); }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;

    CCustomizeInMeetingUIMgr* owner_;
    DuiLib::CControlUI* btn_stop_share_ = nullptr;
    DuiLib::CControlUI* btn_annotate_ = nullptr;
    DuiLib::CControlUI* btn_give_control_to_ = nullptr;
    DuiLib::CControlUI* btn_stop_remote_control_ = nullptr;
    DuiLib::CComboUI* cmb_users_ = nullptr;
    WindowSlot<AnnotateBarWindow> annotateBar_;
};
