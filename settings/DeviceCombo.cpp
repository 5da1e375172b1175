/*
 * Fills the Audio and Video page combos from the SDK's device lists, maps a combo's selected item
 * back to its device, and fits SDK volumes to a slider's range.
 */
#include "settings/DeviceCombo.h"

#include <cmath>

#include "common/TryMakeUnique.h"

using namespace ZOVIDER;

int FillDeviceCombo(DuiLib::CComboUI& combo, IList<IDeviceInfo*>* devices)
{
    combo.RemoveAll();
    if (!devices)
        return -1;
    const int count = devices->GetCount();
    int selected = 0;
    for (int i = 0; i < count; ++i) {
        // Item i stays device i: without memory for an item the list ends there.
        DuiLib::CListLabelElementUI* label = combo.AddAt(TryMakeUnique<DuiLib::CListLabelElementUI>(), i);
        if (!label)
            break;
        IDeviceInfo* device = devices->GetItem(i);
        if (!device)
            continue;
        const wchar_t* name = device->GetDeviceName();
        label->SetText(name ? name : L"");
        if (device->IsSelectedDevice())
            selected = i;
    }
    // If not one item could be added, -1 is answered, as for no list.
    return combo.GetCount() > 0 ? selected : -1;
}

IDeviceInfo* SelectedDevice(const DuiLib::CComboUI* combo, IList<IDeviceInfo*>* devices)
{
    if (!combo || !devices)
        return nullptr;
    const int index = combo->GetCurSel();
    if (index < 0)
        return nullptr;
    IDeviceInfo* device = devices->GetItem(index);
    if (!device || !device->GetDeviceId() || !device->GetDeviceName())
        return nullptr;
    return device;
}

int SliderValueOfVolume(float volume, int lowest, int highest)
{
    // Negated, so that NaN, for which every comparison is false, gives lowest; 3.7 in 0 to 100
    // gives 3.
    if (!(volume >= static_cast<float>(lowest)))
        return lowest;
    if (volume >= static_cast<float>(highest))
        return highest;
    return static_cast<int>(std::trunc(volume));
}
