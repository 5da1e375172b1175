/*
 * A picker for a schedule item's dial-in countries, built from one layout for both languages. The
 * constructor reads the item's dial-in info. InitControls sizes the window, looks up its controls,
 * adds a check box per available country, then checks the selected countries and the toll-free
 * box. Each selection change rewrites a text box listing the checked names. The modify button
 * sends the choice back through the item's audio dial-in editor, hides the window and hands
 * control to the controller. A WM_CLOSE from the frame only hides it.
 */
#include "schedule/DialInCountryUIMgr.h"

#include "common/WindowUtils.h"
#include "schedule/SDKSheduleMeetingUIGroup.h"

using namespace ZOVIDER;

namespace {

// Copies each name into an owned string, skipping null entries. A null list gives an empty vector.
std::vector<std::wstring> NamesOf(IList<const wchar_t*>* list)
{
    std::vector<std::wstring> names;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        if (const wchar_t* name = list->GetItem(i))
            names.emplace_back(name);
    }
    return names;
}

}  // namespace

CDialInCountryUIMgr::CDialInCountryUIMgr(CSDKSheduleMeetingUIGroup* controller, ScheduleItem* item)
    : CWindowBase({IDR_LAYOUT_DIAL_IN_COUNTRY, IDR_LAYOUT_DIAL_IN_COUNTRY}, {.ownFrame = false}),
      item_(item),
      controller_(controller)
{
    // With no item or no dial-in object, dialInInfo_ is not set, and InitControls then leaves the
    // list empty.
    if (IScheduleItemDialIn* dialIn = item_ ? item_->GetDialIn() : nullptr)
        dialInInfo_ = dialIn->GetDialInInfo();
}

IList<const wchar_t*>* CDialInCountryUIMgr::GetSelectedCountries()
{
    return dialInInfo_ ? dialInInfo_->GetSelectedCountries() : nullptr;
}

bool CDialInCountryUIMgr::OnOwnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    // Closed with its frame, it only hides: opening it again shows it as it was.
    if (message != WM_CLOSE)
        return false;
    // Returns true only for WM_CLOSE. Every other message goes on to normal handling.
    ShowOrHideWindow(false);
    result = 0;
    return true;
}

void CDialInCountryUIMgr::InitControls()
{
    // If centring fails, none of the controls are looked up.
    if (!CentreWindowForClientSize(m_hWnd, 440, 360))
        return;
    select_dial_in_country_list_ = manager_.FindControlOf<DuiLib::CContainerUI>(L"select_dial_in_country_list");
    show_country_edit_ = manager_.FindControlOf<DuiLib::CRichEditUI>(L"show_country_edit");
    modify_btn_ = manager_.FindControlOf<DuiLib::CButtonUI>(L"modify_btn");
    free_phone_chk_ = manager_.FindControlOf<DuiLib::CCheckBoxUI>(L"free_phone_chk");
    if (!dialInInfo_)
        return;
    for (const std::wstring& country : NamesOf(dialInInfo_->GetAvailableCountries()))
        AddCountryBox(country.c_str());
    if (dialInInfo_->IsTollFreeIncluded() && free_phone_chk_)
        free_phone_chk_->SetCheckBoxChecked(true);
    for (const std::wstring& country : NamesOf(dialInInfo_->GetSelectedCountries())) {
        // Each box is named after its country in AddCountryBox, so the selected countries are
        // found by name. A selected name with no box is skipped.
        if (auto* box = DuiLib::ControlAs<DuiLib::CCheckBoxUI>(
                select_dial_in_country_list_
                    ? DuiLib::WindowUiManager::FindSubControlByName(select_dial_in_country_list_, country)
                    : nullptr))
            box->SetCheckBoxChecked(true);
    }
}

void CDialInCountryUIMgr::AddCountryBox(const wchar_t* country)
{
    if (!select_dial_in_country_list_)
        return;
    // Name and text are both the country, and Apply reads the name back as the country to add.
    auto box = std::make_unique<DuiLib::CCheckBoxUI>();
    box->SetAttribute(L"name", country);
    box->SetAttribute(L"text", country);
    box->SetAttribute(L"width", L"200");
    box->SetAttribute(L"height", L"20");
    box->SetAttribute(L"textpadding", L"25,0,0,0");
    box->SetAttribute(L"align", L"left,singleline");
    box->SetAttribute(L"normalimage", L"res='checkbox_bk.png' restype='RAZOZARO' source='0,0,18,18' dest='2,2,20,20'");
    box->SetAttribute(L"selectedimage",
                      L"res='checkbox_bk.png' restype='RAZOZARO' source='90,0,108,18' dest='2,2,20,20'");
    select_dial_in_country_list_->Add(std::move(box));
}

std::vector<DuiLib::CCheckBoxUI*> CDialInCountryUIMgr::CountryBoxes() const
{
    std::vector<DuiLib::CCheckBoxUI*> boxes;
    // Children of the list that are not check boxes are skipped.
    for (int i = 0; select_dial_in_country_list_ && i < select_dial_in_country_list_->GetCount(); ++i) {
        if (auto* box = DuiLib::ControlAs<DuiLib::CCheckBoxUI>(select_dial_in_country_list_->GetItemAt(i)))
            boxes.push_back(box);
    }
    return boxes;
}

void CDialInCountryUIMgr::RefreshSelectionText()
{
    if (!show_country_edit_)
        return;
    std::wstring text;
    for (DuiLib::CCheckBoxUI* box : CountryBoxes()) {
        // Each checked name is followed by a newline. For example, boxes A and B checked give
        // "A\nB\n", and no boxes checked give an empty text.
        if (box->IsCheckBoxChecked())
            text += box->GetName() + L"\n";
    }
    show_country_edit_->SetText(text);
}

void CDialInCountryUIMgr::Apply()
{
    // With no item, audio object or editor, nothing is written and the window stays shown.
    IScheduleItemAudio* audio = item_ ? item_->GetAudio() : nullptr;
    IDialInEditor* editor = audio ? audio->GetDialInEditor() : nullptr;
    if (!editor)
        return;
    // Taken before the first removal: the SDK's list follows the item.
    const std::vector<std::wstring> selected = NamesOf(GetSelectedCountries());
    // Clears the old selection, last entry first, before each checked box is added back.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        editor->RemoveSelectedCountry(it->c_str());
    for (DuiLib::CCheckBoxUI* box : CountryBoxes()) {
        if (box->IsCheckBoxChecked())
            editor->AddSelectedCountry(box->GetName().c_str());
    }
    if (free_phone_chk_)
        editor->SetTollFreeIncluded(free_phone_chk_->IsCheckBoxChecked());
    ShowOrHideWindow(false);
    // The controller replaces this picker (its window goes): nothing after this.
    if (controller_)
        controller_->InitDialInCountry();
}

void CDialInCountryUIMgr::HandleNotification(DuiLib::UiNotification& msg)
{
    // Only a click on the modify button applies. A selectchanged from any control, the toll-free
    // box included, refreshes the text.
    if (msg.type == L"click" && msg.sender && msg.sender == modify_btn_)
        Apply();
    else if (msg.type == L"selectchanged")
        RefreshSelectionText();
}
