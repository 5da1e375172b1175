#pragma once

#include <duilib/Toolkit.h>
#include <zovider/zovider_sdk.h>

// The combos of the Audio and Video pages that list the SDK's devices.

// Empties combo and lists the devices' names, item i for device i; answers
// the index of the device the SDK has selected, 0 when none says so, and -1
// without devices (nothing is selected here).
int FillDeviceCombo(DuiLib::CComboUI& combo, ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* devices);

// The device of the combo's selected item, when there is one with an id and a name.
ZOVIDER::IDeviceInfo* SelectedDevice(const DuiLib::CComboUI* combo, ZOVIDER::IList<ZOVIDER::IDeviceInfo*>* devices);

// The slider's value for a volume of the SDK: whole, and within the slider's
// range whatever the SDK gives (a float beyond an int, or not a number, is
// no value a slider can take).
int SliderValueOfVolume(float volume, int lowest, int highest);
