/*
 * Derives the items the screens show from the vehicle's raw selections, keeping the last result
 * when an input is outside the known values.
 */
#include "screens/virtual_controls/base/derived_items.h"

#include "screens/data/data_items.h"

namespace vz::csm {

void CopyLiftgateSetting() {
    // Read once, so the value checked is the value copied.
    const auto value = PwrRrClsrCstCurrSetVal.value();
    const int setting = static_cast<int>(value);
    if (setting >= 1 && setting <= 3) LiftgateHeightSelection.set(value);
}

void UpdateFogLightsState() {
    // With front 0 and rear 1 no branch matches, so FogLightsState stays as it was.
    const int front = static_cast<int>(VCFLFS_CurrSeltnVal.value());
    const int rear = static_cast<int>(VCFLRS_CurrSeltnVal.value());
    if (front == 1 && rear == 1)
        FogLightsState.set(2);
    else if (front == 1 && rear == 2)
        FogLightsState.set(3);
    else if (front == 2 && rear == 1)
        FogLightsState.set(4);
    else if (front == 2 && rear == 2)
        FogLightsState.set(1);
}

}  // namespace vz::csm
