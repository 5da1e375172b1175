#include "settings/SDKSettingsUIMgr.h"

#include "common/WindowUtils.h"

using namespace ZOVIDER;

namespace {

// The layout says 657 x 654; the window's client area is taller.
constexpr int kClientWidth = 657;
constexpr int kClientHeight = 714;

constexpr const wchar_t* kTabNames[CSDKSettingsUIMgr::kPageCount] = {
    L"tabbtn_general_settings",   L"tabbtn_audio_settings",     L"tabbtn_video_settings", L"tabbtn_share_settings",
    L"tabbtn_virtualBG_settings", L"tabbtn_recording_settings", L"tabbtn_ui_custom",      L"tabbtn_feature_custom",
};

}  // namespace

CSDKSettingsUIMgr::CSDKSettingsUIMgr()
    : CProgramWindow({IDR_LAYOUT_SETTINGS, IDR_LAYOUT_SETTINGS_ZH}, {.ownFrame = false}),
      pages_{&general_, &audio_, &video_, &share_, &virtualBG_, &recording_, &uiCustom_, &featureCustom_}
{
}

CSettingsPageGroup* CSDKSettingsUIMgr::Page(int page) const
{
    return page >= 0 && page < kPageCount ? pages_[page] : nullptr;
}

const wchar_t* CSDKSettingsUIMgr::Title(UILanguage language)
{
    return IsEnglish(language) ? L"Settings" : L"设置";
}

void CSDKSettingsUIMgr::InitControls()
{
    // The window names itself, in its own language, whatever its maker called it.
    SetWindowTextW(m_hWnd, Title(Language()));
    panel_Tab_Main_ = manager_.FindControl(L"panel_Tab_Main");
    for (int i = 0; i < kPageCount; ++i)
        tabs_[i] = manager_.FindControlOf<DuiLib::COptionUI>(kTabNames[i]);
    for (CSettingsPageGroup* group : pages_)
        group->InitPage(manager_, this);
    currentPage_ = general_.Panel();
    // Last, so that a window that cannot be sized still has its tabs and pages: it keeps the layout's size.
    CentreWindowForClientSize(m_hWnd, kClientWidth, kClientHeight);
}

void CSDKSettingsUIMgr::SwitchToPage(int page)
{
    for (CSettingsPageGroup* group :
         {Page(SettingsPage_General), Page(SettingsPage_Audio), Page(SettingsPage_Video), Page(SettingsPage_Recording),
          Page(SettingsPage_UICustom), Page(SettingsPage_FeatureCustom), Page(SettingsPage_VirtualBackground),
          Page(SettingsPage_Share)}) {
        if (group->IsPageVisible())
            group->HidePage();
    }
    // Clicks go to the page shown: none while none is.
    currentPage_ = nullptr;
    CSettingsPageGroup* shown = Page(page);
    for (int i = 0; i < kPageCount; ++i) {
        if (tabs_[i])
            tabs_[i]->SetOptionSelected(i == page, false);
    }
    if (shown)
        shown->ShowPage();
}

CSettingsPageGroup* CSDKSettingsUIMgr::GroupOfPanel(const DuiLib::CControlUI* panel) const
{
    if (!panel)
        return nullptr;
    for (int i = 0; i < kPageCount; ++i) {
        if (Page(i)->Panel() == panel)
            return Page(i);
    }
    return nullptr;
}

void CSDKSettingsUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    if (msg.type == L"click") {
        for (int i = 0; i < kPageCount; ++i) {
            if (tabs_[i] && msg.sender == tabs_[i] && currentPage_ != Page(i)->Panel()) {
                SwitchToPage(i);
                return;
            }
        }
        if (CSettingsPageGroup* group = GroupOfPanel(currentPage_))
            group->HandlePageNotification(msg);
        return;
    }
    for (CSettingsPageGroup* group :
         {Page(SettingsPage_General), Page(SettingsPage_Audio), Page(SettingsPage_Video), Page(SettingsPage_Share),
          Page(SettingsPage_Recording), Page(SettingsPage_UICustom), Page(SettingsPage_FeatureCustom),
          Page(SettingsPage_VirtualBackground)})
        group->HandlePageNotification(msg);
}

void CSDKSettingsUIMgr::ReleasePages()
{
    for (CSettingsPageGroup* group :
         {Page(SettingsPage_General), Page(SettingsPage_Audio), Page(SettingsPage_Video), Page(SettingsPage_Recording),
          Page(SettingsPage_UICustom), Page(SettingsPage_FeatureCustom), Page(SettingsPage_VirtualBackground)})
        group->ReleasePage();
}

void CSDKSettingsUIMgr::ShowErrorMessage(const wchar_t* text)
{
    if (text)
        boxes_.Post(text, IsEnglish(Language()) ? L"error" : L"错误");
}

void CSDKSettingsUIMgr::ReportRefusedChange(CSettingsPageGroup& page, SDKResult code)
{
    QueueReport(&page, RefusedChangeText(code, Language()));
}

void CSDKSettingsUIMgr::ReportFailure(std::wstring text)
{
    QueueReport(nullptr, std::move(text));
}

void CSDKSettingsUIMgr::QueueReport(CSettingsPageGroup* page, std::wstring text)
{
    // The toolkit changes a box or an option after its click is handled:
    // the page is put right, and the error shown, once that is done.
    if (refusals_.empty() && m_hWnd)
        PostMessageW(m_hWnd, SettingsRefusedMessage, 0, 0);
    refusals_.emplace_back(page, std::move(text));
}

void CSDKSettingsUIMgr::ShowRefusals()
{
    std::vector<std::pair<CSettingsPageGroup*, std::wstring>> refusals;
    refusals.swap(refusals_);
    for (const auto& refusal : refusals) {
        if (refusal.first)
            refusal.first->RestoreValues();
    }
    for (const auto& refusal : refusals)
        ShowErrorMessage(refusal.second.c_str());
}

// Also posted by the application when it quits; the window may live on until then.
void CSDKSettingsUIMgr::OnWindowEnd()
{
    // What waits would speak for a window that is gone.
    boxes_.DropWaiting();
    ReleasePages();
}

bool CSDKSettingsUIMgr::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    switch (message) {
    case SettingsRefusedMessage:
        ShowRefusals();
        result = 0;
        return true;
    default:
        return false;
    }
}
