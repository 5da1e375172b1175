#pragma once

#include <optional>
#include <vector>

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

#include "settings/SettingsPageGroup.h"

// Check boxes that each show one flag of an SDK object through a pair of
// forwarders of a workflow: the getter fills the box, a click sets the state
// the box is about to take.
template <typename WorkFlow>
class CFlagBoxes {
public:
    struct Entry {
        const wchar_t* name;
        bool (WorkFlow::*get)();
        ZOVIDER::SDKResult (WorkFlow::*set)(bool);
        DuiLib::CCheckBoxUI* box = nullptr;
    };

    CFlagBoxes(WorkFlow& workflow, std::vector<Entry> entries) : workflow_(workflow), entries_(std::move(entries)) {}

    void LookUp(DuiLib::WindowUiManager& manager)
    {
        for (Entry& entry : entries_)
            entry.box = manager.FindControlOf<DuiLib::CCheckBoxUI>(entry.name);
    }

    // Every box from its getter, in the order of the entries.
    void Refresh()
    {
        for (Entry& entry : entries_) {
            const bool value = (workflow_.*entry.get)();
            SetChecked(entry.box, value);
        }
    }

    // A click on one of the boxes: the SDK's answer to its setter; nothing for another sender.
    std::optional<ZOVIDER::SDKResult> HandleClick(const DuiLib::CControlUI* sender)
    {
        for (Entry& entry : entries_) {
            if (entry.box && sender == entry.box)
                return (workflow_.*entry.set)(StateAfterClick(entry.box));
        }
        return std::nullopt;
    }

    void ShowBoxes(bool shown)
    {
        for (Entry& entry : entries_) {
            if (entry.box)
                entry.box->SetVisible(shown);
        }
    }

    void AppendControls(std::vector<DuiLib::CControlUI*>& controls) const
    {
        for (const Entry& entry : entries_)
            controls.push_back(entry.box);
    }

private:
    WorkFlow& workflow_;
    std::vector<Entry> entries_;
};
