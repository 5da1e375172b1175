#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <duilib/Toolkit.h>

#include "app/SDKDemoAppEvent.h"
#include "common/PostedMessageBoxes.h"
#include "common/ProgramWindow.h"
#include "resources/ResourceIds.h"
#include "settings/SDKAudioSettingsUIGroup.h"
#include "settings/SDKFeatureCustomSettingsUIGroup.h"
#include "settings/SDKGeneralSettingsUIGroup.h"
#include "settings/SDKRecordingSettingsUIGroup.h"
#include "settings/SDKShareSettingsUIGroup.h"
#include "settings/SDKUICustomSettingsUIGroup.h"
#include "settings/SDKVideoSettingsUIGroup.h"
#include "settings/SDKVirtualBGSettingsUIGroup.h"

// The program's own "Settings" window, made when the SDK offers no setting
// service of its own: eight tabs on the left, their pages on the right. The
// window builds the layout, routes notifications, switches pages and
// releases them; each page reads and writes its settings through its own
// workflow. It has no owner and is modeless.
class CSDKSettingsUIMgr : public CProgramWindow<CSDKDemoAppEvent>, public CSettingsPageHost {
public:
    static constexpr int kPageCount = 8;

    CSDKSettingsUIMgr();

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // Hides the pages that show, then shows page (a SettingsPage) and selects
    // its tab; any other value shows no page and selects no tab.
    void SwitchToPage(int page);
    // Every page's release step; the window is going.
    void ReleasePages();

    // The window's title in its language.
    static const wchar_t* Title(UILanguage language);

    // CSettingsPageHost (and the window base: both ask for the window's language)
    UILanguage Language() const override { return CProgramWindow::Language(); }
    void SetCurrentPage(DuiLib::CControlUI* panel) override { currentPage_ = panel; }
    void ShowErrorMessage(const wchar_t* text) override;
    void ReportRefusedChange(CSettingsPageGroup& page, ZOVIDER::SDKResult code) override;
    void ReportFailure(std::wstring text) override;

    // The panel of the page shown last; null while none shows.
    DuiLib::CControlUI* GetCurrentPage() const { return currentPage_; }
    // The page group of a SettingsPage, or null outside 0 to 7.
    CSettingsPageGroup* Page(int page) const;
    CSDKShareSettingsUIGroup& SharePage() { return share_; }
    CSDKRecordingSettingsUIGroup& RecordingPage() { return recording_; }

private:
    void OnLayoutBuilt() override { InitControls(); }
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnWindowEnd() override;
    // The tabs looked up, the pages filled, the window at its size in the middle of the screen.
    void InitControls();
    CSettingsPageGroup* GroupOfPanel(const DuiLib::CControlUI* panel) const;
    // The refused changes and failures reported since the last time: pages restored, errors shown.
    void ShowRefusals();
    void QueueReport(CSettingsPageGroup* page, std::wstring text);

    CSDKGeneralSettingsUIGroup general_;
    CSDKAudioSettingsUIGroup audio_;
    CSDKVideoSettingsUIGroup video_;
    CSDKShareSettingsUIGroup share_;
    CSDKVirtualBGSettingsUIGroup virtualBG_;
    CSDKRecordingSettingsUIGroup recording_;
    CSDKUICustomSettingsUIGroup uiCustom_;
    CSDKFeatureCustomSettingsUIGroup featureCustom_;
    // The eight groups in SettingsPage order, which is also the order they are filled in.
    const std::array<CSettingsPageGroup*, kPageCount> pages_;
    DuiLib::CControlUI* currentPage_ = nullptr;
    // In SettingsPage order.
    std::array<DuiLib::COptionUI*, kPageCount> tabs_{};
    DuiLib::CControlUI* panel_Tab_Main_ = nullptr;
    // The page to restore (null for a failure that changed nothing) and the text.
    std::vector<std::pair<CSettingsPageGroup*, std::wstring>> refusals_;
    // The device tests speak inside the SDK's callbacks: their boxes, as the
    // pages' others, come after it, owned by the window, one at a time.
    CPostedMessageBoxes boxes_{kPostedBoxWindowClass, PostedBoxMessage, [this](int) { return m_hWnd; }};
};
