#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "common/ProgramWindow.h"
#include "common/UILanguage.h"
#include "resources/ResourceIds.h"

class CSDKSheduleMeetingUIGroup;

// Chooses the countries or regions whose dial-in numbers the invitation of
// the meeting being scheduled or edited carries, and whether toll-free
// numbers are included. It edits the meeting item it was made for, which
// its controller keeps alive while the picker can reach it.
class CDialInCountryUIMgr : public CWindowBase {
public:
    CDialInCountryUIMgr(CSDKSheduleMeetingUIGroup* controller, ZOVIDER::ScheduleItem* item);

    const wchar_t* WindowClassName() const override { return kMainWindowClass; }
    UINT WindowClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    // One layout for both languages.
    UILanguage Language() const override { return UILanguage_English; }
    void HandleNotification(DuiLib::UiNotification& msg) override;

    // The item's selected countries, or null without dial-in information.
    ZOVIDER::IList<const wchar_t*>* GetSelectedCountries();
    ZOVIDER::ScheduleItem* GetMeetingItem() const { return item_; }
    void InitControls();

private:
    void OnLayoutBuilt() override { InitControls(); }
    bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void AddCountryBox(const wchar_t* country);
    std::vector<DuiLib::CCheckBoxUI*> CountryBoxes() const;
    void RefreshSelectionText();
    void Apply();

    DuiLib::CContainerUI* select_dial_in_country_list_ = nullptr;
    DuiLib::CRichEditUI* show_country_edit_ = nullptr;
    DuiLib::CButtonUI* modify_btn_ = nullptr;
    DuiLib::CCheckBoxUI* free_phone_chk_ = nullptr;
    ZOVIDER::ScheduleItem* item_ = nullptr;
    ZOVIDER::IDialInInfo* dialInInfo_ = nullptr;
    CSDKSheduleMeetingUIGroup* controller_ = nullptr;
};
