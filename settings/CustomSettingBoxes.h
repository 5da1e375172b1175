#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

// The two customisation pages cannot read their options back from the SDK.
// What the user set there in this run is kept here, so that a settings
// window made later shows it again instead of the pages' first defaults.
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
        DuiLib::CCheckBoxUI* box = nullptr;
    };

    void Add(Entry entry) { entries_.push_back(std::move(entry)); }
    void LookUp(DuiLib::WindowUiManager& manager);
    // Every box from what is kept, else from its default.
    void Fill();
    // A click on one of the boxes: the option written and, when the SDK took
    // it, the state kept; the SDK's answer, nothing for another sender.
    std::optional<ZOVIDER::SDKResult> HandleClick(const DuiLib::CControlUI* sender);
    void AppendControls(std::vector<DuiLib::CControlUI*>& controls) const;
    DuiLib::CCheckBoxUI* Find(const wchar_t* name) const;
    // The state a box shows when the page starts.
    bool StartState(const Entry& entry) const;

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};
