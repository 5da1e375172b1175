#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "common/ControlHelpers.h"
#include "common/UILanguage.h"

class CSettingsPageGroup;

// What the pages ask of the settings window.
class CSettingsPageHost {
public:
    // The panel shown last: clicks go to its page.
    virtual void SetCurrentPage(DuiLib::CControlUI* panel) = 0;
    // The language of the window's texts, which the pages' texts follow.
    virtual UILanguage Language() const = 0;
    // A message box of the window, captioned "error" in the window's language,
    // shown once the click or the SDK's event at hand is over, one at a time;
    // nothing for a null text.
    virtual void ShowErrorMessage(const wchar_t* text) = 0;
    // The SDK answered code to a change made on page: once the notification
    // of the change is over, the page shows its values again and the error is shown.
    virtual void ReportRefusedChange(CSettingsPageGroup& page, ZOVIDER::SDKResult code) = 0;
    // Something the user asked for failed (a test, a preview, an added file):
    // once the notification is over, the text is shown.
    virtual void ReportFailure(std::wstring text) = 0;

protected:
    ~CSettingsPageHost() = default;
};

// The shape every page of the settings window shares: its panel, the window,
// its controls and a workflow over its SDK object. A page whose SDK object is
// missing disables its controls and says so in a notice of its own, so that
// it neither shows values the SDK does not have nor takes changes it would
// drop.
class CSettingsPageGroup {
public:
    CSettingsPageGroup(const wchar_t* panelName, const wchar_t* noticeName)
        : panelName_(panelName), noticeName_(noticeName)
    {
    }
    virtual ~CSettingsPageGroup() = default;
    CSettingsPageGroup(const CSettingsPageGroup&) = delete;
    CSettingsPageGroup& operator=(const CSettingsPageGroup&) = delete;

    // Looks the page's controls up, keeps the window, disables the page when
    // its SDK object is missing, and fills the controls.
    void InitPage(DuiLib::WindowUiManager& manager, CSettingsPageHost* window);
    // "click", "itemselect" and "valuechanged" of the page's own controls; the rest is ignored.
    virtual void HandlePageNotification(DuiLib::UiNotification& msg) = 0;
    // Shows the panel and makes it the window's current page.
    void ShowPage();
    void HidePage();
    // The window goes (WM_DESTROY).
    virtual void ReleasePage() {}
    // After a change the SDK refused: every control shows the value in force again.
    virtual void RestoreValues() {}

    // False without the panel.
    bool IsPageVisible() const { return panel_ && panel_->IsOwnVisible(); }
    DuiLib::CControlUI* Panel() const { return panel_; }
    // True while the page offers its controls; false when its SDK object is missing.
    bool IsAvailable() const { return available_; }

protected:
    virtual void LookUpControls(DuiLib::WindowUiManager& manager) = 0;
    // True when the SDK objects the page works on are there.
    virtual bool HasSDKObject() const = 0;
    // The controls of the page, for disabling it.
    virtual std::vector<DuiLib::CControlUI*> PageControls() const = 0;
    // What the page's notice says when the SDK object is missing.
    virtual const wchar_t* UnavailableText() const = 0;
    // The values of the SDK, or the page's own, into the controls.
    virtual void FillControls() = 0;
    virtual void OnShowPage() {}
    virtual void OnHidePage() {}
    // The page's notice says text (a part of the page the SDK does not offer).
    void ShowNotice(const wchar_t* text);

    // The window's language; English for a page that has no window yet.
    UILanguage Language() const { return window_ ? window_->Language() : UILanguage_English; }

    // True for a change the SDK took; otherwise the window hears of the refusal.
    bool Accepted(ZOVIDER::SDKResult code);
    // True when the SDK did what was asked; otherwise the window shows what
    // failed ("The speaker test could not start") with the SDK's error.
    bool Succeeded(ZOVIDER::SDKResult code, const std::wstring& failed);

    CSettingsPageHost* window_ = nullptr;
    DuiLib::CControlUI* panel_ = nullptr;

private:
    void MarkUnavailable();

    const wchar_t* panelName_;
    const wchar_t* noticeName_;
    DuiLib::CLabelUI* notice_ = nullptr;
    bool available_ = true;
};

// What failed, the SDK's code and the description of its last error, when it is that error's.
std::wstring SDKErrorText(const std::wstring& failed, ZOVIDER::SDKResult code, UILanguage language);
// The text of a refused change: its code and the SDK's description of its last error.
std::wstring RefusedChangeText(ZOVIDER::SDKResult code, UILanguage language);

// Where the SDK draws a page's camera preview, in the settings window's client
// coordinates: a 480 x 270 picture at the top of the page's preview area, 23
// pixels in from its left (155, 0, 635, 270 with the area where the layout
// first puts it), wherever the page is laid out now, so that the picture
// moves with the area when a notice above it pushes it down. The layout's
// first place without an area, or while the area has no place yet.
RECT CameraPreviewPlace(DuiLib::CControlUI* area);

// The state a box takes once the toolkit handles the click that is being
// reported: the toolkit sends "click" before it toggles the box.
bool StateAfterClick(const DuiLib::CCheckBoxUI* box);
