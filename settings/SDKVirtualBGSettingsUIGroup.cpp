/*
 * Runs the Virtual Background settings page. It reads the SDK's virtual-background state through
 * its workflow into the controls, turns clicks and list selections into workflow calls, and
 * reports failures through the window. FillControls reads once whether backgrounds are supported
 * into supported_, and the green-screen controls and their click handler rely on that value
 * afterwards. Each time the page is shown, it takes back the device test's events, rebuilds the
 * rows and starts the preview; hiding the page stops the preview. The rows are rebuilt from
 * entries_, which holds the SDK's video list followed by its image list, so a row's index is also
 * its entry's index for removing and using it.
 */
#include "settings/SDKVirtualBGSettingsUIGroup.h"

#include "common/ControlHelpers.h"
#include "common/StringHelpers.h"
#include "common/TryMakeUnique.h"
#include "settings/ShellSteps.h"

using namespace ZOVIDER;

namespace {

using namespace std::string_literals;

// The file dialog's filters: pairs of a description and its patterns.
const std::wstring kImageFilterEnglish = L"Picture files\0*.bmp;*.png;*.jpg;*.jpe;*.jpeg\0"
                                         L"PNG(*.png)\0*.png\0"
                                         L"JPEG(*.jpg; *.jpe; *.jpeg)\0*.jpg;*.jpe;*.jpeg\0"
                                         L"BMP(*.bmp)\0*.bmp\0"s;
const std::wstring kImageFilterChinese = L"图片文件\0*.bmp;*.png;*.jpg;*.jpe;*.jpeg\0"
                                         L"PNG(*.png)\0*.png\0"
                                         L"JPEG(*.jpg; *.jpe; *.jpeg)\0*.jpg;*.jpe;*.jpeg\0"
                                         L"BMP(*.bmp)\0*.bmp\0"s;
const std::wstring kVideoFilterEnglish = L"Video files\0*.mp4;*.mov\0"
                                         L"MP4(*.mp4)\0*.mp4\0"
                                         L"MOV(*.mov)\0*.mov\0"s;
const std::wstring kVideoFilterChinese = L"视频文件\0*.mp4;*.mov\0"
                                         L"MP4(*.mp4)\0*.mp4\0"
                                         L"MOV(*.mov)\0*.mov\0"s;

// A video gets the video patterns and any other kind gets the picture patterns; the language
// changes only the descriptions.
const std::wstring& FileFilter(VBGItemType type, bool english)
{
    if (type == VBGItemType_Video)
        return english ? kVideoFilterEnglish : kVideoFilterChinese;
    return english ? kImageFilterEnglish : kImageFilterChinese;
}

// What the rows call the SDK's own entry, which puts no background behind the user.
const wchar_t* NoBackgroundName(bool english)
{
    return english ? L"None" : L"无";
}

// The SDK's own entry, which puts no background behind the user, has no name.
bool IsNoBackground(IVirtualBGItem* entry)
{
    // A null name and an empty name both count as the no-background entry, so the page labels that
    // row itself instead of taking the SDK's name.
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
    container_vb_video_preview_ = manager.FindControl(L"container_vb_video_preview");
}

std::vector<DuiLib::CControlUI*> CSDKVirtualBGSettingsUIGroup::PageControls() const
{
    return {btn_AddImage_, btn_AddVideo_, btn_RemoveImage_, btn_PickColor_, lst_VBGImages_, chk_have_green_background_};
}

const wchar_t* CSDKVirtualBGSettingsUIGroup::UnavailableText() const
{
    return IsEnglish(Language())
               ? L"The SDK offers no virtual-background settings now: this page can neither show nor change them."
               : L"SDK 目前不提供虚拟背景设置：本页无法显示或更改这些设置。";
}

void CSDKVirtualBGSettingsUIGroup::FillControls()
{
    // Read here and kept: ShowGreenScreen, which runs next, and OnGreenBackgroundClicked both
    // depend on it.
    supported_ = workflow_.IsVirtualBGSupported();
    ShowGreenScreen();
    if (lst_VBGImages_)
        lst_VBGImages_->SetContextMenuUsed(false);
    const bool english = IsEnglish(Language());
    // At most one notice is shown, and only on an available page, because an unavailable page
    // already shows its UnavailableText from MarkUnavailable. Missing support outranks a missing
    // camera test.
    if (IsAvailable() && !supported_)
        ShowNotice(english
                       ? L"This computer cannot put a virtual background behind you: the SDK takes no background now."
                       : L"此电脑无法在您身后显示虚拟背景：SDK 目前不接受背景。");
    else if (IsAvailable() && !workflow_.HasDeviceTest())
        ShowNotice(english ? L"The SDK offers no camera test now: the camera cannot be previewed."
                           : L"SDK 目前不提供摄像头测试：无法预览摄像头画面。");
    // From here on the workflow passes the device test's events to this page; ReleasePage detaches
    // it again.
    workflow_.SetUIEvent(this);
}

// A box the SDK cannot act on is not offered, so it shows no state the SDK does not have.
void CSDKVirtualBGSettingsUIGroup::ShowGreenScreen()
{
    // The colour button is enabled only while the box is shown checked, so picking a key colour is
    // never offered without a green screen in use.
    const bool used = supported_ && workflow_.IsGreenScreenUsed();
    SetChecked(chk_have_green_background_, used);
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
    // Taken back on every show because the Video page takes the same single handler for its own
    // preview.
    workflow_.TakeDeviceTestEvents();
    // Follows the box as it is shown instead of asking the SDK again.
    if (btn_PickColor_ && chk_have_green_background_)
        btn_PickColor_->SetEnabled(IsAvailable() && chk_have_green_background_->IsCheckBoxChecked());
    FillVBGList();
    StartVBGPreview();
}

void CSDKVirtualBGSettingsUIGroup::ReleasePage()
{
    // Detached first, so device-test events that arrive while the page is torn down no longer
    // reach it.
    workflow_.SetUIEvent(nullptr);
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
    const bool english = IsEnglish(Language());
    // The preview starts only after its window and place are set. A failure at either step is
    // reported once and the later step is skipped.
    if (Succeeded(workflow_.SetPreviewWindow(window_handle_, CameraPreviewPlace(container_vb_video_preview_)),
                  english ? L"The camera preview could not be placed" : L"无法放置摄像头预览"))
        Succeeded(workflow_.StartPreview(), english ? L"The camera preview could not start" : L"无法开始摄像头预览");
}

void CSDKVirtualBGSettingsUIGroup::CollectVBGItems()
{
    IList<IVirtualBGItem*>* images = workflow_.GetImageList();
    IList<IVirtualBGItem*>* videos = workflow_.GetVideoList();
    // Callers must have created entries_ first, as FillVBGList does. Videos go in first: with 2
    // videos and 3 images, index 3 holds the second image.
    entries_->Clear();
    // A missing list counts as empty, so the other kind is still listed.
    for (int i = 0, count = videos ? videos->GetCount() : 0; i < count; ++i)
        entries_->Add(videos->GetItem(i), VBGItemType_Video);
    for (int i = 0, count = images ? images->GetCount() : 0; i < count; ++i)
        entries_->Add(images->GetItem(i), VBGItemType_Image);
}

void CSDKVirtualBGSettingsUIGroup::FillVBGList()
{
    if (!lst_VBGImages_)
        return;
    // entries_ is made on the first fill and reused afterwards; if it cannot be made, the rows
    // stay as they were.
    if (entries_)
        entries_->Clear();
    else if (!(entries_ = TryMakeUnique<CSDKVBGImageList>()))
        return;
    CollectVBGItems();
    lst_VBGImages_->RemoveAll();
    for (unsigned int i = 0; i < entries_->GetCount(); ++i) {
        IVirtualBGItem* entry = entries_->GetItem(i);
        // Row i stays entry i: without memory for a row the list ends there.
        DuiLib::CListTextElementUI* added = lst_VBGImages_->Add(TryMakeUnique<DuiLib::CListTextElementUI>());
        if (!added)
            break;
        if (IsNoBackground(entry)) {
            added->SetText(0, NoBackgroundName(IsEnglish(Language())));
            added->SetText(1, IsEnglish(Language()) ? L"No file is used" : L"不使用文件");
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
    const bool english = IsEnglish(Language());
    // Every outcome but Chosen ends here: a cancel silently, a path longer than the dialog's
    // MAX_PATH buffer with a message, and a dialog failure with its error code.
    switch (PickFile(window_handle_, english ? L"Choose a background image" : L"选择背景图片",
                     FileFilter(type, english), path, error)) {
    case FilePick::Cancelled:
        return;
    case FilePick::TooLong:
        if (window_)
            window_->ShowErrorMessage(english ? L"The path of the file chosen is too long: choose a file whose path "
                                                L"has fewer than 260 characters."
                                              : L"所选文件的路径太长：请选择路径少于 260 个字符的文件。");
        return;
    case FilePick::Failed:
        if (window_)
            window_->ShowErrorMessage((english
                                           ? L"The file dialog could not open (error " + std::to_wstring(error) + L")."
                                           : L"无法打开文件对话框（错误 " + std::to_wstring(error) + L"）。")
                                          .c_str());
        return;
    case FilePick::Chosen:
        break;
    }
    const std::wstring shownPath = IsolatedText(path);
    // The rows are rebuilt only when the SDK took the file; on failure they still match entries_.
    if (Succeeded(workflow_.Add(path.c_str(), type),
                  english ? L"The SDK did not add \"" + shownPath + L"\"" : L"SDK 未添加“" + shownPath + L"”"))
        FillVBGList();
}

void CSDKVirtualBGSettingsUIGroup::RemoveVBGItem()
{
    if (!entries_ || !lst_VBGImages_)
        return;
    // The selected row's index is the entry's index in entries_, because both are built in the
    // same order.
    const int selected = lst_VBGImages_->GetCurSel();
    if (selected < 0)
        return;
    IVirtualBGItem* entry = entries_->GetItem(static_cast<unsigned int>(selected));
    if (!entry)
        return;
    const bool english = IsEnglish(Language());
    // The no-background entry is refused here, before any SDK call.
    if (IsNoBackground(entry)) {
        if (window_)
            window_->ShowErrorMessage(english ? L"\"None\" is the SDK's own entry: it cannot be removed."
                                              : L"“无”是 SDK 自带的条目，无法删除。");
        return;
    }
    const std::wstring name = IsolatedText(TextOf(entry->GetName()));
    Succeeded(workflow_.Remove(entry, entries_->GetItemType(static_cast<unsigned int>(selected))),
              english ? L"The SDK did not remove \"" + name + L"\"" : L"SDK 未删除“" + name + L"”");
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
    IVirtualBGItem* entry = entries_->GetItem(static_cast<unsigned int>(selected));
    if (!entry)
        return;
    const bool english = IsEnglish(Language());
    // The no-background entry has no name of its own, so the message uses the page's label for it.
    const std::wstring name =
        IsNoBackground(entry) ? NoBackgroundName(english) : IsolatedText(TextOf(entry->GetName()));
    // Runs on itemselect, so selecting a row puts its background in place at once; a failure is
    // only reported.
    Succeeded(workflow_.Use(entry, entries_->GetItemType(static_cast<unsigned int>(selected))),
              english ? L"The SDK did not put \"" + name + L"\" behind you" : L"SDK 未将“" + name + L"”设为背景");
}

void CSDKVirtualBGSettingsUIGroup::OnGreenBackgroundClicked()
{
    // Without support the box is disabled, and this also drops any click that still arrives.
    if (!supported_)
        return;
    // The click is reported before the box toggles, so the requested state is the opposite of the
    // current one.
    const bool used = StateAfterClick(chk_have_green_background_);
    // A refusal goes through Accepted to the window, which then has the page restore its values,
    // resetting the box to the SDK's value; the colour button is left unchanged.
    if (!Accepted(workflow_.SetGreenScreenUsed(used)))
        return;
    if (btn_PickColor_)
        btn_PickColor_->SetEnabled(used);
}

void CSDKVirtualBGSettingsUIGroup::HandlePageNotification(DuiLib::UiNotification& msg)
{
    // Nothing is handled on an unavailable page, whose controls are disabled anyway, or for a
    // notification without a sender.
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
            Succeeded(workflow_.BeginPickKeyColor(),
                      IsEnglish(Language()) ? L"The key colour could not be picked" : L"无法选取抠像颜色");
        else if (msg.sender == chk_have_green_background_)
            OnGreenBackgroundClicked();
    } else if (msg.type == L"itemselect" && msg.sender == lst_VBGImages_) {
        UseVBGItem();
    }
}
