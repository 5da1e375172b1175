#include "settings/SDKVirtualBGSettingsUIGroup.h"

#include "common/TryMakeUnique.h"
#include "settings/ShellSteps.h"

using namespace ZOVIDER;

namespace {

using namespace std::string_literals;

// The file dialog's filters: pairs of a description and its patterns.
const std::wstring kImageFilter = L"Picture files\0*.bmp;*.png;*.jpg;*.jpe;*.jpeg\0"
                                  L"PNG(*.png)\0*.png\0"
                                  L"JPEG(*.jpg; *.jpe; *.jpeg)\0*.jpg;*.jpe;*.jpeg\0"
                                  L"BMP(*.bmp)\0*.bmp\0"s;
const std::wstring kVideoFilter = L"Video files\0*.mp4;*.mov\0"
                                  L"MP4(*.mp4)\0*.mp4\0"
                                  L"MOV(*.mov)\0*.mov\0"s;

const wchar_t* TextOf(const wchar_t* text)
{
    return text ? text : L"";
}

// The SDK's own entry, which puts no background behind the user, has no name.
bool IsNoBackground(IVirtualBGItem* entry)
{
    const wchar_t* name = entry->GetName();
    return !name || !*name;
}

}  // namespace

CSDKVirtualBGSettingsUIGroup::CSDKVirtualBGSettingsUIGroup()
    : CSettingsPageGroup(L"panel_Virtual_background_Settings", L"text_virtual_background_unavailable")
{
}

void CSDKVirtualBGSettingsUIGroup::LookUpControls(DuiLib::WindowUiManager& manager)
{
    btn_AddImage_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_AddImage");
    btn_AddVideo_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_AddVideo");
    btn_RemoveImage_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_RemoveImage");
    btn_PickColor_ = manager.FindControlOf<DuiLib::CButtonUI>(L"btn_PickColor");
    lst_VBGImages_ = manager.FindControlOf<DuiLib::CListUI>(L"lst_VBGImages");
    chk_have_green_background_ = manager.FindControlOf<DuiLib::CCheckBoxUI>(L"chk_have_green_background");
    window_handle_ = manager.GetBoundWindowHandle();
}

std::vector<DuiLib::CControlUI*> CSDKVirtualBGSettingsUIGroup::PageControls() const
{
    return {btn_AddImage_, btn_AddVideo_, btn_RemoveImage_, btn_PickColor_, lst_VBGImages_, chk_have_green_background_};
}

const wchar_t* CSDKVirtualBGSettingsUIGroup::UnavailableText() const
{
    return L"The SDK offers no virtual-background settings now: this page can neither show nor change them.";
}

void CSDKVirtualBGSettingsUIGroup::FillControls()
{
    supported_ = workflow_.IsVirtualBGSupported();
    ShowGreenScreen();
    if (lst_VBGImages_)
        lst_VBGImages_->SetContextMenuUsed(false);
    if (IsAvailable() && !supported_)
        ShowNotice(L"This computer cannot put a virtual background behind you: the SDK takes no background now.");
    else if (IsAvailable() && !workflow_.HasDeviceTest())
        ShowNotice(L"The SDK offers no camera test now: the camera cannot be previewed.");
}

// A box the SDK cannot act on is not offered, so it shows no state the SDK does not have.
void CSDKVirtualBGSettingsUIGroup::ShowGreenScreen()
{
    const bool used = supported_ && workflow_.IsGreenScreenUsed();
    SetBox(chk_have_green_background_, used);
    if (chk_have_green_background_)
        chk_have_green_background_->SetEnabled(IsAvailable() && supported_);
    if (btn_PickColor_ && chk_have_green_background_)
        btn_PickColor_->SetEnabled(IsAvailable() && used);
}

void CSDKVirtualBGSettingsUIGroup::RestoreValues()
{
    ShowGreenScreen();
    FillVBGList();
}

void CSDKVirtualBGSettingsUIGroup::OnShowPage()
{
    workflow_.TakeDeviceTestEvents();
    if (btn_PickColor_ && chk_have_green_background_)
        btn_PickColor_->SetEnabled(IsAvailable() && chk_have_green_background_->IsCheckBoxChecked());
    FillVBGList();
    StartVBGPreview();
}

void CSDKVirtualBGSettingsUIGroup::ReleasePage()
{
    if (entries_) {
        entries_->Clear();
        entries_.reset();
    }
    workflow_.ReleaseEvents();
}

void CSDKVirtualBGSettingsUIGroup::StartVBGPreview()
{
    if (!workflow_.HasDeviceTest())
        return;
    if (Succeeded(workflow_.SetPreviewWindow(window_handle_, kPreviewRect), L"The camera preview could not be placed"))
        Succeeded(workflow_.StartPreview(), L"The camera preview could not start");
}

void CSDKVirtualBGSettingsUIGroup::CollectVBGItems()
{
    IList<IVirtualBGItem*>* images = workflow_.GetImageList();
    IList<IVirtualBGItem*>* videos = workflow_.GetVideoList();
    entries_->Clear();
    for (int i = 0, count = videos ? videos->GetCount() : 0; i < count; ++i)
        entries_->Add(videos->GetItem(i), VBGItemType_Video);
    for (int i = 0, count = images ? images->GetCount() : 0; i < count; ++i)
        entries_->Add(images->GetItem(i), VBGItemType_Image);
}

void CSDKVirtualBGSettingsUIGroup::FillVBGList()
{
    if (!lst_VBGImages_)
        return;
    if (entries_)
        entries_->Clear();
    else if (!(entries_ = TryMakeUnique<CSDKVBGImageList>()))
        return;
    CollectVBGItems();
    lst_VBGImages_->RemoveAll();
    for (unsigned int i = 0; i < entries_->GetCount(); ++i) {
        IVirtualBGItem* entry = entries_->GetItem(i);
        std::unique_ptr<DuiLib::CListTextElementUI> row = TryMakeUnique<DuiLib::CListTextElementUI>();
        // Row i stays entry i: without memory for a row the list ends there.
        if (!row || !lst_VBGImages_->Add(row.get()))
            break;
        DuiLib::CListTextElementUI* added = row.release();
        if (IsNoBackground(entry)) {
            added->SetText(0, L"None");
            added->SetText(1, L"No file is used");
        } else {
            added->SetText(0, TextOf(entry->GetName()));
            added->SetText(1, TextOf(entry->GetFilePath()));
        }
    }
}

void CSDKVirtualBGSettingsUIGroup::AddVBGFile(VBGItemType type)
{
    std::wstring path;
    DWORD error = 0;
    switch (PickFile(window_handle_, L"Choose a background image", type == VBGItemType_Video ? kVideoFilter : kImageFilter,
                     path, error)) {
    case FilePick::Cancelled:
        return;
    case FilePick::TooLong:
        if (window_)
            window_->ShowErrorMessage(L"The path of the file chosen is too long: choose a file whose path has fewer "
                                      L"than 260 characters.");
        return;
    case FilePick::Failed:
        if (window_)
            window_->ShowErrorMessage(
                (L"The file dialog could not open (error " + std::to_wstring(error) + L").").c_str());
        return;
    case FilePick::Chosen:
        break;
    }
    if (Succeeded(workflow_.Add(path.c_str(), type), L"The SDK did not add \"" + path + L"\""))
        FillVBGList();
}

void CSDKVirtualBGSettingsUIGroup::RemoveVBGItem()
{
    if (!entries_ || !lst_VBGImages_)
        return;
    const int selected = lst_VBGImages_->GetCurSel();
    if (selected < 0)
        return;
    IVirtualBGItem* entry = entries_->GetItem(static_cast<unsigned int>(selected));
    if (!entry)
        return;
    if (IsNoBackground(entry)) {
        if (window_)
            window_->ShowErrorMessage(L"\"None\" is the SDK's own entry: it cannot be removed.");
        return;
    }
    Succeeded(workflow_.Remove(entry, entries_->GetItemType(static_cast<unsigned int>(selected))),
              L"The SDK did not remove \"" + std::wstring(TextOf(entry->GetName())) + L"\"");
    // The rows show the SDK's entries as they are now: a removed one is
    // neither shown nor handed to the SDK again.
    FillVBGList();
}

void CSDKVirtualBGSettingsUIGroup::UseVBGItem()
{
    if (!entries_ || !lst_VBGImages_)
        return;
    const int selected = lst_VBGImages_->GetCurSel();
    if (selected < 0)
        return;
    if (IVirtualBGItem* entry = entries_->GetItem(static_cast<unsigned int>(selected)))
        Succeeded(workflow_.Use(entry, entries_->GetItemType(static_cast<unsigned int>(selected))),
                  L"The SDK did not put \"" + std::wstring(IsNoBackground(entry) ? L"None" : TextOf(entry->GetName())) +
                      L"\" behind you");
}

void CSDKVirtualBGSettingsUIGroup::OnGreenBackgroundClicked()
{
    if (!supported_)
        return;
    const bool used = StateAfterClick(chk_have_green_background_);
    if (!Accepted(workflow_.SetGreenScreenUsed(used)))
        return;
    if (btn_PickColor_)
        btn_PickColor_->SetEnabled(used);
}

void CSDKVirtualBGSettingsUIGroup::HandlePageNotification(DuiLib::UiNotification& msg)
{
    if (!IsAvailable() || !msg.sender)
        return;
    if (msg.type == L"click") {
        if (msg.sender == btn_AddImage_)
            AddVBGFile(VBGItemType_Image);
        else if (msg.sender == btn_AddVideo_)
            AddVBGFile(VBGItemType_Video);
        else if (msg.sender == btn_RemoveImage_)
            RemoveVBGItem();
        else if (msg.sender == btn_PickColor_)
            Succeeded(workflow_.BeginPickKeyColor(), L"The key colour could not be picked");
        else if (msg.sender == chk_have_green_background_)
            OnGreenBackgroundClicked();
    } else if (msg.type == L"itemselect" && msg.sender == lst_VBGImages_) {
        UseVBGItem();
    }
}
