#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "common/UILanguage.h"
#include "settings/SDKMeetingOptionsWorkFlow.h"

// The two customisation pages cannot read their options back from the SDK.
// The options the user set there in this run are kept here, so that a
// settings window made later shows them again instead of the pages' first
// defaults; their commands to a meeting are not, as that meeting may be over.
class CCustomSettingsMemory {
public:
    static CCustomSettingsMemory& Get();

    // The state the box was last set to with the SDK's consent, if any.
    std::optional<bool> Box(const std::wstring& name) const;
    void RememberBox(const std::wstring& name, bool checked);
    // The text an edit last held when its values went to the SDK, if any.
    std::optional<std::wstring> Text(const std::wstring& name) const;
    void RememberText(const std::wstring& name, const std::wstring& text);
    // A fresh run, for the tests.
    void ForgetAll();

private:
    CCustomSettingsMemory() = default;

    std::map<std::wstring, bool> boxes_;
    std::map<std::wstring, std::wstring> texts_;
};

// What a box writes: an option of the meeting configuration, an option the
// meeting UI controller holds, or a command to the meeting window, whose
// state holds only while that meeting lasts and is therefore never kept.
enum class BoxTarget { ConfigurationOption, ControllerOption, MeetingCommand };

// The check boxes of a customisation page: each writes one option of the SDK
// as the user changes it and starts from what the user set in this run, or
// from the page's default.
class CCustomBoxes {
public:
    struct Entry {
        const wchar_t* name;
        // The state the page starts with when nothing is kept; none: the layout's.
        std::optional<bool> byDefault;
        // Writes the option for the state the box is about to take.
        std::function<ZOVIDER::SDKResult(bool)> write;
        BoxTarget target = BoxTarget::ConfigurationOption;
        DuiLib::CCheckBoxUI* box = nullptr;
    };

    explicit CCustomBoxes(const CSDKMeetingOptionsWorkFlow& workflow) : workflow_(workflow) {}

    void Add(Entry entry) { entries_.push_back(std::move(entry)); }
    void LookUp(DuiLib::WindowUiManager& manager);
    // Every box from what is kept, else from its default; a box whose SDK
    // object is missing is disabled instead and shows no state, as none is in force.
    void Fill();
    // A click on one of the boxes: the option written and, when the SDK took
    // it, the state kept (a command's never); the SDK's answer, nothing for another sender.
    std::optional<ZOVIDER::SDKResult> HandleClick(const DuiLib::CControlUI* sender);
    // The boxes whose change the SDK refused, back at their state before the click.
    void PutBackRefused();
    void AppendControls(std::vector<DuiLib::CControlUI*>& controls) const;
    DuiLib::CCheckBoxUI* Find(const wchar_t* name) const;

private:
    // The state a box shows when the page starts.
    bool StartState(const Entry& entry) const;
    bool HasObjectOf(const Entry& entry) const;

    const CSDKMeetingOptionsWorkFlow& workflow_;
    std::vector<Entry> entries_;
    // The box and its state before the click, until the toolkit has toggled it.
    std::vector<std::pair<DuiLib::CCheckBoxUI*, bool>> refused_;
};

// The notice of a customisation page that offers what it can but lacks one
// of its two SDK objects; null when it has both.
const wchar_t* MissingMeetingObjectText(const CSDKMeetingOptionsWorkFlow& workflow, UILanguage language);
