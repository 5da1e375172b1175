/*
 * Implements the steps every settings page shares: setting it up, showing and hiding its panel,
 * and turning SDK result codes into reports to the window. InitPage fixes the order a page relies
 * on: controls are looked up, the window is kept, availability is decided once, and only then are
 * the controls filled. The file also places a page's camera preview over its preview area and
 * builds the error texts the window shows.
 */
#include "settings/SettingsPageGroup.h"

#include "sdk/SDKInterfaceWrap.h"

using namespace ZOVIDER;

void CSettingsPageGroup::InitPage(DuiLib::WindowUiManager& manager, CSettingsPageHost* window)
{
    panel_ = manager.FindControl(panelName_);
    notice_ = manager.FindControlOf<DuiLib::CLabelUI>(noticeName_);
    // Controls are found before availability is decided, because MarkUnavailable disables what
    // PageControls returns.
    LookUpControls(manager);
    // Kept before MarkUnavailable and FillControls, so their texts follow the window's language
    // instead of the English default.
    window_ = window;
    available_ = HasSDKObject();
    if (!available_)
        MarkUnavailable();
    // Runs on an unavailable page too, so each page's FillControls must cope with missing SDK
    // objects.
    FillControls();
}

void CSettingsPageGroup::MarkUnavailable()
{
    for (DuiLib::CControlUI* control : PageControls()) {
        if (control)
            control->SetEnabled(false);
    }
    ShowNotice(UnavailableText());
}

void CSettingsPageGroup::ShowNotice(const wchar_t* text)
{
    // A page without a notice label shows nothing, and a later call replaces the earlier text.
    if (notice_) {
        notice_->SetText(text);
        notice_->SetVisible(true);
    }
}

void CSettingsPageGroup::ShowPage()
{
    if (!panel_)
        return;
    panel_->SetVisible(true);
    if (window_)
        window_->SetCurrentPage(panel_);
    OnShowPage();
}

void CSettingsPageGroup::HidePage()
{
    if (panel_)
        panel_->SetVisible(false);
    OnHidePage();
}

bool CSettingsPageGroup::Accepted(SDKResult code)
{
    if (code == SDKERR_SUCCESS)
        return true;
    // A refused change goes to the window together with the page so the page's values can be
    // restored; Succeeded only passes a text.
    if (window_)
        window_->ReportRefusedChange(*this, code);
    return false;
}

bool CSettingsPageGroup::Succeeded(SDKResult code, const std::wstring& failed)
{
    if (code == SDKERR_SUCCESS)
        return true;
    if (window_)
        window_->ReportFailure(SDKErrorText(failed, code, Language()));
    return false;
}

RECT CameraPreviewPlace(DuiLib::CControlUI* area)
{
    constexpr RECT kFirstPlace = {155, 0, 635, 270};
    constexpr int kInset = 23;
    constexpr int kWidth = 480;
    constexpr int kHeight = 270;
    if (!area)
        return kFirstPlace;
    // A page shown just now is laid out only at the next paint.
    if (DuiLib::WindowUiManager* manager = area->GetManager())
        manager->UpdateLayout();
    const RECT at = area->GetPos();
    if (IsRectEmpty(&at))
        return kFirstPlace;
    // For an area at left 132, top 40, this gives {155, 40, 635, 310}.
    return {at.left + kInset, at.top, at.left + kInset + kWidth, at.top + kHeight};
}

std::wstring RefusedChangeText(SDKResult code, UILanguage language)
{
    return SDKErrorText(IsEnglish(language) ? L"The SDK refused the change" : L"SDK 拒绝了此项更改", code, language);
}

std::wstring SDKErrorText(const std::wstring& failed, SDKResult code, UILanguage language)
{
    const bool english = IsEnglish(language);
    std::wstring text =
        failed + (english ? L" (error " : L"（错误 ") + std::to_wstring(code) + (english ? L")." : L"）。");
    if (const ISDKLastError* error = SDKInterfaceWrap::GetInst().GetSDKLastError()) {
        const wchar_t* description = error->GetErrorDescription();
        // The description is added only when the SDK's last error has the same code, so a
        // description left from another call is not shown.
        if (description && *description && error->GetErrorCode() == static_cast<int>(code))
            text += L"\n" + std::wstring(description);
    }
    return text;
}

bool StateAfterClick(const DuiLib::CCheckBoxUI* box)
{
    // The box must not be null; it is not checked.
    return !box->IsCheckBoxChecked();
}
