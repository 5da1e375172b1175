#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "settings/SDKVBGImageList.h"
#include "settings/SDKVirtualBGSettingsWorkFlow.h"
#include "settings/SettingsPageGroup.h"

// The Virtual Background page: the background images and videos the SDK
// knows, listed under the camera preview, added from files, removed and put
// behind the user; and whether a real green screen is there, whose key
// colour is then picked from the video.
class CSDKVirtualBGSettingsUIGroup : public CSettingsPageGroup, public CSDKVirtualBGUIEvent {
public:
    CSDKVirtualBGSettingsUIGroup();

    void HandlePageNotification(DuiLib::UiNotification& msg) override;
    void ReleasePage() override;
    void RestoreValues() override;

    // The rows from the SDK's lists, videos first.
    void FillVBGList();
    // The entries of the rows shown; null before the page was first shown.
    const CSDKVBGImageList* Entries() const { return entries_.get(); }

    // CSDKVirtualBGUIEvent: the page shows nothing of them; the camera is
    // chosen, and found missing, on the Video page.
    void ShowNoCamera() override {}
    void ShowDeviceChanged() override {}
    void ShowNoPreviewWindow() override {}

private:
    void LookUpControls(DuiLib::WindowUiManager& manager) override;
    bool HasSDKObject() const override { return workflow_.HasContext(); }
    std::vector<DuiLib::CControlUI*> PageControls() const override;
    const wchar_t* UnavailableText() const override;
    void FillControls() override;
    void OnShowPage() override;
    void OnHidePage() override { workflow_.StopPreview(); }

    void ShowGreenScreen();
    void CollectVBGItems();
    void StartVBGPreview();
    void AddVBGFile(VBGItemType type);
    void RemoveVBGItem();
    void UseVBGItem();
    void OnGreenBackgroundClicked();

    CSDKVirtualBGSettingsWorkFlow workflow_;
    DuiLib::CButtonUI* btn_AddImage_ = nullptr;
    DuiLib::CButtonUI* btn_AddVideo_ = nullptr;
    DuiLib::CButtonUI* btn_RemoveImage_ = nullptr;
    DuiLib::CButtonUI* btn_PickColor_ = nullptr;
    // Whether the computer can put a background behind the user, read once.
    bool supported_ = false;
    DuiLib::CCheckBoxUI* chk_have_green_background_ = nullptr;
    HWND window_handle_ = nullptr;
    // The area the SDK draws the preview over.
    DuiLib::CControlUI* container_vb_video_preview_ = nullptr;
    std::unique_ptr<CSDKVBGImageList> entries_;
    DuiLib::CListUI* lst_VBGImages_ = nullptr;
};
