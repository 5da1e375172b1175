#pragma once

#include <windows.h>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"

class CCustomizeUIShareMgr;

// Whether a top-level window may be offered for sharing: a visible window of
// some size of another process that the task bar would show (an application
// window, or one without a visible owner, and no tool window).
bool IsShareableWindow(HWND window);

// "Select an app to share": the shareable windows of the desktop with their
// handles, and the buttons that share the desktop, the whiteboard or the
// chosen window. It keeps the system's caption, whose close box closes it.
class CCustomizeUIShareSelectUI : public CProgramWindow<CSDKDemoAppEvent> {
public:
    static constexpr SIZE kClientSize{524, 376};

    explicit CCustomizeUIShareSelectUI(CCustomizeUIShareMgr* shareManager);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // The list made anew from the desktop's top-level windows.
    void RefillAppList();
    HWND GetSelectedShareWindow() const { return SelectedShareWindow; }
    DuiLib::CListUI* GetAppList() const { return share_applist_; }

private:
    void OnLayoutBuilt() override;
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void PlaceWindow();
    void SetTexts();
    void LayoutAppList();
    void AddAppRow(HWND window);
    // The window of the row, or 0 for no row or a row without a handle.
    void SelectRow(int index);

    CCustomizeUIShareMgr* shareManager_;
    DuiLib::CListUI* share_applist_ = nullptr;
    DuiLib::CControlUI* btn_share_desktop_ = nullptr;
    DuiLib::CControlUI* btn_share_whiteboard_ = nullptr;
    DuiLib::CControlUI* btn_share_selectedapp_ = nullptr;
    HWND SelectedShareWindow = nullptr;
    int rowCounter_ = 0;
};
