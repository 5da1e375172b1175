#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include <zovider/zovider_sdk.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "common/WindowSlot.h"
#include "meeting/annotate/AnnotateClearWindow.h"
#include "meeting/annotate/AnnotateDrawWindow.h"
#include "meeting/annotate/AnnotateFormatWindow.h"
#include "meeting/annotate/AnnotateSpolightWindow.h"
#include "meeting/annotate/AnnotateStampWindow.h"
#include "resources/ResourceIds.h"

// The annotation bar over a share: tools, pen colour and width, undo, redo,
// clear and save, each one call of the SDK's annotation object, and the five
// pop-ups with the tools' sub-choices. It annotates the own share (no render)
// or another participant's share in a render.
class AnnotateBarWindow : public CProgramWindow<CSDKDemoAppEvent> {
public:
    // Where a pop-up opens, from the bar's left edge, below the bar.
    static constexpr int kDrawOffset = 220;
    static constexpr int kStampOffset = 290;
    static constexpr int kSpotlightOffset = 360;
    static constexpr int kFormatOffset = 570;
    static constexpr int kClearOffset = 780;

    AnnotateBarWindow(ZOVIDER::ShareRender* render, CSDKDemoAppEvent* app);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    void HideToolPopups();
    // This window's top-left corner to the window's bottom-left corner, hidden, its size kept.
    void PlaceBelow(HWND window);
    // The SDK destroyed the render by itself, and its annotation objects with
    // it: the bar's object is forgotten, not given back.
    void ForgetAnnotationObject();

    AnnotateClearWindow* GetClearPopup() const { return clear_.Get(); }
    AnnotateDrawWindow* GetDrawPopup() const { return draw_.Get(); }
    AnnotateFormatWindow* GetFormatPopup() const { return format_.Get(); }
    AnnotateSpolightWindow* GetSpotlightPopup() const { return spotlight_.Get(); }
    AnnotateStampWindow* GetStampPopup() const { return stamp_.Get(); }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    // The controller and the annotation object, and whether annotating is
    // allowed now; a refusal is noticed (after the click).
    bool ReadyToAnnotate();
    void SaveSnapshot();
    template <typename Popup>
    void TogglePopup(WindowSlot<Popup>& popup, const wchar_t* title, int offset);
    void PostNotice(int notice);

    DuiLib::CControlUI* btn_mouse_ = nullptr;
    DuiLib::CControlUI* btn_select_ = nullptr;
    DuiLib::CControlUI* btn_text_ = nullptr;
    DuiLib::CControlUI* btn_draw_ = nullptr;
    DuiLib::CControlUI* btn_stamp_ = nullptr;
    DuiLib::CControlUI* btn_spotlight_ = nullptr;
    DuiLib::CControlUI* btn_arrow_ = nullptr;
    DuiLib::CControlUI* btn_eraser_ = nullptr;
    DuiLib::CControlUI* btn_format_ = nullptr;
    DuiLib::CControlUI* btn_undo_ = nullptr;
    DuiLib::CControlUI* btn_redo_ = nullptr;
    DuiLib::CControlUI* btn_clear_all_ = nullptr;
    DuiLib::CControlUI* btn_save_ = nullptr;
    WindowSlot<AnnotateFormatWindow> format_;
    WindowSlot<AnnotateDrawWindow> draw_;
    WindowSlot<AnnotateStampWindow> stamp_;
    WindowSlot<AnnotateSpolightWindow> spotlight_;
    WindowSlot<AnnotateClearWindow> clear_;
    ZOVIDER::ICustomizedAnnotationController* controller_ = nullptr;
    ZOVIDER::ICustomizedAnnotationObject* annotation_ = nullptr;
    ZOVIDER::ShareRender* render_;
    // The folder the last snapshot was to go to, for the notice of its failure.
    std::wstring snapshotFolder_;
};

// The share toolbar's and the view options' Annotate button: the bar is made
// on first use (owned by the window, for the render or the own share), hidden
// with its pop-ups when it shows, else shown below the window.
void ToggleAnnotateBar(WindowSlot<AnnotateBarWindow>& bar, HWND owner, ZOVIDER::ShareRender* render,
                       CSDKDemoAppEvent* app);
