/*
 * Keeps, for the run, the box states and edit texts that the customisation pages set with the
 * SDK's consent. It also drives those pages' check boxes. LookUp binds each entry to its control,
 * Fill sets the starting states, and HandleClick writes one option and records a refusal.
 * PutBackRefused restores a refused box once the toolkit has toggled it. LookUp must come first,
 * because an entry without a box is disabled by nothing and never matches a sender.
 */
#include "settings/CustomSettingBoxes.h"

#include <cwchar>

#include "settings/SettingsPageGroup.h"

using namespace ZOVIDER;

CCustomSettingsMemory& CCustomSettingsMemory::Get()
{
    static CCustomSettingsMemory memory;
    return memory;
}

std::optional<bool> CCustomSettingsMemory::Box(const std::wstring& name) const
{
    const auto found = boxes_.find(name);
    return found == boxes_.end() ? std::nullopt : std::optional<bool>(found->second);
}

void CCustomSettingsMemory::RememberBox(const std::wstring& name, bool checked)
{
    // A later state for the same name replaces the earlier one.
    boxes_[name] = checked;
}

std::optional<std::wstring> CCustomSettingsMemory::Text(const std::wstring& name) const
{
    const auto found = texts_.find(name);
    return found == texts_.end() ? std::nullopt : std::optional<std::wstring>(found->second);
}

void CCustomSettingsMemory::RememberText(const std::wstring& name, const std::wstring& text)
{
    texts_[name] = text;
}

void CCustomSettingsMemory::ForgetAll()
{
    boxes_.clear();
    texts_.clear();
}

void CCustomBoxes::LookUp(DuiLib::WindowUiManager& manager)
{
    for (Entry& entry : entries_)
        entry.box = manager.FindControlOf<DuiLib::CCheckBoxUI>(entry.name);
}

bool CCustomBoxes::StartState(const Entry& entry) const
{
    if (auto kept = CCustomSettingsMemory::Get().Box(entry.name))
        return *kept;
    // A page default wins over the layout; with neither, a box that was not found counts as
    // unchecked.
    return entry.byDefault.value_or(entry.box && entry.box->IsCheckBoxChecked());
}

bool CCustomBoxes::HasObjectOf(const Entry& entry) const
{
    return workflow_.Has(entry.target == BoxTarget::ConfigurationOption ? MeetingObject::Configuration
                                                                        : MeetingObject::UIController);
}

void CCustomBoxes::Fill()
{
    for (const Entry& entry : entries_) {
        if (!HasObjectOf(entry)) {
            if (entry.box)
                entry.box->SetEnabled(false);
        } else if (CCustomSettingsMemory::Get().Box(entry.name) || entry.byDefault) {
            SetChecked(entry.box, StartState(entry));
        }
    }
}

std::optional<SDKResult> CCustomBoxes::HandleClick(const DuiLib::CControlUI* sender)
{
    for (const Entry& entry : entries_) {
        if (!entry.box || sender != entry.box)
            continue;
        const bool checked = StateAfterClick(entry.box);
        const SDKResult result = entry.write(checked);
        // The state before the click is queued because the toolkit still toggles the box after
        // this handler; PutBackRefused sets it back afterwards.
        if (result != SDKERR_SUCCESS)
            refused_.emplace_back(entry.box, !checked);
        else if (entry.target != BoxTarget::MeetingCommand)
            CCustomSettingsMemory::Get().RememberBox(entry.name, checked);
        // Only the first entry whose box is the sender is handled.
        return result;
    }
    return std::nullopt;
}

void CCustomBoxes::PutBackRefused()
{
    for (const auto& [box, before] : refused_)
        SetChecked(box, before);
    refused_.clear();
}

void CCustomBoxes::AppendControls(std::vector<DuiLib::CControlUI*>& controls) const
{
    for (const Entry& entry : entries_)
        controls.push_back(entry.box);
}

DuiLib::CCheckBoxUI* CCustomBoxes::Find(const wchar_t* name) const
{
    for (const Entry& entry : entries_) {
        if (std::wcscmp(entry.name, name) == 0)
            return entry.box;
    }
    return nullptr;
}

const wchar_t* MissingMeetingObjectText(const CSDKMeetingOptionsWorkFlow& workflow, UILanguage language)
{
    const bool english = IsEnglish(language);
    // The configuration is checked first, so when both objects are missing only its notice is
    // given.
    if (!workflow.Has(MeetingObject::Configuration))
        return english ? L"The SDK offers no meeting configuration now: the options it holds cannot be changed here."
                       : L"SDK 目前不提供会议配置：此处无法更改其中的选项。";
    if (!workflow.Has(MeetingObject::UIController))
        return english ? L"The SDK offers no meeting UI controller now: what it sets in the meeting window cannot be "
                         L"changed here."
                       : L"SDK 目前不提供会议界面控制器：此处无法更改由它控制的会议窗口功能。";
    return nullptr;
}
