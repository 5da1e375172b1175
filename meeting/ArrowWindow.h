#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"

class CCustomizeInMeetingUIMgr;

// Which page the arrow window turns to.
enum ArrowKind {
    ArrowKind_Up = 0,    // the previous page
    ArrowKind_Down = 1,  // the next page
};

// A 25-pixel bar over the top or the bottom of the gallery strip with one
// arrow button that turns the strip's page.
class CArrowWindow : public CProgramWindow<CSDKDemoAppEvent> {
public:
    static constexpr int kHeight = 25;

    explicit CArrowWindow(CCustomizeInMeetingUIMgr* owner);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // Shows the arrow of the kind, enabled or not, and hides the other one.
    void SetArrowKind(int kind, bool enabled);
    // Over the strip at the right edge of the area (the meeting window's
    // client area above the toolbar): the up arrow at its top, the down arrow
    // at its bottom.
    void PlaceOverStrip(int left, int top, int right, int bottom);

    DuiLib::CControlUI* UpButton() const { return btn_uparrow_; }
    DuiLib::CControlUI* DownButton() const { return btn_downarrow_; }

private:
    void OnLayoutBuilt() override;

    CCustomizeInMeetingUIMgr* owner_;
    DuiLib::CControlUI* btn_uparrow_ = nullptr;
    DuiLib::CControlUI* btn_downarrow_ = nullptr;
};
